/*
 * Lets the user pick a period and a report kind, reads sale and purchase figures from the database
 * and lays them out on five tabs. The constructor makes the widgets, connects them and finishes
 * with a first load. request() turns the state of the controls into one value, and both the
 * on-screen refresh and the printed report start from it, so the two select by the same choices.
 * The figure labels are shared through a map keyed by number: the constructor fills it, the
 * refresh writes the texts and the event filter hides or shows the first four.
 */
#include "ShortDailySaleScreen.h"
#include "ShortDailySaleControls.h"

#include "core/Numbers.h"
#include "core/RangeChecks.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/widgets/ReportViewer.h"
#include "reports/CoreReports.h"
#include "ui/CardWidgets.h"
#include "ui/ScreenWindow.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QButtonGroup>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace cnorda {

using ShortDailySale::Period;

ShortDailySaleScreen::ShortDailySaleScreen(const Database &db, QWidget *parent)
    // Named as the menu item that opens it: a blank caption left the main
    // window's title ending in "[ ]" while the screen is maximised.
    : ReportScreen("DSale", QStringLiteral("Daily Sale Report (Short)"), parent), m_db(db)
{
    const QDate today = Clock::today();
    auto *outer = new QVBoxLayout(this);
    auto *duration = new QGroupBox(QStringLiteral("Duration"), this);
    auto *dl = new QHBoxLayout(duration);
    // The period and the report kind are two choices of their own: each in
    // a group, or ticking one kind would untick the period (the boxes of
    // one parent, nested ones too, tick one at a time).
    auto *periods = new QButtonGroup(this);
    const char *captions[] = {"&Today", "This &Month", "&Date wise"};
    // The index is the period's number: request() tests button 1 for the month and button 2 for
    // the date range, so the order of the captions must stay in step with it.
    for (int i = 0; i < 3; ++i) {
        auto *b = new QRadioButton(QString::fromLatin1(captions[i]), duration);
        b->setObjectName(QString::fromLatin1(ShortDailySaleControls::period).arg(i));
        dl->addWidget(b);
        periods->addButton(b);
        m_periods << b;
        // i is copied, since the loop variable is gone by the time of a click. The date edits are
        // reached through this because they are created only after the loop.
        connect(b, &QRadioButton::clicked, this, [this, i] {
            m_from->setVisible(i == 2);
            m_to->setVisible(i == 2);
            showFigures();
        });
    }
    // setChecked() does not emit clicked, so the handler above does not run here, while m_from and
    // m_to are still null.
    m_periods[0]->setChecked(true);
    // The range starts as the month so far: opened on 17 March it runs from 1 March to 17 March.
    m_from = new QDateEdit(QDate(today.year(), today.month(), 1), duration);
    m_from->setObjectName(QLatin1String(ShortDailySaleControls::from));
    m_to = new QDateEdit(today, duration);
    m_to->setObjectName(QLatin1String(ShortDailySaleControls::to));
    // Hidden to match the ticked "&Today"; the click handler shows them for button 2 alone.
    m_from->hide();
    m_to->hide();
    dl->addWidget(m_from);
    dl->addWidget(m_to);
    auto *kind = new QGroupBox(duration);
    auto *kinds = new QButtonGroup(this);
    m_summary = new QRadioButton(QStringLiteral("Summary"), kind);
    m_summary->setObjectName(QLatin1String(ShortDailySaleControls::summary));
    kinds->addButton(m_summary);
    m_summary->setChecked(true);
    m_detail = new QRadioButton(QStringLiteral("Detail Report"), kind);
    m_detail->setObjectName(QLatin1String(ShortDailySaleControls::detail));
    kinds->addButton(m_detail);
    auto *kl = new QHBoxLayout(kind);
    kl->addWidget(m_summary);
    kl->addWidget(m_detail);
    dl->addWidget(kind);
    auto *showButton = CardWidgets::button(ShortDailySaleControls::show, QStringLiteral("Sho&w"), duration);
    auto *closeButton = CardWidgets::button("Command2", QStringLiteral("Close"), duration);
    dl->addWidget(showButton);
    dl->addWidget(closeButton);
    dl->addWidget(ScreenParts::label("Label3", ScreenQuery::english(today, QStringLiteral("MMMM dd, yyyy")), duration));
    outer->addWidget(duration);
    outer->addWidget(ScreenParts::label("Label8", QStringLiteral("Double Click the Table to make bold"), this));

    auto *tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    // Makes a label named by its number and enters it in m_cells under that number, so a cell must
    // be created here before showFigures() or eventFilter() can use it. The temporary Latin-1 name
    // lives until the label() call has returned.
    const auto cell = [this](int n, QWidget *tab, const QString &text = QStringLiteral("0.00")) {
        QLabel *l = ScreenParts::label(QStringLiteral("Label2_%1").arg(n).toLatin1().constData(), text, tab);
        m_cells[n] = l;
        return l;
    };
    auto *saleTab = new QWidget(tabs);
    auto *sl = new QVBoxLayout(saleTab);
    m_sale = ScreenParts::grid("DG", saleTab);
    sl->addWidget(m_sale);
    auto *sf = new QHBoxLayout;
    sf->addWidget(cell(0, saleTab, QStringLiteral("Gross Sale :")));
    sf->addWidget(cell(1, saleTab, QStringLiteral("Gross Profit :")));
    m_hide = ScreenParts::label("Label9", QStringLiteral("Hide"), saleTab);
    // The label works as a button through eventFilter(), which toggles the sale and profit
    // figures.
    m_hide->installEventFilter(this);
    sf->addWidget(m_hide);
    auto *reportButton = CardWidgets::button("Command4", QStringLiteral("Report"), saleTab);
    sf->addWidget(reportButton);
    sl->addLayout(sf);
    tabs->addTab(saleTab, QStringLiteral("&Sale"));

    auto *retTab = new QWidget(tabs);
    auto *rl = new QVBoxLayout(retTab);
    m_saleReturn = ScreenParts::grid("DGRET", retTab);
    rl->addWidget(m_saleReturn);
    auto *rf = new QHBoxLayout;
    rf->addWidget(cell(2, retTab, QStringLiteral("Ret Sale :")));
    rf->addWidget(cell(3, retTab, QStringLiteral("Ret Profit :")));
    rl->addLayout(rf);
    tabs->addTab(retTab, QStringLiteral("Sale Retur&n"));

    auto *purTab = new QWidget(tabs);
    auto *pl = new QVBoxLayout(purTab);
    m_purchase = ScreenParts::grid("MSP", purTab);
    m_purchaseTotal = ScreenParts::label("Label5", QStringLiteral("0.00"), purTab);
    pl->addWidget(m_purchase);
    pl->addWidget(m_purchaseTotal);
    tabs->addTab(purTab, QStringLiteral("Purc&hase"));

    auto *prTab = new QWidget(tabs);
    auto *prl = new QVBoxLayout(prTab);
    m_purchaseReturn = ScreenParts::grid("MSPR", prTab);
    m_returnTotal = ScreenParts::label("Label6", QStringLiteral("0.00"), prTab);
    prl->addWidget(m_purchaseReturn);
    prl->addWidget(m_returnTotal);
    tabs->addTab(prTab, QStringLiteral("Purchase Return"));

    auto *sumTab = new QWidget(tabs);
    auto *sg = new QGridLayout(sumTab);
    m_saleTitle = ScreenParts::label("Label4", QStringLiteral("Sale Report"), sumTab);
    m_purchaseTitle = ScreenParts::label("Label7", QStringLiteral("Purchase Report"), sumTab);
    sg->addWidget(m_saleTitle, 0, 0, 1, 3);
    sg->addWidget(m_purchaseTitle, 0, 4, 1, 2);
    sg->addWidget(new QLabel(QStringLiteral("Sale"), sumTab), 1, 1);
    sg->addWidget(new QLabel(QStringLiteral("Profit"), sumTab), 1, 2);
    sg->addWidget(new QLabel(QStringLiteral("Purchase"), sumTab), 1, 5);
    const char *rows[] = {"Gross", "Return", "Net"};
    // One line per row of the summary: sale, profit, purchase. The numbers are keys of m_cells,
    // which showFigures() writes to, so they must agree with it. For r = 1 the cells 12, 13 and 21
    // go to grid row 3, because rows 0 and 1 hold the titles and the column captions.
    const int cells[3][3] = {{4, 5, 11}, {12, 13, 21}, {14, 15, 24}};
    for (int r = 0; r < 3; ++r) {
        sg->addWidget(new QLabel(QString::fromLatin1(rows[r]), sumTab), r + 2, 0);
        sg->addWidget(new QLabel(QString::fromLatin1(rows[r]), sumTab), r + 2, 4);
        sg->addWidget(cell(cells[r][0], sumTab), r + 2, 1);
        sg->addWidget(cell(cells[r][1], sumTab), r + 2, 2);
        sg->addWidget(cell(cells[r][2], sumTab), r + 2, 5);
    }
    tabs->addTab(sumTab, QStringLiteral("S&ummary"));
    outer->addWidget(tabs, 1);

    // g is captured by value, so each grid turns only its own font bold.
    for (QTableView *g : {m_purchase, m_purchaseReturn, m_saleReturn})
        connect(g, &QTableView::doubleClicked, this, [this, g] { toggleBold(g); });
    connect(m_sale, &QTableView::clicked, this, [this] { toggleBold(m_sale); });
    // Neither the date edits nor the report kind buttons are connected to anything, so a change
    // there reaches the figures with this button or with a click on a period.
    connect(showButton, &QPushButton::clicked, this, &ShortDailySaleScreen::showFigures);
    connect(reportButton, &QPushButton::clicked, this, &ShortDailySaleScreen::report);
    connect(closeButton, &QPushButton::clicked, this, [this] { closeScreenWindow(this); });
    // Must come last: it writes to labels and grids made all through the constructor.
    showFigures();
}

// Today is the fallback when neither of the other periods is ticked. The dates are copied even
// while their edits are hidden, so a reader must look at the period first. The clock is asked on
// every call, so a screen left open past midnight uses the new day.
ShortDailySale::Request ShortDailySaleScreen::request() const
{
    ShortDailySale::Request r;
    r.period = m_periods[1]->isChecked() ? Period::ThisMonth : m_periods[2]->isChecked() ? Period::DateWise : Period::Today;
    r.today = Clock::today();
    r.from = m_from->date();
    r.to = m_to->date();
    r.detail = m_detail->isChecked();
    return r;
}

void ShortDailySaleScreen::showFigures()
{
    const ShortDailySale::Request r = request();
    // The range is checked for "&Date wise" alone, so hidden dates cannot stop the other periods.
    // A refusal returns before any label or grid is touched.
    if (r.period == Period::DateWise && refuse(RangeChecks::dates(r.from, r.to), QStringLiteral("Daily Sale")))
        return;
    // Without a value the titles already on the screen stay.
    if (const auto t = ShortDailySale::titles(r)) {
        m_saleTitle->setText(t->first);
        m_purchaseTitle->setText(t->second);
    }
    try {
        const ShortDailySale::Figures f = ShortDailySale::figures(m_db, r);
        // The labels under the grids hold caption and figure in one text, so the caption is
        // written again each time, followed by eight spaces and the formatted number.
        const auto both = [](const char *caption, double v) {
            return QString::fromLatin1(caption) + QStringLiteral("        ") + Numbers::fmt2(v);
        };
        // Each gross and return figure goes to two places: with its caption under a grid (cells 0
        // to 3) and as a bare number on the summary tab.
        m_cells[1]->setText(both("Gross Profit :", f.grossProfit));
        m_cells[5]->setText(Numbers::fmt2(f.grossProfit));
        m_cells[3]->setText(both("Ret Profit :", f.retProfit));
        m_cells[13]->setText(Numbers::fmt2(f.retProfit));
        m_cells[15]->setText(Numbers::fmt2(f.netProfit()));
        m_cells[0]->setText(both("Gross Sale :", f.grossSale));
        m_cells[4]->setText(Numbers::fmt2(f.grossSale));
        m_cells[2]->setText(both("Ret Sale :", f.retSale));
        m_cells[12]->setText(Numbers::fmt2(f.retSale));
        m_cells[14]->setText(Numbers::fmt2(f.netSale()));
        const ShortDailySale::Grids g = ShortDailySale::grids(r);
        ScreenParts::show(m_sale, ScreenQuery::run(m_db, g.sale));
        ScreenParts::show(m_saleReturn, ScreenQuery::run(m_db, g.saleReturn));
        ScreenParts::show(m_purchase, ScreenQuery::run(m_db, g.purchase));
        ScreenParts::show(m_purchaseReturn, ScreenQuery::run(m_db, g.purchaseReturn));
        m_purchaseTotal->setText(Numbers::fmt2(f.purchase));
        m_cells[11]->setText(Numbers::fmt2(f.purchase));
        m_returnTotal->setText(Numbers::fmt2(f.purchaseReturn));
        m_cells[21]->setText(Numbers::fmt2(f.purchaseReturn));
        // The net purchase arrives as finished text, so it is not passed through fmt2() like its
        // neighbours.
        m_cells[24]->setText(f.netPurchaseText());
        const bool today = r.period == Period::Today;
        // The widths go by position and follow the chosen request: a summary has five sale widths
        // for today and six for the other periods, while the detail uses one list of eleven for
        // both sale grids. A change to the columns of a query needs the matching list changed too.
        if (!r.detail) {
            ScreenParts::setWidths(m_sale, today ? QList<int>{2000, 2000, 2000, 2500, 2000}
                                                 : QList<int>{2000, 2000, 1300, 1500, 1500, 1500});
            ScreenParts::setWidths(m_saleReturn, today ? QList<int>{3500, 2000, 2000, 2000}
                                                       : QList<int>{2000, 2500, 1000, 2000, 2000});
        } else {
            const QList<int> w{500, 1500, 1100, 1000, 2000, 600, 600, 1200, 600, 800, 1000};
            ScreenParts::setWidths(m_sale, w);
            ScreenParts::setWidths(m_saleReturn, w);
        }
        ScreenParts::setWidths(m_purchase, {1000, 1500, 1000, 2500, 1000});
        ScreenParts::setWidths(m_purchaseReturn, {1000, 1500, 1000, 2500, 1000});
    } catch (const std::exception &e) {
        dialogs().message(QStringLiteral("The figures could not be read.\n") + QString::fromUtf8(e.what()),
                          QStringLiteral("Daily Sale"), Dialogs::Icon::Critical);
    }
}

// Makes the same range check as showFigures() and takes a fresh request, so it prints what is
// ticked now, even if the figures were not refreshed since. The lambda captures r by reference,
// which relies on it being run before this method returns.
void ShortDailySaleScreen::report()
{
    const ShortDailySale::Request r = request();
    if (r.period == Period::DateWise && refuse(RangeChecks::dates(r.from, r.to), QStringLiteral("Daily Sale")))
        return;
    CoreReports::reportFailures([&] {
        const auto p = ShortDailySale::prepareReport(m_db, r);
        ReportViewer::show(p.layout, p.data);
    });
}

void ShortDailySaleScreen::toggleBold(QTableView *grid)
{
    // Works on a copy of the grid's font and puts it back. The font itself keeps the state, so
    // there is no flag to hold in step.
    QFont f = grid->font();
    f.setBold(!f.bold());
    grid->setFont(f);
}

bool ShortDailySaleScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_hide && event->type() == QEvent::MouseButtonRelease) {
        // isHidden() tells whether the label itself was hidden, where isVisible() would also be
        // false for a label on a tab that is not in front. Cell 0 can answer for all four because
        // they are switched together. On the first click it is not hidden, so show is false, the
        // four disappear and the caption becomes "Show".
        const bool show = m_cells[0]->isHidden();
        for (int n = 0; n < 4; ++n)
            m_cells[n]->setVisible(show);
        m_hide->setText(show ? QStringLiteral("Hide") : QStringLiteral("Show"));
        // The release is used up here; other events go on to the base class.
        return true;
    }
    return ReportScreen::eventFilter(watched, event);
}

} // namespace cnorda
