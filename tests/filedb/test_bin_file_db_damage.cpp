// Damaged files end in a TMetaDBException and an empty database: never in a crash, a hang,
// an allocation the file's size does not justify, or half the records.

#include "FileDBTestSupport.h"

#include "model/Building.h"
#include "model/ExportClient.h"
#include "model/ExportProject.h"
#include "model/Floor.h"
#include "model/SimProject.h"
#include "room/Room.h"
#include "room/Wall.h"

#include <QDir>
#include <QFile>

namespace {

// Each test builds records through the model classes, saves them with Saved and loads bytes back
// through Load into Project() or Exchange(); RecordCount then shows whether a refused load left
// anything behind.
class BinFileDBDamage : public TAppFileTest
{
protected:
    // A project with a few records in several tables.
    QByteArray ProjectFile()
    {
        // Seven records in five tables; the name holds a character that takes more than one byte
        // in the file's strings.
        auto project = Cls_SimProject::CreateNew();
        project->SetName(QString::fromUtf8("Hôpital Δ"));
        project->Insert();
        auto building = Cls_Building::CreateNew();
        building->SetSimProject(project.get());
        building->Insert();
        auto floor = Cls_Floor::CreateNew();
        floor->SetBuilding(building.get());
        floor->Insert();
        for (int r = 0; r < 2; ++r) {
            auto room = Cls_Room::CreateNew();
            room->SetName(QStringLiteral("Room %1").arg(r));
            room->SetFloor(floor.get());
            room->Insert();
            auto wall = Cls_Wall::CreateNew();
            wall->SetRoom(room.get());
            wall->Insert();
        }
        // Saved runs after every insert, so the bytes hold all seven records; the database keeps
        // them too, and the first refused load in RefusesEveryTruncation has to clear them.
        return Saved(Project());
    }

    // Two linked records, one of them with a stream field, so that damaged stream text can be set
    // against a file that loads.
    QByteArray ExchangeFile()
    {
        auto client = Cls_ExportClient::CreateNew();
        client->SetName(QStringLiteral("Client"));
        client->SetClientLogo(QByteArray::fromHex("89504E470D0A1A0A"));
        client->Insert();
        auto project = Cls_ExportProject::CreateNew();
        project->SetProjectData(QByteArray("VENTO"));
        project->SetExportClient(client.get());
        project->Insert();
        return Saved(Exchange());
    }

    // Loads the good file, then the bad bytes: message MsgNr, and the tables are empty.
    void ExpectRefused(TDatabase& Database, const QByteArray& Good, const QByteArray& Bad,
                       int MsgNr, const std::string& What)
    {
        // Requiring records after the good load makes the later zero count prove that the refused
        // load emptied the tables, not that they were never filled.
        Load(Database, Good);
        ASSERT_GT(RecordCount(Database), 0);
        EXPECT_EQ(RaisedMsgNr([&] { Load(Database, Bad); }), MsgNr) << What;
        EXPECT_EQ(RecordCount(Database), 0) << What;
    }
};

// Every prefix of both files, from zero bytes up to one byte short of the whole, must raise 702
// and leave the database empty; a 300-byte file means 300 loads.
TEST_F(BinFileDBDamage, RefusesEveryTruncation)
{
    const QByteArray project = ProjectFile();
    const QByteArray exchange = ExchangeFile();
    for (const auto& [database, good] :
         {std::pair{&Project(), project}, std::pair{&Exchange(), exchange}}) {
        for (qsizetype size = 0; size < good.size(); ++size) {
            EXPECT_EQ(RaisedMsgNr([&] { Load(*database, good.left(size)); }), 702)
                << "cut at " << size;
            EXPECT_EQ(RecordCount(*database), 0) << "cut at " << size;
        }
        // Loading the whole file after the last cut shows that the refusals leave the database
        // able to load again.
        Load(*database, good);
        EXPECT_GT(RecordCount(*database), 0);
    }
}

TEST_F(BinFileDBDamage, ReportsTheFileInItsMessage)
{
    const QByteArray good = ProjectFile();
    Load(Project(), good);
    try {
        // chopped(1) drops only the last byte, the smallest possible cut; the message must still
        // name the file reported by GetOpenDBName after the good load just before.
        Load(Project(), good.chopped(1));
        ADD_FAILURE() << "a cut file loaded";
    } catch (const TMetaDBException& error) {
        EXPECT_EQ(error.GetMessage(),
                  "Database SimulationProject (filename: " + Project().GetOpenDBName() +
                      ") is damaged or incomplete and cannot be read.");
    }
}

// One damaged input: a label for the failure output, the bytes to load, and the message number the
// load must raise.
struct TDamageCase
{
    const char* What;
    QByteArray Bytes;
    int MsgNr;
};

TEST_F(BinFileDBDamage, RefusesDamagedProjects)
{
    // Directory gives the bytes that come before the data blocks, so file() lets a case vary only
    // the blocks that follow.
    const QByteArray directory = Directory(Project());
    const QByteArray good = ProjectFile();
    // The data blocks of every table from Building (TID 11) on, all empty.
    TRawFile emptyAfterSimProject;
    for (const int tid : {11, 12, 13, 19, 20, 21, 22, 23})
        emptyAfterSimProject.Int(tid).Int(0);
    const QByteArray rest = emptyAfterSimProject.Get();
    // The bytes of one record for a block whose count is 1: an integer followed by the string "P".
    const QByteArray oneProject = TRawFile().Int(1).String("P").Get();
    const auto file = [&](const QByteArray& Data) { return directory + Data; };
    // A signature and version 1 with no directory entries, for cases that write their own
    // directory with Table and end it with Byte(0).
    const auto header = TRawFile().String("VENTO").Int(1).Get();

    // Twenty-nine tables, TIDs 100 to 128, each with a single field.
    TRawFile manyTables(header);
    for (int tid = 100; tid < 129; ++tid)
        manyTables.Table(QStringLiteral("Tbl_T%1").arg(tid), tid, "Fld_ID:2");
    manyTables.Byte(0);
    TRawFile manyFields(header);
    QStringList fields;
    // 1025 fields in one table, Fld_F0 to Fld_F1024, all of type 1.
    for (int i = 0; i < 1025; ++i)
        fields << QStringLiteral("Fld_F%1:1").arg(i);
    manyFields.Table("Tbl_Wide", 9, fields.join(' ')).Byte(0).Int(9).Int(0);

    // Every case expects 702 except the three with field types 0, 6 and -1, which expect 60. The
    // first three give TID 10 a count its bytes cannot back, up to 0x7FFFFFFF records in a file
    // only a few bytes longer.
    const TDamageCase cases[] = {
        {"a count larger than the bytes left",
         file(TRawFile().Int(10).Int(1000).Bytes(oneProject).Bytes(rest).Get()), 702},
        {"the largest count", file(TRawFile().Int(10).Int(0x7FFFFFFF).Bytes(rest).Get()), 702},
        {"a negative count", file(TRawFile().Int(10).Int(-1).Bytes(rest).Get()), 702},
        {"records of a table without fields",
         TRawFile(header).Table("Tbl_Nothing", 9, "").Byte(0).Int(9).Int(1000).Get(), 702},
        {"a block of a table the directory does not have",
         file(TRawFile().Int(10).Int(0).Bytes(rest).Int(9).Int(0).Get()), 702},
        {"a block of a negative TID", file(TRawFile().Int(-1).Int(0).Get()), 702},
        {"a block twice", file(TRawFile().Int(10).Int(0).Int(10).Int(0).Bytes(rest).Get()), 702},
        {"a table without its block", file(rest), 702},
        {"a TID twice in the directory",
         TRawFile(header)
             .Table("Tbl_A", 10, "Fld_ID:2")
             .Table("Tbl_B", 10, "Fld_ID:2")
             .Byte(0)
             .Int(10)
             .Int(0)
             .Get(),
         702},
        {"more tables than the schema has slots", manyTables.Get(), 702},
        {"more fields than any table has", manyFields.Get(), 702},
        {"one byte after the end", good + QByteArray(1, '\0'), 702},
        {"a block header after the end", good + TRawFile().Int(10).Int(0).Get(), 702},
        {"a field of type 0",
         TRawFile(header).Table("Tbl_SimProject", 10, "Fld_ID:0").Byte(0).Get(), 60},
        {"a field of type 6",
         TRawFile(header).Table("Tbl_SimProject", 10, "Fld_ID:2 Fld_Name:6").Byte(0).Get(), 60},
        {"a field of type -1", TRawFile(header).Table("Tbl_Gone", 9, "Fld_ID:-1").Byte(0).Get(),
         60},
        {"no header", QByteArray(), 702},
        {"a signature without its end", QByteArray("VENTO"), 702},
    };
    // Each case starts from the good file, so each one must empty tables that were full.
    for (const TDamageCase& c : cases)
        ExpectRefused(Project(), good, c.Bytes, c.MsgNr, c.What);
}

TEST_F(BinFileDBDamage, RefusesDamagedStreams)
{
    const QByteArray directory = Directory(Exchange());
    const QByteArray good = ExchangeFile();
    // Builds an exchange file whose TID 6 block holds one record, first value 1, with Stream
    // written as raw stream text and ended by a zero byte, followed by an empty TID 7 block.
    const auto withLogo = [&](const QByteArray& Stream) {
        TRawFile file(directory);
        file.Int(6).Int(1);
        file.Int(1).String("C").String("").String("").Bytes(Stream).Byte(0).Int(0).Int(0);
        return file.Int(7).Int(0).Get();
    };
    // Message 0 means no exception, so the builder itself makes a valid file and each case below
    // differs from it only in the stream text.
    ASSERT_EQ(RaisedMsgNr([&] { Load(Exchange(), withLogo("0AFF")); }), 0);
    EXPECT_EQ(Cls_ExportClient(1).GetClientLogo(), QByteArray::fromHex("0AFF"));

    const TDamageCase cases[] = {
        {"a character that is no hexadecimal digit", withLogo("0G"), 702},
        {"a space", withLogo("0A FF"), 702},
        {"an odd number of digits", withLogo("0AF"), 702},
        {"a stream without its end",
         directory +
             TRawFile().Int(6).Int(1).Int(1).String("C").String("").String("").Bytes("0A0B").Get(),
         702},
    };
    for (const TDamageCase& c : cases)
        ExpectRefused(Exchange(), good, c.Bytes, c.MsgNr, c.What);
}

// Every input that ever made the loader's fuzz target fail is kept in
// tests/data/filedb/crashes.
TEST_F(BinFileDBDamage, RefusesWhatOnceMadeTheFuzzerFail)
{
    const QDir folder(QStringLiteral(VENTORAMA_TEST_DATA "/filedb/crashes"));
    const QStringList names = folder.entryList(QDir::Files);
    // An empty or missing folder skips the test rather than letting it pass with nothing checked.
    if (names.isEmpty())
        GTEST_SKIP() << "the fuzz target has not failed yet";
    for (const QString& name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // Each file goes to both databases; any nonzero message is accepted, not only 702, but the
        // tables must still end empty.
        for (TDatabase* database : {&Project(), &Exchange()}) {
            EXPECT_NE(RaisedMsgNr([&] { Load(*database, bytes); }), 0) << name.toStdString();
            EXPECT_EQ(RecordCount(*database), 0) << name.toStdString();
        }
    }
}

} // namespace
