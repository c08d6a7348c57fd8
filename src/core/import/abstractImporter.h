#pragma once
// One import format: what the format list shows of it, the options it offers
// (declared here, turned into widgets by the import dialog and into command
// line values by narrix-cli), and the import itself, which builds outline
// items under a parent that is not part of any model yet.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class importJob;
class outlineItem;

class abstractImporter
{
public:
    // An option of the importer. The type names the widget the dialog makes
    // ("checkbox", "number", "combo", "text" or "label").
    struct setting {
        QString name;
        QString type;
        QString label;
        QVariant defaultValue;
        QString tooltip;
        QVariant min;
        QVariant max;
        QStringList vals;
        QString suffix;
    };

    abstractImporter() = default;
    virtual ~abstractImporter();
    abstractImporter(const abstractImporter &) = delete;
    abstractImporter &operator=(const abstractImporter &) = delete;

    virtual QString name() const = 0;
    virtual QString description() const { return QString(); }
    // A file-dialog filter, or "<<folder>>" for an importer that takes a folder.
    virtual QString fileFormat() const = 0;
    virtual QString icon() const = 0;
    // "Internal" or "Pandoc".
    virtual QString engine() const = 0;
    // Whether the importer can run now.
    virtual bool isValid() const { return true; }
    // "Engine:Name", the key of the registry.
    QString key() const;
    bool takesFolder() const;

    // The title of the importer's group of options; empty when it offers none.
    QString groupTitle() const { return _groupTitle; }
    // Importers that lend this one their options and their reading (the
    // pandoc importers read the converter's output with the Markdown or the
    // OPML importer); their groups follow this one's.
    virtual QList<abstractImporter *> helpers() const { return {}; }

    // `vals` is one string of choices separated by "|".
    void addSetting(const QString &name, const QString &type, const QString &label,
                    const QVariant &defaultValue = QVariant(), const QString &tooltip = QString(),
                    const QVariant &min = QVariant(), const QVariant &max = QVariant(),
                    const QString &vals = QString(), const QString &suffix = QString());
    const QStringList &settingsList() const { return _settingsList; }
    // Null when there is no such setting.
    const setting *getSetting(const QString &name) const;
    // The value given with setValue, else the default.
    QVariant value(const QString &name) const;
    // False when the importer has no such setting, or a choice is not offered.
    bool setValue(const QString &name, const QVariant &value);

    // Builds the items of the file (or folder) under `parent` and returns all
    // of them in creation order; nothing when the input cannot be imported or
    // the writer cancelled (the job says which, and why).
    virtual std::optional<QList<outlineItem *>> startImport(const QString &filePath, outlineItem *parent,
                                                            importJob &job) = 0;

protected:
    void setGroupTitle(const QString &title) { _groupTitle = title; }

private:
    QString _groupTitle;
    QStringList _settingsList;
    QMap<QString, setting> _settings;
    QMap<QString, QVariant> _values;
};
