#pragma once
// Shared helpers used all over the program: the word-count rule, tolerant
// conversions, colour and icon helpers, data folders. No widgets.

#include <QColor>
#include <QIcon>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>


class QPainter;
class QPixmap;
class QRect;
class QWidget;
class outlineItem;

// Connection type for signals that may be connected again to the same slot:
// the unique flag keeps repeated connecting from duplicating deliveries.
constexpr Qt::ConnectionType AUC = Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection);

// Words are separated only by spaces and line feeds.
int wordCount(const QString &text);
int toInt(const QVariant &value);
double toFloat(const QVariant &value);
QString toString(const QVariant &value);


QColor colorFromProgress(const QVariant &progress);
void drawProgress(QPainter *painter, const QRect &rect, double progress, int radius = 0);
QColor iconColor(const QIcon &icon);
QIcon iconFromColor(const QColor &color);
QIcon iconFromColorString(const QString &name);
QIcon themeIcon(const QString &key);
QString themeIconName(const QString &key);
// The stored paragraph alignment: 0 left, 1 centre, 2 right, anything else justified.
Qt::Alignment paragraphAlignment(int index);
QColor randomColor(const QColor &mix = QColor());
QColor mixColors(const QColor &col1, const QColor &col2, double f = 0.5);
// Given the first colour as a name, the mix comes back as a #rrggbb name.
QString mixColors(const QString &col1, const QString &col2, double f = 0.5);
QString mixColors(const QString &col1, const QColor &col2, double f = 0.5);
QPixmap &colorifyPixmap(QPixmap &pixmap, const QColor &color);
// Tints of an outline item, keyed "POV", "Label", "Progress" and "Compile".
QMap<QString, QColor> outlineItemColors(const outlineItem *item);
QStringList customIcons();

QString appPath(const QString &suffix = QString());
QString writablePath(const QString &suffix = QString());
QStringList allPaths(const QString &suffix = QString());
QString tempFile(const QString &name);
QString findFirstFile(const QString &regex, const QString &path = QStringLiteral("resources"));
QString findBackground(const QString &filename);
void openURL(const QString &url);
