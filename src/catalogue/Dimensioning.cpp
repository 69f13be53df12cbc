/*
 * Computes how a product range is dimensioned: which size criteria it offers, the candidate lines
 * by quantity or by size, and the performance values of each line. DescribeRange decides what the
 * range offers. QuantityCandidates runs ProductCandidates for each product, which gives either the
 * product's one fixed size or the sizes its area formula yields for the required area. GridLength
 * and GridWidth snap typed sizes to a product grid, and SizeCandidates then expands each matching
 * product into one line per quantity. Evaluate turns any line into per-unit airflow, jet, sound
 * and pressure values; every function is static and none keeps state between calls.
 */
#include "catalogue/Dimensioning.h"

#include "catalogue/Acoustic.h"
#include "foundation/Units.h"

#include <QRegularExpression>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace {

// Plain decimal text of a whole number, used to build size texts such as "600 x 600".
QString Number(int Value)
{
    return QString::number(Value);
}

// The index of fpm in the velocity units.
constexpr int FpmIndex = 2;

} // namespace

// Both codes must match: a category-13 product with any other direction count is not treated as a
// corner unit.
bool TDimensioning::IsCornerUnit(const Cls_Product& Product)
{
    return Product.GetCategory() == 13 && Product.GetAirDisplacementDirections() == 3;
}

// Rejects 3 and 0 as well as anything above 2 other than 4.
bool TDimensioning::CornerQuantityAllowed(int Quantity)
{
    return Quantity == 1 || Quantity == 2 || Quantity == 4;
}

// Starts from the range's own limits and slot span, then decides per SizeKind whether sizes can be
// chosen, whether the length is editable and whether the quantity criterion applies.
TRangeSizes TDimensioning::DescribeRange(const Cls_Product& Range, const TProductList& Products)
{
    TRangeSizes sizes;
    sizes.Dims = Range.GetDiffuserDimensions();
    const TDiffuserDimensions& dims = sizes.Dims;
    sizes.SlotMin = Range.GetSlotMin();
    sizes.SlotMax = Range.GetSlotMax();
    // A range sold as one product per slot count: its slot range is that of all of them.
    if (dims.SizeKind == 1 && sizes.SlotMin == sizes.SlotMax && !Products.empty()) {
        // Seeding with the extreme ints lets the first product replace both bounds; the non-empty
        // check keeps them from surviving. Example: products with slots 2-2, 3-3 and 4-4 give
        // SlotMin 2 and SlotMax 4.
        sizes.SlotMin = INT_MAX;
        sizes.SlotMax = INT_MIN;
        for (const Cls_Product* product : Products) {
            sizes.SlotMin = std::min(sizes.SlotMin, product->GetSlotMin());
            sizes.SlotMax = std::max(sizes.SlotMax, product->GetSlotMax());
        }
    }
    const bool fixedLength = dims.LengthMin == dims.LengthMax;
    const bool fixedWidth = dims.WidthMin == dims.WidthMax;
    switch (dims.SizeKind) {
    case 0:
        // Kind 0 is sized by diameter, so sizes exist and the length is editable only when the
        // diameter has a span.
        sizes.SizesAvailable = dims.DiamMin != dims.DiamMax;
        sizes.LengthEditable = dims.DiamMin != dims.DiamMax;
        break;
    case 1:
        // Sizes are offered unless both the length and the slot count are fixed.
        sizes.SizesAvailable = !(fixedLength && sizes.SlotMin == sizes.SlotMax);
        sizes.LengthEditable = !fixedLength;
        break;
    default:
        // Automatic lengths or one fixed length-by-width size leave nothing to choose.
        sizes.SizesAvailable = !(Range.HasAutoLengths() || (fixedLength && fixedWidth));
        sizes.LengthEditable = !fixedLength;
        // Wall grilles of free sizes are chosen by their size.
        sizes.QuantityAvailable = !(Range.GetCategory() == 1 && !(fixedLength && fixedWidth));
    }
    // A fixed-area range never offers sizes, whatever its kind.
    if (Range.GetAkType() == Cls_Product::AkFixed)
        sizes.SizesAvailable = false;
    return sizes;
}

// Starts from the product's minimum sizes. A product with its own size text keeps that text and
// returns early; otherwise the text is built from its limits.
TSelProductDims TDimensioning::FixedSize(const Cls_Product& Product, double Ak)
{
    TSelProductDims dims;
    dims.ProductId = Product.GetID();
    dims.Ak = Ak;
    dims.Length = Product.GetLengthMin();
    dims.Width = Product.GetWidthMin();
    dims.Diameter = Product.GetSizeMin();
    dims.Slots = Product.GetSlotMin();
    const QString size = Product.GetSize();
    if (!size.isEmpty()) {
        dims.DeviceSize = size;
        bool isNumber = false;
        // A purely numeric size text, such as "250", is read as the diameter.
        const int diameter = size.trimmed().toInt(&isNumber);
        if (isNumber)
            dims.Diameter = diameter;
        // For category 13 the install offsets replace every size, even a diameter just read from
        // the text.
        if (Product.GetCategory() == 13) {
            const TInstallOffsets installed = Product.GetInstallOffsets();
            dims.Length = installed.LengthInstall;
            dims.Width = installed.WidthInstall;
            dims.Diameter = installed.DiamInstall;
        } else if (!isNumber && dims.Length == 0 && dims.Width == 0 && dims.Diameter == 0) {
            const TStitchSizes spigot = Product.GetStitchSizes();
            dims.Length = spigot.Length;
            dims.Width = spigot.Width;
            dims.Diameter = spigot.Diam;
        }
        return dims;
    }
    const TDiffuserDimensions limits = Product.GetDiffuserDimensions();
    switch (limits.SizeKind) {
    case 0:
        dims.DeviceSize = Number(limits.DiamMin);
        break;
    case 1:
        // Example: LengthMin 900, WidthMin 0 and slots 2 to 2 give "900 - 2"; a width of 600 would
        // give "900 x 600 - 2".
        dims.DeviceSize = Number(limits.LengthMin);
        if (limits.WidthMin > 0)
            dims.DeviceSize += QStringLiteral(" x ") + Number(limits.WidthMin);
        if (Product.GetSlotMin() > 0 && Product.GetSlotMin() == Product.GetSlotMax())
            dims.DeviceSize += QStringLiteral(" - ") + Number(Product.GetSlotMin());
        break;
    default:
        dims.DeviceSize =
            Number(limits.LengthMin) + QStringLiteral(" x ") + Number(limits.WidthMin);
    }
    return dims;
}

// The product's size text wins. Otherwise slot products read "length - slots" and every other
// product reads "length x width".
QString TDimensioning::SizeText(const Cls_Product& Product, const TSelProductDims& Dims)
{
    if (!Product.GetSize().isEmpty())
        return Product.GetSize();
    if (Product.GetAkType() == Cls_Product::AkLengthSlots)
        return Number(Dims.Length) + QStringLiteral(" - ") + Number(Dims.Slots);
    return Number(Dims.Length) + QStringLiteral(" x ") + Number(Dims.Width);
}

QString TDimensioning::ShownSize(const QString& Size)
{
    const TDimLength& unit = TDimLength::Unit();
    // At unit index 0 the text is returned untouched.
    if (unit.GetCurrentIndex() == 0)
        return Size;
    const QString slotsMark = QStringLiteral(" - ");
    const qsizetype slotsAt = Size.indexOf(slotsMark);
    // Compiled once; it splits on x, X or × together with any spaces around them.
    static const QRegularExpression times(QStringLiteral("\\s*[xX\u00D7]\\s*"));
    // Only the part before " - " is converted. Example: "900 - 2" converts "900" and appends " -
    // 2" unchanged.
    QStringList parts = Size.left(slotsAt < 0 ? Size.size() : slotsAt).split(times);
    for (QString& part : parts) {
        bool isNumber = false;
        const int mm = part.trimmed().toInt(&isNumber);
        // One non-integer part, such as a range name, returns the whole original text unconverted.
        if (!isNumber)
            return Size;
        part = unit.DimValueAsUnitString(mm);
    }
    return parts.join(QStringLiteral(" x ")) + (slotsAt < 0 ? QString() : Size.mid(slotsAt));
}

std::vector<double> TDimensioning::ThrowVelocities()
{
    // Each fpm value is passed through the velocity unit's Convert from FpmIndex to index 0.
    if (TVelocity::Unit().GetCurrentIndex() == FpmIndex)
        return {TVelocity::Unit().Convert(FpmIndex, 0, 150),
                TVelocity::Unit().Convert(FpmIndex, 0, 100),
                TVelocity::Unit().Convert(FpmIndex, 0, 50)};
    return {0.25};
}

TSelTable TDimensioning::ProductCandidates(const Cls_Product& Product, double RoomAirflow,
                                           double SoundLimit, int Quantity, double& RequiredAk)
{
    const int akType = Product.GetAkType();
    double ak = 0;
    // Reset first so that the fixed-size path reports 0.
    RequiredAk = 0;
    // GetIsFullAk fills ak in either case. When it returns true, the product's one size is the
    // only candidate.
    if (Product.GetIsFullAk(RoomAirflow, SoundLimit, Quantity, akType, ak)) {
        TSelProductDims fixed = FixedSize(Product, ak);
        fixed.Quantity = Quantity;
        return {fixed};
    }
    RequiredAk = ak;
    TSelTable table;
    switch (akType) {
    case Cls_Product::AkLengthWidth:
        // The boolean passed is whether the product is in category 3.
        table = Product.GetCalcLWAk(Product.GetCategory() == 3, ak);
        break;
    case Cls_Product::AkLengthSlots:
        table = Product.GetCalcSlotLAk(ak);
        break;
    case Cls_Product::AkLinear:
        table = Product.GetCalcLWL(ak);
        break;
    // An unknown area type leaves the table empty.
    default:
        break;
    }
    // The formula tables lack identity, quantity and text, so every line is stamped here.
    for (TSelProductDims& dims : table) {
        dims.ProductId = Product.GetID();
        dims.Quantity = Quantity;
        dims.DeviceSize = SizeText(Product, dims);
    }
    return table;
}

TSelTable TDimensioning::QuantityCandidates(const TProductList& Products, double RoomAirflow,
                                            double SoundLimit, int Quantity)
{
    TSelTable table;
    for (const Cls_Product* product : Products) {
        // Products without an area formula give no quantity candidates; each product's required
        // area is discarded.
        if (product->GetAkType() == Cls_Product::AkNone)
            continue;
        double requiredAk = 0;
        const TSelTable sizes =
            ProductCandidates(*product, RoomAirflow, SoundLimit, Quantity, requiredAk);
        table.insert(table.end(), sizes.begin(), sizes.end());
    }
    return table;
}

int TDimensioning::GridLength(const TProductList& Products, int UserLength)
{
    int nearest = UserLength;
    int distance = INT_MAX;
    for (const Cls_Product* product : Products) {
        const int length = product->CheckUserLength(UserLength);
        // The strict comparison keeps the first product on ties. Example: user 1000 with snapped
        // values 900 and then 1100 gives 900. An empty list returns UserLength.
        if (std::abs(length - UserLength) < distance) {
            distance = std::abs(length - UserLength);
            nearest = length;
        }
    }
    return nearest;
}

int TDimensioning::GridWidth(const TProductList& Products, int Length, int UserWidth)
{
    int nearest = UserWidth;
    int distance = INT_MAX;
    for (const Cls_Product* product : Products) {
        // Only products whose grid holds Length exactly take part.
        if (product->CheckUserLength(Length) != Length)
            continue;
        const int width = product->CheckUserWidth(UserWidth);
        if (std::abs(width - UserWidth) < distance) {
            distance = std::abs(width - UserWidth);
            nearest = width;
        }
    }
    return nearest;
}

TSelTable TDimensioning::SizeCandidates(const TProductList& Products, int Length, int Width,
                                        int Slots)
{
    TSelTable table;
    for (const Cls_Product* product : Products) {
        // A product whose grid does not hold Length exactly is skipped.
        if (product->CheckUserLength(Length) != Length)
            continue;
        TSelProductDims dims;
        dims.ProductId = product->GetID();
        dims.Length = Length;
        switch (product->GetAkType()) {
        case Cls_Product::AkLengthWidth:
            if (product->CheckUserWidth(Width) != Width)
                continue;
            dims.Width = Width;
            dims.Ak = product->GetUserAkLW(Length, Width);
            break;
        case Cls_Product::AkLengthSlots:
            // Slot products ignore Width; their width comes from the slot count.
            if (Slots < product->GetSlotMin() || Slots > product->GetSlotMax())
                continue;
            dims.Slots = Slots;
            dims.Width = product->GetSlotWidth(Slots);
            dims.Ak = product->GetUserAkLSlots(Length, Slots);
            break;
        case Cls_Product::AkLinear:
            if (product->CheckUserWidth(Width) != Width)
                continue;
            dims.Width = Width;
            dims.Ak = product->GetUserAkL(Length, Width);
            break;
        default:
            // Any other area type makes no size line.
            continue;
        }
        dims.DeviceSize = SizeText(*product, dims);
        // The same dims is copied once per quantity, 1 to SizeQuantities, so each matching product
        // adds ten lines.
        for (int quantity = 1; quantity <= SizeQuantities; ++quantity) {
            dims.Quantity = quantity;
            table.push_back(dims);
        }
    }
    return table;
}

TCandidateLine TDimensioning::Evaluate(const Cls_Product& Product, const TSelProductDims& Dims,
                                       double RoomAirflow, const std::optional<TJetRequest>& Jet)
{
    TCandidateLine line;
    line.Product = &Product;
    line.Dims = Dims;
    // The max guards against quantity 0. Example: 300 l/s over 3 units gives 100 l/s per unit.
    line.UnitAirflow = RoomAirflow / std::max(Dims.Quantity, 1);
    const double q = line.UnitAirflow;
    const double ak = Dims.Ak;
    line.Dims.UnitV0 = Product.GetVk(q, ak);
    if (Jet)
        line.Jet = Jet->Mode == TJetRequest::Throw ? Product.GetX(q, ak, Jet->Given)
                                                   : Product.GetVt(q, ak, Jet->Given);
    line.UnitLwA = Product.GetLwA(q, Product.GetArea(ak));
    line.Dims.UnitDBA = line.UnitLwA;
    line.UnitNR = TAcoustic::DBAToNR(line.UnitLwA);
    // The room level is the unit level plus the increase for that many units.
    line.RoomLwA = line.UnitLwA + Cls_Product::GetIncrLwA(Dims.Quantity);
    line.Dims.RoomNR = TAcoustic::DBAToNR(line.RoomLwA);
    // The pressure drop depends on UnitV0, so GetVk must run before this line.
    line.Dims.UnitPD = Product.GetDeltaP(line.Dims.UnitV0);
    return line;
}

bool TDimensioning::SameChoice(const TSelProductDims& Line, const TSelProductDims& Stored)
{
    // ProductId and Ak are not compared, so equal sizes from different products match.
    return Line.Quantity == Stored.Quantity && Line.Length == Stored.Length &&
           Line.Width == Stored.Width && Line.Diameter == Stored.Diameter &&
           Line.Slots == Stored.Slots && Line.DeviceSize == Stored.DeviceSize;
}
