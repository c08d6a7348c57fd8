#pragma once
// The widget that renders HTML in the previews: a web engine view where one
// was built into the program (NARRIX_WEBENGINE), with scripts off and no
// access to local files, else a rich-text edit. On the offscreen platform (the
// tests) always the rich-text edit: a web engine cannot start there.

#include <QString>
#include <QUrl>

class QWidget;

class webView
{
public:
    webView() = delete;

    // At start-up, before the application object exists: reads "QT_WEB"
    // (which may name an engine that is built in) and prepares what the
    // engine needs, then logs the choice.
    static void chooseEngine();
    // "QtWebEngine" or "QTextEdit" for the running application.
    static QString webEngine();
    static bool webEngineBuiltIn();

    static QWidget *create(QWidget *parent = nullptr);
    // Shows `html`; relative links resolve against `base` (a web engine view;
    // a rich-text edit takes the HTML alone).
    static void setHtml(QWidget *view, const QString &html, const QUrl &base);
};
