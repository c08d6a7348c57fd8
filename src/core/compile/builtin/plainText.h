#pragma once
// The built-in "Markdown as plain text" format (the texts as written, with
// their markup: a writer's own markup such as Fountain survives), and the
// compile engine the plain-text, Markdown, HTML and pandoc formats build on:
// walking the outline, titles, separators and the text transformations of the
// compile settings.

#include "core/compile/engine/basicFormat.h"

class compileSettings;
class outlineItem;

class plainText : public basicFormat
{
public:
    plainText();

    // The whole outline of the open project (currentModels()), compiled. When
    // the settings cannot be applied (a custom regular expression that does not
    // compile) the result is empty and the message goes to `error`, or, when no
    // `error` is asked for, to the export error handler.
    virtual QString output(const compileSettings &settings, QString *error = nullptr) const;
    // The same from any root item (previews work on a copy of the outline).
    virtual QString output(const outlineItem *root, const compileSettings &settings, QString *error = nullptr) const;

    QString concatenate(const outlineItem *item, const compileSettings &settings, QString *error = nullptr) const;
    virtual QString processTitle(const QString &title, int level, const compileSettings &settings) const;
    QString processText(const QString &text, const compileSettings &settings, QString *error = nullptr) const;
    // What of a text goes into the compile, before the transformations: the
    // text as written here (Markdown, or the writer's own markup).
    virtual QString bodyOf(const QString &text) const { return text; }
    // What stands between two texts of one folder when the settings ask for a
    // scene break: the mark on a line of its own, between blank lines.
    virtual QString sceneBreakBlock(const QString &mark) const;

    // Writes compiled text as UTF-8 with the platform's line ends, through a
    // temporary file renamed over the target.
    static bool writeFile(const QString &text, const QString &fileName, QString *error = nullptr);

protected:
    plainText(const QString &name, const QString &description, const QString &icon);
    // Checks the settings before a compile; false with the message when unusable.
    static bool settingsUsable(const compileSettings &settings, QString *error);

private:
    void concatenateInto(QString &out, const outlineItem *item, int level, const compileSettings &settings) const;
    void appendText(QString &out, const QString &text, const compileSettings &settings) const;
};
