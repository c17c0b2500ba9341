/*
 * Reads, writes and deletes rows of three small master tables with one set of methods, driven by a
 * table of names and messages chosen once by kind. The save and delete methods parse the code
 * text, ask their questions through dialogs() and report an outcome that the caller acts on.
 * Changes run inside a WriteTransaction that repeats the deciding check, because answers given
 * before the lock may be out of date.
 */
#include "SimpleCards.h"
#include "CardCode.h"

#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "platform/Dialogs.h"
#include "reports/ReportBinding.h"

namespace cnorda {

namespace {
// Closes the question built in addSave. For an area stored as "North" the user reads "Area exists
// with the name NORTH. Do you want to replace?".
const QString kAsk = QStringLiteral(". Do you want to replace?");
} // namespace

// The table and column names are spliced into SQL text, so they must remain constants from here;
// user input goes in as bound values. listSql must not have a WHERE or ORDER BY of its own, since
// list() appends them, and its columns must stay in the order code, name, address.
const SimpleCards::Texts &SimpleCards::textsOf(Kind kind)
{
    static const Texts company{
        "Company", "Sno", "Name", "SELECT Sno AS SNO, Name FROM Company",
        "Company Code is invalid", "Company name is invalid", "Company exists with the name ", "Company Exists",
        "There are some records attached to the company. Can not delete", "Are you sure to delete the company?",
        {{"StCard", "Cmp"}, {"Stock", "Cmp"}}};
    // Besides the purchase lines, a supplier's purchase and return cards and
    // its ledger keep it: deleting it would leave them without their account.
    static const Texts supplier{
        "Topay", "AccNo", "Name", "SELECT AccNo AS AccNO, Name, Address FROM Topay",
        "Party Code is invalid", "Supplier name is invalid", "Party exists with the name ", "Party Exists",
        "There are some purchase invoices attached to the Party. Can not delete", "Are you sure to delete the Party?",
        {{"StCard", "Party"}, {"PurchM", "SID"}, {"PRetM", "SID"}, {"PartyDet", "AccNo"}}};
    // The last member lists the table and column pairs that isUsed searches. A new table that
    // stores one of these codes needs its pair added, or delete will not notice its rows.
    static const Texts area{
        "Terr", "SNO", "Area", "SELECT SNO, Area FROM Terr",
        "Area Code is invalid", "Area name is invalid", "Area exists with the name ", "Area Exists",
        "There are some Customers attached to the Area. Can not delete", "Are you sure to delete the Area?",
        {{"Customer", "Terr"}}};
    switch (kind) {
    case Kind::Company:
        return company;
    case Kind::Supplier:
        return supplier;
    case Kind::Area:
        break;
    }
    return area;
}

// The database is kept by reference and must outlive this object. m_t refers to a static in
// textsOf, so it remains valid.
SimpleCards::SimpleCards(const Database &db, Kind kind)
    : m_db(db), m_kind(kind), m_t(textsOf(kind))
{
}

qint64 SimpleCards::nextCode() const
{
    return Routines::nextNo(m_db, sqlName(m_t.table), sqlName(m_t.codeColumn));
}

// Kinds without an address select an empty literal in its place, so the result has two columns for
// all kinds. For an area the statement is SELECT Area, '' FROM Terr WHERE SNO = ?.
std::optional<SimpleCards::Card> SimpleCards::find(qint64 code) const
{
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                            .arg(sqlName(m_t.nameColumn),
                                 hasAddress() ? QStringLiteral("Address") : QStringLiteral("''"),
                                 sqlName(m_t.table), sqlName(m_t.codeColumn));
    const Rows r = m_db.rows(sql, {code});
    if (r.isEmpty())
        return std::nullopt;
    return Card{code, r.first().value(0).toString(), r.first().value(1).toString()};
}

ReportTable SimpleCards::list(const QString &search, bool byName) const
{
    QString sql = sqlName(m_t.listSql);
    QVariantList binds;
    if (!search.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + Database::likeCondition(sqlName(m_t.nameColumn));
        binds << Database::likePrefix(search);
    }
    // byName counts for companies alone. A company search for "ab" by name adds the WHERE
    // condition with one bound value and then ORDER BY Name; an empty search adds no condition and
    // binds nothing.
    const bool nameOrder = m_kind == Kind::Company && byName;
    sql += QStringLiteral(" ORDER BY ") + sqlName(nameOrder ? m_t.nameColumn : m_t.codeColumn);
    return ReportBinding::query(m_db, sql, binds);
}

SimpleCards::WriteOutcome SimpleCards::write(qint64 code, const QString &name, const QString &address, bool replace,
                                             QString *existingName)
{
    // Opened before the row is read, so that the check for a taken code and the write that depends
    // on it belong together. The returns before the first exec leave the table as it was.
    WriteTransaction tx(m_db);
    const QString table = sqlName(m_t.table), codeCol = sqlName(m_t.codeColumn), nameCol = sqlName(m_t.nameColumn);
    const Rows r = m_db.rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(nameCol, table, codeCol), {code});
    const bool exists = !r.isEmpty();
    // Comes before the blank checks, so a taken code raises the replace question even when the
    // name box is empty.
    if (exists && !replace) {
        if (existingName)
            *existingName = r.first().value(0).toString();
        return WriteOutcome::Exists;
    }
    if (name.trimmed().isEmpty())
        return WriteOutcome::BlankName;
    if (hasAddress() && address.trimmed().isEmpty())
        return WriteOutcome::BlankAddress;

    if (exists) {
        // The table can be named outright because hasAddress() is true only for suppliers. AMT is
        // left out of the update so that replacing a name or address keeps the payable amount; a
        // new supplier starts at 0.
        if (hasAddress())
            m_db.exec(QStringLiteral("UPDATE Topay SET Name = ?, Address = ? WHERE AccNo = ?"),
                      {name.trimmed(), address.trimmed(), code});
        else
            m_db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, nameCol, codeCol),
                      {name.trimmed(), code});
    } else {
        if (hasAddress())
            m_db.exec(QStringLiteral("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (?, ?, ?, 0)"),
                      {code, name.trimmed(), address.trimmed()});
        else
            m_db.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, codeCol, nameCol),
                      {code, name.trimmed()});
    }
    tx.commit();
    return exists ? WriteOutcome::Updated : WriteOutcome::Added;
}

// The first write may not replace. If it finds the code taken, its transaction has ended by the
// time the question is shown, so no write lock is held while the user decides.
SimpleCards::SaveOutcome SimpleCards::addSave(const QString &codeText, const QString &name, const QString &address)
{
    const std::optional<qint64> code = CardCode::parse(codeText);
    if (!code) {
        dialogs().message(sqlName(m_t.blankCode), QStringLiteral("Code"), Dialogs::Icon::Critical);
        return SaveOutcome::BlankCode;
    }
    QString existing;
    WriteOutcome w = write(*code, name, address, false, &existing);
    if (w == WriteOutcome::Exists) {
        if (!dialogs().question(sqlName(m_t.question) + existing.toUpper() + kAsk, sqlName(m_t.questionTitle),
                                false))
            return SaveOutcome::Declined;
        // Looks the row up again instead of relying on the first answer. If the row was deleted
        // while the question was open, this inserts it and the result is Added, not Updated.
        w = write(*code, name, address, true);
    }
    switch (w) {
    case WriteOutcome::BlankName:
        dialogs().message(sqlName(m_t.blankName), QStringLiteral("Name"), Dialogs::Icon::Critical);
        return SaveOutcome::BlankName;
    case WriteOutcome::BlankAddress:
        dialogs().message(QStringLiteral("Supplier Address is invalid"), QStringLiteral("Address"),
                          Dialogs::Icon::Critical);
        return SaveOutcome::BlankAddress;
    case WriteOutcome::Updated:
        dialogs().message(QStringLiteral("Record updated "), QStringLiteral("Update Record"),
                          Dialogs::Icon::Information);
        return SaveOutcome::Updated;
    // A write allowed to replace does not return Exists, and the first write's Exists was dealt
    // with above, so only Added gets here in practice.
    case WriteOutcome::Added:
    case WriteOutcome::Exists:
        break;
    }
    dialogs().message(QStringLiteral("Record Added"), QStringLiteral("New Record"), Dialogs::Icon::Information);
    return SaveOutcome::Added;
}

// Stops at the first table that still holds the code.
bool SimpleCards::isUsed(qint64 code) const
{
    for (const Use &u : m_t.uses) {
        if (Routines::recExists(m_db, sqlName(u.table), sqlName(u.column),
                                sqlName(u.column) + QStringLiteral(" = ?"), {code}))
            return true;
    }
    return false;
}

SimpleCards::DeleteOutcome SimpleCards::remove(const QString &codeText, const std::function<void()> &afterDelete)
{
    const std::optional<qint64> code = CardCode::parse(codeText);
    if (!code)
        return DeleteOutcome::Nothing;
    const QString title = QStringLiteral("Delete");
    // Checked before asking, so the user is not made to confirm a delete that would be refused
    // anyway.
    if (isUsed(*code)) {
        dialogs().message(sqlName(m_t.refusal), title, Dialogs::Icon::Critical);
        return DeleteOutcome::Refused;
    }
    if (!dialogs().question(sqlName(m_t.deleteQuestion), title, true))
        return DeleteOutcome::Declined;
    {
        // Checked again under the write lock: another workstation may have
        // used the code while the question was open.
        WriteTransaction tx(m_db);
        if (isUsed(*code)) {
            // Rolled back before the message, so the lock is not held while the dialog waits for
            // the user.
            tx.rollback();
            dialogs().message(sqlName(m_t.refusal), title, Dialogs::Icon::Critical);
            return DeleteOutcome::Refused;
        }
        m_db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(sqlName(m_t.table), sqlName(m_t.codeColumn)),
                  {*code});
        tx.commit();
    }
    // Runs after the block above has closed the transaction, so a refill reads the committed state
    // and the row is gone from the list when the message appears.
    if (afterDelete)
        afterDelete();
    dialogs().message(QStringLiteral("Record Deleted"), title, Dialogs::Icon::Information);
    return DeleteOutcome::Deleted;
}

} // namespace cnorda
