// The pictures' area: turning the 3D room by dragging, with the bars and the reset images,
// moving the camera with the wheel, and swapping the large and the small picture.

#include "foundation/FormTranslation.h"
#include "foundation/Translation.h"
#include "WheelStep.h"
#include "widgets/PictureArea.h"
#include "widgets/Viewport3D.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>

namespace {

using TAngles = std::array<double, 3>;

// The renderer counts each frame asked for and returns a job that yields a grey image of the
// requested size. Each RotationsChanged signal is stored and counted. The area is shown and
// exposed first, because the frame counts rely on real paints.
class PictureArea : public ::testing::Test
{
protected:
    void SetUp() override
    {
        v_Area.resize(900, 700);
        v_Area.Viewport()->SetRenderer([this](QSize Size) {
            ++v_Frames;
            return TViewport3D::TFrameJob([Size] {
                QImage picture(Size, QImage::Format_RGB32);
                picture.fill(Qt::gray);
                return picture;
            });
        });
        QObject::connect(&v_Area, &TPictureArea::RotationsChanged,
                         [this](double X, double Y, double Z) {
                             v_Stored = {X, Y, Z};
                             ++v_Changes;
                         });
        v_Area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v_Area));
    }

    // The bars hold the negated angles, so Bars() reads -X, -Y, -Z.
    QSlider* Bar(const char* Name) { return v_Area.findChild<QSlider*>(QLatin1String(Name)); }
    TAngles Bars()
    {
        return {double(Bar("TB_RotateX")->value()), double(Bar("TB_RotateY")->value()),
                double(Bar("TB_RotateZ")->value())};
    }
    QToolButton* Image(const char* Name)
    {
        return v_Area.findChild<QToolButton*>(QLatin1String(Name));
    }
    QWidget* Box(const char* Name) { return v_Area.findChild<QWidget*>(QLatin1String(Name)); }
    // The delta is given as (x, y), so a single argument scrolls vertically.
    void Wheel(int DeltaY, int DeltaX = 0) { TurnWheel(v_Area.Viewport(), QPoint(DeltaX, DeltaY)); }
    // The frames made since the last call, after the paints that were due.
    int NewFrames()
    {
        QApplication::processEvents();
        v_Area.Viewport()->repaint();
        return std::exchange(v_Frames, 0);
    }

    // Declared before v_Area, so it is built first and already exists when v_Area's initializer
    // receives it.
    QWidget* v_Picture2D = new QWidget;
    TPictureArea v_Area{v_Picture2D};
    TAngles v_Stored{};
    int v_Changes = 0;
    int v_Frames = 0;
};

// Starting from (10, 20, 5), the larger of the two move components picks the axis, and a tie goes
// to X. A downward move adds one degree about X, and a move to the right takes one off Y, whatever
// the distance. Each drag must report one change and make one frame.
TEST_F(PictureArea, ADragTurnsTheRoomADegreeAStep)
{
    struct TCase
    {
        const char* Name;
        QPoint Step;
        TAngles Turned; // from X 10, Y 20, Z 5
    };
    const TCase cases[] = {
        {"down tilts about X", {0, 3}, {11, 20, 5}},
        {"up tilts back", {1, -4}, {9, 20, 5}},
        {"as far down as across: about X", {2, 2}, {11, 20, 5}},
        {"to the right turns about Y, backwards", {5, 1}, {10, 19, 5}},
        {"to the left", {-5, -1}, {10, 21, 5}},
    };
    TViewport3D* viewport = v_Area.Viewport();
    const QPoint start(60, 60);
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        v_Area.SetRotations(10, 20, 5);
        v_Changes = 0;
        NewFrames();
        QTest::mousePress(viewport, Qt::LeftButton, {}, start);
        QTest::mouseMove(viewport, start + test.Step);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + test.Step);
        EXPECT_EQ(v_Changes, 1);
        EXPECT_EQ(v_Stored, test.Turned);
        EXPECT_EQ(Bars(), (TAngles{-test.Turned[0], -test.Turned[1], -test.Turned[2]}));
        EXPECT_EQ(NewFrames(), 1);
    }

    // Three steps, three degrees; a move without the button turns nothing.
    v_Area.SetRotations(0, 0, 0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(viewport, start + QPoint(0, 2 * step));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(0, 6));
    QTest::mouseMove(viewport, start + QPoint(0, 20));
    EXPECT_EQ(v_Stored, (TAngles{3, 0, 0}));

    // Never beyond half a turn.
    v_Area.SetRotations(180, -180, 0);
    QTest::mousePress(viewport, Qt::LeftButton, {}, start);
    QTest::mouseMove(viewport, start + QPoint(0, 5));
    QTest::mouseMove(viewport, start + QPoint(9, 5));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, start + QPoint(9, 5));
    EXPECT_EQ(v_Stored, (TAngles{180, -180, 0}));
    EXPECT_EQ(Bars(), (TAngles{-180, 180, 0}));
}

TEST_F(PictureArea, TheBarsAndImagesSetTheRotations)
{
    // Setting the rotations from code fills the bars but emits nothing.
    v_Area.SetRotations(15, -40, 25);
    EXPECT_EQ(Bars(), (TAngles{-15, 40, -25}));
    EXPECT_EQ(v_Changes, 0) << "the owner's own rotations are not reported back";

    QSlider* barZ = Bar("TB_RotateZ");
    barZ->setFocus();
    // Key Right raises bar Z from -25 to -24, so rotation Z becomes 24.
    QTest::keyClick(barZ, Qt::Key_Right);
    EXPECT_EQ(v_Stored, (TAngles{15, -40, 24}));

    // The Y image zeroes only Y; X and Z keep their values.
    QTest::mouseClick(Image("Img_RotateY"), Qt::LeftButton);
    EXPECT_EQ(v_Stored, (TAngles{15, 0, 24}));
    EXPECT_EQ(Bars(), (TAngles{-15, 0, -24}));

    v_Changes = 0;
    NewFrames();
    // Reset goes to (0, 30, 0), with one change and one new frame.
    QTest::mouseClick(Image("Img_Reset"), Qt::LeftButton);
    EXPECT_EQ(v_Changes, 1);
    EXPECT_EQ(v_Stored, (TAngles{0, 30, 0}));
    EXPECT_EQ(Bars(), (TAngles{0, -30, 0}));
    EXPECT_EQ(NewFrames(), 1);

    for (const char* name : {"Img_RotateX", "Img_RotateY", "Img_RotateZ", "Img_Reset"})
        EXPECT_FALSE(Image(name)->icon().isNull()) << name;
}

// A wheel delta of -120 moves the camera +0.5. The later +120 and +240 are three steps the other
// way: 0.5 - 1.5 = -0.5.
TEST_F(PictureArea, TheWheelMovesTheCameraHalfAMetreAStep)
{
    NewFrames();
    Wheel(-120);
    EXPECT_DOUBLE_EQ(v_Area.CameraShift(), 0.5);
    EXPECT_EQ(NewFrames(), 1);
    Wheel(120);
    Wheel(240);
    EXPECT_DOUBLE_EQ(v_Area.CameraShift(), -0.5);
    // Scrolling sideways is no wheel step.
    Wheel(0, 120);
    EXPECT_DOUBLE_EQ(v_Area.CameraShift(), -0.5);
    v_Area.ResetCamera();
    EXPECT_DOUBLE_EQ(v_Area.CameraShift(), 0);
    EXPECT_EQ(v_Changes, 0);
}

TEST_F(PictureArea, SwapViewsTradesTheLargeAndTheSmallPicture)
{
    QWidget* large = Box("Lay_Views");
    QWidget* small = Box("Lay_Thumbnail");
    TViewport3D* viewport = v_Area.Viewport();
    // A picture counts as shown in a box when the box is its parent, the box's layout holds it,
    // and it is visible.
    const auto shows = [](QWidget* Box, QWidget* Picture) {
        return Picture->parentWidget() == Box && Box->layout()->indexOf(Picture) >= 0 &&
               Picture->isVisible();
    };
    EXPECT_TRUE(shows(large, v_Picture2D));
    EXPECT_TRUE(shows(small, viewport));
    EXPECT_FALSE(v_Area.Is3DLarge());

    auto* swap = v_Area.findChild<QPushButton*>(QStringLiteral("Btn_Swap"));
    QTest::mouseClick(swap, Qt::LeftButton);
    EXPECT_TRUE(v_Area.Is3DLarge());
    EXPECT_TRUE(shows(large, viewport));
    EXPECT_TRUE(shows(small, v_Picture2D));
    // The small picture keeps a margin of a pixel, the large one none.
    EXPECT_EQ(small->layout()->contentsMargins(), QMargins(1, 1, 1, 1));
    EXPECT_EQ(large->layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QApplication::processEvents();
    EXPECT_GT(viewport->width(), small->width()) << "the 3D room fills the large area";

    QTest::mouseClick(swap, Qt::LeftButton);
    EXPECT_FALSE(v_Area.Is3DLarge());
    EXPECT_TRUE(shows(large, v_Picture2D));
    EXPECT_TRUE(shows(small, viewport));

    // This swap puts 3D large again. The first Show2DLarge brings 2D back, and the second finds it
    // already large.
    QTest::mouseClick(swap, Qt::LeftButton);
    v_Area.Show2DLarge();
    EXPECT_TRUE(shows(large, v_Picture2D));
    v_Area.Show2DLarge();
    EXPECT_TRUE(shows(large, v_Picture2D)) << "already large: nothing changes";
}

TEST(PictureAreaCaptions, SwapViewsIsTranslated)
{
    TPictureArea area(new QWidget);
    auto* swap = area.findChild<QPushButton*>(QStringLiteral("Btn_Swap"));
    ASSERT_EQ(swap->text(), QStringLiteral("Swap views"));
    // Language 1 is the source text. Every other language must replace "Swap views" with its own
    // term for it.
    for (int language = 2; language <= TTranslation::LanguageCount; ++language) {
        TFormTranslation::FormToTranslate(&area, language);
        EXPECT_EQ(swap->text(), TTranslation::TermFor(QStringLiteral("Swap views"), 1, language));
        EXPECT_NE(swap->text(), QStringLiteral("Swap views")) << language;
    }
}

} // namespace
