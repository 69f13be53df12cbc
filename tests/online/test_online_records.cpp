// Clients, projects, contents and the version record through the record service engine,
// against the real server.
#include "OnlineTestSupport.h"

#include "catalogue/VentoramaDB.h"
#include "model/Client.h"
#include "model/Content.h"
#include "model/ImageControl.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "model/Version.h"
#include "objectstore/MetaDBException.h"

#include <QDate>

namespace {

// The account is added before TOnlineFixture::SetUp and the sign-in happens after it, so v_User is
// signed in for every test.
class OnlineRecords : public TOnlineFixture
{
protected:
    void SetUp() override
    {
        v_Server.AddAccount(QStringLiteral("anna@example.com"), Password);
        TOnlineFixture::SetUp();
        v_User = SignIn(QStringLiteral("anna@example.com"), Password);
        ASSERT_NE(v_User, nullptr);
    }

    Cls_User* v_User = nullptr;
};

TEST_F(OnlineRecords, ClientsAndProjectsAreSavedAndReadBack)
{
    // The name holds &, <, > and quotes, which must come back unchanged.
    Cls_Client* client =
        Cls_Client::SaveClient(*v_User, nullptr, {}, QStringLiteral("Rue 1"),
                               QStringLiteral("+33 1"), QStringLiteral("R&D <Lab> \"Nord\""));
    ASSERT_GT(client->GetID(), 0);
    Cls_Project* project = Cls_Project::SaveProject(
        *client, nullptr, {}, QStringLiteral("Offices, 2nd floor"), QStringLiteral("Quai 3"),
        QStringLiteral("v2"), QStringLiteral("REF-7"), QStringLiteral("Tower"), QDate(2024, 3, 7));
    ASSERT_GT(project->GetID(), 0);

    // Reads back through the user's list rather than the pointers the saves returned.
    const std::vector<std::unique_ptr<Cls_Client>> clients = v_User->GetAllClient();
    ASSERT_EQ(clients.size(), 1u);
    EXPECT_EQ(clients[0]->GetName(), "R&D <Lab> \"Nord\"");
    EXPECT_EQ(clients[0]->GetAddress(), "Rue 1");
    const std::vector<std::unique_ptr<Cls_Project>> projects = clients[0]->GetAllProject();
    ASSERT_EQ(projects.size(), 1u);
    EXPECT_EQ(projects[0]->GetName(), "Tower");
    EXPECT_EQ(projects[0]->GetDescription(), "Offices, 2nd floor");
    // Doubles travel with 15 significant digits: well below a millisecond of a date.
    EXPECT_NEAR(projects[0]->Get(Cls_Project::Fld_LastChange),
                project->Get(Cls_Project::Fld_LastChange), 1e-9);

    // An update writes every field.
    Cls_Client::SaveClient(*v_User, client, {}, QStringLiteral("Rue 2"), {},
                           QStringLiteral("Renamed"));
    // Constructing by ID reads the record anew; the telephone left empty in the update must now be
    // empty, not "+33 1".
    const Cls_Client reread(client->GetID());
    EXPECT_EQ(reread.GetName(), "Renamed");
    EXPECT_EQ(reread.GetAddress(), "Rue 2");
    EXPECT_EQ(reread.GetTelephone(), "");
}

TEST_F(OnlineRecords, AProjectsContentIsStoredAndReopened)
{
    Cls_Client* client = Cls_Client::SaveClient(*v_User, nullptr, {}, {}, {}, QStringLiteral("C"));
    Cls_Project* project = Cls_Project::SaveProject(*client, nullptr, {}, {}, {}, {}, {},
                                                    QStringLiteral("Hall"), QDate(2024, 1, 2));
    // LoadProjectContent must return a root before any content is stored; saving must then give
    // the project a content reference with a positive ObjID.
    ASSERT_NE(project->LoadProjectContent(), nullptr);
    project->SaveProjectContent();
    ASSERT_GT(project->GetContentRef().ObjID, 0);

    // A second object read by ID checks the stored data, and a third reopens it into a tree whose
    // root carries the project's name.
    const Cls_Project stored(project->GetID());
    const std::unique_ptr<Cls_Content> content = stored.GetContent();
    ASSERT_NE(content, nullptr);
    ASSERT_TRUE(content->Get(Cls_Content::Fld_Data).has_value());
    EXPECT_GT(content->Get(Cls_Content::Fld_Data)->size(), 16);

    Cls_Project reopened(project->GetID());
    const std::unique_ptr<Cls_SimProject> root = reopened.LoadProjectContent();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->GetName(), "Hall");
}

TEST_F(OnlineRecords, DeletedRecordsAreGoneAndASecondDeleteFails)
{
    Cls_Client* client = Cls_Client::SaveClient(*v_User, nullptr, {}, {}, {}, QStringLiteral("X"));
    // The copy is deleted, so the original pointer still gives the ID afterwards; a second delete
    // must give 66, and a read of that ID must give 84.
    auto copy = client->CopyObject(false);
    copy->Delete();
    EXPECT_TRUE(v_User->GetAllClient().empty());
    try {
        copy->Delete();
        FAIL() << "a second delete must fail";
    } catch (const TMetaDBException& error) {
        EXPECT_EQ(error.GetMsgNr(), 66);
    }
    try {
        Cls_Client missing(client->GetID());
        FAIL() << "reading a deleted record must fail";
    } catch (const TMetaDBException& error) {
        EXPECT_EQ(error.GetMsgNr(), 84);
    }
}

TEST_F(OnlineRecords, TheVersionCheckReadsTheServersRecord)
{
    // The server's record matches 66, 11, 21 at first, so the check sets msgNr to 0; after
    // SetVersion raises the first number to 67 and the record is found again, the same check gives
    // 425.
    std::unique_ptr<Cls_Version> version = Cls_Version::Find(QStringLiteral("Ventorama 4D"));
    ASSERT_NE(version, nullptr);
    int msgNr = -1;
    version->CheckVersionDiff(QStringLiteral("Ventorama 4D"), 66, 11, 21, msgNr);
    EXPECT_EQ(msgNr, 0);

    v_Server.SetVersion(QStringLiteral("Ventorama 4D"), 67, 11, 21);
    version = Cls_Version::Find(QStringLiteral("Ventorama 4D"));
    ASSERT_NE(version, nullptr);
    version->CheckVersionDiff(QStringLiteral("Ventorama 4D"), 66, 11, 21, msgNr);
    EXPECT_EQ(msgNr, 425);
    EXPECT_EQ(version->GetFileNameVersion(), "_PV6.7_PDBV1.1_UDBV2.1");
}

} // namespace
