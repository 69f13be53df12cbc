#include "service/ServiceCrypto.h"

#include <sodium.h>

#include <stdexcept>

namespace {

void InitSodium()
{
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot be initialised");
}

} // namespace

QString ServiceCrypto::RandomHex(int Bytes)
{
    InitSodium();
    QByteArray bytes(Bytes, Qt::Uninitialized);
    randombytes_buf(bytes.data(), std::size_t(bytes.size()));
    const QString hex = QString::fromLatin1(bytes.toHex());
    sodium_memzero(bytes.data(), std::size_t(bytes.size()));
    return hex;
}

QString ServiceCrypto::HashPassword(const QString& Password)
{
    InitSodium();
    const QByteArray password = Password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.constData(), std::size_t(password.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(hash);
}

bool ServiceCrypto::VerifyPassword(const QString& Hash, const QString& Password)
{
    InitSodium();
    const QByteArray hash = Hash.toLatin1();
    const QByteArray password = Password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                    std::size_t(password.size())) == 0;
}

void ServiceCrypto::VerifyNothing(const QString& Password)
{
    static const QString unusedHash = HashPassword(RandomHex(16));
    VerifyPassword(unusedHash, Password);
}

QByteArray ServiceCrypto::TokenDigest(const QString& Token)
{
    InitSodium();
    const QByteArray token = Token.toUtf8();
    QByteArray digest(crypto_generichash_BYTES, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), std::size_t(digest.size()),
                       reinterpret_cast<const unsigned char*>(token.constData()),
                       std::size_t(token.size()), nullptr, 0);
    return digest;
}

bool ServiceCrypto::SameSecret(const QByteArray& A, const QByteArray& B)
{
    return A.size() == B.size() &&
           sodium_memcmp(A.constData(), B.constData(), std::size_t(A.size())) == 0;
}
