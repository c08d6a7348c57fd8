/*
 * Runs the import window: a list of formats grouped by engine, a settings panel rebuilt for the
 * chosen format, a file chooser, and a preview that imports into a throwaway copy of the outline.
 * Choosing a format creates _importer and a fresh generalSettings panel. Choosing a file triggers
 * preview(), and Import runs the same startImport() against the project's outline. startImport
 * processes events while it builds, so _running and _closeWhenDone hold back any close asked for
 * in the meantime, by the user or by the session closing or replacing its models, until the import
 * returns.
 */
#include "ui/import/importerDialog.h"
#include "core/models/changeRecorder.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/import/abstractImporter.h"
#include "core/import/importJob.h"
#include "core/import/importers.h"
#include "core/import/outlineImport.h"
#include "core/models/outlineModel.h"
#include "ui/session/projectSession.h"
#include "ui/base/dialogs.h"
#include "ui/import/generalSettings.h"
#include "ui/views/textEditView.h"
#include "ui/base/statusMessage.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Role of the list's item data: an importer key, "header" for engine rows, or "::URL::" followed
// by a link for the install entry.
const int formatRole = Qt::UserRole;

// Theme icon name for a path. Extensions are matched as suffixes, case-insensitively and in table
// order; a folder gives "folder", and an unknown extension gives an empty name.
QString extensionIcon(const QString &fileName)
{
    static const QList<QPair<const char *, const char *>> icons{
        {".epub", "application-epub+zip"},
        {".odt", "application-vnd.oasis.opendocument.text"},
        {".docx", "application-vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {".md", "text-x-markdown"},
        {".rst", "text-plain"},
        {".tex", "text-x-tex"},
        {".opml", "text-x-opml+xml"},
        {".xml", "text-x-opml+xml"},
        {".html", "text-html"}};
    // QFileInfo looks at the file system, so a folder is recognised before its name is compared
    // with any extension.
    if (QFileInfo(fileName).isDir())
        return QStringLiteral("folder");
    for (const auto &entry : icons) {
        if (fileName.endsWith(QLatin1String(entry.first), Qt::CaseInsensitive))
            return QLatin1String(entry.second);
    }
    return QString();
}

} // namespace

importerDialog::importerDialog(projectSession *session, const QString &startID, QWidget *parent)
    : QWidget(parent, Qt::Window), _session(session), _startID(startID)
{
    setObjectName(QStringLiteral("importerDialog"));
    setWindowTitle(tr("Import"));
    // The window deletes itself once a close is accepted; closeEvent below refuses a close while
    // an import runs.
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi();
    // An import belongs to the project it was opened for: it must never reach
    // the next one under a folder ID of the old.
    connect(session, &projectSession::projectClosing, this, &importerDialog::closeForProject);
    connect(session, &projectSession::modelsReplaced, this, &importerDialog::closeForProject);
    // populateImportList blocks the list's signals, so the panel is built by the explicit
    // updateSettings call that follows.
    populateImportList();
    updateSettings();
}

importerDialog::~importerDialog() = default;

void importerDialog::setupUi()
{
    auto *main = new QHBoxLayout(this);
    _formats = new QListWidget(this);
    _formats->setObjectName(QStringLiteral("lstFormats"));
    _formats->setMaximumWidth(220);
    main->addWidget(_formats);

    auto *right = new QVBoxLayout;
    auto *fileRow = new QHBoxLayout;
    _lblFileIcon = new QLabel(this);
    _lblFileName = new QLabel(this);
    _lblFileName->setObjectName(QStringLiteral("lblFileName"));
    _btnChoose = new QPushButton(QIcon::fromTheme(QStringLiteral("document-import")), tr("Choose file"), this);
    _btnChoose->setObjectName(QStringLiteral("btnChooseFile"));
    _btnClear = new QPushButton(QIcon::fromTheme(QStringLiteral("edit-clear")), QString(), this);
    _btnClear->setObjectName(QStringLiteral("btnClearFile"));
    _btnClear->setFlat(true);
    _btnClear->setToolTip(tr("Clear file"));
    fileRow->addWidget(_lblFileIcon);
    fileRow->addWidget(_lblFileName, 1);
    fileRow->addWidget(_btnChoose);
    fileRow->addWidget(_btnClear);
    right->addLayout(fileRow);

    auto *groups = new QHBoxLayout;
    _grpSettings = new QGroupBox(tr("Settings"), this);
    _grpSettings->setObjectName(QStringLiteral("grpSettings"));
    new QVBoxLayout(_grpSettings);
    _grpPreview = new QGroupBox(tr("Preview"), this);
    _grpPreview->setObjectName(QStringLiteral("grpPreview"));
    auto *previewLayout = new QVBoxLayout(_grpPreview);
    _btnPreview = new QPushButton(QIcon::fromTheme(QStringLiteral("document-print-preview")), tr("Preview"), this);
    _btnPreview->setObjectName(QStringLiteral("btnPreview"));
    _btnPreview->setFlat(true);
    auto *splitter = new QSplitter(Qt::Horizontal, _grpPreview);
    _treePreview = new QTreeView(splitter);
    _treePreview->setObjectName(QStringLiteral("treePreview"));
    _treePreview->setHeaderHidden(true);
    // Titles stay readable beside the wider editor.
    _treePreview->setMinimumWidth(180);
    _previewEditor = new textEditView(splitter, QModelIndex(), QString(), false);
    _previewEditor->setObjectName(QStringLiteral("previewEditor"));
    // The preview is a copy: what is typed there would go nowhere.
    _previewEditor->setReadOnly(true);
    // As the splitter grows, the editor takes four times as much of the extra width as the tree.
    splitter->setStretchFactor(0, 10);
    splitter->setStretchFactor(1, 40);
    _lblNotes = new QLabel(_grpPreview);
    _lblNotes->setObjectName(QStringLiteral("lblImportNotes"));
    _lblNotes->setWordWrap(true);
    _lblNotes->setVisible(false);
    previewLayout->addWidget(_btnPreview, 0, Qt::AlignLeft);
    previewLayout->addWidget(splitter, 1);
    previewLayout->addWidget(_lblNotes);
    groups->addWidget(_grpSettings, 1);
    groups->addWidget(_grpPreview, 2);
    right->addLayout(groups, 1);

    _btnImport = new QPushButton(QIcon::fromTheme(QStringLiteral("document-import")), tr("Import"), this);
    _btnImport->setObjectName(QStringLiteral("btnImport"));
    right->addWidget(_btnImport, 0, Qt::AlignRight);
    main->addLayout(right, 1);
    resize(1100, 650);

    connect(_formats, &QListWidget::currentRowChanged, this, &importerDialog::updateSettings);
    connect(_btnChoose, &QPushButton::clicked, this, &importerDialog::selectFile);
    // Clearing the file also disables Preview and Import, through setFileName.
    connect(_btnClear, &QPushButton::clicked, this, [this] { setFileName(QString()); });
    connect(_btnPreview, &QPushButton::clicked, this, &importerDialog::preview);
    connect(_btnImport, &QPushButton::clicked, this, &importerDialog::doImport);
    connect(_treePreview, &QTreeView::clicked, this, &importerDialog::showPreviewItem);
}

void importerDialog::populateImportList()
{
    // Blocking signals keeps the clear and the inserts from calling updateSettings once for each
    // row.
    const QSignalBlocker blocker(_formats);
    _formats->clear();
    QString engine;
    for (const auto &importer : makeImporters()) {
        // A header row is added each time the engine changes, so an engine that comes back later
        // in the list gets a second header.
        if (importer->engine() != engine) {
            engine = importer->engine();
            auto *header = new QListWidgetItem(shownImporterWord(engine), _formats);
            header->setData(formatRole, QStringLiteral("header"));
            // Header rows are enabled but not selectable.
            header->setFlags(Qt::ItemIsEnabled);
            header->setBackground(palette().highlight());
            header->setForeground(palette().highlightedText());
        }
        auto *item = new QListWidgetItem(QIcon::fromTheme(importer->icon()), shownImporterWord(importer->name()), _formats);
        item->setData(formatRole, importer->key());
        item->setToolTip(importer->description());
        // Importers that report themselves not valid stay in the list but are disabled.
        if (!importer->isValid())
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
    }
    // When the pandoc DocX importer is not valid, an entry leading to the install page is added;
    // updateSettings opens its link when it is chosen.
    if (!makeImporter(QStringLiteral("Pandoc:DocX"))->isValid()) {
        auto *install = new QListWidgetItem(style()->standardIcon(QStyle::SP_MessageBoxWarning),
                                            tr("Install pandoc to import from much more formats"), _formats);
        install->setData(formatRole, QStringLiteral("::URL::") + pandocInstallURL());
    }
    // With a header at row 0, row 1 is the first importer.
    _formats->setCurrentRow(1);
}

void importerDialog::updateSettings()
{
    const QListWidgetItem *entry = _formats->currentItem();
    const QString data = entry ? entry->data(formatRole).toString() : QString();
    // The install entry is not a format: choosing it opens its link and leaves the importer and
    // the panel as they were.
    if (data.startsWith(QLatin1String("::URL::"))) {
        // 7 is the length of "::URL::", so only a non-empty link is opened.
        if (data.size() > 7)
            openURL(data.mid(7));
        return;
    }
    // A header row, or a null result from makeImporter, leaves no importer, and both groups are
    // disabled.
    _importer = data == QLatin1String("header") ? nullptr : makeImporter(data);
    if (!_importer) {
        _grpSettings->setEnabled(false);
        _grpPreview->setEnabled(false);
        return;
    }
    _grpSettings->setEnabled(true);
    _grpPreview->setEnabled(true);
    // A new panel is made each time; setGroupWidget deletes the previous one, and _settings then
    // points to the new one.
    auto *panel = new generalSettings;
    panel->setOutline(_session ? _session->models().mdlOutline : nullptr, _startID);
    panel->addSettingsOf(_importer.get());
    setGroupWidget(_grpSettings, panel);
    _settings = panel;
    // As wide as the longest option in the writer's language: nothing is cut
    // off, and a vertical scroll bar still fits beside the options.
    const QMargins margins = _grpSettings->layout()->contentsMargins();
    // For example, a panel hint of 260, margins of 9 on each side and a 16-pixel scroll bar give
    // 294; anything under 200 is raised to 200.
    _grpSettings->setMinimumWidth(std::max(200, panel->minimumSizeHint().width() + margins.left() + margins.right()
                                                    + style()->pixelMetric(QStyle::PM_ScrollBarExtent)));
    // Each change of format clears the file, which disables Preview and Import until a new one is
    // chosen.
    setFileName(QString());
}

void importerDialog::setGroupWidget(QGroupBox *group, QWidget *widget)
{
    // The options of the previous format go with their panel.
    QLayout *layout = group->layout();
    // takeAt(0) is called until it returns null. Deleting each item's widget removes the old
    // scroll area together with the panel inside it.
    while (QLayoutItem *old = layout->takeAt(0)) {
        delete old->widget();
        delete old;
    }
    auto *scroll = new QScrollArea(group);
    // A resizable scroll area lets the panel follow the group's width and scroll only vertically.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(widget);
    layout->addWidget(scroll);
}

void importerDialog::selectFile()
{
    if (!_importer)
        return;
    // Importers that take a folder get a directory dialog; the others get a file dialog filtered
    // by the importer's format. A cancelled dialog gives an empty name and changes nothing.
    const QString name = _importer->takesFolder()
                             ? dialogs::getExistingDirectory(this, tr("Select import folder"), QString())
                             : dialogs::getOpenFileNameNonNative(this, tr("Import from file"), QString(),
                                                                 _importer->fileFormat());
    if (name.isEmpty())
        return;
    setFileName(name);
    // A chosen file is previewed at once.
    preview();
}

void importerDialog::setFileName(const QString &fileName)
{
    _fileName = fileName;
    const bool has = !fileName.isEmpty();
    if (has) {
        _lblFileName->setText(QFileInfo(fileName).fileName());
        _lblFileName->setToolTip(fileName);
        const QString icon = extensionIcon(fileName);
        // An unknown extension gets an empty pixmap, which also clears any earlier icon.
        _lblFileIcon->setPixmap(icon.isEmpty() ? QPixmap() : QIcon::fromTheme(icon).pixmap(16, 16));
    } else {
        _lblFileName->clear();
        _lblFileName->setToolTip(QString());
        _lblFileIcon->clear();
    }
    // Choose and Clear swap places, so only one of them shows at a time.
    _btnClear->setVisible(has);
    _btnChoose->setVisible(!has);
    _btnPreview->setEnabled(has);
    _btnImport->setEnabled(has);
}

bool importerDialog::startImport(abstractModel *model)
{
    // Refuses while another import runs, since events processed inside a running import could
    // start preview or import again.
    if (!_importer || _fileName.isEmpty() || !_settings || _running)
        return false;
    // The panel's values reach the importer and its helpers before the run reads them.
    _settings->applyTo(_importer.get());
    importJob job;
    QProgressDialog progress(tr("Importing %1…").arg(QFileInfo(_fileName).fileName()), tr("Cancel"), 0, 0, this);
    progress.setWindowTitle(tr("Import"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(300);
    // Maps done/total onto 0–1000, so 250 of 1000 gives 250. While the total is unknown the
    // maximum stays 0, which shows a busy bar. Events are processed to keep the window live, and
    // the callback returns false once Cancel is pressed.
    job.setProgress([&progress](qint64 done, qint64 total) {
        if (total > 0 && progress.maximum() != 1000)
            progress.setMaximum(1000);
        progress.setValue(total > 0 ? int(1000 * done / total) : 0);
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
    _running = true;
    // Becomes null if the model is deleted while events are processed during the build.
    const QPointer<abstractModel> target(model);
    outlineImport run(*_importer, _settings->options());
    const bool built = run.build(_fileName, model, job);
    // Events were processed while building: the model may have gone with
    // its project, and nothing is added once the window is to close.
    bool ok = false;
    if (built && target && !_closeWhenDone) {
        // The whole import is one entry of the history.
        const changeGroup group(model->recorder(), tr("Import"));
        ok = run.insertInto(model, job);
    }
    _running = false;
    // reset hides the progress dialog before notes or an error are shown.
    progress.reset();
    showNotes(job);
    // An error is shown only when nothing was inserted and the job reports a failure.
    if (!ok && job.failed())
        dialogs::critical(this, job.errorTitle(), job.errorText());
    // A close asked for during the run is carried out now. Returning false makes preview discard
    // its copy and keeps doImport from reporting success.
    if (_closeWhenDone) {
        close();
        return false;
    }
    return ok;
}

void importerDialog::showNotes(const importJob &job)
{
    _lblNotes->setText(job.notes().join(QLatin1Char('\n')));
    _lblNotes->setVisible(!job.notes().isEmpty());
}

bool importerDialog::preview()
{
    // A preview needs the session's outline to copy.
    if (_fileName.isEmpty() || !_session || !_session->models().mdlOutline)
        return false;
    // A copy of the outline through its XML form keeps every ID, so "Import
    // under:" finds its folder there too. The project is never touched.
    auto *copy = new outlineModel(this);
    copy->loadFromXML(QString::fromUtf8(_session->models().mdlOutline->saveToXML()), true);
    // On failure the copy is deleted and the previous preview stays on screen.
    if (!startImport(copy)) {
        delete copy;
        return false;
    }
    _treePreview->setModel(copy);
    for (int col = 1; col < copy->columnCount(); ++col)
        _treePreview->setColumnHidden(col, true);
    _previewEditor->setModel(copy);
    _previewEditor->setColumn(Outline::text);
    // The old preview model is deleted only after both views use the new one.
    delete _previewModel;
    _previewModel = copy;
    _treePreview->expandAll();
    return true;
}

void importerDialog::showPreviewItem(const QModelIndex &index)
{
    // A click on any column is moved to column 0 of the same row before it reaches the editor.
    _previewEditor->setCurrentModelIndex(index.sibling(index.row(), 0));
}

bool importerDialog::doImport()
{
    // Imports only into the outline of an open project. On success the status bar shows the
    // message for five seconds and the window closes.
    if (!_session || !_session->isOpen())
        return false;
    if (!startImport(_session->models().mdlOutline))
        return false;
    statusMessage(tr("Import complete!"), 5000);
    close();
    return true;
}

void importerDialog::closeForProject()
{
    // During an import the close is put off: startImport sees _closeWhenDone, inserts nothing
    // more, and closes when it returns.
    if (_running) {
        _closeWhenDone = true;
        return;
    }
    close();
}

void importerDialog::closeEvent(QCloseEvent *event)
{
    // The running import owns this window's widgets until it returns.
    if (_running) {
        _closeWhenDone = true;
        // Ignoring the event keeps the window open until the import returns.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

// A window of its own, closed with Escape as a dialog would be (what a child
// does not take, such as an open list's Escape, comes here).
void importerDialog::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape closes the window; Escape with modifiers goes on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
