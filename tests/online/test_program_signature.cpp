// The check of a downloaded program's signature, against keys and signatures made by the
// release tool's own functions.
#include "online/ProgramSignature.h"
#include "service/ServiceCrypto.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramSignature, AcceptsOnlyTheMakersSignatureOfTheSameBytes)
{
    // Two independent pairs: the stranger's signature and key are valid in themselves but must
    // still be refused.
    const ServiceCrypto::TSigningKey maker = ServiceCrypto::NewSigningKey();
    const ServiceCrypto::TSigningKey stranger = ServiceCrypto::NewSigningKey();
    const QByteArray program = "\x7f"
                               "ELF the new program";
    const QByteArray signature = ServiceCrypto::SignDetached(program, maker.SeedHex);
    QByteArray flipped = signature;
    // Flipping the low bit of one byte keeps the length but breaks the signature.
    flipped[10] = char(flipped[10] ^ 1);

    // Only the maker's signature over the exact bytes, checked with the maker's key, passes; the
    // key's hex case does not matter, while a hex-encoded signature, an empty or non-hex key and a
    // 62-digit key are refused.
    const struct
    {
        const char* Case;
        QByteArray Content;
        QByteArray Signature;
        QByteArray PublicKey;
        bool Accepted;
    } cases[] = {
        {"the maker's signature", program, signature, maker.PublicKeyHex, true},
        {"upper-case key", program, signature, maker.PublicKeyHex.toUpper(), true},
        {"one byte more", program + '\0', signature, maker.PublicKeyHex, false},
        {"one byte less", program.chopped(1), signature, maker.PublicKeyHex, false},
        {"a bit of the signature flipped", program, flipped, maker.PublicKeyHex, false},
        {"signed by a stranger", program, ServiceCrypto::SignDetached(program, stranger.SeedHex),
         maker.PublicKeyHex, false},
        {"checked against the stranger's key", program, signature, stranger.PublicKeyHex, false},
        {"no signature", program, {}, maker.PublicKeyHex, false},
        {"a signature as hexadecimal text", program, signature.toHex(), maker.PublicKeyHex, false},
        {"a build without key", program, signature, {}, false},
        {"a key that is no hexadecimal", program, signature, QByteArray(64, 'x'), false},
        {"a short key", program, signature, maker.PublicKeyHex.left(62), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProgramSignature::Verify(c.Content, c.Signature, c.PublicKey), c.Accepted)
            << c.Case;
}

TEST(ProgramSignature, ASeedGivesTheSameKeyPairAndNothingElseIsASeed)
{
    const ServiceCrypto::TSigningKey key = ServiceCrypto::NewSigningKey();
    // Seed and public key are each 64 hexadecimal digits, and SigningKeyOf derives the same public
    // key from the seed again.
    EXPECT_EQ(key.SeedHex.size(), 64);
    EXPECT_EQ(key.PublicKeyHex.size(), 64);
    EXPECT_EQ(ServiceCrypto::SigningKeyOf(key.SeedHex).PublicKeyHex, key.PublicKeyHex);
    EXPECT_NE(ServiceCrypto::NewSigningKey().PublicKeyHex, key.PublicKeyHex);
    // An empty seed, 63 digits, a non-hex digit and 66 digits all make signing throw
    // runtime_error.
    for (const QByteArray& seed :
         {QByteArray(), key.SeedHex.left(63), QByteArray(64, 'g'), key.SeedHex + "00"})
        EXPECT_THROW(ServiceCrypto::SignDetached("x", seed), std::runtime_error)
            << seed.toStdString();
}

} // namespace
