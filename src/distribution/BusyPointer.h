#pragma once

#include <QApplication>
#include <QCoreApplication>

namespace cnorda {

// The busy pointer while a report is built (only where there is a screen).
class BusyPointer
{
public:
    BusyPointer()
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyPointer()
    {
        if (qobject_cast<QApplication *>(QCoreApplication::instance()))
            QApplication::restoreOverrideCursor();
    }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

} // namespace cnorda
