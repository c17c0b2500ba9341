#pragma once

#include "platform/report/ReportData.h"
#include "platform/report/ReportLayout.h"

#include <QList>
#include <QString>
#include <array>
#include <stdexcept>

namespace cnorda {

class Database;

// The label print runs: the item rows of a label screen become labels in
// this workstation's rows of General1 (the connection's own table, see
// General1Table), and one of the five label layouts is bound to them.
// Every check runs before the first row is written, so a refused run
// leaves the rows of the last print as they were.
class LabelPrint
{
public:
    // One item row of the screen as its boxes read at print time.
    struct ItemRow {
        QString code;   // the code box as typed
        QString copies; // the copies box ("" counts 0)
        QString batch, mfgDate, expDate; // the batch-and-date screen's boxes
    };

    // What a print run reads from the screen.
    struct Request {
        std::array<ItemRow, 3> rows;
        bool printName = false;    // "Print Business Name"
        bool printProduct = false; // "Print Product "
        bool printPrice = false;   // "Print Sale Price"
        bool productCode = false;  // "Code" selected (else "Name")
        bool retail = false;       // "Retail" selected (else "STP")
        QString nameBox;           // the business-name box
        bool batchAndDate = false; // the batch-and-date screen: its own two-a-row caption
        // The resolution of the printer the labels go to (dots an inch): a
        // code whose bars cannot scan at it is refused. 0: not checked.
        int dpi = 0;
    };

    // A run that stopped on something the user can mend; text says what.
    class Refusal : public std::runtime_error
    {
    public:
        explicit Refusal(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
        QString text() const { return m_text; }

    private:
        QString m_text;
    };

    // A finished run: the layout with its name lines set, bound to the rows.
    struct Run {
        ReportLayout layout;
        ReportData data;
    };

    // One label's bar text and caption.
    struct Label {
        QString bar, caption;
    };
    // The labels of one item row: copies of one label.
    struct ItemLabels {
        Label label;
        int copies = 0;
    };
    // A row of General1: its SNO and its labels from position 1 on.
    struct Row {
        int sno = 0;
        QList<Label> labels;
    };

    explicit LabelPrint(const Database &db);

    // PrintOneAcross (rptBCThermal): an item row takes part when its copies
    // are above 0 and its code is an item's code; unknown codes are left
    // out without a word.
    Run oneAcross(const Request &request) const;
    // PrintTwoAcross (rptTBC2), PrintThreeAcross (rptTBC3 on the thermal
    // printer, rptBC on the page), PrintFourAcross (rptBarcode): an item
    // row takes part when its code box is not blank; an unknown code stops
    // the run.
    Run twoAcross(const Request &request) const;
    Run threeAcross(const Request &request, bool thermal) const;
    Run fourAcross(const Request &request) const;

    // The rows of n labels a row: every item row starts a row of its own,
    // and the row number goes up by one before the second and third item
    // rows as after every full row, so a number may be left out. Item rows
    // not taking part are passed with no copies.
    static QList<Row> formRows(const QList<ItemLabels> &items, int across);

    // The caption of a label: product (code or name), price as its plain
    // number, both, or one blank.
    static QString caption(const Request &request, const QString &code, const QString &name, const QVariant &price);
    // The batch-and-date screen's two-a-row caption for item row index
    // (0 to 2): product, price and batch, dates, each line ending in a line
    // feed; blank lines left out.
    static QString batchDateCaption(const Request &request, int index, const QString &code, const QString &name,
                                    const QVariant &price);
    // The price as the labels print it: its plain number (120, 12.5).
    static QString plainPrice(const QVariant &price);
    // The width in twips of the layout's narrowest bar field (0: none).
    static int narrowestBarField(const ReportLayout &layout);
    // Why the code cannot print as a bar code on the layout at the
    // resolution (a character Code 39 lacks, or bars narrower than a dot);
    // empty when it can. A resolution of 0 checks the characters only.
    static QString barRefusal(const QString &code, const ReportLayout &layout, int dpi);

private:
    Run run(const Request &request, int across, ReportLayout layout) const;

    const Database &m_db;
};

} // namespace cnorda
