/*
 * Builds a window that lists each exporter from exporters() on the left and, on the right, the
 * selected one's title, description and offered formats, plus a status group (found, custom or
 * installed, version, path) for exporters that run a program. Selecting an exporter runs updateUi,
 * which refills the format list and selects its first row; that selection runs updateFormat, which
 * describes the format. A new path, typed in the field or picked in the file dialog, goes through
 * setCustomPath. setCustomPath stores the path on the exporter, redraws the page and emits
 * exportersMightHaveChanged so that other views can refresh.
 */
#include "ui/compile/exportersManager.h"

#include "core/compile/engine/basicExporter.h"
#include "core/compile/engine/basicFormat.h"
#include "core/compile/exporters.h"
#include "core/base/functions.h"
#include "ui/base/dialogs.h"
#include "ui/base/style.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Used for the description, format and help labels: wrapped rich text, aligned to the top left,
// whose links open outside the application.
static QLabel *richLabel()
{
    auto *label = new QLabel();
    label->setWordWrap(true);
    label->setTextFormat(Qt::RichText);
    label->setOpenExternalLinks(true);
    label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return label;
}

exportersManager::exportersManager(QWidget *parent)
    : QWidget(parent, Qt::Window), m_exporters(new QListWidget()), m_name(new QLabel()), m_description(richLabel()),
      m_formats(new QListWidget()), m_formatDescription(richLabel()), m_statusGroup(new QGroupBox(tr("Status"))),
      m_status(new QLabel()), m_versionLabel(new QLabel(tr("Version:"))), m_version(new QLabel()),
      m_path(new QLineEdit()), m_setPath(new QPushButton(QStringLiteral("..."))), m_help(richLabel())
{
    setWindowTitle(tr("Manage Exporters"));
    resize(720, 548);
    m_exporters->setFixedWidth(150);
    // Each item keeps the exporter's name under Qt::UserRole, and currentExporter looks the
    // exporter up by that name rather than by row or title.
    for (basicExporter *e : exporters()) {
        auto *item = new QListWidgetItem(QIcon(e->icon), e->title, m_exporters);
        item->setData(Qt::UserRole, e->name);
        item->setSizeHint(QSize(0, 42));
        item->setTextAlignment(Qt::AlignCenter);
    }
    m_name->setStyleSheet(S::titleLabelSS());

    auto *descriptionGroup = new QGroupBox(tr("Description"));
    (new QVBoxLayout(descriptionGroup))->addWidget(m_description);
    auto *formatsGroup = new QGroupBox(tr("Offers export to"));
    auto *formatsLayout = new QHBoxLayout(formatsGroup);
    formatsLayout->addWidget(m_formats, 4);
    formatsLayout->addWidget(m_formatDescription, 6);

    auto *form = new QFormLayout(m_statusGroup);
    form->addRow(tr("Status:"), m_status);
    form->addRow(m_versionLabel, m_version);
    auto *pathRow = new QHBoxLayout();
    pathRow->addWidget(m_path);
    pathRow->addWidget(m_setPath);
    form->addRow(tr("Path:"), pathRow);
    form->addRow(m_help);

    auto *right = new QVBoxLayout();
    right->addWidget(m_name);
    right->addWidget(descriptionGroup);
    right->addWidget(formatsGroup, 1);
    right->addWidget(m_statusGroup);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_exporters);
    layout->addLayout(right, 1);

    connect(m_exporters, &QListWidget::currentRowChanged, this, &exportersManager::updateUi);
    connect(m_formats, &QListWidget::currentRowChanged, this, &exportersManager::updateFormat);
    connect(m_setPath, &QPushButton::clicked, this, &exportersManager::choosePath);
    // editingFinished also fires when the field loses focus, so a path equal to the detected or
    // the stored custom one is ignored and no change is signalled.
    connect(m_path, &QLineEdit::editingFinished, this, [this]() {
        basicExporter *e = currentExporter();
        if (e && m_path->text() != e->path() && m_path->text() != e->customPath)
            setCustomPath(m_path->text());
    });
    // Selecting the first row fires currentRowChanged, so updateUi fills the right side while the
    // window is being built.
    m_exporters->setCurrentRow(0);
}

basicExporter *exportersManager::currentExporter() const
{
    // With no current item an empty name is looked up; every caller in this file checks the result
    // for null.
    return getExporterByName(m_exporters->currentItem() ? m_exporters->currentItem()->data(Qt::UserRole).toString()
                                                        : QString());
}

void exportersManager::updateUi()
{
    basicExporter *e = currentExporter();
    if (!e)
        return;
    m_name->setText(e->title);
    m_description->setText(e->description);
    m_formats->clear();
    for (basicFormat *f : e->exportTo)
        new QListWidgetItem(themeIcon(f->icon), f->name, m_formats);
    // Clearing and reselecting fire currentRowChanged, so updateFormat shows the first format or
    // clears the description when no row is current.
    m_formats->setCurrentRow(0);

    // The built-in exporter runs no program.
    m_statusGroup->setVisible(!e->cmd.isEmpty());
    // The result indexes both three-entry tables, so it must be 0 (not found), 1 (custom) or 2
    // (installed); for example 1 shows "Custom" in dark orange.
    const int valid = e->isValid();
    static const char *const texts[] = {QT_TR_NOOP("Not found"), QT_TR_NOOP("Custom"), QT_TR_NOOP("Installed")};
    static const char *const colours[] = {"red", "darkorange", "darkgreen"};
    m_status->setText(QStringLiteral("<span style='color:%1;'>%2</span>").arg(QLatin1String(colours[valid]), tr(texts[valid])));
    m_help->setVisible(valid == 0);
    // "{}" is replaced after translation, so the exporter's name lands wherever the translator put
    // the placeholder.
    m_help->setText(tr("{} not found. Install it, or set path manually.").replace(QLatin1String("{}"), e->name));
    m_versionLabel->setVisible(valid != 0);
    m_version->setVisible(valid != 0);
    // version() is asked for only when the program was found.
    m_version->setText(valid ? e->version() : QString());
    // A null detected path falls back to the custom path.
    m_path->setText(e->path().isNull() ? e->customPath : e->path());
}

void exportersManager::updateFormat()
{
    basicExporter *e = currentExporter();
    // The format is found by the item's text, which updateUi set to the format's name.
    basicFormat *f = e && m_formats->currentItem() ? e->getFormatByName(m_formats->currentItem()->text()) : nullptr;
    if (!f) {
        m_formatDescription->clear();
        return;
    }
    QString text = tr("<b>%1:</b> %2").arg(f->name, f->description);
    if (!f->isValid())
        text += QStringLiteral("<br><br>") + tr("<b>Status:</b> uninstalled.") + QStringLiteral("<br><br>")
                + tr("<b>Requires:</b> ") + f->InvalidBecause;
    m_formatDescription->setText(text);
}

void exportersManager::choosePath()
{
    basicExporter *e = currentExporter();
    if (!e)
        return;
    // The dialog starts at the current custom path; a cancelled dialog returns an empty name,
    // which is ignored.
    const QString chosen = dialogs::getOpenFileName(this, tr("Set {} executable path.").replace(QLatin1String("{}"), e->cmd),
                                                    e->customPath, QString());
    if (!chosen.isEmpty())
        setCustomPath(chosen);
}

void exportersManager::setCustomPath(const QString &path)
{
    basicExporter *e = currentExporter();
    if (!e)
        return;
    // updateUi runs after the path is stored so that the status, version and help text reflect the
    // new path before listeners are told.
    e->setCustomPath(path);
    updateUi();
    emit exportersMightHaveChanged();
}
