#pragma once

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

namespace cnorda {

class Database;
class OptionsScreen;

// The multiple-document main window (frmMD): menus, toolbar and the child
// screens. It holds window management only; the work lives in the screens.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(const Database &db, QWidget *parent = nullptr);

    // The main window's load: the start-up steps, the options screen (loaded
    // hidden, kept for the whole run) and the caption.
    void load();
    // Shows the options screen; maximised when asked.
    void showOptions(bool maximised = false);
    OptionsScreen *optionsScreen() const { return m_options; }

    QMdiArea *mdiArea() const { return m_mdi; }
    // Shows a registered screen as a child window; nullptr when the key has
    // no screen.
    QWidget *openScreen(const QString &key);

    // "Cavrel Soft       V-x.y.z Def Printer : <name>"
    static QString captionFor(const QString &version, const QString &printerName);
    void setDefaultPrinterCaption(const QString &printerName);

private:
    const Database &m_db;
    QMdiArea *m_mdi;
    OptionsScreen *m_options = nullptr;
    QMdiSubWindow *m_optionsWindow = nullptr;
};

} // namespace cnorda
