#pragma once

#include "Info.h"

#include <QList>
#include <QObject>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// The four colours of one line screen, as stored colour numbers (0x00BBGGRR).
struct ColourSet
{
    qint64 back = 0;     // the screen and its panels
    qint64 gridBack = 0; // the row boxes
    qint64 gridText = 0; // the text of the row boxes
    qint64 gridLine = 0; // the panel behind the row boxes, seen between them
    bool operator==(const ColourSet &) const = default;
};

// The sixteen colours of the four line screens (invoice, invoice view,
// purchase entry, card viewer): their settings rows and defaults, the values
// the screens were last given (the shared values), and the "&Color" menu's
// choice of a new one.
//
// A screen reads its four colours with read() when it opens. A colour chosen
// from the menu is stored in its row and announced by changed(); each open
// screen decides itself whether it takes the colour at once, so this class
// knows no screen.
class ScreenColours : public QObject
{
    Q_OBJECT
public:
    enum class Screen { Invoice, InvoiceView, Purchase, CardViewer };
    enum class Part { Back, GridBack, GridText, GridLine };
    Q_ENUM(Screen)
    Q_ENUM(Part)

    struct Item
    {
        QString key;      // the menu item's name, also its command key
        Screen screen;
        Part part;
        InfoCell cell;
        qint64 fallback;  // the colour of an empty row
    };
    // The sixteen, in the order of the menu.
    static const QList<Item> &items();
    static const Item *item(const QString &menuKey);
    static const Item &item(Screen screen, Part part);

    static ScreenColours &live();

    // The screen's four rows, each with its default when the row is empty
    // or holds no number; kept as the shared values.
    ColourSet read(const Database &db, Screen screen);
    // The shared values (the defaults until a screen read its rows).
    ColourSet current(Screen screen) const;
    qint64 value(Screen screen, Part part) const;

    enum class Outcome { Cancelled, Black, Stored, Failed };
    struct Result
    {
        Outcome outcome = Outcome::Cancelled;
        qint64 value = 0;
        QString error; // Failed: the database's reason
    };
    // Stores a colour picked for the menu item: nothing when cancelled or
    // black (black cannot be chosen here); else the row takes the decimal
    // value and changed() is sent. A failed write changes and sends nothing.
    Result store(const Database &db, const QString &menuKey, std::optional<qint64> picked);
    // The menu item: the colour dialog (starting at the item's present
    // colour), then store(); a failed write is shown.
    Result choose(const Database &db, const QString &menuKey);

    static QString failureText(const QString &reason);
    static QString failureTitle() { return QStringLiteral("Color"); }

signals:
    void changed(cnorda::ScreenColours::Screen screen, cnorda::ScreenColours::Part part, qint64 value);

private:
    ScreenColours();
    qint64 m_values[4][4] = {};
};

} // namespace cnorda
