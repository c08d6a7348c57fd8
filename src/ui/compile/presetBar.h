#pragma once
// The compile window's row of presets: the choice ("None" or a preset, what
// it makes in its tooltip), "Copy…" (a writer's own preset from the one shown, with
// the settings as they stand), and "Cover…" for a preset that wants the
// project's cover image.

#include "core/compile/compilePreset.h"

#include <QWidget>

class QComboBox;
class QPushButton;

class presetBar : public QWidget
{
    Q_OBJECT
public:
    explicit presetBar(QWidget *parent = nullptr);

    // The preset shown; false for "None".
    bool current(compilePreset *preset) const;
    QString currentId() const;
    // Shows the preset of that id (none when it is gone) without announcing it.
    void showPreset(const QString &id);
    // Whether "Cover…" is offered, for the format about to be written.
    void setFormat(const QString &format);
    // Asks for a name and writes a copy of the preset shown carrying `settings`.
    void copyPreset(const compileSettings &settings);
    // Asks for the cover among the files of the project's folder.
    void chooseCover(const QString &projectPath);

    QComboBox *cmbPresets() const { return m_list; }
    QPushButton *btnCopy() const { return m_copy; }
    QPushButton *btnCover() const { return m_cover; }

signals:
    void presetChosen();
    // Asks the window for the settings shown, to copy them into a new preset.
    void copyRequested();

private:
    void populate(const QString &selectId);
    void showDescription();

    QComboBox *m_list;
    QPushButton *m_copy;
    QPushButton *m_cover;
    QList<compilePreset> m_presets;
    QString m_format;
};
