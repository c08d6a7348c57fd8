/*
 * Builds the compile window and drives it. The combo box holds one model: under each exporter's
 * unselectable header row come either its usable formats, each carrying the exporter's name as
 * user data, or, for an unusable exporter, a warning row whose data is urlMark followed by a link.
 * A change of row runs updateUi, which resolves the row through getSelectedExporter, swaps in the
 * format's settings and preview widgets and records the choice in the project's compile settings.
 * The preset bar feeds applyPreset and, through presetArguments, extra arguments for preview and
 * export.
 */
#include "ui/compile/exporterDialog.h"

#include "core/compile/engine/basicExporter.h"
#include "core/compile/engine/basicFormat.h"
#include "core/base/exportErrors.h"
#include "core/compile/builtin/bookInfo.h"
#include "core/compile/exporters.h"
#include "core/compile/projectCompileSettings.h"
#include "core/models/projectModels.h"
#include "ui/compile/presetBar.h"
#include "core/base/functions.h"
#include "ui/compile/exporterSettings.h"
#include "ui/compile/exportersManager.h"
#include "ui/compile/formatUi.h"
#include "core/base/styleColors.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyle>
#include <QVBoxLayout>

// Prefix on a warning row's user data, telling updateUi to open the rest as a link instead of
// treating it as an exporter name.
static const QString urlMark = QStringLiteral("::URL::");

// Qt::Window makes this a top-level window of its own while parent still owns it; the widgets made
// here without a parent are taken over by the layouts below.
exporterDialog::exporterDialog(const QString &projectPath, QWidget *parent)
    : QWidget(parent, Qt::Window), m_list(new QComboBox()),
      m_manage(new QPushButton(themeIcon(QStringLiteral("preferences-system")), tr("Manage exporters"))),
      m_preview(new QPushButton(themeIcon(QStringLiteral("document-print-preview")), tr("Preview"))),
      m_export(new QPushButton(themeIcon(QStringLiteral("document-export")), tr("Export"))),
      m_splitter(new QSplitter(Qt::Horizontal)), m_settingsGroup(new QGroupBox(tr("Settings"))),
      m_previewGroup(new QGroupBox(tr("Preview"))), m_presets(new presetBar()), m_projectPath(projectPath)
{
    setObjectName(QStringLiteral("exporterDialog"));
    setWindowTitle(tr("Export"));
    resize(933, 642);
    auto *top = new QHBoxLayout();
    top->addWidget(m_presets);
    top->addWidget(new QLabel(tr("Export to:")));
    top->addWidget(m_list);
    top->addWidget(m_manage);
    top->addStretch();
    top->addWidget(m_preview);
    top->addWidget(m_export);
    // Each group gets an empty layout without margins, to which setContent later adds the format's
    // widget; settings becomes the splitter's pane 0 and preview pane 1, the indices the stretch
    // factors in updateUi use.
    for (QGroupBox *group : {m_settingsGroup, m_previewGroup}) {
        auto *layout = new QVBoxLayout(group);
        layout->setContentsMargins(0, 0, 0, 0);
        m_splitter->addWidget(group);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_splitter, 1);

    // Connected before populateExportList runs, but that function blocks the combo's signals and
    // calls updateUi itself.
    connect(m_list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &exporterDialog::updateUi);
    connect(m_preview, &QPushButton::clicked, this, &exporterDialog::preview);
    connect(m_export, &QPushButton::clicked, this, &exporterDialog::doExport);
    connect(m_manage, &QPushButton::clicked, this, &exporterDialog::openManager);
    connect(m_presets, &presetBar::presetChosen, this, &exporterDialog::applyPreset);
    connect(m_presets, &presetBar::copyRequested, this, [this] {
        if (auto *settings = qobject_cast<exporterSettings *>(m_settingsWidget))
            m_presets->copyPreset(settings->getSettings());
    });
    connect(m_presets->btnCover(), &QPushButton::clicked, this, [this] { m_presets->chooseCover(m_projectPath); });
    // Read before the list is filled, which shows (and remembers) its first format.
    const QString lastFormat = projectCompileSettings::lastFormat();
    const QString lastPreset = projectCompileSettings::lastPreset();
    populateExportList();
    restoreLast(lastFormat, lastPreset);
}

exportersManager *exporterDialog::manager() const
{
    return m_manager;
}

void exporterDialog::populateExportList()
{
    // Blocked so that setModel and setCurrentIndex do not each fire updateUi; it runs once at the
    // end instead.
    const QSignalBlocker block(m_list);
    auto *model = new QStandardItemModel(m_list);
    for (basicExporter *e : exporters()) {
        // An unusable exporter with no tip is left out entirely; one with a tip gets its header
        // and a warning row in place of formats.
        const int valid = e->isValid();
        if (!valid && e->absentTip.isEmpty())
            continue;
        auto *header = new QStandardItem(QIcon(e->icon), e->title);
        // Enabled but not selectable, so the writer cannot make a header the chosen row.
        header->setFlags(Qt::ItemIsEnabled);
        header->setForeground(QColor(S::highlightedTextDark()));
        header->setBackground(QColor(S::highlightLight()));
        model->appendRow(header);
        if (!valid) {
            auto *absent = new QStandardItem(style()->standardIcon(QStyle::SP_MessageBoxWarning), e->absentTip);
            // The link goes after the mark; choosing this row makes updateUi open it.
            absent->setData(urlMark + e->absentURL, Qt::UserRole);
            model->appendRow(absent);
            continue;
        }
        for (basicFormat *f : e->exportTo) {
            // A format not written yet is no choice (the exporters manager lists it).
            if (!f->isValid() || !f->implemented)
                continue;
            auto *row = new QStandardItem(themeIcon(f->icon), f->name);
            // The exporter's name is the user data and the format's name the text;
            // getSelectedExporter and selectFormat find rows by these two.
            row->setData(e->name, Qt::UserRole);
            model->appendRow(row);
        }
    }
    // The combo box frees the list it owned when it takes the new one.
    m_list->setModel(model);
    // Row 0 is an exporter header whenever the list is not empty, so row 1 is the first row under
    // it, a format or a warning row.
    m_list->setCurrentIndex(model->rowCount() > 1 ? 1 : 0);
    // Needed because the blocker kept currentIndexChanged from reaching updateUi.
    updateUi();
}

std::pair<basicExporter *, basicFormat *> exporterDialog::getSelectedExporter() const
{
    // A null exporter is met with a null format as well.
    basicExporter *e = getExporterByName(m_list->currentData(Qt::UserRole).toString());
    basicFormat *f = e ? e->getFormatByName(m_list->currentText()) : nullptr;
    // A format that is found but not implemented still counts as no choice, like the rows
    // populateExportList leaves out.
    if (!f || !f->implemented)
        return {e, nullptr};
    return {e, f};
}

void exporterDialog::setContent(QGroupBox *group, QWidget *&current, QWidget *next)
{
    // Choices made for the format being left are kept for the next time.
    if (auto *settings = qobject_cast<exporterSettings *>(current))
        settings->writeSettings();
    // Deleting the old widget also takes it out of the group's layout; `current` refers to the
    // member, so the member now points at the new widget.
    delete current;
    current = next;
    group->layout()->addWidget(next);
}

void exporterDialog::updateUi()
{
    const QString data = m_list->currentData(Qt::UserRole).toString();
    // Choosing a warning row opens its link, and a bare mark with nothing after it opens nothing;
    // such a row gives no format, so the controls below are disabled.
    if (data.startsWith(urlMark) && data.size() > urlMark.size())
        openURL(data.mid(urlMark.size()));
    basicFormat *format = getSelectedExporter().second;
    // A null format disables both groups and both buttons but leaves the widgets already shown in
    // place.
    m_settingsGroup->setEnabled(format);
    m_previewGroup->setEnabled(format);
    m_preview->setEnabled(format);
    m_export->setEnabled(format);
    if (!format)
        return;
    const bool settings = format->requirements.value(QStringLiteral("Settings"));
    const bool preview = format->requirements.value(QStringLiteral("Preview"));
    // A group the format does not need is only hidden; its old widget stays until a format that
    // needs the group replaces it.
    m_settingsGroup->setVisible(settings);
    m_previewGroup->setVisible(preview);
    m_preview->setVisible(preview);
    if (settings)
        setContent(m_settingsGroup, m_settingsWidget, formatUi::settingsWidget(format));
    if (preview)
        setContent(m_previewGroup, m_previewWidget, formatUi::previewWidget(format));
    // Extra width is shared 3 to 6, so the preview pane grows twice as fast as the settings pane.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 6);
    m_presets->setFormat(format->name);
    rememberLast();
}

bool exporterDialog::selectFormat(const QString &exporter, const QString &format)
{
    for (int row = 0; row < m_list->count(); ++row) {
        // Both the exporter name and the exact row text must match, so a format of the same name
        // under another exporter is not taken; the first match wins. If that row is already
        // current, no signal fires and updateUi does not run again.
        if (m_list->itemData(row, Qt::UserRole).toString() == exporter && m_list->itemText(row) == format) {
            m_list->setCurrentIndex(row);
            return true;
        }
    }
    // With no match the current row stays as it was.
    return false;
}

void exporterDialog::restoreLast(const QString &format, const QString &preset)
{
    // The stored value is "exporter/format", split at the first slash: "A/B/C" gives exporter "A"
    // and format "B/C".
    if (!format.isEmpty())
        selectFormat(format.section(QLatin1Char('/'), 0, 0), format.section(QLatin1Char('/'), 1));
    // The project's settings already hold what the preset brought.
    m_presets->showPreset(preset);
    // Stored after showPreset, so the preset id saved is the restored one.
    rememberLast();
    if (basicFormat *f = getSelectedExporter().second)
        m_presets->setFormat(f->name);
}

void exporterDialog::rememberLast()
{
    const auto chosen = getSelectedExporter();
    // Nothing is stored without a usable selection or an open project.
    if (chosen.first && chosen.second && currentModels())
        projectCompileSettings::setLast(m_presets->currentId(), chosen.first->name + QLatin1Char('/') + chosen.second->name);
}

void exporterDialog::applyPreset()
{
    compilePreset preset;
    if (m_presets->current(&preset)) {
        const basicFormat *shown = getSelectedExporter().second;
        // The selection moves only when the shown format is not among the preset's, going to the
        // preset's first format under the exporter named Pandoc. An empty format list gives an
        // empty name, which matches no row.
        if (!shown || !preset.formats().contains(shown->name))
            selectFormat(QStringLiteral("Pandoc"), preset.formats().value(0));
        if (auto *settings = qobject_cast<exporterSettings *>(m_settingsWidget)) {
            // The preset's choices are laid over the shown settings and written at once, so they
            // become the project's as well.
            settings->showSettings(preset.applied(settings->getSettings()));
            settings->writeSettings();
        }
    }
    // Runs whether or not a preset could be read, so the stored preset id follows the bar.
    rememberLast();
}

bool exporterDialog::presetArguments(QStringList *arguments)
{
    // Cleared first, so a caller gets no extra arguments when nothing applies.
    arguments->clear();
    compilePreset preset;
    basicFormat *format = getSelectedExporter().second;
    // No format, no current preset or a preset not meant for this format all count as success with
    // no arguments; only a failure to build the arguments stops the run.
    if (!format || !m_presets->current(&preset) || !preset.formats().contains(format->name))
        return true;
    QString error;
    if (preset.pandocArguments(format->name, bookInfo::of(currentModels()).projectFolder, projectCompileSettings::cover(),
                               arguments, &error))
        return true;
    reportExportError(exportErrorKind::critical, tr("Error"), error);
    return false;
}

void exporterDialog::preview()
{
    QStringList extra;
    // Nothing runs unless a format is chosen and the preset's arguments were built; a failure
    // there has already been shown to the writer.
    if (basicFormat *format = getSelectedExporter().second; format && presetArguments(&extra))
        formatUi::preview(format, m_settingsWidget, m_previewWidget, m_projectPath, extra);
}

void exporterDialog::doExport()
{
    QStringList extra;
    if (basicFormat *format = getSelectedExporter().second; format && presetArguments(&extra))
        formatUi::exportFile(format, m_settingsWidget, m_projectPath, extra);
}

void exporterDialog::openManager()
{
    // The QPointer turns null once the manager is destroyed, and a new one is then made together
    // with its connection; otherwise the same window is shown again.
    if (!m_manager) {
        m_manager = new exportersManager(this);
        // After the manager changes exporters, the list is rebuilt and row 1 is chosen again.
        connect(m_manager, &exportersManager::exportersMightHaveChanged, this, &exporterDialog::populateExportList);
    }
    m_manager->show();
    // Centres the manager on this window's frame while keeping the manager's own size.
    QRect r = m_manager->frameGeometry();
    r.moveCenter(frameGeometry().center());
    m_manager->move(r.topLeft());
    m_manager->raise();
}

// A window of its own, closed with Escape as a dialog would be (what a child
// does not take, such as an open list's Escape, comes here).
void exporterDialog::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape closes; with any modifier the key goes on to QWidget's handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
