#pragma once
// The window's side of a project shared with other programs: the question
// when another program holds the project's lock, the question before a save
// over changes another program made on disk, the copy of the writer's unsaved
// changes kept when theirs are reloaded, and the watch on the project's files
// while it is open. The session asks it; the document (in the core) holds the
// lock and what was last read or written.

#include "core/project/projectDocument.h"

#include <QObject>
#include <QPointer>
#include <QString>

class projectWatcher;
class QWidget;

class projectGuard : public QObject
{
    Q_OBJECT
public:
    projectGuard(projectDocument *document, QWidget *dialogParent, QObject *parent = nullptr);

    // Opens `path` in the document, asking first when another program
    // holds it: "Open read-only", "Open anyway" or "Cancel". When that other
    // program is this one in another window, that window comes forward and
    // nothing opens here (`raisedElsewhere`). `cancelled` is set when the
    // writer chose not to open.
    projectDocument::openResult open(const QString &path, bool *cancelled, bool *raisedElsewhere);

    enum class beforeSaveChoice {
        proceed,   // nothing changed on disk, or the writer keeps this version
        stop,      // an automatic save: not saved, the reason is the save failure
        cancelled, // the writer closed the question
        reload,    // the writer takes theirs: this version was kept as a copy
        saveAs     // the writer wants to save this version under another name
    };
    // Before a save over the project itself: asks when another program
    // changed it since it was last read or written here.
    beforeSaveChoice beforeSave(bool automatic);
    // Writes the unsaved changes beside the project ("Novel (unsaved
    // changes 2024-05-01 10-30).tvr"); its path, or empty with the reason
    // shown.
    QString keepCopy();

    // True while a question of the guard is shown.
    bool asking() const { return _asking; }

signals:
    // Another program changed the project while it is open here and the
    // writer chose to read it again.
    void reloadRequested();

private:
    void rearmWatcher();
    void changedOnDisk();
    QString changedFilesText(const QStringList &files) const;

    projectDocument *_document;
    QPointer<QWidget> _dialogParent;
    projectWatcher *_watcher;
    bool _asking = false;
};
