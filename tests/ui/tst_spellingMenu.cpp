// Spelling in the window: Tools > Spellcheck and Tools > Dictionary built
// from the spell checker's back ends (install hints when there is none), a
// project dictionary this machine lacks replaced for the session only, the
// choice and the switch reaching every editor, and "Add to dictionary"
// taking the underline away in every editor sharing the dictionary.

#include "core/spelling/BasicDictionary.h"
#include "core/spelling/Spellchecker.h"
#include "core/base/functions.h"
#include "core/spelling/spellDictionary.h"
#include "ui/window/mainwindow.h"
#include "ui/actions/actionRegistry.h"
#include "core/settings/projectSettings.h"
#include "ui/highlighters/basicHighlighter.h"
#include "ui/views/textEditView.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

namespace {
// Knows "known" and the words added to it.
class fakeDictionary : public BasicDictionary
{
public:
    using BasicDictionary::BasicDictionary;
    // Every word gets the same single suggestion, so a context menu built on a misspelt word
    // always has a suggestion to show.
    QStringList getSuggestions(const QString &) override { return {QStringLiteral("word")}; }
    // Only words passed to addWord count as custom; "known" is accepted but is never custom.
    bool isCustomWord(const QString &word) override { return added.contains(word); }
    void addWord(const QString &word) override
    {
        // A word added twice is stored twice; removeWord's removeAll drops every copy at once.
        added << word;
        // forgetAnswers is called after each change to added, since accepts reads that list; the
        // add and remove test expects the underline to change at once in every editor.
        forgetAnswers();
    }
    void removeWord(const QString &word) override
    {
        // removeAll removes every equal entry, so one removal undoes any number of adds of the
        // same word.
        added.removeAll(word);
        forgetAnswers();
    }
    // One list per dictionary object, so an editor on another dictionary does not see these words.
    QStringList added;

protected:
    // Exact, case-sensitive match: "wrod" is rejected until added, and "Wrod" is still rejected
    // after "wrod" is added.
    bool accepts(const QString &word) override { return word == QLatin1String("known") || added.contains(word); }
};

// Each callback returns a value captured when the library is built, so the answers never change
// during a test; an empty requirement leaves the install text without a suffix.
BasicDictionary::library fakeLibrary(const QString &name, bool installed, const QStringList &dictionaries,
                                     const QString &requirement = QString())
{
    // Each field is filled in, so the window never meets an unset callback.
    BasicDictionary::library l;
    l.name = name;
    l.requirement = requirement;
    l.url = QStringLiteral("https://example.org/") + name;
    // installed is captured by value, so the flag is fixed for this library.
    l.isInstalled = [installed] { return installed; };
    // QStringList::value(0) gives an empty string when the list is empty, as for Beta in
    // dictionaryMenu.
    l.defaultDictionary = [dictionaries] { return dictionaries.value(0); };
    l.availableDictionaries = [dictionaries] { return dictionaries; };
    // Each call makes a new fakeDictionary with an empty added list.
    l.create = [](const QString &d) { return std::make_shared<fakeDictionary>(d); };
    return l;
}

// Flattens a menu into strings so a whole menu can be compared at once: separators become "--",
// and flags are appended in the order disabled then checked, as in "Alpha (disabled)" or "fr
// (checked)".
QStringList menuTexts(const QMenu *menu)
{
    QStringList out;
    for (const QAction *a : menu->actions()) {
        QString t = a->isSeparator() ? QStringLiteral("--") : a->text();
        // Separators are never marked disabled, so the expected lists only write "--" for them.
        if (!a->isSeparator() && !a->isEnabled())
            t += QStringLiteral(" (disabled)");
        if (a->isChecked())
            t += QStringLiteral(" (checked)");
        // Actions are listed in menu order, so the expected lists also pin the order.
        out << t;
    }
    return out;
}

// Reads the formats stored on the block's layout, not the document's character formats, and looks
// for a wave underline covering one position.
bool underlinedAt(const textEditView &view, int position)
{
    // The position is document-wide; in "known\nother Wrod and wrod", 22 is in the second block,
    // which starts at 6, so the offset is 16, inside the last "wrod".
    const QTextBlock block = view.document()->findBlock(position);
    const int at = position - block.position();
    for (const QTextLayout::FormatRange &r : block.layout()->formats()) {
        // The range is half-open: a format with start 2 and length 4 covers offsets 2 to 5.
        if (r.start <= at && at < r.start + r.length && r.format.underlineStyle() == QTextCharFormat::WaveUnderline)
            return true;
    }
    return false;
}
} // namespace

// Each test registers its own back ends in init's empty registry and then builds the window, so
// the window sees only those back ends.
class tst_spellingMenu : public QObject
{
    Q_OBJECT
    QTemporaryDir store;
    // Owned by the test; deleted by makeWindow before it builds another window, and by cleanup.
    MainWindow *mw = nullptr;

    // The window, built with the back ends registered now.
    void makeWindow()
    {
        // Deleting first lets a test build a second window without leaking the first; editors
        // parented to it go with it.
        delete mw;
        mw = new MainWindow;
        mw->show();
    }
    textEditView *editor(const QString &text)
    {
        // The editor takes the project's spellcheck setting as it is now, and its parent is the
        // window, so the window's deletion frees it.
        auto *v = new textEditView(mw, QModelIndex(), QString(), projectSettings::instance()->spellcheck(), true);
        v->setPlainText(text);
        return v;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // User-scope settings go to the temporary directory, so whatever the window stores stays
        // out of the real settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        // Editors get their dictionaries by name from the Spellchecker registry, which holds the
        // fake libraries.
        setSpellDictionaryProvider([](const QString &name) -> spellDictionaryPtr { return Spellchecker::getDictionary(name); });
    }
    void init()
    {
        // Each test starts with default project settings, no session dictionary and no back ends.
        projectSettings::instance()->reset();
        setSessionDictionary(QString());
        Spellchecker::clearImplementations();
    }
    void cleanup()
    {
        delete mw;
        mw = nullptr;
    }
    void cleanupTestCase()
    {
        // The registry and the provider are cleared after the last test, so no fake library or
        // lambda outlives the test case.
        Spellchecker::clearImplementations();
        setSpellDictionaryProvider(nullptr);
    }

    void installHintsWithoutBackEnd()
    {
        // Neither library is installed, so the window offers install actions instead of
        // spellcheck.
        Spellchecker::registerImplementation(fakeLibrary("Alpha", false, {"en"}));
        Spellchecker::registerImplementation(fakeLibrary("Beta", false, {"en"}, ">= 6.3.8"));
        makeWindow();
        QVERIFY(!mw->action("actSpellcheck")->isVisible());
        QVERIFY(!mw->registry()->menu("menuDict")->menuAction()->isVisible());
        QAction *alpha = mw->action("actInstallAlpha");
        QAction *beta = mw->action("actInstallBeta");
        QVERIFY(alpha && beta);
        QCOMPARE(alpha->text(), QString("Install Alpha to use spellcheck"));
        // The requirement is joined to the name with no space between them.
        QCOMPARE(beta->text(), QString("Install Beta>= 6.3.8 to use spellcheck"));
        QVERIFY(!alpha->icon().isNull());
        // The install action sits in the Tools menu.
        QVERIFY(mw->registry()->menu("menuTools")->actions().contains(beta));
    }

    void dictionaryMenu_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QStringList>("entries");
        // The tail is the same for every row: Beta is installed but has no dictionaries, and Gamma
        // is not installed; each gets a disabled line between separators.
        const QStringList tail{"--", "Beta has no installed dictionaries (disabled)", "--",
                               "Gamma>= 6.3.8 is not installed (disabled)", "--"};
        QTest::newRow("the project's") << QVariant("Alpha:fr")
                                       << (QStringList{"Alpha (disabled)", "en", "fr (checked)"} + tail);
        QTest::newRow("none yet: the default") << QVariant()
                                               << (QStringList{"Alpha (disabled)", "en (checked)", "fr"} + tail);
        // A stored dictionary no back end offers falls back to Alpha's default, "en", in the menu.
        QTest::newRow("lacking here: the default") << QVariant("Enchant:xx_YY")
                                                   << (QStringList{"Alpha (disabled)", "en (checked)", "fr"} + tail);
    }
    void dictionaryMenu()
    {
        QFETCH(QVariant, stored);
        QFETCH(QStringList, entries);
        // Alpha is installed, so spellcheck is offered and no install action is made for the
        // uninstalled Gamma.
        Spellchecker::registerImplementation(fakeLibrary("Alpha", true, {"en", "fr"}));
        Spellchecker::registerImplementation(fakeLibrary("Beta", true, {}));
        Spellchecker::registerImplementation(fakeLibrary("Gamma", false, {"en"}, ">= 6.3.8"));
        projectSettings::instance()->setDictionary(stored.toString());
        makeWindow();
        QVERIFY(mw->action("actSpellcheck")->isVisible());
        QVERIFY(!mw->action("actInstallGamma"));
        QCOMPARE(menuTexts(mw->registry()->menu("menuDict")), entries);
        // Filled again, it is the same.
        mw->updateMenuDict();
        // Calling updateMenuDict again must rebuild the menu, not append to it, so the list is the
        // same as before.
        QCOMPARE(menuTexts(mw->registry()->menu("menuDict")), entries);
    }

    // A project whose dictionary this machine lacks keeps it: editors use the
    // default meanwhile, and a save stores the writer's choice unchanged.
    void lackingDictionaryKeptInProject()
    {
        Spellchecker::registerImplementation(fakeLibrary("Alpha", true, {"en", "fr"}));
        makeWindow();
        projectSettings::instance()->setSpellcheck(true);
        // This editor exists before the project names a dictionary that no back end offers.
        textEditView *before = editor("a wrod");
        projectSettings::instance()->setDictionary("Enchant:xx_YY");
        mw->updateMenuDict();
        // The menu refill leaves the stored name as it is, and save still writes it.
        QCOMPARE(projectSettings::instance()->dictionary(), QString("Enchant:xx_YY"));
        QVERIFY(projectSettings::instance()->save().contains("Enchant:xx_YY"));
        // Editors made before and after the change both use Alpha's default, "Alpha:en".
        QCOMPARE(before->dictName(), QString("Alpha:en"));
        QVERIFY(before->isSpellchecking() && before->dictionary());
        textEditView *after = editor("a wrod");
        QCOMPARE(after->dictName(), QString("Alpha:en"));
        QVERIFY(after->isSpellchecking() && after->dictionary());
        // Position 3 is inside "wrod" of "a wrod" (offsets 2 to 5), which the fake dictionary
        // rejects.
        QVERIFY(underlinedAt(*after, 3));
    }

    void choosingAndSwitchingReachEveryEditor()
    {
        Spellchecker::registerImplementation(fakeLibrary("Alpha", true, {"en", "fr"}));
        projectSettings::instance()->setDictionary("Alpha:en");
        makeWindow();
        // Both editors start on "Alpha:en"; in "known wrod", position 7 is in "wrod" and position
        // 1 in "known".
        textEditView *a = editor("a wrod");
        textEditView *b = editor("known wrod");
        // On by default when a dictionary is there; the switch reaches every editor.
        QVERIFY(a->isSpellchecking() && underlinedAt(*a, 3));
        // The action switches the project setting off, and every open editor follows it.
        mw->action("actSpellcheck")->trigger();
        QVERIFY(!projectSettings::instance()->spellcheck());
        QVERIFY(!a->isSpellchecking() && !b->isSpellchecking() && !underlinedAt(*a, 3));
        mw->action("actSpellcheck")->trigger();
        QVERIFY(projectSettings::instance()->spellcheck());
        QVERIFY(a->isSpellchecking() && b->isSpellchecking());
        QVERIFY(underlinedAt(*a, 3) && underlinedAt(*b, 7) && !underlinedAt(*b, 1));

        QAction *fr = nullptr;
        // The loop keeps the last action whose text is "fr" and leaves fr null when there is none.
        for (QAction *x : mw->registry()->menu("menuDict")->actions())
            fr = x->text() == QLatin1String("fr") ? x : fr;
        QVERIFY(fr);
        fr->trigger();
        QCOMPARE(projectSettings::instance()->dictionary(), QString("Alpha:fr"));
        QCOMPARE(a->dictName(), QString("Alpha:fr"));
        // Comparing the shared pointers checks that b uses the very object the registry returns
        // for "Alpha:fr".
        QCOMPARE(b->dictionary(), std::static_pointer_cast<spellDictionary>(Spellchecker::getDictionary("Alpha:fr")));
        // An editor made after the choice also opens on the chosen dictionary.
        QCOMPARE(editor("x")->dictName(), QString("Alpha:fr"));

        mw->action("actSpellcheck")->trigger();
        QVERIFY(!a->isSpellchecking() && !b->isSpellchecking());
        QVERIFY(!underlinedAt(*a, 3));

        // Set elsewhere than in the menu, the editors and the menu follow.
        projectSettings::instance()->setSpellcheck(true);
        QVERIFY(mw->action("actSpellcheck")->isChecked());
        QVERIFY(a->isSpellchecking() && underlinedAt(*a, 3));
    }

    void addToDictionaryInEveryEditor()
    {
        Spellchecker::registerImplementation(fakeLibrary("Alpha", true, {"en", "fr"}));
        projectSettings::instance()->setDictionary("Alpha:en");
        projectSettings::instance()->setSpellcheck(true);
        makeWindow();
        // a and b share Alpha's English dictionary; in b, position 13 is in "Wrod" and 22 in
        // "wrod".
        textEditView *a = editor("one wrod\nknown");
        textEditView *b = editor("known\nother Wrod and wrod");
        // This editor names "Alpha:fr" itself, a separate dictionary object with its own list of
        // added words.
        textEditView *other = new textEditView(mw, QModelIndex(), QString(), true, true, "Alpha:fr");
        other->setPlainText("wrod");
        QVERIFY(underlinedAt(*a, 5) && underlinedAt(*b, 13) && underlinedAt(*b, 22) && underlinedAt(*other, 1));

        QTextCursor c(a->document());
        // The cursor is placed inside "wrod" before the context menu is built.
        c.setPosition(5);
        a->setTextCursor(c);
        // The caller owns the menu; unique_ptr deletes it, and reset at the second menu deletes
        // the first.
        std::unique_ptr<QMenu> menu(a->createStandardContextMenu(QPoint(1, 1)));
        QAction *add = nullptr;
        for (QAction *x : menu->actions())
            add = x->text() == QLatin1String("&Add to dictionary") ? x : add;
        QVERIFY(add);
        // Adding "wrod" to the English dictionary clears its underline in both a and b.
        add->trigger();
        QVERIFY(!underlinedAt(*a, 5));
        QVERIFY(!underlinedAt(*b, 22));
        QVERIFY(underlinedAt(*b, 13));     // "Wrod" is another word for this dictionary
        QVERIFY(underlinedAt(*other, 1));  // another dictionary

        // And back: removing it marks it again everywhere.
        c.setPosition(5);
        // The cursor is set inside "wrod" again before the second menu is built.
        a->setTextCursor(c);
        menu.reset(a->createStandardContextMenu(QPoint(1, 1)));
        QAction *remove = nullptr;
        for (QAction *x : menu->actions())
            remove = x->text() == QLatin1String("&Remove from custom dictionary") ? x : remove;
        QVERIFY(remove);
        // Removing the word restores the underline in both editors that share the dictionary.
        remove->trigger();
        QVERIFY(underlinedAt(*a, 5) && underlinedAt(*b, 22));
    }
};

// QTEST_MAIN builds the application object the window and editors need, then runs the slots.
QTEST_MAIN(tst_spellingMenu)
#include "tst_spellingMenu.moc"
