#pragma once

#include "RemoteInvoice.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace cnorda {

class Database;

// The print server's print of one saved invoice, given only its number, in
// this workstation's dot-matrix style: styles 0 to 5 to its port, style 6 on
// its page printer. It writes no staging rows and sends no reverse feed.
// The whole job goes out in one write, so a port that cannot be opened
// prints nothing of it.
namespace PrintRemote {

struct Result
{
    bool ok = false;
    QString reason;  // why nothing (or not all) was printed
};

// One print made ready on the screen thread: the bytes for the port (styles
// 0 to 5), or the invoice for the page printer (style 6), or why nothing
// can be printed.
struct Job
{
    std::optional<RemoteInvoice> inv;
    int style = 0;
    QString port;      // "LPT1" or "LPT3"
    QByteArray bytes;  // styles 0 to 5
    QString refused;   // set: nothing to send

    // The write to the port may run on another thread; the page printer's
    // document is drawn on the screen thread.
    bool offThread() const { return refused.isEmpty() && style != 6; }
};

// Reads the invoice and lays it out; a database failure throws DbError.
Job prepare(const Database &db, qint64 invNo);
// Sends a prepared job (from any thread when offThread()).
Result send(const Job &job);

// Every failure comes back in the result (no lines, no layout of the style,
// the port, the page printer); a database failure throws DbError.
Result print(const Database &db, qint64 invNo);

// The bytes of a style (0 to 5; style 6 as its text columns).
QByteArray styleBytes(int style, const RemoteInvoice &inv);

// "Invoice <n> has no saved lines."
QString noLinesText(qint64 invNo);
// "This workstation's dot-matrix style <n> has no layout."
QString noStyleText(int style);

} // namespace PrintRemote
} // namespace cnorda
