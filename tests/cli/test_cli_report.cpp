#include "CliDemoExport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TToolRun
{
    int ExitCode = -1;
    QString Output;
};

TToolRun RunTool(const QString& Program, const QStringList& Arguments)
{
    const QString path = QStandardPaths::findExecutable(Program);
    if (path.isEmpty()) {
        ADD_FAILURE() << Program.toStdString()
                      << " is not on PATH; install the Debian packages qpdf and poppler-utils";
        return {};
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(path, Arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAll())};
}

// The text of a PDF with every run of white space made one space.
QString PdfText(const QString& Pdf)
{
    return RunTool(QStringLiteral("pdftotext"), {Pdf, QStringLiteral("-")}).Output.simplified();
}

// A message as the tool gives it in a language.
QString Message(int Number, const QString& Language, const QStringList& Params = {})
{
    const TCliResult result = RunCli(QStringList{QStringLiteral("message"), QString::number(Number)}
                                     << Params << QStringLiteral("--language") << Language);
    return result.Out.simplified();
}

// The catalogue's range descriptions in a language.
QStringList RangeDescriptions(const QString& Language)
{
    const TCliResult result =
        RunCli({QStringLiteral("catalogue"), QStringLiteral("--language"), Language});
    QStringList texts;
    for (const QJsonValue product :
         QJsonDocument::fromJson(result.Out.toUtf8()).object().value("products").toArray())
        texts << product.toObject().value("rangeDescription").toString().simplified();
    texts.removeDuplicates();
    return texts;
}

// The room names the tool reported progress for, in order.
QStringList ProgressRooms(const QString& Err)
{
    QStringList rooms;
    static const QRegularExpression line(QStringLiteral("^report: room \\d+/\\d+ (.+)$"),
                                         QRegularExpression::MultilineOption);
    for (auto match = line.globalMatch(Err); match.hasNext();)
        rooms << match.next().captured(1).trimmed();
    return rooms;
}

class CliReport : public TCliDemoExport
{
protected:
    static TCliResult Report(const QString& Name, const QStringList& Options)
    {
        return RunCli(QStringList{QStringLiteral("report"), s_Export, QStringLiteral("--output"),
                                  Output(Name)}
                      << Options);
    }
};

TEST_F(CliReport, WholeProjectInEveryLanguageHasItsSectionsInOrder)
{
    for (const QString language : {"EN", "FR", "PT", "ES", "RO"}) {
        SCOPED_TRACE(language.toStdString());
        const QString pdf = language + QStringLiteral(".pdf");
        const TCliResult result = Report(pdf, {QStringLiteral("--language"), language});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        EXPECT_EQ(
            RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), Output(pdf)}).ExitCode, 0);
        const QStringList rooms = ProgressRooms(result.Err);
        ASSERT_EQ(rooms.size(), 8);
        EXPECT_EQ(QJsonDocument::fromJson(result.Out.toUtf8()).object().value("rooms").toInt(), 8);

        const QString text = PdfText(Output(pdf));
        const auto at = [&text](const QString& Part) { return text.indexOf(Part); };
        // The catalogue's texts in the report's language, not left in English.
        const QStringList ranges = RangeDescriptions(language.toLower());
        const QStringList english = RangeDescriptions(QStringLiteral("en"));
        EXPECT_TRUE(std::any_of(ranges.begin(), ranges.end(),
                                [&text](const QString& Range) { return text.contains(Range); }));
        if (language != QLatin1String("EN")) {
            for (const QString& Range : english)
                EXPECT_FALSE(text.contains(Range)) << Range.toStdString();
        }
        // Numbers with the language's decimal separator and a space before the unit.
        const bool comma = language != QLatin1String("EN");
        const QRegularExpression withComma(QStringLiteral("\\d,\\d\\d m "));
        const QRegularExpression withPoint(QStringLiteral("\\d\\.\\d\\d m "));
        EXPECT_EQ(text.contains(withComma), comma);
        EXPECT_EQ(text.contains(withPoint), !comma);
        EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\d(m|m/s|l/s|Pa) "))));
        EXPECT_GE(at(Message(554, language)), 0);
        qsizetype previous = at(Message(514, language));
        EXPECT_GE(previous, 0);
        for (const int section : {515, 516}) {
            const qsizetype here = at(Message(section, language));
            EXPECT_GT(here, previous) << section;
            previous = here;
        }
        // Each room's sections, the rooms in the order reported.
        for (const QString& room : rooms) {
            for (const int section : {610, 611}) {
                const qsizetype here = text.indexOf(Message(section, language, {room}), previous);
                EXPECT_GT(here, previous) << room.toStdString() << ' ' << section;
                previous = here;
            }
            const qsizetype results = text.indexOf(Message(630, language), previous);
            EXPECT_GT(results, previous) << room.toStdString();
            previous = results;
        }
    }
}

TEST_F(CliReport, ValuesAreWrittenInTheChosenUnits)
{
    ASSERT_EQ(Report(QStringLiteral("us.pdf"),
                     {QStringLiteral("--units"), QStringLiteral("us"), QStringLiteral("--scope"),
                      QStringLiteral("room"), QStringLiteral("--name"), QStringLiteral("office")})
                  .ExitCode,
              0);
    const QString us = PdfText(Output(QStringLiteral("us.pdf")));
    EXPECT_TRUE(us.contains(QStringLiteral("°F")));
    EXPECT_TRUE(us.contains(QStringLiteral("cfm")));
    EXPECT_TRUE(us.contains(QStringLiteral("ft")));
    EXPECT_FALSE(us.contains(QStringLiteral("°C")));
    // Whole cfm and fpm, throws at the US terminal velocities, sizes in inches.
    EXPECT_TRUE(us.contains(QRegularExpression(QStringLiteral("\\b\\d+ cfm"))));
    EXPECT_FALSE(us.contains(QRegularExpression(QStringLiteral("\\.\\d+ cfm"))));
    EXPECT_TRUE(us.contains(QRegularExpression(QStringLiteral("\\b\\d+ fpm"))));
    EXPECT_FALSE(us.contains(QStringLiteral("m/s")));
    EXPECT_FALSE(us.contains(QStringLiteral("ft/s")));
    EXPECT_TRUE(us.contains(QStringLiteral("150 / 100 / 50 fpm")));
    EXPECT_TRUE(us.contains(
        QRegularExpression(QStringLiteral("\\d+\\.\\d\\d / \\d+\\.\\d\\d / \\d+\\.\\d\\d ft"))));
    EXPECT_TRUE(
        us.contains(QRegularExpression(QStringLiteral("\\d+\\.\\d\\d\" x \\d+\\.\\d\\d\""))));
    EXPECT_FALSE(us.contains(QStringLiteral("Size (mm)")));

    ASSERT_EQ(Report(QStringLiteral("si.pdf"),
                     {QStringLiteral("--units"), QStringLiteral("si"), QStringLiteral("--scope"),
                      QStringLiteral("room"), QStringLiteral("--name"), QStringLiteral("office")})
                  .ExitCode,
              0);
    const QString si = PdfText(Output(QStringLiteral("si.pdf")));
    EXPECT_TRUE(si.contains(QStringLiteral("°C")));
    EXPECT_TRUE(si.contains(QStringLiteral("m³/h")));
    EXPECT_FALSE(si.contains(QStringLiteral("°F")));
    EXPECT_TRUE(si.contains(QStringLiteral("Throw X for Vt = 0.25 m/s")));
    EXPECT_TRUE(si.contains(QStringLiteral("Size (mm)")));
}

TEST_F(CliReport, ScopesSelectTheirRooms)
{
    struct TCase
    {
        const char* Scope;
        const char* Name;
        QStringList Rooms;
    };
    const std::vector<TCase> cases{
        {"room", "kitchen", {"Kitchen"}},
        {"storey", "First floor", {"Conference room", "Corridor", "Open space"}},
        {"building", "Workshop", {"Hall", "Classroom"}},
    };
    for (const TCase& scope : cases) {
        SCOPED_TRACE(scope.Scope);
        const QString pdf = QString::fromUtf8(scope.Scope) + QStringLiteral(".pdf");
        const TCliResult result = Report(
            pdf, {QStringLiteral("--scope"), scope.Scope, QStringLiteral("--name"), scope.Name});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        EXPECT_EQ(ProgressRooms(result.Err), scope.Rooms);
        const QString text = PdfText(Output(pdf));
        for (const QString room : {"Office", "Kitchen", "Hall", "Corridor"})
            EXPECT_EQ(text.contains(Message(610, QStringLiteral("EN"), {room})),
                      scope.Rooms.contains(room))
                << room.toStdString();
    }
}

TEST_F(CliReport, FrontPageNamesTheExportedClientAndProjectReference)
{
    const TCliResult info = RunCli({QStringLiteral("export-info"), s_Export});
    ASSERT_EQ(info.ExitCode, 0) << info.Err.toStdString();
    const QJsonObject client =
        QJsonDocument::fromJson(info.Out.toUtf8()).object().value("clients")[0].toObject();
    const QStringList facts{client.value("name").toString(), client.value("address").toString(),
                            client.value("projects")[0].toObject().value("reference").toString()};
    ASSERT_FALSE(facts.contains(QString()));

    ASSERT_EQ(
        Report(QStringLiteral("front.pdf"), {QStringLiteral("--scope"), QStringLiteral("room"),
                                             QStringLiteral("--name"), QStringLiteral("office")})
            .ExitCode,
        0);
    const QString front =
        RunTool(QStringLiteral("pdftotext"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                 QStringLiteral("1"), Output(QStringLiteral("front.pdf")), QStringLiteral("-")})
            .Output.simplified();
    for (const QString& fact : facts)
        EXPECT_TRUE(front.contains(fact)) << fact.toStdString();
    // An export file records no user: the report names no author rather than an empty one.
    EXPECT_FALSE(front.contains(Message(525, QStringLiteral("EN"))));
}

TEST_F(CliReport, RefusesWhatItCannotReport)
{
    const std::vector<QStringList> cases{
        {QStringLiteral("--scope"), QStringLiteral("room"), QStringLiteral("--name"),
         QStringLiteral("Attic")},
        {QStringLiteral("--scope"), QStringLiteral("room")},
        {QStringLiteral("--scope"), QStringLiteral("wing"), QStringLiteral("--name"),
         QStringLiteral("Hall")},
        {QStringLiteral("--units"), QStringLiteral("imperial")},
        {QStringLiteral("--language"), QStringLiteral("XX")},
        {QStringLiteral("--project"), QStringLiteral("No such project")},
    };
    for (const QStringList& options : cases) {
        const TCliResult result = Report(QStringLiteral("refused.pdf"), options);
        EXPECT_NE(result.ExitCode, 0) << options.join(' ').toStdString();
        EXPECT_FALSE(result.Err.trimmed().isEmpty());
        EXPECT_FALSE(QFile::exists(Output(QStringLiteral("refused.pdf"))));
    }
    const TCliResult noOutput = RunCli({QStringLiteral("report"), s_Export});
    EXPECT_NE(noOutput.ExitCode, 0);
}

} // namespace
