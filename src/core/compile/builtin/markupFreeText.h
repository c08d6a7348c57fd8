#pragma once
// The built-in "Plain text" format: the texts as a reader sees them, without
// their Markdown (emphasis and heading marks, link addresses, escapes); the
// compile engine otherwise as in "Markdown as plain text".

#include "core/compile/builtin/plainText.h"

class markupFreeText : public plainText
{
public:
    markupFreeText();
    QString bodyOf(const QString &text) const override;
    // Centred by spaces on a line of sixty-six characters, a typewriter page's width.
    QString sceneBreakBlock(const QString &mark) const override;
};
