/*
 * Builds the import options panel: a tool box whose General page holds the placement and
 * transformation controls, grown with one group per importer from the settings that importer
 * declares. makeSettingWidget records each widget it makes in _widgets by importer and setting
 * name. applyTo later reads those widgets back through widgetValue and passes the values to the
 * importers, recursing through helpers as addSettingsOf does. options() and importUnderID() read
 * the General page directly; the latter maps the proxied folder choice back to an ID of the
 * outline given to setOutline, and answers "0" until an outline is set.
 */
#include "ui/import/generalSettings.h"

#include "core/base/enums.h"
#include "core/import/abstractImporter.h"
#include "core/import/importers.h"
#include "core/models/abstractModel.h"
#include "ui/base/style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QToolBox>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

generalSettings::generalSettings(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _toolBox = new QToolBox(this);
    _toolBox->setStyleSheet(S::toolBoxSS());
    layout->addWidget(_toolBox);

    _general = new QWidget;
    auto *g = new QVBoxLayout(_general);
    _chkParent = new QCheckBox(tr("Import under:"), _general);
    _chkParent->setObjectName(QStringLiteral("chkGeneralParent"));
    _treeParent = new QTreeView(_general);
    _treeParent->setObjectName(QStringLiteral("treeGeneralParent"));
    _treeParent->setHeaderHidden(true);
    _treeParent->setVisible(false);
    // Keeps only rows whose type column contains "folder", so the tree offers folders. Its source
    // model is given later by setOutline.
    _folders = new QSortFilterProxyModel(this);
    _folders->setFilterKeyColumn(Outline::type);
    _folders->setFilterFixedString(QStringLiteral("folder"));
    // The tree starts hidden to match the unchecked box, and shows only while the box is checked.
    connect(_chkParent, &QCheckBox::toggled, _treeParent, &QWidget::setVisible);

    _chkTopLevel = new QCheckBox(tr("Import in a top-level folder"), _general);
    _chkTopLevel->setObjectName(QStringLiteral("chkGeneralTopLevel"));

    auto *split = new QHBoxLayout;
    _chkSplitScenes = new QCheckBox(tr("Split scenes at:"), _general);
    _chkSplitScenes->setObjectName(QStringLiteral("chkGeneralSplitScenes"));
    _txtSplitScenes = new QLineEdit(_general);
    _txtSplitScenes->setObjectName(QStringLiteral("txtGeneralSplitScenes"));
    // The placeholder shows the escapes as typed. Turning the field's text into a mark is left to
    // outlineImport::splitMarkFromField in options().
    _txtSplitScenes->setPlaceholderText(QStringLiteral("\\n---\\n"));
    _txtSplitScenes->setStyleSheet(S::lineEditSS());
    split->addWidget(_chkSplitScenes);
    split->addWidget(_txtSplitScenes);

    _chkTrimTitles = new QCheckBox(tr("Trim long titles (> 32 chars)"), _general);
    _chkTrimTitles->setObjectName(QStringLiteral("chkGeneralTrimTitles"));

    g->addWidget(_chkParent);
    g->addWidget(_treeParent);
    g->addWidget(_chkTopLevel);
    g->addLayout(split);
    g->addWidget(_chkTrimTitles);
    // Groups go above this, so that they keep their own height.
    g->addStretch(1);
    addPage(_general, tr("General"));
}

QSize generalSettings::minimumSizeHint() const
{
    QSize size = QWidget::minimumSizeHint();
    // std::max keeps the base hint when it is already wider: a base of 300 with pages needing 250
    // stays 300.
    size.setWidth(std::max(size.width(), S::toolBoxPagesWidth(_toolBox)));
    return size;
}

void generalSettings::setOutline(abstractModel *outline, const QString &startID)
{
    _folders->setSourceModel(outline);
    // A null outline clears both the proxy's source and the tree's model, and importUnderID then
    // answers "0".
    _treeParent->setModel(outline ? _folders : nullptr);
    if (!outline)
        return;
    // Only the first column stays visible.
    for (int col = 1; col < _folders->columnCount(); ++col)
        _treeParent->setColumnHidden(col, true);
    // An empty startID, or an index from getIndexByID that is not valid, leaves the tree with no
    // current folder.
    const QModelIndex start = startID.isEmpty() ? QModelIndex() : outline->getIndexByID(startID);
    if (start.isValid())
        _treeParent->setCurrentIndex(_folders->mapFromSource(start));
}

QWidget *generalSettings::addPage(QWidget *page, const QString &title)
{
    _toolBox->addItem(page, title);
    return page;
}

QGroupBox *generalSettings::addGroup(const QString &title, QWidget *parent)
{
    if (!parent)
        parent = _general;
    auto *group = new QGroupBox(title, parent);
    new QVBoxLayout(group);
    // Both branches take the parent's layout to be a box layout. On the General page the
    // constructor leaves six items, the last one a stretch, so the first group is inserted at
    // index 5, just above the stretch.
    auto *layout = static_cast<QBoxLayout *>(parent->layout());
    if (parent == _general)
        layout->insertWidget(layout->count() - 1, group);
    else
        layout->addWidget(group);
    return group;
}

void generalSettings::addSettingsOf(abstractImporter *importer)
{
    // An importer with no title or no settings adds no group of its own, but its helpers below are
    // still visited.
    if (!importer->groupTitle().isEmpty() && !importer->settingsList().isEmpty()) {
        QGroupBox *group = addGroup(importer->groupTitle());
        for (const QString &name : importer->settingsList())
            makeSettingWidget(group, importer, name);
    }
    for (abstractImporter *helper : importer->helpers())
        addSettingsOf(helper);
}

QWidget *generalSettings::makeSettingWidget(QWidget *group, const abstractImporter *importer, const QString &name)
{
    const abstractImporter::setting *s = importer->getSetting(name);
    auto *layout = static_cast<QVBoxLayout *>(group->layout());
    const QVariant value = importer->value(name);
    QWidget *w = nullptr;
    // Puts the setting's label and its field on one row and splits the width by the stretches: 8
    // to 2 gives the label four fifths of the row.
    auto labelled = [&](QWidget *field, int labelStretch, int fieldStretch) {
        auto *row = new QHBoxLayout;
        auto *label = new QLabel(s->label, group);
        label->setWordWrap(true);
        row->addWidget(label, labelStretch);
        row->addWidget(field, fieldStretch);
        layout->addLayout(row);
        return field;
    };
    // The type is matched by substring in this order, so a type containing more than one word
    // takes the first branch that matches, checkbox before number.
    if (s->type.contains(QLatin1String("checkbox"))) {
        auto *box = new QCheckBox(s->label, group);
        box->setChecked(value.toBool());
        layout->addWidget(box);
        w = box;
    } else if (s->type.contains(QLatin1String("number"))) {
        auto *spin = new QSpinBox(group);
        if (s->min.isValid())
            spin->setMinimum(s->min.toInt());
        if (s->max.isValid())
            spin->setMaximum(s->max.toInt());
        // An unset value shows 0, which QSpinBox clamps into its range when 0 lies outside [min,
        // max].
        spin->setValue(value.isValid() ? value.toInt() : 0);
        spin->setSuffix(s->suffix);
        w = labelled(spin, 8, 2);
    } else if (s->type.contains(QLatin1String("combo"))) {
        auto *combo = new QComboBox(group);
        for (const QString &v : s->vals)
            combo->addItem(shownImporterWord(v), v);
        if (value.isValid())
            combo->setCurrentIndex(combo->findData(value.toString()));
        w = labelled(combo, 6, 2);
    } else if (s->type.contains(QLatin1String("text"))) {
        auto *edit = new QLineEdit(value.toString(), group);
        edit->setStyleSheet(S::lineEditSS());
        w = labelled(edit, 5, 3);
    } else if (s->type.contains(QLatin1String("label"))) {
        // A label setting only shows text. widgetValue gives an invalid QVariant for it, so
        // applyTo never writes it back.
        auto *label = new QLabel(s->label, group);
        label->setWordWrap(true);
        label->setTextFormat(Qt::RichText);
        layout->addWidget(label);
        w = label;
    }
    if (w) {
        if (!s->tooltip.isEmpty())
            w->setToolTip(s->tooltip);
        // Registered under the importer so that widget() and applyTo can find it. A second setting
        // with the same name replaces the first entry.
        _widgets[importer].insert(name, w);
    }
    return w;
}

QWidget *generalSettings::widget(const abstractImporter *importer, const QString &name) const
{
    // An unknown importer or name falls through to default-constructed values, which gives a null
    // pointer.
    return _widgets.value(importer).value(name);
}

QVariant generalSettings::widgetValue(const QWidget *w) const
{
    // Each widget kind yields what its setting holds: a bool, an int, the combo's stored string,
    // or the line edit's text.
    if (auto *box = qobject_cast<const QCheckBox *>(w))
        return box->isChecked();
    if (auto *spin = qobject_cast<const QSpinBox *>(w))
        return spin->value();
    if (auto *combo = qobject_cast<const QComboBox *>(w))
        return combo->currentData().toString();
    if (auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    return QVariant();
}

void generalSettings::applyTo(abstractImporter *importer) const
{
    // An importer with no widgets gives an empty map, and then only its helpers are visited.
    const QMap<QString, QWidget *> widgets = _widgets.value(importer);
    for (auto it = widgets.cbegin(); it != widgets.cend(); ++it) {
        const QVariant v = widgetValue(it.value());
        // Invalid values, such as those of labels, are skipped, so the importer keeps its own
        // value.
        if (v.isValid())
            importer->setValue(it.key(), v);
    }
    for (abstractImporter *helper : importer->helpers())
        applyTo(helper);
}

QString generalSettings::importUnderID() const
{
    if (!_chkParent->isChecked() || !_folders->sourceModel())
        return QStringLiteral("0");
    // The tree's current index belongs to the proxy. Mapping it back gives the outline's own index
    // for ID(), and an empty ID is answered with "0" as well.
    const QModelIndex chosen = _folders->mapToSource(_treeParent->currentIndex());
    const QString ID = static_cast<abstractModel *>(_folders->sourceModel())->ID(chosen);
    return ID.isEmpty() ? QStringLiteral("0") : ID;
}

outlineImport::options generalSettings::options() const
{
    outlineImport::options o;
    o.underID = importUnderID();
    o.topLevel = _chkTopLevel->isChecked();
    o.splitScenes = _chkSplitScenes->isChecked();
    o.splitMark = outlineImport::splitMarkFromField(_txtSplitScenes->text());
    o.trimTitles = _chkTrimTitles->isChecked();
    return o;
}
