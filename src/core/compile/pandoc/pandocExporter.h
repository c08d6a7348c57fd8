#pragma once
// The exporter "Pandoc": the compiled Markdown piped through the outside
// converter pandoc into nine further formats. The program is always run
// directly with an argument list, never through a shell.

#include "core/compile/engine/basicExporter.h"
#include "core/compile/pandoc/pandocVersion.h"

#include <QString>
#include <QStringList>
#include <functional>

struct projectModels;

class pandocExporter : public basicExporter
{
public:
    pandocExporter();

    // First line of "pandoc --version", or empty when pandoc is missing. Read
    // once per program file.
    QString version() const override;
    pandocVersion parsedVersion() const;

    // The book's information handed to pandoc as metadata.
    struct bookInfo {
        QString title;
        QString subtitle;
        QString author;
        // The folder the export may read files from (the project's); empty:
        // none. Filled by of() for the open project.
        QString projectFolder;
        static bookInfo of(const projectModels *models);
    };
    // "--metadata=title:..." (never raw template variables, which pandoc would
    // put into LaTeX or XHTML unescaped), subtitle and author when present.
    static QStringList metadataArguments(const bookInfo &info);

    struct result {
        bool ok = false;
        bool cancelled = false;
        QString output;   // standard output (text formats)
        QString warnings; // what pandoc said on standard error while succeeding
        QString error;    // why it failed
        QStringList command;
    };
    // Called about every 50 ms while pandoc runs; returning false stops it.
    using progressCallback = std::function<bool()>;
    // Runs pandoc on `source` with `args` and the metadata. With an output
    // file, pandoc writes a temporary file beside it that replaces the target
    // only when pandoc succeeded; a failure or a cancel leaves the target as it
    // was. Failures are reported (exportErrors.h), warnings too, as warnings;
    // a cancel is not. `outputSuffix` names the temporary file's extension
    // where pandoc chooses the output by it (PDF), whatever the target's name.
    result convert(const QString &source, const QStringList &args, const QString &outputFile, const bookInfo &info,
                   const progressCallback &keepGoing = {}, const QString &outputSuffix = QString()) const;

private:
    mutable QString m_versionProgram;
    mutable qint64 m_versionStamp = -1;
    mutable QString m_version;
};
