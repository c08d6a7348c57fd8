#pragma once
// What pandoc (and LaTeX after it) may read while exporting a book: files of
// the project's folder only. A text from a received project that names a file
// elsewhere (an image "/etc/hostname", a LaTeX \input{../../secret}) would
// otherwise be pulled into the output; such references are taken out of the
// source before pandoc sees it, and listed so that the export can say so.
// Web addresses stay (pandoc fetches them as before).

#include <QString>
#include <QStringList>

class referenceConfinement
{
public:
    struct result {
        QString source;     // the Markdown without the references left out
        QStringList leftOut; // the references taken out, as written
    };
    // `projectFolder` empty: no local file may be read.
    static result confine(const QString &markdown, const QString &projectFolder);
    // True when `reference` names a local file outside `projectFolder`.
    static bool isOutside(const QString &reference, const QString &projectFolder);
};
