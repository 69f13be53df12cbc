#pragma once

#include "room/RoomTypes.h"
#include "views/Scene3D.h"

#include <QVector3D>

#include <vector>

class Cls_Device;
class Cls_Product;
class Cls_Room;
struct TRoomPoint;

// Where a displacement unit stands: turned about y by Angle degrees and moved off its wall
// (or into its corner) by Offset, from the device's scene point.
struct TUnitPlacement
{
    double Angle = 0;
    QVector3D Offset;
};

// The room as a 3D scene: a wireframe box for the walls, in the positioning view a
// translucent comfort zone and three dimension lines, the supply and exhaust devices on their
// walls and the supply ducts. The scene is borrowed; the camera, the light and the room box
// are added to it and taken out again by the destructor. Shapes are found again by their
// device's record id, so drawing the same room again moves them instead of adding new ones.
class T3DProjection
{
public:
    explicit T3DProjection(TScene3D& Canvas3D);
    virtual ~T3DProjection();
    T3DProjection(const T3DProjection&) = delete;
    T3DProjection& operator=(const T3DProjection&) = delete;

    void DrawRoom(Cls_Room& TheRoom, bool IsPositioningView);
    // Turns the room box about one axis, degrees; nothing before the first drawing.
    void RotateX(double TheAngle);
    void RotateY(double TheAngle);
    void RotateZ(double TheAngle);
    void SetAllRotations(double AngleZ, double AngleY, double AngleX);
    // Moves the camera along its axis at the next drawing (+ away from the room's front).
    void MoveCamera(double Incr);
    // The same at once, for a view that is not drawn again; nothing before the first drawing.
    void MoveCameraNow(double Incr);
    // Moves the camera along its axis until the room box, turned as it is, fills a picture of
    // Aspect (width / height) but for MarginX of its width at each side and MarginY of its
    // height at the top and at the bottom; nothing before the first drawing.
    void FitCamera(double Aspect, double MarginX, double MarginY);
    // Forgets the room's objects; the camera stays.
    virtual void ClearRoom();

    const TCamera3D& GetCamera() const { return *v_Camera; }
    TObject3D* GetRoomBox() const { return v_Room3D; }
    TShape3D* FindDeviceShape(int DeviceId) const;
    TShape3D* FindDuctShape(int DeviceId) const;

    // A room point (from the left wall, above the floor, from the front wall) in the scene,
    // whose origin is the room's centre and whose y runs down.
    static QVector3D ToScene(const TRoomPoint& Point, double Width, double Height, double Depth);
    // How a displacement unit of HalfDepth on the wall of View is turned and moved off it;
    // units of three directions go into the corner nearest to them.
    static TUnitPlacement DisplacementPlacement(int View, int Directions,
                                                const TRoomPoint& RoomPoint,
                                                const QVector3D& ScenePoint, double HalfDepth);

protected:
    Cls_Room* v_Room = nullptr;
    TScene3D& v_Canvas;
    TObject3D* v_Room3D = nullptr; // the scene's, while the room is shown

private:
    struct TRepDimension
    {
        TObject3D* Group = nullptr;
        TBox3D* TheLine = nullptr;
        TCone3D* LeftArrow = nullptr;
        TCone3D* RightArrow = nullptr;
        TTextLayer3D* DimText = nullptr;
    };

    void CreateComfortZone();
    void PlaceDimension(TRepDimension& Dimension, double Length, const QVector3D& Position,
                        const QVector3D& Rotation);
    void PlaceDevices(int GrillKind, const TMaterial3D& Material);
    TShape3D* PlaceDuct(Cls_Device& Device, const TDeviceInfo& Info);
    TShape3D* MakeDeviceShape(Cls_Device& Device, const Cls_Product& Product,
                              const TDeviceInfo& Info, int View);
    TShape3D* MakeDisplacementUnit(Cls_Device& Device, const Cls_Product& Product,
                                   const TDeviceInfo& Info, int View);
    template <class T> T* Reuse(std::vector<TShape3D*>& Shapes, int DeviceId);

    TCamera3D* v_Camera = nullptr; // the scene's
    bool v_CameraZIsSet = false;
    double v_NewCamDist = 0;
    TBox3D* v_ComfortZone = nullptr;
    std::vector<TShape3D*> v_3DDevices;
    std::vector<TShape3D*> v_3DDucts;
    TRepDimension v_DimWidth;
    TRepDimension v_DimHeight;
    TRepDimension v_DimDepth;
    TMaterial3D v_ComfortMaterial;
    TMaterial3D v_DuctMaterial;
    TMaterial3D v_DiffuserMaterial;
    TMaterial3D v_ExhaustMaterial;
    TMaterial3D v_DimMaterial;
};
