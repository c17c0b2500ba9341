/*
 * Reads what an invoice window needs from the database: screen colours, advance-tax terms, the
 * day's counter sale, the next sale number, the salesman list and the tracking switch. Each
 * function takes the Database handle or plain values and keeps no state of its own, so a repeated
 * call reads through the handle again. The only writes are to the tracking setting, and one of
 * them happens inside its reader.
 */
#include "InvoiceOpening.h"

#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "core/ScreenColours.h"
#include "core/Settings.h"

namespace cnorda::InvoiceOpening {

// Bits above the lowest 24 are masked away. 16711680 (0xFF0000) gives red 0, green 0, blue 255.
QColor colorOf(qint64 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

InvoiceColours colours(const Database &db)
{
    const ColourSet c = ScreenColours::live().read(db, ScreenColours::Screen::Invoice);
    return {colorOf(c.back), colorOf(c.gridBack), colorOf(c.gridText), colorOf(c.gridLine)};
}

AdvTaxTerms advanceTaxTerms(const Database &db)
{
    Options stored;
    Settings::readAdvanceTax(db, stored);
    AdvTaxTerms t;
    t.advTaxOn = stored.advTaxOn;
    t.rateFiler = stored.advRateFiler;
    t.rateNonFiler = stored.advRateNonFiler;
    return t;
}

// A sale line of 500 and a return line whose stored Net is 80 give 420. The upper bound is the
// next day and is exclusive, so a text with a time late in the day still counts.
double counterSaleToday(const Database &db, const QDate &today)
{
    // The day as a range of the stored text (a date, or a date and a time),
    // so that the invoices of the day are read from the date index.
    return Routines::sumOf(db,
                           QStringLiteral("SELECT SUM(CASE WHEN i.InvNo < 0 THEN -i.Net ELSE i.Net END) "
                                          "FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo "
                                          "WHERE p.Dat >= ? AND p.Dat < ? AND p.AccNo < 4"),
                           {today.toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate)});
}

qint64 nextInvoiceNo(const Database &db)
{
    // Return invoices count down from -1: only sale numbers count here.
    return Routines::nextNoWhere(db, QStringLiteral("InvPar"), QStringLiteral("InvNo"), QStringLiteral("InvNo > 0"));
}

QStringList salesmen(const Database &db)
{
    return Routines::comboItems(db, QStringLiteral("SELECT SID, Name FROM Saleman ORDER BY Name, SID"), {}, true,
                                false);
}

bool trackingSale(const Database &db)
{
    // The stored value is corrected before it is read again below, so 2 becomes 0 and the answer
    // is false. A call can therefore write to the database.
    if (Numbers::toDouble(Info::text(db, InfoCells::TrackingSale)) > 1)
        Info::set(db, InfoCells::TrackingSale, QStringLiteral("0"));
    return Numbers::toDouble(Info::text(db, InfoCells::TrackingSale)) == 1;
}

void setTrackingSale(const Database &db, bool on)
{
    Info::set(db, InfoCells::TrackingSale, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool clockLooksWrong(const QDate &today)
{
    return today.year() < 2021;
}

} // namespace cnorda::InvoiceOpening
