// Renders the 3D simulation scene of the largest room of the demo project (its room, devices,
// human figure and the jets of both section planes of its summer velocity simulations) at
// 1280 x 800 and prints milliseconds per frame for supersampling 1 (the interactive view,
// which needs under 40 ms on one core) and 2 (the report pictures). The simulation screen
// also makes the jet surfaces anew on every change: the time of that alone and with the
// interactive frame.

#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "room/Room.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/RoomSimulations.h"
#include "views/Renderer3D.h"
#include "views/SimProjection3D.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// The demo project's largest room with its simulated jets, as the simulation screen shows it.
class TDemoSimScene
{
public:
    TDemoSimScene()
    {
        v_Messages.Install();
        v_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
        TDemoProject::InstallDemoCatalogue(*v_MetaData);
        v_Project = TDemoProject::BuildSimProject();
        std::vector<Cls_Room*> Rooms;
        v_Project->CollectRooms(Rooms);
        Cls_Room* Largest = Rooms.front();
        for (Cls_Room* Room : Rooms)
            if (Room->GetWidth() * Room->GetDepth() * Room->GetHeight() >
                Largest->GetWidth() * Largest->GetDepth() * Largest->GetHeight())
                Largest = Room;

        std::vector<TStoredSimulation> Summer;
        for (const TStoredSimulation& Stored : StoredSimulations(*Largest))
            if (Stored.ForSummer && Stored.ForSpeed)
                Summer.push_back(Stored);
        if (Summer.empty())
            throw std::runtime_error("the largest demo room has no summer simulation");
        for (const TStoredSimulation& Stored : Summer) {
            v_Simulations.push_back(std::make_unique<TPlaneSimulation>(*Largest, *Stored.Setting));
            v_Simulations.back()->Run();
        }
        v_MainView = Summer.front().View;
        v_SecondView = Summer.back().View;
        v_View = std::make_unique<T3DSimProjection>(v_Scene);
        v_View->DrawRoom(*Largest, *Summer.front().Setting);
        AddJets();
        v_View->SetAllRotations(Largest->GetRotateSimZ(), Largest->GetRotateSimY(),
                                Largest->GetRotateSimX());
    }

    ~TDemoSimScene()
    {
        v_View.reset();
        v_Simulations.clear();
        v_Project.reset();
        TVentoramaDB::ReleaseCatalogue();
    }

    const TScene3D& Get() const { return v_Scene; }

    // The jet surfaces made anew, as after a change on the simulation screen.
    void AddJets()
    {
        v_View->ClearJetMeshes();
        v_View->AddSimulation(v_MainView, v_Simulations.front()->GetZones(),
                              v_Simulations.back()->GetZones(), v_SecondView);
    }

private:
    TFrm_Msgs v_Messages;
    std::unique_ptr<TAppMetaData> v_MetaData;
    std::unique_ptr<Cls_SimProject> v_Project;
    std::vector<std::unique_ptr<TPlaneSimulation>> v_Simulations;
    TScene3D v_Scene;
    std::unique_ptr<T3DSimProjection> v_View;
    int v_MainView = 3;
    int v_SecondView = 3;
};

void BM_RenderDemoSimulation(benchmark::State& State)
{
    const TDemoSimScene Scene;
    TRenderer3D Renderer;
    const int Supersampling = static_cast<int>(State.range(0));
    for (auto _ : State) {
        const QImage Image = Renderer.Render(Scene.Get(), {1280, 800}, Supersampling);
        benchmark::DoNotOptimize(Image.constBits());
    }
}

BENCHMARK(BM_RenderDemoSimulation)
    ->ArgName("supersampling")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

void BM_AddDemoJets(benchmark::State& State)
{
    TDemoSimScene Scene;
    for (auto _ : State)
        Scene.AddJets();
}

BENCHMARK(BM_AddDemoJets)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_AddDemoJetsAndRender(benchmark::State& State)
{
    TDemoSimScene Scene;
    TRenderer3D Renderer;
    for (auto _ : State) {
        Scene.AddJets();
        const QImage Image = Renderer.Render(Scene.Get(), {1280, 800}, 1);
        benchmark::DoNotOptimize(Image.constBits());
    }
}

BENCHMARK(BM_AddDemoJetsAndRender)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication Application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
