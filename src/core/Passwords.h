#pragma once

#include <QString>

namespace cnorda {

// Stored form of the login and administrator passwords: a salted, slow
// one-way digest (PBKDF2-HMAC-SHA256), never the password itself.
namespace Passwords {

// "pbkdf2-sha256$<iterations>$<salt>$<digest>" (base64 parts); the stored
// form of an empty password is the empty text.
QString digest(const QString &password);
// True when typed is the password of the stored form. An empty stored form
// matches only an empty text; a value without the digest marker (left by an
// older installation) matches when equal to the typed text.
bool matches(const QString &typed, const QString &stored);
// True when the stored form is the older plain value, not a digest.
bool isLegacyPlain(const QString &stored);

// The login password of this computer ("PWD.sys"): case-insensitive.
bool loginMatches(const QString &typed);
// Sets and stores a new login password; false (nothing changed) when the
// file cannot be written, with the reason in error (when given).
bool setLoginPassword(const QString &password, QString *error = nullptr);

// The administrator password (info row 57): case-sensitive, read from its
// row at the moment of checking so a change on one workstation holds on all.
bool adminMatches(const QString &typed);
// Stores a new administrator password. Throws DbError on failure.
void setAdminPassword(const QString &password);

} // namespace Passwords
} // namespace cnorda
