/*
 * Keeps one colour number per screen and part in m_values, tied to the settings rows through the
 * table in items(). The constructor fills the values with the table's defaults, and read()
 * replaces one screen's four with what its rows hold. A menu choice runs from choose() through the
 * colour picker to store(), which writes the row first, then the shared value, and then emits
 * changed(). Menu keys find their entry by name and screens find theirs by position, so the order
 * of the table matters.
 */
#include "ScreenColours.h"
#include "Colours.h"
#include "Database.h"
#include "InfoCells.h"

#include "platform/Dialogs.h"
#include "platform/Pickers.h"

namespace cnorda {

namespace {
// Enumerators serve as array subscripts: the screen picks the row of m_values and the part picks
// the column, so neither enum may grow past four values unless the array grows too.
int index(ScreenColours::Screen s) { return int(s); }
int index(ScreenColours::Part p) { return int(p); }
} // namespace

const QList<ScreenColours::Item> &ScreenColours::items()
{
    using S = Screen;
    using P = Part;
    namespace C = InfoCells;
    // Grouped by screen in the order of Screen, and inside each group in the order of Part;
    // item(screen, part) computes the position and relies on this.
    static const QList<Item> all = {
        {QStringLiteral("NewColor"), S::Invoice, P::Back, C::InvoiceBackColour, Colour::InvoiceBackground},
        {QStringLiteral("InvChartBack"), S::Invoice, P::GridBack, C::InvoiceGridBackColour, Colour::InvoiceGridBackground},
        {QStringLiteral("InvTextClr"), S::Invoice, P::GridText, C::InvoiceGridTextColour, Colour::InvoiceGridText},
        {QStringLiteral("InvLnCol"), S::Invoice, P::GridLine, C::InvoiceGridLineColour, Colour::InvoiceGridLine},
        {QStringLiteral("InvShowBack"), S::InvoiceView, P::Back, C::ViewBackColour, Colour::ScreenBackground},
        {QStringLiteral("MainBack"), S::InvoiceView, P::GridBack, C::ViewGridBackColour, Colour::ScreenGridBackground},
        {QStringLiteral("ShTxtColr"), S::InvoiceView, P::GridText, C::ViewGridTextColour, Colour::ScreenGridText},
        {QStringLiteral("ShLnColr"), S::InvoiceView, P::GridLine, C::ViewGridLineColour, Colour::ScreenGridLine},
        {QStringLiteral("Stkbackclr"), S::Purchase, P::Back, C::PurchaseBackColour, Colour::ScreenBackground},
        {QStringLiteral("EntryForm"), S::Purchase, P::GridBack, C::PurchaseGridBackColour, Colour::ScreenGridBackground},
        {QStringLiteral("TxtColr"), S::Purchase, P::GridText, C::PurchaseGridTextColour, Colour::ScreenGridText},
        {QStringLiteral("Lilncol"), S::Purchase, P::GridLine, C::PurchaseGridLineColour, Colour::ScreenGridLine},
        {QStringLiteral("STCardBack"), S::CardViewer, P::Back, C::CardViewerBackColour, Colour::ScreenBackground},
        {QStringLiteral("StcardListBack"), S::CardViewer, P::GridBack, C::CardViewerGridBackColour, Colour::ScreenGridBackground},
        {QStringLiteral("StcardTextCol"), S::CardViewer, P::GridText, C::CardViewerGridTextColour, Colour::ScreenGridText},
        {QStringLiteral("StcardLn"), S::CardViewer, P::GridLine, C::CardViewerGridLineColour, Colour::ScreenGridLine},
    };
    return all;
}

const ScreenColours::Item *ScreenColours::item(const QString &menuKey)
{
    for (const Item &i : items())
        if (i.key.compare(menuKey, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

const ScreenColours::Item &ScreenColours::item(Screen screen, Part part)
{
    // Four entries per screen: Purchase with GridText is 2 * 4 + 2 = 10, the entry TxtColr.
    return items().at(index(screen) * 4 + index(part));
}

ScreenColours::ScreenColours()
{
    for (const Item &i : items())
        m_values[index(i.screen)][index(i.part)] = i.fallback;
}

ScreenColours &ScreenColours::live()
{
    static ScreenColours colours;
    return colours;
}

ColourSet ScreenColours::read(const Database &db, Screen screen)
{
    for (Part p : {Part::Back, Part::GridBack, Part::GridText, Part::GridLine}) {
        const Item &i = item(screen, p);
        bool ok = false;
        // A row that is empty or holds no whole number leaves ok false and takes the default; a
        // stored "0" is a number and stays 0.
        const qint64 v = Info::text(db, i.cell).trimmed().toLongLong(&ok);
        m_values[index(screen)][index(p)] = ok ? v : i.fallback;
    }
    return current(screen);
}

ColourSet ScreenColours::current(Screen screen) const
{
    const qint64 *v = m_values[index(screen)];
    return {v[0], v[1], v[2], v[3]};
}

qint64 ScreenColours::value(Screen screen, Part part) const
{
    return m_values[index(screen)][index(part)];
}

ScreenColours::Result ScreenColours::store(const Database &db, const QString &menuKey, std::optional<qint64> picked)
{
    Result r;
    const Item *i = item(menuKey);
    // An unknown key and a cancelled dialog both end as Cancelled, the default outcome.
    if (!i || !picked)
        return r;
    if (*picked == Colour::Black) {
        r.outcome = Outcome::Black;
        return r;
    }
    r.value = *picked;
    const QString text = QString::number(*picked);
    try {
        // The row is part of every database; one lost by hand is made again.
        if (db.execCount(QStringLiteral("UPDATE info SET Vallu0 = ? WHERE nbr = ?"), {text, i->cell.nbr}) == 0)
            db.exec(QStringLiteral("INSERT INTO info (nbr, Vallu0) VALUES (?, ?)"), {i->cell.nbr, text});
    } catch (const DbError &e) {
        r.outcome = Outcome::Failed;
        r.error = e.message();
        return r;
    }
    r.outcome = Outcome::Stored;
    // Reached only after the write succeeded. The shared value is set before the signal, so a slot
    // that calls current() already gets the new colour.
    m_values[index(i->screen)][index(i->part)] = *picked;
    emit changed(i->screen, i->part, *picked);
    return r;
}

ScreenColours::Result ScreenColours::choose(const Database &db, const QString &menuKey)
{
    const Item *i = item(menuKey);
    if (!i)
        return {};
    // The dialog starts from the shared value, not from the row, so it shows the default colour if
    // the screen has not been read yet.
    const Result r = store(db, menuKey, pickers().colour(value(i->screen, i->part)));
    if (r.outcome == Outcome::Failed)
        dialogs().message(failureText(r.error), failureTitle(), Dialogs::Icon::Critical);
    return r;
}

QString ScreenColours::failureText(const QString &reason)
{
    return QStringLiteral("The colour could not be stored; the screens keep their colours.\n%1").arg(reason);
}

} // namespace cnorda
