#pragma once

// Every test file of a folder is linked into one program per folder. Instead
// of QtTest's main macros, each file ends with one of these, which registers
// its test under the file's name; the program's one main() runs the test
// named by its first argument, in a process of its own:
//   tests_core tst_settings [QtTest options]
//
//   CNORDA_TEST_MAIN(TstX)          a QApplication, as QTEST_MAIN gives a widget test
//   CNORDA_TEST_GUILESS_MAIN(TstX)  a QCoreApplication
//   CNORDA_TEST_APPLESS_MAIN(TstX)  no application object
//   CNORDA_TEST_CUSTOM_MAIN(fn)     a main of the file's own (int fn(int, char *[])),
//                                   e.g. one that also serves as its own child process
//                                   and otherwise calls runTest<TstX, QApplication>
//
// This header comes in through the tests' precompiled header, after QtTest.

#include <QApplication>
#include <QtTest>

#include <type_traits>

namespace cnorda::test {

using TestMainFn = int (*)(int argc, char *argv[]);
// Registers a test's main under the base name of its file; returns true.
bool registerTestMain(const char *file, TestMainFn fn);

// The application type of a test that needs no application object.
struct NoApplication
{
    NoApplication(int &, char **) {}
};

// Runs one test object's slots as QtTest's own main would: the object's
// static initMain() first when it has one, then the application (at 96 dpi,
// so that sizes do not depend on the screen), then the test object.
template <typename TestObject, typename Application>
int runTest(int argc, char *argv[], const char *file)
{
    if constexpr (requires { TestObject::initMain(); })
        TestObject::initMain();
    [[maybe_unused]] Application app(argc, argv);
    if constexpr (!std::is_same_v<Application, NoApplication>)
        Application::setAttribute(Qt::AA_Use96Dpi, true);
    TestObject tc;
#ifdef QT_TESTCASE_BUILDDIR
    QTest::setMainSourcePath(file, QT_TESTCASE_BUILDDIR);
#else
    QTest::setMainSourcePath(file);
#endif
    return QTest::qExec(&tc, argc, argv);
}

} // namespace cnorda::test

#define CNORDA_TEST_CUSTOM_MAIN(function)                                                          \
    [[maybe_unused]] static const bool cnordaTestRegistered_##function =                           \
        ::cnorda::test::registerTestMain(__FILE__, &function);

#define CNORDA_TEST_MAIN_OF(TestObject, Application)                                               \
    static int cnordaTestMain_##TestObject(int argc, char *argv[])                                 \
    {                                                                                              \
        return ::cnorda::test::runTest<TestObject, Application>(argc, argv, __FILE__);             \
    }                                                                                              \
    CNORDA_TEST_CUSTOM_MAIN(cnordaTestMain_##TestObject)

#define CNORDA_TEST_MAIN(TestObject) CNORDA_TEST_MAIN_OF(TestObject, QApplication)
#define CNORDA_TEST_GUILESS_MAIN(TestObject) CNORDA_TEST_MAIN_OF(TestObject, QCoreApplication)
#define CNORDA_TEST_APPLESS_MAIN(TestObject) CNORDA_TEST_MAIN_OF(TestObject, ::cnorda::test::NoApplication)
