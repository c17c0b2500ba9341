/*
 * Checks that a colour picked for a screen is stored in the info table and announced by signal,
 * and that a refused database write changes neither the table nor the live colours. Each test
 * seeds one cell, reads that screen's colours into the object from live(), queues a picker answer
 * and then calls choose. That order matters: the answer has to be waiting before choose asks for
 * it.
 */
#include "core/Info.h"
#include "core/ScreenColours.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPickers.h"
#include "support/TestDb.h"

#include <QSignalSpy>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

class TstScreenColours : public QObject
{
    Q_OBJECT
private slots:
    void storedColourIsAnnounced();
    void failedWriteIsShownAndAppliesNothing();
};

void TstScreenColours::storedColourIsAnnounced()
{
    TestDb t;
    ScriptedDialogs dialogs;
    ScriptedPickers pickers;
    ScreenColours &colours = ScreenColours::live();
    Info::set(t.db(), 32, QStringLiteral("255"));
    colours.read(t.db(), ScreenColours::Screen::CardViewer);
    // Created after the read, so the count below covers choose alone.
    QSignalSpy spy(&colours, &ScreenColours::changed);

    pickers.answerColour(4227327);
    const ScreenColours::Result r = colours.choose(t.db(), QStringLiteral("StcardLn"));

    QCOMPARE(r.outcome, ScreenColours::Outcome::Stored);
    QCOMPARE(pickers.initialColours(), QList<qint64>{255}); // the dialog starts at the present colour
    QCOMPARE(Info::text(t.db(), 32), QStringLiteral("4227327"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().at(0).value<ScreenColours::Screen>(), ScreenColours::Screen::CardViewer);
    QCOMPARE(spy.first().at(1).value<ScreenColours::Part>(), ScreenColours::Part::GridLine);
    QCOMPARE(spy.first().at(2).toLongLong(), 4227327);
    QCOMPARE(colours.value(ScreenColours::Screen::CardViewer, ScreenColours::Part::GridLine), 4227327);
    QVERIFY(dialogs.shown().isEmpty());
}

void TstScreenColours::failedWriteIsShownAndAppliesNothing()
{
    TestDb t;
    ScriptedDialogs dialogs;
    ScriptedPickers pickers;
    ScreenColours &colours = ScreenColours::live();
    Info::set(t.db(), 22, QStringLiteral("255"));
    const ColourSet before = colours.read(t.db(), ScreenColours::Screen::Purchase);
    // Aborts updates of row 22 with a known message. It has to come after the seeding above, since
    // an update of that row would be refused from here on.
    t.db().exec(QStringLiteral("CREATE TRIGGER refuse_colour BEFORE UPDATE ON info WHEN NEW.nbr = 22 "
                               "BEGIN SELECT RAISE(ABORT, 'the disk refused'); END"));
    QSignalSpy spy(&colours, &ScreenColours::changed);

    pickers.answerColour(65280);
    const ScreenColours::Result r = colours.choose(t.db(), QStringLiteral("EntryForm"));

    QCOMPARE(r.outcome, ScreenColours::Outcome::Failed);
    QCOMPARE(spy.count(), 0);
    // The whole set is compared with the snapshot taken before the attempt, so a change to another
    // part of the screen would show up too.
    QCOMPARE(colours.current(ScreenColours::Screen::Purchase), before);
    QCOMPARE(Info::text(t.db(), 22), QStringLiteral("255"));
    QCOMPARE(dialogs.shown().size(), 1);
    QCOMPARE(dialogs.last().title, QStringLiteral("Color"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    // Just the start is compared, because the database's own message follows the line break.
    QVERIFY(dialogs.last().text.startsWith(
        QStringLiteral("The colour could not be stored; the screens keep their colours.\n")));
    QVERIFY(dialogs.last().text.contains(QStringLiteral("the disk refused")));
}

CNORDA_TEST_GUILESS_MAIN(TstScreenColours)
#include "tst_screencolours.moc"
