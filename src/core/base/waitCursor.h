#pragma once
// The wait cursor while the GUI thread waits on an outside program; nothing
// when there is no GUI application (narrix-cli, core tests).

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

class waitCursor
{
public:
    waitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_active = true;
        }
    }
    ~waitCursor()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    waitCursor(const waitCursor &) = delete;
    waitCursor &operator=(const waitCursor &) = delete;

private:
    bool m_active = false;
};
