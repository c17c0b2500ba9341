#pragma once

#include "VoucherLines.h"
#include "VoucherSaver.h"

#include <QStringList>
#include <optional>

namespace cnorda {

// The boxes of a voucher line and the voucher-number box, as texts.
struct VoucherBoxes {
    QString lineNo;   // line number (locked)
    QString entry;    // voucher number (locked; a forecast until the save)
    QString code;     // the account lookup box
    QString name;     // locked
    QString salesman; // the salesman list's text, "code      name" (customers)
    QString prev;     // previous balance (locked)
    QString details;
    QString due;
    QString paid;     // received from a customer, paid to a supplier
    QString balance;  // new balance (locked)
    QString loadNo;   // "Load Entry #"
};

// Where the cursor goes after an action.
enum class VoucherFocus { Stay, Code, Salesman, Details, Due, Pick };

// The voucher screens' work without widgets: the boxes, the voucher-edit and
// line-edit states and every action of the screen. Messages and questions
// go through dialogs(); the screen copies the boxes in before an action and
// out after it, and moves the cursor where the action says.
class VoucherEntry
{
public:
    VoucherEntry(const Database &db, const VoucherKind &kind, const QString &tag);

    VoucherBoxes boxes;

    const VoucherKind &kind() const { return m_kind; }
    const VoucherLines &lines() const { return m_lines; }
    // The number of the voucher being corrected, when one was reopened.
    std::optional<qint64> reopened() const { return m_reopened; }
    bool lineEdit() const { return m_editedAccount.has_value(); }
    bool saveEnabled() const { return m_saveEnabled; }

    // Opening the screen: a customer voucher first gives every customer
    // without a cell number, CNIC or NTN the text "000"; then ClearAll.
    void open();
    // Empties the boxes and this workstation's lines; the forecast number.
    void clearAll();
    // The salesman list: "code      name" by code, optionally after a blank.
    QStringList salesmanItems(bool blankFirst) const;
    // The new balance box after the amount boxes changed.
    void amountsChanged();

    // Enter in the code box. Several matches give the pick list's rows
    // (row number, then the account's columns) and the focus Pick.
    struct Lookup {
        VoucherFocus focus = VoucherFocus::Stay;
        ReportTable pick;
    };
    Lookup lookup();
    // Enter in the pick list on an account; Stay when it is refused.
    VoucherFocus pick(qint64 accNo, const QString &name, const QVariant &balance);
    // Enter in the amount-paid box.
    VoucherFocus addLine();
    // A double-click on a line: its values into the boxes, the line edit on.
    bool editLine(qint64 sno);
    // The saved lines of a voucher become the working lines, in edit state;
    // voucher 0 (the opening rows) is never loaded.
    void loadEntry(qint64 entry);
    // Enter in the voucher-number box.
    void loadTyped();
    // "Prev <<" and ">> Next": the neighbouring saved voucher, if any (the
    // opening rows, voucher 0, are none).
    bool previous();
    bool next();

    enum class SaveOutcome { Nothing, Declined, Refused, Failed, Saved };
    // "Save": asks, saves in one transaction, then (customers) sends the
    // receipt messages. A refusal or a failure says so; the lines stay.
    SaveOutcome save();
    // The last save's result.
    const VoucherSaver::Result &lastSave() const { return m_lastSave; }

    // The account number a typed text stands for: a customer box reads its
    // leading number; a supplier box only a whole number.
    std::optional<qint64> codeOf(const QString &text) const;
    // The salesman list's text read back: leading number and the name.
    static std::pair<qint64, QString> salesmanOf(const QString &item);

private:
    bool duplicate(qint64 accNo, const VoucherNotice &notice) const;
    qint64 forecast() const;
    std::optional<qint64> neighbour(bool before) const;

    const Database &m_db;
    const VoucherKind &m_kind;
    VoucherLines m_lines;
    std::optional<qint64> m_reopened;
    std::optional<qint64> m_editedAccount;
    bool m_saveEnabled = true;
    VoucherSaver::Result m_lastSave;
};

} // namespace cnorda
