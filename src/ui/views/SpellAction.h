#pragma once
// A suggestion of the spelling menu: triggering it emits the suggested word.

#include <QAction>

class SpellAction : public QAction
{
    Q_OBJECT
public:
    SpellAction(const QString &word, QObject *parent);
signals:
    void correct(const QString &word);
};
