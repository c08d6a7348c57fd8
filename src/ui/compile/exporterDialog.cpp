#include "ui/compile/exporterDialog.h"

#include "core/compile/engine/basicExporter.h"
#include "core/compile/engine/basicFormat.h"
#include "core/compile/exporters.h"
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

static const QString urlMark = QStringLiteral("::URL::");

exporterDialog::exporterDialog(const QString &projectPath, QWidget *parent)
    : QWidget(parent, Qt::Window), m_list(new QComboBox()),
      m_manage(new QPushButton(themeIcon(QStringLiteral("preferences-system")), tr("Manage exporters"))),
      m_preview(new QPushButton(themeIcon(QStringLiteral("document-print-preview")), tr("Preview"))),
      m_export(new QPushButton(themeIcon(QStringLiteral("document-export")), tr("Export"))),
      m_splitter(new QSplitter(Qt::Horizontal)), m_settingsGroup(new QGroupBox(tr("Settings"))),
      m_previewGroup(new QGroupBox(tr("Preview"))), m_projectPath(projectPath)
{
    setObjectName(QStringLiteral("exporterDialog"));
    setWindowTitle(tr("Export"));
    resize(933, 642);
    auto *top = new QHBoxLayout();
    top->addWidget(new QLabel(tr("Export to:")));
    top->addWidget(m_list);
    top->addWidget(m_manage);
    top->addStretch();
    top->addWidget(m_preview);
    top->addWidget(m_export);
    for (QGroupBox *group : {m_settingsGroup, m_previewGroup}) {
        auto *layout = new QVBoxLayout(group);
        layout->setContentsMargins(0, 0, 0, 0);
        m_splitter->addWidget(group);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_splitter, 1);

    connect(m_list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &exporterDialog::updateUi);
    connect(m_preview, &QPushButton::clicked, this, &exporterDialog::preview);
    connect(m_export, &QPushButton::clicked, this, &exporterDialog::doExport);
    connect(m_manage, &QPushButton::clicked, this, &exporterDialog::openManager);
    populateExportList();
}

exportersManager *exporterDialog::manager() const
{
    return m_manager;
}

void exporterDialog::populateExportList()
{
    const QSignalBlocker block(m_list);
    auto *model = new QStandardItemModel(m_list);
    for (basicExporter *e : exporters()) {
        const int valid = e->isValid();
        if (!valid && e->absentTip.isEmpty())
            continue;
        auto *header = new QStandardItem(QIcon(e->icon), e->title);
        header->setFlags(Qt::ItemIsEnabled);
        header->setForeground(QColor(S::highlightedTextDark()));
        header->setBackground(QColor(S::highlightLight()));
        model->appendRow(header);
        if (!valid) {
            auto *absent = new QStandardItem(style()->standardIcon(QStyle::SP_MessageBoxWarning), e->absentTip);
            absent->setData(urlMark + e->absentURL, Qt::UserRole);
            model->appendRow(absent);
            continue;
        }
        for (basicFormat *f : e->exportTo) {
            // A format not written yet is no choice (the exporters manager lists it).
            if (!f->isValid() || !f->implemented)
                continue;
            auto *row = new QStandardItem(themeIcon(f->icon), f->name);
            row->setData(e->name, Qt::UserRole);
            model->appendRow(row);
        }
    }
    // The combo box frees the list it owned when it takes the new one.
    m_list->setModel(model);
    m_list->setCurrentIndex(model->rowCount() > 1 ? 1 : 0);
    updateUi();
}

std::pair<basicExporter *, basicFormat *> exporterDialog::getSelectedExporter() const
{
    basicExporter *e = getExporterByName(m_list->currentData(Qt::UserRole).toString());
    basicFormat *f = e ? e->getFormatByName(m_list->currentText()) : nullptr;
    if (!f || !f->implemented)
        return {e, nullptr};
    return {e, f};
}

void exporterDialog::setContent(QGroupBox *group, QWidget *&current, QWidget *next)
{
    // Choices made for the format being left are kept for the next time.
    if (auto *settings = qobject_cast<exporterSettings *>(current))
        settings->writeSettings();
    delete current;
    current = next;
    group->layout()->addWidget(next);
}

void exporterDialog::updateUi()
{
    const QString data = m_list->currentData(Qt::UserRole).toString();
    if (data.startsWith(urlMark) && data.size() > urlMark.size())
        openURL(data.mid(urlMark.size()));
    basicFormat *format = getSelectedExporter().second;
    m_settingsGroup->setEnabled(format);
    m_previewGroup->setEnabled(format);
    m_preview->setEnabled(format);
    m_export->setEnabled(format);
    if (!format)
        return;
    const bool settings = format->requirements.value(QStringLiteral("Settings"));
    const bool preview = format->requirements.value(QStringLiteral("Preview"));
    m_settingsGroup->setVisible(settings);
    m_previewGroup->setVisible(preview);
    m_preview->setVisible(preview);
    if (settings)
        setContent(m_settingsGroup, m_settingsWidget, formatUi::settingsWidget(format));
    if (preview)
        setContent(m_previewGroup, m_previewWidget, formatUi::previewWidget(format));
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 6);
}

void exporterDialog::preview()
{
    if (basicFormat *format = getSelectedExporter().second)
        formatUi::preview(format, m_settingsWidget, m_previewWidget, m_projectPath);
}

void exporterDialog::doExport()
{
    if (basicFormat *format = getSelectedExporter().second)
        formatUi::exportFile(format, m_settingsWidget, m_projectPath);
}

void exporterDialog::openManager()
{
    if (!m_manager) {
        m_manager = new exportersManager(this);
        connect(m_manager, &exportersManager::exportersMightHaveChanged, this, &exporterDialog::populateExportList);
    }
    m_manager->show();
    QRect r = m_manager->frameGeometry();
    r.moveCenter(frameGeometry().center());
    m_manager->move(r.topLeft());
    m_manager->raise();
}

// A window of its own, closed with Escape as a dialog would be (what a child
// does not take, such as an open list's Escape, comes here).
void exporterDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
