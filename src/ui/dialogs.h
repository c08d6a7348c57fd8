#pragma once
// Every message box and file dialog of the program goes through these
// functions, so that a test (or a future scripted front end) can answer them
// without a modal loop: install a handler and the dialog is never shown.

#include <QMap>
#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace dialogs {

struct messageRequest {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    QString text;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // Texts of our own for some of the buttons ("Save over it"...).
    QMap<QMessageBox::StandardButton, QString> buttonTexts;
};

struct fileRequest {
    enum kind { open, save };
    kind mode = open;
    QString caption;
    QString dir;
    QString filter;
    // False when the caller asks about replacing a file itself, once it knows
    // the final name (an extension may still be added).
    bool confirmOverwrite = true;
};

// A handler answers instead of the user; without one the real dialog runs.
using messageHandler = std::function<QMessageBox::StandardButton(const messageRequest &)>;
using fileHandler = std::function<QString(const fileRequest &)>;
void setMessageHandler(messageHandler handler);
void setFileHandler(fileHandler handler);

QMessageBox::StandardButton message(QWidget *parent, const messageRequest &request);
QMessageBox::StandardButton warning(QWidget *parent, const QString &title, const QString &text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton critical(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton question(QWidget *parent, const QString &title, const QString &text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton information(QWidget *parent, const QString &title, const QString &text);

// Empty when cancelled.
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        bool confirmOverwrite = true);

// A line of text to type (a split mark...).
struct textRequest {
    QString title;
    QString label;
    QString text; // proposed
};
// No value when cancelled.
using textHandler = std::function<std::optional<QString>(const textRequest &)>;
void setTextHandler(textHandler handler);
std::optional<QString> getText(QWidget *parent, const textRequest &request);

} // namespace dialogs
