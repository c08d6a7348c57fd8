#pragma once
// The Markdown field of summaries and notes: it also knows inline references
// to story items. A reference under the mouse shows what it points at and
// opens it on click; Ctrl+Space or the context menu opens a popup of the
// project's items that inserts a reference in place of the word at the cursor.

#include "ui/views/MDEditView.h"

#include <QPointer>

class completer;

class MDEditCompleter : public MDEditView
{
    Q_OBJECT
public:
    explicit MDEditCompleter(QWidget *parent = nullptr, const QModelIndex &index = QModelIndex(),
                             const QString &html = QString(), std::optional<bool> spellcheck = true,
                             bool highlighting = true, const QString &dict = QString(), bool autoResize = false);

    // The popup, made at the first need while the field is bound to an item.
    completer *popupWidget();
    // The reference under a viewport position (looked up at that very
    // place, so that a reference written twice in a paragraph opens where clicked).
    QString referenceAt(const QPoint &pos) const;

public slots:
    void insertCompletion(const QString &text);
    void popupCompleter();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    QPointer<completer> _completer;
};
