/*
 * Holds the compile settings as one JSON object of sections, starting from the defaults. load and
 * fromJson merge a stored record over the defaults section by section, and toJson and save write
 * it out. Typed getters read single keys, with a fallback for missing or ill-typed values.
 * transforms decodes "Transform" once into a cached transformSet, and setRecord and setValue, the
 * only ways the record changes after construction, mark that cache stale.
 */
#include "core/compile/engine/compileSettings.h"

#include "core/base/functions.h"

#include <QFont>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

static const QString kContent = QStringLiteral("Content");
static const QString kSeparator = QStringLiteral("Separator");
static const QString kTransform = QStringLiteral("Transform");
static const QString kPreview = QStringLiteral("Preview");
static const QString kOutput = QStringLiteral("Output");

compileSettings::compileSettings() : m_record(defaultRecord()) {}

// Without a QGuiApplication the qobject_cast fails, QGuiApplication::font is not called and the
// preview font stays empty.
QJsonObject compileSettings::defaultRecord()
{
    const QString lineBreak = QStringLiteral("\n");
    // The preview font is the one a new settings widget starts with.
    const QString font = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                             ? QGuiApplication::font().toString()
                             : QString();
    return QJsonObject{
        {kContent, QJsonObject{{"More", false},
                               {"FolderTitle", true},
                               {"TextTitle", false},
                               {"TextText", true},
                               {"IgnoreCompile", false},
                               {"Parent", false},
                               {"Labels", false},
                               {"Status", false}}},
        {kSeparator, QJsonObject{{"FF", lineBreak}, {"TT", lineBreak}, {"FT", lineBreak}, {"TF", lineBreak}}},
        {kTransform, QJsonObject{{"Dash", false},
                                 {"Ellipse", false},
                                 {"Spaces", false},
                                 {"DoubleQuotes", false},
                                 {"SingleQuote", false},
                                 {"Custom", QJsonArray()}}},
        {kPreview, QJsonObject{{"PreviewFont", font}, {"MarkdownHighlighter", false}}},
    };
}

QString compileSettings::defaultPath()
{
    return writablePath(QStringLiteral("exporter.ini"));
}

bool compileSettings::load(const QString &path, QString *error)
{
    setRecord(defaultRecord());
    // A missing file is no error: the defaults just set stand.
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QCoreApplication::translate("Export", "Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    QString parseError;
    if (!fromJson(file.readAll(), &parseError)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, parseError);
        return false;
    }
    return true;
}

// Merging goes one level deep. A section that is an object in both the defaults and the file gets
// the file's keys laid over its own, and any other stored entry replaces or adds whole.
// {"Content": {"More": true}, "Pandoc": {...}} keeps every other Content default and adds Pandoc
// as it is. A stored "Content": 5 replaces the section, and its getters then fall back. On failure
// the record is left as it was.
bool compileSettings::fromJson(const QByteArray &json, QString *error)
{
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (parse.error != QJsonParseError::NoError || !doc.isObject()) {
        if (error)
            *error = parse.error != QJsonParseError::NoError
                         ? QCoreApplication::translate("Export", "not valid compile settings (%1 at offset %2)")
                               .arg(parse.errorString())
                               .arg(parse.offset)
                         : QCoreApplication::translate("Export", "not valid compile settings (not a JSON object)");
        return false;
    }
    QJsonObject merged = defaultRecord();
    const QJsonObject stored = doc.object();
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        const QJsonValue known = merged.value(it.key());
        if (known.isObject() && it.value().isObject()) {
            QJsonObject section = known.toObject();
            const QJsonObject storedSection = it.value().toObject();
            for (auto k = storedSection.begin(); k != storedSection.end(); ++k)
                section.insert(k.key(), k.value());
            merged.insert(it.key(), section);
        } else {
            merged.insert(it.key(), it.value());
        }
    }
    setRecord(merged);
    return true;
}

QByteArray compileSettings::toJson() const
{
    // QJsonObject keeps its keys sorted and indents by four spaces.
    return QJsonDocument(m_record).toJson(QJsonDocument::Indented);
}

// QSaveFile writes a temporary file and commit renames it, so a failure leaves the target as it
// was.
bool compileSettings::save(const QString &path, QString *error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson()) < 0 || !file.commit()) {
        if (error)
            *error = QCoreApplication::translate("Export", "Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

void compileSettings::setRecord(const QJsonObject &record)
{
    m_record = record;
    m_transformsReady = false;
}

QJsonValue compileSettings::value(const QString &section, const QString &key) const
{
    return m_record.value(section).toObject().value(key);
}

// The section is a copy, so it is changed and written back; a missing section is created, and the
// transforms are marked stale.
void compileSettings::setValue(const QString &section, const QString &key, const QJsonValue &value)
{
    QJsonObject s = m_record.value(section).toObject();
    s.insert(key, value);
    m_record.insert(section, s);
    m_transformsReady = false;
}

bool compileSettings::more() const
{
    return value(kContent, QStringLiteral("More")).toBool(false);
}

// A bool applies to every level and a list is indexed by level. A level outside the list, a
// non-bool entry or any other type gives the fallback, and "More" is not consulted. With
// FolderTitle [true, false], level 1 gives false and level 3 the fallback true.
bool compileSettings::levelChoice(const QString &key, int level, bool fallback) const
{
    const QJsonValue v = value(kContent, key);
    if (v.isBool())
        return v.toBool();
    if (v.isArray()) {
        const QJsonArray list = v.toArray();
        if (level >= 0 && level < list.size())
            return list.at(level).toBool(fallback);
    }
    return fallback;
}

bool compileSettings::folderTitle(int level) const
{
    return levelChoice(QStringLiteral("FolderTitle"), level, true);
}

bool compileSettings::textTitle(int level) const
{
    return levelChoice(QStringLiteral("TextTitle"), level, false);
}

bool compileSettings::textText(int level) const
{
    return levelChoice(QStringLiteral("TextText"), level, true);
}

bool compileSettings::ignoreCompile() const
{
    return value(kContent, QStringLiteral("IgnoreCompile")).toBool(false);
}

QString compileSettings::separator(const QString &key) const
{
    const QJsonValue v = value(kSeparator, key);
    // A missing or non-string value gives a line break, the default of each separator.
    return v.isString() ? v.toString() : QStringLiteral("\n");
}

QStringList compileSettings::sceneBreakMarks()
{
    return {QStringLiteral("#"), QStringLiteral("* * *"), QString(QChar(0x2042))};
}

QString compileSettings::sceneBreak() const
{
    const QString mark = value(kSeparator, QStringLiteral("SceneBreak")).toString();
    // Matching is exact: " #" or "***" reads as none.
    return sceneBreakMarks().contains(mark) ? mark : QString();
}

void compileSettings::setSceneBreak(const QString &mark)
{
    // An unknown mark is stored as empty, so sceneBreak reads none.
    setValue(kSeparator, QStringLiteral("SceneBreak"), sceneBreakMarks().contains(mark) ? mark : QString());
}

QString compileSettings::titlePage() const
{
    const QString page = value(kContent, QStringLiteral("TitlePage")).toString();
    // Any other value, "Manuscript" included, reads as none.
    return page == QLatin1String("manuscript") ? page : QString();
}

QString compileSettings::output(const QString &varName) const
{
    return value(kOutput, varName).toString();
}

void compileSettings::setOutput(const QString &varName, const QString &fileName)
{
    setValue(kOutput, varName, fileName);
}

// "«___»" gives the opening and the closing text; anything else is off.
static bool splitQuotes(const QJsonValue &v, QString &open, QString &close)
{
    // Only the first "___" splits, so "a___b___c" gives "a" and "b___c"; the default false is not
    // a string and turns the replacement off.
    if (!v.isString())
        return false;
    const QString s = v.toString();
    const int mark = s.indexOf(QLatin1String("___"));
    if (mark < 0)
        return false;
    open = s.left(mark);
    close = s.mid(mark + 3);
    return true;
}

// A later call after a change rebuilds the cached member in place, so a reference held from before
// then shows the new set.
const compileSettings::transformSet &compileSettings::transforms() const
{
    if (m_transformsReady)
        return m_transforms;
    transformSet t;
    const QJsonObject section = m_record.value(kTransform).toObject();
    t.dash = section.value(QStringLiteral("Dash")).toBool(false);
    t.ellipse = section.value(QStringLiteral("Ellipse")).toBool(false);
    t.spaces = section.value(QStringLiteral("Spaces")).toBool(false);
    t.doubleQuotes = splitQuotes(section.value(QStringLiteral("DoubleQuotes")), t.doubleOpen, t.doubleClose);
    t.singleQuote = splitQuotes(section.value(QStringLiteral("SingleQuote")), t.singleOpen, t.singleClose);
    // A row is [enabled, search, replacement, optional regexp flag], for example [true, "--",
    // "—"]; rows shorter than three or not enabled are skipped.
    for (const QJsonValue &row : section.value(QStringLiteral("Custom")).toArray()) {
        const QJsonArray r = row.toArray();
        if (r.size() < 3 || !r.at(0).toBool(false))
            continue;
        customReplacement c;
        c.search = r.at(1).toString();
        c.replacement = r.at(2).toString();
        c.regexp = r.size() > 3 && r.at(3).toBool(false);
        // A row just added to the table has nothing to search for yet; an empty
        // search would insert the replacement between every two characters.
        if (c.search.isEmpty())
            continue;
        if (c.regexp) {
            c.expression.setPattern(c.search);
            // A pattern that does not compile drops its row, and only the first such error is
            // kept.
            if (!c.expression.isValid()) {
                if (t.error.isEmpty())
                    t.error = QStringLiteral("%1 (%2, offset %3)")
                                  .arg(c.expression.errorString(), c.search)
                                  .arg(c.expression.patternErrorOffset());
                continue;
            }
            // optimize compiles the pattern now rather than at its first match.
            c.expression.optimize();
        }
        t.custom << c;
    }
    m_transforms = t;
    m_transformsReady = true;
    return m_transforms;
}
