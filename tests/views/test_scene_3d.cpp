/*
 * Tests the 3D scene graph: local matrices built from position, rotation angles in degrees and
 * scale; absolute matrices that chain parent transforms; child ownership through AddChild and
 * RemoveChild; material colours; and the meshes of the unit shapes. Value-parameterised suites run
 * one test body per case row, each named by the row's Name field. The shape test checks that every
 * mesh is closed, faces outwards and spans the unit box that its size stretches.
 */
#include "views/Scene3D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace {

// Compares each component within 1e-5, since turning by 90 degrees through sine and cosine leaves
// small float residue where exact zeros are expected.
void ExpectNear(QVector3D Actual, QVector3D Expected)
{
    EXPECT_NEAR(Actual.x(), Expected.x(), 1e-5);
    EXPECT_NEAR(Actual.y(), Expected.y(), 1e-5);
    EXPECT_NEAR(Actual.z(), Expected.z(), 1e-5);
}

// One row: Point is mapped through the local matrix built from the other fields and must land on
// Expected.
struct TTransformCase
{
    const char* Name;
    QVector3D Position, RotationAngle, Scale, Point, Expected;
};

class ObjectTransform : public ::testing::TestWithParam<TTransformCase>
{
};

TEST_P(ObjectTransform, MapsLocalPointsToParentCoordinates)
{
    const TTransformCase& Case = GetParam();
    TObject3D Object;
    Object.Position = Case.Position;
    Object.RotationAngle = Case.RotationAngle;
    Object.Scale = Case.Scale;
    // ScaleTurnMove shows the order: (1,0,0) scaled by (2,3,4) is (2,0,0), turned 90 degrees about
    // z is (0,2,0), then moved by (1,2,3) is (1,4,3); so scale applies first, then rotation, then
    // position.
    ExpectNear(Object.GetLocalMatrix().map(Case.Point), Case.Expected);
}

// Unit scale, so the rotation rows test the turn alone.
const QVector3D One(1, 1, 1);
INSTANTIATE_TEST_SUITE_P(
    Scene3D, ObjectTransform,
    ::testing::Values(
        // Positive turns: y towards z, z towards x, x towards y (clockwise on the screen).
        TTransformCase{"AboutX", {}, {90, 0, 0}, One, {0, 1, 0}, {0, 0, 1}},
        TTransformCase{"AboutY", {}, {0, 90, 0}, One, {0, 0, 1}, {1, 0, 0}},
        TTransformCase{"AboutZ", {}, {0, 0, 90}, One, {1, 0, 0}, {0, 1, 0}},
        // About x first, then y: y goes to z, which then goes to x.
        TTransformCase{"XThenY", {}, {90, 90, 0}, One, {0, 1, 0}, {1, 0, 0}},
        TTransformCase{"YThenZ", {}, {0, 90, 90}, One, {0, 0, 1}, {0, 1, 0}},
        TTransformCase{"ScaleTurnMove", {1, 2, 3}, {0, 0, 90}, {2, 3, 4}, {1, 0, 0}, {1, 4, 3}}),
    [](const auto& Info) { return Info.param.Name; });

TEST(Scene3D, ChildrenFollowTheirParentsTransform)
{
    // The room box turned with the mouse, a device in it, a part of the device.
    TObject3D Room;
    Room.Position = {0, 0, 5};
    Room.RotationAngle = {0, 90, 0};
    auto* Device = Room.AddChild(std::make_unique<TObject3D>());
    Device->Position = {1, 0, 0};
    Device->Scale = {2, 2, 2};
    auto* Part = Device->AddChild(std::make_unique<TObject3D>());
    Part->Position = {0, 0, 1};

    // The device's origin (1,0,0) turns about y to (0,0,-1), as x goes towards -z when z goes
    // towards x, and the room's position (0,0,5) brings it to (0,0,4).
    ExpectNear(Device->GetAbsoluteMatrix().map(QVector3D()), {0, 0, 4});
    // (0, 0, 2) in the room, turned to (2, 0, 0), moved by (0, 0, 4).
    ExpectNear(Part->GetAbsoluteMatrix().map(QVector3D()), {2, 0, 4});
}

TEST(Scene3D, ParentOwnsItsChildren)
{
    // Sets the caller's flag when destroyed, so the test can see which owner ended each child's
    // life.
    struct TWatched : TObject3D
    {
        explicit TWatched(bool& Destroyed) : v_Destroyed(Destroyed) {}
        ~TWatched() override { v_Destroyed = true; }
        bool& v_Destroyed;
    };
    bool KeptDestroyed = false, RemovedDestroyed = false;
    auto Parent = std::make_unique<TObject3D>();
    auto* Kept = Parent->AddChild(std::make_unique<TWatched>(KeptDestroyed));
    auto* Removed = Parent->AddChild(std::make_unique<TWatched>(RemovedDestroyed));
    EXPECT_EQ(Kept->GetParent(), Parent.get());
    ASSERT_EQ(Parent->GetChildren().size(), 2u);

    TObject3D Stranger;
    // An object that is not a child gives back nullptr and leaves the children as they were.
    EXPECT_EQ(Parent->RemoveChild(&Stranger), nullptr);
    EXPECT_EQ(Parent->GetChildren().size(), 2u);

    // RemoveChild hands ownership back and clears the parent pointer, so resetting Parent below
    // destroys only the kept child.
    std::unique_ptr<TObject3D> Taken = Parent->RemoveChild(Removed);
    EXPECT_EQ(Taken.get(), Removed);
    EXPECT_EQ(Taken->GetParent(), nullptr);
    ASSERT_EQ(Parent->GetChildren().size(), 1u);
    EXPECT_EQ(Parent->GetChildren().front().get(), Kept);

    Parent.reset();
    EXPECT_TRUE(KeptDestroyed);
    EXPECT_FALSE(RemovedDestroyed);
    Taken.reset();
    EXPECT_TRUE(RemovedDestroyed);
}

TEST(Scene3D, LitMaterialTakesTheColourForAmbientAndDiffuse)
{
    // Lit copies the one ARGB colour into ambient and diffuse and leaves specular white.
    const TMaterial3D Lit = TMaterial3D::Lit(0xFFADD8E6);
    EXPECT_EQ(Lit.Kind, TMaterial3D::TKind::Lit);
    EXPECT_EQ(Lit.Ambient, 0xFFADD8E6u);
    EXPECT_EQ(Lit.Diffuse, 0xFFADD8E6u);
    EXPECT_EQ(Lit.Specular, 0xFFFFFFFFu);
    const TMaterial3D Plain = TMaterial3D::Plain(0xFFC0C0C0);
    EXPECT_EQ(Plain.Kind, TMaterial3D::TKind::Plain);
    EXPECT_EQ(Plain.Diffuse, 0xFFC0C0C0u);
}

struct TShapeCase
{
    const char* Name;
    // A factory rather than a shape, so that each instantiation builds a fresh mesh with its own
    // constructor arguments.
    std::function<std::unique_ptr<TShape3D>()> Make;
};

class UnitShape : public ::testing::TestWithParam<TShapeCase>
{
};

// Back faces are culled, so a shape must be closed, with every front facing outwards; and it
// must lie in the unit box that its size stretches, from top to bottom and out to x = 0.5.
TEST_P(UnitShape, IsClosedFacesOutwardsAndFillsTheUnitBox)
{
    const std::unique_ptr<TShape3D> Shape = GetParam().Make();
    const TMeshData& Mesh = Shape->GetMesh();
    ASSERT_FALSE(Mesh.Triangles.empty());
    ASSERT_EQ(Mesh.Normals.size(), Mesh.Vertices.size());

    // Bounds start inverted, so the first vertex replaces both; this relies on every vertex lying
    // within plus or minus 1.
    QVector3D Low(1, 1, 1), High(-1, -1, -1);
    for (size_t Index = 0; Index < Mesh.Vertices.size(); ++Index) {
        const QVector3D& Vertex = Mesh.Vertices[Index];
        Low = {std::min(Low.x(), Vertex.x()), std::min(Low.y(), Vertex.y()),
               std::min(Low.z(), Vertex.z())};
        High = {std::max(High.x(), Vertex.x()), std::max(High.y(), Vertex.y()),
                std::max(High.z(), Vertex.z())};
        EXPECT_NEAR(Mesh.Normals[Index].length(), 1, 1e-5);
        // With the shape centred on the origin, a positive dot of normal and position means the
        // normal points away from the centre.
        EXPECT_GT(QVector3D::dotProduct(Mesh.Normals[Index], Vertex), 0) << "vertex " << Index;
    }
    // Only y and the +x side must reach 0.5 exactly; the other sides need only stay inside, as a
    // polygonal cylinder or cone need not touch -0.5 in x or z.
    EXPECT_NEAR(Low.y(), -0.5, 1e-6);
    EXPECT_NEAR(High.y(), 0.5, 1e-6);
    EXPECT_NEAR(High.x(), 0.5, 1e-6);
    EXPECT_GE(Low.x(), -0.5 - 1e-6);
    EXPECT_GE(Low.z(), -0.5 - 1e-6);
    EXPECT_LE(High.z(), 0.5 + 1e-6);

    // Closed with one winding: every edge, by position, is walked once each way.
    auto Key = [](const QVector3D& P) {
        // Rounding to 1e-4 makes vertices that are duplicated at one place, each with its own
        // normal, count as the same point.
        return std::make_tuple(std::lround(P.x() * 1e4), std::lround(P.y() * 1e4),
                               std::lround(P.z() * 1e4));
    };
    std::map<std::pair<decltype(Key(QVector3D())), decltype(Key(QVector3D()))>, int> Edges;
    for (const auto& Triangle : Mesh.Triangles) {
        const QVector3D& A = Mesh.Vertices[Triangle[0]];
        const QVector3D& B = Mesh.Vertices[Triangle[1]];
        const QVector3D& C = Mesh.Vertices[Triangle[2]];
        const QVector3D Front = QVector3D::crossProduct(B - A, C - A);
        EXPECT_GT(Front.length(), 0);
        // The cross product follows the winding, so its pointing towards the centroid's side away
        // from the origin means the front faces outwards.
        EXPECT_GT(QVector3D::dotProduct(Front, (A + B + C) / 3), 0);
        for (int Corner = 0; Corner < 3; ++Corner)
            ++Edges[{Key(Mesh.Vertices[Triangle[Corner]]),
                     Key(Mesh.Vertices[Triangle[(Corner + 1) % 3]])}];
    }
    // Each directed edge walked once and its reverse walked once means every edge joins exactly
    // two triangles of opposite direction: no holes and no flipped faces.
    for (const auto& [Edge, Count] : Edges) {
        EXPECT_EQ(Count, 1);
        const auto Reverse = Edges.find({Edge.second, Edge.first});
        EXPECT_TRUE(Reverse != Edges.end() && Reverse->second == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scene3D, UnitShape,
    ::testing::Values(
        TShapeCase{"Box", [] { return std::make_unique<TBox3D>(); }},
        TShapeCase{"Cylinder", [] { return std::make_unique<TCylinder3D>(36); }},
        // Too few subdivisions are raised to the least that makes a solid.
        TShapeCase{"CylinderOfNoSubdivisions", [] { return std::make_unique<TCylinder3D>(0); }},
        TShapeCase{"Cone", [] { return std::make_unique<TCone3D>(20); }},
        TShapeCase{"Sphere", [] { return std::make_unique<TSphere3D>(16, 12); }},
        TShapeCase{"SphereOfOneRing", [] { return std::make_unique<TSphere3D>(4, 1); }}),
    [](const auto& Info) { return Info.param.Name; });

TEST(Scene3D, ConeHasItsApexAtTheTop)
{
    const TCone3D Cone(12);
    // Any vertex with negative y must be the single apex at (0,-0.5,0).
    for (const QVector3D& Vertex : Cone.GetMesh().Vertices)
        if (Vertex.y() < 0)
            ExpectNear(Vertex, {0, -0.5f, 0});
}

TEST(Scene3D, ShapesStretchTheirMeshBySizeButCustomMeshesDoNot)
{
    TCylinder3D Duct;
    Duct.Width = 0.4f;
    Duct.Height = 6;
    Duct.Depth = 0.4f;
    // Shapes stretch their unit mesh by Width, Height and Depth, while a custom mesh keeps unit
    // scale whatever its Width.
    ExpectNear(Duct.GetMeshScale(), {0.4f, 6, 0.4f});
    TMesh3D Jet;
    Jet.Width = 3;
    ExpectNear(Jet.GetMeshScale(), {1, 1, 1});
}

} // namespace
