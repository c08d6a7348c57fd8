/*
 * Builds a "Pandoc" page of check boxes, spin boxes and combo boxes, one for each pandocSetting
 * that applies to the target and the pandoc version. The widgets go into three groups: General,
 * Table of Content and Custom. m_widgets maps each setting's key to its editor. getSettings writes
 * every editor's value into the record's "Pandoc" section, and updateFromSettings reads those
 * values back through each setting's value(). runnableSettings passes the current record to the
 * format to get pandoc's arguments.
 */
#include "ui/compile/pandocSettings.h"

#include "core/compile/pandoc/abstractPlainText.h"
#include "core/compile/pandoc/pandocSetting.h"
#include "ui/widgets/collapsibleGroupBox2.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

pandocSettings::pandocSettings(abstractPlainText *format, const pandocVersion &version, const QString &target,
                               QWidget *parent)
    : markdownSettings(format, parent), m_pandocFormat(format), m_version(version), m_target(target)
{
    // Inserted before the last page (index count() - 1), so the page that the base class put last
    // stays last.
    insertItem(count() - 1, buildPage(), QStringLiteral("Pandoc"));
    layout()->setSpacing(0);
    // Writes the widgets' default values into the record's "Pandoc" section at once, so the record
    // matches the page before the writer touches anything.
    getSettings();
}

QWidget *pandocSettings::buildPage()
{
    auto *page = new QWidget();
    auto *layout = new QVBoxLayout(page);
    m_groups << new collapsibleGroupBox2(QCoreApplication::translate("Export", "General"))
             << new collapsibleGroupBox2(QCoreApplication::translate("Export", "Table of Content"))
             << new collapsibleGroupBox2(
                    QCoreApplication::translate("Export", "Custom settings for {}").replace(QLatin1String("{}"), m_target));
    // The general group lists its settings in an order of its own.
    const QStringList generalOrder{QStringLiteral("smart"), QStringLiteral("normalize"), QStringLiteral("base-header"),
                                   QStringLiteral("standalone"), QStringLiteral("disable-YAML")};
    const QList<const pandocSetting *> applying = pandocSetting::applying(m_target, m_version);
    // General settings are added in the order of generalOrder. A general setting whose key is not
    // in that list gets no widget, because the next loop skips place general.
    for (const QString &key : generalOrder) {
        for (const pandocSetting *s : applying) {
            if (s->key == key)
                m_groups.at(0)->contentLayout()->addWidget(buildSettingWidget(*s));
        }
    }
    for (const pandocSetting *s : applying) {
        // Other places are used directly as indexes into m_groups, so they must be 1 (Table of
        // Content) or 2 (Custom), following the order in which the groups were appended.
        if (s->place != pandocSetting::general)
            m_groups.at(s->place)->contentLayout()->addWidget(buildSettingWidget(*s));
    }
    for (collapsibleGroupBox2 *g : qAsConst(m_groups))
        layout->addWidget(g);
    layout->addStretch();
    return page;
}

// The label takes labelStretch parts of the row and the editor takes 2. For example, the spin
// boxes' 8 gives the label 8/10 of the width, and the combos' 6 gives it 6/8.
static QWidget *labelledRow(const QString &label, QWidget *editor, int labelStretch)
{
    auto *row = new QWidget();
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *text = new QLabel(label);
    text->setWordWrap(true);
    layout->addWidget(text, labelStretch);
    layout->addWidget(editor, 2);
    return row;
}

QWidget *pandocSettings::buildSettingWidget(const pandocSetting &setting)
{
    switch (setting.type) {
    case pandocSetting::checkbox: {
        auto *box = new QCheckBox(setting.label);
        box->setChecked(setting.defaultValue.toBool());
        m_widgets.insert(setting.key, box);
        return box;
    }
    case pandocSetting::number: {
        auto *spin = new QSpinBox();
        // A max below min means no upper bound was given: the box then runs from min to 999. For
        // example, min 1 and max 0 give the range 1..999.
        if (setting.max >= setting.min)
            spin->setRange(setting.min, setting.max);
        else
            spin->setRange(setting.min, 999);
        spin->setValue(setting.defaultValue.toInt());
        spin->setSuffix(setting.suffix);
        m_widgets.insert(setting.key, spin);
        return labelledRow(setting.label, spin, 8);
    }
    case pandocSetting::combo: {
        auto *combo = new QComboBox();
        // The entries are the setting's listed values, in the order they are listed.
        combo->addItems(setting.vals);
        // The default entry (for the engine: an installed one).
        combo->setCurrentText(setting.value(QJsonObject()).toString());
        m_widgets.insert(setting.key, combo);
        return labelledRow(setting.label, combo, 6);
    }
    }
    return nullptr;
}

const compileSettings &pandocSettings::getSettings()
{
    markdownSettings::getSettings();
    // Starts from the stored section, so values of keys that have no widget on this page are kept
    // as they are.
    QJsonObject section = editedSettings().record().value(QStringLiteral("Pandoc")).toObject();
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        if (auto *box = qobject_cast<QCheckBox *>(it.value()))
            section.insert(it.key(), box->isChecked());
        else if (auto *spin = qobject_cast<QSpinBox *>(it.value()))
            section.insert(it.key(), QString::number(spin->value()));
        else if (auto *combo = qobject_cast<QComboBox *>(it.value()))
            section.insert(it.key(), combo->currentText());
    }
    // The whole record is read again, given its new "Pandoc" section and written back; the record
    // is replaced, not changed in place.
    QJsonObject record = editedSettings().record();
    record.insert(QStringLiteral("Pandoc"), section);
    editedSettings().setRecord(record);
    return editedSettings();
}

void pandocSettings::updateFromSettings()
{
    markdownSettings::updateFromSettings();
    const QJsonObject section = editedSettings().record().value(QStringLiteral("Pandoc")).toObject();
    for (auto it = m_widgets.cbegin(); it != m_widgets.cend(); ++it) {
        // A widget is updated only when its key is a known setting and the section holds it. Any
        // other widget keeps what it shows, such as its default.
        const pandocSetting *setting = pandocSetting::byKey(it.key());
        if (!setting || !section.contains(it.key()))
            continue;
        const QVariant value = setting->value(section);
        if (auto *box = qobject_cast<QCheckBox *>(it.value()))
            box->setChecked(value.toBool());
        else if (auto *spin = qobject_cast<QSpinBox *>(it.value()))
            spin->setValue(value.toInt());
        else if (auto *combo = qobject_cast<QComboBox *>(it.value()))
            combo->setCurrentText(value.toString());
    }
}

QStringList pandocSettings::runnableSettings()
{
    // getSettings runs first, so the arguments follow the widgets as they stand, not the last
    // stored record.
    return m_pandocFormat->runnableSettings(getSettings());
}
