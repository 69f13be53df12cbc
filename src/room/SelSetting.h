#pragma once

#include "catalogue/CatalogueTypes.h"
#include "catalogue/ProductRef.h"
#include "objectstore/RecordClass.h"

class Cls_Product;
class Cls_Room;

// The product chosen for a room for one grill kind, with its size, quantity and mounting.
// The product itself stays the catalogue's.
class Cls_SelSetting : public TRecordClass<Cls_SelSetting, 23>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TIntegerField Fld_GrillKind{1, "Fld_GrillKind"};
    static constexpr TDoubleField Fld_Ak{2, "Fld_Ak"};
    static constexpr TIntegerField Fld_Length{3, "Fld_Length"};
    static constexpr TIntegerField Fld_Width{4, "Fld_Width"};
    static constexpr TIntegerField Fld_Diam{5, "Fld_Diam"};
    static constexpr TIntegerField Fld_Slots{6, "Fld_Slots"};
    static constexpr TIntegerField Fld_Mounting{7, "Fld_Mounting"};
    static constexpr TIntegerField Fld_Rows{8, "Fld_Rows"};
    static constexpr TIntegerField Fld_DuctRowsOrCols{9, "Fld_DuctRowsOrCols"};
    static constexpr TIntegerField Fld_Quantity{10, "Fld_Quantity"};
    static constexpr TIntegerField Fld_ProductId{11, "Fld_ProductId"};
    static constexpr TIntegerField Fld_SlotDistribution{12, "Fld_SlotDistribution"};
    static constexpr TDoubleField Fld_UnitPD{13, "Fld_UnitPD"};
    static constexpr TDoubleField Fld_UnitV0{14, "Fld_UnitV0"};
    static constexpr TDoubleField Fld_UnitDBA{15, "Fld_UnitDBA"};
    static constexpr TDoubleField Fld_RoomNR{16, "Fld_RoomNR"};
    static constexpr TStringField Fld_Size{17, "Fld_Size"};
    static constexpr TIntegerField Fld_SelSegment{18, "Fld_SelSegment"};
    static constexpr TReferenceField Fld_Room{19, "Room"};
    static constexpr auto Fields = std::tuple(
        Fld_ID, Fld_GrillKind, Fld_Ak, Fld_Length, Fld_Width, Fld_Diam, Fld_Slots, Fld_Mounting,
        Fld_Rows, Fld_DuctRowsOrCols, Fld_Quantity, Fld_ProductId, Fld_SlotDistribution, Fld_UnitPD,
        Fld_UnitV0, Fld_UnitDBA, Fld_RoomNR, Fld_Size, Fld_SelSegment, Fld_Room);

    int GetGrillKind() const { return Get(Fld_GrillKind); }
    void SetGrillKind(int TheVal) { Set(Fld_GrillKind, TheVal); }
    double GetAk() const { return Get(Fld_Ak); }
    void SetAk(double TheVal) { Set(Fld_Ak, TheVal); }
    int GetLength() const { return Get(Fld_Length); }
    void SetLength(int TheVal) { Set(Fld_Length, TheVal); }
    int GetWidth() const { return Get(Fld_Width); }
    void SetWidth(int TheVal) { Set(Fld_Width, TheVal); }
    int GetDiam() const { return Get(Fld_Diam); }
    void SetDiam(int TheVal) { Set(Fld_Diam, TheVal); }
    int GetSlots() const { return Get(Fld_Slots); }
    void SetSlots(int TheVal) { Set(Fld_Slots, TheVal); }
    int GetMounting() const { return Get(Fld_Mounting); }
    void SetMounting(int TheVal) { Set(Fld_Mounting, TheVal); }
    int GetRows() const { return Get(Fld_Rows); }
    void SetRows(int TheVal) { Set(Fld_Rows, TheVal); }
    int GetDuctRowsOrCols() const { return Get(Fld_DuctRowsOrCols); }
    void SetDuctRowsOrCols(int TheVal) { Set(Fld_DuctRowsOrCols, TheVal); }
    int GetQuantity() const { return Get(Fld_Quantity); }
    void SetQuantity(int TheVal) { Set(Fld_Quantity, TheVal); }
    int GetProductId() const { return Get(Fld_ProductId); }
    void SetProductId(int TheVal) { Set(Fld_ProductId, TheVal); }
    int GetSlotDistribution() const { return Get(Fld_SlotDistribution); }
    void SetSlotDistribution(int TheVal) { Set(Fld_SlotDistribution, TheVal); }
    double GetUnitPD() const { return Get(Fld_UnitPD); }
    void SetUnitPD(double TheVal) { Set(Fld_UnitPD, TheVal); }
    double GetUnitV0() const { return Get(Fld_UnitV0); }
    void SetUnitV0(double TheVal) { Set(Fld_UnitV0, TheVal); }
    double GetUnitDBA() const { return Get(Fld_UnitDBA); }
    void SetUnitDBA(double TheVal) { Set(Fld_UnitDBA, TheVal); }
    double GetRoomNR() const { return Get(Fld_RoomNR); }
    void SetRoomNR(double TheVal) { Set(Fld_RoomNR, TheVal); }
    QString GetSize() const { return Get(Fld_Size); }
    void SetSize(const QString& TheVal) { Set(Fld_Size, TheVal); }
    int GetSelSegment() const { return Get(Fld_SelSegment); }
    void SetSelSegment(int TheVal) { Set(Fld_SelSegment, TheVal); }

    std::unique_ptr<Cls_Room> GetRoom() const;
    void SetRoom(const Cls_Room* TheRoom);
    TObjectRef GetRoomRef() const { return GetRelation(Fld_Room); }

    // The chosen product among the catalogue's products of this usage; nullptr when none is
    // chosen or the catalogue no longer has it.
    const Cls_Product* GetProduct() const;

    // Slots blowing left in the low four bits, slots blowing right above them; a left
    // count outside 0..Slots counts as 0.
    static int EncodeSlotOrientation(int Slots, int LeftSlots);
    static void DecodeSlotOrientation(int Encoding, int& LeftSlots, int& RightSlots);

    // Whether storing Dims changes the quantity or the area, after which the room's placed
    // units of this usage no longer fit and are cleared first.
    bool ChangesLayout(const TSelProductDims& Dims) const;
    // Stores a chosen size of a product of Category, all slots blowing right, and updates
    // the record.
    void SetProductDims(const TSelProductDims& Dims, int Category);
    // The stored size when the stored product has the range name of TheRange (ignoring
    // case), else an empty one.
    TSelProductDims GetProductDims(const Cls_Product& TheRange) const;

private:
    TProductRef v_Product;
};
