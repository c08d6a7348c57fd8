#pragma once
// The "Backups" group of the settings window's General page: whether the
// project is backed up automatically, how often while it changes, how many
// backups are kept and where. Every change is written to the settings store
// at once (backupPreferences); the backup service reads it at each decision.

#include <QGroupBox>

class QLineEdit;
class QSpinBox;

class backupSettingsBox : public QGroupBox
{
    Q_OBJECT
public:
    explicit backupSettingsBox(QWidget *parent = nullptr);

private:
    void store();
    void chooseFolder();

    QSpinBox *_interval = nullptr;
    QSpinBox *_kept = nullptr;
    QLineEdit *_folder = nullptr;
};
