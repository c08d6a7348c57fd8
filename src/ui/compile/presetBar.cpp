/*
 * Holds the preset combo box with its "Copy…" and "Cover…" buttons. Item 0 is "None", with empty
 * data. Item i + 1 carries the id of m_presets[i], and current() relies on that. populate and
 * showPreset change the selection under a signal blocker, so presetChosen is emitted only for a
 * choice the user makes, or explicitly after a copy. showDescription refreshes the buttons and
 * tooltips after each change of preset or format, and after chooseCover stores a new cover.
 */
#include "ui/compile/presetBar.h"

#include "core/base/functions.h"
#include "core/compile/compilePresets.h"
#include "core/compile/projectCompileSettings.h"
#include "ui/base/dialogs.h"
#include "ui/base/statusMessage.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

presetBar::presetBar(QWidget *parent)
    : QWidget(parent), m_list(new QComboBox()),
      m_copy(new QPushButton(themeIcon(QStringLiteral("edit-copy")), tr("Copy…"))),
      m_cover(new QPushButton(themeIcon(QStringLiteral("image-x-generic")), tr("Cover…")))
{
    setObjectName(QStringLiteral("presetBar"));
    m_list->setObjectName(QStringLiteral("cmbPresets"));
    m_copy->setToolTip(tr("Make a preset of your own from this one and the settings shown"));
    m_cover->setToolTip(tr("Choose the cover image among the files of the project's folder"));
    // One row, beside the formats: the settings below keep their height.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new QLabel(tr("Preset:")));
    row->addWidget(m_list, 1);
    row->addWidget(m_copy);
    row->addWidget(m_cover);
    // Filled before currentIndexChanged is connected. An empty id falls back to "None".
    populate(QString());
    // A user's choice first updates the buttons and tooltips, and then announces the preset to the
    // window.
    connect(m_list, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this] {
        showDescription();
        emit presetChosen();
    });
    connect(m_copy, &QPushButton::clicked, this, &presetBar::copyRequested);
}

void presetBar::populate(const QString &selectId)
{
    // The list is cleared and refilled. Without the blocker, each step could fire
    // currentIndexChanged and announce a preset nobody chose.
    const QSignalBlocker block(m_list);
    QStringList problems;
    m_presets = compilePresets::all(&problems);
    m_list->clear();
    m_list->addItem(tr("None"), QString());
    for (const compilePreset &p : qAsConst(m_presets))
        m_list->addItem(p.isShipped() ? p.displayName() : tr("%1 (yours)").arg(p.displayName()), p.id());
    // findData gives -1 for an id that is no longer listed, and qMax turns that into 0, which is
    // "None".
    m_list->setCurrentIndex(qMax(0, m_list->findData(selectId)));
    showDescription();
}

bool presetBar::current(compilePreset *preset) const
{
    // Row 0 is "None", so preset i sits at row i + 1. "None" gives -1 and returns false, and so
    // does an empty combo, whose index is -1 (giving -2).
    const int row = m_list->currentIndex() - 1;
    if (row < 0 || row >= m_presets.size())
        return false;
    *preset = m_presets.at(row);
    return true;
}

QString presetBar::currentId() const
{
    return m_list->currentData().toString();
}

void presetBar::showPreset(const QString &id)
{
    // Blocked like populate, so showing a preset chosen elsewhere does not emit presetChosen back.
    const QSignalBlocker block(m_list);
    m_list->setCurrentIndex(qMax(0, m_list->findData(id)));
    showDescription();
}

void presetBar::setFormat(const QString &format)
{
    m_format = format;
    showDescription();
}

void presetBar::showDescription()
{
    compilePreset preset;
    const bool chosen = current(&preset);
    m_copy->setEnabled(chosen);
    // "Cover…" shows only for a chosen preset that wants a cover for the current format. The
    // tooltip below is refreshed in every case, from the cover stored for the project.
    m_cover->setVisible(chosen && preset.wantsCover(m_format));
    m_list->setToolTip(chosen ? preset.description() : tr("Compile settings of your own, no preset"));
    const QString cover = projectCompileSettings::cover();
    m_cover->setToolTip(cover.isEmpty() ? tr("No cover image is chosen. Choose one among the files of the project's folder")
                                        : tr("Cover image: %1").arg(cover));
}

void presetBar::copyPreset(const compileSettings &settings)
{
    compilePreset preset;
    // "None" has nothing to copy from.
    if (!current(&preset))
        return;
    // The proposed name is the shown preset's name followed by " (mine)".
    const dialogs::inputAnswer answer =
        dialogs::getText(this, {tr("Copy preset"), tr("Name of the new preset:"), tr("%1 (mine)").arg(preset.displayName())});
    // Cancelled: nothing is written.
    if (!answer.ok)
        return;
    // The copy carries the settings passed in by the window, not the ones the shown preset had.
    preset.takeSettings(settings);
    compilePreset copy;
    QString error;
    if (!compilePresets::copy(preset, answer.text, &copy, &error)) {
        // On failure the error from compilePresets::copy is shown and the list stays as it was.
        dialogs::warning(this, tr("Copy preset"), error);
        return;
    }
    // Reloads the list with the new copy selected. populate blocks signals, so the choice is
    // announced explicitly below.
    populate(copy.id());
    statusMessage(tr("Preset saved as %1").arg(QDir::toNativeSeparators(copy.path())));
    emit presetChosen();
}

void presetBar::chooseCover(const QString &projectPath)
{
    // The dialog opens in the folder that contains the project file.
    const QString folder = QFileInfo(projectPath).absolutePath();
    const QString chosen = dialogs::getOpenFileName(this, tr("Cover image"), folder,
                                                    tr("Images (*.png *.jpg *.jpeg *.gif *.svg)"));
    if (chosen.isEmpty())
        return;
    // Only a file of the project's folder: an export of a project received
    // from someone else never reads anything outside it.
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    const QString canonical = QFileInfo(chosen).canonicalFilePath();
    // canonicalFilePath resolves links and "..", and is empty for a path that does not exist. The
    // added '/' stops a sibling folder such as "/book-old" from passing for "/book", and it also
    // refuses the folder itself.
    if (canonicalFolder.isEmpty() || !canonical.startsWith(canonicalFolder + QLatin1Char('/'))) {
        dialogs::warning(this, tr("Cover image"),
                         tr("Choose a picture inside the project's folder (%1).").arg(QDir::toNativeSeparators(folder)));
        return;
    }
    // Stored relative to the project's folder, for example "images/cover.png".
    projectCompileSettings::setCover(QDir(canonicalFolder).relativeFilePath(canonical));
    showDescription();
}
