/*
 * Checks the receipts for thermal rolls by rendering them in memory and looking up drawn items by
 * name. Usually a test saves an invoice in the shop database, has PageLayouts prepare a layout
 * with its data and compares the texts, colours and places that come out. The last tests go
 * through the printing calls to a test printer and read its prints or the dialogs. The live
 * options take part in what is drawn, so a test sets them before it prepares a layout. Sizes and
 * positions are in twips, 1440 to the inch.
 */
#include "PageFixture.h"

#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "platform/widgets/ReportOutput.h"
#include "platform/widgets/ReportViewer.h"
#include "printing/InvoicePrint.h"
#include "printing/LayoutPresenter.h"
#include "printing/ThermalLayouts.h"
#include "support/TestDb.h"

#include <QPdfWriter>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
using Prepared = PageLayouts::Prepared;
using Routine = PrintLayouts::Routine;

namespace {

// Sale value 1000.40 + 500.00 = 1500.40, discount 50.02 + 25.58 = 75.60,
// advance tax 10 + 4.25 = 14.25, nets 950.38 + 474.42 = 1424.80.
QList<SavedLine> receiptLines()
{
    // The order is serial, code, name, quantity, bonus, price and discount percent, with advance
    // tax and net last. First line: 10 x 100.04 = 1000.40, less 5 % (50.02) gives 950.38; the
    // bonus of 2 adds no value.
    return {{1, "A1", "Soap Bar", 10, 2, 100.04, 5, 0, 10, 950.38},
            {2, "B2", "Ball Pen", 10, 0, 50, 5.116, 0, 4.25, 474.42}};
}

// Builds the call for one receipt style. Style 1 has a routine of its own, while 2 and 3 share one
// and are told apart by the report name.
PrintLayouts::Call thermalCall(qint64 invNo, int style)
{
    PrintLayouts::Call c = invoiceCall(invNo);
    c.routine = style == 1 ? Routine::Thermal1 : Routine::ThermalReport;
    c.report = style == 2 ? "rptInvTherm2" : style == 3 ? "rptInvThermShort" : "";
    return c;
}

// True once the two boxes share any area; boxes that merely meet edge to edge do not count.
bool overlaps(const DrawnItem &a, const DrawnItem &b)
{
    return a.rect.intersects(b.rect);
}

} // namespace

// Covers saved, returned and unsaved invoices as well as purchase cards. The shop is opened before
// and closed after each data row, so a test may change customers and options freely.
class TstThermalPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void footerSums_data();
    void footerSums();
    void discountCellOfEachStyle_data();
    void discountCellOfEachStyle();
    void headerWarrantyAndHeading();
    void returnInvoicePrintsWhatWasReturned();
    void balanceAndNote_data();
    void balanceAndNote();
    void balanceLinesPrintBlackOnOneColour();
    void grownTextsPushWhatLiesBelow_data();
    void grownTextsPushWhatLiesBelow();
    void rollAboutSeventyMillimetres();
    void unsavedInvoiceReceipt();
    void cardReceipts();
    void invoicePrintReachesEachReceiptAndWritesNothing();
    void failures();

private:
    std::unique_ptr<TestDb> m_t;
    Options m_options;
};

void TstThermalPrint::init()
{
    // Opened first, because the lines below change its database and the live options.
    QVERIFY(openLayoutShop(m_t, m_options));
    // This number is printed behind the customer's address, where the header tests look for it.
    m_t->db().exec("UPDATE Customer SET CNIC = '35202-1' WHERE AccNo = 101");
    Options &o = Settings::live().options;
    o.printerKind = Options::PrinterKind::Thermal;
    o.thermalStyle = 1;
}

void TstThermalPrint::cleanup()
{
    closeLayoutShop(m_t, m_options);
}

void TstThermalPrint::footerSums_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("style 1") << 1;
    QTest::newRow("style 2") << 2;
    QTest::newRow("style 3") << 3;
}

// The footer prints its sums rounded to whole units, and the three styles differ only in whether
// the discount is shown. Each sum can be followed from receiptLines().
void TstThermalPrint::footerSums()
{
    QFETCH(int, style);
    saveInvoice(m_t->db(), 57, receiptLines());
    const RenderedReport r = rendered(PageLayouts::prepareThermal(m_t->db(), thermalCall(57, style)));
    QCOMPARE(r.textOf("Label9"), QString("1500"));
    // The tax of 14.25 is rounded to a whole unit but still printed with two decimals.
    QCOMPARE(r.textOf("Label46"), QString("14.00"));
    // The exact sum is 1439.05, which prints as 1439.00.
    QCOMPARE(r.textOf("Label47"), QString("1439.00")); // 1424.80 + 14.25
    QCOMPARE(r.textOf("CountItems"), QString("2"));
    // The two quantities of 10; the bonus of 2 is not counted.
    QCOMPARE(r.textOf("SumQty"), QString("20"));
    QCOMPARE(r.textOf("SumNet1"), QString("1,425"));
    QCOMPARE(r.textOf("SumNet2"), QString("1,425"));
    QCOMPARE(r.textOf("Label1"), QString(".00"));
    // Style 3 has no discount in its footer, just as its lines have none. The other two print
    // 75.60 as 76.
    if (style == 3)
        QVERIFY(!drawn(r, "Label8"));
    else
        QCOMPARE(r.textOf("Label8"), QString("76"));

    // Thousands in the net sums; an invoice saved without advance-tax
    // values prints with none.
    saveInvoice(m_t->db(), 58, {{1, "A1", "Soap Bar", 1, 0, 45678.6, 0, 0, 0, 45678.6}});
    // A missing tax must count as 0. In SQL a sum with NULL is itself NULL, yet the grand total
    // has to stay 45678.60, printed as 45679.00.
    m_t->db().exec("UPDATE Invoice SET AdvTx = NULL WHERE InvNo = 58");
    const RenderedReport big = rendered(PageLayouts::prepareThermal(m_t->db(), thermalCall(58, style)));
    QCOMPARE(big.textOf("SumNet1"), QString("45,679"));
    QCOMPARE(big.textOf("SumNet2"), QString("45,679"));
    QCOMPARE(big.textOf("Label13"), QString(".00"));
    QCOMPARE(big.textOf("Label46"), QString("0.00"));
    QCOMPARE(big.textOf("Label47"), QString("45679.00"));
}

void TstThermalPrint::discountCellOfEachStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("layout");
    // Name, price, quantity, net and discount, in each layout's places.
    QTest::newRow("style 1: a number") << 1 << QStringList{"SOAP BAR|100.04|10|950.38|5", "BALL PEN|0.00|5|0.00|0"}
                                       << "rptInvTherm1";
    // A discount of 0 leaves a blank cell in this style, not "0%".
    QTest::newRow("style 2: a percentage text")
        << 2 << QStringList{"SOAP BAR|100.04|10|950.38|5%", "BALL PEN|0.00|5|0.00| "} << "rptInvTherm2";
    // The discount cell is missing altogether, so each line has four parts instead of five.
    QTest::newRow("style 3: not printed") << 3 << QStringList{"SOAP BAR|100.04|10|950.38", "BALL PEN|0.00|5|0.00"}
                                          << "rptInvThermShort";
}

void TstThermalPrint::discountCellOfEachStyle()
{
    QFETCH(int, style);
    QFETCH(QStringList, lines);
    QFETCH(QString, layout);
    // The second line has neither price nor discount, which shows how each style prints zero. The
    // first has a bonus of 2 that must not raise its printed quantity of 10.
    saveInvoice(m_t->db(), 57,
                {{1, "A1", "Soap Bar", 10, 2, 100.04, 5, 0, 10, 950.38}, {2, "B2", "Ball Pen", 5, 0, 0, 0, 0, 0, 0}});
    const RenderedReport r = rendered(PageLayouts::prepareThermal(m_t->db(), thermalCall(57, style)));
    QCOMPARE(r.name, layout);
    QCOMPARE(detailLines(r), lines);
}

// Renders style 2 with heading and warranty, then style 1 with both switched off, and compares the
// two. The first report is complete before the options change, so it can still serve for the
// comparison.
void TstThermalPrint::headerWarrantyAndHeading()
{
    saveInvoice(m_t->db(), 57, receiptLines());
    const RenderedReport r = rendered(PageLayouts::prepareThermal(m_t->db(), thermalCall(57, 2)));
    QCOMPARE(r.textOf("Lbcomp"), QString("VELLORAN TRADERS"));
    QCOMPARE(r.textOf("Label3"), QString("I N V O I C E"));
    QCOMPARE(r.textOf("Label7"), QString("101/ Ahmad Traders"));
    QCOMPARE(r.textOf("Label25"), QString("Main Road,   (CNIC:35202-1)"));
    QCOMPARE(r.textOf("Label14"), QString("57"));
    QCOMPARE(r.textOf("Label15"), QString("05- Mar - 2024"));
    QCOMPARE(r.textOf("Label16"), QString("10:15:00"));
    // Two blocks with an empty line between them; the second keeps its own line break as stored.
    QCOMPARE(r.textOf("LbWR"), QString("Goods once sold are not taken back. Warranty as given by the maker. "
                                       "Keep this invoice for claims. E. & O.E.\n\n"
                                       "Claims within 7 days.\r\nNo claim on broken seals."));
    QVERIFY(drawn(r, "LbWH"));

    Settings::live().options.warranty = Options::Warranty::None;
    Settings::live().options.printSalePointName = false;
    const RenderedReport plain = rendered(PageLayouts::prepareThermal(m_t->db(), thermalCall(57, 1)));
    // Switched-off items must be absent, not drawn with empty text.
    for (const char *name : {"LbWR", "LbWH", "Line1", "Lbcomp", "lbadd", "LbTel", "Label16"})
        QVERIFY2(!drawn(plain, name), name);
    // The title keeps its place.
    QCOMPARE(plain.itemsNamed("Label3").first().rect.y(), r.itemsNamed("Label3").first().rect.y());
    // Nothing under the totals: the receipt ends after "G. Total:".
    const DrawnItem grand = plain.itemsNamed("Label47").first();
    // The page may reach at most 500 twips, about 9 mm, below the grand total. Space still held
    // for the hidden warranty would make it longer.
    QVERIFY(plain.pageSize.height() < grand.rect.bottom() + 500);
}

// A return has a negative number and keeps its quantities in fields apart from the sold ones, so
// the receipt must pick the right pair.
void TstThermalPrint::returnInvoicePrintsWhatWasReturned()
{
    // The sold quantities are 0; the returned 5 and 3 follow the net.
    saveInvoice(m_t->db(), -4, {{1, "A1", "Soap Bar", 0, 0, 20, 10, 0, 0.9, 99, 5, 1},
                                {2, "B2", "Ball Pen", 0, 0, 5, 0, 0, 0, 15, 3, 0}});
    const RenderedReport r = rendered(PageLayouts::prepareThermal(m_t->db(), thermalCall(-4, 1)));
    QCOMPARE(r.textOf("Label3"), QString("RETURN INVOICE"));
    QCOMPARE(r.textOf("Label14"), QString("-4"));
    QCOMPARE(detailLines(r), QStringList({"SOAP BAR|20.00|5|99.00|10", "BALL PEN|5.00|3|15.00|0"}));
    QCOMPARE(r.textOf("Label9"), QString("115")); // 20 x 5 + 5 x 3
    // 10 % of 20 x 5; the second line has no discount.
    QCOMPARE(r.textOf("Label8"), QString("10"));
    // 5 + 3. The 1 behind the returned 5 is not counted.
    QCOMPARE(r.textOf("SumQty"), QString("8"));
    // The return's G. Total as the ledger holds it, to the cent: 114 + 0.90.
    QCOMPARE(r.textOf("Label47"), QString("114.90"));
}

void TstThermalPrint::balanceAndNote_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("show");
    // Three styles, each with the balance hidden and shown, make six rows.
    for (int style : {1, 2, 3})
        for (bool show : {false, true})
            QTest::addRow("style %d, balance %s", style, show ? "shown" : "hidden") << style << show;
}

// The balance block comes and goes as a whole, and the note below it has to move along without
// leaving a gap or covering anything.
void TstThermalPrint::balanceAndNote()
{
    QFETCH(int, style);
    QFETCH(bool, show);
    saveInvoice(m_t->db(), 57, receiptLines());
    PrintLayouts::Call c = thermalCall(57, style);
    c.showBalance = show;
    // These amounts come with the call, not from the saved invoice: 100 + 50 - 30 leaves the
    // 120.00 expected in Label36.
    c.prevBalance = 100;
    c.docTotal = 50;
    c.received = 30;
    const RenderedReport r = rendered(PageLayouts::prepareThermal(m_t->db(), c));
    const QStringList balance = {"Label29", "Label30", "Label33", "Label34", "Label35", "Label36", "Line2", "Line3"};
    // All eight items, the two rules included, must agree with the flag.
    for (const QString &name : balance)
        QCOMPARE(drawn(r, name), show);
    if (show) {
        QCOMPARE(r.textOf("Label29"), QString("100.00"));
        QCOMPARE(r.textOf("Label34"), QString("30.00"));
        QCOMPARE(r.textOf("Label36"), QString("120.00"));
        // Previous, received and net amounts have colours of their own here; the next test shows
        // them turned to black.
        QCOMPARE(r.itemsNamed("Label30").first().foreColor, ThermalLayouts::kPrevious);
        QCOMPARE(r.itemsNamed("Label34").first().foreColor, ThermalLayouts::kReceived);
        QCOMPARE(r.itemsNamed("Label36").first().foreColor, ThermalLayouts::kNet);
    }
    // The note block starts below the last line above it and overprints
    // none of the footer's other items.
    const DrawnItem note = r.itemsNamed("LbWH").first();
    const DrawnItem text = r.itemsNamed("LbWR").first();
    // The last line above the note is the net balance when that is shown, otherwise the grand
    // total.
    const DrawnItem above = r.itemsNamed(show ? "Label36" : "Label47").first();
    QVERIFY(note.rect.top() > above.rect.bottom());
    // At most 200 twips, about 3.5 mm, so the note really moved up when the balance is hidden.
    QVERIFY(note.rect.top() - above.rect.bottom() < 200);
    // The footer ends the report, so its items are looked for on the last page. The note's own two
    // items are left out, since each would overlap itself.
    for (const DrawnItem &d : r.pages.last())
        if (d.band == BandKind::ReportFooter && d.kind == DrawnItem::Kind::Text && d.name != "LbWH" && d.name != "LbWR")
            QVERIFY2(!overlaps(d, note) && !overlaps(d, text), qPrintable(d.name));
    // The roll must be long enough for the whole note, or its end would be cut off.
    QVERIFY(r.pageSize.height() >= text.rect.bottom());
}

void TstThermalPrint::balanceLinesPrintBlackOnOneColour()
{
    saveInvoice(m_t->db(), 57, receiptLines());
    PrintLayouts::Call c = thermalCall(57, 1);
    c.showBalance = true;
    // inBlack() gives the report as a printer with one colour needs it, where coloured text would
    // otherwise come out pale or not at all.
    const RenderedReport r = rendered(PageLayouts::prepareThermal(m_t->db(), c)).inBlack();
    for (const char *name : {"Label29", "Label30", "Label33", "Label34", "Label35", "Label36"})
        QCOMPARE(r.itemsNamed(name).first().foreColor, QColor(Qt::black));
    // White stays white: the hidden serial of the monogram layout.
    saveInvoice(m_t->db(), 60, threeSavedLines());
    // White text on white paper is how this layout hides an item. Turned to black, it would appear
    // on the invoice.
    const RenderedReport m = rendered(PageLayouts::prepareMonogram(m_t->db(), invoiceCall(60))).inBlack();
    QCOMPARE(m.itemsNamed("Field1").first().foreColor, QColor(Qt::white));
}

void TstThermalPrint::grownTextsPushWhatLiesBelow_data()
{
    QTest::addColumn<int>("style"); // thermal 2, 3; 0: the monogram layout
    QTest::newRow("thermal 2, long address") << 2;
    QTest::newRow("thermal 3, long address") << 3;
    QTest::newRow("monogram, two-line note") << 0;
}

// Texts that wrap grow downwards, so what lies below has to move. The test makes one text grow and
// then looks for texts drawn over each other on each page.
void TstThermalPrint::grownTextsPushWhatLiesBelow()
{
    QFETCH(int, style);
    saveInvoice(m_t->db(), 57, receiptLines());
    // A 40-character address with the customer's identity number wraps.
    m_t->db().exec("UPDATE InvPar SET Address = 'Shop 14, Hall Road Electronics Market, L' WHERE InvNo = 57");
    // The long number adds to the address line, so that the text has to wrap in the narrow column.
    m_t->db().exec("UPDATE Customer SET CNIC = '35202-1234567-1' WHERE AccNo = 101");
    const RenderedReport r = style == 0 ? rendered(PageLayouts::prepareMonogram(m_t->db(), invoiceCall(57)))
                                        : rendered(PageLayouts::prepareThermal(m_t->db(), thermalCall(57, style)));
    // Confirms that the text meant to grow is really there; without it the overlap check below
    // could pass for nothing.
    if (style == 0)
        QVERIFY(r.textOf("Label34").contains("\n"));
    else
        QVERIFY(r.textOf("Label25").contains("CNIC"));
    for (const QList<DrawnItem> &page : r.pages) {
        QList<DrawnItem> texts;
        for (const DrawnItem &d : page)
            if (d.kind == DrawnItem::Kind::Text && !d.text.trimmed().isEmpty())
                texts << d;
        // A wrapping text against every other: boxes that merely touch
        // (a few twips of a design) are not texts over texts.
        for (const DrawnItem &a : texts)
            for (const DrawnItem &b : texts) {
                // An item is not compared with itself, and a pair counts only when its first item
                // wraps, since the others do not grow.
                if (&a == &b || !a.wrap)
                    continue;
                const QRect both = a.rect.intersected(b.rect);
                // A pair fails only if the shared area is wider than 60 and higher than 5 twips.
                // An overlap of 200 by 4 passes, one of 200 by 6 does not.
                QVERIFY2(both.width() <= 60 || both.height() <= 5,
                         qPrintable(a.name + " over " + b.name + ": " + a.text + " / " + b.text));
            }
    }
}

// A roll has no fixed page length, so each receipt must come out as one page whose height follows
// its content.
void TstThermalPrint::rollAboutSeventyMillimetres()
{
    saveInvoice(m_t->db(), 57, receiptLines());
    for (int style : {1, 2, 3}) {
        const Prepared p = PageLayouts::prepareThermal(m_t->db(), thermalCall(57, style));
        QVERIFY(p.layout.page.roll);
        const RenderedReport r = rendered(p);
        QCOMPARE(r.pageCount(), 1);
        // Both widths are about 70 mm: 3990 / 1440 x 25.4 is 70.4, and 3996 gives 70.5.
        QCOMPARE(r.pageSize.width(), style == 1 ? 3990.0 : 3996.0);
        // As long as its content.
        QVERIFY(r.pageSize.height() > 5000 && r.pageSize.height() < 9000);
    }
    // The PDF of a receipt is one page about 70 mm wide.
    const QString pdf = m_t->home() + "/receipt.pdf";
    const Prepared p = PageLayouts::prepareThermal(m_t->db(), thermalCall(57, 1));
    const RenderedReport r = ReportOutput::writePdf(p.layout, p.data, pdf, Clock::today());
    QVERIFY(QFile::exists(pdf));
    // Converts twips to millimetres; 3990 gives 70.38, well inside the tolerance of 0.1.
    QVERIFY(qAbs(r.pageSize.width() / 1440.0 * 25.4 - 70.4) < 0.1);
}

// Prints an invoice that exists only in the call. Lines, number and totals must come from there,
// the customer's name and address from the database, and nothing may be written.
void TstThermalPrint::unsavedInvoiceReceipt()
{
    // A row under the same workstation tag, as if left by another window. If the receipt read this
    // table, "Other Window" would show up among its lines.
    m_t->db().exec("INSERT INTO LastInv (CompN, SN, AccNo, Code, Name, Stock, Bon, STP, Net, AdvTx) "
                   "VALUES (?, 0, 101, 'Z9', 'Other Window', 9, 0, 9, 81, 5)",
                   {Workstation::tag()});
    // Taken after the insert, so the comparison at the end covers this row too.
    const Rows before = m_t->db().rows("SELECT * FROM LastInv");
    InvoiceToPrint inv;
    inv.invNo = 88;
    inv.accNo = "101";
    inv.date = QDate(2024, 1, 2); // the receipt shows today instead
    PrintLine a = printLine("A1", "Soap Bar", 10, 2, 10, 0, 0, 12, "");
    a.advTx = 1;
    PrintLine b = printLine("B2", "Ball Pen", 5, 0, 10.1, 0, 0, 11, "");
    b.advTx = 0.6;
    inv.lines = {a, b};
    PrintLayouts::Call c;
    c.routine = Routine::UnsavedThermal;
    c.docNo = 88;
    c.customerCode = 101;
    c.invoice = inv;
    const RenderedReport r = rendered(PageLayouts::prepareLastInvTherm(m_t->db(), c));
    QCOMPARE(r.name, QString("rptInvThermUS"));
    // Quantities without the bonus.
    QCOMPARE(detailLines(r), QStringList({"SOAP BAR|10.00|10|100.00|0", "BALL PEN|10.10|5|50.50|0"}));
    QCOMPARE(r.textOf("Label46"), QString("2.00"));   // 1.60
    QCOMPARE(r.textOf("Label47"), QString("152.00")); // 150.50 + 1.60
    // The half goes up here; rounding to the even unit would print 150.
    QCOMPARE(r.textOf("Label9"), QString("151"));     // 150.50
    QCOMPARE(r.textOf("Label8"), QString("0"));
    // The fixed clock's day, not the 2 January of the invoice.
    QCOMPARE(r.textOf("Label15"), QString("09- Mar - 2024"));
    QCOMPARE(r.textOf("Label14"), QString("88"));
    QCOMPARE(r.textOf("Label7"), QString("101/ Ahmad Traders"));
    QCOMPARE(r.textOf("Label25"), QString(" Main Road ,   (CNIC:35202-1)"));
    // Neither the balance block nor the warranty belongs on this receipt.
    for (const char *name : {"Label29", "Label36", "LbWR", "LbWH"})
        QVERIFY2(!drawn(r, name), name);
    QCOMPARE(m_t->db().rows("SELECT * FROM LastInv"), before);
}

// Covers a saved purchase card, a purchase return and a card not yet saved. Unlike the invoice
// receipts, these count the bonus in the printed quantity.
void TstThermalPrint::cardReceipts()
{
    saveCardAndReturn(m_t->db());
    // This supplier is stored without an address, and the receipt must manage without one and
    // leave the record as it is.
    m_t->db().exec("INSERT INTO Topay (AccNo, Name) VALUES (13, 'No Address Co')");
    m_t->db().exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (8, '2024-03-01', 13)");
    m_t->db().exec("INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Stock, Bonus, TP, Disc, Stax, AdvTx, Total) "
                   "VALUES (8, 1, 'A1', 'Soap Bar', 10, 2, 45.5, 2.5, 0, 1.1, 443.63)");
    // Read after the setup, so any later difference must come from the printing.
    const Rows suppliers = m_t->db().rows("SELECT * FROM Topay ORDER BY AccNo");

    const RenderedReport card
        = rendered(PageLayouts::prepareCardTherm(m_t->db(), PageLayouts::cardPrint(8, 3, true, false)));
    QCOMPARE(card.name, QString("rptPurchTherm1"));
    QCOMPARE(card.textOf("Label3"), QString("PURCHASE"));
    QCOMPARE(card.textOf("Label7"), QString("13/No Address Co"));
    // A null and an empty QString compare equal, so this accepts either as "no address".
    QCOMPARE(card.textOf("Label25"), QString());
    QCOMPARE(card.textOf("Label14"), QString("8"));
    QCOMPARE(card.textOf("Label15"), QString("01- Mar - 2024"));
    // Price, quantity with bonus, discount "0.0", net.
    QCOMPARE(detailLines(card), QStringList({"SOAP BAR|45.50|12|2.5|443.63"}));
    QCOMPARE(card.textOf("Label9"), QString("0.00"));
    QCOMPARE(card.textOf("Label8"), QString("0.00"));
    // 10 in stock plus the bonus of 2.
    QCOMPARE(card.textOf("SumQty"), QString("12"));
    QCOMPARE(card.textOf("SumNet1"), QString("444"));
    QCOMPARE(card.textOf("SumAdvTx"), QString("1"));
    // 443.63 + 1.10 = 444.73, rounded to whole units.
    QCOMPARE(card.textOf("SumNetAdv"), QString("445"));

    const RenderedReport ret
        = rendered(PageLayouts::prepareCardTherm(m_t->db(), PageLayouts::cardPrint(7, 4, true, true)));
    QCOMPARE(ret.textOf("Label3"), QString("PURCH. RETURN"));
    QCOMPARE(ret.textOf("Label7"), QString("12/Hilal Foods"));
    QCOMPARE(ret.textOf("Label25"), QString("Site Area"));
    QCOMPARE(ret.textOf("Label15"), QString("28- Feb - 2024"));
    QCOMPARE(detailLines(ret), QStringList({"SOAP BAR|20.00|7|5.0|120.60", "BALL PEN|4.00|20|10.0|82.25"}));
    QCOMPARE(ret.textOf("CountItems"), QString("2"));

    // A card not saved yet: its screen's supplier, number and lines, today.
    AskingScreen screen;
    // Nothing was stored for this card, so supplier, number and lines can only come from the
    // screen and the call.
    screen.supplierCode = "12";
    screen.supplierName = "Hilal Foods";
    CardLineToPrint l;
    l.name = "Ball Pen";
    l.stock = 4;
    l.bon = 1;
    l.tp = 3.75;
    l.stp = 5;
    l.disc = 0;
    l.net = 15;
    screen.cardLines = {l};
    const RenderedReport unsaved =
        rendered(PageLayouts::prepareCardTherm(m_t->db(), PageLayouts::cardPrint(31, 3, false, false, screen, true)));
    QCOMPARE(unsaved.textOf("Label7"), QString("12/Hilal Foods"));
    QCOMPARE(unsaved.textOf("Label14"), QString("31"));
    QCOMPARE(unsaved.textOf("Label15"), QString("09- Mar - 2024"));
    // 4 plus a bonus of 1 prints as 5; the price shown is tp (3.75), not stp (5).
    QCOMPARE(detailLines(unsaved), QStringList({"BALL PEN|3.75|5|0.0|15.00"}));

    // Nothing written: a supplier without an address keeps none.
    QCOMPARE(m_t->db().rows("SELECT * FROM Topay ORDER BY AccNo"), suppliers);
}

// Takes the full way through InvoicePrint::prt(), which has to choose the layout by style and by
// whether the invoice is saved.
void TstThermalPrint::invoicePrintReachesEachReceiptAndWritesNothing()
{
    saveInvoice(m_t->db(), 57, threeSavedLines());
    // Needed before prt() is called: the installed routines are what it hands the invoice to, as
    // the outcome LayoutCalled confirms.
    PageLayouts::install();
    LayoutPresenter::setTestPrinter(QSizeF(4535, 16838)); // an 80 mm roll
    Options &o = Settings::live().options;
    o.printDirectly = true;
    // A digest of the whole database file notices a write to any table, not just to those a query
    // would look at.
    const QByteArray before = fileDigest(m_t->file());
    ScriptedDialogs dialogs;
    QStringList printed;
    // The saved invoice goes first, then the unsaved one. The order matters for the list of names
    // below: three different layouts, then the unsaved receipt for all three styles.
    for (bool saved : {true, false})
        for (int style : {1, 2, 3}) {
            o.thermalStyle = style;
            InvoiceToPrint inv = threeLines();
            inv.saved = saved;
            QCOMPARE(InvoicePrint::prt(m_t->db(), inv).outcome, InvoicePrint::Outcome::LayoutCalled);
        }
    for (const RenderedReport &r : LayoutPresenter::testPrints())
        printed << r.name;
    QCOMPARE(printed, QStringList({"rptInvTherm1", "rptInvTherm2", "rptInvThermShort", "rptInvThermUS",
                                   "rptInvThermUS", "rptInvThermUS"}));
    // With direct printing on, a successful print asks and reports nothing.
    QVERIFY(dialogs.shown().isEmpty());
    // The window's balance on an account customer's receipt.
    QCOMPARE(LayoutPresenter::testPrints().first().textOf("Label36"), QString("1752.00"));
    QCOMPARE(fileDigest(m_t->file()), before);
}

// Makes each of the four print routines fail once. Each must show one critical message and print
// nothing.
void TstThermalPrint::failures()
{
    saveInvoice(m_t->db(), 57, receiptLines());
    // 3200 twips are about 56 mm, too narrow for the receipt of 3990.
    LayoutPresenter::setTestPrinter(QSizeF(3200, 16838)); // a 56 mm roll
    Settings::live().options.printDirectly = true;
    ScriptedDialogs dialogs;
    PageLayouts::printInvTherm1(m_t->db(), thermalCall(57, 1));
    QCOMPARE(dialogs.last().title, QString("Printer Page !!"));
    PageLayouts::printInvThermRpt(m_t->db(), thermalCall(999, 2));
    QCOMPARE(dialogs.last().text, QString("There is no saved invoice number 999."));
    QCOMPARE(dialogs.last().title, QString("Print Error"));
    // The call holds no lines and names a customer who is not in the shop; the message must be
    // about that customer.
    PrintLayouts::Call c;
    c.docNo = 88;
    c.customerCode = 404;
    PageLayouts::printLastInvTherm(m_t->db(), c);
    QCOMPARE(dialogs.last().text, QString("There is no customer number 404."));
    PageLayouts::printCardTherm(m_t->db(), PageLayouts::cardPrint(999, 3, true, false));
    QCOMPARE(dialogs.last().text, QString("There is no saved purchase card number 999."));
    // One dialog for each failed call, so no routine reports twice or stays silent.
    QCOMPARE(dialogs.shown().size(), 4);
    for (const auto &shown : dialogs.shown())
        QCOMPARE(shown.icon, Dialogs::Icon::Critical);
    // A failure must come before any output, so not even a partial receipt reaches the printer.
    QVERIFY(LayoutPresenter::testPrints().isEmpty());
}

CNORDA_TEST_MAIN(TstThermalPrint)
#include "tst_thermalprint.moc"
