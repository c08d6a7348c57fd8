/*
 * Catches key presses application-wide and keeps the single-character ones typed into enabled,
 * writable MDEditView editors while the project setting is on. mayReplace lets through only keys
 * that could start a replacement. typeInto then types the key, asks smartTypography::afterTyping
 * for an edit of the current block, and applies it as a separate undo step. Quotes follow the
 * language of the project's dictionary, and inCode tells the rules whether the block is code.
 * fixTypography runs smartTypography::fix over the whole plain text and writes back only the
 * changed lines inside the selection.
 */
#include "ui/editors/smartTyping.h"

#include "core/compile/builtin/bookInfo.h"
#include "core/settings/projectSettings.h"
#include "core/tokenizer/markdownState.h"
#include "ui/views/MDEditView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

smartTyping::smartTyping(QObject *parent) : QObject(parent) {}

void smartTyping::installOnce()
{
    // A QPointer turns null if the filter is destroyed, and then a later call installs a new one;
    // before a QApplication exists nothing is installed.
    static QPointer<smartTyping> filter;
    if (filter || !qApp)
        return;
    filter = new smartTyping(qApp);
    qApp->installEventFilter(filter);
}

smartTypography::quotes smartTyping::projectQuotes()
{
    const projectSettings *settings = projectSettings::instance();
    // An empty project dictionary falls back to the one in force.
    const QString dictionary = settings->dictionary().isEmpty() ? settings->dictionaryInForce() : settings->dictionary();
    return smartTypography::quotesFor(bookInfo::languageOf(dictionary));
}

// Code blocks, fences and comments as the highlighter found them; a block
// it has not reached yet (long texts are highlighted while idle) is read:
// inside a fence when an odd number of fence lines stand above it.
static bool inCode(const QTextBlock &block)
{
    const int state = block.userState();
    if (state == MarkdownState::MarkdownStateUnknown) {
        // The fence pattern allows up to three leading spaces and then ``` or ~~~. Each fence line
        // above toggles the state, so two fence lines above mean the fence is closed again and the
        // result is false.
        static const QRegularExpression fence(QStringLiteral("^\\s{0,3}(```|~~~)"));
        bool open = false;
        for (QTextBlock b = block.previous(); b.isValid(); b = b.previous()) {
            if (fence.match(b.text()).hasMatch())
                open = !open;
        }
        return open;
    }
    // The closing fence line itself counts as code too.
    return state == MarkdownState::MarkdownStateCodeBlock || state == MarkdownState::MarkdownStateInGithubCodeFence
           || state == MarkdownState::MarkdownStateInPandocCodeFence || state == MarkdownState::MarkdownStateCodeFenceEnd
           || state == MarkdownState::MarkdownStateComment;
}

// Only the keys that may start a replacement are taken: every other key
// goes to the editor as it would without smart typography.
static bool mayReplace(const QTextCursor &cursor, const QString &text)
{
    if (text == QLatin1String("\"") || text == QLatin1String("'"))
        return true;
    // Only the text before the cursor in its own block is looked at.
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    if (text == QLatin1String("-"))
        return before.endsWith(QLatin1Char('-')) || before.endsWith(QChar(0x2013));
    if (text == QLatin1String("."))
        return before.endsWith(QLatin1String(".."));
    if (text == QLatin1String(" "))
        return before.endsWith(QChar(0x202F));
    return false;
}

bool smartTyping::typeInto(QTextEdit *editor, const QString &text)
{
    QTextCursor cursor = editor->textCursor();
    if (!mayReplace(cursor, text))
        return false;
    // The key is typed first, as the editor would type it, so it forms an undo step of its own and
    // afterTyping sees the block with it.
    cursor.insertText(text);
    const QTextBlock block = cursor.block();
    const smartTypography::edit e =
        smartTypography::afterTyping(block.text(), cursor.positionInBlock(), projectQuotes(), inCode(block));
    if (e.isValid()) {
        // An edit block of its own: undo takes back the replacement only.
        QTextCursor replace(block);
        replace.beginEditBlock();
        // The edit's start and length are relative to the block, so the block's document position
        // is added.
        replace.setPosition(block.position() + e.start);
        replace.setPosition(block.position() + e.start + e.length, QTextCursor::KeepAnchor);
        replace.insertText(e.text);
        replace.endEditBlock();
    }
    // Returning true swallows the key event and the editor never sees it, so the cursor is kept
    // visible here.
    editor->ensureCursorVisible();
    return true;
}

bool smartTyping::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *editor = qobject_cast<MDEditView *>(watched);
    if (!editor || !editor->isEnabled() || editor->isReadOnly() || !projectSettings::instance()->smartTypography())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    // Shortcuts stay shortcuts; AltGr (Ctrl and Alt together on some systems) types.
    const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (mods != Qt::NoModifier && mods != (Qt::ControlModifier | Qt::AltModifier))
        return false;
    // Keys with no text or several characters, such as arrows, go to the editor untouched.
    if (key->text().size() != 1)
        return false;
    return typeInto(editor, key->text());
}

bool smartTyping::fixTypography(QTextEdit *editor)
{
    if (!editor || editor->isReadOnly())
        return false;
    QTextDocument *document = editor->document();
    const QTextCursor selection = editor->textCursor();
    QTextBlock first = document->firstBlock();
    QTextBlock last = document->lastBlock();
    if (selection.hasSelection()) {
        first = document->findBlock(selection.selectionStart());
        // The block holding the selection's end is included, even when the selection ends at its
        // first character.
        last = document->findBlock(selection.selectionEnd());
    }
    // The whole text is read, so fences opened above the selection count.
    const QStringList fixed = smartTypography::fix(document->toPlainText(), projectQuotes()).split(QLatin1Char('\n'));
    // A changed line count would break the mapping from lines to blocks, so nothing is written
    // then.
    if (fixed.size() != document->blockCount())
        return false;
    QTextCursor cursor(document);
    bool changed = false;
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        const QString &line = fixed.at(block.blockNumber());
        if (line != block.text()) {
            // The edit block opens only at the first change, so an unchanged text adds no undo
            // step.
            if (!changed)
                cursor.beginEditBlock();
            changed = true;
            cursor.setPosition(block.position());
            // length() includes the block separator, hence the -1; each fixed line has no '\n', so
            // the block count stays the same.
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.insertText(line);
        }
        if (block == last)
            break;
    }
    if (changed)
        cursor.endEditBlock();
    return changed;
}
