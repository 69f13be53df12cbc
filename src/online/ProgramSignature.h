#pragma once

#include <QByteArray>
#include <QString>

// The maker's Ed25519 signature of a program file: a detached "<file>.sig" of 64 bytes
// beside the file on the record service. A downloaded program runs only when it verifies
// against the public key built into the program.
namespace ProgramSignature {

inline const QString Suffix = QStringLiteral(".sig");
constexpr int PublicKeyBytes = 32;
constexpr int SignatureBytes = 64;

// The public key of this build (64 hexadecimal characters, the build option
// VENTORAMA_UPDATE_PUBLIC_KEY); empty when the build has none, and then no download is
// accepted.
QByteArray BuiltInPublicKey();

// Whether Signature is a valid signature of Content under PublicKeyHex; false for a key
// or signature of the wrong form.
bool Verify(const QByteArray& Content, const QByteArray& Signature, const QByteArray& PublicKeyHex);

} // namespace ProgramSignature
