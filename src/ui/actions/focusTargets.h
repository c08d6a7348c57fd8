#pragma once
// Finding the widget that a menu command acts on: the first widget, from the
// focus widget up through its parents, that implements the command's
// interface. Nothing is found when the focus is elsewhere: a command never
// acts on a view that does not hold the focus.

#include "ui/actions/documentActions.h"
#include "ui/actions/findActions.h"
#include "ui/actions/formatActions.h"

#include <QPointer>

class QWidget;

namespace focusTargets {

// The document-action target from `focus` up (the application's focus
// widget when null), or null.
documentActions *documentTarget(QWidget *focus = nullptr);
// The target when it offers `a` now, else null.
documentActions *documentTarget(documentActions::action a, QWidget *focus = nullptr);
// The focused Markdown editor, or null.
formatActions *formatTarget(QWidget *focus = nullptr);
// The widget that finds words in the focused text, or null.
findActions *findTarget(QWidget *focus = nullptr);

// The outline tree of the Editor page: editors of a single text forward
// rename, duplicate and the moves to it, so that the command acts on the
// text being edited. Registered by the page that owns the tree.
void setOutlineTree(QWidget *tree);
documentActions *outlineTree();

} // namespace focusTargets
