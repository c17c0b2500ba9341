// build/cnorda on a real X display (Xvfb, openbox, xdotool): when the main
// menu comes up the keys are on item 1, "Sale Invoice", whatever lies under
// a pointer that did not move; they follow the pointer only when the user
// moves it over an item. A first start answered with the mouse, its pointer
// left over the menu's last row, opens item 1 on Enter and never ends the
// program; so does "1" after Ctrl+M with the pointer resting there, and
// after a window chosen from a drop-down lying over the items has closed.

#include "RealDesktop.h"

#include "core/DayKey.h"
#include "core/Info.h"
#include "core/Locks.h"
#include "shell/MainMenuControls.h"
#include "support/TestDb.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

// The key boxes of the menu's items, 1 to 9.
const QStringList kKeyBoxes = {MainMenuControls::saleInvoiceKey, MainMenuControls::stockPurchaseKey,
                               "Text7", "Text8", MainMenuControls::purchaseViewKey, "Text10", "Text12", "Text13",
                               "Text5"};
const QString kExitLabel = QStringLiteral("PWRD/Label12 ["); // " 9.   Exit"

QString keyBox(int item)
{
    return QStringLiteral("PWRD/") + kKeyBoxes.at(item - 1) + QStringLiteral(" [");
}

// The last line from `from` on that holds text; empty when none.
QString lastLine(const QStringList &lines, const QString &text, int from = 0)
{
    for (qsizetype i = lines.size() - 1; i >= from; --i)
        if (lines.at(i).contains(text))
            return lines.at(i);
    return QString();
}

// "keys at: x,y wxh text": the box's centre.
std::optional<QPoint> centreOf(const QString &line)
{
    static const QRegularExpression at(QStringLiteral("keys at: (-?\\d+),(-?\\d+) (\\d+)x(\\d+)"));
    const QRegularExpressionMatch m = at.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    return QPoint(m.captured(1).toInt() + m.captured(3).toInt() / 2, m.captured(2).toInt() + m.captured(4).toInt() / 2);
}

// The program started, the pointer resting over no item, on a database
// whose day's jobs have run and which asks for no login: the main menu,
// once the program has nothing more to say, has the keys on item 1.
void startAtTheMainMenu(Program &p, const Desktop &x, TestDb &t)
{
    QVERIFY2(t.ok(), qPrintable(t.error()));
    const QString today = DayKey::of(QDate::currentDate());
    Info::set(t.db(), 6, today);
    Info::set(t.db(), 2, today);
    Locks::setLoginInUse(t.db(), false);
    QVERIFY(QDir().mkpath(t.home() + QStringLiteral("/prints")));
    // The pointer starts in the top left corner, over no item.
    QVERIFY(!x.xdo({"mousemove", "5", "5"}).isEmpty());
    QVERIFY(p.start(x, t.home(), t.home() + QStringLiteral("/prints")));
    QVERIFY2(p.waitFor("main window shown", 0, 60000) >= 0, qPrintable(p.log()));
    QVERIFY2(p.waitFor("keys: PWRD/", 0) >= 0, qPrintable(p.log()));
    p.settle(500, 5000);
    QVERIFY2(p.keys().startsWith(keyBox(1)), qPrintable(p.log()));
}

// The keys are on item 1; "1" typed lands there and opens the sale invoice,
// and the program runs on.
void oneOpensTheSaleInvoice(Program &p, const Desktop &x)
{
    QVERIFY2(p.keys().startsWith(keyBox(1)), qPrintable(p.log()));
    const int at = p.lines().size();
    QVERIFY(x.type("1"));
    const int typed = p.waitFor("key 1 to ", at);
    QVERIFY2(typed >= 0 && p.lines().at(typed).contains(keyBox(1)), qPrintable(p.log()));
    QVERIFY2(p.waitFor("keys: frmInv1/", at) >= 0, qPrintable(p.log()));
    QVERIFY2(p.running(), qPrintable(p.log()));
}

QString pointerOver(Program &p)
{
    const QString l = lastLine(p.lines(), QStringLiteral("pointer over: "));
    return l.mid(l.indexOf(QStringLiteral("pointer over: ")) + 14);
}

} // namespace

class TstFirstKeys : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void pointerMovedTakesTheKeysAndCtrlMGivesThemToItemOne();
    void firstStartAnsweredWithTheMouseOpensItemOne();
    void menuChoiceOverTheItemsLeavesTheKeysOnItemOne_data();
    void menuChoiceOverTheItemsLeavesTheKeysOnItemOne();

private:
    std::unique_ptr<Desktop> m_desktop;
    // A point over item 9 of the maximised main menu, found by moving the
    // pointer down over the menu.
    std::optional<QPoint> m_overExit;
};

void TstFirstKeys::initTestCase()
{
    const QString missing = missingDesktopTool();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing + QStringLiteral(" is not installed: no real display to type on")));
    m_desktop = std::make_unique<Desktop>();
    const QString failed = m_desktop->start();
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
}

void TstFirstKeys::cleanupTestCase()
{
    m_desktop.reset();
}

void TstFirstKeys::pointerMovedTakesTheKeysAndCtrlMGivesThemToItemOne()
{
    const Desktop &x = *m_desktop;
    TestDb t;
    Program p;
    startAtTheMainMenu(p, x, t);
    if (QTest::currentTestFailed())
        return;

    // Moved down the middle of the screen, the pointer takes the keys to
    // each item it passes over, 1 to 9 in turn.
    QList<int> tops(10, -1);
    int item = 1;
    for (int y = 60; y < 768 && item <= 9; y += 3) {
        const int at = p.lines().size();
        QVERIFY(!x.xdo({"mousemove", "660", QString::number(y)}).isEmpty());
        for (int next = item; next <= 9; ++next) {
            if (p.waitFor(QStringLiteral("keys: ") + keyBox(next), at, next == item ? 150 : 0) >= 0) {
                tops[next] = y;
                item = next + 1;
                break;
            }
        }
    }
    QVERIFY2(item == 10, qPrintable(QStringLiteral("the pointer did not take the keys to every item\n") + p.log()));
    for (int i = 2; i <= 9; ++i)
        QVERIFY2(tops[i] > tops[i - 1], qPrintable(p.log()));
    // The middle of item 9's row: a row of item 8's height below its top.
    m_overExit = QPoint(660, tops[9] + (tops[9] - tops[8]) / 2);
    QVERIFY(!x.xdo({"mousemove", "660", QString::number(m_overExit->y())}).isEmpty());
    p.settle(300, 3000);
    QVERIFY2(p.keys().startsWith(keyBox(9)), qPrintable(p.log()));

    // "1" opens the sale invoice; Ctrl+M brings the main menu back under
    // the pointer resting over item 9: the keys are on item 1, and "1"
    // opens it again.
    int at = p.lines().size();
    QVERIFY(x.type("1"));
    QVERIFY2(p.waitFor("keys: frmInv1/", at) >= 0, qPrintable(p.log()));
    p.settle(500, 5000);
    at = p.lines().size();
    QVERIFY(x.key("ctrl+m"));
    QVERIFY2(p.waitFor("keys: PWRD/", at) >= 0, qPrintable(p.log()));
    p.settle(1000, 10000);
    oneOpensTheSaleInvoice(p, x);
    p.end();
}

void TstFirstKeys::firstStartAnsweredWithTheMouseOpensItemOne()
{
    QVERIFY2(m_overExit, "item 9's place was not found by the test before");
    const Desktop &x = *m_desktop;
    QTemporaryDir home; // an empty program folder: no database yet
    QVERIFY(home.isValid());
    const QString prints = home.filePath(QStringLiteral("prints"));
    QVERIFY(QDir().mkpath(prints));

    Program p;
    QVERIFY(p.start(x, home.path(), prints));
    // The question has the keys on its default button, No.
    QVERIFY2(p.waitFor("[Database]", 0, 60000) >= 0, qPrintable(p.log()));
    p.settle(500, 5000);
    // Tab takes them to Yes, which says where it lies; the question is moved
    // so that Yes lies over where item 9 of the menu will be.
    const auto yesCentre = [&](int from) -> std::optional<QPoint> {
        if (p.waitFor("&Yes", from, 5000) < 0)
            return std::nullopt;
        return centreOf(lastLine(p.lines(), QStringLiteral("&Yes"), from));
    };
    int at = p.lines().size();
    QVERIFY(x.key("Tab"));
    std::optional<QPoint> yes = yesCentre(at);
    QVERIFY2(yes, qPrintable(p.log()));
    const QByteArray window = x.xdo({"search", "--name", "^Database$"}).split('\n').first();
    QVERIFY2(!window.isEmpty(), qPrintable(p.log()));
    // Where the question is asked to go: the window manager may add its
    // frame to what it reports, so each try moves by what is still off.
    const QByteArray geometry = x.xdo({"getwindowgeometry", QString::fromLatin1(window)});
    static const QRegularExpression position(QStringLiteral("Position: (-?\\d+),(-?\\d+)"));
    const QRegularExpressionMatch m = position.match(QString::fromLatin1(geometry));
    QVERIFY2(m.hasMatch(), geometry.constData());
    QPoint asked(m.captured(1).toInt(), m.captured(2).toInt());
    for (int tries = 0; tries < 4 && *yes != *m_overExit; ++tries) {
        asked += *m_overExit - *yes;
        QVERIFY(!x.xdo({"windowmove", QString::fromLatin1(window), QString::number(asked.x()),
                        QString::number(asked.y())})
                     .isEmpty());
        p.settle(300, 3000);
        // Away and back, so that Yes says where it lies now.
        at = p.lines().size();
        QVERIFY(x.key("shift+Tab Tab"));
        yes = yesCentre(at);
        QVERIFY2(yes, qPrintable(p.log()));
    }
    QVERIFY2((*yes - *m_overExit).manhattanLength() <= 4,
             qPrintable(QStringLiteral("Yes could not be put over item 9 at %1,%2\n").arg(m_overExit->x()).arg(m_overExit->y())
                        + p.log()));

    // Answered with the mouse; the pointer stays where it clicked.
    at = p.lines().size();
    QVERIFY(x.click(*yes));
    QVERIFY2(p.waitFor("main window shown", at, 60000) >= 0, qPrintable(p.log()));
    QVERIFY2(p.waitFor("keys: PWRD/", at) >= 0, qPrintable(p.log()));
    p.settle(1500, 20000);
    QVERIFY2(pointerOver(p).startsWith(kExitLabel), qPrintable(p.log()));
    QVERIFY2(p.keys().startsWith(keyBox(1)), qPrintable(p.log()));

    // Enter opens the sale invoice; the program runs on.
    at = p.lines().size();
    QVERIFY(x.key("Return"));
    const int typed = p.waitFor("key Return to ", at);
    QVERIFY2(typed >= 0 && p.lines().at(typed).contains(keyBox(1)), qPrintable(p.log()));
    // The first day's copy of the new database says it is made, once.
    if (p.waitFor("[Copying data Base]", at, 5000) >= 0) {
        p.settle(300, 3000);
        QVERIFY(x.key("Return"));
    }
    QVERIFY2(p.waitFor("keys: frmInv1/", at) >= 0, qPrintable(p.log()));
    p.settle(1000, 10000);
    QVERIFY2(p.running(), qPrintable(p.log()));
    p.end();
}

void TstFirstKeys::menuChoiceOverTheItemsLeavesTheKeysOnItemOne_data()
{
    QTest::addColumn<QList<QPoint>>("clicks"); // from the menu bar on; the last one over an item's row
    QTest::addColumn<QString>("opened");       // its box that takes the keys
    QTest::addColumn<QString>("under");        // the item's caption under the pointer then
    // Report, Stock Summary, then an entry of the Stock Summary drop-down.
    QTest::newRow("Company Wise General, a window of its own")
        << QList<QPoint>{{130, 27}, {182, 362}, {540, 362}} << "keys: frmStockSummary/"
        << "PWRD/Label16 ["; // " 8.   Search"
    QTest::newRow("Company Wise Stock, a window of the workspace")
        << QList<QPoint>{{130, 27}, {182, 362}, {540, 386}} << "keys: frmCompStock/" << kExitLabel;
}

// A window chosen from a drop-down that lies over the menu's rows, then
// closed by Esc: the pointer still rests where it clicked, over an item it
// never moved over, so the keys come back to item 1 where they were, and
// "1" typed lands there and opens the sale invoice.
void TstFirstKeys::menuChoiceOverTheItemsLeavesTheKeysOnItemOne()
{
    QFETCH(QList<QPoint>, clicks);
    QFETCH(QString, opened);
    QFETCH(QString, under);
    const Desktop &x = *m_desktop;
    TestDb t;
    Program p;
    startAtTheMainMenu(p, x, t);
    if (QTest::currentTestFailed())
        return;

    QVERIFY2(clickThrough(p, x, clicks, opened), qPrintable(p.log()));
    const int at = p.lines().size();
    QVERIFY(x.key("Escape"));
    QVERIFY2(p.waitFor("keys: PWRD/", at) >= 0, qPrintable(p.log()));
    p.settle(1500, 20000);
    QVERIFY2(pointerOver(p).startsWith(under),
             qPrintable(QStringLiteral("The drop-down's entry was not over ") + under + QStringLiteral("?\n") + p.log()));

    oneOpensTheSaleInvoice(p, x);
    p.end();
}

CNORDA_TEST_GUILESS_MAIN(TstFirstKeys)
#include "tst_firstkeys.moc"
