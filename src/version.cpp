/*
 * Returns the fixed version string; tst_cliBasics checks it exactly.
 */
#include "version.h"

QString getVersion()
{
    return QStringLiteral("0.9.0");
}
