/*
 * Tests that TSimProjectionView draws a simulated plane of the demo rooms correctly: contour
 * colours, the human figure, the legend, text placement, the thumbnail, and dragging the figure.
 * TDrawnSimulation runs a TPlaneSimulation and paints the view onto a white image so that pixels
 * can be checked. TRecordedSimulation paints onto a TPaintRecorder instead, which keeps every
 * drawn text with its box, and it stores the figure's pixel rectangle. ExpectedContour recomputes
 * from the simulated zones which contour a pixel should show, and the first test compares that
 * answer against the image. Both helpers run the simulation before DrawView, because the view is
 * drawn from the plane's results.
 */
#include "views/SimProjectionView.h"

#include "DemoRooms.h"
#include "foundation/BaseMsg.h"
#include "GuiEnvironment.h"
#include "PaintRecorder.h"
#include "PictureTestSupport.h"
#include "simulation/PlaneSimulation.h"
#include "views/RoomPicture.h"
#include "views/SimPictureTexts.h"

#include <QPolygonF>

#include <gtest/gtest.h>

#include <optional>
#include <set>

namespace {

using namespace PictureTest;

// One simulated plane of a demo room drawn on a white canvas.
struct TDrawnSimulation
{
    // Each member is built in declaration order, so the canvas and its painter exist before
    // Drawing takes the painter, and Data exists before it is passed to DrawView. Reordering the
    // fields at the end of the struct would break this.
    TDrawnSimulation(Cls_Room& Room, const Cls_SimSetting& Setting, QSize Size,
                     bool AddLegend = true)
        : Canvas(Size.width(), Size.height()), Drawing(Canvas.Painter.get()), Plane(Room, Setting),
          Data(Room.GetProjectionData(Setting.GetView())),
          Colors(Setting.LoadColorTable(Setting.GetForSpeed()))
    {
        Plane.Run();
        Drawing.SetFontName(TRoomPicture::FontName);
        Drawing.SetDimensions(Size.width(), Size.height());
        Drawing.DrawView(Room, Setting.GetView(), Setting, Data,
                         Cls_Room::GetProjectionStrings(Setting.GetView()), Plane, Colors,
                         AddLegend, false);
        Canvas.Finish();
    }
    // Room coordinates have Y up, but WorldToPixel takes the distance from the top, so Y is
    // flipped. For a 3 m high plane, Y = 3 gives 0 from the top (the upper edge) and Y = 0 gives 3
    // (the floor).
    QPointF At(double X, double Y) const { return Drawing.WorldToPixel(X, Data.ProjHeight - Y); }
    // Joins the contour's two point runs into one closed ring: the first run in order, then the
    // second run backwards. Points must hold both runs.
    QPolygonF Outline(const TContour& Contour) const
    {
        QPolygonF Pixels;
        for (const TZonePoint& Point : Contour.Points[0])
            Pixels << At(Point.X, Point.Y);
        for (auto Point = Contour.Points[1].rbegin(); Point != Contour.Points[1].rend(); ++Point)
            Pixels << At(Point->X, Point->Y);
        return Pixels;
    }

    TCanvas Canvas;
    TSimProjectionView Drawing;
    TPlaneSimulation Plane;
    TProjectionData Data;
    TSimColors Colors;
};

// Whether two text boxes cover a common area, their edges shrunk by half a pixel: texts set a
// line apart may touch.
bool Overlap(const QRectF& A, const QRectF& B)
{
    // Shrinking by half a pixel stops edges that only touch from counting as overlap. For example,
    // A ending at x = 10 and B starting at x = 10 become 9.5 and 10.5, which do not intersect.
    constexpr double Tolerance = 0.5;
    return A.adjusted(Tolerance, Tolerance, -Tolerance, -Tolerance)
        .intersects(B.adjusted(Tolerance, Tolerance, -Tolerance, -Tolerance));
}

// The texts of one simulated plane as they are drawn, and where the figure stands.
struct TRecordedSimulation
{
    TRecordedSimulation(Cls_Room& Room, const Cls_SimSetting& Setting, QSize Size, bool AddLegend)
        : Device(Size.width(), Size.height()), Plane(Room, Setting)
    {
        Plane.Run();
        const int View = Setting.GetView();
        const TProjectionData Data = Room.GetProjectionData(View);
        QPainter Painter(&Device);
        TSimProjectionView Drawing(&Painter);
        Drawing.SetFontName(TRoomPicture::FontName);
        Drawing.SetDimensions(Size.width(), Size.height());
        Drawing.DrawView(Room, View, Setting, Data, Cls_Room::GetProjectionStrings(View), Plane,
                         Setting.LoadColorTable(Setting.GetForSpeed()), AddLegend, false);
        const THumanFigure& Human = Drawing.GetHuman();
        // The figure's corners are its left offset at head height (ProjHeight minus the figure
        // height, measured from the top) and its right edge at the floor. normalized() gives a
        // positive width and height whatever order the corners come out in.
        Figure = QRectF(Drawing.WorldToPixel(Human.GetSimOffset(),
                                             Data.ProjHeight - Human.GetHumanHeight()),
                        Drawing.WorldToPixel(Human.GetSimOffset() + Human.GetHumanWidth(),
                                             Data.ProjHeight))
                     .normalized();
    }
    const std::vector<TPaintRecorder::TText>& Texts() const { return Device.Texts(); }
    // The distinct rows of the texts among Wanted.
    std::set<int> RowsOf(const QStringList& Wanted) const
    {
        std::set<int> Rows;
        for (const TPaintRecorder::TText& Text : Texts())
            if (Wanted.contains(Text.String))
                Rows.insert(int(std::lround(Text.Box.top())));
        return Rows;
    }

    TPaintRecorder Device;
    TPlaneSimulation Plane;
    QRectF Figure;
};

// The contour index a pixel shows when contours are painted in the view's order (each primary
// zone with its secondary zones, outer contours first), or none; Unsure when an outline
// passes within two pixels.
struct TExpected
{
    std::optional<int> Index;
    bool Unsure = false;
};

// Smallest distance from Point to any edge of the ring, including the closing edge from the last
// point back to the first. Each point is projected onto its segment and clamped to the segment's
// ends. For example, the segment (0,0) to (10,0) and the point (4,3) give T = 0.4, nearest point
// (4,0), distance 3. An empty outline returns 1e9.
double DistanceToOutline(const QPolygonF& Outline, QPointF Point)
{
    double Best = 1e9;
    for (int I = 0; I < Outline.size(); ++I) {
        const QPointF A = Outline[I];
        const QPointF B = Outline[(I + 1) % Outline.size()];
        const QPointF AB = B - A;
        const double Length2 = QPointF::dotProduct(AB, AB);
        // A zero-length segment has no direction, so T is 0 and the distance is measured to A
        // itself.
        const double T =
            Length2 > 0 ? std::clamp(QPointF::dotProduct(Point - A, AB) / Length2, 0.0, 1.0) : 0;
        const QPointF Nearest = A + T * AB;
        Best = std::min(Best, std::hypot(Point.x() - Nearest.x(), Point.y() - Nearest.y()));
    }
    return Best;
}

// Replays the painting order: each zone's secondary zones of both lists in reverse, then the zone
// itself, and within that, contour 3 down to 0. Every contour that contains the pixel overwrites
// Index, so the last one painted wins, just as a later fill covers an earlier one.
TExpected ExpectedContour(const TDrawnSimulation& Drawn, QPointF Pixel)
{
    TExpected Result;
    for (const auto& Zone : Drawn.Plane.GetZones()) {
        std::vector<const TZone*> Painted;
        for (auto It = Zone->GetSecZone1().rbegin(); It != Zone->GetSecZone1().rend(); ++It)
            Painted.push_back(It->get());
        for (auto It = Zone->GetSecZone2().rbegin(); It != Zone->GetSecZone2().rend(); ++It)
            Painted.push_back(It->get());
        Painted.push_back(Zone.get());
        for (int Index = 3; Index >= 0; --Index)
            for (const TZone* Part : Painted) {
                const TContour& Contour = Part->GetContours()[Index];
                // Written as a negation, so a velocity that is zero, negative or NaN all skip the
                // contour.
                if (!(Contour.Velocity > 0))
                    continue;
                const QPolygonF Outline = Drawn.Outline(Contour);
                // Fewer than three points enclose no area.
                if (Outline.size() < 3)
                    continue;
                // The 2.5 px threshold covers antialiased edges. Unsure stays set even if a later
                // contour takes the pixel, because any nearby edge makes the colour uncertain.
                if (DistanceToOutline(Outline, Pixel) < 2.5)
                    Result.Unsure = true;
                if (Outline.containsPoint(Pixel, Qt::OddEvenFill))
                    Result.Index = Index;
            }
    }
    return Result;
}

class SimProjectionView : public TDemoRooms
{
};

TEST_F(SimProjectionView, PaintsEachContourInItsColourInsideItsOutlineAndNotOutside)
{
    // The kitchen's two-way diffusers: every contour of their wall jets covers many pixels,
    // apart from the texts.
    Cls_Room& Kitchen = Room("Kitchen");
    Cls_SimSetting* Setting = Kitchen.FindSimSetting(1, true, true);
    ASSERT_NE(Setting, nullptr);
    const TDrawnSimulation Drawn(Kitchen, *Setting, {800, 600});
    ASSERT_FALSE(Drawn.Plane.GetZones().empty());

    // Every fourth pixel of the surface but those under the labels, which stand on a ground of
    // their own; markers, devices and the figure lie over some of them, so a few may differ.
    const QPointF TopLeft = Drawn.At(0, Drawn.Data.ProjHeight);
    const QPointF BottomRight = Drawn.At(Drawn.Data.ProjWidth, 0);
    std::array<int, 4> Inside{};
    std::array<int, 4> InsideRight{};
    int Outside = 0;
    int OutsideWrong = 0;
    // Samples every fourth pixel, starting 3 pixels inside the surface's edges to avoid its
    // outline. ExpectedContour receives the pixel centre (+0.5), which matches the integer pixel
    // read below.
    for (double Y = TopLeft.y() + 3; Y < BottomRight.y() - 3; Y += 4)
        for (double X = TopLeft.x() + 3; X < BottomRight.x() - 3; X += 4) {
            const TExpected Expected = ExpectedContour(Drawn, {X + 0.5, Y + 0.5});
            const auto& Labels = Drawn.Drawing.GetLabels().GetLabels();
            if (Expected.Unsure || std::any_of(Labels.begin(), Labels.end(), [&](const TLabel& L) {
                    return L.Box.contains(QPointF(X + 0.5, Y + 0.5));
                }))
                continue;
            const QRgb Pixel = Drawn.Canvas.Image.pixel(int(X), int(Y));
            if (Expected.Index) {
                ++Inside[*Expected.Index];
                // Near's tolerance of 6 allows for blending. InsideRight counts only the samples
                // that carry the expected colour.
                InsideRight[*Expected.Index] += Near(Pixel, Drawn.Colors[*Expected.Index], 6);
            } else {
                ++Outside;
                for (const TAlphaColor Color : Drawn.Colors)
                    if (Near(Pixel, Color, 6)) {
                        ++OutsideWrong;
                        break;
                    }
            }
        }
    // Only contours 0 to 2 are required to appear. For example, 100 samples inside contour 1 need
    // more than 90 of them in its colour.
    for (int Index = 0; Index < 3; ++Index) {
        ASSERT_GT(Inside[Index], 20) << "contour " << Index << " is drawn somewhere";
        EXPECT_GT(InsideRight[Index], Inside[Index] * 9 / 10) << "contour " << Index;
    }
    ASSERT_GT(Outside, 1000);
    // Fewer than one in a hundred outside samples may carry any contour colour: of 2000 samples,
    // at most 19.
    EXPECT_LT(OutsideWrong, Outside / 100);
}

TEST_F(SimProjectionView, DrawsTheHumanFigureAtItsPlace)
{
    Cls_Room& Office = Room("Office");
    Cls_SimSetting* Setting = Office.FindSimSetting(3, true, true);
    ASSERT_NE(Setting, nullptr);
    const TDrawnSimulation Drawn(Office, *Setting, {800, 600});
    const THumanFigure& Human = Drawn.Plane.GetHuman();
    const double Left = Human.GetSimOffset();
    const double Width = Human.GetHumanWidth();
    // The legs at knee height, and the torso; nothing dark a figure's width beside it.
    const double Knee = 0.35 * Human.GetHeightScale();
    const double Chest = 1.0 * Human.GetHeightScale();
    EXPECT_TRUE(IsDark(Drawn.Canvas.Image.pixel(Drawn.At(Left + Width * 0.3, Knee).toPoint())));
    EXPECT_TRUE(IsDark(Drawn.Canvas.Image.pixel(Drawn.At(Left + Width * 0.5, Chest).toPoint())));
    EXPECT_FALSE(IsDark(Drawn.Canvas.Image.pixel(Drawn.At(Left - Width, Knee).toPoint())));
}

TEST_F(SimProjectionView, WritesTheLegendUnderThePicture)
{
    Cls_Room& Office = Room("Office");
    for (const bool ForSpeed : {true, false}) {
        Cls_SimSetting* Setting = Office.FindSimSetting(3, true, ForSpeed);
        ASSERT_NE(Setting, nullptr);
        const TDrawnSimulation Drawn(Office, *Setting, {800, 600});
        const QPoint Bottom = Drawn.At(0, 0).toPoint();
        // Below the length labels of the bottom edge.
        const QRect Legend(0, Bottom.y() + 25, 800, 600 - Bottom.y() - 25);
        EXPECT_GT(DarkPixels(Drawn.Canvas.Image, Legend), 200) << "texts, speed " << ForSpeed;
        // A square of each contour colour in use.
        const TSimVals Levels = ForSpeed ? Setting->GetSpeeds() : Setting->GetDeltaTs();
        for (int Index = 0; Index < 4; ++Index) {
            // Levels that are zero or not positive have no contour, so no legend square is
            // expected for them.
            if (!(Levels[Index] > 0))
                continue;
            EXPECT_GT(PixelsNear(Drawn.Canvas.Image, Legend, Drawn.Colors[Index], 4), 40)
                << "colour " << Index << ", speed " << ForSpeed;
        }
    }
}

TEST_F(SimProjectionView, NoTextCoversAnotherOrTheFigureOrLeavesThePicture)
{
    struct TCase
    {
        QSize Size;
        bool AddLegend;
    };
    // A report picture, the screen's picture at both window sizes, a small one.
    const TCase Cases[] = {
        {{400, 300}, true}, {{1600, 1000}, true}, {{410, 430}, false}, {{1000, 600}, false}};
    int Labelled = 0;
    for (Cls_Room* Room : s_Rooms)
        for (const int View : {3, 1})
            for (const bool ForSummer : {true, false}) {
                Cls_SimSetting* Setting = Room->FindSimSetting(View, ForSummer, true);
                if (!Setting || !Room->ReadyForSimulation())
                    continue;
                for (const TCase& Case : Cases) {
                    // The trace names the room, view, season and size in any failure message.
                    SCOPED_TRACE(Room->GetName().toStdString() + " view " + std::to_string(View) +
                                 (ForSummer ? " summer " : " winter ") +
                                 std::to_string(Case.Size.width()) + " x " +
                                 std::to_string(Case.Size.height()));
                    const TRecordedSimulation Drawn(*Room, *Setting, Case.Size, Case.AddLegend);
                    const std::vector<TPaintRecorder::TText>& Texts = Drawn.Texts();
                    ASSERT_GT(Texts.size(), 10u);
                    const QRectF Picture(0, 0, Case.Size.width(), Case.Size.height());
                    for (size_t Index = 0; Index < Texts.size(); ++Index) {
                        const TPaintRecorder::TText& Text = Texts[Index];
                        EXPECT_TRUE(Picture.contains(Text.Box)) << Text.String.toStdString();
                        EXPECT_FALSE(Overlap(Text.Box, Drawn.Figure))
                            << Text.String.toStdString() << " lies on the figure";
                        // Each text is compared only with earlier ones, so every pair is checked
                        // once.
                        for (size_t Other = 0; Other < Index; ++Other)
                            EXPECT_FALSE(Overlap(Text.Box, Texts[Other].Box))
                                << Text.String.toStdString() << " covers "
                                << Texts[Other].String.toStdString();
                        // Counts texts starting with "P1 (" over all pictures, so the test proves
                        // such texts actually took part in the overlap checks.
                        Labelled += Text.String.startsWith(QStringLiteral("P1 ("));
                    }
                }
            }
    EXPECT_GT(Labelled, 8) << "pictures with values at the figure were checked";
}

TEST_F(SimProjectionView, TheLegendNamesThePlaneAndWrapsInsideANarrowPicture)
{
    Cls_Room& Office = Room("Office");
    Cls_SimSetting* Setting = Office.FindSimSetting(3, true, true);
    ASSERT_NE(Setting, nullptr);
    // The legend entries come from the message table and the levels caption for speed. The test
    // compares drawn strings with these, not fixed literals.
    const QStringList Entries{TBaseMsg::GetUnicodeString(558), TBaseMsg::GetUnicodeString(523),
                              TBaseMsg::GetUnicodeString(547),
                              SimPictureTexts::LevelsCaption(true)};
    const QString Plane = SimPictureTexts::PlaneName(3);
    ASSERT_FALSE(Plane.isEmpty());

    const TRecordedSimulation Wide(Office, *Setting, {1600, 1000}, true);
    // At 1600 x 1000 the entries fit in two rows.
    EXPECT_EQ(Wide.RowsOf(Entries).size(), 2u) << "the entries' row and the velocities' row";
    EXPECT_EQ(Wide.RowsOf({Plane}).size(), 1u);

    const QSize Narrow(400, 300);
    const TRecordedSimulation Drawn(Office, *Setting, Narrow, true);
    // At 400 x 300 the same entries need more rows, and each one must stay inside the picture and
    // lie below the figure.
    EXPECT_GT(Drawn.RowsOf(Entries).size(), 2u) << "the entries wrap onto more rows";
    EXPECT_EQ(Drawn.RowsOf({Plane}).size(), 1u);
    int Found = 0;
    for (const TPaintRecorder::TText& Text : Drawn.Texts())
        if (Entries.contains(Text.String)) {
            ++Found;
            EXPECT_LE(Text.Box.right(), Narrow.width()) << Text.String.toStdString();
            EXPECT_LE(Text.Box.bottom(), Narrow.height()) << Text.String.toStdString();
            // Under the picture, below the figure's feet.
            EXPECT_GT(Text.Box.top(), Drawn.Figure.bottom()) << Text.String.toStdString();
        }
    // The number of drawn texts matching an entry must equal the number of entries.
    EXPECT_EQ(Found, Entries.size());
}

TEST_F(SimProjectionView, AThumbnailHasNoLegendOrTexts)
{
    Cls_Room& Office = Room("Office");
    Cls_SimSetting* Setting = Office.FindSimSetting(3, true, true);
    ASSERT_NE(Setting, nullptr);
    const TDrawnSimulation Drawn(Office, *Setting, {180, 150});
    const QPoint Bottom = Drawn.At(0, 0).toPoint();
    // Nothing dark may lie 2 pixels or more below the floor line. An X origin of 0 means no margin
    // was left for length labels.
    EXPECT_EQ(DarkPixels(Drawn.Canvas.Image, QRect(0, Bottom.y() + 2, 180, 150)), 0);
    EXPECT_EQ(Drawn.Drawing.GetOriginX(), 0);
}

TEST_F(SimProjectionView, KeepsTheFigureInsideTheComfortZone)
{
    Cls_Room& Office = Room("Office");
    Cls_SimSetting* Setting = Office.FindSimSetting(3, true, true);
    ASSERT_NE(Setting, nullptr);
    const TDrawnSimulation Drawn(Office, *Setting, {800, 600});
    const TProjectionData& Data = Drawn.Data;
    const double ComfortEnd = Data.Comfort.P1.X + Data.ComfortWidth;
    const double SavedPos = Setting->GetHumanPos();

    THumanFigure Human;
    // Asks for a position at the comfort zone's right end. The old position is restored straight
    // after the call so the shared setting keeps its value for the remaining checks.
    Setting->SetHumanPos(ComfortEnd);
    const double Placed = Drawn.Drawing.SetupHumanFigure(*Setting, Data, Human);
    Setting->SetHumanPos(SavedPos);
    // The figure is placed so that its right edge, not its left, meets the comfort end.
    EXPECT_NEAR(Placed + Human.GetHumanWidth(), ComfortEnd, 1e-9);
    EXPECT_DOUBLE_EQ(Human.GetSimOffset(), Placed);

    // Hit test and dragging work in the pixels of the last drawing, on its figure.
    const double Left = Drawn.Drawing.GetHuman().GetSimOffset();
    const double Width = Drawn.Drawing.GetHuman().GetHumanWidth();
    const QPointF OnFigure = Drawn.At(Left + Width / 2, 1);
    // A hit 1 m above the floor returns the world X under the pointer, here the figure's middle.
    EXPECT_NEAR(Drawn.Drawing.IsInHumanFigure(OnFigure.x(), OnFigure.y(), Left), Left + Width / 2,
                0.01);
    const QPointF Beside = Drawn.At(Left + 2 * Width, 1);
    EXPECT_EQ(Drawn.Drawing.IsInHumanFigure(Beside.x(), Beside.y(), Left),
              TSimProjectionView::NotOnFigure);
    double WX = 0;
    const QPointF Right = Drawn.At(Left + Width / 2 + 0.2, 1);
    // Dragging from the middle by 0.2 m returns the new left edge, Left + 0.2.
    EXPECT_NEAR(Drawn.Drawing.MoveHumanFigure(Right.x(), Right.y(), Left + Width / 2, Left, WX),
                Left + 0.2, 0.01);
    const QPointF Far = Drawn.At(ComfortEnd + 0.5, 1);
    // Dragging past the comfort end returns 0, while WX still receives the pointer's world X,
    // ComfortEnd + 0.5.
    EXPECT_EQ(Drawn.Drawing.MoveHumanFigure(Far.x(), Far.y(), Left + Width / 2, Left, WX), 0);
    EXPECT_NEAR(WX, ComfortEnd + 0.5, 0.01);
}

} // namespace
