/*
 * Keeps the last snapshot of one model and, on every data or structure signal, takes a new one
 * against it. When the new one differs, the step is recorded. restore() writes a snapshot back and
 * makes it current, so the next edit is measured from it.
 */
#include "core/models/tableWatch.h"

#include "core/models/changeRecorder.h"
#include "core/models/tableChange.h"

tableWatch::tableWatch(QStandardItemModel *model, changeRecorder *recorder, const QString &name, QObject *parent)
    : QObject(parent)
    , _model(model)
    , _recorder(recorder)
    , _name(name)
    , _current(tableSnapshot::take(model))
{
    auto any = [this] { changed(); };
    connect(model, &QAbstractItemModel::dataChanged, this, any);
    connect(model, &QAbstractItemModel::rowsInserted, this, any);
    connect(model, &QAbstractItemModel::rowsRemoved, this, any);
    connect(model, &QAbstractItemModel::rowsMoved, this, any);
    connect(model, &QAbstractItemModel::columnsInserted, this, any);
    connect(model, &QAbstractItemModel::columnsRemoved, this, any);
    connect(model, &QAbstractItemModel::layoutChanged, this, any);
    connect(model, &QAbstractItemModel::modelReset, this, any);
}

void tableWatch::changed()
{
    if (_restoring || !_model)
        return;
    std::shared_ptr<const tableSnapshot> now = tableSnapshot::take(_model, _current.get());
    // Snapshots compare by root pointer, so a signal that changed nothing, such as setting an
    // equal value, records no step.
    if (*now == *_current)
        return;
    if (_recorder && _recorder->isRecording())
        _recorder->record(std::make_unique<tableChange>(this, _current, now));
    _current = now;
}

void tableWatch::restore(const std::shared_ptr<const tableSnapshot> &snapshot)
{
    if (!_model)
        return;
    // apply() makes the model emit its own signals; without the flag each one would record a new
    // step in the middle of an undo.
    _restoring = true;
    snapshot->apply(_model);
    _restoring = false;
    _current = snapshot;
}
