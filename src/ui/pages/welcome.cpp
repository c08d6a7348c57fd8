/*
 * Builds the welcome screen: recent projects over a tree of templates and demo files, a grid that
 * edits the chosen template's levels, and the open and create buttons. The templates are made once
 * into _templates and edited in place; _template indexes the chosen one, and updateTemplate
 * rebuilds the grid from it whenever its levels change. Creating a project closes the current one,
 * fills fresh session models with loadDefaultDatas, which also builds the outline from the levels,
 * and then hands the file to loadProject. Recent files, automatic opening and the last folder are
 * kept in QSettings under fixed keys, and showEvent schedules autoLoad.
 */
#include "ui/pages/welcome.h"

#include "core/base/functions.h"
#include "core/storage/projectStorage.h"
#include "ui/session/projectSession.h"
#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/base/style.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QShowEvent>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// appendToRecentFiles trims the stored list to this many paths.
const int maxRecentFiles = 10;
// Tree item roles: a template's index in the list, a demo project's file name.
const int templateRole = Qt::UserRole + 1;
// The two roles differ, so a header item carries neither and a click on it only resets the create
// button and the chosen demo.
const int demoRole = Qt::UserRole;

QString psdIcon(const QString &name)
{
    return appPath(QStringLiteral("tavrin/psdIcons/") + name);
}

// The tree and loadDefaultDatas compare a template's category against these same translated
// strings, so a category must hold exactly this text.
QString fiction()
{
    return welcomeWidget::tr("Fiction");
}

QString nonFiction()
{
    return welcomeWidget::tr("Non-fiction");
}

} // namespace

// _templates is filled before setupUi; populateTemplates needs the tree that setupUi creates, and
// updateTemplate, with _template still -1, starts with an empty grid and both add buttons
// disabled.
welcomeWidget::welcomeWidget(projectSession *session, QMenu *recentMenu, QWidget *parent)
    : QWidget(parent)
    , _recentMenu(recentMenu)
    , _session(session)
    , _templates(templates())
{
    setupUi();
    populateTemplates();
    updateTemplate();
}

void welcomeWidget::setupUi()
{
    setObjectName(QStringLiteral("welcome"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 16, 24, 16);
    outer->setSpacing(12);

    lbl_into_logo = new QLabel(this);
    lbl_into_logo->setObjectName(QStringLiteral("lbl_into_logo"));
    lbl_into_logo->setAlignment(Qt::AlignCenter);
    const QPixmap logo(psdIcon(QStringLiteral("narrixLogo.png")));
    if (!logo.isNull())
        lbl_into_logo->setPixmap(logo);
    outer->addWidget(lbl_into_logo);

    auto *middle = new QHBoxLayout;
    middle->setSpacing(16);
    outer->addLayout(middle, 1);

    // Left: the recent projects over the templates, so the book the writer
    // works on is one click away.
    auto *left = new QVBoxLayout;
    _recentTitle = new QLabel(tr("<b>Recent projects</b>"), this);
    _recentList = new QListWidget(this);
    _recentList->setObjectName(QStringLiteral("lstRecent"));
    _recentList->setMaximumWidth(340);
    // Tall enough for about six rows.
    _recentList->setMaximumHeight(6 * fontMetrics().lineSpacing() + 12);
    // A single click may emit both itemClicked and itemActivated; openRecent returns early for a
    // project that is already open, so the row opens once.
    connect(_recentList, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { openRecent(item->data(Qt::UserRole).toString()); });
    connect(_recentList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { openRecent(item->data(Qt::UserRole).toString()); });
    left->addWidget(_recentTitle);
    left->addWidget(_recentList);
    tree = new QTreeWidget(this);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setHeaderHidden(true);
    tree->setColumnCount(1);
    tree->setMinimumWidth(240);
    tree->setMaximumWidth(340);
    left->addWidget(tree, 1);
    middle->addLayout(left, 1);
    connect(tree, &QTreeWidget::itemClicked, this, &welcomeWidget::changeTemplate);

    auto *templateFrame = new QFrame(this);
    templateFrame->setObjectName(QStringLiteral("frmTemplate"));
    auto *templateBox = new QVBoxLayout(templateFrame);
    lytTemplate = new QGridLayout;
    lytTemplate->setObjectName(QStringLiteral("lytTemplate"));
    lytTemplate->setColumnStretch(2, 1);
    templateBox->addLayout(lytTemplate);

    auto *addButtons = new QHBoxLayout;
    btnAddLevel = new QPushButton(tr("Add level"), templateFrame);
    btnAddLevel->setObjectName(QStringLiteral("btnAddLevel"));
    btnAddWC = new QPushButton(tr("Add word count"), templateFrame);
    btnAddWC->setObjectName(QStringLiteral("btnAddWC"));
    addButtons->addWidget(btnAddLevel);
    addButtons->addWidget(btnAddWC);
    addButtons->addStretch(1);
    templateBox->addLayout(addButtons);
    connect(btnAddLevel, &QPushButton::clicked, this, &welcomeWidget::templateAddLevel);
    connect(btnAddWC, &QPushButton::clicked, this, &welcomeWidget::templateAddWordCount);

    lblTotal = new QLabel(templateFrame);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setTextFormat(Qt::RichText);
    templateBox->addWidget(lblTotal);
    templateBox->addStretch(1);
    middle->addWidget(templateFrame, 2);

    auto *bottom = new QHBoxLayout;
    btnOpen = new QPushButton(tr("Open..."), this);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnRecent = new QPushButton(tr("Recent"), this);
    btnRecent->setObjectName(QStringLiteral("btnRecent"));
    btnCreate = new QPushButton(defaultCreateText(), this);
    btnCreate->setObjectName(QStringLiteral("btnCreate"));
    chkLoadLastProject = new QCheckBox(tr("Next time, automatically open last project"), this);
    chkLoadLastProject->setObjectName(QStringLiteral("chkLoadLastProject"));
    bottom->addWidget(btnOpen);
    bottom->addWidget(btnRecent);
    bottom->addSpacing(16);
    bottom->addWidget(chkLoadLastProject);
    bottom->addStretch(1);
    bottom->addWidget(btnCreate);
    outer->addLayout(bottom);

    for (auto [button, image] : {std::pair{btnOpen, "folderOpen.png"}, std::pair{btnRecent, "folderRecent.png"},
                                 std::pair{btnCreate, "folderCreate.png"}}) {
        button->setIcon(QIcon(psdIcon(QLatin1String(image))));
        button->setIconSize(QSize(24, 24));
    }

    connect(btnOpen, &QPushButton::clicked, this, &welcomeWidget::openFile);
    connect(btnCreate, &QPushButton::clicked, this, &welcomeWidget::createClicked);
    // The bool is wrapped in a QVariant, and setAutoLoad only writes when it holds a bool.
    connect(chkLoadLastProject, &QCheckBox::toggled, this, [](bool checked) { setAutoLoad(checked); });
}

QString welcomeWidget::defaultCreateText() const
{
    return tr("Create");
}

// ---------------------------------------------------------------- templates

QList<projectTemplate> welcomeWidget::templates()
{
    auto level = [](int count, const QString &name) { return templateLevel{count, name, false}; };
    auto words = [](int count) { return templateLevel{count, QString(), true}; };
    // A template's position in this list is its index in templateRole and _template; index 0, with
    // no levels, is also chosen while a demo is selected.
    return {
        {tr("Empty fiction"), {}, fiction()},
        {tr("Novel"), {level(20, tr("Chapter")), level(5, tr("Scene")), words(500)}, fiction()},
        {tr("Novella"), {level(10, tr("Chapter")), level(5, tr("Scene")), words(500)}, fiction()},
        {tr("Short Story"), {level(10, tr("Scene")), words(1000)}, fiction()},
        {tr("Trilogy"),
         {level(3, tr("Book")), level(3, tr("Section")), level(10, tr("Chapter")), level(5, tr("Scene")), words(500)},
         fiction()},
        {tr("Empty non-fiction"), {}, nonFiction()},
        {tr("Research paper"), {level(3, tr("Section")), words(1000)}, nonFiction()},
    };
}

void welcomeWidget::populateTemplates()
{
    tree->clear();
    tree->setIndentation(0);

    // Headers are enabled but not selectable, and carry no role data.
    auto header = [this](const QString &title) {
        auto *item = new QTreeWidgetItem(tree, {title});
        QFont font = item->font(0);
        font.setBold(true);
        item->setFont(0, font);
        item->setTextAlignment(0, Qt::AlignCenter);
        item->setBackground(0, QColor(S::highlightLight()));
        item->setForeground(0, QColor(S::highlightedTextDark()));
        item->setFlags(Qt::ItemIsEnabled);
        return item;
    };

    QTreeWidgetItem *fictionHeader = header(fiction());
    QTreeWidgetItem *nonFictionHeader = header(nonFiction());
    QTreeWidgetItem *demoHeader = header(tr("Demo projects"));

    for (int i = 0; i < _templates.size(); ++i) {
        const projectTemplate &t = _templates.at(i);
        // Any category other than fiction() goes under the non-fiction header.
        QTreeWidgetItem *parent = t.category == fiction() ? fictionHeader : nonFictionHeader;
        auto *item = new QTreeWidgetItem(parent, {t.name});
        item->setData(0, templateRole, i);
    }

    const QDir demos(appPath(QStringLiteral("sample-projects")));
    for (const QString &file : demos.entryList({QStringLiteral("*.tvr")}, QDir::Files, QDir::Name)) {
        // Drops the four-character ".tvr" suffix for display, "Demo.tvr" becoming "Demo"; the full
        // file name is kept in demoRole.
        auto *item = new QTreeWidgetItem(demoHeader, {file.left(file.size() - 4)});
        item->setData(0, demoRole, file);
    }
    tree->expandAll();
}

void welcomeWidget::selectTemplate(int index)
{
    // An index outside the list selects nothing (-1), which empties the grid.
    _template = (index >= 0 && index < _templates.size()) ? index : -1;
    updateTemplate();
}

void welcomeWidget::changeTemplate(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column);
    if (!item)
        return;
    btnCreate->setText(defaultCreateText());
    _demo.clear();

    const QVariant templateIndex = item->data(0, templateRole);
    if (templateIndex.isValid()) {
        selectTemplate(templateIndex.toInt());
        return;
    }
    const QString demo = item->data(0, demoRole).toString();
    if (!demo.isEmpty()) {
        // A demo selects the empty template, so the grid clears, and is opened at once; the create
        // button then reopens it.
        selectTemplate(0);
        _demo = demo;
        btnCreate->setText(tr("Open {}").replace(QLatin1String("{}"), demo));
        openDemo(demo);
    }
}

void welcomeWidget::updateTemplate()
{
    // Widgets of the old rows may be the sender of the click that got us here.
    while (QLayoutItem *layoutItem = lytTemplate->takeAt(0)) {
        if (QWidget *w = layoutItem->widget()) {
            w->hide();
            // deleteLater keeps a clicked remove button alive until its slot has returned; hiding
            // it takes it off screen at once.
            w->deleteLater();
        }
        delete layoutItem;
    }

    const bool hasTemplate = _template >= 0;
    // A copy: editing the spin boxes and names writes into _templates, not into this list.
    const QList<templateLevel> levels = hasTemplate ? _templates.at(_template).levels : QList<templateLevel>();
    bool hasWordCount = false;
    for (int k = 0; k < levels.size(); ++k) {
        const templateLevel &level = levels.at(k);
        auto *spin = new QSpinBox(this);
        spin->setRange(0, 999999);
        spin->setValue(level.count);
        spin->setProperty("level", k);
        lytTemplate->addWidget(spin, k, 1);
        // k is captured by value; the check keeps a stale row from writing past a list that has
        // since shrunk.
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, k](int value) {
            if (_template < 0 || k >= _templates[_template].levels.size())
                return;
            _templates[_template].levels[k].count = value;
            // Only the total is refreshed, not the grid, so the spin box keeps its focus while
            // typing.
            updateWordCount();
        });

        if (level.words) {
            hasWordCount = true;
            lytTemplate->addWidget(new QLabel(tr("words each."), this), k, 2);
        } else {
            auto *name = new QLineEdit(level.name, this);
            lytTemplate->addWidget(name, k, 2);
            // The items of a new project are titled from these names.
            connect(name, &QLineEdit::textEdited, this, [this, k](const QString &text) {
                if (_template >= 0 && k < _templates[_template].levels.size())
                    _templates[_template].levels[k].name = text;
            });
        }

        // The first row has neither an "of" label nor a remove button, so it can only disappear
        // through rebuilding after other changes.
        if (k > 0) {
            lytTemplate->addWidget(new QLabel(tr("of"), this), k, 0);
            auto *remove = new QPushButton(this);
            remove->setFlat(true);
            remove->setIcon(QIcon::fromTheme(QStringLiteral("edit-delete")));
            remove->setProperty("row", k);
            lytTemplate->addWidget(remove, k, 3);
            connect(remove, &QPushButton::clicked, this, [this, k] { deleteTemplateRow(k); });
        }
    }

    btnAddLevel->setEnabled(hasTemplate);
    // A word count can be added only when the template has levels and none of them is a word count
    // already.
    btnAddWC->setEnabled(hasTemplate && !levels.isEmpty() && !hasWordCount);
    updateButtonImages();
    // Without a word-count level the product would count items, not words, so the total is hidden.
    lblTotal->setVisible(hasWordCount);
    updateWordCount();
}

void welcomeWidget::updateButtonImages()
{
    btnAddLevel->setIcon(QIcon(psdIcon(btnAddLevel->isEnabled() ? QStringLiteral("addLevel.png")
                                                                  : QStringLiteral("addLevelDisabled.png"))));
    btnAddWC->setIcon(QIcon(psdIcon(btnAddWC->isEnabled() ? QStringLiteral("addWordCount.png")
                                                            : QStringLiteral("addWordCountDisabled.png"))));
}

void welcomeWidget::templateAddLevel()
{
    if (_template < 0)
        return;
    QList<templateLevel> &levels = _templates[_template].levels;
    // A new level goes before a trailing word-count level, which stays last: Chapter, Scene, words
    // becomes Chapter, Scene, Text, words.
    if (!levels.isEmpty() && levels.last().words)
        levels.insert(levels.size() - 1, templateLevel{10, tr("Text"), false});
    else
        levels.append(templateLevel{10, tr("Something"), false});
    updateTemplate();
}

void welcomeWidget::templateAddWordCount()
{
    if (_template < 0)
        return;
    // Appended at the end; the button is disabled while a word-count level exists, and this method
    // itself does not check.
    _templates[_template].levels.append(templateLevel{500, QString(), true});
    updateTemplate();
}

void welcomeWidget::deleteTemplateRow(int row)
{
    if (_template < 0 || row < 0 || row >= _templates[_template].levels.size())
        return;
    _templates[_template].levels.removeAt(row);
    updateTemplate();
}

// Multiplies every level's count, the word-count level included: Novel gives 20 × 5 × 500 = 50000
// words. No template or no levels gives 0.
double welcomeWidget::total() const
{
    if (_template < 0 || _templates.at(_template).levels.isEmpty())
        return 0;
    double product = 1;
    for (const templateLevel &level : _templates.at(_template).levels)
        product *= level.count;
    return product;
}

void welcomeWidget::updateWordCount()
{
    const double words = total();
    // Whole pages at 250 words, rounded down: 50000 words gives 200, 249 words gives 0.
    const double pages = std::floor(words / 250);
    const QLocale locale;
    // The plural form follows the count; the count itself may exceed an int.
    const QString wordsText = tr("%1 words", nullptr, int(std::min(words, 1e9))).arg(locale.toString(words, 'f', 0));
    const QString pagesText = tr("%1 pages", nullptr, int(std::min(pages, 1e9))).arg(locale.toString(pages, 'f', 0));
    lblTotal->setText(tr("<b>Total:</b> %1 (~ %2)").arg(wordsText, pagesText));
}

// ---------------------------------------------------------- new projects

void welcomeWidget::loadDefaultDatas()
{
    // Settings are reset before anything else; non-fiction templates then switch the view mode to
    // "simple".
    projectSettings::instance()->reset();
    if (_template >= 0 && _templates.at(_template).category == nonFiction())
        projectSettings::instance()->setViewMode(QStringLiteral("simple"));

    _session->loadEmptyDatas();
    const projectModels &models = _session->models();
    // The summary page binds its fields to row 1 of this table.
    models.mdlFlatData->setRowCount(2);
    models.mdlFlatData->setColumnCount(8);

    // The first label has no text and a transparent icon, so index 0 means no label; the status
    // list also starts with an empty entry.
    auto *none = new QStandardItem(iconFromColor(Qt::transparent), QString());
    models.mdlLabels->appendRow(none);
    const QList<std::pair<QString, QColor>> labels{
        {tr("Idea"), QColor(Qt::yellow)}, {tr("Note"), QColor(Qt::green)}, {tr("Chapter"), QColor(Qt::blue)},
        {tr("Scene"), QColor(Qt::red)},   {tr("Research"), QColor(Qt::cyan)},
    };
    for (const auto &[text, color] : labels)
        models.mdlLabels->appendRow(new QStandardItem(iconFromColor(color), text));

    for (const QString &status : {QString(), tr("TODO"), tr("First draft"), tr("Second draft"), tr("Final")})
        models.mdlStatus->appendRow(new QStandardItem(status));

    // With no template or no levels the outline stays empty.
    if (_template >= 0 && !_templates.at(_template).levels.isEmpty())
        buildOutline(models.mdlOutline->rootItem, _templates.at(_template).levels);
}

void welcomeWidget::buildOutline(abstractItem *parent, const QList<templateLevel> &levels)
{
    // Recurses one level at a time. Novel (Chapter 20, Scene 5, words 500) makes folders "Chapter
    // 1" to "Chapter 20", each holding text items "Scene 1" to "Scene 5" with a goal of 500. A
    // list that starts with a word-count level builds nothing, and a count of 0 makes no items.
    if (!parent || levels.isEmpty() || levels.first().words)
        return;
    const templateLevel &level = levels.first();
    // Texts come next when this is the last level, or when only a word-count level follows, which
    // also gives their goal.
    const bool textsNext = levels.size() == 1 || (levels.size() == 2 && levels.at(1).words);
    for (int n = 1; n <= level.count; ++n) {
        const QString title = level.name + QLatin1Char(' ') + QString::number(n);
        if (textsNext) {
            auto *item = new outlineItem(parent->model(), title, QStringLiteral("md"), QString(), parent);
            if (levels.size() == 2)
                item->setData(Outline::setGoal, levels.at(1).count);
        } else {
            auto *folder = new outlineItem(parent->model(), title, QStringLiteral("folder"), QString(), parent);
            buildOutline(folder, levels.mid(1));
        }
    }
}

// ---------------------------------------------------------- settings store

QStringList welcomeWidget::recentFiles()
{
    // An empty list when the key was never written.
    return QSettings().value(QStringLiteral("recentFiles")).toStringList();
}

void welcomeWidget::appendToRecentFiles(const QString &project)
{
    QSettings store;
    QStringList recent = store.value(QStringLiteral("recentFiles")).toStringList();
    // Removing before prepending moves a path already listed to the front, so it never appears
    // twice; the list is then cut to maxRecentFiles.
    recent.removeAll(project);
    recent.prepend(project);
    while (recent.size() > maxRecentFiles)
        recent.removeLast();
    store.setValue(QStringLiteral("recentFiles"), recent);
}

std::pair<bool, QString> welcomeWidget::getAutoLoadValues()
{
    QSettings store;
    // last stays empty unless automatic opening is on and a last project is stored.
    const bool autoLoad = store.value(QStringLiteral("autoLoad"), false).toBool();
    QString last;
    if (autoLoad && store.contains(QStringLiteral("lastProject")))
        last = store.value(QStringLiteral("lastProject")).toString();
    return {autoLoad, last};
}

void welcomeWidget::setAutoLoad(const QVariant &value)
{
    if (value.userType() == QMetaType::Bool)
        QSettings().setValue(QStringLiteral("autoLoad"), value.toBool());
}

QString welcomeWidget::getLastAccessedDirectory()
{
    // "." when no folder has been stored yet.
    return QSettings().value(QStringLiteral("lastAccessedDirectory"), QStringLiteral(".")).toString();
}

void welcomeWidget::setLastAccessedDirectory(const QString &folder)
{
    QSettings().setValue(QStringLiteral("lastAccessedDirectory"), folder);
}

void welcomeWidget::updateValues()
{
    // Blocks toggled so that showing the stored value does not write it back.
    const QSignalBlocker blocker(chkLoadLastProject);
    chkLoadLastProject->setChecked(getAutoLoadValues().first);
    rebuildRecentMenu();
}

void welcomeWidget::rebuildRecentMenu()
{
    QMenu *menu = _recentMenu;
    // The menu is held through a QPointer, so a destroyed menu reads as null and nothing is
    // rebuilt.
    if (!menu)
        return;
    btnRecent->setMenu(menu);
    _recentList->clear();
    const bool any = QSettings().contains(QStringLiteral("recentFiles"));
    // When the key was never written, the menu keeps its current entries and the on-screen list
    // stays empty.
    if (any)
        menu->clear();
    for (const QString &path : any ? recentFiles() : QStringList()) {
        // Paths that no longer exist are left out of the menu and the list but stay in the stored
        // setting.
        if (!QFileInfo::exists(path))
            continue;
        QAction *action = menu->addAction(QFileInfo(path).fileName());
        action->setData(path);
        action->setStatusTip(path);
        connect(action, &QAction::triggered, this, &welcomeWidget::loadRecentFile);
        auto *row = new QListWidgetItem(QIcon(psdIcon(QStringLiteral("folderRecent.png"))),
                                        QFileInfo(path).completeBaseName(), _recentList);
        row->setData(Qt::UserRole, path);
        row->setToolTip(QDir::toNativeSeparators(path));
    }
    // The title and list hide together when no existing recent project is left.
    _recentTitle->setVisible(_recentList->count() > 0);
    _recentList->setVisible(_recentList->count() > 0);
}

// ---------------------------------------------------------- automatic opening

void welcomeWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A window restored from the task bar is no new visit of the screen.
    if (!event->spontaneous())
        QTimer::singleShot(0, this, &welcomeWidget::autoLoad);
}

void welcomeWidget::autoLoad()
{
    // Nothing opens when a project is already open or the screen has been hidden by then.
    if (_session->isOpen() || !isVisible())
        return;
    // The project named on the command line is opened once.
    const QString project = _autoLoadProject;
    // Cleared before loading, so a later show never opens the same path again.
    _autoLoadProject.clear();
    if (!project.isEmpty()) {
        // A path that does not exist or holds no project is reported, and
        // stays out of the recent files.
        if (_session->loadProject(project))
            appendToRecentFiles(project);
        return;
    }
    const auto [autoLoad, last] = getAutoLoadValues();
    if (autoLoad && !last.isEmpty())
        _session->loadProject(last);
}

// ---------------------------------------------------------- file flows

void welcomeWidget::openFile()
{
    const QString file = dialogs::getOpenFileName(this, tr("Open project"), getLastAccessedDirectory(),
                                                  tr("Narrix project (*.tvr);;All files (*)"));
    if (file.isEmpty())
        return;
    setLastAccessedDirectory(QFileInfo(file).absolutePath());
    // Only a project that loaded goes into the recent files.
    if (_session->loadProject(file)) {
        appendToRecentFiles(file);
        rebuildRecentMenu();
    }
}

bool welcomeWidget::saveAsFile()
{
    // The session asks about replacing a file once ".tvr" has been added.
    const QString chosen = dialogs::getSaveFileName(this, tr("Save project as..."), getLastAccessedDirectory(),
                                                    tr("Narrix project (*.tvr)"), false);
    if (chosen.isEmpty())
        return false;
    setLastAccessedDirectory(QFileInfo(chosen).absolutePath());
    if (!_session->saveAs(chosen))
        return false;
    // The session's current path is stored, not the chosen name, so the name the session saved
    // under is recorded.
    appendToRecentFiles(_session->currentProject());
    rebuildRecentMenu();
    return true;
}

void welcomeWidget::createFile(const QString &filename, bool overwrite)
{
    QString file = filename;
    if (file.isEmpty()) {
        file = dialogs::getSaveFileName(this, tr("Create New Project"), getLastAccessedDirectory(),
                                        tr("Narrix project (*.tvr)"));
        if (file.isEmpty())
            return;
    }
    setLastAccessedDirectory(QFileInfo(file).absolutePath());
    // The extension is applied before the existence check, so the check and the warning use the
    // final file name.
    file = ::withProjectExtension(file);

    if (QFileInfo::exists(file) && !overwrite) {
        const auto answer = dialogs::warning(this, tr("Warning"),
                                             tr("Overwrite existing project {} ?").replace(QLatin1String("{}"), file),
                                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
        if (answer != QMessageBox::Ok)
            return;
    }

    // If the open project cannot be closed, nothing is created; the new path is added to the
    // recent files before the project is built.
    if (!_session->closeProject())
        return;
    appendToRecentFiles(file);
    // The models are filled from the template first, then the file is handed to the session.
    loadDefaultDatas();
    _session->loadProject(file, false);
}

void welcomeWidget::createClicked()
{
    // While a demo is chosen the button says "Open <demo>", so it opens it.
    if (!_demo.isEmpty())
        openDemo(_demo);
    else
        createFile();
}

void welcomeWidget::loadRecentFile()
{
    // sender() is a menu action only when the call comes from a recent-file entry; otherwise the
    // cast gives null and nothing opens.
    if (auto *action = qobject_cast<QAction *>(sender()))
        openRecent(action->data().toString());
}

void welcomeWidget::openRecent(const QString &path)
{
    // A click and an activation of one row open it once.
    if (path.isEmpty() || (_session->isOpen() && _session->currentProject() == path))
        return;
    if (!_session->closeProject())
        return;
    if (_session->loadProject(path))
        appendToRecentFiles(path);
}

void welcomeWidget::openDemo(const QString &fileName)
{
    // Demos are opened from a copy in the user's data folder: the shipped
    // file may be read-only, and every close saves. An existing copy holds
    // the user's own changes and is kept.
    const QString shipped = appPath(QStringLiteral("sample-projects/") + fileName);
    const QString copy = writablePath(QStringLiteral("sample-projects/") + fileName);
    QString project = shipped;
    // Without a writable path, or when its folder cannot be made, or the copy fails, the shipped
    // file itself is opened.
    if (!copy.isEmpty() && QDir().mkpath(QFileInfo(copy).absolutePath())) {
        if (QFileInfo::exists(copy) || QFile::copy(shipped, copy)) {
            // Owner write permission is added to the copy, new or old, so a copy taken from a
            // read-only file can still be saved.
            QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
            project = copy;
        }
    }
    _session->loadProject(project);
}
