/*
 * Creates the Undo, Redo and Undo History actions and routes Undo and Redo either to the focused,
 * writable text widget's own undo or to the project's history. refresh recomputes each action's
 * text and enabled state. It runs when the project's QUndoStack changes index or clean state, when
 * the focus moves, when the Edit menu is about to show, and after each undo or redo. The history
 * window is built on first use around a QUndoView on the same stack.
 */
#include "ui/window/historyActions.h"

#include "ui/actions/actionRegistry.h"
#include "ui/session/projectHistory.h"
#include "ui/session/projectSession.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUndoStack>
#include <QUndoView>
#include <QVBoxLayout>

namespace {

// What a focused text field can still take back or make again itself.
struct textUndo {
    bool undo = false;
    bool redo = false;
};

// The focused widget is checked as a QTextEdit, then a QPlainTextEdit, then a QLineEdit. A
// read-only or any other widget gives both flags false, and the project's history then takes over.
textUndo focusedTextUndo()
{
    QWidget *focus = QApplication::focusWidget();
    if (auto *edit = qobject_cast<QTextEdit *>(focus)) {
        if (!edit->isReadOnly())
            return {edit->document()->isUndoAvailable(), edit->document()->isRedoAvailable()};
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus)) {
        if (!plain->isReadOnly())
            return {plain->document()->isUndoAvailable(), plain->document()->isRedoAvailable()};
    } else if (auto *line = qobject_cast<QLineEdit *>(focus)) {
        if (!line->isReadOnly())
            return {line->isUndoAvailable(), line->isRedoAvailable()};
    }
    return {};
}

void textUndoRedo(bool undo)
{
    QWidget *focus = QApplication::focusWidget();
    // This function does not check read-only state; its callers call it only after focusedTextUndo
    // has reported something to take back, and that requires a writable field.
    if (auto *edit = qobject_cast<QTextEdit *>(focus))
        undo ? edit->undo() : edit->redo();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(focus))
        undo ? plain->undo() : plain->redo();
    else if (auto *line = qobject_cast<QLineEdit *>(focus))
        undo ? line->undo() : line->redo();
}

} // namespace

historyActions::historyActions(projectSession *session, actionRegistry *registry, QMenu *edit, QWidget *window)
    : QObject(window)
    , _session(session)
    , _mainWindow(window)
{
    _undo = registry->add(QStringLiteral("actUndo"), tr("&Undo"), QKeySequence(QKeySequence::Undo),
                          QStringLiteral("edit-undo"));
    _redo = registry->add(QStringLiteral("actRedo"), tr("&Redo"), QKeySequence(tr("Ctrl+Shift+Z")),
                          QStringLiteral("edit-redo"));
    // The registry receives one shortcut, and this call then gives Redo both Ctrl+Shift+Z and
    // Ctrl+Y.
    _redo->setShortcuts({QKeySequence(tr("Ctrl+Shift+Z")), QKeySequence(tr("Ctrl+Y"))});
    _showHistory = registry->add(QStringLiteral("actUndoHistory"), tr("Undo &History"), QKeySequence(),
                                 QStringLiteral("document-open-recent"));
    // Inserting before the menu's current first action puts these three at the top; in an empty
    // menu the null position appends them instead.
    QAction *first = edit->actions().isEmpty() ? nullptr : edit->actions().first();
    edit->insertActions(first, {_undo, _redo, _showHistory});
    // The separator goes before the former first action, which places it between the new group and
    // the existing items.
    edit->insertSeparator(first);
    // The window's shortcuts reach these wherever the focus is.
    window->addActions({_undo, _redo});

    connect(_undo, &QAction::triggered, this, &historyActions::undo);
    connect(_redo, &QAction::triggered, this, &historyActions::redo);
    connect(_showHistory, &QAction::triggered, this, &historyActions::showHistory);
    QUndoStack *stack = session->history()->stack();
    connect(stack, &QUndoStack::indexChanged, this, &historyActions::refresh);
    connect(stack, &QUndoStack::cleanChanged, this, &historyActions::refresh);
    // A change of focus decides whether the actions mean typing or the project's history.
    connect(qApp, &QApplication::focusChanged, this, &historyActions::refresh);
    // Text widgets' own undo state sends nothing this object listens to, so the labels are
    // recomputed just before the menu is displayed.
    connect(edit, &QMenu::aboutToShow, this, &historyActions::refresh);
    refresh();
}

void historyActions::refresh()
{
    const textUndo text = focusedTextUndo();
    const projectHistory *history = _session->history();
    const bool open = _session->isOpen();
    if (text.undo) {
        _undo->setText(tr("&Undo typing"));
        _undo->setEnabled(true);
    } else {
        const QString name = history->stack()->undoText();
        _undo->setText(name.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(name));
        // With no project open, Undo stays disabled even if the stack still holds entries.
        _undo->setEnabled(open && history->canUndo());
    }
    if (text.redo) {
        _redo->setText(tr("&Redo typing"));
        _redo->setEnabled(true);
    } else {
        const QString name = history->stack()->redoText();
        _redo->setText(name.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(name));
        _redo->setEnabled(open && history->canRedo());
    }
}

void historyActions::undo()
{
    if (focusedTextUndo().undo)
        textUndoRedo(true);
    else if (_session->isOpen())
        _session->history()->undo();
    // Undoing in a text widget sends no signal this object hears, so refresh runs here explicitly.
    refresh();
}

void historyActions::redo()
{
    if (focusedTextUndo().redo)
        textUndoRedo(false);
    else if (_session->isOpen())
        _session->history()->redo();
    refresh();
}

void historyActions::showHistory()
{
    // The QPointer becomes null if the window is destroyed, and in that case a new one is built.
    if (!_window) {
        // Qt::Tool with the main window as parent makes the history a small window that floats
        // above it.
        _window = new QWidget(_mainWindow, Qt::Tool);
        _window->setObjectName(QStringLiteral("wndUndoHistory"));
        _window->setWindowTitle(tr("Undo History"));
        auto *layout = new QVBoxLayout(_window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *view = new QUndoView(_session->history()->stack(), _window);
        view->setObjectName(QStringLiteral("undoView"));
        // The empty label names the stack's state before any command was pushed, which is the
        // first row of the view.
        view->setEmptyLabel(tr("<opened project>"));
        layout->addWidget(view);
        _window->resize(320, 420);
    }
    _window->show();
    _window->raise();
    _window->activateWindow();
}
