#pragma once
// The about box (Help > About): the logo, the version with a link to the
// product's page, and the versions of the libraries in use.

#include <QDialog>

class QLabel;

class aboutDialog : public QDialog
{
    Q_OBJECT
public:
    explicit aboutDialog(QWidget *parent = nullptr);

    QLabel *versionLabel() const { return _version; }
    QLabel *softwareLabel() const { return _software; }
    // The address the version line links to.
    static QString homePage();

private:
    QLabel *_version;
    QLabel *_software;
};
