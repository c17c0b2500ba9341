#pragma once

// The main window's workspace for the tests of which child window has the
// keys (offscreen): logged in, active, with customer 9 and its saved
// invoice 1 for the invoice view, and the helpers that put the keys in a
// screen's box and find a screen's child window.

#include "app/AppSetup.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "invoice/InvoiceEntryScreen.h"
#include "invoice/InvoiceHeader.h"
#include "invoice/InvoiceViewControls.h"
#include "invoice/InvoiceViewFixture.h"
#include "platform/Clock.h"
#include "shell/MainMenuScreen.h"
#include "shell/MainWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QtTest>

#include <memory>

namespace cnorda::test::workspace {

inline QWidget *focus() { return QApplication::focusWidget(); }

inline QMdiSubWindow *frameOf(QWidget *screen) { return qobject_cast<QMdiSubWindow *>(screen->parentWidget()); }

// The main window, shown, active and logged in, with no child window open;
// none when the login failed.
inline std::unique_ptr<MainWindow> open(const Database &db)
{
    Info::set(db, 6, DayKey::of(Clock::today()));
    Info::set(db, 2, DayKey::of(Clock::today()));
    addViewCustomer(db);
    addHeader(db, 1, 9, "Zain Traders", QDate(2026, 3, 4), 5);
    SavedLine line;
    line.code = "A1";
    line.qty = 2;
    line.net = 100;
    line.price = 50;
    addLine(db, 1, 1, line);
    auto window = std::make_unique<MainWindow>(db);
    AppSetup::attach(*window, db);
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    window->load();
    if (!window->mainMenu()->login())
        return nullptr;
    window->closeScreens({QStringLiteral("PWRD")});
    QApplication::processEvents();
    return window;
}

// The keys put in the invoice's account box: the box that has them once the
// window has settled (wherever the window keeps its keys then, they must
// come back there), or nullptr when the invoice did not keep them.
inline QWidget *keysInTheAccountBox(InvoiceEntryScreen *invoice)
{
    QLineEdit *acc = invoice->header()->accNo;
    acc->setFocus();
    if (!QTest::qWaitFor([acc] { return focus() == acc; }))
        return nullptr;
    QTest::qWait(50);
    QWidget *had = focus();
    return had && invoice->isAncestorOf(had) ? had : nullptr;
}

// The invoice view's number box with the keys, or nullptr when it did not
// take them.
inline QLineEdit *keysInTheViewNumber(QWidget *view)
{
    auto *number = view ? view->findChild<QLineEdit *>(InvoiceViewControls::number) : nullptr;
    if (!number)
        return nullptr;
    number->setFocus();
    return QTest::qWaitFor([number] { return focus() == number; }) ? number : nullptr;
}

} // namespace cnorda::test::workspace
