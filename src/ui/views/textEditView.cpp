#include "ui/views/textEditView.h"

#include "core/base/enums.h"
#include "core/base/functions.h"
#include "ui/actions/focusTargets.h"
#include "core/settings/projectSettings.h"
#include "ui/highlighters/basicHighlighter.h"
#include "ui/highlighters/layoutPause.h"
#include "ui/views/SpellAction.h"
#include "ui/views/editorDocumentLayout.h"

#include <algorithm>

#include <QTextCursor>
#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWheelEvent>

textEditView::textEditView(QWidget *parent, const QModelIndex &index, const QString &html,
                           std::optional<bool> spellcheck, bool highlighting, const QString &dict, bool autoResize)
    : QTextEdit(parent)
    , _column(Outline::text)
    , _highlighting(highlighting)
    , _defaultFontSize(QApplication::font().pointSize())
{
    _placeholderText = placeholderText();
    setAcceptRichText(false);
    if (html.isNull())
        useEditorLayout();
    _highlighterClass = [](textEditView *view) { return new BasicHighlighter(view); };

    this->spellcheck = spellcheck.has_value() ? *spellcheck : projectSettings::instance()->spellcheck();
    currentDict = dict.isEmpty() ? sessionDictionary() : dict;

    setAutoResize(autoResize);

    updateTimer = new QTimer(this);
    updateTimer->setSingleShot(true);
    updateTimer->setInterval(500);
    connect(updateTimer, &QTimer::timeout, this, &textEditView::submit);
    connectTimer(true);

    setEnabled(false);
    if (index.isValid()) {
        setCurrentModelIndex(index);
    } else if (!html.isNull()) {
        document()->setHtml(html);
        setReadOnly(true);
    }

    if (this->spellcheck) {
        _dict = getDictionary(currentDict);
        if (!_dict)
            this->spellcheck = false;
    }

    if (_highlighting && !highlighter) {
        highlighter = _highlighterClass(this);
        highlighter->setDefaultBlockFormat(_defaultBlockFormat);
    }
    followSettings();
}

void textEditView::followSettings()
{
    // Every editor takes the project's appearance, spell check and
    // dictionary as they change, wherever they are changed.
    const projectSettings *settings = projectSettings::instance();
    connect(settings, &projectSettings::changed, this, [this](projectSettings::key k) {
        if (k == projectSettings::key::textEditor)
            followAppearance();
        else if (k == projectSettings::key::spellcheck)
            followSpellcheck();
    });
    connect(settings, &projectSettings::replaced, this, [this] {
        followAppearance();
        followSpellcheck();
    });
    connect(settings, &projectSettings::dictionaryInForceChanged, this, [this](const QString &name) {
        setDict(name);
        // An editor that found no dictionary had to stop checking.
        followSpellcheck();
    });
}

void textEditView::followAppearance()
{
    loadFontSettings();
    if (_autoResize)
        sizeChange();
}

void textEditView::followSpellcheck()
{
    const bool on = projectSettings::instance()->spellcheck();
    if (on != spellcheck)
        toggleSpellcheck(on);
}

void textEditView::useEditorLayout()
{
    auto *layout = new editorDocumentLayout(document());
    document()->setDocumentLayout(layout);
    // Paragraphs above the visible text laid out late keep it in place. The
    // bar is looked up when needed, never kept: the distraction-free editor
    // gives the view a bar of its own, and Qt deletes the one it replaces.
    connect(layout, &editorDocumentLayout::contentShifted, this, [this](qreal dy) {
        QScrollBar *bar = verticalScrollBar();
        bar->setValue(bar->value() + qRound(dy));
    });
}

void textEditView::scrollContentsBy(int dx, int dy)
{
    // Called for every value of whichever vertical bar the view has now.
    if (auto *layout = qobject_cast<editorDocumentLayout *>(document()->documentLayout()))
        layout->setViewTop(verticalScrollBar()->value());
    QTextEdit::scrollContentsBy(dx, dy);
}

textEditView::~textEditView()
{
    // Words typed in the last half second reach the model before the editor
    // goes: tabs, splits and stacked views destroy editors at any moment.
    if (updateTimer->isActive())
        submit();
    layoutPause pause(this); // the highlighter clears its formats on leaving
    delete highlighter;
}

void textEditView::hideEvent(QHideEvent *event)
{
    if (updateTimer->isActive())
        submit();
    QTextEdit::hideEvent(event);
}

void textEditView::connectTimer(bool on)
{
    if (on)
        connect(document(), &QTextDocument::contentsChanged, updateTimer, qOverload<>(&QTimer::start),
                Qt::UniqueConnection);
    else
        disconnect(document(), &QTextDocument::contentsChanged, updateTimer, qOverload<>(&QTimer::start));
}

void textEditView::setModel(QAbstractItemModel *model)
{
    _model = model;
    if (model)
        connect(model, &QAbstractItemModel::dataChanged, this, &textEditView::modelDataChanged, Qt::UniqueConnection);
}

void textEditView::setColumn(int col)
{
    _column = col;
}

void textEditView::setHighlighting(bool on)
{
    _highlighting = on;
}

void textEditView::setDefaultBlockFormat(const QTextBlockFormat &bf)
{
    _defaultBlockFormat = bf;
    if (highlighter)
        highlighter->setDefaultBlockFormat(bf);
}

QModelIndex textEditView::currentIndex() const
{
    return _index.isValid() ? QModelIndex(_index) : QModelIndex();
}

QList<QModelIndex> textEditView::getSelection() const
{
    return {currentIndex()};
}

BasicHighlighter *textEditView::syntaxHighlighter() const
{
    return highlighter;
}

spellDictionary *textEditView::spellingDictionary() const
{
    return spellcheck ? _dict.get() : nullptr;
}

QVariantMap textEditView::themeValues() const
{
    return _fromTheme ? _themeData : QVariantMap();
}

void textEditView::wearTheme(const QVariantMap &values, int fontSize, const QColor &misspelled)
{
    _defaultCharFormat = QTextCharFormat();
    if (highlighter) {
        highlighter->setMisspelledColor(misspelled);
        highlighter->setDefaultCharFormat(_defaultCharFormat);
    }
    _defaultFontSize = fontSize;
    _fromTheme = true;
    _themeData = values;
    if (highlighter)
        highlighter->updateColorScheme();
}

void textEditView::setupHighlighter()
{
    if (!_highlighting)
        return;
    layoutPause pause(this);
    delete highlighter;
    highlighter = _highlighterClass(this);
    // Configured while detached, so that the text is highlighted once, after
    // it has been loaded, rather than once per setting handed over.
    highlighter->setDocument(nullptr);
    highlighter->setDefaultBlockFormat(_defaultBlockFormat);
    if (_fromTheme) {
        // loadFontSettings leaves a themed view alone: its new highlighter
        // takes the theme's look here.
        highlighter->setDefaultCharFormat(_defaultCharFormat);
        highlighter->setMisspelledColor(QColor(_themeData.value(QStringLiteral("Text/Misspelled")).toString()));
    }
    highlighter->updateColorScheme();
}

void textEditView::attachHighlighter()
{
    // Loading a text attaches the highlighter; this is for a text kept as it was.
    if (!highlighter || highlighter->document())
        return;
    highlighter->setDocument(document());
    // Now rather than at Qt's delayed pass, and with the layout suspended (a
    // long text: its start now, the rest while idle).
    highlighter->highlightNewDocument();
}

void textEditView::loadText(const QString &text)
{
    // The layout waits until text, paragraph format and highlighting are done.
    layoutPause pause(this);
    QTextDocument *doc = document();
    // The text goes in while the highlighter is detached: attached, it would
    // highlight the whole text at once as it is inserted.
    if (highlighter && highlighter->document())
        highlighter->setDocument(nullptr);
    setPlainText(text);
    if (!highlighter)
        return;
    // The paragraph format the highlighter imposes, set on all blocks at
    // once and outside the undo history, like the text itself.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    all.setBlockFormat(highlighter->defaultBlockFormat());
    doc->setUndoRedoEnabled(undo);
    highlighter->setDocument(doc);
    highlighter->highlightNewDocument(); // a long text: its start now, the rest while idle
}

void textEditView::replaceText(const QString &text)
{
    const QString old = plainText();
    const int shorter = std::min(old.size(), text.size());
    int prefix = 0;
    while (prefix < shorter && old.at(prefix) == text.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix && old.at(old.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
        ++suffix;
    // A text replaced wholesale (a long text set anew) is loaded like a new
    // one: highlighted from its start while idle rather than all at once.
    constexpr int largestEdit = 20000;
    if ((old.size() - prefix - suffix) + (text.size() - prefix - suffix) > largestEdit) {
        loadText(text);
        return;
    }
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.setPosition(prefix);
    cursor.setPosition(old.size() - suffix, QTextCursor::KeepAnchor);
    cursor.insertText(text.mid(prefix, text.size() - prefix - suffix));
    cursor.endEditBlock();
}

void textEditView::setCurrentModelIndex(const QModelIndex &index)
{
    // Words typed in the last half second belong to the item edited so far.
    if (updateTimer->isActive())
        submit();
    _indexes.clear();
    if (index.isValid()) {
        // Text, formats and highlighting change with the layout suspended
        // once, and without scheduling a write-back of what was just read.
        layoutPause pause(this);
        setEnabled(true);
        _index = index.column() != _column ? index.sibling(index.row(), _column) : index;
        setPlaceholderText(_placeholderText);
        if (!_model)
            setModel(const_cast<QAbstractItemModel *>(index.model()));
        setupHighlighter();
        loadFontSettings();
        updateText();
        connectTimer(false);
        attachHighlighter();
        connectTimer(true);
    } else {
        _index = QPersistentModelIndex();
        _updating = true;
        connectTimer(false);
        setPlainText(QString());
        connectTimer(true);
        _updating = false;
        setEnabled(false);
    }
}

void textEditView::setCurrentModelIndexes(const QList<QModelIndex> &indexes)
{
    if (updateTimer->isActive())
        submit();
    _index = QPersistentModelIndex();
    _indexes.clear();
    for (const QModelIndex &i : indexes) {
        if (!i.isValid())
            continue;
        setEnabled(true);
        const QModelIndex moved = i.column() != _column ? i.sibling(i.row(), _column) : i;
        _indexes.append(moved);
        if (!_model)
            setModel(const_cast<QAbstractItemModel *>(i.model()));
    }
    updateText();
}

QString textEditView::plainText() const
{
    // toPlainText() would turn non-breaking spaces into plain ones.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

void textEditView::updateText()
{
    if (_updating)
        return;
    _updating = true;
    connectTimer(false); // loading never schedules a write-back

    if (_index.isValid()) {
        const QString text = toString(_index.data());
        if (text != plainText()) {
            if (_followingChange)
                replaceText(text);
            else
                loadText(text);
        }
    } else if (!_indexes.isEmpty()) {
        QStringList values;
        for (const QPersistentModelIndex &i : qAsConst(_indexes))
            values << toString(i.data());
        bool same = true;
        for (const QString &v : qAsConst(values))
            same = same && v == values.first();
        if (same) {
            if (values.first() != plainText())
                loadText(values.first());
        } else {
            loadText(QString());
            if (_placeholderText.isNull())
                _placeholderText = placeholderText();
            setPlaceholderText(tr("Various"));
        }
        _loadedText = plainText();
    }

    connectTimer(true);
    _updating = false;
}

void textEditView::submit()
{
    updateTimer->stop();
    if (_updating)
        return;
    if (_index.isValid()) {
        const QString text = plainText();
        if (text != toString(_index.data())) {
            _updating = true;
            const_cast<QAbstractItemModel *>(_index.model())->setData(_index, text);
            _updating = false;
        }
    } else if (!_indexes.isEmpty()) {
        const QString text = plainText();
        if (text == _loadedText)
            return; // not typed in since loaded ("Various" stays "Various")
        _updating = true;
        for (const QPersistentModelIndex &i : qAsConst(_indexes)) {
            if (i.isValid() && toString(i.data()) != text)
                const_cast<QAbstractItemModel *>(i.model())->setData(i, text);
        }
        _loadedText = text;
        _updating = false;
    }
}

void textEditView::modelDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    if (_updating)
        return;
    if (_index.isValid()) {
        if (topLeft.parent() != _index.parent())
            return;
        if (topLeft.row() <= _index.row() && _index.row() <= bottomRight.row() && topLeft.column() <= _column
            && _column <= bottomRight.column()) {
            _followingChange = true;
            updateText();
            _followingChange = false;
        }
    } else if (!_indexes.isEmpty()) {
        // Another column of the same items (a POV set on a whole selection)
        // is no concern of this field.
        if (_column < topLeft.column() || _column > bottomRight.column())
            return;
        for (const QPersistentModelIndex &i : qAsConst(_indexes)) {
            if (topLeft.row() <= i.row() && i.row() <= bottomRight.row()) {
                updateText();
                break;
            }
        }
    }
}

void textEditView::loadFontSettings()
{
    if (_fromTheme || !_index.isValid() || !_indexes.isEmpty() || !_model || !_model->inherits("outlineModel")
        || _column != Outline::text)
        return;

    const textEditorSettings opt = projectSettings::instance()->textEditor();
    QFont font;
    font.fromString(opt.font);
    const QString background = opt.backgroundTransparent ? QStringLiteral("transparent") : opt.background;
    const QString foreground = opt.fontColor;
    const int maxWidth = opt.maxWidth;
    const int marginsTB = opt.marginsTB;
    const int marginsLR = opt.marginsLR;

    setStyleSheet(QStringLiteral("QTextEdit{\n"
                                 "    background: %1;\n"
                                 "    color: %2;\n"
                                 "    font-family: \"%3\";\n"
                                 "    font-size: %4pt;\n"
                                 "    margin-left: %5px;\n"
                                 "    margin-right: %5px;\n"
                                 "    margin-top: %6px;\n"
                                 "    margin-bottom: %6px;\n"
                                 "    %7\n"
                                 "}")
                      .arg(background, foreground, font.family(), QString::number(font.pointSizeF()))
                      .arg(marginsLR)
                      .arg(marginsTB)
                      .arg(maxWidth ? QStringLiteral("max-width: %1px;").arg(maxWidth) : QString()));
    _defaultFontSize = qRound(font.pointSizeF());

    // Around a width-limited text the parent shows the same background.
    QWidget *parent = parentWidget();
    if (parent && parent->metaObject() == &QWidget::staticMetaObject) {
        // Set again, the sheet would restyle every sibling: a page of stacked
        // texts would restyle all its editors for each one it makes.
        const QString sheet = QStringLiteral("QWidget#%1{background: %2;}").arg(parent->objectName(), background);
        if (parent->styleSheet() != sheet)
            parent->setStyleSheet(sheet);
    }

    setCursorWidth(opt.cursorWidth);

    QTextBlockFormat bf;
    bf.setLineHeight(opt.lineSpacing, QTextBlockFormat::ProportionalHeight);
    bf.setTextIndent(opt.indent ? opt.tabWidth : 0);
    bf.setTopMargin(opt.spacingAbove);
    bf.setBottomMargin(opt.spacingBelow);
    bf.setAlignment(paragraphAlignment(opt.textAlignment));
    _defaultBlockFormat = bf;
    _defaultCharFormat = QTextCharFormat();

    if (highlighter) {
        highlighter->updateColorScheme();
        highlighter->setMisspelledColor(QColor(opt.misspelled));
        highlighter->setDefaultCharFormat(_defaultCharFormat);
        highlighter->setDefaultBlockFormat(_defaultBlockFormat);
    }
}

void textEditView::setAutoResize(bool on)
{
    _autoResize = on;
    if (on) {
        connect(document(), &QTextDocument::contentsChanged, this, &textEditView::sizeChange, Qt::UniqueConnection);
        heightMin = 0;
        heightMax = 65000;
        sizeChange();
    } else {
        disconnect(document(), &QTextDocument::contentsChanged, this, &textEditView::sizeChange);
    }
}

void textEditView::sizeChange()
{
    const int marginsTB = projectSettings::instance()->textEditor().marginsTB;
    const int height = int(document()->size().height()) + 2 * marginsTB;
    if (heightMin <= height && height <= heightMax)
        setMinimumHeight(height);
}

void textEditView::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    if (_autoResize)
        sizeChange();
}

void textEditView::setDict(const QString &name)
{
    currentDict = name;
    if (!name.isEmpty())
        _dict = getDictionary(name);
    if (highlighter)
        highlighter->rehighlightDocument();
}

void textEditView::toggleSpellcheck(bool on)
{
    spellcheck = on;
    if (on && !_dict) {
        _dict = getDictionary(currentDict);
        if (!_dict)
            spellcheck = false;
    }
    if (highlighter)
        highlighter->rehighlightDocument();
    else
        spellcheck = false; // nothing would draw the underlines
}

void textEditView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_V && (event->modifiers() & Qt::ControlModifier))
        insertPlainText(QApplication::clipboard()->text());
    else
        QTextEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Space)
        submit();
}

void textEditView::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    submit();
}

void textEditView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::RightButton) {
        // Move the cursor to the clicked word, for the context menu to act on it.
        QMouseEvent left(QEvent::MouseButtonPress, event->localPos(), event->windowPos(), event->screenPos(),
                         Qt::LeftButton, Qt::LeftButton, event->modifiers());
        QTextEdit::mousePressEvent(&left);
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void textEditView::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QTextEdit::wheelEvent(event);
        return;
    }
    const double steps = event->angleDelta().y() / 120.0;
    textEditorSettings opt = projectSettings::instance()->textEditor();
    QFont font;
    font.fromString(opt.font);
    const double size = font.pointSizeF() + steps;
    if (size >= 1) {
        font.setPointSizeF(size);
        opt.font = font.toString();
        // Every editor follows the setting.
        projectSettings::instance()->setTextEditor(opt);
    }
    event->accept();
}

// Suggestions past these are seldom the word meant and push the menu long.
static constexpr int s_menuSuggestions = 7;

QMenu *textEditView::createStandardContextMenu(const QPoint &position)
{
    QTextCursor cursor = textCursor();
    if (spellcheck && !cursor.hasSelection()) {
        cursor.select(QTextCursor::WordUnderCursor);
        setTextCursor(cursor);
    }
    QMenu *popup = QTextEdit::createStandardContextMenu(position);
    if (!spellcheck || !_dict || !cursor.hasSelection())
        return popup;

    const QString word = cursor.selectedText();
    QAction *top = popup->actions().value(0);
    if (_dict->isMisspelled(word)) {
        // The suggestions first, one click away: the writer right-clicked
        // a word to put it right.
        auto *add = new QAction(QIcon::fromTheme(QStringLiteral("list-add")), tr("&Add to dictionary"), popup);
        add->setData(word);
        connect(add, &QAction::triggered, this, &textEditView::addWordToDict);
        QAction *separator = popup->insertSeparator(top);
        popup->insertAction(separator, add);
        const QStringList suggestions = _dict->getSuggestions(word).mid(0, s_menuSuggestions);
        for (const QString &suggestion : suggestions) {
            auto *action = new SpellAction(suggestion, popup);
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            connect(action, &SpellAction::correct, this, &textEditView::correctWord);
            popup->insertAction(add, action);
        }
        if (suggestions.isEmpty()) {
            auto *none = new QAction(tr("(No suggestions)"), popup);
            none->setEnabled(false);
            popup->insertAction(add, none);
        }
    } else if (_dict->isCustomWord(word)) {
        auto *remove = new QAction(QIcon::fromTheme(QStringLiteral("list-remove")),
                                   tr("&Remove from custom dictionary"), popup);
        remove->setData(word);
        connect(remove, &QAction::triggered, this, &textEditView::rmWordFromDict);
        QAction *separator = popup->insertSeparator(top);
        popup->insertAction(separator, remove);
    }
    return popup;
}

void textEditView::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *popup = createStandardContextMenu(event->pos());
    popup->exec(event->globalPos());
    delete popup;
}

void textEditView::correctWord(const QString &word)
{
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertText(word);
    cursor.endEditBlock();
}

void textEditView::addWordToDict()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action || !_dict)
        return;
    const QString word = action->data().toString();
    _dict->addWord(word);
    respellEverywhere(word);
}

void textEditView::rmWordFromDict()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action || !_dict)
        return;
    const QString word = action->data().toString();
    _dict->removeWord(word);
    respellEverywhere(word);
}

void textEditView::respellEverywhere(const QString &word)
{
    // Every editor sharing the dictionary, in or out of the main window (the
    // distraction-free editor), marks the word anew where it occurs; the
    // rest of their texts is not highlighted again.
    const spellDictionaryPtr dict = _dict;
    for (QWidget *w : QApplication::allWidgets()) {
        auto *v = qobject_cast<textEditView *>(w);
        if (v && v->_dict == dict && v->spellcheck && v->highlighter)
            v->highlighter->rehighlightWord(word);
    }
}

void textEditView::forwardToOutlineTree(documentActions::action a)
{
    if (!_index.isValid() || _column != Outline::text)
        return;
    if (documentActions *tree = focusTargets::outlineTree()) {
        if (tree->offeredDocumentActions().testFlag(a))
            tree->triggerDocumentAction(a);
    }
}

void textEditView::rename()
{
    forwardToOutlineTree(documentActions::Rename);
}

void textEditView::duplicate()
{
    forwardToOutlineTree(documentActions::Duplicate);
}

void textEditView::moveUp()
{
    forwardToOutlineTree(documentActions::MoveUp);
}

void textEditView::moveDown()
{
    forwardToOutlineTree(documentActions::MoveDown);
}
