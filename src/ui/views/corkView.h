#pragma once
// The cork board: the children of one folder (the view's root index) as index
// cards in rows that wrap at the view's width, drawn and edited in place by
// corkDelegate, with the shared context menu, item commands and drag and drop
// of the outline views. The background colour and picture come from the
// project setting "corkBackground"; the board follows the project settings
// (card size, style, colouring, background) as they change.

#include "core/settings/projectSettings.h"
#include "ui/views/dndView.h"
#include "ui/views/outlineBasics.h"

#include <QListView>

class corkDelegate;

class corkView : public dndItemView<QListView>, public outlineBasics
{
    Q_OBJECT
    Q_INTERFACES(documentActions)
public:
    explicit corkView(QWidget *parent = nullptr);

    corkDelegate *delegate() const { return _delegate; }
    // Applies "corkBackground": its colour, and its picture when the file is
    // found and can be read as an image.
    void updateBackground();
    // The style sheet for a background colour and picture file name.
    static QString backgroundStyleSheet(const QString &color, const QString &image);
    // Sets the card size (percent) and lays the cards out again.
    void setCorkSizeFactor(int percent);

protected:
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void settingChanged(projectSettings::key k, const QString &entry);
    void followSettings();
    // The cards take a new size: the board lays them out again.
    void relayoutCards();

    corkDelegate *_delegate;
};
