#include "MainWindow.h"
#include "ScreenRegistry.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace cnorda {

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this))
{
    setObjectName(QStringLiteral("frmMD"));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(m_mdi);
    setDefaultPrinterCaption(QString());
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
    screen->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *sub = m_mdi->addSubWindow(screen);
    sub->show();
    return screen;
}

} // namespace cnorda
