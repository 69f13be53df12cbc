#include "online/ProgramSignature.h"

#include <sodium.h>

QByteArray ProgramSignature::BuiltInPublicKey()
{
    return QByteArrayLiteral(VENTORAMA_UPDATE_PUBLIC_KEY);
}

bool ProgramSignature::Verify(const QByteArray& Content, const QByteArray& Signature,
                              const QByteArray& PublicKeyHex)
{
    static const bool ready = sodium_init() >= 0;
    const QByteArray key = QByteArray::fromHex(PublicKeyHex);
    if (!ready || PublicKeyHex.size() != 2 * PublicKeyBytes || key.size() != PublicKeyBytes ||
        key.toHex() != PublicKeyHex.toLower() || Signature.size() != SignatureBytes)
        return false;
    return crypto_sign_verify_detached(
               reinterpret_cast<const unsigned char*>(Signature.constData()),
               reinterpret_cast<const unsigned char*>(Content.constData()),
               static_cast<unsigned long long>(Content.size()),
               reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}
