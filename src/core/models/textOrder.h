#pragma once
// The texts of the outline in document order, for moving from one text to
// the next without a tree: the distraction-free editor's previous and next.
// Folders are passed through; only texts are ever returned.

#include <QStringList>

class abstractItem;
class outlineItem;

namespace textOrder {

// The item itself when it is a text, else the first text found depth-first
// among its children; null when it holds none.
outlineItem *firstText(abstractItem *item);
// The item itself when it is a text, else the last text found searching the
// children from the last; null when it holds none.
outlineItem *lastText(abstractItem *item);
// The previous sibling, or that of the nearest ancestor that has one; null
// for the root and before the first top-level item.
abstractItem *previousItem(abstractItem *item);
// The same with next siblings.
abstractItem *nextItem(abstractItem *item);
// The text before the item in document order; null at the start.
outlineItem *previousText(abstractItem *item);
// The text after the item: the first inside it when it is a folder with
// children, else the first of the items after it; null at the end.
outlineItem *nextText(abstractItem *item);
// The text of every text item at or below `root`, in document order.
QStringList texts(const outlineItem *root);

} // namespace textOrder
