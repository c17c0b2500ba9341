// The launcher's ranges that can list nothing asked for are refused with
// their reason: an invoice number no invoice carries, a period backwards.

#include "DistFixture.h"

#include "distribution/DistActions.h"
#include "distribution/DistControls.h"
#include "distribution/DistScreen.h"
#include "distribution/RecoveryActions.h"
#include "distribution/SummaryReports.h"
#include "platform/Clock.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportEnvironment.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDateEdit>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
namespace C = DistControls;

// Runs launcher actions with ranges that cannot be reported on and checks both halves of a
// refusal: one critical or date message with exact wording, and no report left on screen. The
// invoice rows call DistActions directly with a built request, while the period rows drive a real
// DistScreen through its date boxes and buttons. Qt calls init and cleanup around each data row,
// so every row gets its own database and starts with no viewers open.
class TstInvoiceRangeRefusals : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refused_data();
    void refused();
    void backwardsPeriodRefused_data();
    void backwardsPeriodRefused();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstInvoiceRangeRefusals::init()
{
    // Pinned so that whatever reads Clock gives the same result on any day the test runs.
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // The shop is loaded only once the database is known to be open, because QVERIFY2 returns from
    // init on failure.
    distributionShop(m_t->db());
    SummaryReports::registerActions();
    RecoveryActions::registerActions();
}

void TstInvoiceRangeRefusals::cleanup()
{
    // Viewers and report environments are closed while the database still exists; m_t is released
    // only after them.
    ReportViewer::closeAll();
    ReportEnvironment::shared().closeAll();
    m_t.reset();
    Clock::reset();
}

void TstInvoiceRangeRefusals::refused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("text");
    // Too big for a 64-bit integer, so the expected text can quote it only if the typed characters
    // are kept.
    const QString huge = QStringLiteral("99999999999999999999");
    const QString fromText = QStringLiteral("Inv No 99999999999999999999 is too large. The largest invoice number is 2147483647.");
    // One above the largest 32-bit signed value, 2147483647, so this row sits exactly on the
    // limit.
    const QString toText = QStringLiteral("Inv No 2147483648 is too large. The largest invoice number is 2147483647.");
    const struct {
        const char *name, *button;
    } buttons[] = {{"stock invoice summary", C::stockInvoiceSummary},
                   {"continuous invoices", C::continuousInvoices},
                   {"invoice posting", C::invoicePosting},
                   {"item sale summary", C::itemSaleSummary},
                   {"customer recovery slip", C::customerRecovery},
                   {"balance summary", C::balanceSummary}};
    // Five rows for each of the six buttons, 30 in all, so the buttons must agree on the wording
    // of every refusal.
    for (const auto &b : buttons) {
        // From is also after To here, yet the size message is expected: a number out of range is
        // reported ahead of the order of the two.
        QTest::addRow("%s, From", b.name) << QString::fromLatin1(b.button) << huge << "8" << fromText;
        QTest::addRow("%s, To", b.name) << QString::fromLatin1(b.button) << "1" << "2147483648" << toText;
        // Reading only the leading digits would give 7 to 8, a valid range, so this row fails if
        // the trailing letter is ignored.
        QTest::addRow("%s, text", b.name) << QString::fromLatin1(b.button) << "7x" << "8"
                                          << "Inv No 7x is not a number. Type the invoice number in digits.";
        // 2 to the power 63, one more than a signed 64-bit integer holds. It must be called too
        // large, not taken for text that is no number.
        QTest::addRow("%s, beyond 64 bits", b.name)
            << QString::fromLatin1(b.button) << "1" << "9223372036854775808"
            << "Inv No 9223372036854775808 is too large. The largest invoice number is 2147483647.";
        // Both numbers are acceptable alone, leaving their order as the only reason to refuse.
        QTest::addRow("%s, From after To", b.name) << QString::fromLatin1(b.button) << "5" << "1"
                                                   << "The starting invoice number 5 is after the ending invoice number 1";
    }
}

void TstInvoiceRangeRefusals::refused()
{
    QFETCH(QString, button);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, text);
    ScriptedDialogs dialogs;
    DistActions::run(button, requestWith(m_t->db(), {{C::invoiceFrom, from}, {C::invoiceTo, to}, {C::areaCode, ""}}));
    // Checked before last() is read; a failed QCOMPARE returns from the test, so the lines below
    // have a dialog to look at.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, QString("Invoice Range"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    // All four layouts are checked whichever button ran, so a row needs no layout column. The
    // layout name doubles as the failure message.
    for (const char *layout : {"rptInvDet", "Posting", "rptSSum", "PRS"})
        QVERIFY2(!ReportViewer::isShown(QString::fromLatin1(layout)), layout);
}

// A period shown backwards on the launcher is refused before its report
// runs; put right, the report shows.
void TstInvoiceRangeRefusals::backwardsPeriodRefused_data()
{
    QTest::addColumn<QString>("item");   // the menu item that opens the launcher
    QTest::addColumn<QString>("from");   // the period's boxes
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("layout"); // what the report shows
    // Values are streamed in the order of the columns above. The from and to constants must be
    // object names of date boxes on the screen that the item opens, since the test finds them by
    // name.
    QTest::newRow("discount claim") << "DisClmRep" << C::from << C::to << C::discountClaim << "ClaimRep";
    QTest::newRow("date wise sale") << "DatSalRep" << C::saleFrom << C::saleTo << C::dateWiseSale << "rptDateSale";
}

void TstInvoiceRangeRefusals::backwardsPeriodRefused()
{
    QFETCH(QString, item);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, button);
    QFETCH(QString, layout);
    DistScreen s(m_t->db(), QVariantMap{{"item", item}});
    // 18 March to 15 March, three days backwards.
    s.findChild<QDateEdit *>(from)->setDate(QDate(2024, 3, 18));
    s.findChild<QDateEdit *>(to)->setDate(QDate(2024, 3, 15));
    ScriptedDialogs dialogs;
    s.press(button);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("The starting date is after the ending date"));
    QCOMPARE(dialogs.last().title, QString("Date"));
    QVERIFY(!ReportViewer::isShown(layout));

    // Only the start moves, giving 1 to 15 March on the same screen, which shows that a refusal
    // leaves the launcher usable.
    s.findChild<QDateEdit *>(from)->setDate(QDate(2024, 3, 1));
    // Drops the refusal already recorded, so the emptiness check below speaks for the second press
    // alone.
    dialogs.clear();
    s.press(button);
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(ReportViewer::isShown(layout));
}

CNORDA_TEST_MAIN(TstInvoiceRangeRefusals)
#include "tst_invoicerangerefusals.moc"
