/*
 * Checks supplier vouchers at the level of VoucherEntry, without a window: the tests fill its
 * boxes, call it directly, then read back its lines, the scripted dialogs and the PartyDet and
 * Topay tables. The type() helper carries most tests, running lookup, amounts and addLine in the
 * order the entry expects. A fresh seeded database and a fixed clock surround each test, so entry
 * numbers, dates and balances can be stated exactly. The seed holds one ledger row, belonging to
 * card 41 with entry number 2, and several expected numbers follow from it.
 */
#include "VoucherFixture.h"

#include "accounts/ReceiptSms.h"
#include "accounts/VoucherEntry.h"

#include "core/Settings.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
using namespace voucherfixture;

namespace {
const QString kTag = QStringLiteral("[ WS-A ]");

// Reads the balance stored in Topay, so a check sees what the save wrote and not what the entry
// still holds in memory.
double amtOf(const Database &db, qint64 acc)
{
    return Numbers::toDouble(db.scalar("SELECT AMT FROM Topay WHERE AccNo = ?", {acc}));
}
} // namespace

class TstSupplierVoucher : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lookup_data();
    void lookup();
    void refusals_data();
    void refusals();
    void dueAndPaidMirrorTheCustomerSides();
    void reopenFillsThePreviousBalance();
    void cardRowsAreNeverAVoucher();
    void lineOfAMissingSupplierRefusesTheSave();

private:
    // Valid only between init() and cleanup(), since it dereferences m_t.
    Database &db() { return m_t->db(); }
    VoucherFocus type(VoucherEntry &e, const QString &code, double due, double paid);
    std::unique_ptr<TestDb> m_t;
};

void TstSupplierVoucher::init()
{
    m_t = std::make_unique<TestDb>();
    // A failure here makes QtTest skip the test function, so no test runs on a database that did
    // not open.
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    seed(db());
    // This day appears in the date column of the rows the tests save, as 2024-05-10.
    Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(10, 0)));
}

void TstSupplierVoucher::cleanup()
{
    // The sender installed by a test may capture that test's local variables by reference, so it
    // must not outlive the test.
    ReceiptSms::resetSender();
    // Shared settings are global to the process; without this the message settings of one test
    // would carry over to the next.
    Settings::live().shared = SharedValues();
    Clock::reset();
    m_t.reset();
}

// Enters one line and returns where the focus goes. VoucherFocus::Code is the result of an added
// line but also of some refusals, so a caller that needs to tell them apart must also check the
// dialogs or the line count.
VoucherFocus TstSupplierVoucher::type(VoucherEntry &e, const QString &code, double due, double paid)
{
    e.boxes.code = code;
    const VoucherEntry::Lookup l = e.lookup();
    // A lookup that does not lead on to the details ends the entry here, leaving the amounts
    // untouched and adding no line.
    if (l.focus != VoucherFocus::Details)
        return l.focus;
    // QString::number keeps six significant digits by default, so 1000 becomes "1000" but a larger
    // amount such as 1234567 would be rounded.
    e.boxes.due = QString::number(due);
    e.boxes.paid = QString::number(paid);
    e.amountsChanged();
    return e.addLine();
}

void TstSupplierVoucher::lookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("focus");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("picked");

    QTest::newRow("general supplier by number") << "0" << int(VoucherFocus::Details) << "0" << "General"
                                                << QStringList();
    QTest::newRow("one name") << "lahore" << int(VoucherFocus::Details) << "7" << "LAHORE LABS" << QStringList();
    // Nobody matches, so the typed text stays in the code box while the earlier name is emptied.
    QTest::newRow("unmatched name picks nobody") << "xyz" << int(VoucherFocus::Stay) << "xyz" << "" << QStringList();
    // With several matches nothing is chosen yet, so both boxes keep their contents until a row is
    // picked.
    QTest::newRow("several names") << "KAR" << int(VoucherFocus::Pick) << "KAR" << "old"
                                   << QStringList{"KARACHI PHARMA", "KARIM SONS"};
}

void TstSupplierVoucher::lookup()
{
    QFETCH(QString, typed);
    QFETCH(int, focus);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, picked);

    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::suppliers(), kTag);
    e.open();
    e.boxes.code = typed;
    // A leftover name shows whether the lookup replaces it, empties it or leaves it alone.
    e.boxes.name = QStringLiteral("old");
    const VoucherEntry::Lookup l = e.lookup();
    QCOMPARE(int(l.focus), focus);
    QCOMPARE(e.boxes.code, code);
    QCOMPARE(e.boxes.name, name);
    if (l.focus == VoucherFocus::Pick) {
        QCOMPARE(l.pick.columns, (QStringList{"S.NO", "AccNo", "Name", "Address", "Balance"}));
        QStringList names;
        for (const QVariantList &r : l.pick.rows)
            names << r.value(2).toString();
        QCOMPARE(names, picked);
        // Row 1 is KARIM SONS. The comparison above has already ended the test if the list were
        // shorter, so the index is in range.
        QCOMPARE(l.pick.rows[1].value(4).toDouble(), 2000.0);
    }
    QVERIFY(dialogs.shown().isEmpty());
}

void TstSupplierVoucher::refusals_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");

    const QString dup = QStringLiteral("This Supplier is already entered. Plz edit the record.");
    QTest::newRow("no code") << "add" << " " << false << "Enter a Supplier code please." << "Supplier";
    QTest::newRow("no such supplier") << "add" << "99" << false << "Enter a valid Supplier please." << "Supplier";
    // Unlike lookup(), addLine() does not search by name: "KARIM" must already have been turned
    // into a number.
    QTest::newRow("a name is no code") << "add" << "KARIM" << false << "Enter a valid Supplier please."
                                       << "Supplier";
    QTest::newRow("no amount") << "add" << "6" << false << "Enter Amount please." << "Amount";
    QTest::newRow("line of the supplier") << "add" << "5" << false << dup << "Duplicate";
    QTest::newRow("lookup of the supplier") << "lookup" << "5" << false << dup << "Duplicate";
    QTest::newRow("pick list") << "pick" << "5" << false
                               << "This Suppier is already entered. Plz edit the record." << "Duplicate";
    QTest::newRow("pick list while editing") << "pick" << "5" << true << dup << "Duplicate";
}

void TstSupplierVoucher::refusals()
{
    QFETCH(QString, action);
    QFETCH(QString, code);
    QFETCH(bool, editing);
    QFETCH(QString, text);
    QFETCH(QString, title);

    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::suppliers(), kTag);
    e.open();
    QCOMPARE(type(e, "5", 100, 0), VoucherFocus::Code);
    QCOMPARE(type(e, "7", 0, 10), VoucherFocus::Code);
    if (editing)
        QVERIFY(e.editLine(2));
    QVERIFY(dialogs.shown().isEmpty());

    e.boxes.code = code;
    // Both amounts are zero in every row, which also shows the order of the checks: a bad or
    // duplicate code is reported before the missing amount.
    e.boxes.due = e.boxes.paid = QStringLiteral("0");
    VoucherFocus focus;
    if (action == "add")
        focus = e.addLine();
    else if (action == "lookup")
        focus = e.lookup().focus;
    else
        focus = e.pick(5, "KARIM SONS", 2000);
    // A refused pick stays in the list, a missing amount leads to the due box, and the other
    // refusals lead back to the code.
    QCOMPARE(focus, action == "pick" ? VoucherFocus::Stay : (text.startsWith("Enter Amount") ? VoucherFocus::Due
                                                                                             : VoucherFocus::Code));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, title);
    QCOMPARE(e.lines().lines().size(), 2);
}

void TstSupplierVoucher::dueAndPaidMirrorTheCustomerSides()
{
    // Messages are on: the supplier voucher sends none.
    Settings::live().shared.smsKind = 1;
    Settings::live().shared.smsS1 = QStringLiteral("user");
    int sent = 0;
    // Counts the calls and reports success each time, so a message sent by mistake would show in
    // the count.
    ReceiptSms::setSender([&](qint64, const QString &, const QString &) { return ++sent > 0; });

    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::suppliers(), kTag);
    e.open();
    // The card row already carries entry 2, so the new voucher gets 3.
    QCOMPARE(e.boxes.entry, QStringLiteral("3"));
    QCOMPARE(type(e, "6", 1000, 0), VoucherFocus::Code);
    QCOMPARE(type(e, "7", 0, 400), VoucherFocus::Code);
    QCOMPARE(type(e, "5", 1000, 400), VoucherFocus::Code);
    QCOMPARE(type(e, "0", 50, 0), VoucherFocus::Code);
    // Lines count from 1, so this is supplier 5: previous 2000 + due 1000 - paid 400 = 2600.
    QCOMPARE(e.lines().line(3)->balance, 2600.0);
    QCOMPARE(e.lines().grid().columns,
             (QStringList{"SNO", "Entry", "AccNo", "CName", "Prev", "Details", "Due", "Paid", "Balance"}));
    // The reply is queued before save() so that it is ready when the save asks.
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    // Rows come ordered by account and then by the first field, which numbers the rows within one
    // account. Supplier 5 gets row 2 because the card row is its row 1; the last field is the
    // entry number, shared by all four voucher rows.
    QCOMPARE(partyDet(db()), (QStringList{
                                 "1|0|2024-05-10|0|General Transaction|0|50|0|50|0|3",
                                 "1|5|2024-05-01|41|Card No : 41|2000|0|0|2000|0|2",
                                 "2|5|2024-05-10|0|General Transaction|0|1000|400|2600|0|3",
                                 "1|6|2024-05-10|0|General Transaction|0|1000|0|1000|0|3",
                                 "1|7|2024-05-10|0|General Transaction|0|0|400|-400|0|3",
                             }));
    QCOMPARE(amtOf(db(), 0), 50.0);
    QCOMPARE(amtOf(db(), 5), 2600.0);
    QCOMPARE(amtOf(db(), 6), 1000.0);
    // Paying more than is owed is allowed and leaves a negative balance: 0 + 0 - 400.
    QCOMPARE(amtOf(db(), 7), -400.0);
    QCOMPARE(sent, 0);
    QVERIFY(!e.saveEnabled());
}

void TstSupplierVoucher::reopenFillsThePreviousBalance()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::suppliers(), kTag);
    e.open();
    type(e, "5", 1000, 400);
    type(e, "6", 300, 0);
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);

    e.clearAll();
    // Clearing moves on to the next free number, and previous() then steps back from 4 to the
    // saved voucher 3.
    QCOMPARE(e.boxes.loadNo, QStringLiteral("4"));
    QVERIFY(e.previous());
    const QList<VoucherLines::Line> lines = e.lines().lines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].accNo, 6); // row 1 of its ledger before row 2 of supplier 5
    QCOMPARE(lines[0].prev, 0.0);
    QCOMPARE(lines[1].accNo, 5);
    QCOMPARE(lines[1].name, QStringLiteral("KARIM SONS"));
    // This is the balance before the voucher, 2600 - 1000 + 400, and not the 2600 that Topay holds
    // since the save.
    QCOMPARE(lines[1].prev, 2000.0);
    QCOMPARE(lines[1].due, 1000.0);
    QCOMPARE(lines[1].paid, 400.0);
    QCOMPARE(lines[1].balance, 2600.0);
    QVERIFY(e.editLine(2));
    QCOMPARE(e.boxes.prev, QStringLiteral("2000"));

    // Supplier 6's line goes to supplier 7: 6 is recounted back to 0.
    QVERIFY(e.editLine(1));
    QCOMPARE(type(e, "7", 300, 0), VoucherFocus::Code);
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Saved);
    // Saving a reopened voucher keeps its number instead of taking 4.
    QCOMPARE(e.lastSave().entry, 3);
    QCOMPARE(amtOf(db(), 6), 0.0);
    QCOMPARE(amtOf(db(), 7), 300.0);
    // The resave must not count supplier 5's unchanged line twice; that would give 3200.
    QCOMPARE(amtOf(db(), 5), 2600.0);
    QCOMPARE(db().scalar("SELECT count(*) FROM PartyDet WHERE AccNo = 6").toInt(), 0);
}

void TstSupplierVoucher::cardRowsAreNeverAVoucher()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::suppliers(), kTag);
    e.open();
    // Number 2 is carried only by card 41's ledger row.
    e.boxes.loadNo = QStringLiteral("2");
    e.loadTyped();
    QVERIFY(e.lines().isEmpty());
    // The number counts as reopened even though no line was loaded for it.
    QCOMPARE(e.reopened(), std::optional<qint64>(2));
    e.boxes.loadNo = QStringLiteral("9");
    // The ledger holds only the card row, so there is no voucher below 9 to step back to.
    QVERIFY(!e.previous());
    QCOMPARE(partyDet(db()).size(), 1);
}

void TstSupplierVoucher::lineOfAMissingSupplierRefusesTheSave()
{
    ScriptedDialogs dialogs;
    VoucherEntry e(db(), VoucherKind::suppliers(), kTag);
    e.open();
    type(e, "5", 10, 0);
    type(e, "6", 20, 0);
    // The account disappears after its line was accepted, so only a check made during the save can
    // notice it.
    db().exec("DELETE FROM Topay WHERE AccNo = 6");
    dialogs.answer(true);
    QCOMPARE(e.save(), VoucherEntry::SaveOutcome::Refused);
    QCOMPARE(dialogs.last().text, QStringLiteral("Supplier account 6 no longer exists. The voucher is not saved."));
    QCOMPARE(dialogs.last().title, QStringLiteral("Not Saved"));
    // Only the seeded card row remains: the valid line of supplier 5 is held back too, so a
    // voucher is saved whole or not at all.
    QCOMPARE(partyDet(db()).size(), 1);
    // The refused save must not bring the deleted account back either.
    QVERIFY(!db().scalar("SELECT 1 FROM Topay WHERE AccNo = 6").isValid());
}

CNORDA_TEST_MAIN(TstSupplierVoucher)
#include "tst_suppliervoucher.moc"
