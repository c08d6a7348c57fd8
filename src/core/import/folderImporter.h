#pragma once
// A folder of text files: its folders become folders, its files with the
// chosen extensions become texts.

#include "core/import/abstractImporter.h"

class QDir;

class folderImporter : public abstractImporter
{
public:
    folderImporter();

    QString name() const override { return QStringLiteral("Folder"); }
    QString fileFormat() const override { return QStringLiteral("<<folder>>"); }
    QString icon() const override { return QStringLiteral("folder"); }
    QString engine() const override { return QStringLiteral("Internal"); }

    std::optional<QList<outlineItem *>> startImport(const QString &filePath, outlineItem *parent,
                                                    importJob &job) override;

    // "*.txt, *.md" gives ".txt" and ".md".
    static QStringList extensions(const QString &setting);
};
