/*
 * An undoable change of one setting: it keeps a setter with the values before and after, and undo
 * and redo call the setter with one or the other. make applies the new value at once and, when the
 * outline model's change recorder is recording, records the change so it can be undone.
 */
#include "core/models/settingChange.h"

#include "core/models/changeRecorder.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"

#include <memory>

settingChange::settingChange(const QString &text, setter apply, const QVariant &before, const QVariant &after)
    : m_text(text), m_apply(std::move(apply)), m_before(before), m_after(after)
{
}

void settingChange::undo()
{
    m_apply(m_before);
}

void settingChange::redo()
{
    m_apply(m_after);
}

void settingChange::make(const QString &text, const setter &apply, const QVariant &before, const QVariant &after)
{
    // An unchanged value is neither applied nor recorded.
    if (before == after)
        return;
    // Applied before recording, so the setting changes even when nothing records it.
    apply(after);
    const projectModels *models = currentModels();
    changeRecorder *recorder = models && models->mdlOutline ? models->mdlOutline->recorder() : nullptr;
    if (recorder && recorder->isRecording())
        recorder->record(std::make_unique<settingChange>(text, apply, before, after));
}
