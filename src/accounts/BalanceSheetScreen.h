#pragma once

#include "BalanceSheet.h"

#include <QWidget>

class QLabel;
class QTableView;

namespace cnorda {

class CardListModel;

// The "Balance Sheet" screen (CRD), read only: assets and liabilities side
// by side with their totals and the net; "Print", "Refresh", "C&lose".
class BalanceSheetScreen : public QWidget
{
    Q_OBJECT
public:
    explicit BalanceSheetScreen(const Database &db, QWidget *parent = nullptr);

    // Fills both grids and the labels ("Refresh").
    void refresh();
    void print();
    void closeScreen();
    double netShown() const { return m_net; }

private:
    BalanceSheet m_sheet;
    double m_net = 0;
    QTableView *m_assets, *m_liabilities;
    CardListModel *m_assetsModel, *m_liabilitiesModel;
    QLabel *m_assetsTotal, *m_liabilitiesTotal, *m_netLabel;
};

} // namespace cnorda
