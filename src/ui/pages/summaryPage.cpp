/*
 * Builds a page with one situation field and a stack of four editor pages, all bound by one
 * flatDataBinding to row 1 of the model that setModel later hands over. The combo box and the
 * stack follow each other both ways, and each change of stack page runs summaryPageChanged. On
 * each stack page the last editor added is the counted one: its textChanged runs wordCount with
 * that page's index, which reads the editor from _counted and writes into the label at the same
 * index of _counts. _counted, _counts and _next are filled together, so one index names the same
 * step in all three.
 */
#include "ui/pages/summaryPage.h"

#include "core/base/functions.h"
#include "ui/pages/flatDataBinding.h"
#include "ui/pages/pageWidgets.h"
#include "ui/views/MDEditCompleter.h"
#include "ui/views/lineEditView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// The summaries of row 1 of the flat data.
enum summaryColumn { situation = 0, sentence = 1, paragraph = 2, page = 3, full = 4 };

} // namespace

summaryPage::summaryPage(QWidget *parent)
    : QWidget(parent)
    , _binding(new flatDataBinding(this))
{
    setObjectName(QStringLiteral("summaryPage"));
    auto *layout = new QVBoxLayout(this);

    _situationLayout = new QVBoxLayout;
    auto *situationRow = new QHBoxLayout;
    situationRow->addWidget(new QLabel(tr("Situation:"), this));
    _situation = new lineEditView(this);
    _situation->setObjectName(QStringLiteral("txtSummarySituation"));
    // The column comes from the enum, and addField gets row 1, the row the enum's comment names.
    _situation->setColumn(situation);
    _situation->setPlaceholder(tr("What if...?"));
    _situation->setEnabled(false);
    situationRow->addWidget(_situation, 1);
    _binding->addField(_situation, 1);
    _situationLayout->addLayout(situationRow);
    layout->addLayout(_situationLayout);

    _summaryLayout = new QVBoxLayout;
    auto *chooser = new QHBoxLayout;
    chooser->addWidget(new QLabel(tr("Summary:"), this));
    _combo = new QComboBox(this);
    _combo->setObjectName(QStringLiteral("cmbSummary"));
    _combo->addItems({tr("One sentence"), tr("One paragraph"), tr("One page"), tr("Full")});
    chooser->addWidget(_combo);
    chooser->addStretch(1);
    _summaryLayout->addLayout(chooser);
    _stack = new QStackedWidget(this);
    _stack->setObjectName(QStringLiteral("stkSummary"));
    _summaryLayout->addWidget(_stack, 1);
    layout->addLayout(_summaryLayout, 1);

    struct step {
        QList<int> columns;
        const char *label;
        const char *button;
    };
    // Each step stacks the editors of its columns from top to bottom, so from the second step on
    // the previous summary sits above the one being written. Only the last column is counted: step
    // 1 shows sentence over paragraph and counts paragraph.
    const QList<step> steps{{{sentence}, "lblSummaryWCSentence", "btnStepTwo"},
                            {{sentence, paragraph}, "lblSummaryWCPara", "btnStepThree"},
                            {{paragraph, page}, "lblSummaryWCPage", "btnStepFive"},
                            {{page, full}, "lblSummaryWCFull", "btnStepSeven"}};
    // Indexed by column value; entry 0 stays empty because no step lists the situation column.
    // Column paragraph on step 2 gives "txtSummaryPara_2".
    const QStringList columnNames{QString(), QStringLiteral("Sentence"), QStringLiteral("Para"),
                                  QStringLiteral("Page"), QStringLiteral("Full")};
    for (int i = 0; i < steps.size(); ++i) {
        auto *pageWidget = new QWidget(_stack);
        auto *pageLayout = new QVBoxLayout(pageWidget);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        // Every step lists at least one column, so last is never null when it is connected and
        // stored.
        MDEditCompleter *last = nullptr;
        for (int column : steps.at(i).columns)
            last = addEditor(pageWidget, column, QStringLiteral("txtSummary%1_%2").arg(columnNames.at(column)).arg(i));
        auto *bottom = new QHBoxLayout;
        auto *count = new QLabel(pageWidget);
        count->setObjectName(QLatin1String(steps.at(i).label));
        QPushButton *next = pageWidgets::nextButton(pageWidget, QLatin1String(steps.at(i).button));
        bottom->addWidget(count);
        bottom->addStretch(1);
        bottom->addWidget(next);
        pageLayout->addLayout(bottom);
        _stack->addWidget(pageWidget);
        _counted << last;
        _counts << count;
        _next << next;
        // i is captured by value, so each editor updates its own step's label.
        connect(last, &QTextEdit::textChanged, this, [this, i] { wordCount(i); });
        wordCount(i);
    }
    // The combo's items are in the same order as the steps, so combo index i is stack page i.
    // Neither widget re-emits when set to the index it already has, so the two connections do not
    // loop.
    connect(_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), _stack, &QStackedWidget::setCurrentIndex);
    connect(_stack, &QStackedWidget::currentChanged, _combo, &QComboBox::setCurrentIndex);
    connect(_stack, &QStackedWidget::currentChanged, this, &summaryPage::summaryPageChanged);
    // The stack's first currentChanged fires when the first page is added, before this slot is
    // connected, so it is called here to hide the buttons of pages 1 to 3.
    summaryPageChanged(0);
}

summaryPage::~summaryPage()
{
    // The editors' highlighters change their documents while they are
    // destroyed, after this page's lists are gone: no count from then on.
    for (MDEditCompleter *editor : qAsConst(_counted))
        disconnect(editor, nullptr, this, nullptr);
}

// Places the editor in the page's own layout (set when the page was built), records it in _editors
// and binds it to row 1.
MDEditCompleter *summaryPage::addEditor(QWidget *page, int column, const QString &objectName)
{
    auto *editor = new MDEditCompleter(page);
    editor->setObjectName(objectName);
    editor->setColumn(column);
    page->layout()->addWidget(editor);
    _editors << editor;
    _binding->addField(editor, 1);
    return editor;
}

void summaryPage::setModel(QStandardItemModel *flatData)
{
    _binding->setModel(flatData);
}

QString summaryPage::wordCountText(int page, const QString &text)
{
    const int words = ::wordCount(text);
    QString pages;
    // Pages are told in tenths: below a tenth there is nothing to tell.
    if (page >= 2 && words >= 25)
        pages = tr(" (~%1 pages)", nullptr, words / 250).arg(QString::number((words / 25) / 10.0, 'f', 1));
    return tr("Words: %1%2").arg(words).arg(pages);
}

void summaryPage::wordCount(int page)
{
    // value() gives null for an index outside the list, so an unknown page changes nothing.
    if (MDEditCompleter *editor = _counted.value(page))
        _counts.at(page)->setText(wordCountText(page, editor->plainText()));
}

void summaryPage::summaryPageChanged(int index)
{
    // An index outside 0 to 3 hides every button.
    for (int i = 0; i < _next.size(); ++i)
        _next.at(i)->setVisible(i == index);
}
