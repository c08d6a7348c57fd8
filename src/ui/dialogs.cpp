/*
 * Each dialog function first checks for a handler installed for its kind (message, file or text),
 * and runs the real Qt dialog only when none is set. The handlers live in function-local statics,
 * which are built on first use and kept until they are replaced; setting an empty std::function
 * brings the real dialogs back. warning, critical, question and information all go through
 * message, each with its own icon.
 */
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QInputDialog>

namespace dialogs {

namespace {
// A function-local static is built on its first call, so installing a handler does not depend on
// the order of static initialisation.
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
    // The handler gets the whole request, including buttonTexts, and its answer is returned as it
    // is. The parent widget is not passed on.
    if (currentMessageHandler())
        return currentMessageHandler()(request);
    QMessageBox box(request.icon, request.title, request.text, request.buttons, parent);
    // NoButton leaves the choice of default button to QMessageBox.
    if (request.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(request.defaultButton);
    for (auto it = request.buttonTexts.cbegin(); it != request.buttonTexts.cend(); ++it) {
        // button() is null for a button that is not among request.buttons, so its text is ignored.
        if (QAbstractButton *button = box.button(it.key()))
            button->setText(it.value());
    }
    // With standard buttons, exec() returns the value of the button clicked, which is turned back
    // into the enum.
    return QMessageBox::StandardButton(box.exec());
}

QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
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
    return message(parent, {QMessageBox::Information, title, text, QMessageBox::Ok, QMessageBox::NoButton, {}});
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    // Like the message handler, the file handler gets no parent; cancelling is answered with an
    // empty string.
    if (currentFileHandler())
        return currentFileHandler()({fileRequest::open, caption, dir, filter});
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        bool confirmOverwrite)
{
    if (currentFileHandler())
        return currentFileHandler()({fileRequest::save, caption, dir, filter, confirmOverwrite});
    // With confirmOverwrite false, the dialog accepts an existing file without asking, and the
    // caller asks once the final name is known.
    const QFileDialog::Options options = confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite;
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr, options);
}

namespace {
textHandler &currentTextHandler()
{
    static textHandler handler;
    return handler;
}
} // namespace

void setTextHandler(textHandler handler)
{
    currentTextHandler() = std::move(handler);
}

std::optional<QString> getText(QWidget *parent, const textRequest &request)
{
    // Text requests have their own handler, kept apart from the message and file handlers.
    if (currentTextHandler())
        return currentTextHandler()(request);
    bool ok = false;
    const QString text = QInputDialog::getText(parent, request.title, request.label, QLineEdit::Normal, request.text, &ok);
    // Cancel gives no value, while an empty text that was accepted is returned as an empty string.
    return ok ? std::optional<QString>(text) : std::nullopt;
}

} // namespace dialogs
