/*
 * Checks how the business texts, the two pictures, the user code and the costing choice travel
 * between the info table, the live settings and the program folder. Each test opens its own
 * TestDb, calls BusinessInfo and then reads the table rows or the files in Mono directly, so that
 * a wrong write cannot hide behind a matching wrong read. The picture tests go through writeFile
 * and readFile, with random bytes as content. The pictures live in the database, and the files in
 * a program folder are copies that start-up brings into line.
 */
#include "core/BusinessInfo.h"
#include "core/Info.h"
#include "core/InfoCells.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "platform/Paths.h"
#include "support/TestDb.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;
namespace C = cnorda::InfoCells;

// The tests share no members, so each can run alone. Row numbers are spelled out beside the
// InfoCells names because they are the stored format, which existing databases depend on.
class TstBusinessInfo : public QObject
{
    Q_OBJECT
private slots:
    void loadShowsSamplesForBlankHeaderRows();
    void saveStoresCapitalsAndTrimmedWarrantyLines();
    void picture_data();
    void picture();
    void emptyPictureFileStoresNothing();
    void secondProgramFolderGetsThePicturesAtStart();
    void userCodeAndCosting();
};

namespace {

// The buffer starts uninitialized, which is fine because the loop sets each byte. bounded(256)
// yields 0 to 255, so zero bytes occur as well and a picture handled as text would come back
// changed.
QByteArray randomBytes(int n)
{
    QByteArray b(n, Qt::Uninitialized);
    for (int i = 0; i < n; ++i)
        b[i] = char(QRandomGenerator::global()->bounded(256));
    return b;
}

// Returns the path, so a call can stand where a file name is wanted, or a null string if opening
// or writing failed. An empty array counts as success, as 0 bytes written equals size 0. The file
// is closed when f goes out of scope, so its content is complete once the caller has the path.
QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// A file that cannot be opened gives the same empty result as an empty one, so callers compare
// with content that is not empty.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

void TstBusinessInfo::loadShowsSamplesForBlankHeaderRows()
{
    TestDb t;
    // Three kinds of blank are set up: spaces only here, Null in rows 15 and 44, and an empty text
    // for the contact number. Spaces and empty text are answered with the sample wording.
    Info::set(t.db(), C::BusinessName, QStringLiteral("   "));
    Info::set(t.db(), C::OwnerName, QStringLiteral("Bilal"));
    t.db().exec(QStringLiteral("UPDATE info SET Vallu0 = NULL WHERE nbr IN (15, 44)"));
    Info::set(t.db(), C::ContactNumber, QStringLiteral(""));
    // Loading keeps the outer spaces of a warranty line; trimming belongs to saving.
    Info::set(t.db(), C::Warranty1Line1, QStringLiteral("  kept as stored "));

    const BusinessTexts b = BusinessInfo::load(t.db());
    QCOMPARE(b.name, QStringLiteral("Business Name"));
    QCOMPARE(b.owner, QStringLiteral("Bilal"));
    QCOMPARE(b.address, QStringLiteral(".."));      // a Null row gets ".." first
    QCOMPARE(b.phone, QStringLiteral("Contact Number"));
    QCOMPARE(b.warranty1[0], QStringLiteral("  kept as stored "));
    QCOMPARE(b.warranty1[1], QStringLiteral(".."));
    // Loading also writes: the two Null rows now hold the dots in the table itself, not just in
    // the returned texts.
    QCOMPARE(Info::text(t.db(), 15), QStringLiteral(".."));
    QCOMPARE(Info::text(t.db(), 44), QStringLiteral(".."));
}

void TstBusinessInfo::saveStoresCapitalsAndTrimmedWarrantyLines()
{
    TestDb t;
    // A marker value that differs from the owner typed below, so the last check can tell whether
    // saving touched it.
    Settings::live().shared.bizOwner = QStringLiteral("OLD OWNER");
    BusinessTexts typed;
    typed.owner = QStringLiteral("  bilal ahmad ");
    typed.name = QStringLiteral(" al-noor traders");
    typed.address = QStringLiteral("  12 mall road, lahore  ");
    typed.phone = QStringLiteral(" 042-111 ");
    // The five entries are three lines, a note and a longer text. They do not go to consecutive
    // rows: the note at index 3 is stored in row 82 and the text at index 4 in row 47. The second
    // warranty fills rows 83 to 87 in order.
    typed.warranty1 = {QStringLiteral("  Line One "), QStringLiteral("line two"), QString(), QStringLiteral(" Note "),
                       QStringLiteral("  First\nSecond  ")};
    typed.warranty2 = {QStringLiteral(" w2 a"), QStringLiteral("w2 b "), QStringLiteral(" w2 c "),
                       QStringLiteral(" w2 note"), QStringLiteral("  w2 text")};

    const BusinessTexts stored = BusinessInfo::save(t.db(), typed);

    // Header texts are trimmed and put in capitals, while warranty texts are only trimmed: "  Line
    // One " becomes "Line One", and the line break inside the longer text survives. The missing
    // third line is stored as an empty text.
    const QList<QPair<int, QString>> rows = {
        {1, "AL-NOOR TRADERS"}, {14, "BILAL AHMAD"}, {15, "12 MALL ROAD, LAHORE"}, {16, "042-111"},
        {43, "Line One"},       {44, "line two"},    {45, ""},                     {82, "Note"},
        {47, "First\nSecond"},  {83, "w2 a"},        {84, "w2 b"},                 {85, "w2 c"},
        {86, "w2 note"},        {87, "w2 text"}};
    for (const auto &[nbr, text] : rows)
        QCOMPARE(Info::text(t.db(), nbr), text);
    // The returned texts are the stored form, not the typed one, so a caller can show them without
    // loading again.
    QCOMPARE(stored.name, QStringLiteral("AL-NOOR TRADERS"));
    QCOMPARE(stored.address, QStringLiteral("12 MALL ROAD, LAHORE"));
    const SharedValues &s = Settings::live().shared;
    QCOMPARE(s.bizName, QStringLiteral("AL-NOOR TRADERS"));
    QCOMPARE(s.bizAddress, QStringLiteral("12 MALL ROAD, LAHORE"));
    QCOMPARE(s.bizPhone, QStringLiteral("042-111"));
    QCOMPARE(s.bizOwner, QStringLiteral("OLD OWNER")); // until the next start
}

void TstBusinessInfo::picture_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("signature");
    QTest::newRow("monogram of 25000 bytes") << 25000 << false;
    QTest::newRow("monogram of 10000 bytes") << 10000 << false;
    QTest::newRow("signature of 9999 bytes") << 9999 << true;
}

void TstBusinessInfo::picture()
{
    QFETCH(int, size);
    QFETCH(bool, signature);
    TestDb t;
    // The other picture is chosen as well, to prove that storing one leaves the copy of its
    // neighbour alone.
    const auto p = signature ? BusinessInfo::Picture::Signature : BusinessInfo::Picture::Monogram;
    const auto other = signature ? BusinessInfo::Picture::Monogram : BusinessInfo::Picture::Signature;
    // An older copy of this picture and the other picture's copy in Mono/.
    QVERIFY(Paths::ensureFolder(Paths::monoFolder()));
    QVERIFY(!writeFile(BusinessInfo::pictureFile(p), "old picture").isEmpty());
    QVERIFY(!writeFile(BusinessInfo::pictureFile(other), "the other picture").isEmpty());
    const QByteArray bytes = randomBytes(size);
    const QString chosen = writeFile(t.home() + QStringLiteral("/chosen.jpg"), bytes);
    QVERIFY(!chosen.isEmpty());

    const BusinessInfo::PictureResult r = BusinessInfo::storePicture(t.db(), p, chosen);

    // ok and stored are separate answers: ok means no error, stored means that a picture was
    // really written. An empty file gives the first without the second.
    QVERIFY2(r.ok, qPrintable(r.error));
    QVERIFY(r.stored);
    // The enum value doubles as the row number in info, so renumbering the enum would point at
    // other rows.
    const Rows row = t.db().rows(QStringLiteral("SELECT Picture, FileLength FROM info WHERE nbr = ?"), {int(p)});
    QCOMPARE(row.size(), 1);
    QCOMPARE(row.first().value(0).toByteArray(), bytes);
    // The length is compared as text, "9999" for the signature, and must agree with the bytes
    // beside it.
    QCOMPARE(row.first().value(1).toString(), QString::number(size));
    QCOMPARE(readFile(BusinessInfo::pictureFile(p)), bytes);
    QCOMPARE(readFile(BusinessInfo::pictureFile(other)), QByteArray("the other picture"));
    QCOMPARE(QFileInfo(BusinessInfo::pictureFile(p)).fileName(),
             signature ? QStringLiteral("Sign.jpg") : QStringLiteral("Monogram.jpg"));
    // Nothing left beside the copy.
    QCOMPARE(QDir(Paths::monoFolder()).entryList(QDir::Files).size(), 2);
}

void TstBusinessInfo::emptyPictureFileStoresNothing()
{
    TestDb t;
    const QByteArray bytes = randomBytes(300);
    // A picture of 300 bytes goes in first, so the test can show that the empty file leaves row,
    // length and copy as they were.
    QVERIFY(BusinessInfo::storePicture(t.db(), BusinessInfo::Picture::Monogram,
                                       writeFile(t.home() + QStringLiteral("/a.jpg"), bytes)).stored);
    const QString empty = writeFile(t.home() + QStringLiteral("/empty.jpg"), QByteArray());

    const BusinessInfo::PictureResult r = BusinessInfo::storePicture(t.db(), BusinessInfo::Picture::Monogram, empty);

    QVERIFY(r.ok);
    QVERIFY(!r.stored);
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT Picture FROM info WHERE nbr = 1")).toByteArray(), bytes);
    QCOMPARE(t.db().scalar(QStringLiteral("SELECT FileLength FROM info WHERE nbr = 1")).toString(), QStringLiteral("300"));
    QCOMPARE(readFile(BusinessInfo::pictureFile(BusinessInfo::Picture::Monogram)), bytes);
}

void TstBusinessInfo::secondProgramFolderGetsThePicturesAtStart()
{
    TestDb t;
    const QByteArray monogram = randomBytes(25000);
    const QByteArray sign = randomBytes(700);
    QVERIFY(BusinessInfo::storePicture(t.db(), BusinessInfo::Picture::Monogram,
                                       writeFile(t.home() + QStringLiteral("/m.jpg"), monogram)).ok);
    QVERIFY(BusinessInfo::storePicture(t.db(), BusinessInfo::Picture::Signature,
                                       writeFile(t.home() + QStringLiteral("/s.jpg"), sign)).ok);

    // Another workstation with its own program folder on the same database;
    // its signature copy is an old one.
    QTemporaryDir second;
    // Paths follows CNORDA_HOME from here on, so monoFolder() now names the second folder. The
    // database stays the first one.
    qputenv("CNORDA_HOME", second.path().toUtf8());
    QVERIFY(Paths::ensureFolder(Paths::monoFolder()));
    QVERIFY(!writeFile(Paths::monoFolder() + QStringLiteral("/Sign.jpg"), "an old signature").isEmpty());
    const Startup::Result started = Startup::run(t.db());
    // Monogram.jpg was absent here and Sign.jpg outdated, so the two reads cover both a copy that
    // has to be made and one that has to be replaced.
    const QByteArray secondMonogram = readFile(second.path() + QStringLiteral("/Mono/Monogram.jpg"));
    const QByteArray secondSign = readFile(second.path() + QStringLiteral("/Mono/Sign.jpg"));
    // This second pass must run before the variable is put back, otherwise it would look at the
    // first folder.
    const QStringList again = BusinessInfo::syncPictures(t.db());
    // Restored ahead of the checks, because a failing check leaves the function at once and the
    // variable would keep naming the second folder.
    qputenv("CNORDA_HOME", t.home().toUtf8());

    QVERIFY2(started.ok(), qPrintable(Startup::failureText(started)));
    QCOMPARE(secondMonogram, monogram);
    QCOMPARE(secondSign, sign);
    QVERIFY(again.isEmpty()); // copies that agree with the rows are left alone
}

void TstBusinessInfo::userCodeAndCosting()
{
    TestDb t;
    // With both values Null, loadCosting has to supply them: user code 0, and costing 1, which it
    // reports as true.
    t.db().exec(QStringLiteral("UPDATE info SET Vallu2 = NULL WHERE nbr IN (12, 14)"));
    QVERIFY(BusinessInfo::loadCosting(t.db()));
    QCOMPARE(Info::text(t.db(), C::UserCode), QStringLiteral("0"));
    QCOMPARE(Info::text(t.db(), C::Costing), QStringLiteral("1"));

    BusinessInfo::setAverageCost(t.db(), false);
    QCOMPARE(Info::text(t.db(), C::Costing), QStringLiteral("0"));
    QVERIFY(!BusinessInfo::loadCosting(t.db()));

    QCOMPARE(BusinessInfo::storeUserCode(t.db(), QStringLiteral("  ")), QStringLiteral("0"));
    QCOMPARE(Info::text(t.db(), C::UserCode), QStringLiteral("0"));
    // The typed form comes back with its leading zero, while the stored value reads as 10. A
    // caller that needs the zero has to keep the returned text.
    QCOMPARE(BusinessInfo::storeUserCode(t.db(), QStringLiteral("010")), QStringLiteral("010"));
    QCOMPARE(Info::text(t.db(), C::UserCode), QStringLiteral("10"));
}

CNORDA_TEST_GUILESS_MAIN(TstBusinessInfo)
#include "tst_businessinfo.moc"
