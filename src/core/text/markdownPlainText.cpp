/*
 * Turns Markdown into plain text by letting md4c parse it while its callbacks write into one
 * plainWriter. enterBlock and leaveBlock place line breaks, list marks, scene breaks and table
 * tabs, and keep a stack of open lists and a count of open HTML blocks. text appends the words and
 * decodes entities through entityText. The span callbacks do nothing, so emphasis marks and link
 * addresses are never written.
 */
#include "core/text/markdownPlainText.h"

#include <QList>

#include <md4c.h>

namespace {

// One list being written: its kind, the number of its next item and whether
// its items stand on consecutive lines.
struct openList {
    bool ordered = false;
    // Set from the list's start number; each item takes it and adds one, so a list starting at 3
    // writes "3. ", then "4. ".
    unsigned number = 1;
    bool tight = true;
};

// Callback state reached through md4c's userdata pointer. out only grows, and its trailing
// newlines decide how the next block starts.
struct plainWriter {
    QString out;
    QList<openList> lists;
    int hiddenHtml = 0; // inside a raw HTML block: its text is markup
    bool afterMark = false; // an item's mark written, its text not yet

    void endLine()
    {
        if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
            out += QLatin1Char('\n');
    }
    // A block starts on a line of its own, after a blank line unless it is
    // in a tight list.
    void startBlock()
    {
        endLine();
        const bool tight = !lists.isEmpty() && lists.last().tight;
        // Checking for an existing blank line keeps nested block starts from piling up empty
        // lines. Nothing is added before the first block.
        if (!tight && !out.isEmpty() && !out.endsWith(QLatin1String("\n\n")))
            out += QLatin1Char('\n');
    }
    void startItem()
    {
        endLine();
        if (lists.isEmpty())
            return;
        openList &list = lists.last();
        if (!list.tight && !out.isEmpty() && !out.endsWith(QLatin1String("\n\n")))
            out += QLatin1Char('\n');
        // Two spaces for each enclosing list, so an item of a second-level unordered list starts
        // with "  - ".
        out += QString((lists.size() - 1) * 2, QLatin1Char(' '));
        out += list.ordered ? QString::number(list.number++) + QStringLiteral(". ") : QStringLiteral("- ");
        afterMark = true;
    }
};

QString entityText(const QString &entity)
{
    if (entity == QLatin1String("&amp;"))
        return QStringLiteral("&");
    if (entity == QLatin1String("&lt;"))
        return QStringLiteral("<");
    if (entity == QLatin1String("&gt;"))
        return QStringLiteral(">");
    if (entity == QLatin1String("&quot;"))
        return QStringLiteral("\"");
    if (entity == QLatin1String("&nbsp;"))
        return QString(QChar(0x00A0));
    if (entity.startsWith(QLatin1String("&#"))) {
        bool ok = false;
        const bool hex = entity.size() > 2 && (entity.at(2) == QLatin1Char('x') || entity.at(2) == QLatin1Char('X'));
        // "&#x41;" is read as hex from "41;" with the semicolon chopped, giving 65, and "&#65;" is
        // read as decimal. Zero, surrogates, values past U+10FFFF and unreadable numbers fall
        // through and stay as written, as do named entities not listed above.
        const uint code = entity.mid(hex ? 3 : 2).chopped(1).toUInt(&ok, hex ? 16 : 10);
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
    }
    return entity; // as written
}

int enterBlock(MD_BLOCKTYPE type, void *detail, void *userdata)
{
    auto *w = static_cast<plainWriter *>(userdata);
    switch (type) {
    case MD_BLOCK_UL:
    case MD_BLOCK_OL: {
        w->startBlock();
        w->afterMark = false;
        openList list;
        list.ordered = type == MD_BLOCK_OL;
        if (list.ordered) {
            list.number = static_cast<MD_BLOCK_OL_DETAIL *>(detail)->start;
            list.tight = static_cast<MD_BLOCK_OL_DETAIL *>(detail)->is_tight;
        } else {
            list.tight = static_cast<MD_BLOCK_UL_DETAIL *>(detail)->is_tight;
        }
        w->lists.append(list);
        break;
    }
    case MD_BLOCK_LI:
        w->startItem();
        break;
    case MD_BLOCK_HR:
        w->startBlock();
        w->out += QStringLiteral("* * *");
        break;
    case MD_BLOCK_HTML:
        ++w->hiddenHtml;
        break;
    case MD_BLOCK_P:
    case MD_BLOCK_H:
    case MD_BLOCK_CODE:
    case MD_BLOCK_TABLE:
        // The first paragraph of an item follows its mark.
        if (!w->afterMark)
            w->startBlock();
        break;
    case MD_BLOCK_TR:
        w->endLine();
        break;
    case MD_BLOCK_TH:
    case MD_BLOCK_TD:
        // Cells of a row are joined by tabs. Each row begins on a new line, so its first cell gets
        // no tab: "| a | b |" becomes "a\tb".
        if (!w->out.endsWith(QLatin1Char('\n')) && !w->out.isEmpty())
            w->out += QLatin1Char('\t');
        break;
    default:
        break;
    }
    return 0;
}

int leaveBlock(MD_BLOCKTYPE type, void *, void *userdata)
{
    auto *w = static_cast<plainWriter *>(userdata);
    if (type == MD_BLOCK_UL || type == MD_BLOCK_OL)
        w->lists.removeLast();
    else if (type == MD_BLOCK_HTML)
        --w->hiddenHtml;
    return 0;
}

int span(MD_SPANTYPE, void *, void *) { return 0; }

int text(MD_TEXTTYPE type, const MD_CHAR *chars, MD_SIZE size, void *userdata)
{
    auto *w = static_cast<plainWriter *>(userdata);
    const QString piece = QString::fromUtf8(chars, int(size));
    // Any text, even a line break, ends the item's opening, so a later paragraph of the same item
    // starts a block of its own.
    w->afterMark = false;
    switch (type) {
    case MD_TEXT_BR:
    case MD_TEXT_SOFTBR:
        w->out += QLatin1Char('\n');
        break;
    case MD_TEXT_NULLCHAR:
        w->out += QChar(0xFFFD);
        break;
    case MD_TEXT_ENTITY:
        w->out += entityText(piece);
        break;
    case MD_TEXT_HTML:
        break; // markup, not words
    default:
        // Text inside a raw HTML block is markup and is skipped; enterBlock and leaveBlock raise
        // and lower the counter.
        if (!w->hiddenHtml)
            w->out += piece;
        break;
    }
    return 0;
}

} // namespace

QString markdownToPlainText(const QString &markdown)
{
    const QByteArray utf8 = markdown.toUtf8();
    plainWriter writer;
    MD_PARSER parser{};
    // abi_version must be 0 for md4c. Without MD_FLAG_TABLES, table rows would come out as
    // paragraph text.
    parser.abi_version = 0;
    parser.flags = MD_FLAG_STRIKETHROUGH | MD_FLAG_TABLES;
    parser.enter_block = enterBlock;
    parser.leave_block = leaveBlock;
    parser.enter_span = span;
    parser.leave_span = span;
    parser.text = text;
    if (md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &writer) != 0)
        return markdown; // md4c gave up (out of memory): the text as written
    // Code blocks and line breaks can leave newlines at the end; they are dropped so the text ends
    // on its last word.
    while (writer.out.endsWith(QLatin1Char('\n')))
        writer.out.chop(1);
    return writer.out;
}
