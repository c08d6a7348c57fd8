#pragma once
// Records the changes of a QStandardItemModel (plots, world, general and
// summary fields, label and status lists): after each change the model
// announces, a snapshot is taken and the step from the last one is handed to
// the recorder as a tableChange. Undo and redo bring the model to a snapshot
// through restore().

#include "core/models/tableSnapshot.h"

#include <QObject>
#include <QPointer>
#include <QStandardItemModel>
#include <QString>

#include <memory>

class changeRecorder;

class tableWatch : public QObject
{
    Q_OBJECT
public:
    // `name` is what the history shows ("Plots").
    tableWatch(QStandardItemModel *model, changeRecorder *recorder, const QString &name, QObject *parent = nullptr);

    void restore(const std::shared_ptr<const tableSnapshot> &snapshot);
    QString name() const { return _name; }

private:
    void changed();

    QPointer<QStandardItemModel> _model;
    QPointer<changeRecorder> _recorder;
    QString _name;
    std::shared_ptr<const tableSnapshot> _current;
    bool _restoring = false;
};
