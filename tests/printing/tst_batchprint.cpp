/*
 * Checks two page layouts, batch-expiry (rptInvExp) and monogram (rptInvDist), against a small
 * shop opened afresh around each test. Most tests save documents, build a call, pass it to
 * PageLayouts::prepareBatch or prepareMonogram, render the result and compare label texts and
 * joined detail rows with figures worked out by hand. The last two tests go further and run the
 * real print path with a test printer and scripted dialogs. Settings::live() is shared state that
 * the layouts read when they prepare a page, so a test sets its options before the prepare or
 * print call.
 */
#include "PageFixture.h"

#include "platform/Paths.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "platform/widgets/ReportViewer.h"
#include "printing/InvoicePrint.h"
#include "printing/LayoutPresenter.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
using Prepared = PageLayouts::Prepared;

namespace {

// Who besides the owner can write the picture files, or Elsewhere for links that lead out of the
// folder. The enum is unscoped so that its values convert to and from the int column of the test
// data without a registered metatype.
enum Writers { Owner, Group, Anyone, Elsewhere };

// The folder itself is writable by its owner alone, so in the picture rows the outcome turns on
// the files and not on the folder they lie in.
const QFileDevice::Permissions kOwnerFolder = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
    | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;

// A purchase-card line as its entry screen holds it.
CardLineToPrint cardLine(int sn, const QString &name, double stock, double bon, double tp, double disc, double stax,
                         double adv, double net, const QString &batch, const QString &expiry)
{
    // Fields are set by name, so the argument order above need not follow the order of the struct.
    // Expiry is the text typed on the screen, such as "Mar-2026", not a date.
    CardLineToPrint l;
    l.sn = sn;
    l.name = name;
    l.stock = stock;
    l.bon = bon;
    l.tp = tp;
    l.disc = disc;
    l.stax = stax;
    l.advTx = adv;
    l.net = net;
    l.batch = batch;
    l.expiry = expiry;
    return l;
}

} // namespace

// QtTest runs each private slot as a test, pairs it with the slot of the same name ending in
// _data, and calls init and cleanup around each data row as well as around each plain test. A
// change made to the shop or the options in one row therefore has its own opening and closing.
class TstBatchPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saleWithBatchAndExpiry();
    void footerWholeUnits_data();
    void footerWholeUnits();
    void returnsKeepTheirTitleAndQuantities();
    void purchaseReturnReadsItsOwnRows();
    void unsavedCardPrintsItsScreenLines();
    void balanceBlock();
    void monogramSale();
    void monogramNoteAndPictures_data();
    void monogramNoteAndPictures();
    void printedThroughTheInvoicePrintWithoutWriting();
    void failures_data();
    void failures();

private:
    // Filled through openLayoutShop in init; the tests use it without a null check because a
    // failed init stops the test from running.
    std::unique_ptr<TestDb> m_t;
    // Handed to openLayoutShop before and closeLayoutShop after each test, while the tests
    // themselves change Settings::live().options directly.
    Options m_options;
};

void TstBatchPrint::init()
{
    // QtTest skips the test function when init fails, so this check keeps a half-opened shop from
    // being used.
    QVERIFY(openLayoutShop(m_t, m_options));
}

void TstBatchPrint::cleanup()
{
    closeLayoutShop(m_t, m_options);
}

void TstBatchPrint::saleWithBatchAndExpiry()
{
    saveInvoice(m_t->db(), 57, threeSavedLines());
    m_t->db().exec("UPDATE Invoice SET Expiry = '2026-03-15' WHERE Nbr = 1");
    const RenderedReport r = rendered(PageLayouts::prepareBatch(m_t->db(), invoiceCall(57)));
    QCOMPARE(r.name, QString("rptInvExp"));
    // Serial, name, quantity, bonus, batch, expiry "MMM-yy", price, sales
    // tax, discount (5, not 5.00%), advance tax, net.
    QCOMPARE(detailLines(r), QStringList({"1|SOAP BAR|10|2|B-01|Mar-26|25.50|1.2|0|2.6|267.00",
                                          "2|BALL PEN|100|0|||5.00|0|10|4.5|450.00",
                                          "3|VITAMIN C TABS|3|1|||150.00|2.5|5|4.4|435.00"}));
    QCOMPARE(r.textOf("Label18"), QString("S A L E    I N V O I C E"));
    QCOMPARE(r.textOf("Label24"), QString("101"));
    QCOMPARE(r.textOf("Label25"), QString("Ahmad Traders,   (CNIC:)"));
    QCOMPARE(r.textOf("Label28"), QString("0003  Imran Khan"));
    QCOMPARE(r.textOf("Label22"), QString("05- Mar - 2024"));
    // Units count bonus pieces too: 10 + 2, 100 + 0 and 3 + 1 make 116.
    QCOMPARE(r.textOf("Label20"), QString("Units : 116"));
    // The footer rounds halves up to whole units. Sales tax is 10 x 1.20 + 3 x 2.50 = 19.50,
    // printed 20.00; the discount of 72.50 becomes 73.00, where rounding to even would give 72.00.
    QCOMPARE(r.textOf("Label35"), QString("20.00")); // sales tax 19.50
    QCOMPARE(r.textOf("Label30"), QString("73.00")); // discount value 72.50
    QCOMPARE(r.textOf("Label31"), QString("1152.00"));
    QCOMPARE(r.textOf("Label43"), QString("12.00")); // advance tax 11.50
    // Net and advance tax are added unrounded: 1152.00 + 11.50 = 1163.50, printed 1164.00.
    QCOMPARE(r.textOf("Label44"), QString("1164.00"));
    // The warranty at the foot of the page.
    QCOMPARE(r.itemsNamed("Label32").first().band, BandKind::PageFooter);
    QCOMPARE(r.textOf("Label34"), QString("Claims within 7 days.\r\nNo claim on broken seals."));
}

void TstBatchPrint::footerWholeUnits_data()
{
    // Each row is one invoice line whose net and advance tax go straight into the footer, with the
    // texts expected for the net total and the grand total.
    QTest::addColumn<double>("net");
    QTest::addColumn<double>("adv");
    QTest::addColumn<QString>("netText");
    QTest::addColumn<QString>("grandText");
    QTest::newRow("987.60") << 987.6 << 0.0 << "988.00" << "988.00";
    QTest::newRow("987.40") << 987.4 << 0.0 << "987.00" << "987.00";
    // 987.40 + 0.20 = 987.60 gives 988.00. Rounding the parts first would give 987 + 0 = 987.00,
    // so this row fixes the order of the two steps.
    QTest::newRow("grand total adds before rounding") << 987.4 << 0.2 << "987.00" << "988.00";
}

void TstBatchPrint::footerWholeUnits()
{
    QFETCH(double, net);
    QFETCH(double, adv);
    QFETCH(QString, netText);
    QFETCH(QString, grandText);
    // Two pieces at half the net, with no discount or sales tax, keep quantity x price equal to
    // the net.
    saveInvoice(m_t->db(), 60, {{1, "A1", "Soap Bar", 2, 0, net / 2, 0, 0, adv, net}});
    const RenderedReport r = rendered(PageLayouts::prepareBatch(m_t->db(), invoiceCall(60)));
    QCOMPARE(r.textOf("Label31"), netText);
    QCOMPARE(r.textOf("Label44"), grandText);
}

void TstBatchPrint::returnsKeepTheirTitleAndQuantities()
{
    // In a return the sold quantity and bonus are 0 and the returned ones are the last two values,
    // here 5 and 1. The stored net of 99 is deliberately not the 100 that 5 x 20 less 10% plus 10
    // tax would give, so the 99.00 below shows that the net is read from the row and not worked
    // out again.
    saveInvoice(m_t->db(), -4, {{1, "A1", "Soap Bar", 0, 0, 20, 10, 2, 0.9, 99, 5, 1},
                                {2, "B2", "Ball Pen", 0, 0, 5, 0, 0, 0, 15, 3, 0}});
    const RenderedReport b = rendered(PageLayouts::prepareBatch(m_t->db(), invoiceCall(-4, true)));
    QCOMPARE(b.textOf("Label18"), QString("RETURN INVOICE"));
    QCOMPARE(detailLines(b),
             QStringList({"1|SOAP BAR|5|1|||20.00|2|10|0.9|99.00", "2|BALL PEN|3|0|||5.00|0|0|0|15.00"}));
    // 5 + 1 returned of the first item and 3 + 0 of the second make 9.
    QCOMPARE(b.textOf("Label20"), QString("Units : 9"));
    // Bonus pieces carry no sales tax: with the one bonus piece counted the figure would be 12.00.
    QCOMPARE(b.textOf("Label35"), QString("10.00")); // 2 x 5 returned
    QCOMPARE(b.textOf("Label30"), QString("10.00")); // 20 x 5 x 10%
    QCOMPARE(b.textOf("Label31"), QString("114.00"));

    const RenderedReport m = rendered(PageLayouts::prepareMonogram(m_t->db(), invoiceCall(-4, true)));
    QCOMPARE(m.textOf("Label18"), QString("RETURN INVOICE"));
    QCOMPARE(detailLines(m), QStringList({"1|5|1|SOAP BAR||20.00|2.00|10.00%|99.00|10.00|0.90",
                                          "2|3|0|BALL PEN||5.00|0.00|0.00%|15.00|0.00|0.00"}));
    // Sales tax on the returned quantity, not on the sold one (0).
    QCOMPARE(m.textOf("Label35"), QString("10.00"));
    QCOMPARE(m.textOf("Label30"), QString("10.00"));
    // The monogram footer keeps two decimals here: 99 + 15 + 0.90 advance tax.
    QCOMPARE(m.textOf("SumNetAdv"), QString("114.90"));
}

void TstBatchPrint::purchaseReturnReadsItsOwnRows()
{
    // Card 7 and return 7 both exist after this call, so the number alone cannot tell them apart;
    // the flag passed to cardCall picks the rows.
    saveCardAndReturn(m_t->db());
    m_t->db().exec("UPDATE StockReturn SET Exp_Date = '2025-11-30' WHERE Sno = 1");
    const RenderedReport r = rendered(PageLayouts::prepareBatch(m_t->db(), cardCall(7, true)));
    QCOMPARE(r.textOf("Label18"), QString("PURCHASE RETURN"));
    QCOMPARE(r.textOf("Label2"), QString("Code:"));
    QCOMPARE(r.textOf("Label24"), QString("12"));
    QCOMPARE(r.textOf("Label25"), QString("Hilal Foods"));
    QCOMPARE(r.textOf("Label1"), QString("Card:"));
    QCOMPARE(r.textOf("Label22"), QString("28- Feb - 2024"));
    QCOMPARE(detailLines(r), QStringList({"1|SOAP BAR|6|1|B-01|Nov-25|20.00|1|5|0.6|120.60",
                                          "2|BALL PEN|20|0|||4.00|0.5|10|1.25|82.25"}));
    // Pieces and bonus together: 6 + 1 + 20 + 0.
    QCOMPARE(r.textOf("Label20"), QString("Units : 27"));
    // Sales tax is 6 x 1 + 20 x 0.5 = 16; the discount below is 120 x 5% + 80 x 10% = 14.
    QCOMPARE(r.textOf("Label35"), QString("16.00"));
    QCOMPARE(r.textOf("Label30"), QString("14.00"));
    // 120.60 + 82.25 = 202.85 rounds to 203.00. Advance tax 0.60 + 1.25 = 1.85 prints as 2.00, and
    // the unrounded sum of 204.70 as 205.00.
    QCOMPARE(r.textOf("Label31"), QString("203.00"));
    QCOMPARE(r.textOf("Label43"), QString("2.00"));
    QCOMPARE(r.textOf("Label44"), QString("205.00"));
    // No warranty footer on a card, whatever the options say.
    for (const char *name : {"Label29", "Label32", "Label34", "Label45", "Line3"})
        QVERIFY2(!drawn(r, name), name);

    // The card of the same number reads the card's rows.
    const RenderedReport card = rendered(PageLayouts::prepareBatch(m_t->db(), cardCall(7, false)));
    QCOMPARE(card.textOf("Label18"), QString("PURCHASE CARD"));
    QCOMPARE(detailLines(card), QStringList({"1|SOAP BAR|50|5|B-01||20.00|0|0|0|1000.00"}));
    QCOMPARE(card.textOf("Label31"), QString("1000.00"));
}

void TstBatchPrint::unsavedCardPrintsItsScreenLines()
{
    saveCardAndReturn(m_t->db());
    // A leftover row under this workstation's own tag, with another party and item. It must not
    // reach the page, which has to come from the lines carried in the call.
    m_t->db().exec("INSERT INTO ChngStock (CompN, SN, Code, Name, Stock, Bon, TP, Net, Party) "
                   "VALUES (?, 0, 'Z9', 'Old Line', 1, 0, 1, 1, 99)",
                   {Workstation::tag()});
    // Card 31 is not saved, so supplier and lines travel in c.asker; there are no stored rows to
    // read them from.
    PrintLayouts::Call c = cardCall(31, false, false);
    c.asker.supplierCode = "12";
    c.asker.supplierName = "Hilal Foods";
    // Serials start at 0 and print as given. The first net is 18 x 10 = 180, less 10%, plus 10 x 1
    // sales tax = 172; the second is 4 x 4.25 = 17, which brings the total to 189.
    c.asker.cardLines = {cardLine(0, "Soap Bar", 10, 1, 18, 10, 1, 0.5, 172, "B-02", "Mar-2026"),
                         cardLine(1, "Ball Pen", 4, 0, 4.25, 0, 0, 0, 17, "", "")};
    const RenderedReport r = rendered(PageLayouts::prepareBatch(m_t->db(), c));
    QCOMPARE(r.textOf("Label18"), QString("PURCHASE CARD"));
    QCOMPARE(r.textOf("Label24"), QString("12"));
    QCOMPARE(r.textOf("Label25"), QString("Hilal Foods"));
    QCOMPARE(r.textOf("Label6"), QString("31"));
    QCOMPARE(r.textOf("Label22"), QString("09- Mar - 2024"));
    // The cost price the screen holds, and its expiry month.
    QCOMPARE(detailLines(r), QStringList({"0|SOAP BAR|10|1|B-02|Mar-26|18.00|1|10|0.5|172.00",
                                          "1|BALL PEN|4|0|||4.25|0|0|0|17.00"}));
    QCOMPARE(r.textOf("Label30"), QString("18.00")); // 18 x 10 x 10%
    QCOMPARE(r.textOf("Label31"), QString("189.00"));
    QCOMPARE(r.textOf("Label20"), QString("Units : 15"));
}

void TstBatchPrint::balanceBlock()
{
    saveInvoice(m_t->db(), 57, threeSavedLines());
    PrintLayouts::Call c = invoiceCall(57);
    c.showBalance = true;
    c.prevBalance = 100;
    // The balance block uses the call's own figures: 250 is not the 1152.00 of the saved lines, so
    // a block worked out from the rows would fail below.
    c.docTotal = 250;
    c.received = 50;
    const RenderedReport b = rendered(PageLayouts::prepareBatch(m_t->db(), c));
    QCOMPARE(b.textOf("Label36"), QString("100.00"));
    QCOMPARE(b.textOf("Label37"), QString("50.00"));
    // 100 + 250 - 50 = 300. The monogram layout also prints the sum before the payment, 100 + 250
    // = 350, in Label42.
    QCOMPARE(b.textOf("Label38"), QString("300.00"));
    const RenderedReport m = rendered(PageLayouts::prepareMonogram(m_t->db(), c));
    QCOMPARE(m.textOf("Label36"), QString("100.00"));
    QCOMPARE(m.textOf("Label37"), QString("50.00"));
    QCOMPARE(m.textOf("Label21"), QString("Grand Total :"));
    QCOMPARE(m.textOf("Label42"), QString("350.00"));
    QCOMPARE(m.textOf("Label38"), QString("300.00"));

    // The same call with only the flag changed: the amounts are still in it, so the labels must
    // vanish because of the flag and not because the figures are zero.
    c.showBalance = false;
    const RenderedReport hb = rendered(PageLayouts::prepareBatch(m_t->db(), c));
    const RenderedReport hm = rendered(PageLayouts::prepareMonogram(m_t->db(), c));
    for (const char *name : {"Label36", "Label37", "Label38", "Label39", "Label40", "Label41", "Line2"}) {
        QVERIFY2(!drawn(hb, name), name);
        QVERIFY2(!drawn(hm, name), name);
    }
    QVERIFY(!drawn(hm, "Label21"));
    QVERIFY(!drawn(hm, "Label42"));
    // Label42 is a caption in the batch layout and stays when the balance is hidden, but is the
    // grand total figure in the monogram layout. A label name means nothing without its layout.
    QCOMPARE(hb.textOf("Label42"), QString("G. Total:"));
}

void TstBatchPrint::monogramSale()
{
    saveInvoice(m_t->db(), 57, threeSavedLines());
    const RenderedReport r = rendered(PageLayouts::prepareMonogram(m_t->db(), invoiceCall(57)));
    QCOMPARE(r.name, QString("rptInvDist"));
    QCOMPARE(r.textOf("Label18"), QString("INVOICE"));
    QCOMPARE(r.textOf("Lbcomp"), QString("VELLORAN TRADERS"));
    QCOMPARE(r.textOf("Label6"), QString("57"));
    // Serial (white), quantity, bonus, name, batch, price, sales tax,
    // discount as a percentage, net, discount value, advance tax; net plus
    // advance tax is bound but not printed.
    QCOMPARE(detailLines(r), QStringList({"1|10|2|SOAP BAR|B-01|25.50|1.20|0.00%|267.00|0.00|2.60",
                                          "2|100|0|BALL PEN||5.00|0.00|10.00%|450.00|50.00|4.50",
                                          "3|3|1|VITAMIN C TABS||150.00|2.50|5.00%|435.00|22.50|4.40"}));
    QCOMPARE(r.itemsNamed("Field1").first().foreColor, QColor(Qt::white));
    QVERIFY(!drawn(r, "Field12"));
    QCOMPARE(r.textOf("Label19"), QString("Items : 3"));
    QCOMPARE(r.textOf("Label35"), QString("20.00"));
    QCOMPARE(r.textOf("Label30"), QString("73.00"));
    QCOMPARE(r.textOf("Label31"), QString("1152.00"));
    // Unlike the batch footer, which rounds this same figure to 12.00, the monogram footer prints
    // advance tax and the net with advance tax to two decimals.
    QCOMPARE(r.textOf("SumAdvTx"), QString("11.50"));
    QCOMPARE(r.textOf("SumNetAdv"), QString("1163.50"));

    // The title rises when the heading is not printed.
    Settings::live().options.printSalePointName = false;
    // The option is read during prepare, so the page has to be prepared again. The Prepared value
    // is kept because the expected height of the title is measured from its top margin.
    const Prepared p = PageLayouts::prepareMonogram(m_t->db(), invoiceCall(57));
    const RenderedReport raised = rendered(p);
    QCOMPARE(raised.textOf("Lbcomp"), QString());
    QCOMPARE(raised.itemsNamed("Label18").first().rect.y(), int(p.layout.page.margins.top()) + 806);
}

void TstBatchPrint::monogramNoteAndPictures_data()
{
    QTest::addColumn<int>("warranty");
    QTest::addColumn<bool>("pictures");
    QTest::addColumn<int>("writers");       // who else may write the picture files
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("text");      // warranty text; empty: the block is hidden
    QTest::addColumn<bool>("monogram");     // the monogram frame holds the picture
    QTest::addColumn<bool>("signature");
    // The enum values are cast to int because the data column is an int; the test casts them back.
    const int w1 = int(Options::Warranty::Warranty1), w2 = int(Options::Warranty::Warranty2),
              none = int(Options::Warranty::None);
    // This note is printed with Warranty 1 and also with no warranty at all; only Warranty 2
    // replaces it. The warranty text is a separate block made of three lines and a closing text
    // joined by spaces.
    const QString row47 = "Claims within 7 days.\r\nNo claim on broken seals.";
    const QString w1Text = "Goods once sold are not taken back. Warranty as given by the maker. "
                           "Keep this invoice for claims. E. & O.E.";
    QTest::newRow("Warranty 1, pictures") << w1 << true << int(Owner) << row47 << w1Text << true << true;
    QTest::newRow("Warranty 2, pictures") << w2 << true << int(Owner) << "W2 note"
                                          << "W2 line one W2 line two W2 line three W2 closing text" << true << true;
    // The signature belongs to the warranty block and goes with it, though its file is present and
    // acceptable; the monogram does not depend on the warranty.
    QTest::newRow("no warranty: note row 47, no signature")
        << none << true << int(Owner) << row47 << "" << true << false;
    QTest::newRow("no picture files") << w1 << false << int(Owner) << row47 << w1Text << false << false;
    QTest::newRow("pictures others may replace") << w1 << true << int(Anyone) << row47 << w1Text << false << false;
    // A link to a picture outside the folder is not the folder's picture.
    QTest::newRow("links to pictures elsewhere") << w1 << true << int(Elsewhere) << row47 << w1Text << false << false;
    // Group-writable files print when the group is the owner's private one
    // (it bears the owner's name), not when other users share it.
    QTest::newRow("pictures the file's group may replace") << w1 << true << int(Group) << row47 << w1Text << true
                                                           << true;
}

void TstBatchPrint::monogramNoteAndPictures()
{
    QFETCH(int, warranty);
    QFETCH(bool, pictures);
    QFETCH(int, writers);
    QFETCH(QString, note);
    QFETCH(QString, text);
    QFETCH(bool, monogram);
    QFETCH(bool, signature);
    Settings::live().options.warranty = Options::Warranty(warranty);
    const QString folder = Paths::monoFolder();
    // Makes sure the pictures written below land in the test's own home folder.
    QCOMPARE(folder, m_t->home() + "/Mono");
    // Both stay empty for missing pictures and for links. Those rows expect no picture, so the
    // empty paths are never compared.
    QString mono, sign;
    if (pictures) {
        QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther;
        if (writers == Anyone)
            perms |= QFileDevice::WriteOther;
        if (writers == Group)
            perms |= QFileDevice::WriteGroup;
        if (writers == Elsewhere) {
            QDir().mkpath(folder);
            // The targets get owner-only write permission, like the rows that do print, which
            // leaves their place outside the folder as the one reason to refuse them.
            const QString outside = m_t->home() + "/elsewhere";
            QVERIFY(QFile::link(writePicture(outside, "Monogram.jpg", Qt::darkBlue, perms), folder + "/Monogram.jpg"));
            QVERIFY(QFile::link(writePicture(outside, "Sign.jpg", Qt::darkGreen, perms), folder + "/Sign.jpg"));
        } else {
            mono = writePicture(folder, "Monogram.jpg", Qt::darkBlue, perms);
            sign = writePicture(folder, "Sign.jpg", Qt::darkGreen, perms);
        }
        QVERIFY(QFile::setPermissions(folder, kOwnerFolder));
        // Whether a user has a private group depends on the machine running the test. Where the
        // file's group does not bear the owner's name, the group row's expectation is turned round
        // and both frames must stay empty.
        const QFileInfo written(mono);
        if (writers == Group && written.group() != written.owner())
            monogram = signature = false;
    }
    saveInvoice(m_t->db(), 57, threeSavedLines());
    const RenderedReport r = rendered(PageLayouts::prepareMonogram(m_t->db(), invoiceCall(57)));
    QCOMPARE(r.textOf("Label34"), note);
    QCOMPARE(r.itemsNamed("Label34").first().band, BandKind::PageFooter);
    if (text.isEmpty()) {
        for (const char *name : {"Label29", "Label32", "Label33", "ImgSign", "Line3"})
            QVERIFY2(!drawn(r, name), name);
    } else {
        QCOMPARE(r.textOf("Label32"), text);
        QVERIFY(drawn(r, "Label33"));
    }
    // An empty frame draws nothing.
    const QList<DrawnItem> m = r.itemsNamed("ImgMono");
    QCOMPARE(m.size(), monogram ? 1 : 0);
    if (monogram)
        QCOMPARE(m.first().picture, mono);
    const QList<DrawnItem> s = r.itemsNamed("ImgSign");
    QCOMPARE(s.size(), signature ? 1 : 0);
    if (signature)
        QCOMPARE(s.first().picture, sign);
}

void TstBatchPrint::printedThroughTheInvoicePrintWithoutWriting()
{
    saveInvoice(m_t->db(), 57, threeSavedLines());
    PageLayouts::install();
    // A4 paper and direct printing let the job run without a dialog, and the finished pages are
    // collected in testPrints for the checks below.
    LayoutPresenter::setTestPrinter(ReportPage::a4().paper);
    Options &o = Settings::live().options;
    o.printDirectly = true;
    // Taken after the invoice is saved, so that the digest covers printing alone. The check for an
    // empty digest matters because two failed reads would compare equal and prove nothing.
    const QByteArray before = fileDigest(m_t->file());
    QVERIFY(!before.isEmpty());
    ScriptedDialogs dialogs;
    // Choices count from 0 while their captions count from 1; laserCodeOfChoice turns a choice
    // into the code kept in the options.
    for (int choice : {2, 3}) { // "3- Batch Expiry Distribution", "4- Batch Expiry with Monogram"
        o.laserStyle = Settings::laserCodeOfChoice(choice);
        QCOMPARE(InvoicePrint::prt(m_t->db(), threeLines()).outcome, InvoicePrint::Outcome::LayoutCalled);
    }
    QVERIFY(dialogs.shown().isEmpty());
    const QList<RenderedReport> printed = LayoutPresenter::testPrints();
    QCOMPARE(printed.size(), 2);
    QCOMPARE(printed.at(0).name, QString("rptInvExp"));
    QCOMPARE(printed.at(1).name, QString("rptInvDist"));
    // The window's balance: 1000 + 1152 - 400.
    QCOMPARE(printed.at(0).textOf("Label38"), QString("1752.00"));
    // The grand total before the payment: 1000 + 1152. Previous balance and received amount come
    // from threeLines, not from the saved invoice.
    QCOMPARE(printed.at(1).textOf("Label42"), QString("2152.00"));
    QCOMPARE(fileDigest(m_t->file()), before);
}

void TstBatchPrint::failures_data()
{
    QTest::addColumn<bool>("monogram");
    QTest::addColumn<qint64>("docNo");
    // Sheet width only; the height is 11906 in each row. The narrow width belongs to the paper
    // error, and the full one goes with the unknown invoice number.
    QTest::addColumn<double>("paperWidth");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString fit = "Report size is not fit to print on the page selected in printer driver. "
                        "Needs A4 size portrait page in printer drive.";
    QTest::newRow("A5 paper, batch") << false << qint64(57) << 8391.0 << fit << "Printer Page !!";
    QTest::newRow("A5 paper, monogram") << true << qint64(57) << 8391.0 << fit << "Printer Page !!";
    QTest::newRow("no such invoice, batch") << false << qint64(999) << 11906.0
                                            << "There is no saved invoice number 999." << "Print Error";
    QTest::newRow("no such invoice, monogram") << true << qint64(999) << 11906.0
                                               << "There is no saved invoice number 999." << "Print Error";
}

void TstBatchPrint::failures()
{
    QFETCH(bool, monogram);
    QFETCH(qint64, docNo);
    QFETCH(double, paperWidth);
    QFETCH(QString, text);
    QFETCH(QString, title);
    // Invoice 57 is saved in each row, so 999 fails for its number and not because the shop has no
    // invoices.
    saveInvoice(m_t->db(), 57, threeSavedLines());
    LayoutPresenter::setTestPrinter(QSizeF(paperWidth, 11906));
    Settings::live().options.printDirectly = true;
    ScriptedDialogs dialogs;
    if (monogram)
        PageLayouts::printInvMonogram(m_t->db(), invoiceCall(docNo));
    else
        PageLayouts::printInvBatch(m_t->db(), invoiceCall(docNo));
    // Exactly one message and no page: a failed print must neither report twice nor leave partial
    // output.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, title);
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QVERIFY(LayoutPresenter::testPrints().isEmpty());
}

// The moc output is included below because a class with Q_OBJECT defined in a .cpp file needs its
// generated code in the same translation unit.
CNORDA_TEST_MAIN(TstBatchPrint)
#include "tst_batchprint.moc"
