#pragma once
// A table of counted words or phrases for the frequency analyzer: the text
// and its count (a number, so that sorting by it is numeric). A list of a
// million phrases costs its entries, not two items per cell.

#include "core/text/frequencyAnalysis.h"

#include <QAbstractTableModel>

class frequencyModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // `textHeader` names the first column ("Word", "Phrases").
    frequencyModel(const QString &textHeader, QVector<frequencyAnalysis::entry> entries, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    QString _textHeader;
    QVector<frequencyAnalysis::entry> _entries;
};
