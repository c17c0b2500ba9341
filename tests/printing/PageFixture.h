#pragma once

// Saved invoices, cards and returns for the page-layout tests, and the
// readers of what a layout drew.

#include "PrintFixture.h"

#include "platform/Clock.h"
#include "platform/report/ReportRenderer.h"
#include "platform/widgets/ReportViewer.h"
#include "printing/LayoutPresenter.h"
#include "printing/PageLayouts.h"
#include "printing/PrintLayouts.h"
#include "support/TestDb.h"

#include <QCryptographicHash>
#include <QImage>
#include <QMap>
#include <memory>

namespace cnorda::test {

struct SavedLine
{
    int nbr;
    QString code;
    QString name;
    double qty, bonus, tp, disc, stax, adv, net;
    double ret = 0, bonRet = 0;
    int cmp = 1;
    QString batch = {};
};

inline void saveInvoice(const Database &db, qint64 invNo, const QList<SavedLine> &lines, qint64 accNo = 101)
{
    db.exec("INSERT INTO InvPar (InvNo, AccNo, Name, Address, City, SID, Dat, InvTime) "
            "VALUES (?, ?, 'Ahmad Traders', 'Main Road', 'Lahore', 3, '2024-03-05', '10:15:00')",
            {invNo, accNo});
    for (const SavedLine &l : lines)
        db.exec("INSERT INTO Invoice (InvNo, Nbr, Itemcode, ItemName, Qty, Bonus, TradePrice, Disc, Stax, AdvTx, Net, "
                "Ret, BonRet, Cmp, Batch) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                {invNo, l.nbr, l.code, l.name, l.qty, l.bonus, l.tp, l.disc, l.stax, l.adv, l.net, l.ret, l.bonRet,
                 l.cmp, l.batch});
}

// Net 1152.00, advance tax 11.50, units 116, discount value 72.50, sales
// tax (on the sold quantity) 19.50. Stored out of line order.
inline QList<SavedLine> threeSavedLines()
{
    return {{3, "C3", "Vitamin C Tabs", 3, 1, 150, 5, 2.5, 4.4, 435},
            {1, "A1", "Soap Bar", 10, 2, 25.5, 0, 1.2, 2.6, 267, 0, 0, 1, "B-01"},
            {2, "B2", "Ball Pen", 100, 0, 5, 10, 0, 4.5, 450}};
}

// A supplier with a saved card and a saved purchase return of the same
// number, so that a print shows which lines it read.
inline void saveCardAndReturn(const Database &db)
{
    db.exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (12, 'Hilal Foods', 'Site Area', 0)");
    db.exec("INSERT INTO PurchM (CRD, Dat, SID) VALUES (7, '2024-02-20', 12)");
    db.exec("INSERT INTO PRetM (CRD, Dat, SID) VALUES (7, '2024-02-28', 12)");
    db.exec("INSERT INTO StCard (CRD, Sno, Itemcode, ItemName, Stock, Bonus, TP, Disc, Stax, AdvTx, Total, Batch) "
            "VALUES (7, 1, 'A1', 'Soap Bar', 50, 5, 20, 0, 0, 0, 1000, 'B-01')");
    db.exec("INSERT INTO StockReturn (CRD, Sno, Itemcode, ItemName, Stock, Bonus, TP, Disc, Stax, AdvTx, Total, Batch) "
            "VALUES (7, 2, 'B2', 'Ball Pen', 20, 0, 4, 10, 0.5, 1.25, 82.25, ''), "
            "(7, 1, 'A1', 'Soap Bar', 6, 1, 20, 5, 1, 0.6, 120.6, 'B-01')");
}

inline PrintLayouts::Call invoiceCall(qint64 invNo, bool isReturn = false)
{
    PrintLayouts::Call c;
    c.docNo = invNo;
    c.fromSaved = true;
    c.source = 0;
    c.isReturn = isReturn;
    c.asker.salesman = QStringLiteral("0003  Imran Khan");
    return c;
}

// The call of a saved invoice's print on the layout a table row names:
// "Thermal1" for the first receipt, a receipt's stored name for the other
// two, the stored page layout name, or nothing for a routine of its own.
inline PrintLayouts::Call layoutCall(qint64 invNo, const QString &report)
{
    PrintLayouts::Call c = invoiceCall(invNo);
    if (report == QStringLiteral("Thermal1"))
        c.routine = PrintLayouts::Routine::Thermal1;
    else if (report.startsWith(QStringLiteral("rptInvTherm")))
        c.routine = PrintLayouts::Routine::ThermalReport;
    c.report = report == QStringLiteral("Thermal1") ? QString() : report;
    return c;
}

inline PrintLayouts::Call cardCall(qint64 crd, bool isReturn, bool saved = true)
{
    PrintLayouts::Call c;
    c.docNo = crd;
    c.fromSaved = saved;
    c.source = 3;
    c.isReturn = isReturn;
    return c;
}

inline RenderedReport rendered(const PageLayouts::Prepared &p)
{
    return ReportRenderer::render(p.layout, p.data, Clock::today());
}

// Every detail line drawn, its texts joined with "|" (hidden boxes draw
// nothing; white ones still draw their text).
inline QStringList detailLines(const RenderedReport &r)
{
    QStringList out;
    QMap<QPair<int, int>, QStringList> lines;
    QList<QPair<int, int>> order;
    for (const QList<DrawnItem> &page : r.pages)
        for (const DrawnItem &d : page) {
            if (d.band != BandKind::Detail || d.kind != DrawnItem::Kind::Text)
                continue;
            const QPair<int, int> key{d.page, d.rect.y()};
            if (!lines.contains(key))
                order << key;
            lines[key] << d.text;
        }
    for (const auto &k : order)
        out << lines.value(k).join(QLatin1Char('|'));
    return out;
}

inline bool drawn(const RenderedReport &r, const QString &name)
{
    return !r.itemsNamed(name).isEmpty();
}

// The database file's bytes, to show that a print wrote nothing.
inline QByteArray fileDigest(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A small picture file with the given permissions (the folder is made
// when missing).
inline QString writePicture(const QString &folder, const QString &name, QColor colour,
                            QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                | QFileDevice::ReadGroup | QFileDevice::ReadOther)
{
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    QImage img(120, 90, QImage::Format_RGB32);
    img.fill(colour);
    if (!img.save(path, "JPG"))
        img.save(path, "PNG"); // read back by its content whatever the name says
    QFile::setPermissions(path, permissions);
    return path;
}

// The shop the page and thermal layout tests print from: seedShop on a new
// database, a laser printer with the sale point's name, the previous balance
// and the first warranty, reports shown rather than printed, the clock at
// 9 March 2024 14:05:07. The live options are kept in kept; false when the
// database could not be made.
inline bool openLayoutShop(std::unique_ptr<TestDb> &t, Options &kept)
{
    kept = Settings::live().options;
    t = std::make_unique<TestDb>();
    if (!t->ok())
        return false;
    seedShop(t->db());
    Options &o = Settings::live().options;
    o.printerKind = Options::PrinterKind::Laser;
    o.printSalePointName = true;
    o.printPreviousBalance = true;
    o.warranty = Options::Warranty::Warranty1;
    o.printDirectly = false;
    Clock::setFixed(QDateTime(QDate(2024, 3, 9), QTime(14, 5, 7)));
    return true;
}

// Closes what a test opened and gives back the live options and the clock.
inline void closeLayoutShop(std::unique_ptr<TestDb> &t, const Options &kept)
{
    ReportViewer::closeAll();
    LayoutPresenter::clearTesting();
    PrintLayouts::clear();
    t.reset();
    Settings::live().options = kept;
    Clock::reset();
}

} // namespace cnorda::test
