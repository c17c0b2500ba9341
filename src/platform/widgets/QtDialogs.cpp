/*
 * Shows messages, questions and input prompts as modal Qt boxes; each call blocks until the user
 * closes the box. One shared instance is registered by install(), and the boxes open over the
 * window that owner() gives at that moment. A cancelled prompt comes back as no value, which keeps
 * it apart from an empty text or a zero.
 */
#include "QtDialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace cnorda {

void QtDialogs::install()
{
    // Static because its address is handed on and must stay valid after this returns; a second
    // call registers the same object.
    static QtDialogs qtDialogs;
    Dialogs::setDefault(&qtDialogs);
}

namespace {
// Turns null by itself when the window is destroyed, so owner() then falls back to the active
// window.
QPointer<QWidget> g_owner;

QMessageBox::Icon toQt(Dialogs::Icon icon)
{
    switch (icon) {
    case Dialogs::Icon::Information: return QMessageBox::Information;
    case Dialogs::Icon::Warning: return QMessageBox::Warning;
    case Dialogs::Icon::Critical: return QMessageBox::Critical;
    case Dialogs::Icon::Question: return QMessageBox::Question;
    case Dialogs::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The window manager writes the title in the box's frame, beside its own
// buttons, and cuts it short with dots when the box is narrower: the box is
// made wide enough for its whole title.
void fitTitle(QMessageBox &box)
{
    // Measured in bold, the wider case, as the frame's real title font is not known here. A title
    // 300 pixels wide asks for 440. The title must already be set.
    QFont bold = box.font();
    bold.setBold(true);
    const int width = QFontMetrics(bold).horizontalAdvance(box.windowTitle()) + QtDialogs::kTitleFrameAllowance;
    // An empty row across all columns holds the box open at that width; the layout owns the
    // spacer. Without a grid layout the box keeps its usual width.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                      grid->columnCount());
}
} // namespace

void QtDialogs::setOwner(QWidget *owner) { g_owner = owner; }

QWidget *QtDialogs::owner()
{
    if (g_owner)
        return g_owner;
    return QApplication::activeWindow();
}

void QtDialogs::message(const QString &text, const QString &title, Icon icon)
{
    QMessageBox box(toQt(icon), title, text, QMessageBox::Ok, owner());
    fitTitle(box);
    box.exec();
}

bool QtDialogs::question(const QString &text, const QString &title, bool defaultYes)
{
    QMessageBox box(QMessageBox::Question, title, text,
                    QMessageBox::Yes | QMessageBox::No, owner());
    box.setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    fitTitle(box);
    // Escape or closing the box counts as No, whichever button is the default.
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> QtDialogs::input(const QString &prompt, const QString &title,
                                        const QString &initial, bool password)
{
    bool ok = false;
    // For a password the initial text is dropped, so the field starts empty.
    const QString v = QInputDialog::getText(owner(), title, prompt,
                                            password ? QLineEdit::Password : QLineEdit::Normal,
                                            password ? QString() : initial, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<double> QtDialogs::number(const QString &prompt, const QString &title,
                                        double initial, int decimals)
{
    bool ok = false;
    // An initial value outside the range is moved to its nearer end.
    const double v = QInputDialog::getDouble(owner(), title, prompt, initial,
                                             -1e12, 1e12, decimals, &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace cnorda
