/*
 * Binds a device to its wall record and to its row and column sections, takes its position from
 * those sections, and computes the range each device covers along a line of devices.
 * LookupSections or SetSections must run before GetX, GetY or GetDuctData give anything but zeros
 * and defaults, since all three read the borrowed section pointers.
 */
#include "room/Device.h"

#include "room/Section.h"
#include "room/Wall.h"

std::unique_ptr<Cls_Wall> Cls_Device::GetWall() const
{
    return GetRelated<Cls_Wall>(Fld_Wall);
}

void Cls_Device::SetWall(const Cls_Wall* TheWall)
{
    SetRelatedObject(Fld_Wall, TheWall);
}

void Cls_Device::SetSections(Cls_Section* TheRow, Cls_Section* TheCol)
{
    v_Row = TheRow;
    v_Col = TheCol;
}

namespace {

Cls_Section* SectionOfRank(const TSectionList& Sections, int Rank)
{
    // The first section with the rank wins; none gives nullptr, which GetX and GetY later read as
    // position 0.
    for (const std::unique_ptr<Cls_Section>& section : Sections)
        if (section->GetRank() == Rank)
            return section.get();
    return nullptr;
}

// Each device's range ends midway to the next one; the last ends at RoomSize.
template <class TPosition, class TSetRange>
void CalcRanges(const TDeviceRefList& Devices, double RoomSize, TPosition Position,
                TSetRange SetRange)
{
    // Ranges chain, each starting where the previous one ended: devices at 1, 3 and 7 in a size of
    // 10 get 0 to 2, 2 to 5 and 5 to 10; one device gets 0 to RoomSize, and an empty list sets
    // nothing.
    double start = 0;
    for (std::size_t i = 0; i < Devices.size(); ++i) {
        const double end = i + 1 < Devices.size()
                               ? (Position(*Devices[i]) + Position(*Devices[i + 1])) / 2
                               : RoomSize;
        SetRange(*Devices[i], start, end);
        start = end;
    }
}

double RowPosition(const Cls_Device& Device)
{
    return Device.GetY();
}

double ColPosition(const Cls_Device& Device)
{
    return Device.GetX();
}

void SetDepth(Cls_Device& Device, double Start, double End)
{
    Device.SetDepthRange(Start, End);
}

void SetWidth(Cls_Device& Device, double Start, double End)
{
    Device.SetWidthRange(Start, End);
}

} // namespace

void Cls_Device::LookupSections(const TSectionList& Rows, const TSectionList& Cols)
{
    SetSections(SectionOfRank(Rows, GetRowNr()), SectionOfRank(Cols, GetColNr()));
}

double Cls_Device::GetX() const
{
    return v_Col ? v_Col->GetDistanceFromRefWall() : 0.0;
}

double Cls_Device::GetY() const
{
    return v_Row ? v_Row->GetDistanceFromRefWall() : 0.0;
}

void Cls_Device::SetSimData(int DeviceView, bool Rotated, double Y, double X)
{
    v_SimProjView = DeviceView;
    v_Rotated = Rotated;
    v_SimY = Y;
    v_SimX = X;
}

TDeviceSimData Cls_Device::GetSimData() const
{
    return {v_SimProjView, v_Rotated, v_SimY, v_SimX};
}

void Cls_Device::CopyViewCoordinates()
{
    // SetSimData takes Y before X, so the row position goes into the Y slot and the column
    // position into X.
    SetSimData(0, false, GetY(), GetX());
}

TDuctData Cls_Device::GetDuctData() const
{
    const bool rowIsDuct = v_Row && v_Row->GetIsDuct();
    const bool colIsDuct = v_Col && v_Col->GetIsDuct();
    // Without any duct section the default TDuctData is returned; otherwise its first member tells
    // whether the column is the duct, and the height comes from the column, 0 when there is none.
    if (!rowIsDuct && !colIsDuct)
        return {};
    return {colIsDuct, v_Col ? v_Col->GetDuctHeight() : 0.0, true};
}

void Cls_Device::Set3D(const TRoomPoint& Point, double Q)
{
    v_3D = Point;
    v_Q = Q;
}

void Cls_Device::CalcDepthIsRows(const TDeviceRefList& Devices, double RoomSize)
{
    CalcRanges(Devices, RoomSize, RowPosition, SetDepth);
}

void Cls_Device::CalcDepthIsCols(const TDeviceRefList& Devices, double RoomSize)
{
    CalcRanges(Devices, RoomSize, ColPosition, SetDepth);
}

void Cls_Device::CalcWidthIsRows(const TDeviceRefList& Devices, double RoomSize)
{
    CalcRanges(Devices, RoomSize, RowPosition, SetWidth);
}

void Cls_Device::CalcWidthIsCols(const TDeviceRefList& Devices, double RoomSize)
{
    CalcRanges(Devices, RoomSize, ColPosition, SetWidth);
}
