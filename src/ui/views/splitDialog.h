#pragma once
// Asks for a split mark and splits the given outline items at it: texts are
// cut at every occurrence, folders split every text inside them. The mark is
// shown and typed with line breaks as "\n" and tabs as "\t".

#include <QCoreApplication>
#include <QModelIndexList>
#include <QString>

class QWidget;
class abstractModel;

class splitDialog
{
    Q_DECLARE_TR_FUNCTIONS(splitDialog)
public:
    // Runs the dialog at once (nothing is shown for an empty list). An
    // invalid index stands for the whole outline of `model`; a null mark
    // proposes a line of three dashes.
    splitDialog(QWidget *parent, const QModelIndexList &indexes, abstractModel *model,
                const QString &mark = QString());

    // True when the dialog was accepted with a mark and the items were split.
    bool applied() const { return _applied; }

    // The mark as the field shows it, and back.
    static QString escape(QString mark);
    static QString unescape(QString text);
    static QString labelText();

private:
    bool _applied = false;
};
