// Saving and loading a project of 500 rooms (each with its walls, sections, devices, eight
// simulation settings and two selection settings) with the binary file database, beside
// SQLite storing and reading the same records in one transaction with prepared statements.
// Both start from the records of the object store and end with them; both write a file on
// disk with their default durability. At the end the time of each file operation is
// printed divided by SQLite's.

#include "filedb/BinFileDB.h"
#include "model/AppMeta.h"
#include "model/Building.h"
#include "model/Floor.h"
#include "model/SimProject.h"
#include "RatioReporter.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/Section.h"
#include "room/SelSetting.h"
#include "room/SimSetting.h"
#include "room/Wall.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

// The three counts multiply to 5 × 5 × 20 = 500 rooms. Each room then gets 6 walls, 2 sections, 4
// devices, 8 simulation settings and 2 selection settings, which makes 23 records per room.
// Together with 1 project, 5 buildings and 25 floors, FillProject inserts 500 × 23 + 31 = 11,531
// records.
constexpr int BuildingCount = 5;
constexpr int FloorsPerBuilding = 5;
constexpr int RoomsPerFloor = 20; // 500 rooms

// Creates a new record of type T and links it to Parent through the given pointer-to-member
// setter, so each nesting level of FillProject gets its child in one call. The record is not
// inserted yet: the caller sets its fields first and then calls Insert.
template <class T, class TParent>
std::unique_ptr<T> Child(const TParent& Parent, void (T::*SetParent)(const TParent*))
{
    auto record = T::CreateNew();
    (record.get()->*SetParent)(&Parent);
    return record;
}

// Builds the whole project in whatever engine is installed on the database, so TBench empties it
// first. Each parent is inserted before its children are created from it. roomNr counts across all
// floors and buildings, giving room widths from 4.00 up to 4.0 + 499 × 0.01 = 8.99.
void FillProject()
{
    auto project = Cls_SimProject::CreateNew();
    // The non-ASCII name passes through SQLite's UTF-16 binding and reading, so a garbled round
    // trip would change the compared bytes.
    project->SetName(QString::fromUtf8("Hôpital Nord Δ"));
    project->Insert();
    int roomNr = 0;
    for (int b = 0; b < BuildingCount; ++b) {
        auto building = Child(*project, &Cls_Building::SetSimProject);
        building->SetName(QStringLiteral("Building %1").arg(b + 1));
        building->Insert();
        for (int f = 0; f < FloorsPerBuilding; ++f) {
            auto floor = Child(*building, &Cls_Floor::SetBuilding);
            floor->SetName(QStringLiteral("Floor %1").arg(f));
            floor->Insert();
            for (int r = 0; r < RoomsPerFloor; ++r, ++roomNr) {
                auto room = Child(*floor, &Cls_Room::SetFloor<Cls_Floor>);
                room->SetName(QStringLiteral("Room %1.%2").arg(f).arg(r));
                room->SetWidth(4.0 + roomNr * 0.01);
                room->SetDepth(6.5);
                room->SetHeight(2.8);
                room->SetComfortHeight(1.8);
                room->SetMaxNoiseRate(35);
                room->Insert();
                // Views 0 to 2 get width 4.0 and views 3 to 5 get 6.5. Only view 0 has diffusers
                // and continues past the check below to receive sections and devices.
                for (int view = 0; view < 6; ++view) {
                    auto wall = Child(*room, &Cls_Wall::SetRoom);
                    wall->SetView(view);
                    wall->SetWallWidth(view < 3 ? 4.0 : 6.5);
                    wall->SetWallHeight(2.8);
                    wall->SetWallHasDiffusers(view == 0);
                    wall->Insert();
                    if (view != 0)
                        continue;
                    for (const bool isRow : {true, false}) {
                        auto section = Child(*wall, &Cls_Section::SetWall);
                        section->SetIsRow(isRow);
                        section->SetHasDiffusers(true);
                        section->SetDistanceFromRefWall(1.25);
                        section->SetSectionWidth(0.6);
                        section->Insert();
                    }
                    // Counting d from 0 to 3 gives (row, column) = (0,0), (0,1), (1,0), (1,1): a 2
                    // × 2 grid.
                    for (int d = 0; d < 4; ++d) {
                        auto device = Child(*wall, &Cls_Device::SetWall);
                        device->SetRowNr(d / 2);
                        device->SetColNr(d % 2);
                        device->Insert();
                    }
                }
                // The slot number's bits pick the combination. For example, slot 5 gives view 1
                // (odd), winter (5 / 4 = 1), speed (5 / 2 = 2, even), room temperature 20 and jet
                // temperature 30.
                for (int slot = 0; slot < 8; ++slot) {
                    auto setting = Child(*room, &Cls_SimSetting::SetRoom);
                    setting->SetView(slot % 2 ? 1 : 3);
                    setting->SetForSummer(slot / 4 == 0);
                    setting->SetForSpeed(slot / 2 % 2 == 0);
                    setting->SetRoomTemp(slot < 4 ? 26 : 20);
                    setting->SetJetTemp(slot < 4 ? 16 : 30);
                    setting->SetUnitAirflow(34.72);
                    setting->Insert();
                }
                // Grill kinds 1 and 2 get product ids 101 and 102.
                for (const int kind : {1, 2}) {
                    auto selection = Child(*room, &Cls_SelSetting::SetRoom);
                    selection->SetGrillKind(kind);
                    selection->SetProductId(100 + kind);
                    selection->SetSize(QStringLiteral("600x600"));
                    selection->SetAk(0.0321);
                    selection->SetQuantity(4);
                    selection->Insert();
                }
            }
        }
    }
}

// The same tables in SQLite: one SQL table per table of the database, one column per field.
class TSqliteFile
{
public:
    // The table list is taken once, and both Save and Load walk it in the same order and the same
    // field order.
    TSqliteFile(const TMetaData& MetaData, const TDatabase& Database, const QString& FileName)
        : v_Tables(MetaData.GetDBTables(Database)), v_FileName(FileName)
    {
    }

    // The old file is deleted first because CREATE TABLE would fail on tables already present. All
    // tables and rows are then written inside one BEGIN/COMMIT, so SQLite commits once rather than
    // once per INSERT. Any SQLite error throws through Fail.
    void Save() const
    {
        QFile::remove(v_FileName);
        sqlite3* db = Open();
        Exec(db, "BEGIN");
        for (const TMetaTable* table : v_Tables)
            Exec(db, CreateSql(*table).toUtf8().constData());
        // One prepared INSERT per table serves every record: all columns are rebound, the
        // statement is stepped, then reset so it can run again.
        for (TMetaTable* table : v_Tables) {
            sqlite3_stmt* insert = Prepare(db, InsertSql(*table));
            for (const std::unique_ptr<TRepObject>& record : table->GetObjects()) {
                for (int i = 0; i < table->GetFieldCount(); ++i)
                    Bind(insert, i, *record, table->GetFieldType(i));
                // SQLITE_DONE is the only success result of an INSERT step.
                if (sqlite3_step(insert) != SQLITE_DONE)
                    Fail(db);
                sqlite3_reset(insert);
            }
            sqlite3_finalize(insert);
        }
        Exec(db, "COMMIT");
        sqlite3_close(db);
    }

    // Expects empty tables, which LoadSqlite ensures through Empty. Rows are read in rowid order,
    // which is Save's insert order, so AddObject appends records in their original sequence.
    // HoldsTheProject depends on that, because it compares bytes.
    void Load(const TMetaData& MetaData) const
    {
        sqlite3* db = Open();
        // Wraps all the SELECTs in one explicit read transaction instead of one implicit
        // transaction per statement.
        Exec(db, "BEGIN");
        for (TMetaTable* table : v_Tables) {
            sqlite3_stmt* select = Prepare(
                db, QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table->GetName()));
            const int fieldCount = table->GetFieldCount();
            while (sqlite3_step(select) == SQLITE_ROW) {
                // The record is created by the metadata with the table's TID and then filled field
                // by field; AddObject takes ownership of it.
                std::unique_ptr<TRepObject> record =
                    MetaData.CreateObject(table->GetTID(), -fieldCount);
                for (int i = 0; i < fieldCount; ++i)
                    Column(select, i, *record, table->GetFieldType(i));
                table->AddObject(std::move(record));
            }
            sqlite3_finalize(select);
        }
        Exec(db, "COMMIT");
        sqlite3_close(db);
    }

private:
    static void Fail(sqlite3* Db) { throw std::runtime_error(sqlite3_errmsg(Db)); }

    // sqlite3_open returns a handle even on most failures, so Fail can read the message from it.
    sqlite3* Open() const
    {
        sqlite3* db = nullptr;
        if (sqlite3_open(v_FileName.toUtf8().constData(), &db) != SQLITE_OK)
            Fail(db);
        return db;
    }

    // Used for statements without result rows. No callback or error-text pointer is passed; Fail
    // reads the message from the connection instead.
    static void Exec(sqlite3* Db, const char* Sql)
    {
        if (sqlite3_exec(Db, Sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(Db);
    }

    static sqlite3_stmt* Prepare(sqlite3* Db, const QString& Sql)
    {
        sqlite3_stmt* statement = nullptr;
        // A length of -1 tells SQLite to read the UTF-8 text up to its terminating NUL.
        if (sqlite3_prepare_v2(Db, Sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            Fail(Db);
        return statement;
    }

    // Maps Double to REAL, UnicodeString to TEXT and VarBinary to BLOB; Boolean, Integer and None
    // all become INTEGER. Names are double-quoted. For example, a table T with an integer field A
    // and a text field B gives CREATE TABLE "T" ("A" INTEGER, "B" TEXT).
    static QString CreateSql(const TMetaTable& Table)
    {
        QStringList columns;
        for (int i = 0; i < Table.GetFieldCount(); ++i) {
            const TFieldType type = Table.GetFieldType(i);
            const char* sqlType = type == TFieldType::Double          ? "REAL"
                                  : type == TFieldType::UnicodeString ? "TEXT"
                                  : type == TFieldType::VarBinary     ? "BLOB"
                                                                      : "INTEGER";
            columns << QStringLiteral("\"%1\" %2").arg(Table.GetField(i).v_Name, sqlType);
        }
        return QStringLiteral("CREATE TABLE \"%1\" (%2)")
            .arg(Table.GetName(), columns.join(QStringLiteral(", ")));
    }

    // Uses positional placeholders in field order, matching the column order of CreateSql. A
    // three-field table gives INSERT INTO "T" VALUES (?, ?, ?).
    static QString InsertSql(const TMetaTable& Table)
    {
        QStringList marks;
        for (int i = 0; i < Table.GetFieldCount(); ++i)
            marks << QStringLiteral("?");
        return QStringLiteral("INSERT INTO \"%1\" VALUES (%2)")
            .arg(Table.GetName(), marks.join(QStringLiteral(", ")));
    }

    static void Bind(sqlite3_stmt* Insert, int Field, const TRepObject& Record, TFieldType Type)
    {
        // SQLite bind parameters count from 1 while fields count from 0.
        const int column = Field + 1;
        switch (Type) {
        case TFieldType::Boolean:
            sqlite3_bind_int(Insert, column, Record.GetBooleanVal(Field));
            break;
        case TFieldType::Integer:
            sqlite3_bind_int(Insert, column, Record.GetIntegerVal(Field));
            break;
        case TFieldType::Double:
            sqlite3_bind_double(Insert, column, Record.GetDoubleVal(Field));
            break;
        case TFieldType::UnicodeString: {
            const QString text = Record.GetUnicodeStringVal(Field);
            // A QString holds 2-byte UTF-16 units, hence size() × 2 bytes. SQLITE_TRANSIENT makes
            // SQLite copy the text, which is needed because the local string is gone before
            // sqlite3_step runs.
            sqlite3_bind_text16(Insert, column, text.utf16(), static_cast<int>(text.size() * 2),
                                SQLITE_TRANSIENT);
            break;
        }
        case TFieldType::VarBinary: {
            const std::optional<QByteArray> bytes = Record.GetVarBinaryVal(Field);
            // An empty optional becomes SQL NULL, so Column can tell an absent value from an empty
            // one.
            if (bytes)
                sqlite3_bind_blob(Insert, column, bytes->constData(),
                                  static_cast<int>(bytes->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(Insert, column);
            break;
        }
        case TFieldType::None:
            sqlite3_bind_null(Insert, column);
            break;
        }
    }

    static void Column(sqlite3_stmt* Select, int Field, TRepObject& Record, TFieldType Type)
    {
        // Result columns count from 0, so Field is used directly, unlike in Bind.
        switch (Type) {
        case TFieldType::Boolean:
        case TFieldType::Integer:
            Record.SetFieldVal(Field, TRepVal::Number(Type, sqlite3_column_int(Select, Field)));
            break;
        case TFieldType::Double:
            Record.SetFieldVal(Field, TRepVal::Number(Type, sqlite3_column_double(Select, Field)));
            break;
        case TFieldType::UnicodeString: {
            // The text is fetched before its byte count is asked for, and the UTF-16 byte count is
            // halved to get code units.
            const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(Select, Field));
            const int bytes = sqlite3_column_bytes16(Select, Field);
            Record.SetFieldVal(Field, TRepVal::Text(QString::fromUtf16(text, bytes / 2)));
            break;
        }
        case TFieldType::VarBinary: {
            std::optional<QByteArray> stream;
            // A NULL column leaves the optional empty, mirroring Bind.
            if (sqlite3_column_type(Select, Field) != SQLITE_NULL)
                stream = QByteArray(static_cast<const char*>(sqlite3_column_blob(Select, Field)),
                                    sqlite3_column_bytes(Select, Field));
            Record.SetFieldVal(Field, TRepVal::Number(Type, -1), stream);
            break;
        }
        case TFieldType::None:
            break;
        }
    }

    std::vector<TMetaTable*> v_Tables;
    QString v_FileName;
};

// Members are initialised in declaration order. v_Folder comes first because the initialiser of
// v_Sqlite takes its path, and v_MetaData comes before the database reference into it.
class TBench
{
public:
    TBench()
        : v_MetaData(TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1)),
          v_Database(*v_MetaData->GetDatabase(TAppMetaData::SimulationProject)),
          v_Sqlite(*v_MetaData, v_Database, v_Folder.filePath(QStringLiteral("project.sqlite")))
    {
        // Points the database at the binary file and registers the binary engine as its save
        // engine; Bytes casts that engine back.
        v_Database.SetOpenDBName(v_Folder.filePath(QStringLiteral("project.bfs")));
        TDBAccess::SaveRegister<TBinFileDBAccess>(v_Database);
        Empty();
        FillProject();
        // The reference bytes are taken from the freshly built records, before any save or load.
        // Writing both files here lets the Load benchmarks run even when the Save benchmarks are
        // filtered out.
        v_Reference = Bytes();
        v_Database.SaveDB();
        v_Sqlite.Save();
    }

    // Installing a new engine frees every record.
    void Empty() { TDBAccess::AccessRegister<TBinFileDBAccess>(v_Database); }

    // The records as a file's bytes, to compare what each side loaded.
    QByteArray Bytes()
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // Writes the records into an in-memory buffer with the same writer that produces the file.
        static_cast<TBinFileDBAccess*>(v_Database.GetSaveEngine())->WriteDB(v_Database, buffer);
        return bytes;
    }

    // Any record that is lost, reordered or changed after a load makes the bytes differ from the
    // reference.
    bool HoldsTheProject() { return Bytes() == v_Reference; }
    int RecordCount() const
    {
        int count = 0;
        for (const TMetaTable* table : v_MetaData->GetDBTables(v_Database))
            count += static_cast<int>(table->GetObjects().size());
        return count;
    }

    TDatabase& Database() { return v_Database; }
    const TMetaData& MetaData() const { return *v_MetaData; }
    const TSqliteFile& Sqlite() const { return v_Sqlite; }
    // The bytes counter reports the size of the file the last iteration wrote.
    qint64 FileSize(const QString& Name) const { return QFileInfo(v_Folder.filePath(Name)).size(); }

private:
    QTemporaryDir v_Folder;
    std::unique_ptr<TAppMetaData> v_MetaData;
    TDatabase& v_Database;
    TSqliteFile v_Sqlite;
    QByteArray v_Reference;
};

// Built on first use, so the expensive setup runs once and all four benchmarks share its records
// and files.
TBench& Bench()
{
    static TBench bench;
    return bench;
}

void SaveBinFile(benchmark::State& State)
{
    TBench& bench = Bench();
    // Checked before timing, because this benchmark saves whatever the store currently holds.
    if (!bench.HoldsTheProject())
        State.SkipWithError("the project is not loaded");
    for (auto _ : State)
        bench.Database().SaveDB();
    State.counters["records"] = bench.RecordCount();
    State.counters["bytes"] = static_cast<double>(bench.FileSize("project.bfs"));
}

void SaveSqlite(benchmark::State& State)
{
    TBench& bench = Bench();
    if (!bench.HoldsTheProject())
        State.SkipWithError("the project is not loaded");
    // Each iteration deletes and rewrites the whole file, so table creation is part of the timed
    // work.
    for (auto _ : State)
        bench.Sqlite().Save();
    State.counters["records"] = bench.RecordCount();
    State.counters["bytes"] = static_cast<double>(bench.FileSize("project.sqlite"));
}

void LoadBinFile(benchmark::State& State)
{
    TBench& bench = Bench();
    for (auto _ : State) {
        // Emptying happens outside the timed part, so only reading and building the records is
        // measured.
        State.PauseTiming();
        bench.Empty();
        State.ResumeTiming();
        bench.Database().AccessDB();
    }
    // Only the records of the last iteration are compared.
    if (!bench.HoldsTheProject())
        State.SkipWithError("the file did not give back the project");
}

void LoadSqlite(benchmark::State& State)
{
    TBench& bench = Bench();
    for (auto _ : State) {
        State.PauseTiming();
        bench.Empty();
        State.ResumeTiming();
        // The records come from the same metadata, so the byte comparison runs the binary writer
        // over what SQLite gave back.
        bench.Sqlite().Load(bench.MetaData());
    }
    if (!bench.HoldsTheProject())
        State.SkipWithError("SQLite did not give back the project");
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const std::pair<const char*, void (*)(benchmark::State&)> benchmarks[] = {
        {"Save/BinFile", SaveBinFile},
        {"Save/SQLite", SaveSqlite},
        {"Load/BinFile", LoadBinFile},
        {"Load/SQLite", LoadSqlite}};
    for (const auto& [name, function] : benchmarks)
        benchmark::RegisterBenchmark(name, function)->Unit(benchmark::kMillisecond);
    TRatioReporter reporter(
        "file", "SQLite",
        {{"Save", "Save/BinFile", "Save/SQLite"}, {"Load", "Load/BinFile", "Load/SQLite"}});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
