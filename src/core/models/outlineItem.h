#pragma once
// A folder or a text of the outline: its values by column, word counts and
// goals summed up the tree, the compile flag inherited from ancestors, earlier
// versions of its text, splitting, merging and search.

#include "core/models/abstractItem.h"

#include <QList>
#include <QString>
#include <QStringList>

struct projectModels;
struct revisionRule;

class outlineItem : public abstractItem
{
public:
    struct revision {
        qint64 timestamp = 0;
        QString text;
        // The text a restore replaced: never thinned away while the project
        // is open, so that the restore can be undone.
        bool pinned = false;
        bool operator==(const revision &o) const { return timestamp == o.timestamp && text == o.text; }
    };

    explicit outlineItem(abstractModel *model = nullptr, const QString &title = QString(),
                         const QString &type = QStringLiteral("folder"), const QString &xml = QString(),
                         abstractItem *parent = nullptr, const QString &ID = QString());

    QString name() const override;
    const QStringList &enumNames() const override;
    // The same names without an item (the Outline enumeration's members).
    static const QStringList &columnNames();
    const QList<int> &XMLExclude() const override;
    const QList<int> &XMLForce() const override;

    bool isText() const;
    bool isMD() const;
    bool isMMD() const;
    QString text() const;
    QString POV() const;
    QString status() const;
    QString label() const;
    QString customIcon() const;
    int wordCount() const;
    // Inclusion in the compiled manuscript, inherited from the ancestors.
    bool compile() const;
    void setCustomIcon(const QString &name);

    QVariant data(int column, int role = Qt::DisplayRole) const override;
    void setData(int column, const QVariant &value, int role = Qt::DisplayRole) override;
    void applyValues(const QHash<int, QVariant> &columns, const QVariant &more) override;
    void insertChild(int row, abstractItem *child) override;
    abstractItem *removeChild(int row) override;
    outlineItem *parentItem() const;
    outlineItem *childItem(int row) const;

    // Recounts this item from its text or its direct children, then its ancestors.
    void updateWordCount();
    QString stats() const;

    bool split(const QString &splitMark, bool recursive = true);
    bool splitAt(int position, int length = 0);
    void mergeWith(const QList<outlineItem *> &items, const QString &sep = QStringLiteral("\n\n"));

    QStringList findItemsByPOV(const QString &POV) const;
    // `models` null means the open project's (currentModels()).
    QStringList findItemsContaining(const QString &text, const QList<int> &columns,
                                    const projectModels *models = nullptr, bool caseSensitive = false,
                                    bool recursive = true) const;
    QStringList itemContains(const QString &text, const QList<int> &columns, const projectModels *models = nullptr,
                             bool caseSensitive = false) const;

    const QList<revision> &revisions() const { return _revisions; }
    void appendRevision(const QVariant &ts, const QString &text);
    void addRevision();
    void deleteRevision(qint64 ts);
    // The entry at `position` of revisions() only (several may share a second).
    bool deleteRevisionAt(int position);
    // Puts the text of the entry at `position` back. The text it replaces is
    // kept as a new revision whatever the settings say, and is not thinned.
    // False when there is no such entry.
    bool restoreRevision(int position);
    void clearAllRevisions();
    void cleanRevisions();
    // The entries kept by the thinning rules at time `now` (seconds since the epoch).
    static QList<revision> thinRevisions(const QList<revision> &revisions,
                                         const QList<revisionRule> &rules, qint64 now);

protected:
    abstractItem *createItem(abstractModel *model) const override;
    void toXMLProcessItem(xmlNode *node) const override;
    void setFromXMLProcessMore(const xmlNode *node) override;
    // The revisions: a value change records them with the columns.
    QVariant moreState() const override;
    bool sameMore(const QVariant &a, const QVariant &b) const override;
    bool computedColumn(int column) const override;

private:
    bool insertCopy(outlineItem *copy, int row);

    QList<revision> _revisions;
    // Set while a restore stores its text: the replaced text is already kept.
    bool _restoring = false;
};

Q_DECLARE_METATYPE(QList<outlineItem::revision>)
