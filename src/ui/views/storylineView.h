#pragma once
// The storyline: the whole outline as a strip of nested boxes, one column per
// text, and across it one coloured line per plot (and, on request, per
// character). A circle sits on a line in the column of every text that has
// the character as its point of view, or whose notes refer to the plot or
// character, itself or through a folder above it. Double-clicking a circle
// opens its text.
//
// The scene is rebuilt from scratch, at most once per pause: every change
// that can alter it (titles, points of view, notes, rows added, removed or
// moved, characters, plots, the width slider, the menu, showing a view that
// was hidden) restarts one 500 ms timer. Editing a text's body does not.

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QAction;
class QGraphicsScene;
class QGraphicsView;
class QPushButton;
class QSlider;
class characterModel;
class outlineItem;
class outlineModel;
class plotModel;
class OutlineRect;

class storylineView : public QWidget
{
    Q_OBJECT
public:
    // Drawing constants, in pixels.
    static constexpr int rowHeight = 18, spacing = 3, circleSize = 10, levelHeight = 12;

    // One line of the storyline: a plot or a character.
    struct trackedRow {
        QString reference; // {P:ID} or {C:ID}
        QString key;       // "P:ID" or "C:ID", as found in notes
        bool character = false;
        QColor color;
    };

    explicit storylineView(QWidget *parent = nullptr);

    void setModels(outlineModel *outline, characterModel *characters, plotModel *plots);

    QGraphicsScene *scene() const { return _scene; }
    QGraphicsView *view() const { return _view; }
    QSlider *sliderTextSize() const { return _slider; }
    QPushButton *btnRefresh() const { return _btnRefresh; }
    QPushButton *btnSettings() const { return _btnSettings; }
    QAction *actPlots() const { return _actPlots; }
    QAction *actCharacters() const { return _actCharacters; }
    // The timer that gathers changes; running means a rebuild is coming.
    QTimer *refreshTimer() { return &_timer; }
    // How many times the scene was rebuilt.
    int rebuilds() const { return _rebuilds; }

    // The plots and characters drawn, in row order.
    QList<trackedRow> trackedItems() const;

public slots:
    // Rebuilds the scene now (nothing without models or while hidden).
    void refresh();
    // Rebuilds the scene once the changes stop for 500 ms.
    void reloadTimer();

signals:
    // A circle was double-clicked: its text is opened.
    void referenceOpened(const QString &reference);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct build;
    void connectModels();
    void outlineDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    double layoutChildren(build &b, const outlineItem *item, OutlineRect *box, int level, double originX,
                          const QSet<QString> &inherited);
    void openReference(const QString &reference);

    QGraphicsScene *_scene = nullptr;
    QGraphicsView *_view = nullptr;
    QSlider *_slider = nullptr;
    QPushButton *_btnRefresh = nullptr;
    QPushButton *_btnSettings = nullptr;
    QAction *_actPlots = nullptr;
    QAction *_actCharacters = nullptr;
    QTimer _timer;
    QPointer<outlineModel> _outline;
    QPointer<characterModel> _characters;
    QPointer<plotModel> _plots;
    QList<QMetaObject::Connection> _connections;
    // A rebuild was skipped (hidden view) or is owed: showing the view makes it.
    bool _stale = true;
    int _rebuilds = 0;
};
