#pragma once
// The band across the top of the window while the open project is
// read-only: why, and a button to save a copy ("Save as..."), so that no
// typed word is kept only in memory.

#include <QToolBar>

class QAction;
class QLabel;

class readOnlyBanner : public QToolBar
{
    Q_OBJECT
public:
    // `saveAs` is the window's own "Save as..." action.
    readOnlyBanner(QAction *saveAs, QWidget *parent = nullptr);

    // Shown with `reason` when not empty, hidden otherwise.
    void showReason(const QString &reason);
    QString text() const;

private:
    QLabel *_label;
};
