// Writes small valid database files into the folder given as argument: the first corpus of
// the loader's fuzz target.

#include "filedb/BinFileDB.h"
#include "model/AppMeta.h"
#include "model/Building.h"
#include "model/ExportClient.h"
#include "model/ExportProject.h"
#include "model/Floor.h"
#include "model/SimProject.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/Section.h"
#include "room/SelSetting.h"
#include "room/SimSetting.h"
#include "room/Wall.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

void FillProject()
{
    auto project = Cls_SimProject::CreateNew();
    project->SetName(QString::fromUtf8("Clinique Δ"));
    project->Insert();
    auto building = Cls_Building::CreateNew();
    building->SetName(QStringLiteral("A"));
    building->SetSimProject(project.get());
    building->Insert();
    auto floor = Cls_Floor::CreateNew();
    floor->SetName(QString::fromUtf8("Rez-de-chaussée"));
    floor->SetBuilding(building.get());
    floor->Insert();
    for (int r = 0; r < 2; ++r) {
        auto room = Cls_Room::CreateNew();
        room->SetName(QStringLiteral("Room %1").arg(r + 1));
        room->SetWidth(4.2 + r);
        room->SetDepth(6.0);
        room->SetHeight(2.7);
        room->SetFloor(floor.get());
        room->Insert();
        for (int view = 0; view < 6; ++view) {
            auto wall = Cls_Wall::CreateNew();
            wall->SetView(view);
            wall->SetWallHasDiffusers(view == 0);
            wall->SetRoom(room.get());
            wall->Insert();
            if (view != 0)
                continue;
            auto section = Cls_Section::CreateNew();
            section->SetIsRow(true);
            section->SetDistanceFromRefWall(1.5);
            section->SetWall(wall.get());
            section->Insert();
            auto device = Cls_Device::CreateNew();
            device->SetRowNr(1);
            device->SetWall(wall.get());
            device->Insert();
        }
        for (int slot = 0; slot < 8; ++slot) {
            auto setting = Cls_SimSetting::CreateNew();
            setting->SetView(slot % 2 ? 1 : 3);
            setting->SetForSummer(slot < 4);
            setting->SetRoom(room.get());
            setting->Insert();
        }
        auto selection = Cls_SelSetting::CreateNew();
        selection->SetGrillKind(1);
        selection->SetSize(QStringLiteral("600x600"));
        selection->SetRoom(room.get());
        selection->Insert();
    }
}

void FillExport(const QByteArray& ProjectData)
{
    auto client = Cls_ExportClient::CreateNew();
    client->SetName(QStringLiteral("Client"));
    client->SetClientLogo(QByteArray::fromHex("89504E470D0A1A0A00"));
    client->Insert();
    auto project = Cls_ExportProject::CreateNew();
    project->SetName(QStringLiteral("Project"));
    project->SetProjectData(ProjectData);
    project->SetExportClient(client.get());
    project->Insert();
}

QByteArray Saved(TDatabase& Database)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    static_cast<TBinFileDBAccess&>(*Database.GetAccessEngine()).WriteDB(Database, buffer);
    return bytes;
}

bool Write(const QDir& Folder, const QString& Name, const QByteArray& Bytes)
{
    QFile file(Folder.filePath(Name));
    return file.open(QIODevice::WriteOnly) && file.write(Bytes) == Bytes.size();
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const auto metaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDatabase& project = *metaData->GetDatabase(TAppMetaData::SimulationProject);
    TDatabase& exchange = *metaData->GetDatabase(TAppMetaData::ExportImport);
    TDBAccess::AccessRegister<TBinFileDBAccess>(project);
    TDBAccess::AccessRegister<TBinFileDBAccess>(exchange);

    bool ok = Write(folder, QStringLiteral("empty.bfs"), Saved(project)) &&
              Write(folder, QStringLiteral("empty.exp"), Saved(exchange));
    FillProject();
    const QByteArray projectBytes = Saved(project);
    FillExport(projectBytes);
    ok = ok && Write(folder, QStringLiteral("project.bfs"), projectBytes) &&
         Write(folder, QStringLiteral("project.exp"), Saved(exchange));
    if (!ok)
        std::fprintf(stderr, "fuzz_seeds: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
