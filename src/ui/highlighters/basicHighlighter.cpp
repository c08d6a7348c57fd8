#include "ui/highlighters/basicHighlighter.h"

#include "core/base/functions.h"
#include "core/spelling/spellDictionary.h"
#include "core/models/references.h"
#include "core/settings/projectSettings.h"
#include "ui/highlighters/highlighterHost.h"
#include "ui/highlighters/layoutPause.h"
#include "ui/base/style.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimerEvent>

BasicHighlighter::BasicHighlighter(QTextEdit *editor)
    : QSyntaxHighlighter(editor->document())
    , editor(editor)
    , m_host(qobject_cast<highlighterHost *>(editor))
    , defaultTextColor(S::text())
    , backgroundColor(S::base())
    , linkColor(S::link())
{
}

bool BasicHighlighter::editorThemed() const
{
    return m_host && !m_host->themeValues().isEmpty();
}

QVariant BasicHighlighter::themeValue(const QString &key) const
{
    return m_host ? m_host->themeValues().value(key) : QVariant();
}

void BasicHighlighter::rehighlightDocument()
{
    m_lazyTimer.stop();
    m_frontier = QTextCursor();
    if (!document())
        return;
    layoutPause pause(editor);
    rehighlight();
}

void BasicHighlighter::highlightNewDocument()
{
    QTextDocument *doc = document();
    if (!doc || doc->characterCount() <= lazyLength) {
        rehighlightDocument();
        return;
    }
    // A few screens of text at once, whatever the time it takes.
    constexpr int firstScreens = 30000;
    m_frontier = QTextCursor(doc);
    {
        layoutPause pause(editor);
        highlightStep(0, firstScreens, true);
    }
    if (!m_frontier.isNull())
        m_lazyTimer.start(0, this);
}

void BasicHighlighter::rehighlightWord(const QString &word)
{
    QTextDocument *doc = document();
    if (!doc || word.isEmpty())
        return;
    // Paragraphs not highlighted yet get the new answer when their turn comes.
    const int end = m_frontier.isNull() ? doc->characterCount() : m_frontier.position();
    layoutPause pause(editor);
    for (QTextBlock block = doc->begin(); block.isValid() && block.position() < end; block = block.next()) {
        if (block.text().contains(word, Qt::CaseInsensitive))
            rehighlightBlock(block);
    }
}

bool BasicHighlighter::isHighlightComplete() const
{
    return m_frontier.isNull();
}

void BasicHighlighter::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_lazyTimer.timerId()) {
        QSyntaxHighlighter::timerEvent(event);
        return;
    }
    // Short steps: the editor's events come in between.
    constexpr qint64 stepBudget = 4000000;
    highlightStep(stepBudget);
}

void BasicHighlighter::highlightStep(qint64 budget, int atLeastTo, bool wholeDocument)
{
    QElapsedTimer clock;
    clock.start();
    m_stepClock = &clock;
    m_stepBudget = budget;
    m_stepAtLeastTo = atLeastTo;
    if (wholeDocument) {
        // Qt follows no edit of a newly attached document until its own
        // delayed pass over the whole text has run, and only a pass over the
        // whole text (not one over a block) ends that wait. This one visits
        // every block, but highlights only those in time (see leaveForLater).
        m_stepStart = 0;
        rehighlight();
    } else {
        while (!m_frontier.isNull() && document() && m_frontier.document() == document()) {
            const QTextBlock block = document()->findBlock(m_frontier.position());
            m_stepStart = block.position();
            // Highlights the block, and the following ones as long as their
            // state changes and the budget lasts (see leaveForLater).
            rehighlightBlock(block);
            if (m_frontier.isNull() || m_frontier.position() <= m_stepStart)
                break; // done, or out of time
            if (clock.nsecsElapsed() >= budget && m_frontier.position() >= atLeastTo)
                break;
        }
    }
    m_stepClock = nullptr;
    m_stepStart = -1;
    if (!m_frontier.isNull() && (!document() || m_frontier.document() != document()))
        m_frontier = QTextCursor(); // detached meanwhile: the next attachment highlights anew
    if (m_frontier.isNull())
        m_lazyTimer.stop();
}

bool BasicHighlighter::leaveForLater()
{
    if (m_frontier.isNull())
        return false;
    const QTextBlock block = currentBlock();
    if (block.position() < m_frontier.position())
        return false; // highlighted before: edits re-highlight it as usual
    const bool inTime = m_stepClock
        && (block.position() == m_stepStart || block.position() < m_stepAtLeastTo
            || m_stepClock->nsecsElapsed() < m_stepBudget);
    if (!inTime)
        return true; // keeping its state ends the pass over the following blocks here
    const QTextBlock next = block.next();
    if (next.isValid())
        m_frontier.setPosition(next.position());
    else
        m_frontier = QTextCursor();
    return false;
}

void BasicHighlighter::setDefaultBlockFormat(const QTextBlockFormat &bf)
{
    _defaultBlockFormat = bf;
    rehighlightDocument();
}

void BasicHighlighter::setDefaultCharFormat(const QTextCharFormat &cf)
{
    _defaultCharFormat = cf;
    rehighlightDocument();
}

void BasicHighlighter::setMisspelledColor(const QColor &color)
{
    _misspelledColor = color;
}

static QColor colorOr(const QVariant &value, const QString &fallback)
{
    const QColor c(value.toString());
    return c.isValid() ? c : QColor(fallback);
}

void BasicHighlighter::updateColorScheme(bool rehighlight)
{
    if (!editorThemed()) {
        const textEditorSettings opt = projectSettings::instance()->textEditor();
        defaultTextColor = colorOr(opt.fontColor, S::text());
        if (opt.backgroundTransparent)
            backgroundColor = QColor(S::window());
        else
            backgroundColor = colorOr(opt.background, S::base());
        linkColor = QColor(S::link());
        _defaultCharFormat.setForeground(defaultTextColor);
    } else {
        defaultTextColor = colorOr(themeValue(QStringLiteral("Text/Color")), S::text());
        backgroundColor = mixColors(colorOr(themeValue(QStringLiteral("Foreground/Color")), S::base()),
                                    colorOr(themeValue(QStringLiteral("Background/Color")), S::base()),
                                    themeValue(QStringLiteral("Foreground/Opacity")).toDouble() / 100.0);
        linkColor = QColor(S::link());
    }
    if (rehighlight)
        rehighlightDocument();
}

void BasicHighlighter::highlightBlock(const QString &text)
{
    if (leaveForLater())
        return;
    highlightBlockBefore(text);
    doHighlightBlock(text);
    highlightBlockAfter(text);
}

void BasicHighlighter::doHighlightBlock(const QString &)
{
}

void BasicHighlighter::highlightBlockBefore(const QString &)
{
    // Only when it differs: a second pass over a block must not add an undo
    // step nor signal a change.
    const QTextBlock block = currentBlock();
    if (block.blockFormat() != _defaultBlockFormat) {
        QTextCursor cursor(block);
        cursor.setBlockFormat(_defaultBlockFormat);
    }
}

void BasicHighlighter::highlightBlockAfter(const QString &text)
{
    highlightReferences(text);
    highlightMisspelled(text);
}

void BasicHighlighter::highlightReferences(const QString &text)
{
    if (!text.contains(QLatin1Char('{')))
        return;
    QRegularExpressionMatchIterator it = references::refSearchRegex().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QTextCharFormat fmt = format(m.capturedStart());
        fmt.setFontFixedPitch(true);
        fmt.setFontWeight(QFont::DemiBold);
        const QString kind = m.captured(1);
        QString background;
        if (kind == references::TextLetter)
            background = references::TextHighlightColor();
        else if (kind == references::CharacterLetter)
            background = references::CharacterHighlightColor();
        else if (kind == references::PlotLetter)
            background = references::PlotHighlightColor();
        else if (kind == references::WorldLetter)
            background = references::WorldHighlightColor();
        if (!background.isEmpty())
            fmt.setBackground(QColor(background));
        setFormat(m.capturedStart(), m.capturedLength(), fmt);
    }
}

void BasicHighlighter::highlightMisspelled(const QString &text)
{
    spellDictionary *checked = m_host ? m_host->spellingDictionary() : nullptr;
    if (!checked)
        return;
    // Words scanned by hand: a regular expression costs several times more,
    // on every paragraph.
    spellDictionary &dict = *checked;
    forEachSpellingWord(text, [&](int start, int length) {
        if (!dict.isMisspelled(text.mid(start, length)))
            return;
        QTextCharFormat fmt = format(start);
        fmt.setUnderlineColor(_misspelledColor);
        fmt.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        setFormat(start, length, fmt);
    });
}
