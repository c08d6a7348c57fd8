// The settings window on a copy of the demo project: each page reached by its
// number, controls storing what they stand for (with the saving group's empty
// delays, the revision counts and the max width), the question before
// revisions are dropped, labels added and removed with the items following,
// background pictures added, the editor settings reaching an open scene, and
// the themes of the full-screen editor listed, created, deleted (after a
// question) and edited with their preview.
#include "core/base/enums.h"
#include "core/base/functions.h"
#include "ui/window/mainwindow.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "core/settings/projectSettings.h"
#include "ui/settings/settingsWindow.h"
#include "ui/base/dialogs.h"
#include "ui/pages/editorPage.h"
#include "ui/editors/editorWidget.h"
#include "ui/editors/mainEditor.h"
#include "core/settings/themeValues.h"
#include "ui/views/MDEditView.h"
#include "ui/views/outlineView.h"
#include "ui/views/treeView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <limits>

class tst_settingsWindow : public QObject
{
    Q_OBJECT

    QTemporaryDir store;
    QTemporaryDir *dir = nullptr;
    MainWindow *mw = nullptr;
    QList<dialogs::messageRequest> messages;
    QMessageBox::StandardButton answer = QMessageBox::No;
    QString chosenFile;
    QColor chosenColor;

    settingsWindow *window() const { return mw->findChild<settingsWindow *>(); }
    template<typename T> T *control(const char *name) const
    {
        T *found = window()->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning("no control %s", name);
        return found;
    }
    outlineModel *outline() const { return mw->session()->models().mdlOutline; }
    QStandardItemModel *labels() const { return mw->session()->models().mdlLabels; }
    // Closes the window and opens it again on `tab`: it reads every value anew.
    void reopen(int tab = -1)
    {
        delete window();
        mw->settingsWindow(tab);
        QVERIFY(window());
    }
    static QString backgrounds() { return writablePath(QStringLiteral("resources/backgrounds")); }
    static QString themes() { return writablePath(QStringLiteral("resources/themes")); }
    // A theme file of the writable folder holding these keys.
    static QString writeTheme(const QString &name, const QVariantMap &values)
    {
        QDir().mkpath(themes());
        const QString path = QDir(themes()).filePath(name);
        QSettings file(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            file.setValue(it.key(), it.value());
        return path;
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        dialogs::setMessageHandler([this](const dialogs::messageRequest &r) {
            messages << r;
            return answer;
        });
        dialogs::setFileHandler([this](const dialogs::fileRequest &) { return chosenFile; });
        dialogs::setColorHandler([this](const dialogs::colorRequest &) { return chosenColor; });
    }
    void init()
    {
        QSettings().clear();
        messages.clear();
        answer = QMessageBox::No;
        chosenFile.clear();
        chosenColor = QColor();
        QDir(backgrounds()).removeRecursively();
        QDir(themes()).removeRecursively();
        dir = new QTemporaryDir;
        QVERIFY(QFile::copy(QStringLiteral(NARRIX_SOURCE_DIR "/sample-projects/The Salt Archive.tvr"),
                            dir->filePath("Salt.tvr")));
        QFile::setPermissions(dir->filePath("Salt.tvr"), QFile::ReadOwner | QFile::WriteOwner);
        mw = new MainWindow;
        mw->show();
        QVERIFY(QTest::qWaitForWindowExposed(mw));
        QVERIFY(mw->session()->loadProject(dir->filePath("Salt.tvr")));
        mw->settingsWindow(-1);
        QVERIFY(window());
    }
    void cleanup()
    {
        delete mw;
        mw = nullptr;
        delete dir;
        dir = nullptr;
    }
    void cleanupTestCase()
    {
        dialogs::setMessageHandler(nullptr);
        dialogs::setFileHandler(nullptr);
        dialogs::setColorHandler(nullptr);
    }

    // The menu entries and setTab share the page numbers; the Labels… and
    // Status… entries of the main window open their pages.
    void pagesByNumber_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shownControl");
        QTest::newRow("general") << 0 << "cmbStyle";
        QTest::newRow("revisions") << 1 << "chkRevisionsKeep";
        QTest::newRow("views") << 2 << "tabViews";
        QTest::newRow("labels") << 3 << "lstLabels";
        QTest::newRow("status") << 4 << "lstStatus";
        QTest::newRow("fullscreen") << 5 << "pageFullscreen";
    }
    void pagesByNumber()
    {
        QFETCH(int, page);
        QFETCH(QString, shownControl);
        reopen(page);
        auto *stack = control<QStackedWidget>("stack");
        QCOMPARE(stack->currentIndex(), page);
        QCOMPARE(window()->findChild<QListWidget *>("lstMenu")->currentRow(), page);
        QWidget *shown = window()->findChild<QWidget *>(shownControl);
        QVERIFY(shown);
        QVERIFY(stack->currentWidget()->isAncestorOf(shown) || stack->currentWidget() == shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(window()->windowTitle(), QString("Settings"));
    }

    // Every change applies at once; the window has a Close button.
    void closeButton()
    {
        reopen(0);
        window()->show();
        auto *buttons = window()->findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QPushButton *close = buttons->button(QDialogButtonBox::Close);
        QVERIFY(close && close->isVisible());
        close->click();
        QVERIFY(!window()->isVisible());
    }

    // The saving group: an empty or zero delay becomes 1 as the field is left,
    // and all six values are stored together; the timers take the delays.
    void savingDelays_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored");
        QTest::newRow("emptied minutes") << "txtAutoSave" << "autoSaveDelay" << "" << 1;
        QTest::newRow("zero minutes") << "txtAutoSave" << "autoSaveDelay" << "0" << 1;
        QTest::newRow("minutes") << "txtAutoSave" << "autoSaveDelay" << "12" << 12;
        QTest::newRow("emptied seconds") << "txtAutoSaveNoChanges" << "autoSaveNoChangesDelay" << "" << 1;
        QTest::newRow("seconds") << "txtAutoSaveNoChanges" << "autoSaveNoChangesDelay" << "999" << 999;
    }
    void savingDelays()
    {
        QFETCH(QString, field);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(int, stored);
        auto *line = control<QLineEdit>(qPrintable(field));
        line->setFocus();
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Delete);
        QTest::keyClicks(line, typed);
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(line->text(), QString::number(stored));
        const projectSettings *settings = projectSettings::instance();
        QCOMPARE(key == "autoSaveDelay" ? settings->autoSaveDelay() : settings->autoSaveNoChangesDelay(), stored);
        // The session's timers follow the delays.
        if (key == "autoSaveDelay")
            QCOMPARE(mw->session()->saveTimer()->interval(), stored * 60 * 1000);
        else
            QCOMPARE(mw->session()->saveTimerNoChanges()->interval(), stored * 1000);
        reopen();
        QCOMPARE(control<QLineEdit>(qPrintable(field))->text(), QString::number(stored));
    }

    // Check boxes of the saving group store with the rest; a delay that is
    // still empty is made 1 then, not stored as 0.
    void savingChecksStoreTheGroup()
    {
        auto *delay = control<QLineEdit>("txtAutoSave");
        delay->clear();
        auto *zip = control<QCheckBox>("chkSaveToZip");
        const bool zipped = zip->isChecked();
        zip->click();
        QCOMPARE(projectSettings::instance()->saveToZip(), !zipped);
        QCOMPARE(delay->text(), QString("1"));
        QCOMPARE(projectSettings::instance()->autoSaveDelay(), 1);
    }

    // The count shown is the period divided by the stored spacing, rounded:
    // every count from 1 to 999 comes back as itself for every period.
    void revisionCountsComeBack()
    {
        for (double period : {60.0, 600.0, 3600.0, 86400.0, 604800.0}) {
            for (int count = 1; count <= 999; ++count) {
                if (settingsWindow::revisionCount(period, period / count) != count)
                    QFAIL(qPrintable(QString("%1 per %2 s shows %3").arg(count).arg(period).arg(
                        settingsWindow::revisionCount(period, period / count))));
            }
        }
    }
    void revisionCountOfOddSpacings_data()
    {
        QTest::addColumn<double>("period");
        QTest::addColumn<double>("spacing");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<int>("count");
        QTest::newRow("missing rule") << 60.0 << 0.0 << true << 1;
        QTest::newRow("zero spacing") << 60.0 << 0.0 << false << 1;
        QTest::newRow("negative spacing") << 60.0 << -5.0 << false << 1;
        QTest::newRow("not a number") << 60.0 << std::nan("") << false << 1;
        QTest::newRow("infinite spacing") << 60.0 << std::numeric_limits<double>::infinity() << false << 1;
        QTest::newRow("tiny spacing") << 60.0 << 0.0001 << false << 999;
        QTest::newRow("spacing over the period") << 60.0 << 600.0 << false << 1;
        QTest::newRow("29 per minute") << 60.0 << 60.0 / 29 << false << 29;
    }
    void revisionCountOfOddSpacings()
    {
        QFETCH(double, period);
        QFETCH(double, spacing);
        QFETCH(bool, missing);
        QFETCH(int, count);
        QCOMPARE(settingsWindow::revisionCount(period, missing ? std::nullopt : std::optional<double>(spacing)), count);
    }

    // A spin box stores period / count for its rule and the reopened window
    // shows the same count.
    void revisionSpinStoresSpacing_data()
    {
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("hasLimit");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<double>("spacing");
        QTest::newRow("2 per minute") << 0 << 2 << true << qint64(600) << 30.0;
        QTest::newRow("29 per minute") << 0 << 29 << true << qint64(600) << 60.0 / 29;
        QTest::newRow("3 per 10 minutes") << 1 << 3 << true << qint64(3600) << 200.0;
        QTest::newRow("7 per week") << 4 << 7 << false << qint64(0) << 86400.0;
    }
    void revisionSpinStoresSpacing()
    {
        QFETCH(int, rule);
        QFETCH(int, count);
        QFETCH(bool, hasLimit);
        QFETCH(qint64, limit);
        QFETCH(double, spacing);
        control<QSpinBox>(qPrintable(QString("spnRevisions%1").arg(rule)))->setValue(count);
        const std::optional<qint64> wanted = hasLimit ? std::optional<qint64>(limit) : std::nullopt;
        bool found = false;
        for (const revisionRule &r : projectSettings::instance()->revisionRules()) {
            if (r.limit == wanted) {
                QCOMPARE(r.spacing, spacing);
                found = true;
            }
        }
        QVERIFY(found);
        reopen(settingsWindow::Revisions);
        QCOMPARE(control<QSpinBox>(qPrintable(QString("spnRevisions%1").arg(rule)))->value(), count);
    }

    // Turning "Keep revisions" off would drop the demo's earlier versions at
    // the next save: it asks, and a "No" leaves everything as it was.
    void droppingRevisionsAsksFirst_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no") << int(QMessageBox::No) << true;
        QTest::newRow("yes") << int(QMessageBox::Yes) << false;
    }
    void droppingRevisionsAsksFirst()
    {
        QFETCH(int, reply);
        QFETCH(bool, kept);
        QVERIFY(projectSettings::instance()->keepRevisions());
        auto *keep = control<QCheckBox>("chkRevisionsKeep");
        QVERIFY(keep->isChecked());
        answer = QMessageBox::StandardButton(reply);
        keep->click();
        QCOMPARE(messages.size(), 1);
        QCOMPARE(projectSettings::instance()->keepRevisions(), kept);
        QCOMPARE(keep->isChecked(), kept);
        QCOMPARE(control<QGroupBox>("chkRevisionRemove")->isEnabled(), kept);

        // Turning it on again never asks.
        messages.clear();
        if (!kept) {
            keep->click();
            QVERIFY(messages.isEmpty());
            QVERIFY(projectSettings::instance()->keepRevisions());
        }
    }

    // Unchecking "Max width" stores 0; checking it again stores the spin
    // box's value, 500 when nothing else was chosen.
    void maxWidth()
    {
        textEditorSettings editor = projectSettings::instance()->textEditor();
        editor.maxWidth = 0;
        projectSettings::instance()->setTextEditor(editor);
        reopen(settingsWindow::Views);
        auto *on = control<QCheckBox>("chkEditorMaxWidth");
        auto *width = control<QSpinBox>("spnEditorMaxWidth");
        QVERIFY(!on->isChecked());
        QCOMPARE(width->value(), 500);
        on->setChecked(true);
        QCOMPARE(projectSettings::instance()->textEditor().maxWidth, 500);
        width->setValue(640);
        QCOMPARE(projectSettings::instance()->textEditor().maxWidth, 640);
        on->setChecked(false);
        QCOMPARE(projectSettings::instance()->textEditor().maxWidth, 0);
    }

    // Controls of the views page and the value each stores, as the project
    // file holds it.
    void viewControlsStore_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QVariant>("stored");
        QTest::newRow("single spacing") << "cmbEditorLineSpacing" << 0 << "textEditor/lineSpacing" << QVariant(100);
        QTest::newRow("double spacing") << "cmbEditorLineSpacing" << 2 << "textEditor/lineSpacing" << QVariant(200);
        QTest::newRow("focus on sentences") << "cmbEditorFocusMode" << 1 << "textEditor/focusMode" << QVariant("sentence");
        QTest::newRow("no focus mode") << "cmbEditorFocusMode" << 0 << "textEditor/focusMode" << QVariant(false);
        QTest::newRow("justified") << "cmbEditorAlignment" << 3 << "textEditor/textAlignment" << QVariant(3);
        QTest::newRow("tree icons by label") << "cmbTreeIcon" << 2 << "viewSettings/Tree/Icon" << QVariant("Label");
        QTest::newRow("card borders by compile") << "cmbCorkBorder" << 4 << "viewSettings/Cork/Border"
                                                 << QVariant("Compile");
    }
    void viewControlsStore()
    {
        QFETCH(QString, name);
        QFETCH(int, index);
        QFETCH(QString, path);
        QFETCH(QVariant, stored);
        auto *box = control<QComboBox>(qPrintable(name));
        // Start from another entry, so that choosing `index` is a change.
        box->setCurrentIndex(index == 0 ? 1 : 0);
        box->setCurrentIndex(index);
        QJsonValue value = QJsonDocument::fromJson(projectSettings::instance()->save().toUtf8()).object();
        for (const QString &key : path.split('/'))
            value = value.toObject().value(key);
        QCOMPARE(value, QJsonValue::fromVariant(stored));
    }

    // The views follow what the controls store: the tree's icon size, the
    // outline tables' columns.
    void viewsFollowTheControls()
    {
        reopen(settingsWindow::Views);
        control<QSlider>("sldTreeIconSize")->setValue(40);
        QCOMPARE(mw->editorTab()->treeRedacOutline()->iconSize(), QSize(40, 40));
        auto *goal = control<QCheckBox>("chkOutlineGoal");
        const bool shown = goal->isChecked();
        goal->click();
        int tables = 0;
        for (outlineView *table : mw->findChildren<outlineView *>()) {
            if (!table->model())
                continue;
            QCOMPARE(table->isColumnHidden(Outline::goal), shown);
            ++tables;
        }
        QVERIFY(tables > 0);
    }

    // A proportional spacing keeps its own value; a stored value that is
    // none of the named ones comes back as "Proportional".
    void proportionalLineSpacing()
    {
        auto *spacing = control<QComboBox>("cmbEditorLineSpacing");
        auto *value = control<QSpinBox>("spnEditorLineSpacing");
        spacing->setCurrentIndex(3);
        QVERIFY(value->isEnabled());
        value->setValue(130);
        QCOMPARE(projectSettings::instance()->textEditor().lineSpacing, 130);
        reopen(settingsWindow::Views);
        QCOMPARE(control<QComboBox>("cmbEditorLineSpacing")->currentIndex(), 3);
        QCOMPARE(control<QSpinBox>("spnEditorLineSpacing")->value(), 130);
    }

    // A new editor font reaches a scene open in the editor after the short
    // pause of the live preview.
    void editorFontReachesTheOpenScene()
    {
        mw->tabMain()->setCurrentIndex(MainWindow::TabRedac);
        outlineItem *scene = nullptr;
        std::function<void(abstractItem *)> findText = [&](abstractItem *item) {
            for (abstractItem *child : item->children()) {
                if (!scene && !static_cast<outlineItem *>(child)->isFolder())
                    scene = static_cast<outlineItem *>(child);
                findText(child);
            }
        };
        findText(outline()->rootItem);
        QVERIFY(scene);
        mw->editorTab()->mainEditor()->setCurrentModelIndex(scene->index());
        MDEditView *editor = mw->editorTab()->mainEditor()->currentEditor()->textEditor();
        QVERIFY(editor);
        QVERIFY(!editor->styleSheet().contains("font-size: 37pt"));
        control<QSpinBox>("spnEditorFontSize")->setValue(37);
        QFont stored;
        stored.fromString(projectSettings::instance()->textEditor().font);
        QCOMPARE(stored.pointSize(), 37);
        QTRY_VERIFY(editor->styleSheet().contains("font-size: 37pt"));
    }

    // A label added on the page is offered at once in the views' label menu;
    // removing labels renumbers the items so none moves onto another label.
    void labelsAddedAndRemoved()
    {
        reopen(settingsWindow::Labels);
        const int before = labels()->rowCount();
        QVERIFY(before >= 3);
        control<QPushButton>("btnLabelAdd")->click();
        QCOMPARE(labels()->rowCount(), before + 1);
        QCOMPARE(labels()->item(before)->text(), QString("New label"));

        treeView *tree = mw->editorTab()->treeRedacOutline();
        tree->setCurrentIndex(outline()->index(0, 0, QModelIndex()));
        QMenu *menu = tree->makePopupMenu(tree->visualRect(tree->currentIndex()).center());
        QStringList offered;
        for (QAction *a : menu->actions()) {
            if (a->menu() && a->text() == "Set Label") {
                for (QAction *l : a->menu()->actions())
                    offered << l->text();
            }
        }
        QVERIFY(offered.contains("New label"));

        // An item on the last label and one on label 1; label 1 is removed.
        auto *onFirst = static_cast<outlineItem *>(outline()->rootItem->child(0));
        auto *onLast = static_cast<outlineItem *>(outline()->rootItem->child(1));
        outline()->setData(onFirst->index(Outline::label), 1);
        outline()->setData(onLast->index(Outline::label), before);
        const QString lastName = labels()->item(before)->text();
        auto *list = control<QListView>("lstLabels");
        list->selectionModel()->select(labels()->index(1, 0), QItemSelectionModel::ClearAndSelect);
        control<QPushButton>("btnLabelRemove")->click();
        QCOMPARE(labels()->rowCount(), before);
        QCOMPARE(toInt(onFirst->data(Outline::label)), 0);
        QCOMPARE(toInt(onLast->data(Outline::label)), before - 1);
        QCOMPARE(labels()->item(toInt(onLast->data(Outline::label)))->text(), lastName);
    }

    // The colour button gives the clicked label a 32 by 32 swatch.
    void labelColor()
    {
        reopen(settingsWindow::Labels);
        auto *list = control<QListView>("lstLabels");
        auto *button = control<QPushButton>("btnLabelColor");
        QVERIFY(!button->isEnabled());
        const QRect rect = list->visualRect(labels()->index(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        QVERIFY(button->isEnabled());
        chosenColor = QColor("#123456");
        button->click();
        QCOMPARE(iconColor(labels()->item(1)->icon()), QColor("#123456"));
    }

    // Adding a cork background: a picture is copied into the writable folder
    // and stored by name; a file that is no picture is refused with a warning
    // and the stored background stays.
    void corkBackgroundAdded_data()
    {
        QTest::addColumn<bool>("picture");
        QTest::newRow("picture") << true;
        QTest::newRow("not a picture") << false;
    }
    void corkBackgroundAdded()
    {
        QFETCH(bool, picture);
        projectSettings::instance()->setCorkBackgroundImage("");
        reopen(settingsWindow::Views);
        chosenFile = dir->filePath("paper.png");
        if (picture) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::darkYellow);
            QVERIFY(image.save(chosenFile));
        } else {
            QFile junk(chosenFile);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("not a picture");
        }
        auto *box = control<QComboBox>("cmbCorkImage");
        QVERIFY(box->count() >= 2);
        QCOMPARE(box->itemData(0).toString(), QString());
        emit box->activated(box->count() - 1);
        if (picture) {
            QVERIFY(messages.isEmpty());
            QCOMPARE(projectSettings::instance()->corkBackgroundImage(), QString("paper.png"));
            QVERIFY(QFile::exists(QDir(backgrounds()).filePath("paper.png")));
            QCOMPARE(QFileInfo(box->currentData().toString()).fileName(), QString("paper.png"));
        } else {
            QCOMPARE(messages.size(), 1);
            QCOMPARE(messages.first().text, QString("Unable to load selected file"));
            QCOMPARE(projectSettings::instance()->corkBackgroundImage(), QString());
            QCOMPARE(box->currentIndex(), 0);
            QVERIFY(!QFile::exists(QDir(backgrounds()).filePath("paper.png")));
        }
    }

    // Preferences go to the platform store: the system's language is the
    // empty file name, English its own catalogue (so it can be chosen on a
    // system in another language), the other languages the installed
    // catalogues in their own words; a chosen language shows the restart note.
    void preferencesStored()
    {
        auto *language = control<QComboBox>("cmbTranslation");
        QCOMPARE(language->itemData(0).toString(), QString());
        QCOMPARE(language->findData(QString("tavrin_en.qm")), 1);
        const int french = language->findData(QString("tavrin_fr.qm"));
        QVERIFY(french > 0);
        QCOMPARE(language->itemText(french), QString("Français"));
        QCOMPARE(language->findData(QString("tavrin_de.qm")), -1);
        emit language->activated(french);
        QCOMPARE(QSettings().value("applicationTranslation").toString(), QString("tavrin_fr.qm"));
        QVERIFY(control<QWidget>("lblTranslationNote")->isVisible());
        emit language->activated(0);
        QVERIFY(QSettings().contains("applicationTranslation"));
        QCOMPARE(QSettings().value("applicationTranslation").toString(), QString());

        control<QSpinBox>("spnGeneralFontSize")->setValue(13);
        QCOMPARE(QSettings().value("appFontSize").toInt(), 13);
        QCOMPARE(mw->font().pointSize(), 13);

        auto *autoLoad = control<QCheckBox>("chkAutoLoad");
        autoLoad->setChecked(!autoLoad->isChecked());
        QCOMPARE(QSettings().value("autoLoad").toBool(), autoLoad->isChecked());
    }

    // ---------------------------------------------------------------- Fullscreen

    // The themes below the application folder are marked read-only and
    // cannot be edited or deleted; the project's theme is the first whose
    // file name contains the stored name, else the last; opening the window
    // stores nothing.
    void themeListSelection_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<bool>("editable");
        QTest::newRow("two contain it: the first") << "mine" << "mine.theme" << true;
        QTest::newRow("a read-only theme") << "dusk" << "dusk.theme" << false;
        QTest::newRow("none: the last") << "nothing like it" << "mine2.theme" << true;
    }
    void themeListSelection()
    {
        QFETCH(QString, stored);
        QFETCH(QString, selected);
        QFETCH(bool, editable);
        writeTheme("mine.theme", {{"Name", "Mine"}});
        writeTheme("mine2.theme", {{"Name", "Mine too"}});
        projectSettings::instance()->setFullScreenTheme(stored);
        reopen(settingsWindow::Fullscreen);
        auto *list = control<QListWidget>("lstThemes");
        QCOMPARE(QFileInfo(list->currentItem()->data(Qt::UserRole).toString()).fileName(), selected);
        QCOMPARE(control<QPushButton>("btnThemeEdit")->isEnabled(), editable);
        QCOMPARE(control<QPushButton>("btnThemeRemove")->isEnabled(), editable);
        QCOMPARE(projectSettings::instance()->fullScreenTheme(), stored);
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *entry = list->item(row);
            const bool mine = entry->data(Qt::UserRole).toString().startsWith(themes());
            QCOMPARE(entry->toolTip().endsWith(" (read-only)"), !mine);
            QCOMPARE(entry->icon().actualSize(QSize(200, 120)), QSize(200, 120));
        }
        QCOMPARE(list->item(list->count() - 1)->text(), QString("Mine too"));

        // Choosing a theme stores its file's base name.
        list->setCurrentRow(0);
        QCOMPARE(projectSettings::instance()->fullScreenTheme(), QFileInfo(list->item(0)->data(Qt::UserRole).toString()).completeBaseName());
        list->setCurrentRow(list->count() - 1);
        QCOMPARE(projectSettings::instance()->fullScreenTheme(), QString("mine2"));
    }

    void newThemesNumbered()
    {
        reopen(settingsWindow::Fullscreen);
        for (int i = 0; i < 3; ++i)
            control<QPushButton>("btnThemeAdd")->click();
        QCOMPARE(QDir(themes()).entryList({"*.theme"}, QDir::Files, QDir::Name),
                 (QStringList{"newtheme.theme", "newtheme_1.theme", "newtheme_2.theme"}));
        QSettings file(QDir(themes()).filePath("newtheme_2.theme"), QSettings::IniFormat);
        QCOMPARE(file.allKeys(), QStringList{"Name"});
        QCOMPARE(file.value("Name").toString(), QString("New theme"));
        QVERIFY(!control<QListWidget>("lstThemes")->findItems("New theme", Qt::MatchExactly).isEmpty());
    }

    // Duplicating makes an editable copy under a name free in both theme
    // folders, even of a shipped theme, and selects it.
    void duplicatedThemeIsEditable()
    {
        reopen(settingsWindow::Fullscreen);
        auto *list = control<QListWidget>("lstThemes");
        const auto shipped = list->findItems("Space dreams", Qt::MatchExactly);
        QCOMPARE(shipped.size(), 1);
        list->setCurrentItem(shipped.first());
        QVERIFY(!control<QPushButton>("btnThemeEdit")->isEnabled());
        const QVariantMap original = loadThemeDatas(shipped.first()->data(Qt::UserRole).toString());

        control<QPushButton>("btnThemeDuplicate")->click();
        const QString copy = QDir(themes()).filePath("spacedreams_1.theme");
        QVERIFY(QFile::exists(copy));
        QVariantMap values = loadThemeDatas(copy);
        QCOMPARE(values.take("Name").toString(), QString("Space dreams (copy)"));
        QVariantMap expected = original;
        expected.remove("Name");
        QCOMPARE(values, expected);
        QCOMPARE(projectSettings::instance()->fullScreenTheme(), QString("spacedreams_1"));
        QCOMPARE(list->currentItem()->text(), QString("Space dreams (copy)"));
        QVERIFY(control<QPushButton>("btnThemeEdit")->isEnabled());
    }

    // Deleting a theme asks first; "No" keeps the file.
    void deletingAThemeAsks_data()
    {
        QTest::addColumn<int>("reply");
        QTest::addColumn<bool>("kept");
        QTest::newRow("no") << int(QMessageBox::No) << true;
        QTest::newRow("yes") << int(QMessageBox::Yes) << false;
    }
    void deletingAThemeAsks()
    {
        QFETCH(int, reply);
        QFETCH(bool, kept);
        const QString path = writeTheme("mine.theme", {{"Name", "Mine"}});
        projectSettings::instance()->setFullScreenTheme("mine");
        reopen(settingsWindow::Fullscreen);
        answer = QMessageBox::StandardButton(reply);
        control<QPushButton>("btnThemeRemove")->click();
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().text.contains("Mine"));
        QCOMPARE(QFile::exists(path), kept);
        QCOMPARE(control<QListWidget>("lstThemes")->findItems("Mine", Qt::MatchExactly).size(), kept ? 1 : 0);
    }

    // Editing: a colour renders the preview at once, a number after the
    // pause; Apply writes every key, Cancel nothing.
    void themeEdited_data()
    {
        QTest::addColumn<bool>("apply");
        QTest::newRow("apply") << true;
        QTest::newRow("cancel") << false;
    }
    void themeEdited()
    {
        QFETCH(bool, apply);
        const QString path = writeTheme("mine.theme", {{"Name", "Mine"}});
        const QByteArray before = bytesOf(path);
        projectSettings::instance()->setFullScreenTheme("mine");
        reopen(settingsWindow::Fullscreen);
        window()->resize(900, 760);
        control<QPushButton>("btnThemeEdit")->click();
        auto *preview = control<QLabel>("lblThemePreview");
        QTRY_VERIFY(!preview->pixmap(Qt::ReturnByValue).isNull());
        QImage shown = preview->pixmap(Qt::ReturnByValue).toImage();

        chosenColor = QColor("#c04020");
        control<QPushButton>("btnTheme_Foreground_Color")->click();
        QVERIFY(preview->pixmap(Qt::ReturnByValue).toImage() != shown);
        shown = preview->pixmap(Qt::ReturnByValue).toImage();

        control<QSpinBox>("spnTheme_Foreground_Width")->setValue(1200);
        QCOMPARE(preview->pixmap(Qt::ReturnByValue).toImage(), shown);
        QTRY_VERIFY(preview->pixmap(Qt::ReturnByValue).toImage() != shown);

        control<QLineEdit>("txtThemeName")->setText("Brick");
        control<QPushButton>(apply ? "btnThemeEditOK" : "btnThemeEditCancel")->click();
        QCOMPARE(control<QStackedWidget>("pageFullscreen")->currentIndex(), 0);
        if (!apply) {
            QCOMPARE(bytesOf(path), before);
            return;
        }
        QSettings file(path, QSettings::IniFormat);
        QCOMPARE(file.allKeys().size(), themeDefaults().size());
        QCOMPARE(file.value("Name").toString(), QString("Brick"));
        QCOMPARE(file.value("Foreground/Color").toString(), QString("#c04020"));
        QCOMPARE(file.value("Foreground/Width").toInt(), 1200);
        QCOMPARE(loadThemeDatas(path).value("Foreground/Width").toInt(), 1200);
        QVERIFY(!control<QListWidget>("lstThemes")->findItems("Brick", Qt::MatchExactly).isEmpty());
    }

    // What the editor offers is what a theme file may hold: every number
    // box has the range the theme reader clamps to, and values that would
    // hide the editor come out of the dialog sound.
    void themeEditorRanges()
    {
        writeTheme("mine.theme", {{"Name", "Mine"}});
        projectSettings::instance()->setFullScreenTheme("mine");
        reopen(settingsWindow::Fullscreen);
        for (const themeRange &r : themeRanges()) {
            const QString name = "spnTheme_" + QString(r.key).replace('/', '_');
            if (auto *spin = window()->findChild<QSpinBox *>(name)) {
                QCOMPARE(spin->minimum(), r.minimum);
                QCOMPARE(spin->maximum(), r.maximum);
            } else if (auto *box = window()->findChild<QComboBox *>("cmbTheme_" + QString(r.key).replace('/', '_'))) {
                QCOMPARE(box->count(), r.maximum + 1);
            } else {
                QVERIFY2(r.key == "Spacings/LineSpacing", qPrintable(r.key));
            }
        }
    }
    void themeValuesValidated()
    {
        const QString path = writeTheme("mine.theme", {{"Name", "Odd"}, {"Foreground/Width", "12"},
                                                       {"Foreground/Opacity", "900"}, {"Text/Color", "no colour"},
                                                       {"Text/Font", "Sans,-1,40,5,50,0,0,0,0,0"},
                                                       {"Spacings/LineSpacing", "0"}});
        projectSettings::instance()->setFullScreenTheme("mine");
        reopen(settingsWindow::Fullscreen);
        control<QPushButton>("btnThemeEdit")->click();
        QCOMPARE(control<QSpinBox>("spnTheme_Foreground_Width")->value(), 300);
        QCOMPARE(control<QSpinBox>("spnTheme_Foreground_Opacity")->value(), 100);
        QVERIFY(control<QComboBox>("cmbThemeFontSize")->currentText().toInt() > 0);
        control<QPushButton>("btnThemeEditOK")->click();
        const QVariantMap written = [&] {
            QSettings file(path, QSettings::IniFormat);
            QVariantMap m;
            for (const QString &k : file.allKeys())
                m.insert(k, file.value(k));
            return m;
        }();
        QCOMPARE(written.value("Foreground/Width").toInt(), 300);
        QCOMPARE(written.value("Foreground/Opacity").toInt(), 100);
        QCOMPARE(written.value("Text/Color").toString(), QString("#ffffff"));
        QCOMPARE(written.value("Spacings/LineSpacing").toInt(), 50);
        QFont font;
        QVERIFY(font.fromString(written.value("Text/Font").toString()));
        QVERIFY(font.pointSizeF() > 0);
    }

    // The window edits the open project: closing the project closes it.
    void closesWithTheProject()
    {
        QPointer<settingsWindow> w = window();
        QVERIFY(mw->session()->closeProject());
        QTRY_VERIFY(!w);
    }
};

QTEST_MAIN(tst_settingsWindow)
#include "tst_settingsWindow.moc"
