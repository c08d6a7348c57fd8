#pragma once
// The Characters page: the character list `lstCharacters` with its filter
// and add / remove buttons, and the tabs `tabPersos` of the current
// character: "Basic info" (name, importance, colour, motivation, goal,
// conflict, epiphany), "Summary" (one sentence, one paragraph, full),
// "Notes", and "Detailed info" (the free-form table `tblPersoInfos`).

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class characterModel;
class characterTreeView;
class lineEditView;
class sldImportance;
class textEditView;
struct projectModels;

class characterPanel : public QWidget
{
    Q_OBJECT
public:
    explicit characterPanel(QWidget *parent = nullptr);

    // Shows the open project's characters; the other models are those a
    // removal clears its references from.
    void setModels(const projectModels &models);
    characterModel *model() const;
    characterTreeView *lstCharacters() const { return _list; }
    QTableView *tblPersoInfos() const { return _infos; }
    QTabWidget *tabPersos() const { return _tabs; }
    QLineEdit *txtFilter() const { return _filter; }
    QPushButton *btnAddPerso() const { return _add; }
    QPushButton *btnRmPerso() const { return _remove; }
    QPushButton *btnPersoColor() const { return _color; }
    QPushButton *btnPersoAddInfo() const { return _addInfo; }
    QPushButton *btnPersoRmInfo() const { return _removeInfo; }
    // btnStepFour, btnStepSix, btnStepEight.
    QList<QPushButton *> nextButtons() const { return _next; }
    lineEditView *txtName() const { return _name; }
    sldImportance *sldPersoImportance() const { return _importance; }
    // The nine text fields bound to the character, by Character column.
    textEditView *editor(int column) const;

    // ID of the current character; null without one.
    QString currentCharacterID() const;
    // Makes the character current; false if it is not listed.
    bool selectCharacter(const QString &ID);
    // A new character, made current.
    void addCharacter();
    // Removes the current character and the POVs and plot entries naming it.
    void removeCharacter();
    void addCharacterInfo(const QString &ID);
    // Removes the details whose rows are selected in the table.
    void removeCharacterInfo(const QString &ID);

public slots:
    // Shows the current character in the tabs.
    void changeCurrentCharacter();
    // Lays the table out: descriptions fitted, values stretched, no row header.
    void updatePersoInfoView();

private:
    QWidget *basicTab();
    QWidget *summaryTab();
    QWidget *notesTab();
    QWidget *detailsTab();
    textEditView *addEditor(QWidget *page, int column, const QString &objectName);
    QPushButton *addNext(QWidget *page, const char *objectName);

    const projectModels *_models = nullptr;
    QPointer<characterModel> _model;
    characterTreeView *_list = nullptr;
    QLineEdit *_filter = nullptr;
    QPushButton *_add = nullptr;
    QPushButton *_remove = nullptr;
    QTabWidget *_tabs = nullptr;
    lineEditView *_name = nullptr;
    sldImportance *_importance = nullptr;
    QPushButton *_color = nullptr;
    QList<QPair<int, textEditView *>> _editors;
    QTableView *_infos = nullptr;
    QPushButton *_addInfo = nullptr;
    QPushButton *_removeInfo = nullptr;
    QList<QPushButton *> _next;
    QMetaObject::Connection _currentConnection;
};
