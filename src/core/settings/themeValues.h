#pragma once
// The themes of the distraction-free editor, without widgets: reading a
// ".theme" file (an INI file) into values every key of which is present and
// sound, finding theme files and background pictures, the geometry of the
// text panel and of the editor on a screen, the paragraph format, and the
// screen-sized background picture.
//
// Theme files and pictures are outside input: whatever a file holds, the
// values that come out of loadThemeDatas() or validThemeValues() give a
// visible editor (numbers clamped to the ranges the settings window offers,
// colours that Qt understands, a font with a size), and a picture that does
// not decode is drawn as no picture. The settings window edits themes with
// the same ranges (themeRanges()) and validation.

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextBlockFormat>
#include <QVariantMap>

namespace themeKeys {
// The keys of a theme file, as they are written in it.
inline const QString name = QStringLiteral("Name");
inline const QString backgroundColor = QStringLiteral("Background/Color");
inline const QString backgroundImage = QStringLiteral("Background/ImageFile");
inline const QString backgroundType = QStringLiteral("Background/Type");
inline const QString foregroundColor = QStringLiteral("Foreground/Color");
inline const QString opacity = QStringLiteral("Foreground/Opacity");
inline const QString margin = QStringLiteral("Foreground/Margin");
inline const QString padding = QStringLiteral("Foreground/Padding");
inline const QString position = QStringLiteral("Foreground/Position");
inline const QString rounding = QStringLiteral("Foreground/Rounding");
inline const QString width = QStringLiteral("Foreground/Width");
inline const QString textColor = QStringLiteral("Text/Color");
inline const QString font = QStringLiteral("Text/Font");
inline const QString misspelled = QStringLiteral("Text/Misspelled");
inline const QString alignment = QStringLiteral("Spacings/Alignment");
inline const QString indentFirstLine = QStringLiteral("Spacings/IndentFirstLine");
inline const QString lineSpacing = QStringLiteral("Spacings/LineSpacing");
inline const QString paragraphAbove = QStringLiteral("Spacings/ParagraphAbove");
inline const QString paragraphBelow = QStringLiteral("Spacings/ParagraphBelow");
inline const QString tabWidth = QStringLiteral("Spacings/TabWidth");
} // namespace themeKeys

// How "Background/Type" draws the picture.
enum class themeBackground { none = 0, tiled = 1, centered = 2, stretched = 3, scaled = 4, zoomed = 5 };
// "Foreground/Position".
enum class themePosition { left = 0, center = 1, right = 2, stretched = 3 };

// The range of an integer key, as the settings window offers it.
struct themeRange {
    QString key;
    int minimum;
    int maximum;
};
const QList<themeRange> &themeRanges();

// Every key with its default; "Name" is empty (the file's base name stands
// for it) and "Text/Font" is the application font's description.
QVariantMap themeDefaults();

// Values with every key present, each of the default's type: missing keys
// and values that do not convert take the default, numbers are clamped to
// themeRanges(), colours become "#rrggbb" (an invalid one takes the
// default), and a font without a usable size gets the application font's.
QVariantMap validThemeValues(const QVariantMap &values);

// The theme folders, in search order: below the application folder, then
// below the writable data folder.
QStringList themeFolders();
// Every ".theme" file of the theme folders, folder by folder, sorted by name.
QStringList themeFiles();
// The values of a theme file (see validThemeValues); "Name" defaults to the
// file's base name. A file that cannot be read gives the defaults.
QVariantMap loadThemeDatas(const QString &path);
// The file's "Name", or its base name when it has none.
QString getThemeName(const QString &path);
// The first theme file whose name starts with `name` + ".theme"; else the
// first theme file found; empty when there is none at all.
QString findThemePath(const QString &name);

// The picture of "Background/ImageFile", found in the background folders;
// a null image when there is none, it is missing or it does not decode.
QImage themeBackgroundImage(const QVariantMap &values);

// The text panel on a screen of that rectangle.
QRect themeTextRect(const QVariantMap &values, const QRect &screenRect);
// The editor inside the text panel.
QRect themeEditorGeometry(const QVariantMap &values, const QRect &textRect);
// The paragraph format of the theme.
QTextBlockFormat getThemeBlockFormat(const QVariantMap &values);
// The background picture for a screen of that rectangle: the colour, the
// picture drawn as "Background/Type" says, and the translucent rounded panel.
QImage generateTheme(const QVariantMap &values, const QRect &screenRect);
