#include "../common/CliRunner.h"
#include "../common/DemoRooms.h"

#include "reporting/ProductSchedule.h"

#include <QBuffer>

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

// ventorama-cli schedule on the demo project, read back with Python's csv module and
// openpyxl: the room lines and the project lines each sum to the project's airflows.

namespace {

class CliSchedule : public TDemoRooms
{
protected:
    static void SetUpTestSuite()
    {
        TDemoRooms::SetUpTestSuite();
        s_Folder = std::make_unique<QTemporaryDir>();
        s_Export = s_Folder->filePath(QStringLiteral("demo.exp"));
        const TCliResult demo = RunCli({"demo", s_Export});
        ASSERT_EQ(demo.ExitCode, 0) << demo.Err.toStdString();
    }
    static void TearDownTestSuite()
    {
        s_Folder.reset();
        TDemoRooms::TearDownTestSuite();
    }

    // The project's supply and exhaust airflows of the rooms with products, l/s.
    static std::pair<double, double> ProjectAirflows()
    {
        double supply = 0;
        double exhaust = 0;
        for (Cls_Room* room : s_Rooms) {
            if (room->FindProduct(GrillKindSupply))
                supply += room->GetRoomSupplyAirflow();
            if (room->GetSupplyAndExhaust() && room->FindProduct(GrillKindExhaust))
                exhaust += room->GetRoomExhaustAirflow();
        }
        return {supply, exhaust};
    }

    // Runs a Python script on File; its printed JSON.
    static QJsonObject Python(const char* Script, const QString& File)
    {
        QProcess process;
        process.start(QStringLiteral("/usr/bin/python3"), {"-c", QString::fromUtf8(Script), File});
        EXPECT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    static inline std::unique_ptr<QTemporaryDir> s_Folder;
    static inline QString s_Export;
};

// Sums the total airflow (column 7) of room and project lines per usage; "numbers" counts
// the cells of columns 5-11 that are not numbers.
const char* const ReadCsv = R"(
import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f))
sums = {}
bad = 0
for row in rows[1:]:
    key = ('project' if row[0] == 'Project' else 'room') + row[1]
    sums[key] = sums.get(key, 0) + float(row[6])
    for cell in row[4:]:
        try: float(cell)
        except ValueError: bad += 1
print(json.dumps({'header': rows[0], 'sums': sums, 'notNumbers': bad, 'lines': len(rows) - 1}))
)";

const char* const ReadXlsx = R"(
import json, sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sums = {}
bad = 0
lines = 0
for sheet, scope in zip(book.worksheets, ('room', 'project')):
    rows = list(sheet.iter_rows(values_only=True))
    header = list(rows[0])
    for row in rows[1:]:
        lines += 1
        sums[scope + row[1]] = sums.get(scope + row[1], 0) + row[6]
        bad += sum(1 for cell in row[4:] if not isinstance(cell, (int, float)))
print(json.dumps({'header': header, 'sums': sums, 'notNumbers': bad, 'lines': lines,
                  'sheets': book.sheetnames}))
)";

TEST_F(CliSchedule, CsvAndWorkbookSumToTheProjectsAirflows)
{
    const auto [supply, exhaust] = ProjectAirflows();
    ASSERT_GT(supply, 0);
    ASSERT_GT(exhaust, 0);
    for (const char* name : {"schedule.csv", "schedule.xlsx"}) {
        SCOPED_TRACE(name);
        const QString output = s_Folder->filePath(QString::fromLatin1(name));
        const TCliResult result = RunCli({"schedule", s_Export, "--output", output});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        const bool csv = output.endsWith(".csv");
        const QJsonObject read = Python(csv ? ReadCsv : ReadXlsx, output);
        const QJsonObject sums = read["sums"].toObject();
        EXPECT_NEAR(sums["roomSupply"].toDouble(), supply, 1e-6);
        EXPECT_NEAR(sums["roomExhaust"].toDouble(), exhaust, 1e-6);
        EXPECT_NEAR(sums["projectSupply"].toDouble(), supply, 1e-6);
        EXPECT_NEAR(sums["projectExhaust"].toDouble(), exhaust, 1e-6);
        EXPECT_EQ(read["notNumbers"].toInt(), 0);
        EXPECT_GT(read["lines"].toInt(), 8);
        EXPECT_EQ(read["header"][6].toString(), "Total airflow [l/s]");
        EXPECT_EQ(read["header"][8].toString(), "Unit pressure drop [Pa]");
    }
}

TEST_F(CliSchedule, QuotesFieldsAsRfc4180)
{
    Cls_Room& room = Room("Office");
    const QString name = room.GetName();
    room.SetName(QString::fromUtf8("Bureau \"Nord\", étage 2"));
    TProductSchedule schedule = ProductSchedule::Make({&room});
    room.SetName(name);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ProductSchedule::WriteCsv(schedule, buffer);
    const QString text = QString::fromUtf8(buffer.data());
    EXPECT_TRUE(text.contains(QString::fromUtf8("\r\n\"Bureau \"\"Nord\"\", étage 2\",Supply,")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith("\r\n"));
    EXPECT_EQ(text.count("\r\n"), 1 + 2 + 2) << "header, two room lines, two project lines";
}

TEST_F(CliSchedule, RefusesAnOutputOfAnotherKind)
{
    const TCliResult result =
        RunCli({"schedule", s_Export, "--output", s_Folder->filePath("schedule.txt")});
    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_TRUE(result.Err.contains("FILE.csv or FILE.xlsx"));
}

} // namespace
