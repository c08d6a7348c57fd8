#pragma once
// The plain-text editor every text field of a story item is built on: bound to
// one column of one item (or of several items at once), it loads the text,
// writes changes back after a pause, follows other views' changes, takes the
// editor appearance of the project for outline texts, and offers spelling
// suggestions.

#include "core/spelling/spellDictionary.h"
#include "ui/actions/documentActions.h"
#include "ui/base/pendingEditor.h"
#include "ui/highlighters/highlighterHost.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QVariantMap>

#include <functional>
#include <optional>

class QAbstractItemModel;
class QTimer;
class BasicHighlighter;

class textEditView : public QTextEdit, public pendingEditor, public highlighterHost
{
    Q_OBJECT
    Q_INTERFACES(pendingEditor highlighterHost)
public:
    // Makes the highlighter of a view; MDEditView makes Markdown highlighters.
    using highlighterFactory = std::function<BasicHighlighter *(textEditView *)>;

    explicit textEditView(QWidget *parent = nullptr, const QModelIndex &index = QModelIndex(),
                          const QString &html = QString(), std::optional<bool> spellcheck = std::nullopt,
                          bool highlighting = false, const QString &dict = QString(), bool autoResize = false);
    ~textEditView() override;

    void setModel(QAbstractItemModel *model);
    void setColumn(int col);
    int column() const { return _column; }
    void setHighlighting(bool on);
    void setDefaultBlockFormat(const QTextBlockFormat &bf);
    void setCurrentModelIndex(const QModelIndex &index);
    void setCurrentModelIndexes(const QList<QModelIndex> &indexes);
    QModelIndex currentIndex() const;
    QList<QModelIndex> getSelection() const;
    // Bound to an item, or to several at once.
    bool isBound() const { return _index.isValid() || !_indexes.isEmpty(); }
    void loadFontSettings();
    void updateText();
    void setDict(const QString &name);
    QString dictName() const { return currentDict; }
    spellDictionaryPtr dictionary() const { return _dict; }
    void toggleSpellcheck(bool on);
    bool isSpellchecking() const { return spellcheck; }
    void setAutoResize(bool on);
    bool autoResizes() const { return _autoResize; }
    // The next highlighter made (at the next binding) comes from `factory`.
    void setHighlighterFactory(highlighterFactory factory) { _highlighterClass = std::move(factory); }
    // Null without highlighting.
    BasicHighlighter *syntaxHighlighter() const;
    const QTextBlockFormat &defaultBlockFormat() const { return _defaultBlockFormat; }
    // The size the text has until the editor settings or a theme give it one.
    void setDefaultFontSize(int points) { _defaultFontSize = points; }
    // Focus mode never fades the completing summary fields.
    void setIgnoresFocusMode(bool on) { _noFocusMode = on; }
    // The look of a theme of the distraction-free editor: the theme's values,
    // the point size of its font, the colour of misspelled words. The
    // highlighter takes the theme's colours at once.
    void wearTheme(const QVariantMap &values, int fontSize, const QColor &misspelled);
    bool wearsTheme(const QVariantMap &values) const { return _fromTheme && _themeData == values; }
    // The write-back after a pause in typing (tests shorten it).
    QTimer *writeBackTimer() const { return updateTimer; }
    // The text as stored in the model: lines joined by "\n", non-breaking spaces kept.
    QString plainText() const;

    QMenu *createStandardContextMenu(const QPoint &position);

    // What the highlighter asks.
    spellDictionary *spellingDictionary() const override;
    bool ignoresFocusMode() const override { return _noFocusMode; }
    QVariantMap themeValues() const override;
    int defaultFontSize() const override { return _defaultFontSize; }

public slots:
    // Writes the text to the model when it differs from the model's.
    void submit() override;
    // The model's dataChanged.
    void modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void sizeChange();
    void rename();
    void duplicate();
    void moveUp();
    void moveDown();
    void correctWord(const QString &word);
    void addWordToDict();
    void rmWordFromDict();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Follows the project settings: appearance, spell check, dictionary.
    void followSettings();
    void followAppearance();
    void followSpellcheck();
    void setupHighlighter();
    void attachHighlighter();
    void loadText(const QString &text);
    // The text of the same item changed elsewhere (another pane wrote back,
    // an undo): the difference goes in as one edit of this editor, so its
    // own undo history stays and can take that edit back too.
    void replaceText(const QString &text);
    // Long texts get a layout whose cost per keystroke does not grow with them.
    void useEditorLayout();
    void connectTimer(bool on);
    void forwardToOutlineTree(documentActions::action a);
    // After a word was added to or removed from the dictionary.
    void respellEverywhere(const QString &word);

    int _column;
    QPersistentModelIndex _index;
    QList<QPersistentModelIndex> _indexes;
    QPointer<QAbstractItemModel> _model;
    QString _placeholderText;
    bool _updating = false;
    // Set while updateText follows a change of the item shown (not a new item).
    bool _followingChange = false;
    bool _highlighting = false;
    QPointer<BasicHighlighter> highlighter;
    highlighterFactory _highlighterClass;
    bool spellcheck = false;
    QString currentDict;
    spellDictionaryPtr _dict;
    int _defaultFontSize;
    QTextBlockFormat _defaultBlockFormat;
    QTextCharFormat _defaultCharFormat;
    bool _fromTheme = false;
    QVariantMap _themeData;
    // True for the completing summary fields, which focus mode never fades.
    bool _noFocusMode = false;
    QTimer *updateTimer;
    bool _autoResize = false;
    int heightMin = 0;
    int heightMax = 65000;
    // Text of the multi-item field when it was last loaded: only a change from
    // it is written, so that differing values are never overwritten unless typed in.
    QString _loadedText;
};
