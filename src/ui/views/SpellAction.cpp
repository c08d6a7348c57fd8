/*
 * Each trigger emits correct with the action's current text.
 */
#include "ui/views/SpellAction.h"

SpellAction::SpellAction(const QString &word, QObject *parent)
    : QAction(word, parent)
{
    connect(this, &QAction::triggered, this, [this] { emit correct(text()); });
}
