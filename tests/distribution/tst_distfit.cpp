// The launcher opened from every item of the "&Distribution" menu in a main
// window of the smallest screen the firm uses (1366 x 768, less a window
// manager's title bar): no two of its controls over each other and every
// one inside the window, so each caption and button can be read and reached.

#include "DistFixture.h"

#include "app/AppSetup.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "distribution/DistMenu.h"
#include "platform/Clock.h"
#include "shell/MainMenuScreen.h"
#include "shell/MainWindow.h"
#include "support/LoggedInWindow.h"
#include "support/TestDb.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QtTest>

using namespace cnorda;
using namespace cnorda::test;

namespace {

using loggedin::kClient;

bool isControl(const QWidget *w)
{
    return qobject_cast<const QGroupBox *>(w) || qobject_cast<const QAbstractButton *>(w)
           || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QListWidget *>(w)
           || qobject_cast<const QLabel *>(w);
}

// The controls of the screen: its panels, the close button and what the
// panels hold (not the parts a control is built of, such as a list's
// viewport or a date box's line).
QList<QWidget *> controls(QWidget *screen)
{
    QList<QWidget *> out;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        QWidget *parent = w->parentWidget();
        const bool placed = parent == screen || qobject_cast<QGroupBox *>(parent);
        if (placed && isControl(w) && w->isVisibleTo(screen))
            out << w;
    }
    return out;
}

QString describe(QWidget *w, QWidget *screen)
{
    const QRect r(w->mapTo(screen, QPoint(0, 0)), w->size());
    QString text;
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        text = b->text();
    else if (auto *g = qobject_cast<QGroupBox *>(w))
        text = g->title();
    else if (auto *l = qobject_cast<QLabel *>(w))
        text = l->text();
    return QStringLiteral("%1 \"%2\" (%3,%4 %5x%6)")
        .arg(w->objectName(), text)
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height());
}

} // namespace

class TstDistFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppSetup::registerAll(); }
    void init();
    void cleanup();
    void everyItemsPanelsFitApart_data();
    void everyItemsPanelsFitApart();

private:
    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<MainWindow> m_window;
};

void TstDistFit::init()
{
    Clock::setFixed(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    const Database &db = m_t->db();
    distributionShop(db);
    m_window = loggedin::window(db);
    QVERIFY(m_window);
}

void TstDistFit::cleanup()
{
    m_window.reset();
    QApplication::processEvents();
    m_t.reset();
    Clock::reset();
}

void TstDistFit::everyItemsPanelsFitApart_data()
{
    QTest::addColumn<QString>("item");
    for (const QString &item : DistMenu::items())
        QTest::newRow(qPrintable(item)) << item;
}

void TstDistFit::everyItemsPanelsFitApart()
{
    QFETCH(QString, item);
    m_window->resize(kClient);
    auto *action = m_window->findChild<QAction *>(item);
    QVERIFY2(action, qPrintable(item));
    action->trigger();
    QApplication::processEvents();
    QWidget *screen = m_window->findScreen(QStringLiteral("Dist"));
    QVERIFY(screen && screen->isVisible());
    QCOMPARE(m_window->size(), kClient);

    // The launcher's own area, as far as it shows inside the main window.
    const QRect area(screen->mapTo(m_window.get(), QPoint(0, 0)), screen->size());
    const QRect shown = area.intersected(m_window->mdiArea()->viewport()->geometry().translated(
        m_window->mdiArea()->mapTo(m_window.get(), QPoint(0, 0))));
    const QList<QWidget *> all = controls(screen);
    QVERIFY(all.size() > 3);
    QStringList faults;
    for (QWidget *w : all) {
        const QRect r(w->mapTo(m_window.get(), QPoint(0, 0)), w->size());
        if (!shown.contains(r))
            faults << QStringLiteral("outside the window: ") + describe(w, screen);
    }
    for (qsizetype a = 0; a < all.size(); ++a) {
        for (qsizetype b = a + 1; b < all.size(); ++b) {
            QWidget *x = all.at(a), *y = all.at(b);
            if (x->isAncestorOf(y) || y->isAncestorOf(x))
                continue;
            const QRect rx(x->mapTo(screen, QPoint(0, 0)), x->size());
            const QRect ry(y->mapTo(screen, QPoint(0, 0)), y->size());
            if (rx.intersects(ry))
                faults << QStringLiteral("over each other: ") + describe(x, screen) + " / " + describe(y, screen);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

CNORDA_TEST_MAIN(TstDistFit)
#include "tst_distfit.moc"
