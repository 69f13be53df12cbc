#pragma once

#include <QByteArray>
#include <QString>

// The secrets of the service, all through libsodium.
namespace ServiceCrypto {

// Bytes random bytes from the system's generator, as lower-case hexadecimal.
QString RandomHex(int Bytes);

// An argon2id hash in the standard string form (salt and costs included).
QString HashPassword(const QString& Password);
// Whether the password has that hash; false for a damaged hash.
bool VerifyPassword(const QString& Hash, const QString& Password);
// Spends the time of a password check on nothing, so that an unknown e-mail address
// takes as long to refuse as a wrong password.
void VerifyNothing(const QString& Password);

// The digest under which a session token is stored (BLAKE2b, 32 bytes).
QByteArray TokenDigest(const QString& Token);
// Compares secrets in a time that does not depend on where they differ.
bool SameSecret(const QByteArray& A, const QByteArray& B);

// An Ed25519 key pair for signing program files: the secret key's 32-byte seed and the
// public key, both as lower-case hexadecimal.
struct TSigningKey
{
    QByteArray SeedHex;
    QByteArray PublicKeyHex;
};
TSigningKey NewSigningKey();
// The key pair of a seed; std::runtime_error for a seed of the wrong form.
TSigningKey SigningKeyOf(const QByteArray& SeedHex);
// The detached Ed25519 signature (64 bytes) of Content with the key of SeedHex.
QByteArray SignDetached(const QByteArray& Content, const QByteArray& SeedHex);

} // namespace ServiceCrypto
