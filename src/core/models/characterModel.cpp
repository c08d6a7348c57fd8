/*
 * Owns the characters in row order and shows them to Qt views as a two-level tree: characters at
 * the top level, and each character's infos as child rows under column 0. Edits made through
 * setData and the info helpers run inside recordValues, which snapshots the character before and
 * after and hands a characterChange to the active recorder. Adding and removing a character record
 * the character object itself. Undo and redo come back through takeCharacter, putCharacter and
 * setCharacterState, which send the row and data signals that views need.
 */
#include "core/models/characterModel.h"

#include "core/models/changeRecorder.h"
#include "core/models/characterChange.h"

#include "core/base/enums.h"
#include "core/models/Character.h"
#include "core/models/CharacterInfo.h"

#include <QIcon>
#include <algorithm>

namespace {
// Top-level column count; it matches the eleven names below.
constexpr int characterColumns = 11;
// Info rows show the description in column 0 and the value in column 1.
constexpr int infoColumns = 2;

// Function-local static, built once on first use; headerData reads it by section.
const QStringList &characterMemberNames()
{
    static const QStringList names{
        QStringLiteral("name"),     QStringLiteral("ID"),       QStringLiteral("importance"),
        QStringLiteral("motivation"), QStringLiteral("goal"),   QStringLiteral("conflict"),
        QStringLiteral("epiphany"), QStringLiteral("summarySentence"), QStringLiteral("summaryPara"),
        QStringLiteral("summaryFull"), QStringLiteral("notes")};
    return names;
}
} // namespace

// Index layout: a character cell has a null internal pointer (the row is the
// character's position); an info cell carries its character.

characterModel::characterModel(QObject *parent) : QAbstractItemModel(parent) {}

characterModel::~characterModel() = default;

int characterModel::rowOf(const Character *character) const
{
    // Linear search by pointer identity; returns -1 when the character is not in the list, for
    // instance while it is held by a removal change.
    for (size_t i = 0; i < characters.size(); ++i) {
        if (characters[i].get() == character)
            return int(i);
    }
    return -1;
}

int characterModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return count();
    // Infos hang below column 0 of a character only; infos have no children.
    if (parent.internalPointer() || parent.column() != 0)
        return 0;
    const Character *c = character(parent.row());
    return c ? c->infos.size() : 0;
}

int characterModel::columnCount(const QModelIndex &parent) const
{
    // Every valid parent, character or info, reports two columns; rowCount still gives info
    // parents no rows.
    if (!parent.isValid())
        return characterColumns;
    return infoColumns;
}

QModelIndex characterModel::index(int row, int column, const QModelIndex &parent) const
{
    if (row < 0 || column < 0)
        return QModelIndex();
    if (!parent.isValid()) {
        if (row >= count() || column >= characterColumns)
            return QModelIndex();
        // A null internal pointer is what marks a character cell in every other method.
        return createIndex(row, column);
    }
    if (parent.internalPointer() || parent.column() != 0)
        return QModelIndex();
    Character *c = character(parent.row());
    if (!c || row >= c->infos.size() || column >= infoColumns)
        return QModelIndex();
    // Info indexes carry their owning character, so parent() finds it without a lookup table.
    return createIndex(row, column, c);
}

QModelIndex characterModel::parent(const QModelIndex &index) const
{
    if (!index.isValid() || !index.internalPointer())
        return QModelIndex();
    // The parent row comes from rowOf, a linear scan over the characters.
    return indexFromItem(static_cast<Character *>(index.internalPointer()), 0);
}

QModelIndex characterModel::indexFromItem(const Character *character, int column) const
{
    if (!character)
        return QModelIndex();
    const int row = rowOf(character);
    if (row < 0 || column < 0 || column >= characterColumns)
        return QModelIndex();
    return createIndex(row, column);
}

characterModel::Character *characterModel::characterFromIndex(const QModelIndex &index) const
{
    // Indexes of another model are refused, because their internal pointers mean something else.
    if (!index.isValid() || index.model() != this)
        return nullptr;
    if (index.internalPointer())
        return static_cast<Character *>(index.internalPointer());
    return character(index.row());
}

QVariant characterModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    if (!index.internalPointer()) {
        const Character *c = character(index.row());
        if (!c)
            return QVariant();
        // Editors bound to a field read it in the edit role.
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return c->data(index.column());
        // Only the name column shows the character's icon.
        if (role == Qt::DecorationRole && index.column() == ::Character::name)
            return c->icon();
        return QVariant();
    }
    const auto *c = static_cast<Character *>(index.internalPointer());
    // Guards a stale index whose info row has since been removed.
    if (index.row() >= c->infos.size())
        return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        const CharacterInfo &info = c->infos.at(index.row());
        return index.column() == 0 ? info.description : info.value;
    }
    return QVariant();
}

bool characterModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    if (!index.internalPointer()) {
        Character *c = character(index.row());
        if (!c)
            return false;
        const QString text = value.toString();
        // Writing the text a field already holds returns false and records nothing.
        if (c->hasData(index.column()) && c->data(index.column()) == text)
            return false;
        // The write runs inside recordValues, so the snapshots surround exactly this one change.
        recordValues(c, [&] { c->setData(index.column(), text); });
        emit dataChanged(index, index);
        return true;
    }
    auto *c = static_cast<Character *>(index.internalPointer());
    if (index.row() >= c->infos.size())
        return false;
    recordValues(c, [&] {
        CharacterInfo &info = c->infos[index.row()];
        (index.column() == 0 ? info.description : info.value) = value.toString();
    });
    emit dataChanged(index, index);
    return true;
}

// Recording

void characterModel::setRecorder(changeRecorder *recorder)
{
    _recorder = recorder;
}

changeRecorder *characterModel::recorder() const
{
    return _recorder;
}

changeRecorder *characterModel::activeRecorder() const
{
    // Null when no recorder is set, when it has been destroyed (QPointer then reads null), or when
    // isRecording is false.
    return _recorder && _recorder->isRecording() ? _recorder.data() : nullptr;
}

void characterModel::recordValues(Character *c, const std::function<void()> &change)
{
    // A character being made is not in the list yet: nothing to record.
    changeRecorder *r = rowOf(c) >= 0 ? activeRecorder() : nullptr;
    if (!r) {
        change();
        return;
    }
    // The snapshot copies fields, infos and colour, so before stays as it was while change()
    // mutates c.
    characterChange::state before = characterChange::stateOf(c);
    change();
    characterChange::state after = characterChange::stateOf(c);
    r->record(std::make_unique<characterChange>(this, c, std::move(before), std::move(after)));
}

std::unique_ptr<characterModel::Character> characterModel::takeCharacter(int row)
{
    if (row < 0 || row >= count())
        return nullptr;
    // The removal signals wrap the erase so that attached views and proxies stay consistent.
    beginRemoveRows(QModelIndex(), row, row);
    // Moved out before the erase; erasing the slot while it still owned the character would
    // destroy it.
    std::unique_ptr<Character> c = std::move(characters[row]);
    characters.erase(characters.begin() + row);
    endRemoveRows();
    return c;
}

void characterModel::putCharacter(int row, std::unique_ptr<Character> character)
{
    if (!character)
        return;
    // Clamped: row 7 with 3 characters inserts at 3, the end.
    row = qBound(0, row, count());
    beginInsertRows(QModelIndex(), row, row);
    characters.insert(characters.begin() + row, std::move(character));
    endInsertRows();
}

void characterModel::setCharacterState(Character *c, const QMap<int, QString> &fields,
                                       const QList<CharacterInfo> &infos, const QColor &color)
{
    const int row = rowOf(c);
    if (row < 0)
        return;
    const QModelIndex parent = indexFromItem(c, 0);
    // When the count of infos changes, the child rows cannot be mapped one to one, so all of them
    // are removed and the new ones inserted. Example: 3 infos restored to 2 removes rows 0–2, then
    // inserts rows 0–1. With equal counts, one dataChanged over the two-column block is enough.
    if (c->infos.size() != infos.size()) {
        if (!c->infos.isEmpty()) {
            beginRemoveRows(parent, 0, c->infos.size() - 1);
            c->infos.clear();
            endRemoveRows();
        }
        if (!infos.isEmpty()) {
            beginInsertRows(parent, 0, infos.size() - 1);
            c->infos = infos;
            endInsertRows();
        }
    } else {
        c->infos = infos;
        if (!infos.isEmpty())
            emit dataChanged(index(0, 0, parent), index(infos.size() - 1, 1, parent));
    }
    c->setFields(fields);
    c->storeColor(color);
    // Fields and colour change no structure, so one dataChanged across every column of the row
    // refreshes them.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

Qt::ItemFlags characterModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractItemModel::flags(index);
    // Only info cells are flagged editable; setData does not check flags, so character cells still
    // accept it.
    if (index.isValid() && index.internalPointer())
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant characterModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal)
        return QVariant();
    // Sections 0 and 1 give the labels Name and Value; from 2 up, the member names are used, and a
    // section past the list yields an empty string.
    if (section == 0)
        return tr("Name");
    if (section == 1)
        return tr("Value");
    return characterMemberNames().value(section);
}

characterModel::Character *characterModel::character(int row) const
{
    if (row < 0 || row >= count())
        return nullptr;
    return characters[size_t(row)].get();
}

QString characterModel::name(int row) const
{
    const Character *c = character(row);
    return c ? c->name() : QString();
}

QIcon characterModel::icon(int row) const
{
    const Character *c = character(row);
    return c ? c->icon() : QIcon();
}

QString characterModel::ID(int row) const
{
    const Character *c = character(row);
    return c ? c->ID() : QString();
}

QString characterModel::importance(int row) const
{
    const Character *c = character(row);
    return c ? c->importance() : QString();
}

QList<characterModel::Character *> characterModel::list() const
{
    QList<Character *> result;
    for (const auto &c : characters)
        result << c.get();
    return result;
}

characterModel::Character *characterModel::getCharacterByID(const QVariant &ID) const
{
    // Null or invalid IDs never match, so an empty QVariant cannot find a character.
    if (ID.isNull() || !ID.isValid())
        return nullptr;
    // Compared as text: the number 12 matches the ID "12".
    const QString id = ID.toString();
    for (const auto &c : characters) {
        if (c->ID() == id)
            return c.get();
    }
    return nullptr;
}

QList<QList<characterModel::Character *>> characterModel::getCharactersByImportance() const
{
    // All three groups exist from the start, so callers can index 0–2 even when a group is empty.
    QList<QList<Character *>> groups{{}, {}, {}};
    for (const auto &c : characters) {
        const QString imp = c->importance();
        if (imp == QLatin1String("2"))
            groups[0] << c.get();
        else if (imp == QLatin1String("1"))
            groups[1] << c.get();
        else // "0", and anything unreadable, so that no character drops out of the lists
            groups[2] << c.get();
    }
    return groups;
}

characterModel::Character *characterModel::addCharacter(const QSet<int> &reserved)
{
    auto c = std::make_unique<Character>(this, tr("New character"));
    // Without reserved IDs, the character keeps whatever ID its constructor gave it.
    if (!reserved.isEmpty())
        c->assignUniqueID(reserved);
    const int row = count();
    beginInsertRows(QModelIndex(), row, row);
    characters.push_back(std::move(c));
    endInsertRows();
    // Recorded after endInsertRows, with the row the character now sits in; undo takes it back
    // from that row.
    if (changeRecorder *r = activeRecorder())
        r->record(std::make_unique<characterChange>(this, row, characters.back().get()));
    return characters.back().get();
}

void characterModel::removeCharacter(const QString &ID)
{
    Character *c = getCharacterByID(ID);
    if (!c)
        return;
    const int row = rowOf(c);
    // With a recorder, ownership passes to the change; without one, taken goes out of scope and
    // the character is destroyed.
    std::unique_ptr<Character> taken = takeCharacter(row);
    // Kept by the history, so that undo puts the very character back.
    if (changeRecorder *r = activeRecorder())
        r->record(std::make_unique<characterChange>(this, row, std::move(taken)));
}

void characterModel::addCharacterInfo(const QString &ID)
{
    addCharacterInfo(ID, QStringLiteral("Description"), QStringLiteral("Value"));
}

void characterModel::addCharacterInfo(const QString &ID, const QString &description, const QString &value)
{
    Character *c = getCharacterByID(ID);
    if (!c)
        return;
    // The new info goes at the end, so its child row is the current count.
    const int row = c->infos.size();
    recordValues(c, [&] {
        beginInsertRows(indexFromItem(c, 0), row, row);
        c->infos.append(CharacterInfo(c, description, value));
        endInsertRows();
    });
}

void characterModel::removeCharacterInfo(const QString &ID, const QList<int> &rows)
{
    Character *c = getCharacterByID(ID);
    if (!c)
        return;
    // Sorted from high to low and deduplicated, so each removal leaves the lower rows still
    // pointing at the same infos. Example: rows {1, 3, 1} become 3, 1; removing 3 first leaves row
    // 1 unchanged.
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end(), std::greater<int>());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    // Computed once, since removing infos does not move the character's own row.
    const QModelIndex parent = indexFromItem(c, 0);
    recordValues(c, [&] {
        for (int row : sorted) {
            // Rows out of range are skipped, not treated as an error.
            if (row < 0 || row >= c->infos.size())
                continue;
            beginRemoveRows(parent, row, row);
            c->infos.removeAt(row);
            endRemoveRows();
        }
    });
}
