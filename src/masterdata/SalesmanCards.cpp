/*
 * Looks up, lists, saves and deletes salesman cards and asks the user where a decision is needed.
 * Saving and deleting check and write inside one transaction, so what was checked still holds when
 * the write happens. Questions and messages come when that transaction is over, so it does not
 * wait for the user. The outcomes tell the caller whether to refresh.
 */
#include "SalesmanCards.h"
#include "CardCode.h"

#include "core/Routines.h"
#include "core/WriteTransaction.h"
#include "platform/Dialogs.h"
#include "reports/ReportBinding.h"

namespace cnorda {

namespace {
// True when at least one invoice names this salesman.
bool carriedByInvoices(const Database &db, qint64 id)
{
    return Routines::recExists(db, QStringLiteral("InvPar"), QStringLiteral("SID"), QStringLiteral("SID = ?"), {id});
}
} // namespace

// Only a reference is kept, so the database must outlive this object.
SalesmanCards::SalesmanCards(const Database &db)
    : m_db(db)
{
}

qint64 SalesmanCards::nextId() const
{
    return Routines::nextNo(m_db, QStringLiteral("Saleman"), QStringLiteral("SID"));
}

std::optional<SalesmanCards::Card> SalesmanCards::find(qint64 id) const
{
    const Rows r = m_db.rows(QStringLiteral("SELECT Name, Address FROM Saleman WHERE SID = ?"), {id});
    // No row, or more than one for the number, counts as not found.
    if (r.size() != 1)
        return std::nullopt;
    return Card{id, r.first().value(0).toString(), r.first().value(1).toString()};
}

ReportTable SalesmanCards::list() const
{
    // The screen reads the mobile from this list under the alias PhoneNo.
    return ReportBinding::query(m_db, QStringLiteral("SELECT SID, Name, Address AS PhoneNo FROM Saleman ORDER BY SID"));
}

SalesmanCards::SaveOutcome SalesmanCards::save(const QString &idText, const QString &name, const QString &mobile,
                                               std::optional<qint64> shownId)
{
    const std::optional<qint64> id = CardCode::parse(idText);
    // A box holding only spaces counts as blank.
    if (!id || name.trimmed().isEmpty() || mobile.trimmed().isEmpty())
        return SaveOutcome::Nothing;

    // Writes the card, or returns false with the holder's name in existing when the number is
    // taken and replace is not set.
    const auto write = [&](bool replace, QString *existing) {
        WriteTransaction tx(m_db);
        const Rows r = m_db.rows(QStringLiteral("SELECT Name FROM Saleman WHERE SID = ?"), {*id});
        if (!r.isEmpty() && !replace) {
            *existing = r.first().value(0).toString();
            return false;
        }
        if (r.isEmpty())
            m_db.exec(QStringLiteral("INSERT INTO Saleman (SID, Name, Address) VALUES (?, ?, ?)"),
                      {*id, name.trimmed().toUpper(), mobile.trimmed()});
        else
            m_db.exec(QStringLiteral("UPDATE Saleman SET Name = ?, Address = ? WHERE SID = ?"),
                      {name.trimmed().toUpper(), mobile.trimmed(), *id});
        tx.commit();
        return true;
    };
    QString existing;
    // An empty shownId never equals a number. With card 7 shown, saving 7 updates at once;
    // changing the number to 8, held by someone else, leads to the question.
    if (!write(shownId == id, &existing)) {
        if (!dialogs().question(QStringLiteral("Salesman exists with the name ") + existing.toUpper()
                                    + QStringLiteral(". Do you want to replace?"),
                                QStringLiteral("Salesman Exists"), false))
            return SaveOutcome::Declined;
        // The second pass reads the row again, so if the card was deleted while the question stood
        // open, it is inserted instead of updated.
        write(true, &existing);
    }
    dialogs().message(QStringLiteral("Record Saved"), QStringLiteral("Save"), Dialogs::Icon::Information);
    return SaveOutcome::Saved;
}

SalesmanCards::DeleteOutcome SalesmanCards::remove(const QString &idText)
{
    const std::optional<qint64> id = CardCode::parse(idText);
    if (!id) {
        dialogs().message(QStringLiteral("SID Not valid. Can not delete"), QString(), Dialogs::Icon::None);
        return DeleteOutcome::Invalid;
    }
    {
        WriteTransaction tx(m_db);
        if (carriedByInvoices(m_db, *id)) {
            // Ends the transaction before the message box, which may stay open for long.
            tx.rollback();
            dialogs().message(QStringLiteral("The Saleman has records associated with him. It can not be deleted"),
                              QStringLiteral("Deletion"), Dialogs::Icon::Critical);
            return DeleteOutcome::Refused;
        }
        m_db.exec(QStringLiteral("DELETE FROM Saleman WHERE SID = ?"), {*id});
        tx.commit();
    }
    dialogs().message(QStringLiteral("Record Deleted"), QStringLiteral("Delete"), Dialogs::Icon::Information);
    return DeleteOutcome::Deleted;
}

} // namespace cnorda
