#pragma once
// Keeps removed characters, plots and world entries from coming back as
// someone else. IDs are numbers taken from the lowest free one, so a new
// character could take the ID of a removed one and inherit every reference
// to it: the scenes whose POV it was, the plots that listed it, the inline
// references {C:0:Anna} written in texts and notes.
//
// The rule: removing a character clears the POVs and plot entries that name
// it (the caller tells the writer how many); and a new character, plot or
// world entry never takes an ID that an inline reference of the project
// still names. Those references stay as they were written: pointing at
// nothing, they show as broken, never as another character.
// Headless: it reads and changes the models only.

#include <QSet>
#include <QString>

struct projectModels;

class referenceGuard
{
public:
    struct removal {
        bool removed = false;
        int povsCleared = 0;   // outline items whose POV it was
        int plotsCleared = 0;  // plots that listed it
    };

    // Clears the references to the character, then removes it.
    static removal removeCharacter(const projectModels &models, const QString &ID);
    // The IDs of kind `letter` (C, P, W or T) that inline references in the
    // project's texts, summaries, notes and story fields name.
    static QSet<int> referencedIDs(const projectModels &models, const QString &letter);
};
