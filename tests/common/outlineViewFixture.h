#pragma once
// A small project for the outline view tests, registered as the current one:
//
//   Part (folder)
//     Chapter 1 (folder): Scene 1, Scene 2, Scene 3
//     Chapter 2 (folder): Scene 4
//   Loose (text)
//   Notes (empty folder)
//
// with the generator's labels, statuses and three characters.

#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "outlineFixtures.h"
#include "projectGenerator.h"

#include <QItemSelectionModel>
#include <QAbstractItemView>

struct outlineProject {
    QObject owner;
    projectModels m;
    outlineItem *part, *ch1, *ch2, *s1, *s2, *s3, *s4, *loose, *notes;

    outlineProject()
    {
        m.createEmpty(&owner);
        setCurrentModels(&m);
        projectGenerator::random rng(3);
        projectGenerator::fillLists(&m);
        projectGenerator::fillCharacters(&m, rng, 3);
        outlineModel &o = *m.mdlOutline;
        part = fixtures::folder(o, "Part");
        ch1 = fixtures::folder(o, "Chapter 1", part);
        s1 = fixtures::add(o, "Scene 1", "md", ch1, "one two");
        s2 = fixtures::add(o, "Scene 2", "md", ch1, "three");
        s3 = fixtures::add(o, "Scene 3", "md", ch1, "four five six");
        ch2 = fixtures::folder(o, "Chapter 2", part);
        s4 = fixtures::add(o, "Scene 4", "md", ch2, "seven");
        loose = fixtures::add(o, "Loose", "md", nullptr, "eight");
        notes = fixtures::folder(o, "Notes");
    }
    ~outlineProject() { setCurrentModels(nullptr); }

    outlineItem *byTitle(const QString &title) const
    {
        for (outlineItem *i : {part, ch1, ch2, s1, s2, s3, s4, loose, notes}) {
            if (i->title() == title)
                return i;
        }
        return nullptr;
    }

    // Selects the items of these titles in `view`, whole rows, the last one current.
    void select(QAbstractItemView *view, const QStringList &titles) const
    {
        view->selectionModel()->clearSelection();
        for (const QString &t : titles) {
            const QModelIndex index = byTitle(t)->index();
            view->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }
};
