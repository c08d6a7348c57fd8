// The preview widgets: HTML shown in a rich-text view on the offscreen
// platform whatever "QT_WEB" says, and PDF pages drawn by Poppler from any path.
#include "ui/views/PDFViewer.h"
#include "ui/views/webView.h"

#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

// The temporary directory lives as long as the test object, so each generated PDF stays readable
// across the slots that use it.
class tst_previewViews : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // A PDF of `pages` pages, each with a black block in its upper half.
    QString makePdf(const QString &name, int pages)
    {
        // The name is joined to the directory as it stands, so characters such as '#', '?' or
        // "%20" reach the file system unchanged.
        const QString path = dir.filePath(name);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A5));
        QPainter painter(&writer);
        for (int i = 0; i < pages; ++i) {
            // The writer already holds a first page, so newPage() runs only between pages; calling
            // it before the first page would add a blank leading page.
            if (i)
                writer.newPage();
            // The rectangle covers the full width and the top half of the page, so the page is
            // dark above its middle and white below.
            painter.fillRect(QRect(0, 0, writer.width(), writer.height() / 2), Qt::black);
        }
        // The painter is ended before the path is returned, so the writer has finished the file
        // before loadPDF() reads it.
        painter.end();
        return path;
    }

private slots:
    void htmlInRichTextOffscreen_data()
    {
        QTest::addColumn<QByteArray>("qtWeb");
        QTest::newRow("unset") << QByteArray();
        QTest::newRow("qtwebengine") << QByteArray("qtwebengine");
        QTest::newRow("qtwebkit") << QByteArray("qtwebkit");
    }
    void htmlInRichTextOffscreen()
    {
        QFETCH(QByteArray, qtWeb);
        // The variable is set before webEngine() is asked, so each row checks the choice under its
        // own value.
        qputenv("QT_WEB", qtWeb);
        QCOMPARE(webView::webEngine(), QString("QTextEdit"));
        std::unique_ptr<QWidget> view(webView::create());
        auto *edit = qobject_cast<QTextEdit *>(view.get());
        QVERIFY(edit);
        QVERIFY(edit->isReadOnly());
        webView::setHtml(edit, "<h1>Title</h1><p>Some <b>bold</b> text &amp; more</p>", QUrl::fromLocalFile("/tmp/dummy.html"));
        // The heading and the paragraph are joined by a newline, and "&amp;" comes back as a plain
        // '&'.
        QCOMPARE(edit->toPlainText(), QString("Title\nSome bold text & more"));
        // Clearing the variable keeps it out of the slots that run later.
        qunsetenv("QT_WEB");
    }

    // Pages are drawn from a file whose name a URL would misread.
    void pdfPages_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "book.pdf";
        QTest::newRow("hash and spaces") << "my # book ?with spaces%20.pdf";
    }
    void pdfPages()
    {
        QFETCH(QString, name);
        if (!PDFViewer::canRender())
            QSKIP("built without Poppler");
        PDFViewer viewer;
        viewer.resize(400, 600);
        QVERIFY(viewer.loadPDF(makePdf(name, 3)));
        QCOMPARE(viewer.pageCount(), 3);
        // The render is 300 pixels wide, and an A5 page is about 1.42 times taller than wide, so
        // its height is about 425, which is over 400.
        const QImage page = viewer.renderPage(2, 300);
        QCOMPARE(page.width(), 300);
        QVERIFY(page.height() > 400);
        // At a quarter of the height the pixel lies in the black block, so its lightness is 0; at
        // three quarters it lies in the white half, so it is 255.
        QCOMPARE(QColor(page.pixel(150, page.height() / 4)).lightness(), 0);
        QCOMPARE(QColor(page.pixel(150, page.height() * 3 / 4)).lightness(), 255);
        // The view paints what is in sight.
        viewer.show();
        QImage shot(viewer.viewport()->size(), QImage::Format_ARGB32);
        viewer.viewport()->render(&shot);
        // The viewport is painted into an image of its own size; a dark pixel near its top middle
        // shows the black half of the visible page was drawn.
        QVERIFY(shot.pixelColor(shot.width() / 2, 40).lightness() < 50);
    }

    void unreadablePdf()
    {
        PDFViewer viewer;
        QFile junk(dir.filePath("junk.pdf"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a PDF at all");
        junk.close();
        // Both the junk file and the missing file are refused, and the page count stays 0 after
        // these failures.
        QVERIFY(!viewer.loadPDF(junk.fileName()));
        QVERIFY(!viewer.loadPDF(dir.filePath("missing.pdf")));
        QCOMPARE(viewer.pageCount(), 0);
    }
};

QTEST_MAIN(tst_previewViews)
#include "tst_previewViews.moc"
