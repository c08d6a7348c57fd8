/*
 * Edits one compile settings record in a tool box of four pages: content, separations,
 * transformations and preview. The record lives in `settings`. getSettings reads every control
 * back into its JSON section and keeps the keys that no control owns, while updateFromSettings
 * pushes the record into the controls; showSettings replaces the record and shows it. loadSettings
 * reads the settings file and the project's copy, then keeps the result as m_kept, and
 * writeSettings updates the project only when the record differs from m_kept but saves the file
 * each time. The outline's level count, read once at construction, fixes the rows of the content
 * table and the length of its per-level lists.
 */
#include "ui/compile/exporterSettings.h"

#include "core/compile/engine/basicFormat.h"
#include "core/compile/projectCompileSettings.h"
#include "core/base/exportErrors.h"
#include "core/base/functions.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "ui/widgets/collapsibleGroupBox2.h"
#include "ui/base/style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

// JSON keys of the four separators, in the order the separations page builds its rows: between
// folders, between texts, folder then text, text then folder. Entry i goes with cmbSeparators and
// txtSeparators at index i.
static const char *const separatorKeys[] = {"FF", "TT", "FT", "TF"};

exporterSettings::exporterSettings(basicFormat *format, QWidget *parent) : QToolBox(parent), m_format(format)
{
    setStyleSheet(S::toolBoxSS());
    const projectModels *models = currentModels();
    // Without a project or an outline, m_levels is 0 and the content table holds only its two
    // plain rows.
    m_levels = models && models->mdlOutline ? models->mdlOutline->maxLevel() : 0;
    // The page order fixes the tool box indices, and index 0, Content, is opened first.
    addItem(buildContentPage(), tr("Content"));
    addItem(buildSeparationsPage(), tr("Separations"));
    addItem(buildTransformationsPage(), tr("Transformations"));
    addItem(buildPreviewPage(), tr("Preview"));
    setCurrentIndex(0);
}

QSize exporterSettings::minimumSizeHint() const
{
    QSize size = QToolBox::minimumSizeHint();
    // Never narrower than the width the style gives for the pages.
    size.setWidth(std::max(size.width(), S::toolBoxPagesWidth(this)));
    return size;
}

// ---- Content ---------------------------------------------------------------

static QTableWidgetItem *checkItem(bool checked)
{
    // Enabled and checkable but neither selectable nor editable, so only the check state can
    // change.
    auto *item = new QTableWidgetItem();
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

static void addContentRow(QTableWidget *table, const QString &icon, const QString &label, bool isFolder)
{
    const int row = table->rowCount();
    table->insertRow(row);
    auto *type = new QTableWidgetItem(themeIcon(icon), label);
    type->setFlags(Qt::ItemIsEnabled);
    table->setItem(row, 0, type);
    // Column 1 is the title check and column 2 the text check. A folder row starts with its title
    // checked and a disabled, empty text cell; a text row starts with both checked.
    table->setItem(row, 1, checkItem(isFolder));
    if (isFolder) {
        auto *none = new QTableWidgetItem();
        none->setFlags(Qt::NoItemFlags);
        table->setItem(row, 2, none);
    } else {
        table->setItem(row, 2, checkItem(true));
    }
}

QWidget *exporterSettings::buildContentPage()
{
    auto *page = new QWidget();
    auto *layout = new QVBoxLayout(page);
    auto *intro = new QLabel(tr("Decide here what will be included in the final export."));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    tblContent = new QTableWidget(0, 3);
    tblContent->setHorizontalHeaderLabels({tr("Type"), tr("Title"), tr("Text")});
    tblContent->verticalHeader()->hide();
    tblContent->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Row 0 is the plain folder row and row 1 the plain text row, followed by m_levels folder rows
    // from row 2 and m_levels text rows from row 2 + m_levels. With 3 levels, the folder levels
    // sit at rows 2–4 and the text levels at rows 5–7; readContent and showContent rely on this
    // order.
    addContentRow(tblContent, QStringLiteral("folder"), tr("Folder"), true);
    addContentRow(tblContent, QStringLiteral("text-x-generic"), tr("Text"), false);
    // "{}Level {} folder": the indent (two spaces per level below the first), then the level.
    const auto levelLabel = [](const QString &pattern, int level) {
        QString text = pattern;
        text.replace(text.indexOf(QLatin1String("{}")), 2, QString(2 * (level - 1), QLatin1Char(' ')));
        return text.replace(text.indexOf(QLatin1String("{}")), 2, QString::number(level));
    };
    for (int n = 1; n <= m_levels; ++n)
        addContentRow(tblContent, QStringLiteral("folder"), levelLabel(tr("{}Level {} folder"), n), true);
    for (int n = 1; n <= m_levels; ++n)
        addContentRow(tblContent, QStringLiteral("text-x-generic"), levelLabel(tr("{}Level {} text"), n), false);
    layout->addWidget(tblContent);

    chkContentMore = new QCheckBox(tr("I need more granularity"));
    // Toggling switches which rows show; showContentRows runs at the end to set the starting
    // state.
    connect(chkContentMore, &QCheckBox::toggled, this, &exporterSettings::showContentRows);
    layout->addWidget(chkContentMore);
    layout->addWidget(buildFiltersGroup());
    showContentRows();
    return page;
}

static QListWidget *checkableList(QStandardItemModel *model)
{
    auto *list = new QListWidget();
    // A null model gives an empty list. Items with empty text are skipped, and each listed item
    // starts checked.
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QStandardItem *source = model->item(row);
        if (!source || source->text().isEmpty())
            continue;
        auto *item = new QListWidgetItem(source->icon(), source->text(), list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Hidden until the matching filter check box is ticked.
    list->setVisible(false);
    return list;
}

static void addOutlineTitles(QComboBox *combo, const outlineItem *item, int depth)
{
    // Walks the outline depth first and adds only folders, indented two spaces per depth, with the
    // item's ID as data; a text is skipped together with anything under it.
    for (int row = 0; row < item->childCount(); ++row) {
        const outlineItem *child = item->childItem(row);
        if (!child->isFolder())
            continue;
        combo->addItem(QString(2 * depth, QLatin1Char(' ')) + child->title(), child->ID());
        addOutlineTitles(combo, child, depth + 1);
    }
}

QWidget *exporterSettings::buildFiltersGroup()
{
    const projectModels *models = currentModels();
    grpContentFilters = new collapsibleGroupBox2(tr("Fi&lters"));
    QVBoxLayout *layout = grpContentFilters->contentLayout();
    auto *note = new QLabel(tr("Filters what items will be included in the final export.")
                            + QStringLiteral(" <span style='color:#773333;'>%1</span>").arg(tr("(Not fully implemented yet.)")));
    note->setWordWrap(true);
    layout->addWidget(note);
    chkContentIgnoreCompile = new QCheckBox(tr("Ignore compile status (include all items)"));
    layout->addWidget(chkContentIgnoreCompile);

    chkContentParent = new QCheckBox(tr("Subitems of:"));
    cmbContentParent = new QComboBox();
    if (models && models->mdlOutline)
        addOutlineTitles(cmbContentParent, static_cast<const outlineItem *>(models->mdlOutline->rootItem), 0);
    cmbContentParent->setVisible(false);
    connect(chkContentParent, &QCheckBox::toggled, cmbContentParent, &QWidget::setVisible);
    layout->addWidget(chkContentParent);
    layout->addWidget(cmbContentParent);

    chkContentLabels = new QCheckBox(tr("Labels"));
    lstContentLabels = checkableList(models ? models->mdlLabels : nullptr);
    connect(chkContentLabels, &QCheckBox::toggled, lstContentLabels, &QWidget::setVisible);
    layout->addWidget(chkContentLabels);
    layout->addWidget(lstContentLabels);

    chkContentStatus = new QCheckBox(tr("Status"));
    lstContentStatus = checkableList(models ? models->mdlStatus : nullptr);
    connect(chkContentStatus, &QCheckBox::toggled, lstContentStatus, &QWidget::setVisible);
    layout->addWidget(chkContentStatus);
    layout->addWidget(lstContentStatus);
    grpContentFilters->setExpanded(false);
    return grpContentFilters;
}

void exporterSettings::showContentRows()
{
    const bool more = chkContentMore->isChecked();
    // Plain mode shows rows 0 and 1, and detailed mode shows the level rows: with More checked,
    // the rows below 2 are hidden, otherwise all the other rows are.
    for (int row = 0; row < tblContent->rowCount(); ++row)
        tblContent->setRowHidden(row, (row < 2) == more);
}

static bool isChecked(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item && item->checkState() == Qt::Checked;
}

static void setChecked(QTableWidget *table, int row, int column, bool checked)
{
    if (QTableWidgetItem *item = table->item(row, column))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void exporterSettings::readContent(QJsonObject &content) const
{
    const bool more = chkContentMore->isChecked();
    content.insert(QStringLiteral("More"), more);
    if (more) {
        QJsonArray folderTitle, textTitle, textText;
        // Detailed mode stores one bool per level in each list. With m_levels 2, FolderTitle comes
        // from rows 2 and 3, and TextTitle and TextText from rows 4 and 5 in columns 1 and 2.
        for (int level = 0; level < m_levels; ++level) {
            folderTitle.append(isChecked(tblContent, 2 + level, 1));
            textTitle.append(isChecked(tblContent, 2 + m_levels + level, 1));
            textText.append(isChecked(tblContent, 2 + m_levels + level, 2));
        }
        content.insert(QStringLiteral("FolderTitle"), folderTitle);
        content.insert(QStringLiteral("TextTitle"), textTitle);
        content.insert(QStringLiteral("TextText"), textText);
    } else {
        // Plain mode stores a single bool per key; the text title and the text both come from row
        // 1, in columns 1 and 2.
        content.insert(QStringLiteral("FolderTitle"), isChecked(tblContent, 0, 1));
        content.insert(QStringLiteral("TextTitle"), isChecked(tblContent, 1, 1));
        content.insert(QStringLiteral("TextText"), isChecked(tblContent, 1, 2));
    }
    content.insert(QStringLiteral("IgnoreCompile"), chkContentIgnoreCompile->isChecked());
    content.insert(QStringLiteral("Parent"), chkContentParent->isChecked());
    content.insert(QStringLiteral("Labels"), chkContentLabels->isChecked());
    content.insert(QStringLiteral("Status"), chkContentStatus->isChecked());
}

// A bool goes to the plain row; a list to the level rows, entry i to level
// i + 1. Levels without an entry keep their defaults; extra entries are ignored.
static void showChoice(QTableWidget *table, const QJsonValue &value, int plainRow, int firstLevelRow, int levels,
                       int column)
{
    // No else is needed: a bool gives an empty toArray(), and a list is not a bool, so at most one
    // of the two writes.
    if (value.isBool())
        setChecked(table, plainRow, column, value.toBool());
    const QJsonArray list = value.toArray();
    // With m_levels 2 and a list of three, only rows firstLevelRow and firstLevelRow + 1 are set.
    for (int i = 0; i < list.size() && i < levels; ++i)
        setChecked(table, firstLevelRow + i, column, list.at(i).toBool());
}

void exporterSettings::showContent(const QJsonObject &content)
{
    // Setting More fires showContentRows through toggled only when the state changes, which is why
    // it is also called at the end.
    chkContentMore->setChecked(content.value(QStringLiteral("More")).toBool());
    showChoice(tblContent, content.value(QStringLiteral("FolderTitle")), 0, 2, m_levels, 1);
    // TextTitle and TextText share the text rows, in columns 1 and 2.
    showChoice(tblContent, content.value(QStringLiteral("TextTitle")), 1, 2 + m_levels, m_levels, 1);
    showChoice(tblContent, content.value(QStringLiteral("TextText")), 1, 2 + m_levels, m_levels, 2);
    chkContentIgnoreCompile->setChecked(content.value(QStringLiteral("IgnoreCompile")).toBool());
    chkContentParent->setChecked(content.value(QStringLiteral("Parent")).toBool());
    chkContentLabels->setChecked(content.value(QStringLiteral("Labels")).toBool());
    chkContentStatus->setChecked(content.value(QStringLiteral("Status")).toBool());
    showContentRows();
}

// ---- Separations -----------------------------------------------------------

QWidget *exporterSettings::buildSeparationsPage()
{
    auto *page = new QWidget();
    auto *form = new QFormLayout(page);
    const QStringList labels{tr("Between folders:"), tr("Between texts:"), tr("Between folder and text:"),
                             tr("Between text and folder:")};
    for (const QString &label : labels) {
        auto *combo = new QComboBox();
        combo->addItems({tr("Empty line"), tr("Custom")});
        // Starts as the escaped newline that matches "Empty line"; the edit is enabled only for
        // "Custom", index 1.
        auto *edit = new QLineEdit(QStringLiteral("\\n"));
        edit->setEnabled(false);
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), edit,
                [edit](int index) { edit->setEnabled(index == 1); });
        auto *row = new QHBoxLayout();
        row->addWidget(combo);
        row->addWidget(edit, 1);
        form->addRow(label, row);
        cmbSeparators << combo;
        txtSeparators << edit;
    }
    cmbSceneBreak = new QComboBox();
    // "None" carries an empty string, which is what getSettings stores and what updateFromSettings
    // searches for with findData.
    cmbSceneBreak->addItem(tr("None"), QString());
    for (const QString &mark : compileSettings::sceneBreakMarks())
        cmbSceneBreak->addItem(mark, mark);
    cmbSceneBreak->setToolTip(tr("A mark centred between two texts of one folder, in every format, in place of "
                                 "the separator between texts."));
    form->addRow(tr("Scene break:"), cmbSceneBreak);
    return page;
}

// ---- Transformations -------------------------------------------------------

QWidget *exporterSettings::buildQuotesRow(QCheckBox *check, QComboBox *combo, QLineEdit *open, QLineEdit *close,
                                          const QStringList &entries)
{
    auto *row = new QWidget();
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The custom entry is always last; showCustom, quotesValue and showQuotes all test for the
    // last index.
    combo->addItems(entries);
    combo->addItem(tr("Custom"));
    auto *between = new QLabel(QStringLiteral("…"));
    layout->addWidget(check);
    layout->addWidget(combo);
    layout->addWidget(open);
    layout->addWidget(between);
    layout->addWidget(close);
    layout->addStretch();
    // The open and close edits and the ellipsis show only when Custom is chosen; this is called
    // once here for the starting state.
    const auto showCustom = [combo, open, close, between]() {
        const bool custom = combo->currentIndex() == combo->count() - 1;
        open->setVisible(custom);
        close->setVisible(custom);
        between->setVisible(custom);
    };
    // Using row as the context ties the connection to the row widget's lifetime.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), row, showCustom);
    showCustom();
    return row;
}

QWidget *exporterSettings::buildTransformationsPage()
{
    auto *page = new QWidget();
    auto *layout = new QVBoxLayout(page);
    auto *typo = new QGroupBox(tr("Typographic replacements:"));
    auto *typoLayout = new QVBoxLayout(typo);
    chkTransEllipse = new QCheckBox(tr("Replace ... with …"));
    chkTransDash = new QCheckBox(tr("Replace --- with —"));
    chkTransDoubleQuotes = new QCheckBox(tr("Replace double quotes (\") with:"));
    cmbTransDoubleQuotes = new QComboBox();
    txtTransDoubleOpen = new QLineEdit();
    txtTransDoubleClose = new QLineEdit();
    chkTransSingleQuote = new QCheckBox(tr("Replace single quotes (') with:"));
    cmbTransSingleQuote = new QComboBox();
    txtTransSingleOpen = new QLineEdit();
    txtTransSingleClose = new QLineEdit();
    chkTransSpaces = new QCheckBox(tr("Remove multiple spaces"));
    typoLayout->addWidget(chkTransEllipse);
    typoLayout->addWidget(chkTransDash);
    // Each entry shows its opening and closing quote around ___, the same form a custom pair is
    // stored in.
    typoLayout->addWidget(buildQuotesRow(chkTransDoubleQuotes, cmbTransDoubleQuotes, txtTransDoubleOpen,
                                         txtTransDoubleClose,
                                         {QStringLiteral("”___“"), QStringLiteral("“___”"), QStringLiteral("«___»")}));
    typoLayout->addWidget(buildQuotesRow(chkTransSingleQuote, cmbTransSingleQuote, txtTransSingleOpen,
                                         txtTransSingleClose, {QStringLiteral("‘___’"), QStringLiteral("‹___›")}));
    typoLayout->addWidget(chkTransSpaces);
    layout->addWidget(typo);

    auto *custom = new QGroupBox(tr("Custom replacements:"));
    auto *customLayout = new QVBoxLayout(custom);
    tblReplacements = new QTableWidget(0, 4);
    tblReplacements->setHorizontalHeaderLabels({tr("Enabled"), tr("Replace"), tr("With"), tr("RegExp")});
    tblReplacements->horizontalHeaderItem(3)->setWhatsThis(
        tr("If checked, uses regular expression for replacement. If unchecked, replaced as plain text."));
    tblReplacements->verticalHeader()->hide();
    tblReplacements->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    tblReplacements->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    customLayout->addWidget(tblReplacements);
    auto *buttons = new QHBoxLayout();
    auto *add = new QPushButton(themeIcon(QStringLiteral("list-add")), QString());
    auto *remove = new QPushButton(themeIcon(QStringLiteral("list-remove")), QString());
    add->setToolTip(tr("Add a replacement"));
    remove->setToolTip(tr("Remove the current replacement"));
    // A new row is enabled, empty and plain text.
    connect(add, &QPushButton::clicked, this, [this]() { addReplacementRow(true, QString(), QString(), false); });
    connect(remove, &QPushButton::clicked, this, [this]() {
        // currentRow is -1 when there is no current cell, and then nothing is removed.
        if (tblReplacements->currentRow() >= 0)
            tblReplacements->removeRow(tblReplacements->currentRow());
    });
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    customLayout->addLayout(buttons);
    layout->addWidget(custom, 1);
    return page;
}

void exporterSettings::addReplacementRow(bool enabled, const QString &search, const QString &replacement, bool regexp)
{
    const int row = tblReplacements->rowCount();
    tblReplacements->insertRow(row);
    tblReplacements->setItem(row, 0, checkItem(enabled));
    tblReplacements->setItem(row, 1, new QTableWidgetItem(search));
    tblReplacements->setItem(row, 2, new QTableWidgetItem(replacement));
    // Columns 0 and 3 are checks; columns 1 and 2 hold editable text.
    tblReplacements->setItem(row, 3, checkItem(regexp));
}

static QJsonValue quotesValue(const QCheckBox *check, const QComboBox *combo, const QLineEdit *open,
                              const QLineEdit *close)
{
    // The stored value is false when the box is off, otherwise a string with ___ between the two
    // quotes: a custom pair « and » gives "«___»".
    if (!check->isChecked())
        return false;
    if (combo->currentIndex() == combo->count() - 1)
        return open->text() + QStringLiteral("___") + close->text();
    return combo->currentText();
}

static void showQuotes(const QJsonValue &value, QCheckBox *check, QComboBox *combo, QLineEdit *open, QLineEdit *close)
{
    // Any value that is not a string, false included, unchecks the box and leaves the rest
    // unchanged.
    check->setChecked(value.isString());
    if (!value.isString())
        return;
    const QString text = value.toString();
    const int known = combo->findText(text);
    // A text equal to a listed entry selects that entry. Any other text, even the word Custom
    // itself, goes to the custom fields split at the first ___, so "Custom" gives open "Custom"
    // and an empty close.
    if (known >= 0 && known < combo->count() - 1) {
        combo->setCurrentIndex(known);
        return;
    }
    combo->setCurrentIndex(combo->count() - 1);
    open->setText(text.section(QStringLiteral("___"), 0, 0));
    close->setText(text.section(QStringLiteral("___"), 1));
}

void exporterSettings::readTransforms(QJsonObject &transform) const
{
    transform.insert(QStringLiteral("Dash"), chkTransDash->isChecked());
    transform.insert(QStringLiteral("Ellipse"), chkTransEllipse->isChecked());
    transform.insert(QStringLiteral("Spaces"), chkTransSpaces->isChecked());
    transform.insert(QStringLiteral("DoubleQuotes"),
                     quotesValue(chkTransDoubleQuotes, cmbTransDoubleQuotes, txtTransDoubleOpen, txtTransDoubleClose));
    transform.insert(QStringLiteral("SingleQuote"),
                     quotesValue(chkTransSingleQuote, cmbTransSingleQuote, txtTransSingleOpen, txtTransSingleClose));
    QJsonArray custom;
    for (int row = 0; row < tblReplacements->rowCount(); ++row) {
        // Each replacement is stored as an array of four: enabled, search, replacement, regexp.
        custom.append(QJsonArray{isChecked(tblReplacements, row, 0), tblReplacements->item(row, 1)->text(),
                                 tblReplacements->item(row, 2)->text(), isChecked(tblReplacements, row, 3)});
    }
    transform.insert(QStringLiteral("Custom"), custom);
}

void exporterSettings::showTransforms(const QJsonObject &transform)
{
    chkTransDash->setChecked(transform.value(QStringLiteral("Dash")).toBool());
    chkTransEllipse->setChecked(transform.value(QStringLiteral("Ellipse")).toBool());
    chkTransSpaces->setChecked(transform.value(QStringLiteral("Spaces")).toBool());
    showQuotes(transform.value(QStringLiteral("DoubleQuotes")), chkTransDoubleQuotes, cmbTransDoubleQuotes,
               txtTransDoubleOpen, txtTransDoubleClose);
    showQuotes(transform.value(QStringLiteral("SingleQuote")), chkTransSingleQuote, cmbTransSingleQuote,
               txtTransSingleOpen, txtTransSingleClose);
    // Rows are rebuilt from scratch, and missing array entries become false or empty.
    tblReplacements->setRowCount(0);
    for (const QJsonValue &entry : transform.value(QStringLiteral("Custom")).toArray()) {
        const QJsonArray r = entry.toArray();
        addReplacementRow(r.at(0).toBool(), r.at(1).toString(), r.at(2).toString(), r.at(3).toBool());
    }
}

// ---- Preview ---------------------------------------------------------------

QWidget *exporterSettings::buildPreviewPage()
{
    auto *page = new QWidget();
    m_previewLayout = new QVBoxLayout(page);
    auto *fontGroup = new QGroupBox(tr("Font"));
    auto *form = new QFormLayout(fontGroup);
    cmbPreviewFont = new QFontComboBox();
    // Starts from the widget's own font. A font sized in pixels has pointSize -1, and size 10 is
    // used then.
    cmbPreviewFont->setCurrentFont(font());
    spnPreviewFontSize = new QSpinBox();
    spnPreviewFontSize->setRange(1, 200);
    spnPreviewFontSize->setValue(font().pointSize() > 0 ? font().pointSize() : 10);
    form->addRow(tr("Font:"), cmbPreviewFont);
    form->addRow(tr("Font size:"), spnPreviewFontSize);
    m_previewLayout->addWidget(fontGroup);
    m_previewLayout->addStretch();
    return page;
}

// ---- The record --------------------------------------------------------------

void exporterSettings::loadSettings()
{
    QString error;
    // The file is loaded only when it exists. A failed load is reported as a warning, and the
    // project's copy is still read afterwards.
    const bool file = QFileInfo::exists(getSettingsPath());
    if (file && !settings.load(getSettingsPath(), &error))
        reportExportError(exportErrorKind::warning, tr("Warning"), error);
    // The controls are refreshed when projectCompileSettings::read returns true or the file
    // existed; with neither, the defaults built into the pages stay.
    if (projectCompileSettings::read(&settings) || file)
        updateFromSettings();
    // m_kept is taken through the controls rather than from the raw record, so writeSettings
    // compares records of the same form.
    m_kept = getSettings().record();
}

void exporterSettings::showSettings(const compileSettings &record)
{
    // Replaces the whole record, including the keys no control shows; m_kept stays as it was, so
    // the next writeSettings sees the change.
    settings = record;
    updateFromSettings();
}

const compileSettings &exporterSettings::getSettings()
{
    // Each section starts from the stored record so that keys no control owns survive; only the
    // controls' own keys are overwritten.
    QJsonObject record = settings.record();
    QJsonObject content = record.value(QStringLiteral("Content")).toObject();
    readContent(content);
    record.insert(QStringLiteral("Content"), content);

    QJsonObject separator = record.value(QStringLiteral("Separator")).toObject();
    for (int i = 0; i < cmbSeparators.size(); ++i) {
        const bool custom = cmbSeparators.at(i)->currentIndex() == 1;
        // "Empty line" stores a real newline, and a custom text passes through the format's
        // descapes; updateFromSettings applies escapes on the way back.
        separator.insert(QLatin1String(separatorKeys[i]),
                         custom ? m_format->descapes(txtSeparators.at(i)->text()) : QStringLiteral("\n"));
    }
    separator.insert(QStringLiteral("SceneBreak"), cmbSceneBreak->currentData().toString());
    record.insert(QStringLiteral("Separator"), separator);

    QJsonObject transform = record.value(QStringLiteral("Transform")).toObject();
    readTransforms(transform);
    record.insert(QStringLiteral("Transform"), transform);

    QJsonObject preview = record.value(QStringLiteral("Preview")).toObject();
    QFont previewFont = cmbPreviewFont->currentFont();
    previewFont.setPointSize(spnPreviewFontSize->value());
    // The font and its size are stored together in QFont's string form.
    preview.insert(QStringLiteral("PreviewFont"), previewFont.toString());
    record.insert(QStringLiteral("Preview"), preview);
    settings.setRecord(record);
    // Returns the member itself, so the reference reflects any later call.
    return settings;
}

void exporterSettings::updateFromSettings()
{
    const QJsonObject &record = settings.record();
    showContent(record.value(QStringLiteral("Content")).toObject());
    const QJsonObject separator = record.value(QStringLiteral("Separator")).toObject();
    for (int i = 0; i < cmbSeparators.size(); ++i) {
        const QString value = separator.value(QLatin1String(separatorKeys[i])).toString(QStringLiteral("\n"));
        // A missing key reads as a newline, which picks "Empty line"; any other value picks
        // Custom.
        const bool custom = value != QLatin1String("\n");
        cmbSeparators.at(i)->setCurrentIndex(custom ? 1 : 0);
        txtSeparators.at(i)->setText(custom ? m_format->escapes(value) : QStringLiteral("\\n"));
        txtSeparators.at(i)->setEnabled(custom);
    }
    // findData gives -1 for a mark that is not listed, and this becomes "None" at index 0.
    cmbSceneBreak->setCurrentIndex(qMax(0, cmbSceneBreak->findData(settings.sceneBreak())));
    showTransforms(record.value(QStringLiteral("Transform")).toObject());
    QFont previewFont;
    // A font string that is missing or cannot be parsed leaves the font controls as they are.
    if (previewFont.fromString(record.value(QStringLiteral("Preview")).toObject().value(QStringLiteral("PreviewFont")).toString())) {
        cmbPreviewFont->setCurrentFont(previewFont);
        if (previewFont.pointSize() > 0)
            spnPreviewFontSize->setValue(previewFont.pointSize());
    }
}

bool exporterSettings::writeSettings()
{
    // Refreshes `settings` from the controls before the comparison.
    getSettings();
    // The project's copy is updated only with an open project and a change since the last load or
    // write.
    if (currentModels() && settings.record() != m_kept)
        projectCompileSettings::remember(settings);
    m_kept = settings.record();
    QString error;
    if (settings.save(getSettingsPath(), &error))
        return true;
    reportExportError(exportErrorKind::warning, tr("Warning"), error);
    return false;
}

QString exporterSettings::getSettingsPath()
{
    return compileSettings::defaultPath();
}
