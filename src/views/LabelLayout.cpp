/*
 * Places one-line or multi-line text labels in pixel space around anchor points, keeping them
 * inside a frame and off taken boxes (obstacles and labels already placed), then draws them
 * through a TWorldToCanvas. The expected order of calls is Reset, then AddObstacle and Add, then
 * Arrange, then Draw. Arrange places labels in the order they were added, and each placed box
 * becomes an obstacle for the labels after it. Place tries the preferred box first, then eight
 * boxes around the anchor, then a grid search scored by distance, leader crossings and side
 * changes, and finally the grid box that is least covered.
 */
#include "views/LabelLayout.h"

#include "views/WorldToCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The ground under a label: white, a little of the picture showing through.
constexpr TAlphaColor LabelGround = 0xD0FFFFFF;
constexpr double LeaderWidth = 0.75;

double LineHeight(const TLabel& Label)
{
    // The lines share the box height equally; the floor of 1 avoids dividing by zero for a label
    // with no lines.
    return Label.Preferred.height() / std::max<qsizetype>(1, Label.Lines.size());
}

// The point of Box nearest to Point.
QPointF Nearest(QPointF Point, const QRectF& Box)
{
    // A point inside Box is returned unchanged, so its Distance is 0.
    return {std::clamp(Point.x(), Box.left(), Box.right()),
            std::clamp(Point.y(), Box.top(), Box.bottom())};
}

// Whether the segment From-To passes through Box (Liang-Barsky).
bool Crosses(QPointF From, QPointF To, const QRectF& Box)
{
    // Start and End bound the parameter t along From→To. Each box edge narrows them, and an empty
    // interval means the segment misses the box.
    double Start = 0;
    double End = 1;
    const double DX = To.x() - From.x();
    const double DY = To.y() - From.y();
    const double P[] = {-DX, DX, -DY, DY};
    const double Q[] = {From.x() - Box.left(), Box.right() - From.x(), From.y() - Box.top(),
                        Box.bottom() - From.y()};
    for (int Side = 0; Side < 4; ++Side) {
        // A segment parallel to an edge either lies outside it forever (Q < 0) or is not limited
        // by it.
        if (P[Side] == 0) {
            if (Q[Side] < 0)
                return false;
            continue;
        }
        const double T = Q[Side] / P[Side];
        // P < 0 enters the edge's half-plane and raises Start. For example, (0,0)→(10,0) against a
        // box from x 4 to 6 and y -1 to 1 gives Start 0.4 and End 0.6, so the result is true.
        if (P[Side] < 0)
            Start = std::max(Start, T);
        else
            End = std::min(End, T);
        if (Start > End)
            return false;
    }
    return true;
}

} // namespace

double TLabelLayout::Distance(QPointF Point, const QRectF& Box)
{
    const QPointF Delta = Nearest(Point, Box) - Point;
    return std::hypot(Delta.x(), Delta.y());
}

void TLabelLayout::Reset(const QRectF& Frame)
{
    // Clearing v_Arranged makes the next Arrange start again from the first label.
    v_Frame = Frame;
    v_Taken.clear();
    v_Labels.clear();
    v_Arranged = 0;
}

void TLabelLayout::AddObstacle(const QRectF& Box)
{
    // Normalizing lets a box given with a negative width or height still intersect correctly.
    v_Taken.push_back(Box.normalized());
}

void TLabelLayout::Add(const TLabel& Label)
{
    v_Labels.push_back(Label);
}

void TLabelLayout::Arrange()
{
    // v_Arranged persists between calls, so a repeated Arrange places only labels added since the
    // last one.
    for (; v_Arranged < v_Labels.size(); ++v_Arranged) {
        TLabel& Label = v_Labels[v_Arranged];
        Label.Box = Place(Label);
        // A leader is drawn only when the box ended up farther from the anchor than its clearance
        // plus LeaderDistance.
        Label.Leader = Distance(Label.Anchor, Label.Box) > Label.Clearance + LeaderDistance;
        v_Taken.push_back(Label.Box);
    }
}

bool TLabelLayout::Fits(const QRectF& Box) const
{
    // The box must lie wholly inside the frame; touching its edges is allowed.
    if (Box.left() < v_Frame.left() || Box.top() < v_Frame.top() || Box.right() > v_Frame.right() ||
        Box.bottom() > v_Frame.bottom())
        return false;
    // Only the candidate is padded, which keeps neighbours at least Padding apart.
    const QRectF Padded = Box.adjusted(-Padding, -Padding, Padding, Padding);
    return std::none_of(v_Taken.begin(), v_Taken.end(),
                        [&](const QRectF& Taken) { return Taken.intersects(Padded); });
}

int TLabelLayout::OtherSide(const TLabel& Label, const QRectF& Box)
{
    const double Preferred = Label.Preferred.center().x() - Label.Anchor.x();
    const double Side = Box.center().x() - Label.Anchor.x();
    // Only a preferred box offset by more than a quarter of its width counts, so a centred label
    // never counts. For example, with width 40 and a preferred offset of +30, a box at -5 gives 1.
    return Preferred * Side < 0 && std::abs(Preferred) > Label.Preferred.width() / 4 ? 1 : 0;
}

int TLabelLayout::Crossings(QPointF Anchor, const QRectF& Box) const
{
    // The leader is measured to the box's nearest point, as Draw draws it.
    const QPointF To = Nearest(Anchor, Box);
    // What holds the anchor (its marker, the figure it lies on) is crossed by any leader.
    return int(std::count_if(v_Taken.begin(), v_Taken.end(), [&](const QRectF& Taken) {
        return !Taken.contains(Anchor) && Crosses(Anchor, To, Taken);
    }));
}

double TLabelLayout::Covered(const QRectF& Box) const
{
    double Area = 0;
    for (const QRectF& Taken : v_Taken) {
        // A box with no overlap adds zero, and an area under several taken boxes is counted once
        // for each.
        const QRectF Common = Taken.intersected(Box);
        Area += Common.width() * Common.height();
    }
    return Area;
}

QRectF TLabelLayout::Place(const TLabel& Label) const
{
    // The preferred box wins whenever it fits.
    if (Fits(Label.Preferred))
        return Label.Preferred;
    const QPointF A = Label.Anchor;
    const double W = Label.Preferred.width();
    const double H = Label.Preferred.height();
    const double Near = Label.Clearance + Gap;
    // Right, left, above and below the marker, then its corners.
    const QPointF Beside[] = {
        {A.x() + Near, A.y() - H / 2},     {A.x() - Near - W, A.y() - H / 2},
        {A.x() - W / 2, A.y() - Near - H}, {A.x() - W / 2, A.y() + Near},
        {A.x() + Near, A.y() - Near - H},  {A.x() - Near - W, A.y() - Near - H},
        {A.x() + Near, A.y() + Near},      {A.x() - Near - W, A.y() + Near}};
    // The first box that fits in this order is taken, with no cost comparison.
    for (const QPointF& TopLeft : Beside)
        if (const QRectF Box(TopLeft, Label.Preferred.size()); Fits(Box))
            return Box;

    // A grid of boxes centred on the anchor, a line across and half a line up or down apart:
    // the nearest free one whose leader would not cross other things, or when none is free the
    // one covering least.
    const double StepX = std::max(2.0, LineHeight(Label));
    // The floor of 2 pixels keeps a tiny font from making a huge grid.
    const double StepY = std::max(2.0, LineHeight(Label) / 2);
    const double StartX = A.x() - W / 2;
    const double StartY = A.y() - H / 2;
    const int FirstI = int(std::ceil((v_Frame.left() - StartX) / StepX));
    const int LastI = int(std::floor((v_Frame.right() - W - StartX) / StepX));
    const int FirstJ = int(std::ceil((v_Frame.top() - StartY) / StepY));
    const int LastJ = int(std::floor((v_Frame.bottom() - H - StartY) / StepY));
    // A crossing or a side change costs as much as CrossingPenalty extra lines of distance.
    const double CrossingCost = CrossingPenalty * LineHeight(Label);
    QRectF Best;
    double BestCost = std::numeric_limits<double>::infinity();
    for (int J = FirstJ; J <= LastJ; ++J)
        for (int I = FirstI; I <= LastI; ++I) {
            const QRectF Box(StartX + I * StepX, StartY + J * StepY, W, H);
            const double Away = Distance(A, Box);
            // A box no nearer than the best cost so far is skipped before the costlier checks, and
            // a box nearer than the clearance would sit on the marker.
            if (Away >= BestCost || Away < Label.Clearance || !Fits(Box))
                continue;
            const double Cost = Away + CrossingCost * (Crossings(A, Box) + OtherSide(Label, Box));
            if (Cost < BestCost) {
                Best = Box;
                BestCost = Cost;
            }
        }
    if (!Best.isNull())
        return Best;

    double LeastCovered = std::numeric_limits<double>::infinity();
    for (int J = FirstJ; J <= LastJ; ++J)
        for (int I = FirstI; I <= LastI; ++I) {
            const QRectF Box(StartX + I * StepX, StartY + J * StepY, W, H);
            // The tiny distance term breaks ties in coverage in favour of nearer boxes.
            const double Cover = Covered(Box) + Distance(A, Box) * 1e-6;
            if (Cover < LeastCovered) {
                Best = Box;
                LeastCovered = Cover;
            }
        }
    // Best can still be null here when the label is too wide or too tall for the grid to have any
    // box.
    if (!Best.isNull())
        return Best;
    // Larger than the frame: from its top left corner.
    QRectF Box = Label.Preferred;
    // The box is clamped to the right and bottom before the left and top, so an oversized box ends
    // up at the frame's top-left corner.
    Box.moveTopLeft({std::max(v_Frame.left(), std::min(Box.left(), v_Frame.right() - W)),
                     std::max(v_Frame.top(), std::min(Box.top(), v_Frame.bottom() - H))});
    return Box;
}

void TLabelLayout::Draw(TWorldToCanvas& Canvas) const
{
    // Layout works in pixels while the drawing calls take world coordinates.
    auto World = [&](QPointF Pixel) { return Canvas.PixelToWorld(Pixel.x(), Pixel.y()); };
    Canvas.SetPenStyle(TStrokeDash::Solid);
    Canvas.SetPenWidth(LeaderWidth);
    Canvas.SetPenOpacity(1);
    // All leaders are drawn before any ground, so the label grounds cover leader ends that run
    // under other labels.
    for (const TLabel& Label : v_Labels) {
        if (!Label.Leader)
            continue;
        // From the marker's edge to the label.
        const QPointF To = Nearest(Label.Anchor, Label.Box);
        const QPointF Delta = To - Label.Anchor;
        const double Length = std::hypot(Delta.x(), Delta.y());
        // The leader starts Clearance pixels out along its own line, at the marker's edge.
        const QPointF From = Label.Anchor + Delta * (Label.Clearance / Length);
        Canvas.SetPenColor(Label.Color);
        const QPointF A = World(From);
        const QPointF B = World(To);
        Canvas.DrawLine(A.x(), A.y(), B.x(), B.y());
    }
    Canvas.SetBrushStyle(TBrushKind::Solid);
    Canvas.SetBrushOpacity(1);
    for (const TLabel& Label : v_Labels) {
        Canvas.SetBrushColor(LabelGround);
        const QPointF TopLeft = World(Label.Box.topLeft());
        const QPointF BottomRight = World(Label.Box.bottomRight());
        Canvas.FillRectangle(TopLeft.x(), TopLeft.y(), BottomRight.x(), BottomRight.y());
        Canvas.SetFontColor(Label.Color);
        const double Line = LineHeight(Label);
        const double X = Label.Align == TTextAlign::Leading    ? Label.Box.left()
                         : Label.Align == TTextAlign::Trailing ? Label.Box.right()
                                                               : Label.Box.center().x();
        for (qsizetype Index = 0; Index < Label.Lines.size(); ++Index) {
            // Line Index sits Index line heights below the box top; for example, a box at 100 with
            // height 30 and 2 lines puts them at 100 and 115.
            const QPointF At = World({X, Label.Box.top() + Index * Line});
            Canvas.AlignTextOut(At.x(), At.y(), Label.Lines[Index], Label.Align);
        }
    }
}
