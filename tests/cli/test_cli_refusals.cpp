#include "CliDemoExport.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Our line of the error output; Qt may add lines of its own about the environment.
QString ErrorLine(const TCliResult& Result)
{
    for (const QString& line : Result.Err.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("ventorama-cli: ")))
            return line;
    return {};
}

class CliRefusals : public TCliDemoExport
{
protected:
    struct TCase
    {
        QStringList Args;
        QString Message;
    };

    static void ExpectRefusals(const std::vector<TCase>& Cases)
    {
        for (const TCase& refusal : Cases) {
            const TCliResult result = RunCli(refusal.Args);
            const std::string args = refusal.Args.join(' ').toStdString();
            EXPECT_EQ(result.ExitCode, 1) << args;
            EXPECT_EQ(result.Out, "") << args;
            EXPECT_EQ(ErrorLine(result), QStringLiteral("ventorama-cli: ") + refusal.Message)
                << args << "\n"
                << result.Err.toStdString();
        }
    }
};

// Whatever the command, a file that is not an export speaks of the user's file, not of the
// program's internal databases.
TEST_F(CliRefusals, AFileOfAnotherKindIsNamedAsTheUserGaveIt)
{
    const QString pdf = Output(QStringLiteral("demo.pdf"));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n%%EOF\n");
    file.close();
    const QString missing = Output(QStringLiteral("missing.exp"));
    const QString notExport = QStringLiteral("%1 is not a Ventorama export file").arg(pdf);
    const QString out = Output(QStringLiteral("out"));
    ExpectRefusals({
        {{"rooms", pdf}, notExport},
        {{"export-info", pdf}, notExport},
        {{"simulate", pdf}, notExport},
        {{"check", pdf}, notExport},
        {{"schedule", pdf, "--output", out + ".csv"}, notExport},
        {{"report", pdf, "--output", out + ".pdf"}, notExport},
        {{"picture", pdf, "--room", "Office", "--view", "top", "--output", out + ".png"},
         notExport},
        {{"rooms", missing}, QStringLiteral("%1 does not exist").arg(missing)},
        {{"report", missing, "--output", out + ".pdf"},
         QStringLiteral("%1 does not exist").arg(missing)},
    });
}

// A wrong name lists the names meant, or all of that kind when none is near.
TEST_F(CliRefusals, AWrongNameListsTheNearMatches)
{
    const QString pdf = Output(QStringLiteral("named.pdf"));
    ExpectRefusals({
        {{"check", s_Export, "--room", "Ofice"},
         QStringLiteral("%1 has no room \"Ofice\"; near matches: Office").arg(s_Export)},
        {{"simulate", s_Export, "--room", "meeting"},
         QStringLiteral("%1 has no room \"meeting\"; near matches: Meeting room").arg(s_Export)},
        {{"picture", s_Export, "--room", "Hal", "--view", "top", "--output", pdf},
         QStringLiteral("%1 has no room \"Hal\"; near matches: Hall").arg(s_Export)},
        {{"check", s_Export, "--room", "Cellar"},
         QStringLiteral("%1 has no room \"Cellar\"; its rooms: Conference room, Corridor, Open "
                        "space, Kitchen, Meeting room, Office, Hall, Classroom")
             .arg(s_Export)},
        {{"report", s_Export, "--project", "fjord", "--output", pdf},
         QStringLiteral("%1 has no project \"fjord\"; near matches: Fjord Campus").arg(s_Export)},
        {{"report", s_Export, "--project", "Demo", "--output", pdf},
         QStringLiteral("%1 has no project \"Demo\"; its projects: Fjord Campus").arg(s_Export)},
        {{"report", s_Export, "--scope", "room", "--name", "Ofice", "--output", pdf},
         QStringLiteral("the project has no room \"Ofice\"; near matches: Office")},
        {{"report", s_Export, "--scope", "building", "--name", "Workshops", "--output", pdf},
         QStringLiteral("the project has no building \"Workshops\"; near matches: Workshop")},
    });
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(CliRefusals, PlanesAndViewsAreRefusedByName)
{
    const QString png = Output(QStringLiteral("refused.png"));
    ExpectRefusals({
        {{"simulate", s_Export, "--room", "Kitchen", "--plane", "front"},
         "room \"Kitchen\" has no simulation in plane 3 (front); its simulation planes: 1 (left)"},
        {{"simulate", s_Export, "--plane", "back"},
         "--plane must be front or left (or 3 or 1), not \"back\""},
        {{"picture", s_Export, "--room", "Office", "--simulation", "--plane", "2", "--output", png},
         "--plane must be front or left (or 3 or 1), not \"2\""},
        {{"picture", s_Export, "--room", "Office", "--view", "side", "--output", png},
         "--view must be top, left, right, front, back or bottom or a whole number from 0 to 5, "
         "not \"side\""},
    });
}

TEST_F(CliRefusals, ArgumentsMissingOrTooMany)
{
    ExpectRefusals({
        {{"rooms"}, "rooms needs an export file"},
        {{"rooms", s_Export, "extra"}, "rooms does not take \"extra\""},
        {{"demo"}, "usage: demo OUT.exp [--force]"},
        {{"size", "9", "--airflow", "300", "--quantity", "4", "--max-sound", "40",
          "--terminal-velocity", "0"},
         "--terminal-velocity must be a number from 0.05 to 2, not \"0\""},
    });
}

// The demo never writes over a file of the user's unless told to.
TEST_F(CliRefusals, DemoKeepsAnExistingFileWithoutForce)
{
    const QString kept = Output(QStringLiteral("kept.exp"));
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("mine");
    file.close();
    ExpectRefusals({{{"demo", kept},
                     QStringLiteral("%1 already exists; give --force to overwrite it").arg(kept)}});
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "mine");
    file.close();

    const TCliResult forced = RunCli({"demo", kept, "--force"});
    EXPECT_EQ(forced.ExitCode, 0) << forced.Err.toStdString();
    EXPECT_EQ(RunCli({"rooms", kept}).Out, RunCli({"rooms", s_Export}).Out);
}

} // namespace
