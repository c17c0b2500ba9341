/*
 * Opens a purchase entry window over a test database filled with companies, suppliers and items,
 * and lets a test type into it and read back what it shows. Building a PurchaseScreen fills the
 * tables, sets the layout in the live options and, unless told otherwise, shows and activates the
 * window. The free functions then send keys to whichever widget has the focus, while boxes and
 * labels are found by name. The live options belong to the whole process and are not put back
 * here.
 */
#pragma once

// A purchase entry screen over a small database for the screen tests:
// companies, suppliers and items, the chosen layout in the live options.

#include "PurchaseFixture.h"

#include "core/Settings.h"
#include "purchase/GridWindow.h"
#include "purchase/PurchaseCard.h"
#include "purchase/PurchaseEntry.h"
#include "purchase/PurchaseEntryControls.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <memory>

namespace cnorda::test {

struct PurchaseScreen
{
    // The window is given this database. Members are destroyed in reverse order, so the database
    // has to stay declared before the window to outlive it.
    TestDb t;
    std::unique_ptr<PurchaseEntry> w;

    explicit PurchaseScreen(PurchaseLayout layout, bool open = true)
    {
        const Database &db = t.db();
        addCompany(db, 1, "Alpha Pharma");
        addCompany(db, 2, "ABC Foods");
        addCompany(db, 5, "abacus");
        addSupplier(db, 7, "Khan Traders", 1234.5);
        addSupplier(db, 8, "Khan Bros", 20);
        addItem(db, "A1", "Apple Juice", 1, 100, 120, 115, 95.5, 90, 5, 2, 1.5, 6, 1, "B1", true);
        addItem(db, "A2", "Apricot Jam", 2, 50, 60, 58, 45, 44);
        addItem(db, "A3", "Apple Pie", 1, 20, 25, 24, 18, 17);
        Settings::live().options.purchaseLayout = layout;
        if (open)
            show();
    }
    void show()
    {
        w = std::make_unique<PurchaseEntry>(t.db(), Settings::live().options.purchaseLayout);
        w->show();
        QApplication::setActiveWindow(w.get());
        // The key helpers need a focus widget, which an inactive window does not give. A failed
        // QVERIFY leaves only this function, so the test that called it goes on.
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->supplierBox()->setFocus();
    }
    QLineEdit *box(const char *name, int row) const
    {
        return w->findChild<QLineEdit *>(PurchaseEntryControls::boxName(QString::fromLatin1(name), row));
    }
    QString label(const char *name) const { return w->findChild<QLabel *>(QString::fromLatin1(name))->text(); }
    // Committed lines put straight into the card, as the row commit leaves
    // them: the cursor on the entry row.
    void addLines(int n)
    {
        PurchaseCard &card = w->card();
        for (int i = 0; i < n; ++i) {
            // The count grows with each stored line, so a later call goes on numbering: after
            // addLines(2), addLines(1) adds C2.
            const int row = card.itemCount();
            QStringList c(CardCol::Count);
            c[CardCol::Index] = QString::number(row);
            c[CardCol::Code] = QStringLiteral("C%1").arg(row);
            c[CardCol::Name] = QStringLiteral("Line %1").arg(row);
            c[CardCol::Qty] = QStringLiteral("1");
            c[CardCol::Net] = QStringLiteral("10.00");
            c[CardCol::AdvTax] = QStringLiteral("0.00");
            card.storeLine(row, c);
            w->window().stepAfterCommit();
        }
        card.recomputeTotals();
        w->redrawRows();
        w->focusCursor(Cell::Code);
    }
};

inline QWidget *focus() { return QApplication::focusWidget(); }
inline void type(const QString &text) { QTest::keyClicks(focus(), text); }
inline void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focus(), k, m); }
inline void enter() { key(Qt::Key_Return); }

} // namespace cnorda::test
