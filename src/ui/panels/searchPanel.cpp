/*
 * Builds the search field, an options menu of checkable actions and a result list, and runs
 * outlineSearch over the current project models when Return is pressed. Each option action mirrors
 * one entry of _options: its first check state comes from the map and toggling writes back, so the
 * map is what search reads. Result rows keep the item's ID and path, and a click emits
 * openRequested with the ID.
 */
#include "ui/panels/searchPanel.h"

#include "core/models/outlineSearch.h"
#include "ui/base/style.h"
#include "ui/views/annotatedItemDelegate.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
enum resultRole { IDRole = Qt::UserRole, pathRole };
} // namespace

searchPanel::searchPanel(QWidget *parent)
    : QWidget(parent)
    , _options(outlineSearch::defaultOptions())
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    _text = new QLineEdit(this);
    _text->setClearButtonEnabled(true);
    _text->setPlaceholderText(tr("Search"));
    _btnOptions = new QPushButton(tr("Options"), this);
    top->addWidget(_text, 1);
    top->addWidget(_btnOptions);

    auto *menu = new QMenu(_btnOptions);
    // Disabled actions serve as section headings in the menu.
    auto heading = [menu](const QString &text) { menu->addAction(text)->setEnabled(false); };
    const QMap<QString, QString> labels{{QStringLiteral("All"), tr("All")},       {QStringLiteral("Title"), tr("Title")},
                                        {QStringLiteral("Text"), tr("Text")},     {QStringLiteral("Summary"), tr("Summary")},
                                        {QStringLiteral("Notes"), tr("Notes")},   {QStringLiteral("POV"), tr("POV")},
                                        {QStringLiteral("Status"), tr("Status")}, {QStringLiteral("Label"), tr("Label")},
                                        {QStringLiteral("CS"), tr("Case sensitive")}};
    // Each key gets a checkable action labelled through the map, and the action is kept by key so
    // setOption and optionAction can reach it.
    auto entry = [&](const QString &key) {
        QAction *a = menu->addAction(labels.value(key));
        a->setCheckable(true);
        a->setChecked(_options.value(key));
        connect(a, &QAction::toggled, this, [this, key](bool on) { _options[key] = on; });
        _optionActions.insert(key, a);
    };
    heading(tr("Search in:"));
    for (const QString &key : outlineSearch::columnKeys())
        entry(key);
    menu->addSeparator();
    heading(tr("Options:"));
    entry(QStringLiteral("CS"));
    menu->addSeparator();
    _btnOptions->setMenu(menu);

    _result = new QListWidget(this);
    _result->setItemDelegate(new annotatedItemDelegate(pathRole, QPoint(2, 1), QPalette::Active, _result));
    _result->setStyleSheet(S::searchResultSS());
    layout->addLayout(top);
    layout->addWidget(_result, 1);

    connect(_text, &QLineEdit::returnPressed, this, &searchPanel::search);
    connect(_result, &QListWidget::itemClicked, this, &searchPanel::resultClicked);
}

void searchPanel::setModels(const projectModels &models)
{
    _models = models;
    clearResults();
}

void searchPanel::setOption(const QString &key, bool value)
{
    // Going through the action keeps its check mark and the map in step, since its toggled handler
    // updates the map; keys without an action go straight into the map.
    if (QAction *a = _optionActions.value(key))
        a->setChecked(value);
    else
        _options[key] = value;
}

void searchPanel::search()
{
    // The wait cursor is pushed for the search and popped once the rows are built.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The chosen columns and the "CS" flag both come from _options as the menu left them.
    const QList<outlineSearch::result> found = outlineSearch::run(
        _models, _text->text(), outlineSearch::columns(_options), _options.value(QStringLiteral("CS")));
    _result->clear();
    for (const outlineSearch::result &r : found) {
        // The title, and under it the words around the hit, so the writer
        // sees which place it is before opening it.
        auto *row = new QListWidgetItem(r.snippet.isEmpty() ? r.title : r.title + QLatin1Char('\n') + r.snippet, _result);
        row->setData(IDRole, r.ID);
        row->setData(pathRole, r.path);
        // The path is escaped so the tooltip shows it as text.
        row->setToolTip(r.path.toHtmlEscaped());
    }
    QApplication::restoreOverrideCursor();
}

void searchPanel::clearResults()
{
    _result->clear();
}

void searchPanel::resultClicked(QListWidgetItem *item)
{
    // Only the ID leaves the panel; the receiver finds the item.
    if (item)
        emit openRequested(item->data(IDRole).toString());
}
