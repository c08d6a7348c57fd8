/*
 * Builds characters and handles their colour. A new character gets a name, the lowest free numeric
 * ID, importance "0" and a random pale colour. A colour change passes through the model's
 * recordValues when the character has a model, and directly through storeColor otherwise.
 * storeColor drops the cached icon and notifies the name cell, where the swatch is shown.
 */
#include "core/models/Character.h"

#include "core/base/enums.h"
#include "core/base/functions.h"

#include <QCoreApplication>
#include <QSet>

characterModel::Character::Character(characterModel *model, const QString &name) : model(model)
{
    _data.insert(::Character::name,
                 name.isNull() ? QCoreApplication::translate("characterModel", "No name") : name);
    // Comes after the name is stored. With a model, the IDs of the model's other characters are
    // avoided.
    assignUniqueID();
    _data.insert(::Character::importance, QStringLiteral("0"));
    assignRandomColor();
}

QModelIndex characterModel::Character::index(int column) const
{
    return model ? model->indexFromItem(this, column) : QModelIndex();
}

void characterModel::Character::setColor(const QColor &color)
{
    if (model)
        model->recordValues(this, [&] { storeColor(color); });
    else
        storeColor(color);
}

void characterModel::Character::storeColor(const QColor &color)
{
    _color = color;
    // Cleared so that the next icon() call rebuilds the swatch from the new colour.
    _icon = QIcon();
    const QModelIndex idx = index(::Character::name);
    if (idx.isValid())
        emit model->dataChanged(idx, idx);
}

QColor characterModel::Character::color() const
{
    return _color;
}

QIcon characterModel::Character::icon() const
{
    if (_icon.isNull())
        _icon = iconFromColor(_color);
    return _icon;
}

void characterModel::Character::assignRandomColor()
{
    // Mixed with white: every channel between 127 and 255, pale enough to
    // read dark text on.
    setColor(randomColor(QColor(Qt::white)));
}

void characterModel::Character::assignUniqueID(const QSet<int> &reserved)
{
    QSet<int> used = reserved;
    if (model) {
        for (const auto &c : model->characters) {
            // The character's own ID must not block itself, so reassigning can keep or lower it.
            if (c.get() == this)
                continue;
            bool ok = false;
            // IDs that do not read as decimal integers take no number away.
            const int n = c->ID().toInt(&ok, 10);
            if (ok)
                used.insert(n);
        }
    }
    // The search starts at zero and finds the lowest free number: with used {0, 1, 3}, k stops at
    // 2.
    int k = 0;
    while (used.contains(k))
        ++k;
    _data.insert(::Character::ID, QString::number(k));
}

QList<QPair<QString, QString>> characterModel::Character::listInfos() const
{
    QList<QPair<QString, QString>> result;
    for (const CharacterInfo &info : infos)
        result << qMakePair(info.description, info.value);
    return result;
}
