#pragma once
// What one import run carries besides its input: how deep it may nest items,
// the progress it reports (and the writer's Cancel coming back), the reason
// it failed, and notes about what it left out. Importers run headless; the
// dialog and narrix-cli show the failure and the notes their own way.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>

class importJob
{
public:
    // Told how far the work is (`done` of `total`, in any unit); answers
    // false to cancel.
    using progressFunction = std::function<bool(qint64 done, qint64 total)>;

    importJob();

    void setProgress(progressFunction progress) { _progress = std::move(progress); }
    // Reports progress now and then (not on every call, so that it may be
    // called for every line); false once the writer cancelled.
    bool step(qint64 done, qint64 total);
    // Reports progress at once; for waits that poll.
    bool poll(qint64 done, qint64 total);
    bool cancelled() const { return _cancelled; }

    // How many levels of items an import may add below its parent (items
    // deeper than that could never be saved).
    int maxDepth() const { return _maxDepth; }
    void setMaxDepth(int levels) { _maxDepth = levels; }

    // The failure shown to the writer; the first one stays.
    void fail(const QString &title, const QString &text);
    bool failed() const { return !_errorText.isEmpty(); }
    QString errorTitle() const { return _errorTitle; }
    QString errorText() const { return _errorText; }

    // Something left out or changed that the writer should know of.
    void note(const QString &text) { _notes << text; }
    const QStringList &notes() const { return _notes; }

private:
    progressFunction _progress;
    QElapsedTimer _sinceReport;
    bool _cancelled = false;
    int _maxDepth;
    QString _errorTitle;
    QString _errorText;
    QStringList _notes;
};
