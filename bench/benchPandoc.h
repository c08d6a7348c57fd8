#pragma once
// What the pandoc benchmarks share: pandoc run alone on Markdown given on its
// standard input, its output thrown away (the reference beside our compile).

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

inline bool pandocAlone(const QString &program, const QStringList &args, const QByteArray &source)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, args);
    process.write(source);
    process.closeWriteChannel();
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
