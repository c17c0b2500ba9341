// The launcher's invoice range boxes refuse a number no invoice carries,
// with the box named, rather than reading it as another number and
// listing what was not asked for.

#include "DistFixture.h"

#include "distribution/DistActions.h"
#include "distribution/DistControls.h"
#include "distribution/RecoveryActions.h"
#include "distribution/SummaryReports.h"
#include "platform/Clock.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/ReportEnvironment.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
namespace C = DistControls;

class TstInvoiceRangeRefusals : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refused_data();
    void refused();

private:
    std::unique_ptr<TestDb> m_t;
};

void TstInvoiceRangeRefusals::init()
{
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    distributionShop(m_t->db());
    SummaryReports::registerActions();
    RecoveryActions::registerActions();
}

void TstInvoiceRangeRefusals::cleanup()
{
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
    const QString huge = QStringLiteral("99999999999999999999");
    const QString fromText = QStringLiteral("Inv No 99999999999999999999 is too large. The largest invoice number is 2147483647.");
    const QString toText = QStringLiteral("Inv No 2147483648 is too large. The largest invoice number is 2147483647.");
    const struct {
        const char *name, *button;
    } buttons[] = {{"stock invoice summary", C::stockInvoiceSummary},
                   {"continuous invoices", C::continuousInvoices},
                   {"invoice posting", C::invoicePosting},
                   {"item sale summary", C::itemSaleSummary},
                   {"customer recovery slip", C::customerRecovery},
                   {"balance summary", C::balanceSummary}};
    for (const auto &b : buttons) {
        QTest::addRow("%s, From", b.name) << QString::fromLatin1(b.button) << huge << "8" << fromText;
        QTest::addRow("%s, To", b.name) << QString::fromLatin1(b.button) << "1" << "2147483648" << toText;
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
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, text);
    QCOMPARE(dialogs.last().title, QString("Invoice Range"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    for (const char *layout : {"rptInvDet", "Posting", "rptSSum", "PRS"})
        QVERIFY2(!ReportViewer::isShown(QString::fromLatin1(layout)), layout);
}

CNORDA_TEST_MAIN(TstInvoiceRangeRefusals)
#include "tst_invoicerangerefusals.moc"
