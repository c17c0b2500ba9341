#pragma once

#include "ItemCard.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace cnorda {

class Database;
class ItemPickPanel;

// The first tab of the item master editor ("ITE&M CHANGE"): the item card.
// Enter in the code box finds the item (several matches open the pick
// list); "&Save To Data Base" writes the card back; "Cle&ar" empties it.
class ItemCardPanel : public QWidget
{
    Q_OBJECT
public:
    explicit ItemCardPanel(const Database &db, QWidget *parent = nullptr);

    // The boxes as the card holds them.
    ItemCardData data() const;
    // The code of the item the card was last filled from ("" after Clear).
    QString loadedCode() const { return m_loadedCode; }
    ItemPickPanel *pickPanel() const { return m_pick; }

    // Puts the code into the code box and finds it as Enter does.
    void findCode(const QString &code);
    // Enter in the code box.
    void find();
    // "&Save To Data Base".
    void save();
    // "Cle&ar".
    void clear();
    void focusFirst();

private:
    QLineEdit *box(const char *name, const QString &caption, int row, int column);
    void fill(const ItemCardData &card);
    void take(const QString &code);
    bool boxKey(QLineEdit *box, int key);
    bool eventFilter(QObject *watched, QEvent *event) override;

    ItemCard m_card;
    QString m_loadedCode;
    QLineEdit *m_code = nullptr, *m_name = nullptr, *m_stock = nullptr, *m_retail = nullptr,
              *m_compDisc = nullptr, *m_trade = nullptr, *m_disc = nullptr, *m_bonusPrice = nullptr,
              *m_cost = nullptr, *m_tax = nullptr, *m_salePrice = nullptr, *m_group = nullptr, *m_pack = nullptr;
    QComboBox *m_company = nullptr;
    QCheckBox *m_advTax = nullptr;
    QPushButton *m_save = nullptr, *m_clear = nullptr;
    ItemPickPanel *m_pick = nullptr;
    // Boxes that have taken their one decimal point in this visit.
    QHash<QLineEdit *, bool> m_pointTyped;
};

} // namespace cnorda
