#pragma once

#include "CardView.h"

#include <QVariantMap>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cnorda {

class CardViewGrid;
class Database;

// The purchase card viewer ("Stock Card") in one of its three layouts:
// form StCard (Detailed), ShStCard (Short) or StCardEx (Batch Expiry). A
// read-only screen: it shows one saved card or purchase return at a time
// (CardView holds it), prints it, and hands it to the entry screen of its
// layout for editing.
class CardViewer : public QWidget
{
    Q_OBJECT
public:
    CardViewer(const Database &db, PurchaseLayout layout, QWidget *parent = nullptr);

    const CardView &view() const { return m_view; }

    QLineEdit *cardNumberBox() const { return m_txtCNo; } // TxtCNo
    QCheckBox *returnBox() const { return m_check1; }     // Check1
    QLabel *cardNoLabel() const { return m_cardNo; }      // Label2 (Batch Expiry: Label16)
    QLabel *dateLabel() const { return m_label14; }       // Label14
    QLabel *supplierLabel() const { return m_label1; }    // Label1
    QLabel *lineCountLabel() const { return m_label13; }  // Label13
    QLabel *totalLabel() const { return m_label12; }      // Label12
    QLabel *advTaxLabel() const { return m_label4; }      // Label4
    QLabel *grandTotalLabel() const { return m_label7; }  // Label7
    QDateEdit *datePicker() const { return m_dtp; }       // Short: DTP, else nullptr
    QPushButton *editButton() const { return m_edit; }    // Command1
    QPushButton *closeButton() const { return m_close; }  // Command2
    QPushButton *printButton() const { return m_print; }  // Command3
    CardViewGrid *grid() const { return m_grid; }

    // "Edit": the shown card into the entry screen of this layout.
    void edit();
    // "&Print": the card print of the shown card.
    void print();
    // Esc in the card-number box: the viewer hides and keeps its card.
    void hideViewer();

    // A reopening through the route shows the viewer as it was.
    Q_INVOKABLE void applyArgs(const QVariantMap &) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void applyColours();
    void refresh();
    void refreshLabels();
    bool numberBoxKey(int key);
    bool codeBoxKey(int key);
    void codeBoxFocusIn(int visible);
    void datePicked();

    const Database &m_db;
    CardView m_view;
    QFrame *m_main = nullptr; // frmMn
    CardViewGrid *m_grid = nullptr;
    QLineEdit *m_txtCNo = nullptr;
    QCheckBox *m_check1 = nullptr;
    QLabel *m_cardNo = nullptr, *m_label14 = nullptr, *m_label1 = nullptr, *m_label13 = nullptr,
           *m_label12 = nullptr, *m_label4 = nullptr, *m_label7 = nullptr;
    QDateEdit *m_dtp = nullptr;
    QPushButton *m_edit = nullptr, *m_close = nullptr, *m_print = nullptr;
    QColor m_back, m_gridBack, m_gridText, m_gridLine;
};

} // namespace cnorda
