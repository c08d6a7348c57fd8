/*
 * Builds the statistics window around one dailyFiguresModel fed from the session's writing
 * history, shared by the chart and the Days table, while refresh fills the calendar, the labels,
 * the chapter and status trees and the goals page from it. bind follows the session's current
 * history and reconnects its changed signal to refresh, and spanChosen refills only the parts that
 * depend on the span. Goal edits become undoable settingChange steps that write into the history,
 * and showGoals fills the widgets with _showingGoals set so that these writes are not taken as
 * edits.
 */
#include "ui/tools/writingStatsWindow.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/base/safeFile.h"
#include "core/history/dailyFiguresModel.h"
#include "core/history/historyClock.h"
#include "core/history/writingHistory.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectLookups.h"
#include "core/models/settingChange.h"
#include "core/project/projectDocument.h"
#include "ui/base/dialogs.h"
#include "ui/session/projectSession.h"
#include "ui/tools/dailyChart.h"
#include "ui/tools/streakCalendar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Upper bound of every goal box; 0 is the value shown as the special "None" text.
constexpr int maxGoal = 100000000;

QSpinBox *goalBox(QWidget *parent)
{
    auto *box = new QSpinBox(parent);
    box->setRange(0, maxGoal);
    box->setSingleStep(100);
    box->setGroupSeparatorShown(true);
    return box;
}

// The net words written in `item` and below it.
int writtenIn(const abstractItem *item, const QHash<QString, int> &texts)
{
    // Items with no entry in texts count 0, and the recursion adds every descendant, so a chapter
    // totals all its texts.
    int words = texts.value(item->ID());
    for (const abstractItem *child : item->children())
        words += writtenIn(child, texts);
    return words;
}

QTreeWidget *figuresTree(const QStringList &headers, QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setRootIsDecorated(false);
    tree->setHeaderLabels(headers);
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Only the name column stretches; the two number columns keep their width.
    tree->header()->setStretchLastSection(false);
    return tree;
}

QTreeWidgetItem *figuresRow(const QString &name, int words, int written)
{
    // Numbers use the current locale's grouping, and columns 1 and 2 are right-aligned so the
    // digits line up.
    auto *row = new QTreeWidgetItem({name, QLocale().toString(words), QLocale().toString(written)});
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    row->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    return row;
}

} // namespace

writingStatsWindow::writingStatsWindow(projectSession *session, QWidget *parent)
    : QWidget(parent, Qt::Window), _session(session), _figures(new dailyFiguresModel(this))
{
    setObjectName(QStringLiteral("writingStatsWindow"));
    setWindowTitle(tr("Writing statistics"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    _cmbSpan = new QComboBox(this);
    _cmbSpan->addItems({tr("Last 30 days"), tr("Last 12 months"), tr("All")});
    top->addWidget(new QLabel(tr("Show:"), this));
    top->addWidget(_cmbSpan);
    top->addStretch();
    _lblStreaks = new QLabel(this);
    top->addWidget(_lblStreaks);
    layout->addLayout(top);

    _chart = new dailyChart(this);
    _chart->setModel(_figures);
    _chart->setToolTip(tr("Net words written each day (blue); removed words below the line (red)."));
    layout->addWidget(_chart, 1);
    _lblSummary = new QLabel(this);
    _lblSummary->setWordWrap(true);
    layout->addWidget(_lblSummary);
    _lblNote = new QLabel(this);
    _lblNote->setWordWrap(true);
    _lblNote->hide();
    layout->addWidget(_lblNote);

    auto *tabs = new QTabWidget(this);
    _calendar = new streakCalendar(this);
    auto *calendarPage = new QWidget(this);
    auto *calendarLayout = new QVBoxLayout(calendarPage);
    calendarLayout->addWidget(_calendar, 0, Qt::AlignLeft | Qt::AlignTop);
    calendarLayout->addStretch();
    tabs->addTab(calendarPage, tr("Calendar"));
    _days = new QTableView(this);
    _days->setModel(_figures);
    _days->verticalHeader()->hide();
    _days->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tabs->addTab(_days, tr("Days"));
    _chapters = figuresTree({tr("Chapter"), tr("Words"), tr("Written")}, this);
    tabs->addTab(_chapters, tr("Chapters"));
    _statuses = figuresTree({tr("Status"), tr("Words"), tr("Written")}, this);
    tabs->addTab(_statuses, tr("Status"));
    tabs->addTab(makeGoalsPage(), tr("Goals"));
    layout->addWidget(tabs, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *exportButton = buttons->addButton(tr("Export to CSV…"), QDialogButtonBox::ActionRole);
    exportButton->setObjectName(QStringLiteral("btnExportCsv"));
    layout->addWidget(buttons);
    // The Close button has the reject role, so rejected closes the window.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    connect(exportButton, &QPushButton::clicked, this, &writingStatsWindow::exportChosen);
    connect(_cmbSpan, qOverload<int>(&QComboBox::currentIndexChanged), this, &writingStatsWindow::spanChosen);
    // New models bring a new history; bind reconnects to it and refreshes.
    connect(session, &projectSession::modelsReplaced, this, &writingStatsWindow::bind);
    // The path is set once the models are in place: shown again then.
    connect(session->document(), &projectDocument::opened, this, &writingStatsWindow::refresh);
    // After closing, refresh hands the model no history, so the figures and trees empty out.
    connect(session->document(), &projectDocument::closed, this, &writingStatsWindow::refresh);
    resize(760, 640);
    // Runs last, once every widget exists, because refresh reaches all of them.
    bind();
}

QWidget *writingStatsWindow::makeGoalsPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    _spnProject = goalBox(page);
    _spnProject->setSpecialValueText(tr("None (the outline's goals)"));
    _chkDeadline = new QCheckBox(tr("Deadline:"), page);
    _dteDeadline = new QDateEdit(page);
    _dteDeadline->setCalendarPopup(true);
    _dteDeadline->setEnabled(false);
    _spnDaily = goalBox(page);
    _spnDaily->setSpecialValueText(tr("None"));
    _spnSession = goalBox(page);
    _spnSession->setSpecialValueText(tr("None"));
    _lblPerDay = new QLabel(page);
    _spnProject->setObjectName(QStringLiteral("spnProjectGoal"));
    _spnDaily->setObjectName(QStringLiteral("spnDailyGoal"));
    _spnSession->setObjectName(QStringLiteral("spnSessionGoal"));
    form->addRow(tr("Words in the book:"), _spnProject);
    form->addRow(_chkDeadline, _dteDeadline);
    form->addRow(tr("Words a day:"), _spnDaily);
    form->addRow(tr("Words a session:"), _spnSession);
    form->addRow(_lblPerDay);
    // Every goal widget reports to goalsEdited, which ignores changes made by showGoals.
    for (QSpinBox *box : {_spnProject, _spnDaily, _spnSession})
        connect(box, qOverload<int>(&QSpinBox::valueChanged), this, &writingStatsWindow::goalsEdited);
    // The date is editable only while the deadline is checked.
    connect(_chkDeadline, &QCheckBox::toggled, _dteDeadline, &QWidget::setEnabled);
    connect(_chkDeadline, &QCheckBox::toggled, this, &writingStatsWindow::goalsEdited);
    connect(_dteDeadline, &QDateEdit::dateChanged, this, &writingStatsWindow::goalsEdited);
    return page;
}

void writingStatsWindow::bind()
{
    // The old history's changed signal is dropped so it no longer refreshes this window; the
    // QPointer is null if that history was deleted.
    if (_history)
        disconnect(_history, nullptr, this, nullptr);
    _history = _session->models().history;
    if (_history)
        connect(_history, &writingHistory::changed, this, &writingStatsWindow::refresh);
    refresh();
}

void writingStatsWindow::refresh()
{
    // A closed document gives the model no history, so every figure read from it is empty; today
    // comes from writingClock.
    _figures->setHistory(_session->document()->isOpen() ? _history.data() : nullptr, writingClock()->now().date());
    // The calendar always gets every day, whatever span is chosen.
    _calendar->setDays(_figures->allDays(), _figures->today());
    fillSummary();
    fillTexts();
    showGoals();
}

void writingStatsWindow::spanChosen()
{
    // The order matches the combo entries, and qBound maps index -1 (no selection) to month.
    static const dailyFiguresModel::span spans[] = {dailyFiguresModel::span::month, dailyFiguresModel::span::year,
                                                    dailyFiguresModel::span::all};
    _figures->setSpan(spans[qBound(0, _cmbSpan->currentIndex(), 2)]);
    fillSummary();
    fillTexts();
}

QDate writingStatsWindow::spanStart() const
{
    // The date of the span's first row, or an invalid date when the span has no rows.
    return _figures->rows().isEmpty() ? QDate() : _figures->rows().first().date;
}

void writingStatsWindow::fillSummary()
{
    const QLocale locale;
    const dayFigures sum = dailyFigures::total(_figures->rows());
    // Rounded to the nearest minute: 89 s gives (89 + 30) / 60 = 1 min, and 90 s gives 2.
    const qint64 minutes = (sum.activeSeconds + 30) / 60;
    // Net words per active hour: 1200 net words in 5400 s gives 800, and no active time gives 0.
    const int perHour = sum.activeSeconds > 0 ? int(sum.net() * 3600 / sum.activeSeconds) : 0;
    _lblSummary->setText(tr("Written: %1 words (%2 added, %3 removed); pasted or imported: %4. Time writing: %5 h "
                            "%6 min in %7 sessions; %8 words an hour.")
                             .arg(locale.toString(sum.net()), locale.toString(sum.added), locale.toString(sum.removed),
                                  locale.toString(sum.pasted), locale.toString(minutes / 60),
                                  locale.toString(minutes % 60), locale.toString(sum.sessions),
                                  locale.toString(perHour)));
    // Streaks are counted over all days, not just the chosen span.
    const streakFigures streaks = dailyFigures::streaks(_figures->allDays(), _figures->today());
    _lblStreaks->setText(tr("Current streak: %n days", nullptr, streaks.current) + QStringLiteral("  ·  ")
                         + tr("Longest: %n days", nullptr, streaks.longest));
    // The note shows only when the history kept lines it could not read.
    const int kept = _history ? _history->keptLines().size() : 0;
    _lblNote->setVisible(kept > 0);
    if (kept > 0)
        _lblNote->setText(tr("%n lines of the history file could not be read; they are kept as they were.", nullptr,
                             kept));
}

QString writingStatsWindow::summaryText() const
{
    return _lblSummary->text();
}

QString writingStatsWindow::streakText() const
{
    return _lblStreaks->text();
}

void writingStatsWindow::fillTexts()
{
    _chapters->clear();
    _statuses->clear();
    const projectModels &m = _session->models();
    // Both trees stay empty without a history, an outline or an open document.
    if (!_history || !m.mdlOutline || !_session->document()->isOpen())
        return;
    // Maps each item's ID to the net words written in it since the span start.
    const QHash<QString, int> texts = dailyFigures::texts(_history->sessions(), spanStart());
    // Each top-level item is one chapter row: Words is its own wordCount, Written sums it and
    // everything below it.
    for (const abstractItem *child : m.mdlOutline->rootItem->children()) {
        const auto *item = static_cast<const outlineItem *>(child);
        _chapters->addTopLevelItem(figuresRow(item->title(), item->wordCount(), writtenIn(item, texts)));
    }
    // Texts by status, folders left out (their words are their texts').
    QMap<int, QPair<int, int>> byStatus;
    // Depth-first walk over the whole outline with an explicit stack.
    QList<const abstractItem *> pending{m.mdlOutline->rootItem};
    while (!pending.isEmpty()) {
        const abstractItem *item = pending.takeLast();
        for (const abstractItem *child : item->children())
            pending.append(child);
        const auto *text = static_cast<const outlineItem *>(item);
        if (item == m.mdlOutline->rootItem || !text->isText())
            continue;
        // QMap keeps the rows ordered by status number; each entry sums the words and the written
        // words.
        auto &figures = byStatus[toInt(text->status())];
        figures.first += text->wordCount();
        figures.second += texts.value(item->ID());
    }
    for (auto it = byStatus.constBegin(); it != byStatus.constEnd(); ++it) {
        // Key 0 is not looked up, and a status without a name is shown as "No status" too.
        const QString name = it.key() > 0 ? statusText(&m, it.key()) : QString();
        _statuses->addTopLevelItem(figuresRow(name.isEmpty() ? tr("No status") : name, it->first, it->second));
    }
}

void writingStatsWindow::showGoals()
{
    const writingGoals goals = _history ? _history->goals() : writingGoals();
    // Raised while the widgets are set, so goalsEdited does not turn these values into an undo
    // step.
    _showingGoals = true;
    _spnProject->setValue(goals.project);
    _chkDeadline->setChecked(goals.deadline.isValid());
    _dteDeadline->setEnabled(goals.deadline.isValid());
    // Without a deadline the date box still holds a date three months from today, ready for when
    // the box is checked.
    _dteDeadline->setDate(goals.deadline.isValid() ? goals.deadline : writingClock()->now().date().addMonths(3));
    _spnDaily->setValue(goals.daily);
    _spnSession->setValue(goals.session);
    _showingGoals = false;
    const projectModels &m = _session->models();
    if (!_history || !m.mdlOutline)
        return;
    const auto *root = static_cast<const outlineItem *>(m.mdlOutline->rootItem);
    // When the project goal is 0, the goal stored on the outline's root is used.
    const int bookGoal = goals.project > 0 ? goals.project : toInt(root->data(Outline::goal));
    const QDate today = _figures->today();
    // Today's net words are passed along; the label stays blank unless the result is positive.
    const int perDay = goals.wordsPerDay(bookGoal, root->wordCount(), dailyFigures::of(_figures->allDays(), today).net(),
                                         today);
    _lblPerDay->setText(perDay > 0 ? tr("To reach the goal by the deadline: %1 words a day.").arg(QLocale().toString(perDay))
                                   : QString());
}

namespace {

QVariant goalsAsVariant(const writingGoals &goals)
{
    // The positions here must match the indices goalsFrom reads.
    return QVariantList{goals.project, goals.deadline, goals.daily, goals.session};
}

writingGoals goalsFrom(const QVariant &value)
{
    const QVariantList list = value.toList();
    writingGoals goals;
    // QList::value gives a default QVariant past the end, so a short or empty list yields zero
    // goals and an invalid deadline.
    goals.project = list.value(0).toInt();
    goals.deadline = list.value(1).toDate();
    goals.daily = list.value(2).toInt();
    goals.session = list.value(3).toInt();
    return goals;
}

} // namespace

void writingStatsWindow::goalsEdited()
{
    // Skips the writes made by showGoals, and any edit without a history or an open document.
    if (_showingGoals || !_history || !_session->document()->isOpen())
        return;
    writingGoals goals;
    goals.project = _spnProject->value();
    goals.deadline = _chkDeadline->isChecked() ? _dteDeadline->date() : QDate();
    goals.daily = _spnDaily->value();
    goals.session = _spnSession->value();
    // Unchanged goals add no undo step.
    if (goals == _history->goals())
        return;
    // One step of the project's history: Edit › Undo takes the goals back.
    // They are saved with the project, so either way it is modified.
    const QPointer<writingHistory> history = _history;
    const QPointer<projectDocument> document = _session->document();
    // Both the current and the edited goals are handed over as variants, which the setter turns
    // back with goalsFrom.
    settingChange::make(
        tr("Writing goals"),
        [history, document](const QVariant &value) {
            if (history)
                history->setGoals(goalsFrom(value));
            if (document)
                document->markModified();
        },
        goalsAsVariant(_history->goals()), goalsAsVariant(goals));
}

bool writingStatsWindow::exportCsv(const QString &path, QString *error) const
{
    // The days of the span that have sessions, by day whatever the chart groups.
    const QVector<dayFigures> days =
        _history ? dailyFigures::days(_history->sessions(), spanStart()) : QVector<dayFigures>();
    // The text is encoded as UTF-8 and written through safeFile, which fills error on failure.
    return safeFile::write(path, dailyFigures::csv(days).toUtf8(), error);
}

void writingStatsWindow::exportChosen()
{
    // The suggested name comes from the project file's base name: story.txt gives "story -
    // history.csv".
    const QString base = QFileInfo(_session->document()->path()).completeBaseName();
    const QString path = dialogs::getSaveFileName(this, tr("Export the daily figures"),
                                                  base + QStringLiteral(" - history.csv"), tr("CSV files (*.csv)"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    QString error;
    if (!exportCsv(path, &error))
        dialogs::critical(this, tr("Export failed"), error);
}
