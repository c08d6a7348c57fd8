#pragma once
// The options of an import: a tool box whose first page, "General", holds
// where the items go and the transformations applied to them, followed by
// one group of options per importer, made from the settings the importer
// declares.

#include "core/import/outlineImport.h"

#include <QMap>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QSortFilterProxyModel;
class QToolBox;
class QTreeView;
class abstractImporter;
class abstractModel;

class generalSettings : public QWidget
{
    Q_OBJECT
public:
    explicit generalSettings(QWidget *parent = nullptr);

    // The project's outline, whose folders "Import under:" offers; the
    // folder `startID` is chosen at first (the root when empty).
    void setOutline(abstractModel *outline, const QString &startID);

    // A page at the end of the tool box.
    QWidget *addPage(QWidget *page, const QString &title);
    // As wide as the widest page: the tool box's scroll areas hide it.
    QSize minimumSizeHint() const override;
    // A group appended to the layout of `parent` (the first page when null).
    QGroupBox *addGroup(const QString &title, QWidget *parent = nullptr);
    // The importer's group (and those of its helpers) with a widget for each
    // of its settings, in order.
    void addSettingsOf(abstractImporter *importer);
    // The widget made for a setting of `importer`; null when none was made.
    QWidget *widget(const abstractImporter *importer, const QString &name) const;
    // Gives the importers the values of their widgets.
    void applyTo(abstractImporter *importer) const;

    // The ID of the folder to import under: "0" unless "Import under:" is
    // checked and a folder is chosen.
    QString importUnderID() const;
    outlineImport::options options() const;

    QToolBox *toolBox() const { return _toolBox; }
    QCheckBox *chkGeneralParent() const { return _chkParent; }
    QTreeView *treeGeneralParent() const { return _treeParent; }
    QCheckBox *chkGeneralTopLevel() const { return _chkTopLevel; }
    QCheckBox *chkGeneralSplitScenes() const { return _chkSplitScenes; }
    QLineEdit *txtGeneralSplitScenes() const { return _txtSplitScenes; }
    QCheckBox *chkGeneralTrimTitles() const { return _chkTrimTitles; }

private:
    QWidget *makeSettingWidget(QWidget *group, const abstractImporter *importer, const QString &name);
    QVariant widgetValue(const QWidget *w) const;

    QToolBox *_toolBox = nullptr;
    QWidget *_general = nullptr;
    QCheckBox *_chkParent = nullptr;
    QTreeView *_treeParent = nullptr;
    QSortFilterProxyModel *_folders = nullptr;
    QCheckBox *_chkTopLevel = nullptr;
    QCheckBox *_chkSplitScenes = nullptr;
    QLineEdit *_txtSplitScenes = nullptr;
    QCheckBox *_chkTrimTitles = nullptr;
    // The widget of each setting, by importer and setting name.
    QMap<const abstractImporter *, QMap<QString, QWidget *>> _widgets;
};
