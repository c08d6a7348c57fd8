/*
 * Runs the whole split dialog inside the constructor. It proposes a mark, shown with line breaks
 * and tabs as \n and \t, and reads the answer. unescape turns the answer back into real
 * characters, and split is then called on each selected outline item. _applied is set only when
 * that point is reached.
 */
#include "ui/views/splitDialog.h"

#include "core/models/abstractModel.h"
#include "core/models/outlineItem.h"
#include "ui/base/dialogs.h"

splitDialog::splitDialog(QWidget *parent, const QModelIndexList &indexes, abstractModel *model, const QString &mark)
{
    // Nothing to split, so no dialog is shown and _applied stays false.
    if (indexes.isEmpty() || !model)
        return;
    // Only a null mark falls back to the default; an empty but non-null mark is proposed as it is.
    const QString initial = mark.isNull() ? QStringLiteral("\n---\n") : mark;

    QString title = tr("Split items");
    if (indexes.size() == 1)
        title = tr("Split '%1'").arg(model->itemFromIndex(indexes.first())->title());
    const dialogs::inputAnswer answer = dialogs::getText(parent, {title, labelText(), escape(initial)});
    // A cancelled dialog or an empty answer splits nothing.
    if (!answer.ok || answer.text.isEmpty())
        return;

    const QString splitMark = unescape(answer.text);
    // Items are looked up first: splitting one item adds rows that shift the
    // indexes of the next ones.
    QList<outlineItem *> items;
    for (const QModelIndex &index : indexes) {
        // An index whose item is not an outlineItem is skipped.
        if (auto *item = dynamic_cast<outlineItem *>(model->itemFromIndex(index)))
            items << item;
    }
    for (outlineItem *item : qAsConst(items))
        item->split(splitMark);
    _applied = true;
}

QString splitDialog::escape(QString mark)
{
    // The default mark, a line break, three dashes and a line break, appears in the field as
    // \n---\n.
    return mark.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\t'), QLatin1String("\\t"));
}

QString splitDialog::unescape(QString text)
{
    // \n is replaced before \t; each typed pair becomes one character.
    return text.replace(QLatin1String("\\n"), QLatin1String("\n")).replace(QLatin1String("\\t"), QLatin1String("\t"));
}

QString splitDialog::labelText()
{
    return tr("<p>Split selected item(s) at the given mark.</p>\n"
              "<p>If one of the selected item is a folder, it will be applied\n"
              "recursively to <i>all</i> of it's children items.</p>\n"
              "<p>The split mark can contain following escape sequences:\n"
              "<ul>\n"
              "<li><b><code>\\n</code></b>: line break</li>\n"
              "<li><b><code>\\t</code></b>: tab</li>\n"
              "</ul>\n"
              "</p>\n"
              "<p><b>Mark:</b></p>");
}
