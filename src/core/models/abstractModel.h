#pragma once
// Qt's item-model interface over a tree of abstractItems: unique IDs, the
// "application/xml" clipboard and drag-and-drop payload, insertion and removal.

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>
#include <QStringList>

class abstractItem;
class changeRecorder;

class abstractModel : public QAbstractItemModel
{
    Q_OBJECT
    friend class abstractItem;

public:
    explicit abstractModel(QObject *parent = nullptr);
    ~abstractModel() override;

    // Where an item stands: under `parent`, at `row`.
    struct itemPlace {
        abstractItem *item;
        abstractItem *parent;
        int row;
    };

    // Every change of the tree and of its items' values is handed to the
    // recorder, when there is one (the project's history).
    void setRecorder(changeRecorder *recorder);
    changeRecorder *recorder() const;

    // Invisible; its children are the top-level rows. Replaced by loadFromXML.
    abstractItem *rootItem = nullptr;
    // Every item taken out of the tree, kept alive (with its subtree) until
    // the model goes, because editors and views may still refer to it.
    QList<abstractItem *> removed;
    // True while rows are being removed.
    bool _removingRows = false;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    // Another column of the same item without going through its parent
    // (which looks the parent's row up among its siblings).
    QModelIndex sibling(int row, int column, const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    // Detached items decoded from a payload, owned by the caller; false when
    // the payload is refused. Items travelling inside a decoded folder are not
    // listed on their own.
    bool decodeMimeData(const QMimeData *data, QList<abstractItem *> &items) const;

    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // Moves rows among the folders, announced as a move: persistent indexes
    // (selections, expanded folders, open editors) follow the items.
    bool moveRows(const QModelIndex &sourceParent, int sourceRow, int count, const QModelIndex &destinationParent,
                  int destinationChild) override;
    // Moves the given items (the same objects, with their IDs) under a folder,
    // before `row` (-1: at the end), in the order given, as one layout change.
    // Items inside another listed item travel with it. False, and nothing
    // moved, when the target is not a folder or lies inside a moved item.
    bool moveItems(const QList<abstractItem *> &items, int row, const QModelIndex &parent);
    // Puts items of this tree where the places say, as one layout change;
    // each parent takes its items in the order of their rows. Undo and redo
    // of moves: the places are those the items had before or after.
    void placeItems(const QList<itemPlace> &places);

    // The item behind an index; the root for an invalid index.
    abstractItem *itemFromIndex(const QModelIndex &index) const;
    QModelIndex indexFromItem(abstractItem *item, int column = 0) const;
    // Null for an invalid index.
    QString ID(const QModelIndex &index) const;
    abstractItem *getItemByID(const QString &ID, const abstractItem *ignore = nullptr) const;
    QModelIndex getIndexByID(const QString &ID, int column = 0, const abstractItem *ignore = nullptr) const;
    QStringList findItemsContaining(const QString &text, const QList<int> &columns, bool caseSensitive = false) const;

    // The model takes the items; false (and the caller keeps them) under a text.
    bool insertItem(abstractItem *item, int row, const QModelIndex &parent = QModelIndex());
    bool insertItems(const QList<abstractItem *> &items, int row, const QModelIndex &parent = QModelIndex());
    bool appendItem(abstractItem *item, const QModelIndex &parent = QModelIndex());
    void removeIndex(const QModelIndex &index);
    void removeIndexes(const QModelIndexList &indexes);

    int maxLevel() const;
    QModelIndex indexFromPath(const QString &path) const;

    // The whole tree as a UTF-8 XML document.
    QByteArray saveToXML() const;
    // Replaces the tree by the one read from a file (or, with fromString, from
    // the text itself). False, and the model unchanged, when it cannot be read.
    bool loadFromXML(const QString &xml, bool fromString = false);

protected:
    // Copies decoded from `data`, detached, before they are inserted: a
    // model may fit them to its project (the outline maps their references).
    virtual void adaptCopies(const QMimeData *data, const QList<abstractItem *> &items);

private:
    // The recorder while it records (not replaying a change).
    changeRecorder *activeRecorder() const;
    QList<itemPlace> placesOf(const QList<abstractItem *> &items) const;
    void recordMove(const QList<itemPlace> &before);
    // After a layout change: each persistent index of `before` points at its
    // item's new place.
    void followPersistentIndexes(const QModelIndexList &before);

    QPointer<changeRecorder> _recorder;
};
