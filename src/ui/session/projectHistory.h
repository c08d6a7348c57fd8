#pragma once
// The undo history of the open project: a QUndoStack of changeCommands fed
// by the project's changeRecorder, which the outline and character models
// report to and which watches the plot, world, general, summary, label and
// status models.
// The session attaches it to every new set of models (dropping the history
// of the project before) and marks it clean after every save.

#include "core/models/changeSet.h"
#include "core/models/projectModels.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class QUndoStack;
class abstractModel;
class characterModel;
class changeRecorder;
class tableWatch;

class projectHistory : public QObject
{
    Q_OBJECT
public:
    explicit projectHistory(QObject *parent = nullptr);
    ~projectHistory() override;

    QUndoStack *stack() const { return _stack; }
    changeRecorder *recorder() const { return _recorder; }

    // Follows these models from now on; the history of others is dropped.
    void attach(const projectModels &models);
    // Drops every entry (what is being gathered too).
    void clear();
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    // The project was saved as it stands now.
    void markSaved();
    // While refusing (a project open read-only), every change the models
    // record is taken back at once and announced by refused(): a button or
    // a menu that the read-only guard does not reach still changes nothing.
    void setRefusing(bool refusing) { _refusing = refusing; }
    bool isRefusing() const { return _refusing; }

signals:
    // A change named `what` was taken back because the project is read-only.
    void refused(const QString &what);

private:
    void take(std::unique_ptr<changeSet> set);
    void watchTables(const projectModels &models);

    QUndoStack *_stack;
    changeRecorder *_recorder;
    QList<tableWatch *> _watches;
    QPointer<abstractModel> _outline;
    QPointer<characterModel> _characters;
    bool _refusing = false;
};
