#pragma once
// Texts of the open project that outline items refer to by number or ID: the
// name of a point-of-view character, the text of a label or a status row.

#include <QString>

struct projectModels;

// The name of the character with this ID; empty, and *found false, when there
// is no such character.
QString characterName(const projectModels *models, const QString &ID, bool *found = nullptr);
// The text of a row of the labels or the status list; empty for a row that does not exist.
QString labelText(const projectModels *models, int row);
QString statusText(const projectModels *models, int row);
