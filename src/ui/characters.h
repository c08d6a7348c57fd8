#pragma once
// The character operations that act on the main window's character panel:
// the list `lstCharacters` and the infos table `tblPersoInfos`.

#include <QString>

class MainWindow;

namespace characterPanel {

// Shows the window's current character model in the list and the infos table.
void bind(MainWindow *mw);
// ID of the character current in lstCharacters; null without one.
QString currentCharacterID(MainWindow *mw);
// Makes the character current in lstCharacters; false if it is not listed.
bool selectCharacter(MainWindow *mw, const QString &ID);
// Shows the infos of the current character in tblPersoInfos.
void changeCurrentCharacter(MainWindow *mw);
void addCharacterInfo(MainWindow *mw, const QString &ID);
// Removes the infos whose rows are selected in tblPersoInfos.
void removeCharacterInfo(MainWindow *mw, const QString &ID);
// Lays the infos table out: descriptions fitted, values stretched, no row header.
void updatePersoInfoView(MainWindow *mw);

} // namespace characterPanel
