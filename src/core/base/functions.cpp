/*
 * Implements the shared helpers. The word counter splits only on spaces and line feeds, and the
 * QVariant conversions fall back to zero or an empty string instead of failing. Colour and icon
 * helpers draw progress bars and tints. The folder lookups find the program's data: appPath
 * chooses its base once and caches it, writablePath creates the folder it returns, and
 * findFirstFile searches the installed data before the writable folder.
 */
#include "core/base/functions.h"

#include "core/base/styleColors.h"

#include <QGuiApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

int wordCount(const QString &text)
{
    // Counted in place: this runs on every keystroke write-back of long texts.
    const QChar *begin = text.constData();
    const QChar *end = begin + text.size();
    // Any whitespace at either end, tabs included, is trimmed first, but inside the text only
    // spaces and line feeds separate words: "  a\tb c \n" counts 2.
    while (begin < end && begin->isSpace())
        ++begin;
    while (end > begin && (end - 1)->isSpace())
        --end;
    int count = 0;
    bool inWord = false;
    for (const QChar *c = begin; c < end; ++c) {
        // A word is counted at its first character after a separator, so runs of separators add
        // nothing: "a  \n b" counts 2.
        const bool separator = *c == QLatin1Char(' ') || *c == QLatin1Char('\n');
        if (!separator && !inWord)
            ++count;
        inWord = !separator;
    }
    return count;
}

int toInt(const QVariant &value)
{
    // A null or invalid value gives 0.
    if (value.isNull() || !value.isValid())
        return 0;
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // 2.9 gives 2 and -2.9 gives -2.
        return int(value.toDouble()); // truncates toward zero
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return value.toInt();
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        break;
    }
    bool ok = false;
    // Strings and all other types go through their text, trimmed and read in base 10: " 42 " gives
    // 42, while "4.5", "0x10" or "abc" give 0.
    const int n = value.toString().trimmed().toInt(&ok, 10);
    return ok ? n : 0;
}

double toFloat(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return 0.0;
    if (value.userType() == QMetaType::QString) {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    return value.toDouble();
}

QString toString(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return QString();
    const QString s = value.toString();
    // Besides a null or invalid value, the literal text "None" also reads as empty.
    return s == QLatin1String("None") ? QString() : s;
}

QColor colorFromProgress(const QVariant &progress)
{
    // 0.25 is red, 0.5 blue, 1.0 dark green and 1.3 orange; exactly 1.2 stays green, and text that
    // is not a number reads as 0 and shows red.
    const double p = toFloat(progress);
    if (p < 0.3)
        return QColor(Qt::red);
    if (p < 0.8)
        return QColor(Qt::blue);
    if (p > 1.2)
        return QColor(QStringLiteral("#FFA500"));
    return QColor(Qt::darkGreen);
}

void drawProgress(QPainter *painter, const QRect &rect, double progress, int radius)
{
    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QColor(S::base()));
    painter->drawRoundedRect(rect, radius, radius);
    painter->setBrush(colorFromProgress(progress));
    // The filled part is drawn over the base and clamped at full width: a 100-pixel bar at 0.45
    // fills 45 pixels, and at 1.7 it fills all 100.
    QRect done(rect.topLeft(), QSize(int(rect.width() * qMin(progress, 1.0)), rect.height()));
    painter->drawRoundedRect(done, radius, radius);
    painter->restore();
}

QColor iconColor(const QIcon &icon)
{
    // Samples the centre pixel of a 5x5 rendering. The icon is transparent when nothing renders or
    // the pixmap comes back smaller than 3x3.
    const QPixmap px = icon.pixmap(5, 5);
    if (px.isNull())
        return QColor(Qt::transparent);
    const QImage img = px.toImage();
    if (img.width() <= 2 || img.height() <= 2)
        return QColor(Qt::transparent);
    return img.pixelColor(2, 2);
}

QIcon iconFromColor(const QColor &color)
{
    QPixmap px(32, 32);
    px.fill(color);
    return QIcon(px);
}

QIcon iconFromColorString(const QString &name)
{
    return iconFromColor(QColor(name));
}

QString themeIconName(const QString &key)
{
    // Singular and plural keys share one theme name; an unknown key gives an empty name, and
    // themeIcon() then returns a null icon.
    static const QMap<QString, QString> names{
        {QStringLiteral("character"), QStringLiteral("stock_people")},
        {QStringLiteral("characters"), QStringLiteral("stock_people")},
        {QStringLiteral("plot"), QStringLiteral("stock_shuffle")},
        {QStringLiteral("plots"), QStringLiteral("stock_shuffle")},
        {QStringLiteral("world"), QStringLiteral("emblem-web")},
        {QStringLiteral("outline"), QStringLiteral("outline")},
        {QStringLiteral("label"), QStringLiteral("folder_color_picker")},
        {QStringLiteral("status"), QStringLiteral("applications-development")},
        {QStringLiteral("text"), QStringLiteral("view-text")},
        {QStringLiteral("card"), QStringLiteral("view-card")},
        {QStringLiteral("tree"), QStringLiteral("view-list-tree")},
        {QStringLiteral("spelling"), QStringLiteral("tools-check-spelling")},
        {QStringLiteral("separator"), QStringLiteral("separator")},
        {QStringLiteral("summary"), QStringLiteral("summary")},
        {QStringLiteral("general"), QStringLiteral("general")},
        {QStringLiteral("editor"), QStringLiteral("editor")},
    };
    return names.value(key);
}

QIcon themeIcon(const QString &key)
{
    const QString name = themeIconName(key);
    return name.isEmpty() ? QIcon() : QIcon::fromTheme(name);
}

QColor randomColor(const QColor &mix)
{
    auto *rng = QRandomGenerator::global();
    int r = rng->bounded(256), g = rng->bounded(256), b = rng->bounded(256);
    if (mix.isValid()) {
        // Averaging with a valid mix pulls each channel halfway toward it: a random red of 200
        // with a mix red of 100 gives 150.
        r = (r + mix.red()) / 2;
        g = (g + mix.green()) / 2;
        b = (b + mix.blue()) / 2;
    }
    return QColor(r, g, b);
}

QColor mixColors(const QColor &col1, const QColor &col2, double f)
{
    // f weighs the first colour and results are truncated: f 0.25 with reds 201 and 0 gives 50.
    auto channel = [f](int a, int b) { return int(a * f + b * (1 - f)); };
    return QColor(channel(col1.red(), col2.red()), channel(col1.green(), col2.green()),
                  channel(col1.blue(), col2.blue()));
}

QString mixColors(const QString &col1, const QString &col2, double f)
{
    return mixColors(QColor(col1), QColor(col2), f).name();
}

QString mixColors(const QString &col1, const QColor &col2, double f)
{
    return mixColors(QColor(col1), col2, f).name();
}

QPixmap &colorifyPixmap(QPixmap &pixmap, const QColor &color)
{
    QPainter p(&pixmap);
    // Overlay composition tints the pixmap while keeping its light and dark areas; the pixmap
    // passed in is changed in place and returned.
    p.setCompositionMode(QPainter::CompositionMode_Overlay);
    p.fillRect(pixmap.rect(), color);
    return pixmap;
}

QStringList customIcons()
{
    // The list is built and sorted once, on first call, by splitting on single spaces.
    static const QStringList icons = [] {
        QStringList l = QStringLiteral(
            "application-community application-menu applications-boardgames applications-chat "
            "applications-debugging applications-development applications-education applications-games "
            "applications-geography applications-internet applications-libraries applications-physics "
            "applications-publishing applications-puzzles applications-roleplaying applications-science "
            "applications-sports applications-versioncontrol arrow-down arrow-down-double arrow-left "
            "arrow-left-double arrow-right arrow-right-double arrow-up arrow-up-double blue-folder "
            "brown-folder calendar-01 calendar-02 calendar-03 calendar-04 calendar-05 calendar-06 "
            "calendar-07 calendar-08 calendar-09 calendar-10 custom-folder default-folder "
            "dialog-question dialog-warning document-save emblem-added emblem-art emblem-camera "
            "emblem-checked emblem-danger emblem-development emblem-downloads emblem-dropbox-app "
            "emblem-dropbox-selsync emblem-dropbox-syncing emblem-dropbox-uptodate emblem-error "
            "emblem-favorites emblem-generic emblem-insync-des-error emblem-insync-error "
            "emblem-marketing emblem-money emblem-music emblem-noread emblem-people emblem-personal "
            "emblem-plan emblem-presentation emblem-sales emblem-shared emblem-sound emblem-system "
            "emblem-urgent emblem-videos emblem-web face-angel face-angry face-clown face-confused "
            "face-cool face-devilish face-glasses face-in-love face-monkey face-ninja face-pirate "
            "face-sick face-sleeping face-uncertain feed-marked-symbolic feed-non-starred feed-starred "
            "feed-unmarked-symbolic folder-home folder-music folder-pictures folder-projects "
            "folder-publicshare folder-remote folder-saved-search folder-saved-search-alt folder-sound "
            "folder-tag folder_color_picker gnome-settings gohome green-folder grey-folder gtk-index "
            "info media-eject media-flash media-floppy media-optical media-playback-pause "
            "media-playback-record media-playback-start media-playback-start-rtl media-playback-stop "
            "notification-new-symbolic orange-folder package_multimedia pink-folder purple-folder "
            "red-folder stock_calendar stock_home stock_mic stock_no stock_notes stock_people "
            "stock_refresh stock_score-high stock_score-higher stock_score-highest stock_score-low "
            "stock_score-lower stock_score-lowest stock_score-normal stock_shuffle stock_task "
            "stock_timezone stock_trash_empty stock_trash_full stock_yes system-help text-plain "
            "yellow-folder").split(QLatin1Char(' '));
        l.sort(); // code-point order, as the list is given
        return l;
    }();
    return icons;
}

static QString joinPath(const QString &base, const QString &suffix)
{
    // An empty suffix gives the base itself.
    if (suffix.isEmpty())
        return base;
    return QDir(base).filePath(suffix);
}

QString appPath(const QString &suffix)
{
    // The data folders sit beside the executable in the build tree (as links),
    // under ../share/narrix once installed, and one level up for the tests.
    static const QString base = [] {
        // applicationDirPath needs an application object; without one, the current folder stands
        // in.
        const QString exeDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                            : QDir::currentPath();
        const QStringList candidates{exeDir, QDir(exeDir).filePath(QStringLiteral("../" NARRIX_INSTALL_DATADIR)),
                                     QDir(exeDir).filePath(QStringLiteral(".."))};
        for (const QString &c : candidates) {
            // A folder holding "tavrin/psdIcons" counts as the data folder. The first candidate
            // that has it wins, with links resolved.
            if (QFileInfo(QDir(c).filePath(QStringLiteral("tavrin/psdIcons"))).isDir())
                return QFileInfo(c).canonicalFilePath();
        }
        // When no candidate holds the marker folder, the executable's own folder is used.
        return QFileInfo(exeDir).canonicalFilePath();
    }();
    // The base is computed once per process, so later changes of the current folder do not move
    // it.
    return joinPath(base, suffix);
}

QString writablePath(const QString &suffix)
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString p = joinPath(base, suffix);
    // A suffix naming a file ("exporter.ini") must not become a folder of that
    // name: only its parent folder is created then.
    const bool namesFile = QFileInfo(p).fileName().contains(QLatin1Char('.'));
    QDir().mkpath(namesFile ? QFileInfo(p).path() : p);
    return p;
}

QStringList allPaths(const QString &suffix)
{
    // The application's data comes first and the writable folder second; findFirstFile searches in
    // this order.
    return {appPath(suffix), writablePath(suffix)};
}

QString tempFile(const QString &name)
{
    return QDir(QDir::tempPath()).filePath(name);
}

QString findFirstFile(const QString &regex, const QString &path)
{
    // \A anchors only the start, so the pattern may match a prefix. findBackground("sky") matches
    // both "sky.jpg" and "skyline.png", and which one comes first within a folder is unspecified
    // because the listing is unsorted.
    const QRegularExpression re(QStringLiteral("\\A(?:%1)").arg(regex));
    for (const QString &folder : allPaths(path)) {
        QDir dir(folder);
        if (!dir.exists())
            continue;
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted)) {
            if (re.match(name).hasMatch())
                return dir.filePath(name);
        }
    }
    return QString();
}

QString findBackground(const QString &filename)
{
    return findFirstFile(QRegularExpression::escape(filename), QStringLiteral("resources/backgrounds"));
}

void openURL(const QString &url)
{
    QDesktopServices::openUrl(QUrl(url));
}

Qt::Alignment paragraphAlignment(int index)
{
    switch (index) {
    case 0:
        return Qt::AlignLeft;
    case 1:
        return Qt::AlignCenter;
    case 2:
        return Qt::AlignRight;
    default:
        return Qt::AlignJustify;
    }
}
