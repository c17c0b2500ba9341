// "Save and Print" on the invoice screen, through the print routine the
// program sets at start, down to the bytes on the port.

#include "PrintFixture.h"

#include "app/PrintingSetup.h"
#include "invoice/InvoiceEntryControls.h"
#include "invoice/InvoiceSaveFlow.h"
#include "invoice/InvoiceScreenFixture.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "invoice/InvoiceScreens.h"
#include "printing/LayoutPresenter.h"
#include "reports/CoreReportCommands.h"
#include "shell/MainWindow.h"
#include "ui/ScreenRegistry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {
// Creates a shell script named lp in dir that reads its whole input, writes an error to stderr and
// exits with 1. Once dir leads PATH, a job sent through lp by name is refused.
void writeFailingLp(const QString &dir)
{
    QFile f(dir + "/lp");
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The cat drains standard input first, so the sender meets a refused job and not a broken
    // pipe.
    f.write("#!/bin/sh\ncat > /dev/null\necho 'lp: Unable to print' >&2\nexit 1\n");
    f.close();
    // setPermissions() replaces the whole set, so read and write are listed beside the execute bit
    // that lets the script run as a command.
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}
} // namespace

// Drives the invoice screen with keys and clicks, then checks the port, the dialogs and the
// database. Qt calls init() and cleanup() around each data row, which keeps settings, environment
// and clock from passing between rows.
class TstSaveAndPrint : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void savesAndPrintsOnce();
    void printFailureLeavesTheInvoiceSaved_data();
    void printFailureLeavesTheInvoiceSaved();
    void keyboardBackToTheInvoiceAfterAPagePrint_data();
    void keyboardBackToTheInvoiceAfterAPagePrint();

private:
    void typeInvoice(Screen &s);
    KeptSettings m_kept;
    // PATH as it stood before the test. The failure test builds its own PATH from it and cleanup()
    // puts it back.
    QByteArray m_path;
};

void TstSaveAndPrint::init()
{
    // Has to come before the options below are changed, or restore() would bring back the test's
    // values.
    m_kept.keep();
    m_path = qgetenv("PATH");
    Options &o = Settings::live().options;
    o.paymentMode = Options::PaymentMode::AlwaysCredit;
    o.purchaseLayout = Options::PurchaseLayout::Detailed;
    o.allowBonus = false;
    o.allowNegativeStock = false;
    o.allowDoubleEntries = false;
    o.showDailyProfit = false;
    o.advTaxOn = false;
    setPrintOptions(false, 0);
    o.printPreviousBalance = true;
    SharedValues &s = Settings::live().shared;
    s.invWinCount = 0;
    s.smsKind = 0;
    s.feedLines = 1;
    // A fixed date and time lets the printed bytes match the golden file on any day.
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    // A sender that does nothing, so saving an invoice sends no message to anybody.
    InvoiceSaveFlow::setMessageSender([](qint64, const QString &, const QString &) {});
    installInvoicePrinting();
}

void TstSaveAndPrint::cleanup()
{
    InvoicePrinting::setRoutine({});
    InvoiceSaveFlow::setMessageSender({});
    m_kept.restore();
    qputenv("PATH", m_path);
    qunsetenv("CNORDA_PORT_LPT1");
    Clock::reset();
}

// Enters customer 101 and two lines by keyboard. The helpers name no widget, so the invoice screen
// must hold the focus when this is called.
void TstSaveAndPrint::typeInvoice(Screen &s)
{
    type("101");
    enter();
    line("A1", "10", "", "0");   // 10 x 25.50 + tax 1.20 a unit: 267.00
    line("B3", "40", "", "10");  // 40 x 5.50 less 10 %: 198.00
    // Proves the entry before anything is printed: 267.00 + 198.00 = 465.00.
    QCOMPARE(s.label(InvoiceEntryControls::grandTotal), QString("465.00"));
}

void TstSaveAndPrint::savesAndPrintsOnce()
{
    ScriptedDialogs dialogs;
    Screen s;
    const QString port = s.t.home() + "/lpt1.prn";
    // Points the port at a file in the test's home folder, whose bytes are compared below. It must
    // be set before the click, because printing happens inside it.
    qputenv("CNORDA_PORT_LPT1", port.toUtf8());
    typeInvoice(s);
    // The answer is queued first, since the question comes up while mouseClick() is still running.
    dialogs.answer(true);
    QTest::mouseClick(s.w->findChild<QPushButton *>(InvoiceEntryControls::savePrint), Qt::LeftButton);
    // Only the question was shown; a printer error would make it two.
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Do you want to save and print the List?"));
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
    // Invoice 1 of customer 101 (owing 1000), on credit: printed once.
    QVERIFY2(sameAsGolden(fileBytes(port), "printing", "save-and-print.prn"), "differs from save-and-print.prn");
    // One staged row for each of the two typed lines, under this workstation's tag.
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM Printinv WHERE CompN = ?", {Workstation::tag()}).toInt(), 2);
}

void TstSaveAndPrint::printFailureLeavesTheInvoiceSaved_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("port not mapped") << QString();
    // The home folder is not known when the rows are built, so the test body replaces "@" with it.
    QTest::newRow("file that cannot be written") << "@";
    QTest::newRow("print queue refuses") << "cups:Office_LX";
}

// The three targets fail in different ways but must end alike: the invoice is stored, the status
// says Saved and one printer error follows the question.
void TstSaveAndPrint::printFailureLeavesTheInvoiceSaved()
{
    QFETCH(QString, target);
    ScriptedDialogs dialogs;
    Screen s;
    QTemporaryDir bin;
    writeFailingLp(bin.path());
    // The failing lp is found first because its folder leads. The old PATH must follow, as the
    // script itself still needs cat.
    qputenv("PATH", (bin.path() + ":" + m_path).toUtf8());
    // A folder stands for a file that cannot be opened for writing.
    target.replace("@", s.t.home());
    // The unmapped port is tested by removing the variable, not by setting it to an empty value.
    if (target.isEmpty())
        qunsetenv("CNORDA_PORT_LPT1");
    else
        qputenv("CNORDA_PORT_LPT1", target.toUtf8());
    typeInvoice(s);
    dialogs.answer(true);
    QTest::mouseClick(s.w->findChild<QPushButton *>(InvoiceEntryControls::savePrint), Qt::LeftButton);
    QCOMPARE(dialogs.shown().size(), 2);
    QCOMPARE(dialogs.last().text, QString("Printer Error or printer is not ready"));
    QCOMPARE(dialogs.last().title, QString("Printer"));
    QCOMPARE(s.label(InvoiceEntryControls::status), QString("Saved"));
    QCOMPARE(s.t.db().rows("SELECT InvNo, AccNo FROM InvPar"), (Rows{{1, 101}}));
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM Invoice WHERE InvNo = 1").toInt(), 2);
    // F8 prints again; the invoice is not saved a second time.
    dialogs.answer(true);
    QTest::keyClick(focus(), Qt::Key_F8);
    QCOMPARE(dialogs.last().text, QString("Printer Error or printer is not ready"));
    // Still one header row, so F8 printed without storing the invoice again.
    QCOMPARE(s.t.db().scalar("SELECT COUNT(*) FROM InvPar").toInt(), 1);
}

// Each layout appears twice, because F8 and the button leave the invoice in different states:
// still editable after F8, read-only after Save and Print.
void TstSaveAndPrint::keyboardBackToTheInvoiceAfterAPagePrint_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style"); // the laser style's code, or the thermal style
    QTest::addColumn<bool>("f8");
    const int laser = int(Options::PrinterKind::Laser);
    const int thermal = int(Options::PrinterKind::Thermal);
    QTest::newRow("general, F8") << laser << 1 << true;
    QTest::newRow("general, Save and Print") << laser << 1 << false;
    QTest::newRow("personal, F8") << laser << 6 << true;
    QTest::newRow("personal, Save and Print") << laser << 6 << false;
    QTest::newRow("thermal 1, F8") << thermal << 1 << true;
    QTest::newRow("thermal 1, Save and Print") << thermal << 1 << false;
}

void TstSaveAndPrint::keyboardBackToTheInvoiceAfterAPagePrint()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(bool, f8);
    ScriptedDialogs dialogs;
    // Only its database is used here; the invoice screen under test is the one the main window
    // opens.
    Screen s(false);
    // Sizes are in twips: 11906 / 1440 x 25.4 is 210 mm, the width of an A4 sheet. Prints are
    // collected in testPrints().
    LayoutPresenter::setTestPrinter(QSizeF(11906, 16838));
    registerInvoiceScreens();
    {
        // The main menu "[Login and Main]" stands behind the invoice window.
        MainWindow mw(s.t.db());
        CoreReportCommands::attachReportWindows(mw.mdiArea());
        mw.show();
        QApplication::setActiveWindow(&mw);
        // Qt has no focus widget until one of the program's windows is active, so the typing below
        // depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&mw));
        mw.load();
        // The options as the options screen leaves them.
        Options &o = Settings::live().options;
        o.printerKind = Options::PrinterKind(kind);
        // The same number goes into both style options; the printer kind decides which of them
        // counts.
        o.laserStyle = style;
        o.thermalStyle = style;
        o.printDirectly = true;
        auto *w = qobject_cast<InvoiceEntryScreen *>(mw.openScreen("frmInv1", ShowMode::Show));
        QVERIFY(w);
        w->header()->accNo->setFocus();
        type("101");
        enter();
        line("A1", "10", "", "0");
        line("B3", "40", "", "10");
        // F8 must bring the focus back to exactly this box, while after Save and Print any box
        // inside the invoice will do.
        QWidget *was = focus();
        dialogs.answer(true);
        if (f8)
            QTest::keyClick(focus(), Qt::Key_F8);
        else
            QTest::mouseClick(w->findChild<QPushButton *>(InvoiceEntryControls::savePrint), Qt::LeftButton);
        QCOMPARE(LayoutPresenter::testPrints().size(), 1);
        // Lets queued activation and focus events run, so that a late jump to the menu is seen by
        // the checks below.
        QCoreApplication::processEvents();
        QVERIFY(mw.mdiArea()->activeSubWindow());
        QCOMPARE(mw.mdiArea()->activeSubWindow()->widget(), w);
        auto *box = qobject_cast<QLineEdit *>(focus());
        QVERIFY(box && w->isAncestorOf(box));
        if (f8) {
            QCOMPARE(focus(), was);
            // F8 printed: a received amount entered later prints again.
            QVERIFY(w->model().printAfterSave);
        }
        // A digit typed now lands in the invoice, not on the menu; a saved
        // invoice's row keeps it out.
        const QString before = box->text();
        type("9");
        QCOMPARE(focus(), box);
        if (f8) {
            // The digit lengthens the text by one unless the box is already full. With room for
            // 10, 3 characters become 4, while 10 stay 10; the 9 must be there in both cases.
            QCOMPARE(box->text().size(), before.size() + (box->maxLength() > before.size() ? 1 : 0));
            QVERIFY(box->text().contains('9'));
        } else {
            QVERIFY(box->isReadOnly());
            QCOMPARE(box->text(), before);
        }
        mw.mdiArea()->closeAllSubWindows();
        // Windows waiting in deleteLater() are destroyed now, while the main window and the
        // database still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The registry and the test printer outlive this test, so both are emptied for the next row.
    ScreenRegistry::instance().clear();
    LayoutPresenter::clearTesting();
}

CNORDA_TEST_MAIN(TstSaveAndPrint)
#include "tst_saveandprint.moc"
