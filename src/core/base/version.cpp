/*
 * Gives the program's version string and, for the about box, the name and version of each library
 * it uses.
 */
#include "core/base/version.h"

#include <libxml/xmlversion.h>
#include <zip.h>

#include <QtGlobal>

QString getVersion()
{
    return QStringLiteral("0.9.0");
}

QList<QPair<QString, QString>> libraryVersions()
{
    // The versions running, where the library tells them, not those built against.
    QString md4c = QStringLiteral(NARRIX_MD4C_VERSION);
    // The md4c macro may be empty, and "?" is then shown instead.
    if (md4c.isEmpty())
        md4c = QStringLiteral("?");
    // Qt and libzip are asked at run time through qVersion and zip_libzip_version; libxml2 comes
    // from its version macro.
    return {{QStringLiteral("Qt"), QString::fromLatin1(qVersion())},
            {QStringLiteral("libxml2"), QStringLiteral(LIBXML_DOTTED_VERSION)},
            {QStringLiteral("libzip"), QString::fromLatin1(zip_libzip_version())},
            {QStringLiteral("md4c"), md4c}};
}
