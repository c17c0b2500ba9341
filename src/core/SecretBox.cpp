/*
 * Seals and opens short texts with a key file shared through the data folder. protect() fetches or
 * creates the key, encrypts and builds the prefixed base64 text; unprotect() takes that text apart
 * again and needs the key to exist already. Both depend on the same layout and length constants,
 * so changing them makes values already stored unreadable. Failures come back as nullopt or
 * through the ok flag.
 */
#include "SecretBox.h"

#include "platform/Paths.h"

#include <QFile>
#include <QTemporaryFile>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <cerrno>
#include <memory>
#include <unistd.h>

namespace cnorda {

namespace {

constexpr int kKeyLen = 32;
constexpr int kNonceLen = 12;
constexpr int kTagLen = 16;

struct CtxFree {
    void operator()(EVP_CIPHER_CTX *c) const { EVP_CIPHER_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_CIPHER_CTX, CtxFree>;

const auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

std::optional<QByteArray> readKey(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Asks for one byte more than a key has, so that a longer file yields 33 bytes and is refused
    // instead of being cut to 32.
    const QByteArray k = f.read(kKeyLen + 1);
    if (k.size() != kKeyLen)
        return std::nullopt;
    return k;
}

// Creates the key file unless another workstation got there first: the new
// key is written to a private temporary file and linked into place, which
// fails when the name exists, so a key once written is never replaced.
bool createKey(const QString &path)
{
    QByteArray k(kKeyLen, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(k.data()), kKeyLen) != 1)
        return false;
    // The temporary file lies in the key's own folder because a hard link cannot cross file
    // systems.
    QTemporaryFile tmp(path + QStringLiteral(".XXXXXX"));
    if (!tmp.open() || !tmp.setPermissions(kOwnerOnly) || tmp.write(k) != kKeyLen || !tmp.flush())
        return false;
    ::fsync(tmp.handle());
    const QByteArray from = QFile::encodeName(tmp.fileName());
    const QByteArray to = QFile::encodeName(path);
    // EEXIST counts as success: another workstation's key is in place, and key() reads it back.
    // Removing the temporary name afterwards does not affect the linked file.
    if (::link(from.constData(), to.constData()) == 0 || errno == EEXIST)
        return true;
    // A file system without hard links: create the name exclusively.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly))
        return QFile::exists(path);
    const bool written = f.write(k) == kKeyLen && f.flush();
    f.close();
    // A partly written file is removed again; left there, it would block key(), which does not
    // replace an existing file.
    if (!written)
        f.remove();
    return written;
}

} // namespace

QString SecretBox::keyFile()
{
    return Paths::dataFolder() + QLatin1Char('/') + QLatin1String(kKeyFileName);
}

bool SecretBox::isProtected(const QString &stored)
{
    return stored.startsWith(QLatin1String(kPrefix));
}

std::optional<QByteArray> SecretBox::key(bool create)
{
    const QString path = keyFile();
    if (auto k = readKey(path))
        return k;
    if (!create || QFile::exists(path))
        return std::nullopt; // a damaged key file is never overwritten
    if (!Paths::ensureFolder(Paths::dataFolder()) || !createKey(path))
        return std::nullopt;
    // Read back from the file rather than taken from createKey(), since the key that got there
    // first may be another workstation's.
    return readKey(path);
}

std::optional<QString> SecretBox::protect(const QString &plain)
{
    if (plain.isEmpty())
        return QString();
    const std::optional<QByteArray> k = key(true);
    if (!k)
        return std::nullopt;

    const QByteArray in = plain.toUtf8();
    // Room for nonce, ciphertext and tag: 5 bytes of text give 12 + 5 + 16 = 33 bytes, which
    // become 44 base64 characters after the prefix.
    QByteArray out(kNonceLen + in.size() + kTagLen, '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(out.data());
    auto *cipher = nonce + kNonceLen;
    if (RAND_bytes(nonce, kNonceLen) != 1)
        return std::nullopt;

    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0, total = 0;
    // The first call picks the cipher without a key, because the nonce length has to be set before
    // key and nonce are handed over.
    if (!ctx
        || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLen, nullptr) != 1
        || EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr,
                              reinterpret_cast<const unsigned char *>(k->constData()), nonce) != 1
        || EVP_EncryptUpdate(ctx.get(), cipher, &len,
                             reinterpret_cast<const unsigned char *>(in.constData()), int(in.size())) != 1)
        return std::nullopt;
    total = len;
    if (EVP_EncryptFinal_ex(ctx.get(), cipher + total, &len) != 1)
        return std::nullopt;
    total += len;
    // The tag can be fetched only after the final call has finished the encryption.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagLen, cipher + total) != 1)
        return std::nullopt;
    out.resize(kNonceLen + total + kTagLen);
    return QLatin1String(kPrefix) + QString::fromLatin1(out.toBase64());
}

QString SecretBox::unprotect(const QString &stored, bool *ok)
{
    auto fail = [ok] {
        if (ok)
            *ok = false;
        return QString();
    };
    if (ok)
        *ok = true;
    if (!isProtected(stored))
        return stored;

    const auto decoded = QByteArray::fromBase64Encoding(
        stored.mid(int(qstrlen(kPrefix))).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // The shortest acceptable value is 28 bytes, 12 for the nonce and 16 for the tag, which keeps
    // cipherLen below from going negative.
    if (!decoded || decoded.decoded.size() < kNonceLen + kTagLen)
        return fail();
    // Opening does not create a key: a new random one could not open a value sealed under another.
    const std::optional<QByteArray> k = key(false);
    if (!k)
        return fail();

    const QByteArray &data = decoded.decoded;
    const auto *nonce = reinterpret_cast<const unsigned char *>(data.constData());
    const auto *cipher = nonce + kNonceLen;
    const int cipherLen = int(data.size()) - kNonceLen - kTagLen;
    QByteArray tag = data.right(kTagLen);
    QByteArray plain(cipherLen, '\0');

    Ctx ctx(EVP_CIPHER_CTX_new());
    int len = 0, total = 0;
    if (!ctx
        || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceLen, nullptr) != 1
        || EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr,
                              reinterpret_cast<const unsigned char *>(k->constData()), nonce) != 1
        || EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()), &len,
                             cipher, cipherLen) != 1
        || EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagLen, tag.data()) != 1)
        return fail();
    total = len;
    // The tag check: an altered value or another key ends here.
    if (EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char *>(plain.data()) + total, &len) != 1)
        return fail();
    total += len;
    plain.resize(total);
    return QString::fromUtf8(plain);
}

} // namespace cnorda
