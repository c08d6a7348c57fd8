/*
 * startImport reads the whole file with importedText::readFile, which accepts only an existing
 * regular file, and hands the bytes to the subclass's importBytes. A read failure fails the job
 * under failureTitle, worded by readFailure.
 */
#include "core/import/fileImporter.h"

#include "core/import/importJob.h"
#include "core/import/importedText.h"

#include <QCoreApplication>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(fileImporter)
};
} // namespace

std::optional<QList<outlineItem *>> fileImporter::startImport(const QString &filePath, outlineItem *parent,
                                                              importJob &job)
{
    QByteArray bytes;
    QString error;
    if (!importedText::readFile(filePath, &bytes, &error)) {
        job.fail(failureTitle(), readFailure(error));
        return std::nullopt;
    }
    return importBytes(bytes, filePath, parent, job);
}

std::optional<QList<outlineItem *>> fileImporter::importText(const QString &text, outlineItem *parent,
                                                             importJob &job)
{
    if (text.isEmpty()) {
        job.fail(failureTitle(), Tr::tr("There is nothing to import."));
        return std::nullopt;
    }
    // Handed on as UTF-8 bytes with an empty path, so importBytes parses text and files by the
    // same code.
    return importBytes(text.toUtf8(), QString(), parent, job);
}
