#pragma once
// A step of a QStandardItemModel from one snapshot to the next.

#include "core/models/modelChange.h"
#include "core/models/tableSnapshot.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

class tableWatch;

class tableChange : public modelChange
{
    Q_DECLARE_TR_FUNCTIONS(tableChange)
public:
    tableChange(tableWatch *watch, std::shared_ptr<const tableSnapshot> before,
                std::shared_ptr<const tableSnapshot> after);

    void undo() override;
    void redo() override;
    kind changeKind() const override { return kind::table; }
    QString text() const override;
    // Steps of the same model in a row make one.
    bool absorb(const modelChange &next) override;

private:
    QPointer<tableWatch> _watch;
    std::shared_ptr<const tableSnapshot> _before;
    std::shared_ptr<const tableSnapshot> _after;
};
