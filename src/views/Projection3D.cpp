/*
 * Builds and updates the 3D scene of a room in a TScene3D. The constructor hangs a camera, with a
 * light as its child, under the scene root. DrawRoom creates the room's wireframe box once and
 * places the comfort zone, dimensions, ducts and device shapes under it. Shapes are kept across
 * calls: each is tagged with its device's ID and listed in v_3DDevices or v_3DDucts, where Reuse
 * finds it again and replaces it only when its type must change. The camera distance is set once
 * by DrawRoom and then changed by MoveCamera or FitCamera; rotating and fitting do nothing until
 * DrawRoom has made the box.
 */
#include "views/Projection3D.h"

#include "catalogue/Product.h"
#include "foundation/Units.h"
#include "room/Device.h"
#include "room/Room.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Products of this category are drawn by MakeDisplacementUnit instead of MakeDeviceShape.
constexpr int DisplacementCategory = 13;
// The number of segments around every cylinder made for a duct, disc or column.
constexpr int DeviceSubdivisions = 35;
// The thickness of plates and discs, in the room's units.
constexpr float DeviceThickness = 0.05f;

// A shape of the room box; the box owns it.
template <class T, class... TArgs> T* AddShape(TObject3D& Parent, TArgs&&... Args)
{
    return Parent.AddChild(std::make_unique<T>(std::forward<TArgs>(Args)...));
}

} // namespace

T3DProjection::T3DProjection(TScene3D& Canvas3D) : v_Canvas(Canvas3D)
{
    // The scene root holds the camera, and the destructor removes it again; DrawRoom and FitCamera
    // replace this starting position.
    v_Camera = v_Canvas.GetRoot().AddChild(std::make_unique<TCamera3D>());
    v_Camera->Position = QVector3D(0, 0, -2);
    // The camera's distance frames the room in a wide picture; a narrower one keeps it whole.
    v_Camera->NarrowestAspect = 1.5f;
    v_Canvas.Camera = v_Camera;
    auto Light = std::make_unique<TLight3D>();
    Light->SpotExponent = 4;
    Light->SpotCutOff = 200;
    Light->RotationAngle = QVector3D(0, 60, 0);
    Light->Position = QVector3D(0, 0, -10);
    v_Camera->AddChild(std::move(Light));

    // The diffuser material also emits its own colour, so it shows its colour even where the light
    // is weak.
    v_ComfortMaterial = TMaterial3D::Lit(0xFFADD8E6);
    v_DuctMaterial = TMaterial3D::Lit(0xFFA6A6A6);
    v_DiffuserMaterial = TMaterial3D::Lit(0xFF0060FF);
    v_DiffuserMaterial.Emissive = 0xFF0060FF;
    v_ExhaustMaterial = TMaterial3D::Lit(0xFF008000);
    v_DimMaterial = TMaterial3D::Plain(0xFFC0C0C0);
}

T3DProjection::~T3DProjection()
{
    // The room box goes first. The camera is detached from the canvas only when it is still the
    // canvas's camera, so a camera set elsewhere is left in place.
    ClearRoom();
    if (v_Canvas.Camera == v_Camera)
        v_Canvas.Camera = nullptr;
    v_Canvas.GetRoot().RemoveChild(v_Camera);
}

QVector3D T3DProjection::ToScene(const TRoomPoint& Point, double Width, double Height, double Depth)
{
    // The room's origin is a corner, with Y measured up from the floor; the scene is centred on
    // the box, with y pointing down. With W = 4, H = 3 and D = 5, the room point (1, 0, 2) becomes
    // (-1, 1.5, -0.5).
    return QVector3D(float(Point.X - Width / 2), float(Height / 2 - Point.Y),
                     float(Point.Z - Depth / 2));
}

void T3DProjection::DrawRoom(Cls_Room& TheRoom, bool IsPositioningView)
{
    v_Room = &TheRoom;
    const double W = TheRoom.GetWidth();
    const double H = TheRoom.GetHeight();
    const double D = TheRoom.GetDepth();
    if (!v_CameraZIsSet) {
        // This is set once, so later camera moves survive redraws. With W = 4, H = 3 and D = 5:
        // max(2.5 + 4.5, 2.5 + 3) = 7, so the camera starts at z = -7.
        v_NewCamDist = -std::max(D / 2 + 1.5 * H, D / 2 + 0.75 * W);
        v_CameraZIsSet = true;
    }
    if (!v_Room3D) {
        auto Box = std::make_unique<TWireframeBox3D>();
        Box->Color = 0xFFC0C0C0;
        v_Room3D = v_Canvas.GetRoot().AddChild(std::move(Box));
        v_Room3D->Width = float(W);
        v_Room3D->Height = float(H);
        v_Room3D->Depth = float(D);
        // The comfort zone is made only together with the box, so it exists only when the first
        // DrawRoom was a positioning view.
        if (IsPositioningView)
            CreateComfortZone();
    } else if (v_Room3D->Width != float(W) || v_Room3D->Height != float(H) ||
               v_Room3D->Depth != float(D)) {
        v_Room3D->Width = float(W);
        v_Room3D->Height = float(H);
        v_Room3D->Depth = float(D);
    }
    // Applies any distance that MoveCamera recorded since the last draw.
    v_Camera->Position.setZ(float(v_NewCamDist));

    if (IsPositioningView) {
        // Each dimension group stands 0.05 outside the box, with its line along the group's x
        // axis; the rotations turn that axis upright for the height and along z for the depth.
        PlaceDimension(v_DimWidth, W, QVector3D(0, float(H / 2 + 0.05), float(-D / 2)), {});
        PlaceDimension(v_DimHeight, H, QVector3D(float(W / 2 + 0.05), 0, float(D / 2)),
                       QVector3D(0, 0, 270));
        PlaceDimension(v_DimDepth, D, QVector3D(float(W / 2 + 0.05), float(H / 2), 0),
                       QVector3D(0, 270, 0));
    }

    // PlaceDevices reads the devices' 3D points, so those points must be computed first.
    TheRoom.CalcDevice3DPositions();
    PlaceDevices(GrillKindSupply, v_DiffuserMaterial);
    if (TheRoom.GetSupplyAndExhaust())
        PlaceDevices(GrillKindExhaust, v_ExhaustMaterial);
}

void T3DProjection::CreateComfortZone()
{
    const double W = v_Room->GetWidth();
    const double H = v_Room->GetHeight();
    const double D = v_Room->GetDepth();
    const double Left = v_Room->GetComfortDistanceLeft();
    const double Right = v_Room->GetComfortDistanceRight();
    const double Front = v_Room->GetComfortDistanceFront();
    const double Back = v_Room->GetComfortDistanceBack();
    const double Comfort = v_Room->GetComfortHeight();
    v_ComfortZone = AddShape<TBox3D>(*v_Room3D);
    v_ComfortZone->Name = QStringLiteral("Comfort");
    v_ComfortZone->Material = v_ComfortMaterial;
    v_ComfortZone->Opacity = 0.75f;
    v_ComfortZone->Width = float(W - Left - Right);
    v_ComfortZone->Depth = float(D - Front - Back);
    v_ComfortZone->Height = float(Comfort);
    // The zone is centred between the margins and stands on the floor at y = H / 2. With W = 4,
    // Left = 1 and Right = 0.5, it is 2.5 wide at x = 0.25, spanning -1 to 1.5; with H = 3 and
    // Comfort 1.8, its centre is at y = 0.6.
    v_ComfortZone->Position =
        QVector3D(float((Left - Right) / 2), float((H - Comfort) / 2), float((Front - Back) / 2));
}

void T3DProjection::PlaceDimension(TRepDimension& Dimension, double Length,
                                   const QVector3D& Position, const QVector3D& Rotation)
{
    // The parts are made once per dimension; later calls only move and resize them.
    if (!Dimension.Group) {
        Dimension.Group = v_Room3D->AddChild(std::make_unique<TObject3D>());
        Dimension.TheLine = AddShape<TBox3D>(*Dimension.Group);
        Dimension.LeftArrow = AddShape<TCone3D>(*Dimension.Group);
        Dimension.RightArrow = AddShape<TCone3D>(*Dimension.Group);
        Dimension.DimText = AddShape<TTextLayer3D>(*Dimension.Group);
        for (TShape3D* Shape : {static_cast<TShape3D*>(Dimension.TheLine),
                                static_cast<TShape3D*>(Dimension.LeftArrow),
                                static_cast<TShape3D*>(Dimension.RightArrow)})
            Shape->Material = v_DimMaterial;
        // A cone's axis is y, so these opposite turns about z lay the two arrows along the line,
        // pointing opposite ways.
        Dimension.LeftArrow->RotationAngle = QVector3D(0, 0, 270);
        Dimension.RightArrow->RotationAngle = QVector3D(0, 0, 90);
        Dimension.DimText->Color = 0xFFC0C0C0;
    }
    Dimension.Group->Position = Position;
    Dimension.Group->RotationAngle = Rotation;
    Dimension.TheLine->Width = float(Length);
    Dimension.TheLine->Height = 0.01f;
    Dimension.TheLine->Depth = 0.01f;
    for (TCone3D* Arrow : {Dimension.LeftArrow, Dimension.RightArrow}) {
        Arrow->Width = Arrow->Height = Arrow->Depth = 0.1f;
    }
    // The arrows are 0.1 long, so centring them 0.05 inside each end puts their outer ends on the
    // line's ends.
    Dimension.LeftArrow->Position = QVector3D(float(-Length / 2 + 0.05), 0, 0);
    Dimension.RightArrow->Position = QVector3D(float(Length / 2 - 0.05), 0, 0);
    Dimension.DimText->Height = 0.2f;
    // The text is half a unit narrower than the line but at least 0.1 wide, so a 0.4 line still
    // gets 0.1.
    Dimension.DimText->Width = float(std::max(0.1, Length - 0.5));
    Dimension.DimText->Position = QVector3D(0, 0.1f, 0);
    Dimension.DimText->Text = TLength::Unit().DimValueAsUnitString(Length);
}

void T3DProjection::PlaceDevices(int GrillKind, const TMaterial3D& Material)
{
    // Without a product for this kind, none of its devices is drawn.
    const Cls_Product* Product = v_Room->FindProduct(GrillKind);
    if (!Product)
        return;
    const TDeviceInfo Info = v_Room->GetDeviceInfo(GrillKind);
    for (int View = TRoomView::Ceiling; View <= TRoomView::Floor; ++View) {
        const TDeviceList* Devices = v_Room->GetDevices(GrillKind, View);
        if (!Devices)
            continue;
        for (const auto& Device : *Devices) {
            // Both makers always return a shape, reused or new; the material is set here so that a
            // reused shape takes it too.
            TShape3D* Shape = Product->GetCategory() == DisplacementCategory
                                  ? MakeDisplacementUnit(*Device, *Product, Info, View)
                                  : MakeDeviceShape(*Device, *Product, Info, View);
            Shape->Material = Material;
        }
    }
}

template <class T> T* T3DProjection::Reuse(std::vector<TShape3D*>& Shapes, int DeviceId)
{
    const auto Found = std::find_if(Shapes.begin(), Shapes.end(),
                                    [DeviceId](TShape3D* Shape) { return Shape->Tag == DeviceId; });
    if (Found != Shapes.end()) {
        // When the shape has the same type, the caller only resizes and moves it. When none is
        // found, or the one found is removed below, the caller gets null and makes a new shape.
        if (T* Same = dynamic_cast<T*>(*Found))
            return Same;
        // The device changed its kind of shape: a new one replaces it.
        v_Room3D->RemoveChild(*Found);
        Shapes.erase(Found);
    }
    return nullptr;
}

TShape3D* T3DProjection::PlaceDuct(Cls_Device& Device, const TDeviceInfo& Info)
{
    const TDuctData Duct = Device.GetDuctData();
    // When the device has no duct, no duct shape is made or moved.
    if (!Duct.Found)
        return nullptr;
    // A new cylinder is added only when none with this ID is found, so a device has at most one
    // duct shape.
    auto* Cylinder = Reuse<TCylinder3D>(v_3DDucts, Device.GetID());
    if (!Cylinder) {
        Cylinder = AddShape<TCylinder3D>(*v_Room3D, DeviceSubdivisions);
        Cylinder->Tag = Device.GetID();
        v_3DDucts.push_back(Cylinder);
    }
    const double W = v_Room->GetWidth();
    const double H = v_Room->GetHeight();
    const double D = v_Room->GetDepth();
    const TRoomPoint Point = Device.GetDuct3D();
    Cylinder->Material = v_DuctMaterial;
    // Width and depth are the diameter; Height is the length along the cylinder's own axis.
    Cylinder->Width = Cylinder->Depth = float(2 * Info.DuctRadius);
    // Ducts in columns run the whole depth at the device's x, turned 90° about x; other ducts run
    // the whole width at the device's z, turned about z. Both are centred along their run and hang
    // DuctHeight above the floor.
    if (Duct.DuctInCols) {
        Cylinder->Height = float(D);
        Cylinder->Position = QVector3D(float(Point.X - W / 2), float(H / 2 - Duct.DuctHeight), 0);
        Cylinder->RotationAngle = QVector3D(90, 0, 0);
    } else {
        Cylinder->Height = float(W);
        Cylinder->Position = QVector3D(0, float(H / 2 - Duct.DuctHeight), float(Point.Z - D / 2));
        Cylinder->RotationAngle = QVector3D(0, 0, 90);
    }
    return Cylinder;
}

TShape3D* T3DProjection::MakeDeviceShape(Cls_Device& Device, const Cls_Product&,
                                         const TDeviceInfo& Info, int View)
{
    const TDuctData Duct = Device.GetDuctData();
    // The duct is placed first, and its shape is kept in v_3DDucts, apart from the device's own
    // shape.
    PlaceDuct(Device, Info);
    const bool OnCeilingOrFloor = View == TRoomView::Ceiling || View == TRoomView::Floor;
    const bool OnSideWall = View == TRoomView::LeftWall || View == TRoomView::RightWall;
    TShape3D* Shape = nullptr;
    // A non-zero width marks a rectangular plate; without one, the device is a disc of diameter
    // Diam.
    if (Info.Width != 0) {
        auto* Plate = Reuse<TBox3D>(v_3DDevices, Device.GetID());
        if (!Plate)
            Plate = AddShape<TBox3D>(*v_Room3D);
        // Width and Length swap when the duct runs in columns or the device is rotated.
        const bool Across = (Duct.Found && Duct.DuctInCols) || Device.GetIsRotated();
        Plate->Width = float(Across ? Info.Width : Info.Length);
        Plate->Height = float(Across ? Info.Length : Info.Width);
        Plate->Depth = DeviceThickness;
        // A box's thin side is its depth (z). A 90° turn about x lays it flat on the ceiling or
        // floor, a turn about y puts it on a side wall, and the front and back walls need no turn.
        Plate->RotationAngle = OnCeilingOrFloor ? QVector3D(90, 0, 0)
                               : OnSideWall     ? QVector3D(0, 90, 0)
                                                : QVector3D();
        Shape = Plate;
    } else {
        auto* Disc = Reuse<TCylinder3D>(v_3DDevices, Device.GetID());
        if (!Disc)
            Disc = AddShape<TCylinder3D>(*v_Room3D, DeviceSubdivisions);
        Disc->Width = Disc->Depth = float(Info.Diam);
        Disc->Height = DeviceThickness;
        const bool OnFrontOrBack = View == TRoomView::FrontWall || View == TRoomView::BackWall;
        // A cylinder's thin side is its height (y), so a disc lies flat on the ceiling or floor
        // without a turn.
        Disc->RotationAngle = OnFrontOrBack ? QVector3D(90, 0, 0)
                              : OnSideWall  ? QVector3D(0, 0, 90)
                                            : QVector3D();
        Shape = Disc;
    }
    // A reused shape already carries the device's ID and is already listed, so only a new shape is
    // tagged and added.
    if (Shape->Tag != Device.GetID()) {
        Shape->Tag = Device.GetID();
        v_3DDevices.push_back(Shape);
    }
    Shape->Position =
        ToScene(Device.Get3D(), v_Room->GetWidth(), v_Room->GetHeight(), v_Room->GetDepth());
    return Shape;
}

TShape3D* T3DProjection::MakeDisplacementUnit(Cls_Device& Device, const Cls_Product& Product,
                                              const TDeviceInfo& Info, int View)
{
    // One direction gives a column, two a half cylinder, three a quarter cylinder, and any other
    // count a box.
    const int Directions = Product.GetAirDisplacementDirections();
    TShape3D* Shape = nullptr;
    // This is how far the shape's centre is moved away from the wall; for a column it is half the
    // diameter.
    double HalfDepth = Info.Diam / 2;
    if (Directions == 1) {
        auto* Column = Reuse<TCylinder3D>(v_3DDevices, Device.GetID());
        if (!Column)
            Column = AddShape<TCylinder3D>(*v_Room3D, DeviceSubdivisions);
        Column->Width = Column->Depth = float(Info.Diam);
        Column->Height = float(Info.Length);
        Shape = Column;
    } else if (Directions == 2 || Directions == 3) {
        // Half a cylinder against a wall, or a quarter filling a corner.
        auto* Unit = Reuse<TMesh3D>(v_3DDevices, Device.GetID());
        // The half cylinder keeps Diam as its width across, while the quarter fills a Diam by Diam
        // corner.
        const double Radius = Directions == 2 ? Info.Diam / 2 : Info.Diam;
        if (!Unit)
            Unit = AddShape<TMesh3D>(*v_Room3D);
        // The mesh is rebuilt on every call, including for a reused shape, so a changed size
        // shows.
        Unit->GetData() = MakeSectorPrismMesh(Radius, Info.Length, Directions == 2 ? 180 : 90);
        // This is half the prism's bounding depth: the half has radius Diam / 2, so Diam / 4; the
        // quarter has radius Diam, so Diam / 2.
        HalfDepth = Directions == 2 ? Info.Diam / 4 : Info.Diam / 2;
        Shape = Unit;
    } else {
        auto* Box = Reuse<TBox3D>(v_3DDevices, Device.GetID());
        if (!Box)
            Box = AddShape<TBox3D>(*v_Room3D);
        // Rotated units swap length and width; Diam is the box's depth, measured out from the
        // wall.
        Box->Width = float(Device.GetIsRotated() ? Info.Width : Info.Length);
        Box->Height = float(Device.GetIsRotated() ? Info.Length : Info.Width);
        Box->Depth = float(Info.Diam);
        Shape = Box;
    }
    if (Shape->Tag != Device.GetID()) {
        Shape->Tag = Device.GetID();
        v_3DDevices.push_back(Shape);
    }
    const QVector3D Point =
        ToScene(Device.Get3D(), v_Room->GetWidth(), v_Room->GetHeight(), v_Room->GetDepth());
    const TUnitPlacement Placement =
        DisplacementPlacement(View, Directions, Device.Get3D(), Point, HalfDepth);
    // Only the turn about y is set, and it replaces any earlier rotation.
    Shape->RotationAngle = QVector3D(0, float(Placement.Angle), 0);
    Shape->Position = Point + Placement.Offset;
    return Shape;
}

TUnitPlacement T3DProjection::DisplacementPlacement(int View, int Directions,
                                                    const TRoomPoint& RoomPoint,
                                                    const QVector3D& ScenePoint, double HalfDepth)
{
    // The offsets move the centre HalfDepth into the room, and the angle turns the shape about y
    // so that it faces out from its wall.
    const float d = float(HalfDepth);
    // Units with a direction count other than three stand against a single wall, chosen by the
    // view.
    if (Directions != 3) {
        switch (View) {
        case TRoomView::LeftWall:
            return {90, QVector3D(d, 0, 0)};
        case TRoomView::RightWall:
            return {270, QVector3D(-d, 0, 0)};
        case TRoomView::BackWall:
            return {180, QVector3D(0, 0, -d)};
        default:
            return {0, QVector3D(0, 0, d)};
        }
    }
    // Quarter units stand in a corner: the view names the wall, and the sign of the scene point
    // picks the end of that wall. For example, in the default branch with x > 0, the unit turns
    // 270° and moves by (-d, 0, d).
    switch (View) {
    case TRoomView::LeftWall:
        // On the left wall, only a room point exactly at X = 0 and Z = 0 takes the other corner.
        if (RoomPoint.X == 0 && RoomPoint.Z == 0)
            return {0, QVector3D(d, 0, d)};
        return {90, QVector3D(d, 0, -d)};
    case TRoomView::RightWall:
        if (ScenePoint.z() > 0)
            return {180, QVector3D(-d, 0, -d)};
        return {270, QVector3D(-d, 0, d)};
    case TRoomView::BackWall:
        if (ScenePoint.x() > 0)
            return {180, QVector3D(-d, 0, -d)};
        return {90, QVector3D(d, 0, -d)};
    default:
        if (ScenePoint.x() > 0)
            return {270, QVector3D(-d, 0, d)};
        return {0, QVector3D(d, 0, d)};
    }
}

TShape3D* T3DProjection::FindDeviceShape(int DeviceId) const
{
    // A linear search that returns the first shape with the ID, or null when there is none.
    for (TShape3D* Shape : v_3DDevices)
        if (Shape->Tag == DeviceId)
            return Shape;
    return nullptr;
}

TShape3D* T3DProjection::FindDuctShape(int DeviceId) const
{
    for (TShape3D* Shape : v_3DDucts)
        if (Shape->Tag == DeviceId)
            return Shape;
    return nullptr;
}

void T3DProjection::RotateX(double TheAngle)
{
    // Without a room box this does nothing; each rotate call sets one angle and keeps the other
    // two.
    if (v_Room3D)
        v_Room3D->RotationAngle.setX(float(TheAngle));
}

void T3DProjection::RotateY(double TheAngle)
{
    if (v_Room3D)
        v_Room3D->RotationAngle.setY(float(TheAngle));
}

void T3DProjection::RotateZ(double TheAngle)
{
    if (v_Room3D)
        v_Room3D->RotationAngle.setZ(float(TheAngle));
}

void T3DProjection::SetAllRotations(double AngleZ, double AngleY, double AngleX)
{
    RotateZ(AngleZ);
    RotateY(AngleY);
    RotateX(AngleX);
}

void T3DProjection::MoveCamera(double Incr)
{
    // The new distance is measured from where the camera is now, not from a pending distance: at z
    // = -7, two calls with 1 both give -6. Nothing moves until MoveCameraNow or the next DrawRoom.
    if (v_CameraZIsSet)
        v_NewCamDist = v_Camera->Position.z() + Incr;
}

void T3DProjection::MoveCameraNow(double Incr)
{
    MoveCamera(Incr);
    if (v_CameraZIsSet)
        v_Camera->Position.setZ(float(v_NewCamDist));
}

void T3DProjection::FitCamera(double Aspect, double MarginX, double MarginY)
{
    // !(Aspect > 0) also rejects NaN.
    if (!v_Room3D || !v_CameraZIsSet || !(Aspect > 0))
        return;
    // What the camera sees up and across from its axis, per metre ahead: a picture narrower
    // than the camera's narrowest shape sees as much across as one of that shape.
    const double Narrowest = v_Camera->NarrowestAspect;
    // AngleOfView is taken as the vertical angle in degrees: 45 gives Up ≈ 0.414, and at an aspect
    // of 1 with NarrowestAspect 1.5, Up grows to ≈ 0.621.
    double Up = std::tan(double(v_Camera->AngleOfView) / 2 * std::numbers::pi / 180);
    if (Narrowest > 0 && Aspect < Narrowest)
        Up *= Narrowest / Aspect;
    const double Across = Up * Aspect;
    // The corners are taken with the box's turns applied, so a rotated room is framed as it is
    // seen; bits 0, 1 and 2 of Corner choose the sign of x, y and z.
    const QMatrix4x4 Box = v_Room3D->GetAbsoluteMatrix();
    const float X = v_Room3D->Width / 2, Y = v_Room3D->Height / 2, Z = v_Room3D->Depth / 2;
    std::array<QVector3D, 8> Corners;
    for (int Corner = 0; Corner < 8; ++Corner)
        Corners[Corner] =
            Box.map(QVector3D(Corner & 1 ? X : -X, Corner & 2 ? Y : -Y, Corner & 4 ? Z : -Z));
    // The camera's distance for a camera moved across by Shift: the nearest from which every
    // corner is seen within the margins.
    auto Distance = [&](QPointF Shift) {
        double Nearest = 0;
        // The camera sits at z = -distance, so a corner is At.z + distance ahead of it, and the
        // corner's offset divided by that must stay within the view's tangent shrunk by both
        // margins. A margin of 0.1 keeps 80% of the half-width.
        for (const QVector3D& At : Corners)
            Nearest = std::max(
                {Nearest, std::abs(At.x() - Shift.x()) / (Across * (1 - 2 * MarginX)) - At.z(),
                 std::abs(At.y() - Shift.y()) / (Up * (1 - 2 * MarginY)) - At.z()});
        return Nearest;
    };
    // The turned box is seen off the axis: the camera moves across until the box stands in
    // the middle of the picture, a few steps being close enough.
    QPointF Shift;
    for (int Step = 0; Step < 4; ++Step) {
        // Each step projects the corners from the current distance and shift, then moves the
        // camera by the middle of their spread times their mean depth.
        const double Away = Distance(Shift);
        double Left = 0, Right = 0, Top = 0, Bottom = 0, Depth = 0;
        for (size_t Index = 0; Index < Corners.size(); ++Index) {
            const QVector3D& At = Corners[Index];
            const double Ahead = At.z() + Away;
            const double U = (At.x() - Shift.x()) / Ahead;
            const double V = (At.y() - Shift.y()) / Ahead;
            Left = Index ? std::min(Left, U) : U;
            Right = Index ? std::max(Right, U) : U;
            Top = Index ? std::min(Top, V) : V;
            Bottom = Index ? std::max(Bottom, V) : V;
            Depth += Ahead / Corners.size();
        }
        Shift += QPointF((Left + Right) / 2, (Top + Bottom) / 2) * Depth;
    }
    // The final distance is computed with the final shift, and the camera is also moved across by
    // that shift.
    v_NewCamDist = -Distance(Shift);
    v_Camera->Position = QVector3D(float(Shift.x()), float(Shift.y()), float(v_NewCamDist));
}

void T3DProjection::ClearRoom()
{
    if (v_Room3D)
        v_Canvas.GetRoot().RemoveChild(v_Room3D);
    // The pointers are cleared after their shapes left with the box, so the next DrawRoom builds
    // everything again; the camera distance is kept.
    v_Room3D = nullptr;
    v_ComfortZone = nullptr;
    v_3DDevices.clear();
    v_3DDucts.clear();
    v_DimWidth = {};
    v_DimHeight = {};
    v_DimDepth = {};
}
