// The small bound editors of the properties panels on a fixture outline:
// what several different values show ("Various"), that showing a selection
// never writes, that headings and "Various" write nothing, the compile box
// inside an excluded folder, the goal's bounds, and the metadata panel's
// rules for one and several items.

#include "core/base/enums.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "outlineFixtures.h"
#include "ui/panels/revisionsPanel.h"
#include "ui/views/MDEditCompleter.h"
#include "ui/views/basicItemView.h"
#include "ui/views/chkOutlineCompile.h"
#include "ui/views/cmbOutlineCharacterChoser.h"
#include "ui/views/cmbOutlineLabelChoser.h"
#include "ui/views/cmbOutlineStatusChoser.h"
#include "ui/views/lineEditView.h"
#include "ui/panels/metadataView.h"
#include "ui/views/propertiesView.h"
#include "ui/views/sldImportance.h"

#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <QStandardItemModel>
#include <QWheelEvent>
#include <QtTest>

using fixtures::add;
using fixtures::folder;

class tst_metadataViews : public QObject
{
    Q_OBJECT

    // Book > Part (excluded) > In part (own flag 2); Book > One, Two.
    struct fixture {
        outlineModel outline;
        characterModel characters;
        QStandardItemModel labels;
        QStandardItemModel statuses;
        outlineItem *book, *part, *inPart, *one, *two;
        int writes = 0;

        fixture()
        {
            for (const auto &[name, importance] : QList<QPair<QString, QString>>{
                     {"Anna", "2"}, {"Boris", "2"}, {"Clara", "1"}, {"Dmitri", "0"}}) {
                characterModel::Character *c = characters.addCharacter();
                c->setData(Character::name, name);
                c->setData(Character::importance, importance);
            }
            for (const QString &l : {"None", "Idea", "Draft"})
                labels.appendRow(new QStandardItem(l));
            for (const QString &s : {"", "TODO", "Done"})
                statuses.appendRow(new QStandardItem(s));
            book = folder(outline, "Book");
            part = folder(outline, "Part", book);
            inPart = add(outline, "In part", "md", part);
            one = add(outline, "One", "md", book);
            two = add(outline, "Two", "md", book);
            part->setData(Outline::compile, 0);
            for (outlineItem *i : {inPart, one, two})
                i->setData(Outline::compile, 2);
            QObject::connect(&outline, &QAbstractItemModel::dataChanged, [this] { ++writes; });
        }
        characterModel::Character *character(const QString &name) const
        {
            for (characterModel::Character *c : characters.list())
                if (c->name() == name)
                    return c;
            return nullptr;
        }
        QString id(const QString &name) const { return character(name)->ID(); }
    };

    static void settle() { QCoreApplication::processEvents(); }

private slots:
    void initTestCase() { qputenv("LC_ALL", "C"); }

    // Showing items never writes: not a text inside an excluded folder (its
    // own 2 stays), not a mixed selection (no 1 written).
    void compileBoxShowsWithoutWriting_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("state");
        QTest::newRow("text in excluded folder") << QStringList{"In part"} << int(Qt::Unchecked);
        QTest::newRow("mixed selection") << QStringList{"In part", "One"} << int(Qt::PartiallyChecked);
        QTest::newRow("all included") << QStringList{"One", "Two"} << int(Qt::Checked);
    }
    void compileBoxShowsWithoutWriting()
    {
        QFETCH(QStringList, items);
        QFETCH(int, state);
        fixture f;
        chkOutlineCompile box;
        box.setModel(&f.outline);
        QModelIndexList rows;
        for (const QString &t : items)
            rows << (t == "In part" ? f.inPart : t == "One" ? f.one : f.two)->index();
        f.writes = 0;
        box.setCurrentModelIndexes(rows);
        box.setCurrentModelIndexes(rows.mid(0, 1));
        box.setCurrentModelIndexes(rows);
        settle();
        QCOMPARE(int(box.checkState()), state);
        QCOMPARE(f.writes, 0);
        QCOMPARE(f.inPart->data(Outline::compile).toInt(), 2);
    }

    // Ticking a text that a folder excludes writes its own flag but still
    // shows it unticked, with the excluding folder named.
    void compileBoxInsideExcludedFolder()
    {
        fixture f;
        chkOutlineCompile box;
        box.setModel(&f.outline);
        f.inPart->setData(Outline::compile, 0);
        box.setCurrentModelIndex(f.inPart->index());
        QCOMPARE(box.checkState(), Qt::Unchecked);
        QVERIFY(box.toolTip().contains("Part"));
        box.click();
        QCOMPARE(f.inPart->data(Outline::compile).toInt(), 2);
        QCOMPARE(box.checkState(), Qt::Unchecked);
    }

    // Two items with different states: one click checks both, the next
    // unchecks both; never the partial state written.
    void compileBoxMixedClick()
    {
        fixture f;
        f.two->setData(Outline::compile, 0);
        chkOutlineCompile box;
        box.setModel(&f.outline);
        box.setCurrentModelIndexes({f.one->index(), f.two->index()});
        QCOMPARE(box.checkState(), Qt::PartiallyChecked);
        box.click();
        QCOMPARE(f.one->data(Outline::compile).toInt(), 2);
        QCOMPARE(f.two->data(Outline::compile).toInt(), 2);
        QCOMPARE(box.checkState(), Qt::Checked);
        box.click();
        QCOMPARE(f.one->data(Outline::compile).toInt(), 0);
        QCOMPARE(f.two->data(Outline::compile).toInt(), 0);
    }

    // The wheel and the Down key can land on a group heading; that writes
    // nothing and the POV's own entry comes back. "Various" writes nothing.
    void povHeadingsAndVariousWriteNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("down key onto heading") << "down";
        QTest::newRow("wheel onto heading") << "wheel";
        QTest::newRow("various chosen") << "various";
    }
    void povHeadingsAndVariousWriteNothing()
    {
        QFETCH(QString, how);
        fixture f;
        // Boris is the last main character: the next entry is "Secondary".
        f.one->setData(Outline::POV, f.id("Boris"));
        f.two->setData(Outline::POV, how == "various" ? f.id("Clara") : f.id("Boris"));
        cmbOutlineCharacterChoser pov;
        pov.setModels(&f.characters, &f.outline);
        pov.setCurrentModelIndexes({f.one->index(), f.two->index()});
        pov.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pov));
        pov.setFocus();
        const QString before = pov.currentText();
        QSignalSpy activated(&pov, QOverload<int>::of(&QComboBox::activated));
        f.writes = 0;
        if (how == "down") {
            QTest::keyClick(&pov, Qt::Key_Down);
        } else if (how == "wheel") {
            QWheelEvent wheel(QPointF(5, 5), pov.mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(&pov, &wheel);
        } else {
            QVERIFY(pov.showsVarious());
            QCOMPARE(pov.currentIndex(), 0);
            emit pov.activated(0);
        }
        settle();
        // The wheel and the key did land on the heading.
        QCOMPARE(activated.count(), 1);
        const int landed = activated.first().first().toInt();
        QVERIFY(how == "various" || !(pov.model()->flags(pov.model()->index(landed, 0)) & Qt::ItemIsSelectable));
        QCOMPARE(f.writes, 0);
        QCOMPARE(f.one->data(Outline::POV).toString(), f.id("Boris"));
        QCOMPARE(pov.currentText(), before);
    }

    // Items with different values show "Various" first; choosing an entry
    // writes it to every item and drops "Various".
    void variousThenChoose_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("written");
        // Rows 1 and 2: row 2 is at position 3 while "Various" shows.
        QTest::newRow("label") << int(Outline::label) << "1" << "2" << 3 << "2";
        QTest::newRow("status") << int(Outline::status) << "2" << "1" << 2 << "1";
        QTest::newRow("POV") << int(Outline::POV) << "0" << "2" << 1 << "";
    }
    void variousThenChoose()
    {
        QFETCH(int, column);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(int, choice);
        QFETCH(QString, written);
        fixture f;
        f.one->setData(column, first);
        f.two->setData(column, second);
        std::unique_ptr<cmbOutlineChoser> box;
        if (column == Outline::label) {
            box = std::make_unique<cmbOutlineLabelChoser>();
            box->setModels(&f.labels, &f.outline);
        } else if (column == Outline::status) {
            box = std::make_unique<cmbOutlineStatusChoser>();
            box->setModels(&f.statuses, &f.outline);
        } else {
            box = std::make_unique<cmbOutlineCharacterChoser>();
            box->setModels(&f.characters, &f.outline);
        }
        box->setCurrentModelIndexes({f.one->index(), f.two->index()});
        QVERIFY(box->showsVarious());
        QCOMPARE(box->currentText(), QString("Various"));
        box->setCurrentIndex(choice);
        emit box->activated(choice);
        settle();
        QCOMPARE(f.one->data(column).toString(), written);
        QCOMPARE(f.two->data(column).toString(), written);
        QVERIFY(!box->showsVarious());
    }

    // Different titles: empty field, "Various" placeholder; typing sets both.
    void titleVariousThenTyping()
    {
        fixture f;
        lineEditView title;
        title.setModel(&f.outline);
        title.setColumn(Outline::title);
        title.setCurrentModelIndexes({f.one->index(), f.two->index()});
        QVERIFY(title.text().isEmpty());
        QCOMPARE(title.placeholderText(), QString("Various"));
        QTest::keyClicks(&title, "Same");
        QCOMPARE(f.one->title(), QString("Same"));
        QCOMPARE(f.two->title(), QString("Same"));
        title.setCurrentModelIndexes({f.one->index(), f.two->index()});
        QCOMPARE(title.text(), QString("Same"));
    }

    void goalBounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("number") << "1500" << "1500";
        QTest::newRow("letters refused") << "abc" << "";
        QTest::newRow("largest") << "9999999" << "9999999";
        QTest::newRow("one digit too many") << "99999999" << "9999999";
    }
    void goalBounds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        fixture f;
        propertiesView view;
        view.setModels(&f.outline, &f.characters, &f.labels, &f.statuses);
        view.setIndexes({f.one->index()});
        QTest::keyClicks(view.txtGoal(), typed);
        QCOMPARE(f.one->data(Outline::setGoal).toString(), stored);
    }

    void importanceSlider()
    {
        QStandardItemModel plots;
        plots.appendRow({new QStandardItem("Plot"), new QStandardItem("0"), new QStandardItem("0")});
        sldImportance slider;
        slider.setModel(&plots);
        slider.setColumn(2);
        slider.setCurrentModelIndex(plots.index(0, 2));
        QSignalSpy spy(&slider, &sldImportance::importanceChanged);
        slider.findChild<QSlider *>()->setValue(2);
        QCOMPARE(plots.index(0, 2).data().toString(), QString("2"));
        QVERIFY(slider.findChild<QLabel *>()->text().contains("Main"));
        QCOMPARE(spy.count(), 1);
        // A value set by the program shows and writes nothing.
        plots.setData(plots.index(0, 2), "1");
        QVERIFY(slider.findChild<QLabel *>()->text().contains("Secondary"));
        QCOMPARE(spy.count(), 1);
    }

    // One item: summary, notes and revisions bound; several: only the
    // properties stay editable and the summaries let go of their item.
    void metadataOneAndSeveral()
    {
        fixture f;
        f.one->setData(Outline::summarySentence, "One line");
        metadataView view;
        view.setModels(&f.outline, &f.characters, &f.labels, &f.statuses);
        view.setIndexes({f.one->index()});
        QVERIFY(view.isEnabled());
        QVERIFY(view.txtNotes()->isEnabled());
        QCOMPARE(view.txtSummarySentence()->text(), QString("One line"));
        view.setIndexes({f.one->index(), f.two->index()});
        QVERIFY(view.properties()->isEnabled());
        QVERIFY(!view.txtNotes()->isEnabled());
        QVERIFY(!view.txtSummaryFull()->isEnabled());
        QVERIFY(!view.revisions()->isEnabled());
        QVERIFY(view.txtSummarySentence()->text().isEmpty());
        view.setIndexes({});
        QVERIFY(!view.properties()->isEnabled());
        QCOMPARE(f.one->data(Outline::summarySentence).toString(), QString("One line"));
    }

    // The item editor under the outline table writes to every selected item
    // and hides the POV in the simple mode.
    void basicItemViewSeveral()
    {
        fixture f;
        basicItemView view;
        view.setModels(&f.outline, &f.characters, &f.labels, &f.statuses);
        view.setIndexes({f.one->index(), f.two->index()});
        QTest::keyClicks(view.txtGoal(), "300");
        QCOMPARE(f.one->data(Outline::setGoal).toString(), QString("300"));
        QCOMPARE(f.two->data(Outline::setGoal).toString(), QString("300"));
        view.show();
        view.setPOVVisible(false);
        QVERIFY(!view.cmbPOV()->isVisible());
    }
};

QTEST_MAIN(tst_metadataViews)
#include "tst_metadataViews.moc"
