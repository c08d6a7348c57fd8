/*
 * Wraps libxml2 for the models: text is reduced to the characters XML 1.0 allows before it becomes
 * an attribute value, documents are parsed through the shared guarded reader, and trees are
 * written to memory by one save routine that the two output forms call with different encodings
 * and options. compact and pretty both replace the document's encoding only for the length of the
 * save and then put it back, so the caller's document is left as it was. Strings cross between Qt
 * and libxml2 as UTF-8.
 */
#include "core/models/xmlUtils.h"

#include "core/base/xmlDocument.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

namespace xmlUtils {

static bool allowedInXml(uint c)
{
    // Keeps the Char production of XML 1.0: the surrogate block D800–DFFF and the values FFFE and
    // FFFF fall outside every range, so 0x1 and 0xFFFE are both rejected while 0x9 and 0x20 pass.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

QString cleanText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // QString holds UTF-16, so a character above FFFF arrives as a high and a low half; a
        // well-formed pair is copied whole and the index skips its second half.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
            continue;
        }
        // A half with no partner is dropped, like any other character outside the allowed set; for
        // example "a\x01b" becomes "ab".
        if (!c.isSurrogate() && allowedInXml(c.unicode()))
            out.append(c);
    }
    return out;
}

docPtr parse(const QByteArray &bytes, bool forceUtf8)
{
    // The same guarded reader as every project file: no network, no DTD, no
    // entity substitution, and a document declaring entities is refused, so
    // pasted or legacy content can neither grow without bound nor reach
    // outside the document.
    return docPtr(xmlDocument::read(bytes, forceUtf8 ? "UTF-8" : nullptr, false));
}

static QByteArray save(xmlDoc *doc, xmlNode *element, const char *encoding, int options)
{
    xmlBuffer *buffer = xmlBufferCreate();
    xmlSaveCtxt *ctxt = xmlSaveToBuffer(buffer, encoding, options);
    // A null element saves the whole tree under the root element.
    xmlSaveTree(ctxt, element ? element : xmlDocGetRootElement(doc));
    xmlSaveClose(ctxt);
    // The bytes are copied out before the buffer is freed, so the returned array owns its data.
    QByteArray out(reinterpret_cast<const char *>(xmlBufferContent(buffer)), xmlBufferLength(buffer));
    xmlBufferFree(buffer);
    return out;
}

QString compact(xmlDoc *doc, xmlNode *element)
{
    // Without a document encoding libxml2 writes every non-ASCII character,
    // in text and in attributes, as a character reference.
    const xmlChar *saved = doc->encoding;
    doc->encoding = nullptr;
    const QByteArray out = save(doc, element, nullptr, XML_SAVE_NO_DECL);
    // Restored so that a later save of the same document still uses its own encoding.
    doc->encoding = saved;
    return QString::fromUtf8(out);
}

QByteArray pretty(xmlDoc *doc)
{
    const xmlChar *saved = doc->encoding;
    // Naming UTF-8 here and in the save context makes libxml2 write non-ASCII characters directly
    // rather than as references.
    doc->encoding = BAD_CAST "UTF-8";
    QByteArray out = save(doc, nullptr, "UTF-8", XML_SAVE_NO_DECL | XML_SAVE_FORMAT);
    doc->encoding = saved;
    // Files always end with a line break, whether or not the formatter wrote one.
    if (!out.endsWith('\n'))
        out.append('\n');
    // The declaration is written by hand because XML_SAVE_NO_DECL suppresses libxml2's own.
    return QByteArrayLiteral("<?xml version='1.0' encoding='UTF-8'?>\n") + out;
}

docPtr newDocument(xmlNode *root)
{
    xmlDoc *doc = xmlNewDoc(BAD_CAST "1.0");
    // From here the document owns root, so freeing the returned docPtr also frees the element
    // tree.
    xmlDocSetRootElement(doc, root);
    return docPtr(doc);
}

bool hasAttribute(const xmlNode *node, const char *name)
{
    return xmlHasProp(node, BAD_CAST name) != nullptr;
}

QString attribute(const xmlNode *node, const char *name)
{
    xmlChar *value = xmlGetProp(node, BAD_CAST name);
    // An absent attribute gives an empty QString; hasAttribute tells it apart from one set to an
    // empty value.
    if (!value)
        return QString();
    const QString out = QString::fromUtf8(reinterpret_cast<const char *>(value));
    // xmlGetProp returns a copy that the caller must free, which happens once the text has been
    // converted.
    xmlFree(value);
    return out;
}

void setAttribute(xmlNode *node, const char *name, const QString &value)
{
    // The value is cleaned first, so the serialized document stays well-formed XML 1.0 whatever
    // the QString held.
    xmlNewProp(node, BAD_CAST name, BAD_CAST cleanText(value).toUtf8().constData());
}

bool isElement(const xmlNode *node, const char *name)
{
    // A null node or a non-element node gives false; the name is compared byte for byte, with no
    // namespace taken into account.
    return node && node->type == XML_ELEMENT_NODE && xmlStrcmp(node->name, BAD_CAST name) == 0;
}

} // namespace xmlUtils
