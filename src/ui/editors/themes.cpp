/*
 * Renders previews of themes and applies a theme's values to an MDEditView. renderPreview draws
 * the theme's picture through generateTheme and places an offscreen editor over it with
 * setThemeEditorDatas. The editor shows sample text from a one-item model and is painted into the
 * picture, which is then scaled, with an enlarged inset of the text area added. Previews made from
 * a path are cached by absolute path and reused while the values, the screen rect and the size
 * stay the same. themeEditorStyleSheet gives the editor's QTextEdit sheet from the theme's text
 * colour and font.
 */
#include "ui/editors/themes.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "ui/views/MDEditView.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QHash>
#include <QPainter>
#include <QStandardItemModel>
#include <QTextDocument>

namespace {

// The inputs a cached preview was made from, compared on every request.
struct cachedPreview {
    QVariantMap values;
    QRect screen;
    QSize size;
    QPixmap preview;
};

QHash<QString, cachedPreview> &previewCache()
{
    static QHash<QString, cachedPreview> cache;
    return cache;
}

QString previewText()
{
    QFile file(appPath(QStringLiteral("resources/themes/preview.txt")));
    // A missing sample file gives an empty text; the picture is still rendered.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// A font family as a quoted style sheet string: a quote or backslash in a
// theme file's family would end the string and lose the whole sheet.
QString quotedFamily(const QString &family)
{
    QString clean = family;
    // For example, a family My "Font"; becomes "My Font" with its quotes.
    clean.remove(QLatin1Char('"')).remove(QLatin1Char('\\')).remove(QLatin1Char(';'))
        .remove(QLatin1Char('{')).remove(QLatin1Char('}'));
    return QLatin1Char('"') + clean + QLatin1Char('"');
}

QPixmap renderPreview(const QVariantMap &values, const QRect &screenRect, const QSize &size)
{
    // Only the screen's size counts; the picture is drawn at the origin.
    const QRect screen(QPoint(0, 0), screenRect.size());
    QImage picture = generateTheme(values, screen);

    // The editor shows the sample text through a one-item model, which gives
    // it the Markdown highlighting of a scene.
    QStandardItemModel model(1, Outline::text + 1);
    model.setData(model.index(0, Outline::text), previewText());
    MDEditView editor(nullptr, QModelIndex(), QString(), false);
    // WA_DontShowOnScreen lets the editor be polished and rendered without a window ever
    // appearing.
    editor.setAttribute(Qt::WA_DontShowOnScreen);
    editor.setFrameShape(QFrame::NoFrame);
    editor.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setThemeEditorDatas(&editor, values, picture, screen);
    editor.setCurrentModelIndex(model.index(0, Outline::text));
    // Applies the style sheet set by setThemeEditorDatas before rendering.
    editor.ensurePolished();
    const QRect place = editor.geometry();
    {
        QPainter painter(&picture);
        // Rendered at its own place, so its transparent background lines up with the picture
        // beneath it.
        editor.render(&painter, place.topLeft(), QRegion(), QWidget::DrawChildren);
    }

    QImage scaled = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int w = scaled.width() / 10;
    // For a scaled image of 400×225, w is 40 and h is 22.
    const int h = scaled.height() / 10;
    // Previews under 10 px wide or high get no inset.
    if (w > 0 && h > 0) {
        const QRect panel = themeTextRect(values, screen);
        const QRect detail(w, h, 4 * w, 5 * h);
        // Copied from the unscaled picture, so the inset shows full-resolution pixels. With w 40
        // and h 22, a 160×110 area starting 13 and 7 px above and left of the text panel fills the
        // inset at (40, 22).
        const QRect source(panel.topLeft() - QPoint(w / 3, h / 3), QSize(4 * w, 5 * h));
        QPainter painter(&scaled);
        painter.drawImage(detail, picture, source);
        painter.setPen(Qt::white);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(detail);
    }
    return QPixmap::fromImage(scaled);
}

} // namespace

QString themeEditorStyleSheet(const QVariantMap &values)
{
    const QColor text(values.value(themeKeys::textColor).toString());
    QFont font;
    font.fromString(values.value(themeKeys::font).toString());
    // Selected text is shown inverted: the text colour behind, and black or
    // white letters, whichever stands out on it.
    const QString selectionColor = qGray(text.rgb()) > 127 ? QStringLiteral("black") : QStringLiteral("white");
    return QStringLiteral("QTextEdit{\n"
                          "    background: transparent;\n"
                          "    color: %1;\n"
                          "    font-family: %2;\n"
                          "    font-size: %3pt;\n"
                          "    selection-color: %4;\n"
                          "    selection-background-color: %1;\n"
                          "}")
        .arg(text.name(), quotedFamily(font.family()), QString::number(font.pointSizeF()), selectionColor);
}

void setThemeEditorDatas(MDEditView *editor, const QVariantMap &themeValues, const QImage &picture,
                         const QRect &screenRect)
{
    // Everything below reads the values as validThemeValues returns them.
    const QVariantMap values = validThemeValues(themeValues);
    const QRect place = themeEditorGeometry(values, themeTextRect(values, screenRect));
    editor->setGeometry(place);

    // Whatever the style paints beneath the text is the theme's picture.
    editor->setAutoFillBackground(false);
    editor->viewport()->setAutoFillBackground(false);
    if (!picture.isNull()) {
        QBrush brush(picture);
        // The brush is shifted by the editor's place, so the picture's pixel at that screen
        // position is the one that shows under the editor.
        brush.setTransform(QTransform::fromTranslate(-place.left(), -place.top()));
        QPalette palette = editor->palette();
        palette.setBrush(QPalette::Base, brush);
        palette.setBrush(QPalette::Window, brush);
        editor->setPalette(palette);
    }

    // Placing the editor again for another size of the same theme keeps the
    // highlighting of its text.
    if (editor->wearsTheme(values))
        return;

    // One tab width serves both the tab stops and the document's indent width.
    const int tab = values.value(themeKeys::tabWidth).toInt();
    editor->setDefaultBlockFormat(getThemeBlockFormat(values));
    editor->setTabStopDistance(tab);
    editor->document()->setIndentWidth(tab);

    editor->setStyleSheet(themeEditorStyleSheet(values));

    QFont font;
    font.fromString(values.value(themeKeys::font).toString());
    // The point size is rounded to whole points.
    editor->wearTheme(values, qRound(font.pointSizeF()), QColor(values.value(themeKeys::misspelled).toString()));
}

QPixmap createThemePreview(const QString &themePath, const QRect &screenRect, const QSize &size)
{
    const QVariantMap values = loadThemeDatas(themePath);
    // operator[] adds an empty entry for a new path, and its null preview forces a render.
    cachedPreview &entry = previewCache()[QFileInfo(themePath).absoluteFilePath()];
    if (entry.preview.isNull() || entry.values != values || entry.screen != screenRect || entry.size != size)
        entry = {values, screenRect, size, renderPreview(values, screenRect, size)};
    return entry.preview;
}

QPixmap createThemePreview(const QVariantMap &values, const QRect &screenRect, const QSize &size)
{
    // Not cached: the values are validated and rendered on every call.
    return renderPreview(validThemeValues(values), screenRect, size);
}
