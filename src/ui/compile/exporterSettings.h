#pragma once
// The compile settings panel shared by every compile format: what goes into
// the manuscript (titles and texts per level, filters), the separators, the
// typographic and custom replacements, and the preview font. It edits the
// record of "exporter.ini"; sections it does not know (other formats' output
// names, "Pandoc") stay in the record and are written back.

#include "core/compile/engine/compileSettings.h"

#include <QToolBox>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTableWidget;
class QVBoxLayout;
class basicFormat;
class collapsibleGroupBox2;

class exporterSettings : public QToolBox
{
    Q_OBJECT
public:
    explicit exporterSettings(basicFormat *format, QWidget *parent = nullptr);

    basicFormat *format() const { return m_format; }
    // As wide as the widest page, so that no option is cut off.
    QSize minimumSizeHint() const override;

    // The file's record shown in the widgets, or the widgets' defaults when
    // there is no file; the open project's own compile settings over it.
    void loadSettings();
    // Shows `record` (a preset's settings laid over the current ones).
    void showSettings(const compileSettings &record);
    // The record updated from the widgets.
    virtual const compileSettings &getSettings();
    virtual void updateFromSettings();
    // getSettings, then the file, and the project's own settings (an entry of
    // its history when they changed); false (and a message) when the file
    // cannot be written.
    bool writeSettings();
    static QString getSettingsPath();

    // The record as last read, or updated by getSettings.
    const compileSettings &currentSettings() const { return settings; }
    // The output file of a format, chosen outside the panel.
    void setOutput(const QString &varName, const QString &fileName) { settings.setOutput(varName, fileName); }

    // The table of what goes into the manuscript, the separators (in the
    // order FF, TT, FT, TF).
    QTableWidget *contentTable() const { return tblContent; }
    QComboBox *separatorChoice(int i) const { return cmbSeparators.value(i); }
    // "None", then the marks of compileSettings::sceneBreakMarks().
    QComboBox *sceneBreakChoice() const { return cmbSceneBreak; }
    QLineEdit *separatorText(int i) const { return txtSeparators.value(i); }

    // Rows of the content table: "Folder", "Text", then each level's folder
    // row, then each level's text row.
    int levels() const { return m_levels; }
    void addReplacementRow(bool enabled, const QString &search, const QString &replacement, bool regexp);

protected:
    // The layout of the last page ("Preview"), where subclasses add groups.
    QVBoxLayout *previewPageLayout() const { return m_previewLayout; }
    // The record that subclasses update with their own widgets' values.
    compileSettings &editedSettings() { return settings; }

private:
    QWidget *buildContentPage();
    QWidget *buildFiltersGroup();
    QWidget *buildSeparationsPage();
    QWidget *buildTransformationsPage();
    QWidget *buildQuotesRow(QCheckBox *check, QComboBox *combo, QLineEdit *open, QLineEdit *close,
                            const QStringList &entries);
    QWidget *buildPreviewPage();
    void showContentRows();
    void readContent(QJsonObject &content) const;
    void showContent(const QJsonObject &content);
    void readTransforms(QJsonObject &transform) const;
    void showTransforms(const QJsonObject &transform);

    compileSettings settings;
    // "Content"
    QTableWidget *tblContent = nullptr;
    QCheckBox *chkContentMore = nullptr;
    collapsibleGroupBox2 *grpContentFilters = nullptr;
    QCheckBox *chkContentIgnoreCompile = nullptr;
    QCheckBox *chkContentParent = nullptr;
    QComboBox *cmbContentParent = nullptr;
    QCheckBox *chkContentLabels = nullptr;
    QListWidget *lstContentLabels = nullptr;
    QCheckBox *chkContentStatus = nullptr;
    QListWidget *lstContentStatus = nullptr;
    // "Separations", in the order FF, TT, FT, TF.
    QList<QComboBox *> cmbSeparators;
    QList<QLineEdit *> txtSeparators;
    QComboBox *cmbSceneBreak = nullptr;
    // The record as shown when loaded or last kept by the project: only a
    // change from it is an edit of the project.
    QJsonObject m_kept;
    // "Transformations"
    QCheckBox *chkTransEllipse = nullptr;
    QCheckBox *chkTransDash = nullptr;
    QCheckBox *chkTransDoubleQuotes = nullptr;
    QComboBox *cmbTransDoubleQuotes = nullptr;
    QLineEdit *txtTransDoubleOpen = nullptr;
    QLineEdit *txtTransDoubleClose = nullptr;
    QCheckBox *chkTransSingleQuote = nullptr;
    QComboBox *cmbTransSingleQuote = nullptr;
    QLineEdit *txtTransSingleOpen = nullptr;
    QLineEdit *txtTransSingleClose = nullptr;
    QCheckBox *chkTransSpaces = nullptr;
    QTableWidget *tblReplacements = nullptr;
    // "Preview"
    QFontComboBox *cmbPreviewFont = nullptr;
    QSpinBox *spnPreviewFontSize = nullptr;

    basicFormat *m_format;
    int m_levels = 0;
    QVBoxLayout *m_previewLayout = nullptr;
};
