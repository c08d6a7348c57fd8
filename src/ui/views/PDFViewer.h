#pragma once
// The PDF preview: the pages of a PDF drawn by the Poppler library, fitted to
// the width of the view and rendered only when they come into sight. Without
// Poppler in the build, a label says that PDF cannot be shown.

#include <QHash>
#include <QImage>
#include <QScrollArea>
#include <QString>
#include <memory>

namespace Poppler {
class Document;
}

class PDFViewer : public QScrollArea
{
    Q_OBJECT
public:
    explicit PDFViewer(QWidget *parent = nullptr);
    ~PDFViewer() override;

    // Reads the file (any path: "#", spaces...); false when it is not a PDF
    // that can be read, and the view is then empty.
    bool loadPDF(const QString &path);
    void clear();
    int pageCount() const;
    // Page `index` rendered at `width` pixels; null when there is no such page.
    QImage renderPage(int index, int width) const;
    static bool canRender();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPages();
    void paintPages(QPaintEvent *event);

    QWidget *m_pages;
    std::unique_ptr<Poppler::Document> m_document;
    QList<QSizeF> m_pageSizes; // in points
    QList<int> m_pageTops;     // in pixels
    int m_pageWidth = 0;
    mutable QHash<int, QImage> m_cache;
};
