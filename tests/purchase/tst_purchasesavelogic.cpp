// The save as the purchase entry screen runs it, without widgets: the
// question, the refusals and their messages, a failure, the payment
// question, and the return's questions.

#include "PurchaseSaveFixture.h"

#include "core/Session.h"
#include "core/Settings.h"
#include "support/ScriptedDialogs.h"
#include "purchase/PurchaseCard.h"
#include "purchase/PurchaseSaveLogic.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

// Runs PurchaseSaveLogic::save() on a fresh Shop database, with ScriptedDialogs answering the
// message boxes, and compares what was shown, returned and stored. The tests build the card with
// fill() and the form's values with facts(), then read the PurchaseSaveOutcome for the saved flag,
// focus and captions. Equal snapshot() texts before and after a call show that nothing was
// written. Answers must be queued before save() runs; a question without one takes its default.
// The old data flag in Session outlives a test, so it is reset after each one.
Q_DECLARE_METATYPE(PurchaseLayout)
Q_DECLARE_METATYPE(cnorda::PurchaseSaveOutcome::Focus)

namespace {

using Focus = PurchaseSaveOutcome::Focus;

PurchaseFormFacts facts(const QString &supplier = QStringLiteral("7"))
{
    PurchaseFormFacts f;
    f.supplierText = supplier;
    f.supplierCaption = kCaption;
    f.shownBalance = QStringLiteral("500");
    f.taxStatus = TaxStatus::Filer;
    f.workstation = kTill;
    return f;
}

// Each line is stored at itemCount(), so it lands after the one before. The totals are recomputed
// once, when the last line is in.
void fill(PurchaseCard &card, const QList<QStringList> &lines)
{
    for (const QStringList &l : lines)
        card.storeLine(card.itemCount(), l);
    card.recomputeTotals();
}

QStringList texts(const QList<ScriptedDialogs::Shown> &shown)
{
    QStringList out;
    for (const ScriptedDialogs::Shown &s : shown)
        out << s.title + QStringLiteral(": ") + s.text;
    return out;
}

} // namespace

class TstPurchaseSaveLogic : public QObject
{
    Q_OBJECT
private slots:
    // Qt runs this after each test function and each data row. The flag is not part of the test
    // object, so without the reset the old data row would also get the later saves refused.
    void cleanup() { Session::setOldData(false); }
    void refusalsWriteNothing_data();
    void refusalsWriteNothing();
    void failureKeepsTheAutosave();
    void savedThenPaymentQuestion_data();
    void savedThenPaymentQuestion();
    void returnAsksItsQuestions();
};

// Each row breaks one condition and leaves the others good, so the message shown belongs to the
// reason under test. Supplier refusals send the focus to the supplier field, the others leave it
// where it is.
void TstPurchaseSaveLogic::refusalsWriteNothing_data()
{
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("oldData");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("toSupplier");
    const QString save = "Save: Do you want to save this purchase card?";
    QTest::newRow("empty supplier") << "" << 1 << false << false << "Supplier: Enter a valid supplier, please." << true;
    QTest::newRow("letters") << "Khan" << 1 << false << false << "Supplier: Enter a valid supplier, please." << true;
    // Supplier codes are whole numbers: 7.5 is refused and not cut down to the existing supplier
    // 7.
    QTest::newRow("part number") << "7.5" << 1 << false << false << "Supplier: Enter a valid supplier, please." << true;
    QTest::newRow("unknown supplier")
        << "12" << 1 << false << false
        << "Supplier: Supplier with the given code dos not exist. Enter a valid supplier, please." << true;
    QTest::newRow("saved") << "7" << 1 << true << false
                           << "Already Saved: This stock is already saved. Can not save again.\nReffesh it with F12"
                           << false;
    QTest::newRow("no lines") << "7" << 0 << false << false << "No stock to add: There is no stock item in the list"
                              << false;
    QTest::newRow("old data") << "7" << 1 << false << true
                              << "Old Data: You are working in an old Data. You can not make chandges to it" << false;
}

void TstPurchaseSaveLogic::refusalsWriteNothing()
{
    QFETCH(QString, supplier);
    QFETCH(int, lines);
    QFETCH(bool, saved);
    QFETCH(bool, oldData);
    QFETCH(QString, message);
    QFETCH(bool, toSupplier);
    Shop s;
    ScriptedDialogs dialogs;
    PurchaseCard card;
    card.cardNo = 5;
    if (lines)
        fill(card, {cardLine("R1", "Rice", 12, 10)});
    card.cardSaved = saved;
    Session::setOldData(oldData);
    // Taken after the card is filled and right before save(), so a difference can only come from
    // the save.
    const QString before = snapshot(s.db());

    const PurchaseSaveOutcome out =
        PurchaseSaveLogic::save(s.db(), LayoutProfile::of(PurchaseLayout::Detailed), card, facts(supplier));
    // No answer is queued, so the Save question is passed by its default. Comparing the whole list
    // also shows that no other dialog comes before or after the refusal.
    QCOMPARE(texts(dialogs.shown()), QStringList({"Save: Do you want to save this purchase card?", message}));
    QVERIFY(!out.saved);
    QCOMPARE(out.focus, toSupplier ? Focus::Supplier : Focus::Stay);
    // A refusal has no new number to show and leaves the card's flag alone: still true in the
    // saved row, false in the others.
    QVERIFY(!out.cardCaption);
    QCOMPARE(card.cardSaved, saved);
    QCOMPARE(snapshot(s.db()), before);
}

void TstPurchaseSaveLogic::failureKeepsTheAutosave()
{
    Shop s;
    ScriptedDialogs dialogs;
    // The card passes the checks and fails only when the save inserts its ledger row. The trigger
    // is created before the snapshot, so it cannot count as a difference.
    s.db().exec("CREATE TRIGGER refuse BEFORE INSERT ON PartyDet BEGIN SELECT RAISE(ABORT, 'ledger refused'); END");
    PurchaseCard card;
    fill(card, {cardLine("N1", "Nuts", 5, 4), cardLine("R1", "Rice", 12, 10)});
    const QString before = snapshot(s.db());

    const PurchaseSaveOutcome out =
        PurchaseSaveLogic::save(s.db(), LayoutProfile::of(PurchaseLayout::Detailed), card, facts());
    QVERIFY(!out.saved);
    QVERIFY(!card.cardSaved);
    const ScriptedDialogs::Shown last = dialogs.last();
    QCOMPARE(last.title, QString("Not Saved"));
    QCOMPARE(last.icon, Dialogs::Icon::Critical);
    QVERIFY2(last.text.startsWith("The purchase card could not be saved. Nothing of it was stored.\n"),
             qPrintable(last.text));
    QVERIFY2(last.text.contains("ledger refused"), qPrintable(last.text));
    QCOMPARE(snapshot(s.db()), before);
    // A successful save removes this workstation's ChngStock rows. After a failure both must still
    // be there, since they are the stored copy of an entry that is not yet saved.
    QCOMPARE(s.num("SELECT COUNT(*) FROM ChngStock WHERE CompN = ?", {kTill}), 2.0);
}

// The layout sets the wording of the question and the answer sets the focus: yes goes to the
// payments, no to the code field. An empty question means that none may be asked, so the general
// supplier row ends at Code although a yes is queued.
void TstPurchaseSaveLogic::savedThenPaymentQuestion_data()
{
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::addColumn<QString>("supplier");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<Focus>("focus");
    QTest::newRow("detailed, no") << PurchaseLayout::Detailed << "7" << false
                                  << "Payments?: Do you want to Use Payment Section?" << Focus::Code;
    QTest::newRow("detailed, yes") << PurchaseLayout::Detailed << "7" << true
                                   << "Payments?: Do you want to Use Payment Section?" << Focus::Payments;
    QTest::newRow("short, yes") << PurchaseLayout::Short << "7" << true << "Credit?: Do you want to Credit Section?"
                                << Focus::Payments;
    QTest::newRow("general supplier") << PurchaseLayout::Detailed << "0" << true << QString() << Focus::Code;
}

void TstPurchaseSaveLogic::savedThenPaymentQuestion()
{
    QFETCH(PurchaseLayout, layout);
    QFETCH(QString, supplier);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(Focus, focus);
    Shop s;
    ScriptedDialogs dialogs;
    // Answers are used in the order they are queued: this one for the Save question, the next for
    // the payment question.
    dialogs.answer(true);
    dialogs.answer(yes);
    PurchaseCard card;
    card.cardNo = 3; // a forecast another workstation overtook
    fill(card, {cardLine("R1", "Rice", 12, 10)});

    const PurchaseSaveOutcome out = PurchaseSaveLogic::save(s.db(), LayoutProfile::of(layout), card, facts(supplier));
    QStringList expected{"Save: Do you want to save this purchase card?"};
    if (!question.isEmpty())
        expected << question;
    QCOMPARE(texts(dialogs.shown()), expected);
    if (!question.isEmpty())
        QVERIFY(!dialogs.last().defaultYes);
    QVERIFY(out.saved);
    QVERIFY(card.cardSaved);
    // The save replaces the forecast 3 with the number it really gave the card, 5. The caption
    // must follow, or the screen would name another card.
    QCOMPARE(card.cardNo, 5);
    QCOMPARE(out.cardCaption.value_or(QString()), QString("Card # : 5"));
    QVERIFY(out.savedCaption);
    QCOMPARE(out.emptyPayments, focus == Focus::Payments);
    QCOMPARE(out.focus, focus);
    QCOMPARE(s.num("SELECT COUNT(*) FROM StCard WHERE CRD = 5"), 1.0);
}

// One card goes through three saves: declined, accepted, then refused as already saved. The order
// matters, because the second save sets the flag on the card that the third one passes in.
void TstPurchaseSaveLogic::returnAsksItsQuestions()
{
    Shop s;
    ScriptedDialogs dialogs;
    PurchaseCard card;
    fill(card, {cardLine("R1", "Rice", 12, 10)});
    PurchaseFormFacts f = facts();
    f.returnTicked = true;
    const LayoutProfile &detailed = LayoutProfile::of(PurchaseLayout::Detailed);

    // The return's own question has No for its default: nothing is written.
    const QString before = snapshot(s.db());
    PurchaseSaveOutcome out = PurchaseSaveLogic::save(s.db(), detailed, card, f);
    QCOMPARE(texts(dialogs.shown()), QStringList({"Save: Do you want to save this purchase card?",
                                                  "Return Perchase: Do you wnat to return the stock entered?"}));
    QVERIFY(!dialogs.last().defaultYes);
    QVERIFY(!out.saved);
    QCOMPARE(snapshot(s.db()), before);

    // Yes, then the default No: adjusted in the supplier's account.
    dialogs.clear();
    dialogs.answer(true);
    dialogs.answer(true);
    out = PurchaseSaveLogic::save(s.db(), detailed, card, f);
    QCOMPARE(texts(dialogs.shown()),
             QStringList({"Save: Do you want to save this purchase card?",
                          "Return Perchase: Do you wnat to return the stock entered?",
                          "Return: Is the amount Received directly OR Adjusted in the Credit?\nYes For Direct Receive\n"
                          "No  For Using credit"}));
    QVERIFY(!dialogs.last().defaultYes);
    QVERIFY(out.saved);
    QVERIFY(card.cardSaved);
    // A purchase saved into the same fixture gets 5, so returns are numbered apart from purchases.
    QCOMPARE(card.cardNo, 1);
    QCOMPARE(out.cardCaption.value_or(QString()), QString("Card # : 1"));
    // The return is worth 12 x 10 = 120, which takes the 500 shown on the form down to 380.
    QCOMPARE(out.balancePanel.value_or(QString()), QString("380"));
    QCOMPARE(s.num("SELECT Credit FROM PartyDet WHERE NBR = 1 AND AccNo = 7"), 120.0);

    // Saved: the next save is refused.
    dialogs.clear();
    out = PurchaseSaveLogic::save(s.db(), detailed, card, f);
    QCOMPARE(dialogs.last().title, QString("Already Saved"));
    QVERIFY(!out.saved);
}

CNORDA_TEST_GUILESS_MAIN(TstPurchaseSaveLogic)
#include "tst_purchasesavelogic.moc"
