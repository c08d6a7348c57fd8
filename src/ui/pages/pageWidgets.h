#pragma once
// Small pieces the story pages share: the filter field above a list, the
// add and remove buttons below it, and the "Next" button of the guided steps.

#include <QString>

class QBoxLayout;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pageWidgets {

QLineEdit *filterEdit(QWidget *parent, const QString &objectName);
// A row with an add button ("plusicon.png") and a remove button
// ("minus.png"), stretched to the right.
QHBoxLayout *addRemoveRow(QWidget *parent, const QString &addName, const QString &removeName, QPushButton **add,
                          QPushButton **remove);
QPushButton *nextButton(QWidget *parent, const QString &objectName);

} // namespace pageWidgets
