#pragma once
// One character: the fixed fields by column of the Character enumeration, a
// colour shown as a swatch icon, and the free infos.

#include "core/base/enums.h"
#include "core/models/CharacterInfo.h"
#include "core/models/characterModel.h"

#include <QColor>
#include <QIcon>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>

class characterModel::Character
{
public:
    // A null name gives "No name".
    explicit Character(characterModel *model, const QString &name = QString());

    QString name() const { return data(::Character::name); }
    QString importance() const { return data(::Character::importance); }
    QString ID() const { return data(::Character::ID); }
    // A missing field reads as the empty string.
    QString data(int column) const { return _data.value(column); }
    bool hasData(int column) const { return _data.contains(column); }
    // Stores a field without telling any view; the model's setData notifies.
    void setData(int column, const QString &value) { _data.insert(column, value); }
    // Every field at once (the history's records of a character).
    QMap<int, QString> fields() const { return _data; }
    void setFields(const QMap<int, QString> &fields) { _data = fields; }

    QModelIndex index(int column = 0) const;

    void setColor(const QColor &color);
    QColor color() const;
    QIcon icon() const;
    void assignRandomColor();
    // The lowest ID no other character has and that is not `reserved`.
    void assignUniqueID(const QSet<int> &reserved = {});

    QList<QPair<QString, QString>> listInfos() const;

    QList<CharacterInfo> infos;
    QString lastPath;
    characterModel *model;

private:
    friend class characterModel;
    // Sets the colour and tells the views, recording nothing.
    void storeColor(const QColor &color);

    QMap<int, QString> _data;
    QColor _color;
    // Built on first use so that a character can exist before any GUI does.
    mutable QIcon _icon;
};
