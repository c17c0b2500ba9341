#pragma once

#include "CustomerCards.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace cnorda {

class CardListModel;

// The customer tab of the "Addition Card": the card with its key map and
// the search list by name or by area.
class CustomerTab : public QWidget
{
    Q_OBJECT
public:
    explicit CustomerTab(const Database &db, QWidget *parent = nullptr);

    CustomerCards &cards() { return m_cards; }

    // The area combo's list, first area selected.
    void refillAreas();
    // The list in the chosen search mode with the search text.
    void refillList();
    void refillByName();
    void proposeNextCode();

    // The buttons.
    void save();
    void remove();
    void clear();
    void nextCode();
    void print();

    // The card as the boxes hold it.
    CustomerCard card() const;
    void showCard(const CustomerCard &card);

signals:
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void lookUp();
    void takeListRow(int row);
    void searchModeChosen();
    CustomerCards::SearchMode mode() const;

    const Database &m_db;
    CustomerCards m_cards;
    std::optional<qint64> m_shown;
    QLineEdit *m_code, *m_name, *m_address, *m_mobile, *m_cnic, *m_ntn, *m_licence, *m_search;
    QComboBox *m_type, *m_area;
    QCheckBox *m_filer;
    QPushButton *m_save, *m_clear;
    QRadioButton *m_byName, *m_orderByName;
    QTableView *m_list;
    CardListModel *m_model;
};

} // namespace cnorda
