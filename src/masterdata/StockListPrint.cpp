/*
 * Decides which way the stock list is printed, supplies the statements for the two report layouts,
 * and composes the dot-matrix listing as bytes. The listing is assembled line by line in Lines,
 * which counts characters as printer columns and moves a line to the output only when it is ended.
 * Failed port jobs are turned into notices for the user.
 */
#include "StockListPrint.h"

#include "StockList.h"
#include "core/StockText.h"

#include "core/Numbers.h"

#include <QLocale>

namespace cnorda::StockListPrint {

namespace {

const QByteArray kEol = QByteArrayLiteral("\r\n");

// Builds the text lines of a listing the way a line printer's column stops
// work: a field that starts at a column already passed starts at that
// column on the next line.
class Lines
{
public:
    void text(const QString &s) { m_line += s; }
    // Moves to the 1-based column.
    void tab(int column)
    {
        // The next free column is size + 1. After the 13 characters of "Stock Details", tab(63)
        // adds 49 spaces; with 20 characters already there, tab(18) ends the line and starts the
        // next with 17 spaces.
        if (m_line.size() + 1 > column) {
            end();
            m_line = QString(column - 1, u' ');
            return;
        }
        m_line += QString(column - 1 - int(m_line.size()), u' ');
    }
    // Right-aligns s to end at the 1-based column.
    void rightTo(int column, const QString &s)
    {
        // "12.50" ending at column 49 starts at 45. The lower bound of 1 keeps a text longer than
        // the column from asking for a column before the line start.
        tab(qMax(1, column - int(s.size()) + 1));
        text(s);
    }
    void end()
    {
        m_out += m_line.toLatin1() + kEol;
        m_line.clear();
    }
    // Goes straight to the output, so call it only after end(): a pending line would come out
    // behind these bytes. Likewise bytes() leaves out a line not yet ended.
    void raw(const QByteArray &bytes) { m_out += bytes; }
    QByteArray bytes() const { return m_out; }

private:
    QString m_line;
    QByteArray m_out;
};

// A number printed on its own takes a leading space for its sign.
QString signedNumber(double v)
{
    const QString s = StockText::plain(v);
    return v < 0 ? s : QStringLiteral(" ") + s;
}

} // namespace

Path pathFor(const Options &options)
{
    if (options.printerKind == Options::PrinterKind::DotMatrix)
        return Path::DotMatrix;
    if (options.printerKind == Options::PrinterKind::Thermal && options.thermalStyle >= 1
        && options.thermalStyle <= 3)
        return Path::Thermal;
    // A thermal printer whose style is outside 1 to 3 also prints on the page.
    return Path::Page;
}

QString pageSql()
{
    // Bonus units are valued like bought ones: Stax 1, Perpr 10, Stock 5 and Bonus 1 give an
    // Amount of 66. The column order must match the columns of stockRep.
    return QStringLiteral("SELECT Itemcode, ItemName, Tradeprice, Perpr, Stock, Bonus, Stax, "
                          "(Stax + Perpr) * (Stock + Bonus) AS Amount, (Stax + STP) * (Stock + Bonus) AS SaleAmt "
                          "FROM Stock WHERE Stock + Bonus <> 0 ORDER BY ItemName");
}

QString thermalSql()
{
    // The quantity counts bonus units, but the amounts use Stock alone and no tax: Stock 10, Bonus
    // 2 and Perpr 5 give 12 units and an Amount of 50.
    return QStringLiteral("SELECT ItemName, Stock + Bonus, Perpr * Stock AS Amount, Tradeprice * Stock AS SaleAmt "
                          "FROM Stock ORDER BY Itemcode");
}

QByteArray dotMatrix(const Rows &rows, const QString &companyName, const QDate &today, int blankLines)
{
    Lines out;
    out.raw(QByteArray(1, '\x0e') + kEol);
    out.text(QStringLiteral("Stock Details"));
    out.tab(63);
    out.text(QLocale(QLocale::English).toString(today, QStringLiteral("MMMM dd, yyyy")));
    out.end();
    out.text(QStringLiteral("Company Name : ") + companyName);
    out.end();
    const QString dashes(80, u'-');
    out.text(dashes);
    out.end();
    out.text(QStringLiteral("CODE    QTY      Item Name                  STP       Cost.P    GST   Net Amount"));
    out.end();
    out.text(dashes);
    out.end();

    double total = 0;
    for (const Row &r : rows) {
        const double units = Numbers::toDouble(r.value(StockList::Qty)) + Numbers::toDouble(r.value(StockList::Bonus));
        const double cost = Numbers::toDouble(r.value(StockList::Perpr));
        // Tax is per unit: 10 units plus 2 bonus at cost 5 and tax 0.5 give gst 6 and net 66.
        const double gst = Numbers::toDouble(r.value(StockList::STax)) * units;
        const double net = gst + cost * units;
        total += net;
        out.text(r.value(StockList::Code).toString());
        out.tab(9);
        out.text(signedNumber(units));
        out.tab(18);
        // The name starts at column 18, so with a price of five characters, which starts at 45, a
        // name over 27 characters pushes the price to the next line.
        out.text(r.value(StockList::Name).toString().toUpper());
        out.rightTo(49, Numbers::fmt2(Numbers::toDouble(r.value(StockList::STP))));
        out.rightTo(59, Numbers::fmt2(cost));
        out.rightTo(68, Numbers::fmt2(gst));
        out.rightTo(79, Numbers::fmt2(net));
        out.end();
    }
    out.text(QString(80, u'='));
    out.end();
    out.text(QStringLiteral("TOTAL :\tItems : ") + signedNumber(double(rows.size())));
    out.rightTo(79, Numbers::fmt2(total));
    out.end();
    // A negative blankLines counts as 0, so at least two feeds are sent.
    for (int i = 0; i < 2 + qMax(0, blankLines); ++i)
        out.raw(QByteArray(1, '\n') + kEol);
    return out.bytes();
}

QString portName(int lptPort)
{
    return RawPrinter::portName(lptPort);
}

ItemNotice noPortNotice()
{
    return ItemNotice::error(
        QStringLiteral("You do not have Dot Matrix Printer facility in your system. Please try installed printer."),
        QStringLiteral("No Dot Matrix Printer"));
}

ItemNotice pageWidthNotice()
{
    return ItemNotice::error(QStringLiteral("Report width does not fit on the paper size width."),
                             QStringLiteral("No Dot Matrix Printer"));
}

ItemNotice otherNotice(const QString &description, int number)
{
    return ItemNotice::error(description + QStringLiteral(" ") + QString::number(number),
                             QStringLiteral("Printer Error"));
}

ItemNotice portFailureNotice(const RawPrintResult &result)
{
    using E = RawPrintResult::Error;
    if (result.error == E::NoTarget || result.error == E::NotFound)
        return noPortNotice();
    return otherNotice(result.reason, 57);
}

} // namespace cnorda::StockListPrint
