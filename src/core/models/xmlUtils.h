#pragma once
// Small helpers over libxml2 shared by the models and project storage: cleaning
// text for XML 1.0, parsing without network access, and the two serialized
// forms (compact ASCII for payloads, pretty-printed UTF-8 for files).

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <memory>

namespace xmlUtils {

struct docDeleter {
    void operator()(xmlDoc *doc) const { xmlFreeDoc(doc); }
};
using docPtr = std::unique_ptr<xmlDoc, docDeleter>;

// The text without the characters XML 1.0 does not allow (control characters
// other than tab, line feed and carriage return, lone surrogates, U+FFFE, U+FFFF).
QString cleanText(const QString &text);

// Parses a document; null when it is not well-formed. `forceUtf8` overrides
// the encoding named in the declaration (for text that is already decoded).
docPtr parse(const QByteArray &bytes, bool forceUtf8 = false);

// The element (a node of `doc`) as compact text without declaration, every
// non-ASCII character written as a numeric character reference.
QString compact(xmlDoc *doc, xmlNode *element);
// The document's root element as UTF-8 with the declaration, pretty-printed
// with two-space indentation, non-ASCII characters written directly.
QByteArray pretty(xmlDoc *doc);

// A new document holding `root` as its root element (the document owns it).
docPtr newDocument(xmlNode *root);

bool hasAttribute(const xmlNode *node, const char *name);
QString attribute(const xmlNode *node, const char *name);
void setAttribute(xmlNode *node, const char *name, const QString &value);
bool isElement(const xmlNode *node, const char *name);

} // namespace xmlUtils
