// The autosaved copy of an unsaved purchase card: what a tick writes and
// when, the one row format read back by every layout, a copy that outlives
// a killed program, two workstations apart, the restore button and a tick
// that fails.

#include "PurchaseScreenFixture.h"

#include "core/Numbers.h"
#include "core/SchemaUpgrade.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"
#include "platform/Workstation.h"
#include "purchase/AutosaveStore.h"
#include "purchase/PurchaseActions.h"
#include "purchase/PurchaseLineFlow.h"
#include "purchase/PurchaseRowGrid.h"
#include "core/WriteTransaction.h"
#include "support/DatabaseFaults.h"

#include <QProcess>
#include <QPushButton>
#include <QTimer>

using namespace cnorda;
using namespace cnorda::test;
namespace C = cnorda::PurchaseEntryControls;

Q_DECLARE_METATYPE(PurchaseLayout)

namespace {

// The variable holds the path of the database. Being set, it also marks the process as the child
// that is to be killed.
const char *kChildDb = "CNORDA_TEST_AUTOSAVE_CHILD_DB";

// The rows of one workstation, "SN Code Party", in SN order.
QStringList rowsOf(const Database &db, const QString &tag)
{
    // A missing Party turns into an empty text, so such a row ends in a blank, as in "0 X9 ".
    QStringList out;
    for (const Row &r : db.rows("SELECT SN, Code, Party FROM ChngStock WHERE CompN = ? ORDER BY SN", {tag}))
        out << QStringLiteral("%1 %2 %3").arg(r[0].toString(), r[1].toString(), r[2].toString());
    return out;
}

// Types a line into the cursor's row and commits it as Enter in the last box does.
void commitLine(PurchaseEntry &w, const QString &code, const QString &qty, const QString &tp, const QString &price)
{
    w.cursorBox(Cell::Code)->setText(code);
    w.cursorBox(Cell::Name)->setText(QStringLiteral("Item ") + code);
    w.cursorBox(Cell::Company)->setText("1");
    w.cursorBox(Cell::TP)->setText(tp);
    w.cursorBox(Cell::Qty)->setText(qty);
    w.cursorBox(Cell::Disc)->setText("0");
    // The price has to lie above the cost, or the commit would ask a question instead of storing
    // the line.
    w.cursorBox(Cell::SalePrice)->setText(price);
    w.lines().commit();
}

// The program on another workstation: three lines typed for supplier 7, a
// tick let pass, then it waits to be killed.
[[noreturn]] void childTypesAndWaits(const QString &file)
{
    ScriptedDialogs dialogs;
    Database db;
    if (!db.open(file)) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(file));
        // Ends the child before it prints READY, so the parent's wait fails and its test with it.
        std::exit(3);
    }
    Settings::live().options.purchaseLayout = PurchaseLayout::Detailed;
    PurchaseEntry w(db, PurchaseLayout::Detailed);
    w.show();
    w.supplierBox()->setText("7");
    commitLine(w, "A1", "10", "100", "150");
    commitLine(w, "A2", "4", "50", "60");
    commitLine(w, "A3", "3", "20.5", "30");
    // Shortened so that a tick comes soon. The copy is written by the timer here and not by a
    // direct call as in the other tests.
    w.autosaveTimer()->setInterval(100);
    w.autosaveTimer()->start();
    const QString tag = Workstation::tag();
    // qWait runs the event loop, without which the timer could not fire. The count is limited to
    // this workstation's tag because the table already holds a row of TILL-2.
    while (db.scalar("SELECT COUNT(*) FROM ChngStock WHERE CompN = ?", {tag}).toInt() != 3)
        QTest::qWait(20);
    std::printf("READY %d\n", w.card().itemCount());
    // Output to a pipe is buffered in blocks, so without the flush the parent could wait for READY
    // in vain.
    std::fflush(stdout);
    for (;;)
        QTest::qWait(50); // the ticks go on rewriting the copy until the kill
}

// Puts an environment variable back at the end of the scope, also when a failed check leaves the
// test early. m_had keeps an unset variable apart from one set to an empty text. The name is kept
// as a pointer and not copied, so it must outlive the guard, as a literal does.
class EnvGuard
{
public:
    explicit EnvGuard(const char *name) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {}
    ~EnvGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

} // namespace

// The live options and the clock are shared by the whole process, so init and cleanup set and
// restore them around each test and each data row, whether it passes or fails.
class TstPurchaseAutosave : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ticks();
    void rowFormatPerLayout_data();
    void rowFormatPerLayout();
    void killedProgramLeavesItsCopy();
    void restoreButton();
    void failingTickSaysSoOnce();
    void olderFileGetsTheKey();

private:
    Options m_saved;
};

// The killed-program test starts this same executable again with the variable set. That process
// goes into childTypesAndWaits, which never returns, so it gets to none of the tests.
void TstPurchaseAutosave::initTestCase()
{
    const QString file = qEnvironmentVariable(kChildDb);
    if (!file.isEmpty())
        childTypesAndWaits(file);
}

void TstPurchaseAutosave::init()
{
    // Taken before the first change. It also covers the layout that PurchaseScreen writes into the
    // options later.
    m_saved = Settings::live().options;
    Settings::live().options.allowBonus = true;
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
}

void TstPurchaseAutosave::cleanup()
{
    Settings::live().options = m_saved;
    Clock::reset();
}

// The tick is called by hand, so it comes exactly where a step needs it. The row of another
// workstation goes in first and is compared at the end, to show that neither writing nor clearing
// a copy reaches beyond its own tag.
void TstPurchaseAutosave::ticks()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    const Database &db = s.t.db();
    const QString tag = Workstation::tag();
    db.exec("INSERT INTO ChngStock (CompN, SN, Code) VALUES ('[ OTHER ]', 0, 'X9')");
    PurchaseActions &a = s.w->actions();

    a.autosave(*s.w); // an empty card writes nothing
    QCOMPARE(rowsOf(db, tag), QStringList());

    s.w->supplierBox()->setText("8");
    s.addLines(4);
    a.autosave(*s.w);
    QCOMPARE(rowsOf(db, tag), QStringList({"0 C0 8", "1 C1 8", "2 C2 8", "3 C3 8"}));

    // A deleted line: the next tick leaves the card's lines, numbered 0 to n - 1.
    s.w->card().removeLine(1);
    a.autosave(*s.w);
    QCOMPARE(rowsOf(db, tag), QStringList({"0 C0 8", "1 C2 8", "2 C3 8"}));

    // A reopened card is never written: the copy of the last new card stays.
    s.w->card().editMode = true;
    // The card is down to two lines now, so three rows in the table show that the tick left them
    // alone.
    s.w->card().removeLine(0);
    a.autosave(*s.w);
    QCOMPARE(rowsOf(db, tag).size(), 3);
    s.w->card().editMode = false;

    // The save takes the copy away, and a saved card writes none.
    s.w->setPanel(7, "20");
    // Both answers are queued before the save because it asks while it runs, and they are used up
    // in this order.
    dialogs.answer(true);  // save
    dialogs.answer(false); // no payment
    s.w->saveCard();
    QVERIFY(s.w->card().cardSaved);
    QCOMPARE(rowsOf(db, tag), QStringList());
    a.autosave(*s.w);
    QCOMPARE(rowsOf(db, tag), QStringList());
    QCOMPARE(rowsOf(db, "[ OTHER ]"), QStringList({"0 X9 "})); // never touched
}

// Numbers come back in their shortest form, 100.00 as 100 and 962.50 as 962.5, except cells 5 and
// 13, which keep two decimals. In the second line a zero in cells 9 and 10 comes back empty, and
// an empty batch comes back as two blanks. The expected lists are therefore not the texts that
// were written.
void TstPurchaseAutosave::rowFormatPerLayout_data()
{
    QTest::addColumn<PurchaseLayout>("writer");
    QTest::addColumn<PurchaseLayout>("reader");
    QTest::addColumn<QString>("stored");   // STP | Exp_Date of the first row
    QTest::addColumn<QStringList>("first"); // the first line read back
    QTest::addColumn<QStringList>("second");

    // cells 0 to 16
    QTest::newRow("Detailed") << PurchaseLayout::Detailed << PurchaseLayout::Detailed << "150|<null>"
        << QStringList{"0", "A1", "Apple Juice", "100", "10", "5.00", "962.5", "2", "150", "2", "120", "1", "B7",
                       "1.50", "95.5", "7", "4.81"}
        << QStringList{"1", "N2", "new thing", "20.5", "3", "0.00", "61.5", "0", "30", "", "", "0", "  ", "0.00",
                       "20.5", "3", "0"};
    QTest::newRow("Short names in capitals") << PurchaseLayout::Detailed << PurchaseLayout::Short << "150|<null>"
        << QStringList{"0", "A1", "APPLE JUICE", "100", "10", "5.00", "962.5", "2", "150", "2", "120", "1", "B7",
                       "1.50", "95.5", "7", "4.81"}
        << QStringList{"1", "N2", "NEW THING", "20.5", "3", "0.00", "61.5", "0", "30", "", "", "0", "  ", "0.00",
                       "20.5", "3", "0"};
    QTest::newRow("Batch Expiry month") << PurchaseLayout::BatchExpiry << PurchaseLayout::BatchExpiry
        << "<null>|2027-01-01"
        << QStringList{"0", "A1", "Apple Juice", "100", "10", "5.00", "962.5", "2", "Jan-2027", "2", "120", "1",
                       "B7", "1.50", "95.5", "7", "4.81"}
        << QStringList{"1", "N2", "new thing", "20.5", "3", "0.00", "61.5", "0", "", "", "", "0", "  ", "0.00",
                       "20.5", "3", "0"};
    // Cell 8 is a price in one layout and a month in the other, and each has its own column, STP
    // or Exp_Date. Read by the other layout the cell comes back empty, so a price never lands in
    // the expiry box nor a month in the price box.
    QTest::newRow("Batch Expiry rows in Detailed") << PurchaseLayout::BatchExpiry << PurchaseLayout::Detailed
        << "<null>|2027-01-01"
        << QStringList{"0", "A1", "Apple Juice", "100", "10", "5.00", "962.5", "2", "", "2", "120", "1", "B7",
                       "1.50", "95.5", "7", "4.81"}
        << QStringList{"1", "N2", "new thing", "20.5", "3", "0.00", "61.5", "0", "", "", "", "0", "  ", "0.00",
                       "20.5", "3", "0"};
    QTest::newRow("Detailed rows in Batch Expiry") << PurchaseLayout::Detailed << PurchaseLayout::BatchExpiry
        << "150|<null>"
        << QStringList{"0", "A1", "Apple Juice", "100", "10", "5.00", "962.5", "2", "", "2", "120", "1", "B7",
                       "1.50", "95.5", "7", "4.81"}
        << QStringList{"1", "N2", "new thing", "20.5", "3", "0.00", "61.5", "0", "", "", "", "0", "  ", "0.00",
                       "20.5", "3", "0"};
}

void TstPurchaseAutosave::rowFormatPerLayout()
{
    QFETCH(PurchaseLayout, writer);
    QFETCH(PurchaseLayout, reader);
    QFETCH(QString, stored);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    TestDb t;
    addSupplier(t.db(), 7, "Khan Traders", 1234.5);
    const bool batchExpiry = writer == PurchaseLayout::BatchExpiry;
    // As the commit keeps them: a line with retail and batch, one with neither.
    const QStringList a{"0", "A1", "Apple Juice", "100.00", "10", "5.00", "962.50", "2",
                        batchExpiry ? "Jan-2027" : "150.00", "2.00", "120.00", "1", "B7", "1.50", "95.5", "7", "4.81"};
    const QStringList b{"1", "N2", "new thing", "20.50", "3", "0.00", "61.50", "0", batchExpiry ? "" : "30.00",
                        "0.00", "0.00", "0", "", "0.00", "20.5", "3", "0.00"};
    AutosaveStore::write(t.db(), "[ W ]", writer, {a, b}, 7);
    const Rows r = t.db().rows("SELECT STP, Exp_Date FROM ChngStock WHERE CompN = '[ W ]' ORDER BY SN");
    // The marker keeps a column left null apart from one that holds an empty text.
    QCOMPARE((r[0][0].isNull() ? QString("<null>") : r[0][0].toString()) + "|"
                 + (r[0][1].isNull() ? QString("<null>") : r[0][1].toString()),
             stored);

    const AutosaveStore::Copy c = AutosaveStore::read(t.db(), "[ W ]", reader);
    QCOMPARE(c.lines.size(), 2);
    QCOMPARE(c.lines[0], first);
    QCOMPARE(c.lines[1], second);
    QCOMPARE(c.party, qint64(7));
    QCOMPARE(c.supplierName.value_or("<none>"), QString("Khan Traders"));
    QCOMPARE(c.supplierBalance.value_or(-1), 1234.0); // halves to the even unit
    // A tag without rows gives an empty copy and no error.
    QVERIFY(AutosaveStore::read(t.db(), "[ w2 ]", reader).lines.isEmpty());
}

// A second process types three lines as TILL-1, lets the timer write them and is killed. This
// process then takes over TILL-1 and has to get the same lines back from the shared file, and
// after that TILL-2 has to find its own single row.
void TstPurchaseAutosave::killedProgramLeavesItsCopy()
{
    // Declared first and so destroyed last: the variable is put back once the screen is gone.
    EnvGuard ws("CNORDA_WORKSTATION");
    ScriptedDialogs dialogs;
    // The tables are filled for the child to use, but this process opens no window until the child
    // is dead.
    PurchaseScreen s(PurchaseLayout::Detailed, false);
    const Database &db = s.t.db();
    db.exec("INSERT INTO ChngStock (CompN, SN, Code, Name, Net, Stock, Party) "
            "VALUES ('[ TILL-2 ]', 0, 'A2', 'Apricot Jam', 44, 1, 8)");

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildDb, s.t.file());
    env.insert("CNORDA_WORKSTATION", "TILL-1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"tst_purchaseautosave", "killedProgramLeavesItsCopy"});
    QVERIFY(child.waitForStarted());
    QByteArray out;
    // Each read empties the channel, so the polls collect in out. Text that arrives in pieces
    // would otherwise be missed.
    QTRY_VERIFY_WITH_TIMEOUT((out += child.readAllStandardOutput()).contains("READY"), 60000);
    QVERIFY(out.contains("READY 3"));
    child.kill(); // SIGKILL: no handler, no clean-up of any kind
    QVERIFY(child.waitForFinished(10000));
    // A child that ended by itself, through exit(3) for one, would report NormalExit.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // Set before the window opens, so that from its start the window belongs to the dead child's
    // workstation.
    qputenv("CNORDA_WORKSTATION", "TILL-1");
    s.show();
    QTest::mouseClick(s.w->restoreButton(), Qt::LeftButton);
    QVERIFY2(dialogs.shown().isEmpty(), qPrintable(dialogs.last().text));
    const PurchaseCard &card = s.w->card();
    QCOMPARE(card.itemCount(), 3);
    QStringList lines;
    for (const QStringList &l : card.lines())
        lines << QStringList{l[CardCol::Code], l[CardCol::Qty], l[CardCol::TP], l[CardCol::Net], l[CardCol::SalePrice]}
                     .join(' ');
    QCOMPARE(lines, QStringList({"A1 10 100 1000 150", "A2 4 50 200 60", "A3 3 20.5 61.5 30"}));
    QCOMPARE(s.w->supplierBox()->text(), QString("7"));
    QCOMPARE(s.label(C::supplierName), QString("Khan Traders"));
    QCOMPARE(s.w->panel(7), QString("1234"));
    // 1000 + 200 + 61.50 = 1261.50. The balance of 1234.5 is shown as 1234, and with the total
    // added it gives the 2495.5 below.
    QCOMPARE(s.label(C::total), QString("1261.50"));
    QCOMPARE(s.label(C::advanceTax), QString("0.00"));
    QCOMPARE(s.label(C::grandTotal), QString("1261.50"));
    QCOMPARE(s.label(C::netBalance), QString("2495.5"));
    QCOMPARE(s.label(C::items), QString("3"));
    QVERIFY(!card.cardSaved && !card.editMode);

    // The second workstation sees only its own copy, and keeps it.
    qputenv("CNORDA_WORKSTATION", "TILL-2");
    // Puts a new window with an empty card in place of the first, so the restore has nothing
    // unsaved to ask about.
    s.show();
    QTest::mouseClick(s.w->restoreButton(), Qt::LeftButton);
    QCOMPARE(s.w->card().itemCount(), 1);
    QCOMPARE(s.w->card().cell(0, CardCol::Code), QString("A2"));
    QCOMPARE(s.w->supplierBox()->text(), QString("8"));
    // Restoring reads the copy without taking it away, so a second failure before the next tick
    // would still find it.
    QCOMPARE(rowsOf(db, "[ TILL-2 ]"), QStringList({"0 A2 8"}));
    QCOMPARE(rowsOf(db, "[ TILL-1 ]").size(), 3);
}

void TstPurchaseAutosave::restoreButton()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Detailed);
    const QString tag = Workstation::tag();
    for (int i = 0; i < 13; ++i)
        s.t.db().exec("INSERT INTO ChngStock (CompN, SN, Code, Name, TP, Stock, Net, Retail, Party, AdvTx) "
                      "VALUES (?, ?, ?, 'Line', 10, 1, 10, 0, 99, 0.25)",
                      {tag, i, QStringLiteral("R%1").arg(i)});

    // 13 rows: lines 2 to 12 above the entry row, the cursor on it.
    QTest::mouseClick(s.w->restoreButton(), Qt::LeftButton);
    QCOMPARE(s.w->card().itemCount(), 13);
    QCOMPARE(s.box(C::code, 0)->text(), QString("R2"));
    QCOMPARE(s.box(C::code, 10)->text(), QString("R12"));
    QCOMPARE(s.box(C::code, 11)->text(), QString());
    QCOMPARE(focus(), s.box(C::code, 11));
    QCOMPARE(s.w->window().curRow(), 13);
    QCOMPARE(s.w->window().listState(), 3);
    // Supplier 99 does not exist: the new card's name and balance stay.
    QCOMPARE(s.w->supplierBox()->text(), QString("99"));
    QCOMPARE(s.label(C::supplierName), s.w->profile().supplierNameAfterNew);
    QCOMPARE(s.w->panel(7), QString("0"));
    QCOMPARE(s.label(C::total), QString("130.00"));
    // 13 x 0.25 = 3.25 of advance tax comes on top of 130.00. The net balance below takes the 130
    // alone, added to a supplier balance of 0.
    QCOMPARE(s.label(C::grandTotal), QString("133.25"));
    QCOMPARE(s.label(C::netBalance), QString("130"));
    QVERIFY(dialogs.shown().isEmpty());

    // A copy that cannot be read: said so, and the new card stays empty.
    s.w->card().clear();
    DatabaseFaults::countReads(s.t.db());
    s.w->newCard();
    // The restore begins with a new card of its own, whose reads must succeed. Counting them here
    // puts the fault on the first read of the copy: if newCard makes n reads, that is read n + 1.
    // The place stays right when newCard comes to read more or less.
    const int newCardReads = DatabaseFaults::readsSeen(s.t.db());
    DatabaseFaults::failRead(s.t.db(), newCardReads + 1, false); // the restore's first read
    QTest::mouseClick(s.w->restoreButton(), Qt::LeftButton);
    // Taken off before the retry, which has to find the whole copy still in the table.
    DatabaseFaults::clear(s.t.db());
    QCOMPARE(dialogs.last().title, QString("Database Error"));
    QCOMPARE(dialogs.last().icon, Dialogs::Icon::Critical);
    QCOMPARE(s.w->card().itemCount(), 0);
    QTest::mouseClick(s.w->restoreButton(), Qt::LeftButton);
    QCOMPARE(s.w->card().itemCount(), 13);

    // No to the new-card question keeps the card on the screen as it is:
    // the copy does not overwrite it.
    s.w->card().removeLine(12);
    s.w->card().removeLine(11);
    dialogs.answer(false);
    QTest::mouseClick(s.w->restoreButton(), Qt::LeftButton);
    QCOMPARE(dialogs.last().title, QString("NOT Saved!"));
    QCOMPARE(s.w->card().itemCount(), 11);
}

void TstPurchaseAutosave::failingTickSaysSoOnce()
{
    ScriptedDialogs dialogs;
    PurchaseScreen s(PurchaseLayout::Short);
    Database &db = s.t.db();
    s.w->supplierBox()->setText("7");
    s.addLines(2);
    s.w->actions().autosave(*s.w);
    QCOMPARE(rowsOf(db, Workstation::tag()), QStringList({"0 C0 7", "1 C1 7"}));
    // This third line is not in the copy yet, so a tick that failed can be told from one that
    // wrote.
    s.addLines(1);

    // Another workstation holds the file for longer than this one waits.
    std::unique_ptr<Database> other = s.t.openSecond();
    QVERIFY(other);
    // Keeps the wait short, as the ticks below each have to run into the limit before they give
    // up.
    db.setLockWaitLimit(200);
    {
        // The lock lasts to the end of the block, so both ticks fail. The first one speaks and the
        // second stays silent, or a lasting fault would bring up a message at every tick.
        WriteTransaction hold(*other);
        s.w->actions().autosave(*s.w);
        s.w->actions().autosave(*s.w);
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.last().title, QString("Autosave"));
        QVERIFY(dialogs.last().text.startsWith(PurchaseActions::kAutosaveFailedText));
    }
    QCOMPARE(rowsOf(db, Workstation::tag()), QStringList({"0 C0 7", "1 C1 7"})); // the last copy, whole

    // The next tick writes; a later failure is told again.
    s.w->actions().autosave(*s.w);
    QCOMPARE(rowsOf(db, Workstation::tag()).size(), 3);
    {
        // The tick that wrote in between ended the first run of failures, so this one counts as
        // new and speaks again.
        WriteTransaction hold(*other);
        s.w->actions().autosave(*s.w);
    }
    QCOMPARE(dialogs.shown().size(), 2);
}

void TstPurchaseAutosave::olderFileGetsTheKey()
{
    TestDb t;
    Database &db = t.db();
    // With the unique index in place the double key of '[ A ]' and 0 could not be inserted, so the
    // plain index takes its place first.
    db.exec("DROP INDEX ux_ChngStock_CompN_SN");
    db.exec("CREATE INDEX ix_ChngStock_CompN ON ChngStock(CompN, SN)");
    db.exec("INSERT INTO ChngStock (CompN, SN, Code) VALUES ('[ A ]', 0, 'X'), ('[ A ]', 0, 'Y'), ('[ A ]', 1, 'Z'), "
            "('[ B ]', 0, 'X')");
    SchemaUpgrade::dataUpdateGen(db);
    // Rows that share a key are dropped together and none of them is picked: X and Y of [ A ] go,
    // while its Z and the X of [ B ] stay.
    QCOMPARE(db.scalar("SELECT group_concat(Code, ',') FROM (SELECT Code FROM ChngStock ORDER BY CompN, SN)").toString(),
             QString("Z,X"));
    // The upgrade has put the unique key back, so a second row 0 for [ B ] is turned away, and the
    // plain index it replaces is gone.
    QVERIFY(!db.tryExec("INSERT INTO ChngStock (CompN, SN, Code) VALUES ('[ B ]', 0, 'W')"));
    QVERIFY(!db.scalar("SELECT 1 FROM sqlite_master WHERE name = 'ix_ChngStock_CompN'").isValid());
}

CNORDA_TEST_MAIN(TstPurchaseAutosave)
#include "tst_purchaseautosave.moc"
