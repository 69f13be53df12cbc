/*
 * Checks the 3D renderer by building small scenes, rendering them to a QImage and comparing pixels
 * with colours and positions the test works out itself. The Renderer3D fixture puts an unturned
 * camera at (0, 0, -10), looking along +z, into each scene and sets a grey ambient light. Its
 * Projected helper repeats the pinhole projection, so a test can find where a world point lands in
 * the picture. Shapes, meshes and text layers are added under the scene root or a given parent,
 * and the raw pointer AddChild returns is used to adjust them before rendering. The parameterised
 * suites vary one thing at a time: light cone, adding order, blocker, facing, turn angle or parent
 * state.
 */
#include "views/Renderer3D.h"
#include "views/Scene3D.h"

#include "GuiEnvironment.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <set>

namespace {

// Fully opaque colours; White is also the background FindInk compares against by default.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Green = 0xFF00FF00;
constexpr QRgb Blue = 0xFF0000FF;

::testing::AssertionResult Near(QRgb Actual, QRgb Expected, int Tolerance = 1)
{
    // Compares red, green and blue separately within Tolerance and ignores alpha, so a blended
    // channel that is one rounding step off still passes.
    if (std::abs(qRed(Actual) - qRed(Expected)) <= Tolerance &&
        std::abs(qGreen(Actual) - qGreen(Expected)) <= Tolerance &&
        std::abs(qBlue(Actual) - qBlue(Expected)) <= Tolerance)
        return ::testing::AssertionSuccess();
    // Alpha is masked off so the message prints six hex digits of colour.
    return ::testing::AssertionFailure() << std::hex << "colour " << (Actual & 0xFFFFFF)
                                         << ", expected " << (Expected & 0xFFFFFF);
}

// Front over back, by the front's opacity.
QRgb Over(QRgb Front, double Opacity, QRgb Back)
{
    // Blends each channel linearly and rounds to the nearest integer: Over(Blue, 0.5, Red) gives
    // (128, 0, 128), since 255 * 0.5 = 127.5 rounds up.
    auto Mix = [Opacity](int F, int B) {
        return static_cast<int>(std::lround(F * Opacity + B * (1 - Opacity)));
    };
    // qRgb gives the result full alpha, whatever opacity was mixed in.
    return qRgb(Mix(qRed(Front), qRed(Back)), Mix(qGreen(Front), qGreen(Back)),
                Mix(qBlue(Front), qBlue(Back)));
}

// The number of pixels unlike the background and the rectangle around them.
struct TInk
{
    int Count = 0;
    QRect Bounds;
};

// The comparison is exact, alpha included, so any pixel differing from Background in any channel
// counts. Bounds grows by unit rectangles into the smallest rectangle holding all such pixels, and
// stays null when nothing differs.
TInk FindInk(const QImage& Image, QRgb Background = White)
{
    TInk Ink;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            if (Image.pixel(X, Y) != Background) {
                ++Ink.Count;
                Ink.Bounds |= QRect(X, Y, 1, 1);
            }
    return Ink;
}

// A white 160 x 120 picture seen from (0, 0, -10) along +z with the default field of view.
class Renderer3D : public ::testing::Test
{
protected:
    static constexpr int Width = 160;
    static constexpr int Height = 120;

    // The root owns the camera like any other child, and Scene.Camera only points at it. The
    // ambient of 0x40 per channel is the 0x40 / 255 term the lighting tests add to a face's light
    // share.
    void SetUp() override
    {
        auto NewCamera = std::make_unique<TCamera3D>();
        NewCamera->Position = {0, 0, -10};
        Camera = Scene.GetRoot().AddChild(std::move(NewCamera));
        Scene.Camera = Camera;
        Scene.AmbientColor = 0xFF404040;
    }

    // The pinhole projection: 45 degrees from the top to the bottom of the picture.
    static double Focal(QSize Size = {Width, Height})
    {
        // Half of the 45 degree field is pi / 8. For the 120 pixel height, f = 60 / tan(22.5
        // degrees) = 144.85 pixels.
        return Size.height() / 2.0 / std::tan(std::numbers::pi / 8);
    }
    QPointF Projected(QVector3D Point, QSize Size = {Width, Height}) const
    {
        // Ignores the camera's turn, so it holds only while the camera stays unturned; world y
        // grows down the picture. Example: (1, 0, 0) lies 10 m deep and lands at x = 80 + 144.85 /
        // 10 = 94.5.
        const double Depth = Point.z() - Camera->Position.z();
        return {Size.width() / 2.0 + Focal(Size) * Point.x() / Depth,
                Size.height() / 2.0 + Focal(Size) * Point.y() / Depth};
    }

    template <class T = TBox3D>
    T* AddShape(QVector3D Position, QVector3D Size, const TMaterial3D& Material,
                TObject3D* Parent = nullptr)
    {
        // Size fills Width, Height and Depth in that order. The returned pointer is the one
        // AddChild hands back from the parent that now holds the shape.
        auto Shape = std::make_unique<T>();
        Shape->Position = Position;
        Shape->Width = Size.x();
        Shape->Height = Size.y();
        Shape->Depth = Size.z();
        Shape->Material = Material;
        return (Parent ? *Parent : Scene.GetRoot()).AddChild(std::move(Shape));
    }

    TMesh3D* AddMesh(TMeshData Data, const TMaterial3D& Material)
    {
        auto Mesh = std::make_unique<TMesh3D>(std::move(Data));
        Mesh->Material = Material;
        return Scene.GetRoot().AddChild(std::move(Mesh));
    }

    TTextLayer3D* AddText(const QString& Text, QVector3D Position, float LayerHeight)
    {
        // The width is fixed at 3 m; the tests vary only the layer height, which sets the letter
        // size.
        auto Layer = std::make_unique<TTextLayer3D>();
        Layer->Text = Text;
        Layer->Position = Position;
        Layer->Width = 3;
        Layer->Height = LayerHeight;
        return Scene.GetRoot().AddChild(std::move(Layer));
    }

    QImage Render(int Supersampling = 1, QSize Size = {Width, Height})
    {
        // Makes a new renderer for each call, so nothing from an earlier picture can reach this
        // one.
        return TRenderer3D().Render(Scene, Size, Supersampling);
    }

    TScene3D Scene;
    TCamera3D* Camera = nullptr;
};

TEST_F(Renderer3D, RefusesEmptyAndOversizedPictures)
{
    AddShape({}, {1, 1, 1}, TMaterial3D::Plain(Red));
    TRenderer3D Renderer;
    // Zero, negative and huge sizes must each give a null image. Both 100000 x 100000 and 40000 x
    // 1 are refused, while 20 x 10 is drawn.
    for (const QSize Size :
         {QSize(0, 10), QSize(10, 0), QSize(-5, 5), QSize(100000, 100000), QSize(40000, 1)})
        EXPECT_TRUE(Renderer.Render(Scene, Size).isNull()) << Size.width() << "x" << Size.height();
    EXPECT_TRUE(Renderer.Render(Scene, {20, 10}, 1).size() == QSize(20, 10));
    // A supersampling factor of 99 still returns a picture of the size asked for: the output size
    // does not follow the factor.
    EXPECT_TRUE(Renderer.Render(Scene, {20, 10}, 99).size() == QSize(20, 10));
}

TEST_F(Renderer3D, WithoutCameraShowsTheBackground)
{
    AddShape({}, {4, 4, 4}, TMaterial3D::Plain(Red));
    // With the camera pointer cleared, the red cube must leave no pixel of its own and the whole
    // picture stays the background colour.
    Scene.Camera = nullptr;
    Scene.BackgroundColor = 0xFF123456;
    EXPECT_EQ(FindInk(Render(), 0xFF123456).Count, 0);
}

TEST_F(Renderer3D, APictureNarrowerThanTheCamerasShapeSeesAsMuchAcross)
{
    AddShape({}, {2, 2, 0.01f}, TMaterial3D::Plain(Red));
    // With NarrowestAspect at 1.5, a picture narrower than 3:2 is framed as if its height were
    // width / 1.5, so it sees as much across as a 3:2 picture would.
    Camera->NarrowestAspect = 1.5f;
    struct TCase
    {
        QSize Size;
        double FramedHeight; // the height whose vertical field of view applies
    };
    // Square and 4:3 are narrower than 3:2; 2:1 is wider and keeps its vertical field.
    const TCase cases[] = {{{120, 120}, 80}, {{160, 120}, 160 / 1.5}, {{240, 120}, 120}};
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Size.width());
        const TInk Ink = FindInk(Render(1, test.Size));
        // The front face 2 m wide at 9.995 m.
        const double Expected = Focal(QSize(1, int(test.FramedHeight))) * 2 / 9.995;
        EXPECT_NEAR(Ink.Bounds.width(), Expected, 1.5);
        EXPECT_NEAR(Ink.Bounds.height(), Expected, 1.5);
        // The face stays centred across the width, whichever framing applies.
        EXPECT_NEAR(QRectF(Ink.Bounds).center().x(), test.Size.width() / 2.0, 1);
    }
}

struct TLightCase
{
    const char* Name;
    float TurnY; // the box is in direction 45 degrees
    float CutOff;
    float Exponent;
    double Share; // of the light that reaches the lit face
};

class BoxLighting : public Renderer3D, public ::testing::WithParamInterface<TLightCase>
{
};

// A box turned by 45 degrees shows two faces; the light comes from far in front on the left,
// square onto the left face and grazing the right one.
TEST_P(BoxLighting, LightsEachFaceByItsAngleToTheLight)
{
    const TLightCase& Case = GetParam();
    auto Light = std::make_unique<TLight3D>();
    Light->Position = {-1000, 0, -1000};
    Light->RotationAngle = {0, Case.TurnY, 0};
    Light->SpotCutOff = Case.CutOff;
    Light->SpotExponent = Case.Exponent;
    Scene.GetRoot().AddChild(std::move(Light));
    // Specular is black, so the lit face shows only ambient plus diffuse light, which is what Lit
    // below computes.
    TMaterial3D Material = TMaterial3D::Lit(0xFF996633); // 0.6, 0.4, 0.2
    Material.Specular = 0xFF000000;
    AddShape({}, {2, 2, 2}, Material)->RotationAngle = {0, 45, 0};

    const QImage Image = Render();
    constexpr double Ambient = 0x40 / 255.0;
    // For the 0.6 red channel, Lit(1) gives 255 * 0.6 * (0.251 + 1) = 191 and Lit(0) gives the
    // ambient-only 38. The grazing right face must show the ambient-only value in every case.
    auto Lit = [](double Share) {
        auto Channel = [Share](double Color) {
            return static_cast<int>(std::lround(255 * std::min(1.0, Color * (Ambient + Share))));
        };
        return qRgb(Channel(0.6), Channel(0.4), Channel(0.2));
    };
    // The face centres of the 2 m cube turned 45 degrees lie 1 m from its centre along their
    // normals; the left face's normal, (-0.7071, 0, -0.7071), points at the light.
    const QPointF LeftFace = Projected({-0.7071f, 0, -0.7071f});
    const QPointF RightFace = Projected({0.7071f, 0, -0.7071f});
    EXPECT_TRUE(Near(Image.pixel(LeftFace.toPoint()), Lit(Case.Share), 2));
    EXPECT_TRUE(Near(Image.pixel(RightFace.toPoint()), Lit(0), 2));
}

// SpotAwayFromTheBox aims 180 degrees off the box. In BoxOutsideTheCone the axis is 60 degrees off
// the box, beyond the 50 degree cut-off, so that face gets ambient only.
INSTANTIATE_TEST_SUITE_P(Renderer3D, BoxLighting,
                         ::testing::Values(
                             // A cut-off of 180 degrees or more shines everywhere in full.
                             TLightCase{"PointLight", 200, 180, 4, 1},
                             TLightCase{"SpotOnTheBox", 45, 30, 0, 1},
                             TLightCase{"SpotAwayFromTheBox", 225, 30, 0, 0},
                             // 60 degrees off the axis: cos(60)^2.
                             TLightCase{"SpotWithExponent", 105, 90, 2, 0.25},
                             TLightCase{"BoxOutsideTheCone", 105, 50, 0, 0}),
                         [](const auto& Info) { return Info.param.Name; });

class DepthOrder : public Renderer3D, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DepthOrder, NearerObjectCoversFartherOneWhateverTheirOrder)
{
    // Both orders add the same two boxes, so a check that passes in only one order shows that
    // adding order, not depth, decided the picture.
    const bool NearFirst = GetParam();
    auto AddFar = [&] { AddShape({0, 0, 0}, {2, 2, 2}, TMaterial3D::Plain(Red)); };
    auto AddNear = [&] { AddShape({1, 0, -2}, {2, 2, 2}, TMaterial3D::Plain(Blue)); };
    if (NearFirst) {
        AddNear();
        AddFar();
    } else {
        AddFar();
        AddNear();
    }
    const QImage Image = Render();
    // Front faces: the far box spans x 64..96, the near one 80..121.
    EXPECT_EQ(Image.pixel(70, 60), Red);
    EXPECT_EQ(Image.pixel(88, 60), Blue);
    EXPECT_EQ(Image.pixel(110, 60), Blue);
    EXPECT_EQ(Image.pixel(140, 60), White);
}

INSTANTIATE_TEST_SUITE_P(Renderer3D, DepthOrder, ::testing::Bool());

TEST_F(Renderer3D, TranslucentSurfaceTintsWhatIsBehindIt)
{
    // The opaque red wall's front face is at z = 1.5, behind the half-opaque blue cube and in
    // front of the green one at z = 6.
    AddShape({0, 0, 2}, {4, 4, 1}, TMaterial3D::Plain(Red));
    AddShape({0, 0, 0}, {1, 1, 1}, TMaterial3D::Plain(Blue))->Opacity = 0.5f;
    // Hidden behind the red wall, translucent or not.
    AddShape({1.5f, 0, 6}, {1, 1, 1}, TMaterial3D::Plain(Green))->Opacity = 0.5f;

    const QImage Image = Render();
    // The centre pixel is blue at half opacity over red, (128, 0, 128) by Over.
    EXPECT_TRUE(Near(Image.pixel(80, 60), Over(Blue, 0.5, Red)));
    // x = 0.8 on the wall's face lies beside the cube, whose front face reaches only x = 0.5.
    EXPECT_EQ(Image.pixel(Projected({0.8f, 0, 1.5f}).toPoint()), Red);
    EXPECT_EQ(Image.pixel(Projected({1.5f, 0, 6}).toPoint()), Red);
    EXPECT_EQ(Image.pixel(5, 5), White);
}

// However many veils lie in front of a surface, and in whatever order they were added, the
// surface shows through as behind the nearest one alone; a veil behind it does not show.
class Veils : public Renderer3D, public ::testing::WithParamInterface<bool>
{
};

TEST_P(Veils, ShowWhatIsBehindThemAsOneVeilDoes)
{
    // The Veil flag selects the nearest-veil-only rule tested here; the plain translucent boxes of
    // TranslucentLayers do not set it.
    auto AddVeil = [&](float Z, QRgb Color) {
        TBox3D* Veil = AddShape({0, 0, Z}, {1, 1, 0.1f}, TMaterial3D::Plain(Color));
        Veil->Opacity = 0.5f;
        Veil->Veil = true;
    };
    AddShape({0, 0, 3}, {4, 4, 0.1f}, TMaterial3D::Plain(Red));
    if (GetParam()) {
        AddVeil(0, Blue);
        AddVeil(1, Green);
    } else {
        AddVeil(1, Green);
        AddVeil(0, Blue);
    }
    AddVeil(6, Green);
    const QImage Image = Render();
    // Only the blue veil at z = 0 counts. Had the green one at z = 1 also blended in, the pixel
    // would lean towards green.
    EXPECT_TRUE(Near(Image.pixel(80, 60), Over(Blue, 0.5, Red), 2));
    // Beside the veils the red wall stays as it is, the veil behind it unseen.
    EXPECT_EQ(Image.pixel(Projected({1.5f, 0, 3}).toPoint()), Red);
    EXPECT_EQ(Image.pixel(5, 5), White);
}

INSTANTIATE_TEST_SUITE_P(Renderer3D, Veils, ::testing::Bool());

class TranslucentLayers : public Renderer3D, public ::testing::WithParamInterface<bool>
{
};

TEST_P(TranslucentLayers, AreBlendedFromBackToFrontWhateverTheirOrder)
{
    auto AddFront = [&] {
        AddShape({0, 0, 0}, {1, 1, 0.1f}, TMaterial3D::Plain(Green))->Opacity = 0.5f;
    };
    auto AddBack = [&] {
        AddShape({0, 0, 1}, {1, 1, 0.1f}, TMaterial3D::Plain(Blue))->Opacity = 0.5f;
    };
    if (GetParam()) {
        AddFront();
        AddBack();
    } else {
        AddBack();
        AddFront();
    }
    // Unlike veils, both layers count: blue is blended over white first, then green over that, in
    // either adding order.
    EXPECT_TRUE(Near(Render().pixel(80, 60), Over(Green, 0.5, Over(Blue, 0.5, White)), 2));
}

INSTANTIATE_TEST_SUITE_P(Renderer3D, TranslucentLayers, ::testing::Bool());

struct TBlockerCase
{
    const char* Name;
    float BlockerZ; // 0: none
    QRgb Expected;
};

class WireframeEdge : public Renderer3D, public ::testing::WithParamInterface<TBlockerCase>
{
};

TEST_P(WireframeEdge, LiesWhereTheBoxEdgeProjectsUnlessSomethingIsInFront)
{
    const TBlockerCase& Case = GetParam();
    auto Box = std::make_unique<TWireframeBox3D>();
    Box->Width = 4;
    Box->Height = 2;
    Box->Depth = 2;
    Box->Color = Red;
    Box->LineWidth = 3;
    Scene.GetRoot().AddChild(std::move(Box));
    // The front right edge runs at x = 112.2, the back right edge at x = 106.3.
    const QPointF Edge = Projected({2, 0, -1});
    if (Case.BlockerZ != 0) {
        // Sized and placed to cover the edge's pixels and not the back edge.
        const float Distance = Case.BlockerZ + 10;
        // Maps the edge's pixel column back to a world x at the blocker's depth. A side of
        // Distance * 0.03 projects to f * 0.03 = 4.3 pixels at any depth, which covers the 3 pixel
        // line.
        const float X = static_cast<float>((Edge.x() - Width / 2.0) * Distance / Focal());
        AddShape({X, 0, Case.BlockerZ}, {Distance * 0.03f, Distance * 0.03f, 0.1f},
                 TMaterial3D::Plain(Blue));
    }

    const QImage Image = Render();
    // BlockerBehind sits at z = 3, farther than the edge at z = -1, so the edge is drawn over it
    // and stays red.
    EXPECT_EQ(Image.pixel(Edge.toPoint()), Case.Expected);
    // Ten pixels left of the front top right corner is still on the front face's top edge, at y =
    // -1.
    EXPECT_EQ(Image.pixel(Projected({2, -1, -1}).toPoint() + QPoint(-10, 0)), Red) << "top edge";
    EXPECT_EQ(Image.pixel(Projected({2, 0, 1}).toPoint()), Red) << "back edge";
    // Pixel 109 lies 2.7 pixels from the back edge at 106.3 and 3.2 pixels from the front edge at
    // 112.2, so a 3 pixel line on either edge should leave it white.
    EXPECT_EQ(Image.pixel(109, 60), White) << "between the edges";
    EXPECT_EQ(Image.pixel(80, 60), White) << "the faces are not filled";
}

INSTANTIATE_TEST_SUITE_P(Renderer3D, WireframeEdge,
                         ::testing::Values(TBlockerCase{"Alone", 0, Red},
                                           TBlockerCase{"BlockerInFront", -3, Blue},
                                           TBlockerCase{"BlockerBehind", 3, Red}),
                         [](const auto& Info) { return Info.param.Name; });

TEST_F(Renderer3D, TextStandsAtItsProjectedPlaceInItsProjectedHeight)
{
    const QSize Size(320, 240);
    AddText(QStringLiteral("HHHH"), {2, 1, 0}, 1);
    const QPointF Anchor = Projected({2, 1, 0}, Size);
    // The layer is 1 m high at z = 0, 10 m from the camera, so it spans f / 10 pixels: 28.97 for
    // the 240 pixel height.
    const double LayerPixels = Focal(Size) / 10;

    const TInk Ink = FindInk(Render(1, Size));
    ASSERT_GT(Ink.Count, 0);
    const QPointF Center = QRectF(Ink.Bounds).center();
    EXPECT_NEAR(Center.x(), Anchor.x(), 3);
    EXPECT_NEAR(Center.y(), Anchor.y(), 3);
    // Capitals take about three quarters of the letter height.
    EXPECT_GT(Ink.Bounds.height(), 0.6 * LayerPixels);
    EXPECT_LT(Ink.Bounds.height(), 0.9 * LayerPixels);
    EXPECT_GT(Ink.Bounds.width(), Ink.Bounds.height());
}

TEST_F(Renderer3D, TextFollowsItsLayersTurn)
{
    const QSize Size(320, 240);
    // Turned 90 degrees about z, the text runs up the picture, so its ink is more than twice as
    // tall as it is wide.
    AddText(QStringLiteral("HHHH"), {-1, 0, 0}, 0.6f)->RotationAngle = {0, 0, 90};
    const QPointF Anchor = Projected({-1, 0, 0}, Size);

    const TInk Ink = FindInk(Render(1, Size));
    ASSERT_GT(Ink.Count, 0);
    EXPECT_GT(Ink.Bounds.height(), 2 * Ink.Bounds.width());
    EXPECT_NEAR(QRectF(Ink.Bounds).center().x(), Anchor.x(), 3);
    EXPECT_NEAR(QRectF(Ink.Bounds).center().y(), Anchor.y(), 3);
}

TEST_F(Renderer3D, TextBehindTheCameraOrHiddenIsNotDrawn)
{
    // Three ways to leave no ink: z = -20 is 10 m behind the camera at -10, the second layer is
    // hidden, and the third is fully transparent.
    AddText(QStringLiteral("Behind"), {0, 0, -20}, 1);
    AddText(QStringLiteral("Hidden"), {0, 0, 0}, 1)->Visible = false;
    AddText(QStringLiteral("Clear"), {0, 0, 0}, 1)->Opacity = 0;
    EXPECT_EQ(FindInk(Render()).Count, 0);
}

// A scene with every kind of object, for the checks on whole pictures.
void BuildMixedScene(TScene3D& Scene)
{
    TObject3D& Root = Scene.GetRoot();
    auto Light = std::make_unique<TLight3D>();
    // A cut-off of 200 degrees makes this a light that shines everywhere, as the PointLight
    // lighting case relies on.
    Light->Position = {-5, -3, -12};
    Light->RotationAngle = {0, 30, 0};
    Light->SpotCutOff = 200;
    Root.AddChild(std::move(Light));
    auto Room = std::make_unique<TWireframeBox3D>();
    Room->Width = 6;
    Room->Height = 3;
    Room->Depth = 4;
    Room->RotationAngle = {10, 30, 0};
    TObject3D* RoomBox = Root.AddChild(std::move(Room));
    auto Comfort = std::make_unique<TBox3D>();
    Comfort->Width = 5;
    Comfort->Depth = 3;
    Comfort->Opacity = 0.75f;
    Comfort->Material = TMaterial3D::Lit(0xFFADD8E6);
    RoomBox->AddChild(std::move(Comfort));
    auto Sphere = std::make_unique<TSphere3D>(30, 20);
    Sphere->Material = TMaterial3D::Lit(0xFFFFDAB9);
    Sphere->Position = {1, 0.5f, 0};
    RoomBox->AddChild(std::move(Sphere));
    auto Cone = std::make_unique<TCone3D>(30);
    Cone->Material = TMaterial3D::Lit(0xFFA52A2A);
    Cone->Position = {-1.5f, 0.5f, 0.5f};
    Cone->RotationAngle = {180, 0, 0};
    RoomBox->AddChild(std::move(Cone));
    TMeshData Jet;
    // Builds 41 pairs of vertices, one on each side in z, stepping 0.1 m in x. Pairs 0 to 19 are
    // red and pairs 20 to 40 light blue, all with alpha 0xC0, so the strip is translucent.
    for (int Index = 0; Index <= 40; ++Index) {
        const float X = -2.5f + Index * 0.1f;
        Jet.Vertices.push_back({X, -1.4f + Index * 0.02f, -0.1f - Index * 0.01f});
        Jet.Vertices.push_back({X, -1.4f + Index * 0.02f, 0.1f + Index * 0.01f});
        const TAlphaColor Band = Index < 20 ? 0xC0FF0000 : 0xC000A0FF;
        Jet.VertexColors.insert(Jet.VertexColors.end(), {Band, Band});
        if (Index > 0) {
            // Two triangles join pair Index - 1 (A, B) to pair Index (C, D). TwoSided below keeps
            // the strip visible whichever side faces the camera.
            const uint32_t A = 2 * Index - 2, B = 2 * Index - 1, C = 2 * Index, D = 2 * Index + 1;
            Jet.Triangles.push_back({A, C, B});
            Jet.Triangles.push_back({B, C, D});
        }
    }
    auto JetMesh = std::make_unique<TMesh3D>(std::move(Jet));
    JetMesh->TwoSided = true;
    RoomBox->AddChild(std::move(JetMesh));
    auto Text = std::make_unique<TTextLayer3D>();
    Text->Text = QStringLiteral("6.00 m");
    Text->Position = {0, 1.6f, -2};
    Text->Height = 0.3f;
    RoomBox->AddChild(std::move(Text));
}

TEST_F(Renderer3D, SameSceneGivesTheSameImageAtEveryRun)
{
    BuildMixedScene(Scene);
    TScene3D Other;
    auto OtherCamera = std::make_unique<TCamera3D>();
    OtherCamera->Position = {1, -1, -6};
    Other.Camera = Other.GetRoot().AddChild(std::move(OtherCamera));
    BuildMixedScene(Other);

    for (int Supersampling : {1, 2}) {
        TRenderer3D Renderer;
        const QImage First = Renderer.Render(Scene, {Width, Height}, Supersampling);
        // At least a tenth of the 19200 pixels, 1920, must be inked, so two empty pictures cannot
        // pass as the same.
        ASSERT_GT(FindInk(First).Count, Width * Height / 10);
        // The same renderer after another picture, and a new renderer.
        Renderer.Render(Other, {Width + 20, Height}, Supersampling);
        EXPECT_EQ(Renderer.Render(Scene, {Width, Height}, Supersampling), First);
        EXPECT_EQ(TRenderer3D().Render(Scene, {Width, Height}, Supersampling), First);
    }
}

TEST_F(Renderer3D, SupersamplingSmoothsEdges)
{
    // A black cube turned 20 degrees about z has slanted outlines that cannot follow pixel
    // boundaries.
    AddShape({}, {4, 4, 4}, TMaterial3D::Plain(0xFF000000))->RotationAngle = {0, 0, 20};
    auto Shades = [](const QImage& Image) {
        std::set<QRgb> Colors;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                Colors.insert(Image.pixel(X, Y));
        return Colors;
    };
    // Without supersampling every pixel is either box or background. At factor 2, edge pixels take
    // in-between greys, while the centre and the corner stay pure.
    EXPECT_EQ(Shades(Render(1)), (std::set<QRgb>{0xFF000000, White}));
    const QImage Smooth = Render(2);
    EXPECT_GT(Shades(Smooth).size(), 3u);
    EXPECT_EQ(Smooth.pixel(80, 60), 0xFF000000);
    EXPECT_EQ(Smooth.pixel(2, 2), White);
}

struct TFacingCase
{
    const char* Name;
    bool TowardsCamera; // by the order of the corners
    bool TwoSided;
    float ScaleX;
    bool Drawn;
};

class TriangleFacing : public Renderer3D, public ::testing::WithParamInterface<TFacingCase>
{
};

TEST_P(TriangleFacing, BackFacesAreDrawnOnlyWhenTwoSided)
{
    const TFacingCase& Case = GetParam();
    TMeshData Data;
    Data.Vertices = {{-1, -1, 0}, {1, -1, 0}, {0, 1, 0}};
    // (B - A) x (C - A) of the first order points along +z, away from the camera.
    Data.Triangles = {Case.TowardsCamera ? std::array<uint32_t, 3>{0, 2, 1}
                                         : std::array<uint32_t, 3>{0, 1, 2}};
    TMesh3D* Mesh = AddMesh(std::move(Data), TMaterial3D::Plain(Red));
    Mesh->TwoSided = Case.TwoSided;
    // ScaleX of -1 mirrors the triangle, which reverses its corner order on screen. The
    // expectations require that mirroring still counts as the same side facing the camera.
    Mesh->Scale = {Case.ScaleX, 1, 1};
    EXPECT_EQ(Render().pixel(80, 60), Case.Drawn ? Red : White);
}

INSTANTIATE_TEST_SUITE_P(Renderer3D, TriangleFacing,
                         ::testing::Values(TFacingCase{"Front", true, false, 1, true},
                                           TFacingCase{"Back", false, false, 1, false},
                                           TFacingCase{"BackTwoSided", false, true, 1, true},
                                           // Mirroring keeps the side a surface faces.
                                           TFacingCase{"MirroredFront", true, false, -1, true},
                                           TFacingCase{"MirroredBack", false, false, -1, false}),
                         [](const auto& Info) { return Info.param.Name; });

class CameraInsideBox : public Renderer3D, public ::testing::WithParamInterface<bool>
{
};

// The walls around the camera cross its near plane and must be cut, not dropped or distorted.
TEST_P(CameraInsideBox, SeesTheWallsAroundItOnlyWhenTwoSided)
{
    const bool TwoSided = GetParam();
    // The camera sits inside the 4 x 3 x 5 box and is turned, so every wall it sees is seen from
    // inside, against the box's outward faces.
    Camera->Position = {0.3f, -0.2f, 0.5f};
    Camera->RotationAngle = {10, 25, 0};
    AddShape({}, {4, 3, 5}, TMaterial3D::Plain(Red))->TwoSided = TwoSided;
    const TInk Ink = FindInk(Render());
    // Two-sided walls must fill all 160 * 120 = 19200 pixels with red, leaving no gap where a wall
    // crosses the near plane. One-sided walls show nothing.
    EXPECT_EQ(Ink.Count, TwoSided ? Width * Height : 0);
}

INSTANTIATE_TEST_SUITE_P(Renderer3D, CameraInsideBox, ::testing::Bool());

// A 4 x 2 quad facing the camera, split along its diagonal: corners left bottom, right bottom,
// right top, left top.
TMeshData MakeQuad()
{
    TMeshData Data;
    // Since y grows down the picture, y = 1 is the bottom edge. (B - A) x (C - A) of the first
    // triangle is (0, 0, -8), which points towards the camera.
    Data.Vertices = {{-2, 1, 0}, {2, 1, 0}, {2, -1, 0}, {-2, -1, 0}};
    Data.Triangles = {{0, 1, 2}, {0, 2, 3}};
    return Data;
}

TEST_F(Renderer3D, VertexColoursBlendAcrossTriangles)
{
    TMeshData Data = MakeQuad();
    Data.VertexColors = {Red, Blue, Blue, Red};
    AddMesh(std::move(Data), TMaterial3D::Plain(Green));
    const QImage Image = Render();
    // The quad's left edge at x = -2 projects to 80 - 28.97, so Left is 51 and one pixel in is
    // still red. 160 - 51 - 2 = 107 is the mirrored point near the blue right edge.
    const int Left = static_cast<int>(Projected({-2, 0, 0}).x());
    EXPECT_TRUE(Near(Image.pixel(Left + 1, 60), Red, 10));
    // Half way across, the red and blue corners blend equally.
    EXPECT_TRUE(Near(Image.pixel(80, 60), Over(Red, 0.5, Blue), 4));
    EXPECT_TRUE(Near(Image.pixel(2 * 80 - Left - 2, 60), Blue, 10));
}

TEST_F(Renderer3D, TriangleColoursWinOverVertexColours)
{
    TMeshData Data = MakeQuad();
    Data.VertexColors = {Red, Red, Red, Red};
    // Colours are given per triangle. The first triangle (corners 0, 1, 2) holds (1.5, 0.5) and
    // the second holds (-1.5, -0.5), so each point shows its own triangle's colour.
    Data.TriangleColors = {Green, Blue};
    AddMesh(std::move(Data), TMaterial3D::Plain(White));
    const QImage Image = Render();
    EXPECT_EQ(Image.pixel(Projected({1.5f, 0.5f, 0}).toPoint()), Green);
    EXPECT_EQ(Image.pixel(Projected({-1.5f, -0.5f, 0}).toPoint()), Blue);
}

TEST_F(Renderer3D, ColourListsOfTheWrongLengthAndBadIndicesAreIgnored)
{
    TMeshData Data = MakeQuad();
    // One vertex colour for four vertices and two triangle colours for three triangles match
    // neither count, and corner 99 does not exist, so the material's blue must show.
    Data.VertexColors = {Red};
    Data.TriangleColors = {Red, Red};
    Data.Triangles.push_back({0, 1, 99});
    AddMesh(std::move(Data), TMaterial3D::Plain(Blue));
    const QImage Image = Render();
    EXPECT_EQ(Image.pixel(Projected({1.5f, 0.5f, 0}).toPoint()), Blue);
    EXPECT_EQ(Image.pixel(Projected({-1.5f, -0.5f, 0}).toPoint()), Blue);
}

TEST_F(Renderer3D, VertexAlphaMakesTrianglesTranslucent)
{
    TMeshData Data = MakeQuad();
    // Alpha 0x80 gives an opacity of 128 / 255 over the white background.
    Data.VertexColors.assign(4, 0x80FF0000);
    AddMesh(std::move(Data), TMaterial3D::Plain(Blue));
    EXPECT_TRUE(Near(Render().pixel(80, 60), Over(Red, 128 / 255.0, White)));
}

TEST_F(Renderer3D, VertexColoursReplaceAmbientAndDiffuseOfLitMaterials)
{
    // A light at the camera, square onto the quad at the centre.
    Camera->AddChild(std::make_unique<TLight3D>());
    TMeshData Data = MakeQuad();
    Data.VertexColors.assign(4, 0xFF808080);
    TMaterial3D Material = TMaterial3D::Lit(0xFF00FF00);
    Material.Specular = 0xFF000000;
    AddMesh(std::move(Data), Material);
    // Grey 0x80 replaces both ambient and diffuse: 128 * (1 diffuse + 0.251 ambient) = 160 in
    // every channel, with no trace of the material's green.
    const int Expected = static_cast<int>(std::lround(128 * (1 + 0x40 / 255.0)));
    EXPECT_TRUE(Near(Render().pixel(80, 60), qRgb(Expected, Expected, Expected), 2));
}

class TranslucentGrid : public Renderer3D, public ::testing::WithParamInterface<float>
{
};

// Shared edges must be covered once: no seams from double blending, no gaps. Unturned, the
// grid's corners and edges run through pixel centres.
TEST_P(TranslucentGrid, BlendsEverySampleOnce)
{
    constexpr int Cells = 30, CellPixels = 8;
    // Grid line n sits 0.5 + 8 * (n - 15) pixels from the centre at depth 10, so with the centre
    // at 80 every line passes through pixel centres. The 30 cells span 240 pixels and cover the
    // 160 x 120 picture even when turned 17 degrees, as its corners lie 100 pixels from the
    // centre.
    auto Coordinate = [](int Line) {
        return static_cast<float>((0.5 + CellPixels * (Line - Cells / 2)) * 10 / Focal());
    };
    TMeshData Grid;
    for (int Row = 0; Row <= Cells; ++Row)
        for (int Column = 0; Column <= Cells; ++Column)
            Grid.Vertices.push_back({Coordinate(Column), Coordinate(Row), 0});
    for (uint32_t Row = 0; Row < Cells; ++Row)
        for (uint32_t Column = 0; Column < Cells; ++Column) {
            // A is the cell's top left vertex, B its right neighbour and C the vertex below A; the
            // cell's two triangles share the diagonal B to C.
            const uint32_t A = Row * (Cells + 1) + Column, B = A + 1, C = A + Cells + 1;
            Grid.Triangles.push_back({A, C, B});
            Grid.Triangles.push_back({B, C, C + 1});
        }
    AddMesh(std::move(Grid), TMaterial3D::Plain(0x800000FF))->RotationAngle = {0, 0, GetParam()};
    for (int Supersampling : {1, 2}) {
        const QImage Image = Render(Supersampling);
        const QRgb Expected = Image.pixel(0, 0);
        EXPECT_TRUE(Near(Expected, Over(Blue, 128 / 255.0, White)));
        // Every pixel must equal the corner pixel exactly. A sample blended twice would come out
        // darker, and a missed one would stay white.
        EXPECT_EQ(FindInk(Image, Expected).Count, 0) << Supersampling;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer3D, TranslucentGrid, ::testing::Values(0.0f, 17.0f));

// Slivers between two rows of points: many triangles that miss whole rows of samples.
TEST_F(Renderer3D, TranslucentSliversBlendEverySampleOnce)
{
    constexpr int Points = 200;
    TMeshData Strip;
    for (int Index = 0; Index < Points; ++Index) {
        // 200 points over 16 m are 0.08 m apart, about 1.2 pixels, while each triangle is 16 m
        // tall. Most rows of samples therefore cross only a thin part of each triangle.
        const float X = -8 + 16.0f * Index / (Points - 1);
        Strip.Vertices.push_back({X, -8, 0});
        // The lower row is shifted 0.03 m right of the upper one, so the slivers lean rather than
        // run straight up.
        Strip.Vertices.push_back({X + 0.03f, 8, 0});
    }
    for (uint32_t Index = 0; Index + 1 < Points; ++Index) {
        const uint32_t Top = 2 * Index, Bottom = Top + 1;
        Strip.Triangles.push_back({Top, Bottom, Top + 2});
        Strip.Triangles.push_back({Top + 2, Bottom, Bottom + 2});
    }
    AddMesh(std::move(Strip), TMaterial3D::Plain(0x800000FF))->RotationAngle = {0, 0, 3};
    const QImage Image = Render();
    const QRgb Expected = Over(Blue, 128 / 255.0, White);
    EXPECT_TRUE(Near(Image.pixel(0, 0), Expected));
    EXPECT_EQ(FindInk(Image, Image.pixel(0, 0)).Count, 0);
}

class OnePixelLine : public Renderer3D, public ::testing::WithParamInterface<float>
{
};

// Each column (or row, for a steep line) that the line crosses holds one or two of its pixels.
TEST_P(OnePixelLine, HasNoGaps)
{
    const float Angle = GetParam();
    auto Line = std::make_unique<TWireframeBox3D>();
    Line->Width = 7;
    // With zero height and depth, the wireframe box collapses to a single 7 m line along x,
    // centred on the origin and turned by Angle about z.
    Line->Height = 0;
    Line->Depth = 0;
    Line->Color = Red;
    Line->RotationAngle = {0, 0, Angle};
    Scene.GetRoot().AddChild(std::move(Line));
    const QImage Image = Render();

    const double Radians = Angle * std::numbers::pi / 180;
    // Steep lines are checked row by row and shallow ones column by column, so each step along the
    // major axis is one check.
    const bool Steep = std::abs(std::sin(Radians)) > std::abs(std::cos(Radians));
    // Stopping 3.3 m out, short of the 3.5 m half length, keeps the line's ends out of the check.
    // At 4 degrees the end lands at x = 80 + 14.485 * 3.3 * cos(4 degrees) = 127.7, so 47 columns
    // on each side are checked.
    const QPointF End = Projected({static_cast<float>(3.3 * std::cos(Radians)),
                                   static_cast<float>(3.3 * std::sin(Radians)), 0});
    const int Reach = static_cast<int>(Steep ? std::abs(End.y() - Height / 2.0)
                                             : std::abs(End.x() - Width / 2.0));
    for (int Offset = -Reach; Offset <= Reach; ++Offset) {
        int Covered = 0;
        for (int Across = 0; Across < (Steep ? Width : Height); ++Across)
            Covered += Steep ? Image.pixel(Across, Height / 2 + Offset) == Red
                             : Image.pixel(Width / 2 + Offset, Across) == Red;
        EXPECT_GE(Covered, 1) << "at " << Offset;
        EXPECT_LE(Covered, 2) << "at " << Offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer3D, OnePixelLine, ::testing::Values(4.0f, 17.0f, 38.0f, 71.0f));

struct TParentCase
{
    const char* Name;
    bool Visible;
    float Opacity;
    QRgb Expected;
};

class ParentGroup : public Renderer3D, public ::testing::WithParamInterface<TParentCase>
{
};

TEST_P(ParentGroup, PassesVisibilityAndOpacityToItsChildren)
{
    const TParentCase& Case = GetParam();
    auto Group = std::make_unique<TObject3D>();
    Group->Visible = Case.Visible;
    // The group's opacity applies to its child: HalfOpaque expects the red box blended half over
    // white.
    Group->Opacity = Case.Opacity;
    TObject3D* Parent = Scene.GetRoot().AddChild(std::move(Group));
    AddShape({}, {2, 2, 2}, TMaterial3D::Plain(Red), Parent);
    EXPECT_TRUE(Near(Render().pixel(80, 60), Case.Expected));
}

// Hidden must hide the child even though the child's own Visible flag is left unchanged.
INSTANTIATE_TEST_SUITE_P(
    Renderer3D, ParentGroup,
    ::testing::Values(TParentCase{"Shown", true, 1, Red}, TParentCase{"Hidden", false, 1, White},
                      TParentCase{"HalfOpaque", true, 0.5f, Over(Red, 0.5, White)}),
    [](const auto& Info) { return Info.param.Name; });

} // namespace
