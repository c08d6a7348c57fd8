#pragma once
// The one place that records what changes in the models of a project. Models
// hand it every change at the point where they make it; it gathers the
// changes of one action of the writer into a changeSet and hands the set to
// its sink (the project's history). Changes made outside any named group are
// gathered until control returns to the event loop, so that one action of the
// writer is one set even when it never names itself.
//
// While a set is undone or redone (replaying), nothing is recorded.

#include "core/models/changeSet.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class changeRecorder : public QObject
{
    Q_OBJECT
public:
    using sink = std::function<void(std::unique_ptr<changeSet>)>;

    explicit changeRecorder(QObject *parent = nullptr);
    ~changeRecorder() override;

    void setSink(sink s) { _sink = std::move(s); }
    // False while replaying or paused: models then record nothing.
    bool isRecording() const { return _replaying == 0 && _paused == 0; }
    // True while a set is undone or redone.
    bool isReplaying() const { return _replaying > 0; }
    void record(std::unique_ptr<modelChange> change);

    // Changes recorded until the matching endGroup() make one set named
    // `name` (the outermost name counts).
    void beginGroup(const QString &name);
    void endGroup();
    // Hands the changes gathered outside any group over now.
    void flush();
    // Drops what is gathered (the models it names are going away).
    void discard();

    // Replays a set; whatever is gathered must have been handed over before.
    void undo(changeSet &set);
    void redo(changeSet &set);

    // Nothing is recorded during its life: for changes that are no edit of
    // the writer (a project being set up).
    class pause
    {
    public:
        explicit pause(changeRecorder *recorder);
        ~pause();
        pause(const pause &) = delete;
        pause &operator=(const pause &) = delete;

    private:
        changeRecorder *_recorder;
    };

private:
    void schedule();

    sink _sink;
    std::unique_ptr<changeSet> _pending;
    int _groupDepth = 0;
    int _replaying = 0;
    int _paused = 0;
    bool _scheduled = false;
};

// Names the changes made during its life as one action of the writer. Does
// nothing without a recorder.
class changeGroup
{
public:
    changeGroup(changeRecorder *recorder, const QString &name);
    ~changeGroup();
    changeGroup(const changeGroup &) = delete;
    changeGroup &operator=(const changeGroup &) = delete;

private:
    changeRecorder *_recorder;
};
