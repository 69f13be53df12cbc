#pragma once

#include "objectstore/RecordClass.h"
#include "room/Device.h"
#include "room/RoomTypes.h"
#include "room/Section.h"

class Cls_Product;
class Cls_Room;
class Cls_SelSetting;

// One wall of a room (or its ceiling or floor), as seen in its view, with its part of the comfort
// zone.
//
// For each grill kind the wall holds row and column sections and a device at every crossing
// (two on a two-sided duct). It owns these lists while it is loaded; the records are rows
// of the store as well, so clearing a kind deletes them there too. Wall coordinates: X along
// the wall width from its left edge in its view, Y up from its lower edge (room X and Z on
// the ceiling and floor). A wall built as opposite wall stores column positions mirrored
// (WallWidth - x), measured from the same room edge as on the facing wall.
class Cls_Wall : public TRecordClass<Cls_Wall, 19>
{
public:
    using TRecordClass::TRecordClass;

    // The lists of one grill kind.
    struct TWallData
    {
        TSectionList& Rows;
        TSectionList& Cols;
        TDeviceList& Devices;
    };

    static constexpr TIntegerField Fld_View{1, "Fld_View"};
    static constexpr TBooleanField Fld_WallHasDiffusers{2, "Fld_WallHasDiffusers"};
    static constexpr TDoubleField Fld_WallWidth{3, "Fld_WallWidth"};
    static constexpr TDoubleField Fld_WallHeight{4, "Fld_WallHeight"};
    static constexpr TDoubleField Fld_ComfortX{5, "Fld_ComfortX"};
    static constexpr TDoubleField Fld_ComfortY{6, "Fld_ComfortY"};
    static constexpr TDoubleField Fld_ComfortHeight{7, "Fld_ComfortHeight"};
    static constexpr TDoubleField Fld_ComfortWidth{8, "Fld_ComfortWidth"};
    static constexpr TReferenceField Fld_Room{9, "Room"};
    static constexpr auto Fields =
        std::tuple(Fld_ID, Fld_View, Fld_WallHasDiffusers, Fld_WallWidth, Fld_WallHeight,
                   Fld_ComfortX, Fld_ComfortY, Fld_ComfortHeight, Fld_ComfortWidth, Fld_Room);

    int GetView() const { return Get(Fld_View); }
    void SetView(int TheVal) { Set(Fld_View, TheVal); }
    bool GetWallHasDiffusers() const { return Get(Fld_WallHasDiffusers); }
    void SetWallHasDiffusers(bool TheVal) { Set(Fld_WallHasDiffusers, TheVal); }
    double GetWallWidth() const { return Get(Fld_WallWidth); }
    void SetWallWidth(double TheVal) { Set(Fld_WallWidth, TheVal); }
    double GetWallHeight() const { return Get(Fld_WallHeight); }
    void SetWallHeight(double TheVal) { Set(Fld_WallHeight, TheVal); }
    double GetComfortX() const { return Get(Fld_ComfortX); }
    void SetComfortX(double TheVal) { Set(Fld_ComfortX, TheVal); }
    double GetComfortY() const { return Get(Fld_ComfortY); }
    void SetComfortY(double TheVal) { Set(Fld_ComfortY, TheVal); }
    double GetComfortHeight() const { return Get(Fld_ComfortHeight); }
    void SetComfortHeight(double TheVal) { Set(Fld_ComfortHeight, TheVal); }
    double GetComfortWidth() const { return Get(Fld_ComfortWidth); }
    void SetComfortWidth(double TheVal) { Set(Fld_ComfortWidth, TheVal); }

    std::unique_ptr<Cls_Room> GetRoom() const;
    void SetRoom(const Cls_Room* TheRoom);
    TObjectRef GetRoomRef() const { return GetRelation(Fld_Room); }
    // New lists of the stored sections and devices of this wall.
    TSectionList GetAllSection() const;
    TDeviceList GetAllDevice() const;

    // Grill kind 1 gives the supply lists, any other the exhaust lists.
    TWallData GetAllWallData(int GrillKind);
    const TSectionList& GetRows(int GrillKind) const;
    const TSectionList& GetCols(int GrillKind) const;
    const TDeviceList& GetDevices(int GrillKind) const;

    // Copies of all stored sections and devices of Source, linked to this (inserted) wall.
    void CopySectionAndDevices(const Cls_Wall& Source);
    // Reads the sections and devices into the lists, rows and columns by rank; supply
    // devices get SupplyProduct, exhaust devices ExhaustProduct.
    void LoadSectionsAndDevices(const Cls_Product* SupplyProduct,
                                const Cls_Product* ExhaustProduct);
    // Deletes the sections and devices of the kind.
    void ClearForGrillKind(int GrillKind);
    bool HasNoDevices() const;
    bool HasSupplyDevices() const;
    bool HasExhaustDevices() const;

    // Whether the grid of the kind still fits a layout: numbers of rows and columns, duct
    // flags (DuctRows >= 1: the first row is a duct; < 0: the first column), view, and wall
    // and comfort sizes within 0.01 m of the projection data.
    bool CheckWall(int GrillKind, int DuctRows, int Cols, int Rows, int View,
                   const TProjectionData& Data) const;
    // Builds the grid of the kind: Rows row and Cols column sections (ducts as the
    // setting's duct rows-or-columns asks) and the devices at their crossings, inserted.
    void AddSectionsAndDevices(int GrillKind, const Cls_SelSetting& Setting, double DuctHeight,
                               int Cols, int Rows, const Cls_Product* Product);
    void UpdateDuctHeight(int GrillKind, double DuctHeight);
    // Spaces the sections of the kind evenly over the comfort zone.
    void CalcSectionPositions(int GrillKind, bool IsOppositeWall);
    // Places displacement units: one row at half the device height, columns in the corners
    // (device type 3) or spaced evenly.
    void CalcAirDisplacementSections(int GrillKind, bool IsOppositeWall, int DeviceType,
                                     double DeviceWidth, double DeviceHeight);
    // 0, or message 656 (a device leaves the wall) or 657 (devices overlap).
    int CheckDevicePositions(int GrillKind, const TDeviceInfo& Info) const;
    // Gives every device its product and its airflow, l/s.
    void DistributeAirflowAndProduct(const Cls_Product* SupplyProduct,
                                     const Cls_Product* ExhaustProduct, double SupplyAirflow,
                                     double ExhaustAirflow);

    // The supply devices in the template's column (UseColumn) or row; empty when the
    // template is not one of this wall's supply devices.
    TDeviceRefList FindDevicesInSection(const Cls_Device& Template, bool UseColumn) const;
    // The first movable section within 0.05 m of the point (supply rows, supply columns,
    // exhaust rows, exhaust columns), or nullptr.
    Cls_Section* FindSection(double Y, double X) const;
    // The first duct section whose duct height is within 0.05 m of Y, or nullptr.
    Cls_Section* FindDuctSection(double Y, double X) const;
    // Where Section may go between its neighbours and the wall's edges (WallLimit).
    TMoveRange GetMoveRange(const Cls_Section& Section, const TDeviceInfo& Info,
                            double WallLimit) const;

    // Rotation and swap. GetRotationSettings leaves the outputs alone without devices.
    void GetRotationSettings(int GrillKind, bool& Rotated, bool& Swapped) const;
    void RotateSwap(int GrillKind, bool Rotated, bool Swapped);
    void AlternateDuctSwap(bool DuctInRows);
    void ResetSwap();

    // Collectors of the devices that stand for the jet lines of a simulation view; each
    // appends to Devices and gives the devices their simulation data.
    // One device per row (column 1) at x XLimit.
    void AddVertDevices(TDeviceRefList& Devices, int GrillKind, const TDeviceInfo& Info,
                        double XLimit, int DeviceView);
    // One device per column (UseColumns) or row, at height Height or on its duct; returns
    // the duct sections met.
    TSectionRefList AddHoriDevices(TDeviceRefList& Devices, int GrillKind, const TDeviceInfo& Info,
                                   double Height, int DeviceView, bool UseColumns);
    // Exhaust devices only, at their wall coordinates.
    void AddNormDevices(TDeviceRefList& Devices, int GrillKind);

    // The supply columns (UseColumns) or rows and their mean spacing.
    TParallelData GetParallelData(bool UseColumns) const;
    // The section of the same kind, orientation and rank takes Section's position.
    void UpdateOppSection(const Cls_Section& Section);
    void AddDeviceCount(TDeviceCount& Count) const;
    // Places the devices of the kind in room coordinates (W, D, H the room size) with their
    // directivity factors.
    void Device3DPositions(int GrillKind, int WallView, double DuctRadius, int Mounting,
                           double RoomHeight, double RoomDepth, double RoomWidth);

private:
    void CheckRotateSwap(const TSectionList& Rows, const TSectionList& Cols, TDeviceList& Devices,
                         bool Rotated, bool Swapped);
    void SpaceColumns(TSectionList& Cols, bool IsOppositeWall);

    TSectionList v_SRows;
    TSectionList v_SCols;
    TDeviceList v_SDevices;
    TSectionList v_ERows;
    TSectionList v_ECols;
    TDeviceList v_EDevices;
};
