// A save that fails, however far it got, leaves the previous file as it was and no
// temporary file behind.

#include "FileDBTestSupport.h"

#include "model/Building.h"
#include "model/Floor.h"
#include "model/SimProject.h"
#include "objectstore/DBAccess.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/Wall.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

namespace {

// An access engine that breaks down when the save reaches the devices, after the rooms
// have been written.
class TFailingEngine : public TDBAccess
{
public:
    void ReadTableData(TMetaTable& TheMetaTable, TRepObjectList& TheRecords) override
    {
        if (TheMetaTable.GetTID() == Cls_Device::TID)
            TMetaDBException::MetaRaise(73, TheMetaTable.GetLogicalDBName());
        TDBAccess::ReadTableData(TheMetaTable, TheRecords);
    }
};

class AtomicSave : public TAppFileTest
{
protected:
    // A project of RoomCount rooms with long names, so that the file outgrows the writer's
    // buffer long before its end.
    void FillProject(int RoomCount)
    {
        auto project = Cls_SimProject::CreateNew();
        project->Insert();
        auto building = Cls_Building::CreateNew();
        building->SetSimProject(project.get());
        building->Insert();
        auto floor = Cls_Floor::CreateNew();
        floor->SetBuilding(building.get());
        floor->Insert();
        for (int r = 0; r < RoomCount; ++r) {
            auto room = Cls_Room::CreateNew();
            room->SetName(QString(1000, QChar('a' + r % 26)));
            room->SetFloor(floor.get());
            room->Insert();
            auto wall = Cls_Wall::CreateNew();
            wall->SetRoom(room.get());
            wall->Insert();
            auto device = Cls_Device::CreateNew();
            device->SetWall(wall.get());
            device->Insert();
        }
    }

    // Saves a small project as the previous file and returns its bytes.
    QByteArray SavePrevious()
    {
        FillProject(1);
        Project().SetOpenDBName(FilePath("project.bfs"));
        Project().SaveDB();
        QFile file(FilePath("project.bfs"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void ExpectPreviousFileKept(const QByteArray& Previous)
    {
        QFile file(FilePath("project.bfs"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), Previous);
        EXPECT_EQ(QDir(v_Folder.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{"project.bfs"});
    }
};

TEST_F(AtomicSave, AnEngineFailingHalfWayLeavesThePreviousFile)
{
    const QByteArray previous = SavePrevious();
    Project().SetAccessEngine(std::make_unique<TFailingEngine>());
    FillProject(200);
    EXPECT_EQ(RaisedMsgNr([&] { Project().SaveDB(); }), 73);
    EXPECT_TRUE(Project().GetHasChanged());
    ExpectPreviousFileKept(previous);
}

// The file system refuses to let a file grow beyond 64 KiB (as a full disk would).
TEST_F(AtomicSave, AFullDiskLeavesThePreviousFile)
{
    const QByteArray previous = SavePrevious();
    FillProject(200);
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit original = limit;
    limit.rlim_cur = 64 * 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const int msgNr = RaisedMsgNr([&] { Project().SaveDB(); });
    setrlimit(RLIMIT_FSIZE, &original);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(msgNr, 65);
    ExpectPreviousFileKept(previous);
}

TEST_F(AtomicSave, ASaveReplacesTheWholeFile)
{
    FillProject(20);
    Project().SetOpenDBName(FilePath("project.bfs"));
    Project().SaveDB();
    ASSERT_GT(QFileInfo(FilePath("project.bfs")).size(), 20000);
    TDBAccess::AccessRegister<TBinFileDBAccess>(Project()); // empties the tables
    Project().SaveDB();
    QFile file(FilePath("project.bfs"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Saved(Project())) << "nothing of the longer file is left";
}

} // namespace
