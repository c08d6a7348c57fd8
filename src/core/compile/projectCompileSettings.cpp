/*
 * Stores the book's compile settings, its cover and the compile window's last choices in the
 * project settings. The record and the cover go through changeEntry(), which hands the history a
 * before/after pair of the whole compile-settings map as one step. setLast() writes the choices
 * directly, with no history entry. read() lays the stored record over settings the caller has
 * already loaded.
 */
#include "core/compile/projectCompileSettings.h"

#include "core/models/settingChange.h"
#include "core/settings/projectSettings.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QStringList>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(projectCompileSettings)
};

// Keys of the compile-settings map: the book's sections under "record", the cover path under
// "cover".
const QString kRecord = QStringLiteral("record");
const QString kCover = QStringLiteral("cover");

// One entry of the project's compile settings, changed through the history.
void changeEntry(const QString &text, const QString &name, const QVariant &value)
{
    // The whole map is captured, so undoing this step restores every entry as it was, not only
    // `name`.
    const QVariantMap before = projectSettings::instance()->compileSettings();
    QVariantMap after = before;
    after.insert(name, value);
    // The history calls the setter with the whole map, before or after, on undo and redo.
    settingChange::make(
        text, [](const QVariant &v) { projectSettings::instance()->setCompileSettings(v.toMap()); }, before, after);
}
} // namespace

QStringList projectCompileSettings::sections()
{
    return {QStringLiteral("Content"), QStringLiteral("Separator"), QStringLiteral("Transform"), QStringLiteral("Pandoc")};
}

bool projectCompileSettings::read(compileSettings *settings)
{
    // Empty when the project never stored a record.
    const QJsonObject record = QJsonObject::fromVariantMap(projectSettings::instance()->compileSettings().value(kRecord).toMap());
    if (record.isEmpty())
        return false;
    // Key by key over what is there: keys added to the program since stay usable.
    for (const QString &section : sections()) {
        const QJsonObject keys = record.value(section).toObject();
        // Keys found only in the writer's settings keep the writer's values.
        for (auto k = keys.begin(); k != keys.end(); ++k)
            settings->setValue(section, k.key(), k.value());
    }
    return true;
}

void projectCompileSettings::remember(const compileSettings &settings)
{
    QJsonObject book;
    // Only the book's four sections are stored; the rest of the record stays the writer's.
    for (const QString &section : sections())
        book.insert(section, settings.record().value(section));
    changeEntry(Tr::tr("Change the compile settings"), kRecord, book.toVariantMap());
}

QString projectCompileSettings::cover()
{
    return projectSettings::instance()->compileSettings().value(kCover).toString();
}

void projectCompileSettings::setCover(const QString &relativePath)
{
    changeEntry(Tr::tr("Choose the cover image"), kCover, relativePath);
}

QString projectCompileSettings::lastPreset()
{
    return projectSettings::instance()->compileChoices().value(QStringLiteral("preset")).toString();
}

QString projectCompileSettings::lastFormat()
{
    return projectSettings::instance()->compileChoices().value(QStringLiteral("format")).toString();
}

void projectCompileSettings::setLast(const QString &presetId, const QString &format)
{
    // Replaces both choices at once, outside the history.
    projectSettings::instance()->setCompileChoices(
        {{QStringLiteral("preset"), presetId}, {QStringLiteral("format"), format}});
}
