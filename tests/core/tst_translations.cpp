// The shipped translations: the compiled French catalogue and the English
// plural forms as the program loads them, the locale fallbacks, the list of
// catalogues the settings window offers, and the translation sources
// themselves (complete, current, placeholders kept).
#include "core/base/translations.h"
#include "ui/window/startup.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// These are the compiled .qm catalogues of the build; the sources path below holds the .ts files
// they are made from.
const QString i18n = QStringLiteral(NARRIX_BINARY_DIR "/i18n");
const QString sources = QStringLiteral(NARRIX_SOURCE_DIR "/translations");

struct message
{
    QString context;
    QString source;
    QStringList translations; // one, or one per plural form
    QString type;             // "unfinished", "obsolete", "vanished" or empty
    // This flag is set from the message's numerus attribute. It decides whether translations are
    // read from numerusform children.
    bool numerus = false;
};

// Reads a .ts file with a stream reader: no DTD is loaded, no entity expanded.
QList<message> readTs(const QString &path, QString *language, QString *error)
{
    QList<message> out;
    QFile file(path);
    // An unreadable file reports the open error and returns no messages.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return out;
    }
    QXmlStreamReader xml(&file);
    // A context's name element comes before its messages, so each message takes the most recently
    // read name.
    QString context;
    message current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringRef name = xml.name();
            if (name == QLatin1String("TS")) {
                *language = xml.attributes().value(QLatin1String("language")).toString();
            } else if (name == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (name == QLatin1String("message")) {
                // Each message start resets every field, so nothing carries over from the previous
                // message.
                current = message();
                current.context = context;
                current.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            } else if (name == QLatin1String("source")) {
                current.source = xml.readElementText();
            } else if (name == QLatin1String("translation")) {
                current.type = xml.attributes().value(QLatin1String("type")).toString();
                // In a plural message the translation element holds numerusform children, and
                // reading its text here would stop at them. The forms are collected one by one
                // below, while the type attribute is still kept.
                if (!current.numerus)
                    current.translations << xml.readElementText();
            } else if (name == QLatin1String("numerusform")) {
                current.translations << xml.readElementText();
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            // A message is added only at its end tag, once its source and all its translations
            // have been read.
            out << current;
        }
    }
    // A parse error ends the loop with the messages read so far, plus an error that gives the line
    // number. Callers check the error before trusting the list.
    if (xml.hasError())
        *error = QStringLiteral("%1 (line %2)").arg(xml.errorString()).arg(xml.lineNumber());
    return out;
}

// What a text needs to keep in every translation: %1…%99, %n / %Ln and {},
// each as often as in the source (.arg() and replace() count on them).
QStringList placeholders(const QString &text)
{
    // The alternatives are tried in order, so %Ln matches whole before any numbered marker. Up to
    // two digits are taken, so %10 counts as one marker.
    static const QRegularExpression marker(QStringLiteral("%L?n|%\\d{1,2}|\\{\\}"));
    QStringList found;
    auto it = marker.globalMatch(text);
    while (it.hasNext())
        found << it.next().captured().replace(QLatin1String("%Ln"), QLatin1String("%n"));
    // Sorting ignores order, because a translation may move placeholders: '%2 of %1' and '%1 of
    // %2' both give [%1, %2].
    found.sort();
    return found;
}

// The keyboard accelerators of a text: "&" before a letter, "&&" not counted.
int accelerators(const QString &text)
{
    // The look-behind and look-ahead skip both characters of &&, an escaped ampersand, and Unicode
    // properties let \w match accented letters. For example, "&Save && &Quit" counts 2.
    static const QRegularExpression marker(QStringLiteral("(?<!&)&(?!&)\\w"), QRegularExpression::UseUnicodePropertiesOption);
    // Rich text uses "&" for entities (&nbsp;) and has no accelerators.
    if (text.contains(QLatin1Char('<')))
        return 0;
    int n = 0;
    auto it = marker.globalMatch(text);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}

} // namespace

class tst_translations : public QObject
{
    Q_OBJECT
private:
    // Owned by the test; install() keeps at most one translator installed at a time.
    QTranslator *m_installed = nullptr;

    void install(const QString &requested, const QLocale &locale)
    {
        // The previous translator goes first, so catalogues from earlier rows never answer for
        // this one.
        uninstall();
        m_installed = installTranslation(qApp, i18n, requested, locale);
    }
    void uninstall()
    {
        delete m_installed; // also leaves the application, with Qt's catalogue
        m_installed = nullptr;
    }

private slots:
    // Qt runs this after every test function and data row, so no catalogue stays installed from
    // one to the next.
    void cleanup() { uninstall(); }

    void frenchTexts_data()
    {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        QTest::newRow("menu") << "MainWindow" << "&File" << "&Fichier";
        QTest::newRow("shortcut kept") << "MainWindow" << "Ctrl+S" << "Ctrl+S";
        QTest::newRow("colon") << "references" << "POV of:" << QString::fromUtf8("PDV de\u00a0:");
        QTest::newRow("question") << "projectSession" << "Overwrite existing project {} ?"
                                  << QString::fromUtf8("Remplacer le projet existant {}\u00a0?");
        QTest::newRow("guillemets") << "projectSession" << "Use \"Save as...\" to save it elsewhere."
                                    << QString::fromUtf8("Utilisez «\u00a0Enregistrer sous…\u00a0» pour l’enregistrer ailleurs.");
        QTest::newRow("core text") << "loadSave" << "the file is empty." << "le fichier est vide.";
        QTest::newRow("file filter") << "Export" << "Text files (*.txt);; Any files (*)"
                                     << "Fichiers texte (*.txt);; Tous les fichiers (*)";
    }
    void frenchTexts()
    {
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        // The requested French file wins over an English locale.
        install(QStringLiteral("tavrin_fr.qm"), QLocale(QStringLiteral("en_US")));
        QVERIFY(m_installed);
        QCOMPARE(QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData()), expected);
    }

    void pluralForms_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        // French takes the singular for 0 and 1.
        for (int n : {0, 1, 2}) {
            const QString tag = QString::number(n);
            QTest::newRow(qPrintable("fr words " + tag)) << "tavrin_fr.qm" << "mainEditor" << "%Ln words " << n
                                                         << (n < 2 ? "%1 mot " : "%1 mots ");
            QTest::newRow(qPrintable("fr minutes " + tag)) << "tavrin_fr.qm" << "revisionsPanel" << "%n minutes ago" << n
                                                           << (n < 2 ? "il y a %1 minute" : "il y a %1 minutes");
            QTest::newRow(qPrintable("fr item " + tag)) << "tavrin_fr.qm" << "outlineItem" << "%1 words" << n
                                                        << (n < 2 ? "%1 mot" : "%1 mots");
            // English takes the plural for 0.
            QTest::newRow(qPrintable("en words " + tag)) << "tavrin_en.qm" << "mainEditor" << "%Ln words " << n
                                                         << (n == 1 ? "%1 word " : "%1 words ");
            QTest::newRow(qPrintable("en pages " + tag)) << "tavrin_en.qm" << "welcomeWidget" << "%1 pages" << n
                                                         << (n == 1 ? "%1 page" : "%1 pages");
        }
    }
    void pluralForms()
    {
        QFETCH(QString, file);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, n);
        QFETCH(QString, expected);
        // The locale has no catalogue of its own, so the result depends only on the requested
        // file.
        install(file, QLocale(QStringLiteral("ja_JP")));
        QVERIFY(m_installed);
        QString got = QCoreApplication::translate(context.toUtf8().constData(), source.toUtf8().constData(), nullptr, n);
        // Qt fills %n and %Ln from n itself but leaves %1 to the caller. For example, fr with n=0
        // turns the source "%1 words" into "%1 mot", and then into "0 mot".
        if (got.contains(QLatin1String("%1")))
            got = got.arg(n);
        QCOMPARE(got, expected.arg(n));
    }

    void localeFallbacks_data()
    {
        QTest::addColumn<QString>("requested");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("language");
        QTest::newRow("fr_FR") << "" << "fr_FR" << "fr";
        QTest::newRow("fr_CA") << "" << "fr_CA" << "fr";
        QTest::newRow("fr_BE") << "" << "fr_BE" << "fr";
        QTest::newRow("fr") << "" << "fr" << "fr";
        QTest::newRow("chosen over the locale") << "tavrin_fr.qm" << "de_DE" << "fr";
        QTest::newRow("missing choice follows the locale") << "tavrin_xx.qm" << "fr_CA" << "fr";
        // No catalogue of its own: the English plural forms.
        QTest::newRow("de_DE") << "" << "de_DE" << "en";
        QTest::newRow("en_GB") << "" << "en_GB" << "en";
    }
    void localeFallbacks()
    {
        QFETCH(QString, requested);
        QFETCH(QString, locale);
        QFETCH(QString, language);
        install(requested, QLocale(locale));
        QVERIFY(m_installed);
        // The translator reports its catalogue's language. Only the first two letters are
        // compared, so a regional tag such as fr_FR still gives fr.
        QCOMPARE(m_installed->language().left(2), language);
        const QString file = language == QLatin1String("fr") ? "Fichier" : "File";
        // The & is removed because the check is about the words, not about where the accelerator
        // sits.
        QCOMPARE(QCoreApplication::translate("MainWindow", "&File").remove(QLatin1Char('&')), file);
    }

    // The standard buttons of Qt's dialogs follow the program's language.
    void qtOwnCatalogue()
    {
        QTranslator probe;
        // A separate probe checks whether Qt's catalogue can load at all, so a missing system
        // package skips the test instead of failing it.
        if (!translations::loadQtCatalogue(&probe, QStringLiteral("fr"), i18n))
            QSKIP("Qt's French catalogue is not installed (Debian: qttranslations5-l10n)");
        install(QString(), QLocale(QStringLiteral("fr_FR")));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annuler"));
        install(QString(), QLocale(QStringLiteral("de_DE"))); // English: none
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    }

    void languageNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("fr") << "tavrin_fr.qm" << QString::fromUtf8("Français");
        QTest::newRow("de") << "tavrin_de.qm" << "Deutsch";
        QTest::newRow("pt_BR") << "tavrin_pt_BR.qm" << QString::fromUtf8("Português (Brasil)");
        QTest::newRow("unknown code") << "tavrin_xx.qm" << "xx";
        // A file without the program's prefix yields an empty name, and an unknown code yields the
        // code itself.
        QTest::newRow("not a catalogue") << "qtbase_fr.qm" << "";
    }
    void languageNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QCOMPARE(translations::languageName(file), name);
    }

    void availableCatalogues()
    {
        QTemporaryDir dir;
        // The files are created empty, so the listing goes by file names alone.
        for (const char *name : {"tavrin_pt_BR.qm", "tavrin_fr.qm", "tavrin_en.qm", "qtbase_fr.qm", "tavrin_de.ts"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QDir(dir.path()).mkdir("tavrin_it.qm"); // a folder is no catalogue
        const QList<translations::language> found = translations::available(dir.path());
        QStringList files;
        for (const translations::language &l : found)
            files << l.fileName + '=' + l.name;
        // Only the French and Brazilian catalogues appear. The .ts file, the qtbase catalogue, the
        // folder and tavrin_en.qm are all left out.
        QCOMPARE(files, QStringList({QString::fromUtf8("tavrin_fr.qm=Français"),
                                     QString::fromUtf8("tavrin_pt_BR.qm=Português (Brasil)")}));
        // The build ships French.
        bool french = false;
        // The real build output is checked too, and it must hold the French catalogue.
        for (const translations::language &l : translations::available(i18n))
            french = french || l.fileName == QLatin1String("tavrin_fr.qm");
        QVERIFY(french);
    }

    // Every entry of every translation source is finished, current and keeps
    // the placeholders and accelerators of its source text.
    void sourcesComplete()
    {
        // A missing French source fails here, so the loop never ends up with nothing to check.
        const QStringList files = QDir(sources).entryList({"tavrin_*.ts"}, QDir::Files);
        QVERIFY(files.contains("tavrin_fr.ts"));
        for (const QString &name : files) {
            QString language, error;
            const QList<message> messages = readTs(QDir(sources).filePath(name), &language, &error);
            QVERIFY2(error.isEmpty(), qPrintable(name + ": " + error));
            QVERIFY2(!messages.isEmpty(), qPrintable(name));
            QVERIFY2(!language.isEmpty(), qPrintable(name + ": no language"));
            for (const message &m : messages) {
                const QString where = name + " [" + m.context + "] " + m.source;
                // A non-empty type means unfinished, obsolete or vanished, and no entry may have
                // one.
                QVERIFY2(m.type.isEmpty(), qPrintable(where + ": " + m.type));
                // Plural entries must hold exactly two forms; all other entries hold one.
                QVERIFY2(m.translations.size() == (m.numerus ? 2 : 1), qPrintable(where + ": plural forms"));
                for (const QString &t : m.translations) {
                    QVERIFY2(!t.trimmed().isEmpty(), qPrintable(where + ": empty"));
                    // A singular form may say "one" where the source says %n.
                    if (!m.numerus || &t == &m.translations.last())
                        QVERIFY2(placeholders(t) == placeholders(m.source), qPrintable(where + " -> " + t));
                    // Accelerators are checked in every form, plural ones included.
                    QVERIFY2(accelerators(t) == accelerators(m.source), qPrintable(where + " -> " + t));
                }
            }
        }
    }

    // The sources hold every text of the code: a text added to the code and
    // not to the catalogue would show in English in a French window.
    void sourcesCurrent()
    {
        // The tool's path is fixed at build time; when the tool is absent the test is skipped.
        const QString lupdate = QStringLiteral(NARRIX_LUPDATE);
        if (!QFileInfo(lupdate).isExecutable())
            QSKIP("lupdate is not installed (Debian: qttools5-dev-tools)");
        QTemporaryDir dir;
        QVERIFY(QFile::copy(QDir(sources).filePath("tavrin_fr.ts"), dir.filePath("tavrin_fr.ts")));
        QVERIFY(QFile::copy(NARRIX_SOURCE_DIR "/scripts/update-translations.sh", dir.filePath("update.sh")));
        // The script refreshes the .ts files beside the sources it finds above itself.
        QDir(dir.path()).mkpath("scripts");
        QDir(dir.path()).mkpath("translations");
        QVERIFY(QFile::rename(dir.filePath("update.sh"), dir.filePath("scripts/update-translations.sh")));
        QVERIFY(QFile::rename(dir.filePath("tavrin_fr.ts"), dir.filePath("translations/tavrin_fr.ts")));
        QVERIFY(QFile::copy(QDir(sources).filePath("tavrin_en.ts"), dir.filePath("translations/tavrin_en.ts")));
        // The real sources are reached through a symbolic link, so the script scans the current
        // code without copying it.
        QVERIFY(QFile::link(NARRIX_SOURCE_DIR "/src", dir.filePath("src")));
        QProcess run;
        run.setProcessChannelMode(QProcess::MergedChannels);
        // The script refreshes only the copies in the temporary folder, so the real translation
        // sources are never changed.
        run.start("bash", {dir.filePath("scripts/update-translations.sh"), lupdate});
        // lupdate gets up to two minutes to scan the tree.
        QVERIFY(run.waitForFinished(120000));
        // Output is merged into one channel, so a failure shows all of the script's messages
        // together.
        QVERIFY2(run.exitCode() == 0, run.readAll().constData());
        for (const QString &name : {"tavrin_fr.ts", "tavrin_en.ts"}) {
            QString language, error;
            // After the update, a text new in the code shows as unfinished and a text removed from
            // it as obsolete or vanished. Any type therefore means the catalogue is behind the
            // code.
            for (const message &m : readTs(dir.filePath("translations/" + name), &language, &error))
                QVERIFY2(m.type.isEmpty(), qPrintable(name + ": not translated yet: [" + m.context + "] " + m.source));
            QVERIFY2(error.isEmpty(), qPrintable(error));
        }
    }
};

QTEST_MAIN(tst_translations)
#include "tst_translations.moc"
