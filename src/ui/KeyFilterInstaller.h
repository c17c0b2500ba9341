#pragma once

#include "core/KeyFilters.h"

#include <QObject>
#include <QString>
#include <optional>

class QContextMenuEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace cnorda {

// Puts a key filter on a box: a typed character the filter refuses never
// reaches the box, and text that arrives in one piece (paste by key or by the
// context menu, the X11 selection, a drop, an input method) is refused whole
// when any of its characters is refused or is a control character. Keys that
// type no character (arrows, Delete, Tab, Esc, Ctrl chords) pass untouched.
// A refused Enter is swallowed like any refused key, so the box's own Enter
// handling must come first (an event filter installed after this one runs
// before it). Text the program sets itself is not filtered.
//
// A box may also have a check of its whole text (setTextCheck): a key or a
// piece of text that would leave the box with a text the check refuses is
// refused whole, and the check's message is shown under its title.
//
// One installer serves a box; it is a child of the box and goes with it.
// An editable combo box is served through its line edit.
class KeyFilterInstaller : public QObject
{
    Q_OBJECT
public:
    // Filters the box's keys with filter (replacing an earlier filter).
    static KeyFilterInstaller *install(QWidget *box, KeyFilter filter);
    // Enter in the box moves the focus on as Tab does (EnterTab), after the
    // box's filter has let Enter pass.
    static KeyFilterInstaller *installEnterTab(QWidget *box);
    // The installer serving box, or nullptr.
    static KeyFilterInstaller *of(QWidget *box);

    // The refusal of the text a box would hold, or nullopt.
    using TextCheck = std::function<std::optional<QString>(const QString &)>;

    void setFilter(KeyFilter filter) { m_filter = std::move(filter); }
    void setTextCheck(TextCheck check, const QString &title)
    {
        m_check = std::move(check);
        m_checkTitle = title;
    }
    void setEnterTab(bool on) { m_enterTab = on; }
    bool enterTab() const { return m_enterTab; }

    // True when the filter keeps the typed characters.
    bool acceptsTyped(QStringView typed) const;
    // True when a piece of text (paste, drop) may go into the box.
    bool acceptsInserted(QStringView text) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyFilterInstaller(QWidget *target);
    static QWidget *targetOf(QWidget *box);
    static KeyFilterInstaller *obtain(QWidget *box);
    bool keyPress(QKeyEvent *event);
    bool contextMenu(QLineEdit *box, QContextMenuEvent *event);
    // True (after its message) when inserting text at the box's cursor,
    // over its selection, leaves a text the check refuses.
    bool checkRefuses(QStringView text) const;

    KeyFilter m_filter;
    TextCheck m_check;
    QString m_checkTitle;
    bool m_enterTab = false;
};

// When key is Enter: sends one Tab key-stroke to the focused widget and sets
// key to 0. Other keys stay as they are.
void EnterTab(char16_t &key);

// Clears the clipboard and puts text on it.
void CopyText(const QString &text);

} // namespace cnorda
