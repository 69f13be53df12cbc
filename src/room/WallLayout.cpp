// Building, spacing and checking the device grid of a wall.
#include "room/Wall.h"

#include "catalogue/Product.h"
#include "room/SelSetting.h"

#include <algorithm>
#include <cmath>

namespace {

// Wall and comfort sizes match a projection within SizeTolerance; devices may overhang an edge or
// a neighbour by up to PositionTolerance.
constexpr double SizeTolerance = 0.01;
constexpr double PositionTolerance = 0.001;
// Message numbers handed back to the caller of CheckDevicePositions.
constexpr int MsgDeviceOutside = 656;
constexpr int MsgDevicesOverlap = 657;

bool Near(double A, double B)
{
    return std::abs(A - B) < SizeTolerance;
}

// Each section is inserted into the store at once and starts at position 0 with width 0 until the
// position methods place it.
std::unique_ptr<Cls_Section> NewSection(const Cls_Wall& Wall, int Rank, bool IsRow, bool IsDuct,
                                        double DuctHeight, bool HasDiffusers)
{
    std::unique_ptr<Cls_Section> section = Cls_Section::CreateNew();
    section->SetRank(Rank);
    section->SetIsRow(IsRow);
    section->SetIsDuct(IsDuct);
    section->SetIsImmovable(false);
    section->SetDuctHeight(DuctHeight);
    section->SetHasDiffusers(HasDiffusers);
    section->SetDistanceFromRefWall(0);
    section->SetSectionWidth(0);
    section->SetWall(&Wall);
    section->Insert();
    return section;
}

// Half sizes of the devices across columns (X) and across rows (Y).
struct THalfSizes
{
    double X = 0;
    double Y = 0;
};

THalfSizes HalfSizes(const Cls_Device& First, const TDeviceInfo& Info)
{
    // A round device (diameter set, width 0) uses half the diameter both ways. Otherwise a rotated
    // device swaps length and width: length 0.6, width 0.2 gives X 0.3 and Y 0.1, or X 0.1 and Y
    // 0.3 when rotated.
    if (Info.Diam > 0 && Info.Width == 0)
        return {Info.Diam / 2, Info.Diam / 2};
    if (First.GetIsRotated())
        return {Info.Width / 2, Info.Length / 2};
    return {Info.Length / 2, Info.Width / 2};
}

// The sections from the wall's left (or lower) edge on. A wall built as opposite wall
// holds its columns mirrored, so list order is not position order there.
std::vector<const Cls_Section*> ByPosition(const TSectionList& Sections)
{
    std::vector<const Cls_Section*> sorted;
    for (const std::unique_ptr<Cls_Section>& section : Sections)
        sorted.push_back(section.get());
    // A stable sort keeps rank order among sections at the same position.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Cls_Section* A, const Cls_Section* B) {
        return A->GetDistanceFromRefWall() < B->GetDistanceFromRefWall();
    });
    return sorted;
}

// 0, or the message of the first section whose devices leave [0, Limit] or overlap the
// previous section's.
int CheckSections(const TSectionList& Sections, double HalfSize, double Limit)
{
    // end starts at 0, so the first section's lower device edge must not pass 0; that case reports
    // 656, a later clash 657.
    double end = 0;
    bool first = true;
    for (const Cls_Section* section : ByPosition(Sections)) {
        const double position = section->GetDistanceFromRefWall();
        // Example: HalfSize 0.3 with sections at 0.5 and 1.0. The first is fine and sets end 0.8;
        // for the second, 0.799 > 0.7, so it returns 657.
        if (end - PositionTolerance > position - HalfSize)
            return first ? MsgDeviceOutside : MsgDevicesOverlap;
        if (position + HalfSize > Limit + PositionTolerance)
            return MsgDeviceOutside;
        end = position + HalfSize;
        first = false;
    }
    return 0;
}

} // namespace

bool Cls_Wall::CheckWall(int GrillKind, int DuctRows, int Cols, int Rows, int View,
                         const TProjectionData& Data) const
{
    const TSectionList& rows = GetRows(GrillKind);
    const TSectionList& cols = GetCols(GrillKind);
    // The counts must match before any flag or size is compared.
    if (static_cast<int>(rows.size()) != Rows || static_cast<int>(cols.size()) != Cols)
        return false;
    // DuctRows 0 asks for no duct test at all.
    if (DuctRows >= 1 && (rows.empty() || !rows.front()->GetIsDuct()))
        return false;
    if (DuctRows < 0 && (cols.empty() || !cols.front()->GetIsDuct()))
        return false;
    // The view must match exactly; the six sizes only within SizeTolerance.
    return GetView() == View && Near(GetWallWidth(), Data.ProjWidth) &&
           Near(GetWallHeight(), Data.ProjHeight) && Near(GetComfortX(), Data.Comfort.P1.X) &&
           Near(GetComfortY(), Data.Comfort.P1.Y) && Near(GetComfortWidth(), Data.ComfortWidth) &&
           Near(GetComfortHeight(), Data.ComfortHeight);
}

void Cls_Wall::AddSectionsAndDevices(int GrillKind, const Cls_SelSetting& Setting,
                                     double DuctHeight, int Cols, int Rows,
                                     const Cls_Product* Product)
{
    const int mounting = Setting.GetMounting();
    // The setting's sign picks the ducts: positive makes every row a duct, negative every column;
    // a mounting without a duct gives 0 and no ducts.
    const int duct = TMounting::IsDuct(mounting) ? Setting.GetDuctRowsOrCols() : 0;
    const bool isSupply = GrillKind == GrillKindSupply;
    TWallData data = GetAllWallData(GrillKind);
    for (int rank = 1; rank <= Rows; ++rank)
        data.Rows.push_back(NewSection(*this, rank, true, duct > 0, DuctHeight, isSupply));
    for (int rank = 1; rank <= Cols; ++rank)
        data.Cols.push_back(NewSection(*this, rank, false, duct < 0, DuctHeight, isSupply));
    // A two-sided duct gets two devices per crossing with the same row and column numbers.
    const int perCrossing = TMounting::IsTwoSideDuct(mounting) ? 2 : 1;
    for (const std::unique_ptr<Cls_Section>& row : data.Rows)
        for (const std::unique_ptr<Cls_Section>& col : data.Cols)
            for (int i = 0; i < perCrossing; ++i) {
                std::unique_ptr<Cls_Device> device = Cls_Device::CreateNew();
                device->SetRowNr(row->GetRank());
                device->SetColNr(col->GetRank());
                device->SetIsDiffuser(isSupply);
                device->SetWall(this);
                device->Insert();
                // Devices are linked to the new section objects directly, so no LookupSections is
                // needed after building.
                device->SetSections(row.get(), col.get());
                device->SetProduct(Product);
                device->SetAirflow(0);
                data.Devices.push_back(std::move(device));
            }
}

void Cls_Wall::UpdateDuctHeight(int GrillKind, double DuctHeight)
{
    TWallData data = GetAllWallData(GrillKind);
    for (TSectionList* list : {&data.Cols, &data.Rows})
        for (const std::unique_ptr<Cls_Section>& section : *list) {
            // Every row and column of the kind gets the height, duct or not, and is written back.
            section->SetDuctHeight(DuctHeight);
            section->Update();
        }
}

void Cls_Wall::SpaceColumns(TSectionList& Cols, bool IsOppositeWall)
{
    const std::size_t count = Cols.size();
    for (std::size_t i = 0; i < count; ++i) {
        // One column is centred on the wall; more spread from ComfortX to ComfortX plus
        // ComfortWidth. Example: ComfortX 0.5, width 3, three columns give 0.5, 2.0, 3.5; on an
        // opposite wall 4 wide they are stored as 3.5, 2.0, 0.5.
        const double x = count == 1 ? GetWallWidth() / 2
                                    : GetComfortX() + static_cast<double>(i) * GetComfortWidth() /
                                                          static_cast<double>(count - 1);
        Cols[i]->SetDistanceFromRefWall(IsOppositeWall ? GetWallWidth() - x : x);
        Cols[i]->Update();
    }
}

void Cls_Wall::CalcSectionPositions(int GrillKind, bool IsOppositeWall)
{
    TWallData data = GetAllWallData(GrillKind);
    const std::size_t count = data.Rows.size();
    for (std::size_t i = 0; i < count; ++i) {
        const double index = static_cast<double>(i);
        double y = 0;
        // On a side wall rows start midway between comfort height and wall height and step by 1:
        // comfort 1.8 and wall 3.0 give 2.4, 3.4 and so on. Elsewhere they spread like the
        // columns, over the comfort zone.
        if (TRoomView::IsSideWall(GetView()))
            y = (GetComfortHeight() + GetWallHeight()) / 2 + index;
        else if (count == 1)
            y = GetWallHeight() / 2;
        else
            y = GetComfortY() + index * GetComfortHeight() / static_cast<double>(count - 1);
        data.Rows[i]->SetDistanceFromRefWall(y);
        data.Rows[i]->Update();
    }
    SpaceColumns(data.Cols, IsOppositeWall);
}

void Cls_Wall::CalcAirDisplacementSections(int GrillKind, bool IsOppositeWall, int DeviceType,
                                           double /*DeviceWidth*/, double DeviceHeight)
{
    constexpr int CornerUnit = 3;
    TWallData data = GetAllWallData(GrillKind);
    if (!data.Rows.empty()) {
        // The single row sits at half the device height and is made immovable, so FindSection
        // never picks it.
        data.Rows.front()->SetDistanceFromRefWall(DeviceHeight / 2);
        data.Rows.front()->SetIsImmovable(true);
        data.Rows.front()->Update();
    }
    // Other device types get the same column spacing as an ordinary layout.
    if (DeviceType != CornerUnit) {
        SpaceColumns(data.Cols, IsOppositeWall);
        return;
    }
    for (std::size_t i = 0; i < data.Cols.size(); ++i) {
        // The first column goes to 0 and every later one to the wall width, all immovable; these
        // positions are not mirrored on an opposite wall.
        data.Cols[i]->SetDistanceFromRefWall(i == 0 ? 0.0 : GetWallWidth());
        data.Cols[i]->SetIsImmovable(true);
        data.Cols[i]->Update();
    }
}

int Cls_Wall::CheckDevicePositions(int GrillKind, const TDeviceInfo& Info) const
{
    const TDeviceList& devices = GetDevices(GrillKind);
    if (devices.empty())
        return 0;
    const Cls_Device& first = *devices.front();
    const Cls_Product* product = first.GetProduct();
    // Products of category 13 with air displacement directions 3 return 0 with no check.
    if (product && product->GetCategory() == 13 && product->GetAirDisplacementDirections() == 3)
        return 0;
    // The first device's rotation sets the half sizes for the whole kind.
    const THalfSizes half = HalfSizes(first, Info);
    // Columns are checked against the wall width first; rows are checked against the height only
    // when the columns pass.
    if (const int msgNr = CheckSections(GetCols(GrillKind), half.X, GetWallWidth()))
        return msgNr;
    return CheckSections(GetRows(GrillKind), half.Y, GetWallHeight());
}

TMoveRange Cls_Wall::GetMoveRange(const Cls_Section& Section, const TDeviceInfo& Info,
                                  double WallLimit) const
{
    const int kind = Section.GetHasDiffusers() ? GrillKindSupply : GrillKindExhaust;
    const std::vector<const Cls_Section*> list =
        ByPosition(Section.GetIsRow() ? GetRows(kind) : GetCols(kind));
    const TDeviceList& devices = GetDevices(kind);
    std::size_t index = 0;
    // Finds Section by ID in position order; when it is missing, index ends at the list size.
    while (index < list.size() && list[index]->GetID() != Section.GetID())
        ++index;
    const bool rotated = !devices.empty() && devices.front()->GetIsRotated();
    // The diameter is used when set; otherwise the device size across the section's axis, which
    // depends on the first device's rotation.
    double size = Info.Diam;
    if (size <= 0) {
        if (Section.GetIsRow())
            size = rotated ? Info.Length : Info.Width;
        else
            size = rotated ? Info.Width : Info.Length;
    }
    TMoveRange range;
    // Lowest is the previous neighbour plus one full device size, else half a size from the edge.
    // Example: neighbours at 1.0 and 2.5, size 0.4 give 1.4 and 2.1; as last section with
    // WallLimit 4, Highest is 3.8.
    range.Lowest = index > 0 && index < list.size()
                       ? list[index - 1]->GetDistanceFromRefWall() + size
                       : size / 2;
    range.Highest = index + 1 < list.size() ? list[index + 1]->GetDistanceFromRefWall() - size
                                            : WallLimit - size / 2;
    const Cls_Product* product = devices.empty() ? nullptr : devices.front()->GetProduct();
    // Set for category 8 products when the size used is the device length, within
    // PositionTolerance.
    range.IsSlotLength =
        product && product->GetCategory() == 8 && std::abs(size - Info.Length) <= PositionTolerance;
    return range;
}
