/*
 * Implements one node of the story tree. Values sit in a QVector indexed by column, and each
 * parent owns its children and deletes them with itself. IDs stay unique through a registry kept
 * on the model's root item, which insertion fills and checkIDs rebuilds. Change signals go out
 * only for items hanging under the model's root. valueScope snapshots an item's values at the
 * outermost scope, and when that scope ends it hands the recorder an itemValueChange with just the
 * columns that differ. XML conversion uses libxml2 nodes and walks the whole subtree.
 */
#include "core/models/abstractItem.h"
#include "core/base/logging.h"

#include "core/base/enums.h"
#include "core/models/abstractModel.h"
#include "core/models/changeRecorder.h"
#include "core/models/itemValueChange.h"
#include "core/models/xmlUtils.h"

#include <QHash>

#include <algorithm>
#include <functional>

#include <cstdio>

// Inside a base constructor, virtual calls resolve to abstractItem's own versions. This
// constructor therefore suits only the base class, and derived classes use the deferredInit form
// and call initialise themselves.
abstractItem::abstractItem(abstractModel *model, const QString &title, const QString &type, const QString &xml,
                           abstractItem *parent, const QString &ID)
    : abstractItem(deferredInit{}, model, title, type)
{
    initialise(xml, parent, ID);
}

abstractItem::abstractItem(deferredInit, abstractModel *model, const QString &title, const QString &type)
    : _model(model)
{
    storeData(Abstract::title, title);
    storeData(Abstract::type, type);
}

// The order matters. The XML is read first. An explicit ID then overrides any ID from the XML.
// Attaching to the parent comes last, so the final ID is the one registered, and a subtree still
// without IDs gets numbered.
void abstractItem::initialise(const QString &xml, abstractItem *parent, const QString &ID)
{
    if (!xml.isEmpty())
        setFromXML(xml);
    if (!ID.isEmpty())
        storeData(Abstract::ID, ID);
    if (parent)
        parent->appendChild(this);
}

// The whole subtree goes too. A child taken out with removeChild is no longer in the list and
// survives.
abstractItem::~abstractItem()
{
    qDeleteAll(_childItems);
}

QString abstractItem::name() const
{
    return QStringLiteral("abstractItem");
}

const QStringList &abstractItem::enumNames() const
{
    static const QStringList names{QStringLiteral("title"), QStringLiteral("ID"), QStringLiteral("type")};
    return names;
}

const QList<int> &abstractItem::XMLExclude() const
{
    static const QList<int> none;
    return none;
}

const QList<int> &abstractItem::XMLForce() const
{
    static const QList<int> none;
    return none;
}

abstractItem *abstractItem::createItem(abstractModel *model) const
{
    return new abstractItem(model);
}

// Values

bool abstractItem::hasData(int column) const
{
    // A negative column, a column beyond the vector, or a stored invalid QVariant all count as
    // unset.
    return column >= 0 && column < _data.size() && _data.at(column).isValid();
}

QVariant abstractItem::storedData(int column) const
{
    return hasData(column) ? _data.at(column) : QVariant();
}

// Growing fills the gaps with invalid QVariants. For example, storing column 5 in a vector of 3
// resizes it to 6 and leaves columns 3 and 4 unset. Negative columns are dropped without notice.
void abstractItem::storeData(int column, const QVariant &value)
{
    if (column < 0)
        return;
    if (column >= _data.size())
        _data.resize(column + 1);
    _data[column] = value;
}

QVariant abstractItem::data(int column, int role) const
{
    // Other roles such as decoration or tooltip get nothing from the base class.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return QVariant();
    // An unset column reads as an empty string rather than an invalid QVariant, so views and
    // toXMLNode see text.
    return hasData(column) ? _data.at(column) : QVariant(QStringLiteral(""));
}

void abstractItem::setData(int column, const QVariant &value, int role)
{
    // The role is ignored. The scope sees the value before and after storeData and records the
    // difference when its item is the outermost one in scope.
    Q_UNUSED(role)
    const valueScope scope(this);
    storeData(column, value);
    emitDataChanged({column});
}

void abstractItem::applyValues(const QHash<int, QVariant> &columns, const QVariant &more)
{
    // The base class has no further state to restore. No valueScope is opened here, so putting
    // values back records nothing.
    Q_UNUSED(more)
    for (auto it = columns.begin(); it != columns.end(); ++it)
        storeData(it.key(), it.value());
    emitDataChanged(columns.keys());
}

abstractItem::valueScope::valueScope(abstractItem *item)
    : _item(item)
{
    // The counter goes up even for scopes that stay inactive, so a nested scope never snapshots.
    // Only the first one on an item compares the whole span.
    if (_item->_valueScopes++ > 0)
        return;
    const abstractModel *m = _item->_model;
    if (!m || !m->recorder() || !m->recorder()->isRecording() || !_item->attachedToModelRoot())
        return;
    _active = true;
    // The snapshot is a QVector copy, which Qt shares implicitly until the item writes, so it
    // costs little.
    _data = _item->_data;
    _more = _item->moreState();
}

abstractItem::valueScope::~valueScope()
{
    // The decrement is done before the early return, so an inactive scope still balances the
    // counter.
    --_item->_valueScopes;
    if (!_active)
        return;
    const abstractModel *m = _item->_model;
    changeRecorder *recorder = m ? m->recorder() : nullptr;
    // Recording may have stopped while the scope was open, and then nothing is handed over.
    if (!recorder || !recorder->isRecording())
        return;
    itemValueChange::values before;
    itemValueChange::values after;
    const QVector<QVariant> &now = _item->_data;
    // The longer of the two vectors is walked, and a column missing on one side counts as invalid.
    // For example, a column set for the first time shows up as invalid before and the value after.
    const int n = std::max(_data.size(), now.size());
    for (int col = 0; col < n; ++col) {
        if (_item->computedColumn(col))
            continue;
        const QVariant old = col < _data.size() ? _data.at(col) : QVariant();
        const QVariant current = col < now.size() ? now.at(col) : QVariant();
        // A change of validity counts even when the two variants compare equal.
        if (old.isValid() != current.isValid() || old != current) {
            before.columns.insert(col, old);
            after.columns.insert(col, current);
        }
    }
    const QVariant more = _item->moreState();
    if (!_item->sameMore(_more, more)) {
        before.more = _more;
        after.more = more;
    }
    // An untouched item records nothing, so setting a column to its current value leaves no entry.
    if (before.columns.isEmpty() && !before.more.isValid())
        return;
    recorder->record(std::make_unique<itemValueChange>(_item, std::move(before), std::move(after)));
}

QString abstractItem::title() const
{
    // An unset title reads as an empty string, while an unset ID reads as a null QString.
    return hasData(Abstract::title) ? _data.at(Abstract::title).toString() : QStringLiteral("");
}

QString abstractItem::ID() const
{
    return hasData(Abstract::ID) ? _data.at(Abstract::ID).toString() : QString();
}

QString abstractItem::type() const
{
    return storedData(Abstract::type).toString();
}

bool abstractItem::isFolder() const
{
    return type() == QLatin1String("folder");
}

int abstractItem::columnCount() const
{
    return enumNames().size();
}

// Tree

abstractItem *abstractItem::child(int row) const
{
    return row >= 0 && row < _childItems.size() ? _childItems.at(row) : nullptr;
}

int abstractItem::childCount() const
{
    return _childItems.size();
}

int abstractItem::childCountRecursive() const
{
    int n = _childItems.size();
    for (const abstractItem *c : _childItems)
        n += c->childCountRecursive();
    return n;
}

int abstractItem::row() const
{
    if (!_parent)
        return -1;
    // Views ask for the rows of parents all the time: the last answer is
    // checked first, so a folder of a thousand siblings is not searched each time.
    const QList<abstractItem *> &siblings = _parent->_childItems;
    // The hint is checked against the current list, so after an insertion or removal shifts rows,
    // a stale hint only costs one search.
    if (_rowHint >= 0 && _rowHint < siblings.size() && siblings.at(_rowHint) == this)
        return _rowHint;
    // indexOf gives -1 when the item is missing from its parent's list, and that -1 is then cached
    // and returned.
    _rowHint = siblings.indexOf(const_cast<abstractItem *>(this));
    return _rowHint;
}

QList<abstractItem *> abstractItem::siblings() const
{
    return _parent ? _parent->_childItems : QList<abstractItem *>();
}

void abstractItem::appendChild(abstractItem *child)
{
    insertChild(_childItems.size(), child);
}

void abstractItem::insertChild(int row, abstractItem *child)
{
    if (!child)
        return;
    // An out-of-range row is clamped. Row 10 among 3 children inserts at 3, and row -2 inserts at
    // 0.
    row = qBound(0, row, _childItems.size());
    _childItems.insert(row, child);
    child->_parent = this;
    // The whole subtree takes the new parent's model.
    child->setModel(_model);
    // Without a model root there is no registry, so IDs stay as they are until a later insertion
    // or checkIDs.
    if (_model && _model->rootItem) {
        // IDs already carried by the new subtree are recorded first, so that
        // numbering the items without one can never hand out an ID in use.
        _model->rootItem->registerIDs(child);
        numberMissingIDs(child);
    }
}

abstractItem *abstractItem::removeChild(int row)
{
    if (row < 0 || row >= _childItems.size())
        return nullptr;
    // The root's ID registry is not shrunk, so the IDs of the removed subtree stay reserved and
    // findUniqueID will not hand them out again.
    abstractItem *child = _childItems.takeAt(row);
    child->_parent = nullptr;
    child->setModel(nullptr);
    return child;
}

void abstractItem::setModel(abstractModel *model)
{
    _model = model;
    for (abstractItem *c : qAsConst(_childItems))
        c->setModel(model);
}

QModelIndex abstractItem::index(int column) const
{
    return _model ? _model->indexFromItem(const_cast<abstractItem *>(this), column) : QModelIndex();
}

QString abstractItem::path() const
{
    QStringList titles;
    // The top ancestor's title is left out unless it is this item itself. A scene "S" in chapter
    // "C" under the root gives "C > S", and the root alone gives its own title.
    for (const abstractItem *p = this; p && (p == this || p->_parent); p = p->_parent)
        titles.prepend(p->title());
    return titles.join(QStringLiteral(" > "));
}

QList<QPair<QString, QString>> abstractItem::pathID() const
{
    QList<QPair<QString, QString>> pairs;
    for (const abstractItem *p = this; p && (p == this || p->_parent); p = p->_parent)
        pairs.prepend({p->ID(), p->title()});
    return pairs;
}

int abstractItem::level() const
{
    // The root is -1, its children are 0 and their children 1.
    return _parent ? _parent->level() + 1 : -1;
}

abstractItem *abstractItem::copy() const
{
    // The copy goes through XML: the subtree is serialised to a node owned by a temporary document
    // and read back as a new detached item. A null model means nothing is registered.
    xmlNode *node = toXMLNode();
    const xmlUtils::docPtr doc = xmlUtils::newDocument(node);
    abstractItem *item = createFromXMLNode(node, nullptr);
    // Only the top item's ID is cleared. The descendants keep the IDs read from the XML.
    item->storeData(Abstract::ID, QVariant());
    // A copy has never been written by project storage: a recorded path would
    // make the next save treat the original's file as the copy's.
    std::function<void(abstractItem *)> forget = [&](abstractItem *i) {
        i->_lastPath.clear();
        for (abstractItem *c : qAsConst(i->_childItems))
            forget(c);
    };
    forget(item);
    return item;
}

// IDs

void abstractItem::registerID(const QString &ID)
{
    // Empty and already known IDs are ignored, so _IDs keeps each ID once, in order of first
    // registration.
    if (ID.isEmpty() || _IDSet.contains(ID))
        return;
    _IDSet.insert(ID);
    _IDs.append(ID);
}

void abstractItem::registerIDs(const abstractItem *item)
{
    // Recurses through every descendant, so a whole inserted subtree is reserved before
    // numberMissingIDs runs.
    registerID(item->ID());
    for (const abstractItem *c : item->_childItems)
        registerIDs(c);
}

void abstractItem::numberMissingIDs(abstractItem *item)
{
    // Only items without any ID are numbered, and items that already carry an ID keep it.
    if (item->ID().isEmpty())
        item->getUniqueID();
    for (abstractItem *c : qAsConst(item->_childItems))
        numberMissingIDs(c);
}

QString abstractItem::findUniqueID()
{
    // The list only grows between two rebuilds, so the smallest free number
    // never goes down and the search can resume where it stopped.
    while (_IDSet.contains(QString::number(_nextFreeID)))
        ++_nextFreeID;
    // For example, with {0, 1, 2, 5} registered and _nextFreeID at 1, calls return "3", then "4",
    // then skip 5 and return "6". Each result is registered at once.
    const QString ID = QString::number(_nextFreeID++);
    registerID(ID);
    return ID;
}

void abstractItem::getUniqueID()
{
    // A detached item gets no ID and stays empty until it is inserted into a model's tree.
    if (!_model || !_model->rootItem)
        return;
    // The number always comes from the root's registry, whichever item asks.
    storeData(Abstract::ID, _model->rootItem->findUniqueID());
}

QStringList abstractItem::listAllIDs() const
{
    QStringList IDs;
    // The walk is pre-order, each item before its children, and duplicates are kept so checkIDs
    // can count them.
    const QString own = ID();
    if (!own.isEmpty())
        IDs << own;
    for (const abstractItem *c : _childItems)
        IDs << c->listAllIDs();
    return IDs;
}

void abstractItem::checkIDs()
{
    // Rebuilds the registry from the tree as it stands, with "0" reserved for the root.
    const QStringList all = listAllIDs();
    _IDs = QStringList{QStringLiteral("0")};
    _IDSet = QSet<QString>{QStringLiteral("0")};
    _nextFreeID = 1;
    QHash<QString, int> seen;
    QStringList duplicates;
    for (const QString &ID : all) {
        registerID(ID);
        // Items numbered "0" are renumbered below, so they are no duplicates of the root.
        if (ID != QLatin1String("0") && ++seen[ID] == 2)
            duplicates << ID;
    }
    // Duplicates are only reported, and both items keep the shared ID.
    if (!duplicates.isEmpty()) {
        qCWarning(lcModels).noquote() << "WARNING ! There are some items with same IDs:"
                                      << duplicates.join(QStringLiteral(", "));
    }
    // Only descendants are visited, so the root keeps "0". A child that is empty or "0" gets a
    // fresh number. For example, children with IDs "3", "", "0" and "3" log "3" and get "3", "1",
    // "2" and "3".
    std::function<void(abstractItem *)> renumber = [&](abstractItem *item) {
        for (abstractItem *c : qAsConst(item->_childItems)) {
            const QString ID = c->ID();
            if (ID.isEmpty() || ID == QLatin1String("0"))
                c->storeData(Abstract::ID, findUniqueID());
            renumber(c);
        }
    };
    renumber(this);
}

// Change notification

bool abstractItem::attachedToModelRoot() const
{
    // The root itself counts as detached, so changes to the root send no signals. So does any item
    // whose topmost ancestor is not the model's root, even with _model set.
    if (!_model || !_model->rootItem || this == _model->rootItem)
        return false;
    const abstractItem *top = this;
    while (top->_parent)
        top = top->_parent;
    return top == _model->rootItem;
}

void abstractItem::emitDataChanged(const QList<int> &cols, bool recursive)
{
    if (!attachedToModelRoot())
        return;
    const int last = columnCount() - 1;
    std::function<void(abstractItem *, int)> emitFor = [&](abstractItem *item, int row) {
        if (cols.isEmpty()) {
            // An empty column list means the whole row, from column 0 to the last column of the
            // enumeration, in one signal.
            emit _model->dataChanged(_model->createIndex(row, 0, item), _model->createIndex(row, last, item));
        } else {
            for (int c : cols) {
                const QModelIndex i = _model->createIndex(row, c, item);
                emit _model->dataChanged(i, i);
            }
        }
        if (recursive) {
            // Children are reported with their own rows, which equal their positions in the list.
            for (int r = 0; r < item->_childItems.size(); ++r)
                emitFor(item->_childItems.at(r), r);
        }
    };
    emitFor(this, row());
}

// XML

xmlNode *abstractItem::toXMLNode() const
{
    // The caller owns the returned node, or the document it is added to does. The element name
    // comes from the class's name().
    xmlNode *node = xmlNewNode(nullptr, BAD_CAST name().toUtf8().constData());
    const QStringList &names = enumNames();
    for (int col = 0; col < names.size(); ++col) {
        if (XMLExclude().contains(col))
            continue;
        // Values go through data(), so unset columns read as empty and are skipped unless the
        // class forces them.
        const QString value = data(col, Qt::DisplayRole).toString();
        if (!value.isEmpty() || XMLForce().contains(col))
            xmlUtils::setAttribute(node, names.at(col).toUtf8().constData(), value);
    }
    // The stored path is passed on for every item, whatever its value.
    xmlUtils::setAttribute(node, "lastPath", _lastPath);
    // The class hook runs before the children are added, so anything it adds comes ahead of the
    // child elements.
    toXMLProcessItem(node);
    for (const abstractItem *c : _childItems)
        xmlAddChild(node, c->toXMLNode());
    return node;
}

void abstractItem::toXMLProcessItem(xmlNode *) const
{
}

QString abstractItem::toXML() const
{
    xmlNode *node = toXMLNode();
    const xmlUtils::docPtr doc = xmlUtils::newDocument(node);
    return xmlUtils::compact(doc.get(), node);
}

// Reads the values through setData, so on an item attached to a model each attribute is scoped and
// signalled. On a detached item they are only stored.
void abstractItem::setFromXMLNode(const xmlNode *node)
{
    const QStringList &names = enumNames();
    for (int col = 0; col < names.size(); ++col) {
        const QByteArray attr = names.at(col).toUtf8();
        if (xmlUtils::hasAttribute(node, attr.constData()))
            setData(col, xmlUtils::attribute(node, attr.constData()));
    }
    // A missing lastPath attribute leaves the current path untouched.
    if (xmlUtils::hasAttribute(node, "lastPath"))
        _lastPath = xmlUtils::attribute(node, "lastPath");
    setFromXMLProcessMore(node);
    const QByteArray tag = name().toUtf8();
    // Only elements with this class's tag become children. Other elements, such as those a derived
    // class writes in toXMLProcessItem, are left to setFromXMLProcessMore.
    for (const xmlNode *c = node->children; c; c = c->next) {
        if (xmlUtils::isElement(c, tag.constData()))
            appendChild(createFromXMLNode(c, _model));
    }
}

void abstractItem::setFromXMLProcessMore(const xmlNode *)
{
}

bool abstractItem::setFromXML(const QString &xml)
{
    const xmlUtils::docPtr doc = xmlUtils::parse(xml.toUtf8(), true);
    // Nothing is read when parsing fails, so the item keeps its current values and children.
    if (!doc)
        return false;
    setFromXMLNode(xmlDocGetRootElement(doc.get()));
    return true;
}

abstractItem *abstractItem::createFromXMLNode(const xmlNode *node, abstractModel *model) const
{
    // createItem is virtual, so the new item has the class of the item asked, not necessarily
    // abstractItem.
    abstractItem *item = createItem(model);
    item->setFromXMLNode(node);
    return item;
}
