#pragma once

#include "LedgerFigures.h"

#include <QWidget>

class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace cnorda {

class CardListModel;
class LedgerPopup;

// The ledger screen LGR ("Ledger"): one item, customer or supplier picked
// through the code box and its search popup, and its movements between two
// dates on the inner tabs of the three main tabs. It reads only; the
// figures come from LedgerFigures.
class LedgerScreen : public QWidget
{
    Q_OBJECT
public:
    explicit LedgerScreen(const Database &db, QWidget *parent = nullptr);

    LedgerKind kind() const;
    // Enter in the code box.
    void search();
    // "&Find", Enter in the To date and leaving it: a range whose From is
    // after its To is refused with its message (once for one pair of dates),
    // else the ledger is listed.
    void find();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    struct LedgerGridView {
        QTableView *view = nullptr;
        CardListModel *model = nullptr;
        QList<int> widths; // twips, from the row-number column on
    };

    QWidget *buildItemTab();
    QWidget *buildCustomerTab();
    QWidget *buildSupplierTab();
    QFrame *buildNetPosition(QWidget *parent);
    LedgerGridView grid(const char *name, QList<int> widths, QWidget *parent);
    void showTable(LedgerGridView &g, const ReportTable &table);
    QTabWidget *inner(LedgerKind kind) const;

    // Every change of a date lists again without a word: the dates may be
    // passing through a backwards range while they are typed.
    void listAgain();
    // Says a backwards range once for one pair of dates; true when backwards.
    bool saysBackwards();
    void mainTabChanged();
    void fillInner(LedgerKind kind, int tab);
    void fillItemTab(int tab);
    void fillCustomerTab(int tab);
    void fillSupplierTab(int tab);
    void picked(const QString &code, const QString &name);
    void itemReport();
    void customerReport();

    const Database &m_db;
    LedgerFigures m_figures;
    QLineEdit *m_code;
    QLabel *m_name;
    QDateEdit *m_from, *m_to;
    QPushButton *m_find;
    QTabWidget *m_main, *m_itemTabs, *m_customerTabs, *m_supplierTabs;
    LedgerGridView m_itemGrids[3], m_customerGrids[3], m_supplierGrids[3];
    QFrame *m_totals;          // Frame1
    QLabel *m_total, *m_profit; // Label6, Label16
    QFrame *m_netPanel;        // Frame3
    QLabel *m_title;           // Label7
    QLabel *m_openingCaption, *m_purchaseCaption; // Label8, Lab8
    QLabel *m_opening, *m_purchase, *m_sale, *m_returned, *m_purchaseReturn, *m_net;
    LedgerPopup *m_popup;
    bool m_maximised = false;
    QPair<QDate, QDate> m_refusedDates; // the backwards range last said
};

} // namespace cnorda
