/*
 * Declares the record of moved outline items: a model pointer and two lists of places. Its kind is
 * always move, and changeSet::text turns a set made only of moves into the label Move.
 */
#pragma once
// Outline items moved among the folders: where each stood before and after.

#include "core/models/abstractModel.h"
#include "core/models/modelChange.h"

#include <QCoreApplication>
#include <QList>

class itemMoveChange : public modelChange
{
    Q_DECLARE_TR_FUNCTIONS(itemMoveChange)
public:
    itemMoveChange(abstractModel *model, const QList<abstractModel::itemPlace> &before,
                   const QList<abstractModel::itemPlace> &after);

    void undo() override;
    void redo() override;
    kind changeKind() const override { return kind::move; }
    QString text() const override;

private:
    abstractModel *_model;
    QList<abstractModel::itemPlace> _before;
    QList<abstractModel::itemPlace> _after;
};
