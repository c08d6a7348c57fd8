/*
 * Edits a text cell through a frameless, right-aligned line edit with a leading "list-add" action
 * that pops up a menu of story-structure step names. Picking a name only replaces the edit's text;
 * the model gets the text when the view commits the editor, through setModelData. Each editor gets
 * its own menu, owned by the edit.
 */
#include "ui/views/plotDelegate.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>

plotDelegate::plotDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QSize plotDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize hint = QStyledItemDelegate::sizeHint(option, index);
    // Never narrower than 200 pixels, whatever the base class measures.
    hint.setWidth(qMax(hint.width(), 200));
    return hint;
}

QWidget *plotDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    Q_UNUSED(option);
    Q_UNUSED(index);
    auto *edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight);
    QAction *choose = edit->addAction(QIcon::fromTheme(QStringLiteral("list-add")), QLineEdit::LeadingPosition);
    // Parented to the edit, so the menu is destroyed along with the editor.
    QMenu *menu = templateMenu(edit);
    QObject::connect(choose, &QAction::triggered, edit,
                     [edit, menu] { menu->popup(edit->mapToGlobal(QPoint(0, edit->height()))); });
    return edit;
}

void plotDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Editors that are not a QLineEdit are left untouched, here and in setModelData.
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        edit->setText(index.data().toString());
}

void plotDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor))
        model->setData(index, edit->text());
}

QMenu *plotDelegate::templateMenu(QLineEdit *edit)
{
    auto *menu = new QMenu(edit);
    // An empty entry marks a separator in a structure's list of steps; any empty entry there is
    // drawn as a separator line, not as an action.
    const QString separator;
    const QList<QPair<QString, QStringList>> structures{
        {tr("General"), {tr("Promise"), tr("Problem"), tr("Progress"), tr("Resolution")}},
        {tr("Try / Fail"), {tr("No and"), tr("Yes but")}},
        {tr("Freytag's pyramid"),
         {tr("Exposition"), tr("Rising action"), tr("Climax"), tr("Falling action"), tr("Resolution")}},
        {tr("Three acts"),
         {tr("1. Setup"), tr("1. Inciting event"), tr("1. Turning point"), separator, tr("2. Choice"),
          tr("2. Reversal"), tr("2. Disaster"), separator, tr("3. Stand up"), tr("3. Climax"), tr("3. Ending")}},
        {tr("Hero's journey"),
         {tr("Ordinary world"), tr("Call to adventure"), tr("Refusal of the call"), tr("Meeting with mentor"),
          tr("Crossing the Threshold"), tr("Tests"), tr("Approach"), tr("Abyss"), tr("Reward / Revelation"),
          tr("Transformation"), tr("Atonement"), tr("Return")}},
    };
    for (const auto &[title, steps] : structures) {
        QMenu *sub = menu->addMenu(title);
        for (const QString &step : steps) {
            if (step.isEmpty()) {
                sub->addSeparator();
                continue;
            }
            QAction *a = sub->addAction(step);
            // The step name is captured by value and written only into the edit; the cell changes
            // when the edit is committed.
            QObject::connect(a, &QAction::triggered, edit, [edit, step] { edit->setText(step); });
        }
    }
    return menu;
}
