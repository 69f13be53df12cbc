#include "views/SimProjection3D.h"

#include "catalogue/Product.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/SimSetting.h"
#include "simulation/HumanFigure.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace {

constexpr double ReferenceHumanHeight = 1.7;
// The half-angle at which a jet running along a surface spreads sideways.
constexpr double WallJetSpread = 0.10471975511965978; // 6 degrees
constexpr int RingSteps = 36;
// Surfaces keep a sample where the outline has moved this far (or its colour changes): the
// speed path steps are much finer than a picture needs.
constexpr double MinSampleStep = 0.05;
constexpr double SamplesPerDiagonal = 200;
constexpr int CategoryRadialSwirl = 7;
constexpr int CategoryRadialPlate = 9;
constexpr int CategoryPerpendicular = 11;
constexpr int CategoryMultiDirection = 12;

double Distance(const TZonePoint& A, const TZonePoint& B)
{
    return std::hypot(A.X - B.X, A.Y - B.Y);
}

double Radians(double Degrees)
{
    return Degrees * std::numbers::pi / 180;
}

// The quad (A, B, C, D) as two triangles.
void AddQuad(std::vector<std::array<uint32_t, 3>>& Triangles, uint32_t A, uint32_t B, uint32_t C,
             uint32_t D)
{
    Triangles.push_back({A, B, C});
    Triangles.push_back({A, C, D});
}

template <class T, class... TArgs>
T* AddPart(TObject3D& Group, const TMaterial3D& Material, QVector3D Size, QVector3D Position,
           TArgs... Args)
{
    T* Part = Group.AddChild(std::make_unique<T>(Args...));
    Part->Material = Material;
    Part->Width = Size.x();
    Part->Height = Size.y();
    Part->Depth = Size.z();
    Part->Position = Position;
    return Part;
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
    T3DSimProjection::ClearRoom();
}

int T3DSimProjection::OutermostContour(const TContourTable& Contours)
{
    for (int Index = int(Contours.size()) - 1; Index >= 0; --Index)
        if (Contours[Index].Velocity > 0)
            return Index;
    return -1;
}

bool T3DSimProjection::IsDrawn(const TContourTable& Contours)
{
    for (const TContour& Contour : Contours)
        if (Contour.Velocity > 0)
            return Contour.Points[0].size() >= 2 && Contour.Points[1].size() >= 2;
    return false;
}

std::vector<int> T3DSimProjection::SampleBands(const TContourTable& Contours, int Outermost,
                                               int Samples)
{
    std::vector<int> Bands(std::max(0, Samples), 0);
    for (int Sample = 0; Sample < Samples; ++Sample)
        for (int Index = 0; Index <= Outermost; ++Index) {
            const int Last =
                int(std::max(Contours[Index].Points[0].size(), Contours[Index].Points[1].size())) -
                1;
            if (Last >= Sample) {
                Bands[Sample] = Index;
                break;
            }
        }
    return Bands;
}

std::vector<int> T3DSimProjection::KeptSamples(const TZonePoints& Side0, const TZonePoints& Side1,
                                               const std::vector<int>& Bands, double MinStep)
{
    std::vector<int> Kept;
    const int Samples = int(Bands.size());
    for (int Sample = 0; Sample < Samples; ++Sample) {
        const bool Edge = Sample == 0 || Sample + 1 == Samples;
        if (!Edge && Bands[Sample] == Bands[Kept.back()] &&
            Distance(Side0[Sample], Side0[Kept.back()]) < MinStep &&
            Distance(Side1[Sample], Side1[Kept.back()]) < MinStep)
            continue;
        Kept.push_back(Sample);
    }
    return Kept;
}

double T3DSimProjection::SampleStep() const
{
    const double Diagonal = std::sqrt(v_Room->GetWidth() * v_Room->GetWidth() +
                                      v_Room->GetDepth() * v_Room->GetDepth() +
                                      v_Room->GetHeight() * v_Room->GetHeight());
    return std::max(MinSampleStep, Diagonal / SamplesPerDiagonal);
}

double T3DSimProjection::SecondaryWidth(double Travelled, double StartWidth)
{
    return 2 * Travelled * std::sin(WallJetSpread) + StartWidth;
}

void T3DSimProjection::DrawRoom(Cls_Room& TheRoom, const Cls_SimSetting& TheSimSetting)
{
    T3DProjection::DrawRoom(TheRoom, false);
    const TSimColors Colors = TheSimSetting.LoadColorTable(TheSimSetting.GetForSpeed());
    std::copy(Colors.begin(), Colors.end(), v_JetColorMap.begin());
    v_JetMaterial = TMaterial3D::Lit(v_JetColorMap[3]);
    if (!v_Human)
        BuildHuman();

    const int View = TheSimSetting.GetView();
    const double Size = TheSimSetting.GetHumanSize();
    const float Scale = float(Size / ReferenceHumanHeight);
    v_Human->Scale = QVector3D(Scale, Scale, Scale);
    v_Human->RotationAngle = QVector3D(0, View == 3 ? 0 : 90, 0);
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
    v_Human->Position = QVector3D(float(At.X - TheRoom.GetWidth() / 2), float((H - At.Y) / 2),
                                  float(At.Z - TheRoom.GetDepth() / 2));
}

void T3DSimProjection::BuildHuman()
{
    v_Human = v_Room3D->AddChild(std::make_unique<TObject3D>());
    v_Human->Name = QStringLiteral("Human");
    TObject3D& Group = *v_Human;
    const float L = float((ReferenceHumanHeight - 0.6625) / 2);
    const float T = L - 0.70489f;
    const float ArmY = T - 0.01681f;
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
    Hips->RotationAngle = {180, 0, 0};
    AddPart<TCylinder3D>(Group, v_ShirtMaterial, {0.4297f, 0.7473f, 0.2864f}, {0, T, 0}, 30);
    AddPart<TSphere3D>(Group, v_SkinMaterial, {0.2802f, 0.2802f, 0.2802f}, {0, T - 0.51374f, 0}, 30,
                       20);
}

void T3DSimProjection::AddSimulation(int SimView, const TZoneList& Zones, const TZoneList& SecZones,
                                     int SecSimView)
{
    if (!v_Room || !v_Room3D)
        return;
    AddZones(SimView, Zones);
    if (SecSimView != SimView)
        AddZones(SecSimView, SecZones);
}

std::vector<Cls_Device*> T3DSimProjection::SharingDevices(int SimView, int DeviceId) const
{
    for (int View = TRoomView::Ceiling; View <= TRoomView::Floor; ++View) {
        const TDeviceList* Devices = v_Room->GetDevices(GrillKindSupply, View);
        if (!Devices)
            continue;
        for (const auto& Device : *Devices)
            if (Device->GetID() == DeviceId) {
                int InstallView = 0;
                std::vector<Cls_Device*> Similar =
                    v_Room->GetSimilarJetDevices(SimView, *Device, true, InstallView);
                if (Similar.empty())
                    Similar.push_back(Device.get());
                return Similar;
            }
    }
    return {};
}

void T3DSimProjection::AddZones(int SimView, const TZoneList& Zones)
{
    std::set<int> ShownRadial; // devices whose radial shell is already shown
    for (const auto& Zone : Zones) {
        if (!IsDrawn(Zone->GetContours()))
            continue;
        const TJetSource& Source = Zone->GetSource();
        const TDeviceInfo& Info = Source.Info;
        const int DeviceId = Zone->GetDevice().Id;
        const std::vector<Cls_Device*> Devices = SharingDevices(SimView, DeviceId);
        if (Devices.empty())
            continue;
        const Cls_Product* Product = Devices.front()->GetProduct()
                                         ? Devices.front()->GetProduct()
                                         : v_Room->FindProduct(GrillKindSupply);
        const int Category = Source.Category;
        const bool Rotated = Zone->GetDevice().Sim.Rotated;
        const double Along = Rotated ? Info.Width : Info.Length;
        const double Across = Rotated ? Info.Length : Info.Width;

        TPlaneSurface Surface;
        const bool Radial =
            Info.Mounting == TMounting::Ceiling &&
            (Category == CategoryRadialSwirl || Category == CategoryRadialPlate ||
             (Category == CategoryMultiDirection && Product && Product->GetSimDirections() == 6) ||
             (Category == CategoryPerpendicular && Zone->GetFlow() == TJetFlow::Perpendicular));
        if (Category == CategoryDisplacement && Product &&
            Product->GetAirDisplacementDirections() > 0) {
            const int Directions = Product->GetAirDisplacementDirections();
            const double Sweep = Directions == 1 ? 360 : Directions == 2 ? 180 : 90;
            const TRoomPoint At = Devices.front()->Get3D();
            const double W = v_Room->GetWidth();
            const double D = v_Room->GetDepth();
            // Facing into the room from the nearest wall, or along the corner's diagonal.
            double Facing = 0;
            if (Directions == 3) {
                Facing =
                    std::atan2(D / 2 - At.Z >= 0 ? 1.0 : -1.0, W / 2 - At.X >= 0 ? 1.0 : -1.0) *
                    180 / std::numbers::pi;
            } else {
                const double Walls[] = {At.X, W - At.X, At.Z, D - At.Z};
                const double Facings[] = {0, 180, 90, 270};
                Facing = Facings[std::min_element(std::begin(Walls), std::end(Walls)) -
                                 std::begin(Walls)];
            }
            Surface = Revolved(*Zone, Facing - Sweep / 2, Sweep, Info.Diam / 2);
        } else if (Radial) {
            if (!ShownRadial.insert(DeviceId).second)
                continue;
            // The device's longest jet outline stands for all its directions.
            const TZone* Longest = Zone.get();
            for (const auto& Other : Zones) {
                const int OtherOuter = OutermostContour(Other->GetContours());
                const int LongestOuter = OutermostContour(Longest->GetContours());
                if (Other->GetDevice().Id == DeviceId && IsDrawn(Other->GetContours()) &&
                    Other->GetContours()[OtherOuter].Points[0].size() >
                        Longest->GetContours()[LongestOuter].Points[0].size())
                    Longest = Other.get();
            }
            Surface = Revolved(*Longest, 0, 360, 0);
        } else if (Category == CategoryDisplacement || TMounting::IsDuct(Info.Mounting) ||
                   Info.Diam <= 0) {
            Surface = SlotTube(
                *Zone, Info.Mounting == TMounting::Ceiling ? Along : std::max(0.0, Along - Across));
        } else if (Info.Mounting != TMounting::Ceiling) {
            Surface = RoundTube(*Zone);
        } else {
            Surface = SlotTube(*Zone, Info.Diam);
        }

        double Depth = 0;
        if (Surface.AroundDevice) {
            for (const QVector3D& Point : Surface.Points)
                Depth = std::max(Depth, 2.0 * std::hypot(Point.x(), Point.z()));
        } else {
            float Low = 0, High = 0;
            for (const QVector3D& Point : Surface.Points) {
                Low = std::min(Low, Point.z());
                High = std::max(High, Point.z());
            }
            Depth = High - Low;
        }
        for (const Cls_Device* Device : Devices)
            Place(Surface, SimView, *Device);
        AddSecondaryZones(SimView, *Zone, Depth, Devices);
    }
}

void T3DSimProjection::AddSecondaryZones(int SimView, const TZone& Primary, double ParentDepth,
                                         const std::vector<Cls_Device*>& Devices)
{
    for (const TZoneList* List : {&Primary.GetSecZone1(), &Primary.GetSecZone2()}) {
        double StartWidth = ParentDepth - 0.04;
        for (size_t Index = 0; Index < List->size(); ++Index) {
            const TZone& Zone = *(*List)[Index];
            if (!IsDrawn(Zone.GetContours()))
                continue;
            const bool Last = List->size() > 1 && Index + 1 == List->size();
            const TPlaneSurface Surface = SlotTube(Zone, 0, std::max(0.0, StartWidth), Last);
            float Low = 0, High = 0;
            for (const QVector3D& Point : Surface.Points) {
                Low = std::min(Low, Point.z());
                High = std::max(High, Point.z());
            }
            for (const Cls_Device* Device : Devices)
                Place(Surface, SimView, *Device);
            StartWidth = (High - Low) - 0.02;
        }
    }
}

T3DSimProjection::TPlaneSurface T3DSimProjection::SlotTube(const TZone& Zone, double ExtraWidth,
                                                           double GrowFrom, bool LastInList) const
{
    TPlaneSurface Surface;
    const TContourTable& Contours = Zone.GetContours();
    const int Outer = OutermostContour(Contours);
    const TZonePoints& Side0 = Contours[Outer].Points[0];
    const TZonePoints& Side1 = Contours[Outer].Points[1];
    const int Samples = int(std::min(Side0.size(), Side1.size()));
    std::vector<int> Bands = SampleBands(Contours, Outer, Samples);
    if (LastInList)
        std::fill(Bands.begin(), Bands.end(), Outer);
    const TZonePoints& Center = Zone.GetCenterLine();
    // Path length along the centre line at each sample.
    std::vector<double> Travelled(std::max(0, Samples), 0.0);
    for (int Sample = 1; Sample < Samples && !Center.empty(); ++Sample) {
        const size_t Here = std::min<size_t>(Sample, Center.size() - 1);
        const size_t Before = std::min<size_t>(Sample - 1, Center.size() - 1);
        Travelled[Sample] = Travelled[Sample - 1] + Distance(Center[Here], Center[Before]);
    }
    const std::vector<int> Kept = KeptSamples(Side0, Side1, Bands, SampleStep());
    for (size_t K = 0; K < Kept.size(); ++K) {
        const int Sample = Kept[K];
        const TZonePoint& P = Side0[Sample];
        const TZonePoint& Q = Side1[Sample];
        const double Width = GrowFrom >= 0 ? SecondaryWidth(Travelled[Sample], GrowFrom)
                                           : Distance(P, Q) + ExtraWidth;
        const float Half = float(Width / 2);
        for (const auto& [Point, A] :
             {std::pair{P, -Half}, std::pair{P, Half}, std::pair{Q, Half}, std::pair{Q, -Half}}) {
            Surface.Points.emplace_back(float(Point.X), float(Point.Y), A);
            Surface.Bands.push_back(Bands[Sample]);
        }
        if (K > 0) {
            const uint32_t Ring = uint32_t(4 * K);
            const uint32_t Prior = Ring - 4;
            for (uint32_t Corner = 0; Corner < 4; ++Corner)
                AddQuad(Surface.Triangles, Prior + Corner, Prior + (Corner + 1) % 4,
                        Ring + (Corner + 1) % 4, Ring + Corner);
        }
    }
    if (Samples > 0 && !Center.empty()) {
        const uint32_t Tip = uint32_t(Surface.Points.size());
        Surface.Points.emplace_back(float(Center.back().X), float(Center.back().Y), 0);
        Surface.Bands.push_back(Bands.back());
        const uint32_t Ring = Tip - 4;
        for (uint32_t Corner = 0; Corner < 4; ++Corner)
            Surface.Triangles.push_back({Ring + Corner, Ring + (Corner + 1) % 4, Tip});
    }
    return Surface;
}

T3DSimProjection::TPlaneSurface T3DSimProjection::RoundTube(const TZone& Zone) const
{
    TPlaneSurface Surface;
    const TContourTable& Contours = Zone.GetContours();
    const int Outer = OutermostContour(Contours);
    const TZonePoints& Side0 = Contours[Outer].Points[0];
    const TZonePoints& Center = Zone.GetCenterLine();
    const int Samples = int(std::min(Side0.size(), Contours[Outer].Points[1].size()));
    if (Center.size() < 2 || Samples < 1)
        return Surface;
    const std::vector<int> Bands = SampleBands(Contours, Outer, Samples);
    const double Ceiling = v_Room->GetHeight();
    const std::vector<int> Kept =
        KeptSamples(Side0, Contours[Outer].Points[1], Bands, SampleStep());
    for (size_t K = 0; K < Kept.size(); ++K) {
        const int Sample = Kept[K];
        const size_t Here = std::min<size_t>(Sample, Center.size() - 1);
        const size_t Next = Here + 1 < Center.size() ? Here + 1 : Here;
        const size_t From = Next == Here ? Here - 1 : Here;
        const TZonePoint& C = Center[Here];
        double Tu = Center[Next].X - Center[From].X;
        double Tv = Center[Next].Y - Center[From].Y;
        const double Length = std::hypot(Tu, Tv);
        if (Length > 0) {
            Tu /= Length;
            Tv /= Length;
        } else {
            Tu = 1;
            Tv = 0;
        }
        const double Radius = Distance(C, Side0[Sample]);
        for (int Step = 0; Step < RingSteps; ++Step) {
            const double Angle = Radians(10.0 * Step);
            const double U = C.X - Tv * Radius * std::cos(Angle);
            const double V = std::min(Ceiling, C.Y + Tu * Radius * std::cos(Angle));
            Surface.Points.emplace_back(float(U), float(V), float(Radius * std::sin(Angle)));
            Surface.Bands.push_back(Bands[Sample]);
        }
        if (K > 0) {
            const uint32_t Ring = uint32_t(RingSteps * K);
            const uint32_t Prior = Ring - RingSteps;
            for (uint32_t Step = 0; Step < RingSteps; ++Step)
                AddQuad(Surface.Triangles, Prior + Step, Prior + (Step + 1) % RingSteps,
                        Ring + (Step + 1) % RingSteps, Ring + Step);
        }
    }
    const uint32_t Tip = uint32_t(Surface.Points.size());
    Surface.Points.emplace_back(float(Center.back().X), float(Center.back().Y), 0);
    Surface.Bands.push_back(Bands.back());
    const uint32_t Ring = Tip - RingSteps;
    for (uint32_t Step = 0; Step < RingSteps; ++Step)
        Surface.Triangles.push_back({Ring + Step, Ring + (Step + 1) % RingSteps, Tip});
    return Surface;
}

T3DSimProjection::TPlaneSurface T3DSimProjection::Revolved(const TZone& Zone, double StartAngle,
                                                           double Sweep, double InnerRadius) const
{
    TPlaneSurface Surface;
    Surface.AroundDevice = true;
    const TContourTable& Contours = Zone.GetContours();
    const int Outer = OutermostContour(Contours);
    const int Samples =
        int(std::min(Contours[Outer].Points[0].size(), Contours[Outer].Points[1].size()));
    const std::vector<int> Bands = SampleBands(Contours, Outer, Samples);
    const int Steps = std::max(1, int(std::lround(Sweep / 10)));
    const uint32_t Columns = uint32_t(Steps + 1);
    const double Axis = Zone.GetOrigin().X;
    // Two shells, one per outline side; ring (Side, Sample) starts at Index(Side, Sample, 0).
    const std::vector<int> Kept =
        KeptSamples(Contours[Outer].Points[0], Contours[Outer].Points[1], Bands, SampleStep());
    const int Rings = int(Kept.size());
    const auto Index = [Rings, Columns](int Side, int Ring, int Step) {
        return uint32_t((Side * Rings + Ring) * Columns + Step);
    };
    for (int Side = 0; Side < 2; ++Side)
        for (const int Sample : Kept) {
            const TZonePoint& P = Contours[Outer].Points[Side][Sample];
            const double Radius = InnerRadius + std::abs(P.X - Axis);
            for (int Step = 0; Step <= Steps; ++Step) {
                const double Angle = Radians(StartAngle + Sweep * Step / Steps);
                Surface.Points.emplace_back(float(Radius * std::cos(Angle)), float(P.Y),
                                            float(Radius * std::sin(Angle)));
                Surface.Bands.push_back(Bands[Sample]);
            }
        }
    for (int Side = 0; Side < 2; ++Side)
        for (int Ring = 1; Ring < Rings; ++Ring)
            for (int Step = 0; Step < Steps; ++Step)
                AddQuad(Surface.Triangles, Index(Side, Ring - 1, Step),
                        Index(Side, Ring - 1, Step + 1), Index(Side, Ring, Step + 1),
                        Index(Side, Ring, Step));
    if (Rings > 0)
        for (int Step = 0; Step < Steps; ++Step)
            AddQuad(Surface.Triangles, Index(0, Rings - 1, Step), Index(0, Rings - 1, Step + 1),
                    Index(1, Rings - 1, Step + 1), Index(1, Rings - 1, Step));
    // An open sector is closed by its two side faces.
    if (Sweep < 360)
        for (const int Step : {0, Steps})
            for (int Ring = 1; Ring < Rings; ++Ring)
                AddQuad(Surface.Triangles, Index(0, Ring - 1, Step), Index(0, Ring, Step),
                        Index(1, Ring, Step), Index(1, Ring - 1, Step));
    return Surface;
}

void T3DSimProjection::Place(const TPlaneSurface& Surface, int SimView, const Cls_Device& Device)
{
    if (Surface.Triangles.empty())
        return;
    const double W = v_Room->GetWidth();
    const double H = v_Room->GetHeight();
    const double D = v_Room->GetDepth();
    const TRoomPoint At = Device.Get3D();
    // The device's share of the room across the plane, within the walls.
    const double AcrossSize = SimView == 3 ? D : W;
    const TAxisRange Share = Device.GetDepthRange();
    const double Low = Share.End > Share.Start ? std::max(0.0, Share.Start) : 0;
    const double High = Share.End > Share.Start ? std::min(AcrossSize, Share.End) : AcrossSize;

    TMeshData Mesh;
    Mesh.Triangles = Surface.Triangles;
    Mesh.Vertices.reserve(Surface.Points.size());
    Mesh.VertexColors.reserve(Surface.Points.size());
    for (size_t Index = 0; Index < Surface.Points.size(); ++Index) {
        const QVector3D& Point = Surface.Points[Index];
        TRoomPoint Room;
        if (Surface.AroundDevice) {
            Room = {At.X + Point.x(), Point.y(), At.Z + Point.z()};
            if (SimView == 3)
                Room.Z = std::clamp(Room.Z, Low, High);
            else
                Room.X = std::clamp(Room.X, Low, High);
        } else if (SimView == 3) {
            Room = {Point.x(), Point.y(), std::clamp(At.Z + Point.z(), Low, High)};
        } else {
            Room = {std::clamp(At.X + Point.z(), Low, High), Point.y(), Point.x()};
        }
        Room.X = std::clamp(Room.X, 0.0, W);
        Room.Y = std::clamp(Room.Y, 0.0, H);
        Room.Z = std::clamp(Room.Z, 0.0, D);
        Mesh.Vertices.push_back(ToScene(Room, W, H, D));
        Mesh.VertexColors.push_back(v_JetColorMap[std::clamp(Surface.Bands[Index], 0, 3)]);
    }
    auto* Jet = v_Room3D->AddChild(std::make_unique<TMesh3D>(std::move(Mesh)));
    Jet->Material = v_JetMaterial;
    Jet->TwoSided = true;
    Jet->Tag = Device.GetID();
    v_JetMeshes.push_back(Jet);
}

void T3DSimProjection::ClearJetMeshes()
{
    if (v_Room3D)
        for (TMesh3D* Jet : v_JetMeshes)
            v_Room3D->RemoveChild(Jet);
    v_JetMeshes.clear();
}

void T3DSimProjection::ClearRoom()
{
    ClearJetMeshes();
    T3DProjection::ClearRoom();
    v_Human = nullptr;
}
