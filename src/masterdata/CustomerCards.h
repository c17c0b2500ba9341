#pragma once

#include "core/Database.h"
#include "platform/report/ReportData.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace cnorda {

// What the customer card shows: the boxes as texts, the area as the area
// combo's text ("code", spaces, "name").
struct CustomerCard {
    QString code, name, address, mobile, licence, cnic, ntn, area;
    bool filer = false;
};

// The customer card (Customer): lookup, search list, save and delete. The
// buttons run here with their questions and messages (through dialogs()).
class CustomerCards
{
public:
    enum class SearchMode { Name, Area };
    enum class SaveOutcome { BlankCode, BlankName, BlankAddress, Declined, Saved };
    enum class DeleteOutcome { Nothing, Refused, Declined, Deleted };
    enum class WriteOutcome { Exists, Added, Updated };

    struct Area {
        qint64 code = 0;
        QString name;
    };

    explicit CustomerCards(const Database &db);

    qint64 nextCode() const;
    // The area combo's list: each area as code, six spaces and name, by code.
    QStringList areaItems() const;

    // The card as Enter in the code box fills it (mobile and licence "00"
    // when empty; area as code, three spaces, name); nullopt when no
    // customer has the code.
    std::optional<CustomerCard> lookup(qint64 code) const;
    // The card as a double-click in the search list fills it (values as
    // stored; area as code, four spaces, name).
    std::optional<CustomerCard> fromList(qint64 code) const;

    // The search list: AccNo, Name, Address, Terr, CellNo, LIC, Filer, CNIC.
    // Name mode: names beginning with search (all when empty). Area mode:
    // the customers of the area numbered search (every customer whose area
    // is 0 or more when empty; none when search is not a number).
    ReportTable list(const QString &search, SearchMode mode, bool byCode) const;

    // The area combo's text read back by position: the number in its first
    // four characters, and the rest trimmed as the area's name.
    static Area areaOf(const QString &comboText);
    // The CNIC box after a change: a "-" follows when the trimmed text has
    // 5 or 13 characters, so 13 digits read "12345-1234567-1".
    static QString cnicAfterChange(const QString &text);
    // Blank mobile, licence, CNIC and NTN take "00", "00", "000", "000".
    static void fillDefaults(CustomerCard &card);

    // "Save / Add": code, name and address must not be blank; the defaults
    // are filled into card (the screen shows them); the row is written.
    // shownCode is the customer the card was filled from (lookup or list):
    // saving that customer updates it at once, while a code that another
    // customer holds (typed over, or taken by another workstation since the
    // code was proposed) asks before replacing it.
    // afterSave runs before "Recode Saved" is shown (the screen refills its
    // list).
    SaveOutcome save(CustomerCard &card, std::optional<qint64> shownCode,
                     const std::function<void()> &afterSave = {});
    // One write in one transaction; with replace false a taken code gives
    // Exists (and the holder's name). The card's blanks must be filled.
    WriteOutcome write(const CustomerCard &card, bool replace, QString *existingName = nullptr);

    // "Delete": refused while invoices or ledger rows carry the customer;
    // asks (Yes the default), deletes, runs afterDelete, then "Record Deleted".
    DeleteOutcome remove(const QString &codeText, const std::function<void()> &afterDelete = {});
    bool isUsed(qint64 code) const;

private:
    std::optional<CustomerCard> card(qint64 code, bool fromList) const;

    const Database &m_db;
};

} // namespace cnorda
