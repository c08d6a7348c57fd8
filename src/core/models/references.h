#pragma once
// Inline references: short bracketed tokens such as {C:3:Name} that link a
// text or a note to an outline item (T), a character (C), a plot (P) or a
// world entry (W). This module defines the syntax, builds references,
// recognises them, describes them and finds the outline items mentioning a
// thing. It reads the models of the current project through currentModels().

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>

class outlineItem;

namespace references {

// "{", a kind letter, ":", the ID, an optional ":" and free text, "}". The
// text never spans a line break.
inline const QString RegEx = QStringLiteral("{(\\w):(\\d+):?.*?}");
inline const QString RegExNonCapturing = QStringLiteral("{\\w:\\d+:?.*?}");
// Filled with QString::arg: letter, ID and text give {L:ID:text}.
inline const QString EmptyRef = QStringLiteral("{%1:%2:%3}");
// Filled with letter and ID: the prefix {L:ID: used to search texts.
inline const QString EmptyRefSearchable = QStringLiteral("{%1:%2:");

inline const QString TextLetter = QStringLiteral("T");
inline const QString CharacterLetter = QStringLiteral("C");
inline const QString PlotLetter = QStringLiteral("P");
inline const QString WorldLetter = QStringLiteral("W");

// The compiled patterns, built once. `refSearchRegex` finds references in a
// text (group 1 the letter, group 2 the ID); `refRegex` matches a whole string.
const QRegularExpression &refSearchRegex();
const QRegularExpression &refRegex();

// Backgrounds of references in the editors: 30 % of the kind's colour over
// the window colour, as #rrggbb names.
QString TextHighlightColor();
QString CharacterHighlightColor();
QString PlotHighlightColor();
QString WorldHighlightColor();

QString textReference(const QString &ID, bool searchable = false);
QString characterReference(const QString &ID, bool searchable = false);
QString plotReference(const QString &ID, bool searchable = false);
QString worldReference(const QString &ID, bool searchable = false);

// True if the whole string is one reference.
bool isReference(const QString &ref);
// -1 when `ref` is not a reference; null when it names nothing that exists;
// otherwise a map with "ID", "type" and, by kind, "title", "text_type",
// "path" and "name".
QVariant shortInfos(const QString &ref);
QString title(const QString &ref);
QString type(const QString &ref);
QString ID(const QString &ref);

QString tooltip(const QString &ref);
QString infos(const QString &ref);
QString refToLink(const QString &ref);
QString linkifyAllRefs(const QString &text);
QString basicFormat(const QString &text);

// IDs of the outline items whose notes mention the referenced thing, as
// {L:ID: or {L:ID}, in any letter case: all items with the first form, then
// all with the second. From the root when `parent` is null.
QStringList findReferencesTo(const QString &ref, outlineItem *parent = nullptr, bool recursive = true);
QString listReferences(const QString &ref, const QString &title = QString());

} // namespace references
