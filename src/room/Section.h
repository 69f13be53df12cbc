#pragma once

#include "objectstore/RecordClass.h"
#include "room/RoomTypes.h"

class Cls_Device;
class Cls_Wall;

// A row or column of a wall that carries devices, possibly as a duct.
class Cls_Section : public TRecordClass<Cls_Section, 20>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TBooleanField Fld_IsRow{1, "Fld_IsRow"};
    static constexpr TBooleanField Fld_HasDiffusers{2, "Fld_HasDiffusers"};
    static constexpr TBooleanField Fld_IsDuct{3, "Fld_IsDuct"};
    static constexpr TDoubleField Fld_DistanceFromRefWall{4, "Fld_DistanceFromRefWall"};
    static constexpr TDoubleField Fld_SectionWidth{5, "Fld_SectionWidth"};
    static constexpr TIntegerField Fld_Rank{6, "Fld_Rank"};
    static constexpr TDoubleField Fld_DuctHeight{7, "Fld_DuctHeight"};
    static constexpr TBooleanField Fld_IsImmovable{8, "Fld_IsImmovable"};
    static constexpr TReferenceField Fld_Wall{9, "Wall"};
    static constexpr auto Fields =
        std::tuple(Fld_ID, Fld_IsRow, Fld_HasDiffusers, Fld_IsDuct, Fld_DistanceFromRefWall,
                   Fld_SectionWidth, Fld_Rank, Fld_DuctHeight, Fld_IsImmovable, Fld_Wall);

    bool GetIsRow() const { return Get(Fld_IsRow); }
    void SetIsRow(bool TheVal) { Set(Fld_IsRow, TheVal); }
    bool GetHasDiffusers() const { return Get(Fld_HasDiffusers); }
    void SetHasDiffusers(bool TheVal) { Set(Fld_HasDiffusers, TheVal); }
    bool GetIsDuct() const { return Get(Fld_IsDuct); }
    void SetIsDuct(bool TheVal) { Set(Fld_IsDuct, TheVal); }
    double GetDistanceFromRefWall() const { return Get(Fld_DistanceFromRefWall); }
    void SetDistanceFromRefWall(double TheVal) { Set(Fld_DistanceFromRefWall, TheVal); }
    double GetSectionWidth() const { return Get(Fld_SectionWidth); }
    void SetSectionWidth(double TheVal) { Set(Fld_SectionWidth, TheVal); }
    int GetRank() const { return Get(Fld_Rank); }
    void SetRank(int TheVal) { Set(Fld_Rank, TheVal); }
    double GetDuctHeight() const { return Get(Fld_DuctHeight); }
    void SetDuctHeight(double TheVal) { Set(Fld_DuctHeight, TheVal); }
    bool GetIsImmovable() const { return Get(Fld_IsImmovable); }
    void SetIsImmovable(bool TheVal) { Set(Fld_IsImmovable, TheVal); }

    std::unique_ptr<Cls_Wall> GetWall() const;
    void SetWall(const Cls_Wall* TheWall);
    TObjectRef GetWallRef() const { return GetRelation(Fld_Wall); }

    // Moves the section (its duct height when UseDuctHeight) towards y (rows, duct heights)
    // or x (columns), within [MinPos, MaxPos] and down to whole steps of Step, and updates
    // it. False, and nothing changes, when the target is less than a step away.
    bool SetCoordinates(bool UseDuctHeight, double MinPos, double MaxPos, double Step, double X,
                        double Y);
    // The first device of the list that sits on this section, or nullptr.
    Cls_Device* FindDevice(const TDeviceList& Devices) const;
};
