#pragma once
// The program's entry: crash log, application object and identity, the
// preferences that must be in force before any window exists, and the loop.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <utility>

class QApplication;
class QTranslator;
class MainWindow;

// Opens the crash log for appending ("log.txt" in the per-user data folder
// when no path is given, never the working folder) and arranges that a
// failure escaping start-up or the event loop is recorded there; one escaping
// the event loop is also told to the writer in a message before the program
// stops.
void openCrashLog(const QString &path = QString());
// Writes one crash record: "ERROR:root:A critical error occurred." and the trace.
void writeCrashRecord(const QString &trace);

int run(int &argc, char **argv);
// The window is null when the project named on the command line is open in
// another running window of the program, which was brought forward instead.
std::pair<QApplication *, MainWindow *> prepare(int &argc, char **argv);
int launch(QApplication *app, MainWindow *MW);

// The translation rule: the stored file first, then "tavrin_<locale>.qm" for
// the locale's languages with Qt's fallback look-up ("fr_CA" finds
// "tavrin_fr.qm"), else the English plural forms. Qt's own catalogue of the
// same language is installed with it (a child of the returned translator).
// Returns the installed translator or null.
QTranslator *installTranslation(QApplication *app, const QString &i18nFolder, const QString &requested,
                                const QLocale &locale);
// The project named on the command line: the first argument when it ends
// exactly in ".tvr", made absolute; null otherwise. A path that does not
// exist is returned too, so that opening it tells the writer so.
QString projectFromArguments(const QStringList &arguments);
// "--console" must be the last argument.
bool consoleRequested(const QStringList &arguments);
