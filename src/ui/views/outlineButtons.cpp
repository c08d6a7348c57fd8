/*
 * Builds the row of flat, icon-only buttons under an outline view. Each button calls one item
 * command of the outlineBasics view through a pointer to member, and its object name is built from
 * the caller's prefix. The buttons take no focus, so keyboard commands keep going to the view.
 */
#include "ui/views/outlineButtons.h"

#include "core/base/functions.h"
#include "ui/views/outlineBasics.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace outlineButtons {

QHBoxLayout *make(QWidget *parent, outlineBasics *view, const QString &prefix, QPushButton **addFolder,
                  QPushButton **addText, QPushButton **remove)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char *name;
        const char *image;
        QString tip;
        void (outlineBasics::*slot)();
        QPushButton **out;
    } buttons[] = {
        {"AddFolder", "addfolder.png", QObject::tr("New Folder"), &outlineBasics::addFolder, addFolder},
        {"AddText", "addfile.png", QObject::tr("New Text"), &outlineBasics::addText, addText},
        {"RemoveItem", "minus.png", QObject::tr("Remove"), &outlineBasics::deleteItems, remove},
    };
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QIcon(appPath(QStringLiteral("tavrin/psdIcons/") + QLatin1String(b.image))),
                                       QString(), parent);
        button->setObjectName(QStringLiteral("btn") + prefix + QLatin1String(b.name));
        button->setToolTip(b.tip);
        button->setFlat(true);
        // The view keeps the focus, so the window's commands still reach it.
        button->setFocusPolicy(Qt::NoFocus);
        // The pointer to member is copied out of the table, which is local to this function, so
        // the lambda keeps a value that outlives it. The parent is the connection's context, so
        // the connection is dropped when the parent goes.
        const auto slot = b.slot;
        QObject::connect(button, &QPushButton::clicked, parent, [view, slot] { (view->*slot)(); });
        row->addWidget(button);
        // A null out-pointer means the caller does not need that button.
        if (b.out)
            *b.out = button;
    }
    row->addStretch(1);
    return row;
}

} // namespace outlineButtons
