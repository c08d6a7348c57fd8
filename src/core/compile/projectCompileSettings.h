#pragma once
// What the open project keeps of its compiling (in its project settings): its
// own compile settings and e-book cover, which are part of the book and go
// through the project's history, and the preset and format the compile window
// last showed, which only say where the writer was.

#include "core/compile/engine/compileSettings.h"

#include <QString>

class projectCompileSettings
{
public:
    projectCompileSettings() = delete;

    // The sections that are the book's ("Content", "Separator", "Transform",
    // "Pandoc"); the output files and the preview font stay the writer's.
    static QStringList sections();
    // The project's own sections laid over `settings` (the writer's, read from
    // "exporter.ini"); false and `settings` untouched when it has none.
    static bool read(compileSettings *settings);
    // Stores the book's sections when they differ, as one entry of the history.
    static void remember(const compileSettings &settings);

    // The cover image, relative to the project's folder; empty for none.
    static QString cover();
    static void setCover(const QString &relativePath);

    static QString lastPreset();
    static QString lastFormat();
    static void setLast(const QString &presetId, const QString &format);
};
