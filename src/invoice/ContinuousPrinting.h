#pragma once

#include <QList>
#include <QString>

namespace cnorda {

class Database;
class InvoiceView;

// "Continuous Printing" of the invoice view: every sale invoice of a range
// that has lines to show is loaded into the view and handed to the reprint
// with single print off, in ascending order. Numbers above the view's
// stepping bound print nothing. When printing is not set up yet the user
// is told once for the whole range.
namespace ContinuousPrinting {

enum class Outcome {
    Nothing,      // a box is empty
    OutOfRange,   // a box holds a number no invoice carries (said)
    ToBelowFrom,  // "Starting Inv# is larger than ending inv#"
    FromMissing,  // "Inv # <from> does not exist"
    Ran,
};

struct Result
{
    Outcome outcome = Outcome::Nothing;
    QList<qint64> printed;  // the numbers handed to the reprint, in order
};

Result run(const Database &db, InvoiceView &view, const QString &fromText, const QString &toText);

inline constexpr const char *kToBelowFromText = "Starting Inv# is larger than ending inv#";
inline constexpr const char *kInvalidTitle = "Invalid";
QString fromMissingText(const QString &from);

} // namespace ContinuousPrinting
} // namespace cnorda
