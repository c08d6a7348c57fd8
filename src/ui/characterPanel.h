#pragma once
// The Characters page: the character list `lstCharacters` and the table of
// the current character's free-form details `tblPersoInfos`.

#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QAbstractItemView;
class QTableView;
class characterModel;
class characterTreeView;

class characterPanel : public QWidget
{
    Q_OBJECT
public:
    explicit characterPanel(QWidget *parent = nullptr);

    // Shows `model` (the open project's characters) in the list and the table.
    void setModel(characterModel *model);
    characterModel *model() const;
    characterTreeView *lstCharacters() const { return _list; }
    QTableView *tblPersoInfos() const { return _infos; }

    // ID of the current character; null without one.
    QString currentCharacterID() const;
    // Makes the character current; false if it is not listed.
    bool selectCharacter(const QString &ID);
    void addCharacterInfo(const QString &ID);
    // Removes the details whose rows are selected in the table.
    void removeCharacterInfo(const QString &ID);

public slots:
    // Shows the details of the current character.
    void changeCurrentCharacter();
    // Lays the table out: descriptions fitted, values stretched, no row header.
    void updatePersoInfoView();

private:
    QPointer<characterModel> _model;
    characterTreeView *_list = nullptr;
    QTableView *_infos = nullptr;
    QMetaObject::Connection _currentConnection;
};
