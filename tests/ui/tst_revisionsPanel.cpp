// The revisions panel: ages, the list newest first with entries of one
// second kept apart, the comparison shown with every piece as text, restore
// (which keeps the text it replaces whatever the settings), delete, clear
// all (after a question), the display options and their stored state.
#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/panels/revisionsPanel.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

class tst_revisionsPanel : public QObject
{
    Q_OBJECT

    outlineModel *model = nullptr;
    revisionsPanel *panel = nullptr;
    QList<dialogs::messageRequest> questions;
    QMessageBox::StandardButton answer = QMessageBox::No;

    outlineItem *addText(const QString &title, const QString &text)
    {
        auto *item = new outlineItem(model, title, "md");
        model->appendItem(item);
        model->setData(item->index(Outline::text), text);
        return item;
    }
    // Makes the row standing for the entry at `position` current.
    bool selectPosition(int position)
    {
        for (int row = 0; row < panel->list()->count(); ++row) {
            panel->list()->setCurrentRow(row);
            if (panel->currentRevisionPosition() == position)
                return true;
        }
        return false;
    }
    static QStringList texts(const outlineItem *item)
    {
        QStringList out;
        for (const auto &r : item->revisions())
            out << r.text;
        return out;
    }

private slots:
    void init()
    {
        projectSettings::instance()->reset();
        projectSettings::instance()->initDefaultValues();
        model = new outlineModel(this);
        panel = new revisionsPanel;
        panel->setModel(model);
        questions.clear();
        dialogs::setMessageHandler([this](const dialogs::messageRequest &r) {
            questions << r;
            return answer;
        });
    }
    void cleanup()
    {
        delete panel;
        delete model;
        dialogs::setMessageHandler(nullptr);
    }

    void readableDelta_data()
    {
        QTest::addColumn<qint64>("age");
        QTest::addColumn<QString>("expected");
        QTest::newRow("just now") << qint64(0) << "0 seconds ago";
        QTest::newRow("one minute") << qint64(60) << "60 seconds ago";
        QTest::newRow("90 seconds") << qint64(90) << "1 minutes ago";
        QTest::newRow("exactly 60 minutes") << qint64(3600) << "60 minutes ago";
        QTest::newRow("90 minutes") << qint64(5400) << "1 hours ago";
        QTest::newRow("23 hours") << qint64(23 * 3600) << "23 hours ago";
        QTest::newRow("25 hours") << qint64(25 * 3600) << "1 day ago";
        QTest::newRow("49 hours") << qint64(49 * 3600) << "2 days ago";
        QTest::newRow("30 days") << qint64(30 * 86400) << "30 days ago";
        QTest::newRow("31 days") << qint64(31 * 86400) << "1 months ago";
        QTest::newRow("365 days") << qint64(365 * 86400) << "11 months ago";
        QTest::newRow("366 days") << qint64(366 * 86400) << "1 years ago";
        QTest::newRow("from the future") << qint64(-50) << "0 seconds ago";
    }
    void readableDelta()
    {
        QFETCH(qint64, age);
        QFETCH(QString, expected);
        const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000);
        QCOMPARE(revisionsPanel::readableDelta(now.addSecs(-age), now), expected);
    }

    // Two entries of one second are two rows: each shows its own text and
    // Delete removes that one only.
    void entriesOfOneSecond()
    {
        outlineItem *s = addText("S", "now");
        const qint64 t = QDateTime::currentSecsSinceEpoch() - 30;
        s->appendRevision(t - 100, "oldest");
        s->appendRevision(t, "first of the second");
        s->appendRevision(t, "second of the second");
        panel->setCurrentModelIndex(s->index());
        QCOMPARE(panel->list()->count(), 3);
        // Newest first; of one second the later entry first.
        panel->list()->setCurrentRow(0);
        QCOMPARE(panel->currentRevisionPosition(), 2);
        panel->list()->setCurrentRow(2);
        QCOMPARE(panel->currentRevisionPosition(), 0);

        panel->showAncientVersionAction()->setChecked(true);
        QVERIFY(selectPosition(1));
        QCOMPARE(panel->view()->toPlainText(), QString("first of the second"));
        QVERIFY(selectPosition(2));
        QCOMPARE(panel->view()->toPlainText(), QString("second of the second"));

        QVERIFY(selectPosition(1));
        panel->deleteButton()->click();
        QCOMPARE(texts(s), QStringList({"oldest", "second of the second"}));
        QCOMPARE(panel->list()->count(), 2);
    }

    // Restoring keeps the replaced text as a revision whatever the settings
    // say, and the thinning never takes it away.
    void restoreKeepsReplacedText_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<bool>("smartremove");
        QTest::newRow("keep, smart remove") << true << true;
        QTest::newRow("keep, no thinning") << true << false;
        QTest::newRow("not keeping") << false << false;
    }
    void restoreKeepsReplacedText()
    {
        QFETCH(bool, keep);
        QFETCH(bool, smartremove);
        projectSettings::instance()->setKeepRevisions(keep);
        projectSettings::instance()->setSmartRemove(smartremove);

        outlineItem *s = addText("S", "current words");
        // A revision kept seconds ago: the thinning keeps one per minute.
        s->appendRevision(QDateTime::currentSecsSinceEpoch() - 5, "recent words");
        s->appendRevision(QDateTime::currentSecsSinceEpoch() - 3000, "old words");
        panel->setCurrentModelIndex(s->index());
        // Typed words not yet written back reach the model before the restore.
        connect(panel, &revisionsPanel::writeBackRequested, this,
                [&] { model->setData(s->index(Outline::text), "current words, typed"); });

        QVERIFY(selectPosition(1));
        panel->restoreButton()->click();
        QCOMPARE(s->text(), QString("old words"));
        QVERIFY2(texts(s).contains("current words, typed"), qPrintable(texts(s).join('|')));

        // The next edit thins the list again: the replaced text stays.
        disconnect(panel, &revisionsPanel::writeBackRequested, this, nullptr);
        model->setData(s->index(Outline::text), "edited after");
        QVERIFY2(texts(s).contains("current words, typed"), qPrintable(texts(s).join('|')));
        // It is listed, so the restore can be undone.
        panel->update();
        QVERIFY(selectPosition(texts(s).indexOf("current words, typed")));
    }

    // The item is held by a persistent index: rows moving around it never
    // send a restore into another item.
    void restoreFollowsItsItem()
    {
        outlineItem *a = addText("A", "a now");
        outlineItem *b = addText("B", "b now");
        b->appendRevision(QDateTime::currentSecsSinceEpoch() - 100, "b before");
        panel->setCurrentModelIndex(b->index());
        QVERIFY(selectPosition(0));
        auto *c = new outlineItem(model, "C", "md");
        model->insertItem(c, 0);
        QCOMPARE(a->row(), 1); // B's old row is A's now
        panel->restoreButton()->click();
        QCOMPARE(b->text(), QString("b before"));
        QCOMPARE(a->text(), QString("a now"));

        // Once B is gone, nothing is restored anywhere.
        b->appendRevision(QDateTime::currentSecsSinceEpoch() - 50, "b again");
        panel->update();
        QVERIFY(selectPosition(b->revisions().size() - 1));
        model->removeIndex(b->index());
        panel->restoreButton()->click();
        QCOMPARE(a->text(), QString("a now"));
        QCOMPARE(c->text(), QString());
    }

    // A row whose entry went away (thinned, deleted elsewhere) acts on
    // nothing, and its comparison is no longer shown.
    void goneEntry()
    {
        outlineItem *s = addText("S", "now");
        s->appendRevision(QDateTime::currentSecsSinceEpoch() - 100, "kept");
        s->appendRevision(QDateTime::currentSecsSinceEpoch() - 50, "gone soon");
        panel->setCurrentModelIndex(s->index());
        QVERIFY(selectPosition(1));
        QVERIFY(!panel->view()->toPlainText().isEmpty());
        s->deleteRevisionAt(1);
        panel->deleteButton()->click();
        QCOMPARE(texts(s), QStringList({"kept"}));
        QCOMPARE(panel->list()->count(), 1);
        QVERIFY(panel->view()->toPlainText().isEmpty());
        QVERIFY(!panel->restoreButton()->isEnabled());
    }

    // Markup and ampersands of the texts are shown as typed.
    void comparisonShowsText()
    {
        outlineItem *s = addText("S", "Intro\n<b>bold</b> & y < z");
        s->appendRevision(QDateTime::currentSecsSinceEpoch() - 100, "Intro\n<b>bold</b> & x < z");
        panel->setCurrentModelIndex(s->index());
        QVERIFY(selectPosition(0));
        const QString shown = panel->view()->toPlainText();
        QVERIFY2(shown.contains("<b>bold</b> & xy < z"), qPrintable(shown));
        QVERIFY2(shown.contains("Line 1:"), qPrintable(shown));
        QVERIFY(!shown.contains("Intro"));
        panel->modificationsOnlyAction()->setChecked(false);
        QVERIFY(panel->view()->toPlainText().startsWith("Intro"));
        panel->showAncientVersionAction()->setChecked(true);
        QCOMPARE(panel->view()->toPlainText(), QString("Intro\n<b>bold</b> & x < z"));
    }

    // Clearing every revision cannot be undone: it asks first.
    void clearAllAsks_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<int>("left");
        QTest::newRow("no") << int(QMessageBox::No) << 2;
        QTest::newRow("yes") << int(QMessageBox::Yes) << 0;
    }
    void clearAllAsks()
    {
        QFETCH(int, reply);
        QFETCH(int, left);
        answer = QMessageBox::StandardButton(reply);
        outlineItem *s = addText("S", "now");
        s->appendRevision(QDateTime::currentSecsSinceEpoch() - 100, "one");
        s->appendRevision(QDateTime::currentSecsSinceEpoch() - 50, "two");
        panel->setCurrentModelIndex(s->index());
        QVERIFY(selectPosition(0));
        panel->clearAll();
        QCOMPARE(questions.size(), 1);
        QCOMPARE(questions.first().icon, QMessageBox::Question);
        QCOMPARE(questions.first().defaultButton, QMessageBox::No);
        QCOMPARE(s->revisions().size(), left);
        QCOMPARE(panel->list()->count(), left);
        QCOMPARE(panel->deleteButton()->isEnabled(), left > 0);
    }

    void deletingTheLastRevision()
    {
        outlineItem *s = addText("S", "now");
        s->appendRevision(QDateTime::currentSecsSinceEpoch() - 100, "only");
        panel->setCurrentModelIndex(s->index());
        QVERIFY(selectPosition(0));
        QVERIFY(panel->restoreButton()->isEnabled());
        panel->deleteButton()->click();
        QCOMPARE(panel->list()->count(), 0);
        QVERIFY(!panel->restoreButton()->isEnabled());
        QVERIFY(!panel->deleteButton()->isEnabled());
    }

    // A new revision of the item shown refreshes the list after a pause;
    // another item's does not.
    void refreshesAfterChanges()
    {
        projectSettings::instance()->setSmartRemove(false);
        outlineItem *s = addText("S", "one");
        outlineItem *other = addText("O", "other");
        panel->setCurrentModelIndex(s->index());
        QCOMPARE(panel->list()->count(), 0);
        model->setData(other->index(Outline::text), "other changed");
        model->setData(s->index(Outline::text), "two");
        QTRY_COMPARE(panel->list()->count(), 1);
        model->setData(other->index(Outline::text), "other again");
        QTest::qWait(700);
        QCOMPARE(panel->list()->count(), 1);
    }

    void options()
    {
        QVERIFY(panel->showModificationsAction()->isChecked());
        QVERIFY(panel->modificationsOnlyAction()->isChecked());
        panel->showAncientVersionAction()->setChecked(true);
        QVERIFY(!panel->showModificationsAction()->isChecked());
        QVERIFY(!panel->showSpacesAction()->isEnabled());
        QVERIFY(!panel->modificationsOnlyAction()->isEnabled());
        QCOMPARE(panel->saveState().toList(), QVariantList({false, true, false, true}));

        // As the settings store gives them back.
        panel->restoreState(QVariantList{"true", "false", "true", "false"});
        QCOMPARE(panel->saveState().toList(), QVariantList({true, false, true, false}));
        QVERIFY(panel->showSpacesAction()->isEnabled());
        // Both views on (or off) cannot be: the comparison wins.
        panel->restoreState(QVariantList{false, false, false, true});
        QCOMPARE(panel->saveState().toList(), QVariantList({true, false, false, true}));
        // Anything but four values is ignored.
        panel->restoreState(QVariantList{false});
        QCOMPARE(panel->saveState().toList(), QVariantList({true, false, false, true}));
    }
};

QTEST_MAIN(tst_revisionsPanel)
#include "tst_revisionsPanel.moc"
