#pragma once
// A translucent bar of the distraction-free editor (top, bottom or left) that
// paints its whole area with its colour. Its right-click menu turns its
// auto-hiding and its registered settings on and off; the settings are kept
// in the project setting "fullscreenSettings", so they are saved with the
// project.

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QMenu;

class myPanel : public QWidget
{
    Q_OBJECT
public:
    using callback = std::function<void(const QString &key, bool value)>;

    explicit myPanel(bool vertical = false, QWidget *parent = nullptr);

    QBoxLayout *boxLayout() const { return _layout; }
    QColor color() const { return _color; }
    void setColor(const QColor &color);
    bool autoHide() const { return _autoHide; }
    // Also stores the choice under the panel's auto-hide key.
    void setAutoHide(bool on);
    // Reads the stored choice, applies it and remembers the key.
    void setAutoHideVariable(const QString &key);
    // A setting showing or hiding these widgets; a stored value applies at once.
    void addWidgetSetting(const QString &label, const QString &key, const QList<QWidget *> &widgets);
    // A setting without widgets; the default is stored when nothing is.
    void addSetting(const QString &label, const QString &key, bool defaultValue = true);
    // Called with the key and the value whenever the setting changes.
    void setSettingCallback(const QString &key, const callback &function);

    // The menu of the right click, made anew each time (the last one is
    // discarded): "Auto-hide" and one entry per setting.
    QMenu *settingsMenu();

    // One value of "fullscreenSettings"; `fallback` when it is not stored.
    static QVariant storedValue(const QString &key, const QVariant &fallback = QVariant());
    static void storeValue(const QString &key, bool value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct setting {
        QString label;
        QString key;
        QList<QPointer<QWidget>> widgets;
    };
    void applySetting(const setting &s, bool on);
    bool settingValue(const setting &s) const;

    QBoxLayout *_layout;
    QColor _color;
    bool _autoHide = true;
    QString _autoHideKey;
    QList<setting> _settings;
    QMap<QString, callback> _callbacks;
    QPointer<QMenu> _menu;
};
