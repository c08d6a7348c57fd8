#pragma once
// Small builders for outline trees in tests.

#include "core/base/enums.h"
#include "core/models/outlineItem.h"
#include "core/models/outlineModel.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <memory>

namespace fixtures {

// Appends a new item under `parent` (the root when null) through the model.
inline outlineItem *add(outlineModel &model, const QString &title, const QString &type = QStringLiteral("md"),
                        abstractItem *parent = nullptr, const QString &text = QString())
{
    auto *item = new outlineItem(nullptr, title, type);
    if (!text.isNull())
        item->setData(Outline::text, text);
    model.appendItem(item, parent ? parent->index() : QModelIndex());
    return static_cast<outlineItem *>(item);
}

inline outlineItem *folder(outlineModel &model, const QString &title, abstractItem *parent = nullptr)
{
    return add(model, title, QStringLiteral("folder"), parent);
}

inline std::unique_ptr<QAbstractItemModelTester> tester(QAbstractItemModel *model)
{
    return std::make_unique<QAbstractItemModelTester>(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
}

// Titles of the top-level rows, or of the children of `parent`.
inline QStringList titles(const abstractItem *parent)
{
    QStringList out;
    for (const abstractItem *c : parent->children())
        out << c->title();
    return out;
}

inline QString words(int n, const QString &word = QStringLiteral("word"))
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << word;
    return list.join(QLatin1Char(' '));
}

// The first item titled `title` at or below `item`, depth first.
inline outlineItem *findTitled(outlineItem *item, const QString &title)
{
    if (item->title() == title)
        return item;
    for (int row = 0; row < item->childCount(); ++row) {
        if (outlineItem *found = findTitled(item->childItem(row), title))
            return found;
    }
    return nullptr;
}

} // namespace fixtures
