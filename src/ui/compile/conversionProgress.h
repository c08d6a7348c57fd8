#pragma once
// While pandoc converts a book (seconds to half a minute for a long one): a
// progress window with the elapsed time and a Cancel button, shown when the
// work lasts, keeping the program painted. Its `keepGoing` is the callback the
// converter asks between waits.

#include "core/compile/pandoc/pandocExporter.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

class conversionProgress
{
public:
    conversionProgress(QWidget *parent, const QString &what);
    ~conversionProgress();
    conversionProgress(const conversionProgress &) = delete;
    conversionProgress &operator=(const conversionProgress &) = delete;

    // Processes events; false once the writer pressed Cancel.
    bool keepGoing();
    pandocExporter::progressCallback callback();
    bool cancelled() const { return m_cancelled; }
    QProgressDialog *dialog() const { return m_dialog; }

    // Tests press Cancel through this hook, called on every wait.
    static void setTestHook(std::function<void(conversionProgress *)> hook);
    void cancel() { m_cancelled = true; }

private:
    QWidget *m_parent;
    QString m_what;
    QElapsedTimer m_clock;
    QProgressDialog *m_dialog = nullptr;
    bool m_cancelled = false;
};
