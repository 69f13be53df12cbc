#pragma once

#include "catalogue/Acoustic.h"
#include "room/RoomTypes.h"
#include "simulation/SimZone.h"

#include <QVector3D>

#include <array>
#include <cstdint>
#include <vector>

// The surface of one jet before it is placed in the room, built from the outline of its
// zone's outermost contour. A point of a surface in the section plane is (u along the view,
// v up, a across the plane from the surface's middle); a surface around a device holds
// offsets along the room's x and z from the device's vertical axis, and the height as v.
// Vertex bands are contour indices, made colours when the surface is placed.
struct TJetSurface
{
    std::vector<QVector3D> Points;
    std::vector<int> Bands;
    std::vector<std::array<uint32_t, 3>> Triangles;
    bool AroundDevice = false;

    // The quad (A, B, C, D) as two triangles.
    void AddQuad(uint32_t A, uint32_t B, uint32_t C, uint32_t D);

    // The highest contour index with a velocity above 0; -1 for none.
    static int OutermostContour(const TContourTable& Contours);
    // Whether a zone gets a surface: its outermost contour has two points on both sides.
    static bool IsDrawn(const TContourTable& Contours);
    // The number of points along the outline of the outermost contour: the fewer of its two
    // sides; 0 for a zone that is not drawn.
    static int OutlineLength(const TZone& Zone);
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

    // The families of surfaces. Step is the outline distance between kept samples.

    // A flat tube between the two outline sides, as wide across the plane as the sides are
    // apart plus ExtraWidth, closed by a tip at the end of the centre line.
    static TJetSurface SlotTube(const TZone& Zone, double ExtraWidth, double Step);
    // The slot tube of a jet along a wall, the ceiling or the floor: StartWidth wide at its
    // start, spreading at 6 degrees; the last zone of a list is coloured in its slowest band.
    static TJetSurface SecondaryTube(const TZone& Zone, double StartWidth, bool LastInList,
                                     double Step);
    // Rings of 36 points around the centre line, as far out as the outline's side 0, capped at
    // Ceiling. Mirrored, the ring takes the side farther from the centre line on both sides of
    // it: a jet along a wall or the ceiling is squeezed on its near side.
    static TJetSurface RoundTube(const TZone& Zone, bool Mirrored, double Ceiling, double Step);
    // The outline turned about the vertical axis through the zone's origin over Sweep degrees
    // from StartAngle (about y, from the room's x towards its z), InnerRadius out from the
    // axis: two shells of rings, one per outline side, closed at the jet's end and, when
    // open, at both sides.
    static TJetSurface Revolved(const TZone& Zone, double StartAngle, double Sweep,
                                double InnerRadius, double Step);
    // The outline spread along four straight fronts around the device's axis: square rings
    // with their corners on the room's x and z axes at the outline's distance, so that both
    // section planes cut the surface along the outline.
    static TJetSurface LinearSpread(const TZone& Zone, double Step);
};

// Where a jet surface may reach: its device's share of the room along x and z (room
// coordinates, m). An empty range (end not beyond start) puts no limit.
struct TJetShare
{
    TAxisRange X;
    TAxisRange Z;
};

// A surface in room coordinates and the extent of its points.
struct TPlacedJet
{
    std::vector<TRoomPoint> Points;
    TAxisRange X;
    TAxisRange Z;
};

// Surface in the room of Width x Height x Depth: a surface in the section plane of SimView
// (3 across the width, 1 along the depth) has its across-plane middle at At; a surface around
// a device stands on At's vertical axis. Every point is clipped to Share and to the walls, the
// floor and the ceiling, so that a surface that is cut is narrowed to its share and its middle
// moves to the middle of what is left.
TPlacedJet PlaceJetSurface(const TJetSurface& Surface, int SimView, const TRoomPoint& At,
                           const TJetShare& Share, double Width, double Height, double Depth);
