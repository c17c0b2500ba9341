/*
 * Builds the menus and tool bar of the main window and decides which of their items may act. Each
 * item and button is an action kept by object name in m_actions; m_routeOfAction notes the route
 * or registry command behind it, and m_changingActions holds those that go off in old-data mode.
 * setTopMenusEnabled() stores the two switches m_allOn and m_changingOn, and refreshAvailability()
 * joins them with available() for every action, again whenever a top menu opens. The check marks
 * of the locks are not remembered here: refreshLockMarks() reads them from the database after each
 * attempt to change one.
 */
#include "MenuBuilder.h"
#include "AdminPasswordDialog.h"
#include "MainWindow.h"
#include "MainWindowControls.h"
#include "core/Database.h"
#include "core/Passwords.h"
#include "core/Recompute.h"
#include "core/Session.h"
#include "core/SchemaUpgrade.h"
#include "core/Settings.h"
#include "ui/Calculator.h"
#include "ui/GateDialog.h"
#include "ui/Routes.h"
#include "ui/ScreenRegistry.h"

#include "platform/Dialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace cnorda {

namespace MW = MainWindowControls;

// The order of the build calls is the order on the menu bar. The tool bar must exist before
// setTopMenusEnabled(), which switches it, and the top menus before the loop that connects them.
MenuBuilder::MenuBuilder(MainWindow &window) : QObject(&window), m_window(window)
{
    buildOpen();
    buildAdd();
    buildReport();
    buildDistribution();
    buildSecurity();
    m_optionsAction = m_window.menuBar()->addAction(QStringLiteral("O&ptions"));
    m_optionsAction->setObjectName(QLatin1String(MW::options));
    // This action sits on the menu bar itself and does not come from item(), so it is entered by
    // hand in both collections; otherwise refreshAvailability() would never switch it.
    m_changingActions.insert(m_optionsAction);
    m_actions.insert(m_optionsAction->objectName(), m_optionsAction);
    connect(m_optionsAction, &QAction::triggered, this, [this] { m_window.showOptions(false); });
    buildColor();
    buildAbout();
    buildData();
    buildToolBar();
    for (QMenu *m : m_topMenus)
        connect(m, &QMenu::aboutToShow, this, [this] {
            // Worked out anew at each opening, because the options, the locks and the backup
            // folder can have changed since the last one.
            refreshAvailability();
            refreshLockMarks();
        });
    setTopMenusEnabled(false, false);
}

// Starts a top menu and sets m_buildingChanging for the items that follow: true after "mnuAdd",
// false after "mnuRep". Submenus are made with addMenu() directly and do not come through here, so
// their items count with the top menu they hang under.
QMenu *MenuBuilder::menu(const char *name, const QString &caption)
{
    QMenu *m = m_window.menuBar()->addMenu(caption);
    m->setObjectName(QString::fromLatin1(name));
    m_topMenus.insert(m->objectName(), m);
    // Every item added from here on, until the next top menu, is of this one.
    m_buildingChanging = QStringList{QLatin1String(MW::addMenu), QLatin1String(MW::distMenu),
                                     QLatin1String(MW::colourMenu), QLatin1String(MW::dataMenu)}
                             .contains(m->objectName());
    return m;
}

// The name is the key of the action in m_actions, so it must be unique among menu items and tool
// bar buttons; a second use would replace the first entry and leave that action out of
// refreshAvailability(). Shortcut and handler may both be null.
QAction *MenuBuilder::item(QMenu *menu, const QString &caption, const char *shortcut, const char *name,
                           std::function<void()> handler)
{
    QAction *a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (shortcut)
        a->setShortcut(QKeySequence(QString::fromLatin1(shortcut)));
    if (handler)
        connect(a, &QAction::triggered, this, std::move(handler));
    m_actions.insert(a->objectName(), a);
    if (m_buildingChanging)
        m_changingActions.insert(a);
    return a;
}

// For items whose object name is also their route id, so the map entry points from the id to
// itself. The id is copied into the handler, which runs long after this call has returned.
QAction *MenuBuilder::routeItem(QMenu *menu, const QString &caption, const char *shortcut, const char *name)
{
    const QString id = QString::fromLatin1(name);
    QAction *a = item(menu, caption, shortcut, name, [this, id] { m_window.runRoute(id); });
    m_routeOfAction.insert(id, id);
    return a;
}

void MenuBuilder::buildOpen()
{
    QMenu *m = menu(MW::openMenu, QStringLiteral("&Open"));
    routeItem(m, QStringLiteral("Business Point Information"), "Ctrl+J", "TrdMK");
    routeItem(m, QStringLiteral("SMS API Settings"), nullptr, "mnuAPI");
    item(m, QStringLiteral("Mian Password"), nullptr, MW::mainPassword, [this] { m_window.showMainMenu(true); });
    item(m, QStringLiteral("Administrator"), nullptr, "Adm", [this] {
        AdminPasswordDialog dialog(&m_window);
        dialog.exec();
    });
    // Runs a registry command without an entry in m_routeOfAction, which is why available() checks
    // this name separately.
    item(m, QStringLiteral("Change Default Printer"), "F6", "mnuChDef", [this] {
        ScreenRegistry::instance().runCommand(QStringLiteral("mnuChDef"), &m_window);
    });
    routeItem(m, QStringLiteral("Daily Sale Report (Short)"), nullptr, "DSRep");
    m->addSeparator();
    routeItem(m, QStringLiteral("Cash Transactions"), nullptr, "CashTr");
    routeItem(m, QStringLiteral("Salesman"), nullptr, "AddSaleman");
    routeItem(m, QStringLiteral("Cha&nge Stock"), "Ctrl+S", "itemEntry");
    routeItem(m, QStringLiteral("Purchase View"), "Ctrl+A", "Stccard");
    routeItem(m, QStringLiteral("Sale Invoice &View"), "Ctrl+W", "InvoiveView");
    routeItem(m, QStringLiteral("Led&ger"), "Ctrl+G", MW::ledger);
    // Closes the screens on the list first, then shows the main menu with the login frame hidden,
    // where "Mian Password" above shows it.
    item(m, QStringLiteral("&Main Menue"), "Ctrl+M", "Menue", [this] {
        m_window.closeScreens(closeFormsList());
        m_window.showMainMenu(false);
    });
    routeItem(m, QStringLiteral("Bank Ledger"), "Ctrl+N", MW::bankLedger);
    m->addSeparator();
    routeItem(m, QStringLiteral("Daily Sale &Report"), "Ctrl+R", "Daily");
    routeItem(m, QStringLiteral("Accout Receivable"), "Ctrl+B", MW::receivable);
    routeItem(m, QStringLiteral("Account Payable"), "Ctrl+L", "mnuAccpay");
    routeItem(m, QStringLiteral("Balance Sheet"), nullptr, "mnuBalSht");
    m->addSeparator();
    routeItem(m, QStringLiteral("Barcode Printing"), nullptr, "mnuBarcode");
    routeItem(m, QStringLiteral("Purchase Order"), nullptr, "Listmak");
    item(m, QStringLiteral("Options"), nullptr, "mnuOptions", [this] { m_window.showOptions(true); });
    m->addSeparator();
    item(m, QStringLiteral("&Calculator"), "Ctrl+T", "calc", [this] { startCalculator(); });
    item(m, QStringLiteral("&Exit"), "Ctrl+X", "Ext", [] { QApplication::quit(); });
}

void MenuBuilder::buildAdd()
{
    QMenu *m = menu(MW::addMenu, QStringLiteral("&Add"));
    routeItem(m, QStringLiteral("Company"), nullptr, MW::addCompany);
    routeItem(m, QStringLiteral("&Supplier"), nullptr, "Addparty");
    routeItem(m, QStringLiteral("Stock Purchase"), "Ctrl+K", MW::stockPurchase);
    routeItem(m, QStringLiteral("Area"), nullptr, "mnuArea");
    routeItem(m, QStringLiteral("Custom&er"), "Ctrl+H", MW::addCustomer);
    routeItem(m, QStringLiteral("&Expenses"), nullptr, "AdExp");
}

void MenuBuilder::buildReport()
{
    QMenu *m = menu(MW::reportMenu, QStringLiteral("&Report"));
    routeItem(m, QStringLiteral("Sale Reports"), nullptr, "mnusalerep");
    routeItem(m, QStringLiteral("Purchase Report"), nullptr, "mnuPurch");
    m->addSeparator();
    routeItem(m, QStringLiteral("Daily Sale"), nullptr, "mnuDailySale");
    routeItem(m, QStringLiteral("Company &Wise Report"), nullptr, "CompRep");
    routeItem(m, QStringLiteral("To Excell (Cstock)"), nullptr, "mnuCstock");
    routeItem(m, QStringLiteral("&Customer Details"), "Ctrl+D", "Cst");
    routeItem(m, QStringLiteral("&Area wise Customers"), nullptr, "AreaCustomer");
    routeItem(m, QStringLiteral("Customer Statement"), nullptr, "CustDet");
    routeItem(m, QStringLiteral("Supplier Statement"), nullptr, "mnuParty");
    routeItem(m, QStringLiteral("Company List"), nullptr, "CompLst");
    m->addSeparator();
    routeItem(m, QStringLiteral("&Short Listed"), "Ctrl+Z", "ShortList");
    routeItem(m, QStringLiteral("Stock &Amount Details"), "Ctrl+U", "Stk");
    routeItem(m, QStringLiteral("To Excell (Stock)"), nullptr, "mnuStockEx");
    routeItem(m, QStringLiteral("&Total Stock"), "Ctrl+O", "TotStock");
    m->addSeparator();
    QMenu *summary = m->addMenu(QStringLiteral("Stock Summary"));
    routeItem(summary, QStringLiteral("Company Wise General"), nullptr, "AllStck");
    routeItem(summary, QStringLiteral("Company Wise Stock"), nullptr, "mnuCompStock");
    m->addSeparator();
    item(m, QStringLiteral("Stock &Before Today"), "Ctrl+F", MW::stockBeforeToday, nullptr);
    // Made with item() and not routeItem(), because the month summary has to be brought up to date
    // before the report opens.
    QAction *year = item(m, QStringLiteral("&Year Report"), nullptr, MW::yearReport, [this] {
        try {
            Recompute::updYearRep(m_window.database());
        } catch (const DbError &e) {
            // The report still shows, with the month rows as they were.
            dialogs().message(QStringLiteral("The month summary could not be brought up to date; the report shows "
                                             "the figures stored before.\n%1")
                                  .arg(e.message()),
                              QStringLiteral("Year Report"), Dialogs::Icon::Warning);
        }
        m_window.runRoute(QStringLiteral("YearRepo"));
    });
    // routeItem() would have made this entry. Without it available() would take the item for one
    // that acts by itself and leave it on even if its route had no screen.
    m_routeOfAction.insert(year->objectName(), year->objectName());
    routeItem(m, QStringLiteral("Cl&osing Report"), nullptr, MW::closingReport);
    m->addSeparator();
    routeItem(m, QStringLiteral("&Supplier Accounts Details"), nullptr, "payable");
}

void MenuBuilder::buildDistribution()
{
    QMenu *m = menu(MW::distMenu, QStringLiteral("&Distribution"));
    // Pairs of caption and route id, in menu order; the pair of nulls stands for a separator.
    const QList<QPair<const char *, const char *>> items = {
        {"Sale Summary", "salSum"}, {"Customer Company Sale", "cusComsal"},
        {"Discount Claim Report", "DisClmRep"}, {"Bonus Claim", "mnuBonCl"},
        {"Customer Based Sale Report", "mnuCustBased"}, {"TP Claim (Cut Rate Claim)", "mnuTPC"},
        {"Areawise Sale Detail", "ArSaldet"}, {"Unit Wise Company Sale", "UntComSal"},
        {"Salesman Invoices", "mnuSMInv"}, {"Sale Stock", "SalStk"},
        {"Sale and Return Details", "mnuSaleRET"}, {"DRS Reports + SAS Report", "mnuGenComp"},
        {"Expiry Report", "mnuExpiry"}, {"Supplier Stock Position", "mnuSupll"},
        {"Sale of a Party", "mnuPartSal"}, {"Stock Invoice Summary", "StkInvSum"},
        {"Continuous Invoices List", "conInvList"}, {"Invoices Summary", "invSumr"},
        {"Customer Recovery Slip", "custRecSl"}, {"DateWsie Sale Report", "DatSalRep"},
        {"Customer of a company", "custComp"}, {"Yearly Sale Summary", "YrSalSum"},
        {"Today's Area Invoice", "TodArInv"}, {nullptr, nullptr},
        {"Area Wise Due Amounts", "ArDuAmt"}, {"Area Wise Debiter List", "ArDebLst"},
        {"AreaWise Recovery Slips", "areRecSlip"}};
    for (const auto &i : items) {
        if (!i.first)
            m->addSeparator();
        else
            routeItem(m, QString::fromLatin1(i.first), nullptr, i.second);
    }
}

// Adds an Enable and Disable pair for one section. Turning the lock on is written straight away,
// while turning it off goes through the gate dialog with the section's letter. The click moves the
// check mark before the outcome is known, so both handlers end with refreshLockMarks(), which sets
// the marks to what the database holds.
void MenuBuilder::lockItems(QMenu *parent, const QString &caption, Locks::Section section, const char *enableName,
                            const char *disableName, bool ampersand)
{
    QMenu *sub = parent->addMenu(caption);
    auto *group = new QActionGroup(sub);
    QAction *on = item(sub, ampersand ? QStringLiteral("&Enable") : QStringLiteral("Enable"), nullptr, enableName,
                       [this, section] {
                           try {
                               Locks::setLocked(m_window.database(), section, true);
                           } catch (const DbError &e) {
                               reportWriteFailure(e);
                           }
                           refreshLockMarks();
                       });
    QAction *off = item(sub, ampersand ? QStringLiteral("&Disable") : QStringLiteral("Disable"), nullptr, disableName,
                        [this, section] {
                            // The outcome is not taken from this call; the marks are read again
                            // from the database, so a refused or cancelled request shows the lock
                            // as still on.
                            GateDialog::ask(m_window, QString(Locks::letterOf(section)), QStringLiteral(" "), &m_window);
                            refreshLockMarks();
                        });
    for (QAction *a : {on, off}) {
        a->setCheckable(true);
        // An action group is exclusive by default, so checking one of the pair unchecks the other.
        group->addAction(a);
    }
    // The order matters: refreshLockMarks() takes the first action as the lock on and the second
    // as the lock off.
    m_lockActions.append({section, {on, off}});
}

// This menu is not among those that change data, so its items stay usable in old-data mode. The
// login pair is built by hand, because it has a setting of its own and is no Locks::Section; the
// other pairs come from lockItems().
void MenuBuilder::buildSecurity()
{
    using S = Locks::Section;
    QMenu *m = menu(MW::securityMenu, QStringLiteral("&Security"));
    QMenu *main = m->addMenu(QStringLiteral("&Main Password"));
    auto *group = new QActionGroup(main);
    // Kept in a member, as is its partner, since refreshLockMarks() sets this pair apart from
    // those in m_lockActions.
    m_loginEnable = item(main, QStringLiteral("&Enable"), nullptr, MW::loginEnable, [this] {
        try {
            Locks::setLoginInUse(m_window.database(), true);
        } catch (const DbError &e) {
            reportWriteFailure(e);
        }
        refreshLockMarks();
    });
    m_loginDisable = item(main, QStringLiteral("&Disable"), nullptr, MW::loginDisable, [this] { disableLoginPassword(); });
    for (QAction *a : {m_loginEnable, m_loginDisable}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    m->addSeparator();
    lockItems(m, QStringLiteral("Stock Addition"), S::StockAddition, "EnbleEnternal", "DisableEnternal", true);
    lockItems(m, QStringLiteral("Add Stock View"), S::AddStockView, "ADStVw1", "AdStVw2", false);
    lockItems(m, QStringLiteral("Stock Changes"), S::StockChanges, "StCh1", "stch2", false);
    lockItems(m, QStringLiteral("Invoice View"), S::InvoiceView, "InvVw1", "InvVw2", false);
    m->addSeparator();
    lockItems(m, QStringLiteral("Daily Sale"), S::DailySale, "DlS1", "DLS2", false);
    lockItems(m, QStringLiteral("Cash Transaction"), S::CashTransaction, "CshTr1", "CshTr2", false);
    lockItems(m, QStringLiteral("Credit Debit Section"), S::CreditDebit, "Crd1", "crd2", false);
    lockItems(m, QStringLiteral("Bank Statement"), S::BankStatement, "Bnk1", "Bnk2", false);
    lockItems(m, QStringLiteral("Ledger"), S::Ledger, MW::ledgerLocked, MW::ledgerOpen, false);
    lockItems(m, QStringLiteral("Addition Section"), S::AdditionSection, "addn1", "Addn2", false);
    m->addSeparator();
    lockItems(m, QStringLiteral("Sale Report"), S::SaleReport, "Salrp1", "salrp2", false);
    lockItems(m, QStringLiteral("Year Report"), S::YearReport, "YrRp1", "Yrrp2", false);
}

// Turns the login off once the typed password matches. Every way out refreshes the marks before
// its message, because the click has already moved the check mark to Disable, and behind the
// message it would show a state that was not stored.
void MenuBuilder::disableLoginPassword()
{
    const auto typed = dialogs().input(QStringLiteral("Enter Password please"), QStringLiteral("Old Password"),
                                       QString(), true);
    if (Passwords::loginMatches(typed.value_or(QString()))) {
        try {
            Locks::setLoginInUse(m_window.database(), false);
        } catch (const DbError &e) {
            // The login stays on: say so rather than "Disabled".
            refreshLockMarks();
            reportWriteFailure(e);
            return;
        }
        refreshLockMarks();
        dialogs().message(QStringLiteral("Passward Disabled"), QStringLiteral("Password Disabled"),
                          Dialogs::Icon::Information);
    } else {
        refreshLockMarks();
        dialogs().message(QStringLiteral("Invalid Passward. Can not Disable"), QStringLiteral("Invalid Password"),
                          Dialogs::Icon::Information);
    }
}

void MenuBuilder::buildColor()
{
    // The sixteen colour choices are commands of the screen registry.
    QMenu *m = menu(MW::colourMenu, QStringLiteral("&Color"));
    // Each submenu caption comes with its four pairs of caption and command key. The key is also
    // the object name of the action.
    const QList<QPair<const char *, QList<QPair<const char *, const char *>>>> subs = {
        {"Sale Invoice", {{"Main  Background", "NewColor"}, {"Grid  Background", "InvChartBack"},
                          {"Grid Text", "InvTextClr"}, {"Grid Line", "InvLnCol"}}},
        {"Sale Invoice &View", {{"Main Background", "InvShowBack"}, {"Grid Backgound", "MainBack"},
                                {"Grid Text", "ShTxtColr"}, {"Grid Line", "ShLnColr"}}},
        {"Stock &Purchase", {{"Main Background", "Stkbackclr"}, {"Grid  Background", "EntryForm"},
                             {"Grid Text", "TxtColr"}, {"Grid Line", "Lilncol"}}},
        {"Purchase View", {{"Main Background", "STCardBack"}, {"Grid  Background", "StcardListBack"},
                           {"Grid  Text", "StcardTextCol"}, {"Grid Line", "StcardLn"}}}};
    for (const auto &s : subs) {
        // Puts the separator in front of the third submenu, between the two for sale invoices and
        // the two for purchases. The test is on the caption, so a changed caption in the table has
        // to be changed here too.
        if (qstrcmp(s.first, "Stock &Purchase") == 0)
            m->addSeparator();
        QMenu *sub = m->addMenu(QString::fromLatin1(s.first));
        for (const auto &i : s.second) {
            const QString key = QString::fromLatin1(i.second);
            QAction *a = item(sub, QString::fromLatin1(i.first), nullptr, i.second, [this, key] {
                ScreenRegistry::instance().runCommand(key, &m_window);
            });
            // The prefix tells available() to look for a registry command and not a route:
            // "NewColor" is stored as "command:NewColor".
            m_routeOfAction.insert(key, QStringLiteral("command:") + key);
            Q_UNUSED(a);
        }
    }
}

void MenuBuilder::buildAbout()
{
    QMenu *m = menu("mnuAbout", QStringLiteral("&About"));
    item(m, QStringLiteral("&Designer Inf"), "Ctrl+F1", "Desg", [this] { showAbout(); });
}

void MenuBuilder::showAbout()
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("frmSplash"));
    auto *v = new QVBoxLayout(box);
    auto *label = new QLabel(QStringLiteral("Product  Version : ") + QCoreApplication::applicationVersion(), box);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    auto *close = new QPushButton(QStringLiteral("Close"), box);
    close->setObjectName(QStringLiteral("Command1"));
    v->addStretch();
    v->addWidget(label);
    v->addWidget(close, 0, Qt::AlignCenter);
    v->addStretch();
    // Closes a copy left open from before. The new box bears the same name but is not yet in the
    // workspace, so it is not found; after showScreen() this call would close it as well.
    m_window.closeScreens({QStringLiteral("frmSplash")});
    m_window.showScreen(box, ShowMode::Max);
    // The parent is looked up at the click, by which time it is the child window that showScreen()
    // put around the box. Closing that takes the frame away together with the box.
    connect(close, &QPushButton::clicked, box, [box] {
        if (box->parentWidget())
            box->parentWidget()->close();
    });
}

void MenuBuilder::buildData()
{
    QMenu *m = menu(MW::dataMenu, QStringLiteral("&Data"));
    routeItem(m, QStringLiteral("Edit Database"), nullptr, MW::editDatabase);
    routeItem(m, QStringLiteral("&DataBase Settings"), nullptr, MW::databaseSettings);
    item(m, QStringLiteral("Data Base Update"), nullptr, MW::databaseUpdate, [this] {
        // The update runs in this thread and holds up the window, hence the wait cursor. It is
        // taken back before the result is shown, so the message has the normal pointer.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const UpgradeResult result = SchemaUpgrade::runMenuUpdate(m_window.database());
        QApplication::restoreOverrideCursor();
        SchemaUpgrade::showMenuUpdateResult(result);
    });
    // The second value is the command key of the item. Null marks "Table View", the one entry in
    // this list that opens a route.
    for (const auto &i : QList<QPair<const char *, const char *>>{{"Table View", nullptr},
                                                                 {"Fix Stock Quantity", "mnuFixQty"},
                                                                 {"Dat Backup Location:", "CopyData"},
                                                                 {"Check Database for Errors", "mnuCheckData"}}) {
        if (!i.second) {
            routeItem(m, QString::fromLatin1(i.first), nullptr, MW::tableView);
            continue;
        }
        const QString key = QString::fromLatin1(i.second);
        item(m, QString::fromLatin1(i.first), nullptr, i.second,
             [this, key] { ScreenRegistry::instance().runCommand(key, &m_window); });
        // item() makes no entry of this kind, so the command is noted by hand; with it the item
        // stays off while the registry lacks that command.
        m_routeOfAction.insert(key, QStringLiteral("command:") + key);
    }
    m->addSeparator();
    routeItem(m, QStringLiteral("Data Import"), nullptr, MW::dataImport);
    routeItem(m, QStringLiteral("Closing"), nullptr, MW::closing);
}

void MenuBuilder::buildToolBar()
{
    m_toolBar = m_window.addToolBar(QLatin1String(MW::toolBar));
    m_toolBar->setObjectName(QLatin1String(MW::toolBar));
    m_toolBar->setMovable(false);
    // Buttons go into the same m_actions as the menu items, so refreshAvailability() covers them
    // too. A button without an entry in m_routeOfAction, such as "Main", counts as available and
    // depends on the switches alone.
    auto button = [this](const QString &caption, const char *key, std::function<void()> handler) {
        QAction *a = m_toolBar->addAction(caption);
        a->setObjectName(QString::fromLatin1(key));
        if (handler)
            connect(a, &QAction::triggered, this, std::move(handler));
        m_actions.insert(a->objectName(), a);
        m_changingActions.insert(a); // off in old-data mode like the menus that change data
        return a;
    };
    // Here the object name and the route id can differ, unlike in routeItem(): button "8a" runs
    // "Stccard", the route of "Purchase View" in the Open menu. The map is keyed by the button's
    // name, because that is what available() is asked for.
    auto route = [this, &button](const QString &caption, const char *key, const char *routeId) {
        const QString id = QString::fromLatin1(routeId);
        button(caption, key, [this, id] { m_window.runRoute(id); });
        m_routeOfAction.insert(QString::fromLatin1(key), id);
    };
    button(QStringLiteral("Main"), MW::mainButton, [this] { m_window.showMainMenu(true); });
    button(QString(), "4a", nullptr);
    route(QStringLiteral("Invoice"), "5a", "5a");
    route(QStringLiteral("Inv View"), "6a", "InvoiveView");
    route(QStringLiteral("Ad Stk"), "7a", "Fresh");
    route(QStringLiteral("Stk View"), "8a", "Stccard");
    button(QString(), "9a", nullptr);
    route(QStringLiteral("Crd Dbt"), MW::creditDebitButton, "12c");
    route(QStringLiteral("Search"), MW::searchButton, "Legr");
    route(QStringLiteral("Cust"), "11a", "cust");
    route(QStringLiteral("D. Sale"), "12a", "12a");
    route(QStringLiteral("Bank"), "13a", "Bnk");
    route(QStringLiteral("Changes"), "14a", "itemEntry");
    route(QStringLiteral("Bar.C"), "16a", "mnuBarcode");
    // Ends the whole program, like "Exit" of the Open menu; the active child window alone is
    // closed by Ctrl+F4.
    button(QStringLiteral("Close"), "19a", [] { QApplication::quit(); });
}

// Stores the two switches and applies them to titles, tool bar and items. The second counts only
// with the first, so (false, true) turns everything off; (true, false), the old-data state, leaves
// Open, Report, Security and About on. The tool bar must already be built.
void MenuBuilder::setTopMenusEnabled(bool all, bool changing)
{
    m_allOn = all;
    m_changingOn = all && changing;
    for (const char *name : {MW::openMenu, MW::reportMenu, MW::securityMenu, "mnuAbout"})
        if (QMenu *m = m_topMenus.value(QString::fromLatin1(name)))
            m->menuAction()->setEnabled(m_allOn);
    for (const char *name : {MW::addMenu, MW::distMenu, MW::colourMenu, MW::dataMenu})
        if (QMenu *m = m_topMenus.value(QString::fromLatin1(name)))
            m->menuAction()->setEnabled(m_changingOn);
    m_toolBar->setEnabled(m_changingOn);
    // On a closed period's copy the Data menu keeps "Closing" only, the way
    // back to the present data; the reports of the running period are hidden.
    const bool old = Session::oldData();
    // Overrides the loop above for the Data title: in old-data mode with (true, false) it is false
    // || (true && true), so the menu opens, and refreshAvailability() leaves only "Closing"
    // enabled inside it.
    if (QMenu *data = m_topMenus.value(QLatin1String(MW::dataMenu)))
        data->menuAction()->setEnabled(m_changingOn || (m_allOn && old));
    // Set both ways, so the three items come back when the present data are open again. Hiding is
    // separate from enabling, which refreshAvailability() does.
    for (const char *name : {MW::yearReport, MW::closingReport, MW::stockBeforeToday})
        if (QAction *a = m_actions.value(QString::fromLatin1(name)))
            a->setVisible(!old);
    // The items themselves too: a shortcut of an item acts even while its
    // menu title is off.
    refreshAvailability();
}

// Sets the marks from the database. setChecked() does not emit triggered, the signal the handlers
// are connected to, so no lock is written and no password asked for from here.
void MenuBuilder::refreshLockMarks()
{
    const Database &db = m_window.database();
    for (const auto &l : m_lockActions) {
        const bool on = Locks::isLocked(db, l.first);
        l.second.first->setChecked(on);
        l.second.second->setChecked(!on);
    }
    const bool login = Locks::loginInUse(db);
    m_loginEnable->setChecked(login);
    m_loginDisable->setChecked(!login);
    const QString folder = Settings::live().shared.backupFolder;
    // The item's caption carries the current folder: with D:/Backup set it reads "Dat Backup
    // Location: D:/Backup", and with none it asks for one.
    if (QAction *copy = m_actions.value(QStringLiteral("CopyData")))
        copy->setText(folder.isEmpty() ? QStringLiteral("Dat Backup Location:   (Set Location Please....)")
                                       : QStringLiteral("Dat Backup Location: ") + folder);
}

// Tells whether something stands behind the name, whatever the switches say. The name is that of
// the action, and m_routeOfAction gives its route id or command; a name without an entry does its
// own work and is available.
bool MenuBuilder::available(const QString &name) const
{
    const ScreenRegistry &reg = ScreenRegistry::instance();
    if (name == QLatin1String("mnuChDef"))
        return reg.hasCommand(name);
    const auto route = m_routeOfAction.constFind(name);
    if (route == m_routeOfAction.constEnd())
        return true; // acts by itself
    // Cuts off the 8 characters of "command:", so "command:NewColor" is looked up as "NewColor".
    if (route->startsWith(QLatin1String("command:")))
        return reg.hasCommand(route->mid(8));
    if (const Route *r = Routes::find(*route)) {
        // The key is resolved as MainWindow::openTarget() resolves it and tried as a screen, then
        // as a command, so an item is on only when the registry has something for it under the
        // current options.
        const QString key = resolveScreenKey(r->target.key, Settings::live().options, m_window.database());
        return reg.has(key) || reg.hasCommand(key);
    }
    // A route id that Routes does not know keeps its item off.
    return false;
}

// An action is on when the switch of its group is on and available() agrees. After a login in
// old-data mode m_allOn is true and m_changingOn false: "Stccard" follows available(), "Fresh" is
// off. Disabling the action itself also silences its shortcut.
void MenuBuilder::refreshAvailability()
{
    for (auto it = m_actions.constBegin(); it != m_actions.constEnd(); ++it) {
        bool menuOn = m_changingActions.contains(it.value()) ? m_changingOn : m_allOn;
        // "Closing" belongs to the Data menu and so to the changing group, but it is the way back
        // from old data and must follow m_allOn there.
        if (it.key() == QLatin1String(MW::closing) && Session::oldData())
            menuOn = m_allOn;
        it.value()->setEnabled(menuOn && available(it.key()));
    }
}

// Shared by the handlers that write a lock or the login setting. They catch DbError themselves, as
// an exception must not leave a slot and pass through Qt's event loop.
void MenuBuilder::reportWriteFailure(const DbError &e) const
{
    dialogs().message(QStringLiteral("The setting could not be stored; it stays as it was.\n%1").arg(e.message()),
                      QStringLiteral("Security"), Dialogs::Icon::Critical);
}

void MenuBuilder::startCalculator()
{
    Calculator::start();
}

} // namespace cnorda
