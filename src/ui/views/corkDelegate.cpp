/*
 * Paints outline items as index cards and edits their title and summaries in place. Every geometry
 * comes from layout(), shared by painting, field picking and editor placement, and it depends on
 * the card style ("old" or the new one) and the size factor. The icon, text, background, corner
 * and border colours follow the cork colouring settings, looked up in the item's colours from
 * outlineItemColors. Editing runs through editorEvent recording the mouse position, createEditor
 * picking the field under it, and the editor carrying its field and card as properties until
 * setModelData writes.
 */
#include "ui/views/corkDelegate.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/abstractModel.h"
#include "core/models/outlineItem.h"
#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPlainTextEdit>
#include <QStandardItemModel>

#include <algorithm>
#include <cmath>

namespace {

const char *const fieldProperty = "corkField";
const char *const indexProperty = "corkIndex";

// The colouring value that means a part is drawn without a tint.
const QString &nothing()
{
    static const QString n = QStringLiteral("Nothing");
    return n;
}

const outlineItem *itemOf(const QModelIndex &index)
{
    // Null for an invalid index, a model that is not an abstractModel, or an item that is not an
    // outlineItem; paint and createEditor then do nothing.
    const auto *model = qobject_cast<const abstractModel *>(index.model());
    return index.isValid() && model ? dynamic_cast<const outlineItem *>(model->itemFromIndex(index)) : nullptr;
}

using part = projectSettings::viewPart;

// The tint a "Cork" part takes, or an invalid colour when the part is drawn plain.
QColor tintOf(part p, const QMap<QString, QColor> &tints)
{
    const QString source = corkDelegate::corkSetting(p);
    // Three outcomes: an invalid colour for "Nothing", a transparent one when the item has no
    // colour under the chosen source, otherwise that colour.
    return source == nothing() ? QColor() : tints.value(source, QColor(Qt::transparent));
}

bool isTransparent(const QColor &c)
{
    // An invalid colour does not count as transparent, so callers can tell "plain" from "no colour
    // for this item".
    return c.isValid() && c.alpha() == 0;
}

QFont enlarged(QFont font, int points, bool bold)
{
    // Fonts sized in pixels get 4/3 pixel per point in integer arithmetic: 12 points add 16
    // pixels, 4 points add 5.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() + points);
    else
        font.setPixelSize(font.pixelSize() + points * 4 / 3);
    font.setBold(bold);
    return font;
}

bool hasLabel(const outlineItem *item)
{
    const QString label = item->label();
    // An empty label or "0" counts as no label.
    return !label.isEmpty() && label != QLatin1String("0");
}

QPalette::ColorGroup colorGroup(const QStyleOptionViewItem &option)
{
    if (!(option.state & QStyle::State_Enabled))
        return QPalette::Disabled;
    return option.state & QStyle::State_Active ? QPalette::Normal : QPalette::Inactive;
}

QIcon::Mode iconMode(const QStyleOptionViewItem &option)
{
    if (!(option.state & QStyle::State_Enabled))
        return QIcon::Disabled;
    return option.state & QStyle::State_Selected ? QIcon::Selected : QIcon::Normal;
}

// The new style's folder: the card with a tab on its top-left.
QPolygon folderShape(const corkDelegate::cardLayout &l)
{
    const QRect &band = l.topBand;
    const QRect &card = l.card;
    // Walks from the band's top-left along the tab to 35% of its width, slopes down to the card's
    // top at 45%, then goes round the card.
    return QPolygon({band.topLeft(), QPoint(band.left() + int(0.35 * band.width()), band.top()),
                     QPoint(card.left() + int(0.45 * band.width()), card.top()), card.topRight(), card.bottomRight(),
                     card.bottomLeft()});
}

} // namespace

corkDelegate::corkDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

bool corkDelegate::newStyle()
{
    return projectSettings::instance()->corkStyle() != QLatin1String("old");
}

int corkDelegate::clampFactor(int percent)
{
    return std::clamp(percent, int(minFactor), int(maxFactor));
}

QString corkDelegate::corkSetting(projectSettings::viewPart p)
{
    const QString value = projectSettings::instance()->colouring(projectSettings::view::cork, p);
    // A stored value wins; otherwise the corner follows the label and every other part is plain.
    if (!value.isEmpty())
        return value;
    return p == part::corner ? QStringLiteral("Label") : nothing();
}

void corkDelegate::repairProjectSettings()
{
    projectSettings *settings = projectSettings::instance();
    // Writes back the clamped factor and an explicit default for each empty colouring, so the
    // saved settings match what the cards show.
    settings->setCorkSizeFactor(clampFactor(settings->corkSizeFactor()));
    for (part p : {part::icon, part::text, part::background, part::corner, part::border}) {
        if (settings->colouring(projectSettings::view::cork, p).isEmpty())
            settings->setColouring(projectSettings::view::cork, p, corkSetting(p));
    }
}

void corkDelegate::setCorkSizeFactor(int percent)
{
    // Percent to a multiplier: 150 becomes 1.5, provided 150 lies within the clamp bounds.
    _factor = clampFactor(percent) / 100.0;
}

QSize corkDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    // Every card has the same size: the style's base size scaled by the factor.
    return newStyle() ? QSize(qRound(newWidth * _factor), qRound(newHeight * _factor))
                      : QSize(qRound(oldWidth * _factor), qRound(oldHeight * _factor));
}

// ---------------------------------------------------------------- layout

corkDelegate::cardLayout corkDelegate::layout(const QRect &rect, int lineHeight, const outlineItem *item) const
{
    // Fetches the item's colours itself; paintNew and paintOld pass theirs to the other overload
    // so they fetch them once.
    return layout(rect, lineHeight, item, item ? outlineItemColors(item) : QMap<QString, QColor>());
}

corkDelegate::cardLayout corkDelegate::layout(const QRect &rect, int lineHeight, const outlineItem *item,
                                              const QMap<QString, QColor> &tints) const
{
    cardLayout l;
    const double f = _factor;
    // Whether a one-line summary exists decides where the full summary starts.
    const bool summary = item && !item->data(Outline::summarySentence).toString().isEmpty();
    if (newStyle()) {
        const int m = l.margin = 10;
        // The icon scales with the factor but never drops below 18 pixels: at factor 0.5, 24 × 0.5
        // = 12, so 18 is used.
        const int s = l.iconSize = int(std::max(24 * f, 18.0));
        l.item = rect.adjusted(m, m, -m, -m);
        // A band 15f high above the card holds a folder's tab; the card itself starts below it.
        l.topBand = QRect(l.item.topLeft(), QSize(l.item.width(), int(15 * f)));
        l.card = QRect(l.item.topLeft() + QPoint(0, int(15 * f)), l.item.bottomRight());
        l.icon = QRect(l.card.topLeft() + QPoint(m, m), QSize(s, s));
        // The ribbon hangs from one pixel above the card's top near its right edge and is 24f
        // tall.
        l.ribbon = QRect(QPoint(l.card.right() - int(m + 18 * f), l.card.top() - 1),
                         QPoint(l.card.right() - m - int(4 * f), l.card.top() + int(24 * f)));
        l.title = QRect(QPoint(l.icon.right() + m, l.icon.top()), QPoint(l.ribbon.left() - m, l.icon.bottom()));
        // The main area runs from one margin below the icon to two margins above the card's
        // bottom.
        l.main = QRect(QPoint(l.title.left(), l.icon.bottom() + m), QPoint(l.card.right() - m, l.card.bottom() - 2 * m));
        l.summaryLine = QRect(l.main.topLeft(), QPoint(l.main.right(), l.main.top() + lineHeight));
        // Without a corner ribbon the title takes the whole width.
        if (item) {
            const QColor corner = tintOf(part::corner, tints);
            if (!corner.isValid() || isTransparent(corner))
                l.title.setRight(l.main.right());
        }
    } else {
        const int m = l.margin = 5;
        // Old style: 5-pixel margins and an icon of at least 12 pixels.
        const int s = l.iconSize = int(std::max(16 * f, 12.0));
        l.item = rect.adjusted(m, m, -m, -m);
        l.icon = QRect(l.item.topLeft() + QPoint(m, m), QSize(s, s));
        // The ribbon is a block at the item's top-right, about s + m wide and s + 2m tall.
        l.ribbon = QRect(QPoint(l.item.right() - (s + m), l.item.top()), QPoint(l.item.right(), l.item.top() + s + 2 * m));
        l.title = QRect(QPoint(l.icon.right() + m, l.icon.top()), QPoint(l.ribbon.left() - m, l.ribbon.bottom() - m));
        // Without a label the title also covers the ribbon's place, ending m inside its right
        // edge.
        if (item && !hasLabel(item))
            l.title.setBottomRight(QPoint(l.ribbon.right() - m, l.ribbon.bottom() - m));
        l.bottom = QRect(QPoint(l.item.left(), l.icon.bottom() + m), l.item.bottomRight());
        // The top band is everything above the bottom part, the header that paintOld tints.
        l.topBand = QRect(l.item.topLeft(), l.bottom.topRight());
        l.card = l.item;
        l.main = l.bottom.adjusted(m, m, -m, -m);
        l.summaryLine = QRect(l.main.topLeft(), QPoint(l.main.right(), l.main.top() + s));
    }
    // With a one-line summary the full text starts one margin below that line; without one it also
    // takes the line's place.
    l.summaryText = QRect(summary ? QPoint(l.main.left(), l.summaryLine.bottom() + l.margin) : l.summaryLine.topLeft(),
                          l.main.bottomRight());
    return l;
}

QColor corkDelegate::cardColor(const outlineItem *item)
{
    return item ? cardColor(outlineItemColors(item)) : QColor(Qt::white);
}

QColor corkDelegate::cardColor(const QMap<QString, QColor> &tints)
{
    const QColor white(Qt::white);
    if (corkSetting(part::background) == nothing())
        return white;
    QColor tint = tintOf(part::background, tints);
    if (!tint.isValid() || isTransparent(tint))
        tint = white;
    // The background tint, or white when the item has none, is blended with white by mixColors at
    // 0.2.
    return mixColors(tint, white, 0.2);
}

// ---------------------------------------------------------------- painting

void corkDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const outlineItem *item = itemOf(index);
    // Indexes that are not outline items leave their cell unpainted.
    if (!item)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (newStyle())
        paintNew(painter, option, item, index.data(Qt::DisplayRole).toString());
    else
        paintOld(painter, option, item, index.data(Qt::DisplayRole).toString());
    painter->restore();
}

void corkDelegate::paintIcon(QPainter *p, const QStyleOptionViewItem &option, const QRect &rect,
                             const outlineItem *item, const QMap<QString, QColor> &tints) const
{
    const QIcon icon = item->data(Outline::title, Qt::DecorationRole).value<QIcon>();
    if (icon.isNull())
        return;
    const QColor tint = tintOf(part::icon, tints);
    // Plain setting: the icon is drawn as it is, in the mode of the view state; otherwise a pixmap
    // of it is recoloured with the tint.
    if (!tint.isValid()) {
        icon.paint(p, rect, Qt::AlignCenter, iconMode(option));
        return;
    }
    QPixmap pixmap = icon.pixmap(rect.size(), iconMode(option));
    colorifyPixmap(pixmap, tint);
    p->drawPixmap(rect, pixmap);
}

void corkDelegate::paintStamp(QPainter *p, const QStyleOptionViewItem &option, const QRect &within,
                              const outlineItem *item, int lighter) const
{
    const projectModels *models = currentModels();
    const QString status = item->status();
    // Statuses are stored as a row of mdlStatus; no status, no models, a non-number, a missing row
    // or an empty status text draw no stamp.
    if (status.isEmpty() || !models || !models->mdlStatus)
        return;
    bool ok = false;
    const int row = status.toInt(&ok);
    const QStandardItem *entry = ok && row >= 0 ? models->mdlStatus->item(row, 0) : nullptr;
    if (!entry || entry->text().isEmpty())
        return;
    // Rotated text is drawn as outlines, slowly: each stamp is drawn once
    // into a picture of the card's size and reused while it does not change.
    const QFont font = enlarged(option.font, 12, true);
    const qreal ratio = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    // Each input that changes the picture is in the key: text, font, shade, size and device pixel
    // ratio, so cards with the same status and size share one pixmap.
    const QString key = QStringLiteral("corkStamp|%1|%2|%3|%4x%5|%6")
                            .arg(entry->text(), font.key())
                            .arg(lighter)
                            .arg(within.width())
                            .arg(within.height())
                            .arg(ratio);
    QPixmap stamp;
    if (!QPixmapCache::find(key, &stamp)) {
        // Sized in device pixels and tagged with the ratio, so it is drawn at logical size but at
        // full resolution.
        stamp = QPixmap(within.size() * ratio);
        stamp.setDevicePixelRatio(ratio);
        stamp.fill(Qt::transparent);
        QPainter sp(&stamp);
        sp.setRenderHint(QPainter::Antialiasing);
        sp.setRenderHint(QPainter::TextAntialiasing);
        sp.setFont(font);
        sp.setPen(QColor(Qt::red).lighter(lighter));
        const QRectF area(QPointF(0, 0), QSizeF(within.size()));
        // Rotates 35 degrees counter-clockwise about the centre, so the text lies diagonally
        // across the area.
        sp.translate(area.center());
        sp.rotate(-35);
        sp.translate(-area.center());
        sp.drawText(area, Qt::AlignCenter, entry->text());
        sp.end();
        QPixmapCache::insert(key, stamp);
    }
    // The stamp covers the area it is given: paintNew passes the whole card, paintOld only the
    // main area.
    p->drawPixmap(within.topLeft(), stamp);
}

void corkDelegate::paintNew(QPainter *p, const QStyleOptionViewItem &option, const outlineItem *item,
                            const QString &title) const
{
    const QMap<QString, QColor> tints = outlineItemColors(item);
    const QFontMetrics metrics(option.font);
    const cardLayout l = layout(option.rect, metrics.lineSpacing(), item, tints);
    // Each step paints over the previous ones: highlight, card, ribbon, icon, title, border,
    // stamp, then summaries.
    p->setPen(Qt::NoPen);

    if (option.state & QStyle::State_Selected)
        p->fillRect(option.rect, option.palette.color(colorGroup(option), QPalette::Highlight));

    const QColor card = cardColor(tints);
    p->setBrush(card);
    p->drawRect(l.card);
    // Folders add the tab shape, filled in the card colour over the band.
    if (item->isFolder())
        p->drawPolygon(folderShape(l));

    const QColor corner = tintOf(part::corner, tints);
    // A ribbon is drawn only when the corner tint is a real colour.
    if (corner.isValid() && !isTransparent(corner)) {
        p->setBrush(corner);
        p->drawRect(l.ribbon);
        const double w = l.ribbon.width();
        const QPointF bl = l.ribbon.bottomLeft(), br = l.ribbon.bottomRight();
        // The ribbon's tail is a V cut into its bottom: for a 20-pixel ribbon the sides drop 10
        // pixels below it while the middle stays 1 pixel below.
        p->drawPolygon(QPolygonF({bl + QPointF(0, 1), bl + QPointF(0, w / 2), bl + QPointF(w / 2, 1),
                                  br + QPointF(1, w / 2), br + QPointF(1, 1)}));
    }

    paintIcon(p, option, l.icon, item, tints);

    QColor text(Qt::black);
    const QString textSource = corkSetting(part::text);
    // Under "Compile" the text is black for compiled items and blended halfway into the card
    // colour for the others.
    if (textSource == QLatin1String("Compile")) {
        if (!item->compile())
            text = mixColors(QColor(Qt::black), card, 0.5);
    } else if (textSource != nothing()) {
        // Any other source colours the text with the item's tint, or leaves it black when the item
        // has none.
        const QColor tint = tints.value(textSource, QColor(Qt::transparent));
        if (!isTransparent(tint))
            text = tint;
    }
    if (!title.isEmpty()) {
        const QFont font = enlarged(option.font, 4, true);
        p->setFont(font);
        p->setPen(text);
        p->drawText(l.title, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(font).elidedText(title, Qt::ElideRight, l.title.width()));
    }

    const QColor border = tintOf(part::border, tints);
    // The border is drawn whenever a source is set, transparent included; for folders it follows
    // the folder outline.
    if (border.isValid()) {
        p->setPen(QPen(border, 2));
        p->setBrush(Qt::NoBrush);
        if (item->isFolder())
            p->drawPolygon(folderShape(l));
        else
            p->drawRect(l.card);
    }

    // The stamp comes after the border but before the summaries, so the summaries are painted over
    // it.
    paintStamp(p, option, l.card, item, 170);

    const QString sentence = item->data(Outline::summarySentence).toString();
    if (!sentence.isEmpty()) {
        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        p->setPen(text);
        p->drawText(l.summaryLine, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(bold).elidedText(sentence, Qt::ElideRight, l.summaryLine.width()));
    }
    const QString full = item->data(Outline::summaryFull).toString();
    if (!full.isEmpty()) {
        p->setFont(option.font);
        p->setPen(text);
        p->drawText(l.summaryText, Qt::TextWordWrap, full);
    }
}

void corkDelegate::paintOld(QPainter *p, const QStyleOptionViewItem &option, const outlineItem *item,
                            const QString &title) const
{
    const QMap<QString, QColor> tints = outlineItemColors(item);
    const QFontMetrics metrics(option.font);
    const cardLayout l = layout(option.rect, metrics.lineSpacing(), item, tints);
    const QColor standard = option.palette.color(colorGroup(option), QPalette::Text);
    const QPen standardPen(standard);

    if (option.state & QStyle::State_Selected) {
        p->setPen(Qt::NoPen);
        p->setBrush(option.palette.color(colorGroup(option), QPalette::Highlight));
        p->drawRoundedRect(option.rect, 12, 12);
    }

    // A folder with children: a stack of cards behind it.
    if (item->isFolder() && item->childCount() > 0) {
        p->setPen(standardPen);
        p->setBrush(Qt::white);
        // Three outlines from i = 2 down to 0, each inset by 2i at the sides and top but reaching
        // 2i further down, so the farther ones peek out below the card.
        for (int i = 2; i >= 0; --i)
            p->drawRoundedRect(l.item.adjusted(2 * i, 2 * i, -2 * i, 2 * i), 10, 10);
    }

    QPainterPath rounded;
    rounded.addRoundedRect(l.item, 10, 10);
    p->setPen(QPen(standard, 2));
    p->setBrush(cardColor(tints));
    // Kept as a path so the later fills and the border follow the rounded corners.
    p->drawPath(rounded);

    // Fills the part of the rounded card inside clip, keeping its rounded corners wherever clip
    // reaches them.
    const auto fillClipped = [&](const QRect &clip, const QColor &color) {
        p->save();
        p->setClipRect(clip);
        p->setPen(Qt::NoPen);
        p->setBrush(color);
        p->drawPath(rounded);
        p->restore();
    };
    // The header band tells folders (dark green) from texts (light blue).
    fillClipped(l.topBand, item->isFolder() ? QColor(Qt::darkGreen) : QColor(Qt::blue).lighter(175));

    const QColor corner = tintOf(part::corner, tints);
    // Unlike the new style, a transparent corner still fills (with nothing) but gets no dividing
    // line.
    if (corner.isValid()) {
        fillClipped(l.ribbon, corner);
        if (!isTransparent(corner)) {
            p->setPen(standardPen);
            p->drawLine(l.ribbon.topLeft(), l.ribbon.bottomLeft());
        }
    }

    const QString sentence = item->data(Outline::summarySentence).toString();
    const QString full = item->data(Outline::summaryFull).toString();
    // The grey strip behind the summary line appears when there is a one-line summary or no full
    // summary at all.
    if (!sentence.isEmpty() || full.isEmpty()) {
        const int m = l.margin;
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(QStringLiteral("#EEE")));
        p->drawRect(l.summaryLine.adjusted(-m, -m, m, m / 2));
    }

    QColor border = tintOf(part::border, tints);
    // With no border source the text colour is used; a source for which the item has no colour
    // gives black.
    if (!border.isValid())
        border = standard;
    else if (isTransparent(border))
        border = Qt::black;
    p->setPen(QPen(border, 2));
    p->setBrush(Qt::NoBrush);
    p->drawPath(rounded);

    paintIcon(p, option, l.icon, item, tints);

    if (!title.isEmpty()) {
        QColor color = tintOf(part::text, tints);
        if (!color.isValid())
            color = standard;
        else if (isTransparent(color))
            color = Qt::black;
        QFont bold = option.font;
        bold.setBold(true);
        p->setFont(bold);
        p->setPen(color);
        p->drawText(l.title, Qt::AlignCenter, QFontMetrics(bold).elidedText(title, Qt::ElideRight, l.title.width()));
    }

    p->setPen(standardPen);
    p->drawLine(l.bottom.topLeft(), l.bottom.topRight());

    const int h = metrics.lineSpacing();
    p->setPen(QColor(QStringLiteral("#EEE")));
    // Ruled lines every line height down the summary area; the h > 0 test keeps a zero line
    // spacing from looping forever.
    for (int y = l.summaryText.top() + h; h > 0 && l.summaryText.contains(QPoint(l.summaryText.left(), y)); y += h)
        p->drawLine(l.summaryText.left(), y, l.summaryText.right(), y);

    paintStamp(p, option, l.main, item, 175);

    if (!sentence.isEmpty()) {
        QFont italic = option.font;
        italic.setItalic(true);
        p->setFont(italic);
        p->setPen(standardPen);
        p->drawText(l.summaryLine, Qt::AlignCenter,
                    QFontMetrics(italic).elidedText(sentence, Qt::ElideRight, l.summaryLine.width()));
    }
    if (!full.isEmpty()) {
        p->setFont(option.font);
        p->setPen(standardPen);
        p->drawText(l.summaryText, Qt::TextWordWrap, full);
    }
}

// ---------------------------------------------------------------- editing in place

corkDelegate::field corkDelegate::fieldAt(const QRect &rect, int lineHeight, const outlineItem *item) const
{
    // Keyboard, Rename, or a mouse last seen over another card: the title.
    if (_titleNext || !rect.contains(_lastPos))
        return field::title;
    // The layout is computed for this card, and the summary line is tested before the title.
    const cardLayout l = layout(rect, lineHeight, item);
    if (l.summaryLine.contains(_lastPos))
        return field::summarySentence;
    if (l.title.contains(_lastPos))
        return field::title;
    // A position outside the title and the summary line edits the full summary.
    return field::summaryFull;
}

int corkDelegate::columnOf(field f)
{
    switch (f) {
    case field::summarySentence: return Outline::summarySentence;
    case field::summaryFull: return Outline::summaryFull;
    case field::title: break;
    }
    return Outline::title;
}

corkDelegate::field corkDelegate::editorField(const QWidget *editor)
{
    return field(editor->property(fieldProperty).toInt());
}

QRect corkDelegate::editorRect(const QStyleOptionViewItem &option, const QModelIndex &index, field f) const
{
    const cardLayout l = layout(option.rect, QFontMetrics(option.font).lineSpacing(), itemOf(index));
    switch (f) {
    case field::summarySentence: return l.summaryLine;
    case field::summaryFull: return l.summaryText;
    case field::title: break;
    }
    return l.title;
}

QWidget *corkDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const outlineItem *item = itemOf(index);
    if (!item)
        return nullptr;
    // The field is picked from the last mouse position before the title flag is reset for the next
    // edit.
    const field f = fieldAt(option.rect, QFontMetrics(option.font).lineSpacing(), item);
    // createEditor is const, so the cast is needed to clear the flag.
    const_cast<corkDelegate *>(this)->_titleNext = false;
    const bool modern = newStyle();
    QWidget *editor = nullptr;
    if (f == field::summaryFull) {
        auto *edit = new QPlainTextEdit(parent);
        edit->setFrameShape(QFrame::NoFrame);
        edit->setPlaceholderText(tr("Full summary"));
        edit->setFont(option.font);
        editor = edit;
    } else {
        auto *edit = new QLineEdit(parent);
        edit->setFrame(false);
        QFont font = option.font;
        // The sentence's font mirrors its painting: bold in the new style, italic in the old.
        if (f == field::summarySentence) {
            edit->setPlaceholderText(tr("One line summary"));
            font.setBold(modern);
            font.setItalic(!modern);
        } else {
            // The title's font mirrors its painting: enlarged by 4 points in the new style, bold
            // in both.
            font = modern ? enlarged(font, 4, true) : font;
            font.setBold(true);
        }
        if (!modern)
            edit->setAlignment(Qt::AlignCenter);
        edit->setFont(font);
        editor = edit;
    }
    editor->setFocusPolicy(Qt::StrongFocus);
    // The editor takes the card's colour, with black text.
    editor->setStyleSheet(QStringLiteral("background: %1; color: black;").arg(cardColor(item).name()));
    // The editor knows what it writes and where, whatever happens to the
    // rows around it until it closes.
    editor->setProperty(fieldProperty, int(f));
    // The column-0 sibling is stored; columnOf and the field property choose the real column when
    // reading and writing.
    editor->setProperty(indexProperty, QVariant::fromValue(QPersistentModelIndex(index.sibling(index.row(), 0))));
    return editor;
}

void corkDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    editor->setGeometry(editorRect(option, index, editorField(editor)));
}

void corkDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    Q_UNUSED(index);
    const QPersistentModelIndex card = editor->property(indexProperty).value<QPersistentModelIndex>();
    if (!card.isValid())
        return;
    const QString value = card.sibling(card.row(), columnOf(editorField(editor))).data().toString();
    // Once the writer typed, a change elsewhere in the item never replaces
    // the editor's text.
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (!line->isModified())
            line->setText(value);
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(editor)) {
        if (!text->document()->isModified())
            text->setPlainText(value);
    }
}

void corkDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    Q_UNUSED(index);
    const QPersistentModelIndex card = editor->property(indexProperty).value<QPersistentModelIndex>();
    // The card is gone: there is nothing right to write into.
    if (!card.isValid() || card.model() != model)
        return;
    QString value;
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        value = line->text();
    else if (auto *text = qobject_cast<QPlainTextEdit *>(editor))
        value = text->toPlainText();
    else
        return;
    // The target index is rebuilt from the card's current row and parent, in the editor's column.
    const QModelIndex target = model->index(card.row(), columnOf(editorField(editor)), card.parent());
    // An unchanged value is not written, so closing an editor without typing calls no setData.
    if (target.data().toString() != value)
        model->setData(target, value);
}

bool corkDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                               const QModelIndex &index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        // Each mouse event over a card records where the pointer is, for fieldAt, and clears the
        // flag that forces the title.
        _lastPos = static_cast<QMouseEvent *>(event)->pos();
        _titleNext = false;
        break;
    default:
        break;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
