/*
 * Reads, checks and writes one preset file, and turns its JSON record into compile settings and
 * pandoc arguments. read accepts a regular file of at most 1 MiB that parses as JSON with a
 * non-blank "name" and a non-empty "formats" array. Only then does it replace the record, path and
 * shipped flag together. applied and takeSettings move settings between a preset and a
 * compileSettings, and pandocArguments builds extra arguments from one format's "outputs" entry.
 * Shipped presets' names and descriptions are translated only when they match the strings listed
 * here.
 */
#include "core/compile/compilePreset.h"

#include "core/compile/compilePresets.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

namespace {
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(compilePreset)
};

// The shipped presets' texts, for the translations.
const char *const shippedTexts[] = {
    QT_TRANSLATE_NOOP("compilePreset", "Standard manuscript"),
    QT_TRANSLATE_NOOP("compilePreset", "Paperback"),
    QT_TRANSLATE_NOOP("compilePreset", "E-book"),
    QT_TRANSLATE_NOOP("compilePreset",
                      "What agents and publishers ask for: 12 pt Times New Roman, double-spaced, one-inch margins, a "
                      "header with author, title and page, a title page with contact block and word count, chapters "
                      "on a new page, a centred # between scenes."),
    QT_TRANSLATE_NOOP("compilePreset",
                      "A print-ready book through LaTeX: 6 × 9 in pages, book class, chapters on a new right-hand page "
                      "without a page number, running heads (author, chapter), widows and orphans kept together, a "
                      "centred ⁂ between scenes."),
    QT_TRANSLATE_NOOP("compilePreset",
                      "An EPUB 3 book: cover image from the project, its language and author, a table of contents by "
                      "chapter, a centred * * * between scenes."),
};

// Qt returns the text unchanged when the "compilePreset" context has no translation for it, so an
// unlisted shipped name still shows as written.
QString shippedText(const QString &text)
{
    return QCoreApplication::translate("compilePreset", text.toUtf8().constData());
}
} // namespace

bool compilePreset::read(const QString &path, bool shipped, QString *error)
{
    QFile file(path);
    // A preset is a few lines; anything large is no preset.
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() > 1024 * 1024 || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = Tr::tr("%1: cannot be read").arg(QDir::toNativeSeparators(path));
        return false;
    }
    QJsonParseError parse;
    // A file that parses but holds an array or a scalar gives an empty object here, so it fails
    // below as having no name rather than as a parse error.
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    const QJsonObject record = doc.object();
    QString problem;
    if (parse.error != QJsonParseError::NoError)
        problem = parse.errorString();
    else if (record.value(QStringLiteral("name")).toString().trimmed().isEmpty())
        problem = Tr::tr("the preset has no name");
    else if (record.value(QStringLiteral("formats")).toArray().isEmpty())
        problem = Tr::tr("the preset names no format");
    if (!problem.isEmpty()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), problem);
        return false;
    }
    // The members change only after every check has passed, so a failed read leaves an earlier
    // preset intact.
    m_record = record;
    m_path = path;
    m_shipped = shipped;
    return true;
}

bool compilePreset::write(const QString &path, QString *error) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(m_record).toJson(QJsonDocument::Indented)) < 0
        || !file.commit()) {
        if (error)
            *error = Tr::tr("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    return true;
}

// completeBaseName drops only the last suffix: "my.preset.json" gives the id "my.preset".
QString compilePreset::id() const
{
    return QFileInfo(m_path).completeBaseName();
}

QString compilePreset::name() const
{
    return m_record.value(QStringLiteral("name")).toString().trimmed();
}

QString compilePreset::displayName() const
{
    return m_shipped ? shippedText(name()) : name();
}

QString compilePreset::description() const
{
    const QString text = m_record.value(QStringLiteral("description")).toString();
    return m_shipped ? shippedText(text) : text;
}

void compilePreset::setName(const QString &name)
{
    m_record.insert(QStringLiteral("name"), name);
}

// Non-string entries are skipped and repeats are dropped, keeping the first, so ["DocX", 3, "PDF",
// "DocX"] gives ["DocX", "PDF"].
QStringList compilePreset::formats() const
{
    QStringList list;
    for (const QJsonValue &v : m_record.value(QStringLiteral("formats")).toArray()) {
        if (v.isString() && !list.contains(v.toString()))
            list << v.toString();
    }
    return list;
}

// Each preset key replaces that key's whole value in the copy of base; keys the preset lacks keep
// base's value. With base "Content"/"More" false and a preset {"Content": {"More": true}}, only
// More becomes true.
compileSettings compilePreset::applied(const compileSettings &base) const
{
    compileSettings result = base;
    const QJsonObject sections = m_record.value(QStringLiteral("settings")).toObject();
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        const QJsonObject keys = section.value().toObject();
        for (auto k = keys.begin(); k != keys.end(); ++k)
            result.setValue(section.key(), k.key(), k.value());
    }
    return result;
}

// Each of these sections is replaced whole, by an empty object when settings lacks it; the
// preset's other sections stay, and "Preview" and "Output" are never taken in.
void compilePreset::takeSettings(const compileSettings &settings)
{
    QJsonObject sections = m_record.value(QStringLiteral("settings")).toObject();
    // What is the writer's own rather than the book's stays out of a preset.
    for (const char *section : {"Content", "Separator", "Transform", "Pandoc"})
        sections.insert(QLatin1String(section), settings.record().value(QLatin1String(section)).toObject());
    m_record.insert(QStringLiteral("settings"), sections);
}

static QJsonObject outputOf(const QJsonObject &record, const QString &format)
{
    return record.value(QStringLiteral("outputs")).toObject().value(format).toObject();
}

// Only a JSON true counts; a string "true" or a missing entry reads false.
bool compilePreset::wantsCover(const QString &format) const
{
    return outputOf(m_record, format).value(QStringLiteral("cover")).toBool(false);
}

// A file named by a preset: a plain name (no folder) beside the preset, else
// among the shipped presets' files.
static QString presetFile(const QString &name, const QString &presetPath)
{
    // Only a bare file name passes: "../x.docx" (whose file name is "x.docx") and ".hidden" are
    // refused.
    if (name.isEmpty() || QFileInfo(name).fileName() != name || name.startsWith(QLatin1Char('.')))
        return QString();
    // The preset's own folder comes first, so a file beside a writer's copy shadows a shipped one,
    // and a copy of a shipped preset still finds the shipped reference document.
    for (const QString &folder : {QFileInfo(presetPath).absolutePath(), compilePresets::shippedFolder()}) {
        const QFileInfo candidate(QDir(folder).filePath(name));
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return QString();
}

// The cover, resolved against the project's folder, when it is a regular
// file inside it (links resolved): an export never reads a file outside.
static QString coverInside(const QString &cover, const QString &projectFolder)
{
    if (projectFolder.isEmpty())
        return QString();
    const QString folder = QFileInfo(projectFolder).canonicalFilePath();
    // QDir::filePath returns an absolute cover path unchanged, so absolute paths are held to the
    // folder too.
    const QFileInfo file(QDir(projectFolder).filePath(cover));
    const QString resolved = file.canonicalFilePath();
    if (folder.isEmpty() || resolved.isEmpty() || !QFileInfo(resolved).isFile())
        return QString();
    // The added slash keeps a sibling such as "/books/novel2/c.jpg" from passing as inside
    // "/books/novel".
    return resolved.startsWith(folder + QLatin1Char('/')) ? resolved : QString();
}

// The order is: reference document, then variables in the record's sorted key order, then the
// cover. On failure, arguments is not touched.
bool compilePreset::pandocArguments(const QString &format, const QString &projectFolder, const QString &cover,
                                    QStringList *arguments, QString *error) const
{
    const QJsonObject output = outputOf(m_record, format);
    QStringList args;
    const QString reference = output.value(QStringLiteral("reference-doc")).toString();
    if (!reference.isEmpty()) {
        const QString file = presetFile(reference, m_path);
        if (file.isEmpty()) {
            if (error)
                *error = Tr::tr("The reference document %1 of the preset %2 was not found.").arg(reference, displayName());
            return false;
        }
        args << QStringLiteral("--reference-doc=%1").arg(file);
    }
    // Keys that are not plain names, such as "a b" or "-x", are skipped without failing.
    static const QRegularExpression variableName(QStringLiteral("^[A-Za-z][A-Za-z0-9_-]*$"));
    const QJsonObject variables = output.value(QStringLiteral("variables")).toObject();
    for (auto v = variables.begin(); v != variables.end(); ++v) {
        if (!variableName.match(v.key()).hasMatch())
            continue;
        // A lone value is wrapped, so {"geometry": ["paperwidth=6in", "paperheight=9in"]} gives
        // two --variable=geometry:… arguments; values that are not strings are dropped.
        const QJsonArray values = v.value().isArray() ? v.value().toArray() : QJsonArray{v.value()};
        for (const QJsonValue &value : values) {
            if (value.isString())
                args << QStringLiteral("--variable=%1:%2").arg(v.key(), value.toString());
        }
    }
    // A format that wants a cover but gets an empty cover name adds nothing and still succeeds.
    if (wantsCover(format) && !cover.isEmpty()) {
        const QString file = coverInside(cover, projectFolder);
        if (file.isEmpty()) {
            if (error)
                *error = Tr::tr("The cover image %1 is not a file inside the project's folder.").arg(cover);
            return false;
        }
        args << QStringLiteral("--epub-cover-image=%1").arg(file);
    }
    *arguments = args;
    return true;
}
