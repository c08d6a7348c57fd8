#pragma once
// The inline reference syntax as the highlighters need it: the expression and
// the background colour of each kind.
// TODO(references): must follow the reference expression and the kind colours
// of the references module (src/models/references.h); kept in this one place
// until that module is there.

#include <QColor>
#include <QRegularExpression>
#include <QString>

namespace referencePattern {

// "{C:3:Name}": group 1 the kind letter, group 2 the ID.
const QRegularExpression &regex();
// Background of a reference of this kind letter; invalid for an unknown kind.
QColor highlightColor(const QString &kind);

} // namespace referencePattern
