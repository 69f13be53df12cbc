#include "CatalogueTestSupport.h"

#include <cmath>
#include <numbers>

namespace {

class ProductPerformance : public TCatalogueTest
{
protected:
    // Throw coefficient 4.5, ΔP = 2 Vk², LwA = 23 + 50 log10(q) - 40 log10(A).
    static void Grille(Cls_Product&, Cls_IndirectData& D)
    {
        D.SetK(4.5);
        D.SetKp(2.0);
        D.SetK1(23);
        D.SetK2(50);
        D.SetK3(40);
    }
};

TEST_F(ProductPerformance, ThrowAndTerminalVelocityFollowTheJetLaw)
{
    const Cls_Product& product = Single(Grille);
    // Vt = K q / (x √Ak): 100 l/s through 0.04 m² (√ = 0.2) slows to 0.25 m/s at
    // 4.5 x 0.1 / (0.2 x 0.25) = 9 m.
    EXPECT_NEAR(product.GetX(100, 0.04, 0.25), 9.0, 1e-12);
    EXPECT_NEAR(product.GetVt(100, 0.04, 9.0), 0.25, 1e-12);
    EXPECT_NEAR(product.GetVt(100, 0.04, 3.0), 0.75, 1e-12);
    // Twice the airflow through the same area carries twice as far.
    EXPECT_NEAR(product.GetX(200, 0.04, 0.25), 18.0, 1e-12);
    EXPECT_NEAR(product.GetK1(), 4.5, 0);
}

TEST_F(ProductPerformance, ThrowWithoutDistanceVelocityOrAreaIsZero)
{
    const Cls_Product& product = Single(Grille);
    struct TCase
    {
        double Ak;
        double Given;
    };
    for (const TCase& c : {TCase{0.04, 0}, TCase{0.04, -1}, TCase{0, 0.25}, TCase{-0.04, 0.25},
                           TCase{0.04, std::nan("")}}) {
        EXPECT_EQ(product.GetX(100, c.Ak, c.Given), 0) << c.Ak << " " << c.Given;
        EXPECT_EQ(product.GetVt(100, c.Ak, c.Given), 0) << c.Ak << " " << c.Given;
    }
}

// The jet law would give a throw of 4.5 x 0.018 / (0.316 x 0.25) = 1.02 m to an outlet of
// 18 l/s through 0.1 m², but its air leaves at 0.18 m/s: it never reaches 0.25 m/s away from it.
TEST_F(ProductPerformance, OutletSlowerThanTheTerminalVelocityHasNoThrow)
{
    const Cls_Product& product = Single(Grille);
    EXPECT_NEAR(product.GetVk(18, 0.1), 0.18, 1e-12);
    EXPECT_EQ(product.GetX(18, 0.1, 0.25), 0);
    EXPECT_NEAR(product.GetX(25, 0.1, 0.25), 4.5 * 0.025 / (std::sqrt(0.1) * 0.25), 1e-12)
        << "an outlet at the terminal velocity throws";
}

TEST_F(ProductPerformance, FaceVelocityAndPressureDrop)
{
    const Cls_Product& product = Single(Grille);
    EXPECT_NEAR(product.GetVk(100, 0.04), 2.5, 1e-12);
    EXPECT_NEAR(product.GetDeltaP(2.5), 12.5, 1e-12);
    EXPECT_NEAR(product.GetDeltaP(5), 50, 1e-12);
}

TEST_F(ProductPerformance, SoundPowerOfOneUnitAndOfSeveral)
{
    const Cls_Product& product = Single(Grille);
    // 23 + 50 log10(0.1) - 40 log10(0.04) = 23 - 50 + 55.9176 = 28.9176 dB(A).
    EXPECT_NEAR(product.GetLwA(100, 0.04), 28.9176, 1e-4);
    // Doubling the airflow through the same area adds 50 log10(2) = 15.05 dB.
    EXPECT_NEAR(product.GetLwA(200, 0.04) - product.GetLwA(100, 0.04), 15.0515, 1e-4);

    struct TCase
    {
        int Quantity;
        double Expected;
    };
    // Three units and more count as 4 dB exactly, not 10 log10(3) = 4.77.
    for (const TCase& c :
         {TCase{0, 0}, TCase{1, 0}, TCase{2, 3.0103}, TCase{3, 4.0}, TCase{20, 4.0}})
        EXPECT_NEAR(Cls_Product::GetIncrLwA(c.Quantity), c.Expected, 1e-4) << c.Quantity;
    EXPECT_EQ(Cls_Product::GetIncrLwA(3), 4.0);
}

TEST_F(ProductPerformance, OctaveSpectrumAddsEachBandsCorrection)
{
    const Cls_Product& product = Single([](Cls_Product&, Cls_IndirectData& D) {
        // Stored in the order 500, 250, 2000, 8000, 4000, 63, 125, 1000 Hz; read by name.
        D.SetK63(6);
        D.SetK125(4);
        D.SetK250(1);
        D.SetK500(-2);
        D.SetK1000(-5);
        D.SetK2000(-8);
        D.SetK4000(-13);
        D.SetK8000(-20);
    });
    const TSoundTable expected{41, 39, 36, 33, 30, 27, 22, 15};
    EXPECT_EQ(product.GetSoundData(35), expected);
}

TEST_F(ProductPerformance, DisplacementUnitsSoundThroughTheirSpigot)
{
    const int roundSpigot = Add([](Cls_Product& P, Cls_IndirectData& D) {
        P.SetCategory(13);
        D.SetStitchDiam(250);
    });
    const int rectangularSpigot = Add([](Cls_Product& P, Cls_IndirectData& D) {
        P.SetCategory(13);
        D.SetStitchLength(300);
        D.SetStitchWidth(150);
    });
    const int noSpigot = Add([](Cls_Product& P, Cls_IndirectData&) { P.SetCategory(13); });
    const int roundDiffuser = Add([](Cls_Product& P, Cls_IndirectData& D) {
        P.SetCategory(9);
        D.SetStitchDiam(250);
    });
    Install();
    // π x 250² / 4 mm² = 0.0490874 m².
    EXPECT_NEAR(Product(roundSpigot).GetStitchArea(), 0.0490874, 1e-7);
    EXPECT_NEAR(Product(roundSpigot).GetArea(0.3), 0.0490874, 1e-7);
    EXPECT_NEAR(Product(rectangularSpigot).GetArea(0.3), 0.045, 1e-12);
    EXPECT_EQ(Product(noSpigot).GetArea(0.3), 0.3);
    EXPECT_EQ(Product(roundDiffuser).GetArea(0.3), 0.3);
}

} // namespace
