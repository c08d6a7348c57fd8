#pragma once
// Draws the index cards of the cork board and edits three of their fields in
// place: the title, the one-line summary and the full summary. Two card
// styles ("new" and "old", project setting "corkStyle"); every colour comes
// from the "Cork" view settings through the item tints.
//
// Which field an editor opens on depends on where the mouse last was over the
// card. Each editor keeps its own field and a persistent index of its card,
// so that what is typed lands in that field of that item even when the model
// changed while the editor was open.

#include "core/settings/projectSettings.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QStyledItemDelegate>

class outlineItem;
class QPainter;

class corkDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The card sizes at factor 1.
    static constexpr int newWidth = 300, newHeight = 210, oldWidth = 300, oldHeight = 200;
    static constexpr int minFactor = 50, maxFactor = 200;

    // Where each part of a card is drawn, for one cell rectangle.
    struct cardLayout {
        QRect item;
        QRect topBand;
        QRect card;     // the new style's card (below the folder tab)
        QRect icon;
        QRect ribbon;   // the label corner
        QRect title;
        QRect main;
        QRect summaryLine;
        QRect summaryText;
        QRect bottom;   // the old style's lower part
        int margin = 0;
        int iconSize = 0;
    };

    // The field an editor writes.
    enum class field { title, summarySentence, summaryFull };

    explicit corkDelegate(QObject *parent = nullptr);

    static bool newStyle();
    // A card size percentage brought into the slider's range: a damaged or
    // hand-edited project may hold anything.
    static int clampFactor(int percent);
    // The "Cork" view setting of a part, or its default when the project has none.
    static QString corkSetting(projectSettings::viewPart part);
    // The cork settings of a project just opened, made usable: the card size
    // into its range, every missing "Cork" part set to its default.
    static void repairProjectSettings();

    void setCorkSizeFactor(int percent);
    double factor() const { return _factor; }

    // The layout of a card in the cell `rect`, with `lineHeight` the line
    // spacing of the view's font.
    cardLayout layout(const QRect &rect, int lineHeight, const outlineItem *item) const;
    // The field an editor on the card in `rect` opens on, for the last mouse position.
    field fieldAt(const QRect &rect, int lineHeight, const outlineItem *item) const;
    // The colour a card is filled with (and its editors take).
    static QColor cardColor(const outlineItem *item);
    // Editors started by the keyboard or by Rename open on the title,
    // whatever the mouse did before.
    void setEditTitleNext(bool title) { _titleNext = title; }
    QPoint lastMousePosition() const { return _lastPos; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    // The same, with the item's tints already looked up.
    cardLayout layout(const QRect &rect, int lineHeight, const outlineItem *item,
                      const QMap<QString, QColor> &tints) const;
    static QColor cardColor(const QMap<QString, QColor> &tints);
    void paintNew(QPainter *p, const QStyleOptionViewItem &option, const outlineItem *item,
                  const QString &title) const;
    void paintOld(QPainter *p, const QStyleOptionViewItem &option, const outlineItem *item,
                  const QString &title) const;
    void paintIcon(QPainter *p, const QStyleOptionViewItem &option, const QRect &rect, const outlineItem *item,
                   const QMap<QString, QColor> &tints) const;
    void paintStamp(QPainter *p, const QStyleOptionViewItem &option, const QRect &within, const outlineItem *item,
                    int lighter) const;
    static field editorField(const QWidget *editor);
    static int columnOf(field f);
    QRect editorRect(const QStyleOptionViewItem &option, const QModelIndex &index, field f) const;

    double _factor = 1.0;
    QPoint _lastPos{-1, -1};
    bool _titleNext = false;
};
