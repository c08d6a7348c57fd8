/*
 * Builds a form of eight line edits, the first six in a "Book information" group and the last two
 * in an "Author" group, each given its list position as its column and registered with one
 * flatDataBinding. setModel only passes the flat data model to that binding, so the fields show
 * nothing until it is called.
 */
#include "ui/pages/generalPage.h"

#include "ui/pages/flatDataBinding.h"
#include "ui/views/lineEditView.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

generalPage::generalPage(QWidget *parent)
    : QWidget(parent)
    , _binding(new flatDataBinding(this))
{
    setObjectName(QStringLiteral("generalPage"));
    const QStringList names{QStringLiteral("txtGeneralTitle"),   QStringLiteral("txtGeneralSubtitle"),
                            QStringLiteral("txtGeneralSerie"),   QStringLiteral("txtGeneralVolume"),
                            QStringLiteral("txtGeneralGenre"),   QStringLiteral("txtGeneralLicense"),
                            QStringLiteral("txtGeneralAuthor"),  QStringLiteral("txtGeneralEmail")};
    const QStringList labels{tr("Title"), tr("Subtitle"), tr("Series"), tr("Volume"),
                             tr("Genre"), tr("License"),  tr("Name"),   tr("Email")};
    auto *book = new QGroupBox(tr("Book information"), this);
    auto *author = new QGroupBox(tr("Author"), this);
    auto *bookForm = new QFormLayout(book);
    auto *authorForm = new QFormLayout(author);
    // names and labels run in step and must stay the same length: index 6, for example, makes
    // "txtGeneralAuthor" with the label "Name" in the author form.
    for (int column = 0; column < names.size(); ++column) {
        auto *field = new lineEditView(this);
        field->setObjectName(names.at(column));
        field->setColumn(column);
        field->setEnabled(false);
        (column < 6 ? bookForm : authorForm)->addRow(labels.at(column), field);
        _fields << field;
        _binding->addField(field, 0);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(book);
    layout->addWidget(author);
    layout->addStretch(1);
}

void generalPage::setModel(QStandardItemModel *flatData)
{
    _binding->setModel(flatData);
}
