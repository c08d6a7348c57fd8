#pragma once
// The project settings: one program-wide set of named values for the open
// project, stored inside the project. Any part reads and changes them in place;
// there is no change notification.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace settings {

// One revision-keeping rule: revisions younger than `limit` seconds (any age
// when there is no limit) are kept at least `spacing` seconds apart.
struct revisionRule {
    std::optional<qint64> limit;
    double spacing = 0;
    bool operator==(const revisionRule &o) const { return limit == o.limit && spacing == o.spacing; }
};

// Top-level values by key ("viewSettings", "textEditor", "saveToZip"...).
// Maps come back as QVariantMap and lists as QVariantList. The revision rules
// are kept apart, in order, by revisionRules(): value("revisions") holds only
// "keep" and "smartremove".
QVariant value(const QString &key);
void setValue(const QString &key, const QVariant &value);
// One entry of a map-valued setting, e.g. value("textEditor", "font").
QVariant value(const QString &key, const QString &subKey);
void setValue(const QString &key, const QString &subKey, const QVariant &value);
// viewSettings groups: viewSetting("Tree", "iconSize").
QVariant viewSetting(const QString &group, const QString &key);
void setViewSetting(const QString &group, const QString &key, const QVariant &value);

QList<revisionRule> revisionRules();
void setRevisionRules(const QList<revisionRule> &rules);

// All 24 keys back to their defaults ("font" from the application font), then initDefaultValues().
void reset();
// Empty editor colours take the style colours `base` and `text`.
void initDefaultValues();

// The stored form: sorted keys, four-space indentation, non-ASCII as \u escapes.
QString save();
// Fills the set from the stored form (JSON text). A text that does not parse
// leaves the settings as they are and returns false.
bool load(const QByteArray &json);
// Fills the set from the legacy pickled form (file content). Same failure rule.
bool loadPickled(const QByteArray &pickle);
// The same from a file; a file that cannot be opened also leaves the settings as they are.
bool loadPickledFile(const QString &path);
// The whole map of the last successful load.
QVariantMap lastLoaded();

// The platform's cursor flash time, which the editors get back when
// "cursorNotBlinking" is off. Start-up records it (until then: the flash time
// in force when the settings were first used, or 1000 ms without a GUI). Loading a
// "textEditor" map and reset() apply the setting when a GUI application exists.
void setDefaultCursorFlashTime(int msecs);
int defaultCursorFlashTime();

} // namespace settings
