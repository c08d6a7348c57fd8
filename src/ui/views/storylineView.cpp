/*
 * Draws the storyline scene from the outline, plot and character models. setModels stores the
 * models, and connectModels routes each relevant change into one single-shot 500 ms timer, whose
 * timeout runs refresh. refresh clears the scene and rebuilds it. It takes the rows from
 * trackedItems and lays out the nested outline boxes with layoutChildren, which collects each
 * row's circles in a build. It then draws a title cell and a line per row and moves the collected
 * circles onto those lines. _stale marks a rebuild skipped while hidden or without models, so that
 * showEvent can schedule it.
 */
#include "ui/views/storylineView.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/Character.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/references.h"
#include "ui/base/navigation.h"
#include "ui/views/OutlineRect.h"
#include "ui/views/PlotLine.h"
#include "ui/views/RefCircle.h"

#include <QAction>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QStringList &plotPalette()
{
    // Fifteen colours, built once; trackedItems wraps around them with a modulo.
    static const QStringList colors{
        QStringLiteral("#D97777"), QStringLiteral("#AE5F8C"), QStringLiteral("#D9A377"), QStringLiteral("#FFC2C2"),
        QStringLiteral("#FFDEC2"), QStringLiteral("#D2A0BC"), QStringLiteral("#7B0F0F"), QStringLiteral("#7B400F"),
        QStringLiteral("#620C3D"), QStringLiteral("#AA3939"), QStringLiteral("#AA6C39"), QStringLiteral("#882D61"),
        QStringLiteral("#4C0000"), QStringLiteral("#4C2200"), QStringLiteral("#3D0022")};
    return colors;
}

bool isAsciiDigit(QChar c)
{
    // Only '0' to '9' count, unlike QChar::isDigit, which also accepts digits of other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The things a note refers to, as "L:ID" with the letter upper-cased: every
// "{L:ID:" and "{L:ID}" in it, in any letter case, as the reference search
// finds them.
QSet<QString> referencedIn(const QString &notes)
{
    QSet<QString> keys;
    const int n = notes.size();
    // i + 3 < n guarantees a letter, a colon and at least one more character after the brace.
    // Tracing "{p:7:x}": the character at i + 2 is ':', j stops at the second ':', and the key is
    // "P:7". For "{P:}", j never moves, so it is rejected.
    for (int i = notes.indexOf(QLatin1Char('{')); i >= 0 && i + 3 < n; i = notes.indexOf(QLatin1Char('{'), i + 1)) {
        if (notes.at(i + 2) != QLatin1Char(':'))
            continue;
        int j = i + 3;
        while (j < n && isAsciiDigit(notes.at(j)))
            ++j;
        // Rejected when there are no digits, when the text ends after them, or when something
        // other than ':' or '}' follows them.
        if (j == i + 3 || j >= n || (notes.at(j) != QLatin1Char(':') && notes.at(j) != QLatin1Char('}')))
            continue;
        keys.insert(notes.at(i + 1).toUpper() + QLatin1Char(':') + notes.mid(i + 3, j - i - 3));
    }
    return keys;
}

// What ties an item to the tracked plots and characters by itself: the
// references of its notes and its point of view.
QSet<QString> ownTies(const outlineItem *item)
{
    QSet<QString> keys;
    const QString notes = item->data(Outline::notes).toString();
    // Notes without a brace are not scanned at all.
    if (notes.contains(QLatin1Char('{')))
        keys = referencedIn(notes);
    const QString pov = item->POV();
    // The point of view is keyed like a character reference in notes, so both kinds of tie match
    // the same row key.
    if (!pov.isEmpty())
        keys.insert(references::CharacterLetter + QLatin1Char(':') + pov);
    return keys;
}

// A text or an empty folder gives 0, and a folder holding only texts gives 1. The result sizes the
// band of folder titles above the rows.
int depthBelow(const abstractItem *item)
{
    int depth = 0;
    for (const abstractItem *child : item->children())
        depth = std::max(depth, 1 + depthBelow(child));
    return depth;
}

} // namespace

// What one rebuild works with.
struct storylineView::build {
    // Column width of one text, replaced by the slider value at each rebuild.
    int W = 20;
    QList<trackedRow> rows;
    // Per tracked row: its circles and their x in the outline box.
    QVector<QList<QPair<RefCircle *, double>>> circles;
    QFont titleFont;
    std::function<void(const QString &)> open;
};

storylineView::storylineView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("storylineView"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    layout->addLayout(column);

    _btnRefresh = new QPushButton(this);
    _btnRefresh->setObjectName(QStringLiteral("btnRefresh"));
    _btnRefresh->setFlat(true);
    _btnRefresh->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    _btnRefresh->setMaximumSize(32, 32);
    column->addWidget(_btnRefresh);

    _slider = new QSlider(Qt::Vertical, this);
    _slider->setObjectName(QStringLiteral("sldTxtSize"));
    // The slider sets W: columns from 1 to 100 px wide, starting at 20.
    _slider->setRange(1, 100);
    _slider->setValue(20);
    column->addWidget(_slider);

    _btnSettings = new QPushButton(this);
    _btnSettings->setObjectName(QStringLiteral("btnSettings"));
    _btnSettings->setFlat(true);
    _btnSettings->setIcon(QIcon::fromTheme(QStringLiteral("preferences-system")));
    column->addWidget(_btnSettings);

    _scene = new QGraphicsScene(this);
    // Thousands of boxes are built at once and seldom searched: no index to keep.
    _scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    _view = new QGraphicsView(_scene, this);
    _view->setObjectName(QStringLiteral("view"));
    layout->addWidget(_view);

    auto *menu = new QMenu(_btnSettings);
    _actPlots = menu->addAction(themeIcon(QStringLiteral("plots")), tr("Show Plots"));
    _actPlots->setCheckable(true);
    _actPlots->setChecked(true);
    _actCharacters = menu->addAction(themeIcon(QStringLiteral("characters")), tr("Show Characters"));
    _actCharacters->setCheckable(true);
    _actCharacters->setChecked(false);
    _btnSettings->setMenu(menu);

    _timer.setSingleShot(true);
    _timer.setInterval(500);
    // Single-shot: each restart pushes the rebuild back. The refresh button bypasses the timer.
    connect(&_timer, &QTimer::timeout, this, &storylineView::refresh);
    connect(_slider, &QSlider::valueChanged, this, &storylineView::reloadTimer);
    connect(_actPlots, &QAction::toggled, this, &storylineView::reloadTimer);
    connect(_actCharacters, &QAction::toggled, this, &storylineView::reloadTimer);
    connect(_btnRefresh, &QPushButton::clicked, this, &storylineView::refresh);
}

void storylineView::setModels(outlineModel *outline, characterModel *characters, plotModel *plots)
{
    _outline = outline;
    _characters = characters;
    _plots = plots;
    connectModels();
    _stale = true;
    reloadTimer();
}

void storylineView::connectModels()
{
    // Dropping the old connections first keeps a second setModels call from connecting every
    // signal twice.
    for (const QMetaObject::Connection &c : qAsConst(_connections))
        disconnect(c);
    _connections.clear();
    const auto later = [this] { reloadTimer(); };
    // Any change of characters or plots: names, colours, importance, rows.
    for (QAbstractItemModel *m : {static_cast<QAbstractItemModel *>(_characters.data()),
                                  static_cast<QAbstractItemModel *>(_plots.data())}) {
        // A model not set, or already destroyed, leaves its QPointer null and is skipped.
        if (!m)
            continue;
        _connections << connect(m, &QAbstractItemModel::dataChanged, this, later)
                     << connect(m, &QAbstractItemModel::rowsInserted, this, later)
                     << connect(m, &QAbstractItemModel::rowsRemoved, this, later)
                     << connect(m, &QAbstractItemModel::rowsMoved, this, later)
                     << connect(m, &QAbstractItemModel::layoutChanged, this, later)
                     << connect(m, &QAbstractItemModel::modelReset, this, later);
    }
    if (!_outline)
        return;
    // The outline's structure, and the columns the drawing reads; a text's
    // body and word counts are not among them.
    _connections << connect(_outline, &QAbstractItemModel::dataChanged, this, &storylineView::outlineDataChanged)
                 << connect(_outline, &QAbstractItemModel::rowsInserted, this, later)
                 << connect(_outline, &QAbstractItemModel::rowsRemoved, this, later)
                 << connect(_outline, &QAbstractItemModel::rowsMoved, this, later)
                 << connect(_outline, &QAbstractItemModel::layoutChanged, this, later)
                 << connect(_outline, &QAbstractItemModel::modelReset, this, later);
}

void storylineView::outlineDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // A range touching any of these four columns restarts the timer once; a range covering only
    // other columns changes nothing.
    for (int column : {int(Outline::title), int(Outline::type), int(Outline::POV), int(Outline::notes)}) {
        if (topLeft.column() <= column && column <= bottomRight.column()) {
            reloadTimer();
            return;
        }
    }
}

void storylineView::reloadTimer()
{
    // start() restarts a running timer, so a burst of changes gives one rebuild 500 ms after the
    // last of them.
    _timer.start();
}

void storylineView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Changes made while hidden were not drawn.
    if (_stale)
        reloadTimer();
}

void storylineView::openReference(const QString &reference)
{
    emit referenceOpened(reference);
    navigation::openReference(reference);
}

QList<storylineView::trackedRow> storylineView::trackedItems() const
{
    QList<trackedRow> rows;
    // Plot rows come first, then character rows, each in the order of the importance groups the
    // models return.
    if (_plots && _actPlots->isChecked()) {
        for (const QStringList &group : _plots->getPlotsByImportance()) {
            for (const QString &ID : group) {
                trackedRow t;
                t.reference = references::plotReference(ID);
                t.key = references::PlotLetter + QLatin1Char(':') + ID;
                rows << t;
            }
        }
    }
    if (_characters && _actCharacters->isChecked()) {
        for (const QList<characterModel::Character *> &group : _characters->getCharactersByImportance()) {
            for (const characterModel::Character *c : group) {
                trackedRow t;
                t.reference = references::characterReference(c->ID());
                t.key = references::CharacterLetter + QLatin1Char(':') + c->ID();
                t.character = true;
                t.color = c->color();
                rows << t;
            }
        }
    }
    // A plot's colour is the palette entry of its row among all rows.
    for (int i = 0; i < rows.size(); ++i) {
        // Since plots come first, their indexes run from 0. A sixteenth plot, at index 15, takes
        // the first colour again.
        if (!rows.at(i).character)
            rows[i].color = QColor(plotPalette().at(i % plotPalette().size()));
    }
    return rows;
}

void storylineView::refresh()
{
    // The rebuild is owed rather than lost: showEvent or the next change starts it.
    if (!_outline || !_characters || !_plots || !isVisible()) {
        _stale = true;
        return;
    }
    // A rebuild triggered by the button would otherwise be followed by a second one when a pending
    // timer fires.
    _timer.stop();
    _stale = false;
    ++_rebuilds;
    // Clearing deletes every item of the previous build, circles included.
    _scene->clear();

    build b;
    b.W = _slider->value();
    b.rows = trackedItems();
    b.circles.resize(b.rows.size());
    b.titleFont = _scene->font();
    b.titleFont.setPointSize(8);
    b.open = [this](const QString &reference) { openReference(reference); };

    const outlineItem *root = static_cast<const outlineItem *>(_outline->rootItem);
    const int L = depthBelow(root);
    // R is the height of all rows; with 3 rows it is 3 × (18 + 3) = 63.
    const int R = b.rows.size() * (rowHeight + spacing);

    QStringList titles;
    double T = 0;
    const QFontMetricsF metrics(_scene->font());
    for (const trackedRow &t : qAsConst(b.rows)) {
        titles << references::title(t.reference);
        T = std::max(T, metrics.horizontalAdvance(titles.last()));
    }
    // T is the width of the title column: the widest title plus a spacing on each side. A widest
    // title of 80 px gives 86.
    T += 2 * spacing;

    // With L = 2 and 3 rows the height is 63 + 3 + 24 = 90. The width stays 0 until the children
    // have been laid out.
    auto *outlineBox = new OutlineRect(QRectF(0, 0, 0, R + spacing + L * levelHeight));
    _scene->addItem(outlineBox);
    outlineBox->setPos(T + spacing, 0);
    // O is the total width of all text columns.
    double O = layoutChildren(b, root, outlineBox, 0, 0, QSet<QString>());
    // The outline box holds all the others.
    outlineBox->setRect(QRectF(0, 0, O, outlineBox->rect().height()));

    auto *container = new QGraphicsRectItem(QRectF());
    container->setPen(Qt::NoPen);
    _scene->addItem(container);
    // The rows start below the band of folder titles. Row i is placed i × 21 px lower.
    container->setPos(0, L * levelHeight + spacing);
    for (int i = 0; i < b.rows.size(); ++i) {
        const trackedRow &t = b.rows.at(i);
        const QString tip = references::tooltip(t.reference);
        auto *row = new QGraphicsRectItem(QRectF(0, 0, T, rowHeight), container);
        row->setPos(0, i * (rowHeight + spacing));
        row->setPen(Qt::NoPen);
        row->setBrush(t.color);
        row->setToolTip(tip);
        auto *label = new QGraphicsSimpleTextItem(titles.at(i), row);
        const QRectF text = label->boundingRect();
        label->setPos((T - text.width()) / 2, (rowHeight - text.height()) / 2);

        // Each line starts at the title column's right edge, spans the outline, and is centred on
        // its row cell.
        auto *line = new PlotLine(QLineF(0, 0, O + spacing, 0), t.color);
        _scene->addItem(line);
        line->setPos(T, row->sceneBoundingRect().center().y());
        line->setToolTip(tip);
        for (const auto &circle : qAsConst(b.circles.at(i))) {
            circle.first->setParentItem(line);
            // The stored x is the column's left edge, and each circle's rect begins at W / 2, so
            // the circle lands near the middle of its column.
            circle.first->setPos(circle.second, 0);
        }
    }
    // Fits the scene rect to what was just drawn, dropping the previous build's extent.
    _scene->setSceneRect(_scene->itemsBoundingRect());
}

double storylineView::layoutChildren(build &b, const outlineItem *item, OutlineRect *box, int level, double originX,
                                     const QSet<QString> &inherited)
{
    // Top-level children start at y 0; deeper ones leave levelHeight for their folder's title.
    // Boxes therefore shrink by 12 px at each level.
    const double d = level > 0 ? levelHeight : 0;
    const double height = box->rect().height() - d;
    double x = 0;
    for (int row = 0; row < item->childCount(); ++row) {
        const outlineItem *child = item->childItem(row);
        auto *childBox = new OutlineRect(QRectF(0, 0, b.W, height), box, child->title(),
                                         references::textReference(child->ID()));
        childBox->setPos(x, d);
        // What ties the child and every item above it to the tracked rows.
        QSet<QString> ties = inherited;
        // Ties accumulate down the tree: a reference in a folder's notes ties every text inside
        // it.
        ties.unite(ownTies(child));
        double width = b.W;
        if (child->isFolder()) {
            // originX + x is the child's left edge within the whole outline box. Circles in every
            // nested level need this value.
            const double inner = layoutChildren(b, child, childBox, level + 1, originX + x, ties);
            // A folder is as wide as its children together: three texts at W 20 give 60. An empty
            // folder returns 0 and keeps width W.
            if (inner > 0)
                width = inner;
            childBox->setRect(QRectF(0, 0, width, height));
            auto *title = new QGraphicsSimpleTextItem(
                QFontMetricsF(b.titleFont).elidedText(child->title(), Qt::ElideMiddle, width), childBox);
            title->setFont(b.titleFont);
            title->setPos((width - title->boundingRect().width()) / 2, 0);
        } else if (!ties.isEmpty()) {
            for (int i = 0; i < b.rows.size(); ++i) {
                const trackedRow &t = b.rows.at(i);
                if (!ties.contains(t.key))
                    continue;
                // Important only when the row is a character and this text's own point of view is
                // that character. mid(2) drops the letter and the colon of the key.
                const bool important = t.character && child->POV() == t.key.mid(2);
                // The circle opens this column's text, whichever item above
                // it made the tie.
                auto *circle = new RefCircle(QRectF(b.W / 2.0, -circleSize / 2.0, circleSize, circleSize),
                                             references::textReference(child->ID()), important, b.open);
                // One circle per tied row, grouped by row index for refresh.
                b.circles[i] << qMakePair(circle, originX + x);
            }
        }
        x += width;
    }
    // The sum of the children's widths; 0 for an item without children.
    return x;
}
