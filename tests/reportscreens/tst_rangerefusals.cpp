// A report range that can list nothing asked for is refused with its
// reason: From after To, a card or invoice number beyond what one carries.
// Nothing is listed then; a range in order lists as before.

#include "core/RangeChecks.h"
#include "reportscreens/PurchaseReport.h"
#include "reportscreens/PurchaseReportControls.h"
#include "reportscreens/ReportScreens.h"
#include "reportscreens/SaleReport.h"
#include "reportscreens/SaleReportControls.h"
#include "reportscreens/ShortDailySaleControls.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <memory>

using namespace cnorda;
using cnorda::test::TestDb;

// The rule is tested at two levels: criteria() asks the refusal() functions directly, without a
// database, and the other two tests press the buttons of real screens and look at the message and
// at what is listed.
class TstRangeRefusals : public QObject
{
    Q_OBJECT
private slots:
    void criteria_data();
    void criteria();
    void screens_data();
    void screens();
    void shortDailySaleDateWise();
};

namespace {

// A range from the 18th to the 15th is backwards, and one from the 15th to the 15th is a single
// day in order.
const QDate kDec15(2026, 12, 15), kDec18(2026, 12, 18);
// The tests compare this text letter for letter, so a change in the program's wording has to be
// made here as well.
const QString kBackwards = QStringLiteral("The starting date is after the ending date");
// Twenty digits do not fit a 64-bit integer, so converting this text fails outright instead of
// giving a number above the limit.
const QString kHuge = QStringLiteral("99999999999999999999");

QString tooLarge(const char *caption, const QString &typed, const char *noun)
{
    // The three values go in with one arg() call, so a percent sign in the typed text is not taken
    // for a place to fill. For "Inv No", 2147483648 and "invoice" the text reads: Inv No
    // 2147483648 is too large. The largest invoice number is 2147483647.
    return QStringLiteral("%1 %2 is too large. The largest %3 number is 2147483647.")
        .arg(QLatin1String(caption), typed, QLatin1String(noun));
}

} // namespace

void TstRangeRefusals::criteria_data()
{
    QTest::addColumn<bool>("purchase"); // the purchase report, else the sale report
    QTest::addColumn<bool>("dateOn");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<bool>("numbersOn");
    QTest::addColumn<QString>("numberFrom");
    QTest::addColumn<QString>("numberTo");
    QTest::addColumn<QString>("refusal"); // empty: none
    // The same cases are made for both reports, with the caption and noun each one uses in its
    // messages. The screen's name in the row title keeps the two sets apart.
    for (const bool purchase : {false, true}) {
        const char *screen = purchase ? "purchase" : "sale";
        const char *caption = purchase ? "Card No" : "Inv No";
        const char *noun = purchase ? "card" : "invoice";
        QTest::addRow("%s: From after To", screen)
            << purchase << true << kDec18 << kDec15 << false << "1" << "1" << kBackwards;
        // The dates are as backwards as in the row before, but a range that is not ticked does not
        // count and gives no refusal.
        QTest::addRow("%s: From after To, dates not ticked", screen)
            << purchase << false << kDec18 << kDec15 << false << "1" << "1" << QString();
        // From equal to To is a range in order, so the test for backwards dates has to be a strict
        // "after".
        QTest::addRow("%s: one day", screen) << purchase << true << kDec15 << kDec15 << false << "1" << "1" << QString();
        QTest::addRow("%s: From too large", screen)
            << purchase << false << kDec15 << kDec15 << true << kHuge << "1" << tooLarge(caption, kHuge, noun);
        // The space typed before the number is missing from the expected message, so the text has
        // to be trimmed before it is quoted. 2147483648 is the first number past the limit.
        QTest::addRow("%s: To too large", screen)
            << purchase << false << kDec15 << kDec15 << true << "1" << " 2147483648" << tooLarge(caption, "2147483648", noun);
        // The limit itself is still accepted: 2147483647 is the largest signed 32-bit number.
        QTest::addRow("%s: the largest", screen)
            << purchase << false << kDec15 << kDec15 << true << "1" << "2147483647" << QString();
        QTest::addRow("%s: too large, numbers not ticked", screen)
            << purchase << false << kDec15 << kDec15 << false << kHuge << "1" << QString();
        // Both numbers are valid by themselves and only their order is wrong. %1 stands twice in
        // the text, and the one arg() fills both places.
        QTest::addRow("%s: From after To", screen)
            << purchase << false << kDec15 << kDec15 << true << "5" << "1"
            << QStringLiteral("The starting %1 number 5 is after the ending %1 number 1").arg(noun);
        // The whole entry has to be a number: "7x" is refused, not read as 7.
        QTest::addRow("%s: text after a number", screen)
            << purchase << false << kDec15 << kDec15 << true << "1" << "7x"
            << QStringLiteral("%1 7x is not a number. Type the %2 number in digits.").arg(caption, noun);
        // 9223372036854775808 is one more than a signed 64-bit integer holds. It has to give the
        // "too large" message, not the one for text that is no number.
        QTest::addRow("%s: beyond 64 bits", screen)
            << purchase << false << kDec15 << kDec15 << true << "9223372036854775808" << "1"
            << tooLarge(caption, "9223372036854775808", noun);
        QTest::addRow("%s: one number", screen) << purchase << false << kDec15 << kDec15 << true << "5" << "5" << QString();
    }
    // This row is outside the loop because it is for the sale report alone, where returns have
    // numbers below zero. -2147483649 is one below the smallest signed 32-bit number.
    QTest::newRow("sale: below the smallest return number")
        << false << false << kDec15 << kDec15 << true << "-2147483649" << "1"
        << QString("Inv No -2147483649 is too small. The smallest invoice number is -2147483648.");
}

void TstRangeRefusals::criteria()
{
    QFETCH(bool, purchase);
    QFETCH(bool, dateOn);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(bool, numbersOn);
    QFETCH(QString, numberFrom);
    QFETCH(QString, numberTo);
    QFETCH(QString, refusal);
    std::optional<QString> got;
    // The two Criteria types name their number fields differently, so the row's values are copied
    // into whichever type the row asks for.
    if (purchase) {
        PurchaseReport::Criteria c;
        c.dateOn = dateOn;
        c.from = from;
        c.to = to;
        c.cardOn = numbersOn;
        c.cardFrom = numberFrom;
        c.cardTo = numberTo;
        got = PurchaseReport::refusal(c);
    } else {
        SaleReport::Criteria c;
        c.dateOn = dateOn;
        c.from = from;
        c.to = to;
        c.invoiceOn = numbersOn;
        c.invFrom = numberFrom;
        c.invTo = numberTo;
        got = SaleReport::refusal(c);
    }
    // No refusal becomes an empty text here, which is how the data rows write it.
    QCOMPARE(got.value_or(QString()), refusal);
}

void TstRangeRefusals::screens_data()
{
    QTest::addColumn<QString>("key");
    // Each row has one fault only, so the expected text cannot depend on which of two faults the
    // screen looks at first.
    QTest::addColumn<bool>("backwards"); // dates backwards, else the numbers too large
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::newRow("sale report, dates") << "frmSale" << true << kBackwards << "Sale Report";
    QTest::newRow("sale report, invoices") << "frmSale" << false << tooLarge("Inv No", kHuge, "invoice") << "Sale Report";
    QTest::newRow("purchase report, dates") << "frmPRC" << true << kBackwards << "Purchase Report";
    QTest::newRow("purchase report, cards") << "frmPRC" << false << tooLarge("Card No", kHuge, "card")
                                            << "Purchase Report";
}

void TstRangeRefusals::screens()
{
    QFETCH(QString, key);
    QFETCH(bool, backwards);
    QFETCH(QString, text);
    QFETCH(QString, title);
    TestDb t;
    // Card 1 and invoice 1 of 15 December: what a wrong reading would list.
    t.db().execScript("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2026-12-15', 0);"
                      "INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Stock, TP, Total, Dat) "
                      "VALUES (1, 1, 'A1', 'Soap', 10, 5, 50, '2026-12-15');"
                      "INSERT INTO InvPar (InvNo, AccNo, Name, Dat) VALUES (1, 1, 'COUNTER SALE', '2026-12-15');"
                      "INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, TradePrice, Net) "
                      "VALUES (1, 1, 'A1', 'Soap', 2, 6, 12);");
    ScriptedDialogs dialogs;
    registerReportScreens();
    // The screen has no parent, so the pointer owns it. It is declared after the database and the
    // dialogs and is therefore destroyed before them.
    std::unique_ptr<QWidget> w(ScreenRegistry::instance().create(key));
    QVERIFY(w);
    w->show();
    namespace S = SaleReportControls;
    // The control names are those of the sale report for both keys, so the purchase screen has to
    // give its controls the same object names. A name not found gives null, and the calls below
    // would crash on it.
    const auto child = [&w](const char *name) { return w->findChild<QWidget *>(QLatin1String(name)); };
    qobject_cast<QDateEdit *>(child(S::from))->setDate(backwards ? kDec18 : kDec15);
    qobject_cast<QDateEdit *>(child(S::to))->setDate(kDec15);
    qobject_cast<QCheckBox *>(child(S::dateOn))->setChecked(true);
    // The number range is ticked just for the rows about numbers. The date range is ticked in all
    // rows, from the 15th to the 15th where the numbers are at fault.
    qobject_cast<QCheckBox *>(child(S::numbersOn))->setChecked(!backwards);
    qobject_cast<QLineEdit *>(child(S::numberFrom))->setText(backwards ? QStringLiteral("1") : kHuge);
    qobject_cast<QLineEdit *>(child(S::numberTo))->setText(QStringLiteral("1"));

    // Messages recorded while the screen was set up are dropped, so the count below is that of
    // this one click.
    dialogs.clear();
    QTest::mouseClick(qobject_cast<QPushButton *>(child(S::show)), Qt::LeftButton);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, title);
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    auto *grid = qobject_cast<QTableView *>(child(S::grid));
    // A grid that has not listed anything may have no model yet, and that counts as empty too.
    QVERIFY(!grid->model() || grid->model()->rowCount() == 0);

    // Put right, the same range lists the one line.
    qobject_cast<QDateEdit *>(child(S::from))->setDate(kDec15);
    qobject_cast<QLineEdit *>(child(S::numberFrom))->setText(QStringLiteral("1"));
    dialogs.clear();
    QTest::mouseClick(qobject_cast<QPushButton *>(child(S::show)), Qt::LeftButton);
    QVERIFY(dialogs.shown().isEmpty());
    // The one row shows that the range was what kept the list empty before, not missing data or a
    // screen that cannot list.
    QCOMPARE(grid->model()->rowCount(), 1);
}

// The short daily sale's own dates, From after To: said, and the figures of
// the period before stay as they were.
void TstRangeRefusals::shortDailySaleDateWise()
{
    TestDb t;
    t.db().execScript("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2026-12-15', 0);"
                      "INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Stock, TP, Total, Dat) "
                      "VALUES (1, 1, 'A1', 'Soap', 10, 5, 50, '2026-12-15');");
    ScriptedDialogs dialogs;
    registerReportScreens();
    std::unique_ptr<QWidget> w(ScreenRegistry::instance().create(QStringLiteral("DSale")));
    QVERIFY(w);
    w->show();
    namespace D = ShortDailySaleControls;
    // The name of the period buttons is a pattern with a place for a number, filled here with 2.
    // click() is used because it also sends the clicked signal, as a user's press does.
    w->findChild<QRadioButton *>(QString::fromLatin1(D::period).arg(2))->click();
    w->findChild<QDateEdit *>(QLatin1String(D::from))->setDate(kDec15);
    w->findChild<QDateEdit *>(QLatin1String(D::to))->setDate(kDec15);
    dialogs.clear();
    w->findChild<QPushButton *>(QLatin1String(D::show))->click();
    QVERIFY(dialogs.shown().isEmpty());
    // Takes the text of every label on the screen, so the comparison at the end notices a change
    // in any of them, not just in the purchase figure.
    const auto shownTexts = [&w] {
        QStringList out;
        for (const QLabel *l : w->findChildren<QLabel *>())
            out << l->text();
        return out;
    };
    const QStringList before = shownTexts();
    // Without this, a screen that shows no figures at all would pass the last comparison, with the
    // same blank labels before and after.
    QVERIFY(before.contains(QStringLiteral("50.00"))); // card 1 bought on the 15th

    // Only From moves, so the range now runs from the 18th to the 15th. The dialogs were still
    // empty after the first click, so the count below belongs to this one.
    w->findChild<QDateEdit *>(QLatin1String(D::from))->setDate(kDec18);
    w->findChild<QPushButton *>(QLatin1String(D::show))->click();
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, kBackwards);
    QCOMPARE(dialogs.last().title, QString("Daily Sale"));
    QCOMPARE(shownTexts(), before);
}

CNORDA_TEST_MAIN(TstRangeRefusals)
#include "tst_rangerefusals.moc"
