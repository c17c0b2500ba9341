#pragma once

#include <QPoint>
#include <QWidget>
#include <functional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace cnorda {

class Database;
class ScreenHost;

// The login and main menu screen (PWRD): the login frame over a keyboard
// main menu of nine numbered items.
class MainMenuScreen : public QWidget
{
    Q_OBJECT
public:
    MainMenuScreen(const Database &db, ScreenHost &host, QWidget *parent = nullptr);

    // Login frame shown (key boxes off) or hidden (key boxes on).
    void setLoginShown(bool shown);
    bool loginShown() const;
    // "Welcome !": shown once the user is in (after the login, or at start
    // when no login password is used).
    void showWelcome();
    bool welcomeShown() const;

    // "&OK" of the login frame; true when the password was right.
    bool login();
    // "C&hange" of the change state; true when the password was changed.
    bool changePassword();
    void startChange();
    void cancelChange();

    // Opens main menu item choice + 1 (0..8), then closes the screen.
    void openChoice(int choice);
    // The digit keys of the main menu.
    void menuKey(int key);

    // Ends the program (replaced in tests).
    void setQuit(std::function<void()> quit) { m_quit = std::move(quit); }

signals:
    void loggedIn();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void keyboardExit();
    void mouseExit();
    void loadPicture();
    void closeScreen();
    void highlight(int item, bool on);
    void pointerAt(int item, const QPoint &global);

    const Database &m_db;
    ScreenHost &m_host;
    std::function<void()> m_quit;
    QFrame *m_login = nullptr, *m_menu = nullptr;
    QLineEdit *m_password = nullptr, *m_old = nullptr, *m_new = nullptr, *m_again = nullptr;
    QPushButton *m_ok = nullptr, *m_cancel = nullptr, *m_changeButton = nullptr;
    QPushButton *m_change = nullptr, *m_changeCancel = nullptr;
    QCheckBox *m_noPassword = nullptr;
    QWidget *m_loginState = nullptr, *m_changeState = nullptr;
    QLabel *m_welcome = nullptr, *m_picture = nullptr;
    QList<QLabel *> m_items;
    QList<QLineEdit *> m_keys;
    QPoint m_pointer; // where the pointer was last seen by the program
};

} // namespace cnorda
