#pragma once
// One output format of an exporter: its identity and the headless helpers the
// compile window builds on. The widgets of the compile window are added by the
// formats' user-interface side.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

class basicFormat
{
public:
    basicFormat(const QString &name, const QString &description = QString(), const QString &icon = QString());
    virtual ~basicFormat();

    QString name;
    QString description; // rich text
    QString icon;        // icon-theme name
    bool implemented = false;
    QString InvalidBecause; // rich text
    // "Settings" and "Preview": whether the compile window shows those groups.
    QMap<QString, bool> requirements{{QStringLiteral("Settings"), false}, {QStringLiteral("Preview"), false}};
    QString exportVarName; // key of the last output file name under "Output"
    QString exportFilter;  // filter of the save-file dialog

    // Pairs (real text, escaped text) for showing special characters in one-line fields.
    virtual QList<QPair<QString, QString>> shortcodes() const;
    QString escapes(const QString &text) const;
    QString descapes(const QString &text) const;
    virtual bool isValid() const;
};
