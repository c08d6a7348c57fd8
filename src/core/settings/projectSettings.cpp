#include "core/settings/projectSettings.h"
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

namespace settings {
namespace {

// The 24 keys, in the order in which stored values are taken over.
const char *const allKeys[] = {
    "viewSettings", "fullscreenSettings", "dict", "spellcheck", "corkSizeFactor", "folderView",
    "lastTab", "openIndexes", "autoSave", "autoSaveDelay", "saveOnQuit", "autoSaveNoChanges",
    "autoSaveNoChangesDelay", "outlineViewColumns", "corkBackground", "corkStyle", "fullScreenTheme",
    "defaultTextType", "textEditor", "revisions", "frequencyAnalyzer", "viewMode", "saveToZip",
    "dontShowDeleteWarning",
};

const QString kViewSettings = QStringLiteral("viewSettings");
const QString kTextEditor = QStringLiteral("textEditor");
const QString kRevisions = QStringLiteral("revisions");
const QString kRules = QStringLiteral("rules");

// Revision rules as stored: limit key and spacing, in stored order.
using storedRules = QList<QPair<QVariant, QVariant>>;

struct state {
    QVariantMap values;
    QList<revisionRule> rules;
    QVariantMap lastLoaded;
    int defaultCursorFlashTime = 1000;
};

void report(const QString &message)
{
    qCWarning(lcSettings).noquote() << "Project settings:" << message;
}

bool isMap(const QVariant &v) { return v.userType() == QMetaType::QVariantMap; }

QString applicationFont()
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return QGuiApplication::font().toString();
    return QFont().toString();
}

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

QVariantMap colourSources(const QStringList &keys, const QStringList &values)
{
    QVariantMap m;
    for (int i = 0; i < keys.size(); ++i)
        m.insert(keys.at(i), values.at(i));
    return m;
}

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

QVariantMap defaultValues()
{
    return {
        {kViewSettings, viewSettingsDefaults()},
        {QStringLiteral("fullscreenSettings"),
         QVariantMap{{QStringLiteral("autohide-top"), true},
                     {QStringLiteral("autohide-bottom"), true},
                     {QStringLiteral("autohide-left"), true}}},
        {QStringLiteral("dict"), QVariant()},
        {QStringLiteral("spellcheck"), false},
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
    };
}

// Ten minutes, one hour, one day, thirty days, and older.
QList<revisionRule> defaultRules()
{
    return {{600, 60}, {3600, 600}, {86400, 3600}, {2592000, 86400}, {std::nullopt, 604800}};
}

void fillEditorColours(QVariantMap &values)
{
    QVariantMap editor = values.value(kTextEditor).toMap();
    if (editor.value(QStringLiteral("background")).toString().isEmpty())
        editor.insert(QStringLiteral("background"), S::base());
    if (editor.value(QStringLiteral("fontColor")).toString().isEmpty())
        editor.insert(QStringLiteral("fontColor"), S::text());
    values.insert(kTextEditor, editor);
}

state &current()
{
    static state s = [] {
        state initial;
        initial.values = defaultValues();
        initial.rules = defaultRules();
        fillEditorColours(initial.values);
        // Start-up records the platform's flash time; until it does, take it
        // here, as no project has changed it yet.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            initial.defaultCursorFlashTime = QGuiApplication::styleHints()->cursorFlashTime();
        return initial;
    }();
    return s;
}

void applyCursorFlash(const QVariantMap &editor)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return;
    const bool still = editor.value(QStringLiteral("cursorNotBlinking")).toBool();
    QGuiApplication::styleHints()->setCursorFlashTime(still ? 0 : current().defaultCursorFlashTime);
}

// ---- revision rules

QVariant integerVariant(qint64 v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
        return QVariant(int(v));
    return QVariant(qlonglong(v));
}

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

void takeOver(const QVariantMap &stored, const std::optional<storedRules> &rules)
{
    state &s = current();
    for (const char *name : allKeys) {
        const QString key = QLatin1String(name);
        if (!stored.contains(key))
            continue;
        QVariant v = stored.value(key);
        const bool needsMap = key == kViewSettings || key == kTextEditor || key == kRevisions;
        if (needsMap && !isMap(v)) {
            report(QStringLiteral("ignoring \"%1\", which is not a map").arg(key));
            continue;
        }
        if (key == kViewSettings) {
            v = withTreeIconSize(v.toMap());
        } else if (key == kTextEditor) {
            const QVariantMap editor = withEditorAdditions(v.toMap());
            s.values.insert(key, editor);
            applyCursorFlash(editor);
            continue;
        } else if (key == kRevisions) {
            QVariantMap revisions = v.toMap();
            revisions.remove(kRules);
            // Without readable rules the current ones stay: thinning must not stop.
            if (rules)
                s.rules = rulesFrom(*rules);
            v = revisions;
        }
        s.values.insert(key, v);
    }
    s.lastLoaded = stored;
}

// ---- reading JSON

using orderedJson = nlohmann::ordered_json;

constexpr int maxJsonDepth = 64;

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
            map.insert(QString::fromStdString(it.key()), v);
        }
        *out = map;
        return true;
    }
    default:
        return false;
    }
}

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

// ---- the values

QVariant value(const QString &key) { return current().values.value(key); }

void setValue(const QString &key, const QVariant &value)
{
    if (key == kRevisions && isMap(value)) {
        QVariantMap revisions = value.toMap();
        if (revisions.contains(kRules))
            setValue(kRevisions, kRules, revisions.take(kRules));
        current().values.insert(key, revisions);
        return;
    }
    current().values.insert(key, value);
}

QVariant value(const QString &key, const QString &subKey)
{
    return current().values.value(key).toMap().value(subKey);
}

void setValue(const QString &key, const QString &subKey, const QVariant &value)
{
    if (key == kRevisions && subKey == kRules) {
        if (const auto stored = rulesOfVariant(value))
            current().rules = rulesFrom(*stored);
        return;
    }
    QVariantMap map = current().values.value(key).toMap();
    map.insert(subKey, value);
    current().values.insert(key, map);
}

QVariant viewSetting(const QString &group, const QString &key)
{
    return current().values.value(kViewSettings).toMap().value(group).toMap().value(key);
}

void setViewSetting(const QString &group, const QString &key, const QVariant &value)
{
    QVariantMap groups = current().values.value(kViewSettings).toMap();
    QVariantMap g = groups.value(group).toMap();
    g.insert(key, value);
    groups.insert(group, g);
    current().values.insert(kViewSettings, groups);
}

QList<revisionRule> revisionRules() { return current().rules; }

void setRevisionRules(const QList<revisionRule> &rules) { current().rules = rules; }

void reset()
{
    state &s = current();
    s.values = defaultValues();
    s.rules = defaultRules();
    initDefaultValues();
    // The previous project may have stopped the cursor blinking.
    applyCursorFlash(s.values.value(kTextEditor).toMap());
}

void initDefaultValues() { fillEditorColours(current().values); }

QString save()
{
    QVariantMap all;
    for (const char *name : allKeys)
        all.insert(QLatin1String(name), current().values.value(QLatin1String(name)));
    QVariantMap revisions = all.value(kRevisions).toMap();
    revisions.insert(kRules, rulesAsMap(current().rules));
    all.insert(kRevisions, revisions);
    QString out;
    writeMap(out, all, 0);
    return out;
}

bool load(const QByteArray &json)
{
    const orderedJson root = orderedJson::parse(json.constBegin(), json.constEnd(), nullptr, false);
    QVariant parsed;
    if (root.is_discarded() || !root.is_object() || !fromJson(root, 0, &parsed)) {
        report(QStringLiteral("the stored settings cannot be read"));
        return false;
    }
    takeOver(parsed.toMap(), jsonRules(root));
    return true;
}

bool loadPickled(const QByteArray &pickle)
{
    QVariant root;
    QString error;
    if (!pickleReader::read(pickle, &root, &error)) {
        report(QStringLiteral("the pickled settings cannot be read: %1").arg(error));
        return false;
    }
    if (!pickleReader::isDict(root)) {
        report(QStringLiteral("the pickled settings are not a map"));
        return false;
    }
    std::optional<storedRules> rules;
    const QVariant revisions = root.value<pickleDict>().value(kRevisions);
    if (pickleReader::isDict(revisions))
        rules = rulesOfVariant(revisions.value<pickleDict>().value(kRules));
    takeOver(pickleReader::toPlain(root).toMap(), rules);
    return true;
}

bool loadPickledFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        report(QStringLiteral("cannot open %1").arg(path));
        return false;
    }
    return loadPickled(file.readAll());
}

QVariantMap lastLoaded() { return current().lastLoaded; }

void setDefaultCursorFlashTime(int msecs) { current().defaultCursorFlashTime = msecs; }

int defaultCursorFlashTime() { return current().defaultCursorFlashTime; }

} // namespace settings
