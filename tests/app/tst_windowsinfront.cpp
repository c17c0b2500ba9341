// build/cnorda on a real X display (Xvfb, openbox, xdotool): a window opened
// over another is in front with the keys, also over the invoice view; a
// window the user hid never comes back when another one closes; while a
// screen has the keys its own Alt keys win over the menu bar's. Each
// sequence ends with a key that must land where the user is.
//
// The program says where the keys are on its "cnorda.keys" log
// (RealDesktop.h): "keys: screen/box [window title]", "key 9 to
// screen/box [...]" and "active child: screen".

#include "RealDesktop.h"

#include "core/DayKey.h"
#include "core/Info.h"
#include "core/Locks.h"
#include "core/Settings.h"
#include "invoice/InvoiceViewFixture.h"
#include "support/TestDb.h"

#include <QDir>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The end of the program's log, what a failure message can hold.
QString tail(Program &p)
{
    const QStringList l = p.lines();
    return l.mid(qMax(qsizetype(0), l.size() - 40)).join(u'\n');
}

// One saved invoice (1, customer 9, item A1), four items, the day's jobs
// run, no login; page prints shown in a preview first.
void prepare(const Database &db)
{
    const QString today = DayKey::of(QDate::currentDate());
    Info::set(db, 6, today);
    Info::set(db, 2, today);
    Locks::setLoginInUse(db, false);
    addViewCustomer(db);
    for (const char *code : {"A1", "B2", "B3", "9"})
        db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Batch, Tradeprice, Retail, STP, Perpr, Stax, OpStock, "
                "OpBonus, Stock, Bonus, Advt) VALUES (?, ?, 0, '', 5, 6, 5.5, 1, 0, 100, 0, 100, 0, 0)",
                {QString::fromLatin1(code), QStringLiteral("Item ") + QString::fromLatin1(code)});
    addHeader(db, 1, 9, "Zain Traders", QDate::currentDate(), 5);
    SavedLine line;
    line.code = "A1";
    line.qty = 2;
    line.net = 12;
    line.price = 6;
    addLine(db, 1, 1, line);
    Options o = Settings::loadOptions(db);
    o.printerKind = Options::PrinterKind::Laser;
    o.laserStyle = Settings::laserCodeOfChoice(0);
    o.printDirectly = false;
    o.warranty = Options::Warranty::None;
    Settings::saveOptions(db, o);
}

void startAtTheMainMenu(Program &p, const Desktop &x, TestDb &t)
{
    QVERIFY2(t.ok(), qPrintable(t.error()));
    prepare(t.db());
    const QString prints = t.home() + QStringLiteral("/prints");
    QVERIFY(QDir().mkpath(prints));
    QVERIFY(p.start(x, t.home(), prints));
    QVERIFY2(p.waitFor("main window shown", 0, 60000) >= 0, qPrintable(tail(p)));
    QVERIFY2(p.waitFor("keys: PWRD/", 0) >= 0, qPrintable(tail(p)));
    p.settle(500, 5000);
}

// Once the program has nothing more to say, the keys are in `box`
// ("screen/box"); `typed` lands there and the program still runs.
void typedLandsIn(Program &p, const Desktop &x, const QString &box, const QString &typed)
{
    p.settle(1500, 20000);
    QVERIFY2(p.keys().startsWith(box + QStringLiteral(" [")), qPrintable(tail(p)));
    const int at = p.lines().size();
    QVERIFY(x.type(typed));
    const int landed = p.waitFor(QStringLiteral("key %1 to ").arg(typed), at);
    QVERIFY2(landed >= 0, qPrintable(QStringLiteral("no box took ") + typed + QLatin1Char('\n') + tail(p)));
    QVERIFY2(p.lines().at(landed).contains(QStringLiteral("key %1 to ").arg(typed) + box + QStringLiteral(" [")),
             qPrintable(tail(p)));
    QVERIFY2(p.running(), qPrintable(tail(p)));
}

// The invoice view opened by Ctrl+W with invoice 1 shown: the keys in its
// number box.
void viewOfInvoiceOne(Program &p, const Desktop &x)
{
    int at = p.lines().size();
    QVERIFY(x.key("ctrl+w"));
    QVERIFY2(p.waitFor("keys: frmInvVw1/Text10", at) >= 0, qPrintable(tail(p)));
    p.settle(500, 5000);
    at = p.lines().size();
    // The box shows the highest invoice, not selected: emptied first, so
    // the number typed is the one asked for (a number with no invoice is
    // said in a message of its own).
    QVERIFY(x.key("End") && x.key("shift+Home") && x.key("BackSpace"));
    QVERIFY(x.type("1") && x.key("Return"));
    QVERIFY2(p.waitFor("key Return to frmInvVw1/Text10", at) >= 0, qPrintable(tail(p)));
    p.settle(500, 5000);
}

} // namespace

class TstWindowsInFront : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowOpenedFromTheViewHasTheKeys_data();
    void windowOpenedFromTheViewHasTheKeys();
    void hiddenOptionsStayHiddenWhenAPreviewCloses();
    void stockCardSavesByItsOwnAltKeys();

private:
    std::unique_ptr<Desktop> m_desktop;
};

void TstWindowsInFront::initTestCase()
{
    const QString missing = missingDesktopTool();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing + QStringLiteral(" is not installed: no real display to type on")));
    m_desktop = std::make_unique<Desktop>();
    const QString failed = m_desktop->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TstWindowsInFront::cleanupTestCase()
{
    m_desktop.reset();
}

void TstWindowsInFront::windowOpenedFromTheViewHasTheKeys_data()
{
    QTest::addColumn<QString>("keys");   // pressed in the view's number box; empty: the menu clicked
    QTest::addColumn<QString>("opened"); // the window that opens over the view
    QTest::newRow("Ctrl+O, Total Stock") << "ctrl+o" << "TotStk";
    QTest::newRow("Report, Stock Amount Details") << "" << "StockRep";
}

// Ctrl+W, 1, Enter, then a window opened from the view: it is the active
// one and keeps the keys once everything has settled; Esc closes it and the
// view has them back, where a digit typed lands.
void TstWindowsInFront::windowOpenedFromTheViewHasTheKeys()
{
    QFETCH(QString, keys);
    QFETCH(QString, opened);
    const Desktop &x = *m_desktop;
    TestDb t;
    Program p;
    startAtTheMainMenu(p, x, t);
    if (QTest::currentTestFailed())
        return;
    viewOfInvoiceOne(p, x);
    if (QTest::currentTestFailed())
        return;

    int at = p.lines().size();
    if (keys.isEmpty()) {
        QVERIFY(x.click({130, 27})); // "Report"
        p.settle(500, 5000);
        QVERIFY(x.click({199, 294})); // "Stock Amount Details"
    } else {
        QVERIFY(x.key(keys));
    }
    QVERIFY2(p.waitFor(QStringLiteral("active child: ") + opened, at) >= 0, qPrintable(tail(p)));
    p.settle(1500, 20000);
    QVERIFY2(p.keys().startsWith(opened + QLatin1Char('/')),
             qPrintable(QStringLiteral("the view took the keys back\n") + tail(p)));
    const QStringList after = p.lines().mid(at);
    QVERIFY2(after.filter(QStringLiteral("active child: ")).last() == QStringLiteral("active child: ") + opened,
             qPrintable(tail(p)));

    at = p.lines().size();
    QVERIFY(x.key("Escape"));
    QVERIFY2(p.waitFor("active child: frmInvVw1", at) >= 0, qPrintable(tail(p)));
    typedLandsIn(p, x, QStringLiteral("frmInvVw1/Text10"), QStringLiteral("2"));
    p.end();
}

// The options opened from the menu bar and closed (hidden, kept loaded);
// the invoice from the tool bar, a report from the Report menu over it,
// closed by Esc: the invoice has the keys, the options never show again,
// and the next key lands in the invoice.
void TstWindowsInFront::hiddenOptionsStayHiddenWhenAPreviewCloses()
{
    const Desktop &x = *m_desktop;
    TestDb t;
    Program p;
    startAtTheMainMenu(p, x, t);
    if (QTest::currentTestFailed())
        return;

    int at = p.lines().size();
    QVERIFY(x.key("alt+p")); // "O&ptions" of the menu bar
    QVERIFY2(p.waitFor("keys: opt/", at) >= 0, qPrintable(tail(p)));
    p.settle(500, 5000);
    at = p.lines().size();
    QVERIFY(x.key("shift+Tab")); // back from the tabs to "Close"
    QVERIFY2(p.waitFor("keys: opt/Command1", at) >= 0, qPrintable(tail(p)));
    at = p.lines().size();
    QVERIFY(x.key("Return"));
    QVERIFY2(p.waitFor("keys: PWRD/", at) >= 0, qPrintable(tail(p)));
    p.settle(500, 5000);

    at = p.lines().size();
    QVERIFY(x.click({112, 57})); // the tool bar's "Invoice"
    QVERIFY2(p.waitFor("keys: frmInv1/Text8", at) >= 0, qPrintable(tail(p)));
    p.settle(500, 5000);
    QVERIFY(x.click({130, 27})); // "Report"
    p.settle(500, 5000);
    at = p.lines().size();
    QVERIFY(x.click({199, 294})); // "Stock Amount Details"
    QVERIFY2(p.waitFor("active child: StockRep", at) >= 0, qPrintable(tail(p)));
    p.settle(1000, 10000);
    QVERIFY2(p.keys().startsWith(QStringLiteral("StockRep/")), qPrintable(tail(p)));

    at = p.lines().size();
    QVERIFY(x.key("Escape"));
    QVERIFY2(p.waitFor("active child: frmInv1", at) >= 0, qPrintable(tail(p)));
    typedLandsIn(p, x, QStringLiteral("frmInv1/Text8"), QStringLiteral("9"));
    const QStringList after = p.lines().mid(at);
    QVERIFY2(after.filter(QStringLiteral("opt/")).isEmpty() && after.filter(QStringLiteral("active child: opt")).isEmpty(),
             qPrintable(QStringLiteral("the hidden options came back\n") + tail(p)));
    p.end();
}

// Stock Card (Ctrl+S): item A1, Retail 99, Alt+S saves at the first press
// (the menu bar's "&Security" shares the letter); Alt+D shows the screen's
// "Co&de Changes" tab, not the "&Distribution" menu, and a digit typed next
// lands in its first box.
void TstWindowsInFront::stockCardSavesByItsOwnAltKeys()
{
    const Desktop &x = *m_desktop;
    TestDb t;
    Program p;
    startAtTheMainMenu(p, x, t);
    if (QTest::currentTestFailed())
        return;

    int at = p.lines().size();
    QVERIFY(x.key("ctrl+s"));
    QVERIFY2(p.waitFor("keys: StockChng/Txt1", at) >= 0, qPrintable(tail(p)));
    p.settle(500, 5000);
    at = p.lines().size();
    QVERIFY(x.type("A1") && x.key("Return"));
    QVERIFY2(p.waitFor("keys: StockChng/Txt2", at) >= 0, qPrintable(tail(p)));
    at = p.lines().size();
    QVERIFY(x.key("Return Return"));
    QVERIFY2(p.waitFor("keys: StockChng/Txt9", at) >= 0, qPrintable(tail(p))); // "Retail:"
    p.settle(300, 3000);
    QVERIFY(x.type("99"));
    p.settle(300, 3000);

    at = p.lines().size();
    QVERIFY(x.key("alt+s"));
    QVERIFY2(p.waitFor("[Saved..]", at) >= 0, qPrintable(QStringLiteral("Alt+S did not save\n") + tail(p)));
    QVERIFY(x.key("Return"));
    const auto retail = [&t] { return t.db().scalar("SELECT Retail FROM Stock WHERE Itemcode = 'A1'").toDouble(); };
    QVERIFY2(waitUntil([&] { return retail() == 99.0; }, 10000), qPrintable(tail(p)));
    p.settle(500, 5000);

    at = p.lines().size();
    QVERIFY(x.key("alt+d"));
    QVERIFY2(p.waitFor("keys: StockChng/Text6", at) >= 0, qPrintable(tail(p))); // the code to change
    typedLandsIn(p, x, QStringLiteral("StockChng/Text6"), QStringLiteral("7"));
    p.end();
}

CNORDA_TEST_GUILESS_MAIN(TstWindowsInFront)
#include "tst_windowsinfront.moc"
