/*
 * Tests the character filters that KeyFilterInstaller puts on a line edit, through typing, paste,
 * drop, the context menu and Enter. The typing test picks its filter by name, since its data rows
 * hold strings. The typing and paste tests work on a single box that is not shown, while the tests
 * that need focus or a popup show a Form first.
 */
#include "ui/KeyFilterInstaller.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QVBoxLayout>
#include <QtTest>

using namespace cnorda;

namespace {

using FilterFn = char16_t (*)(char16_t);

FilterFn filterNamed(const QString &name)
{
    static const QHash<QString, FilterFn> filters = {
        {"OnlyDigits", OnlyDigits},     {"OnlyNumber", OnlyNumber},
        {"OnlyQtyChars", OnlyQtyChars}, {"OnlyLetters", OnlyLetters},
        {"NoSqlChars", NoSqlChars},     {"NoSqlCharsNoBrackets", NoSqlCharsNoBrackets},
    };
    // A name that is not in the table gives a null pointer, so a new filter needs an entry here
    // before a data row can name it.
    return filters.value(name);
}

// Two boxes in one window, the first one focused.
struct Form
{
    QWidget window;
    QLineEdit *first = new QLineEdit;
    QLineEdit *second = new QLineEdit;

    bool show()
    {
        auto *layout = new QVBoxLayout(&window);
        // The layout makes the window the parent of both boxes, so the window deletes them; the
        // order of adding sets the tab order.
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QApplication::setActiveWindow(&window);
        // A widget has the focus only in an active window, so hasFocus() below would fail without
        // this wait.
        if (!QTest::qWaitForWindowActive(&window))
            return false;
        first->setFocus();
        return first->hasFocus();
    }
};

} // namespace

class TstKeyFilterInstaller : public QObject
{
    Q_OBJECT
private slots:
    void refusedKeysNeverReachTheText_data();
    void refusedKeysNeverReachTheText();
    void pasteAndDropWithRefusedCharsAreRefused_data();
    void pasteAndDropWithRefusedCharsAreRefused();
    void contextMenuPasteDisabledForRefusedText();
    void enterMovesOnUnlessTheFilterRefusesIt();
};

void TstKeyFilterInstaller::refusedKeysNeverReachTheText_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Refused characters are dropped one by one and typing goes on: the letter, point, minus and
    // blank go, which leaves 12345.
    QTest::newRow("digits") << "OnlyDigits" << "1a2.3-4 5" << "12345";
    QTest::newRow("number") << "OnlyNumber" << "1a2.3-4" << "12.34";
    QTest::newRow("quantity: k, not K") << "OnlyQtyChars" << "2kK1/2" << "2k1/2";
    QTest::newRow("letters") << "OnlyLetters" << "ab 1c." << "ab c";
    // The two code filters differ in the brackets: B[2] stays whole here and becomes B2 in the
    // next row.
    QTest::newRow("code box") << "NoSqlChars" << "A'1*&;:\"/,B[2]" << "A1B[2]";
    QTest::newRow("item code box") << "NoSqlCharsNoBrackets" << "A'1,B[2]" << "A1B2";
}

void TstKeyFilterInstaller::refusedKeysNeverReachTheText()
{
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QLineEdit box;
    KeyFilterInstaller::install(&box, filterNamed(filter));
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), expected);
    // Backspace passes every filter.
    QTest::keyClick(&box, Qt::Key_Backspace);
    QCOMPARE(box.text(), expected.chopped(1));
}

void TstKeyFilterInstaller::pasteAndDropWithRefusedCharsAreRefused_data()
{
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("expected");
    // setText() leaves the cursor at the end, so pasting 125 after 7 gives 7125, while a drop at
    // the left edge gives 1257. Text with a refused character is refused whole: 12,5 leaves 7, not
    // 7125.
    QTest::newRow("paste accepted") << false << "125" << "7125";
    QTest::newRow("paste with a comma") << false << "12,5" << "7";
    QTest::newRow("paste with a line break") << false << "12\n5" << "7";
    QTest::newRow("drop accepted") << true << "125" << "1257";
    QTest::newRow("drop with a comma") << true << "12,5" << "7";
}

void TstKeyFilterInstaller::pasteAndDropWithRefusedCharsAreRefused()
{
    QFETCH(bool, drop);
    QFETCH(QString, inserted);
    QFETCH(QString, expected);
    QLineEdit box;
    KeyFilterInstaller::install(&box, NoSqlChars);
    box.setText("7");
    if (drop) {
        QMimeData data;
        data.setText(inserted);
        QDragEnterEvent enter(QPoint(0, 0), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &enter);
        // Only the rows with refused text expect the 7 unchanged, so expected also tells whether
        // the drag is to be accepted.
        QCOMPARE(enter.isAccepted(), expected != "7");
        QDropEvent event(QPointF(0, 0), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &event);
    } else {
        QGuiApplication::clipboard()->setText(inserted);
        QCOMPARE(QGuiApplication::clipboard()->text(), inserted);
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(box.text(), expected);
}

void TstKeyFilterInstaller::contextMenuPasteDisabledForRefusedText()
{
    Form form;
    QVERIFY(form.show());
    KeyFilterInstaller::install(form.first, OnlyDigits);
    for (const auto &[clip, enabled] : {std::pair{QString("42"), true}, {QString("4.2"), false}}) {
        form.first->clear();
        CopyText(clip);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                form.first->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(form.first, &event);
        QMenu *menu = nullptr;
        QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())));
        QAction *paste = nullptr;
        for (QAction *action : menu->actions()) {
            // The entry's text can go on with a shortcut, so only its start is compared, in
            // QLineEdit's own translation.
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        }
        QVERIFY(paste);
        QCOMPARE(paste->isEnabled(), enabled);
        // trigger() does nothing on a disabled action, so the refused text leaves the box empty.
        paste->trigger();
        QCOMPARE(form.first->text(), enabled ? clip : QString());
        menu->close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }
}

void TstKeyFilterInstaller::enterMovesOnUnlessTheFilterRefusesIt()
{
    Form form;
    QVERIFY(form.show());
    KeyFilterInstaller::install(form.first, OnlyLetters);
    KeyFilterInstaller::installEnterTab(form.first);
    int returns = 0;
    // The line edit emits this when Enter reaches it, so a count of 0 shows that the key was taken
    // before that.
    connect(form.first, &QLineEdit::returnPressed, this, [&returns] { ++returns; });

    // OnlyLetters refuses Enter: the box keeps the focus and sees no Enter.
    QTest::keyClick(form.first, Qt::Key_Return);
    QVERIFY(form.first->hasFocus());
    QCOMPARE(returns, 0);

    // This has to replace OnlyLetters, which would refuse the 12 typed next; the Enter handling
    // installed above stays and moves the focus.
    KeyFilterInstaller::install(form.first, OnlyDigits);
    QTest::keyClicks(form.first, "12");
    QTest::keyClick(form.first, Qt::Key_Enter);
    QVERIFY(form.second->hasFocus());
    QCOMPARE(form.first->text(), QString("12"));
    QCOMPARE(returns, 0);
}

CNORDA_TEST_MAIN(TstKeyFilterInstaller)
#include "tst_keyfilterinstaller.moc"
