#pragma once
// Outline items copied in one project and pasted (or dropped) in another
// carry references that only mean something in the first: the ID of their
// point-of-view character, the row numbers of their label and status. A copy
// carries the names behind them, with the project it came from; arriving in
// another project, each is matched by name there, and one with no match is
// cleared, so that a copy never silently names another character or label.

#include <QByteArray>
#include <QList>
#include <QString>

class abstractItem;
struct projectModels;

class outlineTransfer
{
public:
    // The clipboard format of the names, beside the items' XML.
    static QString mimeType();

    // How many references of pasted items named nothing in the project
    // they came to and were cleared.
    struct report {
        int povs = 0;
        int labels = 0;
        int statuses = 0;
        bool any() const { return povs || labels || statuses; }
    };

    // The names behind the references of `items` and everything below them,
    // looked up in `models` (null: nothing can be named), for a copy made in
    // the project known as `origin`.
    static QByteArray describe(const QList<const abstractItem *> &items, const projectModels *models,
                               const QString &origin);
    // Items decoded from a copy described by `description`, about to enter
    // the project `target` known as `targetOrigin`: from another project,
    // their references are matched by name and the others cleared. Nothing
    // changes for a copy from the same project or without a description.
    static report adapt(const QList<abstractItem *> &items, const QByteArray &description,
                        const projectModels *target, const QString &targetOrigin);
};
