#pragma once

#include "simulation/SimZone.h"
#include "views/JetSurface.h"
#include "views/Projection3D.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

class Cls_SimSetting;

// The room view with the result of a simulation: each jet traced in a section plane becomes a
// surface in the room, as wide as its outermost contour and coloured band by band with the
// contour colours, copied to every device that shares the jet; a human figure stands where
// the setting puts it. The surfaces and the figure belong to the view; zones stay the
// caller's.
class T3DSimProjection : public T3DProjection
{
public:
    // The kinds of jet surfaces; each surface is named after its kind and tagged with the
    // record id of its device.
    enum class TJetFamily
    {
        SlotTube,
        RoundTube,
        RadialShell,
        LinearSpread,
        Displacement,
        WallJet
    };

    // The jets are one veil of this opacity: the room and the person always show through.
    static constexpr double JetOpacity = 0.6;
    // A jet's colour as it looks against a white background.
    static TAlphaColor SeenOverWhite(TAlphaColor Color);

    explicit T3DSimProjection(TScene3D& Canvas3D);
    ~T3DSimProjection() override;

    // The room without the positioning elements, the colours of the setting and the figure.
    void DrawRoom(Cls_Room& TheRoom, const Cls_SimSetting& TheSimSetting);
    // Adds the surfaces of the run primary zones of SimView and, when SecSimView differs,
    // of SecZones in their own plane. A surface that stands around a device is made once for
    // both planes, from the device's longest outline in either.
    void AddSimulation(int SimView, const TZoneList& Zones, const TZoneList& SecZones,
                       int SecSimView);
    void ClearJetMeshes();
    void ClearRoom() override;

    const std::vector<TMesh3D*>& GetJetMeshes() const { return v_JetMeshes; }
    const TObject3D* GetHuman() const { return v_Human; }
    static QString FamilyName(TJetFamily Family);

private:
    // Where the surface standing around a device for both planes reaches: its extent in the
    // room and its reach from the device's axis, on round or square rings.
    struct TDeviceShell
    {
        TAxisRange X;
        TAxisRange Z;
        double Radius = 0;
        bool Square = false;

        // Its extent across the plane of SimView at Distance from the axis along the plane,
        // about Middle.
        TAxisRange AcrossAt(int SimView, double Middle, double Distance) const;
    };

    void BuildHuman();
    void AddZones(int SimView, const TZoneList& Zones,
                  const std::map<int, const TZone*>& LongestOfDevice);
    static TJetFamily ChooseFamily(const TZone& Zone, const Cls_Product* Product);
    TJetSurface BuildSurface(TJetFamily Family, const TZone& Zone, const Cls_Product* Product,
                             const Cls_Device& Device, int InstallView) const;
    // Places the surface built from Longest at each of Devices that has none yet.
    void AddShells(int SimView, TJetFamily Family, const TZone& Longest,
                   const std::vector<Cls_Device*>& Devices);
    // The wall jets after Primary at Device, each list starting as wide as StartAcross(its
    // first zone) and in its middle.
    void AddSecondaryZones(int SimView, const TZone& Primary, const Cls_Device& Device,
                           const std::function<TAxisRange(const TZone&)>& StartAcross);
    // The outline distance between kept samples for this room.
    double SampleStep() const;
    TPlacedJet Place(const TJetSurface& Surface, int SimView, const TRoomPoint& At,
                     const TJetShare& Share, TJetFamily Family, int DeviceId);
    // The devices that show the jet of DeviceId in SimView, with their shares across the
    // plane computed, and the view of the wall they are on.
    std::vector<Cls_Device*> SharingDevices(int SimView, int DeviceId, int& InstallView) const;
    // Device's share of the room across the plane of SimView.
    static TJetShare AcrossShare(const Cls_Device& Device, int SimView);
    // The same and, for a surface around the device, its share along the plane.
    TJetShare AroundShare(Cls_Device& Device, int SimView) const;

    TObject3D* v_Human = nullptr; // in the room box
    TMaterial3D v_SkinMaterial;
    TMaterial3D v_ShirtMaterial;
    TMaterial3D v_TrouserMaterial;
    TMaterial3D v_ShoeMaterial;
    std::array<TAlphaColor, 4> v_JetColorMap{};
    TMaterial3D v_JetMaterial;
    std::vector<TMesh3D*> v_JetMeshes;          // in the room box
    std::map<int, TDeviceShell> v_DeviceShells; // by device record id
};
