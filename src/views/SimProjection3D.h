#pragma once

#include "simulation/SimZone.h"
#include "views/Projection3D.h"

#include <array>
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
    explicit T3DSimProjection(TScene3D& Canvas3D);
    ~T3DSimProjection() override;

    // The room without the positioning elements, the colours of the setting and the figure.
    void DrawRoom(Cls_Room& TheRoom, const Cls_SimSetting& TheSimSetting);
    // Adds the surfaces of the run primary zones of SimView and, when SecSimView differs,
    // of SecZones in their own plane.
    void AddSimulation(int SimView, const TZoneList& Zones, const TZoneList& SecZones,
                       int SecSimView);
    void ClearJetMeshes();
    void ClearRoom() override;

    const std::vector<TMesh3D*>& GetJetMeshes() const { return v_JetMeshes; }
    const TObject3D* GetHuman() const { return v_Human; }

    // The highest contour index with a velocity above 0; -1 for none.
    static int OutermostContour(const TContourTable& Contours);
    // Whether a zone gets a surface: its first used contour has two points on both sides.
    static bool IsDrawn(const TContourTable& Contours);
    // The colour band of each of the Samples samples along the outline of contour Outermost:
    // the first contour whose outline reaches that far.
    static std::vector<int> SampleBands(const TContourTable& Contours, int Outermost, int Samples);
    // The samples a surface keeps: the first and the last, and those where either outline has
    // moved MinStep or more since the last kept one or the band changes.
    static std::vector<int> KeptSamples(const TZonePoints& Side0, const TZonePoints& Side1,
                                        const std::vector<int>& Bands, double MinStep);
    // The width of a secondary jet surface Travelled metres after its start, starting at
    // StartWidth: it spreads at 6 degrees.
    static double SecondaryWidth(double Travelled, double StartWidth);

private:
    // A surface in the section plane: u along the view, v up, a across the plane from the
    // device; vertex colours are band indices until the surface is placed.
    struct TPlaneSurface
    {
        std::vector<QVector3D> Points; // (u, v, a)
        std::vector<int> Bands;
        std::vector<std::array<uint32_t, 3>> Triangles;
        bool AroundDevice = false; // u and a are offsets from the device's vertical axis
    };

    void BuildHuman();
    void AddZones(int SimView, const TZoneList& Zones);
    void AddSecondaryZones(int SimView, const TZone& Primary, double ParentDepth,
                           const std::vector<Cls_Device*>& Devices);
    TPlaneSurface SlotTube(const TZone& Zone, double ExtraWidth, double GrowFrom = -1,
                           bool LastInList = false) const;
    TPlaneSurface RoundTube(const TZone& Zone) const;
    TPlaneSurface Revolved(const TZone& Zone, double StartAngle, double Sweep,
                           double InnerRadius) const;
    // The outline distance between kept samples for this room.
    double SampleStep() const;
    void Place(const TPlaneSurface& Surface, int SimView, const Cls_Device& Device);
    std::vector<Cls_Device*> SharingDevices(int SimView, int DeviceId) const;

    TObject3D* v_Human = nullptr; // in the room box
    TMaterial3D v_SkinMaterial;
    TMaterial3D v_ShirtMaterial;
    TMaterial3D v_TrouserMaterial;
    TMaterial3D v_ShoeMaterial;
    std::array<TAlphaColor, 4> v_JetColorMap{};
    TMaterial3D v_JetMaterial;
    std::vector<TMesh3D*> v_JetMeshes; // in the room box
};
