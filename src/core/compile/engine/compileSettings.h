#pragma once
// The compile settings record: what goes into the compiled manuscript (titles
// and texts per level, separators, typographic and custom replacements) and
// how it is previewed. One JSON object of sections ("Content", "Separator",
// "Transform", "Preview", "Output", and sections of other formats such as
// "Pandoc", which are kept as they are), stored in the user's "exporter.ini".

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class compileSettings
{
public:
    // The defaults.
    compileSettings();

    static QJsonObject defaultRecord();
    // "exporter.ini" in the user's writable data folder.
    static QString defaultPath();

    // Reads a record over the defaults: sections and keys missing from the file
    // keep their defaults, unknown ones are kept. A missing file gives the
    // defaults and succeeds; an unreadable or malformed one leaves the defaults
    // in place and fails with a message.
    bool load(const QString &path, QString *error = nullptr);
    bool fromJson(const QByteArray &json, QString *error = nullptr);
    // UTF-8 JSON, four spaces of indentation, sorted keys.
    QByteArray toJson() const;
    // Written through a temporary file renamed over the target.
    bool save(const QString &path, QString *error = nullptr) const;

    const QJsonObject &record() const { return m_record; }
    void setRecord(const QJsonObject &record);
    QJsonValue value(const QString &section, const QString &key) const;
    void setValue(const QString &section, const QString &key, const QJsonValue &value);

    // "Content". Levels count from 0 for top-level items. A key holds one bool
    // for every level, or (with "More") a list with one entry per level; levels
    // beyond the list take the default.
    bool more() const;
    bool folderTitle(int level) const;
    bool textTitle(int level) const;
    bool textText(int level) const;
    bool ignoreCompile() const;

    // "Separator": "FF", "TT", "FT" or "TF".
    QString separator(const QString &key) const;
    // "Separator"/"SceneBreak": the mark set centred between two texts of one
    // folder ("#", "* * *", "⁂") in place of the "TT" separator; empty for
    // none. Only those three marks count: anything else reads as none.
    QString sceneBreak() const;
    void setSceneBreak(const QString &mark);
    static QStringList sceneBreakMarks();
    // "Content"/"TitlePage": "manuscript" opens a DocX or ODT with a standard
    // manuscript title page (contact block, rounded word count, title, author);
    // empty for none.
    QString titlePage() const;

    // "Output": the file last chosen for a format.
    QString output(const QString &varName) const;
    void setOutput(const QString &varName, const QString &fileName);

    struct customReplacement {
        QString search;
        QString replacement;
        bool regexp = false;
        QRegularExpression expression; // when regexp
    };
    // "Transform", decoded once and kept until the record changes.
    struct transformSet {
        bool dash = false;
        bool ellipse = false;
        bool spaces = false;
        bool doubleQuotes = false;
        QString doubleOpen, doubleClose;
        bool singleQuote = false;
        QString singleOpen, singleClose;
        QList<customReplacement> custom; // enabled entries, in table order
        QString error;                   // the first regular expression that does not compile
    };
    const transformSet &transforms() const;

private:
    bool levelChoice(const QString &key, int level, bool fallback) const;

    QJsonObject m_record;
    mutable bool m_transformsReady = false;
    mutable transformSet m_transforms;
};
