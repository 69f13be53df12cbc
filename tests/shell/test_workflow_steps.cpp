/*
 * Drives the main window through its workflow steps while signed in with the demo client and its
 * single project. TWorkflow starts the window and signs in during SetUp, and its helpers list the
 * enabled steps, find rooms of the open sim project and answer shown messages by button caption.
 * The tests follow how choosing a client, project, room, range or sub-category moves the selected
 * step, and how unsaved changes, saving, closing and screen errors are handled.
 * TUnreachableService points the record service at a local address before the window starts its
 * databases.
 */
#include "WindowFixture.h"

#include "catalogue/Product.h"
#include "demo/DemoProject.h"
#include "foundation/BaseMsg.h"
#include "foundation/SettingsManager.h"
#include "model/Client.h"
#include "model/HandleProjects.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "objectstore/MetaDBException.h"
#include "room/Room.h"
#include "room/SelSetting.h"

#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>

namespace {

using TStep = TFrm_Ventorama::TStep;

// Signed in with the demo client and its project.
class TWorkflow : public TWindowFixture
{
protected:
    // The demo client is built for the user just signed in, so SignIn must come first; v_Project
    // is a borrowed pointer to the one project that client holds.
    void SetUp() override
    {
        StartWindow();
        SignIn();
        v_Client = TDemoProject::BuildDemoClient(*Window().GetCurrentUser());
        ASSERT_NE(v_Client, nullptr);
        ASSERT_EQ(v_Client->GetProjectCount(), 1);
        v_Project = v_Client->GetAvailableProjects(true).front().get();
    }

    // ClientChosen must come before OpenProject, since the Project step is not enabled until a
    // client is chosen.
    void OpenDemoProject()
    {
        Window().ClientChosen(v_Client);
        Window().OpenProject(v_Project);
        ASSERT_EQ(Window().GetOpenProject(), v_Project);
    }

    // Rooms are collected again on each call from the current sim project, so a renamed room is
    // found under its new name; a project must be open.
    std::vector<Cls_Room*> Rooms() const
    {
        std::vector<Cls_Room*> rooms;
        Window().GetCurrentSimProject()->CollectRooms(rooms);
        return rooms;
    }

    Cls_Room* Room(const QString& Name) const
    {
        for (Cls_Room* room : Rooms())
            if (room->GetName() == Name)
                return room;
        return nullptr;
    }

    TFrm_Ventorama& Window() const { return *v_Window; }

    QStringList EnabledSteps() const
    {
        QStringList enabled;
        // Relies on each step's value being its row in the command list, so the captions come back
        // in step order from Connect onward.
        for (int step = TFrm_Ventorama::Item_Login; step <= TFrm_Ventorama::Item_Reporting; ++step)
            if (Window().IsStepEnabled(static_cast<TStep>(step)))
                enabled << Window().Commands()->item(step)->text();
        return enabled;
    }

    // A message must be showing, and clicking one of its buttons by caption must clear it.
    void Answer(const QString& Button)
    {
        ASSERT_FALSE(Window().ShownMessage().isEmpty());
        Click(Button);
        EXPECT_TRUE(Window().ShownMessage().isEmpty());
    }

    Cls_Client* v_Client = nullptr;
    Cls_Project* v_Project = nullptr;
};

TEST_F(TWorkflow, EachStepIsEnabledWhenItsWorkCanBeDone)
{
    // Before a client is chosen only Connect and Manage are enabled, and asking for Configuration
    // leaves Manage selected.
    EXPECT_EQ(EnabledSteps(), QStringList({"Connect", "Manage"}));
    Window().OpenStep(TFrm_Ventorama::Item_Config);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Manage)
        << "Configuration before a project is open does nothing";

    Window().ClientChosen(v_Client);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Project);
    EXPECT_EQ(EnabledSteps(), QStringList({"Connect", "Manage", "Project"}));

    Window().OpenProject(v_Project);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Config);
    EXPECT_TRUE(v_Project->GetIsOpen());
    ASSERT_NE(Window().GetCurrentSimProject(), nullptr);
    EXPECT_EQ(EnabledSteps(), QStringList({"Connect", "Manage", "Project", "Configuration"}));

    Cls_Room* office = Room(QStringLiteral("Office"));
    ASSERT_NE(office, nullptr);
    Window().RoomChosen(office);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Simulation)
        << "a placed room goes straight to its simulation";
    // A room ready for simulation enables eight steps, and its supply product becomes both the
    // current range and the current sub-category.
    EXPECT_EQ(EnabledSteps().size(), 8);
    EXPECT_EQ(Window().GetCurrentRange(), office->FindProduct(GrillKindSupply));
    EXPECT_EQ(Window().GetCurrentSubCat(), Window().GetCurrentRange());

    // RoomChanged leaves Product as the last enabled step.
    Window().RoomChanged();
    EXPECT_EQ(EnabledSteps(),
              QStringList({"Connect", "Manage", "Project", "Configuration", "Product"}));

    // Without its supply selection the room is no longer ready, so choosing it again lands on the
    // product step at the first product screen.
    office->RemoveSelSettings(GrillKindSupply);
    Window().RoomChosen(office);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Product)
        << "a room without its supply product goes to the product step";
    EXPECT_EQ(Window().CurrentScreen()->objectName(), QStringLiteral("FProduct"));
    EXPECT_EQ(Window().GetShowProduct(), 1) << "set up once; showing it again keeps the choices";
    EXPECT_FALSE(Window().IsStepEnabled(TFrm_Ventorama::Item_Positioning));

    Window().RoomChosen(nullptr);
    EXPECT_FALSE(Window().IsStepEnabled(TFrm_Ventorama::Item_Product));

    // Clearing the client list drops back to Manage with the two starting steps.
    Window().ClientListChanged(nullptr);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Manage);
    EXPECT_EQ(EnabledSteps(), QStringList({"Connect", "Manage"}));
}

TEST_F(TWorkflow, ChoosingAnotherRangeClearsTheRoomsDevicesOfItsKind)
{
    OpenDemoProject();
    Cls_Room* office = Room(QStringLiteral("Office"));
    Window().RoomChosen(office);
    const Cls_Product* supply = office->FindProduct(GrillKindSupply);
    ASSERT_TRUE(office->ReadyForSimulation());

    // GetShowProduct gives the product screen level: choosing the current range again goes to
    // sizing (3), and each RangeChosen(nullptr) steps back one level, 3 to 2 to 1.
    Window().RangeChosen(supply);
    EXPECT_EQ(Window().GetShowProduct(), 3);
    EXPECT_TRUE(office->ReadyForSimulation()) << "the same range keeps the devices";

    Window().RangeChosen(nullptr);
    EXPECT_EQ(Window().GetShowProduct(), 2) << "back from the sizing of a range: the range list";
    Window().RangeChosen(nullptr);
    EXPECT_EQ(Window().GetShowProduct(), 1);

    // A range taken from another room, with a different ID, counts as another range and empties
    // the office's supply devices.
    const Cls_Product* other = Room(QStringLiteral("Meeting room"))->FindProduct(GrillKindSupply);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->GetID(), supply->GetID());
    Window().RangeChosen(other);
    EXPECT_EQ(Window().GetCurrentRange(), other);
    EXPECT_FALSE(office->ReadyForSimulation()) << "another range clears the supply devices";

    Window().SubCategoryChosen(supply);
    EXPECT_EQ(Window().GetShowProduct(), 2);
    EXPECT_EQ(Window().GetCurrentRange(), other) << "the current sub-category keeps the range";
    Window().SubCategoryChosen(other);
    EXPECT_EQ(Window().GetCurrentSubCat(), other);
    EXPECT_EQ(Window().GetCurrentRange(), other);
}

TEST_F(TWorkflow, DisconnectingWithAnOpenProjectAsksToSaveIt)
{
    OpenDemoProject();
    // Renaming and updating a room makes the open project unsaved, which is why Disconnect asks
    // with message 505.
    Room(QStringLiteral("Office"))->SetName(QStringLiteral("Corner office"));
    Room(QStringLiteral("Corner office"))->Update();
    Window().OpenStep(TFrm_Ventorama::Item_Login);
    Click("Disconnect");
    EXPECT_EQ(Window().ShownMessage(), TBaseMsg::GetUnicodeString(505));
    // The command list stays disabled until the message is answered; Yes saves the project to the
    // service and then signs out.
    EXPECT_FALSE(Window().Commands()->isEnabled()) << "the commands wait for the answer";
    Answer("Yes");
    EXPECT_TRUE(Window().Commands()->isEnabled());
    EXPECT_EQ(Window().GetOpenProject(), nullptr);
    EXPECT_EQ(Window().GetCurrentUser(), nullptr);
    EXPECT_EQ(EnabledSteps(), QStringList({"Connect"}));

    // Saved on the service: it comes back after signing in again.
    SignIn();
    // After signing in again the client is looked up by the demo name instead of reusing pointers
    // from before sign-out.
    Cls_Client* client = nullptr;
    for (const auto& candidate : Window().GetCurrentUser()->GetAvailableClients(true))
        if (candidate->GetName() == TDemoProject::ClientName)
            client = candidate.get();
    ASSERT_NE(client, nullptr);
    Window().ClientChosen(client);
    Window().OpenProject(client->GetAvailableProjects(true).front().get());
    EXPECT_NE(Room(QStringLiteral("Corner office")), nullptr);
}

TEST_F(TWorkflow, OpeningASecondProjectOverUnsavedChangesAsksAndNoDiscardsThem)
{
    // The copy is made before opening, so the same client has two projects to switch between.
    Cls_Project* second = v_Client->CopyProject(*v_Project);
    ASSERT_NE(second, nullptr);
    OpenDemoProject();
    Cls_Room* office = Room(QStringLiteral("Office"));
    office->SetName(QStringLiteral("Renamed"));
    office->Update();
    ASSERT_TRUE(Window().HasUnsavedProject());

    Window().OpenProject(second);
    EXPECT_EQ(Window().ShownMessage(), TBaseMsg::GetUnicodeString(505));
    EXPECT_EQ(Window().GetOpenProject(), v_Project) << "nothing changes before the answer";
    // No discards the rename and opens the copy at the Configuration step.
    Answer("No");
    EXPECT_EQ(Window().GetOpenProject(), second);
    EXPECT_FALSE(v_Project->GetIsOpen());
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Config);

    // The copy's tree took the copy's name on opening: that too is a change to save.
    Window().OpenProject(v_Project);
    Answer("No");
    EXPECT_NE(Room(QStringLiteral("Office")), nullptr) << "the change was discarded";
    EXPECT_EQ(Room(QStringLiteral("Renamed")), nullptr);
}

TEST_F(TWorkflow, SavingLocallyKeepsTheWorkingCopyAndSavingStoresTheProject)
{
    OpenDemoProject();
    Cls_Room* office = Room(QStringLiteral("Office"));
    office->SetName(QStringLiteral("Saved office"));
    office->Update();

    // SaveProject(true) shows message 488 and clears the change flag; SaveProject(false) shows
    // 491, and closing and reopening still finds the new name.
    Window().SaveProject(true);
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(488));
    EXPECT_FALSE(THandleProjects::SimProjectChanged());

    Window().SaveProject(false);
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(491));
    Window().CloseOpenProject(false);
    EXPECT_EQ(Window().GetOpenProject(), nullptr);
    Window().OpenProject(v_Project);
    EXPECT_NE(Room(QStringLiteral("Saved office")), nullptr);
}

TEST_F(TWorkflow, ClosingWhileSignedInIsRefusedWithMessage56)
{
    // A signed-in window refuses to close and shows message 56; once signed out, close succeeds.
    EXPECT_FALSE(Window().close());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(56));
    SignOut();
    EXPECT_TRUE(Window().close());
}

TEST_F(TWorkflow, AnErrorFromAScreenIsShownAndTheWorkGoesOn)
{
    OpenDemoProject();
    ASSERT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Config);
    // The exception is thrown from a zero-delay timer on the current screen, so it arises during
    // event handling rather than from a direct call; ServeUntil waits until it is shown as a
    // message.
    QTimer::singleShot(0, Window().CurrentScreen(),
                       [] { throw TMetaDBException(65, {QStringLiteral("x.bfs")}); });
    ASSERT_TRUE(ServeUntil([&] { return !Window().ShownMessage().isEmpty(); }));
    EXPECT_EQ(Window().ShownMessage(), TBaseMsg::GetUnicodeString(65, {"x.bfs"}));
    // Manage is opened while the message shows; after OK it is the selected step and the project
    // stays open.
    Window().OpenStep(TFrm_Ventorama::Item_Manage);
    Answer("OK");
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Manage)
        << "back to the last step that opened";
    EXPECT_EQ(Window().GetOpenProject(), v_Project) << "nothing open is lost";
    EXPECT_TRUE(v_Project->GetIsOpen());
}

// The service cannot be reached at start-up: the Connect step shows why and tries again.
class TUnreachableService : public TWindowFixture
{
protected:
    void SetUp() override
    {
        TSettingsManager::SetKey(QStringLiteral("Services"), QStringLiteral("RecordService"),
                                 QStringLiteral("http://127.0.0.1:9"));
        QFile key(v_Data.filePath(QStringLiteral("api-key")));
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        // A 64-byte key file is written and its path stored under ApiKeyFile, next to a
        // ConnectTimeout of 2.
        key.write(QByteArray(64, 'a'));
        key.close();
        TSettingsManager::SetKey(QStringLiteral("Services"), QStringLiteral("ApiKeyFile"),
                                 key.fileName());
        TSettingsManager::SetIntKey(QStringLiteral("Services"), QStringLiteral("ConnectTimeout"),
                                    2);
    }
};

TEST_F(TUnreachableService, TheVersionCheckFailingLeavesConnectWithTheMessage)
{
    v_Window->resize(1024, 800);
    v_Window->show();
    // With the service unreachable, StartDatabases leaves no online start and shows a message
    // naming ActiveUser on the Connect step.
    v_Window->StartDatabases();
    EXPECT_EQ(v_Window->GetOnlineStart(), nullptr);
    const QString message = v_Window->ShownMessage();
    EXPECT_TRUE(message.contains(QStringLiteral("ActiveUser"))) << message.toStdString();
    EXPECT_EQ(v_Window->SelectedStep(), TFrm_Ventorama::Item_Login);
    Click("OK");
    EXPECT_EQ(v_Window->CurrentScreen()->objectName(), "FLogin");

    // Typing credentials tries the service again and shows the same message; since nobody signed
    // in, close is allowed.
    TypeCredentials(DefaultEmail, DefaultPassword);
    EXPECT_EQ(v_Window->ShownMessage(), message) << "Connect tries the service again";
    Click("OK");
    EXPECT_TRUE(v_Window->close()) << "nobody signed in: the window may close";
}

} // namespace
