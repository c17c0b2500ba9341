#pragma once

#include "InvoiceOpening.h"
#include "InvoiceView.h"
#include "InvoiceViewReturnFlow.h"

#include "core/ScreenColours.h"

#include <QVariantMap>
#include <QWidget>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace cnorda {

class Database;
class InvoiceRowGrid;
class PanelBar;

// The invoice view ("Invoice Details"): one saved sale invoice or return
// invoice at a time, read-only, in eleven rows. The user steps through the
// numbers, returns items or the whole invoice, prints it again, prints a
// range, exports it to a workbook and hands it to the invoice window for
// editing. The view's state and every decision live in InvoiceView and the
// flows; this class shows them and maps the keys.
// Registered as frmInvVw1.
class InvoiceViewScreen : public QWidget
{
    Q_OBJECT
public:
    explicit InvoiceViewScreen(const Database &db, QWidget *parent = nullptr);
    ~InvoiceViewScreen() override;

    InvoiceView &view() { return m_view; }
    const InvoiceColours &colours() const { return m_colours; }
    InvoiceRowGrid *grid() const { return m_grid; }
    PanelBar *statusBar() const { return m_sb1; }
    QLineEdit *numberBox() const { return m_number; }

    // The screen opened again by a route while it is open (or hidden): it
    // takes no arguments and keeps what it shows.
    Q_INVOKABLE void applyArgs(const QVariantMap &args);

    // --- actions ------------------------------------------------------------
    void enterNumber();
    void stepUp();
    void stepDown();
    void rowDown();
    void rowUp();
    void returnItem();
    void returnWhole();
    void printInvoice();
    // "There is no saved invoice number N." for the number asked for.
    void sayNoInvoice(const QString &number);
    void editInvoice();
    void toExcel();
    void continuousPrint();
    void showReturnsToggled(bool on);
    void toggleStatusBar();
    void hideView();
    void closeScreens();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildUi();
    QWidget *buildHeader();
    QWidget *buildTotals();
    QWidget *buildButtons();
    void applyColours();
    void paintRow(int visible, bool focused);
    // Every label, row and panel from the view.
    void redraw();
    void focusRow();
    bool rowKey(int visible, QKeyEvent *k);
    bool numberKey(QKeyEvent *k);
    // Runs an action that reads the tables; a failed read is shown.
    void guarded(const std::function<void()> &action);

    const Database &m_db;
    InvoiceView m_view;
    InvoiceViewReturnFlow m_returns;
    InvoiceColours m_colours;

    QLineEdit *m_number = nullptr;     // Text10
    QLineEdit *m_accNo = nullptr;      // Text8
    QLabel *m_name = nullptr;          // Label4_0
    QLabel *m_address = nullptr;       // Label4_1
    QLabel *m_salesman = nullptr;      // Label9
    QLabel *m_date = nullptr;          // Label8
    QLabel *m_time = nullptr;          // Label7
    QLabel *m_numberLabel = nullptr;   // Label16
    QCheckBox *m_showReturns = nullptr; // Check1
    InvoiceRowGrid *m_grid = nullptr;
    QLabel *m_count = nullptr;         // Label13
    QLabel *m_total = nullptr;         // Label12
    QLabel *m_advTax = nullptr;        // Label17
    QLabel *m_grandTotal = nullptr;    // Label10
    QLabel *m_received = nullptr;      // Label11
    PanelBar *m_sb1 = nullptr;         // SB1
    QFrame *m_printFrame = nullptr;    // Frame1
    QLineEdit *m_from = nullptr;       // Text9
    QLineEdit *m_to = nullptr;         // Text11
    QPushButton *m_report = nullptr;   // Command1
    QProgressBar *m_progress = nullptr; // PG
    QList<QWidget *> m_toggles;        // captions whose click shows or hides the status bar
    QList<QWidget *> m_backed;         // painted with the back colour
    bool m_rowHasFocus = false;
};

// Registers the invoice view (screen key "frmInvVw1") with the screen
// registry.
void registerInvoiceViewScreen();

} // namespace cnorda
