#pragma once
// The popup through which a reference to a story item is inserted: a filter
// line above the characters, texts, plots and world entries of the project,
// grouped under headings. Choosing an entry emits its reference text.

#include "core/models/referenceCatalogue.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;

class completer : public QWidget
{
    Q_OBJECT
public:
    // Where the entries come from; by default the open project's catalogue.
    using dataSource = std::function<QList<referenceCatalogue::category>()>;

    explicit completer(QWidget *parent = nullptr);

    void setDataSource(dataSource source) { _source = std::move(source); }
    // Shows the popup with `completion` as the filter.
    void popup(const QString &completion = QString());

    QLineEdit *filterLine() const { return text; }
    QListWidget *entryList() const { return list; }

    // Item roles: the reference text, then the extra text.
    static constexpr int ReferenceRole = Qt::UserRole;
    static constexpr int ExtraRole = Qt::UserRole + 1;

public slots:
    // Emits the current entry's reference (nothing for a heading or an empty
    // list) and hides the popup.
    void submit();
    void updateListFromData();

signals:
    void activated(const QString &reference);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *text = nullptr;
    QListWidget *list = nullptr;
    dataSource _source;
    QList<referenceCatalogue::category> _data;
};
