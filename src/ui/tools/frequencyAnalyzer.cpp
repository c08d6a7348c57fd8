/*
 * Builds a separate window with two tabs that count word and phrase frequencies over the project
 * text. Each Analyze click gathers the texts afresh through textOrder::texts from the outline
 * root, runs frequencyAnalysis with the current options and replaces that tab's table model. The
 * options live in projectSettings::instance(): readSettings loads them into the widgets, and each
 * edit stores all four through writeSettings. The _reading flag keeps the signals that
 * readSettings itself sets off from writing half-loaded values back. When the session replaces its
 * models, the results are cleared and the options are read again.
 */
#include "ui/tools/frequencyAnalyzer.h"

#include "core/text/frequencyAnalysis.h"
#include "core/models/textOrder.h"
#include "core/models/frequencyModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "ui/session/projectSession.h"
#include "core/settings/projectSettings.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QTableView *resultTable(QWidget *parent)
{
    // The table is sortable and read-only, selects whole rows, and sizes its columns to their
    // contents.
    auto *table = new QTableView(parent);
    table->setSortingEnabled(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->verticalHeader()->hide();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return table;
}

// Shows a fresh model of the entries, most frequent first; the previous one goes.
void showEntries(QTableView *table, const QString &header, QVector<frequencyAnalysis::entry> entries)
{
    QAbstractItemModel *old = table->model();
    auto *model = new frequencyModel(header, std::move(entries), table);
    // The new model is parented to the table; with sorting enabled, setting the sort indicator
    // next also sorts it by column 1, descending.
    table->setModel(model);
    table->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    // The old model goes only after the table has switched to the new one, and through
    // deleteLater, so it is destroyed from the event loop rather than during this call.
    if (old)
        old->deleteLater();
}

const outlineItem *outlineRoot(const projectSession *session)
{
    // Returns null when there is no session, no open project or no outline model.
    if (!session || !session->isOpen() || !session->models().mdlOutline)
        return nullptr;
    return static_cast<const outlineItem *>(session->models().mdlOutline->rootItem);
}

} // namespace

frequencyAnalyzer::frequencyAnalyzer(projectSession *session, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , _session(session)
{
    setWindowTitle(tr("Frequency Analyzer"));
    auto *layout = new QVBoxLayout(this);
    _tabs = new QTabWidget(this);
    layout->addWidget(_tabs);

    // Words
    auto *words = new QWidget(_tabs);
    auto *wordsLayout = new QVBoxLayout(words);
    auto *settingsBox = new QGroupBox(tr("Settings"), words);
    auto *form = new QFormLayout(settingsBox);
    _spnWordMin = new QSpinBox(settingsBox);
    _txtExclude = new QPlainTextEdit(settingsBox);
    _txtExclude->setMaximumHeight(60);
    form->addRow(tr("Minimum size:"), _spnWordMin);
    form->addRow(new QLabel(tr("Exclude words (comma separated):"), settingsBox));
    form->addRow(_txtExclude);
    _btnAnalyzeWords = new QPushButton(tr("Analyze"), settingsBox);
    form->addRow(_btnAnalyzeWords);
    _tblWords = resultTable(words);
    wordsLayout->addWidget(settingsBox);
    wordsLayout->addWidget(_tblWords, 1);
    _tabs->addTab(words, tr("Word frequency"));

    // Phrases: one to ten words, the shortest no longer than the longest.
    auto *phrases = new QWidget(_tabs);
    auto *phrasesLayout = new QVBoxLayout(phrases);
    auto *row = new QHBoxLayout;
    _spnPhraseMin = new QSpinBox(phrases);
    _spnPhraseMax = new QSpinBox(phrases);
    _spnPhraseMin->setRange(frequencyAnalysis::shortestPhrase, frequencyAnalysis::longestPhrase);
    _spnPhraseMax->setRange(frequencyAnalysis::shortestPhrase, frequencyAnalysis::longestPhrase);
    _btnAnalyzePhrases = new QPushButton(tr("Analyze"), phrases);
    row->addWidget(new QLabel(tr("Number of words: from"), phrases));
    row->addWidget(_spnPhraseMin);
    row->addWidget(new QLabel(tr("to"), phrases));
    row->addWidget(_spnPhraseMax);
    row->addStretch(1);
    row->addWidget(_btnAnalyzePhrases);
    _tblPhrases = resultTable(phrases);
    phrasesLayout->addLayout(row);
    phrasesLayout->addWidget(_tblPhrases, 1);
    _tabs->addTab(phrases, tr("Phrase frequency"));

    // The settings are loaded before the signals are connected, so filling the widgets stores
    // nothing; clearResults installs empty models so both tables show their headers from the
    // start.
    readSettings();
    clearResults();
    connect(_spnWordMin, QOverload<int>::of(&QSpinBox::valueChanged), this, &frequencyAnalyzer::writeSettings);
    connect(_txtExclude, &QPlainTextEdit::textChanged, this, &frequencyAnalyzer::writeSettings);
    connect(_spnPhraseMin, QOverload<int>::of(&QSpinBox::valueChanged), this, &frequencyAnalyzer::phraseRangeChanged);
    connect(_spnPhraseMax, QOverload<int>::of(&QSpinBox::valueChanged), this, &frequencyAnalyzer::phraseRangeChanged);
    connect(_btnAnalyzeWords, &QPushButton::clicked, this, &frequencyAnalyzer::analyzeWords);
    connect(_btnAnalyzePhrases, &QPushButton::clicked, this, &frequencyAnalyzer::analyzePhrases);
    if (session) {
        // A new set of models is another project (or none): its own options,
        // and none of the old results.
        connect(session, &projectSession::modelsReplaced, this, [this] {
            clearResults();
            readSettings();
        });
    }
    resize(500, 600);
}

void frequencyAnalyzer::readSettings()
{
    _reading = true;
    const frequencySettings stored = projectSettings::instance()->frequencyAnalyzer();
    _spnWordMin->setValue(stored.wordMin);
    _txtExclude->setPlainText(stored.wordExclude);
    // Stored values outside the range (older projects allowed 0 to 99) are
    // brought into it.
    const int lo = qBound(frequencyAnalysis::shortestPhrase, stored.phraseMin, frequencyAnalysis::longestPhrase);
    const int hi = qBound(lo, stored.phraseMax, frequencyAnalysis::longestPhrase);
    // Both bounds are widened to the full range first because the boxes may still carry the
    // previous project's narrowing: a minimum box capped at 3 would otherwise clamp a stored 5
    // down to 3.
    _spnPhraseMin->setMaximum(frequencyAnalysis::longestPhrase);
    _spnPhraseMax->setMinimum(frequencyAnalysis::shortestPhrase);
    _spnPhraseMin->setValue(lo);
    _spnPhraseMax->setValue(hi);
    // Narrowing again afterwards keeps the shortest from passing the longest, the same rule
    // phraseRangeChanged keeps.
    _spnPhraseMin->setMaximum(hi);
    _spnPhraseMax->setMinimum(lo);
    _reading = false;
}

void frequencyAnalyzer::writeSettings()
{
    if (_reading)
        return;
    // All four options are stored together, taken from the widgets as they now stand.
    frequencySettings options;
    options.wordMin = _spnWordMin->value();
    options.wordExclude = _txtExclude->toPlainText();
    options.phraseMin = _spnPhraseMin->value();
    options.phraseMax = _spnPhraseMax->value();
    projectSettings::instance()->setFrequencyAnalyzer(options);
}

void frequencyAnalyzer::phraseRangeChanged()
{
    if (_reading)
        return;
    // Each box is bounded by the other's value, so the minimum never exceeds the maximum: with the
    // maximum at 4, the minimum box can go no higher than 4.
    _spnPhraseMin->setMaximum(_spnPhraseMax->value());
    _spnPhraseMax->setMinimum(_spnPhraseMin->value());
    writeSettings();
}

void frequencyAnalyzer::analyzeWords()
{
    // The analysis runs on this thread before returning, so the wait cursor shows until the
    // results are in the table.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The texts are collected again at each click, so the results follow the current text; the
    // exclude box is parsed again each time too.
    const QStringList texts = textOrder::texts(outlineRoot(_session));
    showEntries(_tblWords, tr("Word"),
                frequencyAnalysis::words(texts, _spnWordMin->value(),
                                         frequencyAnalysis::exclusions(_txtExclude->toPlainText())));
    QApplication::restoreOverrideCursor();
}

void frequencyAnalyzer::analyzePhrases()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QStringList texts = textOrder::texts(outlineRoot(_session));
    showEntries(_tblPhrases, tr("Phrases"),
                frequencyAnalysis::phrases(texts, _spnPhraseMin->value(), _spnPhraseMax->value()));
    QApplication::restoreOverrideCursor();
}

void frequencyAnalyzer::clearResults()
{
    // Empty models clear the rows but keep the column headers.
    showEntries(_tblWords, tr("Word"), {});
    showEntries(_tblPhrases, tr("Phrases"), {});
}
