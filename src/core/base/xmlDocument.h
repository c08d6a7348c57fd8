#pragma once
// A small owner of a libxml2 document, for reading and writing the XML files
// of a project: parsing from bytes with a readable error, iterating element
// children, reading attributes as QString, and the pretty-printed UTF-8 form.

#include <QByteArray>
#include <QList>
#include <QString>

#include <libxml/tree.h>

class xmlDocument
{
public:
    // A new document whose root element is named `rootName`.
    explicit xmlDocument(const char *rootName);
    ~xmlDocument();
    xmlDocument(const xmlDocument &) = delete;
    xmlDocument &operator=(const xmlDocument &) = delete;

    // No document this program writes nests deeper (the outline stops at 500
    // levels); a deeper one is refused whole, so that no reader walking it
    // can run out of stack or time.
    static constexpr int maxDepth = 1000;

    // Parses `bytes`. Returns null and sets `error` (in a writer's words,
    // never libxml2's) when they are not well-formed XML, nest elements more
    // than maxDepth levels, or when they declare an entity (a document that would
    // grow without bound when read, or reach files outside). Never loads a
    // DTD or anything from the network or from files named in the document.
    static xmlDocument *parse(const QByteArray &bytes, QString *error = nullptr);
    // The same for readers that keep the libxml2 document themselves: the
    // document (theirs to free) or null. `encoding` overrides the declared
    // one; `hugeNodes` lifts libxml2's 10 MB limit on one node.
    static xmlDocPtr read(const QByteArray &bytes, const char *encoding, bool hugeNodes, QString *error = nullptr);

    xmlNodePtr root() const;

    // UTF-8, declaration with version "1.0" and encoding "UTF-8", two spaces
    // of indentation per level, a line feed after each line.
    QByteArray toBytes() const;

    // Element helpers.
    static xmlNodePtr addChild(xmlNodePtr parent, const char *name);
    // Sets an attribute after dropping the characters XML 1.0 does not allow.
    static void setAttribute(xmlNodePtr node, const QString &name, const QString &value);
    static bool hasAttribute(xmlNodePtr node, const char *name);
    // The attribute's value, or an empty string when absent.
    static QString attribute(xmlNodePtr node, const char *name);
    static QString attribute(xmlNodePtr node, const QString &name);
    static QString name(xmlNodePtr node);
    // The element's own text (its text and character-data children).
    static QString text(xmlNodePtr node);
    static QList<xmlNodePtr> elementChildren(xmlNodePtr node, const char *name = nullptr);

    // Removes U+0000 to U+0008, U+000B, U+000C, U+000E to U+001F, lone
    // surrogates, U+FFFE and U+FFFF.
    static QString cleanText(const QString &text);

private:
    xmlDocument() = default;
    xmlDocPtr m_doc = nullptr;
};
