/*
 * Lets a long conversion report progress and be cancelled: the converter calls the function from
 * callback() between waits, and that function runs keepGoing. Timing starts at construction. After
 * 400 ms without a cancel, a window-modal progress dialog opens over the parent's window, and its
 * label then shows the whole seconds elapsed. Each call also processes events for up to 30 ms, and
 * the result turns false once Cancel is clicked or cancel() is called.
 */
#include "ui/compile/conversionProgress.h"

#include <QApplication>
#include <QProgressDialog>

static std::function<void(conversionProgress *)> &testHook()
{
    // One hook is shared by every instance; being a function-local static, it is created on first
    // use.
    static std::function<void(conversionProgress *)> hook;
    return hook;
}

void conversionProgress::setTestHook(std::function<void(conversionProgress *)> hook)
{
    testHook() = std::move(hook);
}

conversionProgress::conversionProgress(QWidget *parent, const QString &what) : m_parent(parent), m_what(what)
{
    m_clock.start();
}

conversionProgress::~conversionProgress()
{
    delete m_dialog;
}

bool conversionProgress::keepGoing()
{
    if (testHook())
        testHook()(this);
    // A short conversion shows nothing.
    if (!m_dialog && m_clock.elapsed() > 400 && !m_cancelled) {
        // Checking m_cancelled keeps a cancel() made before the delay from opening a window.
        m_dialog = new QProgressDialog(m_what, QCoreApplication::translate("Export", "Cancel"), 0, 0,
                                       m_parent ? m_parent->window() : nullptr);
        m_dialog->setWindowTitle(QCoreApplication::translate("Export", "Export"));
        m_dialog->setWindowModality(Qt::WindowModal);
        m_dialog->setMinimumDuration(0);
        m_dialog->show();
        QObject::connect(m_dialog, &QProgressDialog::canceled, [this]() { m_cancelled = true; });
    }
    // Whole seconds by integer division: after 2500 ms the label is the text, a line break, then
    // "2 s".
    if (m_dialog)
        m_dialog->setLabelText(QCoreApplication::translate("Export", "%1\n%2 s").arg(m_what).arg(m_clock.elapsed() / 1000));
    // Painting goes on; clicks and keys reach the program only once the
    // progress window blocks the compile window (whose panels are in use).
    QApplication::processEvents(m_dialog ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents, 30);
    return !m_cancelled;
}

pandocExporter::progressCallback conversionProgress::callback()
{
    // The returned function holds this, so it may only be called while this object lives.
    return [this]() { return keepGoing(); };
}
