/*
 * Checks how passwords are turned into salted digests, how a typed password is matched against
 * what is stored, and how an old plain-text password gives way to a digest. The login password
 * lives in a computer file with a copy in the live settings; the admin password lives in Info row
 * 57 of the database. Tests that touch stored passwords open a TestDb first, plant a value, run a
 * check and then read the stored text back.
 */
#include "core/ComputerFiles.h"
#include "core/Info.h"
#include "core/Passwords.h"
#include "core/Settings.h"
#include "support/TestDb.h"

#include <QtTest>

using namespace cnorda;
using cnorda::test::TestDb;

class TstPasswords : public QObject
{
    Q_OBJECT
private slots:
    void digestIsSaltedAndChecked();
    void emptyPasswordStoresEmpty();
    void loginIsCaseInsensitive();
    void legacyLoginPasswordIsStoredAgainAsDigest();
    void adminIsCaseSensitiveAndReadFromItsRow();
    void legacyAdminPasswordIsStoredAgainAsDigest();
};

void TstPasswords::digestIsSaltedAndChecked()
{
    const QString a = Passwords::digest("Secret1");
    const QString b = Passwords::digest("Secret1");
    QVERIFY(a.startsWith("pbkdf2-sha256$"));
    QVERIFY(!a.contains("Secret1"));
    QVERIFY(a != b); // a fresh salt each time
    QVERIFY(Passwords::matches("Secret1", a));
    QVERIFY(Passwords::matches("Secret1", b));
    QVERIFY(!Passwords::matches("secret1", a));
    QVERIFY(!Passwords::matches("", a));
    // Text that has the prefix but no usable remainder must be refused like any wrong password.
    QVERIFY(!Passwords::matches("Secret1", "pbkdf2-sha256$broken"));
}

void TstPasswords::emptyPasswordStoresEmpty()
{
    QCOMPARE(Passwords::digest(""), QString());
    QVERIFY(Passwords::matches("", ""));
    // An empty stored value matches only an empty entry, so it does not let every password in.
    QVERIFY(!Passwords::matches("x", ""));
}

void TstPasswords::loginIsCaseInsensitive()
{
    TestDb t;
    QVERIFY(Passwords::setLoginPassword("Shop7"));
    const QString stored = ComputerFiles::readLine(ComputerFiles::kLoginPassword);
    QVERIFY(stored.startsWith("pbkdf2-sha256$"));
    // The checks below compare with the live settings, so the stored digest is put there first.
    Settings::live().shared.loginPwd = stored;
    QVERIFY(Passwords::loginMatches("shop7"));
    QVERIFY(Passwords::loginMatches("SHOP7"));
    QVERIFY(!Passwords::loginMatches("shop8"));
}

void TstPasswords::legacyLoginPasswordIsStoredAgainAsDigest()
{
    TestDb t;
    QVERIFY(ComputerFiles::writeLine(ComputerFiles::kLoginPassword, "OLDPASS"));
    Settings::live().shared.loginPwd = "OLDPASS";
    // A failed attempt must not touch the stored text; only a match replaces it.
    QVERIFY(!Passwords::loginMatches("wrong"));
    QCOMPARE(ComputerFiles::readLine(ComputerFiles::kLoginPassword), QString("OLDPASS"));
    QVERIFY(Passwords::loginMatches("oldpass"));
    const QString stored = ComputerFiles::readLine(ComputerFiles::kLoginPassword);
    QVERIFY(stored.startsWith("pbkdf2-sha256$"));
    // File and live copy must change together, or this run would go on comparing with the old
    // text.
    QCOMPARE(Settings::live().shared.loginPwd, stored);
    // This match runs against the new digest, so ignoring case has to survive the change of form.
    QVERIFY(Passwords::loginMatches("OldPass"));
}

void TstPasswords::adminIsCaseSensitiveAndReadFromItsRow()
{
    TestDb t;
    Passwords::setAdminPassword("Boss");
    QVERIFY(Info::text(t.db(), 57).startsWith("pbkdf2-sha256$"));
    QVERIFY(Passwords::adminMatches("Boss"));
    QVERIFY(!Passwords::adminMatches("boss"));
    // Another workstation changes it: the row holds, not this run's copy.
    Info::set(t.db(), 57, Passwords::digest("Other"));
    QVERIFY(!Passwords::adminMatches("Boss"));
    QVERIFY(Passwords::adminMatches("Other"));
}

void TstPasswords::legacyAdminPasswordIsStoredAgainAsDigest()
{
    TestDb t;
    Info::set(t.db(), 57, "Admin9");
    // The plain-text comparison is case-sensitive too, unlike the login's, and a miss leaves the
    // row as it was.
    QVERIFY(!Passwords::adminMatches("admin9"));
    QCOMPARE(Info::text(t.db(), 57), QString("Admin9"));
    QVERIFY(Passwords::adminMatches("Admin9"));
    QVERIFY(Info::text(t.db(), 57).startsWith("pbkdf2-sha256$"));
    // The second match reads the digest just written, which proves that it was made from the same
    // password.
    QVERIFY(Passwords::adminMatches("Admin9"));
}

CNORDA_TEST_GUILESS_MAIN(TstPasswords)
#include "tst_passwords.moc"
