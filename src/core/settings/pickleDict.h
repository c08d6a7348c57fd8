#pragma once
// A dict of pickled data (see pickleReader), in insertion order. Keys keep
// their own type (text, integer, None as an invalid QVariant...), as a dict's
// keys may be anything hashable and the order of an ordered map matters to
// its reader.

#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

struct pickleDict {
    QVector<QPair<QVariant, QVariant>> items;
    bool ordered = false; // it was an ordered-map object rather than a plain dict

    bool contains(const QString &key) const;
    // The value stored under a text key; an invalid QVariant when absent.
    QVariant value(const QString &key) const;
};
Q_DECLARE_METATYPE(pickleDict)
