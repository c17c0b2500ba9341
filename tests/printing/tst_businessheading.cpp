// Every print that carries the business name carries the one heading: the
// stored name trimmed and in capitals ("Company Name" while none is stored),
// whatever case the stored row has (an imported database keeps its own).

#include "cards/CardPrint.h"
#include "cards/CardView.h"
#include "core/BusinessInfo.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Settings.h"
#include "distribution/DistText.h"
#include "support/ScriptedDialogs.h"
#include "platform/report/ReportLayout.h"
#include "printing/DotInvoice.h"
#include "reports/ReportBinding.h"
#include "support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// The text a print carries its heading in.
QString printedBy(const QString &print, const Database &db, const QString &stored, const QString &portFile)
{
    // An empty invoice with no staged rows is enough here, because bizName is the one field of the
    // result that is looked at.
    if (print == "dot-matrix invoice")
        return DotInvoice::read(db, InvoiceToPrint(), {}).bizName;
    if (print == "distribution list") {
        // The heading goes into the printer byte stream, so the bytes are decoded as Latin-1 to be
        // searched as text.
        DistText t;
        t.listHeading(db, DistText::Condensed, QStringLiteral("SALE SUMMARY"));
        return QString::fromLatin1(t.bytes());
    }
    if (print == "page report") {
        // The captions start empty, so whatever Lbcomp holds at the end was put there by
        // setRptHead.
        ReportLayout layout(QStringLiteral("rptHeading"), QString(), 4000);
        layout.band(BandKind::PageHeader)
            .add(ReportItem::label(QStringLiteral("Lbcomp"), QString(), 0, 0, 4000))
            .add(ReportItem::label(QStringLiteral("Lbadd"), QString(), 0, 300, 4000))
            .add(ReportItem::label(QStringLiteral("LbTel"), QString(), 0, 600, 4000));
        ReportBinding::setRptHead(layout, db);
        return layout.item(QStringLiteral("Lbcomp"))->caption;
    }
    // The purchase card on the dot-matrix printer, heading ticked: the
    // business name comes from the live settings.
    Options &o = Settings::live().options;
    o.printerKind = Options::PrinterKind::DotMatrix;
    o.printSalePointName = true;
    SharedValues &s = Settings::live().shared;
    s.dotStyle = 0;
    s.lptPort = 1;
    // The name goes in exactly as stored, spaces and small letters included, so trimming and
    // capitals have to come from the print itself.
    s.bizName = stored;
    // Port 1 is mapped to this file through the environment, which lets the printed bytes be read
    // back below.
    qputenv("CNORDA_PORT_LPT1", portFile.toLocal8Bit());
    CardPrintJob job;
    job.screen = CardScreen::Stock;
    job.cardNo = 8;
    job.saved = true;
    job.supplier = QStringLiteral("Khan Traders");
    CardPrintLine line;
    line.code = QStringLiteral("A1");
    line.name = QStringLiteral("Soap Bar");
    line.tp = 5;
    line.qty = 10;
    line.net = 50;
    job.lines = {line};
    // This text holds none of the expected headings, so a failed print fails the caller's check
    // and shows up as its message. A port file that can't be opened gives an empty string and
    // fails the same way.
    if (CardPrint::print(db, job).outcome != CardPrint::Outcome::Printed)
        return QStringLiteral("(card not printed)");
    QFile f(portFile);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

} // namespace

class TstBusinessHeading : public QObject
{
    Q_OBJECT
private slots:
    void oneHeadingOnEveryPrint_data();
    void oneHeadingOnEveryPrint();
    void cleanup();
};

// Runs after each data row, also a failed one. The settings are global, so without the reset the
// purchase card's printer kind, port and name would carry over into the next row.
void TstBusinessHeading::cleanup()
{
    qunsetenv("CNORDA_PORT_LPT1");
    qunsetenv("CNORDA_WORKSTATION");
    Settings::live() = Settings();
}

void TstBusinessHeading::oneHeadingOnEveryPrint_data()
{
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("heading");
    const struct {
        const char *tag, *stored, *heading;
    } names[] = {
        {"as typed", "Al-Noor Pharma Distributors", "AL-NOOR PHARMA DISTRIBUTORS"},
        {"spaced", "  al-noor pharma  ", "AL-NOOR PHARMA"},
        {"capitals", "CITY TRADERS", "CITY TRADERS"},
    };
    // Crosses 4 prints with 3 names into 12 rows, tagged for example "purchase card, spaced".
    for (const char *print : {"dot-matrix invoice", "distribution list", "page report", "purchase card"})
        for (const auto &n : names)
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(print, n.tag)))
                << QString::fromLatin1(print) << QString::fromLatin1(n.stored) << QString::fromLatin1(n.heading);
}

void TstBusinessHeading::oneHeadingOnEveryPrint()
{
    QFETCH(QString, print);
    QFETCH(QString, stored);
    QFETCH(QString, heading);
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    ScriptedDialogs dialogs;
    qputenv("CNORDA_WORKSTATION", "PC1");
    QTemporaryDir dir;
    Info::set(t.db(), InfoCells::BusinessName, stored);
    // Checked before printing, so a wrong heading rule is told apart from a print that doesn't use
    // it.
    QCOMPARE(BusinessInfo::heading(t.db()), heading);

    const QString printed = printedBy(print, t.db(), stored, dir.filePath(QStringLiteral("lpt1.prn")));
    QVERIFY2(printed.contains(heading), qPrintable(printed));
    // The comparison is case-sensitive: for "  al-noor pharma  " the print must hold "AL-NOOR
    // PHARMA" and not "al-noor pharma". "CITY TRADERS" equals its own heading, so the check is
    // skipped there; it would contradict the one above.
    if (stored.trimmed() != heading)
        QVERIFY2(!printed.contains(stored.trimmed()), qPrintable(printed));
    QVERIFY(dialogs.shown().isEmpty());
}

CNORDA_TEST_MAIN(TstBusinessHeading)
#include "tst_businessheading.moc"
