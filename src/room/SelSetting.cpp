/*
 * Selection settings: the link to their room, product lookup by grill kind and id, packing slot
 * sides into one integer, and copying product dimensions in and out.
 */
#include "room/SelSetting.h"

#include "catalogue/Product.h"
#include "foundation/StringMatching.h"
#include "room/Room.h"

std::unique_ptr<Cls_Room> Cls_SelSetting::GetRoom() const
{
    return GetRelated<Cls_Room>(Fld_Room);
}

void Cls_SelSetting::SetRoom(const Cls_Room* TheRoom)
{
    SetRelatedObject(Fld_Room, TheRoom);
}

const Cls_Product* Cls_SelSetting::GetProduct() const
{
    return v_Product.Find(GetGrillKind(), GetProductId());
}

int Cls_SelSetting::EncodeSlotOrientation(int Slots, int LeftSlots)
{
    // The left count is forced to 0 when it is negative or above Slots.
    const int left = LeftSlots < 0 || LeftSlots > Slots ? 0 : LeftSlots;
    // Packs the right slots times 16 plus the left slots. For example, 5 slots with 2 on the left
    // give 3 × 16 + 2 = 50, and decoding 50 gives right 3 and left 2. Only left counts below 16
    // decode back correctly.
    return (Slots - left) * 16 + left;
}

void Cls_SelSetting::DecodeSlotOrientation(int Encoding, int& LeftSlots, int& RightSlots)
{
    RightSlots = Encoding / 16;
    LeftSlots = Encoding - RightSlots * 16;
}

bool Cls_SelSetting::ChangesLayout(const TSelProductDims& Dims) const
{
    // Only a different quantity or Ak counts as a layout change.
    return Dims.Quantity != GetQuantity() || Dims.Ak != GetAk();
}

void Cls_SelSetting::SetProductDims(const TSelProductDims& Dims, int Category)
{
    SetProductId(Dims.ProductId);
    SetAk(Dims.Ak);
    SetQuantity(Dims.Quantity);
    // Category 6 sets one duct row or column and no rows; any other category sets no duct and one
    // row. All slots start on the right side.
    const bool inDuct = Category == 6;
    SetDuctRowsOrCols(inDuct ? 1 : 0);
    SetRows(inDuct ? 0 : 1);
    SetLength(Dims.Length);
    SetWidth(Dims.Width);
    SetDiam(Dims.Diameter);
    SetSlots(Dims.Slots);
    SetSlotDistribution(EncodeSlotOrientation(Dims.Slots, 0));
    SetSize(Dims.DeviceSize);
    SetUnitDBA(Dims.UnitDBA);
    SetRoomNR(Dims.RoomNR);
    SetUnitPD(Dims.UnitPD);
    SetUnitV0(Dims.UnitV0);
    Update();
}

TSelProductDims Cls_SelSetting::GetProductDims(const Cls_Product& TheRange) const
{
    const Cls_Product* product = GetProduct();
    // Returns empty dimensions when there is no product or its range differs by SameText from
    // TheRange's range.
    if (!product || !TStringMatching::SameText(product->GetRange(), TheRange.GetRange()))
        return {};
    TSelProductDims dims;
    dims.ProductId = GetProductId();
    dims.Ak = GetAk();
    dims.Quantity = GetQuantity();
    dims.Length = GetLength();
    dims.Width = GetWidth();
    dims.Diameter = GetDiam();
    dims.Slots = GetSlots();
    dims.DeviceSize = GetSize();
    return dims;
}
