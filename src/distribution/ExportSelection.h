#pragma once

#include <QDate>
#include <QString>
#include <QVariantList>

namespace cnorda {

// What the exports screen's selection panel holds when a command runs: the
// dates, the company entry, the item-group range and the distributor code
// box. Every export reads it at the moment it runs.
struct ExportSelection {
    QDate from, to;
    QString companyEntry;          // "7      Alpha Pharma", or one space
    QString groupFrom = QStringLiteral("A"), groupTo = QStringLiteral("Z");
    QString codeText;              // the "DSR Code" box as typed

    // A company counts as chosen when the entry is not blank.
    bool hasCompany() const { return !companyEntry.trimmed().isEmpty(); }
    // The number in the entry's first four characters.
    qint64 company() const;
    // The distributor code as the exports use it: trimmed.
    QString code() const { return codeText.trimmed(); }
    // The code names folders and files: 1 to 8 letters or digits.
    bool codeValid() const;

    // The conditions appended to an export's query, each with its values,
    // over the aliases p (InvPar), i (Invoice) and s (Stock).
    struct Filters {
        QString date, stockCompany, invoiceCompany, group;
        QVariantList dateValues, stockCompanyValues, invoiceCompanyValues, groupValues;
    };
    Filters filters() const;
};

} // namespace cnorda
