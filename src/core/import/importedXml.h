#pragma once
// An XML document brought in by an import (OPML, mind maps). Outside XML is
// read without entity substitution, DTD loading, network access or the
// huge-document mode, and a document that declares entities is refused
// before it is parsed: a few hundred bytes of nested entities would
// otherwise expand to gigabytes.

#include <QByteArray>
#include <QList>
#include <QString>

#include <libxml/tree.h>

class importedXml
{
public:
    ~importedXml();
    importedXml(const importedXml &) = delete;
    importedXml &operator=(const importedXml &) = delete;

    // Null, with the reason, when the bytes are not a well-formed document
    // we accept.
    static importedXml *parse(const QByteArray &bytes, QString *error);

    xmlNodePtr root() const;

    // The element children of `node`, all or those named `name`.
    static QList<xmlNodePtr> elements(xmlNodePtr node, const char *name = nullptr);
    static xmlNodePtr firstElement(xmlNodePtr node, const char *name);
    static bool hasAttribute(xmlNodePtr node, const char *name);
    // Empty when absent.
    static QString attribute(xmlNodePtr node, const char *name);
    // All the text below the node.
    static QString textContent(xmlNodePtr node);
    // The node and what is below it as XML.
    static QString serialize(xmlNodePtr node);
    static bool named(xmlNodePtr node, const char *name);

private:
    importedXml() = default;
    xmlDocPtr _doc = nullptr;
};
