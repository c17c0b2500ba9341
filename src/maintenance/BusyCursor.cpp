#include "BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace cnorda {

BusyCursor::BusyCursor()
{
    // Without a screen (the benchmarks) there is no pointer to change.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        m_on = true;
    }
}

BusyCursor::~BusyCursor() { restore(); }

void BusyCursor::restore()
{
    if (m_on)
        QGuiApplication::restoreOverrideCursor();
    m_on = false;
}

} // namespace cnorda
