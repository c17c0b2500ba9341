#pragma once

#include "ScreenParts.h"
#include "StockSummary.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace cnorda {

// "Sock Summary" (frmStockSummary): the stock summary of every company or
// one, printed as text or shown as a layout, or copied to a spreadsheet. A
// report screen shown in a window of its own: Esc closes it.
class StockSummaryScreen : public ScreenParts::ReportScreen
{
    Q_OBJECT
public:
    explicit StockSummaryScreen(const Database &db, QWidget *parent = nullptr);

    StockSummary::Request request() const;
    // Refills the company list with the companies whose name begins with the text.
    void narrow(const QString &text);
    void report();
    void toExcel();

private:
    const Database &m_db;
    QLineEdit *m_name = nullptr;
    QComboBox *m_companies = nullptr;
    QRadioButton *m_present = nullptr;
};

} // namespace cnorda
