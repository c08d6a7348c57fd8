#pragma once
// Quick conversions through the outside converter pandoc (HTML of legacy texts
// to plain text or Markdown). The program is found on the search path, or at
// the path the user set under "Exporters/pandoc_customPath"; it is always run
// directly with an argument list, never through a shell.

#include <QByteArray>
#include <QString>

#include <functional>

class QProcess;
#include <QStringList>

class pandocConverter
{
public:
    pandocConverter() = delete;

    static QString name() { return QStringLiteral("pandoc"); }
    static QString cmd() { return QStringLiteral("pandoc"); }

    // 2: on the search path; 1: only the custom path names an existing file; 0: not found.
    static int isValid();
    static QString customPath();
    // Full path of `cmd` on the search path, or null.
    static QString path();
    // The program to run: null when the converter is not valid.
    static QString runCmd();

    // pandoc's own limits, set on every run: its heap is held to 1 GB (its
    // runtime's "-M" option, given in the environment as GHCRTS so that the
    // argument list stays the same), so that a small document that unfolds
    // into gigabytes makes it stop with an error instead of taking the
    // machine's memory; and a run taking longer than timeLimitMs is stopped.
    // Real books convert in seconds and well within both.
    static void applyLimits(QProcess &process);
    static constexpr int timeLimitMs = 5 * 60 * 1000;
    // Waits for `process` (started), stopping it once the time limit is
    // reached or `keepGoing` answers false. Returns false when stopped;
    // `timedOut` tells which.
    static bool waitWithinLimits(QProcess &process, const std::function<bool()> &keepGoing, bool *timedOut);
    // The message of a run stopped at the time limit.
    static QString timeLimitMessage();
    // True when pandoc stopped at its heap limit (its runtime's exit status 251).
    static bool stoppedAtMemoryLimit(int exitCode) { return exitCode == 251; }
    static QString memoryLimitMessage();

    // Feeds `source` to pandoc and returns its standard output. Anything on
    // standard error, a failed start or a failing exit status is an error: it
    // is reported (exportErrors.h) and the result is null. When the converter
    // is not valid the result is empty.
    static QString convert(const QString &source, const QString &from = QStringLiteral("markdown"),
                           const QString &to = QStringLiteral("html"), const QStringList &args = {},
                           const QString &outputFile = QString());
    static QString convert(const QByteArray &source, const QString &from = QStringLiteral("markdown"),
                           const QString &to = QStringLiteral("html"), const QStringList &args = {},
                           const QString &outputFile = QString());

    // The full argument list given to the program (without the program itself).
    static QStringList arguments(const QString &from, const QString &to, const QStringList &args,
                                 const QString &outputFile);
};

// HTML to Markdown through pandoc; plain text when pandoc is not available.
QString HTML2MD(const QString &html);
// HTML to plain text through pandoc, or through Qt's rich-text document.
QString HTML2PlainText(const QString &html);
