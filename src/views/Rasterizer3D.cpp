/*
 * Fills triangles into an internal buffer of packed colours and inverse depths, then averages it
 * down into an image. Reset sizes and clears the buffers. DrawTriangle turns the corners into
 * subpixel fixed point, orders them to a positive area and builds the edge functions, the sample
 * rectangle and the perspective-correct attribute planes that a Fill instance scans row by row.
 * Opaque triangles write colour and depth, Blend triangles blend over the colour without writing
 * depth, and Veil triangles go to a separate buffer with its own depth that ComposeVeils later
 * blends over the colour.
 */
#include "views/Rasterizer3D.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int SubpixelBits = 8;
constexpr int64_t SubpixelOne = int64_t{1} << SubpixelBits;

// Positions snap to 1/256 of a sample, e.g. 1.5 becomes 384.
int64_t ToFixed(float Value)
{
    return std::llround(static_cast<double>(Value) * SubpixelOne);
}

// Written so that NaN gives 0.
uint32_t ToChannel(float Value)
{
    // Clamps to 0..1 and rounds to 0..255, e.g. 0.5 gives 127.5 + 0.5 = 128.
    return static_cast<uint32_t>((Value > 0 ? (Value < 1 ? Value : 1) : 0) * 255.0f + 0.5f);
}

uint32_t Pack(float R, float G, float B, float A = 1)
{
    // Alpha, red, green and blue from the top byte down; alpha defaults to fully opaque.
    return (ToChannel(A) << 24) | (ToChannel(R) << 16) | (ToChannel(G) << 8) | ToChannel(B);
}

// A colour to blend, its channels already weighted by its alpha (0..255 x 0..255).
struct TBlendSource
{
    uint32_t R = 0, G = 0, B = 0, Keep = 255;
};

TBlendSource MakeBlendSource(const TColorF& Color)
{
    const uint32_t Alpha = ToChannel(Color.A);
    // E.g. red 1 at alpha 0.5 gives alpha 128, R 255 x 128 = 32640 and Keep 127.
    return {ToChannel(Color.R) * Alpha, ToChannel(Color.G) * Alpha, ToChannel(Color.B) * Alpha,
            255 - Alpha};
}

// A packed colour with its alpha as a source to blend.
TBlendSource MakeBlendSource(uint32_t Packed)
{
    const uint32_t Alpha = Packed >> 24;
    return {((Packed >> 16) & 0xFF) * Alpha, ((Packed >> 8) & 0xFF) * Alpha,
            (Packed & 0xFF) * Alpha, 255 - Alpha};
}

uint32_t BlendOver(uint32_t Destination, const TBlendSource& Source)
{
    auto Mix = [&](int Shift, uint32_t Weighted) {
        // Destination times Keep plus the weighted source, divided by 255 with rounding:
        // destination 0 with the source above gives (32640 + 127) / 255 = 128; the result is
        // always opaque.
        return (((Destination >> Shift) & 0xFF) * Source.Keep + Weighted + 127) / 255 << Shift;
    };
    return 0xFF000000u | Mix(16, Source.R) | Mix(8, Source.G) | Mix(0, Source.B);
}

// The edge from A to B as a function of the sample position: positive on the inner side of a
// triangle with positive area, stepping by StepX and StepY per sample.
struct TEdge
{
    int64_t AtStart = 0;
    int64_t StepX = 0;
    int64_t StepY = 0;
};

TEdge MakeEdge(int64_t AX, int64_t AY, int64_t BX, int64_t BY, int64_t StartX, int64_t StartY)
{
    const int64_t DX = BX - AX;
    const int64_t DY = BY - AY;
    // Top-left rule (y down): samples exactly on a top or left edge belong to the triangle, on
    // any other edge to its neighbour.
    const bool TopLeft = DY < 0 || (DY == 0 && DX > 0);
    TEdge Edge;
    // Twice the signed area of A, B and the sample in subpixel squared units; the -1 on other
    // edges turns an exact zero negative, which the fill treats as outside.
    Edge.AtStart = DX * (StartY - AY) - DY * (StartX - AX) - (TopLeft ? 0 : 1);
    // One sample is SubpixelOne in fixed point, so these are the changes per sample step.
    Edge.StepX = -DY * SubpixelOne;
    Edge.StepY = DX * SubpixelOne;
    return Edge;
}

} // namespace

// Everything the fill loop needs of one triangle: its edges (edge k opposite corner k), the
// sample rectangle to scan and the attributes as plane equations in the barycentric weights
// W1 = Edge1 / Area and W2 = Edge2 / Area.
struct TRasterizer3D::TTriangleSetup
{
    std::array<TEdge, 3> Edges;
    int MinX = 0, MaxX = 0, MinY = 0, MaxY = 0;
    float InvArea = 0;
    // InvZ and the colour times InvZ at corner 0, and their differences towards corners 1 and 2.
    float InvZ0 = 0, InvZ1 = 0, InvZ2 = 0;
    std::array<float, 4> Color0{}, Color1{}, Color2{};
    // The colour of a triangle whose corners agree.
    TColorF Flat;
};

void TRasterizer3D::Reset(int Width, int Height, TAlphaColor Background)
{
    // Negative sizes become 0; the background is made opaque whatever alpha it carries.
    v_Width = std::max(Width, 0);
    v_Height = std::max(Height, 0);
    const size_t Count = static_cast<size_t>(v_Width) * static_cast<size_t>(v_Height);
    v_Color.assign(Count, 0xFF000000u | (Background & 0x00FFFFFFu));
    // InvZ 0 is infinitely far.
    v_Depth.assign(Count, 0.0f);
}

void TRasterizer3D::DrawTriangle(const TRasterVertex& A, const TRasterVertex& B,
                                 const TRasterVertex& C, TRasterMode Mode)
{
    // Keeps the fixed-point arithmetic finite.
    if (!std::isfinite(A.X + A.Y + B.X + B.Y + C.X + C.Y))
        return;
    std::array<const TRasterVertex*, 3> Corner{&A, &B, &C};
    std::array<int64_t, 3> X{ToFixed(A.X), ToFixed(B.X), ToFixed(C.X)};
    std::array<int64_t, 3> Y{ToFixed(A.Y), ToFixed(B.Y), ToFixed(C.Y)};
    // Twice the signed area; zero means the corners are in a line and nothing is drawn.
    int64_t Area = (X[1] - X[0]) * (Y[2] - Y[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
    if (Area == 0)
        return;
    // Swapping two corners turns the winding round, so both windings fill alike with edge values
    // positive inside.
    if (Area < 0) {
        std::swap(Corner[1], Corner[2]);
        std::swap(X[1], X[2]);
        std::swap(Y[1], Y[2]);
        Area = -Area;
    }

    TTriangleSetup Setup;
    // The shift floors to whole samples and the rectangle is clamped to the buffer; a triangle
    // wholly outside, or an empty buffer, leaves it empty.
    Setup.MinX =
        static_cast<int>(std::max<int64_t>(0, std::min({X[0], X[1], X[2]}) >> SubpixelBits));
    Setup.MinY =
        static_cast<int>(std::max<int64_t>(0, std::min({Y[0], Y[1], Y[2]}) >> SubpixelBits));
    Setup.MaxX = static_cast<int>(
        std::min<int64_t>(v_Width - 1, std::max({X[0], X[1], X[2]}) >> SubpixelBits));
    Setup.MaxY = static_cast<int>(
        std::min<int64_t>(v_Height - 1, std::max({Y[0], Y[1], Y[2]}) >> SubpixelBits));
    if (Setup.MinX > Setup.MaxX || Setup.MinY > Setup.MaxY)
        return;

    // Samples are tested at their centres, half a sample in.
    const int64_t StartX = Setup.MinX * SubpixelOne + SubpixelOne / 2;
    const int64_t StartY = Setup.MinY * SubpixelOne + SubpixelOne / 2;
    // Edge k leaves out corner k, so Edge k / Area is corner k's barycentric weight.
    Setup.Edges[0] = MakeEdge(X[1], Y[1], X[2], Y[2], StartX, StartY);
    Setup.Edges[1] = MakeEdge(X[2], Y[2], X[0], Y[0], StartX, StartY);
    Setup.Edges[2] = MakeEdge(X[0], Y[0], X[1], Y[1], StartX, StartY);
    Setup.InvArea = static_cast<float>(1.0 / static_cast<double>(Area));

    // Attributes are kept as corner 0 plus differences, so a sample's value is V0 + W1 x d1 + W2 x
    // d2.
    Setup.InvZ0 = Corner[0]->InvZ;
    Setup.InvZ1 = Corner[1]->InvZ - Corner[0]->InvZ;
    Setup.InvZ2 = Corner[2]->InvZ - Corner[0]->InvZ;
    // Colours times InvZ, divided by the interpolated InvZ at each sample, vary correctly under
    // perspective.
    auto Weighted = [](const TRasterVertex& V) {
        return std::array<float, 4>{V.Color.R * V.InvZ, V.Color.G * V.InvZ, V.Color.B * V.InvZ,
                                    V.Color.A * V.InvZ};
    };
    Setup.Color0 = Weighted(*Corner[0]);
    const std::array<float, 4> Color1 = Weighted(*Corner[1]);
    const std::array<float, 4> Color2 = Weighted(*Corner[2]);
    for (int Channel = 0; Channel < 4; ++Channel) {
        Setup.Color1[Channel] = Color1[Channel] - Setup.Color0[Channel];
        Setup.Color2[Channel] = Color2[Channel] - Setup.Color0[Channel];
    }

    auto SameColor = [](const TColorF& P, const TColorF& Q) {
        return P.R == Q.R && P.G == Q.G && P.B == Q.B && P.A == Q.A;
    };
    // Flat needs exact equality; a flat triangle skips colour interpolation but still interpolates
    // depth.
    const bool Flat = SameColor(A.Color, B.Color) && SameColor(A.Color, C.Color);
    Setup.Flat = A.Color;
    switch (Mode) {
    case TRasterMode::Opaque:
        Flat ? Fill<TRasterMode::Opaque, true>(Setup) : Fill<TRasterMode::Opaque, false>(Setup);
        break;
    case TRasterMode::Blend:
        Flat ? Fill<TRasterMode::Blend, true>(Setup) : Fill<TRasterMode::Blend, false>(Setup);
        break;
    case TRasterMode::Veil:
        // The veil buffers are set up when their size does not match the frame's.
        if (v_VeilDepth.size() != v_Depth.size())
            StartVeils();
        Flat ? Fill<TRasterMode::Veil, true>(Setup) : Fill<TRasterMode::Veil, false>(Setup);
        break;
    }
}

void TRasterizer3D::StartVeils()
{
    v_VeilColor.assign(v_Color.size(), 0);
    v_VeilDepth.assign(v_Depth.size(), 0.0f);
}

void TRasterizer3D::ComposeVeils()
{
    if (v_VeilColor.size() != v_Color.size())
        return;
    // Samples with zero veil alpha are left unchanged.
    for (size_t Index = 0; Index < v_Color.size(); ++Index)
        if (v_VeilColor[Index] >> 24)
            v_Color[Index] = BlendOver(v_Color[Index], MakeBlendSource(v_VeilColor[Index]));
}

template <TRasterMode Mode, bool Flat> void TRasterizer3D::Fill(const TTriangleSetup& Setup)
{
    constexpr bool Blend = Mode == TRasterMode::Blend;
    constexpr bool Veil = Mode == TRasterMode::Veil;
    // Only veils keep the flat colour's alpha; other modes pack it opaque.
    const uint32_t FlatPacked = Veil ? Pack(Setup.Flat.R, Setup.Flat.G, Setup.Flat.B, Setup.Flat.A)
                                     : Pack(Setup.Flat.R, Setup.Flat.G, Setup.Flat.B);
    const TBlendSource FlatSource = MakeBlendSource(Setup.Flat);
    const auto& Edges = Setup.Edges;
    // Along a row the attributes change by fixed steps.
    const float StepW1 = static_cast<float>(Edges[1].StepX) * Setup.InvArea;
    const float StepW2 = static_cast<float>(Edges[2].StepX) * Setup.InvArea;
    const float StepInvZ = StepW1 * Setup.InvZ1 + StepW2 * Setup.InvZ2;
    std::array<float, 4> StepColor{};
    for (int Channel = 0; Channel < 4; ++Channel)
        StepColor[Channel] = StepW1 * Setup.Color1[Channel] + StepW2 * Setup.Color2[Channel];

    // Row holds the edge values at each row's first sample, MinX, and moves down by StepY.
    std::array<int64_t, 3> Row{Edges[0].AtStart, Edges[1].AtStart, Edges[2].AtStart};
    for (int SampleY = Setup.MinY; SampleY <= Setup.MaxY; ++SampleY) {
        const std::array<int64_t, 3> Current = Row;
        for (int Index = 0; Index < 3; ++Index)
            Row[Index] += Edges[Index].StepY;
        // The samples of this row inside all three edges, found exactly.
        int64_t Left = Setup.MinX, Right = Setup.MaxX;
        for (int Index = 0; Index < 3; ++Index) {
            const int64_t Value = Current[Index], Step = Edges[Index].StepX;
            // An edge rising to the right and negative at MinX admits samples from ceil(-Value /
            // Step) on, e.g. -300 and 256 give MinX + 2; a falling one keeps samples up to
            // floor(Value / -Step), or none if already negative; a flat one keeps all or none.
            if (Step > 0 && Value < 0)
                Left = std::max(Left, Setup.MinX + (-Value + Step - 1) / Step);
            else if (Step < 0)
                Right = Value < 0 ? Left - 1 : std::min(Right, Setup.MinX + Value / -Step);
            else if (Step == 0 && Value < 0)
                Right = Left - 1;
        }
        // A thin triangle may miss every sample of a row and still cover some of the next.
        if (Left > Right)
            continue;

        // Weights, depth and colour are worked out once at Left, then stepped along the span.
        const int64_t Offset = Left - Setup.MinX;
        const float W1 = static_cast<float>(Current[1] + Offset * Edges[1].StepX) * Setup.InvArea;
        const float W2 = static_cast<float>(Current[2] + Offset * Edges[2].StepX) * Setup.InvArea;
        float InvZ = Setup.InvZ0 + W1 * Setup.InvZ1 + W2 * Setup.InvZ2;
        std::array<float, 4> Weighted{};
        if constexpr (!Flat)
            for (int Channel = 0; Channel < 4; ++Channel)
                Weighted[Channel] =
                    Setup.Color0[Channel] + W1 * Setup.Color1[Channel] + W2 * Setup.Color2[Channel];

        const size_t RowStart = static_cast<size_t>(SampleY) * static_cast<size_t>(v_Width);
        for (int64_t SampleX = Left; SampleX <= Right; ++SampleX) {
            const size_t Index = RowStart + static_cast<size_t>(SampleX);
            // Larger InvZ is nearer and ties lose, so the first of equal depths stays; a veil must
            // also be nearer than earlier veils.
            if (InvZ > v_Depth[Index] && (!Veil || InvZ > v_VeilDepth[Index])) {
                uint32_t& Target = Veil ? v_VeilColor[Index] : v_Color[Index];
                if constexpr (Flat) {
                    if constexpr (Blend)
                        Target = BlendOver(Target, FlatSource);
                    else
                        Target = FlatPacked;
                } else {
                    // Dividing by the interpolated InvZ gives back the perspective-correct colour.
                    const float Z = 1.0f / InvZ;
                    const TColorF Color{Weighted[0] * Z, Weighted[1] * Z, Weighted[2] * Z,
                                        Weighted[3] * Z};
                    if constexpr (Blend)
                        Target = BlendOver(Target, MakeBlendSource(Color));
                    else if constexpr (Veil)
                        Target = Pack(Color.R, Color.G, Color.B, Color.A);
                    else
                        Target = Pack(Color.R, Color.G, Color.B);
                }
                // Blend writes no depth, so blended surfaces behind each other all show, in
                // drawing order.
                if constexpr (Veil)
                    v_VeilDepth[Index] = InvZ;
                else if constexpr (!Blend)
                    v_Depth[Index] = InvZ;
            }
            InvZ += StepInvZ;
            if constexpr (!Flat)
                for (int Channel = 0; Channel < 4; ++Channel)
                    Weighted[Channel] += StepColor[Channel];
        }
    }
}

// Each pixel of Image the rounded mean of its Factor x Factor samples. A factor known when
// compiling turns the three divisions per pixel into multiplications, which is most of
// the time of a large frame.
template <int FixedFactor> void TRasterizer3D::Average(QImage& Image, int Factor) const
{
    if constexpr (FixedFactor > 0)
        Factor = FixedFactor;
    // Rounded mean: Factor 2 with reds 255, 255, 0, 0 gives (510 + 2) / 4 = 128; sample alpha is
    // ignored and pixels are opaque.
    const uint32_t Count = static_cast<uint32_t>(Factor * Factor);
    for (int PixelY = 0; PixelY < Image.height(); ++PixelY) {
        auto* Line = reinterpret_cast<uint32_t*>(Image.scanLine(PixelY));
        for (int PixelX = 0; PixelX < Image.width(); ++PixelX) {
            uint32_t R = 0, G = 0, B = 0;
            for (int SubY = 0; SubY < Factor; ++SubY) {
                const uint32_t* Samples = &v_Color[static_cast<size_t>(PixelY * Factor + SubY) *
                                                       static_cast<size_t>(v_Width) +
                                                   static_cast<size_t>(PixelX * Factor)];
                for (int SubX = 0; SubX < Factor; ++SubX) {
                    R += (Samples[SubX] >> 16) & 0xFF;
                    G += (Samples[SubX] >> 8) & 0xFF;
                    B += Samples[SubX] & 0xFF;
                }
            }
            Line[PixelX] = 0xFF000000u | (((R + Count / 2) / Count) << 16) |
                           (((G + Count / 2) / Count) << 8) | ((B + Count / 2) / Count);
        }
    }
}

QImage TRasterizer3D::Resolve(int Factor) const
{
    // Samples past a whole multiple of Factor are dropped, e.g. 1001 samples at Factor 2 give 500
    // pixels.
    const int Width = v_Width / Factor;
    const int Height = v_Height / Factor;
    QImage Image(Width, Height, QImage::Format_RGB32);
    // Factor 1 copies rows straight over.
    if (Factor == 1) {
        for (int PixelY = 0; PixelY < Height; ++PixelY)
            std::copy_n(&v_Color[static_cast<size_t>(PixelY) * static_cast<size_t>(v_Width)], Width,
                        reinterpret_cast<uint32_t*>(Image.scanLine(PixelY)));
        return Image;
    }
    // Factors 2 to 4 use the versions fixed when compiling; any other uses the runtime loop.
    switch (Factor) {
    case 2:
        Average<2>(Image);
        break;
    case 3:
        Average<3>(Image);
        break;
    case 4:
        Average<4>(Image);
        break;
    default:
        Average(Image, Factor);
    }
    return Image;
}
