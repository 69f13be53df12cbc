/*
 * Turns a scene into an image in a fixed order. Render sizes the sample grid, SetUpView derives
 * the focal length and five clip planes, and CollectLights walks the object tree once to gather
 * every light in camera coordinates. DrawObjects then walks the tree again, shading each shape's
 * corners. Opaque triangles and lines are rasterized at once, while veil and translucent ones are
 * clipped, projected and kept in member lists. After the tree is done, the veils are drawn as one
 * layer and the translucent triangles are drawn by descending depth key. The samples are then
 * averaged into pixels, and the recorded text layers are painted over them. The member vectors
 * keep their capacity from one call to the next.
 */
#include "views/Renderer3D.h"

#include "views/Scene3D.h"

#include <QFont>
#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

namespace {

// Surfaces nearer to the camera than this are cut away.
constexpr float NearPlane = 0.01f;
// How far beyond the picture (in picture sizes) triangles are kept before clipping, so that the
// rasterizer's fixed-point coordinates stay small.
constexpr float GuardBand = 1.0f;
// Lines win against surfaces at the same depth, so that edges on a face stay visible.
constexpr float LineDepthBias = 1.0001f;

// Unpacks an ARGB value with alpha in the top byte, then red, green and blue, each divided by 255:
// 0x80FF0000 gives R 1, G 0, B 0 and A 128/255, about 0.502.
TColorF ToColorF(TAlphaColor Color)
{
    return {static_cast<float>((Color >> 16) & 0xFF) / 255.0f,
            static_cast<float>((Color >> 8) & 0xFF) / 255.0f,
            static_cast<float>(Color & 0xFF) / 255.0f,
            static_cast<float>((Color >> 24) & 0xFF) / 255.0f};
}

// The plane's value at a point is zero on the plane and non-negative on the kept side. Callers
// test >= 0, so a NaN coordinate fails every test and counts as outside.
float Dot(const std::array<float, 4>& Plane, QVector3D Point)
{
    return Plane[0] * Point.x() + Plane[1] * Point.y() + Plane[2] * Point.z() + Plane[3];
}

} // namespace

TRenderer3D::TSurfaceLook TRenderer3D::TSurfaceLook::Of(const TMaterial3D& Material)
{
    TSurfaceLook Look;
    Look.Lit = Material.Kind == TMaterial3D::TKind::Lit;
    Look.Emissive = ToColorF(Material.Emissive);
    Look.Ambient = ToColorF(Material.Ambient);
    Look.Diffuse = ToColorF(Material.Diffuse);
    Look.Specular = ToColorF(Material.Specular);
    // A negative shininess is raised to 0, and pow then gives 1 for every positive highlight.
    Look.Shininess = std::max(Material.Shininess, 0.0f);
    // Only the red, green and blue bytes decide; when all three are zero, Illuminate skips the
    // specular sums.
    Look.WithSpecular = (Material.Specular & 0x00FFFFFF) != 0;
    return Look;
}

QImage TRenderer3D::Render(const TScene3D& Scene, QSize Size, int Supersampling)
{
    // The clamped factor is kept for SubmitLine and DrawTexts, which convert between pixels and
    // samples with it.
    v_Supersampling = std::clamp(Supersampling, 1, MaxSupersampling);
    const int Factor = v_Supersampling;
    // Divisions bound each side before any product is formed, and the total is computed in long
    // long. With Factor 4 a side may reach 8192 pixels, and 2048 x 2048 pixels gives 2048*2048*16
    // = 64 Mi samples, exactly MaxSamples, which is still accepted.
    if (Size.isEmpty() || Size.width() > MaxSamplesPerSide / Factor ||
        Size.height() > MaxSamplesPerSide / Factor ||
        static_cast<long long>(Size.width()) * Size.height() * Factor * Factor > MaxSamples)
        return {};
    // The background is laid down before the camera check. A missing or singular camera therefore
    // yields a background-only picture, and the cleared text list keeps DrawTexts from drawing.
    v_Rasterizer.Reset(Size.width() * Factor, Size.height() * Factor, Scene.BackgroundColor);
    v_Lights.clear();
    v_Texts.clear();
    v_Veils.clear();
    v_Translucent.clear();
    v_TranslucentOrder.clear();

    bool Invertible = false;
    // Invertible stays false without a camera, so the identity fallback is never used for drawing.
    const QMatrix4x4 View =
        Scene.Camera ? Scene.Camera->GetAbsoluteMatrix().inverted(&Invertible) : QMatrix4x4();
    if (Invertible) {
        SetUpView(Scene, Size.width() * Factor, Size.height() * Factor);
        // Lights are gathered in a separate first walk, because Illuminate reads the whole
        // v_Lights list while shapes are drawn.
        CollectLights(Scene.GetRoot(), View);
        DrawObjects(Scene.GetRoot(), View, 1);
        // Veils need the finished opaque depth, and translucent triangles blend over both, so this
        // order must stay.
        DrawVeils();
        DrawTranslucent();
    }
    // Text is drawn on the resolved pixels, over all geometry and without any depth test.
    QImage Image = v_Rasterizer.Resolve(Factor);
    DrawTexts(Image);
    return Image;
}

void TRenderer3D::SetUpView(const TScene3D& Scene, int SampleWidth, int SampleHeight)
{
    const double HalfAngle =
        std::clamp(static_cast<double>(Scene.Camera->AngleOfView), 1.0, 179.0) / 2;
    const double Aspect = Scene.Camera->NarrowestAspect;
    // Framed is the number of samples the angle of view spans. It is the height, or, when
    // NarrowestAspect is positive, the smaller of the height and width/aspect. With height 600,
    // width 800 and aspect 2, width/aspect is 400, so Framed is 400.
    const double Framed =
        Aspect > 0 ? std::min(SampleHeight * 1.0, SampleWidth / Aspect) : SampleHeight;
    // A 90 degree angle spanning 600 samples gives 300 / tan 45° = 300.
    v_Focal = static_cast<float>(Framed / 2.0 / std::tan(HalfAngle * std::numbers::pi / 180));
    v_CenterX = SampleWidth / 2.0f;
    v_CenterY = SampleHeight / 2.0f;
    const float Width = static_cast<float>(SampleWidth);
    const float Height = static_cast<float>(SampleHeight);
    // Screen x = CenterX + Focal x / z must stay within [-GuardBand Width, (1 + GuardBand)
    // Width], and so on for y.
    v_ClipPlanes = {{{0, 0, 1, -NearPlane},
                     {v_Focal, 0, v_CenterX + GuardBand * Width, 0},
                     {-v_Focal, 0, (1 + GuardBand) * Width - v_CenterX, 0},
                     {0, v_Focal, v_CenterY + GuardBand * Height, 0},
                     {0, -v_Focal, (1 + GuardBand) * Height - v_CenterY, 0}}};
    v_Ambient = ToColorF(Scene.AmbientColor);
}

void TRenderer3D::CollectLights(const TObject3D& Object, const QMatrix4x4& ParentView)
{
    // A hidden object hides the lights below it as well.
    if (!Object.Visible)
        return;
    const QMatrix4x4 ModelView = ParentView * Object.GetLocalMatrix();
    if (const auto* Light = dynamic_cast<const TLight3D*>(&Object)) {
        TLightInView InView;
        // A light sits at its local origin and shines along its local +z axis, both taken into
        // camera coordinates.
        InView.Position = ModelView.map(QVector3D(0, 0, 0));
        InView.Direction = ModelView.mapVector(QVector3D(0, 0, 1)).normalized();
        InView.Color = ToColorF(Light->Color);
        // A cut-off of 180 or more makes an omnidirectional light; Illuminate compares against the
        // cosine of the clamped cut-off.
        InView.Spot = Light->SpotCutOff < 180;
        InView.CosCutOff = static_cast<float>(
            std::cos(std::clamp(static_cast<double>(Light->SpotCutOff), 0.0, 180.0) *
                     std::numbers::pi / 180));
        InView.Exponent = std::max(Light->SpotExponent, 0.0f);
        v_Lights.push_back(InView);
    }
    for (const auto& Child : Object.GetChildren())
        CollectLights(*Child, ModelView);
}

void TRenderer3D::DrawObjects(const TObject3D& Object, const QMatrix4x4& ParentView,
                              float ParentOpacity)
{
    if (!Object.Visible)
        return;
    const QMatrix4x4 ModelView = ParentView * Object.GetLocalMatrix();
    // Opacity multiplies down the tree: 0.5 under a parent of 0.5 gives 0.25. Children are walked
    // even when this object is fully transparent.
    const float Opacity = ParentOpacity * std::clamp(Object.Opacity, 0.0f, 1.0f);
    if (const auto* Shape = dynamic_cast<const TShape3D*>(&Object))
        DrawShape(*Shape, ModelView, Opacity);
    else if (const auto* Box = dynamic_cast<const TWireframeBox3D*>(&Object))
        DrawWireframe(*Box, ModelView, Opacity);
    else if (const auto* Text = dynamic_cast<const TTextLayer3D*>(&Object))
        v_Texts.push_back({Text, ModelView, Opacity});
    for (const auto& Child : Object.GetChildren())
        DrawObjects(*Child, ModelView, Opacity);
}

TRenderer3D::TLightTerms TRenderer3D::Illuminate(QVector3D Point, QVector3D Normal, bool BothSides,
                                                 float Shininess, bool WithSpecular) const
{
    TLightTerms Terms;
    // The eye is at the origin of camera coordinates, so the direction to it is the negated point.
    const QVector3D ToEye = (-Point).normalized();
    // Each light acts as a point at its position, with no falloff over distance.
    for (const TLightInView& Light : v_Lights) {
        const QVector3D ToLight = (Light.Position - Point).normalized();
        float Share = 1;
        // Points outside a spot's cone get nothing. Inside it, the share is the cosine to the axis
        // raised to Exponent, so Exponent 0 lights the cone evenly.
        if (Light.Spot) {
            const float CosAngle = QVector3D::dotProduct(-ToLight, Light.Direction);
            if (CosAngle < Light.CosCutOff)
                continue;
            Share = std::pow(std::max(CosAngle, 0.0f), Light.Exponent);
        }
        float Facing = QVector3D::dotProduct(Normal, ToLight);
        // With BothSides, the back of a surface is lit as if its normal faced the light.
        if (BothSides)
            Facing = std::abs(Facing);
        if (Facing <= 0)
            continue;
        Terms.Diffuse.R += Light.Color.R * Facing * Share;
        Terms.Diffuse.G += Light.Color.G * Facing * Share;
        Terms.Diffuse.B += Light.Color.B * Facing * Share;
        if (!WithSpecular)
            continue;
        // Uses the half vector between the light and eye directions. With both along the normal,
        // Highlight is 1 and the term is full for any Shininess.
        float Highlight = QVector3D::dotProduct(Normal, (ToLight + ToEye).normalized());
        if (BothSides)
            Highlight = std::abs(Highlight);
        if (Highlight <= 0)
            continue;
        const float Specular = std::pow(Highlight, Shininess) * Share;
        Terms.Specular.R += Light.Color.R * Specular;
        Terms.Specular.G += Light.Color.G * Specular;
        Terms.Specular.B += Light.Color.B * Specular;
    }
    return Terms;
}

TColorF TRenderer3D::Shade(const TSurfaceLook& Look, TColorF Base, bool BaseIsAmbient,
                           const TLightTerms& Light, float Opacity) const
{
    TColorF Color = Base;
    // Unlit looks keep the base colour unchanged. Lit ones sum emissive, ambient times the scene's
    // ambient, diffuse and specular light, with no clamp to 1.
    if (Look.Lit) {
        const TColorF& Ambient = BaseIsAmbient ? Base : Look.Ambient;
        Color.R = Look.Emissive.R + Ambient.R * v_Ambient.R + Base.R * Light.Diffuse.R +
                  Look.Specular.R * Light.Specular.R;
        Color.G = Look.Emissive.G + Ambient.G * v_Ambient.G + Base.G * Light.Diffuse.G +
                  Look.Specular.G * Light.Specular.G;
        Color.B = Look.Emissive.B + Ambient.B * v_Ambient.B + Base.B * Light.Diffuse.B +
                  Look.Specular.B * Light.Specular.B;
    }
    // Alpha always comes from the base and the inherited opacity, lit or not: a base alpha of 0.8
    // at opacity 0.5 gives 0.4.
    Color.A = Base.A * Opacity;
    return Color;
}

void TRenderer3D::DrawShape(const TShape3D& Shape, const QMatrix4x4& ModelView, float Opacity)
{
    const TMeshData& Mesh = Shape.GetMesh();
    if (Opacity <= 0 || Mesh.Triangles.empty())
        return;
    QMatrix4x4 Transform = ModelView;
    // The mesh scale is applied in the mesh's own coordinates, before the model-view.
    Transform.scale(Shape.GetMeshScale());
    // A mirroring transform turns the fronts of the triangles to their backs.
    const bool Mirrored = Transform.determinant() < 0;
    const size_t VertexCount = Mesh.Vertices.size();
    // Holds this shape's corners only until the next shape reuses the buffer.
    v_ViewPoints.resize(VertexCount);
    for (size_t Index = 0; Index < VertexCount; ++Index)
        v_ViewPoints[Index] = Transform.map(Mesh.Vertices[Index]);

    const TSurfaceLook Look = TSurfaceLook::Of(Shape.Material);
    // Normals, vertex colours and triangle colours are used only when their counts match exactly.
    // Otherwise the shape gets face lighting or the material's diffuse colour.
    const bool Smooth = Mesh.Normals.size() == VertexCount;
    const bool ByVertex = Mesh.VertexColors.size() == VertexCount;
    const bool ByTriangle = Mesh.TriangleColors.size() == Mesh.Triangles.size();
    if (Look.Lit && Smooth) {
        // The inverse transpose keeps normals perpendicular to their surfaces under non-uniform
        // scaling.
        const QMatrix4x4 NormalTransform = Transform.inverted().transposed();
        v_VertexLight.resize(VertexCount);
        for (size_t Index = 0; Index < VertexCount; ++Index)
            v_VertexLight[Index] = Illuminate(
                v_ViewPoints[Index], NormalTransform.mapVector(Mesh.Normals[Index]).normalized(),
                Shape.TwoSided, Look.Shininess, Look.WithSpecular);
    }

    for (size_t TriangleIndex = 0; TriangleIndex < Mesh.Triangles.size(); ++TriangleIndex) {
        const auto& Corners = Mesh.Triangles[TriangleIndex];
        // Triangles that name a vertex past the end are skipped.
        if (Corners[0] >= VertexCount || Corners[1] >= VertexCount || Corners[2] >= VertexCount)
            continue;
        const QVector3D& P0 = v_ViewPoints[Corners[0]];
        const QVector3D& P1 = v_ViewPoints[Corners[1]];
        const QVector3D& P2 = v_ViewPoints[Corners[2]];
        QVector3D FaceNormal = QVector3D::crossProduct(P1 - P0, P2 - P0);
        if (Mirrored)
            FaceNormal = -FaceNormal;
        // The camera sits at the origin, looking along +z.
        const bool FacesCamera = QVector3D::dotProduct(FaceNormal, P0) < 0;
        // Back faces are culled unless the shape is two-sided.
        if (!FacesCamera && !Shape.TwoSided)
            continue;

        TLightTerms FaceLight;
        // Without per-vertex normals, one light value per face is computed at the centroid, with
        // the normal already turned toward the camera, so BothSides is false.
        if (Look.Lit && !Smooth)
            FaceLight = Illuminate((P0 + P1 + P2) / 3,
                                   (FacesCamera ? FaceNormal : -FaceNormal).normalized(), false,
                                   Look.Shininess, Look.WithSpecular);
        std::array<TViewVertex, 3> Triangle;
        bool Translucent = false;
        bool Invisible = true;
        for (int Corner = 0; Corner < 3; ++Corner) {
            const uint32_t Vertex = Corners[Corner];
            const bool Replaced = ByTriangle || ByVertex;
            // Triangle colours win over vertex colours, which win over the material's diffuse
            // colour.
            const TColorF Base = ByTriangle ? ToColorF(Mesh.TriangleColors[TriangleIndex])
                                 : ByVertex ? ToColorF(Mesh.VertexColors[Vertex])
                                            : Look.Diffuse;
            const TLightTerms& Light = Look.Lit && Smooth ? v_VertexLight[Vertex] : FaceLight;
            Triangle[Corner] = {v_ViewPoints[Vertex], Shade(Look, Base, Replaced, Light, Opacity)};
            // One corner below full alpha sends the whole triangle to the sorted pass. The
            // triangle is dropped only when all three corners are fully transparent.
            Translucent = Translucent || Triangle[Corner].Color.A < 1;
            Invisible = Invisible && Triangle[Corner].Color.A <= 0;
        }
        if (!Invisible)
            SubmitTriangle(Triangle, Shape.Veil    ? TPass::Veil
                                     : Translucent ? TPass::Translucent
                                                   : TPass::Opaque);
    }
}

void TRenderer3D::DrawWireframe(const TWireframeBox3D& Box, const QMatrix4x4& ModelView,
                                float Opacity)
{
    TColorF Color = ToColorF(Box.Color);
    Color.A *= Opacity;
    // The box's alpha times the inherited opacity; a fully transparent box draws nothing.
    if (Color.A <= 0)
        return;
    const float X = Box.Width / 2, Y = Box.Height / 2, Z = Box.Depth / 2;
    std::array<TViewVertex, 8> Corners;
    // Bit 0 of the index picks +X or -X, bit 1 picks Y and bit 2 picks Z, so corner 0 is (-X, -Y,
    // -Z) and corner 7 is (X, Y, Z).
    for (int Index = 0; Index < 8; ++Index)
        Corners[Index] = {
            ModelView.map(QVector3D(Index & 1 ? X : -X, Index & 2 ? Y : -Y, Index & 4 ? Z : -Z)),
            Color};
    // Corners whose index differs in one bit share an edge.
    for (int From = 0; From < 8; ++From)
        for (int Bit : {1, 2, 4})
            if (!(From & Bit))
                SubmitLine(Corners[From], Corners[From | Bit], Box.LineWidth, Color.A < 1);
}

TRenderer3D::TViewVertex TRenderer3D::Lerp(const TViewVertex& From, const TViewVertex& To, float T)
{
    // Interpolates in camera space before projection, so a clip point keeps the colour it has on
    // the 3D edge.
    auto Mix = [T](float A, float B) { return A + (B - A) * T; };
    return {From.Position + (To.Position - From.Position) * T,
            {Mix(From.Color.R, To.Color.R), Mix(From.Color.G, To.Color.G),
             Mix(From.Color.B, To.Color.B), Mix(From.Color.A, To.Color.A)}};
}

TRasterVertex TRenderer3D::Project(const TViewVertex& Vertex) const
{
    // Needs z >= NearPlane, which clipping ensures. With Focal 300 and CenterX 400, a point at x
    // 1, z 2 lands at 400 + 300 * 0.5 = 550.
    const float InvZ = 1.0f / Vertex.Position.z();
    return {v_CenterX + v_Focal * Vertex.Position.x() * InvZ,
            v_CenterY + v_Focal * Vertex.Position.y() * InvZ, InvZ, Vertex.Color};
}

void TRenderer3D::SubmitTriangle(const std::array<TViewVertex, 3>& Triangle, TPass Pass)
{
    // Taken from the unclipped corners, so every piece of one clipped triangle shares a sort key.
    const float SortDepth =
        (Triangle[0].Position.z() + Triangle[1].Position.z() + Triangle[2].Position.z()) / 3;
    // The planes that cut the triangle (a corner of NaN counts as outside).
    unsigned Cutting = 0;
    // Each plane that leaves any corner outside sets its bit; a triangle inside all five is
    // projected directly.
    for (size_t Index = 0; Index < v_ClipPlanes.size(); ++Index)
        for (const TViewVertex& Corner : Triangle)
            if (!(Dot(v_ClipPlanes[Index], Corner.Position) >= 0))
                Cutting |= 1u << Index;
    if (Cutting == 0) {
        Submit(Project(Triangle[0]), Project(Triangle[1]), Project(Triangle[2]), Pass, SortDepth);
        return;
    }

    // Sutherland-Hodgman; each plane adds at most one corner.
    std::array<TViewVertex, 3 + 5> Polygon, Clipped;
    std::copy(Triangle.begin(), Triangle.end(), Polygon.begin());
    int Count = 3;
    // Only the planes recorded in Cutting are applied.
    for (size_t PlaneIndex = 0; PlaneIndex < v_ClipPlanes.size(); ++PlaneIndex) {
        if (!(Cutting & 1u << PlaneIndex))
            continue;
        const TPlane& Plane = v_ClipPlanes[PlaneIndex];
        int ClippedCount = 0;
        for (int Index = 0; Index < Count; ++Index) {
            const TViewVertex& Current = Polygon[Index];
            const TViewVertex& Next = Polygon[(Index + 1) % Count];
            const float DCurrent = Dot(Plane, Current.Position), DNext = Dot(Plane, Next.Position);
            if (DCurrent >= 0)
                Clipped[ClippedCount++] = Current;
            // Cut from the inner corner, so that neighbours sharing the edge get the same point.
            if (DCurrent >= 0 && DNext < 0)
                Clipped[ClippedCount++] = Lerp(Current, Next, DCurrent / (DCurrent - DNext));
            else if (DCurrent < 0 && DNext >= 0)
                Clipped[ClippedCount++] = Lerp(Next, Current, DNext / (DNext - DCurrent));
        }
        Polygon = Clipped;
        Count = ClippedCount;
        // Fewer than three corners left means the triangle lies wholly outside this plane.
        if (Count < 3)
            return;
    }
    // The convex clipped polygon is split into a fan from its first corner, so five corners give
    // three triangles.
    const TRasterVertex First = Project(Polygon[0]);
    TRasterVertex Previous = Project(Polygon[1]);
    for (int Index = 2; Index < Count; ++Index) {
        const TRasterVertex Current = Project(Polygon[Index]);
        Submit(First, Previous, Current, Pass, SortDepth);
        Previous = Current;
    }
}

void TRenderer3D::SubmitLine(TViewVertex From, TViewVertex To, float Width, bool Translucent)
{
    // Start and End bound the kept part as fractions of the way from From to To.
    float Start = 0, End = 1;
    for (const TPlane& Plane : v_ClipPlanes) {
        const float DFrom = Dot(Plane, From.Position), DTo = Dot(Plane, To.Position);
        // A segment outside one plane at both ends is dropped. Otherwise the crossing fraction
        // DFrom / (DFrom - DTo) trims the outside end; with DFrom -1 and DTo 3 it is 0.25.
        if (DFrom < 0 && DTo < 0)
            return;
        if (DFrom < 0)
            Start = std::max(Start, DFrom / (DFrom - DTo));
        else if (DTo < 0)
            End = std::min(End, DFrom / (DFrom - DTo));
    }
    // Trims from different planes that leave nothing mean the segment misses the kept region.
    if (Start >= End)
        return;
    TRasterVertex A = Project(Lerp(From, To, Start));
    TRasterVertex B = Project(Lerp(From, To, End));
    // Raising InvZ by 0.01 % makes the line slightly nearer, so it wins the depth test against a
    // coplanar face.
    A.InvZ *= LineDepthBias;
    B.InvZ *= LineDepthBias;
    const float DX = B.X - A.X, DY = B.Y - A.Y;
    const float Length = std::hypot(DX, DY);
    // A segment seen end-on has no screen direction to build a quad from.
    if (Length < 1e-6f)
        return;
    // Half the width in samples along the line (UX, UY) and across it (-UY, UX); the ends
    // reach half the width beyond the points, so that edges meet at the corners.
    const float Half =
        std::clamp(Width, 0.0f, MaxLineWidth) * static_cast<float>(v_Supersampling) / 2;
    // U is the unit direction scaled to half the width, and (-UY, UX) is its perpendicular. With
    // Width 2 and supersampling 4, Half is 4 samples, so the quad is 8 samples wide and reaches 4
    // past each end.
    const float UX = DX / Length * Half, UY = DY / Length * Half;
    auto Corner = [](TRasterVertex V, float OffsetX, float OffsetY) {
        V.X += OffsetX;
        V.Y += OffsetY;
        return V;
    };
    // A1 and A2 lie behind A on either side, and B1 and B2 lie beyond B; the two triangles below
    // cover this rectangle.
    const TRasterVertex A1 = Corner(A, -UX - UY, -UY + UX), A2 = Corner(A, -UX + UY, -UY - UX);
    const TRasterVertex B1 = Corner(B, UX + UY, UY - UX), B2 = Corner(B, UX - UY, UY + UX);
    // 1/InvZ is the biased depth, so the key is the mean biased distance of the two ends.
    const float SortDepth = (1 / A.InvZ + 1 / B.InvZ) / 2;
    const TPass Pass = Translucent ? TPass::Translucent : TPass::Opaque;
    Submit(A1, A2, B1, Pass, SortDepth);
    Submit(A1, B1, B2, Pass, SortDepth);
}

void TRenderer3D::Submit(const TRasterVertex& A, const TRasterVertex& B, const TRasterVertex& C,
                         TPass Pass, float SortDepth)
{
    // Opaque triangles are rasterized at once, since the depth test makes their order irrelevant.
    if (Pass == TPass::Opaque) {
        v_Rasterizer.DrawTriangle(A, B, C, TRasterMode::Opaque);
        return;
    }
    if (Pass == TPass::Veil) {
        v_Veils.push_back({A, B, C});
        return;
    }
    // Depths are positive, so their bits order like their values; the complement puts the
    // farthest first and the index keeps the scene's order among equal depths.
    const uint64_t DepthBits = std::bit_cast<uint32_t>(SortDepth);
    // Depth 5.0 has larger bits than 2.0, so its complemented key is smaller and it is drawn
    // first.
    v_TranslucentOrder.push_back((~DepthBits & 0xFFFFFFFFu) << 32 | v_Translucent.size());
    v_Translucent.push_back({A, B, C});
}

void TRenderer3D::DrawVeils()
{
    if (v_Veils.empty())
        return;
    // After every opaque surface, so that each veil knows what it covers.
    v_Rasterizer.StartVeils();
    // Veil triangles compete only within the layer; ComposeVeils blends the survivors over the
    // colours once.
    for (const auto& Triangle : v_Veils)
        v_Rasterizer.DrawTriangle(Triangle[0], Triangle[1], Triangle[2], TRasterMode::Veil);
    v_Rasterizer.ComposeVeils();
}

void TRenderer3D::DrawTranslucent()
{
    // Sorting the 64-bit keys orders by depth first, then by index.
    std::sort(v_TranslucentOrder.begin(), v_TranslucentOrder.end());
    // The sorted order jumps through memory: fetch a few triangles ahead.
    constexpr size_t Ahead = 8;
    for (size_t Position = 0; Position < v_TranslucentOrder.size(); ++Position) {
        if (Position + Ahead < v_TranslucentOrder.size())
            __builtin_prefetch(&v_Translucent[v_TranslucentOrder[Position + Ahead] & 0xFFFFFFFFu]);
        const auto& Triangle = v_Translucent[v_TranslucentOrder[Position] & 0xFFFFFFFFu];
        // Blend mode leaves the depth unchanged, so the sort alone gives back-to-front layering.
        v_Rasterizer.DrawTriangle(Triangle[0], Triangle[1], Triangle[2], TRasterMode::Blend);
    }
}

void TRenderer3D::DrawTexts(QImage& Image) const
{
    if (v_Texts.empty())
        return;
    QPainter Painter(&Image);
    Painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Projection works in samples; this factor turns sample positions and sizes into pixels.
    const float ToPixels = 1.0f / static_cast<float>(v_Supersampling);
    for (const TTextItem& Item : v_Texts) {
        const TTextLayer3D& Layer = *Item.Layer;
        const QVector3D Center = Item.ModelView.map(QVector3D(0, 0, 0));
        // Layers that are empty, transparent or centred before the near plane are skipped.
        if (Layer.Text.isEmpty() || Center.z() < NearPlane || Item.Opacity <= 0)
            continue;
        const TRasterVertex Anchor = Project({Center, {}});
        // The layer's height projected at its centre's depth: Focal 300 samples, a factor of 1/2,
        // height 1 and z 5 give 300 * 0.5 * 1 / 5 = 30 pixels.
        const float Size = v_Focal * ToPixels *
                           Item.ModelView.mapVector(QVector3D(0, Layer.Height, 0)).length() /
                           Center.z();
        // Capped at the image height; below one pixel the text is skipped.
        const int PixelSize = std::min(static_cast<int>(std::lround(Size)), Image.height());
        if (PixelSize < 1)
            continue;
        // Along the layer's projected x axis, never upside down.
        double Angle = 0;
        // The angle follows the projected direction from the centre to the layer's +x edge; when
        // that edge is before the near plane, the text stays level.
        const QVector3D AlongX = Item.ModelView.map(QVector3D(Layer.Width / 2, 0, 0));
        if (AlongX.z() >= NearPlane) {
            const TRasterVertex End = Project({AlongX, {}});
            if (std::hypot(End.X - Anchor.X, End.Y - Anchor.Y) > 1e-3f)
                Angle = std::atan2(End.Y - Anchor.Y, End.X - Anchor.X) * 180 / std::numbers::pi;
            // Folding into (-90, 90] keeps the text readable: 135 degrees becomes -45.
            if (Angle > 90)
                Angle -= 180;
            else if (Angle <= -90)
                Angle += 180;
        }
        QFont Font(Layer.FontFamily);
        Font.setPixelSize(PixelSize);
        const TColorF Color = ToColorF(Layer.Color);
        Painter.save();
        // The layer's alpha goes through the painter's opacity together with the inherited
        // opacity, while the pen itself is opaque.
        Painter.setOpacity(Color.A * Item.Opacity);
        Painter.setPen(QColor::fromRgb(Layer.Color | 0xFF000000u));
        Painter.setFont(Font);
        // After the translation and rotation the anchor is the origin, so the text centres on the
        // projected centre.
        Painter.translate(Anchor.X * ToPixels, Anchor.Y * ToPixels);
        Painter.rotate(Angle);
        // A box far wider than any text, centred on the anchor.
        const double Extent = 4.0 * (Image.width() + Image.height());
        // The box is 2 * PixelSize tall and centred vertically on the anchor.
        Painter.drawText(QRectF(-Extent, -PixelSize, 2 * Extent, 2.0 * PixelSize), Qt::AlignCenter,
                         Layer.Text);
        Painter.restore();
    }
}
