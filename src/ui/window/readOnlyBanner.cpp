/*
 * A toolbar that stays hidden until showReason gets a non-empty reason. It then shows that reason
 * in a wrapping label, followed by a button that triggers the Save-as action given to the
 * constructor.
 */
#include "ui/window/readOnlyBanner.h"

#include <QAction>
#include <QLabel>
#include <QSizePolicy>
#include <QToolButton>

readOnlyBanner::readOnlyBanner(QAction *saveAs, QWidget *parent)
    : QToolBar(parent)
    , _label(new QLabel(this))
{
    setObjectName(QStringLiteral("readOnlyBanner"));
    setWindowTitle(tr("Read-only project"));
    setMovable(false);
    setFloatable(false);
    // Never one of the bars the writer may hide from the context menu.
    toggleViewAction()->setVisible(false);
    setStyleSheet(QStringLiteral("QToolBar#readOnlyBanner { background: #fdf2c4; border-bottom: 1px solid #c9a227; }"
                                 " QLabel { color: #4a3b00; padding: 4px 8px; }"));
    _label->setWordWrap(true);
    // Expanding lets the label take the spare width, which pushes the button to the far end of the
    // bar.
    _label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    addWidget(_label);
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("btnReadOnlySaveAs"));
    button->setText(tr("Save as…"));
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The click only triggers the action it was given, so the window's own Save-as handling runs.
    connect(button, &QToolButton::clicked, saveAs, &QAction::trigger);
    addWidget(button);
    // Starts hidden; only a non-empty reason passed to showReason brings it into view.
    hide();
}

void readOnlyBanner::showReason(const QString &reason)
{
    // Passing an empty reason is the way to dismiss the banner.
    if (reason.isEmpty()) {
        hide();
        return;
    }
    _label->setText(tr("This project is open read-only: %1. Your changes cannot be saved to it; use Save as… to "
                       "keep them in a copy.")
                        .arg(reason));
    show();
}

QString readOnlyBanner::text() const
{
    return _label->text();
}
