#pragma once
// The compile presets a writer can choose: the shipped ones (the program's
// "resources/compile-presets", read-only) followed by the writer's own (the
// per-user "compile-presets" folder).

#include "core/compile/compilePreset.h"

#include <QList>
#include <QString>
#include <QStringList>

class compilePresets
{
public:
    compilePresets() = delete;

    static QString shippedFolder();
    static QString userFolder();
    // Every readable preset; files that are no preset are named in `problems`.
    static QList<compilePreset> all(QStringList *problems = nullptr);
    // By id or name (as written or translated), case aside; false when none has it.
    static bool find(const QString &name, compilePreset *found);
    // A copy of `preset` named `name` in the writer's folder (a new file,
    // never over another); false with the reason.
    static bool copy(const compilePreset &preset, const QString &name, compilePreset *copied, QString *error);
};
