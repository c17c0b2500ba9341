/*
 * Keeps unwanted text out of an input box by watching the box's events before it handles them.
 * Each way in (keys, paste, input method, drop, middle click) meets two tests: the filter judges
 * the characters alone, then the optional check judges the whole text as it would become and
 * explains a refusal in a message. The event handlers return true to swallow an event and false to
 * let the box have it. The installer is a child of its box, which is how of() finds it again and
 * why it is destroyed along with it.
 */
#include "KeyFilterInstaller.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QWidget>

#include "platform/Dialogs.h"

namespace cnorda {

namespace {

bool isControl(QChar c) { return c.unicode() < KeySpace || c.unicode() == 127; }

// The characters a key press types, as the filters see them: Backspace and
// Enter by their codes, otherwise the key's text when it is printable. An
// empty result means the key types no character and is not filtered.
QString typedBy(const QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QString(QChar(KeyBackspace));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QString(QChar(KeyEnter));
    default:
        break;
    }
    const QString text = event->text();
    // Ctrl+C, for instance, carries a control character as its text, so it counts as typing
    // nothing and reaches the box.
    for (QChar c : text) {
        if (isControl(c))
            return {};
    }
    return text;
}

bool isEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

// The line edit's standard menu names its paste item "&Paste" in its own
// translation context, with the shortcut after a tab where shortcuts show.
bool isPasteAction(const QAction *action)
{
    return action->text().section(u'\t', 0, 0) == QLineEdit::tr("&Paste");
}

} // namespace

KeyFilterInstaller::KeyFilterInstaller(QWidget *target)
    : QObject(target)
{
    target->installEventFilter(this);
}

// In an editable combo box the inner line edit receives the typing. A combo has to be made
// editable before the install, or the installer goes on the combo itself.
QWidget *KeyFilterInstaller::targetOf(QWidget *box)
{
    if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        return combo->lineEdit();
    return box;
}

KeyFilterInstaller *KeyFilterInstaller::of(QWidget *box)
{
    if (!box)
        return nullptr;
    return targetOf(box)->findChild<KeyFilterInstaller *>(QString(), Qt::FindDirectChildrenOnly);
}

// One installer per box: a filter and the Enter-as-Tab setting asked for separately end up on the
// same object, and no event is tested twice.
KeyFilterInstaller *KeyFilterInstaller::obtain(QWidget *box)
{
    if (KeyFilterInstaller *existing = of(box))
        return existing;
    return new KeyFilterInstaller(targetOf(box));
}

KeyFilterInstaller *KeyFilterInstaller::install(QWidget *box, KeyFilter filter)
{
    Q_ASSERT(box);
    KeyFilterInstaller *installer = obtain(box);
    installer->setFilter(std::move(filter));
    return installer;
}

KeyFilterInstaller *KeyFilterInstaller::installEnterTab(QWidget *box)
{
    Q_ASSERT(box);
    KeyFilterInstaller *installer = obtain(box);
    installer->setEnterTab(true);
    return installer;
}

bool KeyFilterInstaller::acceptsTyped(QStringView typed) const
{
    // With no filter set, every character passes.
    return !m_filter || FilterKeepsText(m_filter, typed);
}

bool KeyFilterInstaller::acceptsInserted(QStringView text) const
{
    // A pasted line break or tab would not be typed into a one-line box as a
    // character either; refuse the piece rather than guess what it meant.
    for (QChar c : text) {
        if (isControl(c))
            return false;
    }
    return acceptsTyped(text);
}

bool KeyFilterInstaller::checkRefuses(QStringView text) const
{
    auto *box = qobject_cast<QLineEdit *>(parent());
    if (!m_check || !box || text.isEmpty())
        return false;
    // Builds the text as it would be after the insertion. With "125" and the cursor at 2, typing 9
    // gives "1295"; with "25" selected, the selection is replaced and the result is "19".
    QString after = box->text();
    const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
    after.replace(at, box->hasSelectedText() ? box->selectedText().size() : 0, text.toString());
    const std::optional<QString> why = m_check(after);
    if (!why)
        return false;
    dialogs().message(*why, m_checkTitle, Dialogs::Icon::Warning);
    return true;
}

bool KeyFilterInstaller::keyPress(QKeyEvent *event)
{
    // Paste comes first because its key press carries no printable text, so typedBy() would let it
    // through untested.
    if (event->matches(QKeySequence::Paste)) {
        const QString pasted = QGuiApplication::clipboard()->text();
        return !acceptsInserted(pasted) || checkRefuses(pasted);
    }
    const QString typed = typedBy(event);
    if (typed.isEmpty())
        return false;
    if (!acceptsTyped(typed))
        return true;
    // Backspace and Enter insert nothing, so the check on the resulting text is skipped for them.
    if (!isControl(typed.front()) && checkRefuses(typed))
        return true;
    // Comes after the filter, so a filter that refuses Enter also stops the move to the next box.
    // Returning true keeps Enter from going on to a dialog's default button.
    if (m_enterTab && isEnter(event)) {
        char16_t key = KeyEnter;
        EnterTab(key);
        return true;
    }
    return false;
}

// The box's own menu, with "Paste" disabled while the clipboard holds text
// the box refuses.
bool KeyFilterInstaller::contextMenu(QLineEdit *box, QContextMenuEvent *event)
{
    const QString clip = QGuiApplication::clipboard()->text();
    // False leaves the event to the box, which then shows its usual menu.
    if (clip.isEmpty() || acceptsInserted(clip))
        return false;
    QMenu *menu = box->createStandardContextMenu();
    if (!menu)
        return false;
    const auto actions = menu->actions();
    for (QAction *action : actions) {
        if (isPasteAction(action))
            action->setEnabled(false);
    }
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    return true;
}

bool KeyFilterInstaller::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return keyPress(static_cast<QKeyEvent *>(event));
    case QEvent::InputMethod: {
        auto *im = static_cast<QInputMethodEvent *>(event);
        // Only committed text is tested; text still being composed passes.
        return !im->commitString().isEmpty()
            && (!acceptsInserted(im->commitString()) || checkRefuses(im->commitString()));
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QMimeData *data = drop->mimeData();
        // While the drag is moving only the filter is asked; the check can open a message, so it
        // waits for the drop itself.
        if (data && data->hasText()
            && (!acceptsInserted(data->text()) || (event->type() == QEvent::Drop && checkRefuses(data->text())))) {
            drop->ignore();
            return true;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        // X11 pastes the selection on a middle click.
        auto *mouse = static_cast<QMouseEvent *>(event);
        QClipboard *clipboard = QGuiApplication::clipboard();
        if (mouse->button() != Qt::MiddleButton || !clipboard->supportsSelection())
            return false;
        const QString selection = clipboard->text(QClipboard::Selection);
        // The line edit pastes on the button's release, so swallowing this event stops the paste.
        return !acceptsInserted(selection) || checkRefuses(selection);
    }
    case QEvent::ContextMenu:
        if (auto *box = qobject_cast<QLineEdit *>(watched))
            return contextMenu(box, static_cast<QContextMenuEvent *>(event));
        return false;
    default:
        return false;
    }
}

void EnterTab(char16_t &key)
{
    if (key != KeyEnter)
        return;
    // Cleared even when no widget has the focus, so the caller sees Enter as used up.
    key = 0;
    QWidget *focused = QApplication::focusWidget();
    if (!focused)
        return;
    // The made-up Tab has no text, so if the focused box has an installer, typedBy() gives nothing
    // and the key passes.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(focused, &press);
    QApplication::sendEvent(focused, &release);
}

void CopyText(const QString &text)
{
    // Writes the ordinary clipboard only, not the X11 selection that a middle click pastes.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace cnorda
