/*
 * Holds a project's settings as a QVariantMap keyed by the names in allKeys, started from
 * defaults, with the revision rules kept apart in _rules; instance() returns one shared object.
 * Getters read from that map, and setters write to it and emit changed(key, name) when the value
 * differs from before. load parses JSON through nlohmann ordered_json and loadPickled goes through
 * pickleReader; both hand a QVariantMap and optional rules to takeOver, which copies the known
 * keys, fills in entries that older files lack and emits replaced. save writes every key and the
 * rules back as indented JSON with sorted keys. The GUI's cursor flash time follows the textEditor
 * entry cursorNotBlinking.
 */
#include "core/settings/projectSettings.h"
#include "core/base/functions.h"
#include "core/base/logging.h"

#include "core/settings/pickleReader.h"
#include "core/base/styleColors.h"

#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QStyleHints>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

// The stored keys, in the order of projectSettings::key.
const char *const allKeys[] = {
    "viewSettings", "fullscreenSettings", "dict", "spellcheck", "corkSizeFactor", "folderView",
    "lastTab", "openIndexes", "autoSave", "autoSaveDelay", "saveOnQuit", "autoSaveNoChanges",
    "autoSaveNoChangesDelay", "outlineViewColumns", "corkBackground", "corkStyle", "fullScreenTheme",
    "defaultTextType", "textEditor", "revisions", "frequencyAnalyzer", "viewMode", "saveToZip",
    "dontShowDeleteWarning", "expandedItems", "compileChoices", "compileSettings", "smartTypography",
};

// Names compared in takeOver and used for the entries that need special handling.
const QString kViewSettings = QStringLiteral("viewSettings");
const QString kTextEditor = QStringLiteral("textEditor");
const QString kRevisions = QStringLiteral("revisions");
const QString kRules = QStringLiteral("rules");

// keyName indexes allKeys by the enum value, so the table must have exactly one name per key.
static_assert(sizeof(allKeys) / sizeof(allKeys[0]) == projectSettings::keyCount, "one name per key");

// Revision rules as stored: limit key and spacing, in stored order.
using storedRules = QList<QPair<QVariant, QVariant>>;

// All problems in loading are reported through the lcSettings category as warnings and never
// thrown.
void report(const QString &message)
{
    qCWarning(lcSettings).noquote() << "Project settings:" << message;
}

// Only a QVariantMap counts as a map, not a QVariantHash or a pickleDict.
bool isMap(const QVariant &v) { return v.userType() == QMetaType::QVariantMap; }

// Without a QGuiApplication, for example in a process with only a QCoreApplication, falls back to
// a default QFont. Either way the font is stored as text from QFont::toString.
QString applicationFont()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::font().toString();
    return QFont().toString();
}

// Focus mode is stored as a unit name, or false for none.
QVariant storedFocusMode(const QString &mode)
{
    // An empty mode is stored as false.
    return mode.isEmpty() ? QVariant(false) : QVariant(mode);
}

// Any bool, true as well as false, means no focus mode, and so does the text "false". Any other
// text is the unit name.
QString focusModeOf(const QVariant &stored)
{
    if (stored.userType() == QMetaType::Bool)
        return QString();
    const QString mode = stored.toString();
    return mode == QLatin1String("false") ? QString() : mode;
}

// background and fontColor start empty; fillEditorColours fills them afterwards.
QVariantMap textEditorDefaults()
{
    return {
        {QStringLiteral("background"), QString()},
        {QStringLiteral("fontColor"), QString()},
        {QStringLiteral("font"), applicationFont()},
        {QStringLiteral("misspelled"), QStringLiteral("#F00")},
        {QStringLiteral("lineSpacing"), 100},
        {QStringLiteral("tabWidth"), 20},
        {QStringLiteral("indent"), false},
        {QStringLiteral("spacingAbove"), 5},
        {QStringLiteral("spacingBelow"), 5},
        {QStringLiteral("textAlignment"), 0},
        {QStringLiteral("cursorWidth"), 1},
        {QStringLiteral("cursorNotBlinking"), false},
        {QStringLiteral("maxWidth"), 600},
        {QStringLiteral("marginsLR"), 0},
        {QStringLiteral("marginsTB"), 20},
        {QStringLiteral("backgroundTransparent"), false},
        {QStringLiteral("alwaysCenter"), false},
        {QStringLiteral("focusMode"), false},
    };
}

// Pairs the lists by position, so values must have at least as many entries as keys.
QVariantMap colourSources(const QStringList &keys, const QStringList &values)
{
    QVariantMap m;
    for (int i = 0; i < keys.size(); ++i)
        m.insert(keys.at(i), values.at(i));
    return m;
}

// Tree adds InfoFolder, InfoText and iconSize to the three colour parts, and Cork adds Corner and
// Border.
QVariantMap viewSettingsDefaults()
{
    const QString nothing = QStringLiteral("Nothing");
    const QString compile = QStringLiteral("Compile");
    const QStringList iconTextBackground = {QStringLiteral("Icon"), QStringLiteral("Text"), QStringLiteral("Background")};
    QVariantMap tree = colourSources(iconTextBackground, {nothing, compile, nothing});
    tree.insert(QStringLiteral("InfoFolder"), nothing);
    tree.insert(QStringLiteral("InfoText"), nothing);
    tree.insert(QStringLiteral("iconSize"), 24);
    const QVariantMap cork = colourSources(
        iconTextBackground + QStringList{QStringLiteral("Corner"), QStringLiteral("Border")},
        {nothing, nothing, nothing, QStringLiteral("Label"), nothing});
    const QVariantMap outline = colourSources(iconTextBackground, {nothing, compile, nothing});
    return {{QStringLiteral("Tree"), tree}, {QStringLiteral("Cork"), cork}, {QStringLiteral("Outline"), outline}};
}

// One entry per name in allKeys. dict is invalid, meaning no dictionary; outlineViewColumns lists
// Outline values: title 0, POV 5, status 8, compile 9, wordCount 11, goal 12, goalPercentage 13
// and label 7.
QVariantMap defaultValues()
{
    return {
        {kViewSettings, viewSettingsDefaults()},
        {QStringLiteral("fullscreenSettings"),
         QVariantMap{{QStringLiteral("autohide-top"), true},
                     {QStringLiteral("autohide-bottom"), true},
                     {QStringLiteral("autohide-left"), true}}},
        {QStringLiteral("dict"), QVariant()},
        {QStringLiteral("spellcheck"), true},
        {QStringLiteral("corkSizeFactor"), 100},
        {QStringLiteral("folderView"), QStringLiteral("cork")},
        {QStringLiteral("lastTab"), 0},
        {QStringLiteral("openIndexes"), QVariantList{QString(QLatin1String(""))}},
        {QStringLiteral("autoSave"), false},
        {QStringLiteral("autoSaveDelay"), 5},
        {QStringLiteral("saveOnQuit"), true},
        {QStringLiteral("autoSaveNoChanges"), true},
        {QStringLiteral("autoSaveNoChangesDelay"), 5},
        {QStringLiteral("outlineViewColumns"), QVariantList{0, 5, 8, 9, 11, 12, 13, 7}},
        {QStringLiteral("corkBackground"),
         QVariantMap{{QStringLiteral("color"), QStringLiteral("#926239")},
                     {QStringLiteral("image"), QStringLiteral("writingdesk")}}},
        {QStringLiteral("corkStyle"), QStringLiteral("new")},
        {QStringLiteral("fullScreenTheme"), QStringLiteral("spacedreams")},
        {QStringLiteral("defaultTextType"), QStringLiteral("md")},
        {kTextEditor, textEditorDefaults()},
        {kRevisions,
         QVariantMap{{QStringLiteral("keep"), true}, {QStringLiteral("smartremove"), true}}},
        {QStringLiteral("frequencyAnalyzer"),
         QVariantMap{{QStringLiteral("wordMin"), 1},
                     {QStringLiteral("wordExclude"), QStringLiteral("a, and, or")},
                     {QStringLiteral("phraseMin"), 2},
                     {QStringLiteral("phraseMax"), 5}}},
        {QStringLiteral("viewMode"), QStringLiteral("fiction")},
        {QStringLiteral("saveToZip"), true},
        {QStringLiteral("dontShowDeleteWarning"), false},
        {QStringLiteral("expandedItems"), QVariantList()},
        {QStringLiteral("compileChoices"), QVariantMap()},
        {QStringLiteral("compileSettings"), QVariantMap()},
        {QStringLiteral("smartTypography"), true},
    };
}

// Ten minutes, one hour, one day, thirty days, and older.
QList<revisionRule> defaultRules()
{
    // The last rule has no limit: std::nullopt, written as the key "null" by rulesAsMap.
    return {{600, 60}, {3600, 600}, {86400, 3600}, {2592000, 86400}, {std::nullopt, 604800}};
}

// Only empty colours are replaced, with S::base() and S::text(), so colours a project set are
// kept.
void fillEditorColours(QVariantMap &values)
{
    QVariantMap editor = values.value(kTextEditor).toMap();
    if (editor.value(QStringLiteral("background")).toString().isEmpty())
        editor.insert(QStringLiteral("background"), S::base());
    if (editor.value(QStringLiteral("fontColor")).toString().isEmpty())
        editor.insert(QStringLiteral("fontColor"), S::text());
    values.insert(kTextEditor, editor);
}

// False when the application object is missing or is not a QGuiApplication, and then the cursor
// flash time is left alone.
bool hasGui() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }

// ---- revision rules

QVariant integerVariant(qint64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return QVariant(int(v));
    return QVariant(qlonglong(v));
}

// Rule keys come as integers from a pickle and as text from JSON. Accepts None or "null" for no
// limit, and integers or decimal text such as "600"; doubles, and text that is not a whole number,
// are rejected.
bool limitFrom(const QVariant &key, std::optional<qint64> *limit)
{
    switch (key.userType()) {
    case QMetaType::UnknownType:
        *limit = std::nullopt;
        return true;
    case QMetaType::Int:
    case QMetaType::LongLong:
        *limit = key.toLongLong();
        return true;
    case QMetaType::QString: {
        if (key.toString() == QLatin1String("null")) {
            *limit = std::nullopt;
            return true;
        }
        bool ok = false;
        const qint64 v = key.toString().toLongLong(&ok);
        if (ok)
            *limit = v;
        return ok;
    }
    default:
        return false;
    }
}

// Only numbers count, and they must be finite; text such as "60" is rejected.
bool spacingFrom(const QVariant &value, double *spacing)
{
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        *spacing = value.toDouble();
        return std::isfinite(*spacing);
    default:
        return false;
    }
}

// Keeps the stored order and drops each unreadable entry after reporting it; if every entry is
// bad, the result is an empty list.
QList<revisionRule> rulesFrom(const storedRules &stored)
{
    QList<revisionRule> rules;
    for (const auto &entry : stored) {
        revisionRule rule;
        if (limitFrom(entry.first, &rule.limit) && spacingFrom(entry.second, &rule.spacing))
            rules.append(rule);
        else
            report(QStringLiteral("ignoring the revision rule %1: %2")
                       .arg(pickleReader::keyText(entry.first), entry.second.toString()));
    }
    return rules;
}

// A pickleDict keeps the stored order and the original key types; a QVariantMap gives its keys in
// sorted order. Anything else means no rules were found.
std::optional<storedRules> rulesOfVariant(const QVariant &v)
{
    storedRules stored;
    if (pickleReader::isDict(v)) {
        for (const auto &item : v.value<pickleDict>().items)
            stored.append(item);
        return stored;
    }
    if (isMap(v)) {
        const QVariantMap m = v.toMap();
        for (auto it = m.constBegin(); it != m.constEnd(); ++it)
            stored.append({it.key(), it.value()});
        return stored;
    }
    return std::nullopt;
}

// Keys are decimal text and QVariantMap sorts them as text, so in the written file "3600" comes
// before "600".
QVariantMap rulesAsMap(const QList<revisionRule> &rules)
{
    // A later rule for the same limit wins, as a map would keep only one.
    QVariantMap m;
    for (const revisionRule &rule : rules) {
        const QString key = rule.limit ? QString::number(*rule.limit) : QStringLiteral("null");
        m.insert(key, rule.spacing);
    }
    return m;
}

// ---- taking over a parsed stored form

QVariantMap withTreeIconSize(QVariantMap viewSettings)
{
    // Adds the default size of 24 only when it is missing; a Tree value that is not a map becomes
    // a map holding only the size.
    QVariantMap tree = viewSettings.value(QStringLiteral("Tree")).toMap();
    if (!tree.contains(QStringLiteral("iconSize"))) {
        tree.insert(QStringLiteral("iconSize"), 24);
        viewSettings.insert(QStringLiteral("Tree"), tree);
    }
    return viewSettings;
}

// Keys older versions did not write.
QVariantMap withEditorAdditions(QVariantMap editor)
{
    // The same values as in textEditorDefaults; only missing keys are added, and stored ones are
    // kept.
    const QVariantMap additions = {
        {QStringLiteral("textAlignment"), 0},      {QStringLiteral("cursorWidth"), 1},
        {QStringLiteral("cursorNotBlinking"), false}, {QStringLiteral("maxWidth"), 600},
        {QStringLiteral("marginsLR"), 0},          {QStringLiteral("marginsTB"), 20},
        {QStringLiteral("backgroundTransparent"), false}, {QStringLiteral("alwaysCenter"), false},
        {QStringLiteral("focusMode"), false},
    };
    for (auto it = additions.constBegin(); it != additions.constEnd(); ++it) {
        if (!editor.contains(it.key()))
            editor.insert(it.key(), it.value());
    }
    return editor;
}

// ---- reading JSON

using orderedJson = nlohmann::ordered_json;

// Deeper JSON makes the whole file unreadable.
constexpr int maxJsonDepth = 64;

// Returns false for too deep a value, or for a type without a counterpart such as binary, and the
// caller then drops the whole file. Unsigned numbers above the qint64 maximum become doubles.
bool fromJson(const orderedJson &j, int depth, QVariant *out)
{
    if (depth > maxJsonDepth)
        return false;
    switch (j.type()) {
    case orderedJson::value_t::null:
        *out = QVariant();
        return true;
    case orderedJson::value_t::boolean:
        *out = j.get<bool>();
        return true;
    case orderedJson::value_t::number_integer:
        *out = integerVariant(j.get<qint64>());
        return true;
    case orderedJson::value_t::number_unsigned: {
        const quint64 u = j.get<quint64>();
        *out = u <= quint64(std::numeric_limits<qint64>::max()) ? integerVariant(qint64(u)) : QVariant(double(u));
        return true;
    }
    case orderedJson::value_t::number_float:
        *out = j.get<double>();
        return true;
    case orderedJson::value_t::string:
        *out = QString::fromStdString(j.get_ref<const std::string &>());
        return true;
    case orderedJson::value_t::array: {
        QVariantList list;
        for (const auto &item : j) {
            QVariant v;
            if (!fromJson(item, depth + 1, &v))
                return false;
            list.append(v);
        }
        *out = list;
        return true;
    }
    case orderedJson::value_t::object: {
        QVariantMap map;
        for (auto it = j.begin(); it != j.end(); ++it) {
            QVariant v;
            if (!fromJson(it.value(), depth + 1, &v))
                return false;
            // A QVariantMap sorts its keys, so the JSON order is lost here; jsonRules reads the
            // rules from the JSON tree itself to keep theirs.
            map.insert(QString::fromStdString(it.key()), v);
        }
        *out = map;
        return true;
    }
    default:
        return false;
    }
}

// Rules are read in file order. A missing or non-object revisions or rules means no rules, so
// takeOver keeps the current ones.
std::optional<storedRules> jsonRules(const orderedJson &root)
{
    const auto revisions = root.find("revisions");
    if (revisions == root.end() || !revisions->is_object())
        return std::nullopt;
    const auto rules = revisions->find("rules");
    if (rules == revisions->end() || !rules->is_object())
        return std::nullopt;
    storedRules stored;
    for (auto it = rules->begin(); it != rules->end(); ++it) {
        QVariant spacing;
        // Starting at the depth limit makes any array or object go past it, so fromJson leaves the
        // value invalid and spacingFrom rejects it.
        fromJson(it.value(), maxJsonDepth, &spacing); // a nested value is simply not a spacing
        stored.append({QString::fromStdString(it.key()), spacing});
    }
    return stored;
}

// ---- writing JSON

void indent(QString &out, int level) { out += QString(4 * level, QLatin1Char(' ')); }

void writeString(QString &out, const QString &s)
{
    out += QLatin1Char('"');
    for (int i = 0; i < s.size(); ++i) {
        const char16_t c = s.at(i).unicode();
        switch (c) {
        case '"': out += QLatin1String("\\\""); continue;
        case '\\': out += QLatin1String("\\\\"); continue;
        case '\b': out += QLatin1String("\\b"); continue;
        case '\f': out += QLatin1String("\\f"); continue;
        case '\n': out += QLatin1String("\\n"); continue;
        case '\r': out += QLatin1String("\\r"); continue;
        case '\t': out += QLatin1String("\\t"); continue;
        default: break;
        }
        if (c >= 0x20 && c < 0x7f) {
            out += QChar(c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
            out += QString::asprintf("\\u%04x\\u%04x", unsigned(c), unsigned(s.at(i + 1).unicode()));
            ++i;
        } else if (QChar::isSurrogate(c)) {
            // A lone half of a pair would make the whole file unreadable.
            out += QLatin1String("\\ufffd");
        } else {
            out += QString::asprintf("\\u%04x", unsigned(c));
        }
    }
    out += QLatin1Char('"');
}

// Whole values below 2^53 are written without a fraction, for example 60.0 as "60", so they read
// back as integers; other values use the shortest exact text.
void writeDouble(QString &out, double d)
{
    if (!std::isfinite(d))
        out += QLatin1String("null"); // JSON has no text for these
    else if (std::floor(d) == d && std::fabs(d) < 9007199254740992.0)
        out += QString::number(qint64(d));
    else
        out += QString::number(d, 'g', QLocale::FloatingPointShortest);
}

void writeValue(QString &out, const QVariant &v, int level);

// Four spaces of indent per level; an empty list is written as [].
void writeList(QString &out, const QVariantList &list, int level)
{
    if (list.isEmpty()) {
        out += QLatin1String("[]");
        return;
    }
    out += QLatin1String("[\n");
    for (int i = 0; i < list.size(); ++i) {
        indent(out, level + 1);
        writeValue(out, list.at(i), level + 1);
        out += i + 1 < list.size() ? QLatin1String(",\n") : QLatin1String("\n");
    }
    indent(out, level);
    out += QLatin1Char(']');
}

// Sorting the UTF-8 bytes makes the output order fixed however the keys were inserted.
void writeMap(QString &out, const QVariantMap &map, int level)
{
    if (map.isEmpty()) {
        out += QLatin1String("{}");
        return;
    }
    // By code point, which is the order of the UTF-8 bytes (UTF-16 order
    // differs beyond U+FFFF).
    QList<QPair<QByteArray, QString>> keys;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        keys.append({it.key().toUtf8(), it.key()});
    std::sort(keys.begin(), keys.end());
    out += QLatin1String("{\n");
    for (int i = 0; i < keys.size(); ++i) {
        indent(out, level + 1);
        writeString(out, keys.at(i).second);
        out += QLatin1String(": ");
        writeValue(out, map.value(keys.at(i).second), level + 1);
        out += i + 1 < keys.size() ? QLatin1String(",\n") : QLatin1String("\n");
    }
    indent(out, level);
    out += QLatin1Char('}');
}

QVariantMap hashToMap(const QVariantHash &hash)
{
    QVariantMap m;
    for (auto it = hash.constBegin(); it != hash.constEnd(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

// The integer, real, list and map types are matched first. A pickleDict is flattened through
// toPlain, anything convertible to text is written as a string, and the rest is written as null.
void writeValue(QString &out, const QVariant &v, int level)
{
    switch (v.userType()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        out += QLatin1String("null");
        return;
    case QMetaType::Bool:
        out += v.toBool() ? QLatin1String("true") : QLatin1String("false");
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        out += v.toString();
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        writeDouble(out, v.toDouble());
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        writeList(out, v.toList(), level);
        return;
    case QMetaType::QVariantMap:
        writeMap(out, v.toMap(), level);
        return;
    case QMetaType::QVariantHash:
        writeMap(out, hashToMap(v.toHash()), level);
        return;
    default:
        break;
    }
    if (pickleReader::isDict(v))
        writeMap(out, pickleReader::toPlain(v).toMap(), level);
    else if (v.canConvert<QString>())
        writeString(out, v.toString());
    else
        out += QLatin1String("null");
}

} // namespace

// ---- the set

projectSettings::projectSettings()
{
    // Registers the key type with Qt's meta-type system, as it travels in the changed signal.
    qRegisterMetaType<projectSettings::key>();
    // The same order as in reset: defaults, rules, then editor colours.
    _values = defaultValues();
    _rules = defaultRules();
    fillEditorColours(_values);
    // Start-up records the platform's flash time; until it does, take it
    // here, as no project has changed it yet.
    if (hasGui())
        _defaultCursorFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
}

// A function-local static, created on the first call and shared by every caller.
projectSettings *projectSettings::instance()
{
    static projectSettings settings;
    return &settings;
}

// Relies on allKeys matching the key order; the static_assert checks only the count.
QString projectSettings::keyName(key k)
{
    return QLatin1String(allKeys[int(k)]);
}

// Any value outside the enumeration gives empty text.
QString projectSettings::viewName(view v)
{
    switch (v) {
    case view::tree: return QStringLiteral("Tree");
    case view::cork: return QStringLiteral("Cork");
    case view::outline: return QStringLiteral("Outline");
    }
    return QString();
}

QString projectSettings::partName(viewPart p)
{
    switch (p) {
    case viewPart::icon: return QStringLiteral("Icon");
    case viewPart::text: return QStringLiteral("Text");
    case viewPart::background: return QStringLiteral("Background");
    case viewPart::border: return QStringLiteral("Border");
    case viewPart::corner: return QStringLiteral("Corner");
    }
    return QString();
}

// A key missing from the map gives an invalid QVariant.
QVariant projectSettings::stored(key k) const
{
    return _values.value(keyName(k));
}

// For the keys whose value is a map; if the value is not a map the entry reads as invalid.
QVariant projectSettings::entry(key k, const QString &name) const
{
    return stored(k).toMap().value(name);
}

// Every setter stores what it is given, as the stored form always took it;
// only a change of the value is announced.
void projectSettings::store(key k, const QVariant &value, bool differs)
{
    // Clears the cached editor settings for any key, so textEditor never returns stale values.
    _values.insert(keyName(k), value);
    _editor.reset();
    if (differs)
        emit changed(k, QString());
}

// Rewrites the whole map of the key with one entry changed; name is passed on as the second
// argument of changed.
void projectSettings::storeEntry(key k, const QString &name, const QVariant &value, bool differs)
{
    QVariantMap map = stored(k).toMap();
    map.insert(name, value);
    _values.insert(keyName(k), map);
    _editor.reset();
    if (differs)
        emit changed(k, name);
}

// Reads an entry of a view's group inside viewSettings, for example Tree/iconSize.
QVariant projectSettings::viewValue(view v, const QString &name) const
{
    return stored(key::viewSettings).toMap().value(viewName(v)).toMap().value(name);
}

// Does not clear the cached editor settings, which never read viewSettings. The signal's name
// joins view and entry, as in "Tree/iconSize".
void projectSettings::storeViewValue(view v, const QString &name, const QVariant &value, bool differs)
{
    QVariantMap views = stored(key::viewSettings).toMap();
    QVariantMap group = views.value(viewName(v)).toMap();
    group.insert(name, value);
    views.insert(viewName(v), group);
    _values.insert(kViewSettings, views);
    if (differs)
        emit changed(key::viewSettings, viewName(v) + QLatin1Char('/') + name);
}

// ---- viewSettings

QString projectSettings::colouring(view v, viewPart part) const
{
    return viewValue(v, partName(part)).toString();
}

void projectSettings::setColouring(view v, viewPart part, const QString &source)
{
    // Arguments are evaluated before the call, so the comparison sees the old value, as in every
    // setter here.
    storeViewValue(v, partName(part), source, source != colouring(v, part));
}

QString projectSettings::treeFolderInfo() const
{
    return viewValue(view::tree, QStringLiteral("InfoFolder")).toString();
}

void projectSettings::setTreeFolderInfo(const QString &info)
{
    storeViewValue(view::tree, QStringLiteral("InfoFolder"), info, info != treeFolderInfo());
}

QString projectSettings::treeTextInfo() const
{
    return viewValue(view::tree, QStringLiteral("InfoText")).toString();
}

void projectSettings::setTreeTextInfo(const QString &info)
{
    storeViewValue(view::tree, QStringLiteral("InfoText"), info, info != treeTextInfo());
}

int projectSettings::treeIconSize() const
{
    return toInt(viewValue(view::tree, QStringLiteral("iconSize")));
}

void projectSettings::setTreeIconSize(int size)
{
    storeViewValue(view::tree, QStringLiteral("iconSize"), size, size != treeIconSize());
}

// ---- fullscreenSettings

std::optional<bool> projectSettings::fullScreenOption(const QString &name) const
{
    // An absent option reads as std::nullopt rather than false.
    const QVariantMap options = stored(key::fullscreenSettings).toMap();
    if (!options.contains(name))
        return std::nullopt;
    return options.value(name).toBool();
}

void projectSettings::setFullScreenOption(const QString &name, bool on)
{
    // Setting a missing option to false still counts as a change, since std::nullopt differs from
    // false.
    storeEntry(key::fullscreenSettings, name, on, fullScreenOption(name) != on);
}

// ---- spelling

QString projectSettings::dictionary() const
{
    return stored(key::dict).toString();
}

void projectSettings::setDictionary(const QString &name)
{
    // The value in force changes only when no session dictionary overrides the stored one; while
    // one does, only changed is emitted.
    const QString before = dictionaryInForce();
    store(key::dict, name, name != dictionary());
    if (dictionaryInForce() != before)
        emit dictionaryInForceChanged(dictionaryInForce());
}

bool projectSettings::spellcheck() const
{
    return stored(key::spellcheck).toBool();
}

void projectSettings::setSpellcheck(bool on)
{
    store(key::spellcheck, on, on != spellcheck());
}

QString projectSettings::dictionaryInForce() const
{
    // A non-empty session dictionary takes precedence over the stored one.
    return _sessionDictionary.isEmpty() ? dictionary() : _sessionDictionary;
}

void projectSettings::setSessionDictionary(const QString &name)
{
    const QString before = dictionaryInForce();
    // Kept outside _values, so it is never saved, and neither reset nor takeOver clears it.
    _sessionDictionary = name;
    if (dictionaryInForce() != before)
        emit dictionaryInForceChanged(dictionaryInForce());
}

// ---- the editor area

int projectSettings::corkSizeFactor() const
{
    return toInt(stored(key::corkSizeFactor));
}

void projectSettings::setCorkSizeFactor(int percent)
{
    store(key::corkSizeFactor, percent, percent != corkSizeFactor());
}

QString projectSettings::folderView() const
{
    return stored(key::folderView).toString();
}

void projectSettings::setFolderView(const QString &view)
{
    store(key::folderView, view, view != folderView());
}

QString projectSettings::corkBackgroundColor() const
{
    return entry(key::corkBackground, QStringLiteral("color")).toString();
}

void projectSettings::setCorkBackgroundColor(const QString &color)
{
    storeEntry(key::corkBackground, QStringLiteral("color"), color, color != corkBackgroundColor());
}

QString projectSettings::corkBackgroundImage() const
{
    return entry(key::corkBackground, QStringLiteral("image")).toString();
}

void projectSettings::setCorkBackgroundImage(const QString &name)
{
    storeEntry(key::corkBackground, QStringLiteral("image"), name, name != corkBackgroundImage());
}

QString projectSettings::corkStyle() const
{
    return stored(key::corkStyle).toString();
}

void projectSettings::setCorkStyle(const QString &style)
{
    store(key::corkStyle, style, style != corkStyle());
}

QList<int> projectSettings::outlineColumns() const
{
    QList<int> columns;
    for (const QVariant &column : stored(key::outlineViewColumns).toList())
        columns << toInt(column);
    return columns;
}

void projectSettings::setOutlineColumns(const QList<int> &columns)
{
    QVariantList list;
    for (int column : columns)
        list << column;
    store(key::outlineViewColumns, list, columns != outlineColumns());
}

// Read for every paragraph highlighted: kept until the map changes.
textEditorSettings projectSettings::textEditor() const
{
    // Filled on first use and cleared by store, storeEntry, setTextEditor, reset,
    // initDefaultValues and takeOver.
    if (!_editor)
        _editor = readTextEditor();
    return *_editor;
}

textEditorSettings projectSettings::readTextEditor() const
{
    // A missing entry reads as empty text, 0 or false.
    const QVariantMap m = stored(key::textEditor).toMap();
    const auto text = [&m](const char *name) { return m.value(QLatin1String(name)).toString(); };
    const auto number = [&m](const char *name) { return toInt(m.value(QLatin1String(name))); };
    const auto flag = [&m](const char *name) { return m.value(QLatin1String(name)).toBool(); };
    textEditorSettings e;
    e.background = text("background");
    e.fontColor = text("fontColor");
    e.font = text("font");
    e.misspelled = text("misspelled");
    e.lineSpacing = number("lineSpacing");
    e.tabWidth = number("tabWidth");
    e.indent = flag("indent");
    e.spacingAbove = number("spacingAbove");
    e.spacingBelow = number("spacingBelow");
    e.textAlignment = number("textAlignment");
    e.cursorWidth = number("cursorWidth");
    e.cursorNotBlinking = flag("cursorNotBlinking");
    e.maxWidth = number("maxWidth");
    e.marginsLR = number("marginsLR");
    e.marginsTB = number("marginsTB");
    e.backgroundTransparent = flag("backgroundTransparent");
    e.alwaysCenter = flag("alwaysCenter");
    e.focusMode = focusModeOf(m.value(QStringLiteral("focusMode")));
    return e;
}

void projectSettings::setTextEditor(const textEditorSettings &e)
{
    // The current settings serve as the base: only fields that differ are written, and changed is
    // emitted once for each of them by name.
    const textEditorSettings was = textEditor();
    QVariantMap m = stored(key::textEditor).toMap();
    QStringList names;
    const auto put = [&](const char *name, bool differs, const QVariant &value) {
        if (!differs)
            return;
        m.insert(QLatin1String(name), value);
        names << QLatin1String(name);
    };
    put("background", e.background != was.background, e.background);
    put("fontColor", e.fontColor != was.fontColor, e.fontColor);
    put("font", e.font != was.font, e.font);
    put("misspelled", e.misspelled != was.misspelled, e.misspelled);
    put("lineSpacing", e.lineSpacing != was.lineSpacing, e.lineSpacing);
    put("tabWidth", e.tabWidth != was.tabWidth, e.tabWidth);
    put("indent", e.indent != was.indent, e.indent);
    put("spacingAbove", e.spacingAbove != was.spacingAbove, e.spacingAbove);
    put("spacingBelow", e.spacingBelow != was.spacingBelow, e.spacingBelow);
    put("textAlignment", e.textAlignment != was.textAlignment, e.textAlignment);
    put("cursorWidth", e.cursorWidth != was.cursorWidth, e.cursorWidth);
    put("cursorNotBlinking", e.cursorNotBlinking != was.cursorNotBlinking, e.cursorNotBlinking);
    put("maxWidth", e.maxWidth != was.maxWidth, e.maxWidth);
    put("marginsLR", e.marginsLR != was.marginsLR, e.marginsLR);
    put("marginsTB", e.marginsTB != was.marginsTB, e.marginsTB);
    put("backgroundTransparent", e.backgroundTransparent != was.backgroundTransparent, e.backgroundTransparent);
    put("alwaysCenter", e.alwaysCenter != was.alwaysCenter, e.alwaysCenter);
    // An empty focus mode is stored as false, through storedFocusMode.
    put("focusMode", e.focusMode != was.focusMode, storedFocusMode(e.focusMode));
    // When nothing differs, nothing is written and the cache is kept.
    if (names.isEmpty())
        return;
    _values.insert(kTextEditor, m);
    _editor.reset();
    // The flash time is applied again only when the blinking flag changed.
    if (e.cursorNotBlinking != was.cursorNotBlinking)
        applyCursorFlash();
    for (const QString &name : qAsConst(names))
        emit changed(key::textEditor, name);
}

QString projectSettings::fullScreenTheme() const
{
    return stored(key::fullScreenTheme).toString();
}

void projectSettings::setFullScreenTheme(const QString &name)
{
    store(key::fullScreenTheme, name, name != fullScreenTheme());
}

QString projectSettings::defaultTextType() const
{
    return stored(key::defaultTextType).toString();
}

void projectSettings::setDefaultTextType(const QString &type)
{
    store(key::defaultTextType, type, type != defaultTextType());
}

QString projectSettings::viewMode() const
{
    return stored(key::viewMode).toString();
}

void projectSettings::setViewMode(const QString &mode)
{
    store(key::viewMode, mode, mode != viewMode());
}

bool projectSettings::dontShowDeleteWarning() const
{
    return stored(key::dontShowDeleteWarning).toBool();
}

void projectSettings::setDontShowDeleteWarning(bool on)
{
    store(key::dontShowDeleteWarning, on, on != dontShowDeleteWarning());
}

QStringList projectSettings::expandedItems() const
{
    // A stored list of text converts directly; a value that is not a list gives an empty list.
    return stored(key::expandedItems).toStringList();
}

void projectSettings::setExpandedItems(const QStringList &IDs)
{
    // Stored as a plain list: the settings file writes lists of values.
    store(key::expandedItems, QVariant(IDs).toList(), IDs != expandedItems());
}

// ---- compiling and typing

QVariantMap projectSettings::compileChoices() const
{
    return stored(key::compileChoices).toMap();
}

void projectSettings::setCompileChoices(const QVariantMap &choices)
{
    store(key::compileChoices, choices, choices != compileChoices());
}

QVariantMap projectSettings::compileSettings() const
{
    return stored(key::compileSettings).toMap();
}

void projectSettings::setCompileSettings(const QVariantMap &settings)
{
    store(key::compileSettings, settings, settings != compileSettings());
}

bool projectSettings::smartTypography() const
{
    return stored(key::smartTypography).toBool();
}

void projectSettings::setSmartTypography(bool on)
{
    store(key::smartTypography, on, on != smartTypography());
}

// ---- recorded on closing

int projectSettings::lastTab() const
{
    return toInt(stored(key::lastTab));
}

void projectSettings::setLastTab(int tab)
{
    store(key::lastTab, tab, tab != lastTab());
}

// Kept as an opaque value; setOpenIndexes compares it by QVariant equality.
QVariant projectSettings::openIndexes() const
{
    return stored(key::openIndexes);
}

void projectSettings::setOpenIndexes(const QVariant &indexes)
{
    store(key::openIndexes, indexes, indexes != openIndexes());
}

// ---- saving

bool projectSettings::autoSave() const
{
    return stored(key::autoSave).toBool();
}

void projectSettings::setAutoSave(bool on)
{
    store(key::autoSave, on, on != autoSave());
}

int projectSettings::autoSaveDelay() const
{
    return toInt(stored(key::autoSaveDelay));
}

void projectSettings::setAutoSaveDelay(int minutes)
{
    store(key::autoSaveDelay, minutes, minutes != autoSaveDelay());
}

bool projectSettings::autoSaveNoChanges() const
{
    return stored(key::autoSaveNoChanges).toBool();
}

void projectSettings::setAutoSaveNoChanges(bool on)
{
    store(key::autoSaveNoChanges, on, on != autoSaveNoChanges());
}

int projectSettings::autoSaveNoChangesDelay() const
{
    return toInt(stored(key::autoSaveNoChangesDelay));
}

void projectSettings::setAutoSaveNoChangesDelay(int seconds)
{
    store(key::autoSaveNoChangesDelay, seconds, seconds != autoSaveNoChangesDelay());
}

bool projectSettings::saveOnQuit() const
{
    return stored(key::saveOnQuit).toBool();
}

void projectSettings::setSaveOnQuit(bool on)
{
    store(key::saveOnQuit, on, on != saveOnQuit());
}

bool projectSettings::saveToZip() const
{
    return stored(key::saveToZip).toBool();
}

void projectSettings::setSaveToZip(bool on)
{
    store(key::saveToZip, on, on != saveToZip());
}

// ---- revisions

bool projectSettings::keepRevisions() const
{
    // A missing entry counts as keeping revisions, so setKeepRevisions(true) on a project without
    // it stores true but emits nothing.
    const QVariant keep = entry(key::revisions, QStringLiteral("keep"));
    return !keep.isValid() || keep.toBool();
}

void projectSettings::setKeepRevisions(bool keep)
{
    storeEntry(key::revisions, QStringLiteral("keep"), keep, keep != keepRevisions());
}

bool projectSettings::smartRemove() const
{
    // A missing entry counts as off.
    return entry(key::revisions, QStringLiteral("smartremove")).toBool();
}

void projectSettings::setSmartRemove(bool on)
{
    storeEntry(key::revisions, QStringLiteral("smartremove"), on, on != smartRemove());
}

QList<revisionRule> projectSettings::revisionRules() const
{
    return _rules;
}

void projectSettings::setRevisionRules(const QList<revisionRule> &rules)
{
    // Unlike the setters that go through the map, an equal list is neither stored nor announced.
    // The rules live apart from _values, and save adds them under revisions/rules.
    if (rules == _rules)
        return;
    _rules = rules;
    emit changed(key::revisions, kRules);
}

// ---- frequencyAnalyzer

frequencySettings projectSettings::frequencyAnalyzer() const
{
    const QVariantMap m = stored(key::frequencyAnalyzer).toMap();
    frequencySettings f;
    f.wordMin = toInt(m.value(QStringLiteral("wordMin")));
    f.wordExclude = m.value(QStringLiteral("wordExclude")).toString();
    f.phraseMin = toInt(m.value(QStringLiteral("phraseMin")));
    f.phraseMax = toInt(m.value(QStringLiteral("phraseMax")));
    return f;
}

void projectSettings::setFrequencyAnalyzer(const frequencySettings &f)
{
    // All four entries are always written, while changed is emitted only for those that differ;
    // the editor cache is left alone, since it does not read this key.
    const frequencySettings was = frequencyAnalyzer();
    QVariantMap m = stored(key::frequencyAnalyzer).toMap();
    m.insert(QStringLiteral("wordMin"), f.wordMin);
    m.insert(QStringLiteral("wordExclude"), f.wordExclude);
    m.insert(QStringLiteral("phraseMin"), f.phraseMin);
    m.insert(QStringLiteral("phraseMax"), f.phraseMax);
    _values.insert(keyName(key::frequencyAnalyzer), m);
    const QList<QPair<const char *, bool>> entries{{"wordMin", f.wordMin != was.wordMin},
                                                   {"wordExclude", f.wordExclude != was.wordExclude},
                                                   {"phraseMin", f.phraseMin != was.phraseMin},
                                                   {"phraseMax", f.phraseMax != was.phraseMax}};
    for (const auto &[name, differs] : entries) {
        if (differs)
            emit changed(key::frequencyAnalyzer, QLatin1String(name));
    }
}

// ---- the whole set

void projectSettings::reset()
{
    // Taken before anything changes, so announceReplaced can tell whether the dictionary in force
    // moved.
    const QString dictionaryBefore = dictionaryInForce();
    _values = defaultValues();
    _rules = defaultRules();
    fillEditorColours(_values);
    // The cursor flash time is then applied from the default editor settings.
    _editor.reset();
    // The previous project may have stopped the cursor blinking.
    applyCursorFlash();
    // _lastLoaded and the session dictionary are kept.
    announceReplaced(dictionaryBefore);
}

// Fills only empty editor colours, and announces only background and fontColor, when they actually
// changed.
void projectSettings::initDefaultValues()
{
    const textEditorSettings was = textEditor();
    fillEditorColours(_values);
    _editor.reset();
    const textEditorSettings now = textEditor();
    if (now.background != was.background)
        emit changed(key::textEditor, QStringLiteral("background"));
    if (now.fontColor != was.fontColor)
        emit changed(key::textEditor, QStringLiteral("fontColor"));
}

// dictionaryInForceChanged, when due, comes before replaced.
void projectSettings::announceReplaced(const QString &dictionaryBefore)
{
    if (dictionaryInForce() != dictionaryBefore)
        emit dictionaryInForceChanged(dictionaryInForce());
    emit replaced();
}

// A flash time of 0 stops the blinking; otherwise the recorded default is restored.
void projectSettings::applyCursorFlash() const
{
    if (!hasGui())
        return;
    const bool still = entry(key::textEditor, QStringLiteral("cursorNotBlinking")).toBool();
    QGuiApplication::styleHints()->setCursorFlashTime(still ? 0 : _defaultCursorFlashTime);
}

// Only names in allKeys are read, so unknown entries are ignored, and a key missing from stored
// keeps its current value instead of going back to its default.
void projectSettings::takeOver(const QVariantMap &stored, const std::optional<storedRules> &rules)
{
    const QString dictionaryBefore = dictionaryInForce();
    for (const char *name : allKeys) {
        const QString key = QLatin1String(name);
        if (!stored.contains(key))
            continue;
        QVariant v = stored.value(key);
        // These three are read as maps later; any other key is taken as it is, whatever its type.
        const bool needsMap = key == kViewSettings || key == kTextEditor || key == kRevisions;
        if (needsMap && !isMap(v)) {
            report(QStringLiteral("ignoring \"%1\", which is not a map").arg(key));
            continue;
        }
        if (key == kViewSettings) {
            v = withTreeIconSize(v.toMap());
        } else if (key == kTextEditor) {
            v = withEditorAdditions(v.toMap());
        } else if (key == kRevisions) {
            QVariantMap revisions = v.toMap();
            // The rules are held in _rules, and save puts them back under this entry.
            revisions.remove(kRules);
            // Without readable rules the current ones stay: thinning must not stop.
            if (rules)
                _rules = rulesFrom(*rules);
            v = revisions;
        }
        _values.insert(key, v);
    }
    // Typing stays as it was in projects from before smart typography.
    if (!stored.contains(keyName(key::smartTypography)))
        _values.insert(keyName(key::smartTypography), false);
    // The whole stored map, including keys this class does not know.
    _lastLoaded = stored;
    _editor.reset();
    // A project without an editor map leaves the blinking as it is.
    if (stored.contains(kTextEditor) && isMap(stored.value(kTextEditor)))
        applyCursorFlash();
    announceReplaced(dictionaryBefore);
}

QString projectSettings::save() const
{
    // Every key is written, an invalid value such as an unset dict as null.
    QVariantMap all;
    for (const char *name : allKeys)
        all.insert(QLatin1String(name), _values.value(QLatin1String(name)));
    QVariantMap revisions = all.value(kRevisions).toMap();
    revisions.insert(kRules, rulesAsMap(_rules));
    all.insert(kRevisions, revisions);
    QString out;
    writeMap(out, all, 0);
    return out;
}

bool projectSettings::load(const QByteArray &json)
{
    // No callback and no exceptions: malformed input gives a discarded value instead of throwing.
    const orderedJson root = orderedJson::parse(json.constBegin(), json.constEnd(), nullptr, false);
    QVariant parsed;
    // The root must be an object, and one value fromJson cannot take rejects the whole file;
    // nothing is changed then.
    if (root.is_discarded() || !root.is_object() || !fromJson(root, 0, &parsed)) {
        report(QStringLiteral("the stored settings cannot be read"));
        return false;
    }
    // Rules are read from the JSON tree, not from parsed, to keep their file order.
    takeOver(parsed.toMap(), jsonRules(root));
    return true;
}

bool projectSettings::loadPickled(const QByteArray &pickle)
{
    QVariant root;
    QString error;
    if (!pickleReader::read(pickle, &root, &error)) {
        report(QStringLiteral("the pickled settings cannot be read: %1").arg(error));
        return false;
    }
    // The top-level object must be a dict.
    if (!pickleReader::isDict(root)) {
        report(QStringLiteral("the pickled settings are not a map"));
        return false;
    }
    std::optional<storedRules> rules;
    // Rules are read from the raw tree before toPlain, which would turn their keys into text and
    // sort them.
    const QVariant revisions = root.value<pickleDict>().value(kRevisions);
    if (pickleReader::isDict(revisions))
        rules = rulesOfVariant(revisions.value<pickleDict>().value(kRules));
    takeOver(pickleReader::toPlain(root).toMap(), rules);
    return true;
}

bool projectSettings::loadPickledFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("cannot open %1").arg(path));
        return false;
    }
    // The whole file is read at once and parsed from memory.
    return loadPickled(file.readAll());
}

QVariantMap projectSettings::lastLoaded() const
{
    return _lastLoaded;
}

// Takes effect at the next applyCursorFlash, not at once.
void projectSettings::setDefaultCursorFlashTime(int msecs)
{
    _defaultCursorFlashTime = msecs;
}

int projectSettings::defaultCursorFlashTime() const
{
    return _defaultCursorFlashTime;
}
