/*
 * Adds the simulated air jets and a human figure to the 3D room scene. DrawRoom draws the room,
 * loads the jet colours, builds the figure when there is none, and then scales and places it for
 * the setting. AddSimulation finds, for each device, the zone with the longest outline in either
 * plane. AddZones then turns each drawn zone into translucent two-sided veil meshes: radial and
 * linear shells once per device, the other families as one surface placed at every device that
 * shares it, each followed by the wall jets that continue from it. Meshes and shells are
 * remembered so that ClearJetMeshes can take them out before ClearRoom clears the rest.
 */
#include "views/SimProjection3D.h"

#include "catalogue/Product.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/SimSetting.h"
#include "simulation/HumanFigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// The height the figure's parts are sized for; DrawRoom scales the figure by the setting's human
// size divided by this.
constexpr double ReferenceHumanHeight = 1.7;
// Surfaces keep a sample where the outline has moved this far (or its colour changes): the
// speed path steps are much finer than a picture needs.
constexpr double MinSampleStep = 0.05;
constexpr double SamplesPerDiagonal = 200;
// A wall jet starts this much narrower than the surface it leaves, each next one this much
// narrower than the one before.
constexpr double FirstWallJetInset = 0.04;
constexpr double NextWallJetInset = 0.02;
// Source category numbers that ChooseFamily tells apart.
constexpr int CategoryRadialSwirl = 7;
constexpr int CategoryRadialPlate = 9;
constexpr int CategoryInlet = 10;
constexpr int CategoryHighHeight = 11;
constexpr int CategoryMultiDirection = 12;

template <class T, class... TArgs>
T* AddPart(TObject3D& Group, const TMaterial3D& Material, QVector3D Size, QVector3D Position,
           TArgs... Args)
{
    // Args go by value to T's constructor, e.g. subdivision counts, before the material, extent
    // and position are set.
    T* Part = Group.AddChild(std::make_unique<T>(Args...));
    Part->Material = Material;
    Part->Width = Size.x();
    Part->Height = Size.y();
    Part->Depth = Size.z();
    Part->Position = Position;
    return Part;
}

// The extent of Placed across the plane of SimView.
TAxisRange Across(const TPlacedJet& Placed, int SimView)
{
    // Plane 3 is crossed along z, every other plane along x.
    return SimView == 3 ? Placed.Z : Placed.X;
}

} // namespace

T3DSimProjection::T3DSimProjection(TScene3D& Canvas3D) : T3DProjection(Canvas3D)
{
    v_SkinMaterial = TMaterial3D::Lit(0xFFFFDAB9);
    v_ShirtMaterial = TMaterial3D::Lit(0xFF1E90FF);
    v_TrouserMaterial = TMaterial3D::Lit(0xFFA52A2A);
    v_ShoeMaterial = TMaterial3D::Lit(0xFF000000);
}

T3DSimProjection::~T3DSimProjection()
{
    // A qualified call, so this class's clearing, jet meshes included, runs from the destructor.
    T3DSimProjection::ClearRoom();
}

void T3DSimProjection::DrawRoom(Cls_Room& TheRoom, const Cls_SimSetting& TheSimSetting)
{
    T3DProjection::DrawRoom(TheRoom, false);
    const TSimColors Colors = TheSimSetting.LoadColorTable(TheSimSetting.GetForSpeed());
    // Copies the setting's colour table into the jet colour map, which Place indexes at 0..3.
    std::copy(Colors.begin(), Colors.end(), v_JetColorMap.begin());
    // Band 3 colours the jet material, while each vertex carries the colour of its own band.
    v_JetMaterial = TMaterial3D::Lit(v_JetColorMap[3]);
    // The figure is built only when there is none, as on the first call or after ClearRoom; later
    // calls only scale, turn and move it.
    if (!v_Human)
        BuildHuman();

    const int View = TheSimSetting.GetView();
    const double Size = TheSimSetting.GetHumanSize();
    const float Scale = float(Size / ReferenceHumanHeight);
    v_Human->Scale = QVector3D(Scale, Scale, Scale);
    // The figure stays unturned for plane 3 and is turned 90 degrees about y for any other plane.
    v_Human->RotationAngle = QVector3D(0, View == 3 ? 0 : 90, 0);
    // The other plane (1 for 3, 3 otherwise), with the same season and profile, gives the figure
    // its second coordinate when it exists.
    const Cls_SimSetting* Other = TheRoom.FindSimSetting(
        View == 3 ? 1 : 3, TheSimSetting.GetForSummer(), TheSimSetting.GetForSpeed());
    const double OtherPos = Other ? Other->GetHumanPos() : 0;
    // Where the section view and the simulation stand it: held to the comfort zone.
    THumanFigure Figure;
    Figure.SetHeightScale(Size);
    const double HumanPos =
        Figure.PlaceInComfortZone(TheSimSetting.GetHumanPos(), TheRoom.GetProjectionData(View));
    const TRoomPoint At = THumanFigure::GetHuman3DPos(
        View, Size, HumanPos, Other ? &OtherPos : nullptr, TheRoom.GetDepth(), TheRoom.GetWidth());
    const double H = TheRoom.GetHeight();
    // x and z are shifted by half the room's width and depth, so the centre of the room is the
    // scene's origin.
    v_Human->Position = QVector3D(float(At.X - TheRoom.GetWidth() / 2), float((H - At.Y) / 2),
                                  float(At.Z - TheRoom.GetDepth() / 2));
}

void T3DSimProjection::BuildHuman()
{
    // One group under the room holds every part, so scaling, turning and moving the group carries
    // the whole figure; the parts are placed about its origin for the reference height.
    v_Human = v_Room3D->AddChild(std::make_unique<TObject3D>());
    v_Human->Name = QStringLiteral("Human");
    TObject3D& Group = *v_Human;
    const float L = float((ReferenceHumanHeight - 0.6625) / 2);
    const float T = L - 0.70489f;
    const float ArmY = T - 0.01681f;
    // The mirrored parts of both sides, each at Side times its x offset.
    for (const float Side : {-1.0f, 1.0f}) {
        const float LegX = Side * 0.08742f;
        AddPart<TCylinder3D>(Group, v_TrouserMaterial, {0.1648f, 0.6625f, 0.1648f}, {LegX, L, 0});
        AddPart<TCylinder3D>(Group, v_ShoeMaterial, {0.1748f, 0.0824f, 0.1748f},
                             {LegX, L + 0.29506f, 0});
        auto* Toe =
            Group.AddChild(std::make_unique<TMesh3D>(MakeSectorPrismMesh(0.0874, 0.0824, 180)));
        Toe->Material = v_ShoeMaterial;
        Toe->Position = {LegX, L + 0.29506f, -0.08742f};
        Toe->RotationAngle = {0, 180, 0}; // the toe points to the front
        const float ShoulderX = Side * 0.21484f;
        const float ShoulderY = T - 0.31758f;
        auto* Shoulder = AddPart<TCylinder3D>(Group, v_ShirtMaterial, {0.1121f, 0.1221f, 0.1121f},
                                              {ShoulderX, ShoulderY, 0});
        Shoulder->RotationAngle = {0, 0, 90};
        const float JointX = Side * (0.21484f + 0.06104f);
        AddPart<TSphere3D>(Group, v_ShirtMaterial, {0.1121f, 0.1121f, 0.1121f},
                           {JointX, ShoulderY, 0});
        AddPart<TCylinder3D>(Group, v_ShirtMaterial, {0.1121f, 0.6015f, 0.1121f}, {JointX, ArmY, 0},
                             20);
        AddPart<TSphere3D>(Group, v_SkinMaterial, {0.0897f, 0.1097f, 0.0897f},
                           {JointX, ArmY + 0.34560f, 0});
    }
    auto* Hips = AddPart<TCone3D>(Group, v_TrouserMaterial, {0.4297f, 0.1121f, 0.2864f},
                                  {0, L - 0.27522f, 0}, 30);
    // Turned 180 degrees about x, so the cone's apex points down (+y) instead of up.
    Hips->RotationAngle = {180, 0, 0};
    AddPart<TCylinder3D>(Group, v_ShirtMaterial, {0.4297f, 0.7473f, 0.2864f}, {0, T, 0}, 30);
    AddPart<TSphere3D>(Group, v_SkinMaterial, {0.2802f, 0.2802f, 0.2802f}, {0, T - 0.51374f, 0}, 30,
                       20);
}

TAlphaColor T3DSimProjection::SeenOverWhite(TAlphaColor Color)
{
    // Blends each colour channel with white at the jet opacity, giving the colour a veil of that
    // opacity shows over white; e.g. at opacity 0.5 a channel of 0 becomes 128. Alpha is always
    // opaque.
    auto Channel = [&](int Shift) {
        const double Value = (Color >> Shift) & 0xFF;
        return TAlphaColor(std::lround(Value * JetOpacity + 255 * (1 - JetOpacity))) << Shift;
    };
    return 0xFF000000u | Channel(16) | Channel(8) | Channel(0);
}

QString T3DSimProjection::FamilyName(TJetFamily Family)
{
    switch (Family) {
    case TJetFamily::SlotTube:
        return QStringLiteral("SlotTube");
    case TJetFamily::RoundTube:
        return QStringLiteral("RoundTube");
    case TJetFamily::RadialShell:
        return QStringLiteral("RadialShell");
    case TJetFamily::LinearSpread:
        return QStringLiteral("LinearSpread");
    case TJetFamily::Displacement:
        return QStringLiteral("Displacement");
    case TJetFamily::WallJet:
        break;
    }
    // WallJet leaves the switch and is named by this return.
    return QStringLiteral("WallJet");
}

double T3DSimProjection::SampleStep() const
{
    const double Diagonal = std::sqrt(v_Room->GetWidth() * v_Room->GetWidth() +
                                      v_Room->GetDepth() * v_Room->GetDepth() +
                                      v_Room->GetHeight() * v_Room->GetHeight());
    return std::max(MinSampleStep, Diagonal / SamplesPerDiagonal);
}

void T3DSimProjection::AddSimulation(int SimView, const TZoneList& Zones, const TZoneList& SecZones,
                                     int SecSimView)
{
    if (!v_Room || !v_Room3D)
        return;
    // Equal views mean one plane only, so its zones are not counted twice.
    const bool TwoViews = SecSimView != SimView;
    // The longest outline of each device in either plane stands for all its directions.
    std::map<int, const TZone*> LongestOfDevice;
    for (const TZoneList* List : {&Zones, TwoViews ? &SecZones : nullptr}) {
        if (!List)
            continue;
        for (const auto& Zone : *List) {
            // Keyed by device id. A device's first zone fills its empty entry, and a later zone
            // replaces it only when strictly longer.
            const TZone*& Longest = LongestOfDevice[Zone->GetDevice().Id];
            if (!Longest ||
                TJetSurface::OutlineLength(*Zone) > TJetSurface::OutlineLength(*Longest))
                Longest = Zone.get();
        }
    }
    // Zones are added only once the longest outlines of both planes are known, because the shells
    // are built from them.
    AddZones(SimView, Zones, LongestOfDevice);
    if (TwoViews)
        AddZones(SecSimView, SecZones, LongestOfDevice);
}

std::vector<Cls_Device*> T3DSimProjection::SharingDevices(int SimView, int DeviceId,
                                                          int& InstallView) const
{
    // Searches the supply devices of each surface from ceiling to floor for DeviceId; InstallView
    // is set to the surface that holds it. Returns empty when no surface does.
    for (int View = TRoomView::Ceiling; View <= TRoomView::Floor; ++View) {
        const TDeviceList* Devices = v_Room->GetDevices(GrillKindSupply, View);
        if (!Devices)
            continue;
        for (const auto& Device : *Devices)
            if (Device->GetID() == DeviceId) {
                InstallView = View;
                std::vector<Cls_Device*> Similar =
                    v_Room->GetSimilarJetDevices(SimView, *Device, true, InstallView);
                // A device that shares its jet with no other is returned alone, with its depth
                // range set to 0..0.
                if (Similar.empty()) {
                    InstallView = View;
                    Device->SetDepthRange(0, 0);
                    Similar.push_back(Device.get());
                }
                return Similar;
            }
    }
    return {};
}

TJetShare T3DSimProjection::AcrossShare(const Cls_Device& Device, int SimView)
{
    TJetShare Share;
    (SimView == 3 ? Share.Z : Share.X) = Device.GetDepthRange();
    return Share;
}

TJetShare T3DSimProjection::AroundShare(Cls_Device& Device, int SimView) const
{
    TJetShare Share = AcrossShare(Device, SimView);
    // Along the plane the device shares the room with the devices of its line across the
    // other plane (surfaces around a device stand on the ceiling, whose rows run along x).
    int InstallView = 0;
    const TDeviceRefList Line =
        v_Room->GetSimilarJetDevices(SimView == 3 ? 1 : 3, Device, false, InstallView);
    // With no line in the other plane only the across extent is set.
    if (Line.empty())
        return Share;
    // The line's widths are computed across the room's width for plane 3 and across its depth
    // otherwise, before the device's own width range is read.
    if (SimView == 3)
        Cls_Device::CalcWidthIsCols(Line, v_Room->GetWidth());
    else
        Cls_Device::CalcWidthIsRows(Line, v_Room->GetDepth());
    (SimView == 3 ? Share.X : Share.Z) = Device.GetWidthRange();
    return Share;
}

T3DSimProjection::TJetFamily T3DSimProjection::ChooseFamily(const TZone& Zone,
                                                            const Cls_Product* Product)
{
    const TJetSource& Source = Zone.GetSource();
    const TDeviceInfo& Info = Source.Info;
    const int Category = Source.Category;
    // Checked in order: displacement devices with directions, then ceiling devices by flow and
    // category, then slot tubes; round tubes take the rest. E.g. a ceiling source of category 10
    // that is not perpendicular gives LinearSpread, while a perpendicular one falls through to
    // SlotTube because it is on the ceiling.
    if (Category == CategoryDisplacement && Product && Product->GetAirDisplacementDirections() > 0)
        return TJetFamily::Displacement;
    if (Info.Mounting == TMounting::Ceiling) {
        if (Zone.GetFlow() == TJetFlow::Perpendicular) {
            if (Category == CategoryHighHeight)
                return TJetFamily::RadialShell;
        } else if (Category == CategoryRadialSwirl || Category == CategoryRadialPlate ||
                   (Category == CategoryMultiDirection && Product &&
                    Product->GetSimDirections() == 6)) {
            return TJetFamily::RadialShell;
        } else if (Category == CategoryInlet) {
            return TJetFamily::LinearSpread;
        }
    }
    if (Category == CategoryDisplacement || TMounting::IsDuct(Info.Mounting) || Info.Diam <= 0 ||
        Info.Mounting == TMounting::Ceiling)
        return TJetFamily::SlotTube;
    return TJetFamily::RoundTube;
}

TJetSurface T3DSimProjection::BuildSurface(TJetFamily Family, const TZone& Zone,
                                           const Cls_Product* Product, const Cls_Device& Device,
                                           int InstallView) const
{
    const TDeviceInfo& Info = Zone.GetSource().Info;
    const bool Rotated = Zone.GetDevice().Sim.Rotated;
    // Rotated swaps the device's length and width, so Along is the side the slot runs along.
    const double Along = Rotated ? Info.Width : Info.Length;
    const double Across = Rotated ? Info.Length : Info.Width;
    const double Step = SampleStep();
    switch (Family) {
    case TJetFamily::Displacement: {
        const int Directions = Product->GetAirDisplacementDirections();
        // One direction sweeps 360 degrees, two sweep 180, any other count 90.
        const double Sweep = Directions == 1 ? 360 : Directions == 2 ? 180 : 90;
        const TRoomPoint At = Device.Get3D();
        const double W = v_Room->GetWidth();
        const double D = v_Room->GetDepth();
        // Facing into the room from the nearest wall, or along the corner's diagonal.
        double Facing = 0;
        if (Directions == 3) {
            // Three directions face the room's centre along a diagonal; e.g. a device in the half
            // nearer both x = 0 and z = 0 gives atan2(1, 1), 45 degrees.
            Facing = std::atan2(D / 2 - At.Z >= 0 ? 1.0 : -1.0, W / 2 - At.X >= 0 ? 1.0 : -1.0) *
                     180 / std::numbers::pi;
        } else {
            const double Walls[] = {At.X, W - At.X, At.Z, D - At.Z};
            const double Facings[] = {0, 180, 90, 270};
            // The nearest wall picks the facing: x = 0 gives 0, x = W 180, z = 0 90, z = D 270; on
            // a tie the first wall in that order wins.
            Facing =
                Facings[std::min_element(std::begin(Walls), std::end(Walls)) - std::begin(Walls)];
        }
        // The sweep is centred on the facing; e.g. two directions facing 90 run from 0 to 180.
        return TJetSurface::Revolved(Zone, Facing - Sweep / 2, Sweep, Info.Diam / 2, Step);
    }
    case TJetFamily::RadialShell:
        // A radial shell goes all the way round.
        return TJetSurface::Revolved(Zone, 0, 360, 0, Step);
    case TJetFamily::LinearSpread:
        return TJetSurface::LinearSpread(Zone, Step);
    case TJetFamily::RoundTube: {
        // A jet along a wall or the ceiling is squeezed on its near side: its far side
        // stands for both.
        const bool OnWall =
            InstallView >= TRoomView::LeftWall && InstallView <= TRoomView::BackWall;
        return TJetSurface::RoundTube(Zone, OnWall || Zone.GetIsVReattached() != 0,
                                      v_Room->GetHeight(), Step);
    }
    case TJetFamily::SlotTube:
    case TJetFamily::WallJet:
        break;
    }
    // The slot and wall-jet families end here. A ceiling device with a diameter that is not a
    // displacement device gets a slot as long as that diameter. Otherwise a ceiling slot uses
    // Along and any other uses Along less Across, never below 0; e.g. 1.0 and 0.2 give 0.8.
    if (Info.Diam > 0 && Info.Mounting == TMounting::Ceiling &&
        Zone.GetSource().Category != CategoryDisplacement)
        return TJetSurface::SlotTube(Zone, Info.Diam, Step);
    return TJetSurface::SlotTube(
        Zone, Info.Mounting == TMounting::Ceiling ? Along : std::max(0.0, Along - Across), Step);
}

void T3DSimProjection::AddZones(int SimView, const TZoneList& Zones,
                                const std::map<int, const TZone*>& LongestOfDevice)
{
    for (const auto& Zone : Zones) {
        // A zone whose contours draw nothing is skipped together with its wall jets.
        if (!TJetSurface::IsDrawn(Zone->GetContours()))
            continue;
        const int DeviceId = Zone->GetDevice().Id;
        int InstallView = 0;
        const std::vector<Cls_Device*> Devices = SharingDevices(SimView, DeviceId, InstallView);
        if (Devices.empty())
            continue;
        // A device without its own product uses the room's supply product; ChooseFamily treats a
        // null product as one without directions.
        const Cls_Product* Product = Devices.front()->GetProduct()
                                         ? Devices.front()->GetProduct()
                                         : v_Room->FindProduct(GrillKindSupply);
        const TJetFamily Family = ChooseFamily(*Zone, Product);
        if (Family == TJetFamily::RadialShell || Family == TJetFamily::LinearSpread) {
            // The shells are built from the device's longest zone, not from this one, so both
            // planes show the same shell.
            AddShells(SimView, Family, *LongestOfDevice.at(DeviceId), Devices);
            // A wall jet leaves the shell as wide as the shell is where the jet meets the wall.
            const double Axis = Zone->GetOrigin().X;
            for (const Cls_Device* Device : Devices) {
                const TDeviceShell& Shell = v_DeviceShells.at(Device->GetID());
                const TRoomPoint At = Device->Get3D();
                AddSecondaryZones(SimView, *Zone, *Device, [&](const TZone& First) {
                    const TZonePoints& Line = First.GetCenterLine();
                    // Measured along x from the zone's origin; an empty centre line counts as
                    // distance 0, where the shell is widest.
                    const double Distance = Line.empty() ? 0 : std::abs(Line.front().X - Axis);
                    return Shell.AcrossAt(SimView, SimView == 3 ? At.Z : At.X, Distance);
                });
            }
            continue;
        }
        // One surface is built for the first device and placed at every device that shares it,
        // each with its own across share.
        const TJetSurface Surface =
            BuildSurface(Family, *Zone, Product, *Devices.front(), InstallView);
        for (const Cls_Device* Device : Devices) {
            const TPlacedJet Placed = Place(Surface, SimView, Device->Get3D(),
                                            AcrossShare(*Device, SimView), Family, Device->GetID());
            AddSecondaryZones(SimView, *Zone, *Device,
                              [&](const TZone&) { return Across(Placed, SimView); });
        }
    }
}

void T3DSimProjection::AddShells(int SimView, TJetFamily Family, const TZone& Longest,
                                 const std::vector<Cls_Device*>& Devices)
{
    // Built on the first device that has no shell yet, so a group whose shells all exist builds
    // none.
    std::optional<TJetSurface> Surface;
    for (Cls_Device* Device : Devices) {
        // A device that already has a shell, e.g. from the other plane, keeps it.
        if (v_DeviceShells.count(Device->GetID()))
            continue;
        if (!Surface)
            Surface = BuildSurface(Family, Longest, nullptr, *Device, TRoomView::Ceiling);
        const TPlacedJet Placed = Place(*Surface, SimView, Device->Get3D(),
                                        AroundShare(*Device, SimView), Family, Device->GetID());
        double Radius = 0;
        // The shell's reach from its axis: the largest |x| + |z| for a linear spread, the largest
        // radius otherwise.
        for (const QVector3D& Point : Surface->Points)
            Radius = std::max(Radius, Family == TJetFamily::LinearSpread
                                          ? double(std::abs(Point.x()) + std::abs(Point.z()))
                                          : std::hypot(Point.x(), Point.z()));
        v_DeviceShells[Device->GetID()] = {Placed.X, Placed.Z, Radius,
                                           Family == TJetFamily::LinearSpread};
    }
}

TAxisRange T3DSimProjection::TDeviceShell::AcrossAt(int SimView, double Middle,
                                                    double Distance) const
{
    // e.g. Radius 1 and Distance 0.6 give a half-width of 0.8 for a round shell and 0.4 for a
    // square one; past the radius the half-width is 0 and the range is empty.
    const double Half = Square ? std::max(0.0, Radius - Distance)
                               : std::sqrt(std::max(0.0, Radius * Radius - Distance * Distance));
    const TAxisRange& Reach = SimView == 3 ? Z : X;
    const double Start = std::clamp(Middle - Half, Reach.Start, Reach.End);
    // The end is clamped from Start, so the range never runs backwards.
    return {Start, std::clamp(Middle + Half, Start, Reach.End)};
}

void T3DSimProjection::AddSecondaryZones(int SimView, const TZone& Primary,
                                         const Cls_Device& Device,
                                         const std::function<TAxisRange(const TZone&)>& StartAcross)
{
    const double Step = SampleStep();
    const TJetShare Share = AcrossShare(Device, SimView);
    for (const TZoneList* List : {&Primary.GetSecZone1(), &Primary.GetSecZone2()}) {
        if (List->empty())
            continue;
        // Each chain starts as wide as StartAcross says for its first zone, less
        // FirstWallJetInset, and each next jet is as wide as the one placed before it, less
        // NextWallJetInset; e.g. a 1.0 m start gives 0.96, then 0.94 if that jet is placed 0.96
        // wide.
        const TAxisRange Parent = StartAcross(*List->front());
        double Width = Parent.End - Parent.Start - FirstWallJetInset;
        double Middle = (Parent.Start + Parent.End) / 2;
        for (size_t Index = 0; Index < List->size(); ++Index) {
            const TZone& Zone = *(*List)[Index];
            // A skipped zone leaves Width and Middle unchanged, so the next drawn jet follows the
            // last drawn one.
            if (!TJetSurface::IsDrawn(Zone.GetContours()))
                continue;
            // Only the last of two or more jets is marked last; a jet alone in its chain never is.
            const bool Last = List->size() > 1 && Index + 1 == List->size();
            // A wall jet goes on where the surface before it was cut to.
            TRoomPoint At = Device.Get3D();
            (SimView == 3 ? At.Z : At.X) = Middle;
            const TPlacedJet Placed =
                Place(TJetSurface::SecondaryTube(Zone, Width, Last, Step), SimView, At, Share,
                      TJetFamily::WallJet, Device.GetID());
            const TAxisRange Reach = Across(Placed, SimView);
            Width = Reach.End - Reach.Start - NextWallJetInset;
            Middle = (Reach.Start + Reach.End) / 2;
        }
    }
}

TPlacedJet T3DSimProjection::Place(const TJetSurface& Surface, int SimView, const TRoomPoint& At,
                                   const TJetShare& Share, TJetFamily Family, int DeviceId)
{
    const double W = v_Room->GetWidth();
    const double H = v_Room->GetHeight();
    const double D = v_Room->GetDepth();
    // The placement is returned even for a surface with no triangles, so wall jets can follow it.
    TPlacedJet Placed = PlaceJetSurface(Surface, SimView, At, Share, W, H, D);
    if (Surface.Triangles.empty())
        return Placed;
    TMeshData Mesh;
    Mesh.Triangles = Surface.Triangles;
    Mesh.Vertices.reserve(Placed.Points.size());
    Mesh.VertexColors.reserve(Placed.Points.size());
    for (size_t Index = 0; Index < Placed.Points.size(); ++Index) {
        Mesh.Vertices.push_back(ToScene(Placed.Points[Index], W, H, D));
        // Bands outside 0..3 are held to the nearest end of the colour map.
        Mesh.VertexColors.push_back(v_JetColorMap[std::clamp(Surface.Bands[Index], 0, 3)]);
    }
    auto* Jet = v_Room3D->AddChild(std::make_unique<TMesh3D>(std::move(Mesh)));
    Jet->Material = v_JetMaterial;
    Jet->TwoSided = true;
    Jet->Veil = true;
    Jet->Opacity = float(JetOpacity);
    Jet->Tag = DeviceId;
    Jet->Name = FamilyName(Family);
    // Remembered so that ClearJetMeshes can remove the mesh; the room group owns it.
    v_JetMeshes.push_back(Jet);
    return Placed;
}

void T3DSimProjection::ClearJetMeshes()
{
    // Without the room group only the lists are cleared; the pointer RemoveChild returns is
    // dropped, which deletes each mesh.
    if (v_Room3D)
        for (TMesh3D* Jet : v_JetMeshes)
            v_Room3D->RemoveChild(Jet);
    v_JetMeshes.clear();
    v_DeviceShells.clear();
}

void T3DSimProjection::ClearRoom()
{
    // Jets are removed first because ClearJetMeshes needs v_Room3D; v_Human is nulled so that the
    // next DrawRoom builds a new figure.
    ClearJetMeshes();
    T3DProjection::ClearRoom();
    v_Human = nullptr;
}
