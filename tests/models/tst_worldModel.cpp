/*
 * Qt Test cases for worldModel, the tree of world-building entries. They cover how IDs are handed
 * out and reused, default titles, ancestor paths and listing, drag and drop through the model's
 * own mime format, the fantasy template added from the main window's menu, and how each depth is
 * drawn. Each test builds a fresh fixture. The fixture pairs the model with a selection model it
 * reads from, and with a QAbstractItemModelTester that turns any break of the item-model contract
 * into a test failure. Expected trees are compared as strings that dump renders.
 */
#include "core/base/enums.h"
#include "ui/window/mainwindow.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "core/models/worldModel.h"
#include "ui/base/style.h"
#include "ui/pages/worldPanel.h"

#include <QAbstractItemModelTester>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

// Each private slot is one test; a slot ending in _data supplies the rows, and QtTest runs its
// partner once per row.
class tst_worldModel : public QObject
{
    Q_OBJECT

private:
    // Members are built in declaration order, so the model exists before the selection model and
    // the tester that take its address.
    struct fixture {
        worldModel model;
        QItemSelectionModel selection{&model};
        QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
        // addItem() and removeItem() without arguments act on this selection, which is what the
        // "a" and "r" operations of idReuse rely on.
        fixture() { model.setSelectionModel(&selection); }

        void select(const QStringList &IDs)
        {
            // Clearing first makes each call replace the selection instead of extending it; an
            // empty list leaves nothing selected.
            selection.clear();
            for (const QString &id : IDs)
                selection.select(model.indexByID(id), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            // The current index is set with NoUpdate so that it does not change the selection just
            // made.
            if (!IDs.isEmpty())
                selection.setCurrentIndex(model.indexByID(IDs.last()), QItemSelectionModel::NoUpdate);
        }
        // Physical[0]{Climate[1]{Rivers[5]}, Topography[2]}, Cultural[3]{Customs[4]}
        void buildSample()
        {
            // IDs follow the order of addition, not the depth: Rivers is added last and gets 5
            // although it sits on the third level.
            QStandardItem *physical = model.addItem("Physical");
            QStandardItem *climate = model.addItem("Climate", physical);
            model.addItem("Topography", physical);
            QStandardItem *cultural = model.addItem("Cultural");
            model.addItem("Customs", cultural);
            model.addItem("Rivers", climate);
        }
    };

    // name[ID]{children...}, siblings separated by spaces.
    static QString dump(const worldModel &m, const QStandardItem *parent)
    {
        QStringList parts;
        for (QStandardItem *c : m.children(parent)) {
            QString s = c->text() + '[' + m.itemID(c) + ']';
            // Braces appear only around non-empty child lists, so a leaf prints as name[ID] alone.
            if (c->hasChildren())
                s += '{' + dump(m, c) + '}';
            parts << s;
        }
        return parts.join(' ');
    }
    // Starting at the invisible root makes the top-level entries siblings in the result.
    static QString dump(const worldModel &m) { return dump(m, m.invisibleRootItem()); }

private slots:
    void idReuse_data()
    {
        // "a" adds under the selection, "s<ID>" selects (comma-separated IDs, or
        // nothing), "r" removes the selection.
        QTest::addColumn<QStringList>("ops");
        QTest::addColumn<QString>("tree");
        QTest::newRow("first entry") << QStringList{"a"} << "New item[0]";
        // Removing the only entry frees 0, and the next addition takes 0 again rather than 1.
        QTest::newRow("removed 0 reused") << QStringList{"a", "s0", "r", "s", "a"} << "New item[0]";
        QTest::newRow("under the selection") << QStringList{"a", "s0", "a", "a", "s", "a"}
                                             << "New item[0]{New item[1] New item[2]} New item[3]";
        // Trace: 0 is added at the top, and 1 and 2 are added under it; 1 is removed; with nothing
        // selected the new top-level entry takes the lowest free ID, 1, not 3.
        QTest::newRow("removed child's ID reused") << QStringList{"a", "s0", "a", "a", "s1", "r", "s", "a"}
                                                   << "New item[0]{New item[2]} New item[1]";
        // Trace: 0 at the top with 1 under it, then 2 at the top; removing 0 and 1 together frees
        // both, and the next entry takes 0 and is appended after 2.
        QTest::newRow("parent and child selected")
            << QStringList{"a", "s0", "a", "s", "a", "s0,1", "r", "s", "a"} << "New item[2] New item[0]";
    }
    void idReuse()
    {
        QFETCH(QStringList, ops);
        QFETCH(QString, tree);
        fixture f;
        for (const QString &op : ops) {
            if (op == "a")
                f.model.addItem();
            else if (op == "r")
                f.model.removeItem();
            else if (op[0] == 's')
                f.select(op.mid(1).split(',', Qt::SkipEmptyParts));
        }
        QCOMPARE(dump(f.model), tree);
        // After any removal the selection must be empty.
        QVERIFY(f.model.selectedIndexes().isEmpty() || !ops.contains("r"));
    }

    void addItemTitle()
    {
        fixture f;
        // An empty title falls back to the default name.
        QCOMPARE(f.model.addItem(QString(""))->text(), QStringLiteral("New item"));
        QStandardItem *it = f.model.addItem("Moons");
        QVERIFY(f.model.item(it->row(), World::conflict)); // a full row of five cells
        QCOMPARE(f.model.description(it->index()), QString());
        // The ID is read through a cell of another column, so ID() answers for any cell of the
        // row.
        QCOMPARE(f.model.ID(it->index().siblingAtColumn(World::conflict)), QStringLiteral("1"));
        // With nothing selected, the selected item is the invisible root.
        QCOMPARE(f.model.selectedItem(), f.model.invisibleRootItem());
    }

    void path_data()
    {
        QTest::addColumn<QString>("ID");
        QTest::addColumn<QString>("path");
        // The path names the ancestors only, joined by " > ". A top-level entry has an empty path.
        QTest::newRow("third level") << "5" << "Physical > Climate";
        QTest::newRow("second level") << "1" << "Physical";
        QTest::newRow("category") << "0" << "";
    }
    void path()
    {
        QFETCH(QString, ID);
        QFETCH(QString, path);
        fixture f;
        f.buildSample();
        QCOMPARE(f.model.path(f.model.itemByID(ID)), path);
    }

    void listAll()
    {
        fixture f;
        f.buildSample();
        // Topography loses its name and Customs loses its ID; neither appears in the list below.
        f.model.setData(f.model.indexByID("2"), QString());                         // name cleared
        f.model.setData(f.model.indexByID("4").siblingAtColumn(World::ID), QString()); // ID cleared
        QStringList seen;
        for (const auto &e : f.model.listAll())
            seen << e.name + '|' + e.ID + '|' + e.path;
        // Entries come depth first: Rivers, under Climate, comes before Cultural.
        QCOMPARE(seen, (QStringList{"Physical|0|", "Climate|1|Physical", "Rivers|5|Physical > Climate",
                                    "Cultural|3|"}));
        // An unknown ID gives a null item and an invalid index, not the root.
        QVERIFY(!f.model.itemByID("42"));
        QVERIFY(!f.model.indexByID("42").isValid());
    }

    void drag_data()
    {
        // Row -1 appends under the target.
        QTest::addColumn<QStringList>("dragged"); // IDs, in the order the view passes them
        QTest::addColumn<QString>("target");      // ID, empty for the top level
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("tree");
        // Dropping dragged items takes no account of whether one of them lies below another.
        // Physical is copied with Topography, and Climate is copied with Rivers. Removing the
        // originals then leaves only the copies.
        QTest::newRow("category with its child, appended")
            << QStringList{"0", "1"} << "" << -1 << true
            << "Cultural[3]{Customs[4]} Physical[0]{Topography[2]} Climate[1]{Rivers[5]}";
        // The copies are placed in the order the indexes are passed, so Climate now comes before
        // Physical.
        QTest::newRow("child listed first") << QStringList{"1", "0"} << "" << -1 << true
                                            << "Cultural[3]{Customs[4]} Climate[1]{Rivers[5]} Physical[0]{Topography[2]}";
        QTest::newRow("inserted at a row, order kept")
            << QStringList{"3", "2"} << "" << 0 << true
            << "Cultural[3]{Customs[4]} Topography[2] Physical[0]{Climate[1]{Rivers[5]}}";
        QTest::newRow("into another category") << QStringList{"1"} << "3" << -1 << true
                                               << "Physical[0]{Topography[2]} Cultural[3]{Customs[4] Climate[1]{Rivers[5]}}";
        // A category cannot be dropped under one of its own descendants.
        QTest::newRow("into its own descendant") << QStringList{"0"} << "5" << -1 << false
                                                 << "Physical[0]{Climate[1]{Rivers[5]} Topography[2]} Cultural[3]{Customs[4]}";
        QTest::newRow("onto itself") << QStringList{"3"} << "3" << 0 << false
                                     << "Physical[0]{Climate[1]{Rivers[5]} Topography[2]} Cultural[3]{Customs[4]}";
    }
    void drag()
    {
        QFETCH(QStringList, dragged);
        QFETCH(QString, target);
        QFETCH(int, row);
        QFETCH(bool, accepted);
        QFETCH(QString, tree);
        fixture f;
        f.buildSample();
        QModelIndexList indexes;
        QList<QPersistentModelIndex> originals;
        // Persistent indexes follow the originals as the drop inserts rows in front of them.
        for (const QString &id : dragged) {
            indexes << f.model.indexByID(id);
            originals << indexes.last();
        }
        std::unique_ptr<QMimeData> mime(f.model.mimeData(indexes));
        QVERIFY(mime->hasFormat(QStringLiteral("application/x.tavrin.worldmodel")));
        // The format carries no bytes. foreignPayloadRefused shows that a payload of this format
        // not made by mimeData() is refused.
        QCOMPARE(mime->data(QStringLiteral("application/x.tavrin.worldmodel")), QByteArray());
        const QModelIndex parent = target.isEmpty() ? QModelIndex() : f.model.indexByID(target);
        QCOMPARE(f.model.canDropMimeData(mime.get(), Qt::MoveAction, row, 0, parent), accepted);
        // canDropMimeData and dropMimeData must agree on every row.
        QCOMPARE(f.model.dropMimeData(mime.get(), Qt::MoveAction, row, 0, parent), accepted);
        if (accepted) {
            // What the view does after a successful move.
            for (const QPersistentModelIndex &o : originals) {
                // An original can already be gone: removing Physical's original also removes
                // Climate's, so its persistent index turns invalid.
                if (o.isValid())
                    f.model.removeRow(o.row(), o.parent());
            }
        }
        QCOMPARE(dump(f.model), tree);
    }

    void foreignPayloadRefused()
    {
        fixture f;
        f.buildSample();
        QMimeData other;
        other.setData(QStringLiteral("application/x.tavrin.worldmodel"), QByteArray());
        QVERIFY(!f.model.dropMimeData(&other, Qt::MoveAction, -1, 0, QModelIndex()));
        // An IgnoreAction drop is accepted even for a foreign payload, as there is nothing to
        // move.
        QVERIFY(f.model.dropMimeData(&other, Qt::IgnoreAction, -1, 0, QModelIndex()));
        QCOMPARE(f.model.mimeTypes(), QStringList{"application/x.tavrin.worldmodel"});
    }

    void fantasySet_data()
    {
        QTest::addColumn<bool>("underSelection");
        QTest::newRow("empty world") << false;
        QTest::newRow("under the selected entry") << true;
    }
    void fantasySet()
    {
        QFETCH(bool, underSelection);
        // A whole MainWindow is built because the template is reached through a menu of the world
        // panel's empty-data button.
        MainWindow mw;
        QAbstractItemModelTester tester(mw.session()->models().mdlWorld, QAbstractItemModelTester::FailureReportingMode::QtTest);
        worldModel *m = mw.session()->models().mdlWorld;
        if (underSelection) {
            m->addItem("Home");
            // Setting the view's current index is what makes the template land under Home in the
            // checks below.
            mw.world()->treeWorld()->setCurrentIndex(m->indexByID("0"));
        }
        QMenu *menu = mw.world()->btnWorldEmptyData()->menu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Fantasy world building"));
        menu->actions()[0]->trigger();

        const QStandardItem *top = underSelection ? m->itemByID("0") : m->invisibleRootItem();
        const auto cats = m->children(top);
        // The 5 categories hold 35 entries between them, so the template adds 40 IDs.
        QCOMPARE(cats.size(), 5);
        QStringList names;
        int children = 0;
        for (QStandardItem *c : cats) {
            names << c->text();
            children += c->rowCount();
            for (QStandardItem *leaf : m->children(c))
                QVERIFY(!leaf->hasChildren());
        }
        QCOMPARE(names, (QStringList{"Physical", "Cultural", "Magic system", "Important places", "Important objects"}));
        QCOMPARE(children, 35);
        QCOMPARE(m->children(cats[2]).last()->text(), QStringLiteral("Magical races"));
        QStringList ids;
        for (const auto &e : m->listAll())
            ids << e.ID;
        QStringList expected;
        // IDs run depth first without gaps: 0 to 39 for an empty world. Under Home, which takes 0,
        // they run 0 to 40.
        for (int i = 0; i < (underSelection ? 41 : 40); ++i)
            expected << QString::number(i);
        QCOMPARE(ids, expected);
        // The second category is shown expanded after the template is added.
        QVERIFY(mw.world()->treeWorld()->isExpanded(cats[1]->index()));
    }

    void presentation()
    {
        fixture f;
        f.buildSample();
        // The expected heights are relative to the application font: categories get 12 pixels
        // more, second-level entries 6 more.
        const int fh = QFontMetrics(QGuiApplication::font()).height();
        const QModelIndex cat = f.model.indexByID("0");
        QCOMPARE(cat.data(Qt::BackgroundRole).value<QBrush>().color().name(), S::highlightLight());
        QCOMPARE(cat.data(Qt::ForegroundRole).value<QBrush>().color().name(), S::highlightedTextDark());
        QCOMPARE(cat.data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
        QVERIFY(cat.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(cat.data(Qt::SizeHintRole).toSize().height(), fh + 12);
        const QModelIndex sub = f.model.indexByID("1");
        QVERIFY(!sub.data(Qt::BackgroundRole).isValid());
        QVERIFY(!sub.data(Qt::TextAlignmentRole).isValid());
        QVERIFY(sub.data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(sub.data(Qt::SizeHintRole).toSize().height(), fh + 6);
        const QModelIndex deep = f.model.indexByID("5");
        // Third-level entries return no font or size hint, so the view's defaults apply.
        QVERIFY(!deep.data(Qt::FontRole).isValid());
        QVERIFY(!deep.data(Qt::SizeHintRole).isValid());
        QCOMPARE(deep.data().toString(), QStringLiteral("Rivers"));
    }
};

QTEST_MAIN(tst_worldModel)
#include "tst_worldModel.moc"
