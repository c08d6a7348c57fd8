#pragma once
// A change of a project setting that is part of the book (the project's
// compile settings, smart typography), kept in the project's history like a
// change of the models: undo puts the value before back through the same
// setter, so whatever follows the setting updates itself.

#include "core/models/modelChange.h"

#include <QString>
#include <QVariant>

#include <functional>

class settingChange : public modelChange
{
public:
    using setter = std::function<void(const QVariant &)>;
    settingChange(const QString &text, setter apply, const QVariant &before, const QVariant &after);

    void undo() override;
    void redo() override;
    kind changeKind() const override { return kind::value; }
    QString text() const override { return m_text; }

    // Sets `after` through `apply`, recorded in the open project's history
    // (the outline's recorder) when it records; nothing when the value is the same.
    static void make(const QString &text, const setter &apply, const QVariant &before, const QVariant &after);

private:
    QString m_text;
    setter m_apply;
    QVariant m_before;
    QVariant m_after;
};
