// Every box of every screen that takes a number, found on the screens the
// menus open: a box whose keys are limited to a number's characters is set
// up as a number box; an amount or quantity box drops letters and refuses
// more digits than the books hold to the cent with a message naming what was
// typed; and typing into the boxes stores nothing.

#include "app/AppSetup.h"
#include "core/NumberLimit.h"
#include "platform/Clock.h"
#include "support/LoggedInWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestDb.h"
#include "ui/KeyFilterInstaller.h"
#include "ui/NumberBox.h"

#include <QLineEdit>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

QString where(const QLineEdit *box)
{
    QStringList path;
    for (const QObject *o = box; o; o = o->parent())
        if (!o->objectName().isEmpty()) {
            path.prepend(o->objectName());
            if (path.size() == 3)
                break;
        }
    return path.join(QLatin1Char('/'));
}

// A box whose key filter takes digits and no letters holds a number.
bool takesOnlyNumbers(QLineEdit *box)
{
    const KeyFilterInstaller *f = KeyFilterInstaller::of(box);
    return f && f->acceptsTyped(u"5") && !f->acceptsTyped(u"a");
}

const QString kLargest = QStringLiteral("999999999999");

} // namespace

class TstNumberBoxes : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppSetup::registerAll(); }
    void init();
    void cleanup();
    void limits_data();
    void limits();
    void everyScreen_data();
    void everyScreen();

private:
    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<MainWindow> m_window;
};

void TstNumberBoxes::init()
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    m_window = loggedin::window(m_t->db());
    QVERIFY(m_window);
}

void TstNumberBoxes::cleanup()
{
    m_window.reset();
    QApplication::processEvents();
    m_t.reset();
    Clock::reset();
}

// The rule itself, on the texts the boxes may hold.
void TstNumberBoxes::limits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("toTheCent");
    QTest::addColumn<QString>("refusal"); // empty: taken
    const QString large = QStringLiteral("%1 is too large. The books hold at most 12 digits before the point "
                                         "(999,999,999,999.99).");
    QTest::newRow("empty") << "" << true << "";
    QTest::newRow("the largest amount") << "999999999999.99" << true << "";
    QTest::newRow("thirteen digits") << "9999999999999" << true << large.arg("9999999999999");
    QTest::newRow("leading zeros do not count") << "0000999999999999" << true << "";
    QTest::newRow("a signed amount") << "-999999999999" << true << "";
    QTest::newRow("a third decimal") << "10.505" << true
                                     << "10.505 has more decimals than the books hold: an amount is kept to "
                                        "the cent (2 decimals).";
    QTest::newRow("a rate keeps its decimals") << "10.505" << false << "";
    QTest::newRow("a price with its pack") << "12/999999999999" << false << "";
    QTest::newRow("a price with too long a pack") << "12/9999999999999" << false << large.arg("12/9999999999999");
}

void TstNumberBoxes::limits()
{
    QFETCH(QString, text);
    QFETCH(bool, toTheCent);
    QFETCH(QString, refusal);
    QCOMPARE(NumberLimit::typed(text, toTheCent).value_or(QString()), refusal);
}

void TstNumberBoxes::everyScreen_data()
{
    AppSetup::registerAll();
    QTest::addColumn<QString>("key");
    for (const QString &key : loggedin::screenKeys())
        QTest::newRow(key.isEmpty() ? "options" : qPrintable(key)) << key;
}

void TstNumberBoxes::everyScreen()
{
    QFETCH(QString, key);
    ScriptedDialogs dialogs;
    QWidget *screen = loggedin::openScreen(*m_window, key);
    QVERIFY2(screen, qPrintable(key));
    QApplication::processEvents();
    dialogs.clear();
    const QString before = test::snapshot(m_t->db());

    QStringList faults;
    for (QLineEdit *box : screen->findChildren<QLineEdit *>()) {
        const std::optional<NumberBox::Kind> kind = NumberBox::kindOf(box);
        if (!kind) {
            if (takesOnlyNumbers(box))
                faults << where(box) + QStringLiteral(": takes a number but is no number box");
            continue;
        }
        if (*kind == NumberBox::Kind::Code || box->isReadOnly() || !box->isEnabled())
            continue;
        const QString kept = box->text();

        // Letters never reach the box.
        box->clear();
        QTest::keyClicks(box, QStringLiteral("abc"));
        if (!box->text().isEmpty())
            faults << where(box) + QStringLiteral(": took letters: ") + box->text();

        // The thirteenth digit before the point is refused, with its message;
        // a box kept shorter takes no more than its length.
        box->clear();
        dialogs.clear();
        QTest::keyClicks(box, kLargest + QLatin1Char('9'));
        const bool shorter = box->maxLength() <= kLargest.size();
        const QString said = QStringLiteral("%1 is too large. The books hold at most 12 digits before the point "
                                            "(999,999,999,999.99).")
                                 .arg(kLargest + QLatin1Char('9'));
        if (box->text() != kLargest.left(box->maxLength()))
            faults << where(box) + QStringLiteral(": holds ") + box->text();
        QStringList shown;
        for (const ScriptedDialogs::Shown &d : dialogs.shown())
            shown << d.title + QStringLiteral(": ") + d.text;
        const QStringList expected =
            shorter ? QStringList() : QStringList{QLatin1String(NumberLimit::kTitle) + QStringLiteral(": ") + said};
        if (shown != expected)
            faults << where(box) + QStringLiteral(": said ") + shown.join(QStringLiteral(" / "));

        // Money with a point stops at the cent.
        const KeyFilterInstaller *f = KeyFilterInstaller::of(box);
        if (*kind == NumberBox::Kind::Amount && f->acceptsTyped(u".")) {
            box->clear();
            dialogs.clear();
            QTest::keyClicks(box, QStringLiteral("12.505"));
            if (box->text() != QLatin1String("12.50") || dialogs.shown().size() != 1)
                faults << where(box) + QStringLiteral(": took a third decimal: ") + box->text();
        }
        box->setText(kept);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    // Typing into the boxes stores nothing.
    QCOMPARE(test::snapshot(m_t->db()), before);
}

CNORDA_TEST_MAIN(TstNumberBoxes)
#include "tst_numberboxes.moc"
