#pragma once
// The project settings: the values a project keeps besides its models (how
// the views and editors look, saving, revisions, spelling...), stored inside
// the project as one map. There is one program-wide set, for the open
// project, reached by projectSettings::instance().
//
// Every stored key has typed getters and setters. A setter that changes a
// value emits changed() with the key (and, for a key holding a map, the entry
// that changed); a setter that changes nothing emits nothing. Loading and
// reset() replace the whole set at once and emit replaced() instead, after
// which a listener reads everything it shows again. Views follow these
// signals rather than being refreshed by whoever changed a value; the open
// project's session counts each change as an edit of the project.
//
// Getters read the stored value as it is: an entry missing from a stored map
// reads as empty, zero or false, as older callers always read it (keeping
// revisions is the exception: see keepRevisions()).

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

// One revision-keeping rule: revisions younger than `limit` seconds (any age
// when there is no limit) are kept at least `spacing` seconds apart.
struct revisionRule {
    std::optional<qint64> limit;
    double spacing = 0;
    bool operator==(const revisionRule &o) const { return limit == o.limit && spacing == o.spacing; }
    bool operator!=(const revisionRule &o) const { return !(*this == o); }
};

// How the text editors show an outline text ("textEditor"), entry by entry.
struct textEditorSettings {
    QString background;  // a colour name
    QString fontColor;   // a colour name
    QString font;        // QFont::toString()
    QString misspelled;  // a colour name
    int lineSpacing = 0; // percent
    int tabWidth = 0;    // first-line indent, in pixels, when `indent`
    bool indent = false;
    int spacingAbove = 0;
    int spacingBelow = 0;
    int textAlignment = 0; // 0 left, 1 centre, 2 right, 3 justify
    int cursorWidth = 0;
    bool cursorNotBlinking = false;
    int maxWidth = 0; // 0: no limit
    int marginsLR = 0;
    int marginsTB = 0;
    bool backgroundTransparent = false;
    bool alwaysCenter = false;
    // "sentence", "line" or "paragraph"; empty for none (stored as false).
    QString focusMode;
};

// The frequency analyzer's options ("frequencyAnalyzer").
struct frequencySettings {
    int wordMin = 0;
    QString wordExclude;
    int phraseMin = 0;
    int phraseMax = 0;
};

class projectSettings : public QObject
{
    Q_OBJECT
public:
    // The stored keys, in the order in which stored values are taken over.
    enum class key {
        viewSettings,
        fullscreenSettings,
        dict,
        spellcheck,
        corkSizeFactor,
        folderView,
        lastTab,
        openIndexes,
        autoSave,
        autoSaveDelay,
        saveOnQuit,
        autoSaveNoChanges,
        autoSaveNoChangesDelay,
        outlineViewColumns,
        corkBackground,
        corkStyle,
        fullScreenTheme,
        defaultTextType,
        textEditor,
        revisions,
        frequencyAnalyzer,
        viewMode,
        saveToZip,
        dontShowDeleteWarning,
        expandedItems,
        compileChoices,
        compileSettings,
        smartTypography,
    };
    Q_ENUM(key)
    static constexpr int keyCount = int(key::smartTypography) + 1;
    // The stored name of a key ("viewSettings").
    static QString keyName(key k);

    // The outline views that colour their items, and the parts they colour.
    enum class view { tree, cork, outline };
    enum class viewPart { icon, text, background, border, corner };
    // Their stored names ("Tree", "Icon"); changed() names a view setting
    // "<view>/<part>", e.g. "Cork/Border" or "Tree/iconSize".
    static QString viewName(view v);
    static QString partName(viewPart p);

    static projectSettings *instance();

    // ---- viewSettings
    // The colour source of a part of a view: "Nothing", "POV", "Label",
    // "Progress" or "Compile"; empty when the project has none stored.
    QString colouring(view v, viewPart part) const;
    void setColouring(view v, viewPart part, const QString &source);
    // What the tree adds to titles of folders and of texts: "Count" (folders
    // only), "WC", "Progress", "Summary" or "Nothing".
    QString treeFolderInfo() const;
    void setTreeFolderInfo(const QString &info);
    QString treeTextInfo() const;
    void setTreeTextInfo(const QString &info);
    int treeIconSize() const;
    void setTreeIconSize(int size);

    // ---- fullscreenSettings: the distraction-free editor's options by name.
    std::optional<bool> fullScreenOption(const QString &name) const;
    void setFullScreenOption(const QString &name, bool on);

    // ---- spelling
    // The project's dictionary ("<library>:<language>"), empty when none.
    QString dictionary() const;
    void setDictionary(const QString &name);
    bool spellcheck() const;
    void setSpellcheck(bool on);

    // ---- the editor area
    int corkSizeFactor() const; // percent
    void setCorkSizeFactor(int percent);
    QString folderView() const; // "cork", "outline" or "text"
    void setFolderView(const QString &view);
    QString corkBackgroundColor() const;
    void setCorkBackgroundColor(const QString &color);
    // A picture's file name, found among the background pictures; empty for none.
    QString corkBackgroundImage() const;
    void setCorkBackgroundImage(const QString &name);
    QString corkStyle() const; // "new" or "old"
    void setCorkStyle(const QString &style);
    // The columns the outline table shows (Outline:: columns).
    QList<int> outlineColumns() const;
    void setOutlineColumns(const QList<int> &columns);
    textEditorSettings textEditor() const;
    // Stores the entries that differ from the current ones, each announced.
    void setTextEditor(const textEditorSettings &editor);
    QString fullScreenTheme() const;
    void setFullScreenTheme(const QString &name);
    // The type of new texts ("md").
    QString defaultTextType() const;
    void setDefaultTextType(const QString &type);
    QString viewMode() const; // "fiction" or "simple"
    void setViewMode(const QString &mode);
    bool dontShowDeleteWarning() const;
    void setDontShowDeleteWarning(bool on);
    // The IDs of the folders open in the outline tree when the project closed.
    QStringList expandedItems() const;
    void setExpandedItems(const QStringList &IDs);

    // ---- what the window recorded when the project was last closed
    int lastTab() const;
    void setLastTab(int tab);
    // The tabs of the editor area, in the form the editor area gives.
    QVariant openIndexes() const;
    void setOpenIndexes(const QVariant &indexes);

    // ---- saving
    bool autoSave() const;
    void setAutoSave(bool on);
    int autoSaveDelay() const; // minutes
    void setAutoSaveDelay(int minutes);
    bool autoSaveNoChanges() const;
    void setAutoSaveNoChanges(bool on);
    int autoSaveNoChangesDelay() const; // seconds
    void setAutoSaveNoChangesDelay(int seconds);
    bool saveOnQuit() const;
    void setSaveOnQuit(bool on);
    bool saveToZip() const;
    void setSaveToZip(bool on);

    // ---- revisions
    // True unless the project says not to: a stored map without the entry
    // keeps them, so that no earlier version is ever dropped by mistake.
    bool keepRevisions() const;
    void setKeepRevisions(bool keep);
    bool smartRemove() const;
    void setSmartRemove(bool on);
    // Kept apart from the map, in order (the stored map holds them under "rules").
    QList<revisionRule> revisionRules() const;
    void setRevisionRules(const QList<revisionRule> &rules);

    // ---- frequencyAnalyzer
    frequencySettings frequencyAnalyzer() const;
    // Stores the four entries; those that differ are announced.
    void setFrequencyAnalyzer(const frequencySettings &options);

    // ---- compiling
    // Where the writer was in the compile window: "preset" (an id) and
    // "format" ("<exporter>/<format>"). Like lastTab, no edit of the project.
    QVariantMap compileChoices() const;
    void setCompileChoices(const QVariantMap &choices);
    // The project's own compile settings: "record" (the compile settings
    // record) and "cover" (the e-book's cover, relative to the project's
    // folder); empty until the writer compiles the project.
    QVariantMap compileSettings() const;
    void setCompileSettings(const QVariantMap &settings);

    // ---- typing
    // Straight quotes, "--", "---" and "..." become typographic as the
    // writer types. On in new projects; off in projects saved before it existed.
    bool smartTypography() const;
    void setSmartTypography(bool on);

    // ---- the whole set
    // All keys back to their defaults ("font" from the application font), then initDefaultValues().
    void reset();
    // Empty editor colours take the style colours `base` and `text`.
    void initDefaultValues();
    // The stored form: sorted keys, four-space indentation, non-ASCII as \u escapes.
    QString save() const;
    // Fills the set from the stored form (JSON text). A text that does not parse
    // leaves the settings as they are and returns false.
    bool load(const QByteArray &json);
    // Fills the set from the legacy pickled form (file content). Same failure rule.
    bool loadPickled(const QByteArray &pickle);
    // The same from a file; a file that cannot be opened also leaves the settings as they are.
    bool loadPickledFile(const QString &path);
    // The whole map of the last successful load, with keys not taken over.
    QVariantMap lastLoaded() const;

    // ---- not stored
    // The platform's cursor flash time, which the editors get back when
    // "cursorNotBlinking" is off. Start-up records it (until then: the flash
    // time in force when the settings were first used, or 1000 ms without a
    // GUI). Loading a "textEditor" map, changing "cursorNotBlinking" and
    // reset() apply the setting when a GUI application exists.
    void setDefaultCursorFlashTime(int msecs);
    int defaultCursorFlashTime() const;
    // The dictionary editors use: the project's, or what the window put in
    // its place for this session when this machine lacks it (the project
    // keeps the writer's choice). An empty session name gives the project's.
    QString dictionaryInForce() const;
    void setSessionDictionary(const QString &name);

signals:
    // A value changed; `entry` names the entry of a key holding a map (the
    // "textEditor" entry, the "corkBackground" part, "<view>/<part>"...),
    // empty otherwise.
    void changed(projectSettings::key key, const QString &entry);
    // The whole set was loaded or reset.
    void replaced();
    // dictionaryInForce() changed: a new project dictionary, a session
    // dictionary, or a new set.
    void dictionaryInForceChanged(const QString &name);

private:
    projectSettings();

    QVariant stored(key k) const;
    QVariant entry(key k, const QString &name) const;
    // Stores a value; announces it when `differs`.
    void store(key k, const QVariant &value, bool differs);
    void storeEntry(key k, const QString &name, const QVariant &value, bool differs);
    QVariant viewValue(view v, const QString &name) const;
    void storeViewValue(view v, const QString &name, const QVariant &value, bool differs);
    // Takes a parsed stored form over; `rules` are the stored revision rules.
    void takeOver(const QVariantMap &stored, const std::optional<QList<QPair<QVariant, QVariant>>> &rules);
    // The set was replaced: announces it.
    void announceReplaced(const QString &dictionaryBefore);
    void applyCursorFlash() const;
    textEditorSettings readTextEditor() const;

    QVariantMap _values;
    QList<revisionRule> _rules;
    QVariantMap _lastLoaded;
    int _defaultCursorFlashTime = 1000;
    QString _sessionDictionary;
    // textEditor() as last read, until the stored map changes.
    mutable std::optional<textEditorSettings> _editor;
};
