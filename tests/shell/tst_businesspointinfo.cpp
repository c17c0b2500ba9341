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
using cnorda::test::TestDb;

class TstBusinessPointInfo : public QObject
{
    Q_OBJECT
private slots:
    void cleanup() { ScreenRegistry::instance().clear(); }
    void savedHeaderShowsOnTheNextHeading();
    void warrantyUpdateAndClear();
    void browseStoresThePicture();
    void headerKeys();
};

namespace {

QLineEdit *box(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(QString::fromLatin1(name)); }

QString heading(const Database &db)
{
    ReportLayout l("Heading", "Heading", 6000);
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
    Info::set(t.db(), InfoCells::BusinessName, QStringLiteral(" "));
    Info::set(t.db(), InfoCells::BusinessAddress, QStringLiteral("OLD ADDRESS"));
    registerCoreScreens();
    MainWindow w(t.db());
    w.load();
    w.show();
    w.runRoute(QStringLiteral("TrdMK")); // "Business Point Information"
    auto *s = qobject_cast<BusinessPointInfo *>(w.findScreen(QStringLiteral("STR")));
    QVERIFY(s);
    QVERIFY(qobject_cast<QMdiSubWindow *>(s->parentWidget())->isMaximized());
    // The maximised child window adds its own title in brackets.
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("INVOICE DESIGNER")));
    QCOMPARE(box(s, "Text3")->text(), QStringLiteral("Business Name")); // a blank name shows its caption
    QCOMPARE(box(s, "Text4")->text(), QStringLiteral("OLD ADDRESS"));

    box(s, "Text3")->setText(QStringLiteral("  al-noor traders "));
    box(s, "Text4")->setText(QStringLiteral(" 12 mall road, lahore  "));
    box(s, "Text5")->setText(QStringLiteral("042-111"));
    box(s, "Text6")->setText(QStringLiteral("  Kept Case  "));
    s->findChild<QPushButton *>(QStringLiteral("Command1"))->click(); // "Sa&ve"

    QCOMPARE(box(s, "Text3")->text(), QStringLiteral("AL-NOOR TRADERS"));
    QCOMPARE(box(s, "Text4")->text(), QStringLiteral("12 MALL ROAD, LAHORE"));
    QCOMPARE(Info::text(t.db(), 43), QStringLiteral("Kept Case"));
    QCOMPARE(heading(t.db()), QStringLiteral("AL-NOOR TRADERS|12 MALL ROAD, LAHORE|042-111"));
    // Another workstation's next print reads the same rows.
    auto second = t.openSecond();
    QCOMPARE(heading(*second), QStringLiteral("AL-NOOR TRADERS|12 MALL ROAD, LAHORE|042-111"));
    QVERIFY(dialogs.shown().isEmpty());
}

void TstBusinessPointInfo::warrantyUpdateAndClear()
{
    TestDb t;
    ScriptedDialogs dialogs;
    BusinessPointInfo s(t.db());
    box(&s, "Text2")->setText(QStringLiteral("Bilal"));
    box(&s, "Text3")->setText(QStringLiteral("AL-NOOR"));
    box(&s, "Text4")->setText(QStringLiteral("Lahore"));
    box(&s, "Text8")->setText(QStringLiteral("line three stays"));
    box(&s, "Text13")->setText(QStringLiteral("other block"));
    s.updateWarranty(1);
    QCOMPARE(box(&s, "Text6")->text(),
             QStringLiteral("I, Bilal, being a person resident of Pakistan carrying on business at Lahore"));
    QCOMPARE(box(&s, "Text7")->text(),
             QStringLiteral("under the name of  AL-NOOR and being an authorized agent of the drug described as"));
    QCOMPARE(box(&s, "Text8")->text(), QStringLiteral("line three stays"));
    QCOMPARE(box(&s, "Text13")->text(), QStringLiteral("other block")); // the other block is left alone

    s.clearWarranty(2);
    for (const char *name : {"Text13", "Text12", "Text11", "Text14"})
        QVERIFY(box(&s, name)->text().isEmpty());
    QVERIFY(s.findChild<QPlainTextEdit *>(QStringLiteral("Text10"))->toPlainText().isEmpty());
    QCOMPARE(box(&s, "Text6")->text().left(3), QStringLiteral("I, "));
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
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i * 7);
    const QString file = t.home() + QStringLiteral("/picked.jpg");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    pickers.answerFile(std::nullopt); // cancelled: nothing happens
    s.browse(BusinessInfo::Picture::Monogram);
    QVERIFY(t.db().scalar(QStringLiteral("SELECT Picture FROM info WHERE nbr = 1")).isNull());

    pickers.answerFile(file);
    s.findChild<QPushButton *>(QStringLiteral("Command3"))->click(); // the monogram's "Browse"

    QCOMPARE(pickers.filters().last(), QStringLiteral("Graphics Files (*.jpg)"));
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT Picture FROM info WHERE nbr = 1")).toByteArray(), bytes);
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT FileLength FROM info WHERE nbr = 1")).toString(),
             QStringLiteral("25000"));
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
    QApplication::setActiveWindow(&s);
    QVERIFY(QTest::qWaitForWindowActive(&s));
    box(&s, "Text2")->setFocus();
    QTest::keyClick(box(&s, "Text2"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), box(&s, "Text3"));
    QVERIFY(box(&s, "Text3")->hasSelectedText());
    QTest::keyClick(box(&s, "Text3"), Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), box(&s, "Text4"));
    QTest::keyClick(box(&s, "Text4"), Qt::Key_Up);
    QCOMPARE(QApplication::focusWidget(), box(&s, "Text3"));
    box(&s, "Text5")->setFocus();
    QTest::keyClick(box(&s, "Text5"), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s.findChild<QPushButton *>(QStringLiteral("Command1")));

    // Leaving "User Code:" blank stores 0.
    t.db().exec(QStringLiteral("UPDATE info SET Vallu2 = '7' WHERE nbr = 12"));
    box(&s, "Text15")->setFocus();
    box(&s, "Text15")->clear();
    box(&s, "Text2")->setFocus();
    QCOMPARE(box(&s, "Text15")->text(), QStringLiteral("0"));
    QCOMPARE(Info::text(t.db(), InfoCells::UserCode), QStringLiteral("0"));
}

CNORDA_TEST_MAIN(TstBusinessPointInfo)
#include "tst_businesspointinfo.moc"
