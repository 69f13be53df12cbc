#include "CatalogueTestSupport.h"

#include "catalogue/Acoustic.h"
#include "foundation/Conversions.h"

#include <cmath>

namespace {

class Acoustic : public TCatalogueTest
{
protected:
    void SetUp() override
    {
        TCatalogueTest::SetUp();
        TConversions::SetDecimalSeparator(QLatin1Char('.'));
    }
};

// An office of 5 x 4 x 2.7 m: V = 54 m³, S = 2 (20 + 13.5 + 10.8) = 88.6 m², absorbing
// area 20 x 0.3 + 20 x 0.3 + 48.6 x 0.2 = 21.72 m².
constexpr double W = 5, D = 4, H = 2.7;
constexpr double OfficeAlpha = 21.72 / 88.6;

TEST_F(Acoustic, SoundPowerAndNoiseRatingTexts)
{
    struct TCase
    {
        double Value;
        const char* DBA;
        const char* NR;
    };
    const TCase cases[] = {
        {14.9, "< 20 dBA", "< NR 15"}, {19.99, "< 20 dBA", "NR 20"},   {20, "20.0 dBA", "NR 20"},
        {32.5, "32.5 dBA", "NR 32"},   {33.5, "33.5 dBA", "NR 34"},    {60, "60.0 dBA", "NR 60"},
        {65, "65.0 dBA", "> NR 60"},   {65.01, "> 65 dBA", "> NR 60"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(TAcoustic::DBAToString(c.Value), QLatin1String(c.DBA)) << c.Value;
        EXPECT_EQ(TAcoustic::NRToString(c.Value), QLatin1String(c.NR)) << c.Value;
    }
    TConversions::SetDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(TAcoustic::DBAToString(65), "65,0 dBA");
    EXPECT_EQ(TAcoustic::DBAToNR(40), 35);
    EXPECT_EQ(TAcoustic::ReduceNR(10), 15);
    EXPECT_EQ(TAcoustic::ReduceNR(70), 60);
    EXPECT_EQ(TAcoustic::ReduceNR(33.3), 33.3);
}

TEST_F(Acoustic, DefaultRoomTypeByVolume)
{
    EXPECT_EQ(TAcoustic::GetDefaultRoomType(10, 10, 2.5), 0);
    EXPECT_EQ(TAcoustic::GetDefaultRoomType(10, 10, 2.6), 18);
    EXPECT_EQ(TAcoustic::GetDefaultRoomType(8, 8, 8), 18);
    EXPECT_EQ(TAcoustic::GetDefaultRoomType(8, 8, 8.01), 27);
}

TEST_F(Acoustic, RoomTypesAreListedByName)
{
    const std::vector<TRoomTypeName> types = TAcoustic::GetSortedRoomsTypes();
    ASSERT_EQ(types.size(), static_cast<std::size_t>(TAcoustic::RoomTypeCount));
    EXPECT_EQ(types.front().Name, "Administration room");
    EXPECT_EQ(types.front().Index, 1);
    EXPECT_EQ(types.back().Name, "TV studio");
    EXPECT_EQ(types.back().Index, 22);
    for (std::size_t i = 1; i < types.size(); ++i)
        EXPECT_LT(types[i - 1].Name.toLower(), types[i].Name.toLower());
}

TEST_F(Acoustic, AbsorptionAndReverberationOfARoomType)
{
    EXPECT_NEAR(TAcoustic::AbsorptionFromRoomSelect(W, D, H, 0), OfficeAlpha, 1e-12);
    // A sport hall: floor 0.1, ceiling 0.15, walls 0.15.
    EXPECT_NEAR(TAcoustic::AbsorptionFromRoomSelect(W, D, H, 20),
                (20 * 0.1 + 20 * 0.15 + 48.6 * 0.15) / 88.6, 1e-12);
    // An unknown type stands for the default of the volume, an office here.
    EXPECT_NEAR(TAcoustic::AbsorptionFromRoomSelect(W, D, H, 28), OfficeAlpha, 1e-12);
    EXPECT_NEAR(TAcoustic::AbsorptionFromRoomSelect(W, D, H, -3), OfficeAlpha, 1e-12);

    // T = 0.161 x 54 / 21.72 = 0.40 s.
    bool outOfRange = true;
    EXPECT_EQ(TAcoustic::CheckRoomType(W, D, H, 0, outOfRange), "0.2 s < 0.4 s <= 0.8 s");
    EXPECT_FALSE(outOfRange);
    EXPECT_NEAR(TAcoustic::ReverberationFromAbsorption(W, D, H, OfficeAlpha), 0.40028, 1e-5);
    EXPECT_NEAR(TAcoustic::AbsorptionFromReverberation(W, D, H, 0.40028), OfficeAlpha, 1e-5);
}

TEST_F(Acoustic, ReverberationLimitsDependOnTheVolume)
{
    struct TCase
    {
        double Width, Depth, Height, Reverberation;
        bool IsSportHall;
        const char* Text;
        bool OutOfRange;
    };
    // 20 x 30 x 10 m = 6000 m³: the upper limit is 0.15 x 6000^(1/3) = 2.73 s, 2.54 s for a
    // sport hall.
    const TCase cases[] = {
        {10, 10, 2.5, 0.9, false, "0.9 s > 0.8 s", true},
        {10, 10, 2.5, 0.8, false, "0.2 s < 0.8 s <= 0.8 s", false},
        {10, 10, 2.5, 0.2, false, "0.2 s < 0.2 s <= 0.8 s", false},
        {10, 10, 2.5, 0.1, false, "0.1 s < 0.2 s", true},
        {10, 10, 2.6, 0.9, false, "0.4 s < 0.9 s <= 1.2 s", false},
        {10, 10, 2.6, 0.3, false, "0.3 s < 0.4 s", true},
        {20, 30, 10, 2.6, false, "0.6 s < 2.6 s <= 2.7 s", false},
        {20, 30, 10, 2.6, true, "2.6 s > 2.5 s", true},
        {20, 30, 10, 0.5, true, "0.5 s < 0.6 s", true},
    };
    for (const TCase& c : cases) {
        bool outOfRange = !c.OutOfRange;
        EXPECT_EQ(TAcoustic::CheckReverberationTime(c.Width, c.Depth, c.Height, c.Reverberation,
                                                    c.IsSportHall, outOfRange),
                  QLatin1String(c.Text))
            << c.Width * c.Depth * c.Height << " m³, " << c.Reverberation << " s";
        EXPECT_EQ(outOfRange, c.OutOfRange);
    }
    // A sport hall is judged with the sport hall limit: 20 x 30 x 10 m with α 0.1/0.15/0.15
    // gives 0.161 x 6000 / (600 x 0.1 + 600 x 0.15 + 1000 x 0.15) = 3.22 s.
    bool outOfRange = false;
    EXPECT_EQ(TAcoustic::CheckRoomType(20, 30, 10, 20, outOfRange), "3.2 s > 2.5 s");
    EXPECT_TRUE(outOfRange);
}

TEST_F(Acoustic, MeanAbsorptionOfEachAcousticKind)
{
    EXPECT_NEAR(TAcoustic::MeanAbsorption(W, D, H, 0, 0.4), OfficeAlpha, 1e-12);
    // A room type from a damaged project stands for the default of the volume.
    for (const double damaged : {1e300, -7.0, std::nan("")})
        EXPECT_NEAR(TAcoustic::MeanAbsorption(W, D, H, 0, damaged), OfficeAlpha, 1e-12);
    EXPECT_NEAR(TAcoustic::MeanAbsorption(W, D, H, 1, 0.5), 0.161 * 54 / (88.6 * 0.5), 1e-12);
    EXPECT_EQ(TAcoustic::MeanAbsorption(W, D, H, 2, 0.35), 0.35);
    EXPECT_NEAR(TAcoustic::RoomReverberation(W, D, H, 0, 0), 0.40028, 1e-5);
    EXPECT_EQ(TAcoustic::RoomReverberation(W, D, H, 1, 0.6), 0.6);
    EXPECT_NEAR(TAcoustic::RoomReverberation(W, D, H, 2, 0.35), 0.161 * 54 / (88.6 * 0.35), 1e-12);
}

TEST_F(Acoustic, ShortReverberationTimesAbsorbEverythingAndLeaveNoReverberantField)
{
    // 0.161 x 54 / 88.6 = 0.098 s would need an absorption factor of 1; shorter, more.
    for (const double reverberation : {0.098, 0.05, 0.0, -1.0}) {
        const double alpha = TAcoustic::AbsorptionFromReverberation(W, D, H, reverberation);
        EXPECT_LE(alpha, 1.0) << reverberation;
        EXPECT_GT(alpha, 0.99) << reverberation;
        const double term = TAcoustic::ReverberantTerm(W, D, H, alpha);
        EXPECT_TRUE(std::isfinite(term)) << reverberation;
        EXPECT_GE(term, 0) << reverberation;
        EXPECT_LT(term, 1e-3) << reverberation;
    }
    EXPECT_EQ(TAcoustic::ReverberantTerm(W, D, H, 1.0), 0);
    EXPECT_EQ(TAcoustic::ReverberantTerm(W, D, H, 1.3), 0);
    // Nothing absorbs at all: the smallest absorption is taken, 4 x 0.99 / (88.6 x 0.01).
    EXPECT_NEAR(TAcoustic::ReverberantTerm(W, D, H, 0), 4 * 0.99 / (88.6 * 0.01), 1e-12);
    EXPECT_TRUE(std::isfinite(TAcoustic::ReverberationFromAbsorption(W, D, H, 0)));
}

TEST_F(Acoustic, SoundLevelOfDevicesAtAListeningPoint)
{
    // Office: R = 88.6 α / (1 - α) = 28.7738 m², reverberant term 4 / R = 0.1390153.
    const double reverberation = TAcoustic::ReverberantTerm(W, D, H, OfficeAlpha);
    EXPECT_NEAR(reverberation, 0.1390153, 1e-7);

    // Two devices of 35 dB(A): Q = 2 at 2 m and Q = 4 at 3 m from the listener.
    // 2 / (4π 4) + 0.1390153 = 0.1788041 and 4 / (4π 9) + 0.1390153 = 0.1743831;
    // 10^3.5 x (0.1788041 + 0.1743831) = 1116.876, 10 log10 = 30.4800 dB.
    const TRoomPoint ear{2.5, 1.6, 2.0};
    const std::vector<TSoundSource> devices{{{2.5, 1.6, 4.0}, 2}, {{2.5, 4.6, 2.0}, 4}};
    const double sum = TAcoustic::CalcSoundLevelSum(0, reverberation, devices, 35, ear);
    EXPECT_NEAR(sum, 1116.876, 1e-3);
    EXPECT_NEAR(TAcoustic::GetSoundLevel(sum), 30.4800, 1e-4);
    // Sums carry on: exhaust devices of another power are added to the same sum.
    EXPECT_NEAR(TAcoustic::CalcSoundLevelSum(sum, reverberation, {}, 50, ear), sum, 0);

    EXPECT_EQ(TAcoustic::GetSoundLevel(0), 0);
    EXPECT_EQ(TAcoustic::GetSoundLevel(-1), 0);
    EXPECT_NEAR(TAcoustic::GetSoundLevel(1000), 30, 1e-12);
}

TEST_F(Acoustic, DeviceAtTheListeningPointCountsFromTheMinimumDistance)
{
    const double reverberation = TAcoustic::ReverberantTerm(W, D, H, OfficeAlpha);
    const TRoomPoint ear{1, 1, 1};
    // 1 / (4π 0.01) + 0.1390153 = 8.096750; 35 + 10 log10(8.096750) = 44.0831 dB.
    const double sum = TAcoustic::CalcSoundLevelSum(0, reverberation, {{ear, 1}}, 35, ear);
    EXPECT_NEAR(TAcoustic::GetSoundLevel(sum), 44.0831, 1e-4);
}

TEST_F(Acoustic, SupplySoundPowerOfTheChosenSize)
{
    const int grille = Add([](Cls_Product&, Cls_IndirectData& Data) {
        Data.SetK1(23);
        Data.SetK2(50);
        Data.SetK3(40);
    });
    const int displacement = Add([](Cls_Product& P, Cls_IndirectData& Data) {
        P.SetCategory(13);
        Data.SetK1(18);
        Data.SetK2(50);
        Data.SetK3(40);
        Data.SetStitchDiam(250);
    });
    Install();
    // 23 + 50 log10(0.1) - 40 log10(0.04) = 28.9176.
    EXPECT_NEAR(TAcoustic::CalcSupplySoundPower(Product(grille), 0.04, 100), 28.9176, 1e-4);
    // Through the 250 mm spigot, 0.0490874 m²: 18 - 50 + 52.3612 = 20.3612.
    EXPECT_NEAR(TAcoustic::CalcSupplySoundPower(Product(displacement), 0.3, 100), 20.3612, 1e-4);
}

} // namespace
