/*
 * Fills the POV combo box from the character model: a "None" entry whose value is an empty string,
 * then three headings, each followed by the characters of that importance group, shown with icon
 * and name and writing their ID.
 */
#include "ui/views/cmbOutlineCharacterChoser.h"

#include "core/base/enums.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"

cmbOutlineCharacterChoser::cmbOutlineCharacterChoser(QWidget *parent)
    : cmbOutlineChoser(Outline::POV, parent)
{
}

void cmbOutlineCharacterChoser::fillEntries()
{
    addItem(QIcon::fromTheme(QStringLiteral("dialog-no")), tr("None"), QString());
    auto *characters = qobject_cast<characterModel *>(listModel());
    // When the list model is not a characterModel or is gone, only "None" is offered.
    if (!characters)
        return;
    const QList<QList<characterModel::Character *>> groups = characters->getCharactersByImportance();
    const QStringList headings{tr("Main"), tr("Secondary"), tr("Minor")};
    for (int g = 0; g < headings.size(); ++g) {
        addHeading(headings.at(g));
        // groups.value(g) yields an empty list when fewer than three groups come back, so a
        // heading can stand alone.
        for (const characterModel::Character *c : groups.value(g)) {
            addItem(c->icon(), c->name(), c->ID());
            setItemData(count() - 1, c->name(), Qt::ToolTipRole);
        }
    }
}
