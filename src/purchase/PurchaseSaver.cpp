#include "PurchaseSaver.h"
#include "BatchExpiryPosting.h"
#include "CardNumbering.h"
#include "CardStamp.h"
#include "PartyNetUpkeep.h"

#include "core/Database.h"
#include "core/Numbers.h"
#include "core/Recompute.h"
#include "core/Routines.h"
#include "core/Session.h"
#include "core/TextRoutines.h"
#include "core/WriteTransaction.h"
#include "core/StockText.h"
#include "ui/Routes.h"

#include <QHash>
#include <QLocale>
#include <cmath>

namespace cnorda::PurchaseSaver {

namespace {

QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate);
}

QVariant isoOrNull(const QDate &d)
{
    return d.isValid() ? QVariant(iso(d)) : QVariant();
}

// One card line, its cells read as the save reads them: numbers from the
// number their text starts with, code, name and batch as texts.
struct Line
{
    explicit Line(const QStringList &c)
        : code(c.value(CardCol::Code).trimmed()), name(c.value(CardCol::Name)), batch(c.value(CardCol::Batch)),
          lastCell(c.value(CardCol::SalePrice)), fcstText(c.value(CardCol::Fcst)), fstText(c.value(CardCol::Fst)),
          tp(v(c, CardCol::TP)), qty(v(c, CardCol::Qty)), disc(v(c, CardCol::Disc)), net(v(c, CardCol::Net)),
          bonus(v(c, CardCol::Bonus)), salePrice(v(c, CardCol::SalePrice)), cpDis(v(c, CardCol::CpDis)),
          retail(v(c, CardCol::Retail)), stax(v(c, CardCol::Stax)), advTax(v(c, CardCol::AdvTax)),
          company(qint64(v(c, CardCol::Company)))
    {
    }
    static double v(const QStringList &c, int col) { return Numbers::leadingNumber(c.value(col)); }

    double units() const { return qty + bonus; }
    // The cost of one unit: the net spread over the paid and the free units,
    // less the sales tax per unit (StCard.Per). A line without units (the
    // commit refuses one) costs nothing.
    double unitCost() const { return units() != 0 ? net / units() - stax : 0.0; }
    // The expiry month of the Batch Expiry layout, as its first day.
    QDate expiry() const { return QLocale(QLocale::English).toDate(lastCell.trimmed(), QStringLiteral("MMM-yyyy")); }

    QString code, name, batch, lastCell, fcstText, fstText;
    double tp, qty, disc, net, bonus, salePrice, cpDis, retail, stax, advTax;
    qint64 company;
};

// The Short layout's retail: the sale price with 15 % on top of it.
double shortRetail(const Line &l)
{
    return Numbers::roundHalfAway(l.salePrice * 100 / 85, 2);
}

// The item's cost and units in hand as this card goes along: the master's
// at the item's first line, then the result of each line before the next
// line of the same item, so that a repeated item averages on.
struct ItemCost
{
    double cost = 0;
    double units = 0;
    bool unitsKnown = false;
};

// What a reopened card was when it was stored.
struct OldCard
{
    bool headerExists = false;
    QDate date;
    qint64 supplier = 0;
    QStringList codes;
    QList<Line> lines;
    double total = 0;              // its lines' net and advance tax
    std::optional<double> paid;    // its payment record
    // Its ledger row.
    bool ledgerRow = false;
    qint64 ledgerAcc = 0, ledgerSno = 0;
    double ledgerAmount = 0;
};

// The card's own ledger row: its number in NBR and a detail beginning with
// "Card" (the save's "Card # : n" and the payment's "Card  No : n"); rows of
// returns and vouchers carry other details.
const char *kCardRowWhere = "NBR = ? AND Detail LIKE 'Card%'";

OldCard readOld(const Database &db, qint64 cardNo)
{
    OldCard o;
    const Rows header = db.rows(QStringLiteral("SELECT Dat, SID FROM PurchM WHERE CRD = ?"), {cardNo});
    if (!header.isEmpty()) {
        o.headerExists = true;
        o.date = QDate::fromString(header.first().value(0).toString().left(10), Qt::ISODate);
        o.supplier = header.first().value(1).toLongLong();
    }
    const Rows lines = db.rows(QStringLiteral("SELECT Itemcode, Batch, Stock, Bonus, Total, AdvTx FROM StCard "
                                              "WHERE CRD = ? ORDER BY Sno"),
                               {cardNo});
    for (const Row &r : lines) {
        QStringList c(CardCol::Count);
        c[CardCol::Code] = r.value(0).toString();
        c[CardCol::Batch] = r.value(1).toString();
        c[CardCol::Qty] = QString::number(Numbers::toDouble(r.value(2)), 'g', 15);
        c[CardCol::Bonus] = QString::number(Numbers::toDouble(r.value(3)), 'g', 15);
        o.lines.append(Line(c));
        o.codes.append(r.value(0).toString());
        o.total += Numbers::toDouble(r.value(4)) + Numbers::toDouble(r.value(5));
    }
    const Rows paid = db.rows(QStringLiteral("SELECT Amount FROM CashPaid WHERE Cardno = ?"), {cardNo});
    if (!paid.isEmpty())
        o.paid = Numbers::toDouble(paid.first().value(0));
    const Rows row = db.rows(QStringLiteral("SELECT AccNo, SNO, CurrAmt FROM PartyDet WHERE %1 "
                                            "ORDER BY Entry, SNO LIMIT 1").arg(QLatin1String(kCardRowWhere)),
                             {cardNo});
    if (!row.isEmpty()) {
        o.ledgerRow = true;
        o.ledgerAcc = row.first().value(0).toLongLong();
        o.ledgerSno = row.first().value(1).toLongLong();
        o.ledgerAmount = Numbers::toDouble(row.first().value(2));
        o.supplier = o.supplier ? o.supplier : o.ledgerAcc;
    }
    return o;
}

void writeHeader(const Database &db, const PurchaseSaveRequest &r, qint64 cardNo, const QDate &date,
                 qint64 supplier, bool update)
{
    if (update) {
        // A reopened card keeps the tax status and rate it was saved with:
        // its lines were taxed at them, whatever the options say today.
        db.exec(QStringLiteral("UPDATE PurchM SET SID = ? WHERE CRD = ?"), {supplier, cardNo});
        return;
    }
    // A filer is stored as 0, every other status as 1.
    const int appAdvt = r.taxStatus == TaxStatus::NoAdvTx ? 0 : 1;
    const int filer = r.taxStatus == TaxStatus::Filer ? 0 : 1;
    const double rate = r.taxStatus == TaxStatus::Filer ? r.rateFiler
                      : r.taxStatus == TaxStatus::NonFiler ? r.rateNonFiler : 0.0;
    db.exec(QStringLiteral("INSERT INTO PurchM (CRD, Dat, SID, AppAdvt, Filer, AdvTRate) VALUES (?, ?, ?, ?, ?, ?)"),
            {cardNo, iso(date), supplier, appAdvt, filer, rate});
}

// Header, lines, new items, the item master's prices and average cost and
// the lots, line by line.
class LineWriter
{
public:
    LineWriter(const Database &db, const PurchaseSaveRequest &r, qint64 cardNo, const QDate &date, qint64 supplier)
        : m_db(db), m_r(r), m_cardNo(cardNo), m_date(date), m_supplier(supplier),
          m_read(db, QStringLiteral("SELECT Perpr, Stock, Bonus, BonP, Pack FROM Stock WHERE Itemcode = ?")),
          m_newItem(db, QStringLiteral("INSERT INTO Stock (Itemcode, ItemName, Cmp, Retail, Perpr, GCost, STP, "
                                       "Tradeprice, Stock, Bonus, OpStock, OpBonus) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)")),
          m_line(db, QStringLiteral("INSERT INTO StCard (CRD, Sno, Dat, Itemcode, ItemName, Retail, Batch, TP, CDisc, "
                                    "Per, Stock, Bonus, STP, Disc, Party, Total, Cmp, Stax, AdvTx, Name, fcst, fst, "
                                    "Exp_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                    "?, ?)")),
          // A NULL value leaves the column as it is.
          m_item(db, QStringLiteral("UPDATE Stock SET Perpr = COALESCE(?, Perpr), GCost = ?, Disc = ?, Tradeprice = ?, "
                                    "BonP = COALESCE(?, BonP), Stax = ?, Batch = ?, STP = ?, Cmp = COALESCE(?, Cmp), "
                                    "CDisc = ?, Retail = ?, Supp = ?, Track = 1, Pack = COALESCE(?, Pack), "
                                    "ItemName = COALESCE(?, ItemName), Exp_Date = COALESCE(?, Exp_Date) "
                                    "WHERE Itemcode = ?"))
    {
    }

    void write(int index, const Line &l)
    {
        const PurchaseLayout layout = m_r.layout;
        const bool shortForm = layout == PurchaseLayout::Short;
        const bool batchExpiry = layout == PurchaseLayout::BatchExpiry;

        Rows item = m_read.rows({l.code});
        if (item.isEmpty()) {
            const double retail = shortForm ? shortRetail(l) : l.retail;
            const double stp = batchExpiry ? 0.0 : l.salePrice;
            m_newItem.run({l.code, l.name, l.company, retail, l.tp, l.tp, stp, l.tp});
            item = m_read.rows({l.code});
        }

        // Cost and stock before this line.
        const double u = l.unitCost();
        double fcst = 0, fst = 0;
        bool weighted = false;
        const QString key = l.code.toCaseFolded();
        if (m_r.editing) {
            // A reopened card keeps what it was saved with.
            fcst = Numbers::leadingNumber(l.fcstText);
            fst = Numbers::leadingNumber(l.fstText);
        } else {
            if (!m_costs.contains(key)) {
                ItemCost c;
                const Row &m = item.first();
                c.cost = m.value(0).isNull() || m.value(0).toString().trimmed().isEmpty() ? u
                                                                                           : Numbers::toDouble(m.value(0));
                c.unitsKnown = !m.value(1).isNull() && !m.value(2).isNull()
                            && !m.value(1).toString().trimmed().isEmpty() && !m.value(2).toString().trimmed().isEmpty();
                c.units = c.unitsKnown ? Numbers::toDouble(m.value(1)) + Numbers::toDouble(m.value(2)) : l.units();
                m_costs.insert(key, c);
            }
            ItemCost &c = m_costs[key];
            fcst = c.cost;
            fst = c.units;
            weighted = m_r.avgCostOn && c.unitsKnown && c.units > 0;
        }

        m_line.run({m_cardNo, index + 1, iso(m_date), l.code, ProperText(l.name),
                    shortForm ? shortRetail(l) : l.retail, l.batch, shortForm ? l.salePrice : l.tp,
                    shortForm ? 15.0 : l.cpDis, u, l.qty, l.bonus, batchExpiry ? l.tp : l.salePrice, l.disc,
                    m_supplier, l.net, l.company, l.stax, l.advTax, m_r.supplierCaption.left(99), fcst, fst,
                    batchExpiry ? isoOrNull(l.expiry()) : QVariant()});

        // The item master: every code has exactly one row here (the code is
        // unique), the one just added included.
        const Row &m = item.first();
        QVariant perpr;
        if (!m_r.editing && l.units() != 0) {
            // The stock in hand at its cost plus what this line paid for the
            // units it brings (bonus included), over all those units: the
            // stock costs what was paid for it.
            const double cost = weighted ? (fst * fcst + l.net - l.stax * l.units()) / (fst + l.units())
                              : shortForm ? double(float(u)) : u;
            perpr = cost;
            ItemCost &c = m_costs[key];
            c.cost = cost;
            c.units = (c.unitsKnown ? c.units : 0.0) + l.units();
            c.unitsKnown = true;
        }
        QVariant bonP;
        if (l.bonus > 0 && !m.value(3).isNull() && !m.value(3).toString().trimmed().isEmpty()
            && Numbers::toDouble(m.value(3)) == 0)
            bonP = Numbers::roundHalfAway(l.tp * l.qty / (l.bonus + l.qty), 2);
        const bool packEmpty = m.value(4).isNull() || m.value(4).toString().trimmed().isEmpty();
        const QVariant pack = !batchExpiry && packEmpty ? QVariant(10) : QVariant();
        const QVariant cmp = m_r.editing && layout == PurchaseLayout::Detailed ? QVariant() : QVariant(l.company);
        const QVariant name = layout == PurchaseLayout::Detailed ? QVariant() : QVariant(ProperText(l.name));
        const QVariant expiry = batchExpiry ? isoOrNull(l.expiry()) : QVariant();
        m_item.run({perpr, l.tp, qMax(l.disc, 0.0), shortForm ? l.salePrice : l.tp, bonP, l.stax, l.batch,
                    batchExpiry ? l.tp : l.salePrice, cmp, shortForm ? 15.0 : l.cpDis,
                    shortForm ? shortRetail(l) : l.retail, m_supplier, pack, name, expiry, l.code});

        if (batchExpiry) {
            const double lotCost = l.units() != 0 ? double(float((1 - l.disc / 100) * l.tp * l.qty / l.units())) : 0.0;
            BatchExpiryPosting::post(m_db, l.code, l.batch, qint64(Numbers::roundHalfEven(l.units())), l.expiry(),
                                     m_cardNo, lotCost, l.tp);
        }
    }

private:
    const Database &m_db;
    const PurchaseSaveRequest &m_r;
    qint64 m_cardNo;
    QDate m_date;
    qint64 m_supplier;
    Statement m_read, m_newItem, m_line, m_item;
    QHash<QString, ItemCost> m_costs;
};

double balanceOf(const Database &db, qint64 accNo)
{
    return Numbers::toDouble(db.scalar(QStringLiteral("SELECT AMT FROM Topay WHERE AccNo = ?"), {accNo}));
}

} // namespace

std::optional<qint64> supplierOf(const QString &text)
{
    if (!StockText::isNumber(text))
        return std::nullopt;
    const double v = Numbers::leadingNumber(text.trimmed());
    if (v != std::floor(v) || std::fabs(v) > 1e15)
        return std::nullopt;
    return qint64(v);
}

double cardTotal(const QList<QStringList> &lines)
{
    double total = 0;
    for (const QStringList &c : lines)
        total += Numbers::leadingNumber(Numbers::fmt2(Numbers::leadingNumber(c.value(CardCol::Net))))
               + Numbers::leadingNumber(Numbers::fmt2(Numbers::leadingNumber(c.value(CardCol::AdvTax))));
    return Numbers::roundHalfAway(total, 2);
}

std::optional<PurchaseSaveResult> refusal(const Database &db, const PurchaseSaveRequest &r)
{
    const auto refused = [](const QString &text, const QString &title, Dialogs::Icon icon, bool supplier) {
        PurchaseSaveResult out;
        out.refusal = Refusal{text, title, icon};
        out.supplierRefused = supplier;
        return std::optional<PurchaseSaveResult>(out);
    };
    // A closed period's copy is never changed.
    if (Session::oldData())
        return refused(Routes::oldDataMessage(QString()), QString::fromLatin1(Routes::kOldDataTitle),
                       Dialogs::Icon::Warning, false);
    if (r.lines.isEmpty())
        return refused(QString::fromLatin1(kNoLinesText), QString::fromLatin1(kNoLinesTitle), Dialogs::Icon::Warning,
                       false);
    // No purchase goes silently to "General": only a typed number counts.
    const std::optional<qint64> supplier = supplierOf(r.supplierText);
    if (!supplier)
        return refused(QString::fromLatin1(kNoSupplierText), QString::fromLatin1(kSupplierTitle),
                       Dialogs::Icon::Critical, true);
    if (!Routines::recExists(db, QStringLiteral("Topay"), QStringLiteral("AccNo"), QStringLiteral("AccNo = ?"),
                             {*supplier}))
        return refused(QString::fromLatin1(kUnknownSupplierText), QString::fromLatin1(kSupplierTitle),
                       Dialogs::Icon::Critical, true);
    return std::nullopt;
}

std::optional<PurchaseSaveResult> changedRefusal(const Database &db, const PurchaseSaveRequest &r, bool isReturn)
{
    if (!r.editing || r.stamp.isEmpty() || CardStamp::of(db, r.cardNo, isReturn, r.layout) == r.stamp)
        return std::nullopt;
    PurchaseSaveResult out;
    out.refusal = Refusal{QString::fromLatin1(CardStamp::kChangedText), QString::fromLatin1(CardStamp::kChangedTitle),
                          Dialogs::Icon::Critical};
    return out;
}

PurchaseSaveResult save(const Database &db, const PurchaseSaveRequest &r)
{
    WriteTransaction tx(db);
    if (std::optional<PurchaseSaveResult> refused = refusal(db, r))
        return *refused;
    // Read under the write lock: no other workstation can change the card
    // between this check and the commit.
    if (std::optional<PurchaseSaveResult> refused = changedRefusal(db, r, false))
        return *refused;
    const qint64 supplier = *supplierOf(r.supplierText);
    const double total = cardTotal(r.lines);

    PurchaseSaveResult result;
    result.supplier = supplier;
    OldCard old;
    qint64 cardNo = 0;
    QDate date = r.today;
    if (r.editing) {
        cardNo = r.cardNo;
        old = readOld(db, cardNo);
        if (old.date.isValid())
            date = old.date;
        else if (r.oldCardDate.isValid())
            date = r.oldCardDate;
        // The lots of the stored lines come off before the lines go in
        // again, so that every batch counts the card once.
        if (r.layout == PurchaseLayout::BatchExpiry) {
            for (const Line &l : old.lines)
                BatchExpiryPosting::takeBack(db, l.code, l.batch, qint64(Numbers::roundHalfEven(l.units())));
        }
        db.exec(QStringLiteral("DELETE FROM StCard WHERE CRD = ?"), {cardNo});
    } else {
        cardNo = CardNumbering::next(db, false);
    }
    result.cardNo = cardNo;

    writeHeader(db, r, cardNo, date, supplier, r.editing && old.headerExists);
    LineWriter writer(db, r, cardNo, date, supplier);
    QStringList codes;
    for (int i = 0; i < r.lines.size(); ++i) {
        const Line l(r.lines.at(i));
        writer.write(i, l);
        codes.append(l.code);
    }

    // The payment: at a first save the card counts as paid in full. A
    // reopened card keeps a part payment recorded for it (an edit must not
    // wipe out what is still owed); paid in full stays paid in full.
    double paid = total;
    if (r.editing && old.paid) {
        const double before = old.ledgerRow ? old.ledgerAmount : Numbers::roundHalfAway(old.total, 2);
        if (std::fabs(*old.paid - before) >= 0.005)
            paid = Numbers::roundHalfAway(*old.paid, 2);
    }
    // Amounts are stored to the cent: a difference of two doubles is not.
    const double owed = Numbers::roundHalfAway(total - paid, 2);
    // One payment record per card.
    db.exec(QStringLiteral("DELETE FROM CashPaid WHERE Cardno = ?"), {cardNo});
    db.exec(QStringLiteral("INSERT INTO CashPaid (Cardno, Dat, AccNo, Name, Amount) VALUES (?, ?, ?, ?, ?)"),
            {cardNo, iso(r.today), supplier, r.supplierCaption.left(60), paid});

    db.exec(QStringLiteral("DELETE FROM ChngStock WHERE CompN = ?"), {r.workstation});

    // The ledger row.
    const QString detail = QStringLiteral("Card # : %1").arg(cardNo);
    double supplierBalance = 0.0;
    if (supplier != 0) {
        if (old.ledgerRow) {
            // A row moved to another supplier takes that supplier's next
            // row number.
            const qint64 sno = old.ledgerAcc == supplier ? old.ledgerSno : Routines::nextPartySno(db, supplier);
            db.exec(QStringLiteral("UPDATE PartyDet SET AccNo = ?, SNO = ?, Dat = ?, CurrAmt = ?, NBR = ?, Detail = ?, "
                                   "Debit = ?, Credit = ? WHERE AccNo = ? AND SNO = ?"),
                    {supplier, sno, iso(r.today), total, cardNo, detail, owed, paid, old.ledgerAcc,
                     old.ledgerSno});
        } else {
            const qint64 entry = Routines::nextNo(db, QStringLiteral("PartyDet"), QStringLiteral("Entry"));
            db.exec(QStringLiteral("INSERT INTO PartyDet (Entry, SNO, Loc, Dat, AccNo, CurrAmt, NBR, Detail, Debit, "
                                   "Credit, Bal) VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?, ?, 0)"),
                    {entry, Routines::nextPartySno(db, supplier), iso(r.today), supplier, total, cardNo, detail,
                     owed, paid});
        }
        supplierBalance = Recompute::recalcSuppBal(db, supplier);
    } else if (old.ledgerRow) {
        // The card went to "General", which keeps no ledger.
        db.exec(QStringLiteral("DELETE FROM PartyDet WHERE AccNo = ? AND SNO = ?"), {old.ledgerAcc, old.ledgerSno});
    }

    // The card's former supplier: the balance from its own ledger, and its
    // day row.
    QList<qint64> former;
    for (qint64 acc : {old.supplier, old.ledgerRow ? old.ledgerAcc : 0})
        if (acc != 0 && acc != supplier && !former.contains(acc))
            former.append(acc);
    // Each day row takes the balance the ledger walk gives after the save,
    // as Topay.AMT does: what the screen showed leaves out a reopened
    // card's own amount, and the day row becomes the next period's opening.
    for (qint64 acc : former)
        PartyNetUpkeep::keep(db, acc, Recompute::recalcSuppBal(db, acc), r.today);
    if (supplier != 0)
        PartyNetUpkeep::keep(db, supplier, supplierBalance, r.today);

    // The stock of the card's items, and of those taken off a reopened card.
    for (const QString &c : old.codes)
        if (!codes.contains(c, Qt::CaseInsensitive))
            codes.append(c);
    for (const auto &item : r.oldItemList)
        if (!codes.contains(item.first, Qt::CaseInsensitive))
            codes.append(item.first);
    if (!Recompute::updStockOf(db, codes))
        throw DbError(QStringLiteral("The stock of the card's items could not be recounted."));

    result.supplierBalance = balanceOf(db, supplier);
    tx.commit();
    return result;
}

} // namespace cnorda::PurchaseSaver
