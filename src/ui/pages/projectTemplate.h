#pragma once
// A template of the welcome screen: the outline a new project starts with,
// level by level, shown under its category.

#include "ui/pages/templateLevel.h"

#include <QList>
#include <QString>

struct projectTemplate {
    QString name;
    QList<templateLevel> levels;
    QString category;
};
