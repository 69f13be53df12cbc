#include "views/LabelLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Inside(const QRectF& Box, const QRectF& Frame)
{
    return Box.left() >= Frame.left() && Box.top() >= Frame.top() && Box.right() <= Frame.right() &&
           Box.bottom() <= Frame.bottom();
}

TLabel LabelAt(QPointF Anchor, QRectF Preferred, double Clearance = 2)
{
    TLabel Label;
    Label.Lines = {QStringLiteral("text")};
    Label.Anchor = Anchor;
    Label.Clearance = Clearance;
    Label.Preferred = Preferred;
    return Label;
}

struct TLayoutCase
{
    std::string Name;
    QRectF Frame;
    std::vector<QRectF> Obstacles;
    std::vector<TLabel> Labels;
};

std::vector<TLayoutCase> Cases()
{
    std::vector<TLayoutCase> Result;
    {
        // Eight labels that all want the same place next to one point.
        TLayoutCase Crowd{"one point, eight labels", QRectF(0, 0, 400, 300), {}, {}};
        Crowd.Obstacles.push_back(QRectF(198, 148, 4, 4));
        for (int Index = 0; Index < 8; ++Index)
            Crowd.Labels.push_back(LabelAt({200, 150}, QRectF(205, 143, 120, 14)));
        Result.push_back(Crowd);
    }
    {
        // A figure in the middle whose points want their labels on the figure itself.
        TLayoutCase Figure{"labels kept off a figure", QRectF(0, 0, 400, 300), {}, {}};
        const QRectF Body(180, 80, 40, 180);
        Figure.Obstacles.push_back(Body);
        for (const QPointF Point : {QPointF(200, 90), QPointF(182, 150), QPointF(218, 150),
                                    QPointF(190, 255), QPointF(210, 255)})
            Figure.Labels.push_back(
                LabelAt(Point, QRectF(Point.x() - 60, Point.y() - 7, 120, 14), 4));
        Result.push_back(Figure);
    }
    {
        // Points in the corners whose labels would leave the frame.
        TLayoutCase Corners{"labels kept inside the frame", QRectF(0, 0, 300, 200), {}, {}};
        for (const QPointF Point : {QPointF(2, 2), QPointF(298, 2), QPointF(2, 198),
                                    QPointF(298, 198), QPointF(296, 100)})
            Corners.Labels.push_back(LabelAt(Point, QRectF(Point.x() + 5, Point.y() - 7, 100, 28)));
        Result.push_back(Corners);
    }
    {
        // Labels of two lines around texts already written.
        TLayoutCase Texts{"labels around written texts", QRectF(0, 0, 400, 300), {}, {}};
        for (int Row = 0; Row < 5; ++Row)
            Texts.Obstacles.push_back(QRectF(100, 100 + Row * 16, 200, 14));
        for (int Index = 0; Index < 6; ++Index)
            Texts.Labels.push_back(LabelAt({150.0 + Index * 10, 130}, QRectF(140, 120, 90, 32)));
        Result.push_back(Texts);
    }
    return Result;
}

TEST(LabelLayout, PlacesLabelsApartOffObstaclesAndInsideTheFrame)
{
    for (const TLayoutCase& Case : Cases()) {
        SCOPED_TRACE(Case.Name);
        TLabelLayout Layout;
        Layout.Reset(Case.Frame);
        for (const QRectF& Obstacle : Case.Obstacles)
            Layout.AddObstacle(Obstacle);
        for (const TLabel& Label : Case.Labels)
            Layout.Add(Label);
        Layout.Arrange();
        const std::vector<TLabel>& Placed = Layout.GetLabels();
        ASSERT_EQ(Placed.size(), Case.Labels.size());
        for (size_t Index = 0; Index < Placed.size(); ++Index) {
            const QRectF& Box = Placed[Index].Box;
            EXPECT_EQ(Box.size(), Case.Labels[Index].Preferred.size()) << Index;
            EXPECT_TRUE(Inside(Box, Case.Frame)) << Index;
            for (const QRectF& Obstacle : Case.Obstacles)
                EXPECT_FALSE(Box.intersects(Obstacle)) << Index;
            for (size_t Other = 0; Other < Index; ++Other)
                EXPECT_FALSE(Box.intersects(Placed[Other].Box)) << Index << " and " << Other;
            // A label away from its point is joined to it; one next to it is not.
            const double Away = TLabelLayout::Distance(Placed[Index].Anchor, Box);
            EXPECT_EQ(Placed[Index].Leader,
                      Away > Placed[Index].Clearance + TLabelLayout::LeaderDistance)
                << Index << " stands " << Away << " px away";
        }
    }
}

TEST(LabelLayout, KeepsAFreePreferredPlaceAndMovesABlockedOneNearItsPoint)
{
    TLabelLayout Layout;
    Layout.Reset(QRectF(0, 0, 400, 300));
    const QRectF Preferred(205, 143, 120, 14);
    Layout.Add(LabelAt({200, 150}, Preferred));
    Layout.Add(LabelAt({200, 150}, Preferred));
    Layout.Arrange();
    const TLabel& First = Layout.GetLabels()[0];
    const TLabel& Second = Layout.GetLabels()[1];
    EXPECT_EQ(First.Box, Preferred);
    EXPECT_FALSE(First.Leader);
    // The second goes to the other side of the point, next to it, without a leader.
    EXPECT_LT(Second.Box.right(), 200);
    EXPECT_LE(TLabelLayout::Distance(Second.Anchor, Second.Box),
              Second.Clearance + TLabelLayout::Gap + 1e-9);
    EXPECT_FALSE(Second.Leader);
}

TEST(LabelLayout, AFarLabelGetsALeaderAndTheSameInputTheSameLayout)
{
    auto Arrange = [] {
        TLabelLayout Layout;
        Layout.Reset(QRectF(0, 0, 400, 300));
        // Everything around the point is taken but a place far above it.
        Layout.AddObstacle(QRectF(0, 60, 400, 240));
        Layout.Add(LabelAt({200, 150}, QRectF(205, 143, 120, 14)));
        Layout.Arrange();
        return Layout.GetLabels().front();
    };
    const TLabel Placed = Arrange();
    EXPECT_LE(Placed.Box.bottom(), 60);
    EXPECT_TRUE(Placed.Leader);
    EXPECT_EQ(Arrange().Box, Placed.Box);
}

TEST(LabelLayout, WithNoRoomLeftALabelStaysInsideTheFrameWhereItCoversLeast)
{
    TLabelLayout Layout;
    const QRectF Frame(0, 0, 100, 40);
    Layout.Reset(Frame);
    Layout.AddObstacle(QRectF(0, 0, 100, 20));
    Layout.Add(LabelAt({50, 30}, QRectF(10, 23, 80, 14)));
    // No free place is left for this one: it takes the place that covers least, not the
    // obstacle's.
    Layout.Add(LabelAt({50, 30}, QRectF(10, 23, 80, 14)));
    Layout.Arrange();
    const TLabel& Crowded = Layout.GetLabels()[1];
    EXPECT_TRUE(Inside(Crowded.Box, Frame));
    const QRectF OnObstacle = Crowded.Box.intersected(QRectF(0, 0, 100, 20));
    EXPECT_LT(OnObstacle.width() * OnObstacle.height(), 80 * 14 / 2);

    // A label larger than the frame starts at its top left corner.
    Layout.Reset(QRectF(0, 0, 50, 10));
    Layout.Add(LabelAt({25, 5}, QRectF(20, 20, 80, 14)));
    Layout.Arrange();
    EXPECT_EQ(Layout.GetLabels().front().Box.topLeft(), QPointF(0, 0));
}

} // namespace
