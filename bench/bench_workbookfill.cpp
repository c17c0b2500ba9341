// Times the fill of a workbook the user keeps, as the stock export fills
// it: a sheet of N rows of eight columns (an earlier export's items), every
// cell of those rows written anew, and the file read back and replaced.
// Prints the seconds from opening to the file replaced, and the peak memory
// of the process that did it, for each size; then the same for the stock
// export itself (its items read from a database of as many items):
//
//   bench_workbookfill [--in-process] [rows ...]   (default: 25000 100000 300000)
//
// Each size runs in a process of its own (the workbook made in another), so
// the peak is that fill's own. --in-process fills in this process (no peak
// figure), for a heap profiler that follows no child.

#include "platform/spreadsheet/Workbook.h"
#include "platform/spreadsheet/XlsxPackage.h"
#include "reportscreens/StockExport.h"

#include "BenchData.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace cnorda;

namespace {

void makeSheet(const QString &path, int rows)
{
    Workbook wb;
    wb.setText(6, 1, QStringLiteral("CODE"));
    for (int r = 7; r < 7 + rows; ++r) {
        wb.setText(r, 1, QStringLiteral("OLD%1").arg(r));
        wb.setText(r, 2, QStringLiteral("An item of the earlier export %1").arg(r));
        for (int c = 3; c <= 8; ++c)
            wb.setNumber(r, c, r * 1.5 + c);
    }
    wb.setFormula(rows + 8, 8, QStringLiteral("=SUM(H6:H%1)").arg(rows + 7));
    wb.save(path);
}

int fillSheet(const QString &path, int rows)
{
    qint64 reports = 0;
    return Workbook::fillFile(
        path,
        [rows](Workbook &wb) {
            for (int r = 7; r < 7 + rows; ++r) {
                wb.setText(r, 1, QStringLiteral("I%1").arg(r));
                wb.setText(r, 2, QStringLiteral("Item %1").arg(r));
                for (int c = 3; c <= 8; ++c)
                    wb.setNumber(r, c, r + c * 0.25);
            }
            wb.setFormula(rows + 8, 8, QStringLiteral("=SUM(h6:h%1)").arg(rows + 7));
            return rows;
        },
        [&reports](qint64, qint64) { ++reports; });
}

// A database of that many items in stock, beside the workbook.
bool makeItems(const QString &folder, int items)
{
    Database db;
    if (!bench::openDatabase(db, folder))
        return false;
    bench::generate(db, bench::Sizes{items, 10, 0, 0, 0, 0});
    db.exec(QStringLiteral("UPDATE Stock SET Stock = COALESCE(OpStock, 0) + 1"));
    return true;
}

int exportStock(const QString &folder, const QString &path)
{
    Database db;
    if (!bench::openDatabase(db, folder))
        return -1;
    return Workbook::fillFile(path, [&](Workbook &wb) {
        return StockExport::fill(wb, db, StockExport::Kind::Stock, 0, QDate(2026, 12, 18));
    });
}

// Runs job in a child process; its exit status, and its peak memory in KiB.
bool g_inProcess = false;

template <class Job>
int inChild(Job job, long *peakKiB, bool mayStayHere = false)
{
    if (g_inProcess && mayStayHere) {
        *peakKiB = 0;
        return job();
    }
    const pid_t pid = fork();
    if (pid == 0) {
        std::fflush(stdout);
        _exit(job());
    }
    int status = 0;
    struct rusage usage {};
    wait4(pid, &status, 0, &usage);
    *peakKiB = usage.ru_maxrss;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

// Makes what the job needs in a process of its own, then times the job
// (which must give n) in another and prints "<name>_<n>_<what>: seconds"
// and its peak memory.
template <class Make, class Job>
int measure(const char *name, int n, const char *what, Make make, Job job)
{
    long peak = 0;
    if (inChild([&] { return make() ? 0 : 1; }, &peak) != 0) {
        std::fprintf(stderr, "cannot make the %s of %d %s\n", name, n, what);
        return 1;
    }
    const int rc = inChild(
        [&] {
            QElapsedTimer t;
            t.start();
            try {
                if (job() != n)
                    return 2;
            } catch (const SpreadsheetError &e) {
                std::fprintf(stderr, "%s\n", qPrintable(e.text()));
                return 3;
            } catch (const std::exception &e) {
                std::fprintf(stderr, "%s\n", e.what());
                return 3;
            }
            std::printf("%s_%d_%s: %.2f s\n", name, n, what, t.elapsed() / 1000.0);
            std::fflush(stdout);
            return 0;
        },
        &peak, true);
    if (rc == 0 && !g_inProcess)
        std::printf("%s_%d_%s_peak_memory: %.0f MB\n", name, n, what, peak / 1024.0);
    std::fflush(stdout);
    return rc;
}

} // namespace

int main(int argc, char **argv)
{
    QList<int> sizes;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--in-process")
            g_inProcess = true;
        else
            sizes << std::atoi(argv[i]);
    }
    if (sizes.isEmpty())
        sizes = {25000, 100000, 300000};
    QTemporaryDir dir;
    for (const int rows : sizes) {
        const QString path = dir.filePath(QStringLiteral("Stock%1.xlsx").arg(rows));
        const int rc = measure(
            "workbook_fill", rows, "rows", [&] { makeSheet(path, rows); return true; },
            [&] { return fillSheet(path, rows); });
        if (rc != 0)
            return rc;
        std::printf("workbook_fill_%d_rows_file: %.1f MB\n", rows, QFile(path).size() / 1048576.0);
        // The sheet the fill streams, as XML (the file holds it compressed).
        QFile filled(path);
        if (filled.open(QIODevice::ReadOnly))
            std::printf("workbook_fill_%d_rows_sheet_xml: %.1f MB\n", rows,
                        XlsxPackage(filled.readAll()).partSize(QStringLiteral("xl/worksheets/sheet1.xml")) / 1048576.0);
        std::fflush(stdout);
    }
    for (const int rows : sizes) {
        const QString folder = dir.filePath(QStringLiteral("export%1").arg(rows));
        const QString path = dir.filePath(QStringLiteral("StockExport%1.xlsx").arg(rows));
        const int rc = measure(
            "stock_export", rows, "items", [&] { makeSheet(path, rows); return makeItems(folder, rows); },
            [&] { return exportStock(folder, path); });
        if (rc != 0)
            return rc;
    }
    return 0;
}
