/*
 * Shows and edits the POV cell through the character model. The cell holds a character ID, which
 * characterIndex turns into the model's name cell, so painting and size hints use that character's
 * name and icon. The base class builds the editor combo box, which is filled here with "None" and
 * importance headings and writes back the chosen character's ID.
 */
#include "ui/views/outlineCharacterDelegate.h"

#include "core/base/enums.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/base/styleColors.h"

#include <QApplication>
#include <QComboBox>
#include <QStandardItemModel>

outlineCharacterDelegate::outlineCharacterDelegate(characterModel *characters, QObject *parent)
    : outlineComboDelegate(parent)
    , _characters(characters)
{
}

// A missing model, an empty ID or an unknown ID all give an invalid index, which sizing and
// painting treat as no character.
QModelIndex outlineCharacterDelegate::characterIndex(const QModelIndex &index) const
{
    if (!_characters)
        return QModelIndex();
    const QString ID = index.data().toString();
    const characterModel::Character *c = ID.isEmpty() ? nullptr : _characters->getCharacterByID(ID);
    return c ? _characters->indexFromItem(c, Character::name) : QModelIndex();
}

QSize outlineCharacterDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QModelIndex character = characterIndex(index);
    // Sized after the character's name cell when there is one, so the width follows the name. The
    // width is then held between 100 and 200 with room for the arrow: a name 250 wide gives 200 +
    // 18 = 218.
    const QSize hint = QStyledItemDelegate::sizeHint(option, character.isValid() ? character : index);
    return withArrowRoom(hint, 100, 200);
}

void outlineCharacterDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                     const QModelIndex &index) const
{
    const QModelIndex character = characterIndex(index);
    QStyleOptionViewItem opt(option);
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    if (!character.isValid()) {
        // Nothing to show but the row's background (and selection).
        initStyleOption(&opt, index);
        opt.text.clear();
        opt.icon = QIcon();
        opt.features &= ~QStyleOptionViewItem::HasDisplay;
        opt.features &= ~QStyleOptionViewItem::HasDecoration;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, option.widget);
        return;
    }
    initStyleOption(&opt, character);
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, option.widget);
    // The arrow shows only when the character's name cell holds text.
    if (!character.data().toString().isEmpty())
        drawComboArrow(painter, option);
}

void outlineCharacterDelegate::fillCombo(QComboBox *combo, const QModelIndex &index) const
{
    // "None" is row 0 and has no item data, so chosenValue gives an empty ID for it.
    combo->addItem(QIcon::fromTheme(QStringLiteral("dialog-no")), tr("None"));
    auto *list = qobject_cast<QStandardItemModel *>(combo->model());
    const QStringList groups{tr("Main"), tr("Secondary"), tr("Minor")};
    const QList<QList<characterModel::Character *>> byImportance =
        _characters ? _characters->getCharactersByImportance() : QList<QList<characterModel::Character *>>();
    // Heading g matches list g of getCharactersByImportance. value(g) gives an empty list when the
    // model returns fewer groups, and an empty list when there is no model at all.
    for (int g = 0; g < groups.size(); ++g) {
        combo->addItem(groups.at(g));
        // The heading's flags and colours can be set only when the combo's model is a
        // QStandardItemModel; otherwise the heading stays a plain entry.
        if (QStandardItem *header = list ? list->item(combo->count() - 1) : nullptr) {
            // A heading: enabled so it reads clearly, but never chosen.
            header->setFlags(Qt::ItemIsEnabled);
            header->setForeground(QColor(S::highlightedTextDark()));
            header->setBackground(QColor(S::highlightLight()));
        }
        for (const characterModel::Character *c : byImportance.value(g)) {
            // The ID is stored as item data, so findData can locate it and chosenValue can return
            // it.
            combo->addItem(c->icon(), c->name(), c->ID());
            combo->setItemData(combo->count() - 1, c->name(), Qt::ToolTipRole);
        }
    }
    // An empty ID, or one not among the entries, selects "None" at row 0.
    const int current = combo->findData(index.data().toString());
    combo->setCurrentIndex(current >= 0 && !index.data().toString().isEmpty() ? current : 0);
}

QString outlineCharacterDelegate::chosenValue(const QComboBox *combo) const
{
    return combo->currentData().toString();
}
