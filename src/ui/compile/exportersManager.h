#pragma once
// The exporters manager: each exporter with its description, its formats
// and, for the ones that run an outside program, whether the program was
// found, its version and its path, which the writer may set by hand.

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class basicExporter;

class exportersManager : public QWidget
{
    Q_OBJECT
public:
    explicit exportersManager(QWidget *parent = nullptr);

    QListWidget *lstExporters() const { return m_exporters; }
    QListWidget *lstFormats() const { return m_formats; }
    QLabel *lblExporterName() const { return m_name; }
    QLabel *lblExportDescription() const { return m_description; }
    QLabel *lblFormatDescription() const { return m_formatDescription; }
    QGroupBox *grpStatus() const { return m_statusGroup; }
    QLabel *lblStatus() const { return m_status; }
    QLabel *lblVersion() const { return m_version; }
    QLabel *lblVersionName() const { return m_versionLabel; }
    QLineEdit *txtPath() const { return m_path; }
    QPushButton *btnSetPath() const { return m_setPath; }
    QLabel *lblHelpText() const { return m_help; }

    basicExporter *currentExporter() const;
    // The custom path of the current exporter, from the field or the file dialog.
    void setCustomPath(const QString &path);

signals:
    void exportersMightHaveChanged();

private:
    void updateUi();
    void updateFormat();
    void choosePath();

    QListWidget *m_exporters;
    QLabel *m_name;
    QLabel *m_description;
    QListWidget *m_formats;
    QLabel *m_formatDescription;
    QGroupBox *m_statusGroup;
    QLabel *m_status;
    QLabel *m_versionLabel;
    QLabel *m_version;
    QLineEdit *m_path;
    QPushButton *m_setPath;
    QLabel *m_help;
};
