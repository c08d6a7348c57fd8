// The Views page of the settings window: the outline tree, the outline table,
// the index cards and the text editor. Every control stores its value in the
// project settings at once; the views, the open editors and the View menu
// follow the settings themselves.

#include "ui/settings/settingsWindow.h"

#include "core/base/enums.h"
#include "core/base/backgroundImages.h"
#include "core/base/boundedPicture.h"
#include "core/base/functions.h"
#include "core/settings/projectSettings.h"
#include "ui/base/dialogs.h"
#include "core/base/styleColors.h"
#include "ui/pages/welcome.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace {

using view = projectSettings::view;
using part = projectSettings::viewPart;

// The colour sources, as stored and as shown.
const char *const kColorSources[] = {QT_TRANSLATE_NOOP("settingsWindow", "Nothing"),
                                     QT_TRANSLATE_NOOP("settingsWindow", "POV"),
                                     QT_TRANSLATE_NOOP("settingsWindow", "Label"),
                                     QT_TRANSLATE_NOOP("settingsWindow", "Progress"),
                                     QT_TRANSLATE_NOOP("settingsWindow", "Compile")};

// Line spacings offered by name; any other value is "Proportional".
const int kLineSpacings[] = {100, 150, 200};

// Each entry is the stored focus mode for the matching entry of the focus mode box, in the same
// order: None, Sentence, Line, Paragraph. loadEditorValues maps back with indexOf.
const QStringList kFocusModes{QString(), QStringLiteral("sentence"), QStringLiteral("line"),
                              QStringLiteral("paragraph")};

QSpinBox *spinBox(const QString &name, int minimum, int maximum, const QString &suffix, QWidget *parent)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(name);
    // Values set later are clamped into this range by QSpinBox.
    spin->setRange(minimum, maximum);
    spin->setSuffix(suffix);
    return spin;
}

QCheckBox *checkBox(const QString &name, const QString &text, QWidget *parent)
{
    auto *box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QComboBox *comboBox(const QString &name, const QStringList &entries, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(entries);
    return box;
}

} // namespace

QPushButton *settingsWindow::colorButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    // The icon size matches the 48 x 16 swatch that showColor paints, so the swatch is shown
    // unscaled.
    button->setIconSize(QSize(48, 16));
    return button;
}

QWidget *settingsWindow::formRow(std::initializer_list<QWidget *> widgets, QWidget *parent)
{
    auto *holder = new QWidget(parent);
    auto *layout = new QHBoxLayout(holder);
    // Zero margins keep the row aligned with the form's other fields. The trailing stretch holds
    // the widgets at their natural width on the left.
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets)
        layout->addWidget(w);
    layout->addStretch(1);
    return holder;
}

void settingsWindow::showColor(QPushButton *button, const QColor &color)
{
    QPixmap swatch(48, 16);
    // An invalid colour gives an empty swatch with a grey outline and clears both the tooltip and
    // the "color" property.
    swatch.fill(color.isValid() ? color : QColor(Qt::transparent));
    QPainter painter(&swatch);
    painter.setPen(QColor(Qt::gray));
    // The rectangle is shrunk by one pixel so its right and bottom edges fall inside the 48 x 16
    // pixmap.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    painter.end();
    button->setIcon(QIcon(swatch));
    button->setToolTip(color.isValid() ? color.name() : QString());
    // editorColorClicked reads this property back, so its dialog starts from the colour the button
    // shows.
    button->setProperty("color", color.isValid() ? color.name() : QString());
}

QWidget *settingsWindow::makeViewsPage()
{
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabViews"));
    tabs->addTab(makeTreeTab(), tr("Tree"));
    tabs->addTab(makeOutlineTab(), tr("Outline"));
    tabs->addTab(makeCorkTab(), tr("Index cards"));
    tabs->addTab(makeEditorTab(), tr("Text editor"));
    return tabs;
}

QComboBox *settingsWindow::colorSourceBox(view v, part p, const QString &name)
{
    auto *box = new QComboBox(this);
    box->setObjectName(name);
    const QString current = projectSettings::instance()->colouring(v, p);
    for (const char *source : kColorSources) {
        // Each entry shows translated text but carries the untranslated name as data, and that
        // name is what gets stored. A stored value that matches no entry leaves the first entry,
        // "Nothing", selected.
        box->addItem(tr(source), QLatin1String(source));
        if (current == QLatin1String(source))
            box->setCurrentIndex(box->count() - 1);
    }
    // The box is connected only after it is filled, so selecting the stored entry above writes
    // nothing back.
    connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [box, v, p] { projectSettings::instance()->setColouring(v, p, box->currentData().toString()); });
    return box;
}

// ---------------------------------------------------------------- Tree

QWidget *settingsWindow::makeTreeTab()
{
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);

    auto *colors = new QGroupBox(tr("Colors"), tab);
    auto *form = new QFormLayout(colors);
    form->addRow(tr("Icon color:"), colorSourceBox(view::tree, part::icon, QStringLiteral("cmbTreeIcon")));
    form->addRow(tr("Text color:"), colorSourceBox(view::tree, part::text, QStringLiteral("cmbTreeText")));
    form->addRow(tr("Background color:"),
                 colorSourceBox(view::tree, part::background, QStringLiteral("cmbTreeBackground")));
    auto *iconSize = new QSlider(Qt::Horizontal, colors);
    iconSize->setObjectName(QStringLiteral("sldTreeIconSize"));
    iconSize->setRange(16, 128);
    const int size = projectSettings::instance()->treeIconSize();
    iconSize->setValue(size);
    // The slider covers 16 to 128 pixels, and the label reads "48x48" for 48.
    _iconSizeLabel = new QLabel(QStringLiteral("%1x%1").arg(iconSize->value()), colors);
    _iconSizeLabel->setObjectName(QStringLiteral("lblTreeIconSize"));
    connect(iconSize, &QSlider::valueChanged, this, &settingsWindow::iconSizeChanged);
    form->addRow(tr("Icon Size"), formRow({iconSize, _iconSizeLabel}, colors));
    layout->addWidget(colors);

    // Each choice holds the radio's label, the value stored in the settings, and the radio's
    // object name.
    struct choice {
        QString text;
        const char *value;
        const char *name;
    };
    const QList<choice> folders{{tr("Show ite&m count"), "Count", "rdoTreeItemCount"},
                                {tr("Show &word count"), "WC", "rdoTreeWC"},
                                {tr("S&how progress"), "Progress", "rdoTreeProgress"},
                                {tr("Show summar&y"), "Summary", "rdoTreeSummary"},
                                {tr("&Nothing"), "Nothing", "rdoTreeNothing"}};
    const QList<choice> texts{{tr("&Show word count"), "WC", "rdoTreeTextWC"},
                              {tr("Show p&rogress"), "Progress", "rdoTreeTextProgress"},
                              {tr("Show summary"), "Summary", "rdoTreeTextSummary"},
                              {tr("Nothing"), "Nothing", "rdoTreeTextNothing"}};
    auto *info = new QHBoxLayout;
    const QList<std::tuple<QString, bool, QList<choice>>> groups{{tr("Folders"), true, folders},
                                                                 {tr("Text"), false, texts}};
    // Both groups share one loop. The bool decides whether the folder setting or the text setting
    // is read and written.
    for (const auto &[title, forFolders, choices] : groups) {
        auto *group = new QGroupBox(title, tab);
        auto *groupLayout = new QVBoxLayout(group);
        // The button group makes the radios of each group exclusive. A stored value that matches
        // none of them leaves all of them unchecked.
        auto *buttons = new QButtonGroup(group);
        const projectSettings *settings = projectSettings::instance();
        const QString current = forFolders ? settings->treeFolderInfo() : settings->treeTextInfo();
        for (const choice &c : choices) {
            auto *radio = new QRadioButton(c.text, group);
            radio->setObjectName(QLatin1String(c.name));
            radio->setChecked(current == QLatin1String(c.value));
            buttons->addButton(radio);
            groupLayout->addWidget(radio);
            const QString value = QLatin1String(c.value);
            // These are copied into locals because C++17 lambdas cannot capture structured
            // bindings. This local also shadows the list named folders.
            const bool folders = forFolders;
            // The radio is connected after setChecked, so the initial state writes nothing.
            // Checking one radio also unchecks the previous one, which emits toggled(false); only
            // the newly checked radio stores its value.
            connect(radio, &QRadioButton::toggled, this, [this, folders, value](bool on) {
                if (on)
                    treeInfoChosen(folders, value);
            });
        }
        info->addWidget(group);
    }
    layout->addLayout(info);
    layout->addStretch(1);
    return tab;
}

void settingsWindow::treeInfoChosen(bool folders, const QString &value)
{
    if (folders)
        projectSettings::instance()->setTreeFolderInfo(value);
    else
        projectSettings::instance()->setTreeTextInfo(value);
}

void settingsWindow::iconSizeChanged(int size)
{
    projectSettings::instance()->setTreeIconSize(size);
    _iconSizeLabel->setText(QStringLiteral("%1x%1").arg(size));
}

// ---------------------------------------------------------------- Outline

QWidget *settingsWindow::makeOutlineTab()
{
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);
    auto *colors = new QGroupBox(tr("Colors"), tab);
    auto *form = new QFormLayout(colors);
    form->addRow(tr("Icon color:"), colorSourceBox(view::outline, part::icon, QStringLiteral("cmbOutlineIcon")));
    form->addRow(tr("Text color:"), colorSourceBox(view::outline, part::text, QStringLiteral("cmbOutlineText")));
    form->addRow(tr("Background color:"),
                 colorSourceBox(view::outline, part::background, QStringLiteral("cmbOutlineBackground")));
    layout->addWidget(colors);

    auto *columns = new QGroupBox(tr("Visible columns"), tab);
    auto *columnsLayout = new QVBoxLayout(columns);
    const QList<std::tuple<QString, int, const char *>> boxes{
        {tr("Title"), Outline::title, "chkOutlineTitle"},
        {tr("POV"), Outline::POV, "chkOutlinePOV"},
        {tr("Label"), Outline::label, "chkOutlineLabel"},
        {tr("Status"), Outline::status, "chkOutlineStatus"},
        {tr("Compile"), Outline::compile, "chkOutlineCompile"},
        {tr("Word count"), Outline::wordCount, "chkOutlineWordCount"},
        {tr("Goal"), Outline::goal, "chkOutlineGoal"},
        {tr("Percentage"), Outline::goalPercentage, "chkOutlinePercentage"},
    };
    const QList<int> shown = projectSettings::instance()->outlineColumns();
    for (const auto &[text, column, name] : boxes) {
        auto *box = checkBox(QLatin1String(name), text, columns);
        box->setChecked(shown.contains(column));
        const int c = column;
        // The box is connected after setChecked, so showing the stored state changes nothing.
        connect(box, &QCheckBox::toggled, this, [this, c](bool on) { outlineColumnToggled(c, on); });
        // In the "simple" view mode the POV box is hidden, but it is still created, checked and
        // connected.
        if (column == Outline::POV && projectSettings::instance()->viewMode() == QLatin1String("simple"))
            box->hide();
        columnsLayout->addWidget(box);
    }
    layout->addWidget(columns);
    layout->addStretch(1);
    return tab;
}

void settingsWindow::outlineColumnToggled(int column, bool shown)
{
    // The list is rebuilt in stored order. A hidden column is dropped where it stood, a newly
    // shown column goes at the end, and a column already present stays in place. With Title,
    // Label, Goal stored, showing POV gives Title, Label, Goal, POV, and hiding Label gives Title,
    // Goal.
    QList<int> columns;
    bool present = false;
    for (int c : projectSettings::instance()->outlineColumns()) {
        if (c == column) {
            present = true;
            if (!shown)
                continue;
        }
        columns << c;
    }
    if (shown && !present)
        columns << column;
    projectSettings::instance()->setOutlineColumns(columns);
}

// ---------------------------------------------------------------- Index cards

QWidget *settingsWindow::makeCorkTab()
{
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);

    auto *background = new QGroupBox(tr("Background"), tab);
    auto *backgroundForm = new QFormLayout(background);
    _corkColor = colorButton(QStringLiteral("btnCorkColor"), background);
    showColor(_corkColor, QColor(projectSettings::instance()->corkBackgroundColor()));
    connect(_corkColor, &QPushButton::clicked, this, &settingsWindow::corkColorClicked);
    backgroundForm->addRow(tr("Color:"), formRow({_corkColor}, background));
    _corkImage = new QComboBox(background);
    _corkImage->setObjectName(QStringLiteral("cmbCorkImage"));
    fillBackgrounds(_corkImage, projectSettings::instance()->corkBackgroundImage());
    // This connects to activated, so only a pick by the user reaches corkImageChosen, not the
    // refills done by code.
    connect(_corkImage, QOverload<int>::of(&QComboBox::activated), this, &settingsWindow::corkImageChosen);
    backgroundForm->addRow(tr("Image:"), formRow({_corkImage}, background));
    layout->addWidget(background);

    auto *style = new QGroupBox(tr("Style"), tab);
    auto *styleLayout = new QHBoxLayout(style);
    auto *oldStyle = new QRadioButton(tr("Old st&yle"), style);
    oldStyle->setObjectName(QStringLiteral("rdoCorkOldStyle"));
    auto *newStyle = new QRadioButton(tr("&New style"), style);
    newStyle->setObjectName(QStringLiteral("rdoCorkNewStyle"));
    const bool old = projectSettings::instance()->corkStyle() == QLatin1String("old");
    oldStyle->setChecked(old);
    newStyle->setChecked(!old);
    // Only the old-style button is connected. Choosing "new" unchecks it, and that toggled(false)
    // stores "new", so each choice is stored once.
    connect(oldStyle, &QRadioButton::toggled, this, [this](bool on) {
        corkStyleChosen(on ? QStringLiteral("old") : QStringLiteral("new"));
    });
    styleLayout->addWidget(oldStyle);
    styleLayout->addWidget(newStyle);
    styleLayout->addStretch(1);
    layout->addWidget(style);

    auto *colors = new QGroupBox(tr("Colors"), tab);
    auto *form = new QFormLayout(colors);
    const QList<std::tuple<QString, part, const char *>> parts{
        {tr("Icon color:"), part::icon, "cmbCorkIcon"},
        {tr("Text color:"), part::text, "cmbCorkText"},
        {tr("Background color:"), part::background, "cmbCorkBackground"},
        {tr("Border color:"), part::border, "cmbCorkBorder"},
        {tr("Corner color:"), part::corner, "cmbCorkCorner"},
    };
    // One colour source box is created per card part, each reading and writing its own setting.
    for (const auto &[text, p, name] : parts)
        form->addRow(text, colorSourceBox(view::cork, p, QLatin1String(name)));
    layout->addWidget(colors);
    layout->addStretch(1);
    return tab;
}

void settingsWindow::corkColorClicked()
{
    const QColor current(projectSettings::instance()->corkBackgroundColor());
    // A cancelled dialog returns an invalid colour, and then neither the setting nor the swatch
    // changes.
    const QColor chosen = dialogs::getColor(this, {current, tr("Background color")});
    if (!chosen.isValid())
        return;
    projectSettings::instance()->setCorkBackgroundColor(chosen.name());
    showColor(_corkColor, chosen);
}

void settingsWindow::fillBackgrounds(QComboBox *box, const QString &stored)
{
    // Signals are blocked so clearing and refilling the box does not emit currentIndexChanged.
    const QSignalBlocker blocker(box);
    box->clear();
    box->setIconSize(QSize(128, 64));
    // Index 0 is "no image" with an empty path. Next comes one entry per background picture, with
    // its full path as data and its file name as tooltip. Last is the add entry. Three pictures
    // make five entries.
    box->addItem(QIcon::fromTheme(QStringLiteral("list-remove")), QString(), QString());
    for (const QString &path : backgroundImageFiles()) {
        // Decoded small, and not at all past the bound: a tiny file may
        // declare a picture of gigabytes.
        const QImage picture = boundedPicture::read(path, QSize(128, 64));
        box->addItem(picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)), QString(), path);
        box->setItemData(box->count() - 1, QFileInfo(path).fileName(), Qt::ToolTipRole);
    }
    // The last entry asks for a picture to add.
    box->addItem(QIcon::fromTheme(QStringLiteral("list-add")), QStringLiteral(" "), QString());
    box->setItemData(box->count() - 1, tr("Add an image..."), Qt::ToolTipRole);
    // The stored value is a file name, and findBackground turns it into a path matching the
    // entries' data. A name that resolves to nothing, or to a path not listed, selects entry 0.
    const QString found = stored.isEmpty() ? QString() : findBackground(stored);
    const int index = found.isEmpty() ? 0 : box->findData(found);
    box->setCurrentIndex(qMax(index, 0));
}

QString settingsWindow::addBackground()
{
    // Qt's filters are separated by spaces: "*.jpg;" would match no picture.
    const QString file = dialogs::getOpenFileName(this, tr("Open Image"), welcomeWidget::getLastAccessedDirectory(),
                                                  tr("Image files (*.jpg *.jpeg *.png)"));
    if (file.isEmpty())
        return QString();
    // A file that boundedPicture::fits rejects is refused before addBackgroundImage is called. The
    // method returns an empty name on cancel, refusal or a failed add, and callers read that as
    // nothing added.
    if (!boundedPicture::fits(file)) {
        dialogs::warning(this, tr("Error"), tr("Unable to load selected file"));
        return QString();
    }
    QString error;
    const QString name = addBackgroundImage(file, &error);
    if (name.isEmpty())
        dialogs::warning(this, tr("Error"), tr("Unable to add selected image:\n%1").arg(error));
    return name;
}

void settingsWindow::corkImageChosen(int index)
{
    const QString stored = projectSettings::instance()->corkBackgroundImage();
    QString name;
    if (index == _corkImage->count() - 1) {
        name = addBackground();
        if (name.isEmpty()) {
            // Nothing added: the list shows the stored picture again.
            fillBackgrounds(_corkImage, stored);
            return;
        }
        // The setting is stored before the box is refilled, and the refill selects the new picture
        // by its name.
        projectSettings::instance()->setCorkBackgroundImage(name);
        fillBackgrounds(_corkImage, name);
    } else {
        const QString path = _corkImage->itemData(index).toString();
        // The "no image" entry stores an empty name. Any other entry stores the picture's file
        // name without its folder.
        name = path.isEmpty() ? QString() : QFileInfo(path).fileName();
        projectSettings::instance()->setCorkBackgroundImage(name);
    }
}

void settingsWindow::corkStyleChosen(const QString &style)
{
    projectSettings::instance()->setCorkStyle(style);
}

// ---------------------------------------------------------------- Text editor

QWidget *settingsWindow::makeEditorTab()
{
    // Every control is filled by loadEditorValues before any signal is connected below, so
    // building the tab writes nothing to the settings.
    auto *tab = new QWidget(this);
    auto *layout = new QVBoxLayout(tab);
    auto *columns = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;

    auto *background = new QGroupBox(tr("Background"), tab);
    auto *backgroundForm = new QFormLayout(background);
    _editorBackground = colorButton(QStringLiteral("btnEditorBackgroundColor"), background);
    auto *transparent = checkBox(QStringLiteral("chkEditorBackgroundTransparent"), tr("Transparent"), background);
    auto *restore = new QPushButton(tr("Restore defaults"), background);
    restore->setObjectName(QStringLiteral("btnEditorColorDefault"));
    backgroundForm->addRow(tr("Background:"), formRow({_editorBackground, transparent}, background));
    backgroundForm->addRow(QString(), formRow({restore}, background));
    left->addWidget(background);

    auto *font = new QGroupBox(tr("Font"), tab);
    auto *fontForm = new QFormLayout(font);
    _editorFontFamily = new QFontComboBox(font);
    _editorFontFamily->setObjectName(QStringLiteral("cmbEditorFontFamily"));
    // The size is in points, from 4 to 299. A stored size outside that range is clamped when
    // loaded.
    _editorFontSize = spinBox(QStringLiteral("spnEditorFontSize"), 4, 299, QString(), font);
    _editorFontColor = colorButton(QStringLiteral("btnEditorFontColor"), font);
    _editorMisspelled = colorButton(QStringLiteral("btnEditorMisspelledColor"), font);
    fontForm->addRow(tr("Family:"), _editorFontFamily);
    fontForm->addRow(tr("Size:"), formRow({_editorFontSize}, font));
    fontForm->addRow(tr("Color:"), formRow({_editorFontColor}, font));
    fontForm->addRow(tr("Misspelled:"), formRow({_editorMisspelled}, font));
    left->addWidget(font);

    auto *page = new QGroupBox(tr("Page"), tab);
    auto *pageForm = new QFormLayout(page);
    _maxWidthOn = checkBox(QStringLiteral("chkEditorMaxWidth"), tr("Max width"), page);
    _maxWidth = spinBox(QStringLiteral("spnEditorMaxWidth"), 0, 4096, tr(" px"), page);
    auto *marginsLR = spinBox(QStringLiteral("spnEditorMarginsLR"), 0, 2048, tr(" px"), page);
    auto *marginsTB = spinBox(QStringLiteral("spnEditorMarginsTB"), 0, 2048, tr(" px"), page);
    pageForm->addRow(_maxWidthOn, formRow({_maxWidth}, page));
    pageForm->addRow(tr("Left/Right margins:"), formRow({marginsLR}, page));
    pageForm->addRow(tr("Top/Bottom margins:"), formRow({marginsTB}, page));
    left->addWidget(page);

    auto *paragraphs = new QGroupBox(tr("Paragraphs"), tab);
    auto *paragraphForm = new QFormLayout(paragraphs);
    auto *alignment = comboBox(QStringLiteral("cmbEditorAlignment"),
                               {tr("Left"), tr("Center"), tr("Right"), tr("Justify")}, paragraphs);
    _lineSpacing = comboBox(QStringLiteral("cmbEditorLineSpacing"),
                            {tr("Single"), tr("1.5 lines"), tr("Double"), tr("Proportional")}, paragraphs);
    // The proportional line spacing runs from 50 to 999 percent. It is used only when the
    // Proportional entry is chosen.
    _lineSpacingValue = spinBox(QStringLiteral("spnEditorLineSpacing"), 50, 999, tr(" %"), paragraphs);
    auto *tabWidth = spinBox(QStringLiteral("spnEditorTabWidth"), 0, 199, tr(" px"), paragraphs);
    auto *indent = checkBox(QStringLiteral("chkEditorIndent"), tr("Indent 1st line"), paragraphs);
    auto *above = spinBox(QStringLiteral("spnEditorParaAbove"), 0, 199, tr(" px"), paragraphs);
    auto *below = spinBox(QStringLiteral("spnEditorParaBelow"), 0, 199, tr(" px"), paragraphs);
    paragraphForm->addRow(tr("Alignment:"), formRow({alignment}, paragraphs));
    paragraphForm->addRow(tr("Line spacing:"), formRow({_lineSpacing, _lineSpacingValue}, paragraphs));
    paragraphForm->addRow(tr("Tab width:"), formRow({tabWidth, indent}, paragraphs));
    paragraphForm->addRow(tr("Spacing:"), formRow({above, below}, paragraphs));
    right->addWidget(paragraphs);

    auto *cursor = new QGroupBox(tr("Cursor"), tab);
    auto *cursorForm = new QFormLayout(cursor);
    _blockCursor = checkBox(QStringLiteral("chkEditorCursorWidth"), tr("Use block insertion of"), cursor);
    _cursorWidth = spinBox(QStringLiteral("spnEditorCursorWidth"), 0, 99, tr(" px"), cursor);
    auto *notBlinking = checkBox(QStringLiteral("chkEditorNoBlinking"), tr("Disable blinking"), cursor);
    cursorForm->addRow(_blockCursor, formRow({_cursorWidth}, cursor));
    cursorForm->addRow(notBlinking);
    right->addWidget(cursor);

    auto *behaviour = new QGroupBox(tr("Writing"), tab);
    auto *behaviourForm = new QFormLayout(behaviour);
    auto *alwaysCenter = checkBox(QStringLiteral("chkEditorAlwaysCenter"), tr("Typewriter mode"), behaviour);
    auto *focusMode = comboBox(QStringLiteral("cmbEditorFocusMode"),
                               {tr("None"), tr("Sentence"), tr("Line"), tr("Paragraph")}, behaviour);
    behaviourForm->addRow(alwaysCenter);
    behaviourForm->addRow(tr("Focus mode"), formRow({focusMode}, behaviour));
    right->addWidget(behaviour);
    right->addStretch(1);

    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    layout->addLayout(columns);
    layout->addStretch(1);

    _editorAlignment = alignment;
    _editorFocusMode = focusMode;
    // Each spin box is paired with the int member of textEditorSettings it edits, so one loop
    // loads them and one loop connects them. Another plain int or bool setting needs only a new
    // pair here or in _editorChecks.
    _editorSpins = {{marginsLR, &textEditorSettings::marginsLR},
                    {marginsTB, &textEditorSettings::marginsTB},
                    {tabWidth, &textEditorSettings::tabWidth},
                    {above, &textEditorSettings::spacingAbove},
                    {below, &textEditorSettings::spacingBelow}};
    // Not blinking takes effect at once: the settings apply it.
    _editorChecks = {{transparent, &textEditorSettings::backgroundTransparent},
                     {indent, &textEditorSettings::indent},
                     {alwaysCenter, &textEditorSettings::alwaysCenter},
                     {notBlinking, &textEditorSettings::cursorNotBlinking}};
    loadEditorValues();

    connect(_editorBackground, &QPushButton::clicked, this,
            [this] { editorColorClicked(_editorBackground, &textEditorSettings::background); });
    connect(_editorFontColor, &QPushButton::clicked, this,
            [this] { editorColorClicked(_editorFontColor, &textEditorSettings::fontColor); });
    connect(_editorMisspelled, &QPushButton::clicked, this,
            [this] { editorColorClicked(_editorMisspelled, &textEditorSettings::misspelled); });
    connect(restore, &QPushButton::clicked, this, &settingsWindow::restoreEditorColors);
    connect(_editorFontFamily, &QFontComboBox::currentFontChanged, this, &settingsWindow::editorFontChanged);
    connect(_editorFontSize, QOverload<int>::of(&QSpinBox::valueChanged), this, &settingsWindow::editorFontChanged);
    connect(_maxWidthOn, &QCheckBox::toggled, this, &settingsWindow::maxWidthChanged);
    connect(_maxWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, &settingsWindow::maxWidthChanged);
    connect(_lineSpacing, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &settingsWindow::lineSpacingChanged);
    connect(_lineSpacingValue, QOverload<int>::of(&QSpinBox::valueChanged), this, &settingsWindow::lineSpacingChanged);
    connect(_blockCursor, &QCheckBox::toggled, this, &settingsWindow::cursorWidthChanged);
    connect(_cursorWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, &settingsWindow::cursorWidthChanged);
    connect(focusMode, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &settingsWindow::focusModeChosen);
    // The alignment index is stored as is, from Left 0 to Justify 3. loadEditorValues clamps it
    // back into that range.
    connect(alignment, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this](int i) { changeEditor([i](textEditorSettings &e) { e.textAlignment = i; }); });
    for (const auto &[box, entry] : qAsConst(_editorChecks)) {
        // The member pointer is copied to a local so the lambda can capture it. Each toggle sets
        // that one member through changeEditor.
        bool textEditorSettings::*member = entry;
        connect(box, &QCheckBox::toggled, this,
                [this, member](bool on) { changeEditor([member, on](textEditorSettings &e) { e.*member = on; }); });
    }
    for (const auto &[spin, entry] : qAsConst(_editorSpins)) {
        int textEditorSettings::*member = entry;
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
                [this, member](int v) { changeEditor([member, v](textEditorSettings &e) { e.*member = v; }); });
    }
    return tab;
}

void settingsWindow::loadEditorValues()
{
    // While this flag is set, changeEditor ignores every change, so signals fired by the controls
    // being filled store nothing.
    _loading = true;
    const textEditorSettings opt = projectSettings::instance()->textEditor();
    showColor(_editorBackground, QColor(opt.background));
    showColor(_editorFontColor, QColor(opt.fontColor));
    showColor(_editorMisspelled, QColor(opt.misspelled));
    QFont font;
    font.fromString(opt.font);
    _editorFontFamily->setCurrentFont(font);
    // A font set by pixel size reports -1 here, which the spin box clamps to its minimum of 4.
    _editorFontSize->setValue(qRound(font.pointSizeF()));
    for (const auto &[spin, entry] : qAsConst(_editorSpins))
        spin->setValue(opt.*entry);
    for (const auto &[box, entry] : qAsConst(_editorChecks))
        box->setChecked(opt.*entry);

    // 0 is "no limit"; checking the box then offers 500.
    const int maxWidth = opt.maxWidth;
    // For example, a stored max width of 0 leaves the box unchecked and the disabled spin box at
    // 500. A width of 720 checks the box and shows 720.
    _maxWidthOn->setChecked(maxWidth != 0);
    _maxWidth->setValue(maxWidth != 0 ? maxWidth : 500);
    _maxWidth->setEnabled(maxWidth != 0);

    _editorAlignment->setCurrentIndex(qBound(0, opt.textAlignment, 3));
    const int spacing = opt.lineSpacing;
    const int named = lineSpacingEntry(spacing);
    _lineSpacing->setCurrentIndex(named);
    _lineSpacingValue->setValue(named == 3 ? spacing : 100);
    _lineSpacingValue->setEnabled(named == 3);

    // A width of 1 is the ordinary cursor; the block offers 9 pixels.
    const int cursorWidth = opt.cursorWidth;
    // For example, a stored width of 3 checks the block box and shows 3, enabled.
    _blockCursor->setChecked(cursorWidth != 1);
    _cursorWidth->setValue(cursorWidth != 1 ? cursorWidth : 9);
    _cursorWidth->setEnabled(cursorWidth != 1);
    // An unknown stored mode gives -1 from indexOf, which shows as entry 0, None.
    const int focus = kFocusModes.indexOf(opt.focusMode);
    _editorFocusMode->setCurrentIndex(qMax(focus, 0));
    _loading = false;
}

int settingsWindow::lineSpacingEntry(int spacing)
{
    // std::find returns the end when the value is absent, so the result is 0 to 2 for a named
    // spacing or 3 for the Proportional entry. For example, 150 gives 1 and 130 gives 3. The theme
    // editor uses it too.
    return int(std::find(std::begin(kLineSpacings), std::end(kLineSpacings), spacing) - std::begin(kLineSpacings));
}

int settingsWindow::lineSpacingOf(int entry, int proportional)
{
    // This is the reverse mapping. Entries 0 to 2 give 100, 150 and 200, and any other entry, 3
    // included, gives the proportional value passed in.
    return entry >= 0 && entry < int(std::size(kLineSpacings)) ? kLineSpacings[entry] : proportional;
}

void settingsWindow::changeEditor(const std::function<void(textEditorSettings &)> &change)
{
    if (_loading)
        return;
    // Each change starts from the stored record, changes one part and writes the whole record
    // back. Edits to different members therefore do not undo each other.
    textEditorSettings editor = projectSettings::instance()->textEditor();
    change(editor);
    projectSettings::instance()->setTextEditor(editor);
}

void settingsWindow::editorColorClicked(QPushButton *button, QString textEditorSettings::*entry)
{
    // The dialog starts from the colour the button shows, which showColor keeps in its "color"
    // property.
    const QColor chosen = dialogs::getColor(this, {QColor(button->property("color").toString()), tr("Color")});
    if (!chosen.isValid())
        return;
    showColor(button, chosen);
    // The colour is stored as its name text, for example "#336699", after the swatch is painted.
    changeEditor([entry, &chosen](textEditorSettings &e) { e.*entry = chosen.name(); });
}

void settingsWindow::restoreEditorColors()
{
    // Only the background and font colours are reset, to what S::base() and S::text() return. The
    // misspelled colour and the Transparent box are left as they are.
    showColor(_editorBackground, QColor(S::base()));
    showColor(_editorFontColor, QColor(S::text()));
    changeEditor([](textEditorSettings &e) {
        e.background = S::base();
        e.fontColor = S::text();
    });
}

void settingsWindow::editorFontChanged()
{
    // Only the family and point size carry into the stored string, as in the theme editor.
    QFont font(_editorFontFamily->currentFont().family());
    font.setPointSize(_editorFontSize->value());
    changeEditor([&font](textEditorSettings &e) { e.font = font.toString(); });
}

void settingsWindow::maxWidthChanged()
{
    _maxWidth->setEnabled(_maxWidthOn->isChecked());
    // An unchecked box stores 0, meaning no limit, but the spin box keeps its value, so checking
    // the box again restores the last width.
    const int width = _maxWidthOn->isChecked() ? _maxWidth->value() : 0;
    changeEditor([width](textEditorSettings &e) { e.maxWidth = width; });
}

void settingsWindow::lineSpacingChanged()
{
    const int named = _lineSpacing->currentIndex();
    // The spin box is enabled only for Proportional. Its value matters only then, because
    // lineSpacingOf ignores it for the named entries.
    _lineSpacingValue->setEnabled(named == 3);
    const int spacing = lineSpacingOf(named, _lineSpacingValue->value());
    changeEditor([spacing](textEditorSettings &e) { e.lineSpacing = spacing; });
}

void settingsWindow::cursorWidthChanged()
{
    _cursorWidth->setEnabled(_blockCursor->isChecked());
    // An unchecked box stores 1, the ordinary cursor. A block width of 1 is stored the same way,
    // so the box shows unchecked the next time the values are loaded.
    const int width = _blockCursor->isChecked() ? _cursorWidth->value() : 1;
    changeEditor([width](textEditorSettings &e) { e.cursorWidth = width; });
}

void settingsWindow::focusModeChosen(int index)
{
    // "None" is stored as false, the others by name.
    const QString mode = kFocusModes.value(index);
    changeEditor([&mode](textEditorSettings &e) { e.focusMode = mode; });
}
