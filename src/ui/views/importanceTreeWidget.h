#pragma once
// What the character and plot lists share: a tree widget that copies its
// model into three categories "Main", "Secondary" and "Minor" (importance 2,
// 1, 0), keeps a name filter and keeps the current entry, by ID, across
// every rebuild.

#include <QTreeWidget>

class importanceTreeWidget : public QTreeWidget
{
    Q_OBJECT
public:
    explicit importanceTreeWidget(QWidget *parent = nullptr);

    // Keeps the filter (matched in names, ignoring case) and rebuilds.
    void setFilter(const QString &text);
    QString filter() const { return _filter; }
    // The entry carrying this ID, at any level; null when none.
    QTreeWidgetItem *getItemByID(const QString &ID) const;

public slots:
    // Copies the model again.
    void updateItems();

protected:
    // Adds the entries of one category (0 main, 1 secondary, 2 minor).
    virtual void fillCategory(QTreeWidgetItem *category, int group) = 0;
    virtual bool hasModel() const = 0;
    bool matchesFilter(const QString &name) const;
    // Categories are headings: a double click does nothing on them.
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString _filter;
    QString _lastID;
};
