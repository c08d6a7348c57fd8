#include "core/compile/pandoc/referenceConfinement.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <functional>

namespace {

bool insideFolder(const QString &folder, const QString &absolute)
{
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return false;
    const QFileInfo target(absolute);
    // Through links, as the file would be read; a file not there is judged
    // by the folder that would hold it.
    QString resolved = target.exists() ? target.canonicalFilePath() : QString();
    if (resolved.isEmpty()) {
        const QString parent = QFileInfo(target.absolutePath()).canonicalFilePath();
        resolved = parent.isEmpty() ? QDir::cleanPath(absolute) : parent + QLatin1Char('/') + target.fileName();
    }
    return resolved == root || resolved.startsWith(root + QLatin1Char('/'));
}

// Replaces every match of `pattern` whose reference (capture `group`, or the
// first non-empty of the groups listed) lies outside by what `replacement`
// makes of the match.
QString filter(const QString &text, const QRegularExpression &pattern, const QList<int> &groups,
               const QString &folder, QStringList *leftOut,
               const std::function<QString(const QRegularExpressionMatch &)> &replacement)
{
    QString out;
    int last = 0;
    QRegularExpressionMatchIterator it = pattern.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString reference;
        for (int g : groups) {
            if (!m.captured(g).isEmpty()) {
                reference = m.captured(g);
                break;
            }
        }
        if (reference.isEmpty() || !referenceConfinement::isOutside(reference, folder))
            continue;
        out += text.mid(last, m.capturedStart() - last) + replacement(m);
        last = m.capturedEnd();
        *leftOut << reference.trimmed();
    }
    return out + text.mid(last);
}

} // namespace

bool referenceConfinement::isOutside(const QString &reference, const QString &projectFolder)
{
    QString ref = reference.trimmed();
    if (ref.startsWith(QLatin1Char('<')) && ref.endsWith(QLatin1Char('>')))
        ref = ref.mid(1, ref.size() - 2);
    if (ref.isEmpty() || ref.startsWith(QLatin1Char('#')))
        return false;
    const QUrl url(ref);
    const QString scheme = url.scheme().toLower();
    QString file;
    if (scheme == QLatin1String("file"))
        file = url.toLocalFile();
    else if (scheme.size() > 1) // a web address, data, mail: no local file ("C:" aside)
        return false;
    else
        file = QUrl::fromPercentEncoding(ref.toUtf8());
    if (projectFolder.isEmpty())
        return true;
    const QString absolute = QDir::isAbsolutePath(file) ? file : QDir(projectFolder).absoluteFilePath(file);
    return !insideFolder(projectFolder, absolute);
}

referenceConfinement::result referenceConfinement::confine(const QString &markdown, const QString &projectFolder)
{
    result r;
    QString text = markdown;
    // Images: ![alt](target "title") become their alternative text.
    static const QRegularExpression image(QStringLiteral(R"re(!\[((?:[^\]\\]|\\.)*)\]\(\s*(<[^>]*>|[^)\s]+)(?:\s+"[^"]*")?\s*\))re"));
    text = filter(text, image, {2}, projectFolder, &r.leftOut,
                  [](const QRegularExpressionMatch &m) { return m.captured(1); });
    // Reference definitions: [id]: target
    static const QRegularExpression definition(QStringLiteral(R"(^ {0,3}\[[^\]]+\]:[ \t]*(<[^>]*>|\S+).*$)"),
                                               QRegularExpression::MultilineOption);
    text = filter(text, definition, {1}, projectFolder, &r.leftOut,
                  [](const QRegularExpressionMatch &) { return QString(); });
    // HTML: src="..." and the like, kept with an empty value.
    static const QRegularExpression attribute(
        QStringLiteral(R"re(\b(src|href|data|poster|srcset)\s*=\s*(?:"([^"]*)"|'([^']*)'))re"),
        QRegularExpression::CaseInsensitiveOption);
    text = filter(text, attribute, {2, 3}, projectFolder, &r.leftOut,
                  [](const QRegularExpressionMatch &m) { return m.captured(1) + QStringLiteral("=\"\""); });
    // LaTeX commands that read a file: \input{f}, \input f, \includegraphics[...]{f}...
    static const QRegularExpression latex(QStringLiteral(
        R"(\\(?:input|include|includegraphics|includepdf|includesvg|lstinputlisting|verbatiminput|VerbatimInput|)"
        R"(InputIfFileExists|IfFileExists|subfile|import|subimport|openin\s*\d*\s*=?)(?![A-Za-z])\*?\s*)"
        R"((?:\[[^\]]*\]\s*)*(?:\{([^}]*)\}|(?<=\s|=)([^\s{}\\]+)))"));
    text = filter(text, latex, {1, 2}, projectFolder, &r.leftOut,
                  [](const QRegularExpressionMatch &) { return QString(); });
    r.source = text;
    return r;
}
