// The Fullscreen page of the settings window: the themes of the
// distraction-free editor listed with their thumbnails, the one chosen for
// the project, new themes, deleting (after a question) and editing every key
// of a theme with a live preview. Themes below the application folder are
// read-only; only those of the writable folder are edited or deleted.
//
// Values typed here go through the same validation as theme files
// (validThemeValues) before they are previewed or written, so nothing
// entered in the editor can give a theme that hides the text.

#include "ui/settings/settingsWindow.h"

#include "core/base/functions.h"
#include "core/base/boundedPicture.h"
#include "core/base/safeFile.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "ui/editors/themes.h"
#include "core/settings/themeValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace {

// Every list icon uses this size: the list's icon size, the bounded decode of a theme's picture,
// the rendered preview and the canvas that thumbnail() paints on.
const QSize kThumbnail(200, 120);
// Sizes the font size list offers; a theme's own size is added to them.
const QList<int> kFontSizes{6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// These are the item data roles on the theme list. kRole holds the theme file's full path, and
// kEditableRole says whether that file lies directly in the writable folder. loadThemeList sets
// both once per row, and selection, edit, duplicate and delete read them back.
const int kRole = Qt::UserRole;
const int kEditableRole = Qt::UserRole + 1;

QString writableThemes()
{
    // Themes that are created, copied or edited are stored here. freeThemePath, isEditable and the
    // mkpath in writeThemeFile all depend on this one path.
    return writablePath(QStringLiteral("resources/themes"));
}

// Only the writable folder's themes are the writer's to change.
bool isEditable(const QString &path)
{
    // Only the file's directory is compared. A theme in a subfolder of the writable folder, or in
    // any other theme folder, therefore counts as not editable.
    return QFileInfo(path).absolutePath() == QFileInfo(writableThemes()).absoluteFilePath();
}

// This returns true when the file name exists in any theme folder, shipped or writable. The test
// looks only at names and never reads content.
bool themeFileNameTaken(const QString &fileName)
{
    for (const QString &folder : themeFolders()) {
        if (QFileInfo::exists(QDir(folder).filePath(fileName)))
            return true;
    }
    return false;
}

// The first "base.theme", "base_1.theme", "base_2.theme"... taken in no theme
// folder: a name shared with a shipped theme would make the stored theme
// name pick either of them.
QString freeThemePath(const QString &base)
{
    QString name = base + QStringLiteral(".theme");
    for (int n = 1; themeFileNameTaken(name); ++n)
        name = QStringLiteral("%1_%2.theme").arg(base).arg(n);
    // The name was checked against every folder, but the returned path always lies in the writable
    // folder. writeThemeFile creates that folder if it is missing.
    return QDir(writableThemes()).filePath(name);
}

// Writes theme values as an INI file, through a temporary file renamed over
// the target: a failure leaves the earlier theme whole.
bool writeThemeFile(const QString &path, const QVariantMap &values, QString *error)
{
    // When scratch goes out of scope, the scratch folder and the INI file inside it are removed,
    // on success and on every early return alike.
    QTemporaryDir scratch;
    if (!scratch.isValid()) {
        *error = scratch.errorString();
        return false;
    }
    const QString ini = scratch.filePath(QStringLiteral("theme.ini"));
    {
        // The inner scope closes this QSettings object before the file's bytes are read back
        // below.
        QSettings file(ini, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            file.setValue(it.key(), it.value());
        // sync() flushes to disk now, so status() reports a write failure here and not later when
        // the object is destroyed.
        file.sync();
        if (file.status() != QSettings::NoError) {
            *error = QObject::tr("The theme could not be written.");
            return false;
        }
    }
    QByteArray data;
    // The INI text is read back as bytes and handed to safeFile::write for the target. mkpath
    // creates the writable themes folder on first use. The chain stops at the first step that
    // fails.
    return safeFile::read(ini, &data, error) && QDir().mkpath(QFileInfo(path).absolutePath())
        && safeFile::write(path, data, error);
}

// A thumbnail of 200 x 120, the picture centred on white.
QPixmap thumbnail(const QPixmap &picture)
{
    QPixmap canvas(kThumbnail);
    canvas.fill(Qt::white);
    // A null picture leaves a plain white tile. For example, a 400 x 100 picture scales to 200 x
    // 50 and is drawn at (0, 35), with white bands above and below.
    if (!picture.isNull()) {
        const QPixmap scaled = picture.scaled(kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&canvas);
        painter.drawPixmap((kThumbnail.width() - scaled.width()) / 2, (kThumbnail.height() - scaled.height()) / 2,
                           scaled);
    }
    return canvas;
}

const themeRange *rangeOf(const QString &key)
{
    // This is a linear search over the ranges that theme files are validated against. It returns
    // null when the key has no range, and themeSpin then leaves the spin box at Qt's default range
    // of 0 to 99.
    for (const themeRange &r : themeRanges()) {
        if (r.key == key)
            return &r;
    }
    return nullptr;
}

QSpinBox *themeSpin(const QString &key, const QString &suffix, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    // Slashes in a key become underscores in the object name, so a key "a/b" gives "spnTheme_a_b".
    // themeColorButton and themeChoice name their widgets the same way.
    spin->setObjectName(QStringLiteral("spnTheme_") + QString(key).replace(QLatin1Char('/'), QLatin1Char('_')));
    if (const themeRange *r = rangeOf(key))
        spin->setRange(r->minimum, r->maximum);
    spin->setSuffix(suffix);
    return spin;
}

} // namespace

QRect settingsWindow::themeScreenRect() const
{
    // The preview uses the screen the settings window is on. With no native window yet it falls
    // back to the primary screen, and with no screen at all to a 1920 x 1080 rectangle.
    const QScreen *screen = windowHandle() ? windowHandle()->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1920, 1080);
}

QWidget *settingsWindow::makeFullscreenPage()
{
    // The single-shot timer debounces previews. Each edit restarts it, so a render runs 250 ms
    // after the last change, and renderThemePreview stops it whenever it renders directly.
    _themeTimer = new QTimer(this);
    _themeTimer->setSingleShot(true);
    _themeTimer->setInterval(250);
    connect(_themeTimer, &QTimer::timeout, this, &settingsWindow::renderThemePreview);
    _themeStack = new QStackedWidget(this);
    _themeStack->setObjectName(QStringLiteral("pageFullscreen"));
    // Page order matters: index 0 is the list and 1 is the editor. renderThemePreview,
    // eventFilter, editTheme and closeThemeEditor all test or set these indexes.
    _themeStack->addWidget(makeThemeListPage());
    _themeStack->addWidget(makeThemeEditor());
    // The list is filled only after both pages exist, because loading it enables or disables the
    // Edit and Delete buttons made in makeThemeListPage.
    loadThemeList();
    return _themeStack;
}

QWidget *settingsWindow::makeThemeListPage()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    _themeList = new QListWidget(page);
    _themeList->setObjectName(QStringLiteral("lstThemes"));
    _themeList->setViewMode(QListView::IconMode);
    _themeList->setIconSize(kThumbnail);
    // Adjust lays the icons out again when the list is resized, and Static keeps them from being
    // dragged around.
    _themeList->setResizeMode(QListView::Adjust);
    _themeList->setMovement(QListView::Static);
    _themeList->setSpacing(6);
    _themeList->setWordWrap(true);
    layout->addWidget(_themeList, 1);
    // Each row change stores the chosen theme in the project settings. loadThemeList blocks this
    // signal while it rebuilds the list.
    connect(_themeList, &QListWidget::currentRowChanged, this, &settingsWindow::themeSelected);

    auto *buttons = new QHBoxLayout;
    auto *create = new QPushButton(QIcon::fromTheme(QStringLiteral("document-new")), tr("New"), page);
    create->setObjectName(QStringLiteral("btnThemeAdd"));
    _themeEdit = new QPushButton(QIcon::fromTheme(QStringLiteral("document-edit")), tr("Edit"), page);
    _themeEdit->setObjectName(QStringLiteral("btnThemeEdit"));
    _themeDuplicate = new QPushButton(QIcon::fromTheme(QStringLiteral("edit-copy")), tr("Duplicate"), page);
    _themeDuplicate->setObjectName(QStringLiteral("btnThemeDuplicate"));
    _themeDelete = new QPushButton(QIcon::fromTheme(QStringLiteral("edit-delete")), tr("Delete"), page);
    _themeDelete->setObjectName(QStringLiteral("btnThemeRemove"));
    connect(create, &QPushButton::clicked, this, &settingsWindow::newTheme);
    connect(_themeEdit, &QPushButton::clicked, this, &settingsWindow::editTheme);
    connect(_themeDuplicate, &QPushButton::clicked, this, &settingsWindow::duplicateTheme);
    connect(_themeDelete, &QPushButton::clicked, this, &settingsWindow::deleteTheme);
    buttons->addWidget(create);
    buttons->addWidget(_themeDuplicate);
    buttons->addStretch(1);
    buttons->addWidget(_themeEdit);
    buttons->addWidget(_themeDelete);
    layout->addLayout(buttons);
    return page;
}

void settingsWindow::loadThemeList()
{
    // Signals stay blocked while the list is cleared and reselected, so rebuilding never calls
    // themeSelected and never overwrites the stored theme. For the same reason the Edit and Delete
    // buttons are updated by hand at the end.
    const QSignalBlocker blocker(_themeList);
    _themeList->clear();
    const QString stored = projectSettings::instance()->fullScreenTheme();
    int selected = -1;
    for (const QString &path : themeFiles()) {
        const QString name = getThemeName(path);
        const bool editable = isEditable(path);
        // A JPEG beside the theme with the same base name, "dark.jpg" next to "dark.theme", is
        // shown as its thumbnail. It is decoded no larger than the thumbnail. Without one, the
        // theme itself is rendered for the current screen.
        const QString picture = QFileInfo(path).absolutePath() + QLatin1Char('/') + QFileInfo(path).completeBaseName()
            + QStringLiteral(".jpg");
        const QPixmap shown = QFileInfo::exists(picture) ? QPixmap::fromImage(boundedPicture::read(picture, kThumbnail))
                                                         : createThemePreview(path, themeScreenRect(), kThumbnail);
        auto *entry = new QListWidgetItem(QIcon(thumbnail(shown)), name, _themeList);
        entry->setToolTip(editable ? name : tr("%1 (read-only)").arg(name));
        entry->setData(kRole, path);
        entry->setData(kEditableRole, editable);
        // The stored value is a base name without extension, as themeSelected writes it. It is
        // matched against each file name by containment, and only the first match counts.
        if (selected < 0 && QFileInfo(path).fileName().contains(stored))
            selected = _themeList->count() - 1;
    }
    // With no match the last row is selected. With an empty list, setCurrentRow(-1) leaves nothing
    // current, so both buttons end up disabled.
    _themeList->setCurrentRow(selected >= 0 ? selected : _themeList->count() - 1);
    const QListWidgetItem *current = _themeList->currentItem();
    const bool editable = current && current->data(kEditableRole).toBool();
    _themeEdit->setEnabled(editable);
    _themeDelete->setEnabled(editable);
}

void settingsWindow::themeSelected(int row)
{
    const QListWidgetItem *entry = _themeList->item(row);
    const bool editable = entry && entry->data(kEditableRole).toBool();
    _themeEdit->setEnabled(editable);
    _themeDelete->setEnabled(editable);
    if (entry)
        projectSettings::instance()->setFullScreenTheme(QFileInfo(entry->data(kRole).toString()).completeBaseName());
}

QString settingsWindow::currentThemePath() const
{
    const QListWidgetItem *entry = _themeList->currentItem();
    // An empty path means nothing is selected. Duplicate, edit and delete all return at once on
    // it.
    return entry ? entry->data(kRole).toString() : QString();
}

void settingsWindow::newTheme()
{
    // The base name goes through tr(), so a translated build names new files after its translation
    // of "newtheme".
    const QString path = freeThemePath(tr("newtheme"));
    QString error;
    // The new file starts with the name key alone.
    if (!writeThemeFile(path, {{themeKeys::name, tr("New theme")}}, &error))
        dialogs::warning(this, tr("Error"), tr("Unable to create the theme:\n%1").arg(error));
    // The list is rebuilt even after a failure. The new theme is not selected, because the
    // project's stored theme still decides the selection.
    loadThemeList();
}

// A copy is how a writer starts from a shipped theme, which cannot be edited
// in place: the copy lands in the writable folder under a free name.
void settingsWindow::duplicateTheme()
{
    const QString source = currentThemePath();
    if (source.isEmpty())
        return;
    QVariantMap values = loadThemeDatas(source);
    // The copy gets a new display name, "Name (copy)". Its file is named after the source's base
    // name with the first free numeric suffix.
    values.insert(themeKeys::name, tr("%1 (copy)").arg(getThemeName(source)));
    const QString path = freeThemePath(QFileInfo(source).completeBaseName());
    QString error;
    if (!writeThemeFile(path, values, &error)) {
        dialogs::warning(this, tr("Error"), tr("Unable to create the theme:\n%1").arg(error));
        return;
    }
    // Storing the copy's base name before the rebuild makes loadThemeList select the copy.
    projectSettings::instance()->setFullScreenTheme(QFileInfo(path).completeBaseName());
    loadThemeList();
}

void settingsWindow::deleteTheme()
{
    const QString path = currentThemePath();
    // The read-only test is repeated here instead of relying only on the disabled Delete button.
    if (path.isEmpty() || !isEditable(path))
        return;
    const auto answer = dialogs::question(
        this, tr("Delete theme"), tr("Delete the theme \"%1\"? It cannot be restored.").arg(getThemeName(path)),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return;
    // A failed removal is reported, but the list is still rebuilt. If the deleted file was the
    // stored theme and no other file name contains that name, the last row is selected without
    // being stored, since signals are blocked during the rebuild.
    if (!safeFile::remove(path))
        dialogs::warning(this, tr("Error"), tr("Unable to delete the theme file:\n%1").arg(path));
    loadThemeList();
}

// ---------------------------------------------------------------- Theme editor

QWidget *settingsWindow::makeThemeEditor()
{
    // The editor page holds a name field with Apply and Cancel, a section list beside a stack of
    // four forms, and a live preview below them.
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *top = new QHBoxLayout;
    _themeName = new QLineEdit(page);
    _themeName->setObjectName(QStringLiteral("txtThemeName"));
    auto *apply = new QPushButton(tr("Apply"), page);
    apply->setObjectName(QStringLiteral("btnThemeEditOK"));
    auto *cancel = new QPushButton(tr("Cancel"), page);
    cancel->setObjectName(QStringLiteral("btnThemeEditCancel"));
    connect(apply, &QPushButton::clicked, this, &settingsWindow::applyTheme);
    connect(cancel, &QPushButton::clicked, this, &settingsWindow::closeThemeEditor);
    top->addWidget(new QLabel(tr("Theme name:"), page));
    top->addWidget(_themeName, 1);
    top->addWidget(apply);
    top->addWidget(cancel);
    layout->addLayout(top);

    auto *middle = new QHBoxLayout;
    auto *sections = new QListWidget(page);
    sections->setObjectName(QStringLiteral("lstThemeSections"));
    sections->addItems({tr("Window Background"), tr("Text Background"), tr("Text Options"), tr("Paragraph Options")});
    sections->setFixedWidth(160);
    auto *stack = new QStackedWidget(page);
    // Rows of the section list map directly to stack indexes. The four titles must stay in the
    // same order as the four addWidget calls below.
    connect(sections, &QListWidget::currentRowChanged, stack, &QStackedWidget::setCurrentIndex);
    stack->addWidget(makeThemeWindowSection());
    stack->addWidget(makeThemeTextBackgroundSection());
    stack->addWidget(makeThemeTextSection());
    stack->addWidget(makeThemeParagraphSection());
    sections->setCurrentRow(0);
    middle->addWidget(sections);
    middle->addWidget(stack, 1);
    layout->addLayout(middle);

    _themePreview = new QLabel(page);
    _themePreview->setObjectName(QStringLiteral("lblThemePreview"));
    _themePreview->setAlignment(Qt::AlignCenter);
    _themePreview->setMinimumSize(200, 120);
    // With the Ignored policy, the pixmap does not drive the label's size, so a large preview
    // cannot grow the window. Resizes coming from the layout reach eventFilter, which renders
    // again at the new size.
    _themePreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    _themePreview->installEventFilter(this);
    layout->addWidget(_themePreview, 1);
    return page;
}

QPushButton *settingsWindow::themeColorButton(const QString &key, QWidget *parent)
{
    QPushButton *button =
        colorButton(QStringLiteral("btnTheme_") + QString(key).replace(QLatin1Char('/'), QLatin1Char('_')), parent);
    // The button is registered so loadThemeControls can repaint its swatch from the key's value
    // when a theme is opened.
    _themeColors << qMakePair(button, key);
    connect(button, &QPushButton::clicked, this, [this, button, key] {
        // The dialog starts from the colour currently held for the key. A cancelled dialog gives
        // an invalid colour and changes nothing.
        const QColor chosen = dialogs::getColor(this, {QColor(_themeValues.value(key).toString()), tr("Color")});
        if (!chosen.isValid())
            return;
        showColor(button, chosen);
        // The colour is stored as its name text, for example "#336699", and previewed at once
        // instead of after the timer.
        setThemeValue(key, chosen.name(), true);
    });
    return button;
}

QSpinBox *settingsWindow::themeSpinBox(const QString &key, const QString &suffix, QWidget *parent)
{
    QSpinBox *spin = themeSpin(key, suffix, parent);
    // The spin box is registered so loadThemeControls can set it from the theme's values. Its
    // edits go through setThemeValue, which ignores them while the controls are being filled.
    _themeSpins << qMakePair(spin, key);
    connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, [this, key](int v) { setThemeValue(key, v); });
    return spin;
}

QComboBox *settingsWindow::themeChoice(const QString &key, const QStringList &entries, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("cmbTheme_") + QString(key).replace(QLatin1Char('/'), QLatin1Char('_')));
    box->addItems(entries);
    // The stored value is the entry's index, so the order of entries is the file format: for the
    // background type, "Centered" is saved as 2. loadThemeControls clamps stored indexes into the
    // entries' range.
    _themeChoices << qMakePair(box, key);
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this, key](int i) { setThemeValue(key, i); });
    return box;
}

QWidget *settingsWindow::makeThemeWindowSection()
{
    auto *section = new QWidget(this);
    auto *form = new QFormLayout(section);
    form->addRow(tr("Color:"), formRow({themeColorButton(themeKeys::backgroundColor, section)}, section));
    _themeImage = new QComboBox(section);
    _themeImage->setObjectName(QStringLiteral("cmbThemeBackgroundImage"));
    // This connects to activated, not currentIndexChanged, so only a pick by the user reaches
    // themeImageChosen.
    connect(_themeImage, QOverload<int>::of(&QComboBox::activated), this, &settingsWindow::themeImageChosen);
    form->addRow(tr("Image:"), formRow({_themeImage}, section));
    form->addRow(tr("Type:"), formRow({themeChoice(themeKeys::backgroundType,
                                                 {tr("No Image"), tr("Tiled"), tr("Centered"), tr("Stretched"),
                                                  tr("Scaled"), tr("Zoomed")},
                                                 section)},
                                    section));
    return section;
}

QWidget *settingsWindow::makeThemeTextBackgroundSection()
{
    auto *section = new QWidget(this);
    auto *form = new QFormLayout(section);
    form->addRow(tr("Color:"), formRow({themeColorButton(themeKeys::foregroundColor, section)}, section));
    form->addRow(tr("Opacity:"), formRow({themeSpinBox(themeKeys::opacity, tr(" %"), section)}, section));
    form->addRow(tr("Position:"), formRow({themeChoice(themeKeys::position,
                                                     {tr("Left"), tr("Center"), tr("Right"), tr("Stretched")},
                                                     section)},
                                        section));
    form->addRow(tr("Width:"), formRow({themeSpinBox(themeKeys::width, tr(" px"), section)}, section));
    form->addRow(tr("Corner radius:"), formRow({themeSpinBox(themeKeys::rounding, tr(" px"), section)}, section));
    form->addRow(tr("Margins:"), formRow({themeSpinBox(themeKeys::margin, tr(" px"), section)}, section));
    form->addRow(tr("Padding:"), formRow({themeSpinBox(themeKeys::padding, tr(" px"), section)}, section));
    return section;
}

QWidget *settingsWindow::makeThemeTextSection()
{
    auto *section = new QWidget(this);
    auto *form = new QFormLayout(section);
    form->addRow(tr("Color:"), formRow({themeColorButton(themeKeys::textColor, section)}, section));
    _themeFont = new QFontComboBox(section);
    _themeFont->setObjectName(QStringLiteral("cmbThemeFont"));
    _themeFontSize = new QComboBox(section);
    _themeFontSize->setObjectName(QStringLiteral("cmbThemeFontSize"));
    connect(_themeFont, &QFontComboBox::currentFontChanged, this, &settingsWindow::themeFontChanged);
    connect(_themeFontSize, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &settingsWindow::themeFontChanged);
    form->addRow(tr("Font:"), _themeFont);
    form->addRow(tr("Size:"), formRow({_themeFontSize}, section));
    form->addRow(tr("Misspelled:"), formRow({themeColorButton(themeKeys::misspelled, section)}, section));
    return section;
}

QWidget *settingsWindow::makeThemeParagraphSection()
{
    auto *section = new QWidget(this);
    auto *form = new QFormLayout(section);
    _themeLineSpacing = new QComboBox(section);
    _themeLineSpacing->setObjectName(QStringLiteral("cmbThemeLineSpacing"));
    _themeLineSpacing->addItems({tr("Single"), tr("1.5 lines"), tr("Double"), tr("Proportional")});
    // This spin box is not registered in _themeSpins. themeLineSpacingChanged combines its value
    // with the named choice before the result is stored.
    _themeLineSpacingValue = themeSpin(themeKeys::lineSpacing, tr(" %"), section);
    connect(_themeLineSpacing, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &settingsWindow::themeLineSpacingChanged);
    connect(_themeLineSpacingValue, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &settingsWindow::themeLineSpacingChanged);
    form->addRow(tr("Line spacing:"), formRow({_themeLineSpacing, _themeLineSpacingValue}, section));
    form->addRow(tr("Tab width:"), formRow({themeSpinBox(themeKeys::tabWidth, tr(" px"), section)}, section));
    form->addRow(tr("Spacing:"), formRow({themeSpinBox(themeKeys::paragraphAbove, tr(" px"), section),
                                        themeSpinBox(themeKeys::paragraphBelow, tr(" px"), section)},
                                       section));
    _themeIndent = new QCheckBox(tr("Indent 1st line"), section);
    _themeIndent->setObjectName(QStringLiteral("chkThemeIndent"));
    connect(_themeIndent, &QCheckBox::toggled, this,
            [this](bool on) { setThemeValue(themeKeys::indentFirstLine, on); });
    form->addRow(QString(), _themeIndent);
    form->addRow(tr("Alignment"), formRow({themeChoice(themeKeys::alignment,
                                                     {tr("Left"), tr("Center"), tr("Right"), tr("Justify")}, section)},
                                        section));
    return section;
}

void settingsWindow::editTheme()
{
    const QString path = currentThemePath();
    // Edit is refused for a missing or read-only selection, the same test that sets the button's
    // state.
    if (path.isEmpty() || !isEditable(path))
        return;
    _themePath = path;
    // The editor works on this copy of the values. Nothing reaches the file until applyTheme.
    _themeValues = loadThemeDatas(path);
    loadThemeControls();
    _themeStack->setCurrentIndex(1);
    // The preview is rendered only after the page switch, because renderThemePreview does nothing
    // while the list page is current.
    renderThemePreview();
}

void settingsWindow::loadThemeControls()
{
    // While this flag is set, setThemeValue and renderThemePreview return early. The signals fired
    // by filling the controls therefore neither change the values nor render.
    _themeLoading = true;
    _themeName->setText(_themeValues.value(themeKeys::name).toString());
    for (const auto &[button, key] : qAsConst(_themeColors))
        showColor(button, QColor(_themeValues.value(key).toString()));
    for (const auto &[spin, key] : qAsConst(_themeSpins))
        spin->setValue(_themeValues.value(key).toInt());
    for (const auto &[box, key] : qAsConst(_themeChoices))
        box->setCurrentIndex(qBound(0, _themeValues.value(key).toInt(), box->count() - 1));
    _themeIndent->setChecked(_themeValues.value(themeKeys::indentFirstLine).toBool());
    fillBackgrounds(_themeImage, _themeValues.value(themeKeys::backgroundImage).toString());

    QFont font;
    font.fromString(_themeValues.value(themeKeys::font).toString());
    _themeFont->setCurrentFont(font);
    QList<int> sizes = kFontSizes;
    // The theme's own size joins the list when it is missing, so 13 is inserted between 12 and 14.
    // A font set by pixel size reports -1. Then nothing is added, findData fails, and the first
    // entry, 6, is selected.
    const int own = qRound(font.pointSizeF());
    if (own > 0 && !sizes.contains(own)) {
        sizes << own;
        std::sort(sizes.begin(), sizes.end());
    }
    // clear() and addItem fire currentIndexChanged, which reaches themeFontChanged. The loading
    // flag turns those calls into no-ops.
    _themeFontSize->clear();
    for (int size : sizes)
        _themeFontSize->addItem(QString::number(size), size);
    _themeFontSize->setCurrentIndex(qMax(0, _themeFontSize->findData(own)));

    const int spacing = _themeValues.value(themeKeys::lineSpacing).toInt();
    // For example, 120 selects Proportional and the spin box shows 120. A value of 150 selects
    // "1.5 lines" and leaves the disabled spin box at 100.
    const int named = lineSpacingEntry(spacing);
    _themeLineSpacing->setCurrentIndex(named);
    _themeLineSpacingValue->setValue(named == 3 ? spacing : 100);
    _themeLineSpacingValue->setEnabled(named == 3);
    _themeLoading = false;
}

void settingsWindow::setThemeValue(const QString &key, const QVariant &value, bool now)
{
    if (_themeLoading)
        return;
    // The value is stored before any render. Restarting the timer means a run of spin box steps
    // renders only once.
    _themeValues.insert(key, value);
    if (now)
        renderThemePreview();
    else
        _themeTimer->start();
}

void settingsWindow::themeFontChanged()
{
    // Only the family and point size carry into the stored string; other attributes of the theme's
    // font string are not kept. qMax keeps the size at least 1 when the size box has no current
    // data.
    QFont font(_themeFont->currentFont().family());
    font.setPointSize(qMax(1, _themeFontSize->currentData().toInt()));
    setThemeValue(themeKeys::font, font.toString());
}

void settingsWindow::themeLineSpacingChanged()
{
    // Index 3, Proportional, takes its percentage from the spin box. The other entries give 100,
    // 150 or 200 through lineSpacingOf.
    const int named = _themeLineSpacing->currentIndex();
    _themeLineSpacingValue->setEnabled(named == 3);
    setThemeValue(themeKeys::lineSpacing, lineSpacingOf(named, _themeLineSpacingValue->value()));
}

void settingsWindow::themeImageChosen(int index)
{
    const QString stored = _themeValues.value(themeKeys::backgroundImage).toString();
    QString name;
    // The last entry adds a picture. With three pictures the box has five entries, and index 4
    // opens the file dialog.
    if (index == _themeImage->count() - 1) {
        name = addBackground();
        if (name.isEmpty()) {
            // When nothing was added, the box is refilled to show the stored picture again and no
            // value changes.
            fillBackgrounds(_themeImage, stored);
            return;
        }
        fillBackgrounds(_themeImage, name);
    } else {
        const QString path = _themeImage->itemData(index).toString();
        // The "no image" entry has an empty path and stores an empty name. Other entries store
        // only the file name.
        name = path.isEmpty() ? QString() : QFileInfo(path).fileName();
    }
    setThemeValue(themeKeys::backgroundImage, name, true);
}

void settingsWindow::renderThemePreview()
{
    // Stopping the timer here keeps a pending debounce from rendering the same values twice.
    _themeTimer->stop();
    if (_themeLoading || _themeStack->currentIndex() != 1)
        return;
    // The values as they would be written: the preview shows what full screen will.
    _themeValues = validThemeValues(_themeValues);
    // The render size is the label's size clamped between 200 x 120 and 4096 x 4096. For example,
    // a 5000 x 100 label renders at 4096 x 120.
    const QSize area = _themePreview->size().boundedTo(QSize(4096, 4096)).expandedTo(QSize(200, 120));
    _themePreview->setPixmap(createThemePreview(_themeValues, themeScreenRect(), area));
}

void settingsWindow::applyTheme()
{
    _themeTimer->stop();
    const QString name = _themeName->text().trimmed();
    // An empty name falls back to the file's base name, so "newtheme_1.theme" is named
    // "newtheme_1".
    _themeValues.insert(themeKeys::name, name.isEmpty() ? QFileInfo(_themePath).completeBaseName() : name);
    // The values pass the same validation as the preview, now including the final name.
    _themeValues = validThemeValues(_themeValues);
    QString error;
    if (!writeThemeFile(_themePath, _themeValues, &error)) {
        // The editor stays open: nothing typed is lost.
        dialogs::warning(this, tr("Error"), tr("Unable to save the theme:\n%1").arg(error));
        return;
    }
    // Closing rebuilds the list. The saved theme's thumbnail is rendered again from its new
    // values, unless a picture file stands beside it.
    closeThemeEditor();
}

void settingsWindow::closeThemeEditor()
{
    _themeTimer->stop();
    _themeStack->setCurrentIndex(0);
    // _themeValues is left as it is. editTheme replaces it when the next theme is opened.
    _themePath.clear();
    loadThemeList();
}

bool settingsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The preview follows the size of its area while a theme is edited.
    if (watched == _themePreview && event->type() == QEvent::Resize && _themeStack->currentIndex() == 1)
        renderThemePreview();
    // The filter only observes. Every event still goes on to the base class, and the base class's
    // result is returned.
    return QDialog::eventFilter(watched, event);
}
