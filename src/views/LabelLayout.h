#pragma once

#include "foundation/ColorStore.h"
#include "foundation/TextStyle.h"

#include <QPointF>
#include <QRectF>
#include <QStringList>

#include <vector>

class TWorldToCanvas;

// A text of a picture that belongs to a point: its lines, in one colour, would stand in
// Preferred; Box is where it stands once arranged. Pixels.
struct TLabel
{
    QStringList Lines;
    TAlphaColor Color = 0xFF000000;
    // The lines' alignment within the box.
    TTextAlign Align = TTextAlign::Leading;
    QPointF Anchor;
    // The radius of the marker drawn at the anchor, which the label leaves free.
    double Clearance = 0;
    QRectF Preferred;
    QRectF Box;
    // A thin line from the anchor to the box, for a label standing away from its point.
    bool Leader = false;
};

// Places the labels of a picture so that none covers another label, an obstacle (a figure, a
// marker, a text already written) or reaches beyond the frame. A label takes its preferred box
// when that is free, else the free box nearest its anchor: first the boxes beside the anchor,
// then a grid of boxes around it, where a leader line that would cross other things, or a box
// on the other side of the anchor than the preferred one, counts as farther. When nothing is free
// it takes the box that covers least. Labels are placed in the order they were added, with nothing
// random, so one picture always gives one layout. All in pixels.
class TLabelLayout
{
public:
    // Between an anchor and a label beside it.
    static constexpr double Gap = 3;
    // Labels farther than this from their markers get a leader line.
    static constexpr double LeaderDistance = 2 * Gap + 2;
    // Kept free around every label.
    static constexpr double Padding = 1;
    // A leader line crossing a label or an obstacle counts as this many lines farther away.
    static constexpr double CrossingPenalty = 4;

    // Forgets the labels and obstacles.
    void Reset(const QRectF& Frame);
    void AddObstacle(const QRectF& Box);
    void Add(const TLabel& Label);
    // Places every label added since the last arrangement.
    void Arrange();

    const QRectF& GetFrame() const { return v_Frame; }
    const std::vector<TLabel>& GetLabels() const { return v_Labels; }

    // The leader lines, then the texts on a light ground, through Canvas in its current font:
    // pixels are turned back into its world. The pen, brush and font colour are left changed.
    void Draw(TWorldToCanvas& Canvas) const;

    // How far Point lies from Box (0 inside it).
    static double Distance(QPointF Point, const QRectF& Box);

private:
    QRectF Place(const TLabel& Label) const;
    bool Fits(const QRectF& Box) const;
    // 1 when Box stands on the other side of the anchor than the label's preferred box.
    static int OtherSide(const TLabel& Label, const QRectF& Box);
    // How many labels and obstacles a leader from Anchor to Box would cross.
    int Crossings(QPointF Anchor, const QRectF& Box) const;
    // The area of Box that obstacles and placed labels cover.
    double Covered(const QRectF& Box) const;

    QRectF v_Frame;
    // Obstacles and the boxes of the labels placed so far.
    std::vector<QRectF> v_Taken;
    std::vector<TLabel> v_Labels;
    size_t v_Arranged = 0;
};
