// Every screen the menus open, in a main window of the smallest screen the
// firm uses (1366 x 768, less a window manager's title bar), on each of its
// tabs: the screen lies inside the window with nothing to scroll to, every
// caption (labels, buttons, check boxes, frames, tabs, grid headings) is
// whole in its box, every figure of a grid whole in its cell, no label
// shows the placeholder it was made with, and the window has a caption.

#include "app/AppSetup.h"
#include "core/DayKey.h"
#include "core/Info.h"
#include "distribution/DistMenu.h"
#include "platform/Clock.h"
#include "shell/MainMenuControls.h"
#include "shell/MainMenuScreen.h"
#include "shell/MainWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/LoggedInWindow.h"
#include "support/TestDb.h"
#include "ui/ScreenRegistry.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

namespace {

using loggedin::kClient;

QString plain(QString text)
{
    return text.remove(QLatin1Char('&'));
}

int widest(const QFontMetrics &fm, const QString &text)
{
    int w = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        w = qMax(w, fm.horizontalAdvance(line));
    return w;
}

QString where(const QWidget *w)
{
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

// The figures of a grid's rows cut by their cells: a figure is never cut.
QStringList cutFigures(QTableView *v)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
    QStringList out;
    const QAbstractItemModel *m = v->model();
    const QHeaderView *h = v->horizontalHeader();
    for (int r = 0; r < qMin(m->rowCount(), 50); ++r) {
        for (int c = 0; c < m->columnCount(); ++c) {
            if (h->isSectionHidden(c) || h->sectionSize(c) <= 0)
                continue;
            const QModelIndex i = m->index(r, c);
            const QString text = i.data(Qt::DisplayRole).toString().trimmed();
            if (!figure.match(text).hasMatch())
                continue;
            const QVariant font = i.data(Qt::FontRole);
            const QFontMetrics fm(font.isValid() ? font.value<QFont>() : v->font());
            // The cell's margins: the style's focus frame on each side.
            const int needs = fm.horizontalAdvance(text) + 6;
            if (h->sectionSize(c) < needs)
                out << QStringLiteral("figure %1 row %2 \"%3\": %4 wide, needs %5")
                           .arg(where(v))
                           .arg(r + 1)
                           .arg(text)
                           .arg(h->sectionSize(c))
                           .arg(needs);
        }
    }
    return out;
}

// The captions of the screen cut by their boxes.
QStringList cutCaptions(QWidget *screen)
{
    QStringList out;
    for (QWidget *w : screen->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(screen) || w->width() <= 0)
            continue;
        const QFontMetrics fm = w->fontMetrics();
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (!l->text().isEmpty() && l->text() == l->objectName())
                out << QStringLiteral("label %1 shows its placeholder").arg(where(l));
            if (l->text().isEmpty() || l->wordWrap() || Qt::mightBeRichText(l->text()))
                continue;
            if (l->contentsRect().width() < widest(fm, l->text()))
                out << QStringLiteral("label %1 \"%2\": %3 wide, needs %4")
                           .arg(where(l), l->text())
                           .arg(l->contentsRect().width())
                           .arg(widest(fm, l->text()));
        } else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            auto *b = static_cast<QAbstractButton *>(w);
            if (!b->text().isEmpty() && b->width() < b->sizeHint().width())
                out << QStringLiteral("box %1 \"%2\": %3 wide, needs %4")
                           .arg(where(b), b->text())
                           .arg(b->width())
                           .arg(b->sizeHint().width());
        } else if (auto *b = qobject_cast<QPushButton *>(w)) {
            const int needs = widest(fm, plain(b->text())) + 4;
            if (!b->text().isEmpty() && b->width() < needs)
                out << QStringLiteral("button %1 \"%2\": %3 wide, needs %4").arg(where(b), b->text()).arg(b->width()).arg(needs);
        } else if (auto *g = qobject_cast<QGroupBox *>(w)) {
            const int needs = widest(fm, plain(g->title())) + 8; // the frame's indent of its title
            if (!g->title().isEmpty() && g->width() < needs)
                out << QStringLiteral("frame %1 \"%2\": %3 wide, needs %4").arg(where(g), g->title()).arg(g->width()).arg(needs);
        } else if (auto *t = qobject_cast<QTabBar *>(w)) {
            for (int i = 0; i < t->count(); ++i) {
                const int needs = widest(fm, plain(t->tabText(i)));
                if (t->isTabVisible(i) && t->tabRect(i).width() < needs)
                    out << QStringLiteral("tab %1 \"%2\": %3 wide, needs %4")
                               .arg(where(t), t->tabText(i))
                               .arg(t->tabRect(i).width())
                               .arg(needs);
            }
        } else if (auto *v = qobject_cast<QTableView *>(w)) {
            const QHeaderView *h = v->horizontalHeader();
            if (!v->model() || !h->isVisible())
                continue;
            for (int c = 0; c < v->model()->columnCount(); ++c) {
                const QString text = v->model()->headerData(c, Qt::Horizontal).toString();
                const int needs = widest(h->fontMetrics(), text);
                if (!h->isSectionHidden(c) && h->sectionSize(c) > 0 && !text.isEmpty() && h->sectionSize(c) < needs)
                    out << QStringLiteral("heading %1 \"%2\": %3 wide, needs %4")
                               .arg(where(v), text)
                               .arg(h->sectionSize(c))
                               .arg(needs);
            }
            out << cutFigures(v);
        }
    }
    return out;
}

// Scroll areas of the screen (not its grids and lists, whose rows may grow)
// that show a scroll bar: something lies beyond what they show.
QStringList scrolled(QWidget *screen)
{
    QStringList out;
    for (QAbstractScrollArea *a : screen->findChildren<QAbstractScrollArea *>()) {
        if (!a->isVisibleTo(screen) || qobject_cast<QAbstractItemView *>(a) || !qobject_cast<QScrollArea *>(a))
            continue;
        if (a->horizontalScrollBar()->isVisibleTo(a) || a->verticalScrollBar()->isVisibleTo(a))
            out << QStringLiteral("scrolls: ") + where(a);
    }
    return out;
}

} // namespace

class TstScreensFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { AppSetup::registerAll(); }
    void init();
    void cleanup();
    void everyScreenFits_data();
    void everyScreenFits();
    void copyingNoticeStandsInTheMiddle();

private:
    std::unique_ptr<TestDb> m_t;
    std::unique_ptr<MainWindow> m_window;
};

void TstScreensFit::init()
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 18), QTime(10, 0)));
    m_t = std::make_unique<TestDb>();
    QVERIFY2(m_t->ok(), qPrintable(m_t->error()));
    const Database &db = m_t->db();
    // Rows with the widest figures a shop has, for the grids that list them
    // as they open.
    db.exec("INSERT INTO Company (Sno, Name) VALUES (12, 'Alpha Pharmaceuticals')");
    for (const char *code : {"100001", "100002"})
        db.exec("INSERT INTO Stock (Itemcode, ItemName, Cmp, Batch, Tradeprice, Retail, STP, Perpr, Stax, OpStock, "
                "OpBonus, Stock, Bonus, Advt) VALUES (?, 'Paracetamol Suspension 120ml', 12, 'B-2026-11', 99999.99, "
                "123456.78, 108888.88, 1000, 17, 999999, 99999, 999999, 99999, 0)",
                {QString::fromLatin1(code)});
    m_window = loggedin::window(db);
    QVERIFY(m_window);
}

void TstScreensFit::cleanup()
{
    m_window.reset();
    QApplication::processEvents();
    m_t.reset();
    Clock::reset();
}

void TstScreensFit::everyScreenFits_data()
{
    AppSetup::registerAll();
    QTest::addColumn<QString>("key");
    for (const QString &key : ScreenRegistry::instance().keys())
        if (ScreenRegistry::instance().has(key) && key != QLatin1String("PWRD"))
            QTest::newRow(qPrintable(key)) << key;
    QTest::newRow("options") << QString();
    // The distribution launcher shows the panels of the menu item that opens it.
    for (const QString &item : DistMenu::items())
        if (!item.isEmpty())
            QTest::newRow(qPrintable(QStringLiteral("Dist ") + item)) << QStringLiteral("Dist ") + item;
}

void TstScreensFit::everyScreenFits()
{
    QFETCH(QString, key);
    ScriptedDialogs dialogs;
    QWidget *screen = nullptr;
    if (key.startsWith(QLatin1String("Dist "))) {
        auto *action = m_window->findChild<QAction *>(key.mid(5));
        QVERIFY2(action, qPrintable(key));
        action->trigger();
        QApplication::processEvents();
        screen = m_window->findScreen(QStringLiteral("Dist"));
    } else if (key.isEmpty()) {
        m_window->showOptions(true);
        QApplication::processEvents();
        QMdiSubWindow *sub = m_window->mdiArea()->activeSubWindow();
        QVERIFY(sub);
        screen = sub->widget();
    } else {
        screen = m_window->openScreen(key);
    }
    QVERIFY2(screen, qPrintable(key));
    QTest::qWait(20);
    QApplication::processEvents();
    QCOMPARE(m_window->size(), kClient);

    QStringList faults;
    QMdiArea *mdi = m_window->mdiArea();
    if (mdi->horizontalScrollBar()->isVisibleTo(mdi) || mdi->verticalScrollBar()->isVisibleTo(mdi))
        faults << QStringLiteral("the main window scrolls");
    // A screen in the main window lies inside its area; one of its own (a
    // dialog) inside the screen.
    const bool inside = mdi->viewport()->isAncestorOf(screen);
    const QRect area = inside ? QRect(QPoint(0, 0), mdi->viewport()->size()) : QRect(QPoint(0, 0), QSize(1366, 768));
    const QRect shown = inside ? QRect(screen->mapTo(mdi->viewport(), QPoint(0, 0)), screen->size())
                               : screen->window()->frameGeometry();
    if (!area.contains(shown))
        faults << QStringLiteral("outside the window: %1,%2 %3x%4 in %5x%6")
                      .arg(shown.x())
                      .arg(shown.y())
                      .arg(shown.width())
                      .arg(shown.height())
                      .arg(area.width())
                      .arg(area.height());
    const QSize least = screen->minimumSizeHint();
    if (least.width() > screen->width() || least.height() > screen->height())
        faults << QStringLiteral("squeezed: needs %1x%2, has %3x%4")
                      .arg(least.width())
                      .arg(least.height())
                      .arg(screen->width())
                      .arg(screen->height());
    faults << scrolled(screen) << cutCaptions(screen);
    // The caption the main window shows for its maximised child window.
    if (screen->windowTitle().trimmed().isEmpty())
        faults << QStringLiteral("no caption");
    // Each tab of the screen shown in turn.
    for (QTabWidget *tabs : screen->findChildren<QTabWidget *>()) {
        if (!tabs->isVisibleTo(screen))
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            if (i == was || !tabs->isTabEnabled(i) || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            for (const QString &fault : scrolled(screen) + cutCaptions(screen))
                faults << QStringLiteral("tab \"%1\": ").arg(plain(tabs->tabText(i))) + fault;
        }
        tabs->setCurrentIndex(was);
    }
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

// The main menu's "Copying Data Base. Please Wait ....." stands in the
// middle of the screen under the business name, not at its left edge.
void TstScreensFit::copyingNoticeStandsInTheMiddle()
{
    ScriptedDialogs dialogs;
    MainMenuScreen *menu = m_window->showMainMenu(false);
    QVERIFY(menu);
    m_window->showCopyingNotice(true);
    QApplication::processEvents();
    auto *notice = menu->findChild<QLabel *>(QLatin1String(MainMenuControls::copying));
    QVERIFY(notice && notice->isVisible());
    const int textWidth = notice->fontMetrics().horizontalAdvance(notice->text());
    const QRect text = QStyle::alignedRect(notice->layoutDirection(), notice->alignment(), QSize(textWidth, 1),
                                           notice->contentsRect());
    const int middle = notice->mapTo(menu, text.center()).x();
    QVERIFY2(qAbs(middle - menu->width() / 2) <= 10,
             qPrintable(QStringLiteral("the notice's middle at %1 of %2").arg(middle).arg(menu->width())));
}

CNORDA_TEST_MAIN(TstScreensFit)
#include "tst_screensfit.moc"
