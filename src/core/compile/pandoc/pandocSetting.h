#pragma once
// One option of the pandoc formats' settings page, and the table of them all.
// Values live in the "Pandoc" section of the compile settings record, keyed by
// the setting's key: a check box as a bool, a number as the text of its value,
// a combo box as its current entry. The argument list is built here, headless,
// so that narrix-cli builds the same command as the compile window.

#include "core/compile/pandoc/pandocVersion.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class pandocSetting
{
public:
    enum kind { checkbox, number, combo };
    enum group { general, tableOfContents, custom };
    enum versions { anyVersion, version1Only, notVersion1 };

    QString key;
    // The option, or a text beginning with "EXT" for settings that change the
    // source or target format instead of adding an argument.
    QString arg;
    kind type = checkbox;
    QString formats; // space-separated targets; empty for every target
    QString label;   // translated
    QVariant defaultValue;
    int min = 0;
    int max = -1; // none when below min
    QStringList vals;
    QString suffix;
    group place = general;
    versions forVersions = anyVersion;

    // Every setting, in the order their arguments are emitted.
    static const QList<pandocSetting> &all();
    static const pandocSetting *byKey(const QString &key);
    // The settings offered for `target` ("pdf", "epub"...) with that pandoc.
    static QList<const pandocSetting *> applying(const QString &target, const pandocVersion &version);

    bool appliesTo(const QString &target) const;
    bool offeredWith(const pandocVersion &version) const;

    // The stored value, or the default (for the LaTeX engine: the first one
    // installed) when nothing usable is stored.
    QVariant value(const QJsonObject &section) const;

    // "--from=..." and "--to=..." followed by the options of `section` for
    // `target`, in table order, spelled for `version`.
    static QStringList runnableArguments(const QJsonObject &section, const QString &target,
                                         const pandocVersion &version);
    // The LaTeX engines on the search path, in the order the combo box lists them.
    static QStringList installedEngines();

private:
    void appendArguments(QStringList &args, const QVariant &value, const QJsonObject &section,
                         const pandocVersion &version) const;
};
