/*
 * Shows a PDF as a column of pages in a scroll area. Loading reads each page's size in points.
 * Layout turns those sizes into pixel tops at the view's width. The event filter catches the inner
 * widget's paint, which renders only the exposed pages into a small cache. Without Poppler, an
 * empty stub Document lets the unique_ptr member compile, canRender is false, and a label takes
 * the place of the page widget.
 */
#include "ui/views/PDFViewer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#ifdef NARRIX_POPPLER
#include <poppler-qt5.h>
#else
namespace Poppler {
// An empty complete type, so the unique_ptr member can be destroyed in builds without Poppler.
class Document
{
};
} // namespace Poppler
#endif

// Pixels between pages and on each side of them.
static const int pageGap = 8;

PDFViewer::PDFViewer(QWidget *parent) : QScrollArea(parent), m_pages(new QWidget())
{
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter);
    setBackgroundRole(QPalette::Dark);
    // m_pages is deleted and set to null here, and layoutPages and resizeEvent test it, so they do
    // nothing in this case.
    if (!canRender()) {
        auto *label = new QLabel(QCoreApplication::translate("PDFViewer", "No Web Engine installed capable of displaying PDF.")
                                 + QStringLiteral("\n\n")
                                 + QCoreApplication::translate("PDFViewer", "Consider installing QtWebKit or QtWebEngine."));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        setWidget(label);
        setWidgetResizable(true);
        delete m_pages;
        m_pages = nullptr;
        return;
    }
    // Pages are drawn from the event filter on this widget instead of from a widget subclass.
    m_pages->installEventFilter(this);
    setWidget(m_pages);
}

// Defaulted here, where Poppler::Document is a complete type, so the unique_ptr can delete it.
PDFViewer::~PDFViewer() = default;

bool PDFViewer::canRender()
{
#ifdef NARRIX_POPPLER
    return true;
#else
    return false;
#endif
}

void PDFViewer::clear()
{
    m_document.reset();
    m_pageSizes.clear();
    m_cache.clear();
    layoutPages();
}

bool PDFViewer::loadPDF(const QString &path)
{
    // The old document is dropped first, so a failed load leaves the view empty.
    clear();
#ifdef NARRIX_POPPLER
    std::unique_ptr<Poppler::Document> doc(Poppler::Document::load(path));
    if (!doc || doc->isLocked())
        return false;
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    for (int i = 0; i < doc->numPages(); ++i) {
        std::unique_ptr<Poppler::Page> page(doc->page(i));
        // A page that cannot be opened still gets 612 by 792 points, so it keeps a place in the
        // layout.
        m_pageSizes << (page ? page->pageSizeF() : QSizeF(612, 792));
    }
    m_document = std::move(doc);
    layoutPages();
    return true;
#else
    Q_UNUSED(path)
    return false;
#endif
}

int PDFViewer::pageCount() const
{
    return m_pageSizes.size();
}

QImage PDFViewer::renderPage(int index, int width) const
{
#ifdef NARRIX_POPPLER
    if (!m_document || index < 0 || index >= m_pageSizes.size() || width <= 0)
        return QImage();
    std::unique_ptr<Poppler::Page> page(m_document->page(index));
    if (!page)
        return QImage();
    // At 72 dpi one point is one pixel, so this dpi scales the page width to `width` pixels: a
    // 612-point page at 1224 pixels renders at 144 dpi.
    const double dpi = 72.0 * width / m_pageSizes.at(index).width();
    return page->renderToImage(dpi, dpi);
#else
    Q_UNUSED(index)
    Q_UNUSED(width)
    return QImage();
#endif
}

void PDFViewer::layoutPages()
{
    if (!m_pages)
        return;
    // With a 500-pixel viewport, pages are 484 wide; a narrow view still gets 100.
    m_pageWidth = qMax(100, viewport()->width() - 2 * pageGap);
    m_pageTops.clear();
    int y = pageGap;
    for (const QSizeF &size : qAsConst(m_pageSizes)) {
        m_pageTops << y;
        // Heights keep each page's aspect ratio: a 612 by 792 page at 484 pixels wide is 626
        // pixels high.
        y += int(m_pageWidth * size.height() / size.width()) + pageGap;
    }
    // Cached images have the old width, so they are all dropped.
    m_cache.clear();
    m_pages->resize(m_pageWidth + 2 * pageGap, y);
    m_pages->update();
}

void PDFViewer::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    // Only a change of page width lays out again. Below the 100-pixel minimum the test never
    // matches, so every resize lays out.
    if (m_pages && viewport()->width() - 2 * pageGap != m_pageWidth)
        layoutPages();
}

bool PDFViewer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pages && event->type() == QEvent::Paint) {
        paintPages(static_cast<QPaintEvent *>(event));
        // Returning true stops the widget's own paint.
        return true;
    }
    return QScrollArea::eventFilter(watched, event);
}

// Only the pages in the exposed area are rendered; a few are kept.
void PDFViewer::paintPages(QPaintEvent *event)
{
    QPainter painter(m_pages);
    const QRect exposed = event->rect();
    for (int i = 0; i < m_pageTops.size(); ++i) {
        const int height = int(m_pageWidth * m_pageSizes.at(i).height() / m_pageSizes.at(i).width());
        const QRect pageRect(pageGap, m_pageTops.at(i), m_pageWidth, height);
        if (!pageRect.intersects(exposed))
            continue;
        if (!m_cache.contains(i)) {
            // Once 13 pages are kept, the whole cache is emptied before the next one is added.
            if (m_cache.size() > 12)
                m_cache.clear();
            m_cache.insert(i, renderPage(i, m_pageWidth));
        }
        // The white fill shows a blank page where rendering gave a null image.
        painter.fillRect(pageRect, Qt::white);
        painter.drawImage(pageRect.topLeft(), m_cache.value(i));
    }
}
