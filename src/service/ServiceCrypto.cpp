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

namespace {

// The secret key (seed and public key, 64 bytes) of a seed; the caller wipes it.
QByteArray SecretKeyOf(const QByteArray& SeedHex, QByteArray& PublicKey)
{
    InitSodium();
    QByteArray seed = QByteArray::fromHex(SeedHex);
    if (SeedHex.size() != 2 * crypto_sign_SEEDBYTES || seed.size() != crypto_sign_SEEDBYTES ||
        seed.toHex() != SeedHex.toLower()) {
        sodium_memzero(seed.data(), std::size_t(seed.size()));
        throw std::runtime_error("the signing key is not 64 hexadecimal characters");
    }
    PublicKey.resize(crypto_sign_PUBLICKEYBYTES);
    QByteArray secret(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(PublicKey.data()),
                             reinterpret_cast<unsigned char*>(secret.data()),
                             reinterpret_cast<const unsigned char*>(seed.constData()));
    sodium_memzero(seed.data(), std::size_t(seed.size()));
    return secret;
}

} // namespace

ServiceCrypto::TSigningKey ServiceCrypto::NewSigningKey()
{
    return SigningKeyOf(RandomHex(crypto_sign_SEEDBYTES).toLatin1());
}

ServiceCrypto::TSigningKey ServiceCrypto::SigningKeyOf(const QByteArray& SeedHex)
{
    QByteArray publicKey;
    QByteArray secret = SecretKeyOf(SeedHex, publicKey);
    sodium_memzero(secret.data(), std::size_t(secret.size()));
    return {SeedHex.toLower(), publicKey.toHex()};
}

QByteArray ServiceCrypto::SignDetached(const QByteArray& Content, const QByteArray& SeedHex)
{
    QByteArray publicKey;
    QByteArray secret = SecretKeyOf(SeedHex, publicKey);
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(Content.constData()),
                         static_cast<unsigned long long>(Content.size()),
                         reinterpret_cast<const unsigned char*>(secret.constData()));
    sodium_memzero(secret.data(), std::size_t(secret.size()));
    return signature;
}
