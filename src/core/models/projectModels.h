#pragma once

#include <QString>
// The seven models of one open project. The main window holds the set of the
// project it shows; narrix-cli and the tests hold sets of their own. Models
// and storage reach the current set through currentModels(), never through a
// widget, so that they run without a window.

class QObject;
class QStandardItemModel;
class outlineModel;
class characterModel;
class plotModel;
class worldModel;
class writingHistory;

struct projectModels {
    outlineModel *mdlOutline = nullptr;
    characterModel *mdlCharacter = nullptr;
    plotModel *mdlPlots = nullptr;
    worldModel *mdlWorld = nullptr;
    QStandardItemModel *mdlFlatData = nullptr; // row 0 general information, row 1 summaries
    QStandardItemModel *mdlLabels = nullptr;   // row 0 is the empty "none" entry once loaded
    QStandardItemModel *mdlStatus = nullptr;
    // Not a model of the views: the project's writing sessions and goals.
    writingHistory *history = nullptr;

    // Replaces every model by a new empty one owned by `parent`. The old models
    // are not deleted here: views may still hold them until they are rebound.
    void createEmpty(QObject *parent);
};

// The set that models and storage consult (the character list for a POV, the
// label colours...). Null until a window or a tool registers one.
projectModels *currentModels();
void setCurrentModels(projectModels *models);
// The path of the open project (set by the document that holds it; empty
// while none is open): what links of the texts and the files an export may
// read are confined to.
QString currentProjectPath();
void setCurrentProjectPath(const QString &path);
