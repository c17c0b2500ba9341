// build/cnorda on a real X display: Xvfb with the openbox window manager,
// the keys typed by xdotool, page prints sent to PDF files. After a direct
// page or thermal print of the sale invoice the keys stay in the invoice
// (the offscreen platform activates no window as a desktop does, so only a
// real display shows where they go): a digit typed next lands in the item
// code box, and the program still runs. The same after a report preview
// over the invoice closes, however it is closed.
//
// The program says where the keys are on its "cnorda.keys" log: each box
// that takes them ("keys: screen/box [window title]"), each key and the box
// it goes to ("key 9 to screen/box [window title]").

#include "core/DayKey.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Locks.h"
#include "core/Settings.h"
#include "support/TestDb.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <functional>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

// Waits, handling the events of the test, until done() or the time is up.
bool waitUntil(const std::function<bool()> &done, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}

// Xvfb on a display number of its own, with openbox managing its windows.
class Desktop
{
public:
    ~Desktop() { stop(); }

    // Empty when both run; otherwise what went wrong.
    QString start()
    {
        m_xvfb.setProgram(QStandardPaths::findExecutable(QStringLiteral("Xvfb")));
        // The server picks a free display and writes its number when ready.
        m_xvfb.setArguments({"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-ac"});
        m_xvfb.setProcessChannelMode(QProcess::SeparateChannels);
        m_xvfb.start();
        QByteArray said;
        const bool ready = waitUntil(
            [&] {
                said += m_xvfb.readAllStandardOutput();
                return said.contains('\n') || m_xvfb.state() == QProcess::NotRunning;
            },
            30000);
        bool number = false;
        said.trimmed().toInt(&number);
        if (!ready || !number)
            return QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_xvfb.readAllStandardError());
        m_display = QStringLiteral(":") + QString::fromLatin1(said.trimmed());

        m_wm.setProcessEnvironment(environment());
        m_wm.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_wm.setStandardOutputFile(QProcess::nullDevice());
        m_wm.start(QStandardPaths::findExecutable(QStringLiteral("openbox")), {});
        // The window manager is up once it answers for its desktops.
        if (!waitUntil([this] { return m_wm.state() == QProcess::Running && !xdo({"get_num_desktops"}).isEmpty(); },
                       30000))
            return QStringLiteral("openbox did not start on ") + m_display;
        return QString();
    }

    void stop()
    {
        for (QProcess *p : {&m_wm, &m_xvfb}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000)) {
                    p->kill();
                    p->waitForFinished(5000);
                }
            }
        }
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_display);
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return env;
    }

    // Runs xdotool on the display: its output, or nothing when it failed.
    QByteArray xdo(const QStringList &args) const
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(QStandardPaths::findExecutable(QStringLiteral("xdotool")), args);
        if (!p.waitForFinished(15000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QByteArray();
        const QByteArray out = p.readAllStandardOutput().trimmed();
        return out.isEmpty() ? QByteArray("ok") : out;
    }
    bool type(const QString &text) const { return !xdo({"type", "--delay", "40", text}).isEmpty(); }
    bool key(const QString &keys) const { return !xdo(QStringList{"key", "--delay", "40"} + keys.split(u' ')).isEmpty(); }

private:
    QProcess m_xvfb, m_wm;
    QString m_display;
};

// The program with its log of the keys.
class Program
{
public:
    ~Program()
    {
        if (m_p.state() != QProcess::NotRunning) {
            m_p.kill();
            m_p.waitForFinished(5000);
        }
    }

    bool start(const Desktop &desktop, const QString &home, const QString &prints)
    {
        QProcessEnvironment env = desktop.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("CNORDA_HOME"), home);
        env.insert(QStringLiteral("CNORDA_PRINT_TO_PDF"), prints);
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("cnorda.app.info=true;cnorda.keys.info=true"));
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{message}"));
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::MergedChannels);
        m_p.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../cnorda"), {});
        return m_p.waitForStarted(15000);
    }

    bool running() const { return m_p.state() == QProcess::Running; }

    QStringList lines()
    {
        m_said += m_p.readAll();
        return QString::fromLocal8Bit(m_said).split(u'\n', Qt::SkipEmptyParts);
    }

    // The first line from line `from` on that holds text; -1 when none came
    // in time.
    int waitFor(const QString &text, int from, int ms = 20000)
    {
        int found = -1;
        waitUntil(
            [&] {
                const QStringList l = lines();
                for (int i = from; i < l.size(); ++i)
                    if (l.at(i).contains(text)) {
                        found = i;
                        return true;
                    }
                return !running();
            },
            ms);
        return found;
    }

    // Waits until nothing new is said for quietMs (at most ms in all).
    void settle(int quietMs, int ms)
    {
        qsizetype size = -1;
        QDeadlineTimer quiet(quietMs);
        waitUntil(
            [&] {
                lines();
                if (m_said.size() != size) {
                    size = m_said.size();
                    quiet.setRemainingTime(quietMs);
                }
                return quiet.hasExpired();
            },
            ms);
    }

    // The last "keys:" line: where the keys are now.
    QString keys()
    {
        const QStringList l = lines();
        for (auto it = l.crbegin(); it != l.crend(); ++it)
            if (it->contains(QStringLiteral("keys: ")))
                return it->mid(it->indexOf(QStringLiteral("keys: ")) + 6);
        return QString();
    }

    QString log() { return lines().join(u'\n'); }

    void end()
    {
        m_p.kill();
        m_p.waitForFinished(5000);
    }

private:
    QProcess m_p;
    QByteArray m_said;
};

// A shop of one customer (101, on account) and four items, the day's jobs
// run, no login, and the printing options of the row.
void prepare(const Database &db, Options::PrinterKind kind, int style)
{
    const QString today = DayKey::of(QDate::currentDate());
    Info::set(db, 6, today);
    Info::set(db, 2, today);
    Locks::setLoginInUse(db, false);
    db.exec("INSERT INTO Customer (AccNo, Name, Address, City, PhNo, BALANCE, Filer, CNIC, NTN) "
            "VALUES (101, 'Ahmad Traders', 'Main Road', '', '03001234567', 1000, 0, '', '')");
    for (const char *code : {"A1", "B2", "B3", "9"})
        db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Batch, Tradeprice, Retail, STP, Perpr, Stax, OpStock, "
                "OpBonus, Stock, Bonus, Advt) VALUES (?, ?, 0, '', 5, 6, 5.5, 1, 0, 100, 0, 100, 0, 0)",
                {QString::fromLatin1(code), QStringLiteral("Item ") + QString::fromLatin1(code)});
    Options o = Settings::loadOptions(db);
    o.printerKind = kind;
    if (kind == Options::PrinterKind::Thermal)
        o.thermalStyle = style;
    else
        o.laserStyle = style;
    o.printDirectly = true;
    o.allowBonus = true;
    // After a save the amount received is asked for.
    o.paymentMode = Options::PaymentMode::RecoveryOnPermission;
    o.warranty = Options::Warranty::None;
    o.purchaseLayout = Options::PurchaseLayout::Detailed;
    Settings::saveOptions(db, o);
}

bool toolsMissing(QString *which)
{
    for (const char *tool : {"Xvfb", "openbox", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            *which = QString::fromLatin1(tool);
            return true;
        }
    }
    return false;
}

// The PDF files printed so far.
QStringList printed(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

// Starts the program on the desktop and waits until the main menu "[Login
// and Main]" has the keys.
void startAtTheMainMenu(Program &p, const Desktop &x, const TestDb &t, const QString &prints)
{
    QVERIFY(p.start(x, t.home(), prints));
    QVERIFY2(p.waitFor("main window shown", 0, 60000) >= 0, qPrintable(p.log()));
    QVERIFY2(p.waitFor("keys: PWRD/", 0) >= 0, qPrintable(p.log()));
    p.settle(500, 5000);
}

// The toolbar's "Invoice" opens the invoice before the main menu (and
// whatever else is open), which stays open behind it; customer 101 and
// three lines (code, price as offered, 10, no bonus, no discount) leave the
// keys in the fourth line's code box.
void typeAnInvoiceOfThreeLines(Program &p, const Desktop &x)
{
    int at = p.lines().size();
    QVERIFY(!x.xdo({"mousemove", "112", "57", "click", "1"}).isEmpty());
    QVERIFY2(p.waitFor("keys: frmInv1/Text8", at) >= 0,
             qPrintable(QStringLiteral("The toolbar's Invoice was not at (112, 57)?\n") + p.log()));
    at = p.lines().size();
    QVERIFY(x.type("101") && x.key("Return"));
    QVERIFY2(p.waitFor("keys: frmInv1/Text1_0", at) >= 0, qPrintable(p.log()));
    const QStringList codes = {"A1", "B2", "B3"};
    for (int row = 0; row < codes.size(); ++row) {
        at = p.lines().size();
        QVERIFY(x.type(codes.at(row)) && x.key("Return Return") && x.type("10") && x.key("Return 0 Return 0 Return"));
        QVERIFY2(p.waitFor(QStringLiteral("keys: frmInv1/Text1_%1").arg(row + 1), at) >= 0, qPrintable(p.log()));
    }
}

// Once the program has nothing more to say, the keys are in the fourth
// line's code box of the invoice; a "9" typed lands there and the program
// still runs.
void nineGoesToTheFourthLine(Program &p, const Desktop &x)
{
    p.settle(1500, 20000);
    const QString invoiceCode = QStringLiteral("frmInv1/Text1_3 [");
    QVERIFY2(p.keys().startsWith(invoiceCode) && p.keys().endsWith(QStringLiteral("[INVOICE 1st]]")),
             qPrintable(p.log()));
    const int at = p.lines().size();
    QVERIFY(x.type("9"));
    const int typed = p.waitFor("key 9 to ", at);
    QVERIFY2(typed >= 0, qPrintable(p.log()));
    QVERIFY2(p.lines().at(typed).contains(QStringLiteral("key 9 to ") + invoiceCode), qPrintable(p.log()));
    p.settle(1000, 10000);
    QVERIFY2(p.running(), qPrintable(p.log()));
}

} // namespace

class TstKeysAfterPrint : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void digitAfterTheDirectPrintGoesToTheInvoice_data();
    void digitAfterTheDirectPrintGoesToTheInvoice();
    void digitAfterAPreviewClosesGoesToTheInvoice_data();
    void digitAfterAPreviewClosesGoesToTheInvoice();
    void digitAfterADialogClosesGoesToTheInvoice_data();
    void digitAfterADialogClosesGoesToTheInvoice();

private:
    std::unique_ptr<Desktop> m_desktop;
};

void TstKeysAfterPrint::initTestCase()
{
    QString missing;
    if (toolsMissing(&missing))
        QSKIP(qPrintable(missing + QStringLiteral(" is not installed: no real display to type on")));
    m_desktop = std::make_unique<Desktop>();
    const QString failed = m_desktop->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TstKeysAfterPrint::cleanupTestCase()
{
    m_desktop.reset();
}

void TstKeysAfterPrint::digitAfterTheDirectPrintGoesToTheInvoice_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("style");        // the laser style's code, or the thermal style
    QTest::addColumn<QString>("action");   // the print key
    QTest::addColumn<QString>("layout");   // what is printed
    const int laser = int(Options::PrinterKind::Laser);
    const int thermal = int(Options::PrinterKind::Thermal);
    const int halfPage = Settings::laserCodeOfChoice(6); // "7- Half Paper (8 x 5.5 inches)"
    // An unsaved invoice prints on the personal page layout or the unsaved
    // thermal one.
    QTest::newRow("half page, F8") << laser << halfPage << "F8" << "rptPersonal2";
    QTest::newRow("thermal 1, F8") << thermal << 1 << "F8" << "rptInvThermUS";
    QTest::newRow("half page, F4 with an amount received") << laser << halfPage << "F4" << "rptInvHalfP";
}

void TstKeysAfterPrint::digitAfterTheDirectPrintGoesToTheInvoice()
{
    QFETCH(int, kind);
    QFETCH(int, style);
    QFETCH(QString, action);
    QFETCH(QString, layout);
    const Desktop &x = *m_desktop;
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    prepare(t.db(), Options::PrinterKind(kind), style);
    const QString prints = t.home() + QStringLiteral("/prints");
    QVERIFY(QDir().mkpath(prints));

    Program p;
    startAtTheMainMenu(p, x, t, prints);
    if (QTest::currentTestFailed())
        return;
    typeAnInvoiceOfThreeLines(p, x);
    if (QTest::currentTestFailed())
        return;

    int at = p.lines().size();
    QVERIFY(x.key(action));
    if (action == QLatin1String("F8")) {
        QVERIFY2(p.waitFor("[ONLY Print]", at) >= 0, qPrintable(p.log()));
        QVERIFY(x.key("Return"));
    } else {
        QVERIFY2(p.waitFor("[NOT Saved]", at) >= 0, qPrintable(p.log()));
        QVERIFY(x.key("Return"));
        QVERIFY2(p.waitFor("[CREDIT]", at) >= 0, qPrintable(p.log()));
        QVERIFY(x.key("alt+y"));
        QVERIFY2(p.waitFor("keys: frmInv1/Text11", at) >= 0, qPrintable(p.log())); // "Received:"
        QVERIFY(x.type("500") && x.key("Return"));
    }
    QVERIFY2(waitUntil([&] { return !printed(prints).isEmpty() || !p.running(); }, 60000), qPrintable(p.log()));
    QCOMPARE(printed(prints), QStringList{layout + QStringLiteral("-1.pdf")});
    // Whatever the desktop does after the print has happened once the
    // program has nothing more to say.
    nineGoesToTheFourthLine(p, x);
    if (QTest::currentTestFailed())
        return;

    if (action == QLatin1String("F8")) {
        // The digit is the code of a fourth line: the invoice saved (F5)
        // holds it.
        at = p.lines().size();
        QVERIFY(x.key("Return Return 1 Return 0 Return 0 Return"));
        QVERIFY2(p.waitFor("keys: frmInv1/Text1_4", at) >= 0, qPrintable(p.log()));
        QVERIFY(x.key("F5"));
        QVERIFY2(p.waitFor("[NOT Saved]", at) >= 0, qPrintable(p.log()));
        QVERIFY(x.key("Return"));
        const auto codesSaved = [&t] {
            QStringList c;
            for (const Row &r : t.db().rows("SELECT Itemcode FROM Invoice WHERE InvNo = 1 ORDER BY Itemcode"))
                c << r.value(0).toString();
            return c;
        };
        QVERIFY2(waitUntil([&] { return codesSaved().size() == 4; }, 20000), qPrintable(p.log()));
        QCOMPARE(codesSaved(), (QStringList{"9", "A1", "B2", "B3"}));
    }
    QVERIFY2(p.running(), qPrintable(p.log()));
    p.end();
}

void TstKeysAfterPrint::digitAfterAPreviewClosesGoesToTheInvoice_data()
{
    QTest::addColumn<QString>("route"); // how the preview over the invoice is closed
    QTest::addColumn<bool>("print");    // its Print pressed first
    QTest::newRow("Esc") << "Esc" << false;
    QTest::newRow("Ctrl+F4") << "Ctrl+F4" << false;
    QTest::newRow("Close") << "Close" << false;
    QTest::newRow("Print, then Esc") << "Esc" << true;
}

// A preview opened from the main menu before the invoice is asked for again
// over the invoice, clicked into and closed: the keys go back to the
// invoice, not to the main menu its first opening came from.
void TstKeysAfterPrint::digitAfterAPreviewClosesGoesToTheInvoice()
{
    QFETCH(QString, route);
    QFETCH(bool, print);
    const Desktop &x = *m_desktop;
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    prepare(t.db(), Options::PrinterKind::Laser, Settings::laserCodeOfChoice(6));
    const QString prints = t.home() + QStringLiteral("/prints");
    QVERIFY(QDir().mkpath(prints));

    Program p;
    startAtTheMainMenu(p, x, t, prints);
    if (QTest::currentTestFailed())
        return;

    // "Stock Amount Details" from the main menu, left open.
    int at = p.lines().size();
    QVERIFY(x.key("ctrl+u"));
    QVERIFY2(p.waitFor("active child: StockRep", at) >= 0, qPrintable(p.log()));
    p.settle(500, 5000);
    typeAnInvoiceOfThreeLines(p, x);
    if (QTest::currentTestFailed())
        return;

    // The same report again from the Report menu, now over the invoice
    // (the invoice keeps Ctrl+U to itself); a click in its page makes it
    // the active window, maximised as the invoice is (its tool bar then
    // lies under the main window's).
    QVERIFY(!x.xdo({"mousemove", "130", "27", "click", "1"}).isEmpty()); // "Report"
    p.settle(500, 5000);
    QVERIFY(!x.xdo({"mousemove", "199", "294", "click", "1"}).isEmpty()); // "Stock Amount Details"
    p.settle(1000, 10000);
    at = p.lines().size();
    QVERIFY(!x.xdo({"mousemove", "960", "400", "click", "1"}).isEmpty());
    QVERIFY2(p.waitFor("active child: StockRep", at) >= 0,
             qPrintable(QStringLiteral("The preview's page was not at (960, 400)?\n") + p.log()));
    p.settle(500, 5000);
    if (print) {
        QVERIFY(!x.xdo({"mousemove", "26", "91", "click", "1"}).isEmpty()); // "Print"
        QVERIFY2(waitUntil([&] { return !printed(prints).isEmpty() || !p.running(); }, 60000), qPrintable(p.log()));
        QCOMPARE(printed(prints), QStringList{QStringLiteral("StockRep-1.pdf")});
        p.settle(1000, 10000);
    }

    at = p.lines().size();
    if (route == QLatin1String("Close"))
        QVERIFY(!x.xdo({"mousemove", "699", "91", "click", "1"}).isEmpty()); // the preview's "Close"
    else
        QVERIFY(x.key(route == QLatin1String("Esc") ? QStringLiteral("Escape") : QStringLiteral("ctrl+F4")));
    // Closed: some other window is the active one now.
    QVERIFY2(p.waitFor("active child: ", at) >= 0, qPrintable(p.log()));
    nineGoesToTheFourthLine(p, x);
    p.end();
}

void TstKeysAfterPrint::digitAfterADialogClosesGoesToTheInvoice_data()
{
    QTest::addColumn<QStringList>("clicks"); // "x y" of each click that opens it, from the menu bar on
    QTest::addColumn<QString>("opened");     // its box that takes the keys
    QTest::newRow("Customer Details") << QStringList{"130 27", "186 160"} << "keys: FrmCust/";
    QTest::newRow("Company Wise General") << QStringList{"130 27", "182 362", "466 362"} << "keys: frmStockSummary/";
}

// A window of its own opened from the Report menu over the invoice (a
// dialog, a report screen shown modally) and closed by Esc gives the keys
// back to the invoice.
void TstKeysAfterPrint::digitAfterADialogClosesGoesToTheInvoice()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, opened);
    const Desktop &x = *m_desktop;
    TestDb t;
    QVERIFY2(t.ok(), qPrintable(t.error()));
    prepare(t.db(), Options::PrinterKind::Laser, Settings::laserCodeOfChoice(6));
    const QString prints = t.home() + QStringLiteral("/prints");
    QVERIFY(QDir().mkpath(prints));

    Program p;
    startAtTheMainMenu(p, x, t, prints);
    if (QTest::currentTestFailed())
        return;
    typeAnInvoiceOfThreeLines(p, x);
    if (QTest::currentTestFailed())
        return;

    int at = p.lines().size();
    for (const QString &click : clicks) {
        const QStringList xy = click.split(u' ');
        QVERIFY(!x.xdo({"mousemove", xy.at(0), xy.at(1), "click", "1"}).isEmpty());
        p.settle(500, 5000);
    }
    QVERIFY2(p.waitFor(opened, at) >= 0, qPrintable(p.log()));
    p.settle(500, 5000);
    QVERIFY(x.key("Escape"));
    nineGoesToTheFourthLine(p, x);
    p.end();
}

CNORDA_TEST_GUILESS_MAIN(TstKeysAfterPrint)
#include "tst_keysafterprint.moc"
