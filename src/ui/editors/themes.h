#pragma once
// The themes of the distraction-free editor on widgets: a Markdown editor
// placed and styled on a theme's background picture, and the small theme
// previews of the settings window (kept per theme file while its values are
// unchanged). Reading and checking theme files is headless, in themeValues.h.

#include "core/settings/themeValues.h"

#include <QPixmap>

class MDEditView;

// Places the editor (a child of the full-screen window) on the theme's panel
// for a screen of that rectangle, and styles it: no background of its own,
// the theme's paragraph format, tab width, text colour, font, selection and
// misspelling colour. From then on the editor and its highlighter take their
// look from the theme, not from the project's editor settings. `picture` is
// the background generated for that screen.
void setThemeEditorDatas(MDEditView *editor, const QVariantMap &values, const QImage &picture,
                         const QRect &screenRect);

// The Qt style sheet the editor gets for these (valid) theme values.
QString themeEditorStyleSheet(const QVariantMap &values);

// A preview of the theme drawn for a screen of that rectangle, scaled into
// `size`, with an enlarged detail of the start of the text framed in white.
// A theme file's preview is kept until its values change.
QPixmap createThemePreview(const QString &themePath, const QRect &screenRect, const QSize &size = QSize(200, 120));
QPixmap createThemePreview(const QVariantMap &values, const QRect &screenRect, const QSize &size = QSize(200, 120));
