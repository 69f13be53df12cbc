// The simulation of every stored setting of every room of the demo project: the time per
// plane (what the simulation screen re-runs after a change of its inputs) and the centre-line
// steps per second; and, for the velocity planes, the residual grid's relaxation alone.
#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "objectstore/DBAccess.h"
#include "room/Room.h"
#include "simulation/PlaneSimulation.h"
#include "simulation/RoomSimulations.h"
#include "simulation/ZoneBuilder.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <string>

namespace {

void CountSteps(benchmark::State& State, std::int64_t Steps)
{
    State.counters["steps"] =
        benchmark::Counter(static_cast<double>(Steps), benchmark::Counter::kAvgIterations);
    State.counters["steps/s"] =
        benchmark::Counter(static_cast<double>(Steps), benchmark::Counter::kIsRate);
}

// A whole plane: zones, paths, residual grid, figure and sound.
void SimulatePlane(benchmark::State& State, Cls_Room* Room, TStoredSimulation Stored)
{
    std::int64_t steps = 0;
    for (auto _ : State) {
        TPlaneSimulation plane(*Room, *Stored.Setting);
        plane.Run();
        steps += TPlaneSimulation::CountCenterLineSteps(plane.GetZones());
        benchmark::DoNotOptimize(plane.GetProbes().data());
    }
    CountSteps(State, steps);
}

// The jets' paths alone: building the zones and following them, without the residual grid.
void FollowJets(benchmark::State& State, Cls_Room* Room, TStoredSimulation Stored)
{
    const TJetSource source = ZoneBuilder::MakeSource(*Room, *Stored.Setting);
    const TSimDevices devices = ZoneBuilder::GetSimDevices(*Room, GrillKindSupply, Stored.View);
    const std::vector<TPlacedJet> jets =
        ZoneBuilder::PlaceJets(*Room, devices.Devices, Stored.View);
    const bool vertical = Room->HasVerticalJets();
    std::int64_t steps = 0;
    for (auto _ : State) {
        TZoneList zones = ZoneBuilder::GetPrimaryZones(source, jets, vertical);
        TSimRun run;
        if (!source.ForSpeed)
            run.SetupContourTemps(source.RoomTemp, source.JetTemp, source.DeltaTs);
        TPlaneSimulation::RunZones(zones, run);
        steps += TPlaneSimulation::CountCenterLineSteps(zones);
        benchmark::DoNotOptimize(run.Probes().data());
    }
    CountSteps(State, steps);
}

// The relaxation of the residual grid alone, on the samples the plane's jets leave in it.
void RelaxResidual(benchmark::State& State, Cls_Room* Room, TStoredSimulation Stored)
{
    TPlaneSimulation plane(*Room, *Stored.Setting);
    plane.RunJets();
    const TResidualData& filled = *plane.GetResidual();
    for (auto _ : State) {
        State.PauseTiming();
        TResidualData grid = filled;
        State.ResumeTiming();
        grid.Distribute();
        benchmark::DoNotOptimize(grid.GetSpeed(0, 0));
    }
    // A label, not a counter: the other benchmarks' counters are steps, and the CSV output
    // needs the same counters in every row.
    State.SetLabel(std::to_string(filled.GetCellsX() * filled.GetCellsY()) + " cells");
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    TFrm_Msgs messages;
    messages.Install();
    TPreferenceStore::Reset();
    std::unique_ptr<TAppMetaData> metaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDBAccess::AccessRegister<TDBAccess>(*metaData->GetDatabase(TAppMetaData::ActiveUser));
    TDemoProject::InstallDemoCatalogue(*metaData);
    std::unique_ptr<Cls_SimProject> root = TDemoProject::BuildSimProject();
    std::vector<Cls_Room*> rooms;
    root->CollectRooms(rooms);
    for (Cls_Room* room : rooms) {
        for (const TStoredSimulation& stored : StoredSimulations(*room)) {
            const std::string name = room->GetName().toStdString() + "/view" +
                                     std::to_string(stored.View) +
                                     (stored.ForSummer ? "/summer" : "/winter") +
                                     (stored.ForSpeed ? "/velocity" : "/temperature");
            benchmark::RegisterBenchmark(("plane/" + name).c_str(), SimulatePlane, room, stored)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(("paths/" + name).c_str(), FollowJets, room, stored)
                ->Unit(benchmark::kMicrosecond);
            if (stored.ForSpeed)
                benchmark::RegisterBenchmark(("relax/" + name).c_str(), RelaxResidual, room, stored)
                    ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    root.reset();
    TVentoramaDB::ReleaseCatalogue();
    return 0;
}
