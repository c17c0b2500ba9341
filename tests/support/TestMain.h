#pragma once

// Every test file of a folder is linked into one program per folder; each
// file's QTEST_MAIN (or QTEST_GUILESS_MAIN, QTEST_APPLESS_MAIN) registers its
// test under the file's name instead of defining main(). The program runs
// the test named by its first argument, in a process of its own as before:
//   tests_core tst_settings [QtTest options]
// This header comes in through the tests' precompiled header, after QtTest.

#include <QtTest>

namespace cnorda::test {

using TestMainFn = int (*)(int argc, char *argv[]);
// Registers a test's main under the base name of its file; returns true.
bool registerTestMain(const char *file, TestMainFn fn);

} // namespace cnorda::test

#undef QTEST_MAIN_WRAPPER
#define QTEST_MAIN_WRAPPER(TestObject, ...)                                                        \
    static int cnordaTestMain_##TestObject(int argc, char *argv[])                                 \
    {                                                                                              \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }                                                                                              \
    [[maybe_unused]] static const bool cnordaTestRegistered_##TestObject =                         \
        ::cnorda::test::registerTestMain(__FILE__, &cnordaTestMain_##TestObject);
