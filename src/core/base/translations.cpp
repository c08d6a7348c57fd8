/*
 * Finds and loads translation catalogues named "tavrin_<code>.qm". localeCode cuts the code out of
 * a file name, languageName turns it into the language's own name through QLocale, and available
 * lists a folder's catalogues sorted by that name. The two loaders hand a locale to QTranslator,
 * one for the program's catalogue and one for Qt's.
 */
#include "core/base/translations.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <algorithm>

namespace translations {

namespace {

const QLatin1String prefix("tavrin_");
const QLatin1String suffix(".qm");

// "tavrin_pt_BR.qm" → "pt_BR"; empty for a name of another form.
QString localeCode(const QString &fileName)
{
    if (!fileName.startsWith(prefix) || !fileName.endsWith(suffix))
        return QString();
    // For "tavrin_fr.qm" (12 characters), the prefix takes 7 and the suffix 3, leaving mid(7, 2) =
    // "fr".
    return fileName.mid(prefix.size(), fileName.size() - prefix.size() - suffix.size());
}

} // namespace

QString languageName(const QString &fileName)
{
    const QString code = localeCode(fileName);
    const QLocale locale(code);
    // An unknown code gives the "C" locale, whose names are empty or English.
    if (code.isEmpty() || locale.language() == QLocale::C)
        return code;
    QString name = locale.nativeLanguageName();
    // Only a code with a country part, such as "pt_BR", gets the country in brackets; "fr" gives
    // the language alone.
    if (code.contains(QLatin1Char('_')) && !locale.nativeCountryName().isEmpty())
        name += QStringLiteral(" (%1)").arg(locale.nativeCountryName());
    // A native language name may begin in lower case ("français"), so its first letter is raised.
    if (!name.isEmpty())
        name[0] = name.at(0).toUpper();
    return name.isEmpty() ? code : name;
}

QList<language> available(const QString &folder)
{
    QList<language> found;
    const QStringList files = QDir(folder).entryList({prefix + QLatin1Char('*') + suffix}, QDir::Files);
    for (const QString &file : files) {
        const QString code = localeCode(file);
        // Skips the English catalogue and any file whose name yields no code.
        if (code.isEmpty() || code == QLatin1String("en"))
            continue;
        found.append({file, languageName(file)});
    }
    std::sort(found.begin(), found.end(),
              [](const language &a, const language &b) { return a.name.localeAwareCompare(b.name) < 0; });
    return found;
}

bool loadForLocale(QTranslator *translator, const QLocale &locale, const QString &folder)
{
    // QTranslator's locale overload tries each of the locale's UI languages and shortens each at
    // "_" until a "tavrin_" file with that code is found.
    return translator->load(locale, QStringLiteral("tavrin"), QStringLiteral("_"), folder, suffix);
}

bool loadQtCatalogue(QTranslator *translator, const QString &language, const QString &folder)
{
    // Any code starting with "en", such as "en_GB", gets no Qt catalogue.
    if (language.isEmpty() || language.startsWith(QLatin1String("en")))
        return false;
    const QLocale locale(language);
    // The given folder is tried before Qt's installed translations, so a catalogue shipped with
    // the program is the one used.
    for (const QString &dir : {folder, QLibraryInfo::location(QLibraryInfo::TranslationsPath)}) {
        if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), dir, suffix))
            return true;
    }
    return false;
}

} // namespace translations
