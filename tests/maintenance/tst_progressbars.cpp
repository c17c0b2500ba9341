// The long jobs' bars, over their window while the job runs on the
// window's thread: reporting progress must not run the event loop with the
// user's keys and clicks (they would be acted on in the middle of the job;
// they are to wait for its end). The job's own bar lets the loop run for
// repainting only, a few times a second at most; the database check's bar
// never does (its check runs beside the screens, whose loop goes on).

#include "maintenance/DataCheckBar.h"
#include "ui/JobProgress.h"

#include <QAbstractEventDispatcher>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QWidget>
#include <QtTest>

using namespace cnorda;

class TstProgressBars : public QObject
{
    Q_OBJECT
private slots:
    void reportsLeaveTheKeysWaiting_data();
    void reportsLeaveTheKeysWaiting();
};

void TstProgressBars::reportsLeaveTheKeysWaiting_data()
{
    QTest::addColumn<bool>("dataCheck");
    QTest::newRow("a long job's bar") << false;
    QTest::newRow("the database check's bar") << true;
}

void TstProgressBars::reportsLeaveTheKeysWaiting()
{
    QFETCH(bool, dataCheck);
    QWidget window;
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);

    std::unique_ptr<JobProgress> job;
    std::unique_ptr<DataCheckBar> checkBar;
    std::function<void(int, int)> report;
    if (dataCheck) {
        checkBar = std::make_unique<DataCheckBar>(&window);
        const DataCheck::Progress progress = checkBar->progress();
        report = [progress](int value, int maximum) { progress(value, maximum, true); };
    } else {
        job = std::make_unique<JobProgress>(QStringLiteral("Copying the values ..."), QStringLiteral("MS Office"));
        const auto callback = job->callback();
        report = [callback](int value, int maximum) { callback(value, maximum); };
    }
    // The bar up, as the job's first reports leave it.
    report(0, 100);
    auto shownBar = []() -> QProgressDialog * {
        for (QWidget *w : QApplication::allWidgets())
            if (auto *b = qobject_cast<QProgressDialog *>(w); b && b->objectName() == "PGB" && b->isVisible())
                return b;
        return nullptr;
    };
    QTRY_VERIFY(shownBar());
    QProgressDialog *bar = shownBar();

    int loops = 0;
    const auto counting = connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake,
                                  [&loops] { ++loops; });
    QElapsedTimer took;
    took.start();
    for (int value = 1; value <= 100; ++value)
        report(value, 100);
    const qint64 ms = took.elapsed();
    disconnect(counting);

    // Every report moved the bar: it stands full (the job's bar counts in
    // thousandths).
    const QProgressBar *inside = bar->findChild<QProgressBar *>();
    QCOMPARE(inside->maximum(), dataCheck ? 100 : 1000);
    QCOMPARE(inside->value(), inside->maximum());
    // At most one turn of the loop a tenth of a second (the job's repaint),
    // none for the check's bar; not one a report.
    const qint64 allowed = dataCheck ? 0 : 1 + ms / 100;
    QVERIFY2(loops <= allowed, qPrintable(QStringLiteral("%1 turns of the event loop in %2 ms").arg(loops).arg(ms)));
}

CNORDA_TEST_MAIN(TstProgressBars)
#include "tst_progressbars.moc"
