/*
 * Keeps the process-wide current model set and project path, and builds a fresh empty set of
 * models.
 */
#include "core/models/projectModels.h"

#include "core/history/writingHistory.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/worldModel.h"

#include <QStandardItemModel>

// Not owned: registering a set neither copies nor deletes it, so the set must outlive its
// registration.
static projectModels *s_current = nullptr;

projectModels *currentModels()
{
    return s_current;
}

void setCurrentModels(projectModels *models)
{
    s_current = models;
}

static QString &currentPath()
{
    // A function-local static, created on first use.
    static QString path;
    return path;
}

QString currentProjectPath()
{
    return currentPath();
}

void setCurrentProjectPath(const QString &path)
{
    currentPath() = path;
}

void projectModels::createEmpty(QObject *parent)
{
    // Each model is created with `parent` as its QObject parent.
    mdlFlatData = new QStandardItemModel(parent);
    mdlLabels = new QStandardItemModel(parent);
    mdlStatus = new QStandardItemModel(parent);
    mdlOutline = new outlineModel(parent);
    mdlCharacter = new characterModel(parent);
    mdlPlots = new plotModel(parent);
    mdlWorld = new worldModel(parent);
    history = new writingHistory(parent);
}
