#pragma once
// The compile window: a list of the exporters' formats, the chosen format's
// settings and preview, and the Preview and Export buttons. Not modal.

#include <QPointer>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QPushButton;
class QSplitter;
class basicExporter;
class basicFormat;
class exportersManager;
class presetBar;

class exporterDialog : public QWidget
{
    Q_OBJECT
public:
    // Compiles the open project at `projectPath`.
    explicit exporterDialog(const QString &projectPath, QWidget *parent = nullptr);
    QString projectPath() const { return m_projectPath; }
    // The project was saved under another name.
    void setProjectPath(const QString &path) { m_projectPath = path; }

    QComboBox *cmbExporters() const { return m_list; }
    QPushButton *btnManageExporters() const { return m_manage; }
    QPushButton *btnPreview() const { return m_preview; }
    QPushButton *btnExport() const { return m_export; }
    QGroupBox *grpSettings() const { return m_settingsGroup; }
    QGroupBox *grpPreview() const { return m_previewGroup; }
    QSplitter *splitter() const { return m_splitter; }
    QWidget *settingsWidget() const { return m_settingsWidget; }
    QWidget *previewWidget() const { return m_previewWidget; }
    exportersManager *manager() const;
    presetBar *presets() const { return m_presets; }

    // Fills the list with every usable format, grouped under its exporter.
    void populateExportList();
    // The exporter and format of the selected row; null when it is not usable.
    std::pair<basicExporter *, basicFormat *> getSelectedExporter() const;

public slots:
    void updateUi();
    void preview();
    void doExport();
    void openManager();
    // The preset chosen: its first format unless one of its own is shown,
    // its settings over those shown, kept as the project's.
    void applyPreset();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setContent(QGroupBox *group, QWidget *&current, QWidget *next);
    bool selectFormat(const QString &exporter, const QString &format);
    // The preset's pandoc arguments for the format shown; false (and the
    // writer told) when a file it names cannot be used.
    bool presetArguments(QStringList *arguments);
    void restoreLast(const QString &format, const QString &preset);
    void rememberLast();

    QComboBox *m_list;
    QPushButton *m_manage;
    QPushButton *m_preview;
    QPushButton *m_export;
    QSplitter *m_splitter;
    QGroupBox *m_settingsGroup;
    QGroupBox *m_previewGroup;
    QWidget *m_settingsWidget = nullptr;
    QWidget *m_previewWidget = nullptr;
    presetBar *m_presets;
    QPointer<exportersManager> m_manager;
    QString m_projectPath;
};
