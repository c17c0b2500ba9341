#include "RemoteInvoice.h"

#include "PrintText.h"

#include "core/Database.h"
#include "core/Routines.h"
#include "core/Settings.h"

#include <QDate>

namespace cnorda {

namespace {

// A stored date ("yyyy-MM-dd", with or without a time) as "dd-mm-yyyy".
QString savedDate(const QString &stored)
{
    const QDate d = QDate::fromString(stored.left(10), Qt::ISODate);
    return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : stored;
}

} // namespace

QString RemoteInvoice::discCol(const SavedInvoiceLine &l) const
{
    return header.discountPercent ? PrintText::plain(l.disc) : PrintText::fmt2(l.discValue());
}

std::optional<RemoteInvoice> RemoteInvoice::read(const Database &db, qint64 invNo)
{
    const Rows rows = db.rows(QStringLiteral(
        "SELECT p.AccNo, COALESCE(p.Name, ''), COALESCE(p.Address, ''), COALESCE(p.Dat, ''), COALESCE(p.SID, 0), "
        "COALESCE(i.Itemcode, ''), COALESCE(i.ItemName, ''), COALESCE(i.Batch, ''), COALESCE(i.Qty, 0), "
        "COALESCE(i.Bonus, 0), COALESCE(i.TradePrice, 0), COALESCE(i.Disc, 0), COALESCE(i.Stax, 0), "
        "COALESCE(i.Net, 0), COALESCE(i.Ret, 0), COALESCE(i.BonRet, 0), "
        "COALESCE(i.AdvTx, 0) "
        "FROM Invoice i JOIN InvPar p ON p.InvNo = i.InvNo WHERE i.InvNo = ? ORDER BY i.Nbr"),
        {invNo});
    if (rows.isEmpty())
        return std::nullopt;

    RemoteInvoice inv;
    inv.invNo = invNo;
    const Row &first = rows.first();
    inv.accNo = first.value(0).toLongLong();
    inv.name = first.value(1).toString();
    inv.address = first.value(2).toString();
    inv.date = savedDate(first.value(3).toString());
    inv.salesman = Routines::getVal(db, QStringLiteral("Saleman"), QStringLiteral("Name"), QStringLiteral("SID = ?"),
                                    {first.value(4).toLongLong()})
                       .toString();
    // A return invoice (a negative number) holds its quantities in Ret and
    // BonRet; a sale prints what its returns have left, without the lines
    // returned in full, as the invoice view shows it.
    const bool isReturn = invNo < 0;
    QList<SavedInvoiceLine> all;
    for (const Row &r : rows) {
        SavedInvoiceLine l;
        l.code = r.value(5).toString();
        l.name = r.value(6).toString();
        l.batch = r.value(7).toString();
        const double qty = r.value(8).toDouble(), bonus = r.value(9).toDouble();
        const double ret = r.value(14).toDouble(), bonRet = r.value(15).toDouble();
        l.qty = isReturn ? ret : qty - ret;
        l.bonus = isReturn ? bonRet : bonus - bonRet;
        l.price = r.value(10).toDouble();
        l.disc = r.value(11).toDouble();
        l.stax = r.value(12).toDouble();
        l.net = r.value(13).toDouble();
        l.advTax = r.value(16).toDouble();
        all.append(l);
        if (isReturn || l.qty + l.bonus > 0)
            inv.lines.append(l);
    }
    // Every line returned in full: the invoice still prints, with what it had.
    if (inv.lines.isEmpty())
        inv.lines = all;

    // The header rows, the warranty lines, the options and the time as
    // every dot-matrix print of this workstation reads them.
    inv.header = DotInvoice::read(db, InvoiceToPrint(), {});
    inv.header.returnInvoice = isReturn;
    const Options &o = Settings::live().options;
    inv.laserGeneral = o.printerKind == Options::PrinterKind::Laser && Settings::laserChoiceOfCode(o.laserStyle) == 0;
    return inv;
}

RemoteTotals remoteTotals(const RemoteInvoice &inv)
{
    RemoteTotals t;
    for (const SavedInvoiceLine &l : inv.lines) {
        t.disc += l.discValue();
        t.stax += (l.qty + l.bonus) * l.stax;
        t.net += l.net + l.advTax;
        t.gross += l.grossValue();
    }
    return t;
}

} // namespace cnorda
