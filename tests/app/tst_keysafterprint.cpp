// build/cnorda on a real X display: Xvfb with the openbox window manager,
// the keys typed by xdotool, page prints sent to PDF files. After a direct
// page or thermal print of the sale invoice the keys stay in the invoice
// (the offscreen platform activates no window as a desktop does, so only a
// real display shows where they go): a digit typed next lands in the item
// code box, and the program still runs. The same after a report preview
// over the invoice closes, however it is closed.
//
// The program says where the keys are on its "cnorda.keys" log: each box
// that takes them ("keys: screen/box [window title]"), each key and the box
// it goes to ("key 9 to screen/box [window title]").

#include "RealDesktop.h"

#include "core/DayKey.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Locks.h"
#include "core/Settings.h"
#include "support/TestDb.h"

#include <QDir>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The laser style "7- Half Paper (8 x 5.5 inches)".
const int kHalfPage = Settings::laserCodeOfChoice(6);

// A shop of one customer (101, on account) and four items, the day's jobs
// run, no login, and the printing options of the row.
void prepare(const Database &db, Options::PrinterKind kind, int style)
{
    const QString today = DayKey::of(QDate::currentDate());
    Info::set(db, 6, today);
    Info::set(db, 2, today);
    Locks::setLoginInUse(db, false);
    db.exec("INSERT INTO Customer (AccNo, Name, Address, City, PhNo, BALANCE, Filer, CNIC, NTN) "
            "VALUES (101, 'Ahmad Traders', 'Main Road', '', '03001234567', 1000, 0, '', '')");
    for (const char *code : {"A1", "B2", "B3", "9"})
        db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Batch, Tradeprice, Retail, STP, Perpr, Stax, OpStock, "
                "OpBonus, Stock, Bonus, Advt) VALUES (?, ?, 0, '', 5, 6, 5.5, 1, 0, 100, 0, 100, 0, 0)",
                {QString::fromLatin1(code), QStringLiteral("Item ") + QString::fromLatin1(code)});
    Options o = Settings::loadOptions(db);
    o.printerKind = kind;
    if (kind == Options::PrinterKind::Thermal)
        o.thermalStyle = style;
    else
        o.laserStyle = style;
    o.printDirectly = true;
    o.allowBonus = true;
    // After a save the amount received is asked for.
    o.paymentMode = Options::PaymentMode::RecoveryOnPermission;
    o.warranty = Options::Warranty::None;
    o.purchaseLayout = Options::PurchaseLayout::Detailed;
    Settings::saveOptions(db, o);
}

// The PDF files printed so far.
QStringList printed(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// Where the program's page prints go.
QString printsOf(const TestDb &t)
{
    return t.home() + QStringLiteral("/prints");
}

// Prepares the shop with the printing options given, starts the program on
// the desktop and waits until the main menu "[Login and Main]" has the keys.
void startAtTheMainMenu(Program &p, const Desktop &x, TestDb &t, Options::PrinterKind kind, int style)
{
    QVERIFY2(t.ok(), qPrintable(t.error()));
    prepare(t.db(), kind, style);
    QVERIFY(QDir().mkpath(printsOf(t)));
    QVERIFY(p.start(x, t.home(), printsOf(t)));
    QVERIFY2(p.waitFor("main window shown", 0, 60000) >= 0, qPrintable(p.log()));
    QVERIFY2(p.waitFor("keys: PWRD/", 0) >= 0, qPrintable(p.log()));
    p.settle(500, 5000);
}

// The toolbar's "Invoice" opens the invoice before the main menu (and
// whatever else is open), which stays open behind it; customer 101 and
// three lines (code, price as offered, 10, no bonus, no discount) leave the
// keys in the fourth line's code box.
void typeAnInvoiceOfThreeLines(Program &p, const Desktop &x)
{
    int at = p.lines().size();
    QVERIFY(x.click({112, 57}));
    QVERIFY2(p.waitFor("keys: frmInv1/Text8", at) >= 0,
             qPrintable(QStringLiteral("The toolbar's Invoice was not at (112, 57)?\n") + p.log()));
    at = p.lines().size();
    QVERIFY(x.type("101") && x.key("Return"));
    QVERIFY2(p.waitFor("keys: frmInv1/Text1_0", at) >= 0, qPrintable(p.log()));
    const QStringList codes = {"A1", "B2", "B3"};
    for (int row = 0; row < codes.size(); ++row) {
        at = p.lines().size();
        QVERIFY(x.type(codes.at(row)) && x.key("Return Return") && x.type("10") && x.key("Return 0 Return 0 Return"));
        QVERIFY2(p.waitFor(QStringLiteral("keys: frmInv1/Text1_%1").arg(row + 1), at) >= 0, qPrintable(p.log()));
    }
}

// Once the program has nothing more to say, the keys are in the fourth
// line's code box of the invoice; a "9" typed lands there and the program
// still runs.
void nineGoesToTheFourthLine(Program &p, const Desktop &x)
{
    p.settle(1500, 20000);
    const QString invoiceCode = QStringLiteral("frmInv1/Text1_3 [");
    QVERIFY2(p.keys().startsWith(invoiceCode) && p.keys().endsWith(QStringLiteral("[INVOICE 1st]]")),
             qPrintable(p.log()));
    const int at = p.lines().size();
    QVERIFY(x.type("9"));
    const int typed = p.waitFor("key 9 to ", at);
    QVERIFY2(typed >= 0, qPrintable(p.log()));
    QVERIFY2(p.lines().at(typed).contains(QStringLiteral("key 9 to ") + invoiceCode), qPrintable(p.log()));
    p.settle(1000, 10000);
    QVERIFY2(p.running(), qPrintable(p.log()));
}

} // namespace

class TstKeysAfterPrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void digitAfterTheDirectPrintGoesToTheInvoice_data();
    void digitAfterTheDirectPrintGoesToTheInvoice();
    void digitAfterAPreviewClosesGoesToTheInvoice_data();
    void digitAfterAPreviewClosesGoesToTheInvoice();
    void digitAfterADialogClosesGoesToTheInvoice_data();
    void digitAfterADialogClosesGoesToTheInvoice();

private:
    std::unique_ptr<Desktop> m_desktop;
};

void TstKeysAfterPrint::initTestCase()
{
    const QString missing = missingDesktopTool();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing + QStringLiteral(" is not installed: no real display to type on")));
    m_desktop = std::make_unique<Desktop>();
    const QString failed = m_desktop->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TstKeysAfterPrint::cleanupTestCase()
{
    m_desktop.reset();
}

void TstKeysAfterPrint::digitAfterTheDirectPrintGoesToTheInvoice_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");        // the laser style's code, or the thermal style
    QTest::addColumn<QString>("action");   // the print key
    QTest::addColumn<QString>("layout");   // what is printed
    const int laser = int(Options::PrinterKind::Laser);
    const int thermal = int(Options::PrinterKind::Thermal);
    // An unsaved invoice prints on the personal page layout or the unsaved
    // thermal one.
    QTest::newRow("half page, F8") << laser << kHalfPage << "F8" << "rptPersonal2";
    QTest::newRow("thermal 1, F8") << thermal << 1 << "F8" << "rptInvThermUS";
    QTest::newRow("half page, F4 with an amount received") << laser << kHalfPage << "F4" << "rptInvHalfP";
}

void TstKeysAfterPrint::digitAfterTheDirectPrintGoesToTheInvoice()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(QString, action);
    QFETCH(QString, layout);
    const Desktop &x = *m_desktop;
    TestDb t;
    const QString prints = printsOf(t);
    Program p;
    startAtTheMainMenu(p, x, t, Options::PrinterKind(kind), style);
    if (QTest::currentTestFailed())
        return;
    typeAnInvoiceOfThreeLines(p, x);
    if (QTest::currentTestFailed())
        return;

    int at = p.lines().size();
    QVERIFY(x.key(action));
    if (action == QLatin1String("F8")) {
        QVERIFY2(p.waitFor("[ONLY Print]", at) >= 0, qPrintable(p.log()));
        QVERIFY(x.key("Return"));
    } else {
        QVERIFY2(p.waitFor("[NOT Saved]", at) >= 0, qPrintable(p.log()));
        QVERIFY(x.key("Return"));
        QVERIFY2(p.waitFor("[CREDIT]", at) >= 0, qPrintable(p.log()));
        QVERIFY(x.key("alt+y"));
        QVERIFY2(p.waitFor("keys: frmInv1/Text11", at) >= 0, qPrintable(p.log())); // "Received:"
        QVERIFY(x.type("500") && x.key("Return"));
    }
    QVERIFY2(waitUntil([&] { return !printed(prints).isEmpty() || !p.running(); }, 60000), qPrintable(p.log()));
    QCOMPARE(printed(prints), QStringList{layout + QStringLiteral("-1.pdf")});
    // Whatever the desktop does after the print has happened once the
    // program has nothing more to say.
    nineGoesToTheFourthLine(p, x);
    if (QTest::currentTestFailed())
        return;

    if (action == QLatin1String("F8")) {
        // The digit is the code of a fourth line: the invoice saved (F5)
        // holds it.
        at = p.lines().size();
        QVERIFY(x.key("Return Return 1 Return 0 Return 0 Return"));
        QVERIFY2(p.waitFor("keys: frmInv1/Text1_4", at) >= 0, qPrintable(p.log()));
        QVERIFY(x.key("F5"));
        QVERIFY2(p.waitFor("[NOT Saved]", at) >= 0, qPrintable(p.log()));
        QVERIFY(x.key("Return"));
        const auto codesSaved = [&t] {
            QStringList c;
            for (const Row &r : t.db().rows("SELECT Itemcode FROM Invoice WHERE InvNo = 1 ORDER BY Itemcode"))
                c << r.value(0).toString();
            return c;
        };
        QVERIFY2(waitUntil([&] { return codesSaved().size() == 4; }, 20000), qPrintable(p.log()));
        QCOMPARE(codesSaved(), (QStringList{"9", "A1", "B2", "B3"}));
    }
    QVERIFY2(p.running(), qPrintable(p.log()));
    p.end();
}

void TstKeysAfterPrint::digitAfterAPreviewClosesGoesToTheInvoice_data()
{
    QTest::addColumn<QString>("route"); // how the preview over the invoice is closed
    QTest::addColumn<bool>("print");    // its Print pressed first
    QTest::newRow("Esc") << "Esc" << false;
    QTest::newRow("Ctrl+F4") << "Ctrl+F4" << false;
    QTest::newRow("Close") << "Close" << false;
    QTest::newRow("Print, then Esc") << "Esc" << true;
}

// A preview opened from the main menu before the invoice is asked for again
// over the invoice, clicked into and closed: the keys go back to the
// invoice, not to the main menu its first opening came from.
void TstKeysAfterPrint::digitAfterAPreviewClosesGoesToTheInvoice()
{
    QFETCH(QString, route);
    QFETCH(bool, print);
    const Desktop &x = *m_desktop;
    TestDb t;
    const QString prints = printsOf(t);
    Program p;
    startAtTheMainMenu(p, x, t, Options::PrinterKind::Laser, kHalfPage);
    if (QTest::currentTestFailed())
        return;

    // "Stock Amount Details" from the main menu, left open.
    int at = p.lines().size();
    QVERIFY(x.key("ctrl+u"));
    QVERIFY2(p.waitFor("active child: StockRep", at) >= 0, qPrintable(p.log()));
    p.settle(500, 5000);
    typeAnInvoiceOfThreeLines(p, x);
    if (QTest::currentTestFailed())
        return;

    // The same report again from the Report menu, now over the invoice
    // (the invoice keeps Ctrl+U to itself): it comes to the front with the
    // keys, maximised as the invoice is (its tool bar then lies under the
    // main window's); a click in its page keeps it the active window.
    at = p.lines().size();
    QVERIFY(x.click({130, 27})); // "Report"
    p.settle(500, 5000);
    QVERIFY(x.click({199, 294})); // "Stock Amount Details"
    QVERIFY2(p.waitFor("active child: StockRep", at) >= 0, qPrintable(p.log()));
    p.settle(1000, 10000);
    // Asked for again while it is open, the report comes to the front with
    // the keys, as it came the first time.
    QVERIFY2(p.keys().startsWith(QStringLiteral("StockRep/")), qPrintable(p.log()));
    QVERIFY(x.click({960, 400}));
    p.settle(500, 5000);
    QVERIFY2(p.keys().startsWith(QStringLiteral("StockRep/")),
             qPrintable(QStringLiteral("The preview's page was not at (960, 400)?\n") + p.log()));
    if (print) {
        QVERIFY(x.click({26, 91})); // "Print"
        QVERIFY2(waitUntil([&] { return !printed(prints).isEmpty() || !p.running(); }, 60000), qPrintable(p.log()));
        QCOMPARE(printed(prints), QStringList{QStringLiteral("StockRep-1.pdf")});
        p.settle(1000, 10000);
    }

    at = p.lines().size();
    if (route == QLatin1String("Close"))
        QVERIFY(x.click({699, 91})); // the preview's "Close"
    else
        QVERIFY(x.key(route == QLatin1String("Esc") ? QStringLiteral("Escape") : QStringLiteral("ctrl+F4")));
    // Closed: some other window is the active one now.
    QVERIFY2(p.waitFor("active child: ", at) >= 0, qPrintable(p.log()));
    nineGoesToTheFourthLine(p, x);
    p.end();
}

void TstKeysAfterPrint::digitAfterADialogClosesGoesToTheInvoice_data()
{
    QTest::addColumn<QList<QPoint>>("clicks"); // each click that opens it, from the menu bar on
    QTest::addColumn<QString>("opened");       // its box that takes the keys
    QTest::newRow("Customer Details") << QList<QPoint>{{130, 27}, {186, 160}} << "keys: FrmCust/";
    QTest::newRow("Company Wise General") << QList<QPoint>{{130, 27}, {182, 362}, {466, 362}}
                                          << "keys: frmStockSummary/";
}

// A window of its own opened from the Report menu over the invoice (a
// dialog, a report screen shown modally) and closed by Esc gives the keys
// back to the invoice.
void TstKeysAfterPrint::digitAfterADialogClosesGoesToTheInvoice()
{
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QString, opened);
    const Desktop &x = *m_desktop;
    TestDb t;
    Program p;
    startAtTheMainMenu(p, x, t, Options::PrinterKind::Laser, kHalfPage);
    if (QTest::currentTestFailed())
        return;
    typeAnInvoiceOfThreeLines(p, x);
    if (QTest::currentTestFailed())
        return;

    QVERIFY2(clickThrough(p, x, clicks, opened), qPrintable(p.log()));
    QVERIFY(x.key("Escape"));
    nineGoesToTheFourthLine(p, x);
    p.end();
}

CNORDA_TEST_GUILESS_MAIN(TstKeysAfterPrint)
#include "tst_keysafterprint.moc"
