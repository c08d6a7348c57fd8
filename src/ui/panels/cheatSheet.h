#pragma once
// The cheat sheet dock: the writer types part of a name and picks anything
// of the project (characters, texts, plots, world entries) from a list; the
// view below shows what is known about it, with links to open it.
//
// The catalogue is read again 500 ms after the last change of a name, an
// importance or a path (a burst of edits reads it once); changes of other
// columns (the text typed in the editor) do not count, and while the dock is
// hidden nothing is read until it shows again.

#include "core/models/referenceCatalogue.h"

#include <QList>
#include <QMetaObject>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTextBrowser;
class QTimer;
struct projectModels;

class cheatSheet : public QWidget
{
    Q_OBJECT
public:
    explicit cheatSheet(QWidget *parent = nullptr);

    // Reads the models of the open project and follows their changes.
    void setModels(const projectModels &models);
    QLineEdit *filter() const { return _filter; }
    QPushButton *pinButton() const { return _pin; }
    QListWidget *list() const { return _list; }
    QTextBrowser *view() const { return _view; }
    QTimer *refreshTimer() const { return _timer; }
    // How many times the catalogue was read; for tests of the merging.
    int fillCount() const { return _fills; }

    static constexpr int referenceRole = Qt::UserRole;
    static constexpr int noteRole = Qt::UserRole + 1;

public slots:
    // Reads the catalogue, then rebuilds the list.
    void fillData();
    // The list after the filter text.
    void updateListFromData();
    // Shows the information of the current row's reference.
    void showInfos();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void scheduleFill();
    void watchColumns(QObject *model, const QList<int> &columns);

    QLineEdit *_filter;
    QPushButton *_pin;
    QListWidget *_list;
    QTextBrowser *_view;
    QTimer *_timer;
    const projectModels *_models = nullptr;
    QList<referenceCatalogue::category> _data;
    QList<QMetaObject::Connection> _connections;
    bool _stale = false;
    int _fills = 0;
};
