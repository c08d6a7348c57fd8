#pragma once
// The characters of the book as a two-level model: characters are the
// top-level rows (one column per member of the Character enumeration) and each
// character's free infos are its child rows, in two columns.

#include <QAbstractItemModel>
#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QVariant>

#include <memory>
#include <vector>

#include <functional>

class CharacterInfo;
class changeRecorder;

class characterModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    // Nested because the column enumeration already takes the name
    // `Character` at namespace scope.
    class Character;

    explicit characterModel(QObject *parent = nullptr);
    ~characterModel() override;

    // Qt item-model interface.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QModelIndex indexFromItem(const Character *character, int column = 0) const;
    // The character an index points to (the owner for an info cell), or null.
    Character *characterFromIndex(const QModelIndex &index) const;

    Character *character(int row) const;
    QString name(int row) const;
    QIcon icon(int row) const;
    QString ID(int row) const;
    QString importance(int row) const;
    int count() const { return int(characters.size()); }
    // Row order, that is the order of addition.
    QList<Character *> list() const;

    // A number finds the character whose ID is its decimal form.
    Character *getCharacterByID(const QVariant &ID) const;
    // Main (importance 2), secondary (1) and minor (0), in row order each.
    QList<QList<Character *>> getCharactersByImportance() const;

    // A new character; its ID is none in use and none of `reserved` (the
    // IDs that references of the project still name).
    Character *addCharacter(const QSet<int> &reserved = {});
    void removeCharacter(const QString &ID);
    // Appends the default "Description"/"Value" pair; the window refreshes
    // its infos table afterwards.
    void addCharacterInfo(const QString &ID);
    // For storage: appends a stored info, announced as a child row.
    void addCharacterInfo(const QString &ID, const QString &description, const QString &value);
    // Removes the infos at the given rows (duplicates ignored), highest row first.
    void removeCharacterInfo(const QString &ID, const QList<int> &rows);

    // Every change of the characters is handed to the recorder, when there
    // is one (the project's history).
    void setRecorder(changeRecorder *recorder);
    changeRecorder *recorder() const;

private:
    friend class Character;
    friend class characterChange;
    // The recorder while it records.
    changeRecorder *activeRecorder() const;
    // Runs `change` on `c` and records its fields, infos and colour before
    // and after, when they differ.
    void recordValues(Character *c, const std::function<void()> &change);
    // For undo and redo: a character out of the model and back, and the
    // values of one character.
    std::unique_ptr<Character> takeCharacter(int row);
    void putCharacter(int row, std::unique_ptr<Character> character);
    void setCharacterState(Character *c, const QMap<int, QString> &fields, const QList<CharacterInfo> &infos,
                           const QColor &color);

    QPointer<changeRecorder> _recorder;
    int rowOf(const Character *character) const;

    std::vector<std::unique_ptr<Character>> characters;
};
