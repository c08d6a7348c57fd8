/*
 * Builds the about dialog once, in its constructor. It shows a logo on the left, and on the right
 * a rich-text version line linking to homePage, followed by one line per library from
 * libraryVersions, with an OK button that accepts. The layout's fixed-size constraint makes the
 * dialog exactly as large as its contents.
 */
#include "ui/window/aboutDialog.h"

#include "core/base/functions.h"
#include "core/base/version.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

// Rich text collapses ordinary spaces, so five non-breaking spaces serve as the indent in front of
// the link and each library line.
const QString indent = QStringLiteral("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");

} // namespace

QString aboutDialog::homePage()
{
    return QStringLiteral("https://narrix.app");
}

aboutDialog::aboutDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("aboutDialog"));
    setWindowTitle(tr("About Narrix"));
    setWindowIcon(QIcon(appPath(QStringLiteral("icons/Tavrin/icon-64px.png"))));

    auto *logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("lblLogo"));
    const QPixmap pixmap(appPath(QStringLiteral("tavrin/psdIcons/Narrix2.png")));
    // If the image file is missing, the pixmap is null and the label is left empty instead.
    if (!pixmap.isNull())
        logo->setPixmap(pixmap.scaled(100, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setToolTip(QStringLiteral("Narrix"));
    logo->setAlignment(Qt::AlignTop);

    _version = new QLabel(this);
    _version->setObjectName(QStringLiteral("lblVersion"));
    _version->setTextFormat(Qt::RichText);
    // Clicking the link opens it in the system's browser, not inside the label.
    _version->setOpenExternalLinks(true);
    _version->setText(QStringLiteral("<b>%1 %2</b><br>%3<a href=\"%4\">%4</a>")
                          .arg(tr("Version"), getVersion().toHtmlEscaped(), indent, homePage()));

    QString software = QStringLiteral("<b>%1</b>").arg(tr("Software Versions in Use:"));
    for (const auto &library : libraryVersions())
        software += QStringLiteral("<br>%1%2 %3").arg(indent, library.first.toHtmlEscaped(), library.second.toHtmlEscaped());
    _software = new QLabel(software, this);
    _software->setObjectName(QStringLiteral("lblSoftware"));
    _software->setTextFormat(Qt::RichText);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(_version);
    texts->addSpacing(12);
    texts->addWidget(_software);
    texts->addStretch(1);
    auto *row = new QHBoxLayout;
    row->addWidget(logo);
    row->addLayout(texts, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
    // With SetFixedSize, the dialog takes its layout's size hint and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
