#pragma once
// The General page (TabInfos): "Book information" (title, subtitle, series,
// volume, genre, licence) and "Author" (name, email), bound to row 0 of
// the project's flat data.

#include <QList>
#include <QWidget>

class QStandardItemModel;
class flatDataBinding;
class lineEditView;

class generalPage : public QWidget
{
    Q_OBJECT
public:
    explicit generalPage(QWidget *parent = nullptr);

    void setModel(QStandardItemModel *flatData);
    // The eight fields in column order.
    const QList<lineEditView *> &fields() const { return _fields; }

private:
    QList<lineEditView *> _fields;
    flatDataBinding *_binding;
};
