#pragma once
// The open project of the window: a projectDocument (the models, the path,
// the modified state and the lifecycle, in the core), the two save timers,
// and the life of the project (open, save, save as, close, quit) with every
// question, report and status message these may bring. The main window shows
// a session and asks it; nothing else owns a project.
//
// Models are replaced as a whole on every open and close. The document
// announces the new set (modelsReplaced, passed on) so that every view
// rebinds, and only then frees the old set.

#include "core/models/projectModels.h"
#include "core/project/backupService.h"
#include "core/project/projectDocument.h"
#include "core/settings/projectSettings.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QTimer;
class QWidget;
class projectGuard;
class projectHistory;

class projectSession : public QObject
{
    Q_OBJECT
public:
    // Questions and reports are shown over `dialogParent`.
    explicit projectSession(QWidget *dialogParent, QObject *parent = nullptr);
    ~projectSession() override;

    // The project itself; the session is its only owner.
    projectDocument *document() const { return _document; }
    // The automatic backups of the project (on closing and while it changes).
    backupService *backups() const { return _backups; }
    const projectModels &models() const { return _document->models(); }
    // Path of the open project; empty while none is open.
    QString currentProject() const { return _document->path(); }
    bool isOpen() const { return _document->isOpen(); }
    // True while the models or the project settings hold changes that were
    // not saved (the tabs and page recorded on closing are no change).
    bool isModified() const { return _document->isModified(); }
    // Why the last save failed; empty when it succeeded (or none was tried).
    QString saveFailure() const { return _document->saveFailure(); }
    // True while the project was read with problems and the writer has not
    // agreed to save it over its source.
    bool needsConsentToSave() const { return _document->needsConsentToSave(); }
    // True while the project cannot be saved over (see projectDocument).
    bool isReadOnly() const { return _document->isReadOnly(); }
    QString readOnlyReason() const { return _document->readOnlyReason(); }
    // The undo history of the open project (emptied when a project opens or closes).
    projectHistory *history() const { return _history; }
    QTimer *saveTimer() const { return _saveTimer; }
    QTimer *saveTimerNoChanges() const { return _saveTimerNoChanges; }

    // Opens a project. With `loadFromFile` false the models were filled by
    // the caller (a new project from a template) and nothing is read. False
    // when nothing was opened: the path is missing, is no project of ours, or
    // the open project could not be closed.
    bool loadProject(const QString &project, bool loadFromFile = true);
    // Saves the project; with a name, under that path, which becomes the
    // project's path once written ("save as"). False when nothing was saved.
    bool saveDatas(const QString &projectName = QString());
    // Saves the project over itself without waiting (File › Save and the
    // automatic saves): the questions are asked first, then the snapshot is
    // taken and the rest runs on a worker thread; the outcome shows in the
    // status bar (and the "Not saved" mark) when it ends. A request while a
    // save runs is carried out once it is done.
    void saveInBackground();
    // Save as, under the name the writer typed: ".tvr" is added, and an
    // existing file of the final name is replaced only after a question.
    bool saveAs(const QString &chosenName);
    // Asks for a file name, then saves as (the welcome screen's dialog).
    // False when cancelled or failed.
    using saveAsChooser = std::function<bool()>;
    void setSaveAsChooser(saveAsChooser chooser) { _saveAsChooser = std::move(chooser); }
    // Writes back, saves and closes; false (with the reason shown) when the
    // project could not be saved: it then stays open with its edits.
    bool closeProject();
    // Before the program quits: saves, or asks, as the settings say. False
    // when the writer chose to stay.
    bool prepareQuit();
    // Replaces the models by new empty ones (the old set is freed once every
    // view has been rebound).
    void loadEmptyDatas();
    // Asks every editor to write what it holds back into the models.
    void submitEditors();
    // The saving settings changed (the session follows them): both timers
    // take the new delays, the periodic save runs only while "autoSave" is on
    // and the pause-save is dropped when "autoSaveNoChanges" is off.
    void applySaveSettings();
    // Reads the open project again from disk, dropping what is in memory
    // (the caller kept it if it mattered); false when it could not be read.
    bool reloadFromDisk();
    // Answers another program of ours asking to open `path`: true (and the
    // window comes forward, raiseRequested) when it is the project open here.
    bool raiseIfOpen(const QString &path);

public slots:
    // Every model change pushes the pause-save back.
    void startTimerNoChanges();

signals:
    // The models changed as a whole: views bind to models() now.
    void modelsReplaced();
    // Before every save: editors that are not widgets write back here.
    void aboutToSave();
    // Before the closing save of a project, and before quitting: the place
    // to record open tabs and the current page into the project settings.
    void aboutToClose();
    // After a project was opened (models filled and bound).
    void projectOpened(const QString &path);
    // The project was saved under a new path.
    void projectPathChanged(const QString &path);
    // The project was saved and is about to be closed: editors close now.
    void projectClosing();
    // The project is closed; the models are empty.
    void projectClosed();
    // isModified(), saveFailure() or isReadOnly() changed.
    void saveStateChanged();
    // Another program of ours asked to open the project open here.
    void raiseRequested();
    // A save running in the background has taken longer than half a second
    // (shown true, with the project's file name), or ended (false).
    void saveProgressShown(bool shown, const QString &name);

private:
    enum class saveKind { automatic, interactive, closing };
    // savedAs: the writer chose to save a copy under another name, which is
    // now the project's path; discarded: to close without saving.
    enum class saveOutcome { saved, savedAs, failed, cancelled, discarded };

    // With `background`, a save over the project itself is only started
    // (saved means started); the outcome comes to backgroundSaveEnded.
    saveOutcome save(const QString &target, saveKind kind, bool background = false);
    void backgroundSaveEnded(bool ok);
    // After a background save found another program's changes: the
    // question of a save over them (an automatic save only says why it stopped).
    void askAboutOutsideChanges(saveKind kind);
    void reportSave(const QString &name, bool ok);
    // The writer's choice for a project read with problems; `saved` means
    // saving over it was allowed.
    saveOutcome askConsent(saveKind kind);
    void reportLoad(const QString &project, const loadResult &result);
    void configureTimers();
    void settingChanged(projectSettings::key k);
    void followReadOnly();
    QWidget *dialogParent() const;

    QPointer<QWidget> _dialogParent;
    projectDocument *_document = nullptr;
    backupService *_backups = nullptr;
    projectHistory *_history = nullptr;
    // True while the window sets up a project just opened: what it puts
    // right in the settings then is no edit.
    bool _opening = false;
    saveAsChooser _saveAsChooser;
    QTimer *_saveTimer = nullptr;
    QTimer *_saveTimerNoChanges = nullptr;
    projectGuard *_guard = nullptr;
    // A save started in the background and not yet reported; a request
    // that came meanwhile (the strongest kind asked).
    bool _backgroundRunning = false;
    saveKind _backgroundKind = saveKind::automatic;
    // The next background save asks about outside changes before it starts.
    bool _askFirst = false;
    std::optional<saveKind> _saveAgain;
    QTimer *_progressDelay = nullptr;
};
