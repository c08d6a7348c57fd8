#pragma once
// The title cell of the outline table: the item's icon and title, tinted
// after the "Outline" choices of the View menu (icon, text, background: by
// POV, label, progress or compile state). The tree's title delegate is the
// same with a few differences, given by the virtual hooks.

#include "core/settings/projectSettings.h"

#include <QStyledItemDelegate>

class outlineItem;

class outlineTitleDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit outlineTitleDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The item behind an index of an outline model, or null.
    static const outlineItem *itemOf(const QModelIndex &index);

protected:
    // The view whose colouring is read.
    virtual projectSettings::view settingsGroup() const;
    // The colour a background tint is mixed with.
    virtual QColor backgroundMix() const;
    // Drawn after the title, in a lighter colour; empty for nothing.
    virtual QString extraText(const outlineItem *item) const;
};
