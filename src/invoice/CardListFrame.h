#pragma once

#include <QGroupBox>

class QListWidget;
class QPushButton;

namespace cnorda {

class InvoiceEntryScreen;

// "Load Card" of the invoice window: the list of saved purchase cards
// (Frame8) to mark, and "OK", which puts the marked cards' lines on the
// invoice in place of its lines (CardLoading).
class CardListFrame : public QGroupBox
{
    Q_OBJECT
public:
    explicit CardListFrame(InvoiceEntryScreen &screen);

    QListWidget *list() const { return m_list; }
    // "Load Card": the list filled afresh, the frame shown, the focus in
    // the list.
    void open();
    // "OK".
    void ok();
    // "Close" and Esc in the list: the list emptied, the frame hidden, the
    // focus back on the cursor's row.
    void closeFrame();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InvoiceEntryScreen &m_screen;
    QListWidget *m_list;
    QPushButton *m_ok, *m_close;
};

} // namespace cnorda
