/*
 * Derives a product's size limits, fixed length, slot widths, spigot and install sizes, and the
 * jet directions and angle ranges used for drawing and simulation. Most methods read the technical
 * data through CalcData, so they raise message 72 when that link does not resolve;
 * GetDiffuserDimensions, GetSlotWidth and GetAirDisplacementDirections reach it only on some
 * paths. Direction codes of the technical data are mapped to counts here, with categories 8 and 13
 * handled separately.
 */
#include "catalogue/Product.h"

#include "catalogue/IndirectData.h"
#include "objectstore/MetaDBException.h"

TDiffuserDimensions Cls_Product::GetDiffuserDimensions() const
{
    TDiffuserDimensions dims;
    dims.LengthMin = GetLengthMin();
    dims.LengthMax = GetLengthMax();
    dims.WidthMin = GetWidthMin();
    dims.WidthMax = GetWidthMax();
    dims.DiamMin = GetSizeMin();
    dims.DiamMax = GetSizeMax();
    const int slotMin = GetSlotMin();
    if (dims.LengthMin == 0 && dims.LengthMax == 0 && dims.WidthMin == 0 && dims.WidthMax == 0 &&
        dims.DiamMin == 0 && dims.DiamMax == 0) {
        // A product known only by its spigot.
        const TStitchSizes stitch = GetStitchSizes();
        dims.LengthMin = dims.LengthMax = stitch.Length;
        dims.WidthMin = dims.WidthMax = stitch.Width;
        dims.DiamMin = dims.DiamMax = stitch.Diam;
    }
    // A diameter range wins, so a product with both diameters and widths is round; widths combined
    // with a nonzero minimum slot count make the product length-based rather than rectangular.
    if (dims.DiamMin > 0 && dims.DiamMax > 0) {
        dims.SizeKind = 0;
    } else if (dims.WidthMin > 0 && dims.WidthMax > 0 && slotMin == 0) {
        dims.SizeKind = 2;
    } else {
        // Example: WidthMin 50, WidthStep 25 and SlotMax 4 give WidthMax 50 + 25 * 3 = 125.
        dims.SizeKind = 1;
        // The width of the widest slot version.
        if (dims.WidthMin > 0 && dims.WidthMax == 0)
            dims.WidthMax = dims.WidthMin + CalcData().GetWidthStep() * (GetSlotMax() - 1);
    }
    return dims;
}

bool Cls_Product::HasAutoLengths() const
{
    // A length list counts only when the product has a single slot count; a product offering
    // several slot counts sizes on the grid even when a list exists.
    return !CalcData().GetLengthAuto().isEmpty() && GetSlotMin() == GetSlotMax();
}

int Cls_Product::GetProductLength() const
{
    const QString lengthList = CalcData().GetLengthAuto();
    if (lengthList.isEmpty())
        return GetLengthMin();
    bool isNumber = false;
    // Only the first item is read: "600/900" gives 600, while a non-numeric first item raises
    // message 68 with the field index and the data table's name.
    const int length = lengthList.section(QLatin1Char('/'), 0, 0).trimmed().toInt(&isNumber);
    if (!isNumber)
        TMetaDBException::MetaRaise(68, QString::number(Cls_IndirectData::Fld_LengthAuto.Index),
                                    CalcDataTableName());
    return length;
}

int Cls_Product::GetSlotWidth(int Slots) const
{
    const int widthMin = GetWidthMin();
    // With equal width limits every slot count has that one width; otherwise each slot beyond the
    // first adds a width step, so 3 slots from 50 with step 25 give 100.
    if (widthMin == GetWidthMax())
        return widthMin;
    return widthMin + CalcData().GetWidthStep() * (Slots - 1);
}

TStitchSizes Cls_Product::GetStitchSizes() const
{
    const Cls_IndirectData& data = CalcData();
    return {data.GetStitchLength(), data.GetStitchWidth(), data.GetStitchDiam()};
}

TInstallOffsets Cls_Product::GetInstallOffsets() const
{
    const Cls_IndirectData& data = CalcData();
    return {data.GetLengthInstall(), data.GetWidthInstall(), data.GetDiamInstall()};
}

bool Cls_Product::BlowsPerpendicular() const
{
    return CalcData().GetBlow() == 1;
}

int Cls_Product::GetSimDirections() const
{
    const Cls_IndirectData& data = CalcData();
    const int code = data.GetDirections();
    int directions = 0;
    // Category 8 always counts one direction regardless of the code, but the perpendicular rule
    // below still applies to it.
    if (GetCategory() == 8) {
        directions = 1;
    } else {
        // Codes not listed give 0 directions.
        switch (code) {
        case 1:
        case 6:
            directions = 1;
            break;
        case 2:
        case 20:
        case 52:
            directions = 2;
            break;
        case 22:
        case 54:
            directions = 3;
            break;
        case 3:
            directions = 4;
            break;
        case 4:
        case 7:
            directions = 5;
            break;
        case 5:
            directions = 6;
            break;
        default:
            break;
        }
    }
    // A perpendicular jet is simulated as such, except for code 3.
    if (data.GetBlow() == 1 && code != 3)
        return 0;
    return directions;
}

int Cls_Product::GetAirDisplacementDirections() const
{
    // Products outside category 13 return 0 without reading the technical data.
    if (GetCategory() != 13)
        return 0;
    switch (CalcData().GetDirections()) {
    case 5:
        return 1;
    case 52:
        return 2;
    case 54:
        return 3;
    default:
        return 0;
    }
}

int Cls_Product::GetAngleCount() const
{
    const Cls_IndirectData& data = CalcData();
    // Only flags equal to exactly 1 count, so the result is 0, 1 or 2.
    return (data.GetHasHAngle() == 1 ? 1 : 0) + (data.GetHasVAngle() == 1 ? 1 : 0);
}

bool Cls_Product::HasAngleRange(bool Rotation, int& MinAngle, int& MaxAngle, int& StepAngle) const
{
    const Cls_IndirectData& data = CalcData();
    bool hasRange = false;
    // Category 8 and non-rotating requests take the vertical range; rotation on other categories
    // takes the horizontal one.
    if (GetCategory() == 8 || !Rotation) {
        hasRange = data.GetHasVAngle() == 1;
        MinAngle = data.GetVAngleMin();
        MaxAngle = data.GetVAngleMax();
        StepAngle = data.GetVangleStep();
    } else {
        hasRange = data.GetHasHAngle() == 1;
        MinAngle = data.GetHAngleMin();
        MaxAngle = data.GetHAngleMax();
        StepAngle = data.GetHAngleStep();
    }
    // Without the flag all three out values are zeroed, so the caller never keeps values from an
    // earlier call.
    if (!hasRange)
        MinAngle = MaxAngle = StepAngle = 0;
    return hasRange;
}

int Cls_Product::GetAirDisplacementPosView(double DevDiam, double DevLength, double DevWidth,
                                           double& Width, double& Height) const
{
    // Codes 1 to 3 draw the device as diameter wide and length high; code 0 draws it as length
    // wide and width high.
    const int code = GetAirDisplacementDirections();
    Height = DevLength;
    if (code >= 1 && code <= 3) {
        Width = DevDiam;
    } else {
        Width = DevLength;
        Height = DevWidth;
    }
    return code;
}

bool Cls_Product::HasButterflyBlow() const
{
    const Cls_IndirectData& data = CalcData();
    // A butterfly jet is a perpendicular jet whose two angles both start at 0 and reach the same
    // maximum.
    return data.GetBlow() == 1 && data.GetHasHAngle() == 1 && data.GetHasVAngle() == 1 &&
           data.GetHAngleMin() == 0 && data.GetVAngleMin() == 0 &&
           data.GetHAngleMax() == data.GetVAngleMax();
}
