/*
 * Qt's rich-text document parses the HTML and gives back its text.
 */
#include "core/text/htmlToPlainText.h"

#include <QTextDocument>

QString htmlToPlainText(const QString &html)
{
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText();
}
