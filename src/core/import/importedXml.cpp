/*
 * Wraps libxml2 parsing of import documents. parse screens out entity declarations, reads the
 * bytes from memory with network access off and diagnostics silenced, and returns a heap object
 * owning the xmlDoc, which the destructor frees. The static helpers walk and read nodes of such a
 * document; the xmlNodePtr values they give point into it and stay valid only while the owning
 * importedXml exists.
 */
#include "core/import/importedXml.h"

#include <QCoreApplication>

#include <libxml/entities.h>
#include <libxml/hash.h>
#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <cstring>

namespace {

struct Tr
{
    Q_DECLARE_TR_FUNCTIONS(importer)
};

// A null pointer gives a null QString; other text is taken as UTF-8, libxml2's internal encoding.
QString fromXml(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

// Both the general and the parameter entity tables count; a table that exists but holds nothing
// does not.
bool declaresEntities(const xmlDtd *dtd)
{
    return dtd && ((dtd->entities && xmlHashSize(static_cast<xmlHashTablePtr>(dtd->entities)) > 0) ||
                   (dtd->pentities && xmlHashSize(static_cast<xmlHashTablePtr>(dtd->pentities)) > 0));
}

} // namespace

importedXml::~importedXml()
{
    if (_doc)
        xmlFreeDoc(_doc);
}

importedXml *importedXml::parse(const QByteArray &bytes, QString *error)
{
    const QString refused = Tr::tr("The document declares XML entities, which are not read in imports.");
    // Caught before parsing in the usual encodings; other encodings are caught
    // by the check of the parsed document type below.
    if (bytes.contains("<!ENTITY")) {
        *error = refused;
        return nullptr;
    }
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt) {
        *error = Tr::tr("out of memory");
        return nullptr;
    }
    // No XML_PARSE_NOENT (entities substituted), XML_PARSE_DTDLOAD or
    // XML_PARSE_HUGE: libxml2's limits on depth and sizes stay in force.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    // No URL and no encoding are passed, so libxml2 works out the encoding from the bytes and
    // their XML declaration.
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), bytes.size(), nullptr, nullptr, options);
    // A document without a root element counts as malformed too, and is freed here because it will
    // not be wrapped.
    if (!doc || !xmlDocGetRootElement(doc)) {
        const xmlError *e = xmlCtxtGetLastError(ctxt);
        *error = e && e->message ? Tr::tr("The document is not well-formed XML (line %1: %2).")
                                       .arg(e->line)
                                       .arg(QString::fromUtf8(e->message).trimmed())
                                 : Tr::tr("The document is not well-formed XML.");
        if (doc)
            xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    // The context is freed on both paths; the document does not depend on it.
    xmlFreeParserCtxt(ctxt);
    if (declaresEntities(doc->intSubset) || declaresEntities(doc->extSubset)) {
        xmlFreeDoc(doc);
        *error = refused;
        return nullptr;
    }
    // The caller owns the result; deleting it frees the document.
    auto *result = new importedXml;
    result->_doc = doc;
    return result;
}

xmlNodePtr importedXml::root() const
{
    return xmlDocGetRootElement(_doc);
}

bool importedXml::named(xmlNodePtr node, const char *name)
{
    // Compares the element name byte for byte; the namespace is not looked at, and non-element
    // nodes never match.
    return node && node->type == XML_ELEMENT_NODE && node->name &&
           std::strcmp(reinterpret_cast<const char *>(node->name), name) == 0;
}

QList<xmlNodePtr> importedXml::elements(xmlNodePtr node, const char *name)
{
    QList<xmlNodePtr> list;
    // Only direct children are scanned, skipping text, comment and other non-element nodes; a null
    // node gives an empty list.
    for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && (!name || named(c, name)))
            list << c;
    }
    return list;
}

xmlNodePtr importedXml::firstElement(xmlNodePtr node, const char *name)
{
    for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next) {
        if (named(c, name))
            return c;
    }
    return nullptr;
}

bool importedXml::hasAttribute(xmlNodePtr node, const char *name)
{
    return xmlHasProp(node, reinterpret_cast<const xmlChar *>(name)) != nullptr;
}

QString importedXml::attribute(xmlNodePtr node, const char *name)
{
    xmlChar *value = xmlGetProp(node, reinterpret_cast<const xmlChar *>(name));
    // An absent attribute gives an empty, non-null string, whereas textContent passes on a null
    // one when libxml2 returns nothing.
    const QString s = value ? fromXml(value) : QStringLiteral("");
    xmlFree(value);
    return s;
}

QString importedXml::textContent(xmlNodePtr node)
{
    xmlChar *value = xmlNodeGetContent(node);
    const QString s = fromXml(value);
    xmlFree(value);
    return s;
}

QString importedXml::serialize(xmlNodePtr node)
{
    xmlBufferPtr buffer = xmlBufferCreate();
    // A buffer that cannot be made gives a null string.
    if (!buffer)
        return QString();
    // Level 0 and format 0: the node is written as it stands, with no indentation added.
    xmlNodeDump(buffer, node->doc, node, 0, 0);
    const QString s = fromXml(xmlBufferContent(buffer));
    xmlBufferFree(buffer);
    return s;
}
