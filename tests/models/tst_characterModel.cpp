/*
 * Qt Test suite that checks the character table model, covering ID allocation, lookup, default
 * fields, colours, edits, info child rows, importance grouping and header text. Each test builds a
 * fixture that pairs a fresh model with a QAbstractItemModelTester, so every change made through
 * the model's public methods is also checked for item-model consistency and reported as a QtTest
 * failure. Data-driven tests pair a _data slot with a slot of the same name, which pulls each
 * row's columns with QFETCH. panelInfos runs the same model end to end through the main window's
 * session and character panel.
 */
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "ui/window/mainwindow.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "ui/pages/characterPanel.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using Char = characterModel::Character;

// QTEST_MAIN creates one instance and runs each private slot as a test, calling a matching _data
// slot first to supply rows.
class tst_characterModel : public QObject
{
    Q_OBJECT

private:
    // Every test runs its operations under the model tester.
    struct fixture {
        characterModel model;
        // The tester is declared after the model, so it is built after the model and destroyed
        // before it; reversing the order would leave the tester watching a destroyed model.
        QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
    };

    // rowCount() without a parent counts only top-level rows, so this yields the ID of each
    // character in row order and leaves out info child rows.
    static QStringList ids(const characterModel &m)
    {
        QStringList l;
        for (int r = 0; r < m.rowCount(); ++r)
            l << m.ID(r);
        return l;
    }

private slots:
    void idReuse_data()
    {
        // Operations: "a" adds a character, "r<ID>" removes one, "x<row>=<ID>"
        // overwrites an ID as storage does.
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("first two") << QStringList{"a", "a"} << QStringList{"0", "1"};
        // IDs 0 and 1 are given, 0 is removed leaving {1}, and the next add takes the smallest
        // free number, 0, appended last, so the rows read 1, 0.
        QTest::newRow("removed 0 is reused") << QStringList{"a", "a", "r0", "a"} << QStringList{"1", "0"};
        // With 0, 1, 2 present, removing 1 frees it, so the fourth character gets 1 and lands
        // after 2.
        QTest::newRow("gap in the middle") << QStringList{"a", "a", "a", "r1", "a"} << QStringList{"0", "2", "1"};
        // Renaming row 0 to 5 frees 0, so the next two adds take 0 and then 1.
        QTest::newRow("smallest free number") << QStringList{"a", "x0=5", "a", "a"} << QStringList{"5", "0", "1"};
        // A non-numeric ID takes no number, so 0 is still free for the second character.
        QTest::newRow("non-numeric IDs ignored") << QStringList{"a", "x0=abc", "a"} << QStringList{"abc", "0"};
        // Removing an ID that no character has changes nothing.
        QTest::newRow("removing a missing ID") << QStringList{"a", "r7", "a"} << QStringList{"0", "1"};
    }
    void idReuse()
    {
        QFETCH(QStringList, ops);
        QFETCH(QStringList, expected);
        fixture f;
        for (const QString &op : ops) {
            if (op == "a")
                f.model.addCharacter();
            else if (op.startsWith('r'))
                f.model.removeCharacter(op.mid(1));
            else if (op.startsWith('x')) {
                // p[0] is the row and p[1] the new ID, written with setData's default edit role.
                const QStringList p = op.mid(1).split('=');
                f.model.setData(f.model.index(p[0].toInt(), Character::ID), p[1]);
            }
        }
        QCOMPARE(ids(f.model), expected);
    }

    void getCharacterByID_data()
    {
        // The ID is a QVariant so both numeric and text forms of the same ID can be looked up.
        QTest::addColumn<QVariant>("ID");
        QTest::addColumn<int>("row"); // -1: none
        QTest::newRow("number 0") << QVariant(0) << 0;
        QTest::newRow("text 0") << QVariant(QStringLiteral("0")) << 0;
        QTest::newRow("number 2") << QVariant(2) << 2;
        QTest::newRow("unsigned number") << QVariant(2u) << 2;
        QTest::newRow("text 2") << QVariant(QStringLiteral("2")) << 2;
        QTest::newRow("null") << QVariant() << -1;
        QTest::newRow("null text") << QVariant(QString()) << -1;
        QTest::newRow("no such ID") << QVariant(QStringLiteral("9")) << -1;
        // A leading space stops " 0" from matching even though the number 0 matches, so text IDs
        // are not trimmed before comparison.
        QTest::newRow("text with spaces") << QVariant(QStringLiteral(" 0")) << -1;
    }
    void getCharacterByID()
    {
        QFETCH(QVariant, ID);
        QFETCH(int, row);
        fixture f;
        // Four characters get IDs 0 to 3; clearing row 1 afterwards leaves "2" on row 2, which is
        // why number 2 maps to row 2.
        for (int i = 0; i < 4; ++i)
            f.model.addCharacter();
        // A character with an empty ID must not be found by a null value.
        f.model.setData(f.model.index(1, Character::ID), QString(""));
        // Row -1 in the data means the lookup must return nullptr.
        QCOMPARE(f.model.getCharacterByID(ID), row < 0 ? nullptr : f.model.character(row));
    }

    void newCharacter()
    {
        fixture f;
        // Twenty characters are added so row 3 holds ID "3", the fourth number handed out.
        for (int i = 0; i < 20; ++i)
            f.model.addCharacter();
        Char *c = f.model.character(3);
        QCOMPARE(c->name(), QStringLiteral("New character"));
        QCOMPARE(c->ID(), QStringLiteral("3"));
        QCOMPARE(c->importance(), QStringLiteral("0"));
        // The loop relies on every column from motivation to notes lying between them in the enum;
        // each must hold an empty QString rather than an invalid variant.
        for (int col = Character::motivation; col <= Character::notes; ++col) {
            const QVariant v = f.model.index(3, col).data();
            QCOMPARE(v.userType(), int(QMetaType::QString));
            QCOMPARE(v.toString(), QString());
        }
        // A character constructed from nullptr still reports the fallback name.
        QCOMPARE(Char(nullptr).name(), QStringLiteral("No name"));
        // Pale random colours, shown as the name's swatch and read back from it.
        for (const Char *ch : f.model.list()) {
            const QColor col = ch->color();
            // Every channel is at least 127, which keeps the random colours pale.
            QVERIFY2(col.red() >= 127 && col.green() >= 127 && col.blue() >= 127, qPrintable(col.name()));
            // list() holds non-const pointers, so the const pointer is cast to find its row; the
            // colour is then read back from the name cell's decoration icon.
            const QColor shown = iconColor(f.model.index(f.model.list().indexOf(const_cast<Char *>(ch)), 0)
                                               .data(Qt::DecorationRole)
                                               .value<QIcon>());
            QCOMPARE(shown.name(), col.name());
        }
        // Only the name column carries the swatch; the ID column has no decoration.
        QVERIFY(!f.model.index(3, Character::ID).data(Qt::DecorationRole).isValid());
    }

    void setColorNotifies()
    {
        fixture f;
        Char *c = f.model.addCharacter();
        QSignalSpy spy(&f.model, &QAbstractItemModel::dataChanged);
        // A colour change must emit exactly one dataChanged whose first index is the name cell of
        // the character's row, since that cell shows the swatch.
        c->setColor(QColor("#102030"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<QModelIndex>(), f.model.index(0, Character::name));
        QCOMPARE(iconColor(c->icon()).name(), QStringLiteral("#102030"));
    }

    void setData_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("role");
        QTest::addColumn<bool>("result");
        QTest::newRow("new value") << int(Character::goal) << QVariant("Revenge") << int(Qt::EditRole) << true;
        // Writing an empty string to a field that starts empty still counts as a change and
        // returns true.
        QTest::newRow("absent field set to empty") << int(Character::notes) << QVariant("") << int(Qt::EditRole)
                                                   << true;
        QTest::newRow("same value") << int(Character::name) << QVariant("New character") << int(Qt::EditRole)
                                    << false;
        // Importance is stored as "0", and the number 0 counts as the same value, so no change is
        // reported.
        QTest::newRow("same importance as number") << int(Character::importance) << QVariant(0)
                                                   << int(Qt::EditRole) << false;
        // Writes under the display role are refused.
        QTest::newRow("display role") << int(Character::goal) << QVariant("x") << int(Qt::DisplayRole) << false;
    }
    void setData()
    {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(int, role);
        QFETCH(bool, result);
        fixture f;
        f.model.addCharacter();
        QSignalSpy spy(&f.model, &QAbstractItemModel::dataChanged);
        QCOMPARE(f.model.setData(f.model.index(0, column), value, role), result);
        // A successful write emits exactly one dataChanged; a refused or unchanged one emits none.
        QCOMPARE(spy.count(), result ? 1 : 0);
        if (result)
            QCOMPARE(f.model.index(0, column).data().toString(), value.toString());
    }

    void infosAsChildRows()
    {
        fixture f;
        Char *c = f.model.addCharacter();
        f.model.addCharacter();
        // An info added without text gets "Description" and "Value", as the checks below show.
        f.model.addCharacterInfo(c->ID());
        f.model.addCharacterInfo(c->ID(), "Eyes", "Green");
        // An info for an ID that no character has must not show up under any row, so row 1 keeps
        // zero children.
        f.model.addCharacterInfo("42"); // nobody
        const QModelIndex parent = f.model.index(0, 0);
        QCOMPARE(f.model.rowCount(parent), 2);
        QCOMPARE(f.model.columnCount(parent), 2);
        // Only column 0 of a character row has children; other columns of the same row have none.
        QCOMPARE(f.model.rowCount(f.model.index(0, 3)), 0);
        QCOMPARE(f.model.rowCount(f.model.index(1, 0)), 0);
        QCOMPARE(f.model.index(0, 0, parent).data().toString(), QStringLiteral("Description"));
        QCOMPARE(f.model.index(0, 1, parent).data(Qt::EditRole).toString(), QStringLiteral("Value"));
        QCOMPARE(f.model.index(1, 1, parent).data().toString(), QStringLiteral("Green"));
        QVERIFY(!f.model.index(2, 0, parent).isValid());
        QCOMPARE(f.model.index(1, 0, parent).parent(), parent);
        // Info cells are editable while the character's name cell is not.
        QVERIFY(f.model.flags(f.model.index(1, 0, parent)) & Qt::ItemIsEditable);
        QVERIFY(!(f.model.flags(parent) & Qt::ItemIsEditable));
        QVERIFY(f.model.setData(f.model.index(1, 0, parent), "Hair"));
        // Editing the child cell writes straight into the character's info list.
        QCOMPARE(c->listInfos(), (QList<QPair<QString, QString>>{{"Description", "Value"}, {"Hair", "Green"}}));
        // Removing the character takes its infos along.
        f.model.removeCharacter(c->ID());
        // Only the second character remains, and its removal must not leave stray rows behind.
        QCOMPARE(f.model.rowCount(), 1);
    }

    void removeInfos_data()
    {
        QTest::addColumn<QList<int>>("selectedRows");
        QTest::addColumn<QList<int>>("removalOrder");
        QTest::addColumn<QStringList>("remaining");
        // Both columns of a row selected give the row twice.
        QTest::newRow("rows 1 and 3, both columns") << QList<int>{1, 1, 3, 3} << QList<int>{3, 1}
                                                    << QStringList{"d0", "d2", "d4"};
        QTest::newRow("rows given low first") << QList<int>{0, 4} << QList<int>{4, 0}
                                              << QStringList{"d1", "d2", "d3"};
        QTest::newRow("nothing selected") << QList<int>{} << QList<int>{} << QStringList{"d0", "d1", "d2", "d3", "d4"};
        // Row 9 lies past the five infos and is skipped rather than failing the whole removal.
        QTest::newRow("stale row ignored") << QList<int>{2, 9} << QList<int>{2} << QStringList{"d0", "d1", "d3", "d4"};
    }
    void removeInfos()
    {
        QFETCH(QList<int>, selectedRows);
        QFETCH(QList<int>, removalOrder);
        QFETCH(QStringList, remaining);
        fixture f;
        Char *c = f.model.addCharacter();
        // Five infos named d0 to d4 with empty values make the survivors easy to identify.
        for (int i = 0; i < 5; ++i)
            f.model.addCharacterInfo(c->ID(), QStringLiteral("d%1").arg(i), QString());
        QSignalSpy spy(&f.model, &QAbstractItemModel::rowsAboutToBeRemoved);
        f.model.removeCharacterInfo(c->ID(), selectedRows);
        QList<int> order;
        for (const auto &args : spy) {
            // Every removal signal must name the character's name cell as parent and cover a
            // single row, first equal to last.
            QCOMPARE(args.at(0).value<QModelIndex>(), f.model.index(0, 0));
            QCOMPARE(args.at(1).toInt(), args.at(2).toInt());
            order << args.at(1).toInt();
        }
        QCOMPARE(order, removalOrder);
        QStringList left;
        for (const auto &p : c->listInfos())
            left << p.first;
        QCOMPARE(left, remaining);
    }

    void importanceGrouping_data()
    {
        QTest::addColumn<QStringList>("importances");
        QTest::addColumn<QList<int>>("main");
        QTest::addColumn<QList<int>>("secondary");
        QTest::addColumn<QList<int>>("minor");
        // Importance "2" is main, "1" secondary, "0" minor; rows keep their order inside each
        // group.
        QTest::newRow("2 0 2") << QStringList{"2", "0", "2"} << QList<int>{0, 2} << QList<int>{} << QList<int>{1};
        QTest::newRow("all secondary") << QStringList{"1", "1"} << QList<int>{} << QList<int>{0, 1} << QList<int>{};
        // Empty or unreadable importance falls into minor.
        QTest::newRow("unreadable counts as minor") << QStringList{"", "1", "x"} << QList<int>{} << QList<int>{1}
                                                    << QList<int>{0, 2};
        // Three groups come back even with no characters.
        QTest::newRow("none") << QStringList{} << QList<int>{} << QList<int>{} << QList<int>{};
    }
    void importanceGrouping()
    {
        QFETCH(QStringList, importances);
        QFETCH(QList<int>, main);
        QFETCH(QList<int>, secondary);
        QFETCH(QList<int>, minor);
        fixture f;
        for (const QString &imp : importances) {
            f.model.addCharacter();
            f.model.setData(f.model.index(f.model.rowCount() - 1, Character::importance), imp);
        }
        const auto groups = f.model.getCharactersByImportance();
        QCOMPARE(groups.size(), 3);
        const QList<QList<int>> expected{main, secondary, minor};
        for (int g = 0; g < 3; ++g) {
            QList<int> rows;
            for (Char *c : groups[g])
                rows << f.model.list().indexOf(c);
            QCOMPARE(rows, expected[g]);
        }
    }

    // The infos table of the character panel, end to end.
    void panelInfos()
    {
        MainWindow mw;
        // The tester watches the session's shared character model, the same one the panel's table
        // views.
        QAbstractItemModelTester tester(mw.session()->models().mdlCharacter, QAbstractItemModelTester::FailureReportingMode::QtTest);
        characterModel *m = mw.session()->models().mdlCharacter;
        m->addCharacter();
        Char *c = m->addCharacter();
        QVERIFY(mw.characters()->selectCharacter(c->ID()));
        // Selecting an unknown ID fails and leaves the earlier selection in place, as the next
        // check shows.
        QVERIFY(!mw.characters()->selectCharacter("9"));
        QCOMPARE(mw.characters()->currentCharacterID(), c->ID());
        // The infos table is rooted at the selected character, so it lists that character's info
        // child rows.
        QCOMPARE(mw.characters()->tblPersoInfos()->rootIndex(), m->indexFromItem(c));
        for (int i = 0; i < 5; ++i)
            mw.characters()->addCharacterInfo(c->ID());
        QCOMPARE(mw.characters()->tblPersoInfos()->model()->rowCount(mw.characters()->tblPersoInfos()->rootIndex()), 5);
        QVERIFY(mw.characters()->tblPersoInfos()->verticalHeader()->isHidden());
        QCOMPARE(mw.characters()->tblPersoInfos()->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
        // Each info is named d0 to d4 so the survivors can be identified after removal.
        for (int i = 0; i < 5; ++i)
            m->setData(m->index(i, 0, m->indexFromItem(c)), QStringLiteral("d%1").arg(i));
        // Rows 1 and 3 are selected as whole rows in the infos table; the panel's
        // removeCharacterInfo takes the rows to delete from this selection.
        for (int r : {1, 3})
            mw.characters()->tblPersoInfos()->selectionModel()->select(m->index(r, 0, m->indexFromItem(c)),
                                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        mw.characters()->removeCharacterInfo(c->ID());
        QStringList left;
        for (const auto &p : c->listInfos())
            left << p.first;
        QCOMPARE(left, (QStringList{"d0", "d2", "d4"}));
    }

    void headerData()
    {
        characterModel m;
        // Columns 0 and 1 give fixed titles, while columns named in the Character enum use the
        // enum name, such as motivation.
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
        QCOMPARE(m.headerData(Character::motivation, Qt::Horizontal).toString(), QStringLiteral("motivation"));
        QCOMPARE(m.headerData(Character::summaryPara, Qt::Horizontal).toString(), QStringLiteral("summaryPara"));
        // Only display text is supplied; other roles such as tooltip give an invalid variant.
        QVERIFY(!m.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    }
};

// The moc output is included here because the Q_OBJECT class is declared in this source file, not
// in a header.
QTEST_MAIN(tst_characterModel)
#include "tst_characterModel.moc"
