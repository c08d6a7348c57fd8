// The settings window: its frame and page list, the General, Revisions,
// Labels and Status pages. The Views page is in settingsWindowViews.cpp, the
// Fullscreen page (themes) in settingsWindowThemes.cpp.

#include "ui/settings/settingsWindow.h"
#include "ui/settings/backupSettingsBox.h"
#include "core/models/changeRecorder.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/base/translations.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "ui/session/projectSession.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/pages/welcome.h"
#include "ui/views/ImageTooltip.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRegularExpressionValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

namespace {

// One line of the revisions page: revisions younger than `limit` seconds are
// kept `count` per `period` seconds, stored as a spacing of period / count.
struct revisionRow {
    // Source text of the row's label, marked for translation in the "settingsWindow" context so
    // that tr() in makeRevisionsPage finds it.
    const char *text;
    // Age bound in seconds; std::nullopt means no bound (the last row) and matches only a stored
    // rule whose limit is also empty.
    std::optional<qint64> limit;
    // Length in seconds that the shown count refers to, e.g. 3600 for "per hour".
    double period;
};

// A row's index here is also its spin box's index (spnRevisions0 to spnRevisions4) and the rule
// number passed to revisionCountChanged, so reordering rows changes which rule each spin box
// writes. Example: 29 on the first row stores a spacing of 60 / 29, about 2.07 seconds, under the
// limit 600.
const revisionRow kRevisionRows[] = {
    {QT_TRANSLATE_NOOP("settingsWindow", "revisions per minute for the last 10 minutes"), 600, 60},
    {QT_TRANSLATE_NOOP("settingsWindow", "revisions per 10 minutes for the last hour"), 3600, 600},
    {QT_TRANSLATE_NOOP("settingsWindow", "revisions per hour for the last day"), 86400, 3600},
    {QT_TRANSLATE_NOOP("settingsWindow", "revisions per day for the last month"), 2592000, 86400},
    {QT_TRANSLATE_NOOP("settingsWindow", "revisions per week till the end of time"), std::nullopt, 604800},
};

// Returns the spacing of the first rule whose limit equals `limit`, comparing optionals, so
// nullopt finds the unbounded rule; with no match, revisionCount shows 1.
std::optional<double> spacingFor(const QList<revisionRule> &rules, const std::optional<qint64> &limit)
{
    for (const revisionRule &rule : rules) {
        if (rule.limit == limit)
            return rule.spacing;
    }
    return std::nullopt;
}

// Sums the revisions of every descendant, depth first; the item passed in is not counted itself,
// only its children and their subtrees.
int revisionsKept(const abstractItem *item)
{
    int count = 0;
    for (const abstractItem *child : item->children())
        count += static_cast<const outlineItem *>(child)->revisions().size() + revisionsKept(child);
    return count;
}

// Builds one of the two saving delay fields, showing the stored value; the validator accepts zero
// to three digits, so the largest value that can be typed is 999.
QLineEdit *delayField(const QString &name, int value, QWidget *parent)
{
    auto *field = new QLineEdit(QString::number(value), parent);
    field->setObjectName(name);
    // Empty is allowed while typing (an int validator would then never report
    // the end of the edit); leaving the field empty makes it 1.
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), field));
    // Three digits fit, and the field stays beside its label in the grid instead of stretching.
    field->setMaximumWidth(60);
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

// The count a stored spacing stands for: rounded (a spacing of 60/29 must show
// 29 again, not 28), kept within the spin box, and the default rules' count of
// one per period for a spacing that divides by nothing or a missing rule.
int settingsWindow::revisionCount(double period, std::optional<double> spacing)
{
    // A missing rule, a NaN or infinite spacing, and a zero or negative spacing all fall back to 1
    // instead of dividing by them.
    if (!spacing || !std::isfinite(*spacing) || *spacing <= 0)
        return 1;
    // Example: the "per 10 minutes" row with a stored spacing of 150 gives 600 / 150 = 4.
    const double count = period / *spacing;
    // A tiny positive spacing can still overflow the division to infinity, which also falls back
    // to 1.
    if (!std::isfinite(count))
        return 1;
    // Rounding first absorbs floating error (60 / (60 / 29) may come out just under 29); the clamp
    // keeps the result inside the spin box's range of 1 to 999.
    return int(qBound(1.0, std::round(count), 999.0));
}

settingsWindow::settingsWindow(projectSession *session, QWidget *parent)
    : QDialog(parent)
    , _session(session)
{
    // Object names such as this one and those below give each control a fixed name to be found by.
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(tr("Settings"));
    const projectModels &models = session->models();
    // Label and status lists are held through QPointer, so later handlers see null if the
    // project's model is destroyed.
    _labels = models.mdlLabels;
    _status = models.mdlStatus;

    _menu = new QListWidget(this);
    _menu->setObjectName(QStringLiteral("lstMenu"));
    // The width is fixed before the entries are made because their size hint below is computed
    // from it.
    _menu->setFixedWidth(140);
    _menu->setIconSize(QSize(24, 24));
    _stack = new QStackedWidget(this);
    _stack->setObjectName(QStringLiteral("stack"));

    // Order must match the addWidget calls below and the Page enum: a menu row number is used
    // directly as the stack index.
    const QList<QPair<QString, QIcon>> pages{
        {tr("General"), QIcon::fromTheme(QStringLiteral("configure"))},
        {tr("Revisions"), QIcon::fromTheme(QStringLiteral("history-view"))},
        {tr("Views"), QIcon::fromTheme(QStringLiteral("gnome-settings"))},
        {tr("Labels"), themeIcon(QStringLiteral("label"))},
        {tr("Status"), themeIcon(QStringLiteral("status"))},
        {tr("Fullscreen"), QIcon::fromTheme(QStringLiteral("preferences-desktop-theme"))},
    };
    for (const auto &[text, icon] : pages) {
        auto *entry = new QListWidgetItem(icon, text, _menu);
        // A size hint counts only with both sides given; the list is narrower.
        entry->setSizeHint(QSize(_menu->width() - 2 * _menu->frameWidth(), 42));
        entry->setTextAlignment(Qt::AlignCenter);
    }
    _stack->addWidget(makeGeneralPage());
    _stack->addWidget(makeRevisionsPage());
    _stack->addWidget(makeViewsPage());
    _stack->addWidget(makeListPage(_labels, true));
    _stack->addWidget(makeListPage(_status, false));
    _stack->addWidget(makeFullscreenPage());
    // setTab below changes the current row, and this connection turns that into the matching page.
    connect(_menu, &QListWidget::currentRowChanged, _stack, &QStackedWidget::setCurrentIndex);

    auto *menuAndPage = new QHBoxLayout();
    menuAndPage->addWidget(_menu);
    menuAndPage->addWidget(_stack, 1);
    // Every change applies at once: the window only needs closing.
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    // The Close button emits rejected; closing is all that is needed since nothing is pending.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(menuAndPage, 1);
    layout->addWidget(buttons);
    setTab(General);
    resize(820, 620);
}

void settingsWindow::setTab(int page)
{
    // Numbers outside the list are ignored and the current page stays.
    if (page >= 0 && page < _menu->count())
        _menu->setCurrentRow(page);
}

int settingsWindow::currentTab() const
{
    // Reads the stack rather than the menu; the two agree through the connection made in the
    // constructor.
    return _stack->currentIndex();
}

// The system's language (nothing stored), English, then every catalogue that
// is installed: a language offered without its catalogue would change
// nothing. English names its own catalogue, so that a writer on a French
// system can still choose it.
QList<QPair<QString, QString>> settingsWindow::translations()
{
    QList<QPair<QString, QString>> entries{{tr("System language"), QString()},
                                           {QStringLiteral("English"), QStringLiteral("tavrin_en.qm")}};
    // Installed catalogues follow the two fixed entries in the order translations::available
    // returns them.
    for (const translations::language &language : translations::available(appPath(QStringLiteral("i18n"))))
        entries.append({language.name, language.fileName});
    return entries;
}

// ---------------------------------------------------------------- General

QWidget *settingsWindow::makeGeneralPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    // Default QSettings, read here only for the stored language.
    QSettings store;

    auto *application = new QGroupBox(tr("Application"), page);
    auto *form = new QFormLayout(application);
    auto *style = new QComboBox(application);
    style->setObjectName(QStringLiteral("cmbStyle"));
    style->addItems(QStyleFactory::keys());
    const QString current = qApp->style()->objectName();
    // Compared without case because a style's object name need not match the case of its factory
    // key.
    for (int i = 0; i < style->count(); ++i) {
        if (style->itemText(i).compare(current, Qt::CaseInsensitive) == 0)
            style->setCurrentIndex(i);
    }
    // textActivated fires only on a user's choice, so setting the current index above does not
    // reapply or store the style.
    connect(style, &QComboBox::textActivated, this, &settingsWindow::styleChosen);
    form->addRow(tr("Style:"), style);

    auto *language = new QComboBox(application);
    language->setObjectName(QStringLiteral("cmbTranslation"));
    const QString stored = store.value(QStringLiteral("applicationTranslation")).toString();
    for (const auto &[name, file] : translations()) {
        // The file name is kept as item data; languageChosen calls translations() again and picks
        // the entry at the same index, so both calls must list the same entries in the same order.
        language->addItem(name, file);
        if (file == stored)
            language->setCurrentIndex(language->count() - 1);
    }
    // activated, like textActivated, ignores the programmatic selection made while filling the
    // list.
    connect(language, QOverload<int>::of(&QComboBox::activated), this, &settingsWindow::languageChosen);
    form->addRow(tr("Language:"), language);
    _restartNote = new QLabel(
        tr("You might need to restart Narrix in order for those settings to take effect properly and entirely."),
        application);
    _restartNote->setObjectName(QStringLiteral("lblTranslationNote"));
    _restartNote->setWordWrap(true);
    // Hidden until a language is chosen in this window; languageChosen shows it.
    _restartNote->hide();
    form->addRow(QString(), _restartNote);

    auto *fontSize = new QSpinBox(application);
    fontSize->setObjectName(QStringLiteral("spnGeneralFontSize"));
    fontSize->setRange(4, 72);
    fontSize->setValue(QApplication::font().pointSize());
    // valueChanged fires on every step of the spin box, so each step is applied and stored at
    // once.
    connect(fontSize, QOverload<int>::of(&QSpinBox::valueChanged), this, &settingsWindow::fontSizeChanged);
    form->addRow(tr("Font size:"), fontSize);
    layout->addWidget(application);

    auto *loading = new QGroupBox(tr("Loading"), page);
    auto *loadingLayout = new QVBoxLayout(loading);
    auto *autoLoad = new QCheckBox(tr("Automatically load last project on startup"), loading);
    autoLoad->setObjectName(QStringLiteral("chkAutoLoad"));
    // Only the first member of the auto-load values, the on/off state, is shown here.
    autoLoad->setChecked(welcomeWidget::getAutoLoadValues().first);
    connect(autoLoad, &QCheckBox::toggled, this, [](bool on) { welcomeWidget::setAutoLoad(on); });
    loadingLayout->addWidget(autoLoad);
    layout->addWidget(loading);

    // Off by default: fetching a remote image tells its server the book is read.
    auto *previews = new QGroupBox(tr("Image previews"), page);
    auto *previewsLayout = new QVBoxLayout(previews);
    auto *remoteImages = new QCheckBox(tr("Show images from the web when the mouse is over their link"), previews);
    remoteImages->setObjectName(QStringLiteral("chkRemoteImages"));
    remoteImages->setChecked(ImageTooltip::remoteAllowed());
    connect(remoteImages, &QCheckBox::toggled, this, [](bool on) { ImageTooltip::setRemoteAllowed(on); });
    previewsLayout->addWidget(remoteImages);
    layout->addWidget(previews);

    auto *saving = new QGroupBox(tr("Saving"), page);
    auto *grid = new QGridLayout(saving);
    _autoSave = new QCheckBox(tr("Automatically save every"), saving);
    _autoSave->setObjectName(QStringLiteral("chkAutoSave"));
    const projectSettings *settings = projectSettings::instance();
    _autoSave->setChecked(settings->autoSave());
    // Both delay fields start from the project settings and are written back by
    // saveSettingsChanged and delayEdited.
    _autoSaveDelay = delayField(QStringLiteral("txtAutoSave"), settings->autoSaveDelay(), saving);
    _autoSaveNoChanges = new QCheckBox(tr("If no changes during"), saving);
    _autoSaveNoChanges->setObjectName(QStringLiteral("chkAutoSaveNoChanges"));
    _autoSaveNoChanges->setChecked(settings->autoSaveNoChanges());
    _autoSaveNoChangesDelay = delayField(QStringLiteral("txtAutoSaveNoChanges"), settings->autoSaveNoChangesDelay(), saving);
    _saveOnQuit = new QCheckBox(tr("Save on quit"), saving);
    _saveOnQuit->setObjectName(QStringLiteral("chkSaveOnQuit"));
    _saveOnQuit->setChecked(settings->saveOnQuit());
    _saveToZip = new QCheckBox(tr("Save to one single file"), saving);
    _saveToZip->setObjectName(QStringLiteral("chkSaveToZip"));
    _saveToZip->setChecked(settings->saveToZip());
    _saveToZip->setToolTip(tr("Checked: the project is kept in one file, easy to copy and to back up.\n"
                              "Unchecked: the project is kept as a folder of small text files, which version "
                              "control and file synchronisation handle well."));
    grid->addWidget(_autoSave, 0, 0);
    grid->addWidget(_autoSaveDelay, 0, 1);
    grid->addWidget(new QLabel(tr("minutes."), saving), 0, 2);
    grid->addWidget(_autoSaveNoChanges, 1, 0);
    grid->addWidget(_autoSaveNoChangesDelay, 1, 1);
    grid->addWidget(new QLabel(tr("seconds."), saving), 1, 2);
    // Rows two and three span all three columns, since they have no delay field.
    grid->addWidget(_saveOnQuit, 2, 0, 1, 3);
    grid->addWidget(_saveToZip, 3, 0, 1, 3);
    // The empty fourth column takes the extra width, keeping the checkboxes and fields packed to
    // the left.
    grid->setColumnStretch(3, 1);
    // Any one toggle writes all six saving values, not only the one that changed.
    for (QCheckBox *box : {_autoSave, _autoSaveNoChanges, _saveOnQuit, _saveToZip})
        connect(box, &QCheckBox::toggled, this, &settingsWindow::saveSettingsChanged);
    for (QLineEdit *field : {_autoSaveDelay, _autoSaveNoChangesDelay}) {
        // textEdited fires only for typing, not for setText in saveSettingsChanged, so resetting a
        // field to 1 does not re-enter this handler.
        connect(field, &QLineEdit::textEdited, this, &settingsWindow::delayEdited);
        // editingFinished fires on Enter or when focus leaves and the validator accepts the text;
        // an empty field is accepted, which is why the pattern allows zero digits.
        connect(field, &QLineEdit::editingFinished, this, &settingsWindow::saveSettingsChanged);
    }
    layout->addWidget(saving);
    // The backup group is a separate widget that stores its own values; this page only places it.
    layout->addWidget(new backupSettingsBox(page));
    layout->addStretch(1);
    return page;
}

void settingsWindow::styleChosen(const QString &style)
{
    QApplication::setStyle(style);
    // Stored under applicationStyle after the style is applied.
    QSettings().setValue(QStringLiteral("applicationStyle"), style);
}

void settingsWindow::languageChosen(int index)
{
    const QList<QPair<QString, QString>> entries = translations();
    // Guards against an index that the list rebuilt by translations() does not have.
    if (index < 0 || index >= entries.size())
        return;
    // Stores the catalogue's file name; the text already shown is not retranslated here, hence the
    // note.
    QSettings().setValue(QStringLiteral("applicationTranslation"), entries.at(index).second);
    _restartNote->show();
}

void settingsWindow::fontSizeChanged(int size)
{
    QFont font = QApplication::font();
    font.setPointSize(size);
    // The application font changes first; widgets without a font of their own follow it.
    QApplication::setFont(font);
    // The window a font was set on keeps it: the main window takes the new one.
    if (parentWidget())
        parentWidget()->window()->setFont(font);
    // The point size is stored under appFontSize.
    QSettings().setValue(QStringLiteral("appFontSize"), size);
}

void settingsWindow::saveSettingsChanged()
{
    for (QLineEdit *field : {_autoSaveDelay, _autoSaveNoChangesDelay}) {
        // A delay that toInt reads as zero or less is written back as 1 before the values are
        // stored, so the field and the stored delay agree.
        if (toInt(field->text()) <= 0)
            field->setText(QStringLiteral("1"));
    }
    // The session's timers follow the settings.
    projectSettings *settings = projectSettings::instance();
    // Each setter receives the state of the whole group, including the values that did not change.
    settings->setAutoSave(_autoSave->isChecked());
    settings->setAutoSaveDelay(toInt(_autoSaveDelay->text()));
    settings->setSaveOnQuit(_saveOnQuit->isChecked());
    settings->setAutoSaveNoChanges(_autoSaveNoChanges->isChecked());
    settings->setAutoSaveNoChangesDelay(toInt(_autoSaveNoChangesDelay->text()));
    settings->setSaveToZip(_saveToZip->isChecked());
}

void settingsWindow::delayEdited()
{
    // An emptied field is left to the writer until they leave it; a number
    // counts at once.
    const int minutes = toInt(_autoSaveDelay->text());
    const int seconds = toInt(_autoSaveNoChangesDelay->text());
    // A zero or empty value is skipped, leaving the stored delay as it was until editingFinished
    // turns it into 1.
    if (minutes > 0)
        projectSettings::instance()->setAutoSaveDelay(minutes);
    if (seconds > 0)
        projectSettings::instance()->setAutoSaveNoChangesDelay(seconds);
}

// ---------------------------------------------------------------- Revisions

QWidget *settingsWindow::makeRevisionsPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    const projectSettings *settings = projectSettings::instance();

    _keepRevisions = new QCheckBox(tr("Keep revisions"), page);
    _keepRevisions->setObjectName(QStringLiteral("chkRevisionsKeep"));
    // The saved value is shown before the connection below, so filling the box does not trigger
    // the question.
    _keepRevisions->setChecked(settings->keepRevisions());
    connect(_keepRevisions, &QCheckBox::toggled, this, &settingsWindow::keepRevisionsToggled);
    layout->addWidget(_keepRevisions);

    auto *smart = new QGroupBox(tr("S&mart remove"), page);
    _smartRemove = smart;
    // The checkable group box is the "smart remove" switch; its check mark is the stored setting.
    smart->setObjectName(QStringLiteral("chkRevisionRemove"));
    smart->setCheckable(true);
    smart->setChecked(settings->smartRemove());
    // Smart removal is editable only while revisions are kept; keepRevisionsToggled keeps this in
    // step.
    smart->setEnabled(_keepRevisions->isChecked());
    connect(smart, &QGroupBox::toggled, this, [](bool on) { projectSettings::instance()->setSmartRemove(on); });
    auto *grid = new QGridLayout(smart);
    grid->addWidget(new QLabel(tr("Keep:"), smart), 0, 0, 1, 2);
    // Rules are read once to fill the spin boxes; each later change reads them again before
    // writing.
    const QList<revisionRule> rules = settings->revisionRules();
    int row = 1;
    for (const revisionRow &r : kRevisionRows) {
        auto *spin = new QSpinBox(smart);
        spin->setObjectName(QStringLiteral("spnRevisions%1").arg(row - 1));
        spin->setRange(1, 999);
        // The value is set before the connection below, so filling the page does not rewrite the
        // rules.
        spin->setValue(revisionCount(r.period, spacingFor(rules, r.limit)));
        const int index = row - 1;
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, index](int count) { revisionCountChanged(index, count); });
        grid->addWidget(spin, row, 0);
        grid->addWidget(new QLabel(tr(r.text), smart), row, 1);
        // Spin boxes are kept in the same order as kRevisionRows.
        _revisionCounts << spin;
        ++row;
    }
    grid->setColumnStretch(1, 1);
    layout->addWidget(smart);
    layout->addStretch(1);
    return page;
}

void settingsWindow::keepRevisionsToggled(bool keep)
{
    // Without keeping, the next save (an automatic one within seconds) drops
    // every earlier version from the project for good: ask first.
    const outlineModel *outline = _session->models().mdlOutline;
    // Revisions are counted only when keeping is switched off and an outline exists; otherwise
    // kept is 0 and no question is asked.
    const int kept = !keep && outline ? revisionsKept(outline->rootItem) : 0;
    if (kept > 0) {
        const auto answer = dialogs::question(
            this, tr("Keep revisions"),
            tr("The project holds %n earlier version(s) of its texts. If revisions are no longer kept, they are "
               "deleted for good at the next save.\n\nStop keeping revisions?",
               nullptr, kept),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            // The box is checked again with its signals blocked, so this handler does not run a
            // second time and the stored setting stays on.
            const QSignalBlocker blocker(_keepRevisions);
            _keepRevisions->setChecked(true);
            return;
        }
    }
    // Enabled here, after the question: a refusal leaves the group as it was.
    _smartRemove->setEnabled(keep);
    projectSettings::instance()->setKeepRevisions(keep);
}

void settingsWindow::revisionCountChanged(int rule, int count)
{
    const revisionRow &row = kRevisionRows[rule];
    QList<revisionRule> rules = projectSettings::instance()->revisionRules();
    // qMax guards against a division by zero; example: 6 on the "per hour" row gives 3600 / 6 =
    // 600 seconds.
    const double spacing = row.period / qMax(count, 1);
    bool found = false;
    // Every stored rule with this row's limit gets the new spacing; rules for other limits are
    // left as they were.
    for (revisionRule &r : rules) {
        if (r.limit == row.limit) {
            r.spacing = spacing;
            found = true;
        }
    }
    if (!found)
        rules.append({row.limit, spacing});
    // The whole list is written back in one call.
    projectSettings::instance()->setRevisionRules(rules);
}

// ---------------------------------------------------------------- Labels and status

QWidget *settingsWindow::makeListPage(QStandardItemModel *list, bool labels)
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *view = new QListView(page);
    view->setObjectName(labels ? QStringLiteral("lstLabels") : QStringLiteral("lstStatus"));
    // Several rows may be selected; removeListRows takes every selected row.
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The view edits the project's own model, so renaming a row changes the list at once.
    view->setModel(list);
    // Row 0 is "none", which every list keeps.
    if (list && list->rowCount() > 0)
        view->setRowHidden(0, true);
    layout->addWidget(view, 1);

    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(QIcon::fromTheme(QStringLiteral("list-add")), QString(), page);
    add->setObjectName(labels ? QStringLiteral("btnLabelAdd") : QStringLiteral("btnStatusAdd"));
    add->setToolTip(labels ? tr("Add a label") : tr("Add a status"));
    auto *remove = new QPushButton(QIcon::fromTheme(QStringLiteral("list-remove")), QString(), page);
    remove->setObjectName(labels ? QStringLiteral("btnLabelRemove") : QStringLiteral("btnStatusRemove"));
    remove->setToolTip(tr("Remove the selected rows"));
    // Without a list both buttons stay disabled; their handlers also return early on a null list.
    add->setEnabled(list != nullptr);
    remove->setEnabled(list != nullptr);
    connect(add, &QPushButton::clicked, this, [this, labels] { addListRow(labels); });
    connect(remove, &QPushButton::clicked, this, [this, labels] { removeListRows(labels); });
    if (labels) {
        _labelList = view;
        _labelColor = new QPushButton(page);
        _labelColor->setObjectName(QStringLiteral("btnLabelColor"));
        _labelColor->setText(tr("Color..."));
        _labelColor->setToolTip(tr("Color of the label"));
        // Stays disabled until a label is clicked, as there is no label to colour before then.
        _labelColor->setEnabled(false);
        buttons->addWidget(_labelColor);
        // Only a click enables the colour button; labelColorClicked then acts on the view's
        // current index.
        connect(view, &QListView::clicked, this, &settingsWindow::labelClicked);
        connect(_labelColor, &QPushButton::clicked, this, &settingsWindow::labelColorClicked);
    } else {
        _statusList = view;
    }
    buttons->addStretch(1);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    layout->addLayout(buttons);
    return page;
}

void settingsWindow::labelClicked()
{
    const QModelIndex index = _labelList->currentIndex();
    if (!_labels || !index.isValid())
        return;
    // The label's colour is read back from its icon, where labelColorClicked stores it.
    showColor(_labelColor, iconColor(_labels->itemFromIndex(index)->icon()));
    _labelColor->setEnabled(true);
}

void settingsWindow::labelColorClicked()
{
    const QModelIndex index = _labelList->currentIndex();
    if (!_labels || !index.isValid())
        return;
    QStandardItem *label = _labels->itemFromIndex(index);
    const QColor chosen = dialogs::getColor(this, {iconColor(label->icon()), tr("Color of the label")});
    // An invalid colour from the dialog leaves the label and the button unchanged.
    if (!chosen.isValid())
        return;
    // The colour is kept only as the item's icon, which iconColor reads back later.
    label->setIcon(iconFromColor(chosen));
    showColor(_labelColor, chosen);
    // Views drawing with label colours are told to repaint.
    emit labelColorsChanged();
}

void settingsWindow::addListRow(bool labels)
{
    QStandardItemModel *list = labels ? _labels : _status;
    if (!list)
        return;
    // An empty list first gets the blank row 0, which is hidden like the one hidden in
    // makeListPage.
    if (list->rowCount() == 0) {
        // A list read without its "none" row gets it first.
        list->appendRow(new QStandardItem());
        (labels ? _labelList : _statusList)->setRowHidden(0, true);
    }
    // A new label starts with a transparent colour icon; a new status has no icon.
    list->appendRow(labels ? new QStandardItem(iconFromColor(Qt::transparent), tr("New label"))
                           : new QStandardItem(tr("New status")));
}

void settingsWindow::removeListRows(bool labels)
{
    QStandardItemModel *list = labels ? _labels : _status;
    outlineModel *outline = _session->models().mdlOutline;
    QListView *view = labels ? _labelList : _statusList;
    if (!list || !outline)
        return;
    // Rows are collected in selection order, not sorted; outlineModel::removeListRows receives
    // them as they are.
    QList<int> rows;
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes())
        rows << index.row();
    {
        // The list and the renumbered items are one entry of the history.
        const changeGroup group(outline->recorder(), labels ? tr("Remove label") : tr("Remove status"));
        // The outline is told which item field, label or status, refers to these rows.
        outline->removeListRows(list, labels ? Outline::label : Outline::status, rows);
    }
    if (labels) {
        // The colour button is disabled because the row it was showing may be gone; a new click
        // enables it again.
        _labelColor->setEnabled(false);
        emit labelColorsChanged();
    }
}
