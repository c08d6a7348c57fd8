#pragma once
// The "Import" window: a list of formats grouped by engine, the file or
// folder to read, the options of the import, a preview of the outline with
// the imported items (made on a copy of the outline, never on the project),
// and "Import", which adds the items to the project's outline once they were
// all built. It closes when the project it imports into closes.

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeView;
class abstractImporter;
class abstractModel;
class generalSettings;
class importJob;
class outlineModel;
class projectSession;
class textEditView;

class importerDialog : public QWidget
{
    Q_OBJECT
public:
    // The URL of the converter's installation page, opened from the last
    // entry of the format list when pandoc is missing.
    static QString pandocInstallURL() { return QStringLiteral("https://pandoc.org/installing.html"); }

    // Imports into the open project of `session`; the outline folder
    // `startID` is offered first under "Import under:".
    importerDialog(projectSession *session, const QString &startID, QWidget *parent = nullptr);
    ~importerDialog() override;

    void populateImportList();
    // The importer chosen in the list; null on a header.
    abstractImporter *currentFormat() const { return _importer.get(); }
    void selectFile();
    void setFileName(const QString &fileName);
    QString fileName() const { return _fileName; }
    void updateSettings();
    // Shows the outline with the imported items; true when they could be built.
    bool preview();
    // Imports into the project; true when the items were added.
    bool doImport();
    // Builds the imported items and inserts them into `model`.
    bool startImport(abstractModel *model);

    QListWidget *formatList() const { return _formats; }
    generalSettings *settingsPanel() const { return _settings; }
    QGroupBox *settingsGroup() const { return _grpSettings; }
    QGroupBox *previewGroup() const { return _grpPreview; }
    QTreeView *previewTree() const { return _treePreview; }
    outlineModel *previewModel() const { return _previewModel; }
    textEditView *previewEditor() const { return _previewEditor; }
    QLabel *notesLabel() const { return _lblNotes; }
    QPushButton *importButton() const { return _btnImport; }
    QPushButton *previewButton() const { return _btnPreview; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setupUi();
    void setGroupWidget(QGroupBox *group, QWidget *widget);
    void showPreviewItem(const QModelIndex &index);
    void showNotes(const importJob &job);
    // Closes now, or once the running import has stopped.
    void closeForProject();

    QPointer<projectSession> _session;
    QString _startID;
    std::unique_ptr<abstractImporter> _importer;
    QString _fileName;
    bool _running = false;
    bool _closeWhenDone = false;

    QListWidget *_formats = nullptr;
    QLabel *_lblFileIcon = nullptr;
    QLabel *_lblFileName = nullptr;
    QPushButton *_btnChoose = nullptr;
    QPushButton *_btnClear = nullptr;
    QGroupBox *_grpSettings = nullptr;
    generalSettings *_settings = nullptr;
    QGroupBox *_grpPreview = nullptr;
    QPushButton *_btnPreview = nullptr;
    QTreeView *_treePreview = nullptr;
    textEditView *_previewEditor = nullptr;
    QLabel *_lblNotes = nullptr;
    QPushButton *_btnImport = nullptr;
    outlineModel *_previewModel = nullptr;
};
