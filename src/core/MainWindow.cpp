/*
 * Hosts the child screens in an MDI area and keeps the window title in step with the default
 * printer. The constructor builds only the empty frame; load() must follow before showOptions()
 * has anything to show. openScreen() creates other screens from their registry key on demand.
 */
#include "MainWindow.h"
#include "OptionsScreen.h"
#include "ScreenRegistry.h"
#include "Settings.h"
#include "Startup.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace cnorda {

// Only a reference to db is kept, so the database must outlive the window.
MainWindow::MainWindow(const Database &db, QWidget *parent)
    : QMainWindow(parent), m_db(db), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMD"));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    // The printer name is filled in by load(), once start-up has run.
    setDefaultPrinterCaption(QString());
}

// Meant for one call: another would run start-up again and build a second options screen.
void MainWindow::load()
{
    Startup::run(m_db);
    m_options = new OptionsScreen(m_db);
    m_optionsWindow = m_mdi->addSubWindow(m_options);
    m_optionsWindow->hide();
    setDefaultPrinterCaption(Settings::live().shared.queuePrinterName);
}

void MainWindow::showOptions(bool maximised)
{
    if (!m_optionsWindow)
        return;
    // The screen is shown as well as its frame, since a child hidden by itself stays hidden when
    // its parent is shown.
    m_options->show();
    if (maximised)
        m_optionsWindow->showMaximized();
    else
        m_optionsWindow->show();
    m_mdi->setActiveSubWindow(m_optionsWindow);
}

QString MainWindow::captionFor(const QString &version, const QString &printerName)
{
    return QStringLiteral("Cavrel Soft       V-") + version
         + QStringLiteral(" Def Printer : ") + printerName;
}

void MainWindow::setDefaultPrinterCaption(const QString &printerName)
{
    setWindowTitle(captionFor(QCoreApplication::applicationVersion(), printerName));
}

QWidget *MainWindow::openScreen(const QString &key)
{
    QWidget *screen = ScreenRegistry::instance().create(key);
    if (!screen)
        return nullptr;
    // A closed screen is deleted, so the returned pointer must not be used after that.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(screen);
    sub->show();
    return screen;
}

} // namespace cnorda
