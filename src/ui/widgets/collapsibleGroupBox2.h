#pragma once
// A group whose title is a button that folds its content away: the settings
// panels of the compile and import windows and the metadata panel use it.

#include <QWidget>

class QFrame;
class QPushButton;
class QVBoxLayout;

class collapsibleGroupBox2 : public QWidget
{
    Q_OBJECT
public:
    explicit collapsibleGroupBox2(const QString &title = QString(), QWidget *parent = nullptr);

    // Where the group's widgets go.
    QVBoxLayout *contentLayout() const { return m_content; }
    QPushButton *button() const { return m_button; }

    void setTitle(const QString &title);
    QString title() const;
    // No border around the content.
    void setFlat(bool flat);
    // Every group can fold; kept for forms that ask.
    void setCheckable(bool) {}
    bool isExpanded() const;
    void setExpanded(bool expanded);
    // The open state, for the settings store.
    bool saveState() const { return isExpanded(); }
    void restoreState(bool expanded) { setExpanded(expanded); }

signals:
    void toggled(bool expanded);

private:
    void apply(bool expanded);

    QPushButton *m_button;
    QFrame *m_frame;
    QVBoxLayout *m_content;
    QSizePolicy::Policy m_expandedPolicy;
};
