/*
 * Adds a "Markdown" group with one check box to the preview page that exporterSettings builds, and
 * moves that box's state into and out of the edited settings under "Preview" /
 * "MarkdownHighlighter". Each override calls the base class first, so the common fields are read
 * or written before this one.
 */
#include "ui/compile/markdownSettings.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QVBoxLayout>

markdownSettings::markdownSettings(basicFormat *format, QWidget *parent) : exporterSettings(format, parent)
{
    auto *group = new QGroupBox(QStringLiteral("Markdown"));
    auto *layout = new QVBoxLayout(group);
    chkMarkdownHighlighter = new QCheckBox(QCoreApplication::translate("Export", "Preview with highlighter."));
    layout->addWidget(chkMarkdownHighlighter);
    // Above the stretch that closes the page.
    previewPageLayout()->insertWidget(previewPageLayout()->count() - 1, group);
}

const compileSettings &markdownSettings::getSettings()
{
    // The base call fills the common fields of the edited settings; this call then adds the check
    // box, and the same object is returned.
    exporterSettings::getSettings();
    editedSettings().setValue(QStringLiteral("Preview"), QStringLiteral("MarkdownHighlighter"), chkMarkdownHighlighter->isChecked());
    return editedSettings();
}

void markdownSettings::updateFromSettings()
{
    exporterSettings::updateFromSettings();
    chkMarkdownHighlighter->setChecked(editedSettings().value(QStringLiteral("Preview"), QStringLiteral("MarkdownHighlighter")).toBool());
}
