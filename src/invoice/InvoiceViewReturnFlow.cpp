/*
 * Leads the user through returning one line or the whole invoice shown. Both paths first refuse
 * old data and return invoices, then collect every answer, and only then hand a request to
 * ViewReturnWriter, so no dialog waits on the user during the write. The request carries the line
 * or lines as shown, which lets the writer notice that the stored invoice has changed. A refusal
 * reloads the view, and a database error leaves the view as it was.
 */
#include "InvoiceViewReturnFlow.h"
#include "CustomerLookup.h"
#include "InvoiceLine.h"
#include "InvoiceView.h"
#include "InvoiceViewReturns.h"

#include "core/DbError.h"
#include "core/Session.h"
#include "platform/Dialogs.h"

#include <cmath>

namespace cnorda {

InvoiceViewReturnFlow::InvoiceViewReturnFlow(const Database &db, InvoiceView &view)
    : m_db(db), m_view(view)
{
}

QString InvoiceViewReturnFlow::itemQuestion(const QString &itemName)
{
    return QStringLiteral("Do you want to return the item ") + itemName + QStringLiteral(" ?");
}

QString InvoiceViewReturnFlow::settleQuestion()
{
    return QStringLiteral("Is the amount Returned directly OR Adjusted in the Debit?\n"
                          "Yes For Direct Return\n"
                          "No  For Using Debiit");
}

// Halves round up: "2.4" gives 2 and " 2.5 " gives 3. Zero is a valid answer, so the caller can
// tell it from a cancelled box.
std::optional<double> InvoiceViewReturnFlow::wholeAnswer(const std::optional<QString> &answer)
{
    if (!answer)
        return std::nullopt;
    bool ok = false;
    const double v = answer->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v) || v < 0)
        return std::nullopt;
    // Kept as a double until it is known to fit the line.
    return std::floor(v + 0.5);
}

// Yes means the money is paid back directly, so the answer is turned round: No gives true, and the
// amount goes against the customer's balance.
bool InvoiceViewReturnFlow::askAdjusted()
{
    return !dialogs().question(settleQuestion(), QString::fromLatin1(kSettleTitle), false);
}

InvoiceViewReturnFlow::Outcome InvoiceViewReturnFlow::returnItem()
{
    const auto say = [](const char *text, const char *title, Dialogs::Icon icon) {
        dialogs().message(QString::fromLatin1(text), QString::fromLatin1(title), icon);
    };
    if (Session::oldData()) {
        say(kOldItemText, kOldTitle, Dialogs::Icon::Critical);
        return Outcome::Nothing;
    }
    // A return invoice is not returned again, however it came on screen.
    if (m_view.showReturns() || m_view.returnShown()) {
        say(kReturnShownItemText, kReturnShownTitle, Dialogs::Icon::Critical);
        return Outcome::Nothing;
    }
    // The cursor may stand on no line, for example in an empty list, so the row is checked before
    // it is used as an index.
    const int row = m_view.row();
    if (row < 0 || row >= m_view.lineCount())
        return Outcome::Nothing;
    // A copy of the line as shown; its number and item code let the writer find and check the
    // stored line.
    const ViewLine line = m_view.lines().at(row);
    if (!dialogs().question(itemQuestion(line.name), QString::fromLatin1(kReturnTitle), false))
        return Outcome::Nothing;
    // A line with only bonus left is not returned this way.
    if (line.qty <= 0)
        return Outcome::Nothing;

    const std::optional<double> qty = wholeAnswer(
        dialogs().input(QString::fromLatin1(kQtyPrompt), QString::fromLatin1(kReturnTitle), LineMath::plain(line.qty)));
    if (!qty)
        return Outcome::Nothing;
    // This also bounds the number before it is turned into a qint64 further down.
    if (*qty > line.qty) {
        say(kTooManyText, kTooManyTitle, Dialogs::Icon::Warning);
        return Outcome::Nothing;
    }
    qint64 bonus = 0;
    // Asked only when the line still has bonus. Unlike the quantity, too high a bonus does not end
    // the command but asks again: with 2 left, "2.5" becomes 3 and is refused, while "2.4" becomes
    // 2 and is taken. Cancelling drops the whole return, including the quantity already given.
    while (line.bonus > 0) {
        const std::optional<double> b = wholeAnswer(dialogs().input(
            QString::fromLatin1(kBonusPrompt), QString::fromLatin1(kReturnTitle), LineMath::plain(line.bonus)));
        if (!b)
            return Outcome::Nothing;
        if (*b <= line.bonus) {
            bonus = qint64(*b);
            break;
        }
        say(kTooManyText, kTooManyTitle, Dialogs::Icon::Warning);
    }
    // A quantity of 0 is allowed as long as some bonus is returned.
    if (*qty == 0 && bonus == 0)
        return Outcome::Nothing;

    ItemReturnRequest r;
    r.party.invNo = m_view.invNo();
    r.party.accNo = m_view.accNo();
    r.party.name = m_view.nameText();
    // A counter sale has no customer balance to adjust, so the question is skipped and the flag
    // stays false.
    r.party.adjusted = !CustomerLookup::isCounterSale(r.party.accNo) && askAdjusted();
    r.line = line;
    r.qty = qint64(*qty);
    r.bonus = bonus;

    ItemReturnResult done;
    try {
        done = ViewReturnWriter::returnItem(m_db, r);
    } catch (const DbError &e) {
        dialogs().message(QString::fromLatin1(kFailedText) + e.message(), QString::fromLatin1(kReturnTitle),
                          Dialogs::Icon::Critical);
        return Outcome::Failed;
    }
    // The writer checks against the stored line, so it can refuse a number that passed the checks
    // above. The view is then out of date and is read again.
    if (done.refusal != ViewReturnRefusal::None) {
        if (done.refusal == ViewReturnRefusal::TooMany)
            say(kTooManyText, kTooManyTitle, Dialogs::Icon::Warning);
        else
            say(kChangedText, kReturnTitle, Dialogs::Icon::Warning);
        m_view.reload();
        return Outcome::Reloaded;
    }
    // The figures come from the writer, worked out from the stored line, not from what the view
    // showed before.
    m_view.lineReturned(row, done.qtyLeft, done.bonusLeft, done.net, done.lineProfit, done.profit);
    return Outcome::Returned;
}

InvoiceViewReturnFlow::Outcome InvoiceViewReturnFlow::returnWhole()
{
    if (Session::oldData()) {
        dialogs().message(QString::fromLatin1(kOldInvoiceText), QString::fromLatin1(kOldTitle),
                          Dialogs::Icon::Critical);
        return Outcome::Nothing;
    }
    if (m_view.showReturns() || m_view.returnShown()) {
        dialogs().message(QString::fromLatin1(kReturnShownInvoiceText), QString::fromLatin1(kReturnShownTitle),
                          Dialogs::Icon::Critical);
        return Outcome::Nothing;
    }
    // Nothing shown: nothing to return.
    if (m_view.lineCount() == 0)
        return Outcome::Nothing;
    if (!dialogs().question(QString::fromLatin1(kWholeQuestion), QString::fromLatin1(kWholeTitle), false))
        return Outcome::Nothing;

    WholeReturnRequest r;
    r.party.invNo = m_view.invNo();
    r.party.accNo = m_view.accNo();
    r.party.name = m_view.nameText();
    r.party.adjusted = !CustomerLookup::isCounterSale(r.party.accNo) && askAdjusted();
    // The full list goes along, because the writer compares each line with the stored one before
    // it changes anything.
    r.lines = m_view.lines();

    WholeReturnResult done;
    try {
        done = ViewReturnWriter::returnWhole(m_db, r);
    } catch (const DbError &e) {
        dialogs().message(QString::fromLatin1(kFailedText) + e.message(), QString::fromLatin1(kWholeTitle),
                          Dialogs::Icon::Critical);
        return Outcome::Failed;
    }
    // For a whole invoice the writer's one refusal is that a line has changed, so a single text is
    // enough.
    if (done.refusal != ViewReturnRefusal::None) {
        dialogs().message(QString::fromLatin1(kChangedText), QString::fromLatin1(kWholeTitle), Dialogs::Icon::Warning);
        m_view.reload();
        return Outcome::Reloaded;
    }
    dialogs().message(QString::fromLatin1(kWholeDoneText), QString::fromLatin1(kReturnTitle),
                      Dialogs::Icon::Information);
    m_view.clearInv();
    return Outcome::Returned;
}

} // namespace cnorda
