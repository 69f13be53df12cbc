// The positioning screen at 1600 x 1000 with the demo's largest room: what a step of a
// section drag in the 2D view costs (the mouse move and the repaint it asks for), and what a
// frame of the 3D room costs (the scene read from the room, then its rendering), in the
// thumbnail and large.

#include "room/Room.h"
#include "room/Section.h"
#include "room/Wall.h"
#include "ScreenBenchDemo.h"
#include "screens/positioning/Positioning.h"
#include "views/Frame3D.h"
#include "views/RoomPicture.h"
#include "widgets/PictureArea.h"
#include "widgets/ProjectionBox.h"
#include "widgets/Viewport3D.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// Made by main, once the application is there.
TScreenBenchDemo* s_Demo = nullptr;

TScreenBenchDemo& Demo()
{
    return *s_Demo;
}

using TShownScreen = TShownScreenOf<TFrm_Positioning>;

void SendMouse(QWidget* Widget, QEvent::Type Type, QPointF At)
{
    const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held =
        Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(Type, At, Widget->mapToGlobal(At), button, held, Qt::NoModifier);
    QApplication::sendEvent(Widget, &event);
}

// The pixel of a section of the view shown and the pixel 30 cm farther along its move.
struct TGrip
{
    QPointF From;
    QPointF To;
};

TGrip GripSection(TShownScreen& Shown)
{
    Cls_Room& room = Demo().LargestRoom();
    const int view = Shown.Find<QComboBox>("Txt_Views")->currentData().toInt();
    const Cls_Wall* wall = room.FindWall(view);
    if (!wall)
        throw std::runtime_error("the view shows no wall");
    const bool rows = !wall->GetRows(GrillKindSupply).empty();
    const TSectionList& sections =
        rows ? wall->GetRows(GrillKindSupply) : wall->GetCols(GrillKindSupply);
    if (sections.empty())
        throw std::runtime_error("the wall has no section");
    const TProjectionData data = room.GetProjectionData(view);
    const double at = sections.front()->GetDistanceFromRefWall();
    const double step = at + 0.3 < (rows ? data.ProjHeight : data.ProjWidth) ? 0.3 : -0.3;
    // Sections lie at room x and y measured from the view's top edge.
    const auto pixel = [&](double Along) {
        const QPointF world = rows ? QPointF(data.ProjWidth / 2, data.ProjHeight - Along)
                                   : QPointF(Along, data.ProjHeight / 2);
        return Shown.Find<TProjectionBox>("PB_2DViews")->WorldToPixel(world);
    };
    return {pixel(at), pixel(at + step)};
}

void BM_SectionDragStep(benchmark::State& State)
{
    TShownScreen shown(Demo().LargestRoom());
    auto* box = shown.Find<TProjectionBox>("PB_2DViews");
    auto* viewport = shown.Find<TViewport3D>("VP_3D");
    box->repaint();
    const TGrip grip = GripSection(shown);
    int frames3D = 0;
    QObject::connect(viewport, &TViewport3D::FrameShown, [&frames3D] { ++frames3D; });
    SendMouse(box, QEvent::MouseButtonPress, grip.From);
    bool far = false;
    for (auto _ : State) {
        far = !far;
        SendMouse(box, QEvent::MouseMove, far ? grip.To : grip.From);
        box->repaint();
        // Whatever else the move asked for, as the event loop would do it.
        QApplication::processEvents();
    }
    SendMouse(box, QEvent::MouseButtonRelease, far ? grip.To : grip.From);
    State.counters["2D width"] = box->width();
    State.counters["3D frames during the drag"] = frames3D;
}
BENCHMARK(BM_SectionDragStep)->Unit(benchmark::kMillisecond);

// Argument 1: the 3D room large.
void BM_Frame3D(benchmark::State& State)
{
    TShownScreen shown(Demo().LargestRoom());
    if (State.range(0) == 1) {
        shown.Find<QPushButton>("Btn_Swap")->click();
        shown.Settle();
    }
    TViewport3D* viewport = shown.Find<TViewport3D>("VP_3D");
    const QSize size = viewport->size() * viewport->devicePixelRatioF();
    Cls_Room& room = Demo().LargestRoom();
    const double shift = shown.screen.findChild<TPictureArea*>()->CameraShift();
    QElapsedTimer timer;
    qint64 preparing = 0;
    for (auto _ : State) {
        timer.start();
        const TViewport3D::TFrameJob job =
            T3DFrame::RenderJob(TRoomPicture::Room3DFrame(room, shift), size);
        preparing += timer.nsecsElapsed();
        benchmark::DoNotOptimize(job().constBits());
    }
    State.SetLabel(QStringLiteral("%1, %2 x %3 x %4 m")
                       .arg(room.GetName())
                       .arg(room.GetWidth())
                       .arg(room.GetDepth())
                       .arg(room.GetHeight())
                       .toStdString());
    State.counters["width"] = size.width();
    State.counters["height"] = size.height();
    State.counters["preparer ms"] =
        benchmark::Counter(preparing / 1e6, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Frame3D)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TScreenBenchDemo demo;
    s_Demo = &demo;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
