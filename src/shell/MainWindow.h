#pragma once

#include "core/Startup.h"
#include "ui/ScreenHost.h"

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

namespace cnorda {

class StartupJob;

class Database;
class MainMenuScreen;
class MenuBuilder;
class OptionsScreen;

// The multiple-document main window (frmMD): menus, toolbar and the child
// screens. It holds window management only; the work lives in the screens.
class MainWindow : public QMainWindow, public ScreenHost
{
    Q_OBJECT
public:
    explicit MainWindow(const Database &db, QWidget *parent = nullptr);
    ~MainWindow() override;

    const Database &database() const { return m_db; }
    QMdiArea *mdiArea() const { return m_mdi; }

    // The main window's load: the start-up steps, the options screen (loaded
    // hidden, kept for the whole run), the menus off until the login, the
    // main menu screen and the caption. A step that fails does not stop the
    // others; at the end one message lists what failed and why. With a job
    // whose schema steps have run and succeeded on their own connection,
    // only the rest of the steps run here; the job's ledger check and stock
    // recount are taken over when done (countsDone), their failures met
    // again here and told then.
    void load(const StartupJob *job = nullptr);
    void countsDone(const StartupJob &job);

    // Shows a registered screen as a child window; nullptr when the key has
    // no screen.
    QWidget *openScreen(const QString &key, ShowMode mode = ShowMode::Show, const QVariantMap &args = {});
    // Shows a screen made by the caller the way openScreen shows its own.
    QWidget *showScreen(QWidget *screen, ShowMode mode) override;
    // The open child screen with that key (objectName), or nullptr.
    QWidget *findScreen(const QString &key) const;

    // Shows the options screen; maximised when asked.
    void showOptions(bool maximised = false);
    OptionsScreen *optionsScreen() const { return m_options; }

    // The main menu screen: loaded again when closed; with the login frame
    // shown or hidden.
    MainMenuScreen *showMainMenu(bool loginShown);
    MainMenuScreen *mainMenu() const;

    // Top menus and toolbar on or off (Tru / Fal), with every item and the
    // child windows' own menu and keys; after a login, the menus
    // that change data stay off in old-data mode.
    void setMenusEnabled(bool on);
    void enableMenusAfterLogin();
    // True until the first login (or the load without one): nothing of the
    // window acts and the login screen cannot be closed.
    bool waitingForLogin() const { return m_waitingForLogin; }

    void setDefaultPrinterCaption(const QString &printerName);

    // Runs a route of the menus, toolbar or main menu by its id.
    void runRoute(const QString &routeId);

    // ScreenHost
    bool openTarget(const ScreenTarget &target) override;
    void closeScreens(const QStringList &keys) override;
    void closeActiveChild() override;
    void showProfitPanels() override;
    void showYearReport() override;
    void refreshLocks() override;
    void showCopyingNotice(bool shown) override;
    void hideMainMenu() override;
    bool switchData(const std::function<bool()> &switchOver) override;

signals:
    // The user is in: after the login, or at the load when no login is
    // asked. Work that must wait for a user (the remote print poll) starts
    // here.
    void userIn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeCounts(const StartupJob &job, Startup::Result &r);
    bool m_countsPending = false;
    QMdiSubWindow *subWindowOf(const QString &key) const;
    // A child window's own menu (close, move, size) is off while the login
    // is awaited, and leaves Ctrl+W to the Open menu.
    void adopt(QMdiSubWindow *sub);
    void setWaitingForLogin(bool waiting);

    const Database &m_db;
    QMdiArea *m_mdi;
    MenuBuilder *m_menus = nullptr;
    OptionsScreen *m_options = nullptr;
    QMdiSubWindow *m_optionsWindow = nullptr;
    bool m_waitingForLogin = true;
};

} // namespace cnorda
