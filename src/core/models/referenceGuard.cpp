/*
 * Finds the IDs that inline references still name, and removes a character together with the
 * outline POVs and plot listings that point at it. referencedIDs scans the text, summary and notes
 * fields of every outline item, then every cell at every level of the character, plot, world and
 * flat-data models, gathering the numeric IDs of references with one letter. removeCharacter
 * checks that the character exists, clears the matching POVs, strips it from the characters list
 * of each plot, and only then removes the character itself, counting what it cleared.
 */
#include "core/models/referenceGuard.h"

#include "core/base/enums.h"
#include "core/models/abstractItem.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/references.h"
#include "core/models/worldModel.h"

#include <QRegularExpression>
#include <QStandardItemModel>

#include <functional>

namespace {

void collect(const QString &text, const QString &letter, QSet<int> &into)
{
    // Text without any opening brace cannot hold a reference, so the regex is not run on it.
    if (!text.contains(QLatin1Char('{')))
        return;
    QRegularExpressionMatchIterator it = references::refSearchRegex().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // The letter comparison is exact: only references of the asked kind add their ID.
        if (m.captured(1) == letter) {
            bool ok = false;
            // Group 2 holds digits only, so the conversion fails only when they overflow an int;
            // such IDs are dropped.
            const int n = m.captured(2).toInt(&ok, 10);
            if (ok)
                into.insert(n);
        }
    }
}

// Every cell of a model, at every level.
void collectModel(const QAbstractItemModel *model, const QString &letter, QSet<int> &into)
{
    if (!model)
        return;
    // Held in a std::function so the lambda can call itself; it captures by reference and is used
    // only within this call.
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            for (int c = 0; c < model->columnCount(parent); ++c) {
                const QModelIndex cell = model->index(r, c, parent);
                // Every column is read; a value without a brace is skipped at once by collect.
                collect(cell.data(Qt::EditRole).toString(), letter, into);
                if (model->hasChildren(cell))
                    walk(cell);
            }
        }
    };
    walk(QModelIndex());
}

void collectOutline(const abstractItem *item, const QString &letter, QSet<int> &into)
{
    for (const abstractItem *child : item->children()) {
        // Only these four fields of each item are scanned, and the root item itself is not.
        for (int column : {Outline::text, Outline::summarySentence, Outline::summaryFull, Outline::notes})
            collect(child->data(column).toString(), letter, into);
        collectOutline(child, letter, into);
    }
}

// The outline items whose POV is `ID`.
void clearPOV(outlineModel *outline, const abstractItem *item, const QString &ID, int &count)
{
    for (abstractItem *child : item->children()) {
        if (child->data(Outline::POV).toString() == ID) {
            // Cleared through the model's setData rather than on the item directly.
            outline->setData(child->index(Outline::POV), QString());
            ++count;
        }
        // Descends into every child, whether or not its own POV matched.
        clearPOV(outline, child, ID, count);
    }
}

} // namespace

referenceGuard::removal referenceGuard::removeCharacter(const projectModels &models, const QString &ID)
{
    removal result;
    // An unknown ID or a missing character model changes nothing and leaves removed false and both
    // counts at 0.
    if (!models.mdlCharacter || !models.mdlCharacter->getCharacterByID(ID))
        return result;
    if (models.mdlOutline && models.mdlOutline->rootItem)
        clearPOV(models.mdlOutline, models.mdlOutline->rootItem, ID, result.povsCleared);
    if (plotModel *plots = models.mdlPlots) {
        for (int row = 0; row < plots->rowCount(); ++row) {
            const QModelIndex plot = plots->index(row, Plot::name);
            const QModelIndex characters = plots->charactersIndex(plot);
            bool listed = false;
            // Walks the rows backwards so that removing one does not shift those still to visit;
            // the validity test skips plots without a characters list.
            for (int r = plots->rowCount(characters) - 1; characters.isValid() && r >= 0; --r) {
                if (plots->index(r, 0, characters).data().toString() == ID) {
                    plots->removePlotPerso(plots->index(r, 0, characters));
                    listed = true;
                }
            }
            // A plot counts once, however many of its rows named the character.
            result.plotsCleared += listed ? 1 : 0;
        }
    }
    // The character goes only after the POVs and plot entries naming it were cleared.
    models.mdlCharacter->removeCharacter(ID);
    result.removed = true;
    return result;
}

QSet<int> referenceGuard::referencedIDs(const projectModels &models, const QString &letter)
{
    QSet<int> ids;
    if (models.mdlOutline && models.mdlOutline->rootItem)
        collectOutline(models.mdlOutline->rootItem, letter, ids);
    // Any of these models may be null, which collectModel skips.
    collectModel(models.mdlCharacter, letter, ids);
    collectModel(models.mdlPlots, letter, ids);
    collectModel(models.mdlWorld, letter, ids);
    collectModel(models.mdlFlatData, letter, ids);
    return ids;
}
