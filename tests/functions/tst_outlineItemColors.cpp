/*
 * Checks the four colours that outlineItemColors gives a text item: POV, label, progress and
 * compile state. Each row builds a fresh project whose models become the current ones, adds a
 * folder holding one text, sets the folder's compile value, and sets the text's values by column
 * name. It then compares the colours by name, with "transparent" standing for any colour whose
 * alpha is zero. The project puts the models that were current before it back when it is
 * destroyed, so no row sees another row's models.
 */
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "ui/base/style.h"

#include <QStandardItemModel>
#include <QtTest>

class tst_outlineItemColors : public QObject
{
    Q_OBJECT

private:
    // Character 0 in #123456; labels: none, "Draft" in red, "Bare" without icon.
    struct project : projectModels {
        // The parent handed to createEmpty; it is a member, so it lives exactly as long as this
        // project.
        QObject owner;
        // Read in the member initializer, before the constructor body makes this object current,
        // so it still holds the models in force before the row.
        projectModels *previous = currentModels();
        project()
        {
            createEmpty(&owner);
            // Made current before anything is added, so code that asks for the current models
            // during the row, including outlineItemColors, sees these.
            setCurrentModels(this);
            // Character row 0 gets the colour the "existing POV" row expects; POV "3" names no
            // character and is expected to give transparent.
            mdlCharacter->addCharacter()->setColor(QColor("#123456"));
            // Three label rows: 0 empty, 1 "Draft" with a red icon, 2 "Bare" with no icon. Row 2
            // and the out-of-range row 7 are both expected to give transparent.
            mdlLabels->appendRow(new QStandardItem(QString()));
            mdlLabels->appendRow(new QStandardItem(iconFromColor(QColor("#ff0000")), "Draft"));
            mdlLabels->appendRow(new QStandardItem("Bare"));
        }
        // Restores the models that were current before, so later rows and tests do not keep
        // pointing at this destroyed project.
        ~project() { setCurrentModels(previous); }
    };

private slots:
    // The palette is built from fixed black text on a white window, not from the desktop, and
    // given to S::derive once before any row runs.
    void initTestCase()
    {
        QPalette p;
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Window, Qt::white);
        S::derive(p);
    }

    // Expected colours are names from QColor::name, or "transparent". Progress is red in every row
    // without a goal; the compile colour is grey only when the text's own compile value is 0.
    void colors_data()
    {
        // Values set on a text inside a folder; "parentCompile" is the folder's.
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QVariant>("parentCompile");
        QTest::addColumn<QString>("pov");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("compile");
        const QString none = "transparent";
        const QString red = QColor(Qt::red).name();
        const QString grey = "#7f7f7f";
        QTest::newRow("bare text") << QVariantMap{} << QVariant(2) << none << none << red << none;
        QTest::newRow("existing POV") << QVariantMap{{"POV", "0"}} << QVariant(2) << "#123456" << none << red << none;
        QTest::newRow("missing POV") << QVariantMap{{"POV", "3"}} << QVariant(2) << none << none << red << none;
        QTest::newRow("label") << QVariantMap{{"label", "1"}} << QVariant(2) << none << "#ff0000" << red << none;
        QTest::newRow("label row past the end") << QVariantMap{{"label", "7"}} << QVariant(2) << none << none << red
                                                << none;
        QTest::newRow("label without colour") << QVariantMap{{"label", "2"}} << QVariant(2) << none << none << red
                                              << none;
        // Five words against a goal of 10 is on the way and expected blue; the next row has four
        // words against a goal of 4, which reaches it and expects dark green.
        QTest::newRow("on the way") << QVariantMap{{"setGoal", 10}, {"text", "a b c d e"}} << QVariant(2) << none
                                    << none << QColor(Qt::blue).name() << none;
        QTest::newRow("goal reached") << QVariantMap{{"setGoal", 4}, {"text", "a b c d"}} << QVariant(2) << none
                                      << none << QColor(Qt::darkGreen).name() << none;
        // Compile 0 is given once as an int and once as the string "0"; both must read as excluded
        // and give the same grey.
        QTest::newRow("excluded as number") << QVariantMap{{"compile", 0}} << QVariant(2) << none << none << red
                                            << grey;
        QTest::newRow("excluded as text") << QVariantMap{{"compile", "0"}} << QVariant(2) << none << none << red
                                          << grey;
        // The folder is excluded (0) but the text sets nothing, so the text's compile colour stays
        // transparent.
        QTest::newRow("only the own value counts") << QVariantMap{} << QVariant(0) << none << none << red << none;
    }
    void colors()
    {
        QFETCH(QVariantMap, values);
        QFETCH(QVariant, parentCompile);
        QFETCH(QString, pov);
        QFETCH(QString, label);
        QFETCH(QString, progress);
        QFETCH(QString, compile);
        project p;
        // Created without a parent item; appendItem below places it in the outline model.
        auto *folder = new outlineItem(nullptr, "Part", "folder");
        p.mdlOutline->appendItem(folder);
        auto *text = new outlineItem(nullptr, "Scene", "md");
        // Appended under the folder's index, which makes the text the folder's child, as the
        // compile rows need.
        p.mdlOutline->appendItem(text, folder->index());
        folder->setData(Outline::compile, parentCompile);
        // enumNames maps a column name such as "POV" to its position, so indexOf turns each map
        // key into the column that setData expects.
        const QStringList names = text->enumNames();
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            text->setData(names.indexOf(it.key()), it.value());

        const QMap<QString, QColor> c = outlineItemColors(text);
        // QMap keys come back sorted, so this checks that there are exactly these four keys, in
        // alphabetical order.
        QCOMPARE(c.keys(), (QStringList{"Compile", "Label", "POV", "Progress"}));
        // QColor::name drops alpha, so a fully transparent colour would otherwise print as some
        // RGB value; any colour with alpha 0 is named "transparent" instead.
        auto name = [](const QColor &col) { return col.alpha() == 0 ? QStringLiteral("transparent") : col.name(); };
        QCOMPARE(name(c["POV"]), pov);
        QCOMPARE(name(c["Label"]), label);
        QCOMPARE(name(c["Progress"]), progress);
        QCOMPARE(name(c["Compile"]), compile);
    }
};

QTEST_MAIN(tst_outlineItemColors)
#include "tst_outlineItemColors.moc"
