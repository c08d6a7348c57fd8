// The source folders keep the directions docs/ARCHITECTURE.md gives them.
// The table between the <!-- layers --> marks lists every folder of src/ and
// the folders it may include; a folder may also include whatever those may
// include in turn. This test reads the table and every source file, so a
// wrong include is found here rather than by a reader of the code.

#include <QtTest>

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

using folderTable = QHash<QString, QStringList>;

// Sources are found under the src folder of the configured source tree, and every path in this
// test is taken relative to it, so a table key such as core/models names the folder
// src/core/models.
QString sourceRoot() { return QStringLiteral(NARRIX_SOURCE_DIR "/src"); }

QString readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty text. A missing architecture document therefore
    // yields an empty table, and initTestCase fails on its size check.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Rows such as "| `core/models` | `core/settings`, `core/text` |".
folderTable readTable(const QString &architecture)
{
    folderTable table;
    const int start = architecture.indexOf(QLatin1String("<!-- layers -->"));
    const int end = architecture.indexOf(QLatin1String("<!-- /layers -->"));
    // Unless both marks are found in this order, nothing is parsed and the table stays empty.
    if (start < 0 || end < start)
        return table;
    const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    // Only the text between the marks is split, so rows after the closing mark are ignored. The
    // opening mark holds no pipe and is skipped below.
    const QStringList rows = architecture.mid(start, end - start).split(QLatin1Char('\n'));
    for (const QString &row : rows) {
        const QStringList cells = row.split(QLatin1Char('|'));
        // A two-column row with leading and trailing pipes splits into four cells, the first and
        // last empty; shorter lines are prose, not rows.
        if (cells.size() < 4)
            continue;
        const QRegularExpressionMatch folder = quoted.match(cells.at(1));
        // Header and separator rows have no backquoted name in their first column and drop out
        // here. A row such as | `x` | | still enters x with an empty list, so x may include only
        // its own folder.
        if (!folder.hasMatch())
            continue;
        QStringList below;
        auto it = quoted.globalMatch(cells.at(2));
        while (it.hasNext())
            below << it.next().captured(1);
        // A folder listed twice keeps only its last row, since insert replaces the earlier value.
        table.insert(folder.captured(1), below);
    }
    return table;
}

// Every folder reachable from `folder` through the table; empty when the
// walk comes back to `folder` (a circle).
bool reachable(const folderTable &table, const QString &folder, QSet<QString> &seen)
{
    // The walk is breadth-first, and the start folder is never added to seen, so callers that
    // allow it must insert it themselves. A folder missing from the table has no list, so the walk
    // returns true with seen empty.
    QStringList queue = table.value(folder);
    while (!queue.isEmpty()) {
        const QString next = queue.takeFirst();
        // For a→b→c→a the queue goes b, c, then a, and the walk stops with false, leaving b and c
        // in seen.
        if (next == folder)
            return false;
        // Visited folders are skipped, so a folder reached by two paths is walked once, and the
        // loop also ends on circles that avoid the start.
        if (seen.contains(next))
            continue;
        seen.insert(next);
        queue << table.value(next);
    }
    return true;
}

QString folderOf(const QString &relativePath)
{
    const int slash = relativePath.lastIndexOf(QLatin1Char('/'));
    // For example, core/models/x.h gives core/models, while a file directly in src gives an empty
    // name.
    return slash < 0 ? QString() : relativePath.left(slash);
}

struct sourceFile {
    QString path;   // from src/
    QString text;
};

QList<sourceFile> sources()
{
    QList<sourceFile> files;
    QDirIterator it(sourceRoot(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The root and its separator are cut off, so .../src/core/text/a.h is stored as
        // core/text/a.h.
        files.append({path.mid(sourceRoot().size() + 1), readAll(path)});
    }
    return files;
}

QStringList quotedIncludes(const QString &text)
{
    // Only quoted includes are collected; angle-bracket includes are never checked against the
    // table.
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList names;
    auto it = include.globalMatch(text);
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

} // namespace

class tst_sourceLayers : public QObject {
    Q_OBJECT

private:
    folderTable m_table;
    QList<sourceFile> m_sources;

private slots:
    void initTestCase()
    {
        m_table = readTable(readAll(QStringLiteral(NARRIX_SOURCE_DIR "/docs/ARCHITECTURE.md")));
        // More than ten rows are required, so a table that was emptied or moved outside its marks
        // fails here instead of letting later checks pass on nothing.
        QVERIFY2(m_table.size() > 10, "the layers table of docs/ARCHITECTURE.md was not found");
        m_sources = sources();
        QVERIFY(!m_sources.isEmpty());
    }

    void everyFolderIsListed()
    {
        QStringList unlisted;
        for (const sourceFile &file : qAsConst(m_sources)) {
            const QString folder = folderOf(file.path);
            if (!m_table.contains(folder) && !unlisted.contains(folder))
                unlisted << folder;
        }
        QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join(QLatin1String(", "))));
        // Every folder a row names must have its own row, so the walks below never meet a name
        // they cannot follow.
        for (auto it = m_table.cbegin(); it != m_table.cend(); ++it)
            for (const QString &below : it.value())
                QVERIFY2(m_table.contains(below), qPrintable(it.key() + " names unknown " + below));
    }

    void theTableHasNoCircleAndTheCoreStaysBelow()
    {
        for (auto it = m_table.cbegin(); it != m_table.cend(); ++it) {
            QSet<QString> seen;
            QVERIFY2(reachable(m_table, it.key(), seen), qPrintable(it.key() + " reaches itself"));
            // Only folders whose names begin with core must keep the rule below; the others may
            // reach anything the table allows.
            if (!it.key().startsWith(QLatin1String("core")))
                continue;
            for (const QString &below : qAsConst(seen))
                QVERIFY2(below.startsWith(QLatin1String("core")),
                         qPrintable(it.key() + " reaches " + below));
        }
    }

    void includesFollowTheTable()
    {
        QStringList wrong;
        for (const sourceFile &file : qAsConst(m_sources)) {
            const QString folder = folderOf(file.path);
            QSet<QString> allowed;
            // The result is ignored here because circles are reported by the previous test; the
            // file's own folder is then added as allowed.
            reachable(m_table, folder, allowed);
            allowed.insert(folder);
            for (const QString &name : quotedIncludes(file.text)) {
                // An include containing .. is reported outright. Otherwise only names that exist
                // under src are judged, so generated files and bare same-folder names pass
                // unchecked.
                if (name.contains(QLatin1String("..")))
                    wrong << file.path + " includes " + name + " (relative)";
                else if (QFile::exists(sourceRoot() + QLatin1Char('/') + name)
                         && !allowed.contains(folderOf(name)))
                    wrong << file.path + " includes " + name;
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
    }

    // The core's include path already refuses <QWidget>; a module-qualified
    // name would be found through a system folder, so it is refused here.
    void theCoreNamesNoWidgetModule()
    {
        // Only these module prefixes inside angle brackets are matched; quoted includes are left
        // to includesFollowTheTable.
        static const QRegularExpression widgetModule(
            QStringLiteral("^\\s*#\\s*include\\s*<(QtWidgets|QtPrintSupport|QtWebEngine\\w*|QtSvg)/"),
            QRegularExpression::MultilineOption);
        QStringList wrong;
        for (const sourceFile &file : qAsConst(m_sources))
            if (file.path.startsWith(QLatin1String("core/")) && widgetModule.match(file.text).hasMatch())
                wrong << file.path;
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1String(", "))));
    }

    // The checks above must see a fault when there is one.
    void theReaderSeesCircles()
    {
        const folderTable circle{{"a", {"b"}}, {"b", {"c"}}, {"c", {"a"}}, {"d", {"a"}}};
        QSet<QString> seen;
        // From a the walk meets b, c and then a again. d points into the circle from outside and
        // is never visited.
        QVERIFY(!reachable(circle, QStringLiteral("a"), seen));
        const folderTable parsed = readTable(QStringLiteral(
            "<!-- layers -->\n| Folder | May |\n|---|---|\n| `x` | |\n| `y` | `x`, `z` |\n<!-- /layers -->\n"
            "| `after` | `x` |\n"));
        // Of the lines between the marks only the x and y rows count, and the row after the
        // closing mark is ignored, giving two entries; x maps to an empty list.
        QCOMPARE(parsed.size(), 2);
        QCOMPARE(parsed.value(QStringLiteral("y")), QStringList({"x", "z"}));
    }
};

QTEST_GUILESS_MAIN(tst_sourceLayers)
#include "tst_sourceLayers.moc"
