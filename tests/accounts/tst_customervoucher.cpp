/*
 * Drives the customer voucher from typed boxes to ledger rows, and on to the receipt messages that
 * follow a save. VoucherEntry looks up a customer, collects lines under a workstation tag, asks
 * before saving and can reopen a stored voucher; VoucherSaver writes those lines to AccDet and
 * brings the customer balances along. The tests compare the ledger, the stored balances and the
 * dialogs after each step, also when a save is refused, fails halfway or meets a second
 * workstation. Unless a test adds rows, the first free voucher number is 4, and customers 10, 11
 * and 12 start at 1500, 0 and 300.
 */
#include "VoucherFixture.h"

#include "accounts/AccountStatements.h"
#include "accounts/ReceiptSms.h"
#include "accounts/VoucherEntry.h"
#include "accounts/VoucherSaver.h"

#include "core/Settings.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "support/TestDb.h"

#include <QMutex>
#include <QtTest>

#include <atomic>
#include <thread>

using namespace cnorda;
using cnorda::test::TestDb;
using namespace voucherfixture;

namespace {
// This has the form Workstation::tag() produces, as the check for "[ WS-B ]" in
// twoWorkstationsSavingAtOnce shows.
const QString kTag = QStringLiteral("[ WS-A ]");

// One receipt message as handed to the sender, kept so that a test can check account, number and
// wording.
struct Sent {
    qint64 acc;
    QString phone, text;
};
} // namespace

// Holds the database and the captured messages, both renewed by init before each test and each
// data row. Clock, live settings and message sender are reached through static calls and outlast a
// test, so cleanup has to put them back.
class TstCustomerVoucher : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lineRefusals_data();
    void lineRefusals();
    void lookup_data();
    void lookup();
    void pickRefusesAnAccountOnAnotherLine();
    void editingALineKeepsItsOwnCustomer();
    void linesAndTotals();

    void saveTwoCustomers();
    void reopenRemoveChangeAndResave();
    void reopenNeverTouchesInvoiceRows();
    void browseVisitsVouchersOnly();
    void openingRowsAreNoVoucher();
    void unchangedResaveChangesNothing();
    void reopenKeepsLinesWhoseSalesmanIsGone();
    void lineOfAMissingCustomerRefusesTheSave();
    void failureOnTheLastRowKeepsTheOldVoucher();
    void twoWorkstationsSavingAtOnce();
    void emptyVoucherSavesNothing();

    void receiptText();
    void receiptsAfterSave();
    void noReceipt_data();
    void noReceipt();

private:
    Database &db() { return m_t->db(); }
    // A line typed into the boxes: lookup, salesman, amounts, Enter.
    VoucherFocus type(VoucherEntry &e, const QString &code, double due, double paid,
                      const QString &details = QString());
    std::unique_ptr<TestDb> m_t;
    QList<Sent> m_sent;
};

void TstCustomerVoucher::init()
{
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    // The seed leaves two invoice rows in AccDet, numbered 1 and 3, and no voucher rows. Expected
    // numbers and row counts throughout build on that.
    seed(db());
    Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
    m_sent.clear();
    // Takes the place of the real sender, so a test run sends nothing and m_sent shows what would
    // have gone out. Returning true reports the message as delivered.
    ReceiptSms::setSender([this](qint64 acc, const QString &phone, const QString &text) {
        m_sent.append({acc, phone, text});
        return true;
    });
    // Receipts are off by default; a test that expects them sets the kind and the first setting
    // itself.
    Settings::live().shared.smsKind = 0;
    Settings::live().shared.smsS1.clear();
}

void TstCustomerVoucher::cleanup()
{
    // The replaced sender captures this object, so it must not stay installed after the tests are
    // done with it.
    ReceiptSms::resetSender();
    Settings::live().shared = SharedValues();
    Clock::reset();
    m_t.reset();
}

// Follows the order of the screen: code, lookup, then the remaining boxes, the recalculation and
// Enter. If the lookup does not lead to the salesman box, its focus is returned and no line is
// added. Code is the answer both for an added line and for a customer already on another line, so
// tests that must tell them apart also look at the lines or the dialogs.
VoucherFocus TstCustomerVoucher::type(VoucherEntry &e, const QString &code, double due, double paid,
                                      const QString &details)
{
    e.boxes.code = code;
    const VoucherEntry::Lookup l = e.lookup();
    if (l.focus != VoucherFocus::Salesman)
        return l.focus;
    // Index 1 is the first salesman entry the tests use; value() gives an empty string if the list
    // is shorter, and addLine() then refuses the line.
    e.boxes.salesman = e.salesmanItems(false).value(1); // "1      ALI"
    e.boxes.details = details;
    e.boxes.due = QString::number(due);
    e.boxes.paid = QString::number(paid);
    // Derives the balance box from the amounts just set, for example 1500 + 0 - 100 = 1400.
    e.amountsChanged();
    return e.addLine();
}

void TstCustomerVoucher::lineRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("due");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("salesman");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("focus");

    const int err = int(Dialogs::Icon::Critical);
    // Blanks alone count as no code.
    QTest::newRow("no code") << "  " << "5" << "0" << "1      ALI" << "Enter a customer code please."
                             << "Customer" << err << int(VoucherFocus::Code);
    QTest::newRow("already on a line") << "10" << "5" << "0" << "1      ALI"
                                       << "This customer is already entered. Plz edit the record." << "Duplicate"
                                       << int(Dialogs::Icon::Information) << int(VoucherFocus::Code);
    // The counter sale accounts exist as customers but cannot stand on a voucher, so 2 gets the
    // same answer as the unknown 99.
    QTest::newRow("counter sale") << "2" << "5" << "0" << "1      ALI" << "Enter a valid customer please."
                                  << "Customer" << err << int(VoucherFocus::Code);
    QTest::newRow("no such customer") << "99" << "5" << "0" << "1      ALI" << "Enter a valid customer please."
                                      << "Customer" << err << int(VoucherFocus::Code);
    // A zero and an empty box both count as nothing entered; one of the two amounts has to be
    // there.
    QTest::newRow("no amount") << "11" << "0" << "" << "1      ALI" << "Enter Amount please." << "Amount" << err
                               << int(VoucherFocus::Due);
    // The typed text is quoted back unchanged: "abc2000" is neither read as 0 nor as 2000.
    QTest::newRow("letters") << "11" << "abc2000" << "0" << "1      ALI"
                             << "abc2000 is not an amount. Type the amount in digits, please." << "Amount" << err
                             << int(VoucherFocus::Due);
    // Fourteen digits against a limit of twelve before the point. The paid box holds the number,
    // yet the focus goes to the due box.
    QTest::newRow("beyond the books") << "11" << "0" << "99999999999999" << "1      ALI"
                                      << "99999999999999 is too large. The books hold at most 12 digits before the "
                                         "point (999,999,999,999.99)."
                                      << "Amount" << err << int(VoucherFocus::Due);
    // The title expected here is the application name, which the test sets before it adds the
    // line.
    QTest::newRow("no salesman") << "11" << "0" << "5" << " " << "Enter Salesman please." << "CNorda"
                                 << int(Dialogs::Icon::None) << int(VoucherFocus::Salesman);
}

void TstCustomerVoucher::lineRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, due);
    QFETCH(QString, paid);
    QFETCH(QString, salesman);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(int, focus);
    // Set explicitly because the default application name comes from the executable, and the "no
    // salesman" row compares it as the dialog title.
    QCoreApplication::setApplicationName(QStringLiteral("CNorda"));

    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    // This line must go in without a dialog, so that the one dialog counted later belongs to the
    // refusal under test.
    QCOMPARE(type(e, "10", 0, 100), VoucherFocus::Code);
    QCOMPARE(dialogs.shown().size(), 0);

    e.boxes.code = code;
    // A filled name box must not help: addLine() has to judge the account by its code, without a
    // lookup() before it.
    e.boxes.name = QStringLiteral("typed");
    e.boxes.salesman = salesman;
    e.boxes.due = due;
    e.boxes.paid = paid;
    QCOMPARE(int(e.addLine()), focus);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, title);
    QCOMPARE(int(dialogs.last().icon), icon);
    // The refused line was not added; customer 10's is still the only one.
    QCOMPARE(e.lines().lines().size(), 1);
}

void TstCustomerVoucher::lookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("prev");
    QTest::addColumn<QStringList>("picked"); // names in the pick list

    QTest::newRow("by number") << "10" << int(VoucherFocus::Salesman) << "AHMED TRADERS" << "1500" << QStringList();
    // Part of a name in any case is enough, and a single match is taken at once, as if its number
    // had been typed.
    QTest::newRow("one name") << "zah" << int(VoucherFocus::Salesman) << "ZAHID STORE" << "300" << QStringList();
    // Two matches leave the choice to the user. The list is in name order, so account 11 stands
    // before 10.
    QTest::newRow("several names") << "ahmed" << int(VoucherFocus::Pick) << "" << "0"
                                   << QStringList{"AHMED MEDICOS", "AHMED TRADERS"};
    QTest::newRow("counter sale by number") << "2" << int(VoucherFocus::Stay) << "" << "0" << QStringList();
    // % and _ are wildcards in SQL LIKE. Here they must match just themselves, otherwise % would
    // find each customer and "AHMED_" would find both AHMED names.
    QTest::newRow("wildcard is a plain character") << "%" << int(VoucherFocus::Stay) << "" << "0" << QStringList();
    QTest::newRow("underscore too") << "AHMED_" << int(VoucherFocus::Stay) << "" << "0" << QStringList();
}

void TstCustomerVoucher::lookup()
{
    QFETCH(QString, typed);
    QFETCH(int, focus);
    QFETCH(QString, name);
    QFETCH(QString, prev);
    QFETCH(QStringList, picked);

    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    e.boxes.code = typed;
    // Left over from an earlier customer on purpose, to see whether the lookup replaces or clears
    // it.
    e.boxes.name = QStringLiteral("old");
    const VoucherEntry::Lookup l = e.lookup();
    QCOMPARE(int(l.focus), focus);
    if (l.focus == VoucherFocus::Pick) {
        QCOMPARE(l.pick.columns, (QStringList{"S.NO", "AccNo", "Name", "Address", "Contact", "Balance"}));
        QStringList names;
        for (const QVariantList &r : l.pick.rows)
            names << r.value(2).toString();
        QCOMPARE(names, picked);
        // While the choice is open the boxes stay as they were, so leaving the list loses nothing.
        QCOMPARE(e.boxes.name, QStringLiteral("old"));
    } else {
        // A failed lookup clears the name and sets the previous balance to 0, so the old
        // customer's figures cannot end up on the new line.
        QCOMPARE(e.boxes.name, name);
        QCOMPARE(e.boxes.prev, prev);
    }
    QVERIFY(dialogs.shown().isEmpty());
}

void TstCustomerVoucher::pickRefusesAnAccountOnAnotherLine()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    QCOMPARE(type(e, "10", 0, 100), VoucherFocus::Code);
    // The pick list bypasses lookup(), so pick() has to make the duplicate check itself. It also
    // empties the code box.
    QCOMPARE(e.pick(10, "AHMED TRADERS", 1500), VoucherFocus::Stay);
    QCOMPARE(dialogs.last().text, QStringLiteral("This customer is already entered. Plz edit the record."));
    QCOMPARE(e.boxes.code, QString());
    // A customer without a stored balance arrives as a null QVariant and starts from "0".
    QCOMPARE(e.pick(11, "AHMED MEDICOS", QVariant()), VoucherFocus::Salesman);
    QCOMPARE(e.boxes.code, QStringLiteral("11"));
    QCOMPARE(e.boxes.prev, QStringLiteral("0"));
}

void TstCustomerVoucher::editingALineKeepsItsOwnCustomer()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    QCOMPARE(type(e, "10", 0, 100), VoucherFocus::Code);
    QCOMPARE(type(e, "11", 40, 0), VoucherFocus::Code);
    const QString firstDate = e.lines().line(1)->date;

    // Moving to the next day shows whether editing stamps the line anew; it must keep the date of
    // its first entry.
    Clock::setFixed(QDateTime(QDate(2024, 5, 11), QTime(9, 0)));
    QVERIFY(e.editLine(1));
    QVERIFY(e.lineEdit());
    // The salesman text rebuilt from a line has five spaces after the number, while the list item
    // has six, so the two cannot be compared as strings.
    QCOMPARE(e.boxes.salesman, QStringLiteral("1     ALI"));
    QCOMPARE(e.boxes.paid, QStringLiteral("100"));
    // 1500 less the 100 already on this line.
    QCOMPARE(e.boxes.balance, QStringLiteral("1400"));
    // Its own customer passes; the other line's customer does not.
    e.boxes.code = "11";
    QCOMPARE(e.lookup().focus, VoucherFocus::Code);
    QCOMPARE(dialogs.last().title, QStringLiteral("Duplicate"));
    // The duplicate check leaves out the line being edited; otherwise no existing line could be
    // changed without changing its customer.
    e.boxes.code = "10";
    QCOMPARE(e.lookup().focus, VoucherFocus::Salesman);
    e.boxes.paid = "250";
    e.amountsChanged();
    QCOMPARE(e.addLine(), VoucherFocus::Code);
    QVERIFY(!e.lineEdit());

    const VoucherLines::Line l = *e.lines().line(1);
    QCOMPARE(l.accNo, 10);
    QCOMPARE(l.paid, 250.0);
    // 1500 - 250: the new payment replaces the old 100 and is not added to it.
    QCOMPARE(l.balance, 1250.0);
    QCOMPARE(l.date, firstDate);
    QCOMPARE(e.lines().lines().size(), 2);
    // The edited line kept its place, so the next free line number is still 3.
    QCOMPARE(e.boxes.lineNo, QStringLiteral("3"));
}

void TstCustomerVoucher::linesAndTotals()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    QCOMPARE(e.boxes.entry, QStringLiteral("4"));
    QCOMPARE(type(e, "10", 0, 500), VoucherFocus::Code);
    // The details carry blanks at both ends, which the stored line must not have.
    QCOMPARE(type(e, "zah", 70, 20, "  Bill 9  "), VoucherFocus::Code);
    // Customer 10 is charged 0 and pays 500, customer 12 is charged 70 and pays 20, hence 70 due
    // and 520 paid.
    QCOMPARE(e.lines().totalDue(), 70.0);
    QCOMPARE(e.lines().totalPaid(), 520.0);
    const ReportTable g = e.lines().grid();
    QCOMPARE(g.columns,
             (QStringList{"SNO", "Entry", "AccNo", "CName", "SID", "SName", "Prev", "Details", "Due", "Rec", "Balance"}));
    QCOMPARE(g.rows.size(), 2);
    // Newest first.
    QCOMPARE(g.rows[0], (QVariantList{2, 4, 12, "ZAHID STORE", 1, "ALI", 300.0, "Bill 9", 70.0, 20.0, 350.0}));
    // Empty details are replaced by a standard text. The balance of this line is 1500 - 500 =
    // 1000.
    QCOMPARE(g.rows[1].value(7).toString(), QStringLiteral("General Transaction"));
    QCOMPARE(g.rows[1].value(10).toDouble(), 1000.0);
    // Another workstation's lines are not ours.
    VoucherEntry other(db(), VoucherKind::customers(), QStringLiteral("[ WS-B ]"));
    QVERIFY(other.lines().isEmpty());
}

void TstCustomerVoucher::saveTwoCustomers()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    type(e, "10", 0, 500);
    type(e, "11", 200, 0, "Bill");
    // The answer is queued before save(), which asks its question and waits for the reply.
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.shown()[0].kind, ScriptedDialogs::Kind::Question);
    QCOMPARE(dialogs.shown()[0].text, QStringLiteral("Do you want to save these records?"));
    QCOMPARE(dialogs.shown()[0].title, QStringLiteral("Save"));
    // The question must not default to Yes, so pressing Enter by habit does not save.
    QVERIFY(!dialogs.shown()[0].defaultYes);
    QCOMPARE(e.lastSave().entry, 4);
    // Saving is switched off after success, so a second press cannot post the same lines again;
    // clearAll() switches it back on.
    QVERIFY(!e.saveEnabled());

    // Each text is number, account, date, invoice, detail, current amount, debit, credit, Loc,
    // entry and salesman. A payment goes to debit and lowers the balance, a charge goes to credit
    // and raises it. NBR counts per account, so customer 10 gets 2 after the invoice row and
    // customer 11 starts at 1.
    QCOMPARE(accDet(db()), (QStringList{
                               "1|10|2024-05-01|7|Invoice No : 7|1500|0|1500|1|1|-",
                               "2|10|2024-05-10|0|General Transaction|0|500|0|0|4|1",
                               "1|11|2024-05-10|0|Bill|0|0|200|0|4|1",
                               "1|12|2024-05-02|8|Invoice No : 8|300|0|300|0|3|-",
                           }));
    // 1500 - 500 for customer 10, and 0 + 200 for customer 11.
    QCOMPARE(balanceOf(db(), 10), 1000.0);
    QCOMPARE(balanceOf(db(), 11), 200.0);
    // The working lines carry the number taken.
    for (const VoucherLines::Line &l : e.lines().lines())
        QCOMPARE(l.entry, 4);
    // Adding a line after the save does not enable it again.
    type(e, "12", 5, 0);
    QVERIFY(!e.saveEnabled());
    e.clearAll();
    QVERIFY(e.saveEnabled());
    QVERIFY(e.lines().isEmpty());
    QCOMPARE(e.boxes.entry, QStringLiteral("5"));
}

void TstCustomerVoucher::reopenRemoveChangeAndResave()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    type(e, "10", 0, 500);
    type(e, "11", 200, 0, "Bill");
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);

    // Two days later, so a row dated anew by the second save would show up in the ledger.
    Clock::setFixed(QDateTime(QDate(2024, 5, 12), QTime(10, 0)));
    e.clearAll();
    e.boxes.loadNo = "4";
    // loadTyped() reads the number from loadNo and fills the working lines from the ledger; from
    // here on save() writes back to voucher 4 instead of taking a new number.
    e.loadTyped();
    QCOMPARE(e.reopened(), std::optional<qint64>(4));
    QCOMPARE(e.boxes.entry, QStringLiteral("4"));
    QCOMPARE(e.boxes.lineNo, QStringLiteral("3"));
    // In the ledger's row order: customer 11's row is its first, 10's its second.
    const QList<VoucherLines::Line> loaded = e.lines().lines();
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(loaded[0].accNo, 11);
    QCOMPARE(loaded[0].salesman, QStringLiteral("ALI"));
    QCOMPARE(loaded[0].due, 200.0);
    QCOMPARE(loaded[1].accNo, 10);
    // The stored balance is 1000, so 1000 - 0 + 500 = 1500 stood before this row.
    QCOMPARE(loaded[1].prev, 1500.0); // its stored balance less the charge plus the payment
    QCOMPARE(loaded[1].balance, 1000.0);
    QCOMPARE(loaded[1].date, QStringLiteral("2024-05-10"));

    // Customer 11's line becomes customer 12's; customer 10 pays 700.
    QVERIFY(e.editLine(1));
    // type() fills the line opened by editLine(), so customer 11 is replaced, not joined, by
    // customer 12. The empty details turn "Bill" into the standard text.
    QCOMPARE(type(e, "12", 300, 0), VoucherFocus::Code);
    QVERIFY(e.editLine(2));
    e.boxes.paid = "700";
    e.amountsChanged();
    QCOMPARE(e.addLine(), VoucherFocus::Code);
    QCOMPARE(e.boxes.entry, QStringLiteral("4")); // a reopened voucher keeps its number

    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    QCOMPARE(e.lastSave().entry, 4);
    // Customer 11 has no line any more but is still listed, because losing its row changes its
    // balance as well.
    QCOMPARE(e.lastSave().accounts, (QList<qint64>{11, 12, 10}));
    // Every line keeps the voucher's day; customer 10's row keeps its number.
    QCOMPARE(accDet(db()), (QStringList{
                               "1|10|2024-05-01|7|Invoice No : 7|1500|0|1500|1|1|-",
                               "2|10|2024-05-10|0|General Transaction|0|700|0|0|4|1",
                               "1|12|2024-05-02|8|Invoice No : 8|300|0|300|0|3|-",
                               "2|12|2024-05-10|0|General Transaction|0|0|300|0|4|1",
                           }));
    for (qint64 acc : {10, 11, 12})
        QCOMPARE(balanceOf(db(), acc), recount(db(), acc));
    // 1500 - 700 for customer 10, nothing left for customer 11, and 300 + 300 for customer 12.
    QCOMPARE(balanceOf(db(), 10), 800.0);
    QCOMPARE(balanceOf(db(), 11), 0.0);
    QCOMPARE(balanceOf(db(), 12), 600.0);
    // The running balance in the row has to follow too: the row kept its number 2, and its Bal
    // went from 1000 to 800.
    QCOMPARE(db().scalar("SELECT Bal FROM AccDet WHERE AccNo = 10 AND NBR = 2").toDouble(), 800.0);
}

void TstCustomerVoucher::reopenNeverTouchesInvoiceRows()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    type(e, "10", 0, 500);
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    // An older installation's invoice row under the same number, source 0.
    db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) "
              "VALUES (2, 12, '2024-05-03', 9, 'Invoice No : 9', 120, 20, 100, 0, 0, 4)");
    // Taken before the reopening, so that the later comparison covers the complete row text.
    const QString invoiceRow = accDet(db()).filter("|Invoice No : 9|").value(0);

    e.clearAll();
    e.loadEntry(4);
    // Entry and Loc are the same for both rows, so these two columns alone cannot tell a voucher
    // row from an invoice row. Loading the invoice row would let the next save rewrite it.
    QCOMPARE(e.lines().lines().size(), 1);
    QCOMPARE(e.lines().lines()[0].accNo, 10);
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    QCOMPARE(accDet(db()).filter("|Invoice No : 9|"), QStringList{invoiceRow});
    QCOMPARE(accDet(db()).filter("|Invoice No : 8|").size(), 1);

    // A number that only invoice rows carry opens as an empty voucher.
    e.clearAll();
    e.loadEntry(3);
    QVERIFY(e.lines().isEmpty());
    // With no lines there is nothing to write, and the invoice row numbered 3 must not be taken
    // for old voucher rows to remove.
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Nothing);
}

void TstCustomerVoucher::browseVisitsVouchersOnly()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    for (const char *acc : {"10", "11", "12"}) {
        type(e, acc, 10, 0);
        dialogs.answer(true);
        QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
        e.clearAll();
    }
    // Vouchers 4, 5, 6; number 3 holds only an invoice row.
    QCOMPARE(e.boxes.loadNo, QStringLiteral("7"));
    QVERIFY(e.previous());
    QCOMPARE(e.boxes.loadNo, QStringLiteral("6"));
    QCOMPARE(e.lines().lines()[0].accNo, 12);
    QVERIFY(e.previous());
    QVERIFY(e.previous());
    QCOMPARE(e.boxes.loadNo, QStringLiteral("4"));
    // At the first voucher previous() reports false and leaves number and lines in place. It must
    // not go on to 3, which an invoice row uses.
    QVERIFY(!e.previous());
    QCOMPARE(e.boxes.loadNo, QStringLiteral("4"));
    QCOMPARE(e.lines().lines()[0].accNo, 10);
    QVERIFY(e.next());
    QCOMPARE(e.boxes.loadNo, QStringLiteral("5"));
    QVERIFY(e.next());
    // The same holds at the other end: voucher 6 stays open and no empty voucher 7 appears.
    QVERIFY(!e.next());
    QCOMPARE(e.boxes.entry, QStringLiteral("6"));
}

// The opening rows (voucher 0, as the data setting tool's deletion leaves
// them) are neither browsed nor loaded nor saved over.
void TstCustomerVoucher::openingRowsAreNoVoucher()
{
    db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) VALUES "
              "(1, 11, '2024-04-01', 0, 'Opening', 0, 0, 900, 900, 0, 0)");
    // Number, date, credit and entry as inserted; each of them must still read the same at the end
    // of the test.
    const Rows opening{{1, "2024-04-01", 900.0, 0}};
    const auto openingRow = [this] {
        return db().rows("SELECT NBR, Dat, Credit, Entry FROM AccDet WHERE AccNo = 11 ORDER BY NBR");
    };
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    type(e, "10", 0, 100);
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    // The opening row does not disturb the numbering, which still continues from 3.
    QCOMPARE(e.lastSave().entry, 4);
    e.clearAll();
    e.boxes.loadNo = "4";
    e.loadTyped();
    // Voucher 4 is the first one, and stepping back must not arrive at 0.
    QVERIFY(!e.previous());
    QCOMPARE(e.boxes.loadNo, QStringLiteral("4"));
    e.clearAll();
    e.boxes.loadNo = "0";
    e.loadTyped();
    // Typing 0 opens nothing at all, which differs from an unused number opened as an empty
    // voucher.
    QVERIFY(!e.reopened());
    QVERIFY(e.lines().isEmpty());

    // Not even the saver takes voucher 0.
    type(e, "11", 50, 0);
    QCOMPARE(int(VoucherSaver::save(db(), VoucherKind::customers(), kTag, 0, QDate(2024, 5, 10)).status),
             int(VoucherSaver::Result::Status::Nothing));
    QCOMPARE(openingRow(), opening);
}

// A voucher reopened days later and saved without a change: its rows keep
// their numbers and day, so earlier statements stay as they were, and no
// customer hears of it again.
void TstCustomerVoucher::unchangedResaveChangesNothing()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    type(e, "10", 0, 600);
    type(e, "12", 40, 0);
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    // A later invoice for the same customer, outside the voucher, gives the statement something to
    // print after the payment.
    db().exec("INSERT INTO AccDet (NBR, AccNo, Dat, Invno, Detail, CurrAmt, Debit, Credit, Bal, Loc, Entry) VALUES "
              "(3, 10, '2024-05-12', 9, 'Invoice No : 9', 200, 0, 200, 0, 1, 5)");
    const QStringList rows = accDet(db());
    // Sums the statement up as opening balance and number of printed rows; -1 would stand for a
    // missing opening balance.
    const auto statement = [this] {
        const AccountStatements::Statement s =
            AccountStatements::customerStatement(db(), 10, "x", QDate(2024, 5, 11), QDate(2024, 5, 14));
        return QString::number(s.opening.value_or(-1)) + " / " + QString::number(s.report.data.detailCount());
    };
    const QString before = statement();
    // Opening is 1500 - 600 = 900 with the invoice as the single row. If the second save moved the
    // payment to 14 May, this would read 1500 and 2.
    QCOMPARE(before, QString("900 / 1"));

    Clock::setFixed(QDateTime(QDate(2024, 5, 14), QTime(10, 0)));
    // Receipts are turned on only now, so a message in m_sent could come from no other save than
    // the second. Customers 10 and 12 both have numbers that receive messages in
    // receiptsAfterSave.
    Settings::live().shared.smsKind = 1;
    Settings::live().shared.smsS1 = QStringLiteral("user");
    e.clearAll();
    e.loadEntry(4);
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    // The whole ledger is compared, so removing the rows and inserting them again under other
    // numbers or dates would be noticed.
    QCOMPARE(accDet(db()), rows);
    QCOMPARE(statement(), before);
    QVERIFY(m_sent.isEmpty());
}

void TstCustomerVoucher::reopenKeepsLinesWhoseSalesmanIsGone()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    type(e, "10", 0, 500);
    type(e, "11", 200, 0);
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    // The ledger rows still refer to salesman 1, who now has no record to take a name from.
    db().exec("DELETE FROM Saleman WHERE SID = 1");

    e.clearAll();
    e.loadEntry(4);
    // Both lines must load. If a line without a salesman's name were dropped, the next save would
    // treat it as removed and delete its row.
    QCOMPARE(e.lines().lines().size(), 2);
    QCOMPARE(e.lines().lines()[1].salesman, QString());
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    // The number is carried through although the name is empty, so the save writes SID 1 back to
    // both rows.
    QCOMPARE(db().scalar("SELECT count(*) FROM AccDet WHERE Entry = 4 AND SID = 1").toInt(), 2);
}

void TstCustomerVoucher::lineOfAMissingCustomerRefusesTheSave()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    type(e, "10", 0, 500);
    type(e, "11", 200, 0);
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    // The ledger row of customer 11 remains, so the voucher still has a line whose account cannot
    // be updated.
    db().exec("DELETE FROM Customer WHERE AccNo = 11");
    const QStringList before = accDet(db());

    e.clearAll();
    e.loadEntry(4);
    QCOMPARE(e.lines().lines().size(), 2);
    QCOMPARE(e.lines().lines()[0].accNo, 11);
    // The line is loaded with an empty name rather than left out, so the user sees which one
    // stands in the way.
    QCOMPARE(e.lines().lines()[0].name, QString());
    dialogs.clear();
    dialogs.answer(true);
    // One bad line refuses the whole voucher: customer 10's line is valid but is not saved by
    // itself.
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Refused);
    QCOMPARE(dialogs.last().text, QStringLiteral("Customer account 11 no longer exists. The voucher is not saved."));
    QCOMPARE(dialogs.last().title, QStringLiteral("Not Saved"));
    QCOMPARE(accDet(db()), before);
    QCOMPARE(e.lines().lines().size(), 2);
    // Lines and save button survive the refusal, so the voucher can be corrected and saved again.
    QVERIFY(e.saveEnabled());
}

void TstCustomerVoucher::failureOnTheLastRowKeepsTheOldVoucher()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    type(e, "10", 0, 500);
    type(e, "11", 200, 0);
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    const QStringList before = accDet(db());

    e.clearAll();
    e.loadEntry(4);
    // Customer 12 becomes the third line, so the rows of the first two are handled before the
    // failure.
    QCOMPARE(type(e, "12", 50, 0), VoucherFocus::Code);
    // A temporary trigger belongs to this connection and leaves the schema in the file alone.
    // ABORT undoes the failing statement only; earlier statements go back just when the saver
    // rolls back its transaction.
    db().exec("CREATE TEMP TRIGGER refuse_12 BEFORE INSERT ON AccDet WHEN NEW.AccNo = 12 "
              "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    dialogs.clear();
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Failed);
    QCOMPARE(dialogs.last().title, QStringLiteral("Not Saved"));
    QVERIFY2(dialogs.last().text.startsWith("The voucher is not saved; nothing of it was written.\n"),
             qPrintable(dialogs.last().text));
    // The database's own message is passed on below the fixed text.
    QVERIFY(dialogs.last().text.contains("disk full"));
    // The old rows are back and the balances match them: 1500 - 500 = 1000 and 200.
    QCOMPARE(accDet(db()), before);
    QCOMPARE(balanceOf(db(), 10), 1000.0);
    QCOMPARE(balanceOf(db(), 11), 200.0);
    QCOMPARE(e.lines().lines().size(), 3);
    QVERIFY(e.saveEnabled());

    db().exec("DROP TRIGGER refuse_12");
    dialogs.answer(true);
    // The same lines save without being typed again, which shows that the failed attempt left no
    // open transaction or half-changed state behind.
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    QCOMPARE(db().scalar("SELECT count(*) FROM AccDet WHERE Entry = 4 AND Loc = 0").toInt(), 3);
}

void TstCustomerVoucher::twoWorkstationsSavingAtOnce()
{
    ScriptedDialogs dialogs;
    const QByteArray old = qgetenv("CNORDA_WORKSTATION");
    qputenv("CNORDA_WORKSTATION", "WS-A");
    // The tag is taken from the environment at this moment, so the variable must be set before
    // each entry is made.
    VoucherEntry a(db(), VoucherKind::customers(), Workstation::tag());
    a.open();
    type(a, "10", 0, 100);
    type(a, "12", 0, 50);
    qputenv("CNORDA_WORKSTATION", "WS-B");
    VoucherEntry b(db(), VoucherKind::customers(), Workstation::tag());
    b.open();
    type(b, "11", 30, 0);
    // A null array means that the variable was not set before, so it is removed again instead of
    // being left behind as empty.
    if (old.isNull())
        qunsetenv("CNORDA_WORKSTATION");
    else
        qputenv("CNORDA_WORKSTATION", old);
    QCOMPARE(b.lines().tag(), QStringLiteral("[ WS-B ]"));
    // Both sets of lines lie in the same database, and a still sees its own two after b has added
    // one.
    QCOMPARE(a.lines().lines().size(), 2);

    const QString file = m_t->file();
    VoucherSaver::Result ra, rb;
    QString errors;
    QMutex lock;
    std::atomic<int> ready{0};
    // Each thread opens its own connection, as two workstations would, and writes its own result
    // object. The error text is shared and therefore guarded by the mutex. The QtTest checks wait
    // until both threads are joined.
    auto run = [&](const QString &tag, VoucherSaver::Result &out) {
        Database own;
        if (!own.open(file)) {
            QMutexLocker l(&lock);
            errors += "cannot open; ";
            return;
        }
        ++ready;
        // Each thread waits until both connections are open, so the two saves start together and
        // compete for the same next number.
        while (ready.load() < 2)
            std::this_thread::yield();
        try {
            // nullopt asks for a new number, so it has to be chosen inside the save and not
            // beforehand.
            out = VoucherSaver::save(own, VoucherKind::customers(), tag, std::nullopt, QDate(2024, 5, 10));
        } catch (const std::exception &e) {
            QMutexLocker l(&lock);
            errors += QString::fromUtf8(e.what()) + "; ";
        }
    };
    std::thread ta(run, a.lines().tag(), std::ref(ra));
    std::thread tb(run, b.lines().tag(), std::ref(rb));
    ta.join();
    tb.join();
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QCOMPARE(ra.status, VoucherSaver::Result::Status::Saved);
    QCOMPARE(rb.status, VoucherSaver::Result::Status::Saved);
    // Which workstation gets 4 depends on timing. What counts is that the numbers differ and leave
    // no gap.
    QCOMPARE((QSet<qint64>{ra.entry, rb.entry}), (QSet<qint64>{4, 5}));
    auto accountsOf = [&](qint64 entry) {
        QList<qint64> out;
        for (const Row &r : db().rows("SELECT AccNo FROM AccDet WHERE Entry = ? AND Loc = 0 ORDER BY AccNo", {entry}))
            out << r[0].toLongLong();
        return out;
    };
    // Each number must hold the lines of one tag alone; mixed accounts would mean that one save
    // took the other's lines.
    QCOMPARE(accountsOf(ra.entry), (QList<qint64>{10, 12}));
    QCOMPARE(accountsOf(rb.entry), (QList<qint64>{11}));
    for (qint64 acc : {10, 11, 12})
        QCOMPARE(balanceOf(db(), acc), recount(db(), acc));
}

void TstCustomerVoucher::emptyVoucherSavesNothing()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    // Without lines save() returns before it asks anything, which is why no answer is queued.
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Nothing);
    QVERIFY(dialogs.shown().isEmpty());
    type(e, "10", 0, 5);
    dialogs.answer(false);
    // A declined save writes nothing: the two seeded invoice rows remain, and the button stays on
    // for another try.
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Declined);
    QCOMPARE(db().scalar("SELECT count(*) FROM AccDet").toInt(), 2);
    QVERIFY(e.saveEnabled());
}

void TstCustomerVoucher::receiptText()
{
    ReceiptSms::Figures f;
    f.name = QStringLiteral("AHMED TRADERS");
    f.prevBalance = 1500;
    f.received = 500;
    f.newBalance = 1000;
    // Compared as bytes, so the carriage returns, the blank at the start of each later line and
    // the spelling are all fixed. Whole amounts appear without decimals.
    QCOMPARE(ReceiptSms::text(f, QDate(2024, 5, 10)).toUtf8(),
             QByteArray("Dear :AHMED TRADERS\r\n Dated :10-May-2024\r\n Prev Balace: 1500,\r\n You Paid : 500,\r\n"
                        " Net Balance: 1000\r\n \r\n Thanks"));
}

void TstCustomerVoucher::receiptsAfterSave()
{
    Settings::live().shared.smsKind = 1;
    Settings::live().shared.smsS1 = QStringLiteral("user");
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    type(e, "10", 0, 500);
    type(e, "11", 200, 0); // a cell number of ten characters
    type(e, "12", 40, 0);  // nothing received: a message all the same
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    // Customer 11's short number is passed over without holding up the save or the message to
    // customer 12.
    QCOMPARE(m_sent.size(), 2);
    QCOMPARE(m_sent[0].acc, 10);
    QCOMPARE(m_sent[0].phone, QStringLiteral("03001234567"));
    QCOMPARE(m_sent[0].text, QStringLiteral("Dear :AHMED TRADERS\r\n Dated :10-May-2024\r\n Prev Balace: 1500,\r\n"
                                            " You Paid : 500,\r\n Net Balance: 1000\r\n \r\n Thanks"));
    QCOMPARE(m_sent[1].acc, 12);
    // No payment, but a charge of 40: 300 + 40 = 340. The charge itself is not mentioned in the
    // text.
    QVERIFY(m_sent[1].text.contains(" Prev Balace: 300,\r\n You Paid : 0,\r\n Net Balance: 340\r\n"));

    // Saving the reopened voucher again sends to the line whose amount
    // changed, with the figures of the rows as they now stand; customer 12
    // was told already.
    m_sent.clear();
    e.clearAll();
    e.loadEntry(4);
    QCOMPARE(e.lines().line(2)->accNo, 10);
    QVERIFY(e.editLine(2));
    e.boxes.paid = "600";
    e.addLine();
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    QCOMPARE(m_sent.size(), 1);
    QCOMPARE(m_sent[0].acc, 10);
    // The previous balance is the 1500 from before the voucher, not the 1000 left by the first
    // save, so 1500 - 600 = 900.
    QVERIFY2(m_sent[0].text.contains(" Prev Balace: 1500,\r\n You Paid : 600,\r\n Net Balance: 900\r\n"),
             qPrintable(m_sent[0].text));
}

void TstCustomerVoucher::noReceipt_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("s1");
    QTest::addColumn<QString>("cell");
    // Each of the first four rows breaks one condition and keeps the others good, so a missing
    // message can be traced to that condition.
    QTest::newRow("messages off") << 0 << "user" << "03001234567";
    // Blanks alone count as not set, even though the kind is not 0.
    QTest::newRow("blank first setting") << 2 << "   " << "03001234567";
    QTest::newRow("not 03") << 1 << "user" << "04001234567";
    // Twelve digits, one more than the eleven of the number that is accepted.
    QTest::newRow("too long") << 1 << "user" << "030012345678";
    // The counterpart with nothing broken. Without it the test would also pass if no message were
    // ever sent.
    QTest::newRow("sent") << 1 << "user" << "03001234567";
}

void TstCustomerVoucher::noReceipt()
{
    QFETCH(int, kind);
    QFETCH(QString, s1);
    QFETCH(QString, cell);
    Settings::live().shared.smsKind = kind;
    Settings::live().shared.smsS1 = s1;
    db().exec("UPDATE Customer SET CellNo = ? WHERE AccNo = 10", {cell});
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::customers(), kTag);
    e.open();
    type(e, "10", 0, 500);
    dialogs.answer(true);
    // Receipts do not decide over the voucher: it is saved whether or not a message can go out.
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    // The row's name decides the expected count, so renaming the "sent" row means changing this
    // comparison too.
    QCOMPARE(m_sent.size(), QByteArray(QTest::currentDataTag()) == "sent" ? 1 : 0);
}

CNORDA_TEST_MAIN(TstCustomerVoucher)
#include "tst_customervoucher.moc"
