#include "ui/window/startup.h"

#include "core/spelling/Spellchecker.h"
#include "core/base/functions.h"
#include "core/spelling/spellDictionary.h"
#include "core/base/translations.h"
#include "ui/window/mainwindow.h"
#include "core/settings/projectSettings.h"
#include "core/base/styleColors.h"
#include "ui/base/dialogs.h"
#include "ui/base/uiLog.h"
#include "ui/session/instanceLink.h"
#include "ui/session/projectSession.h"
#include "ui/views/webView.h"
#include "core/base/version.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLocale>
#include <QSettings>
#include <QStyleFactory>
#include <QTranslator>

#include <csignal>
#include <cstring>
#include <cstdio>
#include <exception>
#include <new>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(startup)
};

int s_logFd = -1;
QString s_logPath;
// Written to standard error from a signal handler: made beforehand.
QByteArray s_stopNotice;

// The window must not vanish without a word: the writer is told what
// happened and where the report is before the program stops.
void tellWriterAndStop(const QString &what)
{
    const QString text = Tr::tr("Narrix met an error it cannot recover from and must stop: %1.\n\nChanges made "
                                "since the last save are lost. A report was written to %2.")
                             .arg(what, QDir::toNativeSeparators(s_logPath));
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    try {
        if (QApplication::instance())
            dialogs::critical(nullptr, Tr::tr("Error"), text);
    } catch (...) {
    }
    std::_Exit(1);
}

QString currentTrace()
{
    void *frames[64];
    const int n = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, n);
    QString trace = QStringLiteral("Traceback (most recent call last):\n");
    for (int i = n - 1; i >= 0; --i)
        trace += QStringLiteral("  %1\n").arg(symbols ? QString::fromLocal8Bit(symbols[i]) : QStringLiteral("?"));
    free(symbols);
    return trace;
}

// Async-signal context: write the record with plain system calls.
void onFatalSignal(int sig)
{
    if (s_logFd >= 0) {
        static const char head[] = "ERROR:root:A critical error occurred.\n";
        (void)!write(s_logFd, head, sizeof head - 1);
        const char *name = strsignal(sig);
        (void)!write(s_logFd, name, strlen(name));
        (void)!write(s_logFd, "\n", 1);
        void *frames[64];
        const int n = backtrace(frames, 64);
        backtrace_symbols_fd(frames, n, s_logFd);
    }
    (void)!write(STDERR_FILENO, s_stopNotice.constData(), size_t(s_stopNotice.size()));
    signal(sig, SIG_DFL);
    raise(sig);
}

void onTerminate()
{
    QString what = QStringLiteral("terminate called");
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception &ex) {
            what = QString::fromLocal8Bit(ex.what());
        } catch (...) {
            what = QStringLiteral("unknown exception");
        }
    }
    writeCrashRecord(currentTrace() + what + QLatin1Char('\n'));
    std::signal(SIGABRT, SIG_DFL); // the record is written; no second one
    std::abort();
}

// Exceptions thrown from event handlers end here rather than unwinding
// through Qt, which does not support that.
class Application : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        QString what;
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::bad_alloc &) {
            what = Tr::tr("it ran out of memory");
            writeCrashRecord(currentTrace() + QStringLiteral("std::bad_alloc\n"));
        } catch (const std::exception &ex) {
            what = QString::fromLocal8Bit(ex.what());
            writeCrashRecord(currentTrace() + what + QLatin1Char('\n'));
        } catch (...) {
            what = Tr::tr("an unknown error");
            writeCrashRecord(currentTrace() + QStringLiteral("unknown exception\n"));
        }
        tellWriterAndStop(what);
        return false;
    }
};

} // namespace

void openCrashLog(const QString &path)
{
    if (s_logFd >= 0)
        ::close(s_logFd);
    // The per-user data folder, known before the application object exists
    // once the program's identity is set.
    if (path.isEmpty()) {
        QCoreApplication::setOrganizationName(QStringLiteral("tavrin"));
        QCoreApplication::setApplicationName(QStringLiteral("tavrin"));
    }
    s_logPath = path.isEmpty() ? writablePath(QStringLiteral("log.txt")) : QFileInfo(path).absoluteFilePath();
    s_logFd = ::open(QFile::encodeName(s_logPath).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    s_stopNotice = "narrix: stopped by a fatal error; a report was written to " + QFile::encodeName(s_logPath) + '\n';
    std::set_terminate(onTerminate);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS})
        std::signal(sig, onFatalSignal);
}

void writeCrashRecord(const QString &trace)
{
    if (s_logFd < 0)
        return;
    QByteArray record = "ERROR:root:A critical error occurred.\n";
    record += trace.toUtf8();
    if (!record.endsWith('\n'))
        record += '\n';
    (void)!::write(s_logFd, record.constData(), size_t(record.size()));
    ::fsync(s_logFd);
}

QTranslator *installTranslation(QApplication *app, const QString &i18nFolder, const QString &requested,
                                const QLocale &locale)
{
    auto *translator = new QTranslator(app);
    const QDir dir(i18nFolder);
    bool loaded = !requested.isEmpty() && translator->load(dir.filePath(requested));
    if (!loaded)
        loaded = translations::loadForLocale(translator, locale, i18nFolder);
    if (!loaded) {
        // English: its catalogue only gives the singular of "%Ln words" and the like.
        loaded = translator->load(dir.filePath(QStringLiteral("tavrin_en.qm")));
    }
    if (!loaded) {
        delete translator;
        return nullptr;
    }
    app->installTranslator(translator);
    // Qt's own texts (the buttons of standard dialogs) in the same language.
    auto *qtTranslator = new QTranslator(translator);
    if (translations::loadQtCatalogue(qtTranslator, translator->language(), i18nFolder))
        app->installTranslator(qtTranslator);
    else
        delete qtTranslator;
    return translator;
}

QString projectFromArguments(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return QString();
    const QString first = arguments.first();
    // A path that does not exist is still handed on: opening it says so.
    if (!first.endsWith(QLatin1String(".tvr"), Qt::CaseSensitive))
        return QString();
    return QFileInfo(first).absoluteFilePath();
}

bool consoleRequested(const QStringList &arguments)
{
    return !arguments.isEmpty() && arguments.last() == QLatin1String("--console");
}

std::pair<QApplication *, MainWindow *> prepare(int &argc, char **argv)
{
    webView::chooseEngine();
    auto *app = new Application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("tavrin"));
    QApplication::setApplicationName(QStringLiteral("tavrin"));
    QApplication::setApplicationVersion(getVersion());
    QApplication::setOrganizationDomain(QStringLiteral("narrix.app"));

    QIcon icon;
    for (int size : {16, 32, 64, 128, 256, 512})
        icon.addFile(appPath(QStringLiteral("icons/Tavrin/icon-%1px.png").arg(size)), QSize(size, size));
    QApplication::setWindowIcon(icon);

    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QSettings store;
    if (store.contains(QStringLiteral("applicationStyle"))) {
        const QString key = store.value(QStringLiteral("applicationStyle")).toString();
        if (QStyleFactory::keys().contains(key, Qt::CaseInsensitive))
            QApplication::setStyle(QStyleFactory::create(key));
    }

    installTranslation(app, appPath(QStringLiteral("i18n")),
                       store.value(QStringLiteral("applicationTranslation")).toString(), QLocale::system());

    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() << appPath(QStringLiteral("icons")));
    QIcon::setThemeName(QStringLiteral("NumixTvr"));

    if (store.contains(QStringLiteral("appFontSize"))) {
        QFont font = QApplication::font();
        font.setPointSize(toInt(store.value(QStringLiteral("appFontSize"))));
        QApplication::setFont(font);
    }

    // Where the program found its data (shown with QT_LOGGING_RULES="narrix.ui.info=true").
    qCInfo(lcUi).noquote() << "Data folder:" << appPath();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst(); // the program itself
    const QString project = projectFromArguments(arguments);
    // Started again on a project this program has open in another window:
    // that window comes forward, and this start ends here.
    if (!project.isEmpty() && instanceLink::raiseOwnerOf(project))
        return {app, nullptr};

    // The style colours follow the palette of the style just chosen.
    S::derive(QApplication::palette());
    // The editors' dictionaries come from the spell checker's back ends.
    setSpellDictionaryProvider([](const QString &name) -> spellDictionaryPtr { return Spellchecker::getDictionary(name); });
    auto *MW = new MainWindow();
    MW->setDefaultCursorFlashTime(QApplication::cursorFlashTime());
    projectSettings::instance()->setDefaultCursorFlashTime(MW->defaultCursorFlashTime());

    MW->setAutoLoadProject(project);
    // Answers later starts of the program on the project open here.
    auto *link = new instanceLink([session = MW->session()](const QString &path) { return session->raiseIfOpen(path); },
                                  MW);
    if (!link->listen())
        qCWarning(lcUi) << "No other start of the program can reach this window.";
    return {app, MW};
}

int launch(QApplication *app, MainWindow *MW)
{
    if (!MW) {
        // Another window has the project: nothing to show.
        app->deleteLater();
        return 0;
    }
    MW->show();
    // No scripting console is offered: "--console" falls back to the plain
    // event loop, silently, as it would if a console failed to start.
    const int code = app->exec();
    delete MW;
    app->deleteLater();
    return code;
}

int run(int &argc, char **argv)
{
    auto [app, MW] = prepare(argc, argv);
    const int code = launch(app, MW);
    delete app;
    return code;
}
