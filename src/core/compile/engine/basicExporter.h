#pragma once
// One producer of compiled output (the built-in exporter, or one driving an
// outside program) and the formats it offers.

#include <QList>
#include <QString>
#include <QStringList>

class basicFormat;

class basicExporter
{
public:
    // Reads the custom path of the program from the user settings.
    explicit basicExporter(const QString &name, const QString &cmd = QString());
    virtual ~basicExporter();
    basicExporter(const basicExporter &) = delete;
    basicExporter &operator=(const basicExporter &) = delete;

    QString name;        // the key of its settings and of the look-ups
    QString title;       // what the writer reads; the name unless set
    QString description; // rich text
    QList<basicFormat *> exportTo; // owned
    QString cmd;         // program looked up on the search path; empty for the built-in exporter
    QString customPath;  // program chosen by the user
    QString icon;        // image file
    QString absentTip;
    QString absentURL;

    void setCustomPath(const QString &path);
    basicFormat *getFormatByName(const QString &formatName) const;
    // 2: program on the search path; 1: only the custom path names an existing file; 0: neither.
    virtual int isValid() const;
    virtual QString version() const;
    // Full path of `cmd` on the search path, or null.
    QString path() const;
    // The program to run: `cmd` on the search path, else the custom path; null without either.
    QString runCmd() const;
    // Runs the program without a shell and returns its standard output (UTF-8),
    // whatever its exit status; null when there is no program to run.
    QString run(const QStringList &args) const;
};
