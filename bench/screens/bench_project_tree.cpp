// Rebuilds the configuration screen's tree of a project with 10 buildings, 50 storeys and
// 500 rooms, every row shown, as after a change (another row selected): the work a click
// costs before the screen answers. The first showing, which makes the rows, is measured
// apart.

#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "screens/config/ProjectTree.h"

#include <QApplication>
#include <QScrollArea>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int Buildings = 10;
constexpr int FloorsPerBuilding = 5;
constexpr int RoomsPerFloor = 10;

class TLargeProject
{
public:
    TLargeProject()
    {
        v_Messages.Install();
        v_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
        TDemoProject::InstallDemoCatalogue(*v_MetaData);
        // The demo's tree readies the project file; its buildings make way for ours.
        v_Project = TDemoProject::BuildSimProject();
        while (Cls_Building* building = v_Project->GetBuilding())
            v_Project->DeleteBuilding(*building);
        for (int b = 1; b <= Buildings; ++b) {
            Cls_Building* building = Cls_Building::SaveBuilding(
                *v_Project, nullptr, QStringLiteral("Building_%1").arg(b));
            for (int f = 1; f <= FloorsPerBuilding; ++f) {
                Cls_Floor* floor = Cls_Floor::SaveFloor(
                    *building, nullptr, QStringLiteral("Storey_%1_%2").arg(b).arg(f));
                for (int r = 1; r <= RoomsPerFloor; ++r)
                    floor->SaveRoom(nullptr, -1, 0, TRoomDefs(),
                                    QStringLiteral("Room_%1_%2_%3").arg(b).arg(f).arg(r));
            }
        }
        v_Project->CollectRooms(v_Rooms);
    }

    // The catalogue's records go back to the value pool before the schema that holds it.
    ~TLargeProject()
    {
        v_Project.reset();
        TVentoramaDB::ReleaseCatalogue();
    }
    TLargeProject(const TLargeProject&) = delete;
    TLargeProject& operator=(const TLargeProject&) = delete;

    Cls_SimProject& Project() { return *v_Project; }
    TTreeObject RoomObject(std::size_t Index)
    {
        Cls_Room* room = v_Rooms.at(Index % v_Rooms.size());
        for (const auto& building : v_Project->GetAvailableBuildings(true))
            for (const auto& floor : building->GetAvailableFloors(true))
                for (const auto& candidate : floor->GetAvailableRooms(true))
                    if (candidate.get() == room)
                        return {building.get(), floor.get(), room};
        return {};
    }

private:
    TFrm_Msgs v_Messages;
    std::unique_ptr<TAppMetaData> v_MetaData;
    std::unique_ptr<Cls_SimProject> v_Project;
    std::vector<Cls_Room*> v_Rooms;
};

TLargeProject& Large()
{
    static TLargeProject project;
    return project;
}

// The tree in its scroll area, shown as the screen shows it.
struct TShownTree
{
    TShownTree()
    {
        area.setWidgetResizable(true);
        area.setWidget(tree);
        area.resize(320, 700);
        area.show();
    }

    QScrollArea area;
    TProjectTree* tree = new TProjectTree;
};

void BM_FirstShowing(benchmark::State& State)
{
    for (auto _ : State) {
        TShownTree shown;
        shown.tree->Display(Large().Project(), true, {});
        benchmark::DoNotOptimize(shown.tree->RowCount());
    }
}
BENCHMARK(BM_FirstShowing)->Unit(benchmark::kMillisecond);

void BM_RebuildAfterSelection(benchmark::State& State)
{
    TShownTree shown;
    shown.tree->Display(Large().Project(), true, {});
    std::vector<TTreeObject> selections;
    for (std::size_t i = 0; i < 16; ++i)
        selections.push_back(Large().RoomObject(i * 37));
    std::size_t next = 0;
    for (auto _ : State) {
        shown.tree->Display(Large().Project(), true, selections[next++ % selections.size()]);
        benchmark::DoNotOptimize(shown.tree->RowCount());
    }
    State.counters["rows"] = shown.tree->RowCount();
}
BENCHMARK(BM_RebuildAfterSelection)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
