/*
 * Drives a voucher from typed texts to saved ledger rows without touching a widget. An account
 * goes from the code box through lookup() and pick(), amounts pass through amountsChanged(), and
 * addLine() checks the boxes and stores them as a row of the work table. save() then hands those
 * rows to VoucherSaver. Two optional members steer the work: m_editedAccount marks a line being
 * retyped, m_reopened a saved voucher being corrected. Boxes have to be current before an action,
 * because the methods read them as their input.
 */
#include "VoucherEntry.h"
#include "ReceiptSms.h"

#include "core/NumberLimit.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <cmath>

namespace cnorda {

namespace {
double boxNumber(const QString &text) { return Numbers::toDouble(QVariant(text)); }

// An amount as the boxes and the grid show it: whole numbers without ".0".
QString amountText(double v)
{
    // The bound keeps the cast to qint64 in range and lets larger values fall through to the
    // general format. So 1500.0 gives "1500" and 12.5 gives "12.5".
    if (v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

void showNotice(const VoucherNotice &n)
{
    dialogs().message(n.text, n.title, n.icon);
}
} // namespace

VoucherEntry::VoucherEntry(const Database &db, const VoucherKind &kind, const QString &tag)
    : m_db(db), m_kind(kind), m_lines(db, kind, tag)
{
}

std::optional<qint64> VoucherEntry::codeOf(const QString &text) const
{
    // Without a value the caller treats the text as a name. For a supplier " 12 " gives 12, while
    // "12a" and an empty box give none; the limit of 15 digits keeps toLongLong from overflowing.
    const QString t = text.trimmed();
    if (m_kind.customer)
        return Routines::codeOfItem(t);
    // A supplier name never stands for supplier 0: only digits are a code.
    static const QRegularExpression whole(QStringLiteral("^\\d{1,15}$"));
    if (!whole.match(t).hasMatch())
        return std::nullopt;
    return t.toLongLong();
}

std::pair<qint64, QString> VoucherEntry::salesmanOf(const QString &item)
{
    // Splits at the end of the leading digits, so "7     Ali" gives 7 and "Ali". A text without a
    // leading number comes back as salesman 0 with the whole text as the name.
    static const QRegularExpression lead(QStringLiteral("^\\s*(-?\\d+)(.*)$"));
    const auto m = lead.match(item);
    if (!m.hasMatch())
        return {0, item.trimmed()};
    return {m.captured(1).toLongLong(), m.captured(2).trimmed()};
}

qint64 VoucherEntry::forecast() const
{
    // The number can change until the voucher is written, so it is worked out again after each new
    // line, and save() replaces it with the number the saver reports.
    return Routines::nextNo(m_db, m_kind.ledger, QStringLiteral("Entry"));
}

void VoucherEntry::open()
{
    if (m_kind.customer) {
        // A column name cannot be a bound value, so it is put into the text from this fixed list.
        // Rows that already hold something, even an empty text, are left alone, which makes a
        // repeated opening harmless.
        for (const char *column : {"CellNo", "CNIC", "NTN"})
            m_db.exec(QStringLiteral("UPDATE Customer SET %1 = '000' WHERE %1 IS NULL").arg(QLatin1String(column)));
    }
    clearAll();
}

void VoucherEntry::clearAll()
{
    // Replacing the whole struct also empties the boxes not named below, such as the salesman.
    // Both edit states have to go with the lines: a leftover m_reopened would make the next save a
    // correction of the old voucher.
    boxes = VoucherBoxes();
    const QString next = QString::number(forecast());
    boxes.entry = next;
    boxes.loadNo = next;
    m_editedAccount.reset();
    m_reopened.reset();
    boxes.lineNo = QStringLiteral("1");
    boxes.prev = boxes.due = boxes.paid = boxes.balance = QStringLiteral("0");
    m_lines.clear();
    m_saveEnabled = true;
}

QStringList VoucherEntry::salesmanItems(bool blankFirst) const
{
    return Routines::comboItems(m_db, QStringLiteral("SELECT SID, Name FROM Saleman ORDER BY SID"), {}, true,
                                blankFirst);
}

void VoucherEntry::amountsChanged()
{
    // The sum is the same for customers and suppliers; just the ledger columns differ. A previous
    // balance of 500 with 200 due and 150 paid gives 550. addLine() reads the result back from
    // this box instead of working it out again, so this must run after an amount changes.
    boxes.balance = Numbers::fmt0(boxNumber(boxes.prev) + boxNumber(boxes.due) - boxNumber(boxes.paid));
}

bool VoucherEntry::duplicate(qint64 accNo, const VoucherNotice &notice) const
{
    // The account of the line being edited is left out of the count, so that line can be stored
    // again under its own account. Changing it to an account found on another line is still
    // refused.
    if (m_lines.countOf(accNo, m_editedAccount) == 0)
        return false;
    showNotice(notice);
    return true;
}

VoucherEntry::Lookup VoucherEntry::lookup()
{
    Lookup out;
    const std::optional<qint64> code = codeOf(boxes.code);
    // A typed code that is already on the voucher is refused before the search, leaving the boxes
    // as they were.
    if (code && duplicate(*code, m_kind.duplicate)) {
        out.focus = VoucherFocus::Code;
        return out;
    }
    const QString prefix = Database::likePrefix(boxes.code.trimmed());
    const QString byName = Database::likeCondition(QStringLiteral("Name"));
    // A typed number is tried as an account number and as the start of a name. The brackets make
    // the lowest-account condition added below apply to both halves of the OR.
    QString where = code ? QStringLiteral("(AccNo = ? OR %1)").arg(byName) : byName;
    QVariantList binds;
    // The values are bound by position, so they must be added in the order of the question marks:
    // code, name prefix, lowest account.
    if (code)
        binds << *code;
    binds << prefix;
    if (m_kind.lowestAccount) {
        where += QStringLiteral(" AND AccNo >= ?");
        binds << *m_kind.lowestAccount;
    }
    const Rows found = m_db.rows(QStringLiteral("SELECT AccNo, Name, %1 FROM %2 WHERE %3 ORDER BY Name")
                                     .arg(m_kind.balance, m_kind.master, where),
                                 binds);
    // The typed code stays in its box for correction; the name is emptied so that it cannot belong
    // to an earlier account.
    if (found.isEmpty()) {
        boxes.name.clear();
        out.focus = VoucherFocus::Stay;
        return out;
    }
    if (found.size() == 1) {
        pick(found.first().value(0).toLongLong(), found.first().value(1).toString(), found.first().value(2));
        out.focus = m_kind.salesman ? VoucherFocus::Salesman : VoucherFocus::Details;
        return out;
    }
    // The pick list shows the name matches alone.
    const QString columns = m_kind.customer
        ? QStringLiteral("AccNo, Name, Address, PhNo AS Contact, BALANCE AS Balance")
        : QStringLiteral("AccNo, Name, Address, Amt AS Balance");
    QString pickWhere = byName;
    QVariantList pickBinds{prefix};
    // The limit is repeated for this second query, otherwise accounts barred from vouchers would
    // be offered in the list.
    if (m_kind.lowestAccount) {
        pickWhere += QStringLiteral(" AND AccNo >= ?");
        pickBinds << *m_kind.lowestAccount;
    }
    const Routines::Grid g = Routines::fillGrid(
        m_db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY Name").arg(columns, m_kind.master, pickWhere),
        pickBinds);
    out.pick.columns = g.headers;
    out.pick.rows = g.rows;
    out.focus = VoucherFocus::Pick;
    return out;
}

VoucherFocus VoucherEntry::pick(qint64 accNo, const QString &name, const QVariant &balance)
{
    // The pick list's refusal keeps the supplier voucher's own wording
    // while no line is being edited.
    const VoucherNotice &notice = lineEdit() ? m_kind.duplicate : m_kind.duplicatePicked;
    // The check comes before the boxes are filled, so a refused account leaves the line being
    // typed unchanged.
    if (duplicate(accNo, notice))
        return VoucherFocus::Stay;
    boxes.code = QString::number(accNo);
    boxes.name = name;
    boxes.prev = Numbers::fmt0(Numbers::toDouble(balance));
    return m_kind.salesman ? VoucherFocus::Salesman : VoucherFocus::Details;
}

VoucherFocus VoucherEntry::addLine()
{
    // The checks run in a fixed order and the first that fails returns the box to go to, with
    // nothing stored. The texts stay in the boxes, so the user corrects the line instead of typing
    // it again.
    if (boxes.code.trimmed().isEmpty()) {
        showNotice(m_kind.noCode);
        return VoucherFocus::Code;
    }
    const std::optional<qint64> code = codeOf(boxes.code);
    if (code && duplicate(*code, m_kind.duplicate))
        return VoucherFocus::Code;
    // The order matters: the test for a missing code comes first because the two after it
    // dereference the code. The master table is asked again here since the code box may have been
    // typed without a lookup.
    if (!code || (m_kind.lowestAccount && *code < *m_kind.lowestAccount)
        || !Routines::recExists(m_db, m_kind.master, QStringLiteral("AccNo"), QStringLiteral("AccNo = ?"), {*code})) {
        showNotice(m_kind.invalid);
        return VoucherFocus::Code;
    }
    // The default goes into the box itself, so it remains visible if a later check refuses the
    // line.
    if (boxes.details.trimmed().isEmpty())
        boxes.details = QStringLiteral("General Transaction");
    // Each amount is one the books hold, or the line is refused with it.
    for (const QString &text : {boxes.due, boxes.paid})
        if (const std::optional<QString> why = NumberLimit::amount(text)) {
            dialogs().message(*why, QStringLiteral("Amount"), Dialogs::Icon::Critical);
            return VoucherFocus::Due;
        }
    // One amount is enough: 0 due with 500 paid is a valid line, while 0 and 0 is refused.
    if (boxNumber(boxes.due) == 0 && boxNumber(boxes.paid) == 0) {
        dialogs().message(QStringLiteral("Enter Amount please."), QStringLiteral("Amount"), Dialogs::Icon::Critical);
        return VoucherFocus::Due;
    }
    if (m_kind.salesman && boxes.salesman.trimmed().isEmpty()) {
        dialogs().message(QStringLiteral("Enter Salesman please."), QCoreApplication::applicationName(),
                          Dialogs::Icon::None);
        return VoucherFocus::Salesman;
    }

    VoucherLines::Line l;
    // The line number decides between adding and changing. After editLine() it is the number of an
    // existing row, which store() overwrites; otherwise it is the next free one. The date is left
    // unset because store() does not read it.
    l.sno = Routines::codeOfItem(boxes.lineNo);
    l.entry = Routines::codeOfItem(boxes.entry);
    l.accNo = *code;
    l.name = boxes.name.trimmed();
    if (m_kind.salesman) {
        const auto [sid, salesman] = salesmanOf(boxes.salesman);
        l.sid = sid;
        l.salesman = salesman;
    }
    l.prev = boxNumber(boxes.prev);
    l.details = boxes.details.trimmed();
    l.due = boxNumber(boxes.due);
    l.paid = boxNumber(boxes.paid);
    l.balance = boxNumber(boxes.balance);
    m_lines.store(l);

    // Asked after the store so that the new row is counted. The salesman box is not emptied with
    // the others, so the choice carries over to the next line.
    boxes.lineNo = QString::number(m_lines.nextLineNo());
    boxes.code.clear();
    boxes.name.clear();
    boxes.details.clear();
    boxes.prev = boxes.due = boxes.paid = boxes.balance = QStringLiteral("0");
    // A reopened voucher keeps its own number. For a new one the forecast is refreshed, as another
    // workstation may have saved a voucher meanwhile.
    if (!m_reopened)
        boxes.entry = QString::number(forecast());
    m_editedAccount.reset();
    return VoucherFocus::Code;
}

bool VoucherEntry::editLine(qint64 sno)
{
    // The stored row is just read here and stays in the work table until addLine() overwrites it,
    // so an abandoned edit loses nothing.
    const std::optional<VoucherLines::Line> l = m_lines.line(sno);
    if (!l)
        return false;
    boxes.lineNo = QString::number(l->sno);
    boxes.entry = QString::number(l->entry);
    boxes.code = QString::number(l->accNo);
    boxes.name = l->name;
    // Written in the form salesmanOf() takes apart again; the spaces between number and name are
    // trimmed there.
    if (m_kind.salesman)
        boxes.salesman = QString::number(l->sid) + QStringLiteral("     ") + l->salesman;
    boxes.prev = Numbers::fmt0(l->prev);
    boxes.details = l->details;
    boxes.due = amountText(l->due);
    boxes.paid = amountText(l->paid);
    boxes.balance = Numbers::fmt0(l->balance);
    // From here duplicate() lets this account pass, until addLine() stores the line or clearAll()
    // drops it.
    m_editedAccount = l->accNo;
    return true;
}

void VoucherEntry::loadEntry(qint64 entry)
{
    // Voucher 0 holds the opening rows, which no voucher may rewrite.
    if (entry <= 0)
        return;
    // The working lines are replaced, including lines typed but not saved. The next line number
    // has to be asked for afterwards, when the loaded rows are in place.
    m_lines.loadEntry(entry);
    boxes.lineNo = QString::number(m_lines.nextLineNo());
    boxes.entry = QString::number(entry);
    // save() passes this number to the saver, and addLine() stops replacing the voucher number
    // while it is set.
    m_reopened = entry;
}

void VoucherEntry::loadTyped()
{
    loadEntry(Routines::codeOfItem(boxes.loadNo));
}

std::optional<qint64> VoucherEntry::neighbour(bool before) const
{
    // Takes the nearest number on the wanted side of the one in the load box, so gaps are skipped:
    // with vouchers 3, 5 and 9 and 5 in the box, the neighbours are 3 and 9. Numbers whose rows
    // were not typed in a voucher are passed over.
    const QVariant v = m_db.scalar(QStringLiteral("SELECT %1(Entry) FROM %2 WHERE Entry %3 ? AND Entry > 0 AND %4")
                                       .arg(before ? QStringLiteral("MAX") : QStringLiteral("MIN"), m_kind.ledger,
                                            before ? QStringLiteral("<") : QStringLiteral(">"), m_kind.voucherRows()),
                                   {Routines::codeOfItem(boxes.loadNo)});
    // MAX and MIN over no rows still return one row holding NULL, so the null test is what detects
    // the end of the list.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

bool VoucherEntry::previous()
{
    const std::optional<qint64> n = neighbour(true);
    if (!n)
        return false;
    // The box must move along, since the next step is counted from it.
    boxes.loadNo = QString::number(*n);
    loadEntry(*n);
    return true;
}

bool VoucherEntry::next()
{
    const std::optional<qint64> n = neighbour(false);
    if (!n)
        return false;
    boxes.loadNo = QString::number(*n);
    loadEntry(*n);
    return true;
}

VoucherEntry::SaveOutcome VoucherEntry::save()
{
    if (m_lines.isEmpty())
        return SaveOutcome::Nothing;
    if (!dialogs().question(QStringLiteral("Do you want to save these records?"), QStringLiteral("Save"), false))
        return SaveOutcome::Declined;
    // Read once, so the saved rows and the receipt messages carry the same date even if midnight
    // passes between them.
    const QDate today = Clock::today();
    try {
        m_lastSave = VoucherSaver::save(m_db, m_kind, m_lines.tag(), m_reopened, today);
    } catch (const DbError &e) {
        // When the saver throws, the assignment is not reached and lastSave() still gives the
        // result before this attempt.
        dialogs().message(QStringLiteral("The voucher is not saved; nothing of it was written.\n") + e.message(),
                          QStringLiteral("Not Saved"), Dialogs::Icon::Critical);
        return SaveOutcome::Failed;
    }
    switch (m_lastSave.status) {
    case VoucherSaver::Result::Status::Nothing:
        return SaveOutcome::Nothing;
    case VoucherSaver::Result::Status::Refused:
        dialogs().message(m_kind.missingAccount.arg(m_lastSave.missingAccount), QStringLiteral("Not Saved"),
                          Dialogs::Icon::Critical);
        return SaveOutcome::Refused;
    case VoucherSaver::Result::Status::Saved:
        break;
    }
    // Stays off until clearAll() turns it on again, so that the same lines are not saved twice.
    m_saveEnabled = false;
    boxes.entry = QString::number(m_lastSave.entry);
    // After the commit: a slow gateway never holds the write lock, and a
    // failed message leaves the saved rows as they are.
    if (m_kind.customer) {
        try {
            ReceiptSms::sendForVoucher(m_db, m_lastSave, today);
        } catch (const DbError &) {
            // The messages only read; the voucher stays saved.
        }
    }
    return SaveOutcome::Saved;
}

} // namespace cnorda
