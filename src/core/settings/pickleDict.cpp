/*
 * Finds text keys by a linear scan in insertion order; keys of any other type never match, and the
 * first matching entry wins.
 */
#include "core/settings/pickleDict.h"

bool pickleDict::contains(const QString &key) const
{
    for (const auto &item : items) {
        if (item.first.userType() == QMetaType::QString && item.first.toString() == key)
            return true;
    }
    return false;
}

QVariant pickleDict::value(const QString &key) const
{
    for (const auto &item : items) {
        if (item.first.userType() == QMetaType::QString && item.first.toString() == key)
            return item.second;
    }
    return QVariant();
}
