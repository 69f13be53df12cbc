#pragma once

#include "catalogue/CatalogueTypes.h"
#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"

#include <optional>

// What a supply line tells of its jet: the throw X at a given terminal velocity Vt (m/s),
// or the terminal velocity at a given distance X (m).
struct TJetRequest
{
    enum TMode
    {
        Throw,
        TerminalVelocity
    };
    TMode Mode = Throw;
    double Given = 0.25;
};

// One candidate: a product of the range in one size and quantity, with everything its line
// shows. Dims holds what a chosen line stores (with UnitV0, UnitDBA, UnitPD and RoomNR).
struct TCandidateLine
{
    const Cls_Product* Product = nullptr;
    TSelProductDims Dims;
    double UnitAirflow = 0; // l/s
    // X (m) or Vt (m/s); none for exhaust.
    std::optional<double> Jet;
    double UnitLwA = 0; // dB(A)
    double RoomLwA = 0; // dB(A), all units together
    double UnitNR = 0;
};

// The size limits of a range as the dimensioning shows them, and which criteria it offers.
struct TRangeSizes
{
    TDiffuserDimensions Dims;
    int SlotMin = 0;
    int SlotMax = 0;
    bool LengthEditable = false;
    bool SizesAvailable = false;
    bool QuantityAvailable = true;
};

// The dimensioning of a range: the candidates by quantity or by size and the values of
// each candidate, from the catalogue's own sizing and performance formulas. Airflows are
// l/s, sizes mm, areas m², sound dB(A). The products stay the catalogue's.
class TDimensioning
{
public:
    // The quantity choices of the quantity criterion, and the quantities a size gives.
    static constexpr int MaxQuantity = 20;
    static constexpr int SizeQuantities = 10;

    // The sound power a room of that maximum noise rating allows, dB(A).
    static double SoundLimit(int MaxNR) { return MaxNR + 5.0; }
    // A line is an alarm when the room's maximum is not above its rating.
    static bool IsTooLoud(double RoomNR, int MaxNR) { return RoomNR >= MaxNR; }
    // A displacement unit for a corner is simulated symmetrically only as 1, 2 or 4 units.
    static bool IsCornerUnit(const Cls_Product& Product);
    static bool CornerQuantityAllowed(int Quantity);

    static TRangeSizes DescribeRange(const Cls_Product& Range, const TProductList& Products);

    // The sizes of one product for Quantity units sharing RoomAirflow within SoundLimit:
    // the product's one size, else the sizes of its area formula with RequiredAk, the area
    // a unit needs (0 for a product of one size).
    static TSelTable ProductCandidates(const Cls_Product& Product, double RoomAirflow,
                                       double SoundLimit, int Quantity, double& RequiredAk);
    // The candidates of every product of the range that has an area formula, in list order.
    static TSelTable QuantityCandidates(const TProductList& Products, double RoomAirflow,
                                        double SoundLimit, int Quantity);

    // The grid length of the product whose grid comes nearest to UserLength (the first on
    // ties); UserLength itself when no product has a grid.
    static int GridLength(const TProductList& Products, int UserLength);
    // Likewise the width, among the products whose length grid holds Length exactly.
    static int GridWidth(const TProductList& Products, int Length, int UserWidth);
    // Ten lines, quantities 1 to 10, per product that makes that size.
    static TSelTable SizeCandidates(const TProductList& Products, int Length, int Width, int Slots);

    // The values of one line of Dims.Quantity units sharing RoomAirflow; Jet nullopt for
    // exhaust.
    static TCandidateLine Evaluate(const Cls_Product& Product, const TSelProductDims& Dims,
                                   double RoomAirflow, const std::optional<TJetRequest>& Jet);
    // Whether a line is the stored choice: same quantity, sizes and size text.
    static bool SameChoice(const TSelProductDims& Line, const TSelProductDims& Stored);

    // A size text as the dimensioning writes it in mm ("600 x 600", "900 - 2", "250"), in the
    // current dimension unit; the slot count after " - " stays, and so does a text that is not made
    // of whole numbers.
    static QString ShownSize(const QString& Size);
    // The terminal velocities at which a throw is quoted, m/s, fastest first: 0.25 m/s in
    // metric practice, or 150, 100 and 50 fpm as US catalogues quote them when velocities
    // are shown in fpm.
    static std::vector<double> ThrowVelocities();

private:
    static TSelProductDims FixedSize(const Cls_Product& Product, double Ak);
    static QString SizeText(const Cls_Product& Product, const TSelProductDims& Dims);
};
