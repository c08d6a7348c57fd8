// Import benchmark. Prints the median time of several runs of:
//   - the Markdown importer on a book of 1,000,000 words (the King James
//     Bible as Markdown, books and chapters as headings, its first books
//     again to make up the count): building the items, the preview (a copy of
//     the demo project's outline, then the items inserted into it) and the
//     import into the project itself; and the copy a preview makes of a
//     project that already holds such a book;
//   - the same book through pandoc ("Pandoc:Markdown"), once each, as pandoc
//     takes tens of seconds: pandoc alone with the importer's arguments, then
//     the preview (pandoc and the reading of its output), then the import that
//     follows it (pandoc's output kept, not run again), when pandoc is
//     installed;
//   - splitting one text of 1,000,000 words at 1,000 marks;
//   - refusing an OPML file of nested entities (826 bytes that would expand
//     to gigabytes).
//
//   bench_import [runs] [BOOK.md]
// (runs default to 3; run on a Release build). The book comes from Debian's
// bible-kjv (NARRIX_SETUP_OPTIONAL=1 scripts/setup.sh) through
// scripts/kjv-to-markdown.py, or from the file named; without either, a
// generated book of the same size is used.

#include "benchText.h"
#include "benchTiming.h"
#include "core/text/pandocConverter.h"
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/import/importJob.h"
#include "core/import/importers.h"
#include "core/import/markdownImporter.h"
#include "core/import/opmlImporter.h"
#include "core/import/outlineImport.h"
#include "core/import/pandocImporter.h"
#include "core/storage/projectStorage.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <memory>

namespace {

QByteArray generatedBook()
{
    QByteArray book;
    for (int part = 1; part <= 60; ++part) {
        book += "# Part " + QByteArray::number(part) + "\n\n";
        for (int chapter = 1; chapter <= 20; ++chapter) {
            book += "## Chapter " + QByteArray::number(chapter) + "\n\n";
            for (int paragraph = 0; paragraph < 40; ++paragraph)
                book += QByteArray("The tide came in over the salt flats and the keeper counted barrels. ").repeated(3)
                        + "\n\n";
        }
    }
    return book;
}

// Builds the items of `file` and inserts them at the top of `model`.
bool importInto(abstractImporter &importer, const QString &file, abstractModel *model)
{
    importJob job;
    outlineImport run(importer, {});
    const bool ok = run.build(file, model, job) && run.insertInto(model, job);
    if (!ok)
        std::fprintf(stderr, "import failed: %s\n", qPrintable(job.errorText()));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    project p;
    setCurrentModels(&p.m);
    projectSettings::instance()->reset();

    QTemporaryDir tmp;
    QString bookPath = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    if (bookPath.isEmpty()) {
        // Without the Bible the generated book stands in: nothing to tell.
        QString unused;
        QTextStream quiet(&unused);
        QByteArray book = kjvMarkdown(quiet, "bench_import");
        const char *source = "the King James Bible";
        if (book.isEmpty()) {
            book = generatedBook();
            source = "a generated book";
        }
        // At least a million words: the text again from its start.
        const QList<QByteArray> lines = book.split('\n');
        int words = wordCount(QString::fromUtf8(book));
        for (int i = 0; words < 1000000; i = (i + 1) % lines.size()) {
            book += lines.at(i) + '\n';
            words += wordCount(QString::fromUtf8(lines.at(i)));
        }
        bookPath = tmp.filePath(QStringLiteral("book.md"));
        QFile f(bookPath);
        f.open(QIODevice::WriteOnly);
        f.write(book);
        std::printf("book: %s\n", source);
    }
    QFile f(bookPath);
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    std::printf("book: %d words, %lld bytes, %d lines\n", wordCount(text), qint64(f.size()), int(text.count('\n')));

    // The project imported into: the demo project.
    loadProject(QStringLiteral(NARRIX_SOURCE_DIR "/sample-projects/The Salt Archive.tvr"), &p.m);
    std::printf("project: the demo, %d items\n", p.m.mdlOutline->rootItem->childCountRecursive());
    markdownImporter markdown;

    std::unique_ptr<outlineModel> target;
    const double build = measure(runs, nullptr, [&] {
        importJob job;
        outlineImport run(markdown, {});
        return run.build(bookPath, p.m.mdlOutline, job);
    });
    const auto preview = [&](abstractImporter &importer) {
        return measure(runs, nullptr, [&] {
            outlineModel copy;
            copy.loadFromXML(QString::fromUtf8(p.m.mdlOutline->saveToXML()), true);
            return importInto(importer, bookPath, &copy);
        });
    };
    const auto import = [&](abstractImporter &importer) {
        return measure(runs, [&] { target = std::make_unique<outlineModel>(); },
                       [&] { return importInto(importer, bookPath, target.get()); });
    };
    std::printf("Markdown importer: build %.0f ms, preview %.0f ms, import %.0f ms\n", build, preview(markdown),
                import(markdown));

    // The copy a preview makes, for a project that already holds the book.
    {
        outlineModel big;
        importInto(markdown, bookPath, &big);
        const double copyBig = measure(runs, nullptr, [&] {
            outlineModel copy;
            return copy.loadFromXML(QString::fromUtf8(big.saveToXML()), true);
        });
        std::printf("preview copy of an outline of %d words: %.0f ms\n", toInt(big.rootItem->data(Outline::wordCount)),
                    copyBig);
    }

    // pandoc takes tens of seconds on such a book: one run each.
    if (pandocConverter::isValid()) {
        std::unique_ptr<abstractImporter> pandoc = makeImporter(QStringLiteral("Pandoc:Markdown"));
        const QStringList args = static_cast<pandocImporter *>(pandoc.get())->arguments(bookPath);
        const double alone = measure(1, nullptr, [&] {
            QProcess process;
            process.setStandardOutputFile(QProcess::nullDevice());
            process.start(pandocConverter::runCmd(), args);
            return process.waitForFinished(-1) && process.exitCode() == 0;
        });
        const double firstPreview = measure(1, [] { pandocImporter::clearCache(); }, [&] {
            outlineModel copy;
            copy.loadFromXML(QString::fromUtf8(p.m.mdlOutline->saveToXML()), true);
            return importInto(*pandoc, bookPath, &copy);
        });
        const double importAfter = import(*pandoc);
        std::printf("Pandoc:Markdown: pandoc alone %.0f ms, preview %.0f ms (%.0f ms beyond pandoc), "
                    "import after the preview %.0f ms\n",
                    alone, firstPreview, firstPreview - alone, importAfter);
    } else {
        std::printf("Pandoc:Markdown: pandoc not installed\n");
    }

    // One text of the book's words with 1,000 marks.
    QString scenes;
    {
        const QStringList words = text.split(QLatin1Char(' '));
        const int per = words.size() / 1000;
        for (int k = 0; k < 1000; ++k)
            scenes += words.mid(k * per, per).join(QLatin1Char(' ')) + QStringLiteral("\n---\n");
    }
    std::unique_ptr<outlineItem> holder;
    outlineItem *scene = nullptr;
    const double split = measure(
        runs,
        [&] {
            holder = std::make_unique<outlineItem>(nullptr, QStringLiteral("Root"));
            scene = new outlineItem(nullptr, QStringLiteral("Scene"), QStringLiteral("md"), QString(), holder.get());
            scene->setData(Outline::text, scenes);
        },
        [&] {
            importJob job;
            return outlineImport::splitScenes({scene}, outlineImport::defaultSplitMark(), job).size() == 1001;
        });
    std::printf("split scenes: %d words, 1,000 marks: %.0f ms\n", wordCount(scenes), split);

    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE opml [\n<!ENTITY l0 \"lol\">\n";
    for (int i = 1; i <= 9; ++i)
        laughs += "<!ENTITY l" + QByteArray::number(i) + " \"" + ("&l" + QByteArray::number(i - 1) + ";").repeated(10) +
                  "\">\n";
    laughs += "]>\n<opml><body><outline text=\"&l9;\"/></body></opml>\n";
    opmlImporter opml;
    const double refused = measure(runs, nullptr, [&] {
        outlineItem parent(nullptr, QStringLiteral("Root"));
        importJob job;
        return !opml.importText(QString::fromUtf8(laughs), &parent, job);
    });
    std::printf("nested entities (%d bytes) refused in %.2f ms\n", int(laughs.size()), refused);
    return 0;
}
