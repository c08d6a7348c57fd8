/*
 * Gathers what the book says about itself from the project's models and settings, and turns a
 * spell-checking dictionary name into a BCP 47 language tag.
 */
#include "core/compile/builtin/bookInfo.h"

#include "core/models/projectModels.h"
#include "core/settings/projectSettings.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardItemModel>

bookInfo bookInfo::of(const projectModels *models)
{
    bookInfo info;
    // The language is set before anything else, so the result names one even when there are no
    // models.
    info.language = languageOf(projectSettings::instance()->dictionary());
    if (!models || !models->mdlFlatData)
        return info;
    // Title, subtitle, author and address are trimmed cells of the first row of the flat data
    // model; a missing cell gives an empty string.
    const auto cell = [models](int column) {
        const QStandardItem *item = models->mdlFlatData->item(0, column);
        return item ? item->text().trimmed() : QString();
    };
    info.title = cell(0);
    info.subtitle = cell(1);
    info.author = cell(6);
    info.email = cell(7);
    if (models == currentModels() && !currentProjectPath().isEmpty())
        info.projectFolder = QFileInfo(currentProjectPath()).absolutePath();
    return info;
}

QString bookInfo::languageOf(const QString &dictionary)
{
    // "<library>:<name>", the name a locale ("en_US", "pt_BR", "sr_Latn_RS")
    // perhaps followed by a variant of the dictionary ("de_DE_frami",
    // "en_US-large"): the language and what follows while it has the
    // form of a script or a region.
    const QStringList parts = dictionary.section(QLatin1Char(':'), -1).split(QRegularExpression(QStringLiteral("[_-]")));
    static const QRegularExpression language(QStringLiteral("^[A-Za-z]{2,3}$"));
    static const QRegularExpression script(QStringLiteral("^[A-Za-z]{4}$"));
    static const QRegularExpression region(QStringLiteral("^([A-Za-z]{2}|[0-9]{3})$"));
    // Traced: "Enchant:sr_Latn_RS" splits into sr, Latn, RS and gives "sr-Latn-RS"; "de_DE_frami"
    // stops after the region as "de-DE"; an empty name leaves one empty part, which is no
    // language, so the tag is "en".
    if (parts.isEmpty() || !language.match(parts.first()).hasMatch())
        return QStringLiteral("en");
    QString tag = parts.first().toLower();
    int next = 1;
    if (next < parts.size() && script.match(parts.at(next)).hasMatch()) {
        const QString s = parts.at(next++).toLower();
        tag += QLatin1Char('-') + s.left(1).toUpper() + s.mid(1);
    }
    if (next < parts.size() && region.match(parts.at(next)).hasMatch())
        tag += QLatin1Char('-') + parts.at(next).toUpper();
    return tag;
}
