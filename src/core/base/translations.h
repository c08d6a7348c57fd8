#pragma once
// The program's translation catalogues: "tavrin_<locale>.qm" files in the
// "i18n" data folder, compiled from translations/tavrin_*.ts.

#include <QList>
#include <QLocale>
#include <QString>

class QTranslator;

namespace translations {

// One catalogue a writer can choose: its file name (the value stored in the
// "applicationTranslation" preference) and its language in that language.
struct language
{
    QString fileName; // "tavrin_fr.qm"
    QString name;     // "Français"
};

// The catalogues in `folder`, ordered by name. English is the program's own
// language, offered by the settings window as the empty choice: its catalogue
// (the English plural forms only) is not listed.
QList<language> available(const QString &folder);

// The language of a catalogue file in its own words, first letter capital:
// "tavrin_fr.qm" → "Français", "tavrin_pt_BR.qm" → "Português (Brasil)".
// The locale code itself when Qt does not know it.
QString languageName(const QString &fileName);

// Loads the catalogue for `locale` from `folder`: each of the locale's user
// interface languages in turn, each with Qt's look-up that drops "_"-parts
// ("fr_CA" finds "tavrin_fr.qm").
bool loadForLocale(QTranslator *translator, const QLocale &locale, const QString &folder);

// Loads Qt's own catalogue (standard buttons and dialogs) for `language`
// (a catalogue's language such as "fr"), from `folder` or else from Qt's
// translations folder. English needs none: false.
bool loadQtCatalogue(QTranslator *translator, const QString &language, const QString &folder);

} // namespace translations
