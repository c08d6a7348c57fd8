#include "core/base/xmlDocument.h"

#include <QCoreApplication>

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <algorithm>

namespace {

const xmlChar *xc(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

QString fromXml(const xmlChar *s)
{
    return s ? QString::fromUtf8(reinterpret_cast<const char *>(s)) : QString();
}

bool allowedInXml(uint c)
{
    if (c < 0x20)
        return c == 0x9 || c == 0xA || c == 0xD;
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}


// Set while parsing: a declared entity stops the parse.
struct entityGuard {
    bool refused = false;
    int line = 0;
};

// Entities are how a document of a few hundred bytes grows to gigabytes when
// read (references nested ten deep, each naming the next ten times), and how
// it would reach files outside (external entities). No file that this
// program writes or reads declares any, so the first declaration ends the
// parse before anything is expanded.
void refuseDeclaration(void *context)
{
    auto *ctxt = static_cast<xmlParserCtxtPtr>(context);
    auto *guard = static_cast<entityGuard *>(ctxt->_private);
    if (guard && !guard->refused) {
        guard->refused = true;
        guard->line = ctxt->input ? ctxt->input->line : 0;
    }
    xmlStopParser(ctxt);
}

void refuseEntity(void *context, const xmlChar *, int, const xmlChar *, const xmlChar *, xmlChar *)
{
    refuseDeclaration(context);
}

void refuseUnparsedEntity(void *context, const xmlChar *, const xmlChar *, const xmlChar *, const xmlChar *)
{
    refuseDeclaration(context);
}

// libxml2's own wording ("use XML_PARSE_HUGE option") means nothing to a
// writer: the error is told in our words, by its kind, with its line.
QString parseError(xmlParserCtxtPtr ctxt, const entityGuard &guard)
{
    if (guard.refused)
        return QCoreApplication::translate("xmlDocument", "it declares XML entities (line %1), which are never read")
            .arg(guard.line);
    const xmlError *e = xmlCtxtGetLastError(ctxt);
    if (!e || e->code == XML_ERR_OK || e->code == XML_ERR_DOCUMENT_EMPTY)
        return QCoreApplication::translate("xmlDocument", "it holds no XML document");
    const QString message = e->message ? QString::fromUtf8(e->message) : QString();
    if (message.contains(QLatin1String("depth")))
        return QCoreApplication::translate("xmlDocument", "its elements are nested too deeply (line %1)").arg(e->line);
    if (e->code == XML_ERR_NO_MEMORY || message.contains(QLatin1String("XML_PARSE_HUGE")))
        return QCoreApplication::translate("xmlDocument", "it holds a text or a name too long to be read (line %1)")
            .arg(e->line);
    if (e->code == XML_ERR_DOCUMENT_END || e->code == XML_ERR_LTSLASH_REQUIRED || e->code == XML_ERR_TAG_NOT_FINISHED)
        return QCoreApplication::translate("xmlDocument", "it is not valid XML: it is cut short or an element is not "
                                                          "closed (line %1)")
            .arg(e->line);
    if (e->code == XML_ERR_INVALID_CHAR || e->code == XML_ERR_INVALID_ENCODING)
        return QCoreApplication::translate("xmlDocument", "it is not valid XML: it holds a character XML does not "
                                                          "allow (line %1)")
            .arg(e->line);
    return QCoreApplication::translate("xmlDocument", "it is not valid XML (line %1, column %2)")
        .arg(e->line)
        .arg(e->int2);
}

// The depth of the deepest element, walked without recursion (through the
// nodes' own links), so that any document costs linear time and no stack.
int elementDepth(xmlNodePtr root, int cap)
{
    int depth = 1;
    int deepest = 1;
    xmlNodePtr node = root;
    while (node) {
        if (node->children && node->type == XML_ELEMENT_NODE) {
            node = node->children;
            deepest = std::max(deepest, ++depth);
            if (deepest > cap)
                return deepest;
            continue;
        }
        while (node && node != root && !node->next) {
            node = node->parent;
            --depth;
        }
        if (!node || node == root)
            break;
        node = node->next;
    }
    return deepest;
}

} // namespace

xmlDocument::xmlDocument(const char *rootName)
{
    m_doc = xmlNewDoc(xc("1.0"));
    xmlNodePtr root = xmlNewDocNode(m_doc, nullptr, xc(rootName), nullptr);
    xmlDocSetRootElement(m_doc, root);
}

xmlDocument::~xmlDocument()
{
    if (m_doc)
        xmlFreeDoc(m_doc);
}

xmlDocPtr xmlDocument::read(const QByteArray &bytes, const char *encoding, bool hugeNodes, QString *error)
{
    xmlParserCtxtPtr ctxt = xmlNewParserCtxt();
    if (!ctxt || !ctxt->sax) {
        if (error)
            *error = QCoreApplication::translate("xmlDocument", "out of memory");
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    entityGuard guard;
    ctxt->_private = &guard;
    ctxt->sax->entityDecl = refuseEntity;
    ctxt->sax->unparsedEntityDecl = refuseUnparsedEntity;
    // Huge texts are allowed where asked because a single scene (an
    // attribute of "revisions.xml") may well exceed libxml2's limit of 10 MB
    // for one node; that also lifts its limits on entity amplification,
    // which is why no entity may be declared at all. No entity substitution,
    // no DTD loaded, no network.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (hugeNodes)
        options |= XML_PARSE_HUGE;
    xmlDocPtr doc = xmlCtxtReadMemory(ctxt, bytes.constData(), bytes.size(), nullptr, encoding, options);
    if (doc && xmlDocGetRootElement(doc) && elementDepth(xmlDocGetRootElement(doc), maxDepth) > maxDepth) {
        if (error)
            *error = QCoreApplication::translate("xmlDocument", "its elements are nested more than %1 levels deep")
                         .arg(maxDepth);
        xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    if (guard.refused || !doc || !xmlDocGetRootElement(doc)) {
        if (error)
            *error = parseError(ctxt, guard);
        if (doc)
            xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctxt);
        return nullptr;
    }
    xmlFreeParserCtxt(ctxt);
    return doc;
}

xmlDocument *xmlDocument::parse(const QByteArray &bytes, QString *error)
{
    xmlDocPtr doc = read(bytes, nullptr, true, error);
    if (!doc)
        return nullptr;
    auto *result = new xmlDocument;
    result->m_doc = doc;
    return result;
}

xmlNodePtr xmlDocument::root() const
{
    return xmlDocGetRootElement(m_doc);
}

QByteArray xmlDocument::toBytes() const
{
    xmlChar *buffer = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(m_doc, &buffer, &size, "UTF-8", 1);
    QByteArray result(reinterpret_cast<const char *>(buffer), size);
    xmlFree(buffer);
    return result;
}

xmlNodePtr xmlDocument::addChild(xmlNodePtr parent, const char *name)
{
    return xmlNewChild(parent, nullptr, xc(name), nullptr);
}

void xmlDocument::setAttribute(xmlNodePtr node, const QString &name, const QString &value)
{
    xmlSetProp(node, xc(name.toUtf8().constData()), xc(cleanText(value).toUtf8().constData()));
}

bool xmlDocument::hasAttribute(xmlNodePtr node, const char *name)
{
    return xmlHasProp(node, xc(name)) != nullptr;
}

QString xmlDocument::attribute(xmlNodePtr node, const char *name)
{
    xmlChar *value = xmlGetProp(node, xc(name));
    const QString result = fromXml(value);
    xmlFree(value);
    return result;
}

QString xmlDocument::attribute(xmlNodePtr node, const QString &name)
{
    return attribute(node, name.toUtf8().constData());
}

QString xmlDocument::name(xmlNodePtr node)
{
    return fromXml(node->name);
}

QString xmlDocument::text(xmlNodePtr node)
{
    QString result;
    for (xmlNodePtr c = node->children; c; c = c->next) {
        if (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)
            result += fromXml(c->content);
    }
    return result;
}

QList<xmlNodePtr> xmlDocument::elementChildren(xmlNodePtr node, const char *name)
{
    QList<xmlNodePtr> result;
    for (xmlNodePtr c = node ? node->children : nullptr; c; c = c->next) {
        if (c->type == XML_ELEMENT_NODE && (!name || xmlStrcmp(c->name, xc(name)) == 0))
            result.append(c);
    }
    return result;
}

QString xmlDocument::cleanText(const QString &text)
{
    bool clean = true;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if ((u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xFFFE || u == 0xFFFF || c.isSurrogate()) {
            clean = false;
            break;
        }
    }
    if (clean)
        return text;
    QString result;
    result.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
            continue;
        }
        if (allowedInXml(c.unicode()))
            result += c;
    }
    return result;
}
