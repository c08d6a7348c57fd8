/*
 * Builds the table of pandoc settings once and turns a stored "Pandoc" section into pandoc's
 * argument list. all() keeps the table for the whole run, so byKey() and applying() hand out
 * pointers into it. applying() filters the table by target format and pandoc version, and value()
 * reads each entry from the JSON section with fallbacks. runnableArguments() first folds the "EXT"
 * entries into the --from and --to formats, then has appendArguments() emit every other entry,
 * respelling options that pandoc renamed across versions.
 */
#include "core/compile/pandoc/pandocSetting.h"

#include "core/base/externalProgram.h"

#include <QCoreApplication>

namespace {
// Gives the labels of this file the "Export" translation context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Export)
};
} // namespace

// The targets that produce HTML, as one space-separated list that appliesTo() searches.
static QString htmlFamily()
{
    return QStringLiteral("html slidy dzslides revealjs slideous s5 html5");
}

// Fills the fields that every entry has. min, max, vals, suffix and forVersions keep their
// defaults (0, -1 meaning no maximum, empty, empty, anyVersion) unless the caller sets them on the
// returned copy.
static pandocSetting make(const char *key, const char *arg, pandocSetting::kind type, const QString &formats,
                          const QString &label, const QVariant &def, pandocSetting::group place)
{
    pandocSetting s;
    s.key = QString::fromLatin1(key);
    s.arg = QString::fromLatin1(arg);
    s.type = type;
    s.formats = formats;
    s.label = label;
    s.defaultValue = def;
    s.place = place;
    return s;
}

// The order of entries here is the order in which settings are offered and their arguments
// emitted.
static QList<pandocSetting> buildTable()
{
    using S = pandocSetting;
    const QStringList engines{QStringLiteral("pdflatex"), QStringLiteral("lualatex"), QStringLiteral("xelatex")};
    QList<S> t;
    t << make("standalone", "--standalone", S::checkbox, {}, Tr::tr("Standalone document (not just a fragment)"), true, S::general);
    t << make("TOC", "--toc", S::checkbox, {}, Tr::tr("Include a table of contents."), false, S::tableOfContents);
    // value() clamps the depth to 1..6, so a stored 9 is sent as 6.
    S depth = make("TOC-depth", "--toc-depth=", S::number, {}, Tr::tr("Number of sections level to include in TOC: "), 3,
                   S::tableOfContents);
    depth.min = 1;
    depth.max = 6;
    t << depth;
    S smart = make("smart", "--smart", S::checkbox, {}, Tr::tr("Typographically correct output"), false, S::general);
    // offeredWith() hides entries marked version1Only from every other pandoc.
    smart.forVersions = S::version1Only;
    t << smart;
    S normalize = make("normalize", "--normalize", S::checkbox, {}, Tr::tr("Normalize the document (cleaner)"), false, S::general);
    normalize.forVersions = S::version1Only;
    t << normalize;
    // Only a minimum is set: max stays -1, below min, so value() applies no upper bound.
    S base = make("base-header", "--base-header-level=", S::number, {}, Tr::tr("Specify the base level for headers: "), 1,
                  S::general);
    base.min = 1;
    t << base;
    // On by default: a line such as "JOHN: Where were you?" between two "---"
    // scene breaks would otherwise be read as metadata and vanish, and the
    // program passes the book's metadata itself.
    t << make("disable-YAML", "EXT", S::checkbox, {},
              Tr::tr("Disable YAML metadata block.\nUse that if you get YAML related error."), true, S::general);
    t << make("ref-link", "--reference-links", S::checkbox, QStringLiteral("markdown rst"),
              Tr::tr("Use reference-style links instead of inline links"), false, S::custom);
    t << make("atx", "--atx-headers", S::checkbox, QStringLiteral("markdown asciidoc"), Tr::tr("Use ATX-style headers"), false,
              S::custom);
    t << make("self-contained", "--self-contained", S::checkbox, htmlFamily(),
              Tr::tr("Self-contained HTML files, with no dependencies"), false, S::custom);
    t << make("q-tags", "--html-q-tags", S::checkbox, htmlFamily(), Tr::tr("Use <q> tags for quotes in HTML"), false, S::custom);
    // The engine is listed twice, under two keys and two options. One is version1Only and the
    // other notVersion1, so offeredWith() offers exactly one of them for any version, including an
    // unknown one.
    S latexEngine = make("latex-engine", "--latex-engine=", S::combo, QStringLiteral("pdf"),
                         Tr::tr("LaTeX engine used to produce the PDF."), QString(), S::custom);
    latexEngine.vals = engines;
    latexEngine.forVersions = S::version1Only;
    t << latexEngine;
    // Copied so that both engine entries share the list, label, target and page.
    S pdfEngine = latexEngine;
    pdfEngine.key = QStringLiteral("pdf-engine");
    pdfEngine.arg = QStringLiteral("--pdf-engine=");
    pdfEngine.forVersions = S::notVersion1;
    t << pdfEngine;
    // An EXT entry adds no argument; runnableArguments() turns it into --to=epub3 instead.
    t << make("epub3", "EXT", S::checkbox, QStringLiteral("epub"), Tr::tr("Convert to ePUB3"), false, S::custom);
    S paper = make("latex-ps", "--variable=papersize:", S::combo, QStringLiteral("pdf latex"), Tr::tr("Paper size:"),
                   QString(), S::custom);
    paper.vals = QStringList{QStringLiteral("letter"), QStringLiteral("A4"), QStringLiteral("A5")};
    t << paper;
    // Stored as a number from 8 to 88 and sent with the "pt" suffix, e.g. 11 gives
    // --variable=fontsize:11pt.
    S fontSize = make("latex-fs", "--variable=fontsize:", S::number, QStringLiteral("pdf latex"), Tr::tr("Font size:"), 12,
                      S::custom);
    fontSize.min = 8;
    fontSize.max = 88;
    fontSize.suffix = QStringLiteral("pt");
    t << fontSize;
    S docClass = make("latex-class", "--variable=documentclass:", S::combo, QStringLiteral("pdf latex"), Tr::tr("Class:"),
                      QString(), S::custom);
    docClass.vals = QStringList{QStringLiteral("article"), QStringLiteral("report"), QStringLiteral("book"),
                                QStringLiteral("memoir")};
    t << docClass;
    S stretch = make("latex-ls", "--variable=linestretch:", S::combo, QStringLiteral("pdf latex"), Tr::tr("Line spacing:"),
                     QString(), S::custom);
    stretch.vals = QStringList{QStringLiteral("1"), QStringLiteral("1.25"), QStringLiteral("1.5"), QStringLiteral("2")};
    t << stretch;
    return t;
}

// C++ initializes a function-local static once, on the first call, so the returned reference and
// all pointers into the table stay valid until the program ends.
const QList<pandocSetting> &pandocSetting::all()
{
    static const QList<pandocSetting> table = buildTable();
    return table;
}

// Linear search over the table; null for an unknown key.
const pandocSetting *pandocSetting::byKey(const QString &key)
{
    for (const pandocSetting &s : all()) {
        if (s.key == key)
            return &s;
    }
    return nullptr;
}

// A substring test on the space-separated list, so "latex" matches "pdf latex". An empty list
// applies to every target.
bool pandocSetting::appliesTo(const QString &target) const
{
    return formats.isEmpty() || formats.contains(target);
}

// An unknown version (major 0) is not version 1, so it gets the notVersion1 entries such as
// --pdf-engine.
bool pandocSetting::offeredWith(const pandocVersion &version) const
{
    switch (forVersions) {
    case version1Only:
        return version.isVersion1();
    case notVersion1:
        return !version.isVersion1();
    default:
        return true;
    }
}

// Keeps table order, which runnableArguments() relies on to emit arguments in that order.
QList<const pandocSetting *> pandocSetting::applying(const QString &target, const pandocVersion &version)
{
    QList<const pandocSetting *> list;
    for (const pandocSetting &s : all()) {
        if (s.appliesTo(target) && s.offeredWith(version))
            list << &s;
    }
    return list;
}

// Tests each engine of the pdf-engine entry's list on the search path; it runs a search-path
// lookup per engine on every call.
QStringList pandocSetting::installedEngines()
{
    QStringList found;
    for (const QString &engine : byKey(QStringLiteral("pdf-engine"))->vals) {
        if (!externalProgram::findOnSearchPath(engine).isNull())
            found << engine;
    }
    return found;
}

// Falls back to defaultValue or the first listed entry whenever the stored JSON has the wrong type
// or an unknown value.
QVariant pandocSetting::value(const QJsonObject &section) const
{
    const QJsonValue stored = section.value(key);
    switch (type) {
    case checkbox:
        return stored.isBool() ? stored.toBool() : defaultValue.toBool();
    case number: {
        bool ok = false;
        // A number is stored as text, e.g. "4" gives 4. A JSON number is taken as is, and anything
        // else takes the default before clamping.
        int n = stored.isString() ? stored.toString().toInt(&ok) : 0;
        if (stored.isDouble()) {
            n = stored.toInt();
            ok = true;
        }
        if (!ok)
            n = defaultValue.toInt();
        // Raises the value to min, and caps it at max only when max is not below min; e.g. a TOC
        // depth of 0 becomes 1.
        if (n < min)
            n = min;
        if (max >= min && n > max)
            n = max;
        return n;
    }
    case combo: {
        const QString text = stored.toString();
        // The engine choice starts on an engine that is installed, and a stored
        // engine that has gone since is replaced by one that is there.
        if (key.endsWith(QLatin1String("-engine"))) {
            const QStringList engines = installedEngines();
            if (engines.contains(text))
                return text;
            // With no engine installed, the first listed one (pdflatex) is returned.
            return engines.isEmpty() ? vals.value(0) : engines.first();
        }
        // Empty or unknown text selects the first entry of the list.
        return vals.contains(text) ? text : vals.value(0);
    }
    }
    // Reached only when type holds a value outside the enum.
    return QVariant();
}

// An unchecked check box adds nothing. A checked one adds its option, spelled differently on newer
// pandoc versions where the option was renamed.
void pandocSetting::appendArguments(QStringList &args, const QVariant &v, const QJsonObject &section,
                                    const pandocVersion &version) const
{
    if (type == checkbox) {
        if (!v.toBool())
            return;
        // From 2.11.2 on, the ATX option is written --markdown-headings=atx.
        if (key == QLatin1String("atx") && version.atLeast(2, 11, 2)) {
            args << QStringLiteral("--markdown-headings=atx");
        } else if (key == QLatin1String("self-contained") && version.atLeast(2, 19)) {
            args << QStringLiteral("--embed-resources");
            if (!byKey(QStringLiteral("standalone"))->value(section).toBool())
                args << QStringLiteral("--standalone");
        } else {
            args << arg;
        }
        return;
    }
    if (key == QLatin1String("base-header")) {
        // "--base-header-level" is deprecated from 2.8 on (a warning on every
        // run); its replacement counts levels from 0.
        const int level = v.toInt();
        // E.g. level 3 on pandoc 2.8 or later gives --shift-heading-level-by=2, while level 1 adds
        // nothing, since it is no shift.
        if (version.isVersion1() || !version.atLeast(2, 8))
            args << arg + QString::number(level) + suffix;
        else if (level > 1)
            args << QStringLiteral("--shift-heading-level-by=%1").arg(level - 1);
        return;
    }
    // A stretch of 1 is LaTeX's own spacing; sent anyway it loads a package
    // that some classes (memoir) do not work with.
    if (key == QLatin1String("latex-ls") && v.toString() == QLatin1String("1"))
        return;
    // The option, then the value, then the suffix, e.g. --toc-depth=3 or --variable=papersize:A4.
    args << arg + v.toString() + suffix;
}

// Two passes over the same filtered list. The first builds the format names from the checked EXT
// entries and the second the options, so --from and --to always come first whatever the table
// order.
QStringList pandocSetting::runnableArguments(const QJsonObject &section, const QString &target,
                                             const pandocVersion &version)
{
    QString from = QStringLiteral("markdown");
    QString to = target;
    const QList<const pandocSetting *> settings = applying(target, version);
    for (const pandocSetting *s : settings) {
        if (!s->arg.startsWith(QLatin1String("EXT")) || !s->value(section).toBool())
            continue;
        if (s->key == QLatin1String("disable-YAML"))
            from += QStringLiteral("-yaml_metadata_block");
        else if (s->key == QLatin1String("epub3"))
            to = QStringLiteral("epub3");
    }
    // E.g. "epub" with YAML disabled and ePUB3 on gives --from=markdown-yaml_metadata_block
    // --to=epub3.
    QStringList args{QStringLiteral("--from=%1").arg(from), QStringLiteral("--to=%1").arg(to)};
    for (const pandocSetting *s : settings) {
        if (!s->arg.startsWith(QLatin1String("EXT")))
            s->appendArguments(args, s->value(section), section, version);
    }
    return args;
}
