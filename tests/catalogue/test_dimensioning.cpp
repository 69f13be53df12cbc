/*
 * Checks the dimensioning routines that turn an airflow into candidate lines of products, sizes
 * and quantities, and then rate each line for jet, sound and pressure drop. Two fill helpers
 * describe the catalogue data: FixedGrille is a product with a single area, and RectangularGrille
 * is a length and width range on a grid. The tests register products with Add and then call
 * Install before looking them up by id, or they use Single for a one-product catalogue. Tests that
 * change the length or velocity unit index set it back to 0 at the end, so later tests see the
 * default unit.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/Dimensioning.h"
#include "foundation/Conversions.h"
#include "foundation/Units.h"

#include <cmath>

namespace {

class Dimensioning : public TCatalogueTest
{
protected:
    // One size of 0.02 m² with K 4.5, Kp 2 and the sound constants 23, 50, 40.
    static void FixedGrille(Cls_Product& P, Cls_IndirectData& D)
    {
        // Category 9 with equal minimum and maximum size gives exactly one round size, which the
        // size-text test expects to read as "200" with diameter 200.
        P.SetCategory(9);
        P.SetSizeMin(200);
        P.SetSizeMax(200);
        D.SetAk(0.02);
        D.SetK(4.5);
        D.SetKp(2);
        D.SetK1(23);
        D.SetK2(50);
        D.SetK3(40);
    }

    // A rectangular range of 600-1200 x 100-300 mm in 300 and 100 mm steps.
    static void RectangularGrille(Cls_Product& P, Cls_IndirectData& D)
    {
        P.SetCategory(2);
        P.SetLengthMin(600);
        P.SetLengthMax(1200);
        P.SetWidthMin(100);
        P.SetWidthMax(300);
        D.SetLengthStep(300);
        D.SetWidthStep(100);
        // The area factor turns mm² of length times width into m². For example, 900 x 200 mm gives
        // 0.18 m², as the size-candidate test checks.
        D.SetAkLengthWidth(1e-6);
        D.SetK(4);
        D.SetKp(2);
        D.SetK1(23);
        D.SetK2(50);
        D.SetK3(40);
    }

    // Collects the addresses of products the fixture already holds, so the ids must have been
    // installed first.
    static TProductList List(std::initializer_list<int> Ids, const Dimensioning& Test)
    {
        TProductList products;
        for (const int id : Ids)
            products.push_back(&Test.Product(id));
        return products;
    }
};

TEST_F(Dimensioning, SoundLimitAndAlarmAtTheRoomMaximum)
{
    // The checks expect the limit to be 5 above the room value. A value equal to the maximum
    // counts as too loud, while anything even slightly below it does not.
    EXPECT_EQ(TDimensioning::SoundLimit(35), 40);
    EXPECT_TRUE(TDimensioning::IsTooLoud(35, 35));
    EXPECT_TRUE(TDimensioning::IsTooLoud(35.2, 35));
    EXPECT_FALSE(TDimensioning::IsTooLoud(34.9, 35));
}

TEST_F(Dimensioning, ALineValuesByHand)
{
    const Cls_Product& grille = Single(FixedGrille);
    TSelProductDims dims;
    dims.Ak = 0.02;
    dims.Quantity = 2;
    // 200 l/s in two units: 0.1 m³/s a unit through 0.02 m².
    const TCandidateLine throwLine =
        TDimensioning::Evaluate(grille, dims, 200, TJetRequest{TJetRequest::Throw, 0.25});
    // 200 l/s over two units gives 100 l/s per unit. That is 0.1 m³/s through 0.02 m², so 5 m/s.
    EXPECT_DOUBLE_EQ(throwLine.UnitAirflow, 100);
    EXPECT_NEAR(throwLine.Dims.UnitV0, 5, 1e-12);
    // 4.5 x 0.1 / (√0.02 x 0.25) = 12.728 m.
    ASSERT_TRUE(throwLine.Jet);
    EXPECT_NEAR(*throwLine.Jet, 12.7279, 1e-4);
    // 23 + 50 log10(0.1) - 40 log10(0.02) = 40.959 dB(A); two units add 3.010.
    EXPECT_NEAR(throwLine.UnitLwA, 40.9588, 1e-4);
    EXPECT_NEAR(throwLine.Dims.UnitDBA, 40.9588, 1e-4);
    // The unit NR is the sound power minus 5 (40.9588 becomes 35.9588). The room values add
    // 10·log10(2) = 3.0103 to both.
    EXPECT_NEAR(throwLine.UnitNR, 35.9588, 1e-4);
    EXPECT_NEAR(throwLine.RoomLwA, 43.9691, 1e-4);
    EXPECT_NEAR(throwLine.Dims.RoomNR, 38.9691, 1e-4);
    // 2 x 5².
    EXPECT_NEAR(throwLine.Dims.UnitPD, 50, 1e-9);

    // 4.5 x 0.1 / (√0.02 x 3) = 1.061 m/s at 3 m; exhaust has no jet value.
    const TCandidateLine vtLine =
        TDimensioning::Evaluate(grille, dims, 200, TJetRequest{TJetRequest::TerminalVelocity, 3});
    // The same formula as the throw, but with the distance in the denominator in place of the
    // velocity, so the result is a velocity.
    EXPECT_NEAR(*vtLine.Jet, 1.06066, 1e-5);
    // Without a jet request, the line carries no jet value at all.
    EXPECT_FALSE(TDimensioning::Evaluate(grille, dims, 200, std::nullopt).Jet);
}

TEST_F(Dimensioning, ALineAtExactlyTheRoomMaximumIsAnAlarm)
{
    // Sound power 36 dB(A) whatever the flow; four units add 4: NR 35 for the room.
    const Cls_Product& quiet = Single([](Cls_Product& P, Cls_IndirectData& D) {
        FixedGrille(P, D);
        // Setting K2 and K3 to zero removes the flow and area terms, so the sound power is K1
        // alone.
        D.SetK1(36);
        D.SetK2(0);
        D.SetK3(0);
    });
    TSelProductDims dims;
    dims.Ak = 0.02;
    dims.Quantity = 4;
    const TCandidateLine line = TDimensioning::Evaluate(quiet, dims, 100, std::nullopt);
    EXPECT_EQ(line.Dims.RoomNR, 35);
    // The room NR equals the maximum exactly, so it must alarm. One dB more headroom clears the
    // alarm.
    EXPECT_TRUE(TDimensioning::IsTooLoud(line.Dims.RoomNR, 35));
    EXPECT_FALSE(TDimensioning::IsTooLoud(line.Dims.RoomNR, 36));
}

TEST_F(Dimensioning, QuantityCandidatesSkipProductsWithoutAreaData)
{
    // Has a size but neither area data nor a grid, so it cannot yield any candidate.
    const int none = Add([](Cls_Product& P, Cls_IndirectData&) { P.SetSizeMin(100); });
    const int fixed = Add(FixedGrille);
    const int sized = Add(RectangularGrille);
    Install();
    const TSelTable lines =
        TDimensioning::QuantityCandidates(List({none, fixed, sized}, *this), 300, 40, 3);
    ASSERT_GE(lines.size(), 2u);
    // Lines follow the order of the product list: the single fixed-area line comes first, then
    // every line of the rectangular range. The product without area data is dropped.
    EXPECT_EQ(lines.front().ProductId, fixed);
    EXPECT_EQ(lines.front().Ak, 0.02);
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].ProductId, sized);
    for (const TSelProductDims& line : lines)
        EXPECT_EQ(line.Quantity, 3);
    // A list that holds only products without area data gives no lines, rather than an error.
    EXPECT_TRUE(TDimensioning::QuantityCandidates(List({none}, *this), 300, 40, 3).empty());
}

TEST_F(Dimensioning, ProductCandidatesFollowTheAreaFormulaOfTheProduct)
{
    const Cls_Product& grille = Single(RectangularGrille);
    double required = 0;
    // The required area comes back through the last argument. It must match what the product
    // computes itself, and the lines must match its own length-width table entry by entry.
    const TSelTable lines = TDimensioning::ProductCandidates(grille, 300, 40, 2, required);
    double expectedAk = 0;
    EXPECT_FALSE(grille.GetIsFullAk(300, 40, 2, Cls_Product::AkLengthWidth, expectedAk));
    EXPECT_EQ(required, expectedAk);
    const TSelTable formula = grille.GetCalcLWAk(false, expectedAk);
    ASSERT_EQ(lines.size(), formula.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].Length, formula[i].Length);
        EXPECT_EQ(lines[i].Width, formula[i].Width);
        EXPECT_EQ(lines[i].Ak, formula[i].Ak);
        EXPECT_EQ(lines[i].DeviceSize,
                  QStringLiteral("%1 x %2").arg(formula[i].Length).arg(formula[i].Width));
    }
}

TEST_F(Dimensioning, SizeTextsOfTheLines)
{
    struct TCase
    {
        const char* Name;
        TFill Fill;
        const char* Text;
        int Diameter;
    };
    // Each case fills one product and states the size text and diameter of its single line. A
    // catalogue text is kept verbatim, spaces included, yet still read as a diameter when numeric.
    // A text that is no number gives diameter 0.
    const TCase cases[] = {
        {"catalogue size text",
         [](Cls_Product& P, Cls_IndirectData& D) {
             FixedGrille(P, D);
             P.SetSize(QStringLiteral(" 250 "));
         },
         " 250 ", 250},
        {"round without text", FixedGrille, "200", 200},
        {"fixed slot diffuser",
         [](Cls_Product& P, Cls_IndirectData& D) {
             P.SetCategory(8);
             P.SetLengthMin(1200);
             P.SetLengthMax(1200);
             P.SetWidthMin(40);
             P.SetSlotMin(2);
             P.SetSlotMax(2);
             D.SetAkSlotLength(1.4e-5);
             D.SetK3(40);
         },
         "1200 x 40 - 2", 0},
        {"fixed rectangle",
         [](Cls_Product& P, Cls_IndirectData& D) {
             P.SetLengthMin(595);
             P.SetLengthMax(595);
             P.SetWidthMin(595);
             P.SetWidthMax(595);
             D.SetAkLengthWidth(8.5e-7);
         },
         "595 x 595", 0},
        {"text that is no number keeps the sizes",
         [](Cls_Product& P, Cls_IndirectData& D) {
             P.SetSize(QStringLiteral("Ø 300"));
             D.SetAk(0.05);
             D.SetStitchLength(310);
             D.SetStitchWidth(0);
         },
         "Ø 300", 0},
    };
    // Each case builds its own single-product catalogue, so products of earlier cases do not add
    // lines.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Cls_Product& product = Single(c.Fill);
        double required = 0;
        const TSelTable lines = TDimensioning::ProductCandidates(product, 100, 40, 1, required);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines.front().DeviceSize, QString::fromUtf8(c.Text));
        EXPECT_EQ(lines.front().Diameter, c.Diameter);
        EXPECT_EQ(lines.front().ProductId, product.GetID());
    }
    // No dimension and a text that is no number: the spigot's sizes.
    const Cls_Product& spigot = Single([](Cls_Product& P, Cls_IndirectData& D) {
        P.SetSize(QStringLiteral("DN"));
        D.SetAk(0.05);
        D.SetStitchLength(310);
        D.SetStitchWidth(150);
    });
    double required = 0;
    const TSelProductDims line =
        TDimensioning::ProductCandidates(spigot, 100, 40, 1, required).front();
    EXPECT_EQ(line.Length, 310);
    EXPECT_EQ(line.Width, 150);
}

// Stored sizes are mm texts; in inches each dimension is converted, a slot count is not.
TEST_F(Dimensioning, SizesShownInTheDimensionUnit)
{
    // Fixes the separator so the expected inch texts do not depend on the locale setting.
    TConversions::SetDecimalSeparator(QLatin1Char('.'));
    const std::pair<const char*, const char*> inches[] = {
        {"200 x 150", "7.87\" x 5.91\""},
        {"1200 x 40 - 2", "47.24\" x 1.57\" - 2"},
        {"900 - 2", "35.43\" - 2"},
        {" 250 ", "9.84\""},
        {"600x600", "23.62\" x 23.62\""},
        {"Ø 300", "Ø 300"},
        {"", ""},
    };
    // Index 0 shows the stored text unchanged. Index 1 divides each mm figure by 25.4 and keeps
    // two decimals, for example 200 → 7.87". The slot count after the dash stays as it is, and a
    // text with no number is left alone.
    for (const auto& [stored, shown] : inches) {
        TDimLength::Unit().SetCurrentIndex(0);
        EXPECT_EQ(TDimensioning::ShownSize(QString::fromUtf8(stored)), QString::fromUtf8(stored));
        TDimLength::Unit().SetCurrentIndex(1);
        EXPECT_EQ(TDimensioning::ShownSize(QString::fromUtf8(stored)), QString::fromUtf8(shown));
    }
    // Restores millimetres for the following tests.
    TDimLength::Unit().SetCurrentIndex(0);
}

// Throws are quoted at 0.25 m/s, or at 150, 100 and 50 fpm when velocities are in fpm.
TEST_F(Dimensioning, ThrowVelocitiesFollowTheVelocityUnit)
{
    // Indices 0 and 1 both quote the throw at the single velocity 0.25 m/s.
    for (int metric : {0, 1}) {
        TVelocity::Unit().SetCurrentIndex(metric);
        EXPECT_EQ(TDimensioning::ThrowVelocities(), std::vector<double>{0.25}) << metric;
    }
    TVelocity::Unit().SetCurrentIndex(2);
    const std::vector<double> fpm = TDimensioning::ThrowVelocities();
    ASSERT_EQ(fpm.size(), 3u);
    // The velocities come back in m/s: 150 fpm × 0.00508 = 0.762, 100 fpm gives 0.508, and 50 fpm
    // gives 0.254.
    EXPECT_NEAR(fpm[0], 0.762, 1e-12);
    EXPECT_NEAR(fpm[1], 0.508, 1e-12);
    EXPECT_NEAR(fpm[2], 0.254, 1e-12);
    TVelocity::Unit().SetCurrentIndex(0);
}

TEST_F(Dimensioning, TypedSizesBecomeGridSizes)
{
    const int first = Add(RectangularGrille);
    // A second product of the same range on a 50 mm grid from 650 mm.
    const int second = Add([](Cls_Product& P, Cls_IndirectData& D) {
        RectangularGrille(P, D);
        P.SetLengthMin(650);
        D.SetLengthStep(50);
    });
    Install();
    struct TCase
    {
        int Typed;
        int Grid;
    };
    // 1000 mm on 600-1200 in 300 mm steps is 1200; the 650 grid makes it 1000 itself and
    // comes nearer to 610 (650) than the 300 mm grid (900).
    EXPECT_EQ(TDimensioning::GridLength(List({first}, *this), 1000), 1200);
    // Beyond the cases in the comment above: 5000 is past every grid and falls back to the largest
    // length, 1200. 10 is below every grid and takes the smallest, 600.
    for (const TCase c : {TCase{1000, 1000}, TCase{610, 650}, TCase{5000, 1200}, TCase{10, 600}})
        EXPECT_EQ(TDimensioning::GridLength(List({first, second}, *this), c.Typed), c.Grid)
            << c.Typed;
    // Widths only of products whose grid holds the length: 1000 is on the second only.
    EXPECT_EQ(TDimensioning::GridWidth(List({first, second}, *this), 900, 150), 200);
    EXPECT_EQ(TDimensioning::GridWidth(List({first}, *this), 1000, 150), 150);
}

TEST_F(Dimensioning, SizeCandidatesGiveTenQuantitiesPerProduct)
{
    const int grille = Add(RectangularGrille);
    const int slots = Add([](Cls_Product& P, Cls_IndirectData& D) {
        P.SetCategory(8);
        P.SetLengthMin(600);
        P.SetLengthMax(1200);
        P.SetWidthMin(58);
        P.SetSlotMin(1);
        P.SetSlotMax(3);
        D.SetLengthStep(300);
        D.SetWidthStep(25);
        D.SetAkSlotLength(1.5e-5);
    });
    Install();
    const TProductList products = List({grille, slots}, *this);
    // Arguments are length, width and slot count. Each product that accepts them yields quantities
    // 1 to 10 in order, grille lines first.
    const TSelTable lines = TDimensioning::SizeCandidates(products, 900, 200, 2);
    ASSERT_EQ(lines.size(), 20u);
    for (int i = 0; i < 10; ++i) {
        const TSelProductDims& rect = lines[static_cast<std::size_t>(i)];
        EXPECT_EQ(rect.ProductId, grille);
        EXPECT_EQ(rect.Quantity, i + 1);
        EXPECT_NEAR(rect.Ak, 900 * 200 * 1e-6, 1e-12);
        EXPECT_EQ(rect.DeviceSize, QStringLiteral("900 x 200"));
        const TSelProductDims& slot = lines[static_cast<std::size_t>(i + 10)];
        EXPECT_EQ(slot.ProductId, slots);
        EXPECT_EQ(slot.Quantity, i + 1);
        // The second slot adds one 25 mm step to the 58 mm base. The slot area is length × area
        // per slot length × slots: 900 × 1.5e-5 × 2 = 0.027 m².
        EXPECT_EQ(slot.Width, 58 + 25);
        EXPECT_NEAR(slot.Ak, 900 * 1.5e-5 * 2, 1e-12);
        EXPECT_EQ(slot.DeviceSize, QStringLiteral("900 - 2"));
    }
    // Off the width grid, or more slots than the product has: no lines.
    EXPECT_EQ(TDimensioning::SizeCandidates(products, 900, 250, 2).size(), 10u);
    EXPECT_EQ(TDimensioning::SizeCandidates(products, 900, 200, 4).size(), 10u);
    EXPECT_TRUE(TDimensioning::SizeCandidates(products, 1000, 250, 4).empty());
}

TEST_F(Dimensioning, WhichCriteriaARangeOffers)
{
    struct TCase
    {
        const char* Name;
        TFill Fill;
        bool Sizes;
        bool Quantity;
    };
    // A category 1 range is picked by size only, but once its length and width are fixed it is
    // picked by quantity. A single area, a single slot size or a list of lengths on sale also
    // leave only the quantity criterion.
    const TCase cases[] = {
        {"rectangular diffuser", RectangularGrille, true, true},
        {"free wall grille is chosen by size",
         [](Cls_Product& P, Cls_IndirectData& D) {
             RectangularGrille(P, D);
             P.SetCategory(1);
         },
         true, false},
        {"fixed wall grille",
         [](Cls_Product& P, Cls_IndirectData& D) {
             RectangularGrille(P, D);
             P.SetCategory(1);
             P.SetLengthMax(600);
             P.SetWidthMax(100);
         },
         false, true},
        {"one size by area", FixedGrille, false, true},
        {"fixed length with one slot count",
         [](Cls_Product& P, Cls_IndirectData& D) {
             P.SetCategory(8);
             P.SetLengthMin(1200);
             P.SetLengthMax(1200);
             P.SetWidthMin(40);
             P.SetSlotMin(2);
             P.SetSlotMax(2);
             D.SetAkSlotLength(1.4e-5);
         },
         false, true},
        {"lengths on sale only",
         [](Cls_Product& P, Cls_IndirectData& D) {
             RectangularGrille(P, D);
             D.SetLengthAuto(QStringLiteral("600/900/1200"));
         },
         false, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Cls_Product& range = Single(c.Fill);
        const TRangeSizes sizes = TDimensioning::DescribeRange(range, {&range});
        EXPECT_EQ(sizes.SizesAvailable, c.Sizes);
        EXPECT_EQ(sizes.QuantityAvailable, c.Quantity);
    }
}

TEST_F(Dimensioning, SlotRangeOfARangeSoldPerSlotCount)
{
    // Three products of one range, each sold with one slot count. Described together, they must
    // give the merged range of 1 to 3 slots with an editable length.
    std::vector<int> ids;
    for (int slots = 1; slots <= 3; ++slots)
        ids.push_back(Add([slots](Cls_Product& P, Cls_IndirectData& D) {
            P.SetCategory(8);
            P.SetRange(QStringLiteral("Slots"));
            P.SetLengthMin(600);
            P.SetLengthMax(1500);
            P.SetWidthMin(40);
            P.SetWidthMax(40);
            P.SetSlotMin(slots);
            P.SetSlotMax(slots);
            D.SetAkSlotLength(1.4e-5);
        }));
    Install();
    const TRangeSizes sizes =
        TDimensioning::DescribeRange(Product(ids[0]), List({ids[0], ids[1], ids[2]}, *this));
    EXPECT_EQ(sizes.Dims.SizeKind, 1);
    EXPECT_EQ(sizes.SlotMin, 1);
    EXPECT_EQ(sizes.SlotMax, 3);
    EXPECT_TRUE(sizes.SizesAvailable);
    EXPECT_TRUE(sizes.LengthEditable);
}

TEST_F(Dimensioning, CornerUnitsOnlyInSymmetricNumbers)
{
    const Cls_Product& corner = Single([](Cls_Product& P, Cls_IndirectData& D) {
        P.SetCategory(13);
        D.SetAk(0.08);
        D.SetDirections(54);
    });
    // Category 13 with direction code 54 counts as a corner unit, while code 52 does not.
    EXPECT_TRUE(TDimensioning::IsCornerUnit(corner));
    const Cls_Product& half = Single([](Cls_Product& P, Cls_IndirectData& D) {
        P.SetCategory(13);
        D.SetAk(0.08);
        D.SetDirections(52);
    });
    EXPECT_FALSE(TDimensioning::IsCornerUnit(half));
    // Runs every quantity up to the maximum. Only 1, 2 and 4 are allowed for corner units.
    for (int quantity = 1; quantity <= TDimensioning::MaxQuantity; ++quantity)
        EXPECT_EQ(TDimensioning::CornerQuantityAllowed(quantity),
                  quantity == 1 || quantity == 2 || quantity == 4)
            << quantity;
}

} // namespace
