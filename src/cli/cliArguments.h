#pragma once
// The arguments of one verb: positional ones and the options the verb knows.
// "--name value", "--name=value" and the short forms the verb declares are
// accepted; anything else is an error to report with exit code 2.

#include "cli/cliOption.h"

#include <QMap>
#include <QString>
#include <QStringList>

class cliArguments
{
public:
    cliArguments(const QStringList &args, const QList<cliOption> &known);

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    const QStringList &positional() const { return m_positional; }
    bool isSet(const QString &name) const { return m_values.contains(name); }
    QString value(const QString &name) const { return m_values.value(name); }

private:
    QStringList m_positional;
    QMap<QString, QString> m_values;
    QString m_error;
};
