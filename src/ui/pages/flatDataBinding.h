#pragma once
// The fields of the General, Summary and Plots pages bound to cells of the
// project's flat data (row 0 the book and author, row 1 the summaries). A
// project made in memory (a template) gets its rows after the pages were
// given its models, so the fields bind again whenever rows or columns appear
// or the model is reset; a cell that does not exist leaves its field empty
// and disabled, never showing or taking the text of another project.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QStandardItemModel;
class lineEditView;
class textEditView;

class flatDataBinding : public QObject
{
    Q_OBJECT
public:
    explicit flatDataBinding(QObject *parent = nullptr);

    // Each field shows the cell of `row` in its own column.
    void addField(lineEditView *field, int row);
    void addField(textEditView *field, int row);
    void setModel(QStandardItemModel *flatData);
    // Binds every field to its cell as the model is now.
    void bindAll();

private:
    struct lineField {
        QPointer<lineEditView> field;
        int row;
    };
    struct textField {
        QPointer<textEditView> field;
        int row;
    };

    QPointer<QStandardItemModel> _model;
    QList<lineField> _lines;
    QList<textField> _texts;
    QList<QMetaObject::Connection> _connections;
};
