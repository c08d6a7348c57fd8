/*
 * Builds a group whose checkable title button shows or hides a framed content area. Each toggle of
 * the button runs apply, which hides or shows the frame and changes the vertical size policy, and
 * then passes the new state on as toggled. setExpanded works through the same button, so it also
 * emits toggled whenever the state actually changes.
 */
#include "ui/widgets/collapsibleGroupBox2.h"

#include "ui/base/style.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

collapsibleGroupBox2::collapsibleGroupBox2(const QString &title, QWidget *parent)
    : QWidget(parent), m_button(new QPushButton(title, this)), m_frame(new QFrame(this)),
      m_content(new QVBoxLayout(m_frame)), m_expandedPolicy(sizePolicy().verticalPolicy())
{
    m_button->setCheckable(true);
    // The group starts open. The toggled connection is made later, so this call runs neither apply
    // nor the signal; the frame simply keeps its default visibility.
    m_button->setChecked(true);
    // The window's push buttons are white on dark; a group title reads as text.
    m_button->setStyleSheet(S::collapsibleGroupBoxButton()
                            + QStringLiteral("QPushButton { color: %1; text-align: left; }").arg(S::text()));
    m_frame->setFrameShape(QFrame::StyledPanel);
    m_content->setContentsMargins(0, 0, 0, 4);
    m_content->setSpacing(0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_button);
    layout->addWidget(m_frame);
    connect(m_button, &QPushButton::toggled, this, [this](bool expanded) {
        apply(expanded);
        emit toggled(expanded);
    });
}

void collapsibleGroupBox2::setTitle(const QString &title)
{
    m_button->setText(title);
}

QString collapsibleGroupBox2::title() const
{
    return m_button->text();
}

void collapsibleGroupBox2::setFlat(bool flat)
{
    m_frame->setFrameShape(flat ? QFrame::NoFrame : QFrame::StyledPanel);
}

bool collapsibleGroupBox2::isExpanded() const
{
    return m_button->isChecked();
}

void collapsibleGroupBox2::setExpanded(bool expanded)
{
    m_button->setChecked(expanded);
    // When the button was already in that state, setChecked emits nothing, so apply is called
    // directly to bring the frame and the policy in line either way.
    apply(expanded);
}

void collapsibleGroupBox2::apply(bool expanded)
{
    m_frame->setVisible(expanded);
    QSizePolicy policy = sizePolicy();
    // Maximum keeps a folded group no taller than its size hint, which is about the button alone,
    // so the layout gives the freed height to its neighbours.
    policy.setVerticalPolicy(expanded ? m_expandedPolicy : QSizePolicy::Maximum);
    setSizePolicy(policy);
}
