#pragma once

#include "platform/Dialogs.h"

#include <QPointer>

class QWidget;

namespace cnorda {

// The real dialogs: QMessageBox and QInputDialog over the owner window.
class QtDialogs : public Dialogs
{
public:
    void message(const QString &text, const QString &title, Icon icon) override;
    bool question(const QString &text, const QString &title, bool defaultYes) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &initial, bool password) override;
    std::optional<double> number(const QString &prompt, const QString &title,
                                 double initial, int decimals) override;

    // Makes the real dialogs the program's default.
    static void install();

    // The window that owns the dialogs (the main window once it exists).
    static void setOwner(QWidget *owner);

    // What a window frame takes beside the title (its icon and buttons and
    // their spacing), in pixels: a message box is at least its title in
    // bold this much wider.
    static constexpr int kTitleFrameAllowance = 140;

private:
    static QWidget *owner();
};

} // namespace cnorda
