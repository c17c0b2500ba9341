// Times the start of the program to its main window on the benchmarks'
// five-year database against the start on a tiny (new, empty) one, side by
// side in one run: the program itself (build/cnorda, offscreen) is started
// in turns on either file and timed until it says its main window is
// shown. The floor is the tiny file's start; start_ratio is the five-year
// start over it, in the median and in the worst round's pair. Also the
// start's data steps alone on a fresh connection
// (startup_steps_*), for where the time goes.
//
//   bench_start [--scale F] [--keep DIR] [--rounds N]

#include "BenchData.h"

#include "core/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <algorithm>
#include <vector>

using namespace cnorda;
using namespace cnorda::bench;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Starts the program on the database under home and gives the milliseconds
// until it reports its main window, or a negative figure when it does not
// within a minute.
double startOnce(const QString &program, const QString &home)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CNORDA_HOME"), home);
    env.insert(QStringLiteral("CNORDA_WORKSTATION"), QStringLiteral("bench"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("cnorda.app.info=true"));
    env.remove(QStringLiteral("CNORDA_DATA"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer t;
    t.start();
    p.start(program, {});
    if (!p.waitForStarted(10000))
        return -1;
    QByteArray said;
    double ms = -1;
    while (t.elapsed() < 60000) {
        if (!p.waitForReadyRead(100) && p.state() != QProcess::Running)
            break;
        said += p.readAllStandardError();
        if (said.contains("main window shown")) {
            ms = double(t.nsecsElapsed()) / 1e6;
            break;
        }
    }
    p.kill();
    p.waitForFinished(10000);
    if (ms < 0)
        std::fprintf(stderr, "the program did not show its main window:\n%s\n", said.constData());
    return ms;
}

// The start's data steps on a connection of their own (its page cache empty).
double stepsOnce(const QString &home)
{
    qputenv("CNORDA_HOME", home.toUtf8());
    Database db(QStringLiteral("bench-steps"));
    if (!openDatabase(db, home))
        return -1;
    return timeMs([&] { Startup::run(db); });
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const BenchArgs args = parseArgs(app.arguments());
    int rounds = 7;
    const QStringList all = app.arguments();
    if (const qsizetype at = all.indexOf(QStringLiteral("--rounds")); at > 0 && at + 1 < all.size())
        rounds = qMax(1, all.at(at + 1).toInt());
    const Sizes s = sizesAt(args.scale);

    QTemporaryDir dir;
    const QString big = args.folder(dir);
    const QString tiny = dir.path() + QStringLiteral("/tiny");
    qputenv("CNORDA_HOME", big.toUtf8());
    {
        Database db;
        if (!openGenerated(db, big, s))
            return 1;
        print("invoice_lines", db.scalar("SELECT count(*) FROM Invoice").toDouble(), "rows");
    }
    {
        Database db(QStringLiteral("bench-tiny"));
        if (!openDatabase(db, tiny))
            return 1;
    }
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/cnorda");
    // A first start on each file does the one-time work (statistics, the
    // computer's files); it is not counted.
    if (startOnce(program, tiny) < 0 || startOnce(program, big) < 0)
        return 1;
    std::vector<double> tinyMs, bigMs, tinySteps, bigSteps;
    for (int r = 0; r < rounds; ++r) {
        tinyMs.push_back(startOnce(program, tiny));
        bigMs.push_back(startOnce(program, big));
        tinySteps.push_back(stepsOnce(tiny));
        bigSteps.push_back(stepsOnce(big));
    }
    const double floor = median(tinyMs), five = median(bigMs);
    print("start_tiny", floor, "ms");
    print("start_five_year", five, "ms");
    std::printf("start_ratio: %.2f x\n", five / floor);
    // Each round's two starts side by side: the worst of them, and how many
    // passed 1.3 times the tiny file's start.
    double worst = 0;
    int over = 0;
    for (size_t i = 0; i < bigMs.size(); ++i) {
        const double ratio = bigMs[i] / tinyMs[i];
        worst = std::max(worst, ratio);
        over += ratio > 1.3 ? 1 : 0;
    }
    std::printf("start_ratio_worst_pair: %.2f x (goal <= 1.3 x)\n", worst);
    print("start_pairs_over_1.3", over, "pairs");
    print("startup_steps_tiny", median(tinySteps), "ms");
    print("startup_steps_five_year", median(bigSteps), "ms");
    return 0;
}
