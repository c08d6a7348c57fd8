#pragma once
// The plots of the book. Top-level rows are plots (columns of the Plot
// enumeration); below a plot's `characters` cell hang the IDs of its
// characters, below its `steps` cell its steps (columns of PlotStep).
// The model works on indexes only: the plot panel passes its selection in.

#include <QList>
#include <QSet>
#include <QStandardItemModel>
#include <QStringList>
#include <QVariant>

#include <optional>

class plotModel : public QStandardItemModel
{
    Q_OBJECT
public:
    struct subPlot {
        QString ID;
        QString name;
        QString summary;
    };

    explicit plotModel(QObject *parent = nullptr);

    // Plot IDs in row order: main, secondary, minor.
    QList<QStringList> getPlotsByImportance() const;
    // Column 0 of the first plot whose ID equals, as text or as a number.
    QModelIndex getIndexFromID(const QVariant &ID) const;
    QString getPlotNameByID(const QVariant &ID) const;
    QString getPlotImportanceByRow(int row) const;
    std::optional<QList<subPlot>> getSubPlotsByID(const QVariant &ID) const;
    // A free ID among the rows under `parent`: plots for the invalid index,
    // steps for the index of a plot's `steps` cell.
    QString getUniqueID(const QModelIndex &parent = QModelIndex(), const QSet<int> &reserved = {}) const;

    // Returns column 0 of the new plot.
    // `reserved`: IDs the new plot must not take (named by references).
    QModelIndex addPlot(const QSet<int> &reserved = {});
    void removePlot(const QModelIndex &index);

    // The `steps` and `characters` cells of the plot an index belongs to
    // (any cell of the plot row, or anything below it).
    QModelIndex plotIndex(const QModelIndex &index) const;
    QModelIndex stepsIndex(const QModelIndex &plot) const;
    QModelIndex charactersIndex(const QModelIndex &plot) const;

    // Adds a step to the plot, after row `afterRow` of its steps, or last
    // when afterRow is -1. Returns column 0 of the new step, invalid if the
    // plot has no steps cell.
    QModelIndex addSubPlot(const QModelIndex &plot, int afterRow = -1);
    // Removes the given step rows (duplicates ignored) from under a steps cell.
    void removeSubPlots(const QModelIndex &steps, const QList<int> &rows);
    // Adds a character ID to the plot unless it is there already; true if added.
    bool addPlotPerso(const QModelIndex &plot, const QVariant &ID);
    // Removes a character entry (an index below a plot's characters cell).
    bool removePlotPerso(const QModelIndex &entry);
    QStringList plotCharacterIDs(const QModelIndex &plot) const;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool isStepMeta(const QModelIndex &index) const;
};
