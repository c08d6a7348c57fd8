#include "ui/pages/pageWidgets.h"

#include "core/base/functions.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>

namespace pageWidgets {

QLineEdit *filterEdit(QWidget *parent, const QString &objectName)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(QCoreApplication::translate("MainWindow", "Filter"));
    edit->setClearButtonEnabled(true);
    return edit;
}

QHBoxLayout *addRemoveRow(QWidget *parent, const QString &addName, const QString &removeName, QPushButton **add,
                          QPushButton **remove)
{
    auto *row = new QHBoxLayout;
    *add = new QPushButton(parent);
    (*add)->setObjectName(addName);
    (*add)->setIcon(QIcon(appPath(QStringLiteral("tavrin/psdIcons/plusicon.png"))));
    (*add)->setToolTip(QCoreApplication::translate("MainWindow", "Add"));
    (*add)->setFlat(true);
    *remove = new QPushButton(parent);
    (*remove)->setObjectName(removeName);
    (*remove)->setIcon(QIcon(appPath(QStringLiteral("tavrin/psdIcons/minus.png"))));
    (*remove)->setToolTip(QCoreApplication::translate("MainWindow", "Remove"));
    (*remove)->setFlat(true);
    row->addWidget(*add);
    row->addWidget(*remove);
    row->addStretch(1);
    return row;
}

QPushButton *nextButton(QWidget *parent, const QString &objectName)
{
    auto *next = new QPushButton(QCoreApplication::translate("MainWindow", "Next"), parent);
    next->setObjectName(objectName);
    next->setIcon(QIcon::fromTheme(QStringLiteral("go-next")));
    return next;
}

} // namespace pageWidgets
