/*
 * Turns the three item rows of a print request into label rows ready for preview. Each entry
 * method pairs a number of labels across with a layout and hands both to run, which checks the
 * items, builds their bar texts and captions, has formRows spread the copies over rows and writes
 * these to General1 under the workstation's tag. The rows are then read back in SNO order and
 * bound to the layout. A Refusal thrown by the checks leaves the table's rows as they were, since
 * the old ones are deleted only afterwards.
 */
#include "LabelPrint.h"

#include "LabelLayouts.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Numbers.h"
#include "platform/Workstation.h"
#include "platform/barcode/BarFit.h"
#include "platform/barcode/Code39Bars.h"
#include "reports/General1Table.h"
#include "reports/ReportBinding.h"

namespace cnorda {

namespace {

// The columns of General1 that hold each position's bar text and caption.
QList<QStringList> positionColumns(int across)
{
    // Groups the names two by two, bar column before caption column: F2, A2, B2, C2 puts the first
    // position's bar in F2 and its caption in A2. The lists need an even count, as a leftover name
    // would be dropped.
    auto pairs = [](std::initializer_list<const char *> names) {
        QList<QStringList> out;
        QStringList pair;
        for (const char *n : names) {
            pair << QString::fromLatin1(n);
            if (pair.size() == 2) {
                out << pair;
                pair.clear();
            }
        }
        return out;
    };
    switch (across) {
    case 1: return pairs({"A2", "B2"});
    case 2: return pairs({"F2", "A2", "B2", "C2"});
    case 3: return pairs({"F2", "A2", "B2", "C2", "D2", "E2"});
    default: return pairs({"A2", "B2", "C2", "D2", "E2", "F2", "G2", "H2"});
    }
}

// One item row's item as the run reads it.
struct LabelItem {
    QString code;
    QString name;
    QVariant stp;
    QVariant retail;
};

} // namespace

LabelPrint::LabelPrint(const Database &db)
    : m_db(db)
{
}

QString LabelPrint::plainPrice(const QVariant &price)
{
    // The 'g' format drops trailing zeros, so 12.50 prints as 12.5 and 120.00 as 120.
    return QString::number(Numbers::toDouble(price), 'g', 15);
}

QString LabelPrint::caption(const Request &request, const QString &code, const QString &name, const QVariant &price)
{
    const QString product = request.productCode ? code : name;
    const QString priceText = QStringLiteral("Rs. ") + plainPrice(price);
    if (request.printProduct && request.printPrice)
        return product + QStringLiteral("  ") + priceText;
    if (request.printProduct)
        return product;
    if (request.printPrice)
        return priceText;
    // With neither product nor price chosen the caption is one blank, not an empty text.
    return QStringLiteral(" ");
}

// Builds up to three lines: product, price with batch number, and dates. The index is the item
// row, 0 to 2, and picks both the row's batch and dates and the spelling of the markers.
QString LabelPrint::batchDateCaption(const Request &request, int index, const QString &code, const QString &name,
                                     const QVariant &price)
{
    // The first item row's markers have no blank after the colon.
    const bool first = index == 0;
    const QString batchMark = first ? QStringLiteral(", BTN:") : QStringLiteral(", BTN: ");
    const QString dateMark = first ? QStringLiteral("MFG:") : QStringLiteral("MFG: ");
    const QString expMark = first ? QStringLiteral(", EXP:") : QStringLiteral(", EXP: ");
    const ItemRow &row = request.rows.at(index);

    const QString productLine = request.printProduct ? (request.productCode ? code : name) : QString();
    QString priceLine = request.printPrice ? QStringLiteral("Rs. ") + plainPrice(price) : QString();
    if (!row.batch.trimmed().isEmpty())
        priceLine += batchMark + row.batch.trimmed();
    QString dateLine;
    if (!row.mfgDate.trimmed().isEmpty())
        dateLine = dateMark + row.mfgDate.trimmed();
    if (!row.expDate.trimmed().isEmpty())
        dateLine += expMark + row.expDate.trimmed();

    QString out;
    // Blank lines are left out and each kept one ends in a line break. With the product off, a
    // price of 120, batch 7 and both dates, the first item row gives "Rs. 120, BTN:7" and below it
    // the line with MFG and EXP.
    for (const QString &line : {productLine, priceLine, dateLine})
        if (!line.trimmed().isEmpty())
            out += line + QLatin1Char('\n');
    return out;
}

// Spreads each item's copies over rows of the given width. One across numbers every label in
// sequence through all items; wider rows never mix items, so each item starts a new row and may
// leave its last one part filled.
QList<LabelPrint::Row> LabelPrint::formRows(const QList<ItemLabels> &items, int across)
{
    QList<Row> rows;
    if (across <= 1) {
        int sno = 0;
        for (const ItemLabels &item : items)
            for (int c = 0; c < item.copies; ++c)
                rows.append(Row{++sno, {item.label}});
        return rows;
    }
    int rowNo = 1;
    for (int i = 0; i < items.size(); ++i) {
        // Moves past the previous item's last row. If that row was full, rowNo has already
        // advanced and a number is skipped: three across with 3 and then 1 copies gives SNO 1 and
        // 3. The gap does no harm, as the numbers serve just for sorting, but they must not
        // repeat.
        if (i > 0)
            ++rowNo;
        int position = 0;
        for (int c = 0; c < items.at(i).copies; ++c) {
            if (position == 0)
                rows.append(Row{rowNo, {}});
            rows.last().labels.append(items.at(i).label);
            if (++position == across) {
                position = 0;
                ++rowNo;
            }
        }
    }
    return rows;
}

int LabelPrint::narrowestBarField(const ReportLayout &layout)
{
    // 0 doubles as "none found yet", so a layout without bar fields returns 0, which barRefusal
    // takes as nothing to measure.
    int narrowest = 0;
    for (const ReportItem &i : layout.band(BandKind::Detail).items)
        if (i.kind == ItemKind::Barcode && (narrowest == 0 || i.width < narrowest))
            narrowest = i.width;
    return narrowest;
}

// Returns the reason a code cannot be printed, or an empty text when nothing speaks against it.
// The characters are tested first, since the width test has a meaning just for a code that can be
// encoded.
QString LabelPrint::barRefusal(const QString &code, const ReportLayout &layout, int dpi)
{
    const Code39Bars bars = Code39Bars::encode(code);
    if (!bars.ok()) {
        const QChar refused = Code39Bars::firstRefused(code);
        return refused.isNull()
                   ? QStringLiteral("Item code %1 cannot be printed as a bar code: %2").arg(code, bars.error())
                   : QStringLiteral("Item code %1 has a character a bar code cannot carry: %2")
                         .arg(code, QString(refused));
    }
    // Every position of a row may hold the item's labels: the narrowest
    // field decides.
    const int field = narrowestBarField(layout);
    // Without a printer resolution or a bar field there is no width to test against, so the code
    // passes on its characters alone.
    if (dpi <= 0 || field <= 0)
        return QString();
    const double dots = BarFit::dots(field, dpi);
    return BarFit::fits(code, dots) ? QString() : BarFit::refusal(code, dpi, BarFit::longest(dots));
}

LabelPrint::Run LabelPrint::oneAcross(const Request &request) const
{
    return run(request, 1, LabelLayouts::thermalOne());
}

LabelPrint::Run LabelPrint::twoAcross(const Request &request) const
{
    return run(request, 2, LabelLayouts::thermalTwo());
}

LabelPrint::Run LabelPrint::threeAcross(const Request &request, bool thermal) const
{
    return run(request, 3, thermal ? LabelLayouts::thermalThree() : LabelLayouts::pageLarge());
}

LabelPrint::Run LabelPrint::fourAcross(const Request &request) const
{
    return run(request, 4, LabelLayouts::pageSmall());
}

LabelPrint::Run LabelPrint::run(const Request &request, int across, ReportLayout layout) const
{
    const bool single = across == 1;
    // The single column's name line is always the business name of the
    // settings; the others take the box's text as it is at print time.
    const QString settingsName = Info::text(m_db, InfoCells::BusinessName).toUpper();
    const QString boxName = request.nameBox.trimmed();
    // A blank name box falls back to the name from the settings, in capitals.
    const QString businessName = single || boxName.isEmpty() ? settingsName : boxName;
    // The two- and three-a-row layouts print the code in capitals.
    const bool upper = across == 2 || across == 3;

    // Every item row is checked before anything is written.
    QList<ItemLabels> items;
    for (int i = 0; i < 3; ++i) {
        const ItemRow &row = request.rows.at(i);
        const QString code = row.code.trimmed();
        const int copies = qMax(0, Numbers::toInt(row.copies.trimmed()));
        // Every item row gets an entry before any test, so a skipped one still holds its place and
        // the assignment at the end of the loop fills the right one.
        items.append(ItemLabels{});
        // One across goes by the copies and the wider layouts by the code. On those, a code with 0
        // copies is still looked up and can still stop the run.
        if (single ? copies <= 0 : code.isEmpty())
            continue;
        const Rows found = m_db.rows(
            QStringLiteral("SELECT Itemcode, ItemName, STP, Retail FROM Stock WHERE Itemcode = ?"), {code});
        // An unknown code is passed over in the single column but stops the run in the others.
        if (found.isEmpty()) {
            if (single)
                continue;
            throw Refusal(QStringLiteral("No item has the code %1.").arg(code));
        }
        const LabelItem item{found.first().value(0).toString(), found.first().value(1).toString(),
                             found.first().value(2), found.first().value(3)};
        const QVariant price = request.retail ? item.retail : item.stp;
        // The price matters only when it is printed. A missing or blank one stops the run; a
        // stored 0 does not.
        if (request.printPrice && (price.isNull() || price.toString().trimmed().isEmpty()))
            throw Refusal(QStringLiteral("Item %1 has no sale price.").arg(item.code));
        const QString refusal = barRefusal(item.code, layout, request.dpi);
        if (!refusal.isEmpty())
            throw Refusal(refusal);
        // The asterisks are the start and stop characters of Code 39. Capitals apply to the bar
        // text alone; the caption gets the code as stored.
        const QString bar = QLatin1Char('*') + (upper ? item.code.toUpper() : item.code) + QLatin1Char('*');
        // Batch and dates go just on the two-across labels; on any other layout the request's flag
        // has no effect here.
        const QString text = request.batchAndDate && across == 2
                                 ? batchDateCaption(request, i, item.code, item.name, price)
                                 : caption(request, item.code, item.name, price);
        items.last() = ItemLabels{Label{bar, text}, copies};
    }

    const QString tag = Workstation::tag();
    const QList<QStringList> columns = positionColumns(across);
    General1Table::prepare(m_db);
    // Clears this workstation's previous run; rows under other tags stay.
    m_db.exec(QStringLiteral("DELETE FROM General1 WHERE CompN = ?"), {tag});
    for (const Row &row : formRows(items, across)) {
        QStringList names{QStringLiteral("SNO")};
        QVariantList values{row.sno};
        // A part-filled row names just the columns of the labels it has, so the list of names
        // varies from row to row.
        for (int p = 0; p < row.labels.size(); ++p) {
            names << columns.at(p);
            values << row.labels.at(p).bar << row.labels.at(p).caption;
        }
        names << QStringLiteral("CompN");
        values << tag;
        // One mark is made per name, so names and values must grow in step: a full two-across row
        // has SNO, four label columns and CompN, six of each.
        m_db.exec(QStringLiteral("INSERT INTO General1 (%1) VALUES (%2)")
                      .arg(names.join(QStringLiteral(", ")),
                           QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                  values);
    }

    // The captions and flags have to be set before the layout is copied into the result below.
    for (const QString &label : LabelLayouts::nameLabels(layout)) {
        layout.setCaption(label, businessName);
        layout.setVisible(label, request.printName);
    }
    // A caption with the price prints whole, condensed where the name makes
    // it too long: a price cut short reads as another price.
    for (ReportItem *box : layout.textBoxes(BandKind::Detail))
        if (box->kind == ItemKind::Field)
            box->figure = request.printPrice;
    // The select lists the columns in the order in which the positions were filled, bar before
    // caption, matching Text1, Text2 and so on in the layout.
    QStringList fields;
    for (const QStringList &pair : columns)
        fields << pair;
    Run out;
    // The tag limits the read to the rows just written, and SNO restores the order formRows gave
    // them. With no copies asked for, nothing was inserted and the query finds no rows.
    out.data = ReportBinding::bindRows(
        layout, m_db,
        QStringLiteral("SELECT %1 FROM General1 WHERE CompN = ? ORDER BY SNO").arg(fields.join(QStringLiteral(", "))),
        {tag});
    out.layout = layout;
    return out;
}

} // namespace cnorda
