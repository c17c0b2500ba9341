/*
 * Keeps the lines of an unsaved voucher in a work table, TempAcc for customers or TempSupp for
 * suppliers. Rows are marked with a tag in CompN, and the queries on the work table filter by it,
 * so holders of different tags can share the table. Lines arrive one at a time through store() or
 * together through loadEntry(), which copies a saved voucher back from the ledger. Nothing is
 * cached: each reading method queries the table again.
 */
#include "VoucherLines.h"

#include "core/Numbers.h"
#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "platform/Clock.h"

namespace cnorda {

namespace {
double amountOf(const QVariant &v) { return Numbers::toDouble(v); }
} // namespace

VoucherLines::VoucherLines(const Database &db, const VoucherKind &kind, const QString &tag)
    : m_db(db), m_kind(kind), m_tag(tag)
{
}

QList<VoucherLines::Line> VoucherLines::lines() const
{
    // Both queries return twelve columns in the same order. Suppliers have no salesman, so 0 and
    // '' hold those two places and the indexes below fit either kind.
    const QString sql = m_kind.salesman
        ? QStringLiteral("SELECT SNO, Entry, AccNo, CName, SID, SName, Dat, Prev, Details, Due, Rec, Balance "
                         "FROM TempAcc WHERE CompN = ? ORDER BY SNO")
        : QStringLiteral("SELECT SNO, Entry, AccNo, CName, 0, '', Dat, Prev, Details, Due, Paid, Balance "
                         "FROM TempSupp WHERE CompN = ? ORDER BY SNO");
    QList<Line> out;
    for (const Row &r : m_db.rows(sql, {m_tag})) {
        Line l;
        l.sno = r[0].toLongLong();
        l.entry = r[1].toLongLong();
        l.accNo = r[2].toLongLong();
        l.name = r[3].toString();
        l.sid = r[4].toLongLong();
        l.salesman = r[5].toString();
        l.date = r[6].toString();
        l.prev = amountOf(r[7]);
        l.details = r[8].toString();
        l.due = amountOf(r[9]);
        l.paid = amountOf(r[10]);
        l.balance = amountOf(r[11]);
        out.append(l);
    }
    return out;
}

std::optional<VoucherLines::Line> VoucherLines::line(qint64 sno) const
{
    for (const Line &l : lines())
        if (l.sno == sno)
            return l;
    return std::nullopt;
}

bool VoucherLines::isEmpty() const
{
    return !Routines::recExists(m_db, m_kind.workTable, QStringLiteral("SNO"), QStringLiteral("CompN = ?"), {m_tag});
}

ReportTable VoucherLines::grid() const
{
    const QString sql = m_kind.salesman
        ? QStringLiteral("SELECT SNO, Entry, AccNo, CName, SID, SName, Prev, Details, Due, Rec, Balance "
                         "FROM TempAcc WHERE CompN = ? ORDER BY SNO DESC")
        : QStringLiteral("SELECT SNO, Entry, AccNo, CName, Prev, Details, Due, Paid, Balance "
                         "FROM TempSupp WHERE CompN = ? ORDER BY SNO DESC");
    ReportTable t;
    const Rows rows = m_db.rows(sql, {m_tag});
    // The headings must follow the column order of the query above, because cells are matched to
    // them by position.
    t.columns = m_kind.salesman
        ? QStringList{"SNO", "Entry", "AccNo", "CName", "SID", "SName", "Prev", "Details", "Due", "Rec", "Balance"}
        : QStringList{"SNO", "Entry", "AccNo", "CName", "Prev", "Details", "Due", "Paid", "Balance"};
    for (const Row &r : rows) {
        QVariantList row;
        // As the grid fill shows them: an empty value reads 0.
        for (const QVariant &v : r)
            row.append(v.isNull() || v.toString().isEmpty() ? QVariant(0) : v);
        t.rows.append(row);
    }
    return t;
}

double VoucherLines::totalDue() const
{
    return Routines::sumOf(m_db, QStringLiteral("SELECT Due FROM %1 WHERE CompN = ?").arg(m_kind.workTable), {m_tag});
}

double VoucherLines::totalPaid() const
{
    // The amount paid has a different column name in each work table, so it comes from the kind.
    return Routines::sumOf(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE CompN = ?").arg(m_kind.paidColumn, m_kind.workTable),
                           {m_tag});
}

qint64 VoucherLines::nextLineNo() const
{
    return Routines::nextNoWhere(m_db, m_kind.workTable, QStringLiteral("SNO"), QStringLiteral("CompN = ?"), {m_tag});
}

int VoucherLines::countOf(qint64 accNo, std::optional<qint64> except) const
{
    // The edited line's account counts as not present, which lets the line be stored again. With
    // accounts 12 and 15 on the voucher and 12 being edited, 12 gives 0 and 15 gives 1.
    if (except && *except == accNo)
        return 0;
    return m_db.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE CompN = ? AND AccNo = ?").arg(m_kind.workTable),
                       {m_tag, accNo})
        .toInt();
}

void VoucherLines::store(const Line &l)
{
    // A new line takes an insert and then an update; one transaction keeps a row with nothing but
    // its key and date from being left behind if the update fails.
    WriteTransaction tx(m_db);
    const bool exists = Routines::recExists(m_db, m_kind.workTable, QStringLiteral("SNO"),
                                            QStringLiteral("CompN = ? AND SNO = ?"), {m_tag, l.sno});
    if (!exists) {
        // Just the key and the date are written here and the update below fills in the rest. The
        // update does not touch the date, so an edited line keeps the one it had.
        m_db.exec(QStringLiteral("INSERT INTO %1 (SNO, Dat, CompN) VALUES (?, ?, ?)").arg(m_kind.workTable),
                  {l.sno, Clock::today().toString(Qt::ISODate), m_tag});
    }
    if (m_kind.salesman) {
        // The last two bound values are the key in the WHERE clause; a column added to the SET
        // list needs its value placed before them.
        m_db.exec(QStringLiteral("UPDATE TempAcc SET Entry = ?, AccNo = ?, CName = ?, SID = ?, SName = ?, Prev = ?, "
                                 "Details = ?, Due = ?, Rec = ?, Balance = ? WHERE CompN = ? AND SNO = ?"),
                  {l.entry, l.accNo, l.name, l.sid, l.salesman, l.prev, l.details, l.due, l.paid, l.balance, m_tag,
                   l.sno});
    } else {
        m_db.exec(QStringLiteral("UPDATE TempSupp SET Entry = ?, AccNo = ?, CName = ?, Prev = ?, Details = ?, "
                                 "Due = ?, Paid = ?, Balance = ? WHERE CompN = ? AND SNO = ?"),
                  {l.entry, l.accNo, l.name, l.prev, l.details, l.due, l.paid, l.balance, m_tag, l.sno});
    }
    tx.commit();
}

void VoucherLines::clear()
{
    // The tag condition is essential: without it the lines of other workstations would be deleted
    // too.
    m_db.exec(QStringLiteral("DELETE FROM %1 WHERE CompN = ?").arg(m_kind.workTable), {m_tag});
}

void VoucherLines::setEntry(qint64 entry)
{
    // Gives the lines of this tag one common voucher number, whatever each was stored with.
    m_db.exec(QStringLiteral("UPDATE %1 SET Entry = ? WHERE CompN = ?").arg(m_kind.workTable), {entry, m_tag});
}

int VoucherLines::loadEntry(qint64 entry)
{
    // Charge and payment as the voucher wrote them; the balance before the
    // row is its balance less the charge plus the payment.
    const QString sql = m_kind.salesman
        ? QStringLiteral("SELECT a.AccNo, c.Name, a.SID, s.Name, a.Dat, a.Detail, "
                         "COALESCE(a.Credit, 0), COALESCE(a.Debit, 0), COALESCE(a.Bal, 0) "
                         "FROM AccDet a LEFT JOIN Customer c ON c.AccNo = a.AccNo "
                         "LEFT JOIN Saleman s ON s.SID = a.SID "
                         "WHERE a.Entry = ? AND %1 ORDER BY a.NBR, a.AccNo")
              .arg(m_kind.voucherRows(QStringLiteral("a")))
        : QStringLiteral("SELECT p.AccNo, t.Name, 0, '', p.Dat, p.Detail, "
                         "COALESCE(p.Debit, 0), COALESCE(p.Credit, 0), COALESCE(p.Bal, 0) "
                         "FROM PartyDet p LEFT JOIN Topay t ON t.AccNo = p.AccNo "
                         "WHERE p.Entry = ? AND %1 ORDER BY p.SNO, p.AccNo")
              .arg(m_kind.voucherRows(QStringLiteral("p")));

    // Emptying and refilling belong together: if an insert fails, the lines that were there before
    // should not be lost.
    WriteTransaction tx(m_db);
    // The joins are LEFT JOINs, so a row whose account or salesman has been deleted is still
    // loaded, with an empty name. An entry without matching rows leaves the work table empty and
    // gives the result 0.
    const Rows rows = m_db.rows(sql, {entry});
    clear();
    Statement add(m_db, m_kind.salesman
                            ? QStringLiteral("INSERT INTO TempAcc (SNO, Entry, AccNo, CName, SID, SName, Dat, Details, "
                                             "Due, Rec, Prev, Balance, CompN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                            : QStringLiteral("INSERT INTO TempSupp (SNO, Entry, AccNo, CName, Dat, Details, Due, Paid, "
                                             "Prev, Balance, CompN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    qint64 sno = 0;
    for (const Row &r : rows) {
        const double due = amountOf(r[6]), paid = amountOf(r[7]), bal = amountOf(r[8]);
        // Reverses the sum in VoucherEntry::amountsChanged(): a balance of 550 with 200 due and
        // 150 paid gives a previous balance of 500.
        const double prev = bal - due + paid;
        // Lines are numbered from 1 in the order of the query. The ledger's row number counts
        // within an account, so it could repeat inside one voucher and cannot serve as the key
        // here.
        ++sno;
        // The order of the values follows the column list of the matching INSERT. The supplier
        // branch leaves out r[2] and r[3], the placeholders for the salesman, and both pass on the
        // saved date instead of today's.
        if (m_kind.salesman)
            add.run({sno, entry, r[0], r[1].toString(), r[2], r[3].toString(), r[4], r[5], due, paid, prev, bal, m_tag});
        else
            add.run({sno, entry, r[0], r[1].toString(), r[4], r[5], due, paid, prev, bal, m_tag});
    }
    tx.commit();
    return int(sno);
}

} // namespace cnorda
