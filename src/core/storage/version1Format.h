#pragma once
// The text side of project format version 1: the metadata header written at
// the top of "infos.txt", "summary.txt", character and outline files, the
// slug rule for file names, and the small text files (general information,
// summaries, labels, statuses). All texts are built with "\n" line ends.

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QStandardItemModel;

using metaPair = QPair<QString, QString>;

// One header entry: "name:" padded with spaces to tabLength, the value, "\n".
// Lines after the first of a multi-line value are indented by tabLength + 1
// spaces; an empty name is written "None" and ":" in the name as "_.._".
QString formatMetaData(const QString &name, const QString &value, int tabLength = 10);

struct mmdFile {
    // In file order with duplicates, or (asDict) each key once, at its first
    // position, with its last value.
    QList<metaPair> entries;
    QString body;

    bool contains(const QString &key) const;
    // The value of the last entry with this key, or an empty string.
    QString value(const QString &key) const;
};

// Reads a header and the body after it. Lines are split at "\n" only.
mmdFile parseMMDFile(const QString &text, bool asDict = false);

// ASCII letters and digits are kept, white space becomes "_", every other
// character "-". One character of the slug per character of the name.
QString slugify(const QString &name);

// File systems refuse long names (most at 255 bytes, some encrypted ones far
// below); a name built from a title is cut to this many bytes of UTF-8, its
// suffix kept. A temporary file beside it adds 19 bytes.
constexpr int maxFileNameLength = 120;
// Systems refuse whole paths from 4096 bytes on (260 characters on Windows
// unless long paths are enabled). Paths inside a project folder are kept
// below this many bytes, temporary files included, so that the project can
// lie in a deep folder too.
constexpr int maxRelativePathBytes = 3000;
// `stem` cut at a character boundary so that `stem` + `suffix` is at most
// `maxBytes` bytes of UTF-8; at least the first character of the stem stays.
QString limitedFileName(const QString &stem, const QString &suffix = QString(), int maxBytes = maxFileNameLength);
// The number of bytes of the text in UTF-8.
int utf8Length(const QString &text);

// A file name part taken from stored data (an ID): kept when it is a decimal
// integer, made safe with slugify() otherwise, so that it can never name a
// folder or leave the project.
QString safeFileID(const QString &id);

// Keys and columns of "infos.txt" (row 0 of the flat data) and "summary.txt" (row 1).
const QStringList &infoKeys();
const QStringList &summaryKeys();

// File contents of the flat data, labels and statuses.
QString infosToText(const QStandardItemModel *flatData);
QString summaryToText(const QStandardItemModel *flatData);
QString labelsToText(const QStandardItemModel *labels);
QString statusToText(const QStandardItemModel *status);

// Append one row of 8 (infos) or 5 (summary) cells read from the text; an
// empty text gives a row of empty cells.
void appendInfosRow(QStandardItemModel *flatData, const QString &text);
void appendSummaryRow(QStandardItemModel *flatData, const QString &text);
// Append the rows of the file after whatever the model holds.
void appendLabels(QStandardItemModel *labels, const QString &text);
void appendStatuses(QStandardItemModel *status, const QString &text);
