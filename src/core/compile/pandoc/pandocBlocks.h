#pragma once
// Pieces of the compiled Markdown that pandoc passes through as raw blocks of
// the target format, where plain Markdown cannot say what is meant: a scene
// break centred on its line, and the title page of a standard manuscript.

#include "core/compile/builtin/bookInfo.h"

#include <QString>

class pandocBlocks
{
public:
    pandocBlocks() = delete;

    // The mark centred between blank lines, for pandoc's target `target`
    // ("docx", "odt", "latex", "pdf", "html", "epub"...): a raw block where
    // the target has one, else a Markdown division of class "scene-break".
    static QString sceneBreak(const QString &mark, const QString &target);

    // The title page of a standard manuscript for "docx" and "odt": the
    // author's name and address top left, the rounded word count top right,
    // the title and "by" the author half-way down. Empty for other targets.
    static QString manuscriptTitlePage(const QString &target, const bookInfo &info, int words);
    // The count as a manuscript gives it: to the hundred under ten thousand
    // words, to the thousand above; never below a hundred.
    static int roundedWordCount(int words);
};
