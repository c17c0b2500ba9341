#pragma once

#include <QVariantMap>
#include <QWidget>

class QTabWidget;

namespace cnorda {

class CustomerTab;
class Database;
class SimpleCardTab;

// The "Addition Card" screen: companies, suppliers, areas and customers on
// the four tabs of SST (0 to 3).
// Registered as FrmAdd.
class AdditionCardScreen : public QWidget
{
    Q_OBJECT
public:
    AdditionCardScreen(const Database &db, int tab = 0, QWidget *parent = nullptr);

    QTabWidget *tabs() const { return m_tabs; }
    SimpleCardTab *companyTab() const { return m_company; }
    SimpleCardTab *supplierTab() const { return m_supplier; }
    SimpleCardTab *areaTab() const { return m_area; }
    CustomerTab *customerTab() const { return m_customer; }

    // "Close" on any tab closes the whole screen.
    void closeScreen();
    // Arguments of a menu route ({"tab": 0..3}) for a screen already open.
    Q_INVOKABLE void applyArgs(const QVariantMap &args);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QTabWidget *m_tabs;
    SimpleCardTab *m_company, *m_supplier, *m_area;
    CustomerTab *m_customer;
};

} // namespace cnorda
