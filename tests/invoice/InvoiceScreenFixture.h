#pragma once

// An invoice window over a small shop for the screen tests: two customers,
// three items, the day's jobs already run.

#include "InvoiceFixture.h"

#include "core/DayKey.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Settings.h"
#include "invoice/InvoiceEntryScreen.h"
#include "invoice/InvoiceGridControls.h"
#include "invoice/InvoiceHeader.h"
#include "platform/Clock.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace cnorda::test {

struct Screen
{
    TestDb t;
    std::unique_ptr<InvoiceEntryScreen> w;
    explicit Screen(bool open = true)
    {
        const QDate today = Clock::today();
        // The day's jobs have run already: the opening only shows the day.
        Info::set(t.db(), 6, DayKey::of(today));
        Info::set(t.db(), 2, DayKey::of(today));
        // The advance-tax terms as the options screen saved them: a window
        // reads them from the settings rows when it opens.
        const Options &o = Settings::live().options;
        Info::set(t.db(), InfoCells::AdvanceTaxOn, o.advTaxOn ? "1" : "0");
        Info::set(t.db(), InfoCells::FilerRate, QString::number(o.advRateFiler));
        Info::set(t.db(), InfoCells::NonFilerRate, QString::number(o.advRateNonFiler));
        addCustomer(t.db(), 101, "Ahmad Traders", 1000);
        addCustomer(t.db(), 102, "Ahmad Stores", 4566.5, "Lahore", true);
        addItem(t.db(), {"A1", "Soap Bar", 0, 25, 30, 25.5, 20, 1.2, 100, 0, true, ""});
        addItem(t.db(), {"B2", "Cheap Pen", 0, 5, 6, 5, 1, 0, 100, 0, false, ""});
        addItem(t.db(), {"B3", "Blue Pen", 0, 5, 6, 5.5, 1, 0, 100, 0, false, ""});
        if (open)
            show();
    }
    void show()
    {
        w = std::make_unique<InvoiceEntryScreen>(t.db());
        w->show();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->header()->accNo->setFocus();
    }
    // The box of a column (InvoiceGridControls) in a row.
    QLineEdit *box(const char *name, int row) const
    {
        return w->findChild<QLineEdit *>(InvoiceGridControls::boxName(name, row));
    }
    QString label(const char *name) const { return w->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
};

inline QWidget *focus() { return QApplication::focusWidget(); }
inline void type(const QString &text) { QTest::keyClicks(focus(), text); }
inline void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), k, m); }
inline void enter() { key(Qt::Key_Return); }
// One line typed from the code box: code, price as offered, quantity,
// bonus (when allowed) and discount.
inline void line(const QString &code, const QString &qty, const QString &bonus, const QString &disc)
{
    type(code);
    enter();  // lookup: to the price
    enter();  // price: to the quantity
    type(qty);
    enter();  // to the bonus or the discount
    if (Settings::live().options.allowBonus) {
        type(bonus);
        enter();
    }
    type(disc);
    enter();  // commit
}

} // namespace cnorda::test
