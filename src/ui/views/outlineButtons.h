#pragma once
// The add-folder, add-text and remove buttons under an outline view.

#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;
class outlineBasics;

namespace outlineButtons {

// A row of the three buttons, named "btn{prefix}AddFolder", "btn{prefix}AddText"
// and "btn{prefix}RemoveItem", acting on `view`. The buttons are handed back
// through the pointers.
QHBoxLayout *make(QWidget *parent, outlineBasics *view, const QString &prefix, QPushButton **addFolder,
                  QPushButton **addText, QPushButton **remove);

} // namespace outlineButtons
