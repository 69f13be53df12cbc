// The sound the room's devices make at a point.
#include "room/Room.h"

#include "catalogue/Product.h"

namespace {

// Appends one source per device, pairing its 3D position with its sound direction, so devices from
// several walls build up one list.
void AddSources(std::vector<TSoundSource>& Sources, const TDeviceList& Devices)
{
    for (const std::unique_ptr<Cls_Device>& device : Devices)
        Sources.push_back({device->Get3D(), device->GetSoundDirection()});
}

} // namespace

double Cls_Room::GetSoundLevel(const TRoomPoint& Point, double UnitAirflow)
{
    const double width = GetWidth();
    const double depth = GetDepth();
    const double height = GetHeight();
    // A negative acoustic data value means no room type is set yet. A default type is picked from
    // the room's size, the acoustic type is reset to 0 and the room is saved, all before the
    // absorption is computed from them.
    if (GetAcousticData() < 0) {
        SetAcousticData(TAcoustic::GetDefaultRoomType(width, depth, height));
        SetAcousticType(0);
        Update();
    }
    const double absorption =
        TAcoustic::MeanAbsorption(width, depth, height, GetAcousticType(), GetAcousticData());
    const double reverberant = TAcoustic::ReverberantTerm(width, depth, height, absorption);
    // The wall slots must be loaded before WallsOfKind can list their devices.
    EnsureWalls();
    double sum = 0;
    const Cls_SelSetting& supply = FindSelSetting(GrillKindSupply);
    // Supply adds to the sum only when its setting has a product. Its power comes from the
    // product, Ak and the given airflow.
    if (const Cls_Product* product = supply.GetProduct()) {
        std::vector<TSoundSource> sources;
        for (const Cls_Wall* wall : WallsOfKind(GrillKindSupply))
            AddSources(sources, wall->GetDevices(GrillKindSupply));
        const double power = TAcoustic::CalcSupplySoundPower(*product, supply.GetAk(), UnitAirflow);
        sum = TAcoustic::CalcSoundLevelSum(sum, reverberant, sources, power, Point);
    }
    // Exhaust counts only when the room has both supply and exhaust, and its power is the
    // setting's unit dB(A). Both passes feed one running sum, and GetSoundLevel turns that sum
    // into the level.
    if (GetSupplyAndExhaust()) {
        std::vector<TSoundSource> sources;
        for (const Cls_Wall* wall : WallsOfKind(GrillKindExhaust))
            AddSources(sources, wall->GetDevices(GrillKindExhaust));
        const double power = FindSelSetting(GrillKindExhaust).GetUnitDBA();
        sum = TAcoustic::CalcSoundLevelSum(sum, reverberant, sources, power, Point);
    }
    return TAcoustic::GetSoundLevel(sum);
}

// Takes height, depth, width and passes them on as width, depth, height.
double Cls_Room::GetReverberationTime(double TheHeight, double TheDepth, double TheWidth) const
{
    return TAcoustic::RoomReverberation(TheWidth, TheDepth, TheHeight, GetAcousticType(),
                                        GetAcousticData());
}
