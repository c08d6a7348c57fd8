#pragma once
// The list of characters on the Characters page, grouped by importance, each
// with a swatch of its colour.

#include "ui/views/importanceTreeWidget.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

#include "core/models/characterModel.h"

class characterTreeView : public importanceTreeWidget
{
    Q_OBJECT
public:
    explicit characterTreeView(QWidget *parent = nullptr);

    // Copies `model` and follows its changes.
    void setCharactersModel(characterModel *model);

    // The current character's ID; null without one.
    QString currentCharacterID() const;
    // Null without a current character.
    characterModel::Character *currentCharacter() const;

public slots:
    void removeCharacter();
    // Asks for the current character's colour (a colour dialog on the main window).
    void choseCharacterColor();
    void addCharacterInfo();
    // Removes the current character's infos at these rows.
    void removeCharacterInfo(const QList<int> &rows);

protected:
    void fillCategory(QTreeWidgetItem *category, int group) override;
    bool hasModel() const override { return _model; }

private:
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    // Names and colours in place, without a rebuild.
    void updateNames();

    QPointer<characterModel> _model;
    QList<QMetaObject::Connection> _connections;
};
