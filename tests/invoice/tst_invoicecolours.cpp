/*
 * Checks how a colour chosen from the menu reaches the info table and the windows already open.
 * Desk sets up a main window on its own database; a test sets the colour rows, opens a screen,
 * queues the picker's answer and runs the menu command by its key. Rows have to be set before a
 * screen is opened, because it takes its colours from them at that moment. Some colours repaint an
 * open window at once, while others do so only if it is the active one, and the last two tests pin
 * down which.
 */
#include "InvoiceScreenFixture.h"

#include "core/Info.h"
#include "core/ScreenColours.h"
#include "invoice/InvoiceGridControls.h"
#include "invoice/InvoiceScreens.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPickers.h"
#include "shell/CoreScreens.h"
#include "shell/MainWindow.h"
#include "ui/ScreenRegistry.h"

#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

// The "&Color" menu's choices on an open invoice window inside the main
// window.
class TstInvoiceColours : public QObject
{
    Q_OBJECT
private slots:
    // Each Desk registers the screens again, so the shared registry is emptied after every test.
    // The Desk, a local of the test, is already gone by then.
    void cleanup() { ScreenRegistry::instance().clear(); }
    void menuColour_data();
    void menuColour();
    void gridColoursWaitForTheActiveWindow();
    void viewGridColoursWaitForTheActiveWindow();
};

namespace {

QColor rgb(qint64 v) { return InvoiceOpening::colorOf(v); }

// The background of the box of a column (InvoiceGridControls) in a row.
QColor boxBack(QWidget *screen, const char *column, int row)
{
    // Base is the role a line edit fills itself with; the Window role read by windowBack suits the
    // screen and the grid frame.
    return screen->findChild<QLineEdit *>(InvoiceGridControls::boxName(column, row))->palette().color(QPalette::Base);
}

QColor windowBack(QWidget *w) { return w->palette().color(QPalette::Window); }

// The main window holding one invoice window, every colour row as given.
struct Desk
{
    // Members are destroyed in reverse order, so the main window goes first, while the database,
    // dialogs and pickers it may still use exist. Keep s at the top and main below the three.
    Screen s{false};
    ScriptedDialogs dialogs;
    ScriptedPickers pickers;
    std::unique_ptr<MainWindow> main;
    // Belongs to the main window, not to Desk. After closeScreens the pointer must not be used
    // until open() sets it again.
    QWidget *invoice = nullptr;

    Desk()
    {
        registerCoreScreens();
        registerInvoiceScreens();
        main = std::make_unique<MainWindow>(s.t.db());
        main->show();
    }
    void open()
    {
        invoice = main->openScreen(QStringLiteral("frmInv1"));
        QVERIFY(invoice);
    }
    void setRow(int nbr, const QString &v)
    {
        // Null and empty text are kept apart here: null writes SQL NULL, which stands for a row
        // never filled in.
        if (v.isNull())
            s.t.db().exec(QStringLiteral("UPDATE info SET Vallu0 = NULL WHERE nbr = ?"), {nbr});
        else
            Info::set(s.t.db(), nbr, v);
    }
    void choose(const QString &key) { QVERIFY(ScreenRegistry::instance().runCommand(key, main.get())); }
};

} // namespace

void TstInvoiceColours::menuColour_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("before");  // a null text: the row is empty
    QTest::addColumn<qint64>("answer");   // -1: the dialog is cancelled
    QTest::addColumn<QString>("after");
    QTest::addColumn<qint64>("grid");     // back colour of the row boxes
    QTest::addColumn<qint64>("back");     // the screen's background

    // Row 11 holds 8421376 (teal) in every case.
    QTest::newRow("cancel") << "InvChartBack" << 18 << "255" << qint64(-1) << "255" << qint64(255) << qint64(8421376);
    // Picking black, 0, leaves the stored 255 alone and changes nothing on the screen, just like a
    // cancelled dialog.
    QTest::newRow("black") << "InvChartBack" << 18 << "255" << qint64(0) << "255" << qint64(255) << qint64(8421376);
    QTest::newRow("colour") << "InvChartBack" << 18 << "255" << qint64(65280) << "65280" << qint64(65280)
                            << qint64(8421376);
    // An empty row 18 stays empty after a cancel; the default 12640511 is used for painting but
    // not written back.
    QTest::newRow("empty row 18") << "InvChartBack" << 18 << QString() << qint64(-1) << QString()
                                  << qint64(12640511) << qint64(8421376);
    // Only row 11 changes. Row 18 is empty in this case, so the row boxes keep the default
    // 12640511 while the screen turns to 16711680.
    QTest::newRow("background") << "NewColor" << 11 << "8421376" << qint64(16711680) << "16711680"
                                << qint64(12640511) << qint64(16711680);
}

void TstInvoiceColours::menuColour()
{
    QFETCH(QString, key);
    QFETCH(int, row);
    QFETCH(QString, before);
    QFETCH(qint64, answer);
    QFETCH(QString, after);
    QFETCH(qint64, grid);
    QFETCH(qint64, back);

    Desk d;
    d.setRow(11, QStringLiteral("8421376"));
    // The common state comes first and the case's own row last, so a case about row 11 or row 18
    // overrides it.
    d.setRow(18, QString());
    d.setRow(row, before);
    d.open();
    // Only a negative answer becomes a cancel. The 0 of the black case goes through as a colour
    // really picked.
    d.pickers.answerColour(answer < 0 ? std::nullopt : std::optional<qint64>(answer));
    d.choose(key);

    QCOMPARE(d.pickers.asked(), QStringList{"colour"});
    QCOMPARE(Info::text(d.s.t.db(), row), after);
    // A null QString compares equal to an empty one, so the check above can't tell NULL from an
    // empty text; this one can.
    QCOMPARE(Info::isNull(d.s.t.db(), row), after.isNull());
    QCOMPARE(boxBack(d.invoice, InvoiceGridControls::name, 5), rgb(grid));
    QCOMPARE(windowBack(d.invoice), rgb(back));
    QVERIFY(d.dialogs.shown().isEmpty());

    // The next window reads the rows again.
    d.main->closeScreens({QStringLiteral("frmInv1")});
    // The reopened window has only the table to go by. Equal colours before and after show that
    // the screen and the stored rows agree, also after a cancel or black.
    d.open();
    QCOMPARE(boxBack(d.invoice, InvoiceGridControls::name, 5), rgb(grid));
    QCOMPARE(windowBack(d.invoice), rgb(back));
}

void TstInvoiceColours::gridColoursWaitForTheActiveWindow()
{
    Desk d;
    d.setRow(11, QStringLiteral("8421376"));
    d.setRow(18, QStringLiteral("255"));
    d.setRow(20, QStringLiteral("16777215"));
    d.open();
    // Another screen in front of the invoice window.
    ScreenRegistry::instance().add(QStringLiteral("Other"), [](QWidget *parent) { return new QFrame(parent); });
    QWidget *other = d.main->openScreen(QStringLiteral("Other"));
    QVERIFY(other);
    // The test depends on the invoice window being open but not current, so this is checked before
    // any colour is chosen.
    QCOMPARE(d.main->mdiArea()->currentSubWindow()->widget(), other);

    // The background reaches the open window, the grid colours do not ...
    d.pickers.answerColour(16711680);
    d.choose(QStringLiteral("NewColor"));
    d.pickers.answerColour(65280);
    d.choose(QStringLiteral("InvChartBack"));
    d.pickers.answerColour(65535);
    d.choose(QStringLiteral("InvLnCol"));
    QCOMPARE(windowBack(d.invoice), rgb(16711680));
    QCOMPARE(boxBack(d.invoice, InvoiceGridControls::name, 5), rgb(255));
    auto *frame = d.invoice->findChild<QWidget *>(InvoiceGridControls::frame);
    QCOMPARE(windowBack(frame), rgb(16777215));
    // The choices are stored although the open window doesn't show them, so 65280 and 65535 are
    // there for the next window to read.
    QCOMPARE(Info::text(d.s.t.db(), 18), QStringLiteral("65280"));
    QCOMPARE(Info::text(d.s.t.db(), 20), QStringLiteral("65535"));

    // ... until it is the active window: then a choice shows at once.
    d.main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(d.invoice->parentWidget()));
    d.pickers.answerColour(128);
    d.choose(QStringLiteral("InvLnCol"));
    QCOMPARE(windowBack(frame), rgb(128));
    // Row 18 holds 65280 by now, yet the boxes keep 255. Becoming active does not reread the rows;
    // only the colour just chosen, here the frame's, is applied.
    QCOMPARE(boxBack(d.invoice, InvoiceGridControls::name, 5), rgb(255)); // still as the window opened
}

void TstInvoiceColours::viewGridColoursWaitForTheActiveWindow()
{
    Desk d;
    // For the view, rows 26, 27 and 28 are the boxes' background, their text and the grid frame.
    // Text and frame both start at 16777215, so a change to either would be seen.
    d.setRow(26, QStringLiteral("255"));
    d.setRow(27, QStringLiteral("16777215"));
    d.setRow(28, QStringLiteral("16777215"));
    QWidget *view = d.main->openScreen(QStringLiteral("frmInvVw1"));
    QVERIFY(view);
    ScreenRegistry::instance().add(QStringLiteral("Other"), [](QWidget *parent) { return new QFrame(parent); });
    QVERIFY(d.main->openScreen(QStringLiteral("Other")));
    QVERIFY(d.main->mdiArea()->currentSubWindow()->widget() != view);
    auto *box = view->findChild<QLineEdit *>(InvoiceGridControls::boxName(InvoiceGridControls::name, 5));
    auto *frame = view->findChild<QWidget *>(InvoiceGridControls::frame);

    // The grid's background reaches the open view; its text and lines wait.
    d.pickers.answerColour(65280);
    d.choose(QStringLiteral("MainBack"));
    d.pickers.answerColour(128);
    d.choose(QStringLiteral("ShTxtColr"));
    d.pickers.answerColour(65535);
    d.choose(QStringLiteral("ShLnColr"));
    // Unlike the invoice window's InvChartBack, the view's MainBack repaints the boxes while
    // another screen is in front.
    QCOMPARE(box->palette().color(QPalette::Base), rgb(65280));
    QCOMPARE(box->palette().color(QPalette::Text), rgb(16777215));
    QCOMPARE(windowBack(frame), rgb(16777215));
    QCOMPARE(Info::text(d.s.t.db(), 27), QStringLiteral("128"));

    // Once the view is the current sub window, the same command that had no visible effect above
    // repaints the frame at once.
    d.main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(view->parentWidget()));
    d.pickers.answerColour(255);
    d.choose(QStringLiteral("ShLnColr"));
    QCOMPARE(windowBack(frame), rgb(255));
}

CNORDA_TEST_MAIN(TstInvoiceColours)
#include "tst_invoicecolours.moc"
