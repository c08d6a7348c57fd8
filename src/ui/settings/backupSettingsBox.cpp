/*
 * Edits the saved backup preferences from a checkable group box: the switch, the interval, how
 * many backups are kept, and the folder. The constructor fills the widgets from
 * backupPreferences::load() and connects every change to store(). store() reloads the preferences,
 * overwrites only the fields shown here and saves them. chooseFolder() fills the folder field from
 * a directory dialog.
 */
#include "ui/settings/backupSettingsBox.h"

#include "core/project/backupPreferences.h"
#include "ui/base/dialogs.h"

#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

backupSettingsBox::backupSettingsBox(QWidget *parent)
    : QGroupBox(tr("Automatic backups"), parent)
{
    setObjectName(QStringLiteral("grpBackups"));
    const backupPreferences preferences = backupPreferences::load();
    setCheckable(true);
    setChecked(preferences.enabled);
    setToolTip(tr("A zip copy of the project is made when it is closed, and while it changes. File > Restore from "
                  "backup… opens one as a new project."));

    _interval = new QSpinBox(this);
    _interval->setObjectName(QStringLiteral("spnBackupInterval"));
    _interval->setRange(0, backupPreferences::maxIntervalMinutes);
    _interval->setSuffix(tr(" minutes"));
    // Zero minutes shows this text instead of a number, meaning backups are made only when the
    // project closes.
    _interval->setSpecialValueText(tr("Only on closing"));
    _interval->setValue(preferences.intervalMinutes);

    _kept = new QSpinBox(this);
    _kept->setObjectName(QStringLiteral("spnBackupsKept"));
    _kept->setRange(1, backupPreferences::maxKept);
    _kept->setValue(preferences.rotation.keepLast);
    // The count in this tip comes from rotation.dailyDays, which this box does not edit.
    _kept->setToolTip(tr("The newest backups kept; besides them, the last backup of each of the last %n days.",
                         nullptr, preferences.rotation.dailyDays));

    _folder = new QLineEdit(preferences.folder, this);
    _folder->setObjectName(QStringLiteral("txtBackupFolder"));
    // An empty field shows the root folder of a default backupPreferences as its hint.
    _folder->setPlaceholderText(QDir::toNativeSeparators(backupPreferences().rootFolder()));
    _folder->setClearButtonEnabled(true);
    auto *browse = new QPushButton(tr("Browse…"), this);
    browse->setObjectName(QStringLiteral("btnBackupFolder"));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(_folder, 1);
    folderRow->addWidget(browse);

    auto *form = new QFormLayout(this);
    form->addRow(tr("Back up while it changes, every:"), _interval);
    form->addRow(tr("Backups kept:"), _kept);
    form->addRow(tr("Folder:"), folderRow);

    connect(this, &QGroupBox::toggled, this, &backupSettingsBox::store);
    connect(_interval, QOverload<int>::of(&QSpinBox::valueChanged), this, &backupSettingsBox::store);
    connect(_kept, QOverload<int>::of(&QSpinBox::valueChanged), this, &backupSettingsBox::store);
    // editingFinished stores once, on Enter or when focus leaves, rather than on every keystroke.
    connect(_folder, &QLineEdit::editingFinished, this, &backupSettingsBox::store);
    connect(browse, &QPushButton::clicked, this, &backupSettingsBox::chooseFolder);
}

void backupSettingsBox::store()
{
    // Loading first keeps the saved values of fields this box does not show, such as
    // rotation.dailyDays.
    backupPreferences preferences = backupPreferences::load();
    preferences.enabled = isChecked();
    preferences.intervalMinutes = _interval->value();
    preferences.rotation.keepLast = _kept->value();
    // The path is saved trimmed and with forward slashes; an empty field stays empty.
    preferences.folder = QDir::fromNativeSeparators(_folder->text().trimmed());
    preferences.save();
}

void backupSettingsBox::chooseFolder()
{
    // A blank field opens the dialog at the hinted default folder.
    const QString start = _folder->text().trimmed().isEmpty() ? _folder->placeholderText() : _folder->text();
    const QString chosen = dialogs::getExistingDirectory(this, tr("Backup folder"), start);
    if (chosen.isEmpty())
        return;
    _folder->setText(QDir::toNativeSeparators(chosen));
    // setText() does not emit editingFinished, so the choice is stored here.
    store();
}
