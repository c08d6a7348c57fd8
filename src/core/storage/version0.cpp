/*
 * Reads and writes the legacy zip layout, where each model is a separate XML entry. Loading
 * indexes the entries by name, then fills each model in a fixed order: generic tables through
 * loadTableModel, characters through their own row/column reader, the outline through the outline
 * model's XML reader, and settings from a pickle. Each absent entry is recorded in missing and
 * each unreadable one adds a message, without stopping the rest. Saving builds the same entries in
 * memory with projectEntries and passes them to zipArchive::write. Characters use the generic
 * table form, with their infos nested under column 11, which loadCharacters reads back.
 */
#include "core/storage/version0.h"

#include "core/base/enums.h"
#include "core/storage/pickleWriter.h"
#include "core/storage/tableModelXml.h"
#include "core/base/xmlDocument.h"
#include "core/models/Character.h"
#include "core/models/CharacterInfo.h"
#include "core/models/characterModel.h"
#include "core/models/outlineModel.h"
#include "core/models/plotModel.h"
#include "core/models/projectModels.h"
#include "core/models/worldModel.h"
#include "core/settings/projectSettings.h"
#include "core/base/version.h"

#include <QCoreApplication>
#include <QHash>
#include <QStandardItemModel>

#include <memory>
#include <nlohmann/json.hpp>

namespace {

// A character's own data columns are 0 to 10: loadCharacters stores only these, and
// charactersToXML writes exactly these eleven.
constexpr int characterColumns = 11;
// Infos sit in nested rows: description in column 11, value in column 12.
constexpr int infoDescription = 11;
constexpr int infoValue = 12;

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(loadSave)
};

// Joins the entry name and the parser's error into the sentence the writer is shown.
QString notRead(const QString &name, const QString &error)
{
    return Tr::tr("The file %1 was not read: %2.").arg(name, error);
}

// Called on every col, including the info cols, so the last valid colour attribute seen in a row
// wins. A colour name QColor cannot parse leaves the character's colour unchanged.
void setColorFrom(characterModel::Character *character, xmlNodePtr col)
{
    if (!xmlDocument::hasAttribute(col, "color"))
        return;
    const QColor color(xmlDocument::attribute(col, "color"));
    if (color.isValid())
        character->setColor(color);
}

// Each nested row becomes one info, even when neither column 11 nor column 12 is present; both
// strings then stay empty. Rows are taken in document order, and their row attribute is not read.
void readInfos(characterModel::Character *character, xmlNodePtr col)
{
    for (xmlNodePtr row : xmlDocument::elementChildren(col, "row")) {
        QString description;
        QString value;
        for (xmlNodePtr c : xmlDocument::elementChildren(row, "col")) {
            setColorFrom(character, c);
            const int n = cellNumber(c, "col");
            if (n == infoDescription)
                description = cellText(c);
            else if (n == infoValue)
                value = cellText(c);
        }
        character->infos.append(CharacterInfo(character, description, value));
    }
}

// Every <row> under <data> adds one character. The header is not read, so rows are counted from
// <data> alone. Returns false only when the XML does not parse.
bool loadCharacters(characterModel *characters, const QByteArray &xml, QString *error)
{
    std::unique_ptr<xmlDocument> doc(xmlDocument::parse(xml, error));
    if (!doc)
        return false;
    for (xmlNodePtr data : xmlDocument::elementChildren(doc->root(), "data")) {
        for (xmlNodePtr row : xmlDocument::elementChildren(data, "row")) {
            characterModel::Character *c = characters->addCharacter();
            // The name is set first, so a row without a name column still gets a readable name; a
            // non-empty column 0 then replaces it.
            c->setData(Character::name, QCoreApplication::translate("characterModel", "No name"));
            for (xmlNodePtr col : xmlDocument::elementChildren(row, "col")) {
                setColorFrom(c, col);
                const int n = cellNumber(col, "col");
                const QString text = cellText(col);
                // Empty text never overwrites data, and columns outside 0–10 are ignored for data
                // while their colour and nested rows are still read.
                if (n >= 0 && n < characterColumns && !text.isEmpty())
                    c->setData(n, text);
                // Any column that holds nested <row> elements is read as infos. charactersToXML
                // puts them under column 11, but the number is not checked here.
                if (!xmlDocument::elementChildren(col, "row").isEmpty())
                    readInfos(c, col);
            }
        }
    }
    return true;
}

// The characters in the same form, so that an archive written here keeps them.
QByteArray charactersToXML(const characterModel *characters)
{
    // Row labels are 1-based numbers as text, while row attributes stay 0-based. Column labels
    // come from the character model's horizontal header.
    xmlDocument doc("model");
    xmlDocument::setAttribute(doc.root(), QStringLiteral("version"), getVersion());
    xmlNodePtr header = xmlDocument::addChild(doc.root(), "header");
    xmlNodePtr vertical = xmlDocument::addChild(header, "vertical");
    xmlNodePtr horizontal = xmlDocument::addChild(header, "horizontal");
    const QList<characterModel::Character *> list = characters->list();
    for (int r = 0; r < list.size(); ++r) {
        xmlNodePtr label = xmlDocument::addChild(vertical, "label");
        xmlDocument::setAttribute(label, QStringLiteral("row"), QString::number(r));
        xmlDocument::setAttribute(label, QStringLiteral("text"), QString::number(r + 1));
    }
    for (int c = 0; c < characterColumns; ++c) {
        xmlNodePtr label = xmlDocument::addChild(horizontal, "label");
        xmlDocument::setAttribute(label, QStringLiteral("row"), QString::number(c));
        xmlDocument::setAttribute(label, QStringLiteral("text"), characters->headerData(c, Qt::Horizontal).toString());
    }
    xmlNodePtr data = xmlDocument::addChild(doc.root(), "data");
    for (int r = 0; r < list.size(); ++r) {
        const characterModel::Character *character = list.at(r);
        xmlNodePtr row = xmlDocument::addChild(data, "row");
        xmlDocument::setAttribute(row, QStringLiteral("row"), QString::number(r));
        for (int c = 0; c < characterColumns; ++c) {
            xmlNodePtr col = xmlDocument::addChild(row, "col");
            xmlDocument::setAttribute(col, QStringLiteral("col"), QString::number(c));
            // Only the name column carries the character's colour, as #aarrggbb.
            if (c == Character::name)
                xmlDocument::setAttribute(col, QStringLiteral("color"), character->color().name(QColor::HexArgb));
            // cleanText is applied to each value before it becomes element content, as
            // tableModelToXML does for cells.
            const QString text = xmlDocument::cleanText(character->data(c));
            if (!text.isEmpty())
                xmlNodeAddContent(col, reinterpret_cast<const xmlChar *>(text.toUtf8().constData()));
        }
        // A character without infos gets no extra column, so its row has exactly eleven <col>
        // elements.
        if (character->infos.isEmpty())
            continue;
        // The infos cell is a twelfth <col> numbered 11, after data columns 0–10. It holds one
        // nested row per info with columns 11 and 12, and readInfos matches those numbers, not
        // positions.
        xmlNodePtr infos = xmlDocument::addChild(row, "col");
        xmlDocument::setAttribute(infos, QStringLiteral("col"), QString::number(infoDescription));
        for (int i = 0; i < character->infos.size(); ++i) {
            xmlNodePtr infoRow = xmlDocument::addChild(infos, "row");
            xmlDocument::setAttribute(infoRow, QStringLiteral("row"), QString::number(i));
            for (int c : {infoDescription, infoValue}) {
                xmlNodePtr col = xmlDocument::addChild(infoRow, "col");
                xmlDocument::setAttribute(col, QStringLiteral("col"), QString::number(c));
                const CharacterInfo &info = character->infos.at(i);
                const QString text = xmlDocument::cleanText(c == infoDescription ? info.description : info.value);
                if (!text.isEmpty())
                    xmlNodeAddContent(col, reinterpret_cast<const xmlChar *>(text.toUtf8().constData()));
            }
        }
    }
    return doc.toBytes();
}

// An absent entry only records its name. A failed load adds a message and leaves the model as it
// was, because loadTableModel fails before appending any row.
void loadTable(const QHash<QString, QByteArray> &files, const QString &name, QStandardItemModel *model,
               loadResult *result)
{
    const auto it = files.constFind(name);
    if (it == files.constEnd()) {
        result->missing.append(name);
        return;
    }
    QString error;
    if (!loadTableModel(model, *it, &error))
        result->messages.append(notRead(name, error));
}

QByteArray settingsPickle()
{
    // Parsed without exceptions, because the third argument is false. Unparsable text becomes a
    // discarded value, and an empty object is pickled in its place, so the archive always has a
    // settings entry.
    const nlohmann::json map = nlohmann::json::parse(projectSettings::instance()->save().toStdString(), nullptr, false);
    return pickleWriter::write(map.is_discarded() ? nlohmann::json::object() : map);
}

} // namespace

namespace version0 {

// The steps are independent: a missing or unreadable entry never stops the later ones, so a
// damaged archive still opens with whatever it holds.
loadResult loadProject(const QList<zipEntry> &entries, projectModels *models)
{
    loadResult result;
    QHash<QString, QByteArray> files;
    // With duplicate entry names, the later entry replaces the earlier one in the hash.
    for (const zipEntry &e : entries)
        files.insert(e.name, e.data);

    loadTable(files, QStringLiteral("flatModel.xml"), models->mdlFlatData, &result);
    // Characters go through their own reader and not loadTable, because their infos are nested
    // rows that a plain table would not turn into CharacterInfo.
    const auto perso = files.constFind(QStringLiteral("perso.xml"));
    QString error;
    if (perso == files.constEnd())
        result.missing.append(QStringLiteral("perso.xml"));
    else if (!loadCharacters(models->mdlCharacter, *perso, &error))
        result.messages.append(notRead(QStringLiteral("perso.xml"), error));
    loadTable(files, QStringLiteral("world.xml"), models->mdlWorld, &result);
    loadTable(files, QStringLiteral("labels.xml"), models->mdlLabels, &result);
    loadTable(files, QStringLiteral("status.xml"), models->mdlStatus, &result);
    loadTable(files, QStringLiteral("plots.xml"), models->mdlPlots, &result);

    // The outline entry is decoded from UTF-8 and passed to the outline model's own XML reader. A
    // false result becomes a message.
    const auto outline = files.constFind(QStringLiteral("outline.xml"));
    if (outline == files.constEnd())
        result.missing.append(QStringLiteral("outline.xml"));
    else if (!models->mdlOutline->loadFromXML(QString::fromUtf8(*outline), true))
        result.messages.append(Tr::tr("The file %1 is not a readable outline; it was not read.")
                                   .arg(QStringLiteral("outline.xml")));

    // A missing pickle is recorded only as missing. A pickle that loadPickled rejects adds a
    // message saying the defaults are used.
    const auto pickle = files.constFind(QStringLiteral("settings.pickle"));
    if (pickle == files.constEnd())
        result.missing.append(QStringLiteral("settings.pickle"));
    else if (!projectSettings::instance()->loadPickled(*pickle))
        result.messages.append(
            Tr::tr("The project settings in settings.pickle cannot be read; the defaults are used."));
    return result;
}

QList<zipEntry> projectEntries(projectModels *models)
{
    // Every entry is built in memory before anything is written. The outline comes from the
    // outline model's own XML writer, and characters from charactersToXML, rather than from
    // tableModelToXML.
    return {{QStringLiteral("flatModel.xml"), tableModelToXML(models->mdlFlatData)},
            {QStringLiteral("perso.xml"), charactersToXML(models->mdlCharacter)},
            {QStringLiteral("world.xml"), tableModelToXML(models->mdlWorld)},
            {QStringLiteral("labels.xml"), tableModelToXML(models->mdlLabels)},
            {QStringLiteral("status.xml"), tableModelToXML(models->mdlStatus)},
            {QStringLiteral("plots.xml"), tableModelToXML(models->mdlPlots)},
            {QStringLiteral("outline.xml"), models->mdlOutline->saveToXML()},
            {QStringLiteral("settings.pickle"), settingsPickle()}};
}

bool saveProject(const QString &projectPath, projectModels *models, QString *error)
{
    // The entries are built in full first. The result and any error are those of
    // zipArchive::write.
    return zipArchive::write(projectPath, projectEntries(models), error);
}

} // namespace version0
