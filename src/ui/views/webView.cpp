#include "ui/views/webView.h"

#include "ui/base/uiLog.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QTextEdit>

#ifdef NARRIX_WEBENGINE
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <unistd.h>
#endif

bool webView::webEngineBuiltIn()
{
#ifdef NARRIX_WEBENGINE
    return true;
#else
    return false;
#endif
}

// "QT_WEB" may only pick among the engines built in; anything else is ignored.
static bool webEngineWanted()
{
    if (!webView::webEngineBuiltIn())
        return false;
    const QString asked = QString::fromLocal8Bit(qgetenv("QT_WEB")).toLower();
    return asked.isEmpty() || asked == QLatin1String("qtwebengine") || asked == QLatin1String("qtwebkit");
}

static bool offscreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

void webView::chooseEngine()
{
#ifdef NARRIX_WEBENGINE
    if (webEngineWanted()) {
        // The web engine shares its GL context with the widgets; this must be
        // said before the application object exists.
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        // Its sandbox refuses to run as root (a virtual machine, a container).
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
#endif
    qCInfo(lcUi).noquote() << "Web rendering engine used:"
                           << (webEngineWanted() ? QStringLiteral("QWebEngineView") : QStringLiteral("QTextEdit"));
}

QString webView::webEngine()
{
    return webEngineWanted() && !offscreen() ? QStringLiteral("QtWebEngine") : QStringLiteral("QTextEdit");
}

QWidget *webView::create(QWidget *parent)
{
#ifdef NARRIX_WEBENGINE
    if (webEngine() == QLatin1String("QtWebEngine")) {
        auto *view = new QWebEngineView(parent);
        QWebEngineSettings *s = view->settings();
        // A compiled manuscript is a document, not a program: no scripts, and
        // nothing in it may read the writer's files or reach the network.
        s->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        s->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        s->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        return view;
    }
#endif
    auto *edit = new QTextEdit(parent);
    edit->setReadOnly(true);
    return edit;
}

#ifdef NARRIX_WEBENGINE
// The web engine refuses HTML of more than 2 MB given directly: a whole book
// goes through a private file, with the base location written into it.
static void loadLarge(QWebEngineView *view, const QString &html, const QUrl &base)
{
    // One private folder per view, gone with the view.
    static QHash<const QObject *, QTemporaryDir *> folders;
    QTemporaryDir *dir = folders.value(view);
    if (!dir) {
        dir = new QTemporaryDir();
        folders.insert(view, dir);
        QObject::connect(view, &QObject::destroyed, [view]() { delete folders.take(view); });
    }
    const QString path = QDir(dir->path()).filePath(QStringLiteral("preview.html"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    QString text = html;
    const QString baseTag = QStringLiteral("<base href=\"%1\">").arg(base.toString(QUrl::FullyEncoded).toHtmlEscaped());
    const int head = text.indexOf(QLatin1String("<head>"), 0, Qt::CaseInsensitive);
    if (head >= 0)
        text.insert(head + 6, baseTag);
    else
        text.prepend(baseTag);
    file.write(text.toUtf8());
    file.close();
    view->load(QUrl::fromLocalFile(path));
}
#endif

void webView::setHtml(QWidget *view, const QString &html, const QUrl &base)
{
#ifdef NARRIX_WEBENGINE
    if (auto *web = qobject_cast<QWebEngineView *>(view)) {
        if (html.toUtf8().size() > 1500 * 1024)
            loadLarge(web, html, base);
        else
            web->setHtml(html, base);
        return;
    }
#endif
    Q_UNUSED(base)
    if (auto *edit = qobject_cast<QTextEdit *>(view))
        edit->setHtml(html);
}
