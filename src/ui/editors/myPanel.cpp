/*
 * A bar that fills its rectangle with its colour and lays out its children in a box layout. Each
 * setting is a boolean kept through projectSettings' full-screen options, read when it is
 * registered and written when toggled. A right click rebuilds the menu; toggling an entry shows or
 * hides the widgets of every setting with that key, stores the value, then calls that key's
 * callback.
 */
#include "ui/editors/myPanel.h"

#include "core/settings/projectSettings.h"

#include <QBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

myPanel::myPanel(bool vertical, QWidget *parent)
    : QWidget(parent)
    , _layout(new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, this))
    , _color(Qt::white)
{
    setAttribute(Qt::WA_TranslucentBackground);
    _layout->setContentsMargins(0, 0, 0, 0);
}

QVariant myPanel::storedValue(const QString &key, const QVariant &fallback)
{
    const std::optional<bool> stored = projectSettings::instance()->fullScreenOption(key);
    // A missing option gives `fallback`; a stored one gives a bool.
    return stored ? QVariant(*stored) : fallback;
}

void myPanel::storeValue(const QString &key, bool value)
{
    projectSettings::instance()->setFullScreenOption(key, value);
}

void myPanel::setColor(const QColor &color)
{
    _color = color;
    update();
}

void myPanel::setAutoHide(bool on)
{
    _autoHide = on;
    // Without a key the choice is not stored.
    if (!_autoHideKey.isEmpty())
        storeValue(_autoHideKey, on);
}

void myPanel::setAutoHideVariable(const QString &key)
{
    _autoHideKey = key;
    // Nothing stored means auto-hide is on.
    _autoHide = storedValue(key, true).toBool();
}

void myPanel::addWidgetSetting(const QString &label, const QString &key, const QList<QWidget *> &widgets)
{
    setting s{label, key, {}};
    for (QWidget *w : widgets)
        s.widgets << w;
    _settings << s;
    const QVariant stored = storedValue(key);
    // With nothing stored, the widgets keep their current visibility.
    if (stored.isValid())
        applySetting(s, stored.toBool());
}

void myPanel::addSetting(const QString &label, const QString &key, bool defaultValue)
{
    // The default is stored only when absent, so an earlier choice is kept.
    if (!storedValue(key).isValid())
        storeValue(key, defaultValue);
    _settings << setting{label, key, {}};
}

void myPanel::setSettingCallback(const QString &key, const callback &function)
{
    _callbacks.insert(key, function);
}

void myPanel::applySetting(const setting &s, bool on)
{
    for (const QPointer<QWidget> &w : s.widgets) {
        if (w)
            w->setVisible(on);
    }
}

bool myPanel::settingValue(const setting &s) const
{
    for (const QPointer<QWidget> &w : s.widgets) {
        // The first widget still alive decides; with all of them gone, or none given, the stored
        // value does, on when missing.
        if (w)
            return !w->isHidden();
    }
    return storedValue(s.key, true).toBool();
}

QMenu *myPanel::settingsMenu()
{
    // The previous menu, if any, is deleted before a new one is built.
    delete _menu;
    _menu = new QMenu(this);
    QAction *autoHide = _menu->addAction(tr("Auto-hide"));
    autoHide->setCheckable(true);
    autoHide->setChecked(_autoHide);
    connect(autoHide, &QAction::toggled, this, &myPanel::setAutoHide);
    for (const setting &s : qAsConst(_settings)) {
        QAction *a = _menu->addAction(s.label);
        a->setCheckable(true);
        a->setChecked(settingValue(s));
        const QString key = s.key;
        // The key is copied into the lambda, and the settings are looked up again at toggle time,
        // so every setting with that key follows.
        connect(a, &QAction::toggled, this, [this, key](bool on) {
            for (const setting &t : qAsConst(_settings)) {
                if (t.key == key)
                    applySetting(t, on);
            }
            storeValue(key, on);
            if (_callbacks.contains(key))
                _callbacks.value(key)(key, on);
        });
    }
    return _menu;
}

void myPanel::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), _color);
}

void myPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Only a right-button release opens the menu, at the pointer; other buttons get the default
    // handling.
    settingsMenu()->popup(event->globalPos());
}
