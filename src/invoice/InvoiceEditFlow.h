#pragma once

#include "InvoiceEditLogic.h"

#include <QObject>

class QTimer;

namespace cnorda {

class InvoiceEntryScreen;

// The screen side of opening a saved invoice by number (the number box
// Text9 and its keys), of the autosave timer and of "&Load Unsaved Inv":
// asks InvoiceEditLogic and shows what it found.
class InvoiceEditFlow : public QObject
{
    Q_OBJECT
public:
    explicit InvoiceEditFlow(InvoiceEntryScreen &screen);
    ~InvoiceEditFlow() override;

    InvoiceEditLogic &logic() { return m_logic; }

    // The number box's keys.
    void numberEnter();
    void numberUp();
    void numberDown();
    void numberEscape();
    void numberSave();
    void numberNew();
    // Getting the focus empties the box; losing it shows "End".
    void numberFocusIn();
    void numberFocusOut();

    // "&Load Unsaved Inv".
    void loadUnsaved();

    // The autosave timer (Timer2): runs for every new invoice, stops when
    // an invoice is saved.
    void startAutosave();
    void stopAutosave();
    void autosaveNow();
    QTimer *autosaveTimer() const { return m_timer; }

private:
    void open(const QString &text);
    void showOpened(const OpenedInvoice &o);
    void selectSalesman(const OpenedInvoice &o);

    InvoiceEntryScreen &m_screen;
    InvoiceEditLogic m_logic;
    QTimer *m_timer = nullptr;
};

} // namespace cnorda
