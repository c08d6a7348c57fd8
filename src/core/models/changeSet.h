#pragma once
// The changes of one action of the writer, under one name: undone from the
// last to the first, redone in their order.

#include "core/models/modelChange.h"

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <vector>

class changeSet
{
    Q_DECLARE_TR_FUNCTIONS(changeSet)
public:
    explicit changeSet(const QString &name = QString()) : _name(name) {}

    void add(std::unique_ptr<modelChange> change);
    bool isEmpty() const { return _changes.empty(); }
    std::size_t size() const { return _changes.size(); }
    const modelChange &at(std::size_t i) const { return *_changes.at(i); }

    void undo();
    void redo();
    // The name given to the action, or one told by its changes.
    QString text() const;
    // Keystrokes in one field: a set of a single change that takes in the
    // single change of `next`. False when the sets are not of that kind.
    bool absorb(const changeSet &next);

private:
    QString _name;
    std::vector<std::unique_ptr<modelChange>> _changes;
};
