#pragma once
// The POV cell of the outline table (and the character list of a plot): the
// character's icon and name with a drop-down arrow, edited with a combo box of
// the characters grouped by importance.

#include "ui/views/outlineComboDelegate.h"

#include <QPointer>

class characterModel;

class outlineCharacterDelegate : public outlineComboDelegate
{
    Q_OBJECT
public:
    explicit outlineCharacterDelegate(characterModel *characters, QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // "None", then the characters under the headings of their importance.
    void fillCombo(QComboBox *combo, const QModelIndex &index) const override;
    // The chosen character's ID; empty for "None".
    QString chosenValue(const QComboBox *combo) const override;

private:
    // The name cell of the character whose ID the index holds; invalid when none.
    QModelIndex characterIndex(const QModelIndex &index) const;

    QPointer<characterModel> _characters;
};
