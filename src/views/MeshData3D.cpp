/*
 * Builds the meshes of the unit box, cylinder, cone and sphere, and of a sector prism, each
 * returned as a new TMeshData. AddVertex appends a position and a normal together, so a vertex has
 * the same index in both lists, and triangles are index triples wound so that their fronts face
 * outwards. RingPoint gives the points of a ring around the y axis. AddCap closes a ring with a
 * flat fan that has its own vertices, so caps keep flat normals next to smooth sides. The sector
 * prism adds positions only, leaves Normals empty and turns its triangles outwards afterwards,
 * measured against the centre of its vertices.
 */
#include "views/MeshData3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// At these limits a sphere has 360 × 179 + 2 = 64,442 vertices.
constexpr int MaxAxes = 360;
constexpr int MaxHeight = 180;

// Vertices and Normals must have equal length on entry, so that the returned index names both
// entries.
uint32_t AddVertex(TMeshData& Mesh, QVector3D Position, QVector3D Normal)
{
    Mesh.Vertices.push_back(Position);
    Mesh.Normals.push_back(Normal);
    return static_cast<uint32_t>(Mesh.Vertices.size() - 1);
}

// Point k of a ring of n around the y axis, radius 0.5, at height Y.
QVector3D RingPoint(int K, int N, float Y, float Radius = 0.5f)
{
    // K = N gives the same point as K = 0. With N = 4, K = 1 is 90°, which gives (0, Y, Radius) up
    // to the rounding of the cosine.
    const double Angle = 2 * std::numbers::pi * K / N;
    return {static_cast<float>(Radius * std::cos(Angle)), Y,
            static_cast<float>(Radius * std::sin(Angle))};
}

// A flat disc of radius 0.5 at height Y facing up (-y) or down (+y).
void AddCap(TMeshData& Mesh, int N, float Y, bool FacingUp)
{
    const QVector3D Normal(0, FacingUp ? -1 : 1, 0);
    const uint32_t Center = AddVertex(Mesh, {0, Y, 0}, Normal);
    // The ring starts right after the centre, so its K-th vertex is First + K.
    const uint32_t First = static_cast<uint32_t>(Mesh.Vertices.size());
    for (int K = 0; K < N; ++K)
        AddVertex(Mesh, RingPoint(K, N, Y), Normal);
    for (int K = 0; K < N; ++K) {
        const uint32_t A = First + K;
        // The modulo closes the fan: with N = 3, K = 2 joins the last ring vertex back to First.
        const uint32_t B = First + (K + 1) % N;
        // (A - Center) x (B - Center) has y = 0.25 · sin(a - b), which is negative when b is the
        // next angle, so this order fronts -y and the reversed order fronts +y.
        if (FacingUp)
            Mesh.Triangles.push_back({Center, A, B});
        else
            Mesh.Triangles.push_back({Center, B, A});
    }
}

} // namespace

TMeshData MakeBoxMesh()
{
    // Each face: its normal N and two edge directions U, V with U x V = N.
    struct TFace
    {
        QVector3D N, U, V;
    };
    const QVector3D X(1, 0, 0), Y(0, 1, 0), Z(0, 0, 1);
    // Each triple satisfies U x V = N (Y x Z = X, Z x Y = -X, and so on), which the corner order
    // below relies on.
    const std::array<TFace, 6> Faces{
        {{X, Y, Z}, {-X, Z, Y}, {Y, Z, X}, {-Y, X, Z}, {Z, X, Y}, {-Z, Y, X}}};
    TMeshData Mesh;
    for (const TFace& Face : Faces) {
        const QVector3D Center = Face.N * 0.5f;
        const QVector3D U = Face.U * 0.5f, V = Face.V * 0.5f;
        // The corners run -U-V, +U-V, +U+V, -U+V, counterclockwise as seen from N, so both
        // triangles face outwards. Each face has its own four vertices and a flat normal, giving
        // 24 vertices and 12 triangles.
        const uint32_t First = AddVertex(Mesh, Center - U - V, Face.N);
        AddVertex(Mesh, Center + U - V, Face.N);
        AddVertex(Mesh, Center + U + V, Face.N);
        AddVertex(Mesh, Center - U + V, Face.N);
        Mesh.Triangles.push_back({First, First + 1, First + 2});
        Mesh.Triangles.push_back({First, First + 2, First + 3});
    }
    return Mesh;
}

TMeshData MakeCylinderMesh(int SubdivisionsAxes)
{
    const int N = std::clamp(SubdivisionsAxes, 3, MaxAxes);
    TMeshData Mesh;
    for (int K = 0; K < N; ++K) {
        // A unit radial at y = 0 is the normal of both vertices of column K, which gives the side
        // smooth shading.
        const QVector3D Radial = RingPoint(K, N, 0, 1);
        // Vertex 2K is at the top (y = -0.5) and 2K + 1 at the bottom, the layout the index
        // arithmetic below assumes.
        AddVertex(Mesh, RingPoint(K, N, -0.5f), Radial);
        AddVertex(Mesh, RingPoint(K, N, 0.5f), Radial);
    }
    for (int K = 0; K < N; ++K) {
        const uint32_t Top = 2 * K, Bottom = 2 * K + 1;
        const uint32_t NextTop = 2 * ((K + 1) % N), NextBottom = NextTop + 1;
        // With N = 4 and K = 0, the first triangle's (B - A) x (C - A) is (0.5, 0, 0.5), pointing
        // away from the axis.
        Mesh.Triangles.push_back({Top, Bottom, NextBottom});
        Mesh.Triangles.push_back({Top, NextBottom, NextTop});
    }
    AddCap(Mesh, N, -0.5f, true);
    AddCap(Mesh, N, 0.5f, false);
    return Mesh;
}

TMeshData MakeConeMesh(int SubdivisionsAxes)
{
    const int N = std::clamp(SubdivisionsAxes, 3, MaxAxes);
    // The side slopes by 0.5 outwards per 1 downwards, so its normal leans up by that much.
    auto SideNormal = [N](double K) {
        const double Angle = 2 * std::numbers::pi * K / N;
        return QVector3D(static_cast<float>(std::cos(Angle)), -0.5f,
                         static_cast<float>(std::sin(Angle)))
            .normalized();
    };
    TMeshData Mesh;
    // The ring is added first into an empty mesh, so ring vertex K has index K, as the triangles
    // below use.
    for (int K = 0; K < N; ++K)
        AddVertex(Mesh, RingPoint(K, N, 0.5f), SideNormal(K));
    // One apex vertex per segment, so that the shading follows the segment's direction.
    for (int K = 0; K < N; ++K) {
        // The apex vertices take indices N to 2N - 1. With N = 4 and K = 0, the triangle's normal
        // is (0.5, -0.25, 0.5), pointing outwards and up.
        const uint32_t Apex = AddVertex(Mesh, {0, -0.5f, 0}, SideNormal(K + 0.5));
        Mesh.Triangles.push_back(
            {Apex, static_cast<uint32_t>(K), static_cast<uint32_t>((K + 1) % N)});
    }
    AddCap(Mesh, N, 0.5f, false);
    return Mesh;
}

TMeshData MakeSphereMesh(int SubdivisionsAxes, int SubdivisionsHeight)
{
    const int N = std::clamp(SubdivisionsAxes, 3, MaxAxes);
    // With 2 from pole to pole there is one ring, at the equator, and the sphere becomes two fans
    // of N triangles.
    const int Rings = std::clamp(SubdivisionsHeight, 2, MaxHeight);
    TMeshData Mesh;
    // The top pole has index 0, so ring J starts at 1 + (J - 1) · N, as RingVertex computes.
    const uint32_t TopPole = AddVertex(Mesh, {0, -0.5f, 0}, {0, -1, 0});
    for (int J = 1; J < Rings; ++J) {
        // This is J/Rings of a half turn from the top: Rings = 4 and J = 1 give 45°, y ≈ -0.354
        // and radius ≈ 0.354.
        const double Polar = std::numbers::pi * J / Rings;
        const float Y = static_cast<float>(-0.5 * std::cos(Polar));
        const float Radius = static_cast<float>(0.5 * std::sin(Polar));
        for (int K = 0; K < N; ++K) {
            const QVector3D Point = RingPoint(K, N, Y, Radius);
            AddVertex(Mesh, Point, Point.normalized());
        }
    }
    const uint32_t BottomPole = AddVertex(Mesh, {0, 0.5f, 0}, {0, 1, 0});
    // K % N lets K + 1 = N wrap round to the ring's first vertex.
    auto RingVertex = [N](int J, int K) { return static_cast<uint32_t>(1 + (J - 1) * N + K % N); };
    for (int K = 0; K < N; ++K) {
        Mesh.Triangles.push_back({TopPole, RingVertex(1, K), RingVertex(1, K + 1)});
        // Bands join ring J to ring J + 1, and there are Rings - 2 of them.
        for (int J = 1; J + 1 < Rings; ++J) {
            const uint32_t A = RingVertex(J, K), B = RingVertex(J, K + 1);
            const uint32_t C = RingVertex(J + 1, K + 1), D = RingVertex(J + 1, K);
            Mesh.Triangles.push_back({A, D, C});
            Mesh.Triangles.push_back({A, C, B});
        }
        // The order is reversed from the top fan so that this cap also faces outwards.
        Mesh.Triangles.push_back(
            {BottomPole, RingVertex(Rings - 1, K + 1), RingVertex(Rings - 1, K)});
    }
    return Mesh;
}

TMeshData MakeSectorPrismMesh(double Radius, double Height, double Sweep)
{
    TMeshData Mesh;
    // This gives about one step per 10°: 90 gives 9, 180 gives 18, and a sweep that rounds to 0
    // still gets 1.
    const int Steps = std::max(1, int(std::lround(Sweep / 10)));
    const float Half = float(Height / 2);
    // Arc points; for a quarter the sector spans +x and +z, for a half -x to +x over +z.
    std::vector<QVector3D> Arc;
    for (int Step = 0; Step <= Steps; ++Step) {
        const double Angle = (Sweep * Step / Steps) * std::numbers::pi / 180;
        Arc.emplace_back(float(Radius * std::cos(Angle)), 0, float(Radius * std::sin(Angle)));
    }
    // Centre the bounding box.
    QVector3D Low(0, 0, 0), High(0, 0, 0);
    for (const QVector3D& Point : Arc) {
        Low = QVector3D(std::min(Low.x(), Point.x()), 0, std::min(Low.z(), Point.z()));
        High = QVector3D(std::max(High.x(), Point.x()), 0, std::max(High.z(), Point.z()));
    }
    const QVector3D Shift = (Low + High) / 2;
    const auto Add = [&Mesh](const QVector3D& Point) {
        Mesh.Vertices.push_back(Point);
        return uint32_t(Mesh.Vertices.size() - 1);
    };
    // The centres are indices 0 and 1, and the arc points follow in pairs, top then bottom.
    const uint32_t TopCentre = Add(QVector3D(0, -Half, 0) - Shift);
    const uint32_t BottomCentre = Add(QVector3D(0, Half, 0) - Shift);
    std::vector<uint32_t> Top, Bottom;
    for (const QVector3D& Point : Arc) {
        Top.push_back(Add(QVector3D(Point.x(), -Half, Point.z()) - Shift));
        Bottom.push_back(Add(QVector3D(Point.x(), Half, Point.z()) - Shift));
    }
    // Each step adds a wedge of the top, a wedge of the bottom and two triangles of the curved
    // side.
    for (int Step = 0; Step < Steps; ++Step) {
        Mesh.Triangles.push_back({TopCentre, Top[Step], Top[Step + 1]});
        Mesh.Triangles.push_back({BottomCentre, Bottom[Step + 1], Bottom[Step]});
        Mesh.Triangles.push_back({Top[Step], Bottom[Step], Bottom[Step + 1]});
        Mesh.Triangles.push_back({Top[Step], Bottom[Step + 1], Top[Step + 1]});
    }
    // The flat sides from the axis to the arc's two ends (one plane for a half cylinder).
    for (const size_t End : {size_t(0), Arc.size() - 1}) {
        Mesh.Triangles.push_back({TopCentre, BottomCentre, Bottom[End]});
        Mesh.Triangles.push_back({TopCentre, Bottom[End], Top[End]});
    }
    // Every face turned outwards: the prism is convex, so outwards is away from its centre.
    QVector3D Centre(0, 0, 0);
    for (const QVector3D& Vertex : Mesh.Vertices)
        Centre += Vertex;
    Centre /= float(Mesh.Vertices.size());
    for (auto& Triangle : Mesh.Triangles) {
        const QVector3D& A = Mesh.Vertices[Triangle[0]];
        const QVector3D& B = Mesh.Vertices[Triangle[1]];
        const QVector3D& C = Mesh.Vertices[Triangle[2]];
        const QVector3D Normal = QVector3D::crossProduct(B - A, C - A);
        if (QVector3D::dotProduct(Normal, (A + B + C) / 3 - Centre) < 0)
            std::swap(Triangle[1], Triangle[2]);
    }
    return Mesh;
}
