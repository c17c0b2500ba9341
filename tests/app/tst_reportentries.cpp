// Every report the Report and Distribution menus reach, taken from the menus
// themselves: each item is run as the user runs it (the item triggered, the
// screen's own button pressed), on a small book of the largest figures the
// program holds; every preview it opens is printed through the preview's
// Print into the PDF folder (CNORDA_PRINT_TO_PDF) and read back with
// pdftotext: each hand figure is a whole word there, and every word lies
// on its page. An item is either driven here or named among the known
// exceptions with its reason, so a newly registered report is never missed.

#include "app/AppSetup.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "platform/Clock.h"
#include "platform/widgets/ReportViewer.h"
#include "shell/MainMenuScreen.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowControls.h"
#include "reportscreens/ReportShop.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtTest>
#include <memory>

using namespace cnorda;
using namespace cnorda::test;
namespace MW = cnorda::MainWindowControls;

namespace {

const QDate kToday(2024, 3, 25);

// Two invoices of today, 99,989,999,900.01 and 1,234,567,890.00, for
// salesman 1; a third of 99,989,999,900.01; a fourth of 12,345,678 units at
// 0.01. A purchase card of two lines at 9,999,999.99 and 1,234,567.89, a
// second of 99,999,999 units at 0.01. The program works the stock out of
// the books at its start: A1 -9,999, B2 0, C3 99,999,999, D4 -12,345,678.
void largeBook(const Database &db)
{
    db.exec("INSERT INTO Customer (AccNo, Name) VALUES (12, 'Ahmad Traders')");
    db.exec("INSERT INTO Saleman (SID, Name) VALUES (1, 'Kashif')");
    db.exec("INSERT INTO Company (SNo, Name) VALUES (1, 'Velloran Pharma')");
    db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Supp, Tradeprice, Stock, Bonus, Perpr, Stax) VALUES "
            "('A1', 'Multivitamin Syrup', 1, 3, 9999999.99, 99999999, 0, 1234567.89, 12345.67), "
            "('B2', 'Zinc Tablets', 1, 3, 1234567.89, -12345678, 0, 999999.99, 0), "
            "('C3', 'Cotton Rolls', 1, 3, 0.01, 0, 0, 0, 0), ('D4', 'Gauze Strips', 1, 3, 0.01, 0, 0, 0, 0)");
    addInvoice(db, 1, 12, "2024-03-25");
    addLine(db, 1, 1, {"A1", 9999, 0, 0, 0, 9999999.99, 0, 0, 1234567.89, 99989999900.01, 87644876234.45});
    addInvoice(db, 2, 12, "2024-03-25");
    addLine(db, 2, 1, {"B2", 1000, 0, 0, 0, 1234567.89, 0, 0, 999999.99, 1234567890.00, 234567890.00});
    addInvoice(db, 3, 12, "2024-03-25");
    addLine(db, 3, 1, {"A1", 9999, 0, 0, 0, 9999999.99, 0, 0, 1234567.89, 99989999900.01, 87644876234.45});
    addInvoice(db, 4, 12, "2024-03-25");
    addLine(db, 4, 1, {"D4", 12345678, 0, 0, 0, 0.01, 0, 0, 0, 123456.78, 123456.78});
    db.exec("UPDATE InvPar SET SID = 1");
    db.exec("INSERT INTO Topay (AccNo, Name) VALUES (3, 'Velloran Pharma')");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (1, '2024-03-25', 3)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Stock, Bonus, TP, Per, Disc, Total, Cmp, Party, Dat) VALUES "
            "(1, 1, 'A1', 'Multivitamin Syrup', 9999, 0, 9999999.99, 9999999.99, 0, 99989999900.01, 1, 3, '2024-03-25'), "
            "(1, 2, 'B2', 'Zinc Tablets', 1000, 0, 1234567.89, 1234567.89, 0, 1234567890.00, 1, 3, '2024-03-25')");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (2, '2024-03-25', 3)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Stock, Bonus, TP, Per, Disc, Total, Cmp, Party, Dat) VALUES "
            "(2, 1, 'C3', 'Cotton Rolls', 99999999, 0, 0.01, 0.01, 0, 999999.99, 1, 3, '2024-03-25')");
}

// How a driven item shows its report: the item alone, or the item and then
// its screen's buttons of these names, pressed in turn.
struct Driven {
    QStringList buttons;   // empty: the item shows the report itself
    QStringList figures;   // hand figures, each a whole word of the PDF text
    QList<QPair<QString, QString>> boxes = {}; // typed in before the buttons
    QVariantList answers = {};                 // to the item's input boxes
};
const QList<QPair<QString, QString>> kInvoices1to3 = {{"Text12", "1"}, {"Text13", "3"}};

// The items driven here, with the hand figures of the book below.
const QHash<QString, Driven> &driven()
{
    static const QHash<QString, Driven> rows = {
        {"TotStock", {{}, {"9999999.99", "-9999", "12345.67", "1234567.89", "999999.99", "99999999", "-12345678"}}},
        {"mnuDailySale", {{}, {"99989999900", "1234567890", "87644876234", "201214691147", "175524443815"}}},
        {"ShortList", {{}, {"9999999.99", "-9999", "1234567.89", "-12345678"}}},
        {"Stk", {{}, {"9999999.99", "-9999", "12345.67", "-12467888686.44", "1234567.89"}}},
        {"AreaCustomer", {{}, {"201214691147.00"}}},
        {"CompLst", {{}, {"4"}}},
        {"CompRep", {{}, {"99999999", "-12345678", "-9999"}, {}, {QStringLiteral("1")}}},
        {"mnusalerep", {{"Option1", "Command1", "Command2"}, {"99989999900.01", "1234567890.00"}}},
        {"mnuPurch", {{"Option1", "Command1", "Command2"}, {"9999999.99", "1234567.89", "99989999900.01"}}},
        {"invSumr", {{"Option2", "Command15"}, {"199979999800.02", "9999999.99", "1234567890.00", "201214567690.02"}, kInvoices1to3}},
        {"conInvList", {{"Option2", "Command13"}, {"9999999.99", "1234567.89", "99989999900.01", "1234567890.00", "201214567690.02"}, kInvoices1to3}},
        {"mnuCompStock", {{"Option1", "Command1"}, {"99999999", "-12345678", "-9999"}}},
    };
    return rows;
}

// The items that show no report of their own, or whose report cannot be
// driven here, each with the reason.
const QHash<QString, QString> &exceptions()
{
    static const QHash<QString, QString> rows = {
        {"CloseRpt", "lists closed periods: this book has none"},
        {"DatSalRep", "its area and company boxes select none of this book's invoices"},
        {"SalStk", "its company box selects none of this book's items"},
        {"YrSalSum", "its company box selects none of this book's items"},
        {"mnuSMInv", "its salesman box selects none of this book's invoices"},
        {"salSum", "works from the day's recovery rows, which this book has none of"},
        {"StkInvSum", "prints only with an area and a company picked in its lists"},
        {"mnuCstock", "writes a spreadsheet, no paper"},
        {"mnuStockEx", "writes a spreadsheet, no paper"},
        {"Cst", "the customer card, a modal screen of its own"},
        {"AllStck", "a modal screen: its report waits on the dialog's own loop"},
        {"CustDet", "the customer statement: a screen flow of account and period"},
        {"mnuParty", "the supplier statement: a screen flow of supplier and period"},
        {"Yest", "stock before today: a recomputation of the day, no report of its own"},
        {"YearRepo", "behind the year report's lock and its recomputation of the month rows"},
        {"payable", "the supplier accounts screen: a flow of supplier and period"},
        // The distribution launcher's other items: each opens the launcher
        // on panels whose company, area, customer or group lists must be
        // picked before its report prints; their figures are read back by
        // the launcher's own tests (tests/distribution), the recovery
        // slips' on the port and the page.
        {"cusComsal", "launcher panel with lists to pick"}, {"DisClmRep", "launcher panel with lists to pick"},
        {"mnuBonCl", "launcher panel with lists to pick"}, {"mnuCustBased", "launcher panel with lists to pick"}, {"mnuTPC", "launcher panel with lists to pick"},
        {"ArSaldet", "launcher panel with lists to pick"}, {"UntComSal", "launcher panel with lists to pick"},
        {"mnuSaleRET", "launcher panel with lists to pick"}, {"mnuGenComp", "launcher: export files, no paper"},
        {"mnuExpiry", "launcher panel with lists to pick"}, {"mnuSupll", "launcher panel with lists to pick"}, {"mnuPartSal", "launcher panel with lists to pick"},
        
        {"custRecSl", "launcher panel with lists to pick"}, {"custComp", "launcher panel with lists to pick"},
        {"TodArInv", "launcher panel with lists to pick"}, {"ArDuAmt", "launcher panel with lists to pick"},
        {"ArDebLst", "launcher panel with lists to pick"}, {"areRecSlip", "launcher panel with lists to pick"},
    };
    return rows;
}

// A word of the PDF text and where it lies, in points.
struct Word {
    QString text;
    QRectF box;
    QSizeF page;
};

QList<Word> wordsOf(const QString &pdf, QString *error)
{
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QProcess run;
    run.start(pdftotext, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!run.waitForFinished(20000) || run.exitCode() != 0) {
        *error = QStringLiteral("pdftotext failed on ") + pdf;
        return {};
    }
    QList<Word> words;
    QXmlStreamReader xml(run.readAllStandardOutput());
    QSizeF page;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            page = QSizeF(a.value("width").toDouble(), a.value("height").toDouble());
        } else if (xml.name() == QLatin1String("word")) {
            const QRectF box(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                             QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
            words.append({xml.readElementText(), box, page});
        }
    }
    return words;
}

// The names of every item under the menu (sub-menus walked), in menu order.
void itemsOf(const QMenu *menu, QStringList &names)
{
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            continue;
        if (a->menu())
            itemsOf(a->menu(), names);
        else if (!a->objectName().isEmpty())
            names << a->objectName();
    }
}

} // namespace

class TstReportEntries : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyItemDrivenOrNamed();
    void figuresWholeOnThePaper_data();
    void figuresWholeOnThePaper();

private:
    QStringList menuItems() const;
    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<MainWindow> m_window;
    QTemporaryDir m_pdfDir;
};

void TstReportEntries::initTestCase()
{
    QVERIFY(m_pdfDir.isValid());
    qputenv("CNORDA_PRINT_TO_PDF", QFile::encodeName(m_pdfDir.path()));
    AppSetup::registerAll();
}

void TstReportEntries::cleanupTestCase()
{
    qunsetenv("CNORDA_PRINT_TO_PDF");
}

void TstReportEntries::init()
{
    Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    const Database &db = m_t->db();
    Info::set(db, 6, DayKey::of(Clock::today()));
    Info::set(db, 2, DayKey::of(Clock::today()));
    largeBook(db);
    m_window = std::make_unique<MainWindow>(db);
    AppSetup::attach(*m_window, db);
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_window->load();
    QVERIFY(m_window->mainMenu()->login());
    m_window->closeScreens({QStringLiteral("PWRD")});
    QApplication::processEvents();
}

void TstReportEntries::cleanup()
{
    ReportViewer::closeAll();
    m_window.reset();
    m_t.reset();
    Clock::reset();
}

QStringList TstReportEntries::menuItems() const
{
    QStringList names;
    for (const char *top : {MW::reportMenu, MW::distMenu}) {
        const QMenu *menu = m_window->findChild<QMenu *>(QString::fromLatin1(top));
        if (menu)
            itemsOf(menu, names);
    }
    return names;
}

// A report item the menus gain is driven below or named as an exception;
// no row names an item the menus no longer have.
void TstReportEntries::everyItemDrivenOrNamed()
{
    const QStringList items = menuItems();
    QVERIFY(items.size() > 20);
    QStringList faults;
    for (const QString &name : items)
        if (!driven().contains(name) && !exceptions().contains(name))
            faults << name + QStringLiteral(": neither driven nor named as an exception");
    for (const QString &name : driven().keys() + exceptions().keys())
        if (!items.contains(name))
            faults << name + QStringLiteral(": no such item on the menus");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void TstReportEntries::figuresWholeOnThePaper_data()
{
    QTest::addColumn<QString>("item");
    QStringList names = driven().keys();
    names.sort();
    for (const QString &n : std::as_const(names))
        QTest::newRow(qPrintable(n)) << n;
}

void TstReportEntries::figuresWholeOnThePaper()
{
    QFETCH(QString, item);
    const Driven row = driven().value(item);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed: the paper is not read back");
    ScriptedDialogs dialogs;
    for (const QVariant &a : row.answers)
        dialogs.answer(a);
    QDir pdfs(m_pdfDir.path());
    for (const QString &old : pdfs.entryList(QDir::Files))
        pdfs.remove(old);

    auto *action = m_window->findChild<QAction *>(item);
    QVERIFY(action);
    QVERIFY2(action->isEnabled(), qPrintable(item + " is off"));
    action->trigger();
    QApplication::processEvents();
    for (const auto &[name, text] : row.boxes) {
        auto *box = m_window->findChild<QLineEdit *>(name);
        QVERIFY2(box, qPrintable(item + ": no box " + name));
        box->setText(text);
    }
    for (const QString &name : row.buttons) {
        QAbstractButton *button = nullptr;
        QVERIFY2(QTest::qWaitFor([&] {
            // The screen the item opened, in front; else anywhere.
            const QMdiSubWindow *front = m_window->mdiArea()->activeSubWindow();
            button = front && front->widget() ? front->widget()->findChild<QAbstractButton *>(name) : nullptr;
            if (!button)
                button = m_window->findChild<QAbstractButton *>(name);
            return button != nullptr;
        }, 2000), qPrintable(item + ": no button " + name));
        button->click();
        QApplication::processEvents();
    }
    // Every preview open is printed through its own Print.
    const QList<QAction *> prints = m_window->findChildren<QAction *>(QStringLiteral("actPrint"));
    for (QAction *p : prints)
        p->trigger();
    QApplication::processEvents();
    const QStringList files = pdfs.entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QVERIFY2(!files.isEmpty(), qPrintable(item + " printed nothing"));

    QStringList faults, texts;
    QList<Word> words;
    for (const QString &f : files) {
        QString error;
        words += wordsOf(pdfs.filePath(f), &error);
        if (!error.isEmpty())
            faults << error;
    }
    for (const Word &w : std::as_const(words)) {
        texts << w.text;
        if (w.box.left() < 0 || w.box.top() < 0 || w.box.right() > w.page.width() + 0.5
            || w.box.bottom() > w.page.height() + 0.5)
            faults << QStringLiteral("off the page: \"%1\" at %2,%3").arg(w.text).arg(w.box.left()).arg(w.box.top());
    }
    for (const QString &f : row.figures)
        if (!texts.contains(f))
            faults << QStringLiteral("not whole on the paper: ") + f;
    if (!faults.isEmpty())
        qInfo().noquote() << texts.join(' ');
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    for (const ScriptedDialogs::Shown &d : dialogs.shown())
        QVERIFY2(d.kind != ScriptedDialogs::Kind::Message, qPrintable(d.text));
}

CNORDA_TEST_MAIN(TstReportEntries)
#include "tst_reportentries.moc"
