/*
 * Turns a QPalette into #rrggbb colour names and serves them from one function-local static.
 * compute reads each palette role and then derives the mixtures from those names, colors() builds
 * the static on its first call, and every accessor returns one field of it. derive overwrites the
 * static with colours from another palette, so calls made afterwards see the new values.
 */
#include "core/base/styleColors.h"

#include "core/base/functions.h"

#include <QGuiApplication>
#include <QPalette>

namespace S {
namespace {

// One name per palette role, then the mixtures built from them; QColor::name() gives each as
// #rrggbb.
struct Colors {
    QString window, windowText, base, alternateBase, text, brightText, button, buttonText, highlight,
        highlightedText, link, linkVisited, light, midlight, mid, dark, shadow;
    QString highlightLight, highlightedTextDark, highlightedTextLight, midlighter, textLight, textLighter;
};

Colors compute(const QPalette &p)
{
    Colors c;
    c.window = p.color(QPalette::Window).name();
    c.windowText = p.color(QPalette::WindowText).name();
    c.base = p.color(QPalette::Base).name();
    c.alternateBase = p.color(QPalette::AlternateBase).name();
    c.text = p.color(QPalette::Text).name();
    c.brightText = p.color(QPalette::BrightText).name();
    c.button = p.color(QPalette::Button).name();
    c.buttonText = p.color(QPalette::ButtonText).name();
    c.highlight = p.color(QPalette::Highlight).name();
    c.highlightedText = p.color(QPalette::HighlightedText).name();
    c.link = p.color(QPalette::Link).name();
    c.linkVisited = p.color(QPalette::LinkVisited).name();
    c.light = p.color(QPalette::Light).name();
    c.midlight = p.color(QPalette::Midlight).name();
    c.mid = p.color(QPalette::Mid).name();
    c.dark = p.color(QPalette::Dark).name();
    c.shadow = p.color(QPalette::Shadow).name();
    // The mixtures come after the roles because mixColors is given the names just read;
    // highlightLight and textLight, for example, each take the window colour as one side.
    c.highlightLight = mixColors(c.highlight, c.window, 0.3);
    c.highlightedTextDark = mixColors(c.highlight, c.text, 0.3);
    c.highlightedTextLight = mixColors(c.highlight, c.highlightedText, 0.5);
    c.midlighter = mixColors(c.mid, c.window, 0.4);
    c.textLight = mixColors(c.window, c.text, 0.5);
    c.textLighter = mixColors(c.window, c.text, 0.85);
    return c;
}

// A caller that arrives before a QGuiApplication exists (narrix-cli, a core test) gets a default
// QPalette's colours, and keeps them until derive is called, since the static is built only once.
Colors &colors()
{
    // Derived on first use: by then start-up has set the style and font.
    static Colors c = compute(qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                  ? QGuiApplication::palette()
                                  : QPalette());
    return c;
}

} // namespace

// Assigns into the same static, so accessors called afterwards return the new colours; names
// already handed out stay as they were.
void derive(const QPalette &palette) { colors() = compute(palette); }

// Each accessor returns a copy of a stored name; none recomputes it.
QString window() { return colors().window; }
QString windowText() { return colors().windowText; }
QString base() { return colors().base; }
QString alternateBase() { return colors().alternateBase; }
QString text() { return colors().text; }
QString brightText() { return colors().brightText; }
QString button() { return colors().button; }
QString buttonText() { return colors().buttonText; }
QString highlight() { return colors().highlight; }
QString highlightedText() { return colors().highlightedText; }
QString link() { return colors().link; }
QString linkVisited() { return colors().linkVisited; }
QString light() { return colors().light; }
QString midlight() { return colors().midlight; }
QString mid() { return colors().mid; }
QString dark() { return colors().dark; }
QString shadow() { return colors().shadow; }
QString highlightLight() { return colors().highlightLight; }
QString highlightedTextDark() { return colors().highlightedTextDark; }
QString highlightedTextLight() { return colors().highlightedTextLight; }
QString midlighter() { return colors().midlighter; }
QString textLight() { return colors().textLight; }
QString textLighter() { return colors().textLighter; }
// The one colour not taken from the palette: a fixed name, the same under every palette and
// untouched by derive.
QString treeTopLevelItemBG() { return QStringLiteral("#CFE0F4"); }

} // namespace S
