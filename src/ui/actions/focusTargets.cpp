/*
 * Resolves command targets by walking from a widget, or the application's focus widget, up its
 * parents to the first that qobject_casts to the requested interface, stopping at the enclosing
 * window. The outline tree is held in a QPointer, so a destroyed tree reads as null.
 */
#include "ui/actions/focusTargets.h"

#include <QApplication>
#include <QWidget>

namespace focusTargets {
namespace {

QPointer<QWidget> s_outlineTree;

template <typename T> T *firstFrom(QWidget *focus)
{
    if (!focus)
        focus = QApplication::focusWidget();
    for (QWidget *w = focus; w; w = w->parentWidget()) {
        if (T *target = qobject_cast<T *>(w))
            return target;
        // Commands stop at the window that holds the focus.
        if (w->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

documentActions *documentTarget(QWidget *focus)
{
    return firstFrom<documentActions>(focus);
}

documentActions *documentTarget(documentActions::action a, QWidget *focus)
{
    documentActions *target = documentTarget(focus);
    // Offering is checked at call time: a target that exists but does not offer a now comes back
    // as null.
    return target && target->offeredDocumentActions().testFlag(a) ? target : nullptr;
}

formatActions *formatTarget(QWidget *focus)
{
    return firstFrom<formatActions>(focus);
}

findActions *findTarget(QWidget *focus)
{
    return firstFrom<findActions>(focus);
}

void setOutlineTree(QWidget *tree)
{
    s_outlineTree = tree;
}

documentActions *outlineTree()
{
    // Null both when no tree is registered and when the registered widget does not implement
    // documentActions.
    return s_outlineTree ? qobject_cast<documentActions *>(s_outlineTree.data()) : nullptr;
}

} // namespace focusTargets
