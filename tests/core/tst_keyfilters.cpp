/*
 * Checks the key filters, the text routines and RenameFiles. The filter test looks its function up
 * by name and tries it on a whole range of character codes, while the text routines are compared
 * with tables of inputs and results. The rename tests work on real files, each in a temporary
 * folder of its own: touch makes the files and fileNames lists what is left after the call. The
 * tests share only constants, so they can run in any order.
 */
#include "core/KeyFilters.h"
#include "core/TextRoutines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;

namespace {

using FilterFn = char16_t (*)(char16_t);

// Turns the filter name of a data row into the function, since the rows carry text. A name not in
// the table gives a null pointer, which the test checks before its first call.
FilterFn filterNamed(const QString &name)
{
    static const QHash<QString, FilterFn> filters = {
        {"OnlyDigits", OnlyDigits},       {"OnlyNumber", OnlyNumber},
        {"OnlySigned", OnlySigned},       {"OnlyDateChars", OnlyDateChars},
        {"OnlyQtyChars", OnlyQtyChars},   {"OnlyLetters", OnlyLetters},
        {"NoSqlChars", NoSqlChars},       {"NoDot", NoDot},
        {"NoSqlCharsNoBrackets", NoSqlCharsNoBrackets},
    };
    return filters.value(name);
}

// Both ends are included: range(u'0', u'9') gives ten characters.
QString range(char16_t from, char16_t to)
{
    QString s;
    for (char16_t c = from; c <= to; ++c)
        s += QChar(c);
    return s;
}

// The control characters of the two keys, codes 8 and 13, which the digit filters let through
// besides what they list.
const QString BackspaceEnter = QStringLiteral("\b\r");
const QString Digits = range(u'0', u'9');
// Only the ASCII letters. An é (0xE9) lies within the codes tried and so must be refused by
// OnlyLetters.
const QString Letters = range(u'A', u'Z') + range(u'a', u'z');

// Sorted by name with capitals before small letters, which the expected lists follow. Folders are
// left out, so a test that makes one has to look for it separately.
QStringList fileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Writes the file's own path into it, so that the content still tells the first name after a
// rename. Gives false when the file can't be opened or nothing was written.
bool touch(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(path.toUtf8()) > 0;
}

} // namespace

class TstKeyFilters : public QObject
{
    Q_OBJECT
private slots:
    void filterKeepsExactlyItsCharacters_data();
    void filterKeepsExactlyItsCharacters();
    void filterKeepsText();
    void properText_data();
    void properText();
    void replaceStr_data();
    void replaceStr();
    void splitAtNul();
    void renameFilesReplacesInOwnedNames();
    void renameFilesDeletesReplacementPictureEvenWithoutMatch();
    void renameFilesKeepsOtherFilesAndNames();
};

// Each filter is checked over every code from 0 to 0x2FF: the listed
// characters keep their code, every other one gives 0 (or the reverse for the
// filters that list what they refuse).
void TstKeyFilters::filterKeepsExactlyItsCharacters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<bool>("listedAreRefused");

    QTest::newRow("OnlyDigits") << "OnlyDigits" << BackspaceEnter + Digits << false;
    QTest::newRow("OnlyNumber") << "OnlyNumber" << BackspaceEnter + Digits + "." << false;
    QTest::newRow("OnlySigned") << "OnlySigned" << BackspaceEnter + Digits + ".-" << false;
    QTest::newRow("OnlyDateChars") << "OnlyDateChars" << BackspaceEnter + Digits + "-./" << false;
    // Only the small k is listed, so a capital K must give 0.
    QTest::newRow("OnlyQtyChars") << "OnlyQtyChars" << BackspaceEnter + Digits + "-./k" << false;
    // A blank and Backspace pass with the letters, but Enter does not, unlike in the digit filters
    // above.
    QTest::newRow("OnlyLetters") << "OnlyLetters" << "\b " + Letters << false;
    QTest::newRow("NoSqlChars") << "NoSqlChars" << "'*&;:\"/," << true;
    QTest::newRow("NoDot") << "NoDot" << "." << true;
    // The brackets are the one difference from NoSqlChars, which must let them through.
    QTest::newRow("NoSqlCharsNoBrackets") << "NoSqlCharsNoBrackets" << "'*&;:\"/,[]" << true;
}

void TstKeyFilters::filterKeepsExactlyItsCharacters()
{
    QFETCH(QString, filter);
    QFETCH(QString, listed);
    QFETCH(bool, listedAreRefused);
    const FilterFn fn = filterNamed(filter);
    QVERIFY(fn);
    for (char16_t code = 0; code <= 0x2FF; ++code) {
        // The != turns the list round for the refusing filters. NoDot with '.': listed is true,
        // true != true is false, so 0 is expected; with 'A', false != true is true, so the code
        // itself is.
        const bool accepted = listed.contains(QChar(code)) != listedAreRefused;
        const char16_t expected = accepted ? code : 0;
        QVERIFY2(fn(code) == expected,
                 qPrintable(QString("%1(%2) gave %3").arg(filter).arg(int(code)).arg(int(fn(code)))));
    }
}

void TstKeyFilters::filterKeepsText()
{
    QVERIFY(FilterKeepsText(OnlyNumber, u"12.50"));
    // One refused character, here the comma, is enough to fail the whole text.
    QVERIFY(!FilterKeepsText(OnlyNumber, u"12,50"));
    QVERIFY(!FilterKeepsText(NoSqlChars, u"A1;"));
    // An empty text holds nothing to refuse and passes.
    QVERIFY(FilterKeepsText(NoSqlChars, u""));
}

void TstKeyFilters::properText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("digit, apostrophe, hyphen") << "3m o'neil-x" << "3M O'Neil-X";
    QTest::newRow("upper case") << "ABC DEF" << "Abc Def";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("inner capitals lowered") << "mcDONALD  tab" << "Mcdonald  Tab";
    // Only a letter right after another letter is lowered, so "500ml" becomes "500Ml" and each
    // part around the _ gets its capital.
    QTest::newRow("digits and symbols start words") << "x2y_z(500ml)" << "X2Y_Z(500Ml)";
    // È is lowered to è but doesn't count as a letter before the next one, so the M after it stays
    // a capital.
    QTest::newRow("other letters start words too")
        << QString::fromUtf8("CRÈME brûlée") << QString::fromUtf8("CrèMe BrûLéE");
}

void TstKeyFilters::properText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ProperText(text), expected);
}

void TstKeyFilters::replaceStr_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every match") << "aXbXc" << "X" << "--" << "a--b--c";
    QTest::newRow("replacement equals find") << "aXbXc" << "X" << "X" << "aXbXc";
    // An empty find matches nowhere and the source comes back as it was.
    QTest::newRow("empty find") << "aXbXc" << "" << "-" << "aXbXc";
    QTest::newRow("empty source") << "" << "X" << "-" << "";
    QTest::newRow("no match") << "abc" << "X" << "-" << "abc";
    // Matches are taken from the left: two pairs become "bb" and the fifth "a" is left over.
    QTest::newRow("matches do not overlap") << "aaaaa" << "aa" << "b" << "bba";
    QTest::newRow("exact case") << "xAxa" << "a" << "-" << "xAx-";
    // The inserted text is not searched again, otherwise "aa" would keep growing.
    QTest::newRow("replacement holds find") << "aXa" << "a" << "aa" << "aaXaa";
    QTest::newRow("removal") << "A/B (2)" << "/" << "" << "AB (2)";
    QTest::newRow("whole text") << "Bas" << "Bas" << "12-Jan-2024" << "12-Jan-2024";
}

void TstKeyFilters::replaceStr()
{
    QFETCH(QString, source);
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    QFETCH(QString, expected);
    QCOMPARE(ReplaceStr(source, find, replacement), expected);
}

void TstKeyFilters::splitAtNul()
{
    const QChar nul(0);
    // The doubled NUL leaves an empty piece and the three blanks a blank one. Both are dropped,
    // while " beta " keeps its outer blanks and the last NUL adds no piece.
    const QString text = QString("alpha") + nul + nul + "   " + nul + " beta " + nul + "gamma" + nul;
    QCOMPARE(SplitAtNul(text), QStringList({"alpha", " beta ", "gamma"}));
    QCOMPARE(SplitAtNul(QString()), QStringList());
    QCOMPARE(SplitAtNul(QString("only")), QStringList({"only"}));
}

void TstKeyFilters::renameFilesReplacesInOwnedNames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // "Bas.jpg" and "bas.jpg" are two files only where the file system tells case apart.
    for (const char *name : {"Bas.jpg", "Item-Bas-2.jpg", "bas.jpg"})
        QVERIFY(touch(dir.filePath(name)));
    const QRegularExpression owned(R"(.*\.jpg)");

    QCOMPARE(RenameFiles(dir.path(), "Bas", "P7", owned), 2);
    // Exact case: "bas.jpg" keeps its name.
    QCOMPARE(fileNames(dir.path()), QStringList({"Item-P7-2.jpg", "P7.jpg", "bas.jpg"}));
    QFile renamed(dir.filePath("P7.jpg"));
    QVERIFY(renamed.open(QIODevice::ReadOnly));
    // The content is the old path written by touch, which proves that this is the former "Bas.jpg"
    // and not a new file.
    QCOMPARE(renamed.readAll(), dir.filePath("Bas.jpg").toUtf8());
}

void TstKeyFilters::renameFilesDeletesReplacementPictureEvenWithoutMatch()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(touch(dir.filePath("P7.jpg")));
    QVERIFY(touch(dir.filePath("A1.jpg")));
    // Read-only, so the deletion has to succeed on a protected file too.
    QVERIFY(QFile::setPermissions(dir.filePath("P7.jpg"), QFile::ReadOwner));

    // The result counts renamed files only; the deleted "P7.jpg" does not add to it.
    QCOMPARE(RenameFiles(dir.path(), "Nowhere", "P7", QRegularExpression(R"(.*\.jpg)")), 0);
    QCOMPARE(fileNames(dir.path()), QStringList({"A1.jpg"}));
}

void TstKeyFilters::renameFilesKeepsOtherFilesAndNames()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *name : {"Bas.jpg", "Bas.txt", "P7.txt", "Old-Bas.jpg", "Old-P7.jpg"})
        QVERIFY(touch(dir.filePath(name)));
    QVERIFY(QDir(dir.path()).mkdir("Bas"));
    const QRegularExpression owned(R"(.*\.jpg)");

    // "Bas.txt" does not match the pattern, "Old-Bas.jpg" would take a name
    // another file holds, the folder "Bas" is no file: none of them moves.
    QCOMPARE(RenameFiles(dir.path(), "Bas", "P7", owned), 1);
    QCOMPARE(fileNames(dir.path()),
             QStringList({"Bas.txt", "Old-Bas.jpg", "Old-P7.jpg", "P7.jpg", "P7.txt"}));
    // fileNames lists no folders, so the folder needs a check of its own.
    QVERIFY(QFileInfo(dir.filePath("Bas")).isDir());
    // The replacement picture is deleted only when it matches the pattern too.
    QCOMPARE(RenameFiles(dir.path(), "Nowhere", "P7", QRegularExpression(R"(.*\.txt)")), 0);
    // A pattern that matches only part of a name is no match.
    QCOMPARE(RenameFiles(dir.path(), "P7", "Q", QRegularExpression("P7")), 0);
    // A replacement that would leave the folder is refused.
    QCOMPARE(RenameFiles(dir.path(), "P7", "../P7", owned), 0);
    // The same list as before the last three calls: none of them renamed or deleted a file.
    // "P7.txt" stays even though it matches the first call's pattern.
    QCOMPARE(fileNames(dir.path()),
             QStringList({"Bas.txt", "Old-Bas.jpg", "Old-P7.jpg", "P7.jpg", "P7.txt"}));
}

CNORDA_TEST_GUILESS_MAIN(TstKeyFilters)
#include "tst_keyfilters.moc"
