/*
 * Shows a folder's children as a wrapping, left-to-right list of cards that its own corkDelegate
 * measures and draws, and keeps the board in step with the project settings. A new card size or
 * style makes the delegate announce fresh size hints, so the list lays the cards out again. A new
 * background rebuilds the view's style sheet. edit() and the mouse handlers decide which field an
 * editor opens on and what a double click on empty space does.
 */
#include "ui/views/corkView.h"

#include "core/base/boundedPicture.h"

#include "core/base/functions.h"
#include "ui/base/navigation.h"
#include "core/settings/projectSettings.h"
#include "ui/views/corkDelegate.h"

#include <QColor>
#include <QMouseEvent>

corkView::corkView(QWidget *parent)
    : dndItemView(parent)
    , outlineBasics(this)
    , _delegate(new corkDelegate(this))
{
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setItemDelegate(_delegate);
    setSpacing(5);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setFlow(QListView::LeftToRight);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Every card has the same size: the layout measures one, not thousands.
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The delegate takes the project's card size before any card is measured.
    _delegate->setCorkSizeFactor(projectSettings::instance()->corkSizeFactor());
    updateBackground();
    connect(projectSettings::instance(), &projectSettings::changed, this, &corkView::settingChanged);
    connect(projectSettings::instance(), &projectSettings::replaced, this, &corkView::followSettings);
}

void corkView::settingChanged(projectSettings::key k, const QString &entry)
{
    using key = projectSettings::key;
    // Only keys that change the board's look do anything. A viewSettings entry repaints only when
    // it begins with the cork view's name, so changes to other views' settings cost nothing here.
    switch (k) {
    case key::corkSizeFactor:
        setCorkSizeFactor(projectSettings::instance()->corkSizeFactor());
        break;
    case key::corkStyle:
        relayoutCards();
        viewport()->update();
        break;
    case key::corkBackground:
        updateBackground();
        break;
    case key::viewSettings:
        if (entry.startsWith(projectSettings::viewName(projectSettings::view::cork)))
            viewport()->update();
        break;
    default:
        break;
    }
}

void corkView::followSettings()
{
    updateBackground();
    setCorkSizeFactor(projectSettings::instance()->corkSizeFactor());
    viewport()->update();
}

QString corkView::backgroundStyleSheet(const QString &color, const QString &image)
{
    // A colour that does not parse (a damaged project) gets the default one,
    // and nothing from the project is ever pasted into the sheet as it is.
    QColor c(color);
    if (!c.isValid())
        c = QColor(QStringLiteral("#926239"));
    QString picture;
    const QString path = image.isEmpty() ? QString() : findBackground(image);
    if (!path.isEmpty() && boundedPicture::fits(path)) {
        QString quoted = path;
        // Backslashes become slashes and double quotes are escaped, so the path cannot close the
        // url("...") string early; e.g. C:\board\a.png becomes C:/board/a.png.
        quoted.replace(QLatin1Char('\\'), QLatin1Char('/')).replace(QLatin1Char('"'), QLatin1String("\\\""));
        picture = QStringLiteral("background-image: url(\"%1\"); ").arg(quoted);
    }
    // c.name() writes the colour anew as #rrggbb. The picture part, when present, ends in a space
    // before background-attachment.
    return QStringLiteral("QListView { background-color: %1; %2background-attachment: fixed; }").arg(c.name(), picture);
}

void corkView::updateBackground()
{
    const projectSettings *settings = projectSettings::instance();
    setStyleSheet(backgroundStyleSheet(settings->corkBackgroundColor(), settings->corkBackgroundImage()));
}

void corkView::setCorkSizeFactor(int percent)
{
    _delegate->setCorkSizeFactor(percent);
    relayoutCards();
}

void corkView::relayoutCards()
{
    if (!model())
        return;
    const QModelIndex root = rootIndex();
    // Emitting sizeHintChanged for each row under the root makes the list ask the delegate for the
    // card size again; a list view shows no rows of other parents, so they are left alone.
    for (int row = 0, rows = model()->rowCount(root); row < rows; ++row)
        emit _delegate->sizeHintChanged(model()->index(row, 0, root));
}

bool corkView::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Editing started from the keyboard or by Rename opens on the title; the
    // mouse position decides only for a double click.
    if (trigger == EditKeyPressed || trigger == AllEditTriggers)
        _delegate->setEditTitleNext(true);
    // The delegate's createEditor runs inside this call, so the title flag covers just this editor
    // and is reset at once. A later double click again follows the mouse position.
    const bool started = QListView::edit(index, trigger, event);
    if (trigger == EditKeyPressed || trigger == AllEditTriggers)
        _delegate->setEditTitleNext(false);
    return started;
}

void corkView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (indexAt(event->pos()).isValid()) {
        QListView::mouseDoubleClickEvent(event);
        return;
    }
    // Empty space: one level up (the whole outline above a top-level folder).
    navigation::openItems({rootIndex().parent()}, false);
}

void corkView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base handling runs first, so the selection a click makes is in place when showPopupMenu
    // sees the event.
    QListView::mouseReleaseEvent(event);
    showPopupMenu(event);
}
