#pragma once

#include "foundation/ColorStore.h"

#include <QVector3D>

#include <array>
#include <cstdint>
#include <vector>

// The triangles of one surface in its local coordinates (x right, y down, z away).
struct TMeshData
{
    std::vector<QVector3D> Vertices;
    // One per vertex for smooth shading; otherwise each triangle is lit by its face normal.
    std::vector<QVector3D> Normals;
    // One per vertex (blended across each triangle) or one per triangle; a triangle colour wins.
    // Either replaces the material's ambient and diffuse colours, and its alpha multiplies the
    // opacity. A list of any other length is not used.
    std::vector<TAlphaColor> VertexColors;
    std::vector<TAlphaColor> TriangleColors;
    // Indices into Vertices. The front of a triangle (A, B, C) is the side that (B - A) x (C - A)
    // points to; triangles with an index out of range are skipped.
    std::vector<std::array<uint32_t, 3>> Triangles;
};

// Unit shapes centred on the origin, 1 wide, high and deep, with outward fronts and smooth
// normals on their curved sides. Cylinders and cones stand along y; a cone's apex is at the top
// (y = -0.5). Subdivision counts are limited to 3..360 around and 2..180 from pole to pole.
TMeshData MakeBoxMesh();
TMeshData MakeCylinderMesh(int SubdivisionsAxes);
TMeshData MakeConeMesh(int SubdivisionsAxes);
TMeshData MakeSphereMesh(int SubdivisionsAxes, int SubdivisionsHeight);
// A prism over a circular sector of Sweep degrees (at most 180, so that it is convex) of
// Radius, Height high along y and centred on its bounding box; the arc bulges towards +z (and
// +x for less than a half). Closed at both ends, fronts outwards, lit by its face normals.
TMeshData MakeSectorPrismMesh(double Radius, double Height, double Sweep);
