#pragma once
// One node of the story tree under the outline: identity, values by column,
// children, paths and the XML form. outlineItem is the concrete node class.

#include <QHash>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <libxml/tree.h>

class abstractModel;

class abstractItem
{
public:
    explicit abstractItem(abstractModel *model = nullptr, const QString &title = QString(),
                          const QString &type = QStringLiteral("abstract"), const QString &xml = QString(),
                          abstractItem *parent = nullptr, const QString &ID = QString());
    virtual ~abstractItem();
    abstractItem(const abstractItem &) = delete;
    abstractItem &operator=(const abstractItem &) = delete;

    // Per class: the XML element name, the member names of the column
    // enumeration (in column order), columns never written to XML and columns
    // written even when empty.
    virtual QString name() const;
    virtual const QStringList &enumNames() const;
    virtual const QList<int> &XMLExclude() const;
    virtual const QList<int> &XMLForce() const;

    virtual QVariant data(int column, int role = Qt::DisplayRole) const;
    // The stored values by column (unset columns invalid). A copy shares
    // them until either side changes: a save takes it as its snapshot.
    const QVector<QVariant> &storedValues() const { return _data; }
    virtual void setData(int column, const QVariant &value, int role = Qt::DisplayRole);
    // Puts recorded values back (undo and redo of a value change): the
    // columns given and, when valid, the class's further state (moreState);
    // views are told, nothing is recorded.
    virtual void applyValues(const QHash<int, QVariant> &columns, const QVariant &more);
    QString title() const;
    QString ID() const;
    QString type() const;
    bool isFolder() const;
    int columnCount() const;

    abstractItem *child(int row) const;
    int childCount() const;
    const QList<abstractItem *> &children() const { return _childItems; }
    int childCountRecursive() const;
    // Position among the parent's children; -1 without parent.
    int row() const;
    abstractItem *parent() const { return _parent; }
    QList<abstractItem *> siblings() const;
    void appendChild(abstractItem *child);
    virtual void insertChild(int row, abstractItem *child);
    // Detaches the child (its parent and model become null) and hands it to the caller.
    virtual abstractItem *removeChild(int row);
    void setModel(abstractModel *model);
    abstractModel *model() const { return _model; }
    QModelIndex index(int column = 0) const;
    QString path() const;
    QList<QPair<QString, QString>> pathID() const;
    int level() const;
    // A detached item of the same class with this item's values and children;
    // its own ID is cleared so that insertion numbers it.
    abstractItem *copy() const;

    void getUniqueID();
    void checkIDs();
    QStringList listAllIDs() const;
    QString findUniqueID();
    const QStringList &IDs() const { return _IDs; }

    void emitDataChanged(const QList<int> &cols = QList<int>(), bool recursive = false);

    QString toXML() const;
    // False (and nothing read) when the text is not well-formed.
    bool setFromXML(const QString &xml);
    // The element of this item and its descendants; owned by the caller.
    xmlNode *toXMLNode() const;
    void setFromXMLNode(const xmlNode *node);
    // A new detached item of the same class read from an element.
    abstractItem *createFromXMLNode(const xmlNode *node, abstractModel *model) const;

    // Relative path under which project storage last wrote the item.
    QString _lastPath;

protected:
    // Hands the model's recorder what changed in this item's stored values
    // (and further state) between its creation and its end, if anything did.
    // Only the outermost scope on an item records; an item outside its
    // model's tree records nothing.
    class valueScope
    {
    public:
        explicit valueScope(abstractItem *item);
        ~valueScope();
        valueScope(const valueScope &) = delete;
        valueScope &operator=(const valueScope &) = delete;

    private:
        abstractItem *_item;
        bool _active = false;
        QVector<QVariant> _data;
        QVariant _more;
    };

    // State a value change records beyond the columns (an outline item's
    // revisions); invalid when the class has none.
    virtual QVariant moreState() const { return QVariant(); }
    virtual bool sameMore(const QVariant &a, const QVariant &b) const
    {
        Q_UNUSED(a)
        Q_UNUSED(b)
        return true;
    }
    // Columns computed from others: never recorded, recomputed on undo.
    virtual bool computedColumn(int column) const
    {
        Q_UNUSED(column)
        return false;
    }

    struct deferredInit {};
    // For derived classes, whose constructors read the XML themselves once
    // their own virtual functions are in place.
    abstractItem(deferredInit, abstractModel *model, const QString &title, const QString &type);
    void initialise(const QString &xml, abstractItem *parent, const QString &ID);
    // A new empty item of the same class.
    virtual abstractItem *createItem(abstractModel *model) const;
    virtual void toXMLProcessItem(xmlNode *node) const;
    virtual void setFromXMLProcessMore(const xmlNode *node);

    bool hasData(int column) const;
    QVariant storedData(int column) const;
    // Stores without telling anyone.
    void storeData(int column, const QVariant &value);

private:
    bool attachedToModelRoot() const;
    void registerID(const QString &ID);
    void registerIDs(const abstractItem *item);
    void numberMissingIDs(abstractItem *item);

    QVector<QVariant> _data;
    QList<abstractItem *> _childItems;
    abstractItem *_parent = nullptr;
    // Where row() last found this item among its siblings.
    mutable int _rowHint = -1;
    abstractModel *_model = nullptr;
    // Only the root's list is used.
    QStringList _IDs{QStringLiteral("0")};
    QSet<QString> _IDSet{QStringLiteral("0")};
    qint64 _nextFreeID = 1;
    // Open valueScopes on this item.
    int _valueScopes = 0;
};
