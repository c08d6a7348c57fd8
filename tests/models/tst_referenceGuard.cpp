// A removed character, plot or world entry must never come back as someone
// else: removing a character clears the POVs and plot entries naming it, and
// a new entry never takes an ID that an inline reference still names.

#include "core/base/enums.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/referenceGuard.h"
#include "core/models/worldModel.h"
#include "projectGenerator.h"

#include <QStandardItemModel>
#include <QtTest>

class tst_referenceGuard : public QObject
{
    Q_OBJECT
    QObject owner;
    projectModels m;

    // 2 chapters of 3 scenes; POVs 0, 1, 2 by scene; 3 characters; 2 plots
    // listing characters (0,1,2) and (1,2,0).
    void makeProject()
    {
        m.createEmpty(&owner);
        projectGenerator::size s;
        s.chapters = 2;
        s.textsPerChapter = 3;
        s.wordsPerText = 5;
        s.characters = 3;
        s.plots = 2;
        s.worldEntries = 3;
        projectGenerator::generate(&m, s);
    }

    int countPOV(const QString &ID, const abstractItem *from = nullptr) const
    {
        int n = 0;
        for (const abstractItem *c : (from ? from : m.mdlOutline->rootItem)->children())
            n += (c->data(Outline::POV).toString() == ID ? 1 : 0) + countPOV(ID, c);
        return n;
    }

    int plotsListing(const QString &ID) const
    {
        int n = 0;
        for (int row = 0; row < m.mdlPlots->rowCount(); ++row)
            n += m.mdlPlots->plotCharacterIDs(m.mdlPlots->index(row, 0)).contains(ID) ? 1 : 0;
        return n;
    }

private slots:
    void init() { makeProject(); }

    void removingACharacterClearsItsReferences()
    {
        QCOMPARE(countPOV("0"), 2);
        QCOMPARE(plotsListing("0"), 2);
        const referenceGuard::removal r = referenceGuard::removeCharacter(m, "0");
        QVERIFY(r.removed);
        QCOMPARE(r.povsCleared, 2);
        QCOMPARE(r.plotsCleared, 2);
        QCOMPARE(countPOV("0"), 0);
        QCOMPARE(plotsListing("0"), 0);
        QVERIFY(!m.mdlCharacter->getCharacterByID("0"));
        // The others keep theirs.
        QCOMPARE(countPOV("1"), 2);
        QCOMPARE(plotsListing("1"), 2);

        // The next character may take the free ID, but nothing names it.
        characterModel::Character *next = m.mdlCharacter->addCharacter(referenceGuard::referencedIDs(m, "C"));
        QCOMPARE(countPOV(next->ID()), 0);
        QCOMPARE(plotsListing(next->ID()), 0);
    }

    void removingAnUnknownCharacterDoesNothing()
    {
        const referenceGuard::removal r = referenceGuard::removeCharacter(m, "42");
        QVERIFY(!r.removed);
        QCOMPARE(m.mdlCharacter->count(), 3);
    }

    // An inline reference written in a text, summary or note keeps its ID
    // reserved: a new entry of its kind takes another one.
    void referencedIDsAreNotReused_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("where");
        QTest::newRow("character named in a text") << "C" << "text";
        QTest::newRow("plot named in a note") << "P" << "notes";
        QTest::newRow("world entry named in a summary") << "W" << "summary";
        QTest::newRow("character named in a plot") << "C" << "plot";
    }
    void referencedIDsAreNotReused()
    {
        QFETCH(QString, letter);
        QFETCH(QString, where);
        // The removed entry had ID 0, and something still names it.
        const QString ref = QStringLiteral("See {%1:0:Old one} again.").arg(letter);
        auto *scene = m.mdlOutline->rootItem->child(0)->child(0);
        if (where == "text")
            scene->setData(Outline::text, ref);
        else if (where == "notes")
            scene->setData(Outline::notes, ref);
        else if (where == "summary")
            scene->setData(Outline::summaryFull, ref);
        else
            m.mdlPlots->setData(m.mdlPlots->index(0, Plot::description), ref);

        QString newID;
        if (letter == "C") {
            referenceGuard::removeCharacter(m, "0");
            newID = m.mdlCharacter->addCharacter(referenceGuard::referencedIDs(m, "C"))->ID();
        } else if (letter == "P") {
            m.mdlPlots->removePlot(m.mdlPlots->getIndexFromID("0"));
            newID = m.mdlPlots->addPlot(referenceGuard::referencedIDs(m, "P")).siblingAtColumn(Plot::ID).data().toString();
        } else {
            m.mdlWorld->removeRow(0);
            QVERIFY(!m.mdlWorld->getUniqueID().isEmpty());
            QCOMPARE(m.mdlWorld->getUniqueID(), QString("0"));
            QStandardItem *item = m.mdlWorld->addItem(QString(), m.mdlWorld->invisibleRootItem(),
                                                      referenceGuard::referencedIDs(m, "W"));
            newID = item->index().siblingAtColumn(World::ID).data().toString();
        }
        QVERIFY(!newID.isEmpty());
        QVERIFY2(newID != "0", qPrintable(newID));
        // Without references the free ID is taken again as before.
        QCOMPARE(referenceGuard::referencedIDs(m, letter), QSet<int>{0});
    }
};

QTEST_MAIN(tst_referenceGuard)
#include "tst_referenceGuard.moc"
