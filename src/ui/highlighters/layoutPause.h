#pragma once
// Suspends the layout of a document while many of its blocks change at once
// (new text, new formats of every block): Qt's document layout would otherwise
// lay out, and place every block after it, for each changed block, which is
// quadratic in a long text. Without a page size the layout only forgets the
// changed blocks; the page size given back lays the document out once. The
// editor's scroll position is kept.

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>

class layoutPause
{
public:
    explicit layoutPause(QTextEdit *editor)
        : editor_(editor)
        , document_(editor ? editor->document() : nullptr)
    {
        if (!document_ || document_->pageSize() == QSizeF(0, 0))
            return; // not laid out, or already paused further out
        page_ = document_->pageSize();
        scroll_ = editor->verticalScrollBar()->value();
        document_->setPageSize(QSizeF(0, 0));
        active_ = true;
    }
    ~layoutPause()
    {
        if (!active_ || !document_)
            return;
        document_->setPageSize(page_);
        if (scroll_ > 0 && editor_ && editor_->document() == document_) {
            document_->documentLayout()->documentSize(); // finishes the layout before scrolling back
            editor_->verticalScrollBar()->setValue(scroll_);
        }
    }
    layoutPause(const layoutPause &) = delete;
    layoutPause &operator=(const layoutPause &) = delete;

private:
    QPointer<QTextEdit> editor_;
    QPointer<QTextDocument> document_;
    QSizeF page_;
    int scroll_ = 0;
    bool active_ = false;
};
