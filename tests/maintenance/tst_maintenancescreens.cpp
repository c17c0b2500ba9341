/*
 * Opens the maintenance screens by registry key and drives them through child widgets found by
 * object name. Each test builds its TestDb and scripted dialogs first and the window last, so the
 * window is destroyed before the things it works on. Outcomes are read from label texts, button
 * states, the recorded dialogs and, where nothing may be written, snapshots of the database taken
 * before and after.
 */
#include "maintenance/ClosingControls.h"
#include "maintenance/DataImportControls.h"
#include "maintenance/MaintenanceScreens.h"

#include "core/Database.h"
#include "core/Passwords.h"
#include "maintenance/TableViewControls.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPickers.h"
#include "support/Snapshot.h"
#include "support/TestData.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
using cnorda::test::testDataPath;

// The four maintenance screens as the user meets them.
class TstMaintenanceScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { registerMaintenanceScreens(); }
    void everyScreenOpensQuietly_data();
    void everyScreenOpensQuietly();
    void tableViewRefusesUpdate();
    void closingScreenFigures();
    void importScreenFlow();
};

namespace {

// The caller owns the window, which goes when the pointer leaves the test. Null comes back when
// the registry creates nothing for the key.
std::unique_ptr<QWidget> open(const char *key)
{
    std::unique_ptr<QWidget> w(ScreenRegistry::instance().create(QString::fromLatin1(key)));
    if (w)
        w->show();
    return w;
}

// The search goes through all levels below w and gives null when no child has both this type and
// this name. The window keeps ownership, so the pointer is good only while the window lives.
template <typename T>
T *child(QWidget *w, const char *name)
{
    return w->findChild<T *>(QString::fromLatin1(name));
}

} // namespace

void TstMaintenanceScreens::everyScreenOpensQuietly_data()
{
    QTest::addColumn<QString>("key");
    // Each key serves as row name, registry key and expected object name of the window.
    for (const char *key : {"DataChng", "frmTable", "frmDataImport", "Clos"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TstMaintenanceScreens::everyScreenOpensQuietly()
{
    QFETCH(QString, key);
    TestDb t;
    ScriptedDialogs dialogs;
    // Taken before the window exists, so a write made while building, showing or closing it would
    // show up in the last comparison.
    const QString before = test::snapshot(t.db());
    auto w = open(key.toLatin1().constData());
    QVERIFY(w);
    QCOMPARE(w->objectName(), key);
    // Lets work the screen has queued for the event loop run before the close, so its dialogs and
    // writes count too.
    QApplication::processEvents();
    w->close();
    QVERIFY(dialogs.shown().isEmpty());
    QCOMPARE(test::snapshot(t.db()), before);
}

void TstMaintenanceScreens::tableViewRefusesUpdate()
{
    TestDb t;
    ScriptedDialogs dialogs;
    auto w = open("frmTable");
    auto *grid = child<QTableView>(w.get(), TableViewControls::grid);
    // Opening shows the settings table.
    QCOMPARE(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("S.NO"));
    // Compared with the table itself, so the test holds whatever number of settings TestDb starts
    // with.
    QCOMPARE(grid->model()->rowCount(), t.db().scalar("SELECT COUNT(*) FROM info").toInt());
    const QString before = test::snapshot(t.db());
    // With no WHERE clause the statement would touch every row of info, so a run that slipped
    // through would change the snapshot.
    child<QLineEdit>(w.get(), TableViewControls::query)->setText(QStringLiteral("UPDATE info SET Valu = 'x'"));
    QTest::mouseClick(child<QPushButton>(w.get(), TableViewControls::show), Qt::LeftButton);
    QVERIFY(dialogs.last().text.startsWith(QStringLiteral("Table View only shows rows.")));
    // The settings rows shown at opening are gone: a refused query leaves an empty grid, not the
    // previous result.
    QCOMPARE(grid->model()->rowCount(), 0);
    QCOMPARE(test::snapshot(t.db()), before);
}

void TstMaintenanceScreens::closingScreenFigures()
{
    TestDb t;
    ScriptedDialogs dialogs;
    Passwords::setAdminPassword(QStringLiteral("Adm1n"));
    // Added before the window opens, because the labels are checked straight after opening: two
    // items, and 120.5 shown with two decimals as 120.50.
    t.db().exec("INSERT INTO Stock (Itemcode) VALUES ('A1'), ('B2')");
    t.db().exec("INSERT INTO Topay (AccNo, Name, AMT) VALUES (20, 'Khan', 120.5)");
    auto w = open("Clos");
    QCOMPARE(child<QLabel>(w.get(), ClosingControls::items)->text(), QStringLiteral("Total Items : 2"));
    QCOMPARE(child<QLabel>(w.get(), ClosingControls::liabilities)->text(), QStringLiteral("Liabilities : 120.50"));
    QCOMPARE(child<QLabel>(w.get(), ClosingControls::invoices)->text(), QStringLiteral("Total Invoices : 0"));
    QVERIFY(child<QPushButton>(w.get(), ClosingControls::setZero)->isEnabled());  // no sale invoice yet
    QVERIFY(!child<QPushButton>(w.get(), ClosingControls::connectOld)->isEnabled()); // no closed period
    auto *password = child<QLineEdit>(w.get(), ClosingControls::password);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    password->setText(QStringLiteral("Adm1n"));
    // Return in the field submits the password; no button is pressed.
    QTest::keyClick(password, Qt::Key_Return);
    // Right password, but no sale invoice: the 10-day rule keeps it shut.
    QCOMPARE(dialogs.last().text, QStringLiteral("Closing is not allowed before 10 days"));
    QVERIFY(!child<QPushButton>(w.get(), ClosingControls::close)->isEnabled());
}

// The steps unlock one another: the password shows the import frame, a chosen file enables the
// check, and a failed check leaves the import disabled.
void TstMaintenanceScreens::importScreenFlow()
{
    TestDb t;
    ScriptedDialogs dialogs;
    ScriptedPickers pickers;
    Passwords::setAdminPassword(QStringLiteral("Adm1n"));
    auto w = open("frmDataImport");
    QWidget *frame = child<QWidget>(w.get(), DataImportControls::importFrame);
    // open() has already shown the window, so this means the frame itself is hidden, not merely
    // its parent.
    QVERIFY(!frame->isVisible());
    child<QLineEdit>(w.get(), DataImportControls::password)->setText(QStringLiteral("Adm1n"));
    QTest::mouseClick(child<QPushButton>(w.get(), DataImportControls::login), Qt::LeftButton);
    QVERIFY(frame->isVisible());
    QVERIFY(!child<QPushButton>(w.get(), DataImportControls::check)->isEnabled());
    // A file of the older format without this program's tables.
    const QString file = testDataPath(QStringLiteral("access"), QStringLiteral("nwind.mdb"));
    // Set before the click, since the picker asks for its answer while the click is being handled.
    pickers.answerFile(file);
    QTest::mouseClick(child<QPushButton>(w.get(), DataImportControls::browse), Qt::LeftButton);
    // The file is the user's: the dialog opens in his documents (or home).
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The system can name a documents folder that does not exist; the home folder is then the
    // expected start.
    if (documents.isEmpty() || !QDir(documents).exists())
        documents = QDir::homePath();
    // A list of exactly one folder also proves the picker was opened once.
    QCOMPARE(pickers.folderStarts(), QStringList{documents});
    QCOMPARE(child<QLabel>(w.get(), DataImportControls::path)->text(), file);
    QVERIFY(child<QPushButton>(w.get(), DataImportControls::check)->isEnabled());
    QTest::mouseClick(child<QPushButton>(w.get(), DataImportControls::check), Qt::LeftButton);
    QCOMPARE(dialogs.last().text, QStringLiteral("The table Company is not in the file."));
    QCOMPARE(dialogs.last().title, QStringLiteral("Data Import")); // no duplicate
    QVERIFY(!child<QPushButton>(w.get(), DataImportControls::importData)->isEnabled());
}

CNORDA_TEST_MAIN(TstMaintenanceScreens)
#include "tst_maintenancescreens.moc"
