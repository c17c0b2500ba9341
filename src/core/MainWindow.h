#pragma once

#include <QMainWindow>

class QMdiArea;

namespace cnorda {

// The multiple-document main window (frmMD): menus, toolbar and the child
// screens. It holds window management only; the work lives in the screens.
class MainWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    QMdiArea *mdiArea() const { return m_mdi; }
    // Shows a registered screen as a child window; nullptr when the key has
    // no screen.
    QWidget *openScreen(const QString &key);

    // "Cavrel Soft       V-x.y.z Def Printer : <name>"
    static QString captionFor(const QString &version, const QString &printerName);
    void setDefaultPrinterCaption(const QString &printerName);

private:
    QMdiArea *m_mdi;
};

} // namespace cnorda
