#pragma once

#include "VoucherKind.h"

#include "core/Database.h"

#include <QDate>
#include <QList>
#include <optional>

namespace cnorda {

// Saves one workstation's voucher lines into the ledger in one write
// transaction: the voucher number and each account's next row number are
// taken inside it, so two workstations saving at once get two numbers and
// rows of their own. A reopened voucher's rows are replaced; every account
// it touched, before or now, is recounted before the commit. Any failure
// rolls everything back and leaves the working lines as they were.
class VoucherSaver
{
public:
    struct Saved {
        qint64 accNo = 0;
        qint64 rowNumber = 0; // the ledger row's number within its account
        // A new row, or one whose amounts differ from the row it replaced.
        bool changed = true;
    };
    struct Result {
        enum class Status { Nothing, Refused, Saved };
        Status status = Status::Nothing;
        qint64 entry = 0;
        QList<Saved> rows;          // in line order
        QList<qint64> accounts;     // recounted, in order
        qint64 missingAccount = -1; // Refused: the line's account that is gone
    };

    // reopened: the number of the voucher the lines were loaded from (its
    // rows are replaced, each line keeping the number and date of its
    // account's row; voucher 0, the opening rows, is never rewritten);
    // nullopt takes a new number. New rows are dated today (those added to a
    // reopened voucher: as the line is dated). Throws DbError when a statement fails (nothing is written).
    static Result save(const Database &db, const VoucherKind &kind, const QString &tag,
                       std::optional<qint64> reopened, const QDate &today);
};

} // namespace cnorda
