/*
 * Provides a small framed panel, a child of the window, that shows a label beside an endless busy
 * bar. showSaving fills in the text, sizes the panel to fit it and places it 4 pixels in from the
 * window's bottom-right corner. The panel filters its parent's events, so a resize while it is
 * shown moves it back into that corner.
 */
#include "ui/widgets/saveProgress.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

saveProgress::saveProgress(QWidget *window)
    : QFrame(window)
    , _label(new QLabel(this))
    , _bar(new QProgressBar(this))
{
    setObjectName(QStringLiteral("saveProgress"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    // A save's parts are of unknown length: the bar only says it goes on.
    _bar->setRange(0, 0);
    _bar->setTextVisible(false);
    _bar->setFixedWidth(100);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(_label);
    layout->addWidget(_bar);
    hide();
    // Watching the window's events is what lets the panel follow the window's resizes.
    window->installEventFilter(this);
}

void saveProgress::showSaving(bool shown, const QString &name)
{
    if (!shown) {
        hide();
        return;
    }
    // The name replaces the literal "{}" placeholder, so a translation may put the file name
    // anywhere in the sentence.
    _label->setText(tr("Saving {}…").replace(QLatin1String("{}"), name));
    // The panel is resized to the new text before place runs, because place uses the panel's own
    // width and height.
    adjustSize();
    place();
    show();
    // raise keeps the panel above sibling widgets that were created after it.
    raise();
}

QString saveProgress::text() const
{
    return _label->text();
}

bool saveProgress::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible())
        place();
    return QFrame::eventFilter(watched, event);
}

void saveProgress::place()
{
    const QWidget *window = parentWidget();
    // For example, a 1100×750 window and a 180×24 panel give the position (916, 722).
    move(window->width() - width() - 4, window->height() - height() - 4);
}
