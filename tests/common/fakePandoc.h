#pragma once
// A stand-in for pandoc (and for LaTeX engines) in a folder that becomes the
// whole search path: it records its arguments one per line and its standard
// input, answers "--version" with the version it was made for, and behaves as
// the environment says: FAKE_STDERR is printed on standard error, FAKE_EXIT is
// its exit code, FAKE_SLEEP seconds pass before it ends. With "--output=" it
// writes "converted" to that file (before sleeping, as a converter that is cut
// short leaves a partial file).

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class fakePandoc
{
public:
    explicit fakePandoc(const QString &version = QStringLiteral("2.17.1.1"))
    {
        write(QStringLiteral("pandoc"),
              QStringLiteral("#!/bin/sh\n"
                             "PATH=/usr/bin:/bin\n"
                             "if [ \"$1\" = \"--version\" ]; then echo 'pandoc %1'; echo 'Compiled with pandoc-types'; exit 0; fi\n"
                             "rm -f '%2/args'\n"
                             "for a in \"$@\"; do printf '%s\\n' \"$a\" >> '%2/args'; done\n"
                             "cat > '%2/stdin'\n"
                             "for a in \"$@\"; do case \"$a\" in --output=*) printf 'converted' > \"${a#--output=}\";; esac; done\n"
                             "echo $$ >> '%2/runs'\n"
                             "[ -n \"$FAKE_SLEEP\" ] && sleep \"$FAKE_SLEEP\"\n"
                             "[ -n \"$FAKE_STDERR\" ] && printf '%s\\n' \"$FAKE_STDERR\" >&2\n"
                             "printf 'OUT:'; cat '%2/stdin'\n"
                             "exit ${FAKE_EXIT:-0}\n")
                  .arg(version, m_dir.path()));
    }
    QString folder() const { return m_dir.path(); }
    QString program() const { return m_dir.filePath(QStringLiteral("pandoc")); }
    // A LaTeX engine found on the search path.
    void addEngine(const QString &name) { write(name, QStringLiteral("#!/bin/sh\nexit 0\n")); }
    void removeEngine(const QString &name) { QFile::remove(m_dir.filePath(name)); }

    QStringList arguments() const { return read(QStringLiteral("args")).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    QString input() const { return read(QStringLiteral("stdin")); }
    int runs() const { return read(QStringLiteral("runs")).count(QLatin1Char('\n')); }
    void forget() const
    {
        for (const char *name : {"args", "stdin", "runs"})
            QFile::remove(m_dir.filePath(QLatin1String(name)));
    }

private:
    void write(const QString &name, const QString &script)
    {
        QFile f(m_dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(script.toUtf8());
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    QString read(const QString &name) const
    {
        QFile f(m_dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QTemporaryDir m_dir;
};
