/*
 * Stands between projectDocument and the writer when another program shares the project. open
 * first tries a plain open; on a lock it asks another window of this program to come forward and,
 * failing that, asks whether to open read-only or anyway. beforeSave checks the document's outside
 * changes: an automatic save stops with a reason, and a manual one asks. Reloading theirs needs
 * keepCopy to succeed first. The watcher is re-armed whenever the document's state or path
 * changes, and _asking stops a watcher notice from opening a second question.
 */
#include "ui/session/projectGuard.h"

#include "core/project/projectWatcher.h"
#include "ui/base/dialogs.h"
#include "ui/base/statusMessage.h"
#include "ui/session/instanceLink.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// Replaces every "{}" after translation. Applied after arg(), so a path that contains "%1" is
// never substituted; fill("Saved {}.", "a.tvr") gives "Saved a.tvr.".
QString fill(QString text, const QString &value)
{
    return text.replace(QLatin1String("{}"), value);
}

// Sets a flag for the length of a question, so that a notice of the watcher
// arriving meanwhile asks nothing more.
class askingScope
{
public:
    // The destructor resets the flag on every return path, including the early returns after a
    // dialog.
    explicit askingScope(bool *flag)
        : _flag(flag)
    {
        *_flag = true;
    }
    ~askingScope() { *_flag = false; }
    askingScope(const askingScope &) = delete;
    askingScope &operator=(const askingScope &) = delete;

private:
    bool *_flag;
};

} // namespace

projectGuard::projectGuard(projectDocument *document, QWidget *dialogParent, QObject *parent)
    : QObject(parent)
    , _document(document)
    , _dialogParent(dialogParent)
    , _watcher(new projectWatcher(this))
{
    // The watcher belongs to the guard, so it stops with it.
    connect(_watcher, &projectWatcher::changed, this, &projectGuard::changedOnDisk);
    // What the document last read or wrote is what is watched.
    connect(_document, &projectDocument::stateChanged, this, &projectGuard::rearmWatcher);
    connect(_document, &projectDocument::pathChanged, this, &projectGuard::rearmWatcher);
}

void projectGuard::rearmWatcher()
{
    // A closed document watches empty lists, so nothing is watched.
    if (!_document->isOpen()) {
        _watcher->watch({}, {});
        return;
    }
    _watcher->watch(_document->watchedFolders(), _document->watchedFiles());
}

// ---------------------------------------------------------------- opening

projectDocument::openResult projectGuard::open(const QString &path, bool *cancelled, bool *raisedElsewhere)
{
    *cancelled = false;
    *raisedElsewhere = false;
    projectDocument::openOptions options;
    // Default options first: any result that is not a lock, success or another error, goes back
    // unchanged.
    projectDocument::openResult result = _document->open(path, options);
    if (!result.locked)
        return result;

    // This program in another window: that window shows it.
    if (instanceLink::raiseOwnerOf(path)) {
        *raisedElsewhere = true;
        statusMessage(fill(tr("The project {} is open in another window, brought forward."),
                           QFileInfo(path).fileName()),
                      5000);
        // The lock result is returned with raisedElsewhere set, so the caller opens nothing here.
        return result;
    }

    askingScope scope(&_asking);
    dialogs::messageRequest request;
    request.icon = QMessageBox::Warning;
    request.title = tr("Project in use");
    request.text = fill(tr("The project {} is open in %1.\n\nOpening it here as well lets the two save over each "
                           "other's work. Open it read-only to read it and keep your changes in a copy, or open "
                           "it anyway if that program is no longer using it.")
                            .arg(result.lockHolder.describe()),
                        QDir::toNativeSeparators(path));
    request.buttons = QMessageBox::Open | QMessageBox::Ignore | QMessageBox::Cancel;
    request.buttonTexts.insert(QMessageBox::Open, tr("Open read-only"));
    request.buttonTexts.insert(QMessageBox::Ignore, tr("Open anyway"));
    request.defaultButton = QMessageBox::Open;
    // Open becomes read-only and Ignore becomes ignore. Any other answer, Cancel or a closed
    // dialog, sets cancelled and returns the first, locked result.
    switch (dialogs::message(_dialogParent.data(), request)) {
    case QMessageBox::Open:
        options.locked = projectDocument::openOptions::whenLocked::readOnly;
        break;
    case QMessageBox::Ignore:
        options.locked = projectDocument::openOptions::whenLocked::ignore;
        break;
    default:
        *cancelled = true;
        return result;
    }
    return _document->open(path, options);
}

// ---------------------------------------------------------------- saving

QString projectGuard::changedFilesText(const QStringList &files) const
{
    const QString projectFile = QFileInfo(_document->path()).fileName();
    // Only when the project file itself is listed and no longer exists does this single sentence
    // replace the list.
    if (files.contains(projectFile) && !QFileInfo::exists(_document->path()))
        return tr("The project file was deleted or moved.");
    // At most eight names are shown; for eleven files that is eight names and "and 3 more".
    QStringList shown = files.mid(0, 8);
    if (files.size() > shown.size())
        shown << tr("and %n more", nullptr, int(files.size() - shown.size()));
    return tr("Changed files:") + QLatin1String("\n  ") + shown.join(QLatin1String("\n  "));
}

projectGuard::beforeSaveChoice projectGuard::beforeSave(bool automatic)
{
    // Read-only: the document refuses, with the reason. Kept mine already:
    // asked once until a save succeeds.
    if (_document->isReadOnly() || _document->overwritesOutsideChanges())
        return beforeSaveChoice::proceed;
    const QStringList changed = _document->outsideChanges();
    if (changed.isEmpty())
        return beforeSaveChoice::proceed;
    const QString name = QFileInfo(_document->path()).fileName();
    // An automatic save never asks; it records the reason as the save failure and stops.
    if (automatic) {
        _document->setSaveFailure(fill(tr("Another program changed the project {} on disk, so it was not saved "
                                          "automatically. Save to choose which version to keep."),
                                       name));
        return beforeSaveChoice::stop;
    }

    askingScope scope(&_asking);
    dialogs::messageRequest request;
    request.icon = QMessageBox::Warning;
    request.title = tr("Project changed on disk");
    request.text = fill(tr("Another program changed the project {} since it was opened or saved here."), name) +
                   QLatin1String("\n\n") + changedFilesText(changed);
    request.buttons = QMessageBox::Reset | QMessageBox::Save | QMessageBox::SaveAll | QMessageBox::Cancel;
    request.buttonTexts.insert(QMessageBox::Reset, tr("Reload theirs (my unsaved changes kept as a copy)"));
    request.buttonTexts.insert(QMessageBox::Save, tr("Keep mine (save over theirs)"));
    request.buttonTexts.insert(QMessageBox::SaveAll, tr("Save mine as…"));
    request.defaultButton = QMessageBox::SaveAll;
    // With the project file gone there is nothing to reload, so that button is removed.
    if (!QFileInfo::exists(_document->path()))
        request.buttons &= ~QMessageBox::StandardButtons(QMessageBox::Reset);
    switch (dialogs::message(_dialogParent.data(), request)) {
    case QMessageBox::Reset:
        // Reload only after the copy was written; if it failed, keepCopy has already shown why and
        // the save is cancelled.
        return keepCopy().isEmpty() ? beforeSaveChoice::cancelled : beforeSaveChoice::reload;
    case QMessageBox::Save:
        _document->allowOverwritingOutsideChanges();
        return beforeSaveChoice::proceed;
    case QMessageBox::SaveAll:
        return beforeSaveChoice::saveAs;
    default:
        return beforeSaveChoice::cancelled;
    }
}

QString projectGuard::keepCopy()
{
    const QFileInfo project(_document->path());
    // The time uses hyphens, not colons, which some file systems reject in names.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"));
    // The name is built from completeBaseName, so for "Novel.tvr" it becomes "Novel (unsaved
    // changes <stamp>).tvr", written in the project's folder.
    const QString copy = project.dir().filePath(
        fill(tr("{} (unsaved changes %1).tvr").arg(stamp), project.completeBaseName()));
    QString error;
    if (!_document->writeCopy(copy, &error)) {
        dialogs::critical(_dialogParent.data(), tr("Error"),
                          fill(tr("Your changes could not be kept as a copy in {}, so nothing was reloaded."),
                               QDir::toNativeSeparators(copy)) +
                              QLatin1String("\n\n") + error);
        return QString();
    }
    statusMessage(fill(tr("Your unsaved changes were kept in {}."), QDir::toNativeSeparators(copy)), 8000);
    return copy;
}

// ---------------------------------------------------------------- watching

void projectGuard::changedOnDisk()
{
    // Watcher notices can come while a question is shown; they are dropped rather than stacked.
    if (_asking || !_document->isOpen())
        return;
    const QStringList changed = _document->outsideChanges();
    // A missing project file asks nothing here; the next save reports it through changedFilesText.
    if (changed.isEmpty() || !QFileInfo::exists(_document->path()))
        return;
    // Changes made here wait for the question of the next save.
    if (_document->isModified())
        return;
    askingScope scope(&_asking);
    dialogs::messageRequest request;
    request.icon = QMessageBox::Question;
    request.title = tr("Project changed on disk");
    request.text = fill(tr("Another program changed the project {}. Nothing was changed here since it was last "
                           "saved: read it again?"),
                        QFileInfo(_document->path()).fileName()) +
                   QLatin1String("\n\n") + changedFilesText(changed);
    request.buttons = QMessageBox::Yes | QMessageBox::No;
    request.buttonTexts.insert(QMessageBox::Yes, tr("Reload"));
    request.buttonTexts.insert(QMessageBox::No, tr("Not now"));
    request.defaultButton = QMessageBox::Yes;
    // The document is checked again after the answer, because it may have been modified while the
    // question was shown.
    if (dialogs::message(_dialogParent.data(), request) == QMessageBox::Yes && !_document->isModified())
        emit reloadRequested();
}
