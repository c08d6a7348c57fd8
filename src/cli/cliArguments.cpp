/*
 * Splits a verb's arguments in one left-to-right pass into positional ones and values of declared
 * options, stopping at the first bad argument and keeping its message for ok() and error(). Values
 * are stored under the option's long name, so "-o x" and "--output=x" fill the same key. If an
 * option is repeated, the last value replaces the earlier ones.
 */
#include "cli/cliArguments.h"

cliArguments::cliArguments(const QStringList &args, const QList<cliOption> &known)
{
    bool onlyPositional = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        // A lone "-" counts as positional, and so does every argument after "--", even one that
        // starts with a dash.
        if (onlyPositional || !arg.startsWith(QLatin1Char('-')) || arg == QLatin1String("-")) {
            m_positional << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            onlyPositional = true;
            continue;
        }
        QString name = arg, value;
        bool inlineValue = false;
        const int eq = arg.indexOf(QLatin1Char('='));
        // Only long options are split at '=': "-o=x" is looked up as a whole name.
        if (arg.startsWith(QLatin1String("--")) && eq > 0) {
            name = arg.left(eq);
            value = arg.mid(eq + 1);
            inlineValue = true;
        }
        const cliOption *option = nullptr;
        for (const cliOption &o : known) {
            // The loop does not stop at a match, so the last matching declaration wins.
            if (o.name == name || (!o.shortName.isEmpty() && o.shortName == name))
                option = &o;
        }
        if (!option) {
            m_error = QStringLiteral("unknown option '%1'").arg(name);
            return;
        }
        if (option->takesValue && !inlineValue) {
            if (i + 1 >= args.size()) {
                m_error = QStringLiteral("option '%1' needs a value").arg(name);
                return;
            }
            // The next argument is taken as the value even if it starts with a dash: "-o -x" gives
            // -o the value "-x".
            value = args.at(++i);
        } else if (!option->takesValue && inlineValue) {
            m_error = QStringLiteral("option '%1' takes no value").arg(name);
            return;
        }
        m_values.insert(option->name, value);
    }
}
