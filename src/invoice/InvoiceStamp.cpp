/*
 * Feeds three queries on one invoice number, its header, its lines and its ledger rows, into a
 * single digest, so a change to a selected value in any of them shows up.
 */
#include "InvoiceStamp.h"

#include "core/RowDigest.h"

namespace cnorda::InvoiceStamp {

QByteArray of(const Database &db, qint64 invNo)
{
    RowDigest h(db);
    h.add(QStringLiteral("SELECT AccNo, SID, Name, Address, Dat, BALANCE, Rec, InvTime, AppAdvt, Filer, AdvtRate "
                         "FROM InvPar WHERE InvNo = ?"),
          {invNo});
    // The fixed order keeps unchanged rows from giving a different digest.
    h.add(QStringLiteral("SELECT Nbr, Itemcode, ItemName, Qty, Bonus, Ret, BonRet, TradePrice, Disc, Net, Profit, "
                         "Stax, Retail, Batch, Expiry, AdvTx FROM Invoice WHERE InvNo = ? ORDER BY Nbr, Itemcode"),
          {invNo});
    h.add(QStringLiteral("SELECT AccNo, Dat, Detail, CurrAmt, Debit, Credit FROM AccDet WHERE Invno = ? "
                         "ORDER BY AccNo, NBR"),
          {invNo});
    return h.result();
}

} // namespace cnorda::InvoiceStamp
