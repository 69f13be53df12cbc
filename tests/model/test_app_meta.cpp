/*
 * Checks the schema that SetupMetaData builds against tables written out by hand. It covers each
 * listed table's TID, name, logical database, field names, types and order, the initial values of
 * new records, how tables are grouped into databases, and the links between tables. ExpectedTables
 * and NonZeroInitialValues hold the expected data, and TypeLetter turns a field type into the
 * letter used there. The AppMeta fixture builds a fresh schema for each test. The last test
 * registers database access so it can store a small chain of simulation records and follow
 * references back through them.
 */
#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "model/Building.h"
#include "model/Floor.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "objectstore/DBAccess.h"
#include "objectstore/MetaDBException.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/SimSetting.h"
#include "room/Wall.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <set>
#include <tuple>

namespace {

// The schema as project and export files and the record service know it: per table its
// TID, name, database and fields in order ("Name:T", T the type: I Integer, D Double,
// S UnicodeString, B Boolean, V VarBinary; "Fld_" left out).
struct TExpectedTable
{
    // The table's ID, which is also its index in the schema; the gaps between listed TIDs must
    // read as no table.
    int TID;
    const char* Name;
    const char* Database;
    // Space-separated, so a test can compare them with one joined string; the first field is
    // always the primary key.
    const char* Fields;
};

// Lists 21 tables; TIDs 3, 8, 9, 18, 24, 25 and 26 are absent, and the first test expects no table
// at those.
const TExpectedTable ExpectedTables[] = {
    {0, "Client", "ActiveUser",
     "ID:I Name:S LastChange:D Address:S Telephone:S User_CLS_REF:I User_OBJ_REF:I Image_CLS_REF:I "
     "Image_OBJ_REF:I"},
    {1, "Content", "ActiveUser", "ID:I Data:V"},
    {2, "User", "ActiveUser",
     "ID:I Name:S Email:S Telephone:S Address:S UserType:I Image_CLS_REF:I Image_OBJ_REF:I"},
    {4, "Project", "ActiveUser",
     "ID:I Name:S LastChange:D Address:S CreationDate:I Reference:S Version:S Description:S "
     "Diffusers:I Buildings:I Floors:I Rooms:I Client_CLS_REF:I Client_OBJ_REF:I Image_CLS_REF:I "
     "Image_OBJ_REF:I Content_CLS_REF:I Content_OBJ_REF:I"},
    {5, "Image", "ActiveUser", "ID:I ImageData:V Width:I Height:I"},
    {6, "ExportClient", "ExportImport",
     "ID:I Name:S Address:S Telephone:S ClientLogo:V LogoWidth:I LogoHeight:I"},
    {7, "ExportProject", "ExportImport",
     "ID:I Name:S CreationDate:I Reference:S Version:S Address:S Description:S ProjectData:V "
     "ProjectPict:V PictWidth:I PictHeight:I Diffusers:I Buildings:I Floors:I Rooms:I "
     "ExportClient_CLS_REF:I ExportClient_OBJ_REF:I"},
    {10, "SimProject", "SimulationProject", "ID:I Name:S"},
    {11, "Building", "SimulationProject", "ID:I Name:S SimProject_CLS_REF:I SimProject_OBJ_REF:I"},
    {12, "Floor", "SimulationProject", "ID:I Name:S Building_CLS_REF:I Building_OBJ_REF:I"},
    {13, "Room", "SimulationProject",
     "ID:I Name:S Width:D Depth:D Height:D RoomSummerTemp:D JetSummerTemp:D RoomSupplyAirflow:D "
     "ComfortHeight:D ComfortDistanceLeft:D ComfortDistanceFront:D ComfortDistanceRight:D "
     "ComfortDistanceBack:D SupplyAndExhaust:B MaxNoiseRate:D Angle:I SimView:I GrillKind:I "
     "JetWinterTemp:D RoomWinterTemp:D RoomExhaustAirflow:D AcousticType:I AcousticData:D "
     "RotatePosX:D RotatePosY:D RotatePosZ:D RotateSimX:D RotateSimY:D RotateSimZ:D "
     "Floor_CLS_REF:I Floor_OBJ_REF:I MaxSoundPressure:D MaxSupplyFaceVelocity:D "
     "MaxExhaustFaceVelocity:D MaxPressureDrop:D MaxDraughtRate:D MinADPI:D"},
    {14, "Translation", "Products", "ID:I ItemID:I LangID:S Text:S"},
    {15, "IndirectData", "Products",
     "ID:I LengthStep:I WidthStep:I SlotStep:I LengthIntern:I WidthIntern:I AkSlotLength:D "
     "AkLength:D AkLengthWidth:D Ak:D K:D Kz:D Kr:D Kp:D K1:D K2:D K3:D StitchLength:I "
     "StitchWidth:I StitchDiam:I LengthAuto:S Blow:I Directions:I HasVAngle:I HasHAngle:I "
     "HAngleStep:I HAngleMax:I HAngleMin:I VAngleMin:I VAngleMax:I VangleStep:I LengthInstall:I "
     "WidthInstall:I DiamInstall:I K500:D K250:D K2000:D K8000:D K4000:D K63:D K125:D K1000:D"},
    {16, "Product", "Products",
     "ID:I GrillKind:I Mounting:I SubCategory:S Range:S Category:I Industry:I Tertiary:I "
     "Hospital:I TertiaryApp3:I TertiaryApp5:I TertiaryApp1:I TertiaryApp4:I TertiaryApp2:I "
     "LengthMin:I LengthMax:I WidthMin:I WidthMax:I SizeMax:I SizeMin:I SlotMax:I SlotMin:I Size:S "
     "SubCatItemID:I RangeItemID:I FullItemID:I ValidFrom:S ValidUntil:S Status:I "
     "Photo100_CLS_REF:I Photo100_OBJ_REF:I IndirectData_CLS_REF:I IndirectData_OBJ_REF:I"},
    {17, "Photo100", "Products", "ID:I Picture100x100:V"},
    {19, "Wall", "SimulationProject",
     "ID:I View:I WallHasDiffusers:B WallWidth:D WallHeight:D ComfortX:D ComfortY:D "
     "ComfortHeight:D ComfortWidth:D Room_CLS_REF:I Room_OBJ_REF:I"},
    {20, "Section", "SimulationProject",
     "ID:I IsRow:B HasDiffusers:B IsDuct:B DistanceFromRefWall:D SectionWidth:D Rank:I "
     "DuctHeight:D IsImmovable:B Wall_CLS_REF:I Wall_OBJ_REF:I"},
    {21, "Device", "SimulationProject",
     "ID:I RowNr:I ColNr:I IsDiffuser:B IsRotated:B IsSwapped:B Wall_CLS_REF:I Wall_OBJ_REF:I"},
    {22, "SimSetting", "SimulationProject",
     "ID:I View:I RoomTemp:D JetTemp:D Angle:I UnitAirflow:D HumanSize:D HumanPos:D ForSummer:B "
     "Human1X:D Human3X:D Human2X:D Human5Y:D Human3Y:D Human2Y:D Human1Y:D Human5X:D Human4Y:D "
     "Human4X:D ForSpeed:B ContourVal1:D ContourVal2:D ContourVal3:D ContourVal4:D Room_CLS_REF:I "
     "Room_OBJ_REF:I"},
    {23, "SelSetting", "SimulationProject",
     "ID:I GrillKind:I Ak:D Length:I Width:I Diam:I Slots:I Mounting:I Rows:I DuctRowsOrCols:I "
     "Quantity:I ProductId:I SlotDistribution:I UnitPD:D UnitV0:D UnitDBA:D RoomNR:D Size:S "
     "SelSegment:I Room_CLS_REF:I Room_OBJ_REF:I"},
    {27, "Version", "ActiveUser",
     "ID:I ProgramName:S ProgramSubVersion:I ProgramVersion:I ProductDBVersion:I "
     "ProductDBSubVersion:I UserDBVersion:I UserDBSubVersion:I"},
};

// The fields whose new records do not start with 0, False, the empty text or no stream.
const std::map<std::pair<int, QString>, double> NonZeroInitialValues = {
    {{2, "Fld_UserType"}, 1},
    {{13, "Fld_RoomSummerTemp"}, 20.0},
    {{13, "Fld_JetSummerTemp"}, 20.0},
    {{13, "Fld_RoomSupplyAirflow"}, 500 / 3.6},
    {{13, "Fld_JetWinterTemp"}, 20.0},
    {{13, "Fld_RoomWinterTemp"}, 20.0},
    {{13, "Fld_RoomExhaustAirflow"}, 500 / 3.6},
    {{13, "Fld_AcousticData"}, -1.0},
    {{13, "Fld_RotatePosY"}, 30.0},
    {{13, "Fld_RotateSimY"}, 30.0},
    // Design limits below 0 follow the preferences.
    {{13, "Fld_MaxSoundPressure"}, -1.0},
    {{13, "Fld_MaxSupplyFaceVelocity"}, -1.0},
    {{13, "Fld_MaxExhaustFaceVelocity"}, -1.0},
    {{13, "Fld_MaxPressureDrop"}, -1.0},
    {{13, "Fld_MaxDraughtRate"}, -1.0},
    {{13, "Fld_MinADPI"}, -1.0},
    {{21, "Fld_IsDiffuser"}, 1},
    {{22, "Fld_HumanSize"}, 1.7},
    {{22, "Fld_ForSummer"}, 1},
    {{22, "Fld_Human1X"}, 1000},
    {{22, "Fld_Human2X"}, 1000},
    {{22, "Fld_Human3X"}, 1000},
    {{22, "Fld_Human4X"}, 1000},
    {{22, "Fld_Human5X"}, 1000},
    {{22, "Fld_Human1Y"}, 1000},
    {{22, "Fld_Human2Y"}, 1000},
    {{22, "Fld_Human3Y"}, 1000},
    {{22, "Fld_Human4Y"}, 1000},
    {{22, "Fld_Human5Y"}, 1000},
    {{22, "Fld_ForSpeed"}, 1},
    {{22, "Fld_ContourVal1"}, 1000},
    {{22, "Fld_ContourVal2"}, 1000},
    {{22, "Fld_ContourVal3"}, 1000},
    {{22, "Fld_ContourVal4"}, 1000},
};

// Gives the letter used in ExpectedTables for a field type; None and any value outside the
// enumeration give '?', which no expected field list contains, so such a field fails the
// comparison.
char TypeLetter(TFieldType Type)
{
    switch (Type) {
    case TFieldType::Boolean:
        return 'B';
    case TFieldType::Integer:
        return 'I';
    case TFieldType::Double:
        return 'D';
    case TFieldType::UnicodeString:
        return 'S';
    case TFieldType::VarBinary:
        return 'V';
    case TFieldType::None:
        break;
    }
    return '?';
}

// Builds a fresh schema for each test without registering any database access; only
// ReferencesFollowTheLinks registers access, for the one database it writes to.
class AppMeta : public ::testing::Test
{
protected:
    AppMeta()
    {
        // Constructed once per process and installed again by each test. The v_MetaData
        // initializer below runs before this body, so the schema is already built when the message
        // table is installed.
        static TFrm_Msgs messages;
        messages.Install();
    }

    std::unique_ptr<TAppMetaData> v_MetaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
};

TEST_F(AppMeta, HoldsEveryTableWithItsFieldsInOrder)
{
    // SetupMetaData also makes the new schema the one that the static accessor returns.
    EXPECT_EQ(TMetaData::GetMetaStructure(), v_MetaData.get());
    EXPECT_EQ(v_MetaData->GetSignature(), "VENTO");
    EXPECT_EQ(v_MetaData->GetVersion(), 1);
    // The count spans TIDs 0 to 27, gaps included, so it is one more than the highest TID rather
    // than the number of listed tables.
    ASSERT_EQ(v_MetaData->GetTableCount(), 28);
    std::set<int> expectedTIDs;
    for (const TExpectedTable& expected : ExpectedTables) {
        expectedTIDs.insert(expected.TID);
        const TMetaTable* table = v_MetaData->GetTable(expected.TID);
        ASSERT_NE(table, nullptr) << expected.Name;
        EXPECT_EQ(table->GetName(), QStringLiteral("Tbl_") + expected.Name);
        EXPECT_EQ(table->GetLogicalDBName(), expected.Database) << expected.Name;
        EXPECT_FALSE(table->GetIsAbstract());
        EXPECT_EQ(table->GetParentTID(), -1);
        QStringList fields;
        for (int i = 0; i < table->GetFieldCount(); ++i) {
            const TMetaField field = table->GetField(i);
            // Only field 0, ID, may be the primary key.
            EXPECT_EQ(field.v_IsPrimaryKey, i == 0) << expected.Name << " field " << i;
            // mid(4) drops the "Fld_" prefix, so Fld_Name of type UnicodeString becomes Name:S.
            fields << field.v_Name.mid(4) + ':' + TypeLetter(field.v_Type);
        }
        EXPECT_EQ(fields.join(' '), expected.Fields) << expected.Name;
    }
    // Every TID missing from the list must have no table, so a table added to the schema fails
    // here until it is listed above.
    for (int tid = 0; tid < v_MetaData->GetTableCount(); ++tid) {
        if (!expectedTIDs.contains(tid)) {
            EXPECT_EQ(v_MetaData->GetTable(tid), nullptr) << "TID " << tid;
        }
    }
}

TEST_F(AppMeta, NewRecordsStartWithTheirInitialValues)
{
    for (const TExpectedTable& expected : ExpectedTables) {
        // Creates a record with ID 0 without any database access registered, and the record must
        // report that TID and ID back.
        const std::unique_ptr<TRepObject> record = v_MetaData->CreateObject(expected.TID, 0);
        ASSERT_NE(record, nullptr) << expected.Name;
        EXPECT_EQ(record->GetTID(), expected.TID);
        EXPECT_EQ(record->GetID(), 0);
        const TMetaTable& table = record->GetMetaTable();
        // Starts at 1, past the primary key.
        for (int i = 1; i < table.GetFieldCount(); ++i) {
            const TMetaField field = table.GetField(i);
            const auto nonZero = NonZeroInitialValues.find({expected.TID, field.v_Name});
            // Fields missing from NonZeroInitialValues start at 0. Booleans are also compared
            // through DblVal, so a True initial value is listed as 1.
            const double initial = nonZero == NonZeroInitialValues.end() ? 0 : nonZero->second;
            const TRepVal value = record->GetVal(i);
            // The value's type must match the field's declared type before its content is
            // compared.
            EXPECT_EQ(value.TypeVal, field.v_Type)
                << expected.Name << ' ' << field.v_Name.toStdString();
            // Texts start empty and binary fields hold no value at all, not even an empty array;
            // every other type is read through DblVal.
            if (field.v_Type == TFieldType::UnicodeString)
                EXPECT_EQ(value.StrVal, "") << field.v_Name.toStdString();
            else if (field.v_Type == TFieldType::VarBinary)
                EXPECT_FALSE(record->GetVarBinaryVal(i).has_value()) << field.v_Name.toStdString();
            else
                EXPECT_EQ(value.DblVal, initial)
                    << expected.Name << ' ' << field.v_Name.toStdString();
        }
    }
    // TID 3 lies in a gap of the schema and 28 is one past its last table; both must give no
    // record rather than throw.
    EXPECT_EQ(v_MetaData->CreateObject(3, 0), nullptr);
    EXPECT_EQ(v_MetaData->CreateObject(28, 0), nullptr);
}

TEST_F(AppMeta, RecordClassesReadTheirFields)
{
    const auto room = Cls_Room::CreateNew();
    EXPECT_EQ(room->GetRoomSummerTemp(), 20.0);
    EXPECT_EQ(room->GetAcousticData(), -1.0);
    // 500 / 3.6 is a double division giving 138.888…, so the airflow is compared with
    // EXPECT_DOUBLE_EQ rather than exactly.
    EXPECT_DOUBLE_EQ(room->GetRoomExhaustAirflow(), 138.88888888888889);
    EXPECT_TRUE(Cls_Device::CreateNew()->GetIsDiffuser());
    EXPECT_EQ(Cls_User::CreateNew()->GetUserType(), 1);
    const auto setting = Cls_SimSetting::CreateNew();
    EXPECT_EQ(setting->GetHumanSize(), 1.7);
    EXPECT_EQ(setting->GetHuman4Y(), 1000.0);
    EXPECT_EQ(setting->GetContourVal3(), 1000.0);
    EXPECT_TRUE(setting->GetForSummer());
    EXPECT_TRUE(setting->GetForSpeed());
}

TEST_F(AppMeta, DatabasesHoldTheirTablesInTIDOrder)
{
    // Database IDs 0 to 3, in this order.
    const QStringList names = {"ActiveUser", "ExportImport", "SimulationProject", "Products"};
    ASSERT_EQ(v_MetaData->GetDatabaseCount(), names.size());
    for (int id = 0; id < names.size(); ++id)
        EXPECT_EQ(v_MetaData->GetDatabase(id)->GetLogicalDBName(), names.at(id));
    QStringList tables;
    // Only SimulationProject's tables, ordered by TID; Wall (19) follows Room (13) because TIDs 14
    // to 18 hold no table of this database.
    for (const TMetaTable* table : v_MetaData->GetDBTables(QStringLiteral("SimulationProject")))
        tables << table->GetName();
    EXPECT_EQ(tables.join(' '), "Tbl_SimProject Tbl_Building Tbl_Floor Tbl_Room Tbl_Wall "
                                "Tbl_Section Tbl_Device Tbl_SimSetting Tbl_SelSetting");
}

TEST_F(AppMeta, DeclaresEveryLink)
{
    // target, source, reference fields, required, many
    using TLink = std::tuple<int, int, int, int, bool, bool>;
    // Each tuple holds the target TID, the TID of the table holding the reference and the indexes
    // of its two reference fields. For example, {0, 4, 12, 13, true, true} says that Project (4)
    // refers to Client (0) through Client_CLS_REF and Client_OBJ_REF, its fields 12 and 13, as a
    // link marked required and multiple.
    const std::set<TLink> expected = {
        {0, 4, 12, 13, true, true},   {1, 4, 16, 17, false, false},  {2, 0, 5, 6, true, true},
        {5, 2, 6, 7, false, false},   {5, 0, 7, 8, false, false},    {5, 4, 14, 15, false, false},
        {6, 7, 15, 16, true, true},   {10, 11, 2, 3, true, true},    {11, 12, 2, 3, true, true},
        {12, 13, 29, 30, true, true}, {13, 19, 9, 10, true, true},   {13, 22, 24, 25, true, true},
        {13, 23, 19, 20, true, true}, {15, 16, 31, 32, true, false}, {17, 16, 29, 30, true, true},
        {19, 20, 9, 10, true, true},  {19, 21, 6, 7, true, true}};
    std::set<TLink> links;
    // Collects the links of every table and skips the TID gaps; since sets are compared, any
    // missing, extra or changed link fails, whatever its order.
    for (int tid = 0; tid < v_MetaData->GetTableCount(); ++tid)
        if (const TMetaTable* table = v_MetaData->GetTable(tid))
            for (const std::unique_ptr<TMetaLink>& link : table->GetLinks())
                links.insert({link->GetTargetTID(), link->GetFromTID(), link->GetFieldRefID(),
                              link->GetFieldObjID(), link->GetIsRequiredLink(),
                              link->GetIsMultipleLink()});
    EXPECT_EQ(links, expected);
}

TEST_F(AppMeta, ReferencesFollowTheLinks)
{
    // Records of the simulation tables need access on their own database, and the fixture
    // registers none.
    TDBAccess::AccessRegister<TDBAccess>(*v_MetaData->GetDatabase(TAppMetaData::SimulationProject));
    auto project = Cls_SimProject::CreateNew();
    project->Insert();
    auto building = Cls_Building::CreateNew();
    // Each parent is inserted before a child refers to it, building the chain SimProject,
    // Building, Floor, Room.
    building->SetSimProject(project.get());
    building->Insert();
    auto floor = Cls_Floor::CreateNew();
    floor->SetName(QStringLiteral("Ground floor"));
    floor->SetBuilding(building.get());
    floor->Insert();
    auto room = Cls_Room::CreateNew();
    room->SetName(QStringLiteral("Office"));
    room->SetFloor(floor.get());
    room->Insert();

    auto wall = Cls_Wall::CreateNew();
    wall->SetRoom(room.get());
    // A reference pairs the target's TID with its record ID.
    EXPECT_EQ(wall->GetRoomRef(), (TObjectRef{Cls_Room::TID, room->GetID()}));
    // GetRoom reads the room back as a new object that the caller owns, and its GetFloor follows
    // the next link up.
    const std::unique_ptr<Cls_Room> read = wall->GetRoom();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetName(), "Office");
    const std::unique_ptr<Cls_Floor> readFloor = read->GetFloor();
    ASSERT_NE(readFloor, nullptr);
    EXPECT_EQ(readFloor->GetName(), "Ground floor");

    auto device = Cls_Device::CreateNew();
    try {
        // Fld_Wall links to Wall, so a Room record must be refused with message 59; reaching the
        // next line means nothing was thrown.
        device->SetRelatedObject(Cls_Device::Fld_Wall, room.get());
        ADD_FAILURE() << "a room is no wall";
    } catch (const TMetaDBException& error) {
        EXPECT_EQ(error.GetMsgNr(), 59);
    }
    // Clearing with nullptr leaves an empty reference, and reading it back gives no wall.
    device->SetWall(nullptr);
    EXPECT_EQ(device->GetWallRef(), TObjectRef{});
    EXPECT_EQ(device->GetWall(), nullptr);
}

} // namespace
