#pragma once
// The importance of a character or plot: a slider from 0 to 2 with the
// label "Minor", "Secondary" or "Main", bound to one cell of the character
// or plot model. A move writes the value as text when it differs.

#include <QModelIndex>
#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QSlider;
class modelBinding;

class sldImportance : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString importance READ importance WRITE setValue NOTIFY importanceChanged USER true)
public:
    explicit sldImportance(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model);
    void setColumn(int column);
    // Binds one cell; an invalid index is ignored.
    void setCurrentModelIndex(const QModelIndex &index);
    void unbind();
    // A number or its text; empty counts as 0.
    void setValue(const QVariant &value);
    QString importance() const;
    QSlider *slider() const { return _slider; }
    QLabel *label() const { return _label; }

signals:
    void importanceChanged(const QString &importance);

private:
    void moved(int value);
    void updateFromModel();

    modelBinding *_binding;
    QSlider *_slider;
    QLabel *_label;
    int _lastValue = -1;
};
