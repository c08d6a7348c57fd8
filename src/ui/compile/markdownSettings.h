#pragma once
// The settings panel of the Markdown-based formats: the common panel and the
// choice of highlighting the Markdown preview.

#include "ui/compile/exporterSettings.h"

class markdownSettings : public exporterSettings
{
    Q_OBJECT
public:
    explicit markdownSettings(basicFormat *format, QWidget *parent = nullptr);

    const compileSettings &getSettings() override;
    void updateFromSettings() override;

private:
    QCheckBox *chkMarkdownHighlighter = nullptr;
};
