#pragma once

#include "CardRules.h"
#include "GridWindow.h"
#include "LineCommitter.h"
#include "PurchaseActions.h"
#include "PurchaseCard.h"
#include "PurchaseLayout.h"
#include "PurchasePrinting.h"

#include <QVariantMap>
#include <QWidget>
#include <memory>

class QCheckBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace cnorda {

class Database;
class PickGrid;
class PurchaseKeyMap;
class PurchaseLineFlow;
class PurchaseLookupFlow;
class PurchaseRowGrid;
struct PurchaseColours;

// The purchase entry screen ("Stock Entry  Form") in one of its three
// layouts: form Stock (Detailed), shStock (Short) or StockEx (Batch
// Expiry), the layout's differences coming from its LayoutProfile. The
// card lives in a PurchaseCard, the cursor in a GridWindow; the lookups and
// the key map are classes of their own; this class opens the window, starts
// new cards and carries out what the keys and buttons ask, through
// PurchaseActions once its own checks passed.
class PurchaseEntry : public QWidget
{
    Q_OBJECT
public:
    PurchaseEntry(const Database &db, PurchaseLayout layout, QWidget *parent = nullptr);
    ~PurchaseEntry() override;

    const Database &db() const { return m_db; }
    const LayoutProfile &profile() const { return m_profile; }
    PurchaseCard &card() { return m_card; }
    const PurchaseCard &card() const { return m_card; }
    GridWindow &window() { return m_window; }
    const GridWindow &window() const { return m_window; }
    bool bonusAllowed() const { return m_bonusAllowed; }

    // What the keys and buttons carry out (tests put a double in its place).
    void setActions(std::unique_ptr<PurchaseActions> actions);
    PurchaseActions &actions() { return *m_actions; }

    // --- parts of the screen ------------------------------------------------------
    PurchaseRowGrid *grid() const { return m_grid; }
    PickGrid *searchGrid() const { return m_search; }
    QListWidget *companyList() const { return m_list1; }  // List1
    QListWidget *supplierList() const { return m_list2; } // List2
    QLineEdit *supplierBox() const { return m_text1; }    // Text1
    QLineEdit *cardNumberBox() const { return m_text3; }  // Text3
    QLineEdit *paymentsBox() const { return m_text2; }    // Text2
    QCheckBox *returnBox() const { return m_check1; }     // Check1
    QLabel *supplierLabel() const { return m_label13; }   // Label13
    QLabel *balanceLabel() const { return m_label8; }     // Label8
    QLabel *titleLabel() const { return m_title; }
    QDateEdit *expiryPicker() const { return m_expiryPicker; } // Batch Expiry: DTP
    QTimer *autosaveTimer() const { return m_timer1; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *printButton() const { return m_print; }
    QPushButton *restoreButton() const { return m_restore; }
    QGroupBox *taxStatusFrame() const { return m_frame6; }  // Frame6
    QLabel *itemCountLabel() const { return m_label4; }      // Label4
    QLabel *netBalanceLabel() const { return m_label5; }     // Label5
    QLabel *totalLabel() const { return m_label6; }          // Label6
    QLabel *advTaxLabel() const { return m_label16; }        // Label16
    QLabel *grandTotalLabel() const { return m_label17; }    // Label17
    QLabel *savedLabel() const { return m_label20; }         // Label20
    QLabel *cardNoLabel() const { return m_label10; }        // Label10
    QDateEdit *cardDatePicker() const { return m_date; }      // DTP (Batch Expiry: DTP2)
    // The tax status the options of Frame6 choose.
    TaxStatus taxStatus() const;
    // A reopened card shows the status its header was saved with, and the
    // options stay locked until a new card: its lines are taxed at that
    // status and its save keeps it.
    void holdTaxStatus(TaxStatus status);
    QString panel(int n) const;                // status bar SB1, panels 1 to 7
    void setPanel(int n, const QString &text);

    // --- helpers of the flows -----------------------------------------------------
    QLineEdit *cursorBox(Cell cell) const;
    void focusCursor(Cell cell, bool select = true);
    void focusBox(QLineEdit *box, bool select = true);
    // Redraws the twelve rows from the card (ResetArr) and locks those below
    // the entry row.
    void redrawRows();
    // UndoRow: the cursor's row shows its stored line again.
    void undoRow();
    // ShowItemInfo: status panels 4 and 5 for a card row.
    void showItemInfo(int row);
    // "NOT SAVED" ("Not Saved") in yellow.
    void setNotSavedCaption();
    // "SAVED" ("Saved") in green.
    void setSavedCaption();
    // The cell that took a decimal point may take one again.
    void clearDecimalPoint();
    // The forecast card number for the return box's state.
    void forecastCardNo(bool isReturn);
    // Places the search grid where the layout keeps it (the Detailed layout
    // centres it) and the supplier pick list under the supplier box.
    void placeFloatingLists();
    // The card as the print takes it, from memory.
    PurchasePrintJob printJob() const;

    // --- actions of the key map ------------------------------------------------------
    void moveDown(Cell cell);
    void moveUp(Cell cell);
    void leftKey(Cell cell);
    void clickOtherRow(Cell cell);
    void boxFocusIn(int visible, Cell cell);
    void boxFocusOut(int visible, Cell cell);
    // RefreshInv: a new card, after the question while unsaved lines are
    // there; true when the card was emptied.
    bool newCard();
    void newCardFromCode();   // F12 in a code cell
    void homeKey();           // Home in a code cell or the card-number box
    void endInCode();
    void endInSupplier();
    void endInPayments();
    void deleteKey();         // F9
    void saveKey();           // F5
    void savePrintKey();      // F4: the print follows a save that stored the card
    void tickReturn();        // F7, Batch Expiry
    void reopenKey();         // Enter in the card-number box
    // The card viewers' "Edit": the saved card (isReturn: the purchase
    // return) of that number, as Enter in the card-number box would open it,
    // whatever "Return Stock" shows; refused while lines are on the screen.
    void reopenCard(qint64 number, bool isReturn);
    // Arguments of an opening through the screen registry: kArgCard (with
    // kArgReturn) reopens that card once the screen is up.
    Q_INVOKABLE void applyArgs(const QVariantMap &args);
    static inline const char *kArgCard = "card";
    static inline const char *kArgReturn = "return";
    void paymentKey();        // Enter in the payments box
    void cellEnter(Cell cell);
    void titleClicked();
    void closeScreen();       // "&Close"
    void printCard();         // "&Print"
    void saveCard();          // "&Save To Data Base"
    void restoreLast();       // "&Restore Last Unsaved"
    void saleInvoice();       // "Sale Inv"
    void ledgerReport();      // "R"
    void returnClicked();     // a click on "Return Stock"
    // Activation of the window: the clock warning.
    void activated();

    PurchaseLookupFlow &lookups() const { return *m_lookups; }
    PurchaseLineFlow &lines() const { return *m_lines; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildUi();
    void openScreen();
    void applyColours();
    void paintColours(const PurchaseColours &c);
    void highlightLine(int visible, bool on);
    void tick();
    void showRefusal(const Refusal &r);
    void reopenNumber(const QString &number, bool isReturn);

    const Database &m_db;
    const LayoutProfile &m_profile;
    PurchaseCard m_card;
    GridWindow m_window;
    bool m_bonusAllowed = false;
    bool m_activationHooked = false;
    std::unique_ptr<PurchaseActions> m_actions;
    std::unique_ptr<PurchaseLookupFlow> m_lookups;
    std::unique_ptr<PurchaseLineFlow> m_lines;
    PurchaseKeyMap *m_keys = nullptr;

    QFrame *m_main = nullptr; // frmMn
    PurchaseRowGrid *m_grid = nullptr;
    PickGrid *m_search = nullptr;
    QListWidget *m_list1 = nullptr, *m_list2 = nullptr;
    QLineEdit *m_text1 = nullptr, *m_text2 = nullptr, *m_text3 = nullptr;
    QCheckBox *m_check1 = nullptr;
    QGroupBox *m_frame6 = nullptr;
    QRadioButton *m_noAdvTx = nullptr, *m_filer = nullptr, *m_nonFiler = nullptr;
    QLabel *m_title = nullptr, *m_label4 = nullptr, *m_label5 = nullptr, *m_label6 = nullptr, *m_label8 = nullptr,
           *m_label10 = nullptr, *m_label11 = nullptr, *m_label13 = nullptr, *m_label16 = nullptr,
           *m_label17 = nullptr, *m_label20 = nullptr;
    QDateEdit *m_date = nullptr;         // DTP (Batch Expiry: DTP2)
    QDateEdit *m_expiryPicker = nullptr; // Batch Expiry: DTP
    QPushButton *m_save = nullptr, *m_clear = nullptr, *m_restore = nullptr, *m_print = nullptr,
                *m_saleInv = nullptr, *m_close = nullptr, *m_ledger = nullptr;
    QList<QLabel *> m_panels;
    QTimer *m_timer1 = nullptr, *m_timer2 = nullptr;
};

} // namespace cnorda
