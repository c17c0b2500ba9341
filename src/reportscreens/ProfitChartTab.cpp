/*
 * Shows one year's profit, expenses and net profit for each month, as bars and as a table of
 * figures below them. fillYears loads the year list and draws its last entry; after that, choosing
 * a year calls draw again. The chart and the table stay hidden until the first draw, so a database
 * without years shows neither. Each draw builds a new chart, while the table's labels are made
 * once and only get new texts.
 */
#include "ProfitChartTab.h"
#include "ScreenParts.h"
#include "YearChart.h"

#include "core/Numbers.h"
#include "reports/CoreReports.h"
#include "ui/CardWidgets.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QValueAxis>
#include <QVBoxLayout>

namespace cnorda {

ProfitChartTab::ProfitChartTab(const Database &db, QWidget *parent)
    : QWidget(parent), m_db(db)
{
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(ScreenParts::label("Label7", QStringLiteral("Select  Year"), this));
    m_years = ScreenParts::pickList("Combo2", this);
    top->addWidget(m_years);
    // A starting text; draw replaces it with the year it was given.
    m_yearShown = ScreenParts::label("Label12", QStringLiteral("2004"), this);
    top->addWidget(m_yearShown);
    top->addStretch();
    outer->addLayout(top);

    m_chart = new QChartView(this);
    m_chart->setObjectName(QStringLiteral("Chart1"));
    m_chart->setVisible(false);
    outer->addWidget(m_chart, 1);

    m_table = new QWidget(this);
    auto *g = new QGridLayout(m_table);
    // Each row points to the member list that receives its labels, so one loop makes the three
    // rows. The labels are appended from month 0 to 11, and draw relies on that when it uses the
    // month as the index.
    const struct {
        const char *caption, *prefix;
        const char *style;
        QList<QLabel *> *cells;
    } rows[] = {{" Profit", "LabS", "background: green; color: white", &m_profit},
                {" Expence", "LabP", "background: red; color: white", &m_expenses},
                {" Net Profit", "LabN", "background: darkblue; color: white", &m_net}};
    const QStringList months = YearChart::monthNames();
    // Column 0 holds the row captions, so month m stands in column m + 1, here and in the rows
    // below.
    for (int m = 0; m < 12; ++m)
        g->addWidget(new QLabel(months.at(m), m_table), 0, m + 1);
    for (int r = 0; r < 3; ++r) {
        auto *cap = new QLabel(QString::fromLatin1(rows[r].caption), m_table);
        cap->setStyleSheet(QString::fromLatin1(rows[r].style));
        g->addWidget(cap, r + 1, 0);
        for (int m = 0; m < 12; ++m) {
            auto *cell = ScreenParts::label(QStringLiteral("%1_%2").arg(QLatin1String(rows[r].prefix)).arg(m).toLatin1().constData(),
                                            QStringLiteral("000"), m_table);
            g->addWidget(cell, r + 1, m + 1);
            rows[r].cells->append(cell);
        }
    }
    m_table->setVisible(false);
    outer->addWidget(m_table);

    auto *buttons = new QHBoxLayout;
    auto *report = CardWidgets::button("Command2", QStringLiteral("Year &Report"), this);
    auto *exitButton = CardWidgets::button("CmdClose", QStringLiteral("&Exit"), this);
    buttons->addStretch();
    buttons->addWidget(report);
    buttons->addWidget(exitButton);
    outer->addLayout(buttons);

    // activated comes only from a choice by the user; fillYears therefore has to call draw itself
    // after it sets the index.
    connect(m_years, &QComboBox::activated, this, [this] { draw(m_years->currentText()); });
    connect(report, &QPushButton::clicked, this,
            [this] { CoreReports::reportFailures([this] { CoreReports::showYearReport(m_db); }); });
    connect(exitButton, &QPushButton::clicked, this, &ProfitChartTab::exitRequested);
}

void ProfitChartTab::fillYears()
{
    QStringList years;
    try {
        years = YearChart::years(m_db);
    } catch (const std::exception &) {
        // The chart is drawn as far as the data allow.
    }
    ScreenParts::fill(m_years, years);
    // With no years, or after a failed read, nothing is drawn and the chart stays hidden.
    if (!years.isEmpty()) {
        m_years->setCurrentIndex(int(years.size()) - 1);
        draw(years.last());
    }
}

void ProfitChartTab::draw(const QString &yearText)
{
    bool ok = false;
    // Spaces around the number are accepted, so " 2004 " gives 2004. Text that is no whole number
    // leaves ok false, and the year 0 is shown and read in its place.
    const int year = yearText.trimmed().toInt(&ok);
    m_yearShown->setText(QString::number(ok ? year : 0));
    YearChart::Year y;
    try {
        y = YearChart::read(m_db, ok ? year : 0);
    } catch (const std::exception &) {
        // A year that cannot be read draws twelve months of 0.
    }
    // The sets are made without a parent: the series takes them over on append, the chart takes
    // the series and the axes, and the view takes the chart. Deleting a chart therefore deletes
    // all that was built for it.
    auto *profit = new QBarSet(QStringLiteral("Profit"));
    auto *expenses = new QBarSet(QStringLiteral("Expances"));
    auto *net = new QBarSet(QStringLiteral("Net Profit"));
    profit->setColor(Qt::green);
    expenses->setColor(Qt::red);
    net->setColor(Qt::blue);
    // Bars and table cells are filled from the same values in one pass, so they agree for each
    // month; the cells show the text that fmt0 makes of the value.
    for (int m = 0; m < 12; ++m) {
        *profit << y.profit[m];
        *expenses << y.expenses[m];
        *net << y.net(m);
        m_profit[m]->setText(Numbers::fmt0(y.profit[m]));
        m_expenses[m]->setText(Numbers::fmt0(y.expenses[m]));
        m_net[m]->setText(Numbers::fmt0(y.net(m)));
    }
    auto *series = new QBarSeries;
    series->append({profit, expenses, net});
    auto *chart = new QChart;
    chart->addSeries(series);
    auto *months = new QBarCategoryAxis;
    months->append(YearChart::monthNames());
    // An axis has to belong to the chart before a series can be attached to it, and the series has
    // to be in the chart as well, so the order of these calls matters.
    chart->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto *values = new QValueAxis;
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    chart->legend()->setAlignment(Qt::AlignBottom);
    // setChart gives the old chart back to the caller, so it is fetched first and deleted only
    // after the new one has taken its place. Without the delete, each chosen year would leave a
    // chart behind.
    QChart *old = m_chart->chart();
    m_chart->setChart(chart);
    delete old;
    m_chart->setVisible(true);
    m_table->setVisible(true);
}

} // namespace cnorda
