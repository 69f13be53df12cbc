#include "CliDemoExport.h"
#include "foundation/ColorStore.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool Near(QRgb Actual, QRgb Expected, int Tolerance = 6)
{
    return std::abs(qRed(Actual) - qRed(Expected)) <= Tolerance &&
           std::abs(qGreen(Actual) - qGreen(Expected)) <= Tolerance &&
           std::abs(qBlue(Actual) - qBlue(Expected)) <= Tolerance;
}

int PixelsOf(const QImage& Image, QRgb Color)
{
    int Count = 0;
    for (int Y = 0; Y < Image.height(); ++Y)
        for (int X = 0; X < Image.width(); ++X)
            Count += Near(Image.pixel(X, Y), Color);
    return Count;
}

using CliPicture = TCliDemoExport;

TEST_F(CliPicture, WritesAProjectionOfTheRoomAtTheDefaultSize)
{
    const QString output = Output(QStringLiteral("office-top.png"));
    const TCliResult result =
        RunCli({"picture", s_Export, "--room", "office", "--view", "0", "--output", output});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    const QJsonObject written = QJsonDocument::fromJson(result.Out.toUtf8()).object();
    EXPECT_EQ(written.value("room").toString(), "Office");
    EXPECT_EQ(written.value("view").toInt(), 0);
    const QImage picture(output);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(800, 600));
    // Four diffusers, an exhaust grille and the comfort zone.
    EXPECT_GT(PixelsOf(picture, TColorStore::DefaultColors()[TColorStore::SupplyDevices]), 400);
    EXPECT_GT(PixelsOf(picture, TColorStore::DefaultColors()[TColorStore::ExhaustDevices]), 400);
    EXPECT_GT(PixelsOf(picture, TColorStore::DefaultColors()[TColorStore::ComfortZone]), 50000);
}

TEST_F(CliPicture, WritesASimulationAtTheSizeAsked)
{
    struct TCase
    {
        const char* Season;
        const char* Profile;
        int FirstColor; // of the contours, as the season cools or heats
    };
    for (const TCase& Case : {TCase{"summer", "velocity", TColorStore::VelocityCooled1},
                              TCase{"winter", "temperature", TColorStore::DeltaTHeated1}}) {
        const QString output = Output(QStringLiteral("office-%1.png").arg(Case.Profile));
        const TCliResult result =
            RunCli({"picture", s_Export, "--room", "Office", "--simulation", "--season",
                    Case.Season, "--profile", Case.Profile, "--plane", "3", "--width", "1000",
                    "--height", "700", "--output", output});
        ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
        const QImage picture(output);
        EXPECT_EQ(picture.size(), QSize(1000, 700));
        for (int Index = 0; Index < 3; ++Index)
            EXPECT_GT(PixelsOf(picture, TColorStore::DefaultColors()[Case.FirstColor + Index]), 100)
                << Case.Profile << " contour " << Index;
    }
}

// The hall's nozzles draught beyond the limit somewhere in the zone: the map shows red
// (twice the limit of 20 %) and the limit's contour, and still air in green.
TEST_F(CliPicture, WritesTheDraughtRateMapOfAPlane)
{
    const QString output = Output(QStringLiteral("hall-draught.png"));
    const TCliResult result =
        RunCli({"picture", s_Export, "--room", "Hall", "--simulation", "--draught", "--season",
                "summer", "--width", "800", "--height", "300", "--output", output});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_TRUE(result.Out.contains("\"draught\": true"));
    const QImage picture(output);
    EXPECT_EQ(picture.size(), QSize(800, 300));
    EXPECT_GT(PixelsOf(picture, qRgb(210, 30, 30)), 100);
    EXPECT_GT(PixelsOf(picture, qRgb(40, 170, 60)), 100);
    EXPECT_GT(PixelsOf(picture, qRgb(0, 0, 0)), 20);
}

TEST_F(CliPicture, SimulationWithoutPlaneIsInTheRoomsOwnPlane)
{
    // The office's ceiling diffusers blow in both planes, and the room's own view is the front
    // one; the kitchen's grilles and the classroom's front-wall grilles only have plane 1.
    const std::vector<std::pair<QString, int>> cases{
        {"Office", 3}, {"Kitchen", 1}, {"Classroom", 1}};
    for (const auto& [room, plane] : cases) {
        const QString output = Output(QStringLiteral("%1-own-plane.png").arg(room));
        const TCliResult result = RunCli({"picture", s_Export, "--room", room, "--simulation",
                                          "--width", "200", "--height", "150", "--output", output});
        ASSERT_EQ(result.ExitCode, 0) << room.toStdString() << ": " << result.Err.toStdString();
        const QJsonObject written = QJsonDocument::fromJson(result.Out.toUtf8()).object();
        EXPECT_EQ(written.value("plane").toInt(), plane) << room.toStdString();
        EXPECT_FALSE(QImage(output).isNull()) << room.toStdString();
    }
}

TEST_F(CliPicture, WritesTheRoomAndItsJetsIn3D)
{
    // The office's diffusers are blue (emissive), its jets take the summer velocity colours,
    // translucent over the white background: blue tints.
    const auto Count = [](const QImage& Picture, auto Test) {
        int Found = 0;
        for (int Y = 0; Y < Picture.height(); ++Y)
            for (int X = 0; X < Picture.width(); ++X)
                Found += Test(Picture.pixelColor(X, Y));
        return Found;
    };
    const auto Bluish = [&](const QImage& Picture) {
        return Count(Picture,
                     [](const QColor& Pixel) { return Pixel.blue() > 150 && Pixel.red() < 100; });
    };
    const auto BlueTinted = [&](const QImage& Picture) {
        return Count(Picture, [](const QColor& Pixel) {
            return Pixel.blue() > 150 && Pixel.blue() - Pixel.red() > 40;
        });
    };
    const QString room = Output(QStringLiteral("office-3d.png"));
    TCliResult result = RunCli({"picture", s_Export, "--room", "Office", "--3d", "--width", "400",
                                "--height", "300", "--output", room});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_TRUE(QJsonDocument::fromJson(result.Out.toUtf8()).object().value("3d").toBool());
    const QImage roomPicture(room);
    EXPECT_EQ(roomPicture.size(), QSize(400, 300));

    const QString jets = Output(QStringLiteral("office-3d-jets.png"));
    result = RunCli({"picture", s_Export, "--room", "Office", "--3d", "--simulation", "--season",
                     "summer", "--profile", "velocity", "--plane", "3", "--width", "400",
                     "--height", "300", "--output", jets});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    const QImage jetPicture(jets);
    EXPECT_EQ(jetPicture.size(), QSize(400, 300));
    // The jets cover far more of the picture than the devices alone: about nine times as
    // much with the four-way diffusers' throw of 1.4 m.
    EXPECT_GT(Bluish(roomPicture), 20);
    EXPECT_GT(BlueTinted(jetPicture), 8 * Bluish(roomPicture));
}

TEST_F(CliPicture, RefusesWhatItCannotDrawWithOneLine)
{
    const QString output = Output(QStringLiteral("refused.png"));
    const std::vector<std::pair<QStringList, QString>> cases{
        {{"--room", "Office", "--output", output}, "--view 0..5, --3d or --simulation"},
        {{"--room", "Office", "--3d", "--view", "0", "--output", output}, "takes no --view"},
        {{"--room", "Office", "--view", "2", "--simulation", "--output", output}, "either"},
        {{"--room", "Office", "--view", "6", "--output", output}, "--view"},
        {{"--room", "Office", "--view", "1.5", "--output", output}, "whole number"},
        {{"--room", "Office", "--simulation", "--season", "autumn", "--output", output},
         "--season"},
        {{"--room", "Office", "--simulation", "--plane", "2", "--output", output}, "--plane"},
        {{"--room", "Office", "--view", "0", "--width", "20", "--output", output}, "--width"},
        {{"--room", "Office", "--view", "0"}, "--output"},
        {{"--view", "0", "--output", output}, "--room"},
        {{"--room", "Cellar", "--view", "0", "--output", output}, "no room \"Cellar\""},
        // The kitchen's wall grilles blow along its depth only.
        {{"--room", "Kitchen", "--simulation", "--plane", "3", "--output", output},
         "no simulation in plane 3"},
        {{"--room", "Kitchen", "--3d", "--simulation", "--plane", "3", "--output", output},
         "simulation planes: 1"},
        {{"--room", "Office", "--draught", "--view", "0", "--output", output}, "--draught"},
        {{"--room", "Office", "--3d", "--simulation", "--draught", "--output", output},
         "--draught"},
        {{"--room", "Office", "--simulation", "--draught", "--profile", "temperature", "--output",
          output},
         "velocity profile"},
    };
    for (const auto& [arguments, message] : cases) {
        const TCliResult result = RunCli(QStringList{"picture", s_Export} + arguments);
        EXPECT_NE(result.ExitCode, 0) << arguments.join(' ').toStdString();
        const QString lastLine = result.Err.trimmed().split('\n').last();
        EXPECT_TRUE(lastLine.startsWith("ventorama-cli: ") && lastLine.contains(message))
            << result.Err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(output)) << "a refused picture leaves no file";
    const TCliResult missing = RunCli(
        {"picture", Output("none.exp"), "--room", "Office", "--view", "0", "--output", output});
    EXPECT_NE(missing.ExitCode, 0);
}

} // namespace
