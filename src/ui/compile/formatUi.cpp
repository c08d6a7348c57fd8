/*
 * Maps each compile format to the settings panel, preview widget and export routine it needs.
 * kindOf classifies a format by its dynamic type, and settingsWidget, previewWidget, preview and
 * exportFile all switch on that kind, so widgets made for one format must be passed back with that
 * same format. Plain and Markdown formats are rendered directly; the built-in HTML format shows
 * its Markdown, HTML source and rendered page in three tabs; pandoc formats compile Markdown
 * source and convert it behind a progress window. Pandoc previews share one cache of the last
 * conversion and one private temporary folder for the PDF preview.
 */
#include "ui/compile/formatUi.h"

#include "core/base/exportErrors.h"
#include "core/compile/engine/exportTarget.h"
#include "core/compile/pandoc/PDF.h"
#include "core/compile/pandoc/abstractPlainText.h"
#include "core/compile/builtin/HTML.h"
#include "core/base/functions.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/projectModels.h"
#include "ui/base/dialogs.h"
#include "ui/compile/conversionProgress.h"
#include "ui/compile/markdownSettings.h"
#include "ui/compile/pandocSettings.h"
#include "ui/highlighters/MMDHighlighter.h"
#include "ui/views/PDFViewer.h"
#include "ui/views/webView.h"
#include "ui/base/statusMessage.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

#include <memory>

namespace {

enum class kind { none, plain, markdown, tavrinHtml, pandocText, pandocHtml, pandocFile, pandocPdf };

// The casts are tried in this order and the first match wins; a null or unimplemented format, or
// one matching no cast, is none.
kind kindOf(basicFormat *format)
{
    if (!format || !format->implemented)
        return kind::none;
    if (dynamic_cast<PDF *>(format))
        return kind::pandocPdf;
    if (auto *p = dynamic_cast<abstractPlainText *>(format)) {
        // A pandoc format that writes a file gets pandocFile, which has no preview; otherwise an
        // "html" target gets the tabbed HTML preview.
        if (p->isFileFormat())
            return kind::pandocFile;
        return p->toFormat() == QLatin1String("html") ? kind::pandocHtml : kind::pandocText;
    }
    if (dynamic_cast<HTML *>(format))
        return kind::tavrinHtml;
    if (dynamic_cast<markdown *>(format))
        return kind::markdown;
    if (dynamic_cast<plainText *>(format))
        return kind::plain;
    return kind::none;
}

bool isPandoc(kind k)
{
    return k == kind::pandocText || k == kind::pandocHtml || k == kind::pandocFile || k == kind::pandocPdf;
}

// Gives the free functions of this file tr() under the "Export" translation context.
struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(Export)
};

// Null when no project is open or it has no outline model.
const outlineItem *currentRoot()
{
    const projectModels *models = currentModels();
    return models && models->mdlOutline ? static_cast<const outlineItem *>(models->mdlOutline->rootItem) : nullptr;
}


QTextEdit *plainPreview(QWidget *parent)
{
    auto *edit = new QTextEdit(parent);
    edit->setReadOnly(true);
    edit->setAcceptRichText(false);
    edit->setFrameShape(QFrame::NoFrame);
    return edit;
}

// Font, optional Markdown highlighting, then the text.
void showText(QTextEdit *view, const QString &text, const compileSettings &settings, bool markdownHighlight)
{
    if (!view)
        return;
    QFont font;
    // The font is applied only when the stored string parses; otherwise the view keeps its current
    // font.
    if (font.fromString(settings.value(QStringLiteral("Preview"), QStringLiteral("PreviewFont")).toString())) {
        view->setFont(font);
        view->document()->setDefaultFont(font);
    }
    // A highlighter is created only when none is attached and removed only when one is, so
    // repeated previews never stack highlighters; it is detached from the document before
    // deletion.
    MMDHighlighter *highlighter = view->findChild<MMDHighlighter *>();
    const bool wanted = markdownHighlight && settings.value(QStringLiteral("Preview"), QStringLiteral("MarkdownHighlighter")).toBool();
    if (highlighter && !wanted) {
        highlighter->setDocument(nullptr);
        delete highlighter;
    } else if (!highlighter && wanted) {
        new MMDHighlighter(view);
    }
    view->setPlainText(text);
}

QWidget *htmlTabs(QWidget *parent)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setDocumentMode(true);
    tabs->setStyleSheet(QStringLiteral("QTabBar::tab { background: #303949; color: white; padding: 3px 25px; border: none; }"
                                       "QTabBar::tab:selected, QTabBar::tab:hover { background: skyblue; color: black; }"));
    tabs->addTab(plainPreview(tabs), Tr::tr("Markdown source"));
    tabs->addTab(plainPreview(tabs), Tr::tr("HTML Source"));
    tabs->addTab(webView::create(tabs), Tr::tr("HTML Output"));
    // "HTML Output" is shown first; showHtmlTabs relies on tabs 0, 1 and 2 being Markdown source,
    // HTML source and output.
    tabs->setCurrentIndex(2);
    return tabs;
}

void showHtmlTabs(QWidget *previewWidget, const QString &markdownText, const QString &html, const compileSettings &settings,
                  const QString &projectPath)
{
    auto *tabs = qobject_cast<QTabWidget *>(previewWidget);
    // A preview widget made for another kind is not a tab widget and is left untouched.
    if (!tabs)
        return;
    showText(qobject_cast<QTextEdit *>(tabs->widget(0)), markdownText, settings, true);
    showText(qobject_cast<QTextEdit *>(tabs->widget(1)), html, settings, false);
    // Relative links of the text resolve against the project's folder.
    const QString folder = QFileInfo(projectPath).absolutePath();
    // The file named in the base URL need not exist; only its folder is used to resolve links.
    webView::setHtml(tabs->widget(2), html, QUrl::fromLocalFile(QDir(folder).filePath(QStringLiteral("dummy.html"))));
}

// The last conversion of a preview: the same settings and text are not
// converted twice.
struct previewCache {
    const basicFormat *format = nullptr;
    QStringList arguments;
    QByteArray sourceHash;
    QStringList metadata;
    QString output;
    bool valid = false;
};

previewCache &cache()
{
    // One cache for the whole process, shared by every preview and reset by clearPreviewCache.
    static previewCache c;
    return c;
}

QTemporaryDir &privateFolder()
{
    // Made on first use and kept for the rest of the run; pdfPreviewPath points inside it.
    static QTemporaryDir dir;
    return dir;
}

// pandoc on the compiled Markdown with a progress window; null on failure or cancel.
QString convertForPreview(abstractPlainText *format, const QString &source, const compileSettings &settings,
                          QWidget *parent, const QStringList &extra, const QString &outputFile = QString())
{
    const pandocExporter::bookInfo info = pandocExporter::bookInfo::of(currentModels());
    // The key holds everything that changes the result: the format object, its arguments plus
    // extra ones, a SHA-256 hash of the source in place of the text, and the book's metadata
    // arguments. Changing only the book's metadata, for example, forces a new conversion.
    previewCache key;
    key.format = format;
    key.arguments = format->runnableSettings(settings) + extra;
    key.sourceHash = QCryptographicHash::hash(source.toUtf8(), QCryptographicHash::Sha256);
    key.metadata = pandocExporter::metadataArguments(info);
    previewCache &last = cache();
    const bool same = last.valid && last.format == key.format && last.arguments == key.arguments
                      && last.sourceHash == key.sourceHash && last.metadata == key.metadata
                      && (outputFile.isEmpty() || QFileInfo::exists(outputFile));
    if (same)
        return last.output;
    // Invalidated before converting, so a failed or cancelled run is never mistaken for a cached
    // success.
    last.valid = false;
    if (!outputFile.isEmpty())
        QFile::remove(outputFile);
    conversionProgress progress(parent, Tr::tr("Converting with pandoc…"));
    const pandocExporter::result r = format->convert(source, settings, outputFile, info, progress.callback(), extra);
    if (!r.ok)
        return QString();
    key.output = r.output;
    key.valid = true;
    last = key;
    return r.output;
}

} // namespace

// Picks the panel class by kind and loads its settings before returning. Other kinds get a bare
// QWidget, which preview and exportFile reject because it is not an exporterSettings.
QWidget *formatUi::settingsWidget(basicFormat *format, QWidget *parent)
{
    const kind k = kindOf(format);
    exporterSettings *s = nullptr;
    if (k == kind::plain) {
        s = new exporterSettings(format, parent);
    } else if (k == kind::markdown || k == kind::tavrinHtml) {
        s = new markdownSettings(format, parent);
    } else if (isPandoc(k)) {
        auto *p = static_cast<abstractPlainText *>(format);
        // The pandoc panel is also given the exporter's parsed version and the format's target
        // name.
        s = new pandocSettings(p, p->exporter()->parsedVersion(), p->toFormat(), parent);
    }
    if (!s)
        return new QWidget(parent);
    s->loadSettings();
    return s;
}

// pandocFile and none kinds get an empty widget, matching preview, which does nothing for them.
QWidget *formatUi::previewWidget(basicFormat *format, QWidget *parent)
{
    switch (kindOf(format)) {
    case kind::plain:
    case kind::markdown:
    case kind::pandocText:
        return plainPreview(parent);
    case kind::tavrinHtml:
    case kind::pandocHtml:
        return htmlTabs(parent);
    case kind::pandocPdf:
        return new PDFViewer(parent);
    default:
        return new QWidget(parent);
    }
}

QString formatUi::pdfPreviewPath()
{
    // A fixed name, so each PDF preview replaces the previous one.
    return QDir(privateFolder().path()).filePath(QStringLiteral("tvr_pdfpreview.pdf"));
}

void formatUi::clearPreviewCache()
{
    cache() = previewCache();
}

void formatUi::preview(basicFormat *format, QWidget *settingsWidget, QWidget *previewWidget, const QString &projectPath,
                       const QStringList &extra)
{
    auto *s = qobject_cast<exporterSettings *>(settingsWidget);
    const kind k = kindOf(format);
    if (!s || k == kind::none || k == kind::pandocFile)
        return;
    // Saves the widgets first; currentSettings then holds the values shown in the panel.
    s->writeSettings();
    const compileSettings &settings = s->currentSettings();
    if (k == kind::plain || k == kind::markdown) {
        showText(qobject_cast<QTextEdit *>(previewWidget), static_cast<plainText *>(format)->output(settings), settings,
                 k == kind::markdown);
        return;
    }
    if (k == kind::tavrinHtml) {
        const QString md = static_cast<HTML *>(format)->markdownOutput(currentRoot(), settings);
        showHtmlTabs(previewWidget, md, HTML::markdownToHTML(md), settings, projectPath);
        return;
    }
    auto *p = static_cast<abstractPlainText *>(format);
    const QString md = p->src(currentRoot(), settings);
    // Empty source leaves the preview as it was.
    if (md.isEmpty())
        return;
    if (k == kind::pandocPdf) {
        auto *viewer = qobject_cast<PDFViewer *>(previewWidget);
        const QString pdf = pdfPreviewPath();
        // Only a PDF made now is shown, never one left by an earlier run.
        if (convertForPreview(p, md, settings, previewWidget, extra, pdf).isNull() || !QFileInfo::exists(pdf)) {
            // A failed conversion empties the viewer instead of showing an older PDF.
            if (viewer)
                viewer->clear();
            return;
        }
        if (viewer)
            viewer->loadPDF(pdf);
        return;
    }
    const QString out = convertForPreview(p, md, settings, previewWidget, extra);
    if (out.isNull())
        return;
    if (k == kind::pandocHtml)
        showHtmlTabs(previewWidget, md, out, settings, projectPath);
    else
        showText(qobject_cast<QTextEdit *>(previewWidget), out, settings, true);
}

QString formatUi::getExportFilename(exporterSettings *settings, const QString &projectPath, const QString &varName,
                                    const QString &filter)
{
    basicFormat *format = settings->format();
    // Empty arguments fall back to the format's own output variable and file filter.
    const QString var = varName.isEmpty() ? format->exportVarName : varName;
    const QString filters = filter.isEmpty() ? format->exportFilter : filter;
    // Updates the record from the widgets so the dialog opens at the output last stored for this
    // variable.
    settings->getSettings();
    QString chosenFilter;
    const QString chosen = dialogs::getSaveFileNameAndFilter(settings->parentWidget(), Tr::tr("Choose output file..."),
                                                             settings->currentSettings().output(var), filters,
                                                             &chosenFilter);
    if (chosen.isEmpty())
        return QString();
    // The record keeps the name as chosen in the dialog; the checks and the returned name use
    // fileName, derived from it and the filter picked in the dialog.
    settings->setOutput(var, chosen);
    const QString fileName = exportTarget::withExtension(chosen, chosenFilter);
    if (exportTarget::insideProject(fileName, projectPath)) {
        dialogs::warning(settings->parentWidget(), Tr::tr("Warning"),
                         Tr::tr("%1 is the project itself or lies inside its folder. Choose another file.").arg(fileName));
        return QString();
    }
    // Asked only now: the extension may have made it the name of a file that exists.
    if (QFileInfo::exists(fileName)
        && dialogs::question(settings->parentWidget(), Tr::tr("Export"),
                             Tr::tr("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(fileName).fileName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               != QMessageBox::Yes)
        return QString();
    // Reached only after every check passed; saves the record, including the chosen output name.
    settings->writeSettings();
    return fileName;
}

static bool writeText(const QString &text, const QString &fileName)
{
    // Empty text counts as failure without a message; a write error is reported as critical.
    if (text.isEmpty())
        return false;
    QString error;
    if (!plainText::writeFile(text, fileName, &error)) {
        reportExportError(exportErrorKind::critical, Tr::tr("Error"), error);
        return false;
    }
    return true;
}

bool formatUi::exportFile(basicFormat *format, QWidget *settingsWidget, const QString &projectPath,
                          const QStringList &extra)
{
    auto *s = qobject_cast<exporterSettings *>(settingsWidget);
    const kind k = kindOf(format);
    // Same kind check as preview, except that pandocFile formats can be exported.
    if (!s || k == kind::none)
        return false;
    const QString fileName = getExportFilename(s, projectPath);
    if (fileName.isEmpty())
        return false;
    const compileSettings &settings = s->currentSettings();
    bool written = false;
    // Plain, Markdown and built-in HTML formats produce their text directly from the settings;
    // only pandoc kinds go through a conversion.
    if (!isPandoc(k)) {
        written = writeText(static_cast<plainText *>(format)->output(settings), fileName);
    } else {
        auto *p = static_cast<abstractPlainText *>(format);
        const QString md = p->src(currentRoot(), settings);
        if (md.isEmpty())
            return false;
        conversionProgress progress(settingsWidget, Tr::tr("Converting with pandoc…"));
        const bool toFile = p->isFileFormat();
        // File formats let pandoc write fileName itself; other formats return text that writeText
        // saves.
        const pandocExporter::result r = p->convert(md, settings, toFile ? fileName : QString(),
                                                    pandocExporter::bookInfo::of(currentModels()), progress.callback(),
                                                    extra);
        // writeText runs only for successful conversions that returned text rather than a file.
        written = r.ok && (toFile || writeText(r.output, fileName));
    }
    if (written)
        statusMessage(Tr::tr("Exported to %1").arg(QDir::toNativeSeparators(fileName)));
    return written;
}
