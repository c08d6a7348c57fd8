#pragma once
// The compile window's side of the formats: which settings panel and preview
// each format shows, how it previews and how it exports. The formats
// themselves (src/core/compile/) stay headless, so that narrix-cli compiles with
// the same code.

#include <QString>
#include <QStringList>

class QWidget;
class basicFormat;
class exporterSettings;

class formatUi
{
public:
    formatUi() = delete;

    // A new settings panel for the format, loaded from "exporter.ini"; an
    // empty widget when the format needs none.
    static QWidget *settingsWidget(basicFormat *format, QWidget *parent = nullptr);
    static QWidget *previewWidget(basicFormat *format, QWidget *parent = nullptr);
    // `projectPath`: the open project, whose folder relative links resolve
    // against. `extra`: pandoc arguments of a preset.
    static void preview(basicFormat *format, QWidget *settingsWidget, QWidget *previewWidget,
                        const QString &projectPath, const QStringList &extra = {});
    // True when a file was written.
    static bool exportFile(basicFormat *format, QWidget *settingsWidget, const QString &projectPath,
                           const QStringList &extra = {});

    // Asks for the output file: the filter's extension is added to a name
    // without it, and only then is the writer asked about replacing an
    // existing file; a file that is the project or lies in a folder project is
    // refused. Empty when cancelled or refused.
    static QString getExportFilename(exporterSettings *settings, const QString &projectPath,
                                     const QString &varName = QString(), const QString &filter = QString());

    // Forget converted previews (tests, a replaced pandoc).
    static void clearPreviewCache();
    // The PDF of the last PDF preview, in a folder of this program run only.
    static QString pdfPreviewPath();
};
