#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace cnorda {

// Protection of the gateway secrets kept in the shared settings table (the
// gateway passwords and the provider's token).
//
// Each value is sealed with AES-256-GCM under a random 32-byte key kept in
// the file "sms.key" beside the database file (owner read/write only); every
// value gets a fresh 12-byte nonce and is stored as "enc1:" followed by the
// base64 of nonce | ciphertext | tag. Every workstation that opens the shared
// data folder reads the same key, while a copy of the database file alone
// holds no secret in the clear.
class SecretBox
{
public:
    static constexpr const char *kPrefix = "enc1:";
    static constexpr const char *kKeyFileName = "sms.key";

    // The key file in the data folder.
    static QString keyFile();

    // The stored form of a secret; the key file is created on first use.
    // An empty secret stays empty. nullopt when the key cannot be read or
    // created (nothing must then be stored).
    static std::optional<QString> protect(const QString &plain);

    // The secret of a stored value. A value without the prefix is an old
    // plain one and comes back unchanged. A value that cannot be opened
    // (missing or other key, altered text) gives "" and *ok = false.
    static QString unprotect(const QString &stored, bool *ok = nullptr);

    static bool isProtected(const QString &stored);

private:
    static std::optional<QByteArray> key(bool create);
};

} // namespace cnorda
