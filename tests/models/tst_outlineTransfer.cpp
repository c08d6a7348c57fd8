// Outline items copied in one project and pasted in another: their point of
// view, label and status are matched by name in the project they come to,
// cleared (and counted) where it has no such name, and kept as they are
// when they are pasted in the project they were copied from.
#include "outlineFixtures.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectLookups.h"
#include "core/models/projectModels.h"

#include <QMimeData>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace fixtures;

namespace {

// A project with these characters, labels and statuses (row 0 of each list is "none").
struct project : projectModels {
    QObject owner;
    project(const QStringList &characters, const QStringList &labels, const QStringList &statuses)
    {
        createEmpty(&owner);
        for (const QString &name : characters) {
            const characterModel::Character *c = mdlCharacter->addCharacter();
            mdlCharacter->setData(mdlCharacter->indexFromItem(c, Character::name), name);
        }
        for (auto [list, texts] : {std::pair{mdlLabels, labels}, std::pair{mdlStatus, statuses}}) {
            list->appendRow(new QStandardItem(QString()));
            for (const QString &text : texts)
                list->appendRow(new QStandardItem(text));
        }
    }
    QString characterID(const QString &name) const
    {
        for (const characterModel::Character *c : mdlCharacter->list()) {
            if (c->name() == name)
                return c->ID();
        }
        return QString();
    }
    static int row(const QStandardItemModel *list, const QString &text)
    {
        for (int r = 1; r < list->rowCount(); ++r) {
            if (list->item(r)->text() == text)
                return r;
        }
        return 0;
    }
};

} // namespace

class tst_outlineTransfer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { setCurrentModels(nullptr); }

    void pastedInAnotherProject_data()
    {
        QTest::addColumn<QStringList>("given");    // POV, label and status names in the source
        QTest::addColumn<QStringList>("expected"); // their names in the target; empty: cleared
        QTest::addColumn<QList<int>>("cleared");   // POVs, labels and statuses cleared
        QTest::newRow("all found, at other IDs and rows")
            << QStringList{"Ana Lind", "Idea", "First draft"} << QStringList{"Ana Lind", "Idea", "First draft"}
            << QList<int>{0, 0, 0};
        QTest::newRow("character not there") << QStringList{"Tomas Reyes", "Idea", ""}
                                             << QStringList{"", "Idea", ""} << QList<int>{1, 0, 0};
        QTest::newRow("label and status not there") << QStringList{"Ana Lind", "Note", "TODO"}
                                                    << QStringList{"Ana Lind", "", ""} << QList<int>{0, 1, 1};
        QTest::newRow("nothing set") << QStringList{"", "", ""} << QStringList{"", "", ""} << QList<int>{0, 0, 0};
    }
    void pastedInAnotherProject()
    {
        QFETCH(QStringList, given);
        QFETCH(QStringList, expected);
        QFETCH(QList<int>, cleared);
        project source({"Tomas Reyes", "Ana Lind"}, {"Idea", "Note", "Scene"}, {"TODO", "First draft"});
        project target({"Maren", "Ottilie", "Ana Lind"}, {"Scene", "Idea"}, {"First draft"});

        // A folder copied with its text: references below the copied item travel too.
        setCurrentModels(&source);
        outlineItem *folder = fixtures::folder(*source.mdlOutline, "Chapter");
        outlineItem *text = add(*source.mdlOutline, "Scene", "md", folder, "Words.");
        text->setData(Outline::POV, source.characterID(given.at(0)));
        text->setData(Outline::label, QString::number(project::row(source.mdlLabels, given.at(1))));
        text->setData(Outline::status, QString::number(project::row(source.mdlStatus, given.at(2))));
        const std::unique_ptr<QMimeData> copy(source.mdlOutline->mimeData({folder->index()}));

        setCurrentModels(&target);
        QVERIFY(target.mdlOutline->dropMimeData(copy.get(), Qt::CopyAction, -1, 0, QModelIndex()));
        const outlineTransfer::report report = target.mdlOutline->takeCopyReport();
        QCOMPARE((QList<int>{report.povs, report.labels, report.statuses}), cleared);
        QCOMPARE(target.mdlOutline->takeCopyReport().any(), false);

        auto *pasted = static_cast<outlineItem *>(target.mdlOutline->rootItem->child(0)->child(0));
        QCOMPARE(pasted->title(), QString("Scene"));
        QCOMPARE(characterName(&target, pasted->POV()), expected.at(0));
        QCOMPARE(pasted->POV(), target.characterID(expected.at(0)));
        QCOMPARE(labelText(&target, toInt(pasted->label())), expected.at(1));
        QCOMPARE(statusText(&target, toInt(pasted->status())), expected.at(2));
    }

    // Within one project the IDs and rows are the project's own, named or not.
    void pastedInTheSameProject()
    {
        project one({"Tomas Reyes"}, {"Idea"}, {"TODO"});
        setCurrentModels(&one);
        outlineItem *text = add(*one.mdlOutline, "Scene", "md", nullptr, "Words.");
        text->setData(Outline::POV, QStringLiteral("7"));
        text->setData(Outline::label, QStringLiteral("5"));
        text->setData(Outline::status, QStringLiteral("1"));
        const std::unique_ptr<QMimeData> copy(one.mdlOutline->mimeData({text->index()}));
        QVERIFY(one.mdlOutline->dropMimeData(copy.get(), Qt::CopyAction, -1, 0, QModelIndex()));
        QVERIFY(!one.mdlOutline->takeCopyReport().any());
        auto *pasted = static_cast<outlineItem *>(one.mdlOutline->rootItem->child(1));
        QCOMPARE(pasted->POV(), QString("7"));
        QCOMPARE(pasted->label(), QString("5"));
        QCOMPARE(pasted->status(), QString("1"));
    }
};

QTEST_MAIN(tst_outlineTransfer)
#include "tst_outlineTransfer.moc"
