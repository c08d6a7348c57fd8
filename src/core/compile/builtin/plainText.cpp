/*
 * Compiles an outline into one string. output() starts from the open project's outline root or
 * from a given item, and concatenate() checks the settings and sizes one buffer. concatenateInto()
 * then walks the tree depth first, writing titles and texts by level, with a separator or scene
 * break between siblings. Each text passes through appendText(), which applies bodyOf() and then
 * the typographic and custom replacements of the settings in a fixed order. Subclasses shape the
 * result through the virtual processTitle(), bodyOf() and sceneBreakBlock().
 */
#include "core/compile/builtin/plainText.h"

#include "core/compile/engine/compileSettings.h"
#include "core/base/exportErrors.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSaveFile>

#include <limits>

plainText::plainText()
    : plainText(QCoreApplication::translate("Export", "Markdown as plain text"),
                QCoreApplication::translate("Export", "Simplest export to plain text. Allows you to use your own "
                                                      "markup not understood")
                    + QStringLiteral("<br>")
                    + QCoreApplication::translate("Export", "by Narrix, for example")
                    + QStringLiteral(" <a href='https://fountain.io'>Fountain</a>."),
                QStringLiteral("text-plain"))
{
    exportVarName = QStringLiteral("lastPlainText");
    exportFilter = QCoreApplication::translate("Export", "Text files (*.txt);; Any files (*)");
}

plainText::plainText(const QString &name, const QString &description, const QString &icon)
    : basicFormat(name, description, icon)
{
    // Every format built on this one is marked implemented and needs both Settings and Preview.
    implemented = true;
    requirements[QStringLiteral("Settings")] = true;
    requirements[QStringLiteral("Preview")] = true;
}

bool plainText::settingsUsable(const compileSettings &settings, QString *error)
{
    const QString &problem = settings.transforms().error;
    // An empty error in the transforms means the settings can be applied as they are.
    if (problem.isEmpty())
        return true;
    // The "{}" in the translated text is replaced by the problem, so no argument markers are
    // needed in the translation.
    const QString message =
        QCoreApplication::translate("Export", "Error processing regular expression : \n{}").replace(QLatin1String("{}"), problem);
    // Without an out-parameter the message still reaches the writer, as a warning through the
    // export error handler.
    if (error)
        *error = message;
    else
        reportExportError(exportErrorKind::warning, QCoreApplication::translate("Export", "Error"), message);
    return false;
}

QString plainText::output(const compileSettings &settings, QString *error) const
{
    // With no open project or no outline the result is a null string.
    projectModels *models = currentModels();
    if (!models || !models->mdlOutline)
        return QString();
    return output(static_cast<const outlineItem *>(models->mdlOutline->rootItem), settings, error);
}

QString plainText::output(const outlineItem *root, const compileSettings &settings, QString *error) const
{
    return concatenate(root, settings, error);
}

// Room for every title and text with a little to spare, so that a large
// manuscript is not copied over and over while it grows.
static int compiledSizeHint(const outlineItem *item)
{
    // Each item counts its title and text plus eight; the sum stays in 64 bits and is capped at a
    // quarter of the int range before the cast back to int.
    qint64 size = item->title().size() + item->text().size() + 8;
    for (int row = 0; row < item->childCount(); ++row)
        size += compiledSizeHint(item->childItem(row));
    return int(qMin<qint64>(size, std::numeric_limits<int>::max() / 4));
}

QString plainText::concatenate(const outlineItem *item, const compileSettings &settings, QString *error) const
{
    // A null item or unusable settings give a null string.
    if (!item || !settingsUsable(settings, error))
        return QString();
    QString out;
    out.reserve(compiledSizeHint(item));
    // Starting at the item's own level keeps the per-level title and text settings the same as in
    // a compile of the whole outline.
    concatenateInto(out, item, item->level(), settings);
    return out;
}

static QString separatorKey(const outlineItem *previous, const outlineItem *next)
{
    // A text followed by a folder gives "TF", and two texts give "TT".
    const bool f1 = previous->isFolder(), f2 = next->isFolder();
    return QLatin1String(f1 ? (f2 ? "FF" : "FT") : (f2 ? "TF" : "TT"));
}

// Appends instead of returning pieces, so that a large manuscript is built in
// one buffer rather than copied once per level of the outline.
void plainText::concatenateInto(QString &out, const outlineItem *item, int level,
                                const compileSettings &settings) const
{
    // An item not marked for compile is skipped with its whole subtree, unless the settings say to
    // ignore those marks.
    if (!settings.ignoreCompile() && !item->compile())
        return;

    // A negative level writes nothing for the item itself, only for its children. A folder
    // contributes only its title, while a text may contribute its title, its text or both.
    if (level >= 0) {
        if (item->isFolder()) {
            if (settings.folderTitle(level))
                out += processTitle(item->title(), level, settings);
        } else {
            if (settings.textTitle(level))
                out += processTitle(item->title(), level, settings);
            if (settings.textText(level))
                appendText(out, item->text(), settings);
        }
    }

    const outlineItem *previous = nullptr;
    for (int row = 0; row < item->childCount(); ++row) {
        const outlineItem *child = item->childItem(row);
        if (previous) {
            const QString key = separatorKey(previous, child);
            // The scene break applies only between two texts; when no mark is set, or for any
            // other pair, the separator stored for the key is used.
            const QString mark = key == QLatin1String("TT") ? settings.sceneBreak() : QString();
            out += mark.isEmpty() ? settings.separator(key) : sceneBreakBlock(mark);
        }
        concatenateInto(out, child, level + 1, settings);
        previous = child;
    }
}

QString plainText::sceneBreakBlock(const QString &mark) const
{
    return QLatin1Char('\n') + mark + QStringLiteral("\n\n");
}

QString plainText::processTitle(const QString &title, int level, const compileSettings &settings) const
{
    Q_UNUSED(level)
    Q_UNUSED(settings)
    return title + QLatin1Char('\n');
}

// Expands a replacement template for one match: \1 to \99 and \g<name> or
// \g<1> refer to groups, \n and \t are a line feed and a tab, \\ a backslash.
static void expandTemplate(QString &out, const QString &tpl, const QRegularExpressionMatch &match)
{
    // A two-digit group is taken only when it exists: "\12" with three groups gives group 1
    // followed by "2". A trailing backslash, an unknown escape or "\g<" without a closing ">"
    // copies the backslash and lets the following characters through as text.
    const int n = tpl.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = tpl.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= n) {
            out += c;
            continue;
        }
        const QChar next = tpl.at(i + 1);
        if (next.isDigit()) {
            int group = next.digitValue();
            int used = 1;
            if (i + 2 < n && tpl.at(i + 2).isDigit() && group * 10 + tpl.at(i + 2).digitValue() <= match.lastCapturedIndex()) {
                group = group * 10 + tpl.at(i + 2).digitValue();
                used = 2;
            }
            out += match.captured(group);
            i += used;
        } else if (next == QLatin1Char('g') && i + 2 < n && tpl.at(i + 2) == QLatin1Char('<')) {
            const int close = tpl.indexOf(QLatin1Char('>'), i + 3);
            if (close < 0) {
                out += c;
                continue;
            }
            const QString ref = tpl.mid(i + 3, close - i - 3);
            bool isNumber = false;
            const int group = ref.toInt(&isNumber);
            out += isNumber ? match.captured(group) : match.captured(ref);
            i = close;
        } else if (next == QLatin1Char('n')) {
            out += QLatin1Char('\n');
            ++i;
        } else if (next == QLatin1Char('t')) {
            out += QLatin1Char('\t');
            ++i;
        } else if (next == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            ++i;
        } else {
            out += c;
        }
    }
}

// Every match of re replaced by what `append` writes for it.
template <typename Append>
static QString replaceMatches(const QString &text, const QRegularExpression &re, Append append)
{
    // When nothing matches, the text is returned as it is. Otherwise the runs between matches are
    // copied unchanged around each replacement.
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    if (!it.hasNext())
        return text;
    QString out;
    out.reserve(text.size());
    int last = 0;
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.midRef(last, m.capturedStart() - last);
        append(out, m);
        last = m.capturedEnd();
    }
    out += text.midRef(last);
    return out;
}

static QString substitute(const QString &text, const QRegularExpression &re, const QString &tpl)
{
    return replaceMatches(text, re, [&tpl](QString &out, const QRegularExpressionMatch &m) { expandTemplate(out, tpl, m); });
}

// Each pair of quotes on one line becomes open + the quoted run + close.
static QString replaceQuotes(const QString &text, const QRegularExpression &re, const QString &open, const QString &close)
{
    return replaceMatches(text, re, [&](QString &out, const QRegularExpressionMatch &m) {
        out += open;
        out += m.capturedRef(1);
        out += close;
    });
}

static void collapseSpaces(QString &text)
{
    // Only spaces collapse, not tabs: "a   b" becomes "a b". Text without a double space is left
    // untouched.
    if (!text.contains(QLatin1String("  ")))
        return;
    QString out;
    out.reserve(text.size());
    QChar previous;
    for (const QChar c : qAsConst(text)) {
        if (c == QLatin1Char(' ') && previous == QLatin1Char(' '))
            continue;
        out += c;
        previous = c;
    }
    text = out;
}

void plainText::appendText(QString &out, const QString &written, const compileSettings &settings) const
{
    const QString text = bodyOf(written);
    const compileSettings::transformSet &t = settings.transforms();
    // With every transformation off, the text is appended unchanged.
    const bool plain = !t.dash && !t.ellipse && !t.spaces && t.custom.isEmpty() && !t.doubleQuotes && !t.singleQuote;
    if (plain) {
        out += text;
        out += QLatin1Char('\n');
        return;
    }
    QString result = text;
    // Order matters. Dashes and ellipses are replaced before the custom replacements, so those see
    // the new characters. Quotes are paired last, so quotes that a custom replacement writes are
    // paired too. Replacement runs left to right, so "----" becomes an em dash followed by "-".
    if (t.dash)
        result.replace(QLatin1String("---"), QString(QChar(0x2014)));
    if (t.ellipse)
        result.replace(QLatin1String("..."), QString(QChar(0x2026)));
    if (t.spaces)
        collapseSpaces(result);
    for (const compileSettings::customReplacement &c : t.custom) {
        if (c.regexp)
            result = substitute(result, c.expression, c.replacement);
        else
            result.replace(c.search, c.replacement);
    }
    if (t.doubleQuotes) {
        // The match is lazy and "." stops at a line feed, so a line reading "a" and "b" gives two
        // quoted runs; an unpaired quote stays as it is.
        static const QRegularExpression doubleRe(QStringLiteral("\"(.*?)\""));
        result = replaceQuotes(result, doubleRe, t.doubleOpen, t.doubleClose);
    }
    if (t.singleQuote) {
        static const QRegularExpression singleRe(QStringLiteral("'(.*?)'"));
        result = replaceQuotes(result, singleRe, t.singleOpen, t.singleClose);
    }
    out += result;
    out += QLatin1Char('\n');
}

// Compiles one text alone, with the same settings check and transformations as the whole outline,
// and ends it with a line feed.
QString plainText::processText(const QString &text, const compileSettings &settings, QString *error) const
{
    if (!settingsUsable(settings, error))
        return QString();
    QString out;
    appendText(out, text, settings);
    return out;
}

bool plainText::writeFile(const QString &text, const QString &fileName, QString *error)
{
    QSaveFile file(fileName);
    // On any failure the target is left as it was, and the error names the file and the reason Qt
    // reports.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        if (error)
            *error = QCoreApplication::translate("Export", "Cannot write %1: %2").arg(fileName, file.errorString());
        return false;
    }
    return true;
}
