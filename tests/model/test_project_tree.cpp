/*
 * Tests the simulation project tree. A project's content record holds a database file, which
 * LoadProjectContent unpacks into a working copy and a Cls_SimProject root. Below the root come
 * buildings, storeys, rooms, and each room's walls, devices, sections and settings. Fixture
 * helpers build rooms and buildings of known size, so that record counts per table can be
 * predicted. Tests cover saving and reopening, change tracking, damaged content, case-insensitive
 * name checks, copy naming, deep copies, cascading deletes, counts written back to the project,
 * ordering and default names.
 */
#include "foundation/PreferenceStore.h"
#include "model/Building.h"
#include "model/Client.h"
#include "model/Content.h"
#include "model/Floor.h"
#include "model/HandleProjects.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "ModelTestSupport.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/Section.h"
#include "room/SelSetting.h"
#include "room/SimSetting.h"
#include "room/Wall.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The tables of a room's equipment, with the records a furnished room has of each.
const std::pair<int, int> RoomEquipment[] = {{Cls_Wall::TID, 2},
                                             {Cls_Section::TID, 1},
                                             {Cls_Device::TID, 3},
                                             {Cls_SimSetting::TID, 2},
                                             {Cls_SelSetting::TID, 1}};

class ProjectTree : public TModelTest
{
protected:
    // Every test starts with client "Acme" holding one project "Study", whose tree the test opens
    // as needed.
    ProjectTree()
    {
        v_Client = NewClient(QStringLiteral("Acme"));
        v_Project = NewProject(*v_Client, QStringLiteral("Study"));
    }

    template <class TList> static QStringList Names(const TList& Records)
    {
        QStringList names;
        for (const auto& record : Records)
            names << record->GetName();
        return names;
    }

    // A room of the storey with two walls, a section, three devices (two on the first
    // wall), two simulation settings and a selection setting.
    static Cls_Room* FurnishedRoom(Cls_Floor& Floor, const QString& Name)
    {
        auto created = Cls_Room::CreateNew();
        created->SetName(Name);
        created->SetWidth(6.5);
        created->SetFloor(&Floor);
        created->Insert();
        // The room is inserted before Floor.AddRoom takes ownership of it and returns the raw
        // pointer that the children below refer to.
        Cls_Room* room = Floor.AddRoom(std::move(created));
        // Views 0 and 3 give the two walls; view 0 gets two devices and the section, view 3 gets
        // one device, making three devices per room.
        for (int view : {0, 3}) {
            auto wall = Cls_Wall::CreateNew();
            wall->SetView(view);
            wall->SetRoom(room);
            // The wall and device objects are dropped at the end of their scopes; their inserted
            // records stay stored, as the counts in later tests show.
            wall->Insert();
            for (int device = 0; device < (view == 0 ? 2 : 1); ++device) {
                auto added = Cls_Device::CreateNew();
                added->SetColNr(device);
                added->SetWall(wall.get());
                added->Insert();
            }
            if (view == 0) {
                auto section = Cls_Section::CreateNew();
                section->SetWall(wall.get());
                section->Insert();
            }
        }
        for (bool summer : {true, false}) {
            auto setting = Cls_SimSetting::CreateNew();
            setting->SetForSummer(summer);
            setting->SetRoom(room);
            setting->Insert();
        }
        auto selection = Cls_SelSetting::CreateNew();
        selection->SetProductId(42);
        selection->SetRoom(room);
        selection->Insert();
        return room;
    }

    // A building with storeys "Ground" (rooms "Office", "Hall") and "First" (room "Lab").
    static Cls_Building* FurnishedBuilding(Cls_SimProject& Root, const QString& Name)
    {
        // Three rooms at three devices each, so a building made here reports 9 diffusers.
        Cls_Building* building = Cls_Building::SaveBuilding(Root, nullptr, Name);
        Cls_Floor* ground = Cls_Floor::SaveFloor(*building, nullptr, QStringLiteral("Ground"));
        FurnishedRoom(*ground, QStringLiteral("Office"));
        FurnishedRoom(*ground, QStringLiteral("Hall"));
        FurnishedRoom(*Cls_Floor::SaveFloor(*building, nullptr, QStringLiteral("First")),
                      QStringLiteral("Lab"));
        return building;
    }

    static QByteArray WorkingCopyBytes()
    {
        QFile file(THandleProjects::GetWorkingCopyName());
        // An unreadable or missing working copy yields empty bytes, which never equal saved
        // content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Cls_Client* v_Client;
    Cls_Project* v_Project;
};

TEST_F(ProjectTree, OpeningAProjectWithoutContentStartsAnEmptyOne)
{
    const std::unique_ptr<Cls_SimProject> root = v_Project->LoadProjectContent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "Study");
    EXPECT_FALSE(root->HasBuildings());
    // Opening stores one Cls_SimProject record, named after the project.
    EXPECT_EQ(StoredCount(Cls_SimProject::TID), 1);

    const QString workingCopy = THandleProjects::GetWorkingCopyName();
    EXPECT_EQ(QFileInfo(workingCopy).fileName(), "SimProject.bfs");
    EXPECT_TRUE(QFileInfo(workingCopy).isFile());
    struct stat folder = {};
    ASSERT_EQ(stat(QFile::encodeName(THandleProjects::GetWorkingFolder()).constData(), &folder), 0);
    // Only the owner may read, write or enter the working folder (mode 0700).
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(StoredCount(Cls_Content::TID), 0) << "opening stores nothing";
}

TEST_F(ProjectTree, SavesAndReopensTheTreeThroughTheContentRecord)
{
    std::unique_ptr<Cls_SimProject> root = v_Project->LoadProjectContent();
    FurnishedBuilding(*root, QStringLiteral("Main"));
    const int buildingID = root->GetBuilding()->GetID();
    v_Project->SaveProjectContent();
    ASSERT_NE(v_Project->GetContent(), nullptr);
    const std::optional<QByteArray> saved = v_Project->GetContent()->GetData();
    // After saving, the content record holds exactly the bytes of the working copy file.
    EXPECT_EQ(saved, WorkingCopyBytes());

    // Another project replaces the open one; then the first one opens again, renamed.
    root.reset();
    NewProject(*v_Client, QStringLiteral("Other"))->LoadProjectContent();
    // Opening "Other" replaced the open tree, so no room records of "Study" remain in the store.
    EXPECT_EQ(StoredCount(Cls_Room::TID), 0);
    v_Project->SetName(QStringLiteral("Study 2"));
    root = v_Project->LoadProjectContent();
    // On opening, the root takes the project's current name, not the name it was saved with.
    EXPECT_EQ(root->GetName(), "Study 2");
    EXPECT_EQ(StoredCount(Cls_SimProject::TID), 1);
    Cls_Building* building = root->GetBuilding();
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->GetID(), buildingID);
    // Sorted by name, "First" comes before "Ground", although "Ground" was created first.
    EXPECT_EQ(Names(building->GetAvailableFloors(true)), QStringList({"First", "Ground"}));
    EXPECT_EQ(building->GetRoomCount(), 3);
    EXPECT_EQ(building->GetDiffuserCount(), 9);

    // Saving again updates the same content record.
    v_Project->SaveProjectContent();
    // Still one content record: saving again updates it rather than inserting another.
    EXPECT_EQ(StoredCount(Cls_Content::TID), 1);
}

TEST_F(ProjectTree, TellsWhetherTheOpenProjectChangedSinceSaving)
{
    std::unique_ptr<Cls_SimProject> root = v_Project->LoadProjectContent();
    EXPECT_TRUE(THandleProjects::SimProjectChanged()) << "a new project is unsaved";
    // SaveSimProject clears the changed state; adding a building sets it again, and
    // SaveProjectContent clears it as well.
    THandleProjects::SaveSimProject(false);
    EXPECT_FALSE(THandleProjects::SimProjectChanged());
    Cls_Building::SaveBuilding(*root, nullptr, QStringLiteral("Main"));
    EXPECT_TRUE(THandleProjects::SimProjectChanged());
    v_Project->SaveProjectContent();
    EXPECT_FALSE(THandleProjects::SimProjectChanged());

    root.reset();
    root = v_Project->LoadProjectContent();
    EXPECT_FALSE(THandleProjects::SimProjectChanged()) << "opening a saved project changes nothing";
}

TEST_F(ProjectTree, DamagedContentOpensNothingAndKeepsTheWorkingCopy)
{
    std::unique_ptr<Cls_SimProject> root = v_Project->LoadProjectContent();
    Cls_Building::SaveBuilding(*root, nullptr, QStringLiteral("Main"));
    v_Project->SaveProjectContent();
    const QByteArray workingCopy = WorkingCopyBytes();
    root.reset();

    const QByteArray good = *v_Project->GetContent()->GetData();
    const struct
    {
        const char* Case;
        QByteArray Content;
        int MsgNr;
    } damaged[] = {
        {"another signature", QByteArray("OTHER\0\1\0\0\0\0", 11), 87},
        {"no database file", QByteArray("just some text"), 702},
        {"cut short", good.left(good.size() - 3), 702},
    };
    for (const auto& test : damaged) {
        Cls_Project* broken = NewProject(*v_Client, QString::fromLatin1(test.Case));
        SetContent(*broken, test.Content);
        EXPECT_EQ(RaisedMsgNr([&] { broken->LoadProjectContent(); }), test.MsgNr) << test.Case;
        // A failed open must leave the previous working copy and its store untouched: same bytes,
        // no building records.
        EXPECT_EQ(WorkingCopyBytes(), workingCopy) << test.Case;
        EXPECT_EQ(StoredCount(Cls_Building::TID), 0) << test.Case;
        // After a failed open, saving the tree raises 77.
        EXPECT_EQ(RaisedMsgNr([] { THandleProjects::SaveSimProject(false); }), 77) << test.Case;
    }
    // The first project still opens afterwards with its building.
    root = v_Project->LoadProjectContent();
    EXPECT_EQ(Names(root->GetAvailableBuildings(true)), QStringList({"Main"}));
}

TEST_F(ProjectTree, ChecksNamesWithinTheirParentIgnoringCase)
{
    const std::unique_ptr<Cls_SimProject> root = v_Project->LoadProjectContent();
    Cls_Building* main = FurnishedBuilding(*root, QStringLiteral("Main"));
    Cls_Building* annex = Cls_Building::SaveBuilding(*root, nullptr, QStringLiteral("Annex"));
    // 0 means accepted: a building may keep its own name, and a name no sibling has is free;
    // matching another building's name in any case gives 680.
    EXPECT_EQ(root->CheckBuildingName(QStringLiteral("Main"), main), 0);
    EXPECT_EQ(root->CheckBuildingName(QStringLiteral("MAIN"), annex), 680);
    EXPECT_EQ(root->CheckBuildingName(QStringLiteral("main"), nullptr), 680);
    EXPECT_EQ(root->CheckBuildingName(QStringLiteral("Depot"), nullptr), 0);

    // GetAvailableFloors(true) sorts by name, so back() is "Ground" after "First"; in the same
    // way, back() of its rooms is "Office" after "Hall".
    Cls_Floor* ground = main->GetAvailableFloors(true).back().get();
    EXPECT_EQ(main->CheckFloorName(QStringLiteral("ground"), ground), 0);
    // Storey names clash only within their building: "ground" gives 37 in main but is free in
    // annex; room names clash only within their storey, giving 122.
    EXPECT_EQ(main->CheckFloorName(QStringLiteral("ground"), nullptr), 37);
    EXPECT_EQ(annex->CheckFloorName(QStringLiteral("ground"), nullptr), 0);
    Cls_Room* office = ground->GetAvailableRooms(true).back().get();
    EXPECT_EQ(ground->CheckRoomName(QStringLiteral("OFFICE"), office), 0);
    EXPECT_EQ(ground->CheckRoomName(QStringLiteral("OFFICE"), nullptr), 122);
}

TEST_F(ProjectTree, NamesCopiesWithTheFirstFreeSuffix)
{
    const std::unique_ptr<Cls_SimProject> root = v_Project->LoadProjectContent();
    Cls_Building* main = Cls_Building::SaveBuilding(*root, nullptr, QStringLiteral("Main"));
    EXPECT_EQ(root->CopyBuilding(*main)->GetName(), "Main_1");
    Cls_Building* second = root->CopyBuilding(*main);
    EXPECT_EQ(second->GetName(), "Main_2");
    // Index 1 of the sorted list is "Main_1"; its copy appends a new suffix, "Main_1_1", rather
    // than raising the existing one.
    EXPECT_EQ(root->CopyBuilding(*root->GetAvailableBuildings(true)[1])->GetName(), "Main_1_1");

    Cls_Floor* floor = Cls_Floor::SaveFloor(*main, nullptr, QStringLiteral("Ground"));
    EXPECT_EQ(main->CopyFloor(*floor)->GetName(), "Ground_1");
    FurnishedRoom(*floor, QStringLiteral("Office"));
    // GetRoom returns "Office" both times, so the second copy takes the next free suffix,
    // "Office_2".
    EXPECT_EQ(floor->CopyRoom(*floor->GetRoom())->GetName(), "Office_1");
    EXPECT_EQ(floor->CopyRoom(*floor->GetRoom())->GetName(), "Office_2");
}

TEST_F(ProjectTree, CopyingABuildingCopiesEverythingInIt)
{
    const std::unique_ptr<Cls_SimProject> root = v_Project->LoadProjectContent();
    Cls_Building* main = FurnishedBuilding(*root, QStringLiteral("Main"));
    Cls_Building* copy = root->CopyBuilding(*main);

    EXPECT_EQ(Names(copy->GetAvailableFloors(false)), QStringList({"Ground", "First"}));
    // Original plus copy give 4 storeys and 6 rooms, and six times each room's equipment.
    EXPECT_EQ(StoredCount(Cls_Floor::TID), 4);
    EXPECT_EQ(StoredCount(Cls_Room::TID), 6);
    for (const auto& [tid, perRoom] : RoomEquipment)
        EXPECT_EQ(StoredCount(tid), 6 * perRoom) << "TID " << tid;

    std::vector<Cls_Room*> copied;
    copy->CollectRooms(copied);
    // CollectRooms orders storeys and rooms by name: storey "First" (Lab) before "Ground" (Hall,
    // Office).
    ASSERT_EQ(Names(copied), QStringList({"Lab", "Hall", "Office"}));
    std::vector<Cls_Room*> originals;
    main->CollectRooms(originals);
    for (std::size_t i = 0; i < copied.size(); ++i) {
        // Both lists come in the same order, so each copied room is compared with its own
        // original: new ID, same width and same equipment.
        EXPECT_NE(copied[i]->GetID(), originals[i]->GetID());
        EXPECT_EQ(copied[i]->GetWidth(), 6.5);
        const auto walls = copied[i]->GetAllRelated<Cls_Wall>(Cls_Wall::Fld_Room);
        ASSERT_EQ(walls.size(), 2u);
        // walls[0] is the view-0 wall, with two devices and the section.
        EXPECT_EQ(walls[0]->GetAllRelated<Cls_Device>(Cls_Device::Fld_Wall).size(), 2u);
        EXPECT_EQ(walls[0]->GetAllRelated<Cls_Section>(Cls_Section::Fld_Wall).size(), 1u);
        const auto selections = copied[i]->GetAllRelated<Cls_SelSetting>(Cls_SelSetting::Fld_Room);
        ASSERT_EQ(selections.size(), 1u);
        EXPECT_EQ(selections[0]->GetProductId(), 42);
        EXPECT_EQ(copied[i]->GetAllRelated<Cls_SimSetting>(Cls_SimSetting::Fld_Room).size(), 2u);
    }
    EXPECT_EQ(copy->GetDiffuserCount(), 9);
}

TEST_F(ProjectTree, DeletingTakesAlongEverythingBelow)
{
    const std::unique_ptr<Cls_SimProject> root = v_Project->LoadProjectContent();
    Cls_Building* main = FurnishedBuilding(*root, QStringLiteral("Main"));
    // A second building that differs only in case; SaveBuilding does not refuse it, giving 6
    // furnished rooms in all.
    FurnishedBuilding(*root, QStringLiteral("MAIN"));

    Cls_Floor* ground = main->GetAvailableFloors(true).back().get();
    // The front of the sorted rooms is "Hall"; deleting it removes its equipment too, leaving 5
    // rooms' worth.
    ground->DeleteRoom(*ground->GetAvailableRooms(true).front().get());
    EXPECT_EQ(Names(ground->GetAvailableRooms(true)), QStringList({"Office"}));
    for (const auto& [tid, perRoom] : RoomEquipment)
        EXPECT_EQ(StoredCount(tid), 5 * perRoom) << "TID " << tid;

    // Deleting "Ground" takes its remaining room "Office" along, leaving 4 rooms.
    main->DeleteFloor(*ground);
    EXPECT_EQ(Names(main->GetAvailableFloors(true)), QStringList({"First"}));
    EXPECT_EQ(StoredCount(Cls_Room::TID), 4);

    // Deleting one of two namesakes takes out that one.
    root->DeleteBuilding(*main);
    ASSERT_EQ(Names(root->GetAvailableBuildings(true)), QStringList({"MAIN"}));
    // Deleting goes by object, not by name: "MAIN" remains with its 3 rooms and 2 storeys.
    EXPECT_EQ(root->GetBuilding()->GetRoomCount(), 3);
    EXPECT_EQ(StoredCount(Cls_Floor::TID), 2);
    for (const auto& [tid, perRoom] : RoomEquipment)
        EXPECT_EQ(StoredCount(tid), 3 * perRoom) << "TID " << tid;

    // DeleteFloors removes every storey of the building and everything under them.
    root->GetBuilding()->DeleteFloors();
    EXPECT_EQ(root->GetBuilding()->GetFloorCount(), 0);
    EXPECT_EQ(StoredCount(Cls_Room::TID), 0);
    EXPECT_EQ(StoredCount(Cls_Wall::TID), 0);
    EXPECT_EQ(StoredCount(Cls_Device::TID), 0);
}

TEST_F(ProjectTree, WritesTheTreesCountsIntoTheProject)
{
    const std::unique_ptr<Cls_SimProject> root = v_Project->LoadProjectContent();
    FurnishedBuilding(*root, QStringLiteral("Main"));
    Cls_Building::SaveBuilding(*root, nullptr, QStringLiteral("Empty"));
    root->UpdateCounts(v_Project);
    // A null project is accepted and leaves the counts just written. The reread record shows 2
    // buildings (one of them empty), 2 storeys, 3 rooms and 9 diffusers.
    root->UpdateCounts(nullptr);
    const Cls_Project stored(v_Project->GetID());
    EXPECT_EQ(stored.GetBuildings(), 2);
    EXPECT_EQ(stored.GetFloors(), 2);
    EXPECT_EQ(stored.GetRooms(), 3);
    EXPECT_EQ(stored.GetDiffusers(), 9);
}

TEST_F(ProjectTree, ListsAndCollectsByNameOrCreation)
{
    const std::unique_ptr<Cls_SimProject> root = v_Project->LoadProjectContent();
    for (const char* name : {"West", "east", "North"})
        Cls_Building::SaveBuilding(*root, nullptr, QString::fromLatin1(name));
    // true sorts without regard to case ("east", "North", "West"), false keeps creation order, and
    // GetBuilding returns the first building created.
    EXPECT_EQ(Names(root->GetAvailableBuildings(true)), QStringList({"east", "North", "West"}));
    EXPECT_EQ(Names(root->GetAvailableBuildings(false)), QStringList({"West", "east", "North"}));
    EXPECT_EQ(root->GetBuilding()->GetName(), "West");

    Cls_Building* west = root->GetBuilding();
    Cls_Floor* upper = Cls_Floor::SaveFloor(*west, nullptr, QStringLiteral("Upper"));
    Cls_Floor* lower = Cls_Floor::SaveFloor(*west, nullptr, QStringLiteral("Lower"));
    FurnishedRoom(*upper, QStringLiteral("b"));
    FurnishedRoom(*upper, QStringLiteral("A"));
    FurnishedRoom(*lower, QStringLiteral("z"));
    FurnishedRoom(*Cls_Floor::SaveFloor(*root->GetAvailableBuildings(true)[0], nullptr,
                                        QStringLiteral("Only")),
                  QStringLiteral("y"));
    std::vector<Cls_Room*> rooms;
    root->CollectRooms(rooms);
    // Collected by name at each level: "east" (y) first, then "West" with "Lower" (z) before
    // "Upper" (A, b).
    EXPECT_EQ(Names(rooms), QStringList({"y", "z", "A", "b"}));
    // The vector holds pointers to the tree's own rooms, not copies.
    EXPECT_EQ(rooms[1], lower->GetRoom()) << "the tree's own objects";
}

TEST_F(ProjectTree, NamesBuildingsAndStoreysByDefault)
{
    EXPECT_EQ(Cls_Building::GetDefName(4), "Building_4");
    EXPECT_EQ(Cls_Floor::GetDefName(12), "Storey_12");
    const std::unique_ptr<Cls_SimProject> root = v_Project->LoadProjectContent();
    Cls_Building* building = Cls_Building::SaveBuilding(*root, nullptr, QString());
    const struct
    {
        const char* Name;
        int InitNumber;
        int UniqueNr;
    } cases[] = {
        {"Building_12", 3, 12}, {"Building_2", 5, 5},   {"Office", 3, 3},
        {"Building_", 3, 3},    {"Building_7a", 1, 7},  {"Building_12345678901", 3, 3},
        {"building_9", 1, 1},   {"Building_007", 1, 7},
    };
    for (const auto& test : cases) {
        building->SetName(QString::fromLatin1(test.Name));
        EXPECT_EQ(building->GetUniqueNr(test.InitNumber), test.UniqueNr) << test.Name;
    }
    Cls_Floor* floor = Cls_Floor::SaveFloor(*building, nullptr, QStringLiteral("Storey_4"));
    EXPECT_EQ(floor->GetUniqueNr(1), 4);

    // After the defaults change to "Block" and "Level", "Storey_4" no longer counts and gives
    // InitNumber 1, while "Level_6" gives 6.
    TPreferenceStore::SetNameDefs({QStringLiteral("Block"), QStringLiteral("Level"), QString()});
    EXPECT_EQ(Cls_Building::GetDefName(1), "Block_1");
    EXPECT_EQ(floor->GetUniqueNr(1), 1);
    floor->SetName(QStringLiteral("Level_6"));
    EXPECT_EQ(floor->GetUniqueNr(2), 6);
}

} // namespace
