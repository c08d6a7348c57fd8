#pragma once
// A reader of the pickle serialisation, enough for the settings of projects in
// the legacy format: maps (plain and ordered), lists, tuples, text, bytes,
// integers, floats, booleans, None, and members of the `Outline` column
// enumeration. Protocols 2 to 5 are understood (binary opcodes only).
//
// The data comes from a file and is not trusted: nothing in it is executed or
// looked up by name beyond the few known constructors, every length is checked
// against the bytes that are really there, and nesting, object count and the
// size of the converted result are bounded. Anything else makes the reader give
// up and report failure.

#include "core/settings/pickleDict.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

class pickleReader
{
public:
    // Bounds that no settings file comes near.
    static constexpr int maxDepth = 128;
    static constexpr int maxObjects = 1 << 20;

    // Reads one pickled object. Dicts come back as pickleDict, lists and
    // tuples as QVariantList, text as QString, bytes as QByteArray, integers
    // as int or qlonglong, None as an invalid QVariant, enumeration members as
    // their integer. On failure returns false, leaves *result alone and tells
    // why in *error.
    static bool read(const QByteArray &data, QVariant *result, QString *error = nullptr);

    // The same tree with every pickleDict turned into a QVariantMap whose keys
    // are text: integers in decimal, None as "null", booleans as "true" and
    // "false". A later key that reads the same replaces an earlier one.
    static QVariant toPlain(const QVariant &value);
    static QString keyText(const QVariant &key);
    static bool isDict(const QVariant &value);
};
