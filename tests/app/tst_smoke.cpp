// The program as it is linked: every registered screen opens and closes in
// the main window after a login, the risky lookups run by keys, and the
// built program starts and stays up.

#include "accounts/VoucherControls.h"
#include "app/AppSetup.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "core/Settings.h"
#include "invoice/InvoiceEntryControls.h"
#include "invoice/InvoiceGridControls.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "purchase/PurchaseEntryControls.h"
#include "purchase/PurchaseFixture.h"
#include "shell/MainMenuScreen.h"
#include "shell/MainWindow.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QtTest>

using namespace cnorda;
namespace P = cnorda::PurchaseEntryControls;
using cnorda::test::TestDb;

Q_DECLARE_METATYPE(PurchaseLayout)

namespace {

// A few rows every lookup can find: company 1, supplier 7, item 1002 in
// stock, customer 101.
void seed(const Database &db)
{
    test::addCompany(db, 1, "Alpha Pharma");
    test::addSupplier(db, 7, "Khan Traders", 500);
    test::addItem(db, "1002", "Panadol Tablets", 1, 100, 120, 115, 95, 90, 0, 0, 0, 40);
    db.exec("INSERT INTO Customer (AccNo, Name, Address, City, BALANCE) VALUES (101, 'Ahmad Traders', 'Mall Road', "
            "'Lahore', 0)");
    db.exec("INSERT INTO Saleman (SID, Name) VALUES (1, 'ALI')");
    // The day's jobs (recount, copies) have run already: the first invoice
    // window of a day would otherwise start them and say so.
    Info::set(db, 6, DayKey::of(Clock::today()));
    Info::set(db, 2, DayKey::of(Clock::today()));
}

QWidget *focus() { return QApplication::focusWidget(); }
void type(const QString &text) { QTest::keyClicks(focus(), text); }
void key(Qt::Key k) { QTest::keyClick(focus(), k); }
QLineEdit *box(QWidget *screen, const QString &name) { return screen->findChild<QLineEdit *>(name); }

QString shownList(const ScriptedDialogs &dialogs)
{
    QStringList out;
    for (const ScriptedDialogs::Shown &s : dialogs.shown())
        out << s.title + QStringLiteral(": ") + s.text;
    return out.join(QStringLiteral(" | "));
}

} // namespace

class TstSmoke : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppSetup::registerAll(); }
    void init();
    void cleanup();
    void everyScreenOpensAndCloses();
    void purchaseItemLookup_data();
    void purchaseItemLookup();
    void invoiceItemLookup();
    void voucherCustomerLookup();
    void builtProgramStaysUp();

private:
    // Shows the screen in the logged-in main window, active, with the focus
    // where the screen puts it.
    QWidget *openActive(const QString &key);

    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<MainWindow> m_window;
    Options m_saved;
};

void TstSmoke::init()
{
    m_saved = Settings::live().options;
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    seed(m_t->db());
    m_window = std::make_unique<MainWindow>(m_t->db());
    AppSetup::attach(*m_window, m_t->db());
    m_window->show();
    m_window->load();
    QVERIFY(m_window->mainMenu());
    QVERIFY(m_window->mainMenu()->login()); // no password file: the empty box logs in
    QVERIFY(!m_window->waitingForLogin());
}

void TstSmoke::cleanup()
{
    m_window.reset();
    QApplication::processEvents();
    m_t.reset();
    Settings::live().options = m_saved;
    Clock::reset();
}

QWidget *TstSmoke::openActive(const QString &key)
{
    QWidget *screen = m_window->openScreen(key);
    if (!screen)
        return nullptr;
    QApplication::setActiveWindow(m_window.get());
    QApplication::processEvents();
    return screen;
}

void TstSmoke::everyScreenOpensAndCloses()
{
    // After the login every named menu and toolbar item of the program as
    // linked is on: each reaches a registered screen or command.
    QStringList off;
    for (QAction *a : m_window->findChildren<QAction *>())
        if (!a->isEnabled() && !a->objectName().isEmpty() && !a->text().isEmpty())
            off << a->objectName() + QStringLiteral(" \"") + a->text() + QLatin1Char('"');
    QVERIFY2(off.isEmpty(), qPrintable(off.join(QStringLiteral(", "))));
    const QStringList keys = ScreenRegistry::instance().keys();
    // The program registers the screens of every subsystem that has landed.
    for (const char *expected : {"frmInv1", "frmInvVw1", "Stock", "shStock", "StockEx", "frmCRDN", "LGR", "FrmAdd"})
        QVERIFY2(ScreenRegistry::instance().has(QString::fromLatin1(expected)), expected);
    for (const QString &key : keys) {
        if (!ScreenRegistry::instance().has(key))
            continue; // a command, not a screen
        ScriptedDialogs dialogs;
        QPointer<QWidget> screen = openActive(key);
        QVERIFY2(screen, qPrintable(key));
        QTest::qWait(20); // screens that start work from a timer
        QVERIFY2(dialogs.shown().isEmpty(), qPrintable(key + QStringLiteral(" said: ") + shownList(dialogs)));
        m_window->closeScreens({screen->objectName()});
        QApplication::processEvents();
        if (screen) { // a screen kept loaded and hidden (the main menu, the options)
            screen->close();
            QApplication::processEvents();
        }
        QVERIFY2(dialogs.shown().isEmpty(), qPrintable(key + QStringLiteral(" on closing said: ") + shownList(dialogs)));
    }
}

void TstSmoke::purchaseItemLookup_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<PurchaseLayout>("layout");
    QTest::newRow("Detailed") << "Stock" << PurchaseLayout::Detailed;
    QTest::newRow("Short") << "shStock" << PurchaseLayout::Short;
    QTest::newRow("Batch Expiry") << "StockEx" << PurchaseLayout::BatchExpiry;
}

// F12, supplier 7, item 1002 and then a code that is not in the master:
// the row takes the item from the master, and a new code leaves the name
// empty for typing.
void TstSmoke::purchaseItemLookup()
{
    QFETCH(QString, screen);
    QFETCH(PurchaseLayout, layout);
    ScriptedDialogs dialogs;
    Settings::live().options.purchaseLayout = layout;
    QWidget *w = openActive(screen);
    QVERIFY(w);
    QTRY_VERIFY(focus() && w->isAncestorOf(focus()));
    key(Qt::Key_F12);
    type("7");
    key(Qt::Key_Return);
    QCOMPARE(focus(), box(w, P::boxName(P::code, 0)));
    type("1002");
    key(Qt::Key_Return);
    QCOMPARE(box(w, P::boxName(P::code, 0))->text(), QString("1002"));
    QCOMPARE(box(w, P::boxName(P::name, 0))->text().toUpper(), QString("PANADOL TABLETS"));
    QCOMPARE(box(w, P::boxName(P::company, 0))->text(), QString("1"));
    QVERIFY(dialogs.shown().isEmpty());
    // A second lookup on the same row replaces the first one's fill.
    box(w, P::boxName(P::code, 0))->setFocus();
    box(w, P::boxName(P::code, 0))->selectAll();
    type("9999");
    key(Qt::Key_Return);
    QCOMPARE(box(w, P::boxName(P::code, 0))->text(), QString("9999"));
    QCOMPARE(box(w, P::boxName(P::name, 0))->text(), QString());
    m_window->closeScreens({screen});
    QApplication::processEvents();
}

void TstSmoke::invoiceItemLookup()
{
    ScriptedDialogs dialogs;
    QWidget *w = openActive("frmInv1");
    QVERIFY(w);
    QLineEdit *acc = box(w, InvoiceEntryControls::accNo);
    QVERIFY(acc);
    acc->setFocus();
    type("101");
    key(Qt::Key_Return);
    QCOMPARE(focus(), box(w, InvoiceGridControls::boxName(InvoiceGridControls::code, 0)));
    type("1002");
    key(Qt::Key_Return);
    QCOMPARE(box(w, InvoiceGridControls::boxName(InvoiceGridControls::code, 0))->text(), QString("1002"));
    QCOMPARE(box(w, InvoiceGridControls::boxName(InvoiceGridControls::name, 0))->text().toUpper(),
             QString("PANADOL TABLETS"));
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(shownList(dialogs)));
}

void TstSmoke::voucherCustomerLookup()
{
    ScriptedDialogs dialogs;
    QWidget *w = openActive("frmCRDN");
    QVERIFY(w);
    QLineEdit *code = box(w, VoucherControls::code);
    code->setFocus();
    type("101");
    key(Qt::Key_Return);
    QCOMPARE(box(w, VoucherControls::name)->text().toUpper(), QString("AHMAD TRADERS"));
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(shownList(dialogs)));
}

// build/cnorda itself, offscreen on a prepared database: still running with
// its main window after a few seconds, then ended.
void TstSmoke::builtProgramStaysUp()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../cnorda");
    QVERIFY2(QFileInfo::exists(program), qPrintable(program));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CNORDA_HOME"), m_t->home());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("cnorda.app.info=true"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, {});
    QVERIFY2(p.waitForStarted(10000), qPrintable(p.errorString()));
    QByteArray said;
    QDeadlineTimer shown(15000);
    while (!said.contains("main window shown") && p.state() == QProcess::Running && !shown.hasExpired()) {
        p.waitForReadyRead(200);
        said += p.readAll();
    }
    QVERIFY2(said.contains("main window shown"), said.constData());
    QTest::qWait(3000);
    said += p.readAll();
    QVERIFY2(p.state() == QProcess::Running, said.constData());
    p.kill();
    p.waitForFinished(5000);
}

CNORDA_TEST_MAIN(TstSmoke)
#include "tst_smoke.moc"
