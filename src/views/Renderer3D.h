#pragma once

#include "views/Rasterizer3D.h"

#include <QImage>
#include <QMatrix4x4>
#include <QSize>
#include <QVector3D>

#include <array>
#include <cstdint>
#include <vector>

class TObject3D;
class TScene3D;
class TShape3D;
class TTextLayer3D;
class TWireframeBox3D;
struct TMaterial3D;

// Draws a TScene3D into a QImage without a display: a depth buffer, lighting per vertex
// (per face for meshes without normals), opaque surfaces and lines first, then the veils as one
// layer, then the translucent triangles from back to front, anti-aliasing by supersampling, and the
// text layers with QPainter over the result. The same scene gives the same bytes at every run.
//
// Keep one renderer for repeated pictures: its buffers are reused.
class TRenderer3D
{
public:
    static constexpr int MaxSupersampling = 4;
    // Beyond this many samples in all or along a side the picture is refused (a null image).
    static constexpr long long MaxSamples = 64LL * 1024 * 1024;
    static constexpr int MaxSamplesPerSide = 32768;
    // In pixels.
    static constexpr float MaxLineWidth = 64;

    // The scene as its camera sees it, Size pixels, each the average of Supersampling x
    // Supersampling samples (limited to 1..MaxSupersampling). A null image for an empty size.
    // Text layers need a QGuiApplication, like any text drawn with QPainter.
    QImage Render(const TScene3D& Scene, QSize Size, int Supersampling = 1);

private:
    struct TLightInView
    {
        QVector3D Position;
        QVector3D Direction;
        TColorF Color;
        bool Spot = false;
        float CosCutOff = -1;
        float Exponent = 0;
    };
    // The light a point receives, to be multiplied by the diffuse and specular colours.
    struct TLightTerms
    {
        TColorF Diffuse{0, 0, 0, 0};
        TColorF Specular{0, 0, 0, 0};
    };
    // The colours of a material as the shading needs them.
    struct TSurfaceLook
    {
        bool Lit = true;
        TColorF Emissive;
        TColorF Ambient;
        TColorF Diffuse;
        TColorF Specular;
        float Shininess = 0;
        bool WithSpecular = false;

        static TSurfaceLook Of(const TMaterial3D& Material);
    };
    // A corner in camera coordinates (x right, y down, z ahead) with its colour.
    struct TViewVertex
    {
        QVector3D Position;
        TColorF Color;
    };
    // Where a triangle is drawn.
    enum class TPass
    {
        Opaque,
        Veil,
        Translucent
    };
    // The part of the camera's space that lands on or near the picture: a x + b y + c z + d >= 0.
    using TPlane = std::array<float, 4>;
    struct TTextItem
    {
        const TTextLayer3D* Layer;
        QMatrix4x4 ModelView;
        float Opacity;
    };

    void SetUpView(const TScene3D& Scene, int SampleWidth, int SampleHeight);
    void CollectLights(const TObject3D& Object, const QMatrix4x4& ParentView);
    void DrawObjects(const TObject3D& Object, const QMatrix4x4& ParentView, float ParentOpacity);
    void DrawShape(const TShape3D& Shape, const QMatrix4x4& ModelView, float Opacity);
    void DrawWireframe(const TWireframeBox3D& Box, const QMatrix4x4& ModelView, float Opacity);
    TLightTerms Illuminate(QVector3D Point, QVector3D Normal, bool BothSides, float Shininess,
                           bool WithSpecular) const;
    // A corner's colour; a Base from the mesh stands for the ambient colour too.
    TColorF Shade(const TSurfaceLook& Look, TColorF Base, bool BaseIsAmbient,
                  const TLightTerms& Light, float Opacity) const;
    // Clips to the planes, then draws at once when opaque or keeps for its pass.
    void SubmitTriangle(const std::array<TViewVertex, 3>& Triangle, TPass Pass);
    void SubmitLine(TViewVertex From, TViewVertex To, float Width, bool Translucent);
    void Submit(const TRasterVertex& A, const TRasterVertex& B, const TRasterVertex& C, TPass Pass,
                float SortDepth);
    static TViewVertex Lerp(const TViewVertex& From, const TViewVertex& To, float T);
    TRasterVertex Project(const TViewVertex& Vertex) const;
    void DrawVeils();
    void DrawTranslucent();
    void DrawTexts(QImage& Image) const;

    TRasterizer3D v_Rasterizer;
    int v_Supersampling = 1;
    float v_Focal = 1;
    float v_CenterX = 0;
    float v_CenterY = 0;
    std::array<TPlane, 5> v_ClipPlanes{};
    TColorF v_Ambient;
    std::vector<TLightInView> v_Lights;
    std::vector<TTextItem> v_Texts;
    // Per shape: its vertices in camera coordinates and their light.
    std::vector<QVector3D> v_ViewPoints;
    std::vector<TLightTerms> v_VertexLight;
    // The veils' triangles, ready for the rasterizer.
    std::vector<std::array<TRasterVertex, 3>> v_Veils;
    // The translucent pass: triangles ready for the rasterizer, and their sort keys (depth
    // above, index below).
    std::vector<std::array<TRasterVertex, 3>> v_Translucent;
    std::vector<uint64_t> v_TranslucentOrder;
};
