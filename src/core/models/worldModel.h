#pragma once
// The world-building notes: a free tree of entries, one row of five cells
// (columns of the World enumeration) each; top-level entries are categories.
// The model follows the world tree's selection through its selection model,
// which the window hands in, so it needs no widget.

#include <QItemSelectionModel>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStandardItemModel>

class worldModel : public QStandardItemModel
{
    Q_OBJECT
public:
    static const QString mimeType;

    // One entry of a ready-made set, with the entries to add below it.
    struct dataSetEntry {
        QString name;
        QList<dataSetEntry> children;
    };
    struct dataSet {
        QString name;
        QList<dataSetEntry> entries;
    };
    struct entryInfo {
        QString name;
        QString ID;
        QString path;
    };

    explicit worldModel(QObject *parent = nullptr);

    // The selection of the world tree; null selection model means nothing
    // is ever selected.
    void setSelectionModel(QItemSelectionModel *selection);
    QItemSelectionModel *selectionModel() const { return _selection; }
    QModelIndex selectedIndex() const;
    QStandardItem *selectedItem() const;
    QModelIndexList selectedIndexes() const;

    QString ID(const QModelIndex &index) const;
    QString name(const QModelIndex &index) const;
    QString description(const QModelIndex &index) const;
    QString passion(const QModelIndex &index) const;
    QString conflict(const QModelIndex &index) const;
    QString itemID(const QStandardItem *item) const;
    QList<QStandardItem *> children(const QStandardItem *item) const;

    // Every entry with a name and an ID, in pre-order.
    QList<entryInfo> listAll() const;
    QStandardItem *itemByID(const QString &ID) const;
    QModelIndex indexByID(const QString &ID) const;
    // Names of the ancestors, top-level first; empty for a category.
    QString path(const QStandardItem *item) const;

    // Appends a new entry under `parent` (the selected entry, or the top level,
    // when null). An empty title gives "New item". Returns the name item.
    // `reserved`: IDs the entry must not take (named by references).
    QStandardItem *addItem(const QString &title = QString(), QStandardItem *parent = nullptr,
                           const QSet<int> &reserved = {});
    QString getUniqueID(const QSet<int> &reserved = {}) const;
    // Removes every selected entry with its descendants.
    void removeItem();

    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    Qt::DropActions supportedDropActions() const override;

    static QList<dataSet> dataSets();
    // Adds the ready-made set of that name under the selected entry (or at
    // the top level); false if there is no such set.
    bool setEmptyData(const QString &setName);

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QString cell(const QModelIndex &index, int column) const;
    QList<QStandardItem *> copyRow(QStandardItem *parent, int row, const QSet<QPair<QStandardItem *, int>> &skip) const;
    void addEntries(const QList<dataSetEntry> &entries, QStandardItem *parent);
    int level(const QModelIndex &index) const;

    QPointer<QItemSelectionModel> _selection;
};
