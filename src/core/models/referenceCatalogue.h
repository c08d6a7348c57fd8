#pragma once
// Everything of a project a reference can point at, by kind: characters,
// texts, plots and world entries, each with its name, ID and a short extra
// text (importance or path). The reference popup of the summary fields lists
// it, and so will the cheat sheet. Headless: it reads the models only.

#include <QList>
#include <QString>

struct projectModels;

class referenceCatalogue
{
public:
    struct entry {
        QString name;
        QString ID;
        QString extra;
    };
    struct category {
        QString title; // translated: "Characters", "Texts", "Plots", "World"
        QString letter; // the kind letter of the references: C, T, P, W
        QList<entry> entries;
    };

    // The four categories in the order they are shown; empty lists where the
    // project has nothing of a kind.
    static QList<category> build(const projectModels &models);
    // "{C:12:Anna}".
    static QString referenceText(const QString &letter, const entry &e);
    // The name of an importance value ("0", "1", "2"): "Minor", "Secondary", "Main".
    static QString importanceName(const QString &importance);
};
