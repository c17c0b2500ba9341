// A message box or question is wide enough for its whole title beside the
// frame's buttons, however short its text: a window manager cuts a title
// that does not fit ("Comp...Report").

#include "platform/widgets/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

using namespace cnorda;

class TstMessageTitles : public QObject
{
    Q_OBJECT
private slots:
    void wideEnoughForTheTitle_data();
    void wideEnoughForTheTitle();
};

void TstMessageTitles::wideEnoughForTheTitle_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("message, short text") << false << "Company Wise Stock Report" << "No record";
    QTest::newRow("message, long title") << false << "Customer Company Sale Report of the Distribution" << "OK?";
    QTest::newRow("question, short text") << true << "Direct Return OR Debit" << "Yes?";
    QTest::newRow("message, text wider than its title") << false << "Saved"
                                                        << "The invoice could not be saved. Nothing of it was stored.";
}

void TstMessageTitles::wideEnoughForTheTitle()
{
    QFETCH(bool, question);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QtDialogs dialogs;
    int width = -1;
    QString shownTitle;
    // The box is looked at while it is shown, then closed.
    QTimer::singleShot(0, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        width = box->width();
        shownTitle = box->windowTitle();
        box->reject();
    });
    if (question)
        dialogs.question(text, title, false);
    else
        dialogs.message(text, title, Dialogs::Icon::Information);
    QCOMPARE(shownTitle, title);
    QFont bold = QApplication::font();
    bold.setBold(true);
    const int needs = QFontMetrics(bold).horizontalAdvance(title) + QtDialogs::kTitleFrameAllowance;
    QVERIFY2(width >= needs, qPrintable(QStringLiteral("%1 wide, needs %2").arg(width).arg(needs)));
}

CNORDA_TEST_MAIN(TstMessageTitles)
#include "tst_messagetitles.moc"
