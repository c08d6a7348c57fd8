#pragma once
// The search dock's panel: a search field, the "Options" menu of the columns
// to search and case sensitivity, and the list of the items found (title,
// then the path in grey). Clicking a result asks for the item to be opened.
//
// Results carry IDs only, and are cleared whenever the project's models are
// replaced (on every open and close), so the list never points into an
// outline that has gone.

#include "core/models/projectModels.h"

#include <QMap>
#include <QString>
#include <QWidget>

class QAction;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class searchPanel : public QWidget
{
    Q_OBJECT
public:
    explicit searchPanel(QWidget *parent = nullptr);

    // The models to search from now on; the results of the others go.
    void setModels(const projectModels &models);

    // The options by key ("All", "Title"... and "CS"); kept for the
    // program's run, not stored.
    const QMap<QString, bool> &options() const { return _options; }
    // Sets an option as its menu entry would.
    void setOption(const QString &key, bool value);

    QLineEdit *searchField() const { return _text; }
    QListWidget *results() const { return _result; }
    QPushButton *optionsButton() const { return _btnOptions; }
    QAction *optionAction(const QString &key) const { return _optionActions.value(key); }

public slots:
    void search();
    void clearResults();

signals:
    // A result was clicked: show the item of this ID.
    void openRequested(const QString &ID);

private:
    void resultClicked(QListWidgetItem *item);

    projectModels _models;
    QMap<QString, bool> _options;
    QMap<QString, QAction *> _optionActions;
    QLineEdit *_text = nullptr;
    QPushButton *_btnOptions = nullptr;
    QListWidget *_result = nullptr;
};
