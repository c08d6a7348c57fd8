#pragma once
// Finding the outline items that contain a text in chosen columns: the
// search panel's options and the search itself, shared with narrix-cli.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct projectModels;
class outlineItem;

class outlineSearch
{
public:
    struct result {
        QString ID;
        QString title;
        QString path;
        // The words around the first hit in the text, on one line; empty
        // when the text does not hold it (the hit is elsewhere).
        QString snippet;
    };

    // About `reach` characters on each side of the first `text` in `body`,
    // cut at spaces, on one line, with "…" where it was cut.
    static QString snippetOf(const QString &body, const QString &text, bool caseSensitive, int reach = 40);

    // The keys of the searchable columns, in the order of the panel's menu:
    // "All", "Title", "Text", "Summary", "Notes", "POV", "Status", "Label".
    static const QStringList &columnKeys();
    // Every key of columnKeys() and "CS" (case sensitive), with their defaults.
    static QMap<QString, bool> defaultOptions();
    // The Outline columns an option adds; "All" adds every searchable one.
    static QList<int> columnsOf(const QString &key);
    // The columns of every option that is on, in menu order, once each.
    static QList<int> columns(const QMap<QString, bool> &options);

    // The items below the root (never the root itself) containing `text` in
    // any of `columns`, in pre-order. An empty text finds every item. POV,
    // status and label are searched as the names they stand for.
    static QList<result> run(const projectModels &models, const QString &text, const QList<int> &columns,
                             bool caseSensitive);
};
