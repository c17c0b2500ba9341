#pragma once

#include "core/DbError.h"
#include "core/Locks.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>

class QAction;
class QMenu;
class QToolBar;

namespace cnorda {

class MainWindow;

// Builds the main window's menu tree and toolbar and carries out their
// items: routes into screens, the Security menu's locks and passwords, and
// the few items that act by themselves.
class MenuBuilder : public QObject
{
    Q_OBJECT
public:
    explicit MenuBuilder(MainWindow &window);

    // The action of a menu item or toolbar button by its name.
    QAction *action(const QString &name) const { return m_actions.value(name); }
    QMenu *topMenu(const QString &name) const { return m_topMenus.value(name); }
    QToolBar *toolBar() const { return m_toolBar; }

    // all: the menus and the toolbar; changing: the five menus and the toolbar
    // that change data (off on a closed period's copy). Every item of a menu
    // that is off is off too, so its shortcut does nothing either. Both are
    // off until the main window's load decides.
    void setTopMenusEnabled(bool all, bool changing);
    // The check marks of the locks follow their rows.
    void refreshLockMarks();
    // Items whose screen is not available yet stay visible but disabled;
    // the others follow their menu.
    void refreshAvailability();

    // The Security menu's "Disable" of the login password.
    void disableLoginPassword();

private:
    QMenu *menu(const char *name, const QString &caption);
    QAction *item(QMenu *menu, const QString &caption, const char *shortcut, const char *name,
                  std::function<void()> handler);
    QAction *routeItem(QMenu *menu, const QString &caption, const char *shortcut, const char *name);
    void buildOpen();
    void buildAdd();
    void buildReport();
    void buildDistribution();
    void buildSecurity();
    void buildColor();
    void buildAbout();
    void buildData();
    void buildToolBar();
    void lockItems(QMenu *parent, const QString &caption, Locks::Section section, const char *enableName,
                   const char *disableName, bool ampersand);
    void showAbout();
    void startCalculator();
    bool available(const QString &name) const;
    // Tells the user why a settings row could not be written.
    void reportWriteFailure(const DbError &e) const;

    MainWindow &m_window;
    QHash<QString, QAction *> m_actions;
    QHash<QString, QMenu *> m_topMenus;
    QHash<QString, QString> m_routeOfAction;
    QList<QPair<Locks::Section, QPair<QAction *, QAction *>>> m_lockActions;
    // The actions of the menus that change data (and of the toolbar).
    QSet<QAction *> m_changingActions;
    bool m_buildingChanging = false; // the menu being built changes data
    bool m_allOn = false, m_changingOn = false;
    QAction *m_loginEnable = nullptr, *m_loginDisable = nullptr, *m_optionsAction = nullptr;
    QToolBar *m_toolBar = nullptr;
};

} // namespace cnorda
