#include "support/TestMain.h"

#include <QFileInfo>
#include <QMap>

#include <cstdio>
#include <cstring>

namespace cnorda::test {

namespace {

QMap<QString, TestMainFn> &registry()
{
    static QMap<QString, TestMainFn> tests;
    return tests;
}

} // namespace

bool registerTestMain(const char *file, TestMainFn fn)
{
    registry().insert(QFileInfo(QString::fromLocal8Bit(file)).completeBaseName(), fn);
    return true;
}

} // namespace cnorda::test

// Runs the test named by the first argument with the remaining arguments.
int main(int argc, char *argv[])
{
    const auto &tests = cnorda::test::registry();
    const QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto it = tests.find(name);
    if (it == tests.end()) {
        std::fprintf(stderr, "usage: %s <test> [QtTest options]\ntests:", argv[0]);
        for (auto t = tests.keyBegin(); t != tests.keyEnd(); ++t)
            std::fprintf(stderr, " %s", qPrintable(*t));
        std::fprintf(stderr, "\n");
        return 2;
    }
    // The test sees its own name as the program name.
    argv[1] = argv[0];
    return it.value()(argc - 1, argv + 1);
}
