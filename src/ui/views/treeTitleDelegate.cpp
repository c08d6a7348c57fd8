/*
 * Gives the outline tree its own title delegate. The base class is pointed at the tree's settings
 * group and the window colour, and the text after each title comes from infoText.
 */
#include "ui/views/treeTitleDelegate.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/outlineItem.h"
#include "core/settings/projectSettings.h"
#include "core/base/styleColors.h"

treeTitleDelegate::treeTitleDelegate(QObject *parent)
    : outlineTitleDelegate(parent)
{
}

projectSettings::view treeTitleDelegate::settingsGroup() const
{
    return projectSettings::view::tree;
}

QColor treeTitleDelegate::backgroundMix() const
{
    return QColor(S::window());
}

QString treeTitleDelegate::extraText(const outlineItem *item) const
{
    return infoText(item);
}

QString treeTitleDelegate::infoText(const outlineItem *item)
{
    if (!item)
        return QString();
    const projectSettings *settings = projectSettings::instance();
    const QString info = item->isFolder() ? settings->treeFolderInfo() : settings->treeTextInfo();
    // A text set to "Count" matches nothing below and gets no extra text, since only folders have
    // children to count.
    if (info == QLatin1String("Count") && item->isFolder())
        return QStringLiteral(" [%1]").arg(item->childCount());
    if (info == QLatin1String("WC"))
        return QStringLiteral(" (%1)").arg(item->wordCount());
    if (info == QLatin1String("Progress")) {
        // The fraction is truncated, not rounded: 0.456 becomes 45 and shows " (45%)", while
        // anything under 0.01 gives 0 and no text at all.
        const int percent = int(toFloat(item->data(Outline::goalPercentage)) * 100);
        return percent != 0 ? QStringLiteral(" (%1%)").arg(percent) : QString();
    }
    if (info == QLatin1String("Summary")) {
        const QString summary = item->data(Outline::summarySentence).toString();
        return summary.isEmpty() ? QString() : QStringLiteral(" - %1").arg(summary);
    }
    return QString();
}
