// The workflow's steps: what each command opens and what each screen's report changes.
#include "shell/MainUI.h"

#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "foundation/BaseMsg.h"
#include "model/AppMeta.h"
#include "model/Client.h"
#include "model/DelphiDateTime.h"
#include "model/HandleProjects.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "online/OnlineCatalogue.h"
#include "room/Room.h"
#include "screens/config/Config.h"
#include "screens/login/Intro.h"
#include "screens/manage/ClientOverview.h"
#include "screens/manage/EditProject.h"
#include "screens/manage/ProjectOverview.h"
#include "screens/positioning/Positioning.h"
#include "screens/product/DimProduct.h"
#include "screens/product/Product.h"
#include "screens/product/RangeList.h"
#include "screens/reporting/Reporting.h"
#include "screens/settings/Colors.h"
#include "screens/settings/Preferences.h"
#include "screens/settings/Units.h"
#include "screens/simulation/Simulation.h"
#include "shell/OnlineStart.h"
#include "widgets/ShortMessage.h"

#include <QApplication>
#include <QLabel>

namespace {

constexpr int AirDisplacementCategory = 13;

} // namespace

void TFrm_Ventorama::ShowStepScreen(TStep Step)
{
    switch (Step) {
    case Item_Login: {
        TFrm_Intro* intro = Intro();
        ShowScreen(intro);
        if (v_OnlineStart) {
            const TOnlineStart::TVersionCheck check = v_OnlineStart->CheckVersion();
            intro->SetupLogin(check.MsgNr, check.Params);
        }
        return;
    }
    case Item_Manage:
        ShowScreen(ClientOverview());
        ClientOverview()->SetUser(v_CurrentUser, v_CurrentClient);
        return;
    case Item_Project:
        ShowProjectStep();
        return;
    case Item_Config:
        ShowScreen(Config());
        Config()->SetClientAndProject(v_CurrentClient, v_OpenLocalProject);
        if (v_CurrentSimProject)
            Config()->DisplayTree(*v_CurrentSimProject);
        return;
    case Item_Product:
        ShowProductStep();
        return;
    case Item_Positioning: {
        const auto [floor, building] = CurrentRoomParents();
        ShowScreen(Positioning());
        Positioning()->SetRoomFloorBuilding(v_CurrentSimRoom, floor, building);
        return;
    }
    case Item_Simulation: {
        const auto [floor, building] = CurrentRoomParents();
        ShowScreen(Simulation());
        Simulation()->SetRoomFloorBuilding(v_CurrentSimRoom, floor, building);
        return;
    }
    case Item_Reporting:
        ShowScreen(Reporting());
        Reporting()->SetClientAndProject(v_CurrentUser, v_CurrentClient, v_CurrentSimRoom,
                                         v_CurrentSimProject.get(), v_OpenLocalProject);
        return;
    case Item_Units:
        ShowScreen(Units());
        return;
    case Item_Preferences:
        ShowScreen(Preferences());
        return;
    case Item_Colors:
        ShowScreen(Colors());
        return;
    case StepCount:
        return;
    }
}

std::pair<QString, QString> TFrm_Ventorama::CurrentRoomParents() const
{
    return v_FrmConfig ? v_FrmConfig->GetRoomParents(v_CurrentSimRoom)
                       : std::pair<QString, QString>();
}

void TFrm_Ventorama::ShowProjectStep()
{
    if (!v_FrmEditProject || (!v_ShowProjectEdit && v_CurrentClient)) {
        ShowScreen(ProjectOverview());
        ProjectOverview()->SetClient(v_CurrentClient, v_CurrentProject);
        return;
    }
    v_ShowProjectEdit = false;
    const auto edit = [this] {
        ShowScreen(EditProjectScreen());
        EditProjectScreen()->DisplayProjectData(*v_CurrentUser, v_CurrentClient, v_CurrentProject);
    };
    if (!HasUnsavedProject() || (v_CurrentProject && v_CurrentProject == v_OpenLocalProject)) {
        edit();
        return;
    }
    EnableCommands(false);
    AskQuestion(505, {}, [this, edit](bool Save) {
        EnableCommands(true);
        Guarded([&] {
            CloseOpenProject(Save);
            edit();
        });
    });
}

void TFrm_Ventorama::ShowProductStep()
{
    const auto [floor, building] = CurrentRoomParents();
    if (v_ShowProduct == 2 && v_CurrentSubCat) {
        ShowScreen(RangeList());
        RangeList()->SetRoomFloorBuilding(v_CurrentSimRoom, floor, building);
        RangeList()->ShowRanges(*v_CurrentSubCat);
        return;
    }
    if (v_ShowProduct == 3 && v_CurrentRange && v_CurrentSimRoom) {
        ShowScreen(DimProduct());
        DimProduct()->SetRoomFloorBuilding(v_CurrentSimRoom, floor, building);
        DimProduct()->SetRange(v_CurrentRange);
        return;
    }
    // Made anew: set up as for a new room.
    const bool setUp = v_ShowProduct == 0 || !v_FrmProduct;
    ShowScreen(Product());
    Product()->SetRoomFloorBuilding(v_CurrentSimRoom, floor, building);
    if (setUp)
        Product()->SetupProductSelection();
    v_ShowProduct = 1;
}

void TFrm_Ventorama::SignedIn(const QString& EMail)
{
    // Products are prepared for the user's type from the whole catalogue: wait for it.
    if (!TOnlineCatalogue::IsCatalogueLoaded()) {
        if (v_WaitingSignIn.isEmpty())
            QApplication::setOverrideCursor(Qt::WaitCursor);
        v_WaitingSignIn = EMail;
        return;
    }
    Guarded([&] { FinishSignIn(EMail); });
}

void TFrm_Ventorama::FinishSignIn(const QString& EMail)
{
    if (!v_WaitingSignIn.isEmpty()) {
        v_WaitingSignIn.clear();
        QApplication::restoreOverrideCursor();
    }
    Cls_User* user = Cls_User::GetUser(EMail);
    if (!user) {
        Intro()->SignOut();
        Frm_ShortError->ShowErrorMessage(431);
        return;
    }
    if (v_FrmClientOverview)
        v_FrmClientOverview->ClearUserData();
    v_CurrentUser = user;
    TVentoramaDB::SetupUserProducts(user->GetUserType());
    Lbl_Connection->setText(user->GetDisplayName());
    user->LoadClients();
    EnableStep(Item_Manage, true);
    OpenStep(Item_Manage);
    OfferRecovery();
}

void TFrm_Ventorama::CatalogueLoaded()
{
    if (!v_WaitingSignIn.isEmpty()) {
        const QString email = v_WaitingSignIn;
        Guarded([&] { FinishSignIn(email); });
    }
}

void TFrm_Ventorama::CatalogueFailed(const QString& Message)
{
    if (!v_WaitingSignIn.isEmpty()) {
        v_WaitingSignIn.clear();
        QApplication::restoreOverrideCursor();
        Intro()->SignOut();
    }
    // After the sign-out, which empties the strip.
    Frm_ShortError->ShowText(Message);
    Frm_ShortError->show();
}

void TFrm_Ventorama::AfterSignOut()
{
    Frm_ShortError->ShowErrorMessage(0);
    v_ShowProduct = 0;
    v_ShowRange = false;
    v_ShowProjectEdit = false;
    v_CurrentUser = nullptr;
    v_CurrentClient = nullptr;
    v_CurrentProject = nullptr;
    v_OpenLocalProject = nullptr;
    v_CurrentSimRoom = nullptr;
    ScreensForgetProject();
    v_CurrentSimProject.reset();
    v_CurrentSubCat = nullptr;
    v_CurrentRange = nullptr;
    Lbl_Connection->setText(TBaseMsg::GetUnicodeString(123));
    DisableAfter(Item_Login);
}

void TFrm_Ventorama::ClientChosen(Cls_Client* Client)
{
    if (Client != v_CurrentClient)
        DisableAfter(Item_Manage);
    v_CurrentClient = Client;
    EnableStep(Item_Project, true);
    v_ShowProjectEdit = false;
    OpenStep(Item_Project);
}

void TFrm_Ventorama::OpenClientProject(Cls_Client* Client, Cls_Project* Project)
{
    if (Client != v_CurrentClient)
        DisableAfter(Item_Manage);
    v_CurrentClient = Client;
    EnableStep(Item_Project, true);
    OpenProject(Project);
}

void TFrm_Ventorama::ClientListChanged(Cls_Client* Client)
{
    DisableAfter(Item_Manage);
    EnableStep(Item_Manage, true);
    if (Client) {
        v_CurrentClient = Client;
        v_CurrentProject = nullptr;
        EnableStep(Item_Project, true);
        SelectStep(Item_Project);
    } else {
        v_CurrentClient = nullptr;
        v_CurrentProject = nullptr;
        SelectStep(Item_Manage);
    }
}

void TFrm_Ventorama::NewProject()
{
    v_CurrentProject = nullptr;
    DisableAfter(Item_Project);
    EnableStep(Item_Project, true);
    EditProjectScreen();
    v_ShowProjectEdit = true;
    OpenStep(Item_Project);
}

void TFrm_Ventorama::OpenProject(Cls_Project* Project)
{
    LoadOpenProject(Project, true);
}

void TFrm_Ventorama::EditProject(Cls_Project* Project)
{
    LoadOpenProject(Project, false);
}

void TFrm_Ventorama::LoadOpenProject(Cls_Project* Project, bool LoadContent)
{
    if (Project != v_CurrentProject)
        DisableAfter(Item_Project);
    v_CurrentProject = Project;
    const auto proceed = [this, Project, LoadContent](bool Save) {
        EnableCommands(true);
        Guarded([&] {
            CloseOpenProject(Save);
            if (LoadContent) {
                ShowOpenedProject(Project, Project->LoadProjectContent());
                return;
            }
            Project->SetIsOpen(true);
            EnableStep(Item_Project, true);
            EditProjectScreen();
            v_ShowProjectEdit = true;
            OpenStep(Item_Project);
        });
    };
    if (!HasUnsavedProject()) {
        proceed(false);
        return;
    }
    EnableCommands(false);
    AskQuestion(505, {}, proceed);
}

void TFrm_Ventorama::ShowOpenedProject(Cls_Project* Project, std::unique_ptr<Cls_SimProject> Tree)
{
    ScreensForgetProject();
    v_CurrentSimProject = std::move(Tree);
    v_OpenLocalProject = Project;
    Project->SetIsOpen(true);
    EnableStep(Item_Config, true);
    OpenStep(Item_Config);
}

void TFrm_Ventorama::KeepRecovery()
{
    if (!v_OpenLocalProject || !v_CurrentClient || !v_CurrentUser ||
        !(HasUnsavedProject() || v_SavedLocallyOnly))
        return;
    try {
        v_Recovery.Keep({v_CurrentUser->GetEmail(), v_CurrentClient->GetID(),
                         v_OpenLocalProject->GetID(), v_CurrentClient->GetName(),
                         v_OpenLocalProject->GetName()});
    } catch (const std::exception& error) {
        // Said once in the strip; the work itself goes on.
        if (Frm_ShortError->text() != QString::fromUtf8(error.what())) {
            Frm_ShortError->ShowText(QString::fromUtf8(error.what()));
            Frm_ShortError->show();
        }
    }
}

void TFrm_Ventorama::OfferRecovery()
{
    const std::optional<TProjectRecovery::TMarker> marker = TProjectRecovery::Find();
    if (!marker || !v_CurrentUser ||
        marker->Email.compare(v_CurrentUser->GetEmail(), Qt::CaseInsensitive) != 0)
        return;
    EnableCommands(false);
    AskQuestion(705, {marker->ProjectName, marker->ClientName},
                [this, found = *marker](bool Reopen) {
                    EnableCommands(true);
                    if (!Reopen) {
                        v_Recovery.Clear();
                        return;
                    }
                    Guarded([&] { Recover(found); });
                });
}

void TFrm_Ventorama::Recover(const TProjectRecovery::TMarker& Marker)
{
    // Found first: showing the client sorts the lists these come from.
    Cls_Client* client = nullptr;
    Cls_Project* project = nullptr;
    for (const auto& candidate : v_CurrentUser->GetAvailableClients(true))
        if (candidate->GetID() == Marker.ClientId)
            client = candidate.get();
    if (client)
        for (const auto& candidate : client->GetAvailableProjects(true))
            if (candidate->GetID() == Marker.ProjectId)
                project = candidate.get();
    if (!project)
        return;
    ClientChosen(client);
    v_CurrentProject = project;
    THandleProjects::OpenSimProject(TProjectRecovery::Content());
    // The recovered changes are not on the record service yet.
    TAppMetaData::GetAppDatabase(TAppMetaData::SimulationProject).SetHasChanged(true);
    ShowOpenedProject(project, Cls_SimProject::GetSimProject(project->GetName()));
}

void TFrm_Ventorama::ProjectSaved(Cls_Client* Client, Cls_Project* Project)
{
    if (Client) {
        v_CurrentClient = Client;
        OpenProject(Project);
    } else if (v_CurrentClient && v_CurrentProject) {
        OpenProject(v_CurrentProject);
    } else if (v_CurrentClient) {
        v_ShowProjectEdit = false;
        OpenStep(Item_Project);
    } else {
        OpenStep(Item_Manage);
    }
}

void TFrm_Ventorama::CloseOpenProject(bool Save)
{
    if (!v_OpenLocalProject)
        return;
    if (Save)
        StoreOpenProject();
    v_OpenLocalProject->SetIsOpen(false);
    v_OpenLocalProject = nullptr;
    v_Recovery.Clear();
    v_SavedLocallyOnly = false;
    v_CurrentSimRoom = nullptr;
    ScreensForgetProject();
    v_CurrentSimProject.reset();
    TAppMetaData::GetAppDatabase(TAppMetaData::SimulationProject).SetHasChanged(false);
}

void TFrm_Ventorama::StoreOpenProject()
{
    v_OpenLocalProject->SaveProjectContent();
    v_OpenLocalProject->SetLastChange(TDelphiDateTime::Now());
    v_OpenLocalProject->Update();
}

bool TFrm_Ventorama::HasUnsavedProject() const
{
    return v_OpenLocalProject && THandleProjects::SimProjectChanged();
}

void TFrm_Ventorama::SaveProject(bool Locally)
{
    if (!v_OpenLocalProject)
        return;
    if (Locally) {
        THandleProjects::SaveSimProject(false);
        v_SavedLocallyOnly = true;
        KeepRecovery();
        Frm_ShortError->ShowErrorMessage(488);
        return;
    }
    StoreOpenProject();
    v_Recovery.Clear();
    v_SavedLocallyOnly = false;
    Frm_ShortError->ShowErrorMessage(491);
}

void TFrm_Ventorama::RoomChosen(Cls_Room* Room)
{
    v_CurrentSimRoom = Room;
    if (!Room) {
        DisableAfter(Item_Config);
        return;
    }
    const QString previousSize = v_CurrentRange ? v_CurrentRange->GetSize() : QString();
    v_CurrentRange = Room->FindProduct(GrillKindSupply);
    if (!v_CurrentSubCat)
        v_CurrentSubCat = v_CurrentRange;
    v_ShowProduct = 0;
    EnableStep(Item_Product, true);
    if (!Room->ReadyForPositioning()) {
        DisableAfter(Item_Product);
        OpenStep(Item_Product);
        return;
    }
    if (Room->MountingIsSet() && Room->RoomIsEmpty()) {
        Room->ApplyLayout(GrillKindSupply);
        if (Room->GetSupplyAndExhaust())
            Room->ApplyLayout(GrillKindExhaust);
    }
    EnableStep(Item_Positioning, true);
    if (v_CurrentRange && v_CurrentRange->GetCategory() == AirDisplacementCategory &&
        v_CurrentRange->GetSize() != previousSize)
        Room->CorrectAirdisplacement(*v_CurrentRange);
    if (Room->CheckDevicePositions() == 0 && Room->ReadyForSimulation()) {
        EnableStep(Item_Simulation, true);
        EnableStep(Item_Reporting, true);
        OpenStep(Item_Simulation);
    } else {
        DisableAfter(Item_Positioning);
        OpenStep(Item_Positioning);
    }
}

void TFrm_Ventorama::RoomChanged()
{
    DisableAfter(Item_Product);
}

void TFrm_Ventorama::UnitChanged()
{
    // The product screens show the units anew each time they are opened.
    if (v_FrmConfig)
        v_FrmConfig->UnitChanged();
}

void TFrm_Ventorama::ScreensForgetProject()
{
    if (v_FrmConfig)
        v_FrmConfig->ProjectClosed();
    if (v_FrmProduct)
        v_FrmProduct->SetRoomFloorBuilding(nullptr, {}, {});
    if (v_FrmRangeList)
        v_FrmRangeList->SetRoomFloorBuilding(nullptr, {}, {});
    if (v_FrmDimProduct)
        v_FrmDimProduct->SetRoomFloorBuilding(nullptr, {}, {});
    if (v_FrmPositioning)
        v_FrmPositioning->SetRoomFloorBuilding(nullptr, {}, {});
    if (v_FrmSimulation)
        v_FrmSimulation->SetRoomFloorBuilding(nullptr, {}, {});
}

void TFrm_Ventorama::ToPositioning()
{
    if (!v_CurrentSimRoom || !v_CurrentSimRoom->ReadyForPositioning()) {
        // An exhaust range is still missing: the guided screen says so.
        v_ShowProduct = 0;
        OpenStep(Item_Product);
        return;
    }
    if (v_CurrentSimRoom->MountingIsSet() && v_CurrentSimRoom->RoomIsEmpty()) {
        v_CurrentSimRoom->ApplyLayout(GrillKindSupply);
        if (v_CurrentSimRoom->GetSupplyAndExhaust())
            v_CurrentSimRoom->ApplyLayout(GrillKindExhaust);
    }
    EnableStep(Item_Positioning, true);
    OpenStep(Item_Positioning);
}

void TFrm_Ventorama::SubCategoryChosen(const Cls_Product* Product)
{
    v_ShowProduct = 2;
    if (Product != v_CurrentSubCat) {
        v_CurrentSubCat = Product;
        v_CurrentRange = Product;
    }
    OpenStep(Item_Product);
}

void TFrm_Ventorama::RangeChosen(const Cls_Product* Product)
{
    if (Product) {
        // Only another range makes the placed devices wrong; going back and forth to the
        // same range (whose current range was dropped on the way back) keeps them.
        const Cls_Product* placed =
            v_CurrentSimRoom ? v_CurrentSimRoom->FindProduct(Product->GetGrillKind()) : nullptr;
        if (placed && placed->GetRange().compare(Product->GetRange(), Qt::CaseInsensitive) != 0)
            v_CurrentSimRoom->ClearRoom(Product->GetGrillKind());
        v_ShowRange = true;
        v_ShowProduct = 3;
    } else {
        v_ShowProduct = v_ShowRange ? 2 : 1;
        v_ShowRange = false;
    }
    v_CurrentRange = Product;
    OpenStep(Item_Product);
}

void TFrm_Ventorama::ToSizing()
{
    v_ShowProduct = 3;
    OpenStep(Item_Product);
}
