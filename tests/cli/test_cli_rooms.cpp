#include "CliDemoExport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class CliRooms : public TCliDemoExport
{
};

// The demo project as a newcomer sees it: every storey's rooms with the planes to ask for.
TEST_F(CliRooms, ListsTheDemoProjectWithEachRoomsPlanes)
{
    const TCliResult result = RunCli({"rooms", s_Export});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Out, "client Nordic Offices Ltd\n"
                          "  project Fjord Campus\n"
                          "    building Head office\n"
                          "      storey First floor\n"
                          "        room Conference room  planes: front (3)\n"
                          "        room Corridor  planes: front (3)\n"
                          "        room Open space  planes: front (3), left (1)\n"
                          "      storey Ground floor\n"
                          "        room Kitchen  planes: left (1)\n"
                          "        room Meeting room  planes: left (1)\n"
                          "        room Office  planes: front (3), left (1)\n"
                          "    building Workshop\n"
                          "      storey Production floor\n"
                          "        room Hall  planes: front (3)\n"
                          "      storey Training level\n"
                          "        room Classroom  planes: left (1)\n");
}

TEST_F(CliRooms, TheJsonListingHoldsTheSameTree)
{
    const TCliResult result = RunCli({"rooms", s_Export, "--json"});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    const QJsonArray clients =
        QJsonDocument::fromJson(result.Out.toUtf8()).object().value("clients").toArray();
    ASSERT_EQ(clients.size(), 1);
    EXPECT_EQ(clients[0]["name"].toString(), "Nordic Offices Ltd");
    const QJsonArray projects = clients[0]["projects"].toArray();
    ASSERT_EQ(projects.size(), 1);
    EXPECT_EQ(projects[0]["name"].toString(), "Fjord Campus");
    const QJsonObject office = projects[0]["buildings"][0]["storeys"][1]["rooms"][2].toObject();
    EXPECT_EQ(office["name"].toString(), "Office");
    const QJsonArray planes = office["planes"].toArray();
    ASSERT_EQ(planes.size(), 2);
    EXPECT_EQ(planes[0]["plane"].toInt(), 3);
    EXPECT_EQ(planes[0]["name"].toString(), "front");
    EXPECT_EQ(planes[1]["plane"].toInt(), 1);
    EXPECT_EQ(planes[1]["name"].toString(), "left");
}

} // namespace
