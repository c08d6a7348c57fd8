/*
 * Wraps message boxes, file pickers, text input and colour choice so that each can be answered by
 * a replaceable handler. Each handler lives in a function-local static and is changed only through
 * its setter. When a handler is set, it receives the request and its answer is returned without
 * showing any dialog. Otherwise a modal Qt dialog is built from the same request and run.
 */
#include "ui/base/dialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QInputDialog>

namespace dialogs {

namespace {
// Created on first call and shared by setMessageHandler and message for the rest of the program.
messageHandler &currentMessageHandler()
{
    static messageHandler handler;
    return handler;
}
fileHandler &currentFileHandler()
{
    static fileHandler handler;
    return handler;
}
} // namespace

void setMessageHandler(messageHandler handler)
{
    currentMessageHandler() = std::move(handler);
}

void setFileHandler(fileHandler handler)
{
    currentFileHandler() = std::move(handler);
}

QMessageBox::StandardButton message(QWidget *parent, const messageRequest &request)
{
    // A set handler answers instead of the box; it gets the whole request, button texts and
    // default included.
    if (currentMessageHandler())
        return currentMessageHandler()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    // NoButton leaves the choice of default to QMessageBox.
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    // Texts keyed by buttons not in request.buttons are skipped, because box.button returns null
    // for them.
    for (auto it = request.buttonTexts.cbegin(); it != request.buttonTexts.cend(); ++it) {
        if (QAbstractButton *button = box.button(it.key()))
            button->setText(it.value());
    }
    // exec returns the pressed standard button's value as an int, cast back to the enum.
    return QMessageBox::StandardButton(box.exec());
}

QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // warning, critical and question differ only in the icon passed on; buttons and default come
    // from the caller.
    return message(parent, {QMessageBox::Warning, title, text, buttons, defaultButton, {}});
}

QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return message(parent, {QMessageBox::Critical, title, text, buttons, defaultButton, {}});
}

QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    return message(parent, {QMessageBox::Question, title, text, buttons, defaultButton, {}});
}

QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text)
{
    // Information offers only Ok and sets no default button.
    return message(parent, {QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::NoButton, {}});
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    // A set file handler gets an open request, and its string is returned as the chosen path.
    if (currentFileHandler())
        return currentFileHandler()({fileRequest::open, caption, dir, filter});
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        bool confirmOverwrite)
{
    if (currentFileHandler())
        return currentFileHandler()({fileRequest::save, caption, dir, filter, confirmOverwrite});
    // Confirming an overwrite is Qt's default, so only false adds DontConfirmOverwrite.
    const QFileDialog::Options options = confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, options);
}

QString getSaveFileNameAndFilter(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                                 QString *selectedFilter)
{
    // The selected filter starts as the first ;;-separated entry, e.g. "Text (*.txt);;All (*)"
    // gives "Text (*.txt)", so the handler sees it and the Qt dialog opens with it selected.
    if (selectedFilter)
        *selectedFilter = filter.section(QStringLiteral(";;"), 0, 0).trimmed();
    // The handler gets the selectedFilter pointer so it can report another filter; overwrite
    // confirmation is off on both paths.
    if (currentFileHandler())
        return currentFileHandler()({fileRequest::save, caption, dir, filter, false, selectedFilter});
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, selectedFilter, QFileDialog::DontConfirmOverwrite);
}

QString getOpenFileNameNonNative(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    if (currentFileHandler())
        return currentFileHandler()({fileRequest::open, caption, dir, filter, true, nullptr, true});
    // Unlike getOpenFileName, the fallback here is Qt's own widget dialog rather than the platform
    // one.
    return QFileDialog::getOpenFileName(parent, caption, dir, filter, nullptr, QFileDialog::DontUseNativeDialog);
}

QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (currentFileHandler())
        return currentFileHandler()({fileRequest::folder, caption, dir, QString(), true, nullptr, true});
    // ShowDirsOnly hides files, and the platform dialog is avoided here as well.
    return QFileDialog::getExistingDirectory(parent, caption, dir,
                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

namespace {
checkHandler &currentCheckHandler()
{
    static checkHandler handler;
    return handler;
}
inputHandler &currentInputHandler()
{
    static inputHandler handler;
    return handler;
}
} // namespace

void setCheckHandler(checkHandler handler)
{
    currentCheckHandler() = std::move(handler);
}

checkAnswer messageWithCheckBox(QWidget *parent, const messageRequest &request, const QString &checkText)
{
    // The check handler returns the button and the check state together, the same pair the box
    // path builds.
    if (currentCheckHandler())
        return currentCheckHandler()(request, checkText);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    // The box parents the check box, so it is deleted with the box and is still readable after
    // exec returns.
    auto *check = new QCheckBox(checkText, &box);
    box.setCheckBox(check);
    const auto button = QMessageBox::StandardButton(box.exec());
    // The check state is returned whichever button was pressed, cancel included.
    return {button, check->isChecked()};
}

void setInputHandler(inputHandler handler)
{
    currentInputHandler() = std::move(handler);
}

inputAnswer getText(QWidget *parent, const inputRequest &request)
{
    // A set input handler's answer is returned as is, ok flag and text together.
    if (currentInputHandler())
        return currentInputHandler()(request);
    QInputDialog dialog(parent);
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.label);
    dialog.setTextValue(request.text);
    dialog.setInputMode(QInputDialog::TextInput);
    // Any other result, such as Cancel, Escape or closing, gives ok false and an empty text rather
    // than the edited one.
    const bool ok = dialog.exec() == QDialog::Accepted;
    return {ok, ok ? dialog.textValue() : QString()};
}

namespace {
colorHandler &currentColorHandler()
{
    static colorHandler handler;
    return handler;
}
} // namespace

void setColorHandler(colorHandler handler)
{
    currentColorHandler() = std::move(handler);
}

QColor getColor(QWidget *parent, const colorRequest &request)
{
    if (currentColorHandler())
        return currentColorHandler()(request);
    // QColorDialog::getColor returns an invalid QColor when the dialog is cancelled.
    return QColorDialog::getColor(request.initial, parent, request.title);
}

} // namespace dialogs
