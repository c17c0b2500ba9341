/*
 * Checks the two layouts behind the Page routine, the personal page and the half-paper sheet, for
 * saved, returned and unsaved invoices. thousandNet() saves an invoice and windowInvoice()
 * describes one held by an open window; their amounts agree while names and dates differ, so a
 * printed text tells which source was used. pageCall() names the layout, and the report is then
 * rendered directly or sent through InvoicePrint::prt to the test printer. Some tests also compare
 * LastInv or the database file before and after, since printing must leave the data alone.
 */
#include "PageFixture.h"

#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "platform/widgets/ReportViewer.h"
#include "printing/InvoicePrint.h"
#include "printing/LayoutPresenter.h"
#include "printing/PersonalLayouts.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// Nets 390 + 610 = 1000 with 12 + 8 = 20 of advance tax; the first line
// is 10 sold and 2 bonus at 40.00 with 2.5 percent discount.
QList<SavedLine> thousandNet()
{
    // Soap: 10 x 40.00 = 400.00, less 2.5% = 390.00. The 61 pens at 10.00 bring the nets to a
    // round 1000.
    return {{1, "A1", "Soap Bar", 10, 2, 40, 2.5, 0, 12, 390}, {2, "B2", "Ball Pen", 61, 0, 10, 0, 0, 8, 610}};
}

PrintLayouts::Call pageCall(qint64 invNo, const char *report)
{
    // One routine serves both layouts; the report name alone decides between them. Neither the
    // return flag nor the balance is touched here, so tests that need them set them on the result.
    PrintLayouts::Call c = invoiceCall(invNo);
    c.routine = PrintLayouts::Routine::Page;
    c.report = QString::fromLatin1(report);
    return c;
}

// The unsaved invoice of a window: 10 + 2 of soap at 40.00 less 2.5
// percent, and 61 pens.
InvoiceToPrint windowInvoice()
{
    InvoiceToPrint inv;
    inv.invNo = 88;
    // Makes the print take its lines and customer from this object; the tests of saved invoices
    // set it to true and give a stored number.
    inv.saved = false;
    inv.grandTotal = "1020.00";
    inv.accNo = "101";
    // Unlike the name and address stored for account 101, so the customer table cannot be mistaken
    // for the window.
    inv.name = "Walk-in Ahmad";
    inv.address = "Shop 4, Main Road";
    inv.salesman = "0003  Imran Khan";
    inv.date = QDate(2026, 3, 5);
    PrintLine a = printLine("A1", "Soap Bar", 10, 2, 40, 2.5, 0, 45, "");
    // printLine has no argument for the advance tax, so it is set afterwards.
    a.advTx = 12;
    PrintLine b = printLine("B2", "Ball Pen", 61, 0, 10, 0, 0, 12, "");
    b.advTx = 8;
    inv.lines = {a, b};
    return inv;
}

} // namespace

class TstPersonalPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savedInvoiceOnThePersonalLayout();
    void savedInvoiceOnTheHalfPage();
    void balanceTotal_data();
    void balanceTotal();
    void returnInvoicePrintsReturnedQuantities();
    void unsavedInvoicePrintsItsWindowLines();
    void missingContactsPrintEmpty();
    void savedInvoiceThroughTheInvoicePrint_data();
    void savedInvoiceThroughTheInvoicePrint();
    void failures();

private:
    std::unique_ptr<TestDb> m_t;
    Options m_options;
};

void TstPersonalPrint::init()
{
    // Must come before the options are changed below, as cleanup() hands this copy to
    // closeLayoutShop.
    m_options = Settings::live().options;
    m_t = std::make_unique<TestDb>();
    QVERIFY(m_t->ok());
    seedShop(m_t->db());
    // The contact number and CNIC are not part of an invoice: the layouts look them up by account
    // number, here 101.
    m_t->db().exec("UPDATE Customer SET PhNo = '0300-1234567', CNIC = '35202-1' WHERE AccNo = 101");
    // The salesman's contact number printed in Label5 is taken from his Address column.
    m_t->db().exec("UPDATE Saleman SET Address = '0321-7654321' WHERE SID = 3");
    Options &o = Settings::live().options;
    o.printerKind = Options::PrinterKind::Laser;
    o.printSalePointName = true;
    o.printPreviousBalance = true;
    o.printDirectly = false;
    // Two years after the saved invoice's date and four days after the window's, so a date taken
    // from the clock would match neither.
    Clock::setFixed(QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)));
}

void TstPersonalPrint::cleanup()
{
    closeLayoutShop(m_t, m_options);
}

void TstPersonalPrint::savedInvoiceOnThePersonalLayout()
{
    saveInvoice(m_t->db(), 70, thousandNet());
    const RenderedReport r = rendered(PageLayouts::preparePage(m_t->db(), pageCall(70, "rptPersonal2")));
    // 12 pieces are 10 sold and 2 bonus, but the discount value is 10 x 40.00 x 2.5% = 10.00; with
    // the bonus it would be 12.00.
    QCOMPARE(r.name, QString("rptPersonal2"));
    // Description, quantity with bonus, price, serial, discount, discount
    // value (without the bonus), advance tax, net.
    QCOMPARE(detailLines(r), QStringList({"SOAP BAR|12|40.00|1|2.50|10.00|12.00|390.00",
                                          "BALL PEN|61|10.00|2|0.00|0.00|8.00|610.00"}));
    QCOMPARE(r.textOf("LbComp"), QString("VELLORAN TRADERS"));
    // White, because the name stands on a coloured band.
    QCOMPARE(r.itemsNamed("LbComp").first().foreColor, QColor(Qt::white));
    QCOMPARE(r.textOf("Label15"), QString("70"));
    QCOMPARE(r.textOf("Label22"), QString("05-03-2024"));
    QCOMPARE(r.textOf("Label23"), QString("10:15:00"));
    QCOMPARE(r.textOf("Label25"), QString("Ahmad Traders,   (CNIC:35202-1)"));
    QCOMPARE(r.textOf("Label26"), QString("Main Road"));
    QCOMPARE(r.textOf("Label9"), QString("Contact # 0300-1234567"));
    // The salesman's name prints without his number, unlike the "0003  Imran Khan" of a window's
    // invoice.
    QCOMPARE(r.textOf("Label4"), QString("Imran Khan"));
    QCOMPARE(r.textOf("Label5"), QString("0321-7654321"));
    // The account number is drawn in the colour of its band: never seen.
    QCOMPARE(r.itemsNamed("Label24").first().foreColor, PersonalLayouts::kDarkBand);
    QCOMPARE(r.textOf("SumDVal"), QString("10.00"));
    QCOMPARE(r.textOf("SumNet"), QString("1000.00"));
    QVERIFY(!drawn(r, "Field9"));
}

void TstPersonalPrint::savedInvoiceOnTheHalfPage()
{
    saveInvoice(m_t->db(), 70, thousandNet());
    const RenderedReport r = rendered(PageLayouts::preparePage(m_t->db(), pageCall(70, "rptInvHalfP")));
    QCOMPARE(r.name, QString("rptInvHalfP"));
    // The sheet is 5.5 by 8 inches in twips: 7920 x 11520.
    QCOMPARE(r.pageSize, QSizeF(5.5 * 1440, 8 * 1440));
    // Description, quantity with bonus, price, serial, discount, net,
    // advance tax.
    QCOMPARE(detailLines(r),
             QStringList({"SOAP BAR|12|40.00|1|2.50|390.00|12.0", "BALL PEN|61|10.00|2|0.00|610.00|8.0"}));
    QCOMPARE(r.textOf("SumNet"), QString("1000.00"));
    QCOMPARE(r.textOf("SumAdvTx"), QString("20.00"));
    // 1000.00 + 20.00. Here the advance tax has its own sum, which the next test relies on for the
    // saved balance.
    QCOMPARE(r.textOf("SumNetAdv"), QString("1020.00"));
    QCOMPARE(r.textOf("Label22"), QString("05-03-2024"));
}

void TstPersonalPrint::balanceTotal_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("show");
    QTest::addColumn<QStringList>("texts");
    // A saved invoice's total is its nets and advance tax (1020), whatever
    // total the caller passed (999); an unsaved one's is the window's.
    const QStringList saved = {"Label33=500.00", "Label34=1520.00", "Label35=300.00", "Label36=1220.00",
                               "Label30=Total Amount:", "Label32=Net Balance:"};
    // 500 + 1020 = 1520, less 300 received leaves 1220. Using the 999 passed in would give 1499
    // and 1199.
    QTest::newRow("personal, saved") << "rptPersonal2" << true << true << saved;
    QTest::newRow("half page, saved") << "rptInvHalfP" << true << true << saved;
    // 500 + 999 = 1499, less 300 leaves 1199. The total comes from docTotal, not from the
    // invoice's grandTotal of 1020.00.
    QTest::newRow("personal, unsaved") << "rptPersonal2" << false << true
                                       << QStringList{"Label34=1499.00", "Label36=1199.00"};
    QTest::newRow("hidden") << "rptPersonal2" << true << false << QStringList{};
}

void TstPersonalPrint::balanceTotal()
{
    QFETCH(QString, report);
    QFETCH(bool, saved);
    QFETCH(bool, show);
    QFETCH(QStringList, texts);
    saveInvoice(m_t->db(), 70, thousandNet());
    PrintLayouts::Call c = pageCall(70, qPrintable(report));
    c.fromSaved = saved;
    // Present in the saved rows too, where fromSaved must keep it from being used.
    c.invoice = windowInvoice();
    // Prepared directly, the layout obeys this flag for an unsaved invoice as well.
    c.showBalance = show;
    c.prevBalance = 500;
    c.docTotal = 999;
    c.received = 300;
    const RenderedReport r = rendered(PageLayouts::preparePage(m_t->db(), c));
    for (const QString &t : texts)
        QCOMPARE(r.textOf(t.section('=', 0, 0)), t.section('=', 1));
    // The hidden row has no texts to compare; its whole check is that captions, amounts and lines
    // are all gone.
    if (!show)
        for (const char *name : {"Label29", "Label30", "Label31", "Label32", "Label33", "Label34", "Label35",
                                 "Label36", "Line7", "Line8"})
            QVERIFY2(!drawn(r, name), name);
}

void TstPersonalPrint::returnInvoicePrintsReturnedQuantities()
{
    saveInvoice(m_t->db(), -4, {{1, "A1", "Soap Bar", 0, 0, 20, 10, 0, 0.9, 99, 5, 1}});
    PrintLayouts::Call c = pageCall(-4, "rptPersonal2");
    // The call has to say that this is a return, otherwise the sale quantities, both 0, would be
    // asked for.
    c.isReturn = true;
    const RenderedReport r = rendered(PageLayouts::preparePage(m_t->db(), c));
    // 5 returned and 1 bonus print as 6, while the discount value counts the 5 only: 5 x 20.00 x
    // 10% = 10.00.
    QCOMPARE(detailLines(r), QStringList({"SOAP BAR|6|20.00|1|10.00|10.00|0.90|99.00"}));
}

void TstPersonalPrint::unsavedInvoicePrintsItsWindowLines()
{
    // Another window's autosave rows on this workstation are not printed,
    // nor touched.
    m_t->db().exec("INSERT INTO LastInv (CompN, SN, AccNo, Code, Name, Stock, Bon, STP, Net, AdvTx) "
                   "VALUES (?, 0, 101, 'Z9', 'Other Window', 1, 0, 1, 1, 0)",
                   {Workstation::tag()});
    // Read after the insert, so the final comparison includes the row that carries this
    // workstation's own tag.
    const Rows before = m_t->db().rows("SELECT * FROM LastInv");
    PageLayouts::install();
    LayoutPresenter::setTestPrinter(ReportPage::a4().paper);
    Settings::live().options.printDirectly = true;
    // With a style that cannot print an unsaved invoice, the print must end up on rptPersonal2, as
    // checked below.
    Settings::live().options.laserStyle = Settings::laserCodeOfChoice(4); // "5- Official Memo": not for unsaved
    ScriptedDialogs dialogs;
    QCOMPARE(InvoicePrint::prt(m_t->db(), windowInvoice()).outcome, InvoicePrint::Outcome::LayoutCalled);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(LayoutPresenter::testPrints().size(), 1);
    const RenderedReport r = LayoutPresenter::testPrints().first();
    QCOMPARE(r.name, QString("rptPersonal2"));
    QCOMPARE(detailLines(r), QStringList({"SOAP BAR|12|40.00|1|2.50|10.00|12.00|390.00",
                                          "BALL PEN|61|10.00|2|0.00|0.00|8.00|610.00"}));
    QCOMPARE(r.textOf("Label22"), QString("05-Mar-2026"));
    // The date is the window's and the time the clock's, cut to the minute. Saved invoices print
    // the month as a number and the stored time with seconds.
    QCOMPARE(r.textOf("Label23"), QString("14:05"));
    QCOMPARE(r.textOf("Label15"), QString("88"));
    QCOMPARE(r.textOf("Label24"), QString("101"));
    QCOMPARE(r.textOf("Label25"), QString("Walk-in Ahmad"));
    QCOMPARE(r.textOf("Label26"), QString("Shop 4, Main Road"));
    // The window holds no contact numbers, so even an unsaved invoice needs the customer and
    // salesman tables for these labels.
    QCOMPARE(r.textOf("Label9"), QString("Contact # 0300-1234567"));
    QCOMPARE(r.textOf("Label4"), QString("Imran Khan"));
    QCOMPARE(r.textOf("Label5"), QString("0321-7654321"));
    // An unsaved invoice never shows a balance.
    QVERIFY(!drawn(r, "Label36"));
    QCOMPARE(m_t->db().rows("SELECT * FROM LastInv"), before);
}

void TstPersonalPrint::missingContactsPrintEmpty()
{
    // The last argument books the invoice on account 102, added below without a phone number.
    saveInvoice(m_t->db(), 71, thousandNet(), 102);
    m_t->db().exec("INSERT INTO Customer (AccNo, Name) VALUES (102, 'No Phone')");
    m_t->db().exec("UPDATE InvPar SET SID = 9 WHERE InvNo = 71");
    const RenderedReport r = rendered(PageLayouts::preparePage(m_t->db(), pageCall(71, "rptPersonal2")));
    // The caption stays, with its trailing blank, when there is no number to follow it.
    QCOMPARE(r.textOf("Label9"), QString("Contact # "));
    QCOMPARE(r.textOf("Label4"), QString());
    QCOMPARE(r.textOf("Label5"), QString());
}

void TstPersonalPrint::savedInvoiceThroughTheInvoicePrint_data()
{
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QSizeF>("page");
    // On an A4 printer: the personal layout on the printer's page, the half
    // paper on its own 5.5 x 8 inch sheet.
    QTest::newRow("6- Personal") << 5 << "rptPersonal2" << QSizeF(11906, 16838);
    QTest::newRow("7- Half Paper") << 6 << "rptInvHalfP" << QSizeF(5.5 * 1440, 8 * 1440);
}

void TstPersonalPrint::savedInvoiceThroughTheInvoicePrint()
{
    QFETCH(int, choice);
    QFETCH(QString, layout);
    QFETCH(QSizeF, page);
    saveInvoice(m_t->db(), 70, thousandNet());
    PageLayouts::install();
    LayoutPresenter::setTestPrinter(ReportPage::a4().paper);
    Options &o = Settings::live().options;
    o.printDirectly = true;
    o.laserStyle = Settings::laserCodeOfChoice(choice);
    InvoiceToPrint inv = windowInvoice();
    // Turns the window's invoice into stored number 70. Its lines and amounts equal the saved
    // ones, so the date is what shows the source.
    inv.saved = true;
    inv.invNo = 70;
    inv.prevBalance = 500;
    inv.received = 300;
    // Taken after saveInvoice, the last intended write; from here on the printing may not change a
    // single byte of the database file.
    const QByteArray before = fileDigest(m_t->file());
    ScriptedDialogs dialogs;
    QCOMPARE(InvoicePrint::prt(m_t->db(), inv).outcome, InvoicePrint::Outcome::LayoutCalled);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(LayoutPresenter::testPrints().size(), 1);
    const RenderedReport r = LayoutPresenter::testPrints().first();
    QCOMPARE(r.name, layout);
    QCOMPARE(r.pageSize, page);
    QCOMPARE(r.textOf("Label22"), QString("05-03-2024")); // the saved invoice, not the window
    // 500 + 1020 - 300, with 1020 from the nets and advance tax of the saved lines.
    QCOMPARE(r.textOf("Label36"), QString("1220.00"));
    QCOMPARE(fileDigest(m_t->file()), before);
}

void TstPersonalPrint::failures()
{
    LayoutPresenter::setTestPrinter(QSizeF(8391, 11906)); // A5
    Settings::live().options.printDirectly = true;
    saveInvoice(m_t->db(), 70, thousandNet());
    ScriptedDialogs dialogs;
    // This paper is too small for the layout as well, yet the missing invoice is what gets
    // reported: it is looked up before the page is checked.
    PageLayouts::printInvPage(m_t->db(), pageCall(999, "rptPersonal2"));
    QCOMPARE(dialogs.last().text, QString("There is no saved invoice number 999."));
    QCOMPARE(dialogs.last().title, QString("Print Error"));
    PageLayouts::printInvPage(m_t->db(), pageCall(70, "rptPersonal2"));
    QCOMPARE(dialogs.last().title, QString("Printer Page !!"));
    // The half page fits an A5 sheet.
    PageLayouts::printInvPage(m_t->db(), pageCall(70, "rptInvHalfP"));
    // Two refusals and one print: the half-page call added no dialog.
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(LayoutPresenter::testPrints().size(), 1);
}

CNORDA_TEST_MAIN(TstPersonalPrint)
#include "tst_personalprint.moc"
