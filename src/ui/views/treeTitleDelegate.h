#pragma once
// The title of the outline tree: as the outline table's title, tinted after
// the "Tree" choices, on the window colour, and followed by what the tree is
// set to tell of each item ("InfoFolder", "InfoText": the number of children,
// the word count, the progress or the one-line summary).

#include "ui/views/outlineTitleDelegate.h"

class treeTitleDelegate : public outlineTitleDelegate
{
    Q_OBJECT
public:
    explicit treeTitleDelegate(QObject *parent = nullptr);

    // The text shown after the title for the tree's settings.
    static QString infoText(const outlineItem *item);

protected:
    projectSettings::view settingsGroup() const override;
    QColor backgroundMix() const override;
    QString extraText(const outlineItem *item) const override;
};
