#pragma once

#include "core/Database.h"
#include "reports/CoreReports.h"

#include <QDate>
#include <QString>

namespace cnorda {

// One salesman's item sale over a selection of his invoices (rptSaleman).
// Each ticked filter narrows the invoice lines; the lines go through the
// work table PrintInv3 and come out as one row per item code and name.
//
// A return invoice (negative number) counts against the sale: its returned
// units lower the quantities and its net amount lowers the value.
class SalesmanReport
{
public:
    struct Filters {
        QString salesman;     // the ID box
        QString salesmanName; // the name box
        bool byDate = false;
        QDate from, to;
        bool byInvoice = false;
        QString fromInvoice, toInvoice;
        bool byCompany = false;
        QString company; // the company combo's text ("code", spaces, "name")
        bool byArea = false;
        QString area;    // the area combo's text
        bool byGroup = false;
        QString fromGroup, toGroup;
    };

    struct Result {
        ReportTable rows;       // itemcode, Itemname, QS, Bs, Total, Net ("0.00")
        QString total;          // sum of the net amounts, "0.00"
        QStringList headings;   // LblSaleman, LblDates, LblInvoices, LblArea, LblCompany, LblGroups
    };

    // Fills PrintInv3 and reads it back, in one write transaction so that
    // another workstation's run cannot mix its lines in. Throws DbError.
    static Result run(const Database &db, const Filters &f);
    // The layout with the business heading, the heading labels and the total.
    static CoreReports::Prepared prepare(const Database &db, const Filters &f);
    // "Show &Report": prepares and shows; failures are reported as every
    // print reports them.
    static bool show(const Database &db, const Filters &f);
};

} // namespace cnorda
