#pragma once
// Every message box and file dialog of the program goes through these
// functions, so that a test (or a future scripted front end) can answer them
// without a modal loop: install a handler and the dialog is never shown.

#include <QColor>
#include <QMap>
#include <QMessageBox>
#include <QString>
#include <functional>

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
    enum kind { open, save, folder };
    kind mode = open;
    QString caption;
    QString dir;
    QString filter;
    // False when the caller asks about replacing a file itself, once it knows
    // the final name (an extension may still be added).
    bool confirmOverwrite = true;
    // Where the filter the writer chose goes (getSaveFileNameAndFilter); a
    // handler may set it.
    QString *selectedFilter = nullptr;
    // Qt's own dialog instead of the platform's.
    bool nonNative = false;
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
// Qt's own dialogs (the import dialog's choosers); a folder chooser shows folders only.
QString getOpenFileNameNonNative(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir);

// The same, telling which filter was chosen (the name gets that filter's
// extension). The caller asks about replacing a file once it has the final name.
QString getSaveFileNameAndFilter(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                                 QString *selectedFilter);

// A question with a check box under its text ("Don't show this warning in
// the future."): the button pressed and whether the box was ticked.
struct checkAnswer {
    QMessageBox::StandardButton button = QMessageBox::Cancel;
    bool checked = false;
};
using checkHandler = std::function<checkAnswer(const messageRequest &, const QString &checkText)>;
void setCheckHandler(checkHandler handler);
checkAnswer messageWithCheckBox(QWidget *parent, const messageRequest &request, const QString &checkText);

// A one-line text asked of the user (a label, rich text allowed, above a field
// holding `text`). Cancelled: ok is false.
struct inputRequest {
    QString title;
    QString label;
    QString text;
};
struct inputAnswer {
    bool ok = false;
    QString text;
};
using inputHandler = std::function<inputAnswer(const inputRequest &)>;
void setInputHandler(inputHandler handler);
inputAnswer getText(QWidget *parent, const inputRequest &request);

// A colour chosen by the user, starting from `initial`; an invalid colour
// when cancelled.
struct colorRequest {
    QColor initial;
    QString title;
};
using colorHandler = std::function<QColor(const colorRequest &)>;
void setColorHandler(colorHandler handler);
QColor getColor(QWidget *parent, const colorRequest &request);

} // namespace dialogs
