#pragma once

#include "core/Database.h"
#include "platform/report/ReportData.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace cnorda {

// The cards of the three small master tables: companies (Company), suppliers
// (Topay) and areas (Terr). Each row is a code and a name; a supplier also
// has an address and a payable amount that only the ledger changes.
//
// The card's buttons run here with their questions and messages (through
// dialogs()); the screen reads the boxes, calls, and moves the focus by the
// outcome.
class SimpleCards
{
public:
    enum class Kind { Company, Supplier, Area };

    struct Card {
        qint64 code = 0;
        QString name;
        QString address;
    };

    enum class SaveOutcome { BlankCode, Declined, BlankName, BlankAddress, Added, Updated };
    enum class DeleteOutcome { Nothing, Refused, Declined, Deleted };
    // What one write found; Exists when the code is taken and no replacement
    // was allowed.
    enum class WriteOutcome { Exists, BlankName, BlankAddress, Added, Updated };

    SimpleCards(const Database &db, Kind kind);

    Kind kind() const { return m_kind; }
    bool hasAddress() const { return m_kind == Kind::Supplier; }

    // Highest code + 1 (1 for an empty table): the code a new card proposes.
    qint64 nextCode() const;
    std::optional<Card> find(qint64 code) const;

    // The search list: rows whose name begins with search (every row when it
    // is empty). Companies are ordered by name or by code; suppliers and
    // areas always by code.
    ReportTable list(const QString &search = QString(), bool byName = false) const;

    // "Add / Save": a blank code is refused; a code in use asks whether to
    // replace that row; then the name (and a supplier's address) must not be
    // blank. The check and the write run in one write transaction, so a code
    // another workstation has just taken is met by the question, never
    // overwritten unasked.
    SaveOutcome addSave(const QString &codeText, const QString &name, const QString &address = QString());
    // One write without questions: with replace false a taken code gives
    // Exists (and the row's name in existingName); nothing is written then.
    WriteOutcome write(qint64 code, const QString &name, const QString &address, bool replace,
                       QString *existingName = nullptr);

    // "Delete": a blank code does nothing; a code still used elsewhere is
    // refused; otherwise asks (Yes the default), deletes, runs afterDelete
    // (the screen refills its list) and shows "Record Deleted".
    DeleteOutcome remove(const QString &codeText, const std::function<void()> &afterDelete = {});
    // True when rows of other tables still use the code.
    bool isUsed(qint64 code) const;

private:
    struct Use {
        const char *table;
        const char *column;
    };
    struct Texts {
        const char *table, *codeColumn, *nameColumn;
        const char *listSql;
        const char *blankCode, *blankName, *question, *questionTitle, *refusal, *deleteQuestion;
        QList<Use> uses;
    };
    static const Texts &textsOf(Kind kind);
    QString sqlName(const char *name) const { return QString::fromLatin1(name); }

    const Database &m_db;
    Kind m_kind;
    const Texts &m_t;
};

} // namespace cnorda
