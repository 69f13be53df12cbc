/*
 * Checks the geometry that a product derives from its catalogue row and indirect data. This covers
 * simulation and displacement directions from the direction code, adjustable angle ranges,
 * butterfly blow, dimensions by size kind, slot widths and lengths on sale. Each test adds
 * products through fill lambdas, calls Install, and then reads them back by id against a table of
 * expected values.
 */
#include "CatalogueTestSupport.h"

#include "objectstore/MetaDBException.h"

namespace {

using ProductGeometry = TCatalogueTest;

TEST_F(ProductGeometry, SimulationDirectionsFromTheDirectionCode)
{
    struct TCase
    {
        int Category;
        int Directions;
        int Blow;
        int Expected;
    };
    // Unknown codes such as 0 and 99 give 0 directions. A perpendicular blow gives 0 for every
    // code except 3, which keeps 4. Category 8 gives 1 for any code, even an unknown one.
    const TCase cases[] = {
        {1, 1, 0, 1},
        {1, 6, 0, 1},
        {1, 2, 0, 2},
        {1, 20, 0, 2},
        {1, 52, 0, 2},
        {1, 22, 0, 3},
        {1, 54, 0, 3},
        {1, 3, 0, 4},
        {1, 4, 0, 5},
        {1, 7, 0, 5},
        {1, 5, 0, 6},
        {1, 0, 0, 0},
        {1, 99, 0, 0},
        // A perpendicular jet is simulated as such, but for code 3.
        {1, 2, 1, 0},
        {1, 5, 1, 0},
        {1, 3, 1, 4},
        // Slot diffusers blow one way whatever their code.
        {8, 3, 0, 1},
        {8, 5, 0, 1},
        {8, 99, 0, 1},
    };
    std::vector<int> ids;
    for (const TCase& c : cases)
        ids.push_back(Add([&](Cls_Product& P, Cls_IndirectData& D) {
            P.SetCategory(c.Category);
            D.SetDirections(c.Directions);
            D.SetBlow(c.Blow);
        }));
    Install();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const TCase& c = cases[i];
        EXPECT_EQ(Product(ids[i]).GetSimDirections(), c.Expected)
            << "category " << c.Category << " code " << c.Directions << " blow " << c.Blow;
        // BlowsPerpendicular follows the blow field alone: it is true exactly when the field is 1.
        EXPECT_EQ(Product(ids[i]).BlowsPerpendicular(), c.Blow == 1);
    }
}

TEST_F(ProductGeometry, DisplacementDirectionsAndTheirPositionView)
{
    struct TCase
    {
        int Category;
        int Directions;
        int Expected;
    };
    // Only category 13 reads codes 5, 52 and 54 as 1, 2 and 3 displacement directions. Code 3, or
    // the same code in another category, gives 0.
    const TCase cases[] = {{13, 5, 1}, {13, 52, 2}, {13, 54, 3}, {13, 3, 0}, {1, 5, 0}};
    std::vector<int> ids;
    for (const TCase& c : cases)
        ids.push_back(Add([&](Cls_Product& P, Cls_IndirectData& D) {
            P.SetCategory(c.Category);
            D.SetDirections(c.Directions);
        }));
    Install();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Cls_Product& product = Product(ids[i]);
        EXPECT_EQ(product.GetAirDisplacementDirections(), cases[i].Expected) << i;
        double width = 0;
        double height = 0;
        // The position view returns the same count as the direction query. It fills width and
        // height from its three inputs in the way the following checks expect.
        EXPECT_EQ(product.GetAirDisplacementPosView(0.5, 1.0, 0.7, width, height),
                  cases[i].Expected);
        // A round unit shows its diameter and height, any other its length and width.
        if (cases[i].Expected > 0) {
            EXPECT_EQ(width, 0.5);
            EXPECT_EQ(height, 1.0);
        } else {
            EXPECT_EQ(width, 1.0);
            EXPECT_EQ(height, 0.7);
        }
    }
}

TEST_F(ProductGeometry, AngleRangesByRotationAndCategory)
{
    const auto angles = [](int Category) {
        return [Category](Cls_Product& P, Cls_IndirectData& D) {
            P.SetCategory(Category);
            D.SetHasVAngle(1);
            D.SetVAngleMin(-30);
            D.SetVAngleMax(30);
            D.SetVangleStep(10);
            D.SetHasHAngle(1);
            D.SetHAngleMin(-45);
            D.SetHAngleMax(45);
            D.SetHAngleStep(15);
        };
    };
    const int grille = Add(angles(1));
    const int slot = Add(angles(8));
    // Only the vertical angle is marked adjustable. Its minimum is left at the default of 0, and
    // the horizontal limits are set without the flag.
    const int vertical = Add([](Cls_Product&, Cls_IndirectData& D) {
        D.SetHasVAngle(1);
        D.SetVAngleMax(60);
        D.SetVangleStep(15);
        D.SetHAngleMin(-45);
        D.SetHAngleMax(45);
    });
    Install();
    struct TCase
    {
        int ID;
        bool Rotation;
        bool Expected;
        int Min, Max, Step;
    };
    // Without rotation the vertical range is returned, and with rotation the horizontal one. The
    // slot category keeps its vertical range even with rotation. A false result sets all three
    // outputs to 0.
    const TCase cases[] = {
        {grille, false, true, -30, 30, 10},
        {grille, true, true, -45, 45, 15},
        {slot, true, true, -30, 30, 10},
        {vertical, false, true, 0, 60, 15},
        // Without an adjustable horizontal angle, nothing, whatever the fields hold.
        {vertical, true, false, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        int min = -1, max = -1, step = -1;
        EXPECT_EQ(Product(c.ID).HasAngleRange(c.Rotation, min, max, step), c.Expected);
        EXPECT_EQ(min, c.Min);
        EXPECT_EQ(max, c.Max);
        EXPECT_EQ(step, c.Step);
    }
    // Counts the adjustable angles: two when both flags are set, one when only the vertical flag
    // is.
    EXPECT_EQ(Product(grille).GetAngleCount(), 2);
    EXPECT_EQ(Product(vertical).GetAngleCount(), 1);
}

TEST_F(ProductGeometry, ButterflyBlowNeedsBothAnglesFromZeroToTheSameMaximum)
{
    struct TCase
    {
        int Blow, HMin, HMax, VMin, VMax;
        bool Expected;
    };
    // Butterfly blow needs blow 1, both minima at 0 and equal maxima. Each other row breaks
    // exactly one of these conditions.
    const TCase cases[] = {
        {1, 0, 90, 0, 90, true},   {0, 0, 90, 0, 90, false},  {1, 0, 90, 0, 60, false},
        {1, 15, 90, 0, 90, false}, {1, 0, 90, 15, 90, false},
    };
    std::vector<int> ids;
    for (const TCase& c : cases)
        ids.push_back(Add([&](Cls_Product&, Cls_IndirectData& D) {
            D.SetBlow(c.Blow);
            D.SetHasHAngle(1);
            D.SetHasVAngle(1);
            D.SetHAngleMin(c.HMin);
            D.SetHAngleMax(c.HMax);
            D.SetVAngleMin(c.VMin);
            D.SetVAngleMax(c.VMax);
        }));
    Install();
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(Product(ids[i]).HasButterflyBlow(), cases[i].Expected) << i;
}

TEST_F(ProductGeometry, DimensionsOfRoundRectangularSlotAndSpigotProducts)
{
    const int round = Add([](Cls_Product& P, Cls_IndirectData&) {
        P.SetSizeMin(160);
        P.SetSizeMax(315);
    });
    const int rectangular = Add([](Cls_Product& P, Cls_IndirectData&) {
        P.SetLengthMin(200);
        P.SetLengthMax(1200);
        P.SetWidthMin(100);
        P.SetWidthMax(500);
    });
    // The width follows the slot count: 58 mm plus 25 mm per extra slot.
    const int slots = Add([](Cls_Product& P, Cls_IndirectData& D) {
        P.SetLengthMin(600);
        P.SetLengthMax(3000);
        P.SetWidthMin(58);
        P.SetSlotMin(1);
        P.SetSlotMax(4);
        D.SetWidthStep(25);
    });
    const int spigot = Add([](Cls_Product&, Cls_IndirectData& D) { D.SetStitchDiam(250); });
    const int rectangularSpigot = Add([](Cls_Product&, Cls_IndirectData& D) {
        D.SetStitchLength(300);
        D.SetStitchWidth(150);
    });
    Install();
    struct TCase
    {
        int ID;
        TDiffuserDimensions Expected;
    };
    // The slot width maximum is 58 + 3 × 25 = 133 for four slots. A round spigot fixes both
    // diameter limits at 250, and a rectangular spigot fixes the length at 300 and the width at
    // 150 with size kind 2.
    const TCase cases[] = {
        {round, {0, 0, 0, 0, 0, 160, 315}},
        {rectangular, {2, 200, 1200, 100, 500, 0, 0}},
        {slots, {1, 600, 3000, 58, 133, 0, 0}},
        {spigot, {0, 0, 0, 0, 0, 250, 250}},
        {rectangularSpigot, {2, 300, 300, 150, 150, 0, 0}},
    };
    for (const TCase& c : cases) {
        const TDiffuserDimensions dims = Product(c.ID).GetDiffuserDimensions();
        EXPECT_EQ(dims.SizeKind, c.Expected.SizeKind) << c.ID;
        EXPECT_EQ(dims.LengthMin, c.Expected.LengthMin) << c.ID;
        EXPECT_EQ(dims.LengthMax, c.Expected.LengthMax) << c.ID;
        EXPECT_EQ(dims.WidthMin, c.Expected.WidthMin) << c.ID;
        EXPECT_EQ(dims.WidthMax, c.Expected.WidthMax) << c.ID;
        EXPECT_EQ(dims.DiamMin, c.Expected.DiamMin) << c.ID;
        EXPECT_EQ(dims.DiamMax, c.Expected.DiamMax) << c.ID;
    }
    // Three slots add two steps: 58 + 2 × 25 = 108.
    EXPECT_EQ(Product(slots).GetSlotWidth(3), 108);
}

TEST_F(ProductGeometry, FixedLengthsOnSale)
{
    const auto lengths = [](const QString& List, int SlotMin, int SlotMax) {
        return [=](Cls_Product& P, Cls_IndirectData& D) {
            P.SetLengthMin(600);
            P.SetSlotMin(SlotMin);
            P.SetSlotMax(SlotMax);
            D.SetLengthAuto(List);
        };
    };
    const int anyLength = Add(lengths(QString(), 2, 2));
    const int list = Add(lengths(QStringLiteral("900/1200/1500"), 2, 2));
    const int single = Add(lengths(QStringLiteral("1200"), 1, 3));
    const int broken = Add(lengths(QStringLiteral("long/1200"), 2, 2));
    Install();
    // With no list, the product length is the minimum length. With a list, it is the first entry,
    // and a single entry is taken as the length.
    EXPECT_EQ(Product(anyLength).GetProductLength(), 600);
    EXPECT_FALSE(Product(anyLength).HasAutoLengths());
    EXPECT_EQ(Product(list).GetProductLength(), 900);
    EXPECT_TRUE(Product(list).HasAutoLengths());
    EXPECT_EQ(Product(single).GetProductLength(), 1200);
    // Several slot counts are sized, not picked from a list.
    EXPECT_FALSE(Product(single).HasAutoLengths());
    // A list entry that is no number makes the length query throw. The exception carries message
    // number 68.
    try {
        Product(broken).GetProductLength();
        ADD_FAILURE() << "a length that is no number was taken";
    } catch (const TMetaDBException& error) {
        EXPECT_EQ(error.GetMsgNr(), 68);
    }
}

} // namespace
