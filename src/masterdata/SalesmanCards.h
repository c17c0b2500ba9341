#pragma once

#include "core/Database.h"
#include "platform/report/ReportData.h"

#include <QString>
#include <optional>

namespace cnorda {

// The salesman card (Saleman): a number, a name and a mobile number, which
// is kept in the Address column. The buttons run here with their questions
// and messages (through dialogs()).
class SalesmanCards
{
public:
    struct Card {
        qint64 id = 0;
        QString name;
        QString mobile;
    };
    enum class SaveOutcome { Nothing, Declined, Saved };
    enum class DeleteOutcome { Invalid, Refused, Deleted };

    explicit SalesmanCards(const Database &db);

    qint64 nextId() const;
    std::optional<Card> find(qint64 id) const;
    // The list: SID, Name, PhoneNo (the mobile), by number.
    ReportTable list() const;

    // "&Save": does nothing while any box is blank or the number is not a
    // whole number. The name is stored trimmed in capitals. shownId is the
    // salesman the card was filled from: saving him updates at once, while a
    // number another salesman holds asks before replacing him.
    SaveOutcome save(const QString &idText, const QString &name, const QString &mobile,
                     std::optional<qint64> shownId);

    // "&Delete": a number invoices carry is refused; otherwise the salesman
    // is deleted at once, without a question.
    DeleteOutcome remove(const QString &idText);

private:
    const Database &m_db;
};

} // namespace cnorda
