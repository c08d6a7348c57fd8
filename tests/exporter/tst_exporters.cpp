// The registry of exporters, the built-in formats it offers, and how an
// exporter finds and runs its program.
#include "core/base/enums.h"
#include "core/compile/engine/basicExporter.h"
#include "core/compile/engine/basicFormat.h"
#include "core/compile/engine/compileSettings.h"
#include "core/compile/exporters.h"
#include "core/compile/builtin/plainText.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// QSettings here live under a test-only organization and application name and are cleared before
// and after the run, so a custom path saved by one run can't change the next.
class tst_exporters : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName("tavrin-test");
        QCoreApplication::setApplicationName("tst_exporters");
        // Clearing first removes any custom path left from an earlier run, which would otherwise
        // make NoSuchTool look found before setCustomPath is called.
        QSettings().clear();
    }
    void cleanupTestCase() { QSettings().clear(); }

    void builtInExporter()
    {
        basicExporter *tavrin = getExporterByName("Tavrin");
        QVERIFY(tavrin);
        QCOMPARE(exporters().first(), tavrin);
        QVERIFY(!getExporterByName("Nothing"));
        // The built-in exporter reports 2, against 0 for a program not found at all and 1 for one
        // found only through its custom path, as customProgram shows.
        QCOMPARE(tavrin->isValid(), 2);
        QVERIFY(tavrin->icon.endsWith("icons/Tavrin/icon-256px.png"));
        QStringList names;
        for (const basicFormat *f : tavrin->exportTo)
            names << f->name;
        QCOMPARE(names, QStringList({"Plain text", "Markdown as plain text", "Markdown", "HTML", "OPML"}));
        // Every built-in format but OPML is implemented and needs both Settings and Preview; OPML
        // has neither yet still reports itself valid.
        for (const basicFormat *f : tavrin->exportTo) {
            const bool isOpml = f->name == "OPML";
            QCOMPARE(f->implemented, !isOpml);
            QCOMPARE(f->requirements.value("Settings"), !isOpml);
            QCOMPARE(f->requirements.value("Preview"), !isOpml);
            QVERIFY(f->isValid());
        }
        QCOMPARE(tavrin->getFormatByName("Markdown")->exportVarName, QString("lastTavrinMarkdown"));
        QCOMPARE(tavrin->getFormatByName("HTML")->exportFilter, QString("HTML files (*.html);; Any files (*)"));
        QCOMPARE(tavrin->getFormatByName("OPML")->icon, QString("text-x-opml+xml"));
        QVERIFY(!tavrin->getFormatByName("PDF"));
    }

    void escapes()
    {
        const basicFormat f("x");
        // escapes turns each newline into a backslash and n so a separator can be kept on one
        // line; descapes reverses it, so the two round-trip.
        QCOMPARE(f.escapes("a\nb\n"), QString("a\\nb\\n"));
        QCOMPARE(f.descapes("* * *\\n"), QString("* * *\n"));
        QCOMPARE(f.descapes(f.escapes("one\ntwo")), QString("one\ntwo"));
    }

    // A program found only through the custom path the user set, run with its
    // arguments and its output read whatever its exit status.
    void customProgram()
    {
        const QString program = dir.filePath("fake-tool");
        QFile f(program);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf 'out:%s|' \"$@\"\necho oops >&2\nexit 4\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);

        // narrix-no-such-tool is not on PATH, so isValid is 0 and run gives a null string instead
        // of output.
        basicExporter missing("NoSuchTool", "narrix-no-such-tool");
        QCOMPARE(missing.isValid(), 0);
        QVERIFY(missing.run({"x"}).isNull());
        // setCustomPath stores the path in QSettings under Exporters/<name>_customPath, and a new
        // exporter with the same name picks it up when constructed.
        missing.setCustomPath(program);
        QCOMPARE(QSettings().value("Exporters/NoSuchTool_customPath").toString(), program);

        const basicExporter again("NoSuchTool", "narrix-no-such-tool");
        QCOMPARE(again.customPath, program);
        QCOMPARE(again.isValid(), 1);
        // path stays null with only a custom path set, yet run still finds and runs the program
        // through customPath.
        QVERIFY(again.path().isNull());
        // The script prefixes each argument, writes to stderr and exits 4; "a b" stays one
        // argument and $HOME is not expanded, and standard output is returned despite the nonzero
        // exit.
        QCOMPARE(again.run({"a b", "$HOME"}), QString("out:a b|out:$HOME|"));
    }

    // Without a root, the format compiles the open project's outline.
    void outputOfTheOpenProject()
    {
        QObject owner;
        projectModels models;
        models.createEmpty(&owner);
        // setCurrentModels makes these models the ones compiled when no root is given; the item is
        // parented to the outline's root, so it is the only text.
        setCurrentModels(&models);
        auto *text = new outlineItem(models.mdlOutline, "Scene", "md", QString(), models.mdlOutline->rootItem);
        text->setData(Outline::text, "Words.");
        // The single text yields its words followed by one newline.
        QCOMPARE(plainText().output(compileSettings()), QString("Words.\n"));
        setCurrentModels(nullptr);
        // Once the current models are cleared, output gives an empty string rather than failing.
        QCOMPARE(plainText().output(compileSettings()), QString());
    }
};

QTEST_MAIN(tst_exporters)
#include "tst_exporters.moc"
