/*
 * Checks the binary file engine against files built by hand and against its own saves. A file is a
 * header (signature string, version), then a directory of tables with typed fields, each table
 * closed by an empty name and the directory by a 0 byte. Then comes one block per table: its TID,
 * a record count and the records. Each field is written by its type code: 1 as one byte, 2 as Int,
 * 3 as Double, 4 as String, 5 as hex text ending in a 0 byte. Most tests load through
 * TAppFileTest's files, then compare records and the bytes of a new save. The last builds its own
 * schema and uses buffers.
 */
#include "FileDBTestSupport.h"

#include "model/Building.h"
#include "model/Client.h"
#include "model/ExportClient.h"
#include "model/ExportProject.h"
#include "model/Floor.h"
#include "model/SimProject.h"
#include "objectstore/RecordClass.h"
#include "room/Room.h"
#include "room/Wall.h"

#include <QBuffer>
#include <QDir>

#include <bit>
#include <cmath>
#include <limits>

namespace {

// One table of a hand-written directory: its name, its TID and its fields as "Name:T" pairs, where
// T is the type code.
struct TDirectoryEntry
{
    const char* Name;
    int TID;
    const char* Fields;
};

// The room of files written before rooms had design limits.
#define RoomFieldsBeforeDesignLimits                                                               \
    "Fld_ID:2 Fld_Name:4 Fld_Width:3 Fld_Depth:3 Fld_Height:3 Fld_RoomSummerTemp:3 "               \
    "Fld_JetSummerTemp:3 Fld_RoomSupplyAirflow:3 Fld_ComfortHeight:3 Fld_ComfortDistanceLeft:3 "   \
    "Fld_ComfortDistanceFront:3 Fld_ComfortDistanceRight:3 Fld_ComfortDistanceBack:3 "             \
    "Fld_SupplyAndExhaust:1 Fld_MaxNoiseRate:3 Fld_Angle:2 Fld_SimView:2 Fld_GrillKind:2 "         \
    "Fld_JetWinterTemp:3 Fld_RoomWinterTemp:3 Fld_RoomExhaustAirflow:3 Fld_AcousticType:2 "        \
    "Fld_AcousticData:3 Fld_RotatePosX:3 Fld_RotatePosY:3 Fld_RotatePosZ:3 Fld_RotateSimX:3 "      \
    "Fld_RotateSimY:3 Fld_RotateSimZ:3 Fld_Floor_CLS_REF:2 Fld_Floor_OBJ_REF:2"
// Appended after the older room fields, in this order, to give the current room layout.
#define RoomDesignLimitFields                                                                      \
    "Fld_MaxSoundPressure:3 Fld_MaxSupplyFaceVelocity:3 Fld_MaxExhaustFaceVelocity:3 "             \
    "Fld_MaxPressureDrop:3 Fld_MaxDraughtRate:3 Fld_MinADPI:3"

// The directory of "SimulationProject" files, written out by hand.
const TDirectoryEntry SimulationProjectDirectory[] = {
    {"Tbl_SimProject", 10, "Fld_ID:2 Fld_Name:4"},
    {"Tbl_Building", 11, "Fld_ID:2 Fld_Name:4 Fld_SimProject_CLS_REF:2 Fld_SimProject_OBJ_REF:2"},
    {"Tbl_Floor", 12, "Fld_ID:2 Fld_Name:4 Fld_Building_CLS_REF:2 Fld_Building_OBJ_REF:2"},
    {"Tbl_Room", 13, RoomFieldsBeforeDesignLimits " " RoomDesignLimitFields},
    {"Tbl_Wall", 19,
     "Fld_ID:2 Fld_View:2 Fld_WallHasDiffusers:1 Fld_WallWidth:3 Fld_WallHeight:3 Fld_ComfortX:3 "
     "Fld_ComfortY:3 Fld_ComfortHeight:3 Fld_ComfortWidth:3 Fld_Room_CLS_REF:2 Fld_Room_OBJ_REF:2"},
    {"Tbl_Section", 20,
     "Fld_ID:2 Fld_IsRow:1 Fld_HasDiffusers:1 Fld_IsDuct:1 Fld_DistanceFromRefWall:3 "
     "Fld_SectionWidth:3 Fld_Rank:2 Fld_DuctHeight:3 Fld_IsImmovable:1 Fld_Wall_CLS_REF:2 "
     "Fld_Wall_OBJ_REF:2"},
    {"Tbl_Device", 21,
     "Fld_ID:2 Fld_RowNr:2 Fld_ColNr:2 Fld_IsDiffuser:1 Fld_IsRotated:1 Fld_IsSwapped:1 "
     "Fld_Wall_CLS_REF:2 Fld_Wall_OBJ_REF:2"},
    {"Tbl_SimSetting", 22,
     "Fld_ID:2 Fld_View:2 Fld_RoomTemp:3 Fld_JetTemp:3 Fld_Angle:2 Fld_UnitAirflow:3 "
     "Fld_HumanSize:3 Fld_HumanPos:3 Fld_ForSummer:1 Fld_Human1X:3 Fld_Human3X:3 Fld_Human2X:3 "
     "Fld_Human5Y:3 Fld_Human3Y:3 Fld_Human2Y:3 Fld_Human1Y:3 Fld_Human5X:3 Fld_Human4Y:3 "
     "Fld_Human4X:3 Fld_ForSpeed:1 Fld_ContourVal1:3 Fld_ContourVal2:3 Fld_ContourVal3:3 "
     "Fld_ContourVal4:3 Fld_Room_CLS_REF:2 Fld_Room_OBJ_REF:2"},
    {"Tbl_SelSetting", 23,
     "Fld_ID:2 Fld_GrillKind:2 Fld_Ak:3 Fld_Length:2 Fld_Width:2 Fld_Diam:2 Fld_Slots:2 "
     "Fld_Mounting:2 Fld_Rows:2 Fld_DuctRowsOrCols:2 Fld_Quantity:2 Fld_ProductId:2 "
     "Fld_SlotDistribution:2 Fld_UnitPD:3 Fld_UnitV0:3 Fld_UnitDBA:3 Fld_RoomNR:3 Fld_Size:4 "
     "Fld_SelSegment:2 Fld_Room_CLS_REF:2 Fld_Room_OBJ_REF:2"},
};

using BinFileDB = TAppFileTest;

// Header "VENTO", its 0 byte and version 1, then the nine tables, a 0 byte, and each table's TID
// with a count of 0. Comparing as spaced hex shows where the bytes part.
TEST_F(BinFileDB, WritesAnEmptyProjectByteForByte)
{
    TRawFile expected;
    expected.Bytes("VENTO").Byte(0).Int(1);
    for (const TDirectoryEntry& table : SimulationProjectDirectory)
        expected.Table(table.Name, table.TID, table.Fields);
    expected.Byte(0);
    for (const TDirectoryEntry& table : SimulationProjectDirectory)
        expected.Int(table.TID).Int(0);
    EXPECT_EQ(Saved(Project()).toHex(' '), expected.Get().toHex(' '));
    // Saving clears the changed flag.
    EXPECT_FALSE(Project().GetHasChanged());
}

// Each of these survives saving and loading bit for bit.
const double Doubles[] = {-0.0,
                          std::numeric_limits<double>::denorm_min(),
                          std::bit_cast<double>(0x7FF8000000000123ull), // a NaN with a payload
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::max(),
                          0.1,
                          1.0 / 3.0};

// "ÿ" is code unit 255, the lowest one that takes the 255 escape. "😀" is a surrogate pair, and the
// last entry is the empty string.
const QString Texts[] = {QString::fromUtf8("Salle Δ"), QString::fromUtf8("ÿ"),
                         QString::fromUtf8("€ 5 m³/h"), QString::fromUtf8("😀 Ā"), QString()};

std::unique_ptr<Cls_Floor> InsertFloor()
{
    auto project = Cls_SimProject::CreateNew();
    project->SetName(QString::fromUtf8("Projet Δ"));
    project->Insert();
    auto building = Cls_Building::CreateNew();
    building->SetSimProject(project.get());
    building->Insert();
    auto floor = Cls_Floor::CreateNew();
    floor->SetBuilding(building.get());
    floor->Insert();
    return floor;
}

TEST_F(BinFileDB, KeepsIdentitiesOrderAndEveryValue)
{
    const auto floor = InsertFloor();
    // Six rooms take identities 1 to 6 and take names from Texts in turn, so the sixth gets
    // Texts[0] again.
    for (int i = 0; i < 6; ++i) {
        auto room = Cls_Room::CreateNew();
        room->SetName(Texts[i % std::size(Texts)]);
        room->SetFloor(floor.get());
        room->Insert();
    }
    // Leaves five records with identities 1, 2, 4, 5 and 6.
    Cls_Room(3).Delete();
    std::vector<std::unique_ptr<Cls_Room>> rooms = Cls_Room::GetRecords();
    ASSERT_EQ(rooms.size(), 5u);
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        Cls_Room& room = *rooms[i];
        // Widths use Doubles[0] to [4] and heights Doubles[3] to [7], so every value is used.
        // Angles alternate between INT_MAX and INT_MIN.
        room.SetWidth(Doubles[i]);
        room.SetHeight(Doubles[i + 3]);
        room.SetAngle(i % 2 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max());
        room.SetSupplyAndExhaust(i % 2 == 0);
        room.Update();
    }
    const QByteArray saved = Saved(Project());

    // Each loaded record is compared with the one at the same index, so the order must survive as
    // well as the values.
    Load(Project(), saved);
    const std::vector<std::unique_ptr<Cls_Room>> loaded = Cls_Room::GetRecords();
    ASSERT_EQ(loaded.size(), rooms.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        const Cls_Room& room = *loaded[i];
        EXPECT_EQ(room.GetID(), rooms[i]->GetID());
        EXPECT_EQ(room.GetName(), rooms[i]->GetName());
        EXPECT_EQ(std::bit_cast<quint64>(room.GetWidth()), std::bit_cast<quint64>(Doubles[i]));
        EXPECT_EQ(std::bit_cast<quint64>(room.GetHeight()), std::bit_cast<quint64>(Doubles[i + 3]));
        EXPECT_EQ(room.GetAngle(), rooms[i]->GetAngle());
        EXPECT_EQ(room.GetSupplyAndExhaust(), i % 2 == 0);
        EXPECT_EQ(room.GetFloorRef(), (TObjectRef{Cls_Floor::TID, floor->GetID()}));
        // The acoustic data was never set, so its default must survive the round trip.
        EXPECT_EQ(room.GetAcousticData(), -1.0);
    }
    EXPECT_EQ(loaded[2]->GetID(), 4) << "the deleted identity leaves a gap";
    EXPECT_EQ(Saved(Project()), saved);

    auto added = Cls_Room::CreateNew();
    added->SetFloor(floor.get());
    added->Insert();
    // Insertion continues after the highest identity, 6; the gap at 3 is not reused.
    EXPECT_EQ(added->GetID(), 7);
}

TEST_F(BinFileDB, KeepsTheOrderOfTheFile)
{
    // After the empty database's directory: table 10 with no records, then table 11 with three
    // records in the order 7, 2, 5. Each record is an ID, a name and 0 for both project
    // references.
    TRawFile file(Directory(Project()));
    file.Int(10).Int(0).Int(11).Int(3);
    for (const int id : {7, 2, 5})
        file.Int(id).String(QStringLiteral("B%1").arg(id)).Int(0).Int(0);
    // Every later table gets an empty block.
    for (const TDirectoryEntry& table : SimulationProjectDirectory)
        if (table.TID > 11)
            file.Int(table.TID).Int(0);
    Load(Project(), file.Get());
    QStringList names;
    for (const auto& building : Cls_Building::GetRecords())
        names << QStringLiteral("%1:%2").arg(building->GetID()).arg(building->GetName());
    // Records keep the file's order, not identity order, and a save writes that order back byte
    // for byte.
    EXPECT_EQ(names.join(' '), "7:B7 2:B2 5:B5");
    EXPECT_EQ(Saved(Project()), file.Get());
}

TEST_F(BinFileDB, KeepsByteStreams)
{
    // The logo holds 0 and FF bytes and is 70007 bytes long.
    const QByteArray logo = QByteArray::fromHex("00FF0A89504E47") + QByteArray(70000, 'x');
    auto client = Cls_ExportClient::CreateNew();
    client->SetName(QString::fromUtf8("Ēnergie"));
    client->SetClientLogo(logo);
    client->Insert();
    auto project = Cls_ExportProject::CreateNew();
    project->SetExportClient(client.get());
    project->SetProjectData(QByteArray());
    project->Insert();
    const QByteArray saved = Saved(Exchange());

    Load(Exchange(), saved);
    const auto clients = Cls_ExportClient::GetRecords();
    ASSERT_EQ(clients.size(), 1u);
    EXPECT_EQ(clients[0]->GetName(), QString::fromUtf8("Ēnergie"));
    EXPECT_EQ(clients[0]->GetClientLogo(), logo);
    const auto projects = Cls_ExportProject::GetRecords();
    ASSERT_EQ(projects.size(), 1u);
    // The picture was never set, so it also reads as none.
    EXPECT_FALSE(projects[0]->GetProjectData().has_value()) << "an empty stream reads as none";
    EXPECT_FALSE(projects[0]->GetProjectPict().has_value());
    // The first client inserted has identity 1.
    EXPECT_EQ(projects[0]->GetExportClientRef(), (TObjectRef{Cls_ExportClient::TID, 1}));
    EXPECT_EQ(Saved(Exchange()), saved);
}

// A file of an older program: Room lacks "Fld_AcousticData", has its fields in another
// order and a field that is gone since; Building has a field more at its end.
TEST_F(BinFileDB, ConvertsRecordsOfAnOlderLayout)
{
    const QByteArray directory = Directory(Project());
    TRawFile file;
    // Version 0, below the schema's 1, is accepted.
    file.String("VENTO").Int(0);
    file.Table(
        "Tbl_Building", 11,
        "Fld_ID:2 Fld_Name:4 Fld_SimProject_CLS_REF:2 Fld_SimProject_OBJ_REF:2 Fld_Colour:4");
    file.Table("Tbl_Room", 13,
               "Fld_Name:4 Fld_Legacy:5 Fld_Width:3 Fld_ID:2 Fld_SupplyAndExhaust:1 "
               "Fld_Floor_OBJ_REF:2 Fld_Floor_CLS_REF:2");
    file.Byte(0);
    // Building 4, "North", belongs to project 10/1. The trailing "red" fills Fld_Colour, which the
    // schema lacks, and is dropped.
    file.Int(11).Int(1).Int(4).String("North").Int(10).Int(1).String("red");
    file.Int(13).Int(2);
    // Values follow the file's field order: name, the legacy hex text with its 0 byte, width, ID,
    // the flag, then object reference 3 before class reference 12.
    file.String("Hall").Bytes("0A0B").Byte(0).Double(12.5).Int(8).Byte(1).Int(3).Int(12);
    file.String(QString::fromUtf8("Café")).Byte(0).Double(4.0).Int(2).Byte(0).Int(3).Int(12);
    Load(Project(), file.Get());

    const auto buildings = Cls_Building::GetRecords();
    ASSERT_EQ(buildings.size(), 1u);
    EXPECT_EQ(buildings[0]->GetID(), 4);
    EXPECT_EQ(buildings[0]->GetName(), "North");
    EXPECT_EQ(buildings[0]->GetSimProjectRef(), (TObjectRef{10, 1}));
    const auto rooms = Cls_Room::GetRecords();
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[0]->GetID(), 8);
    EXPECT_EQ(rooms[0]->GetName(), "Hall");
    EXPECT_EQ(rooms[0]->GetWidth(), 12.5);
    EXPECT_TRUE(rooms[0]->GetSupplyAndExhaust());
    EXPECT_EQ(rooms[0]->GetFloorRef(), (TObjectRef{12, 3}));
    // Fields the file lacks take the record's defaults, as -1 and 20 show here.
    EXPECT_EQ(rooms[0]->GetAcousticData(), -1.0);
    EXPECT_EQ(rooms[0]->GetRoomSummerTemp(), 20.0);
    EXPECT_EQ(rooms[1]->GetID(), 2);
    EXPECT_EQ(rooms[1]->GetName(), QString::fromUtf8("Café"));
    EXPECT_FALSE(rooms[1]->GetSupplyAndExhaust());

    // Saved again, the records take the layout of the schema.
    const QByteArray saved = Saved(Project());
    // The new save begins with the current schema's directory.
    EXPECT_TRUE(saved.startsWith(directory));
    Load(Project(), saved);
    EXPECT_EQ(Cls_Room(8).GetWidth(), 12.5);
    EXPECT_EQ(Cls_Room(8).GetAcousticData(), -1.0);
}

// A room saved before rooms had design limits keeps every value and is checked against the
// preferences' limits; a room's own limits survive a save.
TEST_F(BinFileDB, OpensRoomsWrittenBeforeDesignLimits)
{
    // Width, depth, height, summer room and supply temperatures, supply airflow, comfort height
    // and the four comfort distances, in the older field order.
    const double values[] = {6, 4, 2.4, 24, 16, 150, 1.8, 0.5, 0.5, 0.5, 0.5};
    TRawFile file;
    file.String("VENTO").Int(1);
    file.Table("Tbl_Room", 13, RoomFieldsBeforeDesignLimits);
    file.Byte(0);
    file.Int(13).Int(1);
    file.Int(5).String("Office");
    for (const double value : values)
        file.Double(value);
    // Supply and exhaust on, noise rating 35, angle 0, simulation view 3, grill kind 1.
    file.Byte(1).Double(35).Int(0).Int(3).Int(1);
    // Winter supply and room temperatures, then the exhaust airflow.
    for (const double value : {16.0, 21.0, 140.0})
        file.Double(value);
    // Acoustic type 0 and data -1, then the six rotate values 0 to 5, so RotateSimZ reads 5. Last
    // come the floor's class reference 12 and object reference 3.
    file.Int(0).Double(-1);
    for (int i = 0; i < 6; ++i)
        file.Double(i);
    file.Int(12).Int(3);
    Load(Project(), file.Get());

    Cls_Room room(5);
    EXPECT_EQ(room.GetName(), "Office");
    EXPECT_EQ(room.GetRoomSummerTemp(), 24.0);
    EXPECT_EQ(room.GetMaxNoiseRate(), 35.0);
    EXPECT_EQ(room.GetRoomExhaustAirflow(), 140.0);
    EXPECT_EQ(room.GetRotateSimZ(), 5.0);
    EXPECT_EQ(room.GetFloorRef(), (TObjectRef{12, 3}));
    const TRoomDefs defs = TPreferenceStore::GetRoomDefs();
    const TDesignLimits limits = room.GetDesignLimits();
    EXPECT_EQ(limits.MaxNoiseRate, 35.0);
    EXPECT_EQ(limits.MaxSoundPressure, 40.0) << "NR 35 + 5 dB(A)";
    // Limits the file lacks come from the preferences' room defaults.
    EXPECT_EQ(limits.MaxSupplyFaceVelocity, defs.MaxSupplyFaceVelocity);
    EXPECT_EQ(limits.MaxExhaustFaceVelocity, defs.MaxExhaustFaceVelocity);
    EXPECT_EQ(limits.MaxPressureDrop, defs.MaxPressureDrop);
    EXPECT_EQ(limits.MaxDraughtRate, defs.MaxDraughtRate);
    EXPECT_EQ(limits.MinADPI, defs.MinADPI);

    // In the order the checks below read them: noise rating, sound pressure, supply and exhaust
    // face velocity, pressure drop, draught rate, ADPI.
    const TDesignLimits own{30, 38, 4, 2, 60, 10, 85};
    room.SetDesignLimits(own);
    room.Update();
    Load(Project(), Saved(Project()));
    const TDesignLimits kept = Cls_Room(5).GetDesignLimits();
    EXPECT_EQ(kept.MaxNoiseRate, 30.0);
    EXPECT_EQ(kept.MaxSoundPressure, 38.0);
    EXPECT_EQ(kept.MaxSupplyFaceVelocity, 4.0);
    EXPECT_EQ(kept.MaxExhaustFaceVelocity, 2.0);
    EXPECT_EQ(kept.MaxPressureDrop, 60.0);
    EXPECT_EQ(kept.MaxDraughtRate, 10.0);
    EXPECT_EQ(kept.MinADPI, 85.0);
    EXPECT_EQ(Cls_Room(5).GetRoomSummerTemp(), 24.0);
}

TEST_F(BinFileDB, SkipsTablesTheDatabaseDoesNotHave)
{
    TRawFile file;
    file.String("VENTO").Int(1);
    // The schema has no table with TID 9, yet its records must be read field by field, binary
    // "00FF" included, to reach the next block.
    file.Table("Tbl_Gone", 9, "Fld_ID:2 Fld_Name:4 Fld_Blob:5 Fld_Size:3 Fld_On:1");
    // Client is not among the "SimulationProject" tables, so its record is passed over too.
    file.Table("Tbl_Client", 0, "Fld_ID:2 Fld_Name:4");
    file.Table("Tbl_SimProject", 10, "Fld_ID:2 Fld_Name:4");
    file.Byte(0);
    file.Int(9).Int(2);
    file.Int(1).String("x").Bytes("00FF").Byte(0).Double(1.5).Byte(1);
    file.Int(2).String(QString::fromUtf8("Δ")).Byte(0).Double(2.5).Byte(0);
    file.Int(0).Int(1).Int(1).String("Client");
    file.Int(10).Int(1).Int(5).String("Kept");
    Load(Project(), file.Get());
    // Only the SimProject record, identity 5, is loaded.
    EXPECT_EQ(RecordCount(Project()), 1);
    EXPECT_EQ(Cls_SimProject(5).GetName(), "Kept");
    EXPECT_TRUE(v_MetaData->GetTable(Cls_Client::TID)->GetObjects().empty());
}

struct THeaderCase
{
    const char* Signature;
    qint32 Version;
    int MsgNr; // 0: accepted
    QStringList Params;
};

TEST_F(BinFileDB, ChecksSignatureAndVersion)
{
    const QByteArray directory = Directory(Project());
    const qsizetype headerSize = 10; // "VENTO", its 0 byte, the version
    // A wrong, lower-case or empty signature raises 87 with the database, the file's signature and
    // the expected one. Version 2, above the schema's 1, raises 88 with both versions. Versions 0
    // and -5 load.
    const THeaderCase cases[] = {
        {"VENTA", 1, 87, {"SimulationProject", "VENTA", "VENTO"}},
        {"vento", 1, 87, {"SimulationProject", "vento", "VENTO"}},
        {"", 1, 87, {"SimulationProject", "", "VENTO"}},
        {"VENTO", 2, 88, {"SimulationProject", "2", "1"}},
        {"VENTO", 0, 0, {}},
        {"VENTO", -5, 0, {}},
    };
    for (const THeaderCase& c : cases) {
        // The project inserted before each load must be gone afterwards, whether the load succeeds
        // or raises.
        auto project = Cls_SimProject::CreateNew();
        project->Insert();
        TRawFile file;
        // Only the header varies; the rest of the empty database's directory is reused.
        file.String(c.Signature).Int(c.Version).Bytes(directory.mid(headerSize));
        for (const TDirectoryEntry& table : SimulationProjectDirectory)
            file.Int(table.TID).Int(0);
        try {
            Load(Project(), file.Get());
            EXPECT_EQ(c.MsgNr, 0) << c.Signature << ' ' << c.Version;
        } catch (const TMetaDBException& error) {
            EXPECT_EQ(error.GetMsgNr(), c.MsgNr) << c.Signature << ' ' << c.Version;
            EXPECT_EQ(error.GetParams(), c.Params);
        }
        EXPECT_EQ(RecordCount(Project()), 0) << "a load replaces what the tables held";
    }
}

TEST_F(BinFileDB, ReportsFilesItCannotUse)
{
    // With no file name, loading and saving both raise 77.
    Project().SetOpenDBName(QString());
    EXPECT_EQ(RaisedMsgNr([&] { Project().AccessDB(); }), 77);
    EXPECT_EQ(RaisedMsgNr([&] { Project().SaveDB(); }), 77);

    Project().SetOpenDBName(FilePath("missing.bfs"));
    EXPECT_EQ(RaisedMsgNr([&] { Project().AccessDB(); }), 63);

    // With a folder in the file's place, loading raises 64. Saving raises 65, since with no save
    // name set the save goes to the open name.
    ASSERT_TRUE(QDir(v_Folder.path()).mkdir("folder.bfs"));
    Project().SetOpenDBName(FilePath("folder.bfs"));
    EXPECT_EQ(RaisedMsgNr([&] { Project().AccessDB(); }), 64);
    EXPECT_EQ(RaisedMsgNr([&] { Project().SaveDB(); }), 65);

    Project().SetSaveDBName(FilePath("no/such/folder/x.bfs"));
    try {
        Project().SaveDB();
        ADD_FAILURE() << "saved into a missing folder";
    } catch (const TMetaDBException& error) {
        EXPECT_EQ(error.GetMsgNr(), 65);
        // The message carries the database's logical name and the full file name.
        EXPECT_EQ(error.GetMessage(),
                  "Database SimulationProject (filename: " + FilePath("no/such/folder/x.bfs") +
                      ") cannot open for writing.");
    }
}

// Any schema will do: here one with an abstract table, whose records a file may hold but
// which has none of its own.
class Cls_Item : public TRecordClass<Cls_Item, 1>
{
public:
    using TRecordClass::TRecordClass;

    // A string and a binary field next to the ID.
    static constexpr TStringField Fld_Label{1, "Fld_Label"};
    static constexpr TBinaryField Fld_Data{2, "Fld_Data"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Label, Fld_Data);
};

TEST(BinFileDBOwnSchema, LoadsAnySchemaAndIgnoresAbstractTables)
{
    // A schema with signature "SHELF" and version 4.
    TMetaData metaData(QStringLiteral("SHELF"), 4, 2);
    TMetaData::SetMetaStructure(&metaData);
    TDatabase& database = metaData.AddDatabase(QStringLiteral("Store"));
    // The base table is declared abstract with TID 0 and one field, the ID.
    TMetaTable& base = *metaData.AddTable(QStringLiteral("Base"), 0, 0, -1, true);
    base.SetMaxFields(1);
    base.AddField(TRepObject::Fld_ID);
    Cls_Item::Initialize(*metaData.AddTable(QStringLiteral("Item"), 0, Cls_Item::TID, 0, false));
    metaData.CheckTableResolution();
    TDBAccess::AccessRegister<TBinFileDBAccess>(database);

    TRawFile file;
    // Version 3, below the schema's 4, loads.
    file.String("SHELF").Int(3);
    file.Table("Tbl_Base", 0, "Fld_ID:2");
    file.Table("Tbl_Item", 1, "Fld_ID:2 Fld_Label:4 Fld_Data:5");
    file.Byte(0);
    // Base's block holds one record, ID 1, which the abstract table does not keep.
    file.Int(0).Int(1).Int(1);
    // Item's record: ID 3, label "box", and data as hex text "CAFE" ending in 0, read back as the
    // two bytes CA FE.
    file.Int(1).Int(1).Int(3).String("box").Bytes("CAFE").Byte(0);
    QByteArray bytes = file.Get();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    auto& engine = static_cast<TBinFileDBAccess&>(*database.GetAccessEngine());
    engine.LoadDB(database, buffer);
    EXPECT_TRUE(base.GetObjects().empty());
    const auto items = Cls_Item::GetRecords();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->GetID(), 3);
    EXPECT_EQ(items[0]->Get(Cls_Item::Fld_Label), "box");
    EXPECT_EQ(items[0]->Get(Cls_Item::Fld_Data), QByteArray::fromHex("CAFE"));

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(engine.WriteDB(database, out));
    TRawFile expected;
    // The save writes the schema's version 4, and Base's block now counts 0 records.
    expected.String("SHELF").Int(4);
    expected.Table("Tbl_Base", 0, "Fld_ID:2");
    expected.Table("Tbl_Item", 1, "Fld_ID:2 Fld_Label:4 Fld_Data:5");
    expected.Byte(0);
    expected.Int(0).Int(0);
    expected.Int(1).Int(1).Int(3).String("box").Bytes("CAFE").Byte(0);
    EXPECT_EQ(written.toHex(' '), expected.Get().toHex(' '));
}

} // namespace
