#pragma once
// The settings panel of a pandoc format: the Markdown panel and a page
// "Pandoc" with the options that apply to the format's target, for the pandoc
// that is installed. Values go to the record's "Pandoc" section; values of
// options this page does not show stay there.

#include "core/compile/pandoc/pandocVersion.h"
#include "ui/compile/markdownSettings.h"

#include <QMap>

class abstractPlainText;
class collapsibleGroupBox2;
class pandocSetting;

class pandocSettings : public markdownSettings
{
    Q_OBJECT
public:
    pandocSettings(abstractPlainText *format, const pandocVersion &version, const QString &target,
                   QWidget *parent = nullptr);

    const compileSettings &getSettings() override;
    void updateFromSettings() override;
    // The argument list of the current widgets.
    QStringList runnableSettings();

    // The editing widget of a setting shown on this page, by key.
    QWidget *settingWidget(const QString &key) const { return m_widgets.value(key); }
    collapsibleGroupBox2 *group(int place) const { return m_groups.value(place); }

private:
    QWidget *buildPage();
    QWidget *buildSettingWidget(const pandocSetting &setting);

    abstractPlainText *m_pandocFormat;
    pandocVersion m_version;
    QString m_target;
    QMap<QString, QWidget *> m_widgets;     // key -> check box, spin box or combo box
    QList<collapsibleGroupBox2 *> m_groups; // General, Table of Content, Custom
};
