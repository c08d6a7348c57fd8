/*
 * Each model becomes lines of text under its own "== " heading, in a fixed order: flat data,
 * labels, status, characters, plots, world, outline. The table models go through standardItems,
 * the characters through their data columns and infos, and the outline through a recursive walk.
 * Children are indented one level deeper than their parent, so a difference also shows its depth.
 * dump joins the lines. firstDifference and COMPARE_DUMPS then reduce a mismatch to the first
 * unequal line, which becomes the failure message.
 */
#pragma once
// A plain-text dump of every model of a project, so that two projects can be
// compared with one QCOMPARE that shows where they differ.

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "core/models/Character.h"
#include "core/models/CharacterInfo.h"
#include "core/models/characterModel.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/worldModel.h"

#include <QStandardItemModel>
#include <QStringList>

namespace projectDump {

// Writes one line per row with its cells joined by " | ". Then, for each cell that has children,
// it writes a heading and recurses into them four spaces deeper. A missing cell prints as empty
// text, so every row keeps the same number of separators.
inline void standardItems(QStringList &out, const QStandardItem *parent, const QString &indent, bool plots)
{
    for (int r = 0; r < parent->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < parent->columnCount(); ++c) {
            const QStandardItem *cell = parent->child(r, c);
            QString text = cell ? cell->text() : QString();
            // The characters cell of a plot is only a holder of its children.
            if (plots && indent.isEmpty() && c == Plot::characters)
                text = QStringLiteral("<characters>");
            // An icon is recorded by its colour as #AARRGGBB, so a changed label colour shows even
            // when the text is unchanged.
            if (cell && !cell->icon().isNull())
                text += QStringLiteral(" [%1]").arg(iconColor(cell->icon()).name(QColor::HexArgb));
            cells << text;
        }
        out << indent + cells.join(QStringLiteral(" | "));
        for (int c = 0; c < parent->columnCount(); ++c) {
            const QStandardItem *cell = parent->child(r, c);
            if (cell && cell->hasChildren()) {
                out << indent + QStringLiteral("  children of column %1:").arg(c);
                standardItems(out, cell, indent + QStringLiteral("    "), plots);
            }
        }
    }
}

// Writes one line per item, with every data column except the revisions column written as
// name=value and joined by "; ". Each revision follows on its own line as timestamp and text, and
// children are indented two spaces more. Each item is read as an outlineItem.
inline void outline(QStringList &out, const abstractItem *item, const QString &indent)
{
    const auto *o = static_cast<const outlineItem *>(item);
    QStringList values;
    for (int c = 0; c < o->enumNames().size(); ++c) {
        if (c == Outline::revisions)
            continue;
        values << o->enumNames().at(c) + QLatin1Char('=') + o->data(c).toString();
    }
    out << indent + values.join(QStringLiteral("; "));
    for (const outlineItem::revision &r : o->revisions())
        out << indent + QStringLiteral("  revision %1: %2").arg(r.timestamp).arg(r.text);
    for (const abstractItem *c : item->children())
        outline(out, c, indent + QStringLiteral("  "));
}

inline QString dump(const projectModels *m)
{
    QStringList out;
    out << QStringLiteral("== flat data");
    standardItems(out, m->mdlFlatData->invisibleRootItem(), QString(), false);
    out << QStringLiteral("== labels");
    standardItems(out, m->mdlLabels->invisibleRootItem(), QString(), false);
    out << QStringLiteral("== status");
    standardItems(out, m->mdlStatus->invisibleRootItem(), QString(), false);
    out << QStringLiteral("== characters");
    for (const characterModel::Character *c : m->mdlCharacter->list()) {
        QStringList fields;
        // Columns 0 to 10 of each character, in the order of mdlCharacter->list(), followed by its
        // colour as #RRGGBB.
        for (int col = 0; col < 11; ++col)
            fields << c->data(col);
        out << fields.join(QStringLiteral(" | ")) + QStringLiteral(" [%1]").arg(c->color().name());
        for (const CharacterInfo &i : c->infos)
            out << QStringLiteral("  info %1 = %2").arg(i.description, i.value);
    }
    out << QStringLiteral("== plots");
    // Only the plots pass true, so only their top-level characters cell is replaced by a marker;
    // the step rows keep their text.
    standardItems(out, m->mdlPlots->invisibleRootItem(), QString(), true);
    out << QStringLiteral("== world");
    standardItems(out, m->mdlWorld->invisibleRootItem(), QString(), false);
    out << QStringLiteral("== outline");
    outline(out, m->mdlOutline->rootItem, QString());
    return out.join(QLatin1Char('\n'));
}

// The first line where two dumps differ, for a readable failure; empty when equal.
inline QString firstDifference(const QString &a, const QString &b)
{
    const QStringList x = a.split(QLatin1Char('\n'));
    const QStringList y = b.split(QLatin1Char('\n'));
    for (int i = 0; i < qMax(x.size(), y.size()); ++i) {
        const QString l = x.value(i, QStringLiteral("<end>"));
        const QString r = y.value(i, QStringLiteral("<end>"));
        if (l != r)
            return QStringLiteral("line %1:\n  %2\n  %3").arg(i + 1).arg(l, r);
    }
    return QString();
}

} // namespace projectDump

// The do/while (false) makes the macro a single statement, so it stays correct after an unbraced
// if. QVERIFY2 fails with the differing line as its message.
#define COMPARE_DUMPS(actual, expected)                                                                              \
    do {                                                                                                             \
        const QString difference_ = projectDump::firstDifference(actual, expected);                                 \
        QVERIFY2(difference_.isEmpty(), qPrintable(difference_));                                                    \
    } while (false)
