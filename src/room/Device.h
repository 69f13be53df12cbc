#pragma once

#include "catalogue/Acoustic.h"
#include "catalogue/ProductRef.h"
#include "objectstore/RecordClass.h"
#include "room/RoomTypes.h"

class Cls_Product;
class Cls_Section;
class Cls_Wall;

// A device on a wall, at the crossing of a row and a column.
//
// While its room is loaded the device borrows its row and column section (owned by its wall)
// and its product (the catalogue's), and holds what the simulation, the acoustics and the
// views attach to it. Positions are the sections': moving a section moves its devices.
class Cls_Device : public TRecordClass<Cls_Device, 21>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TIntegerField Fld_RowNr{1, "Fld_RowNr"};
    static constexpr TIntegerField Fld_ColNr{2, "Fld_ColNr"};
    static constexpr TBooleanField Fld_IsDiffuser{3, "Fld_IsDiffuser", true};
    static constexpr TBooleanField Fld_IsRotated{4, "Fld_IsRotated"};
    static constexpr TBooleanField Fld_IsSwapped{5, "Fld_IsSwapped"};
    static constexpr TReferenceField Fld_Wall{6, "Wall"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_RowNr, Fld_ColNr, Fld_IsDiffuser,
                                              Fld_IsRotated, Fld_IsSwapped, Fld_Wall);

    int GetRowNr() const { return Get(Fld_RowNr); }
    void SetRowNr(int TheVal) { Set(Fld_RowNr, TheVal); }
    int GetColNr() const { return Get(Fld_ColNr); }
    void SetColNr(int TheVal) { Set(Fld_ColNr, TheVal); }
    bool GetIsDiffuser() const { return Get(Fld_IsDiffuser); }
    void SetIsDiffuser(bool TheVal) { Set(Fld_IsDiffuser, TheVal); }
    bool GetIsRotated() const { return Get(Fld_IsRotated); }
    void SetIsRotated(bool TheVal) { Set(Fld_IsRotated, TheVal); }
    bool GetIsSwapped() const { return Get(Fld_IsSwapped); }
    void SetIsSwapped(bool TheVal) { Set(Fld_IsSwapped, TheVal); }

    std::unique_ptr<Cls_Wall> GetWall() const;
    void SetWall(const Cls_Wall* TheWall);
    TObjectRef GetWallRef() const { return GetRelation(Fld_Wall); }

    // Row and column sections.
    void SetSections(Cls_Section* TheRow, Cls_Section* TheCol);
    // Finds the sections whose ranks are the device's row and column numbers.
    void LookupSections(const TSectionList& Rows, const TSectionList& Cols);
    Cls_Section* GetRowSection() const { return v_Row; }
    Cls_Section* GetColSection() const { return v_Col; }
    // The column and row position in wall coordinates, m; 0 without the section.
    double GetX() const;
    double GetY() const;

    void SetProduct(const Cls_Product* TheProduct) { v_Product.Set(TheProduct); }
    // The product set, looked up again after a reload of the catalogue; nullptr when the
    // catalogue no longer offers it.
    const Cls_Product* GetProduct() const { return v_Product.Get(); }
    void SetAirflow(double TheVal) { v_Airflow = TheVal; }
    double GetAirflow() const { return v_Airflow; }

    // Simulation data.
    void SetSimData(int DeviceView, bool Rotated, double Y, double X);
    TDeviceSimData GetSimData() const;
    // Device view 0, not rotated, at the device's wall coordinates.
    void CopyViewCoordinates();
    double GetSimX() const { return v_SimX; }
    double GetSimY() const { return v_SimY; }
    void SetSecSimX(double TheVal) { v_SecSimX = TheVal; }
    double GetSecSimX() const { return v_SecSimX; }
    // Whether the row or the column section is a duct; the duct height is the column's.
    TDuctData GetDuctData() const;
    bool GetExhaustUsed() const { return v_ExhaustUsed; }
    void SetExhaustUsed(bool TheVal) { v_ExhaustUsed = TheVal; }

    // Room coordinates and the acoustic directivity factor Q.
    void Set3D(const TRoomPoint& Point, double Q);
    TRoomPoint Get3D() const { return v_3D; }
    void SetDuct3D(const TRoomPoint& Point) { v_Duct3D = Point; }
    TRoomPoint GetDuct3D() const { return v_Duct3D; }
    double GetSoundDirection() const { return v_Q; }

    // Jet ranges along a line of devices of a room size RoomSize: each range starts where
    // the previous one ended (0 first) and ends midway to the next device (RoomSize last).
    // The Rows forms use the row positions, the Cols forms the column positions.
    static void CalcDepthIsRows(const TDeviceRefList& Devices, double RoomSize);
    static void CalcDepthIsCols(const TDeviceRefList& Devices, double RoomSize);
    static void CalcWidthIsRows(const TDeviceRefList& Devices, double RoomSize);
    static void CalcWidthIsCols(const TDeviceRefList& Devices, double RoomSize);
    void SetDepthRange(double Start, double End) { v_ClipDepth = {Start, End}; }
    TAxisRange GetDepthRange() const { return v_ClipDepth; }
    void SetWidthRange(double Start, double End) { v_ClipWidth = {Start, End}; }
    TAxisRange GetWidthRange() const { return v_ClipWidth; }

private:
    Cls_Section* v_Row = nullptr;
    Cls_Section* v_Col = nullptr;
    TProductRef v_Product;
    double v_Airflow = 0;
    int v_SimProjView = 0;
    bool v_Rotated = false;
    double v_SimX = 0;
    double v_SimY = 0;
    double v_SecSimX = 0;
    TAxisRange v_ClipDepth;
    TAxisRange v_ClipWidth;
    double v_Q = 1.0;
    TRoomPoint v_3D;
    TRoomPoint v_Duct3D;
    bool v_ExhaustUsed = false;
};
