/*
 * Turns passwords into salted digests, checks typed ones against them, and keeps the stored and
 * live copies together. digest() and matches() share one text format; the login and administrator
 * functions add where the value lives, a file for the first and a database row for the second. A
 * plain stored value is replaced by its digest after a successful match.
 */
#include "Passwords.h"
#include "ComputerFiles.h"
#include "Database.h"
#include "Info.h"
#include "InfoCells.h"
#include "Settings.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace cnorda::Passwords {

namespace {
// isLegacyPlain() tells a digest from a plain value by this prefix alone, so changing it would
// make existing digests compare as plain text.
const QString kMarker = QStringLiteral("pbkdf2-sha256$");
// Written into each digest and read back by matches(), so another count here leaves existing
// digests valid.
constexpr int kIterations = 120000;
// Not part of the stored text: another length would make every existing digest fail the size check
// in sameBytes().
constexpr int kKeyLength = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              iterations, kKeyLength);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Collects the differing bits of every byte pair; one mismatch anywhere leaves diff other than
    // 0.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

QString digest(const QString &password)
{
    if (password.isEmpty())
        return QString();
    QByteArray salt(16, Qt::Uninitialized);
    // Filled as four 32-bit words, so the salt size must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    return kMarker + QString::number(kIterations) + QLatin1Char('$') + QString::fromLatin1(salt.toBase64())
         + QLatin1Char('$') + QString::fromLatin1(derive(password, salt, kIterations).toBase64());
}

bool isLegacyPlain(const QString &stored)
{
    return !stored.isEmpty() && !stored.startsWith(kMarker);
}

bool matches(const QString &typed, const QString &stored)
{
    if (stored.isEmpty())
        return typed.isEmpty();
    if (isLegacyPlain(stored))
        return sameBytes(typed.toUtf8(), stored.toUtf8());
    // Base64 has no "$", so a well-formed value splits into exactly iterations, salt and digest;
    // any other count is no match.
    const QStringList parts = stored.mid(kMarker.size()).split(QLatin1Char('$'));
    if (parts.size() != 3)
        return false;
    bool ok = false;
    const int iterations = parts[0].toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[2].toLatin1());
    return sameBytes(derive(typed, salt, iterations), expected);
}

bool loginMatches(const QString &typed)
{
    SharedValues &s = Settings::live().shared;
    // setLoginPassword() digests the upper-case form, so the typed text needs the same change
    // before it is compared.
    const QString upper = typed.toUpper();
    if (!matches(upper, s.loginPwd))
        return false;
    // A plain value left by an older installation is stored as a digest at
    // once after it has been typed right.
    if (isLegacyPlain(s.loginPwd))
        setLoginPassword(upper);
    return true;
}

bool setLoginPassword(const QString &password, QString *error)
{
    const QString stored = digest(password.toUpper());
    // The file comes first: when the write fails, the live value still agrees with what is stored.
    if (!ComputerFiles::writeLine(ComputerFiles::kLoginPassword, stored, error))
        return false;
    Settings::live().shared.loginPwd = stored;
    return true;
}

bool adminMatches(const QString &typed)
{
    SharedValues &s = Settings::live().shared;
    if (Database::hasShared()) {
        const QVariant cell = Info::get(Database::shared(), InfoCells::AdminPassword);
        // An invalid cell, or no shared database, leaves the live copy as the value to check
        // against; a null cell becomes an empty password.
        if (cell.isValid())
            s.adminPwd = cell.isNull() ? QString() : cell.toString();
    }
    if (!matches(typed, s.adminPwd))
        return false;
    // setAdminPassword() writes through the shared database, so a plain value stays as it is
    // without one.
    if (isLegacyPlain(s.adminPwd) && Database::hasShared()) {
        try {
            setAdminPassword(typed);
        } catch (const DbError &) {
            // Safe: the stored password still matches as it is, and the
            // next match stores it digested again.
        }
    }
    return true;
}

void setAdminPassword(const QString &password)
{
    const QString stored = digest(password);
    Info::set(Database::shared(), InfoCells::AdminPassword, stored.isEmpty() ? QStringLiteral("") : stored);
    // Reached only if the row was written; after a DbError the live copy keeps the old value.
    Settings::live().shared.adminPwd = stored;
}

} // namespace cnorda::Passwords
