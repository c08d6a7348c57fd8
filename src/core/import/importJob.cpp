#include "core/import/importJob.h"

#include "core/storage/version1Outline.h"

importJob::importJob() : _maxDepth(maxOutlineLevels) {}

bool importJob::step(qint64 done, qint64 total)
{
    // A report may process events: often enough for Cancel to answer at
    // once, rarely enough to cost nothing on a line-by-line loop.
    if (_cancelled || !_progress || (_sinceReport.isValid() && _sinceReport.elapsed() < 40))
        return !_cancelled;
    return poll(done, total);
}

bool importJob::poll(qint64 done, qint64 total)
{
    _sinceReport.start();
    if (!_cancelled && _progress && !_progress(done, total))
        _cancelled = true;
    return !_cancelled;
}

void importJob::fail(const QString &title, const QString &text)
{
    if (_errorText.isEmpty()) {
        _errorTitle = title;
        _errorText = text;
    }
}
