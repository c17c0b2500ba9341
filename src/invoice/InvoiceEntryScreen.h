#pragma once

#include "InvoiceModel.h"
#include "InvoiceOpening.h"
#include "InvoiceRowGrid.h"
#include "InvoiceSaveLogic.h"
#include "LineEntry.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>

class QLineEdit;
class QTimer;

namespace cnorda {

class AddItemFrame;
class BatchPickGrid;
class CardListFrame;
class Database;
class InvoiceCustomerFlow;
class InvoiceEditFlow;
class InvoiceHeader;
class InvoiceKeyMap;
class InvoiceLineFlow;
class InvoiceSaveFlow;
class InvoiceTotals;
class PanelBar;
class PickGrid;
class QuantityChangeFrame;

// The sale invoice entry screen ("INVOICE 1st"): one invoice typed from the
// keyboard over an in-memory line list. Several windows can be open at once,
// each with its own invoice. The lines and their figures live in the
// InvoiceModel; the customer and line flows, the key map and the panels are
// classes of their own; this class opens the window and carries out the
// actions of the key map.
// Registered as frmInv1.
class InvoiceEntryScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceEntryScreen(const Database &db, QWidget *parent = nullptr);
    ~InvoiceEntryScreen() override;

    const Database &db() const { return m_db; }
    InvoiceModel &model() { return m_model; }
    const InvoiceModel &model() const { return m_model; }
    qint64 invoiceNo() const;

    InvoiceHeader *header() const { return m_header; }
    InvoiceRowGrid *grid() const { return m_grid; }
    InvoiceTotals *totals() const { return m_totals; }
    PanelBar *itemBar() const { return m_sbg1; }    // SBG1
    PanelBar *countBar() const { return m_sbm1; }   // SBM1
    PanelBar *batchBar() const { return m_sbExp; }  // SBExp
    PickGrid *pickGrid() const { return m_pick; }
    BatchPickGrid *batchGrid() const { return m_batchGrid; }
    QuantityChangeFrame *quantityFrame() const { return m_qtyFrame; }
    InvoiceLineFlow &lineFlow() const { return *m_lines; }
    InvoiceCustomerFlow &customerFlow() const { return *m_customer; }
    InvoiceSaveFlow &saveFlow() const { return *m_save; }
    InvoiceEditFlow &editFlow() const { return *m_edit; }
    void setInvoiceNo(qint64 invNo);
    // The clock stands still while an invoice is saved.
    void stopClock();
    void startClock();

    // --- helpers of the flows ---------------------------------------------
    QLineEdit *cursorBox(RowCol col) const;
    void focusCursor(RowCol col, bool select = true);
    TypedRow typedRow() const;
    LineEntry::Context entryContext() const;
    // Redraws the eleven visible rows from the line list (rows below the
    // entry row disabled).
    void redrawRows();
    // A saved invoice's rows: no typing, nothing after its lines.
    void showRowsAsSaved();
    // Copies one array row into one visible row, dropping uncommitted typing.
    void restoreRow(int visible, int arrayRow);
    // "TOTAL:", "Adv.Tax:", "G.TOTAL:", the profit and balance panels and
    // "New Bal" from the model.
    void showTotals();
    // The status label ("Status", "Not Saved", "Saved") in its colour.
    void setStatus(const QString &text, const QColor &colour);
    void setStatusNotSaved();
    // The "A" indicator from the advance-tax terms of new lines.
    void applyAdvanceTax();
    void paintAccepted(QLineEdit *box);

    // --- actions of the key map ---------------------------------------------
    void moveDown(RowCol col);
    void moveUp(RowCol col);
    void toFirstLine();
    void toEntryRow();
    void clickOtherRow(RowCol col);
    void tabInRow(RowCol col, bool backwards);
    void boxFocusIn(int visible, RowCol col);
    void boxFocusOut(int visible, RowCol col);
    void escapeInCode();
    void openBatchPick();
    void homeInCode();
    void toInvoiceNumber();
    void minimiseWindow();
    void maximiseWindow();
    void toggleProfitPanels();
    void showProfitPanels();
    void hideProfitPanels();
    bool profitPanelsShown() const;
    void addToOrderList();
    void openNewWindow();
    void saveKey(bool fromDiscount);
    void savePrintKey(bool fromDiscount);
    void newInvoiceKey(bool fromDiscount);
    void toggleReturn();
    void restoreCursorRow();
    // Activation of the window: the clock check and "Use Tracking Sale".
    void activated();
    // Reads the four colours of the screen again and paints with them.
    void applyColours();
    // Paints the screen with m_colours: the background, and the grid too
    // when asked.
    void paintColours(bool grid);

    // The screen opened again by a route while it is open: the invoice
    // window takes no arguments; any it is handed is reported, not lost
    // silently.
    Q_INVOKABLE void applyArgs(const QVariantMap &args);

    void saveInvoice();
    void printInvoice();
    void printOnly();
    void goRecovery();
    void newInv();
    void exitScreen();

    // F9: the line under the cursor goes.
    void deleteLine();
    // "&Load Unsaved Inv".
    void loadUnsaved();
    // Enter in the number box: the saved invoice of that number is opened
    // for editing.
    void openSavedInvoice();

    // F3: the "Add Item" frame.
    void addItem();
    // "Load Card": the purchase card list.
    void loadCard();
    void ledgerReport();
    static QString notAvailableText(const QString &function);
    static constexpr const char *kNotAvailableTitle = InvoiceSaveLogic::kNotAvailableTitle;

    // Every open invoice window (F1 opens more, up to the limit).
    static QList<InvoiceEntryScreen *> openWindows();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    // Every way of closing the window asks about unsaved lines.
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void buildUi();
    void openWindow();
    // The day's jobs; gives the day's running profit.
    double runStartOfDayJobs();
    void refreshLegends();
    void tick();
    void askProfitGate();

    const Database &m_db;
    InvoiceModel m_model;
    InvoiceColours m_colours;
    bool m_activationHooked = false;

    InvoiceHeader *m_header = nullptr;
    InvoiceRowGrid *m_grid = nullptr;
    InvoiceTotals *m_totals = nullptr;
    PanelBar *m_sbg1 = nullptr, *m_sbm1 = nullptr, *m_sbExp = nullptr;
    PickGrid *m_pick = nullptr;
    BatchPickGrid *m_batchGrid = nullptr;
    QuantityChangeFrame *m_qtyFrame = nullptr;
    CardListFrame *m_cardList = nullptr;
    AddItemFrame *m_addItem = nullptr;
    InvoiceKeyMap *m_keys = nullptr;
    std::unique_ptr<InvoiceLineFlow> m_lines;
    std::unique_ptr<InvoiceCustomerFlow> m_customer;
    std::unique_ptr<InvoiceSaveFlow> m_save;
    std::unique_ptr<InvoiceEditFlow> m_edit;
    QTimer *m_clock = nullptr;
};

} // namespace cnorda
