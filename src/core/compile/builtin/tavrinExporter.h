#pragma once
// The built-in exporter "Tavrin": plain text (without or with the texts'
// Markdown), Markdown and HTML without any outside program (OPML is listed but
// not implemented yet).

#include "core/compile/engine/basicExporter.h"

class plainText;
class markdown;
class HTML;

class tavrinExporter : public basicExporter
{
public:
    tavrinExporter();
    int isValid() const override { return 2; }

    // "Plain text", the texts without their Markdown.
    plainText *plainTextFormat() const;
    markdown *markdownFormat() const;
    HTML *htmlFormat() const;
};
