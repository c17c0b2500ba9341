#include "accounts/LedgerFigures.h"
#include "core/Numbers.h"
#include "core/StockText.h"
#include "invoice/InvoiceLine.h"
#include "platform/report/ReportFormat.h"
#include "printing/PrintText.h"

#include <QtTest>
#include <limits>

using namespace cnorda;

// A number written as plain text: one rule behind the invoice's, the dot-
// matrix prints', the ledger panels', the item boxes' and the reports' names
// for it. Where the boxes and the reports read a value that is not a real
// number, they part on purpose (the second table); a report prints a real
// number of more than two decimals to the cent.
class TstPlainNumber : public QObject
{
    Q_OBJECT
private slots:
    void everyNameWritesTheSameText_data();
    void everyNameWritesTheSameText();
    void valuesOtherThanRealNumbers_data();
    void valuesOtherThanRealNumbers();
};

void TstPlainNumber::everyNameWritesTheSameText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printed"); // a report field without a format: empty when the same
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("zero") << 0.0 << "0" << "";
    QTest::newRow("negative zero") << -0.0 << "0" << "";
    QTest::newRow("negative zero of a product") << 0.0 * -1.0 << "0" << "";
    QTest::newRow("one") << 1.0 << "1" << "";
    QTest::newRow("minus one") << -1.0 << "-1" << "";
    QTest::newRow("a tenth") << 0.1 << "0.1" << "";
    QTest::newRow("binary dust of a sum") << 0.1 + 0.2 << "0.3" << "";
    QTest::newRow("a third: 15 digits") << 1.0 / 3 << "0.333333333333333" << "0.33";
    QTest::newRow("stored a hair below") << 2.675 << "2.675" << "2.68";
    QTest::newRow("negative half") << -2.5 << "-2.5" << "";
    QTest::newRow("1e14 in full") << 1e14 << "100000000000000" << "";
    QTest::newRow("15 digits in full") << 123456789012345.0 << "123456789012345" << "";
    QTest::newRow("largest whole in full") << 1e15 - 1 << "999999999999999" << "";
    QTest::newRow("1e15 with exponent") << 1e15 << "1e+15" << "";
    QTest::newRow("1e16 with exponent") << 1e16 << "1e+16" << "";
    QTest::newRow("16 digits rounded to 15") << 4503599627370497.0 << "4.5035996273705e+15" << "";
    QTest::newRow("a ten-thousandth in full") << 1e-4 << "0.0001" << "0.00";
    QTest::newRow("1e-5 with exponent") << 1e-5 << "1e-05" << "0.00";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "nan" << "";
    QTest::newRow("infinity") << inf << "inf" << "";
    QTest::newRow("minus infinity") << -inf << "-inf" << "";
}

void TstPlainNumber::everyNameWritesTheSameText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ReportFormat::plain(value), text);
    QCOMPARE(Numbers::plain(value), text);
    QCOMPARE(LineMath::plain(value), text);
    QCOMPARE(PrintText::plain(value), text);
    QCOMPARE(LedgerFigures::plain(value), text);
    QCOMPARE(StockText::plain(QVariant(value)), text);
    // A report field without a format: a figure of the books to the cent,
    // rounded where it has more than two decimals.
    QFETCH(QString, printed);
    QCOMPARE(ReportFormat::apply(QVariant(value), QString()), printed.isEmpty() ? text : printed);
}

void TstPlainNumber::valuesOtherThanRealNumbers_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("box");    // the item boxes read stored text as a number
    QTest::addColumn<QString>("report"); // a report field prints it as it is
    QTest::newRow("no value") << QVariant() << "" << "";
    QTest::newRow("empty text") << QVariant(QString()) << "" << "";
    QTest::newRow("a word") << QVariant(QStringLiteral("abc")) << "abc" << "abc";
    QTest::newRow("a code with leading zeros") << QVariant(QStringLiteral("007")) << "7" << "007";
    QTest::newRow("a number with a trailing zero") << QVariant(QStringLiteral("12.50")) << "12.5" << "12.50";
    QTest::newRow("a number in blanks") << QVariant(QStringLiteral(" 3 ")) << "3" << " 3 ";
    QTest::newRow("negative zero as text") << QVariant(QStringLiteral("-0")) << "0" << "-0";
    QTest::newRow("a whole number") << QVariant(5) << "5" << "5";
    QTest::newRow("a long whole number") << QVariant(qint64(10000000000000000)) << "1e+16" << "10000000000000000";
}

void TstPlainNumber::valuesOtherThanRealNumbers()
{
    QFETCH(QVariant, value);
    QFETCH(QString, box);
    QFETCH(QString, report);
    QCOMPARE(StockText::plain(value), box);
    // apply() takes no value (null) for an empty field; the text of an
    // invalid value is empty too.
    QCOMPARE(ReportFormat::apply(value, QString()), report);
}

CNORDA_TEST_GUILESS_MAIN(TstPlainNumber)
#include "tst_plainnumber.moc"
