#pragma once

#include <QWidget>

class QPushButton;
class QTabWidget;

namespace cnorda {

class CodeChangePanel;
class Database;
class ItemCardPanel;
class StockListPanel;

// The item master editor "Stock CARD" (StockChng): the item card, the stock
// list and the code changes on three tabs, and "&Close".
class StockChngScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StockChngScreen(const Database &db, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    ItemCardPanel *card() const { return m_card; }
    StockListPanel *list() const { return m_list; }
    CodeChangePanel *codes() const { return m_codes; }

    // "Edit" of the stock list: the item on the card, the card's tab shown.
    void editOnCard(const QString &itemCode);

private:
    void tabChosen(int index);
    void closeScreen();

    QTabWidget *m_tabs = nullptr;
    ItemCardPanel *m_card = nullptr;
    StockListPanel *m_list = nullptr;
    CodeChangePanel *m_codes = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace cnorda
