/*
 * Builds the lists behind the reference popup: one category per kind of referenced thing, filled
 * from the project's models in a fixed order of characters, outline texts, plots and world
 * entries. Each entry carries a name, an ID and an extra text, which is the importance for
 * characters and plots and a path for texts and world entries. A kind is read only when its model
 * is present, so a missing model leaves that category with no entries. referenceText turns an
 * entry back into an inline reference.
 */
#include "core/models/referenceCatalogue.h"

#include "core/base/enums.h"
#include "core/models/abstractItem.h"
#include "core/models/characterModel.h"
#include "core/models/Character.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/references.h"
#include "core/models/worldModel.h"

#include <QCoreApplication>

namespace {

// Gives the free functions a tr() under the translation context referenceCatalogue, so the
// category titles and importance names translate together.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(referenceCatalogue)
};

// Every outline item below `item`, depth first, with its path (built from
// the parent's, rather than walking up from every item).
// `path` is null for the top level.
void addTexts(const abstractItem *item, const QString *path, QList<referenceCatalogue::entry> &into)
{
    for (const abstractItem *child : item->children()) {
        const QString title = child->title();
        // Example: a child "Scene 1" of "Part 1" gets the path "Part 1 > Scene 1"; a top-level
        // item's path is its own title.
        const QString childPath = path ? *path + QStringLiteral(" > ") + title : title;
        into.append({title, child->ID(), childPath});
        // The address of the local path is only used during this recursive call, which has
        // finished before the next child replaces it.
        addTexts(child, &childPath, into);
    }
}

} // namespace

QString referenceCatalogue::importanceName(const QString &importance)
{
    // Any value other than "1" or "2" counts as Minor, including an empty or non-numeric text,
    // which toInt turns into 0.
    switch (importance.toInt()) {
    case 2:
        return Tr::tr("Main");
    case 1:
        return Tr::tr("Secondary");
    default:
        return Tr::tr("Minor");
    }
}

QString referenceCatalogue::referenceText(const QString &letter, const entry &e)
{
    return references::EmptyRef.arg(letter, e.ID, e.name);
}

QList<referenceCatalogue::category> referenceCatalogue::build(const projectModels &models)
{
    category characters{Tr::tr("Characters"), references::CharacterLetter, {}};
    if (models.mdlCharacter) {
        for (const characterModel::Character *c : models.mdlCharacter->list())
            characters.entries.append({c->name(), c->ID(), importanceName(c->importance())});
    }

    category texts{Tr::tr("Texts"), references::TextLetter, {}};
    // The root item itself is not listed, only the items below it.
    if (models.mdlOutline && models.mdlOutline->rootItem)
        addTexts(models.mdlOutline->rootItem, nullptr, texts.entries);

    category plots{Tr::tr("Plots"), references::PlotLetter, {}};
    if (plotModel *p = models.mdlPlots) {
        for (int row = 0; row < p->rowCount(); ++row) {
            // Name and ID are the display data of their columns in the same row.
            const QString name = p->index(row, Plot::name).data().toString();
            const QString ID = p->index(row, Plot::ID).data().toString();
            plots.entries.append({name, ID, importanceName(p->getPlotImportanceByRow(row))});
        }
    }

    category world{Tr::tr("World"), references::WorldLetter, {}};
    if (models.mdlWorld) {
        for (const worldModel::entryInfo &info : models.mdlWorld->listAll())
            world.entries.append({info.name, info.ID, info.path});
    }
    // The categories come back in a fixed order, each present even when its list is empty.
    return {characters, texts, plots, world};
}
