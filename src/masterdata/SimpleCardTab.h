#pragma once

#include "SimpleCards.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace cnorda {

class CardListModel;

// One of the company, supplier and area tabs of the "Addition Card": the
// entry frame (code, name, a supplier's address, the buttons) and the
// "Search List" frame (search box and list).
class SimpleCardTab : public QWidget
{
    Q_OBJECT
public:
    SimpleCardTab(const Database &db, SimpleCards::Kind kind, QWidget *parent = nullptr);

    SimpleCards &cards() { return m_cards; }
    QLineEdit *codeBox() const { return m_code; }

    // Refills the list with every row (the search text stays in its box).
    void refillAll();
    // Refills the list with the rows the search text selects.
    void refillSearch();
    // Puts the next free code into the code box.
    void proposeNextCode();

    // The buttons.
    void addSave();
    void remove();
    void clear();
    void nextCode();
    void print();
    void replaceSuppliers();

signals:
    void closeRequested();
    // The rows of the table changed (areas: the customer tab's area combo
    // follows).
    void rowsChanged();
    // ">>>>" replaced the suppliers.
    void suppliersReplaced();

private:
    void lookUp();
    void takeListRow(int row);
    void fill(const QList<QVariant> &values);
    bool byName() const;

    const Database &m_db;
    SimpleCards m_cards;
    QLineEdit *m_code = nullptr, *m_name = nullptr, *m_address = nullptr, *m_search = nullptr;
    QPushButton *m_save = nullptr, *m_clear = nullptr;
    QRadioButton *m_byName = nullptr;
    QTableView *m_list = nullptr;
    CardListModel *m_model = nullptr;
};

} // namespace cnorda
