/*
 * Paints the title cell of an outline view: the style's item panel first, then, for an index
 * backed by an outlineItem, an optional rounded background tint, the icon and the elided title
 * followed by optional extra text. Colours come from the project settings' colouring for the group
 * that settingsGroup() returns, looked up by choice name in the map that outlineItemColors builds
 * for the item. Subclasses change the settings group, the colour the background is mixed with and
 * the trailing text through the three virtual hooks. Settings are read on every paint, so a
 * changed choice shows at the next repaint.
 */
#include "ui/views/outlineTitleDelegate.h"

#include "core/base/functions.h"
#include "core/models/abstractModel.h"
#include "core/models/outlineItem.h"
#include "core/settings/projectSettings.h"
#include "core/base/styleColors.h"

#include <QApplication>
#include <QPainter>
#include <QTreeView>

outlineTitleDelegate::outlineTitleDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

const outlineItem *outlineTitleDelegate::itemOf(const QModelIndex &index)
{
    // Gives null when the index is invalid, when its model is not an abstractModel, or when the
    // item found is not an outlineItem.
    const auto *model = qobject_cast<const abstractModel *>(index.model());
    return index.isValid() && model ? dynamic_cast<const outlineItem *>(model->itemFromIndex(index)) : nullptr;
}

projectSettings::view outlineTitleDelegate::settingsGroup() const
{
    return projectSettings::view::outline;
}

QColor outlineTitleDelegate::backgroundMix() const
{
    // The palette's base colour, so a background tint is toned toward the view's own background.
    return QColor(S::base());
}

QString outlineTitleDelegate::extraText(const outlineItem *item) const
{
    // No trailing text by default, so paint draws only the title.
    Q_UNUSED(item);
    return QString();
}

void outlineTitleDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    const QRect iconRect = style->subElementRect(QStyle::SE_ItemViewItemDecoration, &opt, opt.widget);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    // The panel (selection and hover background) goes under everything else; an index without an
    // outline item gets only this panel, with no icon or text.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);

    const outlineItem *item = itemOf(index);
    if (!item)
        return;
    const projectSettings::view group = settingsGroup();
    const projectSettings *settings = projectSettings::instance();
    const QString nothing = QStringLiteral("Nothing");
    const QString background = settings->colouring(group, projectSettings::viewPart::background);
    const QString iconTint = settings->colouring(group, projectSettings::viewPart::icon);
    const QString textTint = settings->colouring(group, projectSettings::viewPart::text);
    // A part is tinted only when its choice is set and is not "Nothing"; only then is the item's
    // colour map built, so no lookup is done when all three parts are off.
    const bool tinted = (!background.isEmpty() && background != nothing) || (!iconTint.isEmpty() && iconTint != nothing)
                        || (!textTint.isEmpty() && textTint != nothing);
    // Keys of this map are choice names, so colors.value(background) picks the colour for the
    // chosen colouring; a choice missing from the map gives the transparent default.
    const QMap<QString, QColor> colors = tinted ? outlineItemColors(item) : QMap<QString, QColor>();
    const bool selected = opt.state & QStyle::State_Selected;

    // Background, under the selection's own colour when selected.
    const QColor fill = colors.value(background, Qt::transparent);
    // Selected rows skip the tint so the selection colour shows, and a transparent lookup result
    // draws nothing; otherwise the fill is blended with backgroundMix() by mixColors at 0.2 and
    // drawn with 5-pixel rounded corners.
    if (!selected && fill.alpha() > 0) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(mixColors(fill, backgroundMix(), 0.2));
        painter->drawRoundedRect(opt.rect, 5, 5);
        painter->restore();
    }

    // Icon.
    const QIcon::Mode mode = !(opt.state & QStyle::State_Enabled) ? QIcon::Disabled
                             : selected                          ? QIcon::Selected
                                                                 : QIcon::Normal;
    const auto *tree = qobject_cast<const QTreeView *>(opt.widget);
    // Expansion is asked of the column-0 sibling of the row; a widget that is not a QTreeView
    // always gets the Off state of the icon.
    const bool expanded = tree && tree->isExpanded(index.sibling(index.row(), 0));
    QPixmap pixmap = opt.icon.pixmap(iconRect.size(), mode, expanded ? QIcon::On : QIcon::Off);
    const QColor iconColour = colors.value(iconTint, Qt::transparent);
    // The pixmap is recoloured only for a non-transparent icon tint, and nothing is drawn when the
    // icon yields no pixmap.
    if (!pixmap.isNull() && iconColour.alpha() > 0)
        colorifyPixmap(pixmap, iconColour);
    if (!pixmap.isNull())
        style->drawItemPixmap(painter, iconRect, int(opt.decorationAlignment), pixmap);

    // Title, then what the view adds after it.
    if (opt.text.isEmpty())
        return;
    // The pen starts from the palette text colour (its highlighted form on selected rows), and a
    // found text tint replaces it.
    const QColor base(selected ? S::highlightedText() : S::text());
    QColor pen = base;
    if (!textTint.isEmpty() && textTint != nothing) {
        const QColor c = colors.value(textTint, Qt::transparent);
        pen = c.alpha() > 0 ? c : base;
        // Excluded with an ancestor counts too, not only the item's own box.
        if (textTint == QLatin1String("Compile") && !item->compile())
            pen = mixColors(base, QColor(S::window()), 0.5);
    }
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(pen);
    const QFontMetrics metrics(opt.font);
    // The title is cut with an ellipsis to the text rectangle's width; the extra text starts where
    // this cut title ends.
    const QString title = metrics.elidedText(opt.text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, title);

    const QString extra = extraText(item);
    // The extra text is drawn non-bold in the lighter text colour and elided to the room left; a
    // title that fills the rectangle leaves it no width.
    if (!extra.isEmpty()) {
        QFont normal = opt.font;
        normal.setBold(false);
        painter->setFont(normal);
        painter->setPen(QColor(selected ? S::highlightedTextLight() : S::textLight()));
        QRect rest = textRect;
        // Example: a text rectangle from x=40, 200 wide, and a title 120 wide put the extra text
        // from x=160 in the remaining 80 pixels.
        rest.setLeft(textRect.left() + metrics.horizontalAdvance(title));
        painter->drawText(rest, Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(normal).elidedText(extra, Qt::ElideRight, rest.width()));
    }
    painter->restore();
}
