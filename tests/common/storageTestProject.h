#pragma once
// A project (a projectModels set with its owner) for the storage tests, and
// small helpers to save and reopen it.

#include "core/storage/projectStorage.h"
#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"

#include <QObject>
#include <QScopedPointer>

struct testProject {
    QObject owner;
    projectModels m;
    testProject() { m.createEmpty(&owner); }
};

// Resets the settings and reads the project into new models, as opening does.
inline testProject *openProject(const QString &path, loadResult *result = nullptr)
{
    auto *p = new testProject;
    projectSettings::instance()->reset();
    const loadResult r = loadProject(path, &p->m);
    if (result)
        *result = r;
    return p;
}
