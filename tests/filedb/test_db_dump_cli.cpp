/*
 * Runs the command-line tool's "db dump" subcommand through RunCli on files saved from the Project
 * and Exchange databases. It checks the printed JSON: the database name, signature, version, each
 * table's TID and typed fields, and the records keyed by field name. WriteFile puts the bytes
 * under FilePath, Dump requires exit code 0 with nothing on standard error, and TableNamed picks
 * one table out of the "tables" array. Failing runs must print nothing to standard output and
 * exactly one line to standard error.
 */
#include "FileDBTestSupport.h"

#include "CliRunner.h"

#include "model/Building.h"
#include "model/ExportClient.h"
#include "model/SimProject.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

class DbDumpCli : public TAppFileTest
{
protected:
    QString WriteFile(const QString& Name, const QByteArray& Bytes)
    {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros cannot be used in a function
        // that returns a value. A failed open still returns the path, and the run that follows
        // fails.
        QFile file(FilePath(Name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
        return file.fileName();
    }

    static QJsonObject Dump(const QStringList& Args)
    {
        const TCliResult result = RunCli(QStringList{"db", "dump"} + Args);
        EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        EXPECT_EQ(result.Err, "");
        // Output that is not a JSON object gives an empty object, so the later lookups fail as
        // mismatches.
        return QJsonDocument::fromJson(result.Out.toUtf8()).object();
    }

    static QJsonObject TableNamed(const QJsonObject& Dump, const QString& Name)
    {
        for (const QJsonValue& table : Dump.value("tables").toArray())
            if (table.toObject().value("name").toString() == Name)
                return table.toObject();
        // Returning an empty object lets the calling test go on and report further mismatches.
        ADD_FAILURE() << "no table " << Name.toStdString();
        return {};
    }
};

TEST_F(DbDumpCli, PrintsAProjectFile)
{
    auto project = Cls_SimProject::CreateNew();
    project->SetName(QString::fromUtf8("Projet Δ"));
    project->Insert();
    auto building = Cls_Building::CreateNew();
    building->SetName(QStringLiteral("North"));
    building->SetSimProject(project.get());
    building->Insert();
    const QString path = WriteFile("project.bfs", Saved(Project()));

    const QJsonObject dump = Dump({path});
    EXPECT_EQ(dump.value("database").toString(), "SimulationProject");
    EXPECT_EQ(dump.value("signature").toString(), "VENTO");
    EXPECT_EQ(dump.value("version").toInt(), 1);
    // All nine tables appear, including those without records, as the empty Tbl_Room further down
    // shows.
    ASSERT_EQ(dump.value("tables").toArray().size(), 9);
    const QJsonObject buildings = TableNamed(dump, "Tbl_Building");
    EXPECT_EQ(buildings.value("tid").toInt(), 11);
    const QJsonArray fields = buildings.value("fields").toArray();
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields[2].toObject(),
              (QJsonObject{{"name", "Fld_SimProject_CLS_REF"}, {"type", "Integer"}}));
    // The reference to the project is stored as two integers: 10, the TID of Tbl_SimProject, and
    // 1, the project's ID.
    EXPECT_EQ(buildings.value("records").toArray(),
              (QJsonArray{QJsonObject{{"Fld_ID", 1},
                                      {"Fld_Name", "North"},
                                      {"Fld_SimProject_CLS_REF", 10},
                                      {"Fld_SimProject_OBJ_REF", 1}}}));
    const QJsonObject projects = TableNamed(dump, "Tbl_SimProject");
    EXPECT_EQ(projects.value("records").toArray()[0].toObject().value("Fld_Name").toString(),
              QString::fromUtf8("Projet Δ"));
    const QJsonObject rooms = TableNamed(dump, "Tbl_Room");
    EXPECT_EQ(rooms.value("fields").toArray()[13].toObject().value("type").toString(), "Boolean");
    EXPECT_TRUE(rooms.value("records").toArray().isEmpty());
}

TEST_F(DbDumpCli, PrintsStreamsInHexadecimal)
{
    auto client = Cls_ExportClient::CreateNew();
    client->SetName(QStringLiteral("Client"));
    client->SetClientLogo(QByteArray::fromHex("00AB10FF"));
    client->Insert();
    const QByteArray bytes = Saved(Exchange());
    // The .EXP extension is enough for the tool to read the file as an ExportImport database; the
    // same bytes under .dat load only with --database ExportImport.
    const QJsonObject clients =
        TableNamed(Dump({WriteFile("clients.EXP", bytes)}), "Tbl_ExportClient");
    const QJsonObject record = clients.value("records").toArray()[0].toObject();
    EXPECT_EQ(record.value("Fld_ClientLogo").toString(), "00AB10FF");
    EXPECT_EQ(record.value("Fld_Name").toString(), "Client");

    const QJsonObject dump = Dump({WriteFile("clients.dat", bytes), "--database", "ExportImport"});
    EXPECT_EQ(dump.value("database").toString(), "ExportImport");
    EXPECT_EQ(TableNamed(dump, "Tbl_ExportClient").value("records").toArray().size(), 1);
}

TEST_F(DbDumpCli, FailsWithOneLine)
{
    const QByteArray good = Saved(Project());
    // Cutting three bytes makes a file the loader refuses, and three of the cases reuse it.
    const QString damaged = WriteFile("damaged.bfs", good.chopped(3));
    // Each pair holds the arguments and a piece of text the single error line must contain. A .txt
    // file holding good project bytes is refused with a message that points to --database.
    const std::pair<QStringList, QString> cases[] = {
        {{"db", "dump", FilePath("missing.bfs")}, "does not exist"},
        {{"db", "dump", damaged}, "is damaged or incomplete"},
        {{"db", "dump", WriteFile("project.txt", good)}, "--database"},
        {{"db", "dump", damaged, "--database", "Nowhere"}, "unknown database"},
        {{"db", "dump"}, "usage"},
        {{"db", "list", damaged}, "usage"},
    };
    for (const auto& [args, text] : cases) {
        const TCliResult result = RunCli(args);
        EXPECT_NE(result.ExitCode, 0) << args.join(' ').toStdString();
        EXPECT_EQ(result.Out, "");
        EXPECT_EQ(result.Err.count('\n'), 1) << result.Err.toStdString();
        EXPECT_TRUE(result.Err.contains(text)) << result.Err.toStdString();
    }
}

} // namespace
