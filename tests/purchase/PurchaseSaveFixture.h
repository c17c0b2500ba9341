#pragma once

// A small shop for the save tests: suppliers with their ledgers, an item in
// hand, a card saved before and autosave rows of two workstations; and the
// requests the screen would send.

#include "PurchaseFixture.h"

#include "platform/Clock.h"
#include "purchase/PurchaseSaver.h"
#include "support/TestDb.h"

namespace cnorda::test {

inline const QDate kToday(2026, 3, 10);
inline const QString kTill = QStringLiteral("[ TILL-A ]");
inline const QString kCaption = QStringLiteral("Khan Traders ( Mall Road )");

// Supplier 7 owing 500 by its opening row, with a day row of yesterday;
// supplier 8 owing 30; item R1 with 100 in hand at an average cost of 10;
// card 4 saved before; autosave rows of two workstations.
struct Shop
{
    TestDb t;
    Shop()
    {
        Clock::setFixed(QDateTime(kToday, QTime(10, 0)));
        Database &db = t.db();
        addCompany(db, 1, "Alpha Pharma");
        addSupplier(db, 7, "Khan Traders", 500);
        addSupplier(db, 8, "Khan Bros", 30);
        db.exec("INSERT INTO PartyDet (Entry, SNO, AccNo, Dat, NBR, Detail, CurrAmt, Debit, Credit, Bal, Loc) "
                "VALUES (1, 1, 7, '2026-01-01', 0, 'Opening', 500, 0, 0, 500, 0), "
                "       (2, 1, 8, '2026-01-01', 0, 'Opening', 30, 0, 0, 30, 0)");
        db.exec("INSERT INTO PartyNet (Accno, Dat, Amount, Op) VALUES (7, '2026-03-09', 450, 300)");
        addItem(db, "R1", "Rice", 1, 11, 14, 13, 10, 10, 0, 0, 0, 100);
        db.exec("UPDATE Stock SET BonP = 0 WHERE Itemcode = 'R1'");
        db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (4, '2026-02-01', 0)");
        db.exec("INSERT INTO ChngStock (CompN, SN, Code) VALUES (?, 0, 'R1'), (?, 1, 'N1'), ('[ TILL-B ]', 0, 'R1')",
                {kTill, kTill});
    }
    ~Shop() { Clock::reset(); }
    Database &db() { return t.db(); }
    double num(const QString &sql, const QVariantList &binds = {}) { return Numbers::toDouble(db().scalar(sql, binds)); }
    // The columns of the first row, "|" between them.
    QString row(const QString &sql, const QVariantList &binds = {})
    {
        const Rows r = db().rows(sql, binds);
        if (r.isEmpty())
            return QStringLiteral("<none>");
        QStringList cells;
        for (const QVariant &v : r.first())
            cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        return cells.join(QLatin1Char('|'));
    }
};

inline PurchaseSaveRequest request(const QList<QStringList> &lines, const QString &supplier = QStringLiteral("7"))
{
    PurchaseSaveRequest r;
    r.lines = lines;
    r.supplierText = supplier;
    r.supplierCaption = kCaption;
    r.taxStatus = TaxStatus::Filer;
    r.rateFiler = 0.5;
    r.rateNonFiler = 1;
    r.avgCostOn = true;
    r.shownBalance = 500;
    r.today = kToday;
    r.workstation = kTill;
    return r;
}

// A saved card opened again by its number, its lines as the commit keeps
// them (cost and stock before the card from the stored lines).
inline PurchaseSaveRequest reopened(Shop &s, qint64 cardNo, QList<QStringList> lines, const QString &supplier)
{
    PurchaseSaveRequest r = request(lines, supplier);
    r.editing = true;
    r.cardNo = cardNo;
    const Rows stored = s.db().rows("SELECT fcst, fst FROM StCard WHERE CRD = ? ORDER BY Sno", {cardNo});
    for (int i = 0; i < r.lines.size() && i < stored.size(); ++i) {
        r.lines[i][CardCol::Fcst] = stored[i].value(0).toString();
        r.lines[i][CardCol::Fst] = stored[i].value(1).toString();
    }
    return r;
}

} // namespace cnorda::test
