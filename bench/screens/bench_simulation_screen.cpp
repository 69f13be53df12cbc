// The simulation screen at 1600 x 1000 on each demo room: what one change of the airflow
// costs until the 2D picture shows it (the settings written, both planes run again, the
// design checks, the repaint), with the 3D frames the event loop makes meanwhile counted;
// and what a 3D frame of the jets costs, in the thumbnail and large.

#include "room/Room.h"
#include "ScreenBenchDemo.h"
#include "screens/simulation/Simulation.h"
#include "simulation/PlaneSimulation.h"
#include "views/Frame3D.h"
#include "views/RoomPicture.h"
#include "widgets/PictureArea.h"
#include "widgets/SimulationBox.h"
#include "widgets/Viewport3D.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <string>

#include <time.h>

namespace {

// The user-interface thread's own time, which other work on the machine does not inflate.
qint64 ThreadNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

using TShownScreen = TShownScreenOf<TFrm_Simulation>;

// Alternately one step up and down the airflow bar.
void BM_AirflowChange(benchmark::State& State, Cls_Room* Room)
{
    TShownScreen shown(*Room);
    auto* bar = shown.Find<QScrollBar>("SB_Airflow");
    auto* picture = shown.Find<TSimulationBox>("PB_SimulViews");
    auto* viewport = shown.Find<TViewport3D>("VP_3D");
    const int step =
        bar->value() - bar->singleStep() >= bar->minimum() ? -bar->singleStep() : bar->singleStep();
    int frames3D = 0;
    QObject::connect(viewport, &TViewport3D::FrameShown, [&frames3D] { ++frames3D; });
    QElapsedTimer timer;
    qint64 toPicture = 0;
    qint64 toPictureThread = 0;
    bool moved = false;
    for (auto _ : State) {
        timer.start();
        const qint64 threadStart = ThreadNanoseconds();
        moved = !moved;
        bar->setValue(bar->value() + (moved ? step : -step));
        picture->repaint();
        toPicture += timer.nsecsElapsed();
        toPictureThread += ThreadNanoseconds() - threadStart;
        // Whatever else the change asked for, as the event loop would do it.
        QApplication::processEvents();
    }
    shown.Settle();
    const TPlaneSimulation* second = shown.screen.SecondSimulation();
    State.SetLabel(
        QStringLiteral("%1, %2 plane(s)").arg(Room->GetName()).arg(second ? 2 : 1).toStdString());
    State.counters["to 2D picture ms"] =
        benchmark::Counter(toPicture / 1e6, benchmark::Counter::kAvgIterations);
    State.counters["UI thread ms"] =
        benchmark::Counter(toPictureThread / 1e6, benchmark::Counter::kAvgIterations);
    State.counters["3D frames"] = frames3D;
}

// Argument 1: the 3D picture large.
void BM_Frame3D(benchmark::State& State, Cls_Room* Room)
{
    TShownScreen shown(*Room);
    if (State.range(0) == 1) {
        shown.Find<QPushButton>("Btn_Swap")->click();
        shown.Settle();
    }
    TViewport3D* viewport = shown.Find<TViewport3D>("VP_3D");
    const QSize size = viewport->size() * viewport->devicePixelRatioF();
    const double shift = shown.screen.findChild<TPictureArea*>()->CameraShift();
    QElapsedTimer timer;
    qint64 preparing = 0;
    for (auto _ : State) {
        timer.start();
        const TViewport3D::TFrameJob job = T3DFrame::RenderJob(
            TRoomPicture::Simulation3DFrame(*Room, *shown.screen.SimSetting(),
                                            *shown.screen.PrimarySimulation(),
                                            shown.screen.SecondSimulation(), shift),
            size);
        preparing += timer.nsecsElapsed();
        benchmark::DoNotOptimize(job().constBits());
    }
    State.SetLabel(Room->GetName().toStdString());
    State.counters["width"] = size.width();
    State.counters["height"] = size.height();
    State.counters["preparer ms"] =
        benchmark::Counter(preparing / 1e6, benchmark::Counter::kAvgIterations);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TScreenBenchDemo demo;
    for (Cls_Room* room : demo.Rooms()) {
        if (!room->ReadyForSimulation())
            continue;
        const std::string name = room->GetName().toStdString();
        benchmark::RegisterBenchmark(("BM_AirflowChange/" + name).c_str(), BM_AirflowChange, room)
            ->Unit(benchmark::kMillisecond);
    }
    Cls_Room* largest = &demo.LargestRoom();
    benchmark::RegisterBenchmark(("BM_Frame3D/" + largest->GetName().toStdString()).c_str(),
                                 BM_Frame3D, largest)
        ->Arg(0)
        ->Arg(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
