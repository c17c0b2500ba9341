/*
 * Reads, lists, saves and deletes customers, asking the user where a change needs an answer.
 * save() checks the entry, fills the defaults and hands the card to write(), which reports an
 * existing customer instead of overwriting it until the user agrees. remove() refuses a customer
 * that isUsed() still finds in other tables. The questions are asked with no transaction of this
 * class open, so what was checked before one is checked again after it.
 */
#include "CustomerCards.h"
#include "CardCode.h"

#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "platform/Dialogs.h"
#include "reports/ReportBinding.h"

namespace cnorda {

namespace {
// list() appends its WHERE and ORDER BY to this text, so it must end before either. A Filer that
// is NULL fails the test and reads as False.
const QString kList = QStringLiteral(
    "SELECT AccNo, Name, Address, Terr, CellNo, LIC, "
    "CASE WHEN Filer <> 0 THEN 'True' ELSE 'False' END AS Filer, CNIC FROM Customer");

QString orDefault(const QString &text, const char *fallback)
{
    return text.trimmed().isEmpty() ? QString::fromLatin1(fallback) : text.trimmed();
}
} // namespace

CustomerCards::CustomerCards(const Database &db)
    : m_db(db)
{
}

qint64 CustomerCards::nextCode() const
{
    return Routines::nextNo(m_db, QStringLiteral("Customer"), QStringLiteral("AccNo"));
}

QStringList CustomerCards::areaItems() const
{
    return Routines::comboItems(m_db, QStringLiteral("SELECT SNO, Area FROM Terr ORDER BY SNO"), {}, true, false);
}

std::optional<CustomerCard> CustomerCards::card(qint64 code, bool fromList) const
{
    // The LEFT JOIN keeps a customer whose area is missing from Terr; the area name is then blank.
    const Rows r = m_db.rows(QStringLiteral("SELECT Customer.Name, Customer.Address, Customer.CellNo, Customer.LIC, "
                                            "Customer.Filer, Customer.Terr, Terr.Area, Customer.CNIC, Customer.NTN "
                                            "FROM Customer LEFT JOIN Terr ON Terr.SNO = Customer.Terr "
                                            "WHERE Customer.AccNo = ?"),
                             {code});
    if (r.isEmpty())
        return std::nullopt;
    const Row &v = r.first();
    CustomerCard c;
    c.code = QString::number(code);
    c.name = v.value(0).toString();
    c.address = v.value(1).toString();
    c.mobile = v.value(2).toString();
    c.licence = v.value(3).toString();
    // A card looked up by its code shows 00 for a missing mobile or licence, the same default
    // save() stores; one taken from the list shows them as they are.
    if (!fromList) {
        if (c.mobile.isEmpty())
            c.mobile = QStringLiteral("00");
        if (c.licence.isEmpty())
            c.licence = QStringLiteral("00");
    }
    c.filer = v.value(4).toLongLong() != 0;
    const QString gap = fromList ? QStringLiteral("    ") : QStringLiteral("   ");
    // areaOf() can read this text back. Area 7 named Main becomes 7, three blanks and Main: the
    // first four characters give 7, and the rest gives Main. The extra blank of the list form is
    // trimmed away.
    c.area = QString::number(v.value(5).toLongLong()) + gap + v.value(6).toString();
    c.cnic = v.value(7).toString();
    c.ntn = v.value(8).toString();
    return c;
}

std::optional<CustomerCard> CustomerCards::lookup(qint64 code) const
{
    return card(code, false);
}

std::optional<CustomerCard> CustomerCards::fromList(qint64 code) const
{
    return card(code, true);
}

ReportTable CustomerCards::list(const QString &search, SearchMode mode, bool byCode) const
{
    QString sql = kList;
    QVariantList binds;
    if (mode == SearchMode::Name) {
        if (!search.isEmpty()) {
            sql += QStringLiteral(" WHERE ") + Database::likeCondition(QStringLiteral("Name"));
            binds << Database::likePrefix(search);
        }
    } else if (search.isEmpty()) {
        // Unlike an empty name search, which lists every customer, this leaves out those whose
        // Terr is NULL.
        sql += QStringLiteral(" WHERE Terr >= 0");
    } else if (const std::optional<qint64> area = CardCode::parse(search)) {
        sql += QStringLiteral(" WHERE Terr = ?");
        binds << *area;
    } else {
        // Text that is not a whole number, such as 12a, matches no area, so the list comes out
        // empty.
        sql += QStringLiteral(" WHERE 0");
    }
    sql += byCode ? QStringLiteral(" ORDER BY AccNo") : QStringLiteral(" ORDER BY Name");
    return ReportBinding::query(m_db, sql, binds);
}

CustomerCards::Area CustomerCards::areaOf(const QString &comboText)
{
    // The leading number of the first four characters, blanks skipped.
    QString digits;
    for (QChar c : comboText.left(4)) {
        if (c == u' ')
            continue;
        if (c < u'0' || c > u'9')
            break;
        digits.append(c);
    }
    return Area{digits.isEmpty() ? 0 : digits.toLongLong(), comboText.mid(4).trimmed()};
}

// Adds the dashes while the number is typed: 12345 becomes 12345-, and after seven more digits the
// text is 13 characters long and gets the second dash.
QString CustomerCards::cnicAfterChange(const QString &text)
{
    const qsizetype n = text.trimmed().size();
    return (n == 5 || n == 13) ? text + QLatin1Char('-') : text;
}

// Changes the caller's card itself, so after save() it holds the defaults that were stored.
void CustomerCards::fillDefaults(CustomerCard &card)
{
    card.mobile = orDefault(card.mobile, "00");
    card.licence = orDefault(card.licence, "00");
    card.cnic = orDefault(card.cnic, "000");
    card.ntn = orDefault(card.ntn, "000");
}

CustomerCards::WriteOutcome CustomerCards::write(const CustomerCard &card, bool replace, QString *existingName)
{
    // Text that is no code would be written as 0, so it must be checked beforehand, as save()
    // does.
    const qint64 code = CardCode::parse(card.code).value_or(0);
    const Area area = areaOf(card.area);
    WriteTransaction tx(m_db);
    // Looked up inside the transaction, so the answer still holds when the row is written.
    const Rows r = m_db.rows(QStringLiteral("SELECT Name FROM Customer WHERE AccNo = ?"), {code});
    const bool exists = !r.isEmpty();
    if (exists && !replace) {
        if (existingName)
            *existingName = r.first().value(0).toString();
        return WriteOutcome::Exists;
    }
    // Both statements take their values in this order, with the code last: it fills the WHERE of
    // the UPDATE and AccNo in the INSERT. The area name goes to City, and the mobile number to
    // both PhNo and CellNo.
    const QVariantList values = {card.name.trimmed(), card.address.trimmed(), area.name, area.code,
                                 card.mobile.trimmed(), card.mobile.trimmed(), card.licence.trimmed(),
                                 card.filer ? 1 : 0, card.cnic.trimmed(), card.ntn.trimmed(), code};
    // Only a new customer gets a BALANCE, of 0; an update leaves the balance alone.
    if (exists)
        m_db.exec(QStringLiteral("UPDATE Customer SET Name = ?, Address = ?, City = ?, Terr = ?, PhNo = ?, "
                                 "CellNo = ?, LIC = ?, Filer = ?, CNIC = ?, NTN = ? WHERE AccNo = ?"),
                  values);
    else
        m_db.exec(QStringLiteral("INSERT INTO Customer (Name, Address, City, Terr, PhNo, CellNo, LIC, Filer, CNIC, "
                                 "NTN, AccNo, BALANCE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
                  values);
    tx.commit();
    return exists ? WriteOutcome::Updated : WriteOutcome::Added;
}

CustomerCards::SaveOutcome CustomerCards::save(CustomerCard &card, std::optional<qint64> shownCode,
                                               const std::function<void()> &afterSave)
{
    const std::optional<qint64> code = CardCode::parse(card.code);
    const auto invalid = [] {
        dialogs().message(QStringLiteral("Entry is Invalid"), QStringLiteral("Invalid"), Dialogs::Icon::Critical);
    };
    if (!code) {
        invalid();
        return SaveOutcome::BlankCode;
    }
    if (card.name.trimmed().isEmpty()) {
        invalid();
        return SaveOutcome::BlankName;
    }
    if (card.address.trimmed().isEmpty()) {
        invalid();
        return SaveOutcome::BlankAddress;
    }
    fillDefaults(card);

    QString existing;
    // The customer already shown is replaced without a question: with 15 shown, saving 15 updates
    // it, while typing 16 over it asks first if 16 exists. With nothing shown, an existing code
    // leads to the question.
    if (write(card, shownCode == code, &existing) == WriteOutcome::Exists) {
        if (!dialogs().question(QStringLiteral("Customer exists with the name ") + existing.toUpper()
                                    + QStringLiteral(". Do you want to replace?"),
                                QStringLiteral("Customer Exists"), false))
            return SaveOutcome::Declined;
        // write() looks the code up again, so a customer deleted while the question was open is
        // added anew.
        write(card, true);
    }
    if (afterSave)
        afterSave();
    dialogs().message(QStringLiteral("Recode Saved"), QStringLiteral("Save"), Dialogs::Icon::Information);
    return SaveOutcome::Saved;
}

bool CustomerCards::isUsed(qint64 code) const
{
    return Routines::recExists(m_db, QStringLiteral("InvPar"), QStringLiteral("AccNo"), QStringLiteral("AccNo = ?"),
                               {code})
        || Routines::recExists(m_db, QStringLiteral("AccDet"), QStringLiteral("AccNo"), QStringLiteral("AccNo = ?"),
                               {code});
}

CustomerCards::DeleteOutcome CustomerCards::remove(const QString &codeText, const std::function<void()> &afterDelete)
{
    const std::optional<qint64> code = CardCode::parse(codeText);
    if (!code)
        return DeleteOutcome::Nothing;
    const QString title = QStringLiteral("Delete");
    const QString refusal = QStringLiteral("There are some records attached to the customer. Can not delete");
    if (isUsed(*code)) {
        dialogs().message(refusal, title, Dialogs::Icon::Critical);
        return DeleteOutcome::Refused;
    }
    if (!dialogs().question(QStringLiteral("Are you sure to delete the customer?"), title, true))
        return DeleteOutcome::Declined;
    {
        // Checked again under the write lock: an invoice may have been saved
        // for the customer while the question was open.
        WriteTransaction tx(m_db);
        if (isUsed(*code)) {
            // Rolled back before the message, so the write lock is not held while the user reads
            // it.
            tx.rollback();
            dialogs().message(refusal, title, Dialogs::Icon::Critical);
            return DeleteOutcome::Refused;
        }
        m_db.exec(QStringLiteral("DELETE FROM Customer WHERE AccNo = ?"), {*code});
        tx.commit();
    }
    if (afterDelete)
        afterDelete();
    dialogs().message(QStringLiteral("Record Deleted"), title, Dialogs::Icon::Information);
    return DeleteOutcome::Deleted;
}

} // namespace cnorda
