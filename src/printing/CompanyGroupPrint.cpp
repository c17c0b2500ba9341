// The company-group invoice (InvRepC).
#include "MemoLayouts.h"
#include "PageLayouts.h"
#include "PageSteps.h"

#include "core/BusinessInfo.h"
#include "core/Database.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Numbers.h"
#include "core/Routines.h"
#include "core/Settings.h"
#include "platform/report/ReportError.h"
#include "platform/report/ReportFormat.h"
#include "reports/ReportBinding.h"
#include "reports/ReportEnvironment.h"

#include <QLocale>
#include <map>

namespace cnorda::PageLayouts {

namespace {

// The business name in capitals that closes the warranty ("For ...").
// A database that never got this row signs with the business name.
constexpr int kWarrantyBusinessRow = 46;

QString signingName(const Database &db)
{
    // Trimming comes first, so a row holding only blanks counts as missing and the business
    // heading is used instead.
    const QString own = Info::text(db, kWarrantyBusinessRow).trimmed();
    return own.isEmpty() ? BusinessInfo::heading(db) : own;
}

// Printed as the name of the reserved company 0 when the Company table gives none for it.
const QString kGeneral = QStringLiteral("General");

// The grouped rows in print order, without touching the stored invoice:
// companies by code, a line whose company is gone (or never set) under the
// reserved company 0, each company's lines by their line number, and the
// printed lines numbered 1, 2, 3 ... down the whole printout.
ReportData byCompany(const Database &db, const ReportData &in)
{
    // One printed company: its parent row and the lines gathered for it, possibly from several
    // input groups.
    struct Group {
        QVariantList parent;
        QList<QVariantList> lines;
    };
    // The map keeps its keys ascending, which is what puts the companies in code order; no
    // separate sort of the groups follows.
    std::map<qint64, Group> groups;
    QStringList childColumns;
    for (const ReportGroup &g : in.groups) {
        // The first column list that is not empty serves for the whole printout. Rows of later
        // groups are appended under it unchanged, so the groups must share one column order.
        if (childColumns.isEmpty())
            childColumns = g.children.columns;
        // A missing "cmp" column or a null code gives a null value here, and the group falls to
        // company 0 without a database lookup.
        const QVariant code = g.parent.value(in.parentColumn(QStringLiteral("cmp")));
        const bool known = !code.isNull()
            && Routines::recExists(db, QStringLiteral("Company"), QStringLiteral("Sno"), QStringLiteral("Sno = ?"),
                                   {code});
        const qint64 key = known ? qint64(Numbers::toDouble(code)) : 0;
        Group &out = groups[key];
        // Several groups can meet under key 0. The first one supplies the parent row until a group
        // whose company really exists replaces it, so a stored company 0 wins over an orphaned one
        // whichever comes first.
        if (out.parent.isEmpty() || known)
            out.parent = g.parent;
        out.lines.append(g.children.rows);
    }

    const int cmpCol = in.parentColumn(QStringLiteral("cmp"));
    const int nameCol = in.parentColumn(QStringLiteral("Name"));
    ReportTable shape;
    shape.columns = childColumns;
    const int nbrCol = shape.column(QStringLiteral("Nbr"));
    const int lineCmpCol = shape.column(QStringLiteral("Cmp"));
    ReportData out;
    out.grouped = true;
    out.parentColumns = in.parentColumns;
    int serial = 0;
    for (auto &[key, g] : groups) {
        ReportGroup rg;
        rg.parent = g.parent;
        // A group whose company is gone still carries its old code, say 7; it is overwritten with
        // 0 here, and its lines get the same code below.
        if (cmpCol >= 0)
            rg.parent[cmpCol] = key;
        if (key == 0 && nameCol >= 0) {
            // The name comes from the stored company 0, not from the parent row, which may belong
            // to a deleted company. Only a missing or null name falls back to kGeneral; an empty
            // one stays empty.
            const QVariant name = Routines::getVal(db, QStringLiteral("Company"), QStringLiteral("Name"),
                                                   QStringLiteral("Sno = 0"));
            rg.parent[nameCol] = name.isValid() && !name.isNull() ? name : QVariant(kGeneral);
        }
        if (nbrCol >= 0)
            std::stable_sort(g.lines.begin(), g.lines.end(), [nbrCol](const QVariantList &a, const QVariantList &b) {
                return Numbers::toDouble(a.value(nbrCol)) < Numbers::toDouble(b.value(nbrCol));
            });
        rg.children.columns = childColumns;
        // Each row is a copy, and serial lives outside the company loop: after a first company
        // with 3 lines, the next one starts at 4.
        for (QVariantList row : g.lines) {
            if (nbrCol >= 0)
                row[nbrCol] = ++serial;
            if (lineCmpCol >= 0)
                row[lineCmpCol] = key;
            rg.children.rows.append(row);
        }
        out.groups.append(rg);
    }
    return out;
}

} // namespace

// Fills the layout from the saved invoice header, then loads and regroups the lines, and last
// hides what the options or the calling screen rule out. Throws ReportError when the invoice is
// not saved.
Prepared prepareCompGroups(const Database &db, const PrintLayouts::Call &call)
{
    const Options &o = Settings::live().options;
    Prepared p{MemoLayouts::invRepC(), {}, {}};
    ReportLayout &l = p.layout;

    // The values are read by position below (0 is Dat, 5 is SID), so the order of this column list
    // must not change on its own.
    const Rows head = db.rows(QStringLiteral("SELECT Dat, AccNo, Name, Address, City, SID FROM InvPar WHERE InvNo = ?"),
                              {call.docNo});
    if (head.isEmpty())
        throw ReportError(QStringLiteral("There is no saved invoice number %1.").arg(call.docNo));
    const Row &h = head.first();
    const QString cnic = Routines::getVal(db, QStringLiteral("Customer"), QStringLiteral("CNIC"),
                                          QStringLiteral("AccNo = ?"), {h.value(1)})
                             .toString();
    const QString salesman = Routines::getVal(db, QStringLiteral("Saleman"), QStringLiteral("Name"),
                                              QStringLiteral("SID = ?"), {h.value(5)})
                                 .toString();
    // The English locale keeps the date's digits and separators the same whatever the system's
    // language.
    l.setCaption(QStringLiteral("Label20"),
                 QLocale(QLocale::English).toString(ReportFormat::toDate(h.value(0)), QStringLiteral("dd-MM-yyyy")));
    l.setCaption(QStringLiteral("Label14"), QString::number(call.docNo));
    l.setCaption(QStringLiteral("Label17"), h.value(1).toString());
    l.setCaption(QStringLiteral("Label18"), PageSteps::withCnic(h.value(2).toString(), cnic));
    l.setCaption(QStringLiteral("Label19"), h.value(3).toString());
    l.setCaption(QStringLiteral("Label22"), h.value(4).toString());
    l.setCaption(QStringLiteral("Label21"), h.value(5).toString() + QStringLiteral("-- ") + salesman);

    namespace C = InfoCells;
    l.setCaption(QStringLiteral("Label30"), QStringList{Info::text(db, C::Warranty1Line1.nbr),
                                                        Info::text(db, C::Warranty1Line2.nbr),
                                                        Info::text(db, C::Warranty1Line3.nbr)}
                                                .join(QLatin1Char(' ')));
    l.setCaption(QStringLiteral("Label32"), QStringLiteral("For ") + signingName(db));
    l.setCaption(QStringLiteral("Label31"), Info::text(db, C::Warranty1Text.nbr));
    ReportBinding::setRptHead(l, db);

    // The command is shared and may still be open from an earlier print. It is closed first so
    // that its data is read for this invoice number; byCompany then works on that data without
    // changing it.
    ReportCommand &cmd = ReportEnvironment::shared().command(QStringLiteral("Cmp"));
    if (cmd.isOpen())
        cmd.close();
    cmd.open(db, {call.docNo});
    p.data = byCompany(db, cmd.data());

    if (!o.printSalePointName)
        for (const char *name : {"LbComp", "LbAdd", "LbTel"})
            l.setVisible(QString::fromLatin1(name), false);
    // The warranty captions were filled above in any case; they stay visible only under Warranty1,
    // so Warranty2 prints none of them here.
    if (o.warranty != Options::Warranty::Warranty1)
        for (const char *name : {"Label29", "Label30", "Label31", "Label32", "Line1"})
            l.setVisible(QString::fromLatin1(name), false);

    // The invoice view never prints the balance.
    if (o.printPreviousBalance && call.source != 1) {
        // With a previous balance of 1000, a document total of 250 and 400 received, the four
        // labels show 1000, 400, 1250 and 850.
        l.setCaption(QStringLiteral("Label28"), Numbers::fmt2(call.prevBalance));
        l.setCaption(QStringLiteral("Label33"), Numbers::fmt2(call.received));
        l.setCaption(QStringLiteral("Label39"), Numbers::fmt2(call.prevBalance + call.docTotal));
        l.setCaption(QStringLiteral("Label34"), Numbers::fmt2(call.prevBalance + call.docTotal - call.received));
    } else {
        // This list is longer than the four labels filled above, so that nothing of the balance
        // block is left standing alone.
        for (const char *name : {"Label28", "Label33", "Label34", "Label35", "Label36", "Label37", "Label38",
                                 "Label39", "LINE9"})
            l.setVisible(QString::fromLatin1(name), false);
    }

    p.request.leftEdge = true;
    p.request.copies = call.printTwice ? 2 : 1;
    return p;
}

} // namespace cnorda::PageLayouts
