/*
 * Builds the demo client, passes its one project through an export file and back into the
 * "SimulationProject" database, and checks the reloaded project. Each test first calls the
 * fixture's ExportAndReload(), then reads only what the file's bytes restored. The first test
 * checks that every room is complete and that the demo covers a range of diffuser categories and
 * mountings. The second checks that values the room keeps in step agree across its slots. The
 * third checks where the hall's nozzles sit.
 */
#include "RoomTestSupport.h"

#include "catalogue/Product.h"
#include "demo/DemoProject.h"
#include "filedb/BinFileDB.h"
#include "model/Building.h"
#include "model/Client.h"
#include "model/ExchangeDatabase.h"
#include "model/ExportClient.h"
#include "model/ImageControl.h"
#include "model/Project.h"
#include "model/User.h"

#include <QBuffer>
#include <QTemporaryDir>

#include <functional>
#include <set>

namespace {

class DemoProject : public TRoomTest
{
protected:
    // Writes the demo client to an export file and reads its project back into
    // "SimulationProject", as importing and opening it does.
    std::unique_ptr<Cls_SimProject> ExportAndReload()
    {
        // The user only serves to build the demo client. It is held until the function returns.
        const std::unique_ptr<Cls_User> user =
            Cls_User::SaveNewUser(QStringLiteral("Ann"), TImageControl{}, QString(), QString(),
                                  QStringLiteral("ann@example.com"));
        Cls_Client* client = TDemoProject::BuildDemoClient(*user);
        EXPECT_EQ(client->GetName(), TDemoProject::ClientName);
        std::vector<Cls_Project*> projects;
        for (const std::unique_ptr<Cls_Project>& project : client->GetAvailableProjects(true))
            projects.push_back(project.get());
        EXPECT_EQ(projects.size(), 1u);
        // Kept for the first test, which checks that the rooms' device counts add up to this
        // number.
        v_Diffusers = projects.front()->GetDiffusers();
        EXPECT_EQ(projects.front()->GetBuildings(), 2);
        EXPECT_EQ(projects.front()->GetFloors(), 4);
        EXPECT_EQ(projects.front()->GetRooms(), 8);

        const QString file = v_Folder.filePath(QStringLiteral("demo.exp"));
        Cls_ExportClient::WriteExportFile(file, *client, projects);
        QByteArray projectFile;
        {
            // The exchange database lives only in this block. Only the project's bytes leave it.
            TExchangeDatabase exchange(file);
            exchange.Load();
            const auto clients = Cls_ExportClient::GetRecords();
            EXPECT_EQ(clients.size(), 1u);
            const auto exported = clients.front()->GetAllExportProject();
            EXPECT_EQ(exported.size(), 1u);
            EXPECT_EQ(exported.front()->GetName(), TDemoProject::ProjectName);
            // If the export holds no project data, an empty array is loaded instead.
            projectFile = exported.front()->GetProjectData().value_or(QByteArray());
        }
        // Nothing of the built project survives but the file's bytes.
        TDatabase& database = TAppMetaData::GetAppDatabase(TAppMetaData::SimulationProject);
        // The binary file engine is registered as the database's access engine and reads straight
        // from an in-memory buffer, so no project file is written.
        TBinFileDBAccess& engine = TDBAccess::AccessRegister<TBinFileDBAccess>(database);
        QBuffer buffer(&projectFile);
        buffer.open(QIODevice::ReadOnly);
        engine.LoadDB(database, buffer);
        return Cls_SimProject::GetSimProject(TDemoProject::ProjectName);
    }

    QTemporaryDir v_Folder;
    int v_Diffusers = 0;
};

TEST_F(DemoProject, EveryRoomOfTheExportedProjectIsReadyForSimulation)
{
    const std::unique_ptr<Cls_SimProject> root = ExportAndReload();
    EXPECT_EQ(root->GetName(), TDemoProject::ProjectName);
    EXPECT_EQ(root->GetAvailableBuildings(false).size(), 2u);
    std::vector<Cls_Room*> rooms;
    root->CollectRooms(rooms);
    // The eight rooms of the two buildings and four floors that ExportAndReload counted on the
    // built project.
    ASSERT_EQ(rooms.size(), 8u);

    std::set<int> supplyMountings;
    std::set<int> supplyCategories;
    std::set<QString> names;
    int devices = 0;
    for (Cls_Room* room : rooms) {
        // Adds the room's name to every failure inside this loop.
        SCOPED_TRACE(room->GetName().toStdString());
        names.insert(room->GetName());
        EXPECT_TRUE(room->GetSupplyAndExhaust());
        EXPECT_TRUE(room->ReadyForPositioning());
        EXPECT_TRUE(room->MountingIsSet());
        EXPECT_TRUE(room->ReadyForSimulation());
        ASSERT_NE(room->GetMainWall(), nullptr);
        EXPECT_TRUE(room->GetMainWall()->HasSupplyDevices());
        EXPECT_EQ(room->CheckDevicePositions(), 0);
        const TDeviceCount count = room->GetDeviceCount();
        EXPECT_GT(count.Supply, 0);
        EXPECT_GT(count.Exhaust, 0);
        devices += count.Total();

        // Both the supply and the exhaust selection of each room need a product, quantity, free
        // area, unit velocity, size and mounting. A diffuser is sized either by a diameter or by a
        // length and a width.
        for (const int kind : {GrillKindSupply, GrillKindExhaust}) {
            const Cls_SelSetting& setting = room->FindSelSetting(kind);
            const Cls_Product* product = setting.GetProduct();
            ASSERT_NE(product, nullptr);
            EXPECT_GT(setting.GetQuantity(), 0);
            EXPECT_GT(setting.GetAk(), 0);
            EXPECT_GT(setting.GetUnitV0(), 0);
            EXPECT_FALSE(setting.GetSize().isEmpty());
            EXPECT_TRUE(setting.GetDiam() > 0 ||
                        (setting.GetLength() > 0 && setting.GetWidth() > 0));
            EXPECT_GT(setting.GetMounting(), 0);
            if (kind == GrillKindSupply) {
                supplyMountings.insert(setting.GetMounting());
                supplyCategories.insert(product->GetCategory());
            }
            // The room's walls must hold the selection's grid of rows and columns as the room
            // computes it.
            const TRowsAndCols grid = room->FindRowsAndCols(room->FindSelSetting(kind));
            EXPECT_TRUE(room->CheckWalls(kind, room->FindSelSetting(kind), grid.Cols, grid.Rows));
        }

        // Every slot of the room's simulation views is there: summer cools, winter heats.
        const TSimViews views = room->GetAvailableSimViews();
        // Counts the slots found: 2 seasons × 2 kinds for each view that exists, where a view
        // below 0 is absent. That gives 4 slots with one view and 8 with two, and the room may
        // hold no other settings.
        int filled = 0;
        for (const int view : {views.View1, views.View2}) {
            if (view < 0)
                continue;
            for (const bool summer : {true, false})
                for (const bool speed : {true, false}) {
                    const Cls_SimSetting* setting = room->FindSimSetting(view, summer, speed);
                    ASSERT_NE(setting, nullptr);
                    ++filled;
                    EXPECT_GT(setting->GetUnitAirflow(), 0);
                    if (summer)
                        EXPECT_LT(setting->GetJetTemp(), setting->GetRoomTemp());
                    else
                        EXPECT_GT(setting->GetJetTemp(), setting->GetRoomTemp());
                }
        }
        EXPECT_EQ(filled, views.View2 >= 0 ? 8 : 4);
        EXPECT_EQ(room->GetAllSimSetting().size(), static_cast<std::size_t>(filled));
        EXPECT_LT(room->GetJetSummerTemp(), room->GetRoomSummerTemp());
        EXPECT_GT(room->GetJetWinterTemp(), room->GetRoomWinterTemp());
    }
    EXPECT_EQ(names.size(), 8u);
    // Devices summed over all eight rooms must equal the diffuser count the built project
    // reported.
    EXPECT_EQ(devices, v_Diffusers);
    // Square, slot, swirl, duct, nozzle and displacement diffusers; ceiling, side wall,
    // opposite walls, duct and front wall mountings.
    for (const int category : {3, 6, 7, 8, 11, 13})
        EXPECT_EQ(supplyCategories.count(category), 1u) << category;
    // A set holds each value once, so a count of 1 means at least one room's supply selection uses
    // the mounting.
    for (const int mounting : {TMounting::Ceiling, TMounting::LeftWall, TMounting::FrontWall,
                               TMounting::LeftRightWalls, TMounting::DuctLeftRight})
        EXPECT_EQ(supplyMountings.count(mounting), 1u) << mounting;
}

// The values the room's synchronising operations keep in step, and the groups of slots that
// share each: season (winter 1-4, summer 5-8), contour kind, season and view, or all.
TEST_F(DemoProject, EveryRoomsSimulationSlotsAgreeAsTheyAreKeptInStep)
{
    using TValue = std::function<QString(const Cls_SimSetting&)>;
    // Values are compared as text with 12 significant digits, so doubles that differ only beyond
    // that count as equal: 0.1 + 0.2 and 0.3 both give "0.3".
    const auto number = [](double Value) { return QString::number(Value, 'g', 12); };
    // A list becomes one text of its numbers joined by spaces, so two lists agree only when their
    // counts and all their levels do.
    const auto levels = [&number](const TSimVals& Levels) {
        QStringList texts;
        for (const double level : Levels)
            texts.append(number(level));
        return texts.join(QLatin1Char(' '));
    };
    struct TShared
    {
        const char* What;
        TValue Value;
        // Each inner vector is one group of slot numbers whose settings must all give the same
        // text for Value.
        std::vector<std::vector<int>> Groups;
    };
    const std::vector<std::vector<int>> seasons{{1, 2, 3, 4}, {5, 6, 7, 8}};
    // Going by these groups, slots 1 and 3 share a view, as do 2 and 4, within each season. Speed
    // levels belong to slots 1, 2, 5 and 6, and temperature differences to 3, 4, 7 and 8.
    const std::vector<std::vector<int>> seasonViews{{1, 3}, {2, 4}, {5, 7}, {6, 8}};
    const TShared shared[] = {
        {"unit airflow", [&](const Cls_SimSetting& S) { return number(S.GetUnitAirflow()); },
         seasons},
        {"room temperature", [&](const Cls_SimSetting& S) { return number(S.GetRoomTemp()); },
         seasons},
        {"supply temperature", [&](const Cls_SimSetting& S) { return number(S.GetJetTemp()); },
         seasons},
        {"human size",
         [&](const Cls_SimSetting& S) { return number(S.GetHumanSize()); },
         {{1, 2, 3, 4, 5, 6, 7, 8}}},
        {"speed levels",
         [&](const Cls_SimSetting& S) { return levels(S.GetSpeeds()); },
         {{1, 2, 5, 6}}},
        {"temperature differences",
         [&](const Cls_SimSetting& S) { return levels(S.GetDeltaTs()); },
         {{3, 4, 7, 8}}},
        {"angle", [](const Cls_SimSetting& S) { return QString::number(S.GetAngle()); },
         seasonViews},
        {"human position", [&](const Cls_SimSetting& S) { return number(S.GetHumanPos()); },
         seasonViews},
    };
    const std::unique_ptr<Cls_SimProject> root = ExportAndReload();
    std::vector<Cls_Room*> rooms;
    root->CollectRooms(rooms);
    ASSERT_EQ(rooms.size(), 8u);
    for (Cls_Room* room : rooms) {
        SCOPED_TRACE(room->GetName().toStdString());
        // The views are asked for before any slot is read, as in the first test. The result is not
        // used.
        room->GetAvailableSimViews();
        for (const TShared& value : shared)
            for (const std::vector<int>& group : value.Groups) {
                std::set<QString> seen;
                QStringList slots;
                for (const int slot : group)
                    if (const Cls_SimSetting* setting = room->GetSyncedSimSetting(slot)) {
                        seen.insert(value.Value(*setting));
                        slots.append(QStringLiteral("%1: %2").arg(slot).arg(value.Value(*setting)));
                    }
                // A group may show at most one distinct text. On failure the message lists each
                // present slot with its value.
                EXPECT_LE(seen.size(), 1u) << value.What << " differs, slot "
                                           << slots.join(QStringLiteral(", ")).toStdString();
            }
    }
}

TEST_F(DemoProject, TheHallsNozzlesBlowFromHighUp)
{
    const std::unique_ptr<Cls_SimProject> root = ExportAndReload();
    std::vector<Cls_Room*> rooms;
    root->CollectRooms(rooms);
    const auto hall = std::find_if(rooms.begin(), rooms.end(),
                                   [](const Cls_Room* room) { return room->GetName() == "Hall"; });
    ASSERT_NE(hall, rooms.end());
    const Cls_Wall& wall = *(*hall)->GetMainWall();
    EXPECT_EQ(wall.GetView(), TRoomView::LeftWall);
    // The first supply row on the hall's main wall lies more than 4 from the reference wall.
    EXPECT_GT(wall.GetRows(GrillKindSupply).front()->GetDistanceFromRefWall(), 4);
}

} // namespace
