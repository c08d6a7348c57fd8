#pragma once
// What a compiled book says about itself: title, subtitle, author (from the
// General page) and language (from the project's dictionary). The HTML
// document's head and pandoc's metadata are made from it.

#include <QString>

class projectModels;

struct bookInfo {
    QString title;
    QString subtitle;
    QString author;
    QString language; // a BCP 47 tag; empty only in one made by hand
    // The folder the export may read files from (the project's); empty:
    // none. Filled by of() for the open project.
    QString projectFolder;
    // The author's address, for a manuscript's contact block (last, so that
    // records written in braces keep their order).
    QString email;
    // The open project's information, read from its models and settings.
    static bookInfo of(const projectModels *models);
    // The language of a dictionary name ("Enchant:fr_FR" gives "fr-FR"),
    // "en" when it names none.
    static QString languageOf(const QString &dictionary);
};
