// Child windows of the main window by keyboard: the window that comes back
// after another closes or hides is active with the keys where they were,
// and opened windows come to the front as the menu opens them.

#include "WorkspaceFixture.h"

#include "app/AppSetup.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "core/Settings.h"
#include "invoice/InvoiceEntryScreen.h"
#include "invoice/InvoiceGridControls.h"
#include "invoice/InvoiceHeader.h"
#include "invoice/InvoiceViewControls.h"
#include "invoice/InvoiceViewFixture.h"
#include "platform/Clock.h"
#include "platform/widgets/ReportPreviewControls.h"
#include "support/ScriptedDialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "shell/MainMenuScreen.h"
#include "shell/MainWindow.h"
#include "shell/OptionsControls.h"
#include "support/TestDb.h"
#include "ui/Routes.h"
#include "ui/ScreenRegistry.h"
#include "ui/ScreenWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using namespace cnorda;
namespace O = cnorda::OptionsControls;
using cnorda::test::TestDb;

using namespace cnorda::test::workspace;

class TstWindowFocus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppSetup::registerAll(); }
    void init();
    void cleanup();
    void escFromTheViewGivesTheKeysBackToTheInvoice();
    void ctrlF4ClosesTheViewFromItsRows();
    void editInvoiceBringsTheEntryWindowToTheFront();
    void optionsCloseLeavesTheInvoiceMaximised();
    void optionsFitTheSmallestScreenWithSaveInView();
    void reportWindowClosesWhole_data();
    void reportWindowClosesWhole();
    void hiddenViewStaysBehindANewInvoice();
    void reportScreenGivesTheKeysBack_data();
    void reportScreenGivesTheKeysBack();
    void previewAskedForAgainComesToTheFront();
    void hiddenWindowStaysHidden_data();
    void hiddenWindowStaysHidden();

private:
    QWidget *openMaximisedInvoice();

    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<MainWindow> m_window;
    Options m_options;
};

void TstWindowFocus::init()
{
    m_options = Settings::live().options;
    Clock::setFixed(QDateTime(QDate(2026, 3, 5), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    m_window = cnorda::test::workspace::open(m_t->db());
    QVERIFY(m_window);
}

void TstWindowFocus::cleanup()
{
    Settings::live().options = m_options;
    m_window.reset();
    QApplication::processEvents();
    m_t.reset();
    Clock::reset();
}

QWidget *TstWindowFocus::openMaximisedInvoice()
{
    if (!m_window->openTarget(ScreenTarget{"frmInv1", ShowMode::Max, {}}))
        return nullptr;
    QApplication::processEvents();
    return m_window->findScreen("frmInv1");
}

void TstWindowFocus::escFromTheViewGivesTheKeysBackToTheInvoice()
{
    ScriptedDialogs dialogs;
    auto *invoice = qobject_cast<InvoiceEntryScreen *>(openMaximisedInvoice());
    QVERIFY(invoice);
    auto *had = qobject_cast<QLineEdit *>(keysInTheAccountBox(invoice));
    QVERIFY(had);

    QLineEdit *number = keysInTheViewNumber(m_window->openScreen("frmInvVw1"));
    QVERIFY(number);
    QTest::keyClick(number, Qt::Key_Escape);
    QApplication::processEvents();

    QMdiSubWindow *frame = frameOf(invoice);
    QTRY_COMPARE(m_window->mdiArea()->activeSubWindow(), frame);
    QVERIFY(frame->isMaximized());
    QTRY_COMPARE(focus(), had);
    QTest::keyClicks(focus(), "9");
    QVERIFY(had->text().endsWith(QLatin1Char('9')));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstWindowFocus::ctrlF4ClosesTheViewFromItsRows()
{
    ScriptedDialogs dialogs;
    QVERIFY(openMaximisedInvoice()); // its own Ctrl+F4 must not make the key ambiguous
    QWidget *view = m_window->openScreen("frmInvVw1");
    QVERIFY(view);
    QLineEdit *number = view->findChild<QLineEdit *>(InvoiceViewControls::number);
    number->setFocus();
    number->setText("1");
    QTest::keyClick(number, Qt::Key_Return);
    QLineEdit *row = view->findChild<QLineEdit *>(InvoiceGridControls::boxName(InvoiceGridControls::code, 0));
    QVERIFY(row);
    row->setFocus();
    QTRY_COMPARE(focus(), row);
    QPointer<QWidget> watched = view;
    QTest::keyClick(row, Qt::Key_F4, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QVERIFY(!m_window->findScreen("frmInvVw1"));
    QVERIFY(m_window->findScreen("frmInv1"));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstWindowFocus::editInvoiceBringsTheEntryWindowToTheFront()
{
    ScriptedDialogs dialogs;
    QWidget *view = m_window->openScreen("frmInvVw1", ShowMode::Max);
    QVERIFY(view);
    QLineEdit *number = view->findChild<QLineEdit *>(InvoiceViewControls::number);
    number->setFocus();
    number->setText("1");
    QTest::keyClick(number, Qt::Key_Return);
    QCOMPARE(view->findChild<QLabel *>(InvoiceViewControls::invNo)->text(), QString("1"));
    view->findChild<QPushButton *>(InvoiceViewControls::edit)->click();
    QApplication::processEvents();

    auto *invoice = qobject_cast<InvoiceEntryScreen *>(m_window->findScreen("frmInv1"));
    QVERIFY(invoice);
    QMdiSubWindow *frame = frameOf(invoice);
    QTRY_COMPARE(m_window->mdiArea()->activeSubWindow(), frame);
    QVERIFY(frame->isMaximized());
    QCOMPARE(invoice->header()->accNo->text(), QString("9"));
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
}

void TstWindowFocus::optionsCloseLeavesTheInvoiceMaximised()
{
    ScriptedDialogs dialogs;
    QWidget *invoice = openMaximisedInvoice();
    QVERIFY(invoice);
    m_window->showOptions();
    QApplication::processEvents();
    QWidget *options = m_window->findChild<QWidget *>(O::screen);
    QVERIFY(options && options->isVisible());
    options->findChild<QPushButton *>(O::close)->click(); // Close
    QTRY_COMPARE(m_window->mdiArea()->activeSubWindow(), frameOf(invoice));
    QVERIFY(frameOf(invoice)->isMaximized());
    QVERIFY(!options->isVisible());
    QVERIFY(invoice->isAncestorOf(focus()));
}

void TstWindowFocus::optionsFitTheSmallestScreenWithSaveInView()
{
    m_window->showNormal();
    m_window->resize(1366, 768);
    m_window->showOptions(true);
    QApplication::processEvents();
    QWidget *options = m_window->findChild<QWidget *>(O::screen);
    QVERIFY(options);
    QWidget *frame = options->parentWidget();
    QVERIFY(frame->height() <= m_window->height());
    const QRect inWindow(m_window->mapFromGlobal(frame->mapToGlobal(QPoint(0, 0))), frame->size());
    QVERIFY2(m_window->rect().contains(inWindow), qPrintable(QString("%1 %2 %3 %4").arg(inWindow.x()).arg(inWindow.y()).arg(inWindow.width()).arg(inWindow.height())));
    for (const char *button : {O::save, O::close}) { // Save, Close
        QWidget *b = options->findChild<QPushButton *>(button);
        QVERIFY(b->isVisible());
        const QRect r(b->mapTo(options, QPoint(0, 0)), b->size());
        QVERIFY2(options->rect().contains(r), button);
    }
}

void TstWindowFocus::reportWindowClosesWhole_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("Close") << "Close";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("Ctrl+F4") << "Ctrl+F4";
}

// A report window over a maximised invoice closes whole by each of its
// routes: no empty frame stays, and the invoice under it is maximised and
// active with the keys where they were.
void TstWindowFocus::reportWindowClosesWhole()
{
    QFETCH(QString, route);
    ScriptedDialogs dialogs;
    auto *invoice = qobject_cast<InvoiceEntryScreen *>(openMaximisedInvoice());
    QVERIFY(invoice);
    QPointer<QWidget> had = keysInTheAccountBox(invoice);
    QVERIFY(had);
    QMdiArea *area = m_window->mdiArea();
    const QList<QMdiSubWindow *> before = area->subWindowList();

    ReportLayout layout(QStringLiteral("rptStock"), QStringLiteral("Stock Summary"), 4000);
    layout.band(BandKind::PageHeader).add(ReportItem::label(QStringLiteral("Label1"), QStringLiteral("Stock"), 0, 0, 2000));
    QWidget *report = ReportViewer::show(layout, ReportData());
    QVERIFY(report);
    QMdiSubWindow *frame = frameOf(report);
    QVERIFY(frame);
    QTRY_COMPARE(area->activeSubWindow(), frame);
    // Shown maximised over the maximised invoice, as the workspace does.
    frame->showMaximized();
    QApplication::processEvents();
    QPointer<QMdiSubWindow> watched = frame;

    if (route == "Close") {
        QAction *close = report->findChild<QAction *>(ReportPreviewControls::close);
        QVERIFY(close);
        close->trigger();
    } else {
        QWidget *preview = report->findChild<QWidget *>(ReportPreviewControls::preview);
        preview->setFocus();
        QTRY_VERIFY(report->isAncestorOf(focus()));
        if (route == "Esc")
            QTest::keyClick(focus(), Qt::Key_Escape);
        else
            QTest::keyClick(focus(), Qt::Key_F4, Qt::ControlModifier);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QTRY_VERIFY(watched.isNull());
    QCOMPARE(area->subWindowList(), before);
    QVERIFY(!ReportViewer::isShown(layout.name));
    QTRY_COMPARE(area->activeSubWindow(), frameOf(invoice));
    QVERIFY(frameOf(invoice)->isMaximized());
    QTRY_COMPARE(focus(), had.data());
    QVERIFY(dialogs.shown().isEmpty());
}

// With no invoice open, the view opened and hidden by Esc at once (before
// it has settled) stays hidden when the tool bar's Invoice opens a new
// invoice: the invoice has the keys.
void TstWindowFocus::hiddenViewStaysBehindANewInvoice()
{
    ScriptedDialogs dialogs;
    m_window->runRoute(QStringLiteral("InvoiveView")); // Ctrl+W
    QWidget *view = m_window->findScreen("frmInvVw1");
    QVERIFY(view);
    QLineEdit *number = keysInTheViewNumber(view);
    QVERIFY(number);
    QTest::keyClick(number, Qt::Key_Escape);
    QVERIFY(!frameOf(view)->isVisible());

    m_window->runRoute(QStringLiteral("5a")); // the tool bar's Invoice
    QApplication::processEvents();
    auto *invoice = qobject_cast<InvoiceEntryScreen *>(m_window->findScreen("frmInv1"));
    QVERIFY(invoice);
    QTRY_COMPARE(m_window->mdiArea()->activeSubWindow(), frameOf(invoice));
    QTRY_VERIFY(invoice->isAncestorOf(focus()));
    QTest::qWait(100);
    QVERIFY(!frameOf(view)->isVisible());
    QCOMPARE(m_window->mdiArea()->activeSubWindow(), frameOf(invoice));
    QVERIFY(invoice->isAncestorOf(focus()));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstWindowFocus::reportScreenGivesTheKeysBack_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("route"); // Esc, Ctrl+F4 or the window's close box
    for (const char *screen : {"frmSale", "frmPRC", "DSale", "DLREP", "frmExp", "frmCompStock"})
        for (const char *route : {"Esc", "Ctrl+F4", "close box"})
            QTest::addRow("%s, %s", screen, route) << screen << route;
}

// Every report screen, opened over a maximised invoice and the maximised
// Sale Report (a window the user went to between), closes by Esc, Ctrl+F4
// and its close box: the one that had the keys before it opened has them
// again where they were, maximised, and so are the windows under it.
void TstWindowFocus::reportScreenGivesTheKeysBack()
{
    QFETCH(QString, screen);
    QFETCH(QString, route);
    ScriptedDialogs dialogs;
    auto *invoice = qobject_cast<InvoiceEntryScreen *>(openMaximisedInvoice());
    QVERIFY(invoice);
    QMdiArea *area = m_window->mdiArea();
    QList<QMdiSubWindow *> under{frameOf(invoice)};
    if (screen != QLatin1String("frmSale")) {
        QVERIFY(m_window->openTarget(ScreenTarget{"frmSale", ShowMode::Show, {}}));
        QWidget *sale = m_window->findScreen("frmSale");
        QVERIFY(sale);
        under << frameOf(sale);
        QTRY_VERIFY(frameOf(sale)->isMaximized());
        QTest::qWait(100); // settled, its keys where it puts them
    }
    // Back to the invoice, as a user who clicks it does.
    area->setActiveSubWindow(frameOf(invoice));
    QPointer<QWidget> had = keysInTheAccountBox(invoice);
    QVERIFY(had);

    QVERIFY(m_window->openTarget(ScreenTarget{screen, ShowMode::Show, {}}));
    QWidget *report = m_window->findScreen(screen);
    QVERIFY(report);
    QPointer<QMdiSubWindow> frame = frameOf(report);
    QTRY_COMPARE(area->activeSubWindow(), frame.data());
    QTRY_VERIFY(frame->isMaximized());
    QApplication::processEvents();
    if (!report->isAncestorOf(focus()))
        focusFirstBox(report);
    QTRY_VERIFY(report->isAncestorOf(focus()));

    if (route == QLatin1String("Esc"))
        QTest::keyClick(focus(), Qt::Key_Escape);
    else if (route == QLatin1String("Ctrl+F4"))
        QTest::keyClick(focus(), Qt::Key_F4, Qt::ControlModifier);
    else
        frame->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QTRY_VERIFY(!m_window->findScreen(screen));
    QTRY_COMPARE(area->activeSubWindow(), frameOf(invoice));
    QVERIFY(frameOf(invoice)->isMaximized());
    QTRY_COMPARE(focus(), had.data());
    // The workspace keeps the active window maximised: each window under
    // it comes maximised when the user goes to it.
    for (QMdiSubWindow *sub : under) {
        area->setActiveSubWindow(sub);
        QTRY_VERIFY2(sub->isVisible() && sub->isMaximized(), qPrintable(sub->widget()->objectName()));
    }
    QVERIFY(dialogs.shown().isEmpty());
}

// Ctrl+U on the main menu leaves "Stock Amount Details" open; the invoice
// is opened over it and the report asked for again from the Report menu:
// it comes in front, maximised as the invoice is, with the keys.
void TstWindowFocus::previewAskedForAgainComesToTheFront()
{
    ScriptedDialogs dialogs;
    QMdiArea *area = m_window->mdiArea();
    m_window->showMainMenu(false);
    m_window->runRoute(QStringLiteral("Stk"));
    QWidget *report = ReportViewer::window(QStringLiteral("StockRep"));
    QVERIFY(report);
    QTRY_COMPARE(area->activeSubWindow(), frameOf(report));
    auto *invoice = qobject_cast<InvoiceEntryScreen *>(openMaximisedInvoice());
    QVERIFY(invoice);
    QVERIFY(keysInTheAccountBox(invoice));

    m_window->runRoute(QStringLiteral("Stk"));
    QCOMPARE(ReportViewer::window(QStringLiteral("StockRep")), report);
    QTRY_COMPARE(area->activeSubWindow(), frameOf(report));
    QTest::qWait(100);
    QCOMPARE(area->activeSubWindow(), frameOf(report));
    QVERIFY(frameOf(report)->isMaximized());
    QVERIFY(report->isAncestorOf(focus()));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstWindowFocus::hiddenWindowStaysHidden_data()
{
    QTest::addColumn<QString>("hidden"); // opened, then hidden by the user
    QTest::addColumn<QString>("goes");   // opened over the invoice, then closed
    for (const char *hidden : {"options", "view"})
        for (const char *goes : {"preview by Esc", "preview by Close", "ledger by Exit", "sale report by Esc"})
            QTest::addRow("%s hidden, %s", hidden, goes) << hidden << goes;
}

// A window the user hid (the options by Close, the invoice view by Esc) is
// never the one a close brings back: after a window opened over the
// maximised invoice goes, the invoice has the keys and the hidden one stays
// hidden, also for the next key.
void TstWindowFocus::hiddenWindowStaysHidden()
{
    QFETCH(QString, hidden);
    QFETCH(QString, goes);
    ScriptedDialogs dialogs;
    QMdiArea *area = m_window->mdiArea();
    auto *invoice = qobject_cast<InvoiceEntryScreen *>(openMaximisedInvoice());
    QVERIFY(invoice);
    QWidget *kept = nullptr;
    if (hidden == QLatin1String("options")) {
        m_window->showOptions(true);
        kept = m_window->findChild<QWidget *>(O::screen);
        QVERIFY(kept);
        QTRY_COMPARE(area->activeSubWindow(), frameOf(kept));
        kept->findChild<QPushButton *>(O::close)->click();
    } else {
        m_window->runRoute(QStringLiteral("InvoiveView"));
        kept = m_window->findScreen("frmInvVw1");
        QLineEdit *number = keysInTheViewNumber(kept);
        QVERIFY(number);
        QTest::keyClick(number, Qt::Key_Escape);
    }
    QApplication::processEvents();
    QVERIFY(!frameOf(kept)->isVisible());
    QTRY_COMPARE(area->activeSubWindow(), frameOf(invoice));
    QPointer<QWidget> had = keysInTheAccountBox(invoice);
    QVERIFY(had);

    if (goes.startsWith(QLatin1String("preview"))) {
        m_window->runRoute(QStringLiteral("Stk"));
        QWidget *report = ReportViewer::window(QStringLiteral("StockRep"));
        QVERIFY(report);
        QTRY_COMPARE(area->activeSubWindow(), frameOf(report));
        QTRY_VERIFY(frameOf(report)->isMaximized());
        if (goes.endsWith(QLatin1String("Esc"))) {
            report->findChild<QWidget *>(ReportPreviewControls::preview)->setFocus();
            QTRY_VERIFY(report->isAncestorOf(focus()));
            QTest::keyClick(focus(), Qt::Key_Escape);
        } else {
            report->findChild<QAction *>(ReportPreviewControls::close)->trigger();
        }
    } else {
        const QString key = goes.startsWith(QLatin1String("ledger")) ? QStringLiteral("LGR") : QStringLiteral("frmSale");
        QVERIFY(m_window->openTarget(ScreenTarget{key, ShowMode::Show, {}}));
        QWidget *screen = m_window->findScreen(key);
        QVERIFY(screen);
        QTRY_COMPARE(area->activeSubWindow(), frameOf(screen));
        QTRY_VERIFY(frameOf(screen)->isMaximized());
        QTest::qWait(50);
        if (key == QLatin1String("LGR")) {
            screen->findChild<QPushButton *>(QStringLiteral("Command2"))->click(); // "&Exit"
        } else {
            if (!screen->isAncestorOf(focus()))
                focusFirstBox(screen);
            QTRY_VERIFY(screen->isAncestorOf(focus()));
            QTest::keyClick(focus(), Qt::Key_Escape);
        }
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QTest::qWait(200);
    QVERIFY2(!frameOf(kept)->isVisible(), "the hidden window came back");
    QCOMPARE(area->activeSubWindow(), frameOf(invoice));
    QVERIFY(frameOf(invoice)->isMaximized());
    QCOMPARE(focus(), had.data());
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
}

CNORDA_TEST_MAIN(TstWindowFocus)
#include "tst_windowfocus.moc"
