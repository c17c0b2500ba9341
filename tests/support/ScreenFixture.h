#pragma once

// A screen opened as the menu opens it, and the keys and
// widgets the screen tests reach it by.

#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <memory>

namespace screenfixture {

// The screen registered under key, shown and active; none when it would
// not open or not become active.
inline std::unique_ptr<QWidget> open(const char *key)
{
    std::unique_ptr<QWidget> w(cnorda::ScreenRegistry::instance().create(QString::fromLatin1(key)));
    if (!w)
        return w;
    w->show();
    QApplication::setActiveWindow(w.get());
    if (!QTest::qWaitForWindowActive(w.get()))
        return nullptr;
    return w;
}

template <typename T = QLineEdit>
T *child(QWidget &w, const char *name)
{
    return w.findChild<T *>(QString::fromLatin1(name));
}

inline void key(QWidget *w, Qt::Key k)
{
    QTest::keyClick(w, k);
    QApplication::processEvents();
}

inline QWidget *focused() { return QApplication::focusWidget(); }

} // namespace screenfixture
