// The launcher: the panels each menu item shows and where, the defaults of
// a fresh opening, its small handlers and a few report commands run from
// its buttons.

#include "DistFixture.h"

#include "core/Settings.h"
#include "distribution/DistControls.h"
#include "distribution/DistMenu.h"
#include "distribution/DistReports.h"
#include "distribution/DistScreen.h"
#include "distribution/DistributionScreens.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "reportscreens/ReportScreens.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::DistControls;

namespace {

// Opens the launcher for one menu item at a time and checks the panels it shows, the texts its
// controls start with, and the dialogs and reports its buttons bring up. open() builds a
// DistScreen on the test's database, controls are found by their DistControls names, and results
// are read from ScriptedDialogs and ReportViewer. The clock, the live options and the viewer are
// shared by the process, so init() and cleanup() set them and put them back around each test.
// text() tries a line edit, then a combo box, then a label.
QString text(QWidget *w, const char *name)
{
    if (auto *e = w->findChild<QLineEdit *>(name))
        return e->text();
    if (auto *c = w->findChild<QComboBox *>(name))
        return c->currentText();
    return w->findChild<QLabel *>(name)->text();
}

} // namespace

// QtTest runs the slots in the order they are declared here, and that order counts:
// supplierStockThroughTheRegistry() registers the report screens, which neither init() nor
// cleanup() undoes, so its check for the missing screen must come before anything else that
// registers them.
class TstDistScreen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerDistributionScreens(); }
    void init();
    void cleanup();
    void menuContract_data();
    void menuContract();
    void customerBasedShowsPanelsOnly();
    void defaults();
    void todaysInvoicesWithAReturn();
    void printerChoiceFollowsTheOptions_data();
    void printerChoiceFollowsTheOptions();
    void selectAllAndCustomerName();
    void customerNameFollowsTheCode_data();
    void customerNameFollowsTheCode();
    void noAreaLeavesListsEmpty();
    void supplierStockThroughTheRegistry();
    void laterReportsSayNotAvailable();
    void yearlyReportClosesTheLauncher();
    void customersOfACompany();
    void unitWiseLayouts();

private:
    std::unique_ptr<DistScreen> open(const QString &item);
    std::unique_ptr<TestDb> m_t;
    // The live options as they were before the test, put back by cleanup(), because several tests
    // change the printer kind.
    Options m_saved;
};

void TstDistScreen::init()
{
    m_saved = Settings::live().options;
    // The defaults follow this day: the date boxes run from 1 to 20 March, and today's invoices
    // are those of the 20th.
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    distributionShop(m_t->db());
}

void TstDistScreen::cleanup()
{
    ReportViewer::closeAll();
    m_t.reset();
    Settings::live().options = m_saved;
    Clock::reset();
}

// The screen fills its lists and boxes while it is built, so a test adds its rows and sets its
// options before it calls open(). Each call gives a screen of its own, owned by the returned
// pointer.
std::unique_ptr<DistScreen> TstDistScreen::open(const QString &item)
{
    return std::make_unique<DistScreen>(m_t->db(), QVariantMap{{"item", item}});
}

void TstDistScreen::menuContract_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QStringList>("panels"); // "caption@top" in twips
    QTest::addColumn<bool>("printer");
    // The item is also the row's name, so a failure names the menu item. Most items show the
    // printer panel, hence the default.
    auto row = [](const char *item, QStringList panels, bool printer = true) {
        QTest::newRow(item) << QString(item) << panels << printer;
    };
    // The number after @ is the panel's top in twips, twentieths of a point, which menuContract()
    // turns into pixels with DistScreen::px(). The panels are listed from top to bottom.
    row("salSum", {"Date@800", "Sale and Recovery@2200"});
    row("cusComsal", {"Date@800", "Company@2200", "Customer Company Sale@3700"});
    row("DisClmRep", {"Date@200", "Company@1500", "Discount Claim@3200"});
    row("mnuBonCl", {"Date@200", "Company@1700", "Bonus Claim@3200"});
    row("mnuCustBased", {"Date@800", "Customer of a compnay@2200"}, false);
    row("mnuTPC", {"Date@200", "Company@1700", "TP Claim@3200"});
    row("ArSaldet", {"Date@200", "Company@1300", "Item Group@2800", "Area Company Sale@4100"});
    row("UntComSal", {"Date@800", "Company@2200", "Unit wise sale@3700"});
    row("mnuSMInv", {"Date@600", "Salesman@2200"});
    row("SalStk", {"Date@600", "Company@2200", "Stock Sale Report@4200"});
    row("mnuSaleRET", {"Date@600", "Company@2200", "Stock Sale Report@4200"}, false);
    row("mnuSupll", {"Supplier Stock Position@1500"});
    row("mnuPartSal", {"Date@800", "Supplier Stock Position@3200"});
    row("StkInvSum", {"Invoice No@100", "Area@1500", "Company@2200", "Stock Invoice Summary@3700"});
    row("conInvList", {"Invoice No@800", "Stock Invoice Summary@2200"});
    row("invSumr", {"Invoice No@800", "Area@2200", "Invoices Summary@3700"});
    row("custRecSl", {"Invoice No@100", "Area@1500", "Customer Recovery Slip@2200"});
    row("DatSalRep", {"Date Wise Sale Report@800"});
    row("custComp", {"Customer of a compnay@800"});
    row("YrSalSum", {"Company@800", "Yearly Sale Report@2800"});
    row("TodArInv", {"Area Wise Report@800"});
    row("ArDuAmt", {"Area Wise Recovery@200", "Accounts@5155"});
    row("ArDebLst", {"Area Wise Recovery@200", "Accounts@5155"});
    row("areRecSlip", {"Area Wise Recovery@200", "Recovery Slip@5055"});
    // With no item the launcher shows its printer panel alone.
    row("", {});
}

void TstDistScreen::menuContract()
{
    QFETCH(QString, item);
    QFETCH(QStringList, panels);
    QFETCH(bool, printer);
    const auto screen = open(item);
    // The shown panels, top to bottom: one column right of the printer
    // panel, the first at its item's top, each of the others at its own top
    // or, when the one above reaches further, under it.
    QStringList shown;
    QList<QGroupBox *> column;
    for (const QString &caption : DistMenu::panels()) {
        QGroupBox *g = screen->panel(caption);
        QVERIFY2(g, qPrintable(caption));
        // This asks isHidden() and not isVisible(): the screen is not shown here, and a child of
        // an unshown window is not visible, whatever its own setting.
        if (!g->isHidden())
            column << g;
    }
    // panels() has an order of its own, so the shown ones are sorted by their place on the screen
    // before they are compared.
    std::sort(column.begin(), column.end(), [](QGroupBox *a, QGroupBox *b) { return a->y() < b->y(); });
    const QRect printerPanel = screen->panel(DistMenu::kPrinterOption)->geometry();
    for (QGroupBox *g : column)
        shown << g->objectName();
    QStringList expected;
    for (const QString &p : panels)
        expected << p.section('@', 0, 0);
    // This comes before the loop, which reads panels by the index of column: once the names agree,
    // both lists have the same length.
    QCOMPARE(shown, expected);
    for (int k = 0; k < column.size(); ++k) {
        QGroupBox *g = column.at(k);
        QCOMPARE(g->x(), column.first()->x());
        QVERIFY(g->x() >= DistScreen::px(DistMenu::kPanelLeft));
        QVERIFY(g->x() > printerPanel.right());
        const int top = DistScreen::px(panels.at(k).section('@', 1).toInt());
        // The first panel must stand at its listed top. For the others, QRect::bottom() is the
        // last row inside the panel, hence the + 1: a panel at y 50 and 100 high has bottom 149,
        // the next free row is 150, and the gap is added to that.
        if (k == 0)
            QCOMPARE(g->y(), top);
        else
            QCOMPARE(g->y(), std::max(top, column.at(k - 1)->geometry().bottom() + 1 + DistScreen::kPanelGap));
    }
    QCOMPARE(!screen->panel(DistMenu::kPrinterOption)->isHidden(), printer);
    // One for each named row of the table. A new menu item makes this fail until the count is
    // raised, which is the time to add its row.
    QCOMPARE(DistMenu::items().size(), 24);
}

void TstDistScreen::customerBasedShowsPanelsOnly()
{
    const auto screen = open("mnuCustBased");
    // The panel is looked up by its fixed name, although this item gives it another title. With
    // its button hidden it must be as wide as the date panel.
    QGroupBox *g = screen->panel(DistMenu::kCustomerOfCompany);
    QCOMPARE(g->title(), QString("Company"));
    QVERIFY(g->findChild<QPushButton *>(C::companyCustomers)->isHidden());
    QCOMPARE(g->width(), screen->panel(DistMenu::kDate)->width());
}

void TstDistScreen::defaults()
{
    const auto s = open("UntComSal");
    // The invoice boxes are empty because the shop has no invoice of the fixed day;
    // todaysInvoicesWithAReturn() shows them filled.
    for (const char *box : {C::slipFrom, C::slipTo, C::invoiceFrom, C::invoiceTo, C::areaCode})
        QCOMPARE(text(s.get(), box), QString());
    QCOMPARE(text(s.get(), C::discountAbove), QString("3"));
    QCOMPARE(text(s.get(), C::discountBelow), QString("10"));
    QCOMPARE(text(s.get(), C::groupFrom), QString("A"));
    QCOMPARE(text(s.get(), C::groupTo), QString("Z"));
    QCOMPARE(text(s.get(), C::customerCode), QString("4"));
    QCOMPARE(text(s.get(), C::itemGroupFrom), QString("A"));
    QCOMPARE(text(s.get(), C::itemGroupTo), QString("Z"));
    QCOMPARE(text(s.get(), C::company), QString("0      General"));
    // General, Alpha Pharma and Beta Foods, at the indexes 0, 1 and 2 that later tests select by.
    QCOMPARE(s->findChild<QComboBox *>(C::company)->count(), 3);
    QCOMPARE(text(s.get(), C::supplier), QString("0      General"));
    QCOMPARE(text(s.get(), C::todaysArea), QString("45   Far"));
    QCOMPARE(s->findChild<QListWidget *>(C::areas)->item(1)->text(), QString("1   NORTH"));
    QCOMPARE(s->findChild<QDateEdit *>(C::from)->date(), QDate(2024, 3, 1));
    QCOMPARE(s->findChild<QDateEdit *>(C::to)->date(), QDate(2024, 3, 20));
    QCOMPARE(s->findChild<QDateEdit *>(C::saleFrom)->date(), QDate(2024, 3, 1));
    QCOMPARE(s->findChild<QDateEdit *>(C::saleTo)->date(), QDate(2024, 3, 20));
    QVERIFY(!s->findChild<QCheckBox *>(C::inPacking)->isChecked());
    QVERIFY(!s->findChild<QCheckBox *>(C::transactedOnly)->isChecked());
    // The code is the number in front of the name, so General counts as company 0.
    QCOMPARE(s->choice().code(C::company), qint64(0));
}

// A return invoice made today is the lowest number.
void TstDistScreen::todaysInvoicesWithAReturn()
{
    m_t->db().exec("INSERT INTO InvPar (InvNo, AccNo, Dat) VALUES (9, 10, '2024-03-20'), (-3, 10, '2024-03-20'), "
                   "(10, 10, '2024-03-21')");
    const auto s = open("StkInvSum");
    // The pair goes by number and not by order of entry, and the slip boxes get the same one.
    // Invoice 10 is of the next day and stays out.
    QCOMPARE(QStringList({text(s.get(), C::invoiceFrom), text(s.get(), C::invoiceTo), text(s.get(), C::slipFrom),
                          text(s.get(), C::slipTo)}),
             QStringList({"-3", "9", "-3", "9"}));
}

void TstDistScreen::printerChoiceFollowsTheOptions_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("lpt1");
    QTest::newRow("dot matrix") << int(Options::PrinterKind::DotMatrix) << true;
    QTest::newRow("laser") << int(Options::PrinterKind::Laser) << false;
    QTest::newRow("thermal") << int(Options::PrinterKind::Thermal) << false;
}

void TstDistScreen::printerChoiceFollowsTheOptions()
{
    QFETCH(int, kind);
    QFETCH(bool, lpt1);
    Settings::live().options.printerKind = Options::PrinterKind(kind);
    const auto s = open("UntComSal");
    QCOMPARE(s->findChild<QRadioButton *>(C::dotMatrix)->isChecked(), lpt1);
    QCOMPARE(s->findChild<QRadioButton *>(C::generalPort)->isChecked(), !lpt1);
    QCOMPARE(s->choice().dotMatrix(), lpt1);
}

void TstDistScreen::selectAllAndCustomerName()
{
    const auto s = open("ArDuAmt");
    s->show();
    auto *list = s->findChild<QListWidget *>(C::areas);
    // One area is ticked by hand first: select all must add the others to it and, on the second
    // click, clear this one too.
    list->item(2)->setCheckState(Qt::Checked);
    auto *all = s->findChild<QCheckBox *>(C::allAreas);
    all->click();
    QCOMPARE(s->choice().rows(C::areas).size(), list->count());
    all->click();
    QVERIFY(s->choice().rows(C::areas).isEmpty());

    auto *code = s->findChild<QLineEdit *>(C::customerCode);
    code->setText("11");
    // setText() moves no focus, and the name is looked up as the box is left, so the event is sent
    // by hand.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(code, &leave);
    QCOMPARE(text(s.get(), C::customerName), QString("Ali Store"));
    code->setText("99");
    QApplication::sendEvent(code, &leave);
    // An unknown code clears the name; otherwise Ali Store would stay beside the code 99.
    QCOMPARE(text(s.get(), C::customerName), QString());
}

// Customer Company Sale names the customer of the code typed, however the
// code box is left: Enter, Tab, a click on the button, or not at all.
void TstDistScreen::customerNameFollowsTheCode_data()
{
    QTest::addColumn<int>("leave"); // 0 Enter, 1 Tab, 2 the mouse, 3 the button pressed with the keys still there
    QTest::newRow("Enter") << 0;
    QTest::newRow("Tab") << 1;
    QTest::newRow("a click on the button") << 2;
    QTest::newRow("the button pressed from the box") << 3;
}

void TstDistScreen::customerNameFollowsTheCode()
{
    QFETCH(int, leave);
    const auto s = open("cusComsal");
    s->show();
    // Key focus goes to a widget of the active window, so without this the box might get no focus
    // to lose.
    QApplication::setActiveWindow(s.get());
    auto *code = s->findChild<QLineEdit *>(C::customerCode);
    auto *button = s->findChild<QPushButton *>(C::customerCompanySale);
    code->setFocus();
    // The box opens with 4, which is selected so that the typed 11 replaces it rather than joins
    // it.
    code->selectAll();
    QTest::keyClicks(code, "11");
    switch (leave) {
    case 0:
        QTest::keyClick(code, Qt::Key_Return);
        break;
    case 1:
        QTest::keyClick(code, Qt::Key_Tab);
        break;
    default:
        break;
    }
    ScriptedDialogs dialogs;
    // In this case the box is not left first, so the name must be brought up to date by the press
    // itself.
    if (leave == 3)
        s->press(C::customerCompanySale);
    else
        QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(text(s.get(), C::customerName), QString("Ali Store"));
    QCOMPARE(ReportViewer::shown("rptComcust").textOf("Label11"), QString("Customer Name : Ali Store"));
}

// Without an area the load stops: the lists stay empty, so the unit-wise
// reports ask for a company.
void TstDistScreen::noAreaLeavesListsEmpty()
{
    m_t->db().exec("DELETE FROM Terr");
    Settings::live().options.printerKind = Options::PrinterKind::DotMatrix;
    const auto s = open("UntComSal");
    QCOMPARE(s->findChild<QComboBox *>(C::company)->count(), 0);
    // The options say dot matrix, but the load stopped before that choice reached the printer
    // buttons.
    QVERIFY(s->findChild<QRadioButton *>(C::generalPort)->isChecked());
    ScriptedDialogs dialogs;
    s->press(C::stockAndSale);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Give company code please"));
    QCOMPARE(dialogs.last().title, QString("Company"));
}

void TstDistScreen::supplierStockThroughTheRegistry()
{
    ScriptedDialogs dialogs;
    const auto s = open("mnuSupll");
    s->findChild<QComboBox *>(C::supplier)->setCurrentIndex(1);
    s->press(C::supplierStock);
    QCOMPARE(dialogs.shown().size(), 1);
    // Nothing has registered the report screens yet, so the button can do no more than say so.
    QVERIFY(dialogs.last().text.contains("not available"));

    // With the report screens registered, as the program registers them.
    registerReportScreens();
    s->press(C::supplierStock);
    // Still 1: the second press opened the report without another dialog.
    QCOMPARE(dialogs.shown().size(), 1);
    QVERIFY(ReportViewer::isShown(QStringLiteral("rptSupSt")));
    QCOMPARE(ReportViewer::shown(QStringLiteral("rptSupSt")).textOf("Label1"),
             QString("Supplier : 7      Khan Supplies"));
}

void TstDistScreen::laterReportsSayNotAvailable()
{
    ScriptedDialogs dialogs;
    const auto s = open("salSum");
    s->press("Command99");
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QString("Not Available"));
    // The sale summary's refresh is there: March's five sale invoices of
    // account customers, quietly.
    s->press(C::refreshSaleSummary);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(m_t->db().scalar("SELECT COUNT(*) FROM SaleSummary").toInt(), 5);
}

void TstDistScreen::yearlyReportClosesTheLauncher()
{
    ScriptedDialogs dialogs;
    auto s = open("YrSalSum");
    // Shown first, because a screen that was never shown is not visible either, and the check that
    // it closed would prove nothing.
    s->show();
    s->findChild<QComboBox *>(C::company)->setCurrentIndex(2);
    s->press(C::yearlySale);
    QVERIFY(dialogs.shown().isEmpty());
    QVERIFY(ReportViewer::isShown("rptYearSale"));
    QVERIFY(!s->isVisible());
    const RenderedReport shown = ReportViewer::shown("rptYearSale");
    QCOMPARE(shown.textOf("Label23"),
             QString("Sale for the Year : %1,       Company Name : Beta Foods").arg(2024));
}

void TstDistScreen::customersOfACompany()
{
    ScriptedDialogs dialogs;
    const auto s = open("custComp");
    s->press(C::companyCustomers); // "0      General": nothing sold
    QCOMPARE(dialogs.last().text, QString("No record Found."));
    QCOMPARE(dialogs.last().title, QString("No Record"));
    // This panel has a company list of its own, apart from C::company.
    s->findChild<QComboBox *>(C::customerCompany)->setCurrentIndex(1);
    s->press(C::companyCustomers);
    QCOMPARE(dialogs.shown().size(), 1);
    const RenderedReport r = ReportViewer::shown("CustRep");
    QCOMPARE(r.textOf("Label9"), QString("Company : 1      Alpha Pharma"));
    QCOMPARE(r.textOf("Label3"), QString("Total Customers      :          4"));
    QCOMPARE(r.textOf("SumBalance"), QString("555.50"));
}

// The wide layout asks before printing (No by default) and shows; in
// packs the layout without closing still values the units.
void TstDistScreen::unitWiseLayouts()
{
    ScriptedDialogs dialogs;
    Settings::live().options.printerKind = Options::PrinterKind::Laser;
    const auto s = open("UntComSal");
    s->findChild<QComboBox *>(C::company)->setCurrentIndex(1);
    s->press(C::stockAndSale);
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().text, QString("Do you want to print?"));
    QCOMPARE(dialogs.last().title, QString("Print"));
    QVERIFY(!dialogs.last().defaultYes);
    const RenderedReport wide = ReportViewer::shown("GRPRepX");
    QCOMPARE(wide.textOf("Label13"), QString("Company : Alpha Pharma"));
    QCOMPARE(wide.textOf("Label14"), QString("From Date : 01 - Mar - 2024   To Date : 20 - Mar - 2024"));

    s->findChild<QCheckBox *>(C::inPacking)->setChecked(true);
    s->press(C::withoutClosing);
    // Still the one question of the wide layout: this layout shows without asking.
    QCOMPARE(dialogs.shown().size(), 1);
    const RenderedReport packs = ReportViewer::shown("GRPRep");
    // Packs and loose units: 16 units would be 1/4, so a pack holds 12, and 3/8 is 3 x 12 + 8 = 44
    // units.
    QCOMPARE(packs.textOf("opbal"), QString("3/8"));
    QCOMPARE(packs.textOf("GroupNetval"), QString("160")); // 16 units at 10, not "1/4"
    QCOMPARE(packs.textOf("Tot"), QString("70"));
}

CNORDA_TEST_MAIN(TstDistScreen)
#include "tst_distscreen.moc"
