/*
 * Checks, one data row at a time, what an open purchase entry screen does with a newly chosen
 * colour. The screen opens with 255 stored, 65280 is then chosen through ScreenColours, and the
 * palette of one painted widget is compared before and after. A second show() then proves that the
 * choice was stored even where the open screen kept its old colour.
 */
#include "PurchaseScreenFixture.h"

#include "core/Info.h"
#include "core/ScreenColours.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPickers.h"
#include "purchase/PurchaseOpening.h"

#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::PurchaseEntryControls;

// A colour chosen from the "&Color" menu while a purchase entry screen is the
// active window: which layouts take it at once.
class TstPurchaseColours : public QObject
{
    Q_OBJECT
private slots:
    void chosenWhileActive_data();
    void chosenWhileActive();
};

void TstPurchaseColours::chosenWhileActive_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("gridLine"); // the item colours the panel behind the boxes (else their back)
    QTest::addColumn<bool>("atOnce");

    const int detailed = int(PurchaseLayout::Detailed), shortForm = int(PurchaseLayout::Short),
              batch = int(PurchaseLayout::BatchExpiry);
    QTest::newRow("detailed, grid line") << detailed << "Lilncol" << true << true;
    QTest::newRow("detailed, grid background") << detailed << "EntryForm" << false << true;
    QTest::newRow("short, grid line") << shortForm << "Lilncol" << true << false;
    QTest::newRow("short, grid background") << shortForm << "EntryForm" << false << true;
    QTest::newRow("batch expiry, grid background") << batch << "EntryForm" << false << false;
}

void TstPurchaseColours::chosenWhileActive()
{
    QFETCH(int, layout);
    QFETCH(QString, key);
    QFETCH(bool, gridLine);
    QFETCH(bool, atOnce);

    ScriptedDialogs dialogs;
    ScriptedPickers pickers;
    PurchaseScreen s(PurchaseLayout(layout), false);
    // Both values are stored before show(), so whichever item the data row chooses, the painted
    // widget opens in 255 and a change to 65280 can be told apart.
    Info::set(s.t.db(), 22, QStringLiteral("255"));
    Info::set(s.t.db(), 24, QStringLiteral("255"));
    s.show();
    QWidget *painted = gridLine ? s.w->findChild<QWidget *>(C::rows) : s.box(C::name, 5);
    const QPalette::ColorRole role = gridLine ? QPalette::Window : QPalette::Base;
    QCOMPARE(painted->palette().color(role), PurchaseOpening::colorOf(255));

    pickers.answerColour(65280);
    QCOMPARE(ScreenColours::live().choose(s.t.db(), key).outcome, ScreenColours::Outcome::Stored);

    // A Stored outcome does not imply a repaint: for "short, grid line" atOnce is false, so the
    // rows panel must still show 255 here.
    QCOMPARE(painted->palette().color(role), PurchaseOpening::colorOf(atOnce ? 65280 : 255));
    // Every layout takes the colour when it next opens.
    s.show();
    painted = gridLine ? s.w->findChild<QWidget *>(C::rows) : s.box(C::name, 5);
    QCOMPARE(painted->palette().color(role), PurchaseOpening::colorOf(65280));
}

CNORDA_TEST_MAIN(TstPurchaseColours)
#include "tst_purchasecolours.moc"
