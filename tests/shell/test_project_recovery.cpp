/*
 * Checks that a project changed but not saved to the service is offered back after the program
 * ends without closing it. SetUp opens the demo client's first project. Each test then renames the
 * office room and usually calls KeepRecovery. Restart builds the window again and signs in, and
 * the test compares the shown message with Question before clicking Yes or No. Room and the tests
 * read the window's current sim project, so they need a project to be open.
 */
#include "WindowFixture.h"

#include "demo/DemoProject.h"
#include "foundation/BaseMsg.h"
#include "model/Client.h"
#include "model/HandleProjects.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "room/Room.h"

#include <QDir>

namespace {

// A program that ends without closing its project stands for one that was killed: only a
// normal save or close takes the recovery marker away.
class TProjectRecoveryTest : public TWindowFixture
{
protected:
    // Opens the first project the demo client lists and keeps both pointers for the tests. The
    // ASSERT stops the test if the window did not take that project as open.
    void SetUp() override
    {
        StartWindow();
        SignIn();
        v_Client = TDemoProject::BuildDemoClient(*Window().GetCurrentUser());
        v_Project = v_Client->GetAvailableProjects(true).front().get();
        Window().ClientChosen(v_Client);
        Window().OpenProject(v_Project);
        ASSERT_EQ(Window().GetOpenProject(), v_Project);
    }

    // Searches for the room by exact name and returns nullptr when none matches. The tests rely on
    // that nullptr to show that a name is absent.
    Cls_Room* Room(const QString& Name) const
    {
        std::vector<Cls_Room*> rooms;
        v_Window->GetCurrentSimProject()->CollectRooms(rooms);
        for (Cls_Room* room : rooms)
            if (room->GetName() == Name)
                return room;
        return nullptr;
    }

    // Makes the one change the tests look for after a restart: the room "Office" becomes
    // "Recovered office".
    void RenameOffice()
    {
        Cls_Room* office = Room(QStringLiteral("Office"));
        ASSERT_NE(office, nullptr);
        office->SetName(QStringLiteral("Recovered office"));
        office->Update();
    }

    // The program ends as a killed one does, then starts again and signs in.
    void Restart()
    {
        RestartWindow();
        SignIn();
    }

    // The expected recovery prompt is message 705 with the project and client names. Comparing the
    // whole text checks both names at once.
    QString Question() const
    {
        return TBaseMsg::GetUnicodeString(705, {v_ProjectName, TDemoProject::ClientName});
    }

    Cls_Client* v_Client = nullptr;
    Cls_Project* v_Project = nullptr;
    const QString v_ProjectName = TDemoProject::ProjectName;
};

// Accepting the prompt reopens the project at the configuration step, under the demo client, with
// the renamed room present. The change is not yet saved.
TEST_F(TProjectRecoveryTest, UnsavedChangesComeBackAfterACrashWhenAccepted)
{
    RenameOffice();
    Window().KeepRecovery();
    Restart();
    EXPECT_EQ(Window().ShownMessage(), Question());
    Click("Yes");
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Config);
    ASSERT_NE(Window().GetOpenProject(), nullptr);
    EXPECT_EQ(Window().GetOpenProject()->GetName(), v_ProjectName);
    EXPECT_EQ(Window().GetCurrentClient()->GetName(), TDemoProject::ClientName);
    EXPECT_NE(Room(QStringLiteral("Recovered office")), nullptr);
    EXPECT_TRUE(Window().HasUnsavedProject()) << "the changes are still to be saved";

    // Still unsaved: a second crash keeps them too.
    Restart();
    EXPECT_EQ(Window().ShownMessage(), Question());
}

// Declining leaves no project open. The test reopens the project by hand and finds the name it had
// when last saved. After that, a further restart asks nothing.
TEST_F(TProjectRecoveryTest, DecliningDiscardsTheChangesAndAsksNoMore)
{
    RenameOffice();
    Window().KeepRecovery();
    Restart();
    ASSERT_EQ(Window().ShownMessage(), Question());
    Click("No");
    EXPECT_EQ(Window().GetOpenProject(), nullptr);
    Cls_Client* client = nullptr;
    // Keeps the last client the user lists, not the first.
    for (const auto& candidate : Window().GetCurrentUser()->GetAvailableClients(true))
        client = candidate.get();
    ASSERT_NE(client, nullptr);
    Window().ClientChosen(client);
    Window().OpenProject(client->GetAvailableProjects(true).front().get());
    EXPECT_NE(Room(QStringLiteral("Office")), nullptr) << "the project as last saved";
    EXPECT_EQ(Room(QStringLiteral("Recovered office")), nullptr);

    Restart();
    EXPECT_EQ(Window().ShownMessage(), "");
}

// Neither a save to the service nor a close without saving leaves a prompt behind. The second half
// starts from the project as saved, with "Recovered office" already in it.
TEST_F(TProjectRecoveryTest, AProjectSavedOrClosedNormallyOffersNothing)
{
    RenameOffice();
    Window().KeepRecovery();
    Window().SaveProject(false);
    Restart();
    EXPECT_EQ(Window().ShownMessage(), "") << "saved to the service";

    Window().ClientChosen(v_Client =
                              Window().GetCurrentUser()->GetAvailableClients(true).front().get());
    Window().OpenProject(v_Client->GetAvailableProjects(true).front().get());
    // Dereferences without a check because the save in the first half kept the renamed room.
    Room(QStringLiteral("Recovered office"))->SetName(QStringLiteral("Closed office"));
    Room(QStringLiteral("Closed office"))->Update();
    Window().KeepRecovery();
    Window().CloseOpenProject(false);
    Restart();
    EXPECT_EQ(Window().ShownMessage(), "") << "closed without saving";
}

// SaveProject(true) clears the unsaved flag, yet the prompt still comes back, with no KeepRecovery
// call. Accepting it brings back the renamed room.
TEST_F(TProjectRecoveryTest, SavedLocallyOnlyIsKeptForTheService)
{
    RenameOffice();
    Window().SaveProject(true);
    EXPECT_FALSE(Window().HasUnsavedProject());
    Restart();
    EXPECT_EQ(Window().ShownMessage(), Question()) << "the service never got those changes";
    Click("Yes");
    EXPECT_NE(Room(QStringLiteral("Recovered office")), nullptr);
}

} // namespace
