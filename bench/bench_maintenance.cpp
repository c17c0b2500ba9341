// Builds a database of a realistic size and times the period closing: the
// copy of the whole file alone (closing_copy, and of it the reading back of
// the finished copy, closing_copy_read_back) and the whole closing with its
// copy and every step (period_closing), then the renumbering of every item
// code through every table that keeps one.
//
//   bench_maintenance [--scale F] [--keep DIR]
//
// --scale 1 (default) makes 10,000 items, 2,000 customers, 200,000 invoices
// with 1,000,000 lines. Figures are printed one per line as "name: value unit".

#include "BenchData.h"

#include "core/Passwords.h"
#include "maintenance/DataTool.h"
#include "maintenance/DatabaseCopy.h"
#include "maintenance/PeriodClosing.h"
#include "platform/Clock.h"
#include "support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>

using namespace cnorda;
using namespace cnorda::bench;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const BenchArgs args = parseArgs(app.arguments());
    const Sizes s = sizesAt(args.scale);

    QTemporaryDir dir;
    Database db;
    if (!openGenerated(db, args.folder(dir), s))
        return 1;
    Database::setShared(&db);
    ScriptedDialogs dialogs;
    print("invoice_lines", db.scalar("SELECT count(*) FROM Invoice").toDouble(), "rows");
    print("database_size", double(QFileInfo(db.fileName()).size()) / (1024.0 * 1024.0), "MiB");

    const QString spare = dir.path() + "/copy/CNordaData.db";
    QString why;
    bool copied = false;
    // The reading back of the finished copy (and its rename) is the time
    // from the copy's last hook to its end.
    QElapsedTimer readBack;
    DatabaseCopy::Options timed;
    timed.beforeReadBack = [&readBack](const QString &) { readBack.start(); };
    qint64 readBackNs = 0;
    print("closing_copy", timeMs([&] {
              Database reader;
              copied = reader.open(db.fileName(), &why, Database::OpenMode::ReadOnly)
                    && DatabaseCopy::copyTo(reader, spare, &why, timed);
              readBackNs = readBack.nsecsElapsed();
          }) / 1000.0,
          "s");
    if (!copied) {
        std::fprintf(stderr, "copy failed: %s\n", qPrintable(why));
        return 1;
    }
    print("closing_copy_read_back", double(readBackNs) / 1e9, "s");

    Clock::setFixed(QDateTime(QDate(2027, 6, 30), QTime(18, 0)));
    Passwords::setAdminPassword("bench");
    PeriodClosing closing;
    if (!closing.login(db, "bench")) {
        std::fprintf(stderr, "closing refused: %s\n", qPrintable(dialogs.last().text));
        return 1;
    }
    dialogs.answer(true);
    PeriodClosing::Outcome out;
    print("period_closing", timeMs([&] { out = closing.close(db, false); }) / 1000.0, "s");
    if (out.kind != PeriodClosing::Outcome::Done) {
        std::fprintf(stderr, "closing failed: %s\n", qPrintable(dialogs.last().text));
        return 1;
    }
    print("invoice_lines_after_closing", db.scalar("SELECT count(*) FROM Invoice").toDouble(), "rows");

    // The renumbering on the closed period's copy, whose invoices are kept.
    Database copy;
    if (!copy.open(out.copyFile, &why)) {
        std::fprintf(stderr, "cannot open the copy: %s\n", qPrintable(why));
        return 1;
    }
    print("renumber_items", timeMs([&] { DataTool::renumberItems(copy); }) / 1000.0, "s");
    return 0;
}
