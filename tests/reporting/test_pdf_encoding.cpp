#include "reporting/PdfEncoding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Numbers as Qt writes them, without "-0".
QByteArray QtNumber(double Value, int Decimals)
{
    QByteArray Text = QByteArray::number(Value, 'f', Decimals);
    const QByteArray Zero = QByteArray::number(0.0, 'f', Decimals);
    return Text == '-' + Zero ? Zero : Text;
}

TEST(PdfEncoding, NumbersAreFixedPointWithoutMinusZero)
{
    struct TCase
    {
        double Value;
        int Decimals;
        const char* Text;
    };
    for (const TCase& Case :
         {TCase{0, 3, "0.000"}, TCase{-0.0, 2, "0.00"}, TCase{-0.0004, 3, "0.000"},
          TCase{-0.0006, 3, "-0.001"}, TCase{841.8897637795275591, 2, "841.89"},
          TCase{56.69291338582677, 3, "56.693"}, TCase{1234567.5, 0, "1234568"},
          TCase{-12.3456, 3, "-12.346"}, TCase{7, 0, "7"}, TCase{0.5, 1, "0.5"}})
        EXPECT_EQ(TPdfEncoding::Number(Case.Value, Case.Decimals), Case.Text)
            << Case.Value << " with " << Case.Decimals;
}

// Coordinates and colours are formatted without Qt's conversion where the rounding is
// clear; every number must still read exactly as Qt writes it, ties and large values
// included.
TEST(PdfEncoding, NumbersReadAsQtWritesThem)
{
    std::mt19937 Random(7);
    std::uniform_real_distribution<double> Coordinate(-1000.0, 1000.0);
    // Sixty-fourths are exact ties at every number of decimals up to five.
    std::uniform_int_distribution<int> SixtyFourths(-80000, 80000);
    for (int Decimals = 0; Decimals <= 5; ++Decimals) {
        for (int Index = 0; Index < 20000; ++Index) {
            const double Tie = SixtyFourths(Random) / 64.0;
            for (double Value : {Tie, std::nextafter(Tie, 1e300), std::nextafter(Tie, -1e300),
                                 Coordinate(Random), Coordinate(Random) * 1e7, Index / 255.0}) {
                ASSERT_EQ(TPdfEncoding::Number(Value, Decimals), QtNumber(Value, Decimals))
                    << Value << " with " << Decimals;
            }
        }
    }
}

} // namespace
