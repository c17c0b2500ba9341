#pragma once

// Saved purchase cards and returns written straight into the tables (the
// viewers and the card print only read them), a supplier and a company, and
// the print settings of the card print tests.

#include "core/Database.h"
#include "core/Settings.h"
#include "platform/RawPrinter.h"
#include "support/TestData.h"

#include <QFile>
#include <QVariant>
#include <QtTest>

namespace cnorda::test {

struct SavedLine
{
    QString code;
    QString name;
    double qty = 1;
    double tp = 10;
    QVariant total = 10.0;
    QVariant advTx = 0.0;
    double bonus = 0;
    double disc = 0;
    double stax = 0;
    QString batch;
    qint64 cmp = 0;
    QVariant retail = 12.0;
    QVariant per = 9.0;
    QVariant stp = 11.0;
    QVariant expiry;       // ISO date text
    QVariant cdisc = 0.0;
};

inline SavedLine savedLine(const QString &code, const QString &name = QStringLiteral("Item"))
{
    SavedLine l;
    l.code = code;
    l.name = name;
    return l;
}

// A card (or return) numbered crd, dated date, for supplier party; the
// header names the supplier only when it exists.
inline void addCard(const Database &db, qint64 crd, const QString &date, qint64 party, const QList<SavedLine> &lines,
                    bool isReturn = false)
{
    const bool known = db.scalar("SELECT COUNT(*) FROM Topay WHERE AccNo = ?", {party}).toInt() == 1;
    db.exec(QStringLiteral("INSERT INTO ") + (isReturn ? "PRetM" : "PurchM") + " (CRD, Dat, SID) VALUES (?, ?, ?)",
            {crd, date, known ? QVariant(party) : QVariant()});
    int sno = 0;
    for (const SavedLine &l : lines) {
        db.exec(QStringLiteral("INSERT INTO ") + (isReturn ? "StockReturn" : "StCard")
                    + " (CRD, Sno, Dat, Itemcode, ItemName, TP, Per, Stock, Bonus, Disc, CDisc, Stax, STP, Retail, "
                      "Total, Party, Cmp, Batch, Exp_Date, AdvTx, Name) "
                      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                {crd, ++sno, date, l.code, l.name, l.tp, l.per, l.qty, l.bonus, l.disc, l.cdisc, l.stax, l.stp,
                 l.retail, l.total, party, l.cmp, l.batch, l.expiry, l.advTx, QStringLiteral("supplier")});
    }
}

inline void addSupplier(const Database &db, qint64 acc, const QString &name)
{
    db.exec("INSERT INTO Topay (AccNo, Name, Address, AMT) VALUES (?, ?, 'Main Road', 0)", {acc, name});
}

// The dot-matrix settings of a card print to port LPT1, mapped to a file.
inline void dotMatrix(int style, const QString &portFile, bool heading = false, int blankLines = 0)
{
    Options &o = Settings::live().options;
    SharedValues &s = Settings::live().shared;
    o.printerKind = Options::PrinterKind::DotMatrix;
    o.printSalePointName = heading;
    s.dotStyle = style;
    s.lptPort = 1;
    s.blankLines = blankLines;
    s.bizName = QStringLiteral("VELLORAN TRADERS");
    s.bizAddress = QStringLiteral("12 Mall Road, Lahore");
    s.bizPhone = QStringLiteral("042-111-222");
    qputenv("CNORDA_PORT_LPT1", portFile.toLocal8Bit());
    qputenv("CNORDA_PORT_LPT3", QByteArray());
}

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The printed lines, split at the line ends (CR LF); a line feed inside a
// line stays in it.
inline QList<QByteArray> printedLines(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype from = 0;
    for (qsizetype at = bytes.indexOf("\r\n"); at >= 0; at = bytes.indexOf("\r\n", from)) {
        lines.append(bytes.mid(from, at - from));
        from = at + 2;
    }
    lines.append(bytes.mid(from));
    return lines;
}

} // namespace cnorda::test
