/*
 * Turns the raw pairs of an INI theme file into a complete value map and derives from it the panel
 * and editor rectangles, the paragraph format and a screen-sized background picture.
 * loadThemeDatas reads every key through QSettings, then validThemeValues walks the defaults so
 * each key comes out with the default's type: fonts through fontOf, the four colour keys through
 * colorOf, flags through boolOf, integers through number(), which clamps to themeRanges(). The
 * geometry and drawing functions read values again through number() and colour(), so they also
 * cope with maps that were never validated. The last decoded background picture is kept in a
 * function-static cache.
 */
#include "core/settings/themeValues.h"

#include "core/base/boundedPicture.h"

#include "core/base/functions.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QRegularExpression>
#include <QSettings>

namespace {

// A font size no screen needs more of; a larger one only hides the text.
constexpr double maxFontSize = 500;

// Numeric variants convert directly; anything else goes through its trimmed text, first as an
// integer, then as a decimal truncated toward zero (" 12.7 " gives 12); a decimal of magnitude 1e9
// or more, or text that is neither, gives the fallback.
int intOf(const QVariant &value, int fallback)
{
    if (value.type() == QVariant::Int || value.type() == QVariant::LongLong || value.type() == QVariant::Double)
        return value.toInt();
    bool ok = false;
    const QString text = value.toString().trimmed();
    const int n = text.toInt(&ok);
    if (ok)
        return n;
    const double d = text.toDouble(&ok);
    return ok && qAbs(d) < 1e9 ? int(d) : fallback;
}

// Accepts true/1/yes and false/0/no in any case, ignoring surrounding spaces; anything else, an
// empty value included, gives the fallback rather than false.
bool boolOf(const QVariant &value, bool fallback)
{
    if (value.type() == QVariant::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1") || text == QLatin1String("yes"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0") || text == QLatin1String("no"))
        return false;
    return fallback;
}

QString stringOf(const QVariant &value)
{
    // QSettings reads an unquoted value holding commas (a font description
    // written by hand) as a list.
    if (value.type() == QVariant::StringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

// Whatever form QColor parses is normalised to "#rrggbb", so "red" gives "#ff0000" and any alpha
// in the source is dropped.
QString colorOf(const QVariant &value, const QString &fallback)
{
    const QColor c(stringOf(value).trimmed());
    return c.isValid() ? c.name(QColor::HexRgb) : fallback;
}

// A description QFont cannot parse, or one with a blank family, gives the fallback whole;
// otherwise the font is kept with its size capped at maxFontSize points.
QString fontOf(const QVariant &value, const QString &fallback)
{
    QFont font;
    if (!font.fromString(stringOf(value)) || font.family().trimmed().isEmpty())
        return fallback;
    if (font.pointSizeF() <= 0) {
        // A pixel size (or none) cannot be written as the editor's point size.
        QFont app;
        // The fallback is normally the application font's description; when that has no point size
        // either, 12 points is used.
        app.fromString(fallback);
        font.setPointSizeF(app.pointSizeF() > 0 ? app.pointSizeF() : 12);
    }
    font.setPointSizeF(qMin(font.pointSizeF(), maxFontSize));
    return font.toString();
}

// A linear search; a key without a range gives null, and number() then leaves its value unclamped.
const themeRange *rangeOf(const QString &key)
{
    for (const themeRange &r : themeRanges()) {
        if (r.key == key)
            return &r;
    }
    return nullptr;
}

// An integer of a theme, clamped to its range even in values not validated.
int number(const QVariantMap &values, const QString &key)
{
    // Built once, at the first call, and reused by every later call.
    static const QVariantMap defaults = themeDefaults();
    const int fallback = defaults.value(key).toInt();
    // A missing key reads as the default and an unconvertible one falls back to it, so a width of
    // "50" gives 50 and is then clamped to 300.
    const int n = intOf(values.value(key, fallback), fallback);
    const themeRange *r = rangeOf(key);
    return r ? qBound(r->minimum, n, r->maximum) : n;
}

// A missing or invalid colour takes the default's colour.
QColor colour(const QVariantMap &values, const QString &key)
{
    static const QVariantMap defaults = themeDefaults();
    return QColor(colorOf(values.value(key), defaults.value(key).toString()));
}

// The last picture read, kept while its file is unchanged: the background
// is generated again on every resize of the window.
struct cachedPicture {
    QString path;
    QDateTime modified;
    // -1 matches no real file size, so the first lookup always reads the picture.
    qint64 size = -1;
    QImage image;
};

} // namespace

// Built once; "Spacings/Alignment" has no entry, so number() would not clamp it, and
// getThemeBlockFormat reads it through intOf instead.
const QList<themeRange> &themeRanges()
{
    static const QList<themeRange> ranges{
        {themeKeys::backgroundType, 0, 5},    {themeKeys::opacity, 0, 100},
        {themeKeys::margin, 0, 199},          {themeKeys::padding, 0, 199},
        {themeKeys::position, 0, 3},          {themeKeys::rounding, 0, 100},
        {themeKeys::width, 300, 9999},        {themeKeys::lineSpacing, 50, 999},
        {themeKeys::paragraphAbove, 0, 199},  {themeKeys::paragraphBelow, 0, 199},
        {themeKeys::tabWidth, 0, 199},
    };
    return ranges;
}

// The type of each default decides how validThemeValues converts that key, so an integer default
// must stay an int and a flag a bool; the font default is the GUI application's font when one
// exists, else a default QFont's.
QVariantMap themeDefaults()
{
    const QString appFont = QGuiApplication::instance() ? QGuiApplication::font().toString() : QFont().toString();
    return {
        {themeKeys::name, QString()},
        {themeKeys::backgroundColor, QStringLiteral("#000000")},
        {themeKeys::backgroundImage, QString()},
        {themeKeys::backgroundType, 0},
        {themeKeys::foregroundColor, QStringLiteral("#ffffff")},
        {themeKeys::opacity, 50},
        {themeKeys::margin, 40},
        {themeKeys::padding, 10},
        {themeKeys::position, 1},
        {themeKeys::rounding, 5},
        {themeKeys::width, 700},
        {themeKeys::textColor, QStringLiteral("#ffffff")},
        {themeKeys::font, appFont},
        {themeKeys::misspelled, QStringLiteral("#ff0000")},
        {themeKeys::alignment, 0},
        {themeKeys::indentFirstLine, false},
        {themeKeys::lineSpacing, 100},
        {themeKeys::paragraphAbove, 0},
        {themeKeys::paragraphBelow, 0},
        {themeKeys::tabWidth, 48},
    };
}

QVariantMap validThemeValues(const QVariantMap &values)
{
    QVariantMap result = themeDefaults();
    // Iterating the defaults rather than the input drops keys the defaults lack and leaves missing
    // keys at their default.
    for (auto it = result.begin(); it != result.end(); ++it) {
        const QString &key = it.key();
        if (!values.contains(key))
            continue;
        const QVariant value = values.value(key);
        if (key == themeKeys::font) {
            it.value() = fontOf(value, it.value().toString());
        } else if (key == themeKeys::backgroundColor || key == themeKeys::foregroundColor
                   || key == themeKeys::textColor || key == themeKeys::misspelled) {
            it.value() = colorOf(value, it.value().toString());
        } else if (it.value().type() == QVariant::Bool) {
            it.value() = boolOf(value, it.value().toBool());
        } else if (it.value().type() == QVariant::Int) {
            // number() reads the key from the input map again, so the value is also clamped to its
            // range.
            it.value() = number(values, key);
        } else {
            // The remaining keys, such as "Name" and "Background/ImageFile", are taken as text,
            // with a list joined back at its commas.
            it.value() = stringOf(value);
        }
    }
    return result;
}

QStringList themeFolders()
{
    return allPaths(QStringLiteral("resources/themes"));
}

QStringList themeFiles()
{
    QStringList files;
    for (const QString &folder : themeFolders()) {
        const QDir dir(folder);
        // Only readable files matching "*.theme", sorted by name within each folder; folders are
        // appended in order, so an earlier folder's files come first.
        for (const QString &name : dir.entryList({QStringLiteral("*.theme")}, QDir::Files | QDir::Readable, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

QVariantMap loadThemeDatas(const QString &path)
{
    QVariantMap raw;
    // A path that is not a file leaves the raw map empty, so the defaults come out.
    if (QFileInfo(path).isFile()) {
        const QSettings file(path, QSettings::IniFormat);
        for (const QString &key : file.allKeys())
            raw.insert(key, file.value(key));
    }
    QVariantMap values = validThemeValues(raw);
    if (values.value(themeKeys::name).toString().isEmpty())
        values.insert(themeKeys::name, QFileInfo(path).completeBaseName());
    return values;
}

QString getThemeName(const QString &path)
{
    const QSettings file(path, QSettings::IniFormat);
    // Reads only "Name", without the rest of the validation.
    const QString name = stringOf(file.value(themeKeys::name));
    return name.isEmpty() ? QFileInfo(path).completeBaseName() : name;
}

QString findThemePath(const QString &name)
{
    const QStringList files = themeFiles();
    const QString wanted = name + QStringLiteral(".theme");
    for (const QString &path : files) {
        if (QFileInfo(path).fileName().startsWith(wanted))
            return path;
    }
    // value(0) gives an empty string when no theme file exists.
    return files.value(0);
}

QImage themeBackgroundImage(const QVariantMap &values)
{
    const QString name = values.value(themeKeys::backgroundImage).toString();
    if (name.isEmpty())
        return QImage();
    const QString path = findBackground(name);
    if (path.isEmpty())
        return QImage();
    static cachedPicture cache;
    const QFileInfo info(path);
    // A change of path, modification time or size rereads the file; otherwise the cached decoded
    // image is returned without reading the file.
    if (cache.path != path || cache.modified != info.lastModified() || cache.size != info.size()) {
        cache.path = path;
        cache.modified = info.lastModified();
        cache.size = info.size();
        cache.image = boundedPicture::read(path);
        // A picture that does not decode is a null image here, never a 0 x 0 one.
        if (cache.image.width() <= 0 || cache.image.height() <= 0)
            cache.image = QImage();
    }
    return cache.image;
}

QRect themeTextRect(const QVariantMap &values, const QRect &screenRect)
{
    const int W = screenRect.width();
    const int H = screenRect.height();
    // On a screen too small for the margin the panel still keeps half of it.
    const int m = qMin(number(values, themeKeys::margin), qMin(W, H) / 4);
    int width = qMin(number(values, themeKeys::width), W - 2 * m);
    const int height = H - 2 * m;
    int left = m;
    // Position is clamped to 0 to 3, so only "stretched" reaches the default branch, which spans
    // the width between the margins; e.g. a 1920 x 1080 screen, margin 40, width 700, centre: left
    // (1920 - 700) / 2 = 610, giving (610, 40, 700, 1000).
    switch (number(values, themeKeys::position)) {
    case int(themePosition::left):
        left = m;
        break;
    case int(themePosition::center):
        left = (W - width) / 2;
        break;
    case int(themePosition::right):
        left = W - m - width;
        break;
    default:
        left = m;
        width = W - 2 * m;
        break;
    }
    return QRect(left, m, width, height);
}

// Padding is capped at a quarter of the panel's smaller side, and the space above a paragraph at
// half of what the padding leaves; e.g. panel (610, 40, 700, 1000), padding 10, nothing above:
// editor (620, 50, 680, 980).
QRect themeEditorGeometry(const QVariantMap &values, const QRect &textRect)
{
    // Padding and spacing never take more than half of the panel.
    const int p = qMin(number(values, themeKeys::padding), qMin(textRect.width(), textRect.height()) / 4);
    const int a = qMin(number(values, themeKeys::paragraphAbove), (textRect.height() - 2 * p) / 2);
    return QRect(textRect.left() + p, textRect.top() + p + a, textRect.width() - 2 * p,
                 textRect.height() - 2 * p - a);
}

QTextBlockFormat getThemeBlockFormat(const QVariantMap &values)
{
    QTextBlockFormat bf;
    bf.setAlignment(paragraphAlignment(intOf(values.value(themeKeys::alignment), 0)));
    // The percentage becomes a proportional line height: 150 gives one and a half lines.
    bf.setLineHeight(number(values, themeKeys::lineSpacing), QTextBlockFormat::ProportionalHeight);
    const bool indent = boolOf(values.value(themeKeys::indentFirstLine), false);
    // The first line is indented by "Spacings/TabWidth" pixels only when
    // "Spacings/IndentFirstLine" is on.
    bf.setTextIndent(indent ? number(values, themeKeys::tabWidth) : 0);
    bf.setTopMargin(number(values, themeKeys::paragraphAbove));
    bf.setBottomMargin(number(values, themeKeys::paragraphBelow));
    return bf;
}

QImage generateTheme(const QVariantMap &values, const QRect &screenRect)
{
    // Expanded to at least 1 x 1, so an empty screen rectangle still gives an image that can be
    // painted.
    const QSize screen = screenRect.size().expandedTo(QSize(1, 1));
    QImage picture(screen, QImage::Format_RGB32);
    picture.fill(colour(values, themeKeys::backgroundColor));
    QPainter painter(&picture);

    const QImage image = themeBackgroundImage(values);
    const int type = number(values, themeKeys::backgroundType);
    // Type 0 or no picture leaves only the colour; "centered" keeps the picture's own size,
    // centred, so a larger picture is cropped on all sides.
    if (!image.isNull() && type > 0) {
        if (type == int(themeBackground::tiled)) {
            painter.fillRect(picture.rect(), QBrush(image));
        } else {
            QSize size = image.size();
            if (type == int(themeBackground::stretched))
                size = screen;
            else if (type == int(themeBackground::scaled))
                size.scale(screen, Qt::KeepAspectRatio);
            else if (type == int(themeBackground::zoomed))
                size.scale(screen, Qt::KeepAspectRatioByExpanding);
            const QRect target((screen.width() - size.width()) / 2, (screen.height() - size.height()) / 2,
                               size.width(), size.height());
            // A picture drawn at its own size needs no smoothing; a resized one is drawn with
            // smooth scaling.
            if (size == image.size()) {
                painter.drawImage(target.topLeft(), image);
            } else {
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(target, image);
            }
        }
    }

    QColor panel = colour(values, themeKeys::foregroundColor);
    // Opacity 0 to 100 maps to alpha 0 to 255 in integer arithmetic: 50 gives 127.
    panel.setAlpha(number(values, themeKeys::opacity) * 255 / 100);
    const int radius = number(values, themeKeys::rounding);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(panel);
    // The panel is placed in image coordinates, from (0, 0), whatever the origin of screenRect.
    painter.drawRoundedRect(themeTextRect(values, QRect(QPoint(0, 0), screen)), radius, radius);
    return picture;
}
