/*
 * Walks the outline in document order to find the text before or after an item, passing through
 * folders. firstText and lastText search down inside an item. previousItem and nextItem step
 * sideways, climbing to an ancestor when the item is at the edge of its siblings. previousText and
 * nextText combine the two.
 */
#include "core/models/textOrder.h"

#include "core/models/outlineItem.h"

namespace textOrder {

namespace {

outlineItem *asText(abstractItem *item)
{
    auto *o = dynamic_cast<outlineItem *>(item);
    // Items that are not outlineItems, and folders, give null.
    return o && !o->isFolder() ? o : nullptr;
}

// A sibling `step` rows away from the item or from its nearest ancestor that has one.
abstractItem *sibling(abstractItem *item, int step)
{
    // The loop stops at the root, which has no parent, so stepping off the end of the top level
    // gives null.
    for (abstractItem *i = item; i && i->parent(); i = i->parent()) {
        const int row = i->row() + step;
        if (row >= 0 && row < i->parent()->childCount())
            return i->parent()->child(row);
    }
    return nullptr;
}

} // namespace

outlineItem *firstText(abstractItem *item)
{
    if (!item)
        return nullptr;
    if (outlineItem *text = asText(item))
        return text;
    for (abstractItem *child : item->children()) {
        if (outlineItem *text = firstText(child))
            return text;
    }
    return nullptr;
}

outlineItem *lastText(abstractItem *item)
{
    if (!item)
        return nullptr;
    if (outlineItem *text = asText(item))
        return text;
    const QList<abstractItem *> &children = item->children();
    for (int row = children.size() - 1; row >= 0; --row) {
        if (outlineItem *text = lastText(children.at(row)))
            return text;
    }
    return nullptr;
}

abstractItem *previousItem(abstractItem *item)
{
    return sibling(item, -1);
}

abstractItem *nextItem(abstractItem *item)
{
    return sibling(item, 1);
}

outlineItem *previousText(abstractItem *item)
{
    // The item's own contents are never searched. The search starts from the preceding item and
    // takes the last text inside it, so a folder before the item yields its deepest last text.
    for (abstractItem *i = previousItem(item); i; i = previousItem(i)) {
        if (outlineItem *text = lastText(i))
            return text;
    }
    return nullptr;
}

outlineItem *nextText(abstractItem *item)
{
    if (!item)
        return nullptr;
    // A folder's children come right after it in document order, so the search starts at its first
    // child. For a text or an empty folder, it starts after the item.
    abstractItem *start = item->isFolder() && item->childCount() ? item->child(0) : nextItem(item);
    for (abstractItem *i = start; i; i = nextItem(i)) {
        if (outlineItem *text = firstText(i))
            return text;
    }
    return nullptr;
}

static void collectTexts(const outlineItem *item, QStringList &out)
{
    // The item's own text comes before its children's, which gives pre-order.
    if (item->isText())
        out << item->text();
    for (int row = 0; row < item->childCount(); ++row)
        collectTexts(item->childItem(row), out);
}

QStringList texts(const outlineItem *root)
{
    QStringList out;
    if (root)
        collectTexts(root, out);
    return out;
}

} // namespace textOrder
