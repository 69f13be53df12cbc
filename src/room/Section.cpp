/*
 * Section records: the link to their wall, moving a section onto a centimetre grid, and finding
 * the device that sits on a section.
 */
#include "room/Section.h"

#include "room/Device.h"
#include "room/Wall.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<Cls_Wall> Cls_Section::GetWall() const
{
    return GetRelated<Cls_Wall>(Fld_Wall);
}

void Cls_Section::SetWall(const Cls_Wall* TheWall)
{
    SetRelatedObject(Fld_Wall, TheWall);
}

bool Cls_Section::SetCoordinates(bool UseDuctHeight, double MinPos, double MaxPos, double Step,
                                 double X, double Y)
{
    // Rows and duct heights move along Y, columns along X.
    double target = UseDuctHeight || GetIsRow() ? Y : X;
    const double current = UseDuctHeight ? GetDuctHeight() : GetDistanceFromRefWall();
    if (std::abs(target - current) < Step)
        return false;
    // The max keeps the range valid when MaxPos is below MinPos. For example, Step 0.05 and a
    // target of 1.234 give 5 grid steps; lrint(123.4) is 123, and 123 / 5 is 24 in integer
    // division, so the target becomes 24 × 0.05 = 1.20.
    target = std::clamp(target, MinPos, std::max(MinPos, MaxPos));
    // The grid is in whole centimetres; a step below half a centimetre has no grid.
    const long gridSteps = std::lrint(Step * 100);
    if (Step > 0 && gridSteps > 0)
        target = Step * static_cast<double>(std::lrint(target * 100) / gridSteps);
    if (UseDuctHeight)
        SetDuctHeight(target);
    else
        SetDistanceFromRefWall(target);
    Update();
    return true;
}

Cls_Device* Cls_Section::FindDevice(const TDeviceList& Devices) const
{
    for (const std::unique_ptr<Cls_Device>& device : Devices)
        if (device->GetRowSection() == this || device->GetColSection() == this)
            return device.get();
    return nullptr;
}
