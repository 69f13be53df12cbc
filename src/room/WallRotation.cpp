// Rotation and swap patterns of the devices of a wall.
#include "room/Wall.h"

#include "catalogue/Product.h"

namespace {

// Products of this simulation direction code blow from one corner: rotating one turns the
// next, so they get a checkerboard.
constexpr int CornerDirections = 3;

// Judges the whole list by the product of its first device; an empty list or a device without a
// product counts as not corner-blowing.
bool IsCornerBlowing(const TDeviceList& Devices)
{
    const Cls_Product* product = Devices.empty() ? nullptr : Devices.front()->GetProduct();
    return product && product->GetSimDirections() == CornerDirections;
}

// The devices at a crossing: one, or two on a two-sided duct.
template <class TAction>
void ForDevicesAt(TDeviceList& Devices, const Cls_Section& Row, const Cls_Section& Col,
                  TAction Action)
{
    // Action runs once for each matching device, so a two-sided duct crossing gets the same flags
    // twice.
    for (const std::unique_ptr<Cls_Device>& device : Devices)
        if (device->GetRowNr() == Row.GetRank() && device->GetColNr() == Col.GetRank())
            Action(*device);
}

} // namespace

// Spreads rotation and swap over the grid in one of four patterns, chosen by product type and grid
// shape, then refreshes every device. Example for the checkerboard with Rotated false and 2×2: row
// 1 gets rotated true, false; row 2 gets false, true. Swap alternates along each row, starting
// from Swapped.
void Cls_Wall::CheckRotateSwap(const TSectionList& Rows, const TSectionList& Cols,
                               TDeviceList& Devices, bool Rotated, bool Swapped)
{
    if (IsCornerBlowing(Devices)) {
        // Flipped before each row is used, so the first device of the first row gets the opposite
        // of Rotated.
        bool rowRotated = Rotated;
        for (const std::unique_ptr<Cls_Section>& row : Rows) {
            rowRotated = !rowRotated;
            bool rotated = rowRotated;
            bool swapped = Swapped;
            for (const std::unique_ptr<Cls_Section>& col : Cols) {
                ForDevicesAt(Devices, *row, *col, [&](Cls_Device& device) {
                    device.SetIsRotated(rotated);
                    device.SetIsSwapped(swapped);
                });
                rotated = !rotated;
                swapped = !swapped;
            }
        }
    } else if (Rotated && Cols.size() > 1) {
        for (const std::unique_ptr<Cls_Section>& row : Rows) {
            bool swapped = Swapped;
            for (const std::unique_ptr<Cls_Section>& col : Cols) {
                ForDevicesAt(Devices, *row, *col,
                             [&](Cls_Device& device) { device.SetIsSwapped(swapped); });
                swapped = !swapped;
            }
        }
    } else if (Rotated || Rows.size() < 2) {
        for (const std::unique_ptr<Cls_Device>& device : Devices)
            device->SetIsSwapped(Swapped);
    } else {
        bool swapped = Swapped;
        for (const std::unique_ptr<Cls_Section>& row : Rows) {
            for (const std::unique_ptr<Cls_Section>& col : Cols)
                ForDevicesAt(Devices, *row, *col,
                             [&](Cls_Device& device) { device.SetIsSwapped(swapped); });
            swapped = !swapped;
        }
    }
    // Update runs after all flags are set, so each device is refreshed with its final pair.
    for (const std::unique_ptr<Cls_Device>& device : Devices)
        device->Update();
}

// Sets the plain values first; CheckRotateSwap then overwrites them where its pattern differs.
void Cls_Wall::RotateSwap(int GrillKind, bool Rotated, bool Swapped)
{
    TWallData data = GetAllWallData(GrillKind);
    for (const std::unique_ptr<Cls_Device>& device : data.Devices) {
        device->SetIsRotated(Rotated);
        device->SetIsSwapped(Swapped);
    }
    CheckRotateSwap(data.Rows, data.Cols, data.Devices, Rotated, Swapped);
}

void Cls_Wall::GetRotationSettings(int GrillKind, bool& Rotated, bool& Swapped) const
{
    const TDeviceList& devices = GetDevices(GrillKind);
    if (devices.empty())
        return;
    // The checkerboard stores the opposite of Rotated on the first device, so != gives back the
    // value that was passed in. An empty list leaves both outputs untouched.
    Rotated = devices.front()->GetIsRotated() != IsCornerBlowing(devices);
    Swapped = devices.front()->GetIsSwapped();
}

// Alternates the swap of v_SDevices by section index, taking the first device's swap as the start.
// With first false, sections 0, 1 and 2 get false, true and false.
void Cls_Wall::AlternateDuctSwap(bool DuctInRows)
{
    if (v_SDevices.empty())
        return;
    const bool first = v_SDevices.front()->GetIsSwapped();
    const TSectionList& sections = DuctInRows ? v_SRows : v_SCols;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        const int rank = sections[i]->GetRank();
        for (const std::unique_ptr<Cls_Device>& device : v_SDevices)
            if ((DuctInRows ? device->GetRowNr() : device->GetColNr()) == rank)
                device->SetIsSwapped(first != (i % 2 == 1));
    }
    for (const std::unique_ptr<Cls_Device>& device : v_SDevices)
        device->Update();
}

// Clears the swap only on v_SDevices; the other device lists are left alone.
void Cls_Wall::ResetSwap()
{
    for (const std::unique_ptr<Cls_Device>& device : v_SDevices) {
        device->SetIsSwapped(false);
        device->Update();
    }
}
