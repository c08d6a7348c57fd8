#pragma once
// A compile preset: a file that names the formats it writes, the compile
// settings it brings (merged over the writer's, section by section), and per
// format what pandoc gets besides: a reference document, template variables,
// the project's cover image. The shipped presets lie in the program's data
// folder and are never written; a writer copies one to change it.
//
// {"name": "...", "description": "...", "formats": ["DocX", ...],
//  "settings": {"Content": {...}, "Separator": {...}, "Pandoc": {...}},
//  "outputs": {"DocX": {"reference-doc": "file beside the preset"},
//              "PDF": {"variables": {"geometry": ["paperwidth=6in", ...]}},
//              "ePub": {"cover": true}}}

#include "core/compile/engine/compileSettings.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

class compilePreset
{
public:
    // Reads a preset file; false with the reason when it is none.
    bool read(const QString &path, bool shipped, QString *error = nullptr);
    // Written through a temporary file renamed over the target.
    bool write(const QString &path, QString *error = nullptr) const;

    QString id() const;          // the file's base name ("manuscript")
    QString path() const { return m_path; }
    bool isShipped() const { return m_shipped; }
    QString name() const;        // as the file says
    QString displayName() const; // translated for the shipped presets
    QString description() const;
    void setName(const QString &name);
    // pandoc format names ("DocX", "OpenDocument", "PDF", "ePub"), the first the default.
    QStringList formats() const;

    // `base` with the preset's settings taken over, key by key.
    compileSettings applied(const compileSettings &base) const;
    // The preset's own settings replaced by those of `settings` (a copy that
    // keeps what the writer changed in the compile window).
    void takeSettings(const compileSettings &settings);

    // Whether the format wants the project's cover image.
    bool wantsCover(const QString &format) const;
    // The arguments pandoc gets besides the settings' for `format`: the
    // reference document (a file name beside the preset, else among the
    // shipped presets' files), the template variables, and the cover image
    // when the format wants one and `cover` names one, which must be a
    // regular file inside `projectFolder`. False with the reason otherwise.
    bool pandocArguments(const QString &format, const QString &projectFolder, const QString &cover,
                         QStringList *arguments, QString *error) const;

private:
    QJsonObject m_record;
    QString m_path;
    bool m_shipped = false;
};
