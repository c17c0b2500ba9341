/*
 * Checks the business details screen by what it leaves in its boxes, in the info table, on disk
 * and on a report heading. The first test goes the whole way, from a menu route in the main window
 * to a heading read through a second database handle. The others build the screen directly on a
 * TestDb and call its methods, click its buttons or send it keys. Each test creates its scripted
 * dialogs before the screen, so that messages can be counted afterwards. The screen registry
 * outlives a single test and is emptied after each one.
 */
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Session.h"
#include "platform/Paths.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPickers.h"
#include "platform/report/ReportLayout.h"
#include "reports/CoreLayouts.h"
#include "reports/ReportBinding.h"
#include "shell/BusinessPointInfo.h"
#include "shell/BusinessPointInfoControls.h"
#include "shell/CoreScreens.h"
#include "shell/MainWindow.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace cnorda;
namespace B = cnorda::BusinessPointInfoControls;
using cnorda::test::TestDb;

class TstBusinessPointInfo : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after every test function, also after a failed one, so screens registered
    // by one test do not reach the next.
    void cleanup() { ScreenRegistry::instance().clear(); }
    void savedHeaderShowsOnTheNextHeading();
    void warrantyUpdateAndClear();
    void browseStoresThePicture();
    void headerKeys();
};

namespace {

// findChild gives null when no line edit has this name, and the callers use the result unchecked,
// so a renamed box stops the run instead of failing one comparison.
QLineEdit *box(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(QString::fromLatin1(name)); }

// Builds a layout holding just the business heading, binds it to the given database and joins the
// three captions with bars, so one comparison covers name, address and phone. It never looks at
// the screen, so unsaved text cannot make it pass.
QString heading(const Database &db)
{
    ReportLayout l("Heading", "Heading", 6000);
    // The heading items must exist before setRptHead runs, since the captions read below belong to
    // them.
    CoreLayouts::addBusinessHeading(l.band(BandKind::ReportHeader), 6000);
    ReportBinding::setRptHead(l, db);
    return l.item("Lbcomp")->caption + QLatin1Char('|') + l.item("Lbadd")->caption + QLatin1Char('|')
         + l.item("LbTel")->caption;
}

} // namespace

void TstBusinessPointInfo::savedHeaderShowsOnTheNextHeading()
{
    TestDb t;
    ScriptedDialogs dialogs;
    Info::set(t.db(), InfoCells::LoginInUse, QStringLiteral("0"));
    // A single space, not an empty string, so the caption check below also covers a name made of
    // blanks. The rows must be stored before the route creates the screen.
    Info::set(t.db(), InfoCells::BusinessName, QStringLiteral(" "));
    Info::set(t.db(), InfoCells::BusinessAddress, QStringLiteral("OLD ADDRESS"));
    registerCoreScreens();
    MainWindow w(t.db());
    w.load();
    w.show();
    w.runRoute(QStringLiteral("TrdMK")); // "Business Point Information"
    // The cast gives null both for a screen that was not opened and for one of another class, so
    // the QVERIFY below covers both before s is used.
    auto *s = qobject_cast<BusinessPointInfo *>(w.findScreen(QStringLiteral("STR")));
    QVERIFY(s);
    QVERIFY(qobject_cast<QMdiSubWindow *>(s->parentWidget())->isMaximized());
    // The maximised child window adds its own title in brackets.
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("INVOICE DESIGNER")));
    QCOMPARE(box(s, B::name)->text(), QStringLiteral("Business Name")); // a blank name shows its caption
    QCOMPARE(box(s, B::address)->text(), QStringLiteral("OLD ADDRESS"));

    // Outer spaces and small letters are there to be changed by the save: "  al-noor traders " has
    // to come back as "AL-NOOR TRADERS", in the box as well as in the heading.
    box(s, B::name)->setText(QStringLiteral("  al-noor traders "));
    box(s, B::address)->setText(QStringLiteral(" 12 mall road, lahore  "));
    box(s, B::phone)->setText(QStringLiteral("042-111"));
    // Warranty text follows another rule than the name and address: it is trimmed but keeps its
    // case, and this first line ends up in info cell 43.
    box(s, B::warranty[0][0])->setText(QStringLiteral("  Kept Case  "));
    s->findChild<QPushButton *>(B::save)->click(); // "Sa&ve"

    QCOMPARE(box(s, B::name)->text(), QStringLiteral("AL-NOOR TRADERS"));
    QCOMPARE(box(s, B::address)->text(), QStringLiteral("12 MALL ROAD, LAHORE"));
    QCOMPARE(Info::text(t.db(), 43), QStringLiteral("Kept Case"));
    QCOMPARE(heading(t.db()), QStringLiteral("AL-NOOR TRADERS|12 MALL ROAD, LAHORE|042-111"));
    // Another workstation's next print reads the same rows.
    auto second = t.openSecond();
    // A second connection sees only committed rows, so a save left in an open transaction could
    // pass the check above and still fail here.
    QCOMPARE(heading(*second), QStringLiteral("AL-NOOR TRADERS|12 MALL ROAD, LAHORE|042-111"));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstBusinessPointInfo::warrantyUpdateAndClear()
{
    TestDb t;
    ScriptedDialogs dialogs;
    BusinessPointInfo s(t.db());
    box(&s, B::owner)->setText(QStringLiteral("Bilal"));
    box(&s, B::name)->setText(QStringLiteral("AL-NOOR"));
    box(&s, B::address)->setText(QStringLiteral("Lahore"));
    box(&s, B::warranty[0][2])->setText(QStringLiteral("line three stays"));
    box(&s, B::warranty[1][0])->setText(QStringLiteral("other block"));
    // Blocks are numbered from 1 here but from 0 in B::warranty, so updateWarranty(1) rewrites
    // warranty[0] and clearWarranty(2) empties warranty[1]. The sentence is put together from the
    // owner, name and address boxes as they stand, without a save, and replaces just the first two
    // lines.
    s.updateWarranty(1);
    QCOMPARE(box(&s, B::warranty[0][0])->text(),
             QStringLiteral("I, Bilal, being a person resident of Pakistan carrying on business at Lahore"));
    // The two spaces before the business name belong to the expected text.
    QCOMPARE(box(&s, B::warranty[0][1])->text(),
             QStringLiteral("under the name of  AL-NOOR and being an authorized agent of the drug described as"));
    QCOMPARE(box(&s, B::warranty[0][2])->text(), QStringLiteral("line three stays"));
    QCOMPARE(box(&s, B::warranty[1][0])->text(), QStringLiteral("other block")); // the other block is left alone

    s.clearWarranty(2);
    for (int line = 0; line < 4; ++line)
        QVERIFY(box(&s, B::warranty[1][line])->text().isEmpty());
    QVERIFY(s.findChild<QPlainTextEdit *>(B::warranty[1][4])->toPlainText().isEmpty());
    QCOMPARE(box(&s, B::warranty[0][0])->text().left(3), QStringLiteral("I, "));
    // Both change the screen only.
    QCOMPARE(Info::text(t.db(), 43), QString());
}

void TstBusinessPointInfo::browseStoresThePicture()
{
    TestDb t;
    ScriptedDialogs dialogs;
    ScriptedPickers pickers;
    BusinessPointInfo s(t.db());
    QByteArray bytes(25000, Qt::Uninitialized);
    // The cast keeps the low eight bits, so i = 37 gives 259 and is stored as 3. As 7 is odd, all
    // 256 byte values occur, zero included, and a copy that stops at a zero byte or treats the
    // data as text would differ. The bytes are no real JPEG, so storing must not depend on
    // decoding them.
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    const QString file = t.home() + QStringLiteral("/picked.jpg");
    {
        // The inner block ends the QFile, which flushes and closes it, so all 25000 bytes are on
        // disk before the screen reads them.
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    pickers.answerFile(std::nullopt); // cancelled: nothing happens
    s.browse(BusinessInfo::Picture::Monogram);
    QVERIFY(t.db().scalar(QStringLiteral("SELECT Picture FROM info WHERE nbr = 1")).isNull());

    pickers.answerFile(file);
    // The cancelled try called browse() directly; this one goes through the button and so also
    // proves that it is connected to the monogram.
    s.findChild<QPushButton *>(B::monogramBrowse)->click(); // the monogram's "Browse"

    QCOMPARE(pickers.filters().last(), QStringLiteral("Graphics Files (*.jpg)"));
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT Picture FROM info WHERE nbr = 1")).toByteArray(), bytes);
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT FileLength FROM info WHERE nbr = 1")).toString(),
             QStringLiteral("25000"));
    // The picture is kept twice, in the info row and as a file in the mono folder, and both must
    // match the picked file byte for byte.
    QFile copy(Paths::monoFolder() + QStringLiteral("/Monogram.jpg"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), bytes);
    QVERIFY(dialogs.shown().isEmpty());
}

void TstBusinessPointInfo::headerKeys()
{
    TestDb t;
    ScriptedDialogs dialogs;
    BusinessPointInfo s(t.db());
    s.show();
    // Qt reports a focus widget only while one of the program's windows is active, so the focus
    // checks have to wait for activation.
    QApplication::setActiveWindow(&s);
    QVERIFY(QTest::qWaitForWindowActive(&s));
    box(&s, B::owner)->setFocus();
    QTest::keyClick(box(&s, B::owner), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), box(&s, B::name));
    // This is true only for a box with text in it, so it relies on the name box not being empty on
    // a fresh database.
    QVERIFY(box(&s, B::name)->hasSelectedText());
    QTest::keyClick(box(&s, B::name), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), box(&s, B::address));
    QTest::keyClick(box(&s, B::address), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), box(&s, B::name));
    box(&s, B::phone)->setFocus();
    QTest::keyClick(box(&s, B::phone), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.findChild<QPushButton *>(B::save));

    // Leaving "User Code:" blank stores 0.
    t.db().exec(QStringLiteral("UPDATE info SET Vallu2 = '7' WHERE nbr = 12"));
    // The stored 7 makes sure that the final 0 was really written. No save is clicked: moving the
    // focus to the owner box is what fills in and stores the value.
    box(&s, B::userCode)->setFocus();
    box(&s, B::userCode)->clear();
    box(&s, B::owner)->setFocus();
    QCOMPARE(box(&s, B::userCode)->text(), QStringLiteral("0"));
    QCOMPARE(Info::text(t.db(), InfoCells::UserCode), QStringLiteral("0"));
}

CNORDA_TEST_MAIN(TstBusinessPointInfo)
#include "tst_businesspointinfo.moc"
