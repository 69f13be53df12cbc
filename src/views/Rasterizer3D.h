#pragma once

#include "foundation/ColorStore.h"

#include <QImage>

#include <cstdint>
#include <vector>

// A colour with channels 0..1.
struct TColorF
{
    float R = 0;
    float G = 0;
    float B = 0;
    float A = 1;
};

// A triangle corner on the sample grid: X, Y in samples (a sample's centre at + 0.5), InvZ the
// reciprocal of its distance in front of the camera, which interpolates linearly on the screen.
struct TRasterVertex
{
    float X = 0;
    float Y = 0;
    float InvZ = 0;
    TColorF Color;
};

enum class TRasterMode
{
    // Replaces the colour and writes the depth.
    Opaque,
    // Blends by the colour's alpha and leaves the depth as it was.
    Blend,
    // Into the veil layer: the nearest veil in front of the opaque depth is kept with its alpha,
    // until ComposeVeils blends the layer over the colours once.
    Veil
};

// The colour and depth samples of one picture and the triangle filling behind the renderer.
// Triangles are filled by half-space tests on a grid of 1/256 sample with the top-left rule,
// so that triangles sharing an edge cover each sample exactly once; colours are interpolated
// with perspective correction. The buffers are kept from one picture to the next.
class TRasterizer3D
{
public:
    void Reset(int Width, int Height, TAlphaColor Background);
    int GetWidth() const { return v_Width; }
    int GetHeight() const { return v_Height; }

    // A sample is covered when it is nearer than the depth stored there.
    void DrawTriangle(const TRasterVertex& A, const TRasterVertex& B, const TRasterVertex& C,
                      TRasterMode Mode);
    // Empties the veil layer, before the veils of a picture are drawn.
    void StartVeils();
    // Blends each sample's veil over its colour.
    void ComposeVeils();
    // Every pixel the average of Factor x Factor samples; the sample counts must be multiples
    // of Factor.
    QImage Resolve(int Factor) const;

private:
    struct TTriangleSetup;
    template <int FixedFactor = 0> void Average(QImage& Image, int Factor = FixedFactor) const;
    template <TRasterMode Mode, bool Flat> void Fill(const TTriangleSetup& Setup);

    int v_Width = 0;
    int v_Height = 0;
    std::vector<uint32_t> v_Color;
    std::vector<float> v_Depth;
    // The veil layer: colours with their alpha (0: no veil) and depths.
    std::vector<uint32_t> v_VeilColor;
    std::vector<float> v_VeilDepth;
};
