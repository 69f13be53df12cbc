#pragma once

#include "shell/ProjectRecovery.h"
#include "shell/SelfUpdate.h"
#include "widgets/ScreenServices.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QTimer;
class Cls_Client;
class Cls_Product;
class Cls_Project;
class Cls_Room;
class Cls_SimProject;
class Cls_User;
class TFrm_ClientOverview;
class TFrm_Colors;
class TFrm_Config;
class TFrm_DimProduct;
class TFrm_EditProject;
class TFrm_Intro;
class TFrm_Msgs;
class TFrm_Positioning;
class TFrm_Simulation;
class TFrm_Preferences;
class TFrm_Product;
class TFrm_ProjectOverview;
class TFrm_RangeList;
class TFrm_Reporting;
class TFrm_Units;
class TFrm_ShortMessage;
class TFrm_WebPage;
class TMessageOverlay;
class TOnlineStart;
class TScreen;

// The program's one window: the command list of the workflow steps, the work area in
// which the step screens are placed, the two message strips and the message panel. It
// owns the program's state from sign-in to the open project, and the screens, each made
// on first use. The screens get their services from it (TScreenServices) and tell it of
// their steps with their signals, which end in the step slots below.
//
// Ownership: owns the databases (TOnlineStart) and the open project's tree; the user,
// client, project, room and products it points at belong to the lists they came from.
class TFrm_Ventorama : public QWidget, private TScreenServices
{
    Q_OBJECT

public:
    enum TStep : int
    {
        Item_Login,
        Item_Manage,
        Item_Project,
        Item_Config,
        Item_Product,
        Item_Positioning,
        Item_Simulation,
        Item_Reporting,
        Item_Units,
        Item_Preferences,
        Item_Colors,
        StepCount
    };

    explicit TFrm_Ventorama(QWidget* Parent = nullptr);
    ~TFrm_Ventorama() override;

    bool IsStepEnabled(TStep Step) const { return v_Enabled[Step]; }
    void EnableStep(TStep Step, bool Enabled);
    // Disables the workflow steps after Step, from Reporting backwards.
    void DisableAfter(TStep Step);
    // Opens a step as a click on its command does: nothing when it is disabled.
    void OpenStep(TStep Step);
    TStep SelectedStep() const { return v_Selected; }
    QListWidget* Commands() const { return LB_Commands; }
    // The screen in the work area.
    QWidget* CurrentScreen() const;

    // Connects the databases (the configured record service, else the program's own),
    // checks the program's version, starts loading the catalogue and opens the Connect
    // step. A failure is shown in the message panel; Connect tries again.
    void StartDatabases();
    // nullptr before StartDatabases and when it failed.
    const TOnlineStart* GetOnlineStart() const { return v_OnlineStart.get(); }
    // Where an update replaces the program (the running executable unless a test points
    // it elsewhere); set before StartDatabases.
    void SetProgramPlace(const SelfUpdate::TProgramPlace& Place) { v_ProgramPlace = Place; }

    TFrm_ShortMessage& ErrorStrip() override { return *Frm_ShortError; }
    TFrm_ShortMessage& HoverStrip() { return *Frm_ShortExplain; }
    // The question or error waiting in the message panel; empty when none.
    QString ShownMessage() const;

    // The last-resort error handler: shows Message with the error icon; OK goes back to
    // the last step that opened without error, keeping everything open.
    void ShowUnhandledError(const QString& Message);

    Cls_User* GetCurrentUser() const { return v_CurrentUser; }
    Cls_Client* GetCurrentClient() const { return v_CurrentClient; }
    Cls_Project* GetCurrentProject() const { return v_CurrentProject; }
    Cls_Project* GetOpenProject() const { return v_OpenLocalProject; }
    Cls_SimProject* GetCurrentSimProject() const { return v_CurrentSimProject.get(); }
    Cls_Room* GetCurrentRoom() const { return v_CurrentSimRoom; }
    const Cls_Product* GetCurrentSubCat() const { return v_CurrentSubCat; }
    const Cls_Product* GetCurrentRange() const { return v_CurrentRange; }
    int GetShowProduct() const { return v_ShowProduct; }

    // The steps the screens report (their signals end here).
    void SignedIn(const QString& EMail);
    void AfterSignOut();
    void ShowWebPage(const QString& Url);
    void ClientChosen(Cls_Client* Client);
    // A project found by the lookup of the client overview.
    void OpenClientProject(Cls_Client* Client, Cls_Project* Project);
    void ClientListChanged(Cls_Client* Client);
    void NewProject();
    void OpenProject(Cls_Project* Project);
    void EditProject(Cls_Project* Project);
    void ProjectSaved(Cls_Client* Client, Cls_Project* Project);
    void RoomChosen(Cls_Room* Room);
    void RoomChanged();
    void SubCategoryChosen(const Cls_Product* Product);
    void RangeChosen(const Cls_Product* Product);
    void ToSizing();
    // The products are chosen: on to placing them, when the room can be placed.
    void ToPositioning();
    // The units changed: the screens that show values show them again.
    void UnitChanged();
    // Brings the window and the message table to the language of the preferences.
    void LanguageChanged();

    // Keeps the open project's unsaved changes for a start after a crash; the window does
    // it every few seconds.
    void KeepRecovery();

    // Services of the screens.
    bool ConnectDatabases() override;
    void EnableCommands(bool Enabled) override;
    void AskQuestion(int MsgNr, const QStringList& Params, TAnswer Answer) override;
    void CloseOpenProject(bool Save) override;
    bool HasOpenProject() const override { return v_OpenLocalProject != nullptr; }
    bool HasUnsavedProject() const override;
    void SaveProject(bool Locally) override;

protected:
    void closeEvent(QCloseEvent* Event) override;
    bool event(QEvent* Event) override;

private:
    void BuildLayout();
    void TranslateWindow();
    void RefreshItem(TStep Step);
    void SelectStep(TStep Step);
    void ShowStepScreen(TStep Step);
    // Places Screen in the work area, translated, with its hover help.
    void ShowScreen(TScreen* Screen);
    TFrm_Intro* Intro();
    TFrm_WebPage* WebPage();
    TFrm_ClientOverview* ClientOverview();
    TFrm_ProjectOverview* ProjectOverview();
    TFrm_EditProject* EditProjectScreen();
    TFrm_Config* Config();
    TFrm_Product* Product();
    TFrm_RangeList* RangeList();
    TFrm_DimProduct* DimProduct();
    TFrm_Positioning* Positioning();
    TFrm_Simulation* Simulation();
    TFrm_Units* Units();
    TFrm_Preferences* Preferences();
    TFrm_Reporting* Reporting();
    TFrm_Colors* Colors();
    void ShowProjectStep();
    // The storey and building names of the current room, for the screens' titles.
    std::pair<QString, QString> CurrentRoomParents() const;
    // The guided selection, the range list or the sizing, as v_ShowProduct says.
    void ShowProductStep();
    void FinishSignIn(const QString& EMail);
    void CatalogueLoaded();
    void CatalogueFailed(const QString& Message);
    void LoadOpenProject(Cls_Project* Project, bool LoadContent);
    // The screens drop what they borrowed of the open project before it goes.
    void ScreensForgetProject();
    // Makes Tree, Project's opened file, the open project and opens Configuration.
    void ShowOpenedProject(Cls_Project* Project, std::unique_ptr<Cls_SimProject> Tree);
    // Saves the open project's file into its content record and updates the project.
    void StoreOpenProject();
    // After sign-in: offers to reopen a project whose changes a crash left unsaved.
    void OfferRecovery();
    void Recover(const TProjectRecovery::TMarker& Marker);
    // Runs a step's work; an error is shown in the message panel and the step not taken.
    void Guarded(const std::function<void()>& Work);
    // Closing or quitting: lets the running communication task end and skips the others.
    void StopCommunication();
    // The update of an outdated program (MainUpdate.cpp): the download panel, the hand-over
    // and the download; once it is accepted the helper starts and the window closes.
    void StartUpdate();
    void UpdateDownloaded();
    void UpdateFailed(const QString& Reason);

    TFrm_Msgs* v_FrmMsgs = nullptr;
    QListWidget* LB_Commands = nullptr;
    TFrm_ShortMessage* Frm_ShortError = nullptr;
    TFrm_ShortMessage* Frm_ShortExplain = nullptr;
    QStackedWidget* Rect_Ventorama = nullptr;
    QLabel* Lbl_Title = nullptr;
    QLabel* Lbl_Connection = nullptr;
    TMessageOverlay* Rect_Message = nullptr;
    std::array<bool, StepCount> v_Enabled{};
    TStep v_Selected = StepCount;
    // The last step that opened without an error: where an error sends the user back.
    TStep v_LastGoodStep = Item_Login;

    TFrm_Intro* v_FrmIntro = nullptr;
    TFrm_WebPage* v_FrmWebPage = nullptr;
    TFrm_ClientOverview* v_FrmClientOverview = nullptr;
    TFrm_ProjectOverview* v_FrmProjectOverview = nullptr;
    TFrm_EditProject* v_FrmEditProject = nullptr;
    TFrm_Config* v_FrmConfig = nullptr;
    TFrm_Product* v_FrmProduct = nullptr;
    TFrm_RangeList* v_FrmRangeList = nullptr;
    TFrm_DimProduct* v_FrmDimProduct = nullptr;
    TFrm_Positioning* v_FrmPositioning = nullptr;
    TFrm_Simulation* v_FrmSimulation = nullptr;
    TFrm_Units* v_FrmUnits = nullptr;
    TFrm_Colors* v_FrmColors = nullptr;
    TFrm_Preferences* v_FrmPreferences = nullptr;
    TFrm_Reporting* v_FrmReporting = nullptr;

    std::unique_ptr<TOnlineStart> v_OnlineStart;
    SelfUpdate::TProgramPlace v_ProgramPlace = SelfUpdate::TProgramPlace::Running();
    Cls_User* v_CurrentUser = nullptr;
    Cls_Client* v_CurrentClient = nullptr;
    Cls_Project* v_CurrentProject = nullptr;
    Cls_Project* v_OpenLocalProject = nullptr;
    std::unique_ptr<Cls_SimProject> v_CurrentSimProject;
    Cls_Room* v_CurrentSimRoom = nullptr;
    const Cls_Product* v_CurrentSubCat = nullptr;
    const Cls_Product* v_CurrentRange = nullptr;
    int v_ShowProduct = 0;
    bool v_ShowRange = false;
    bool v_ShowProjectEdit = false;
    TProjectRecovery v_Recovery;
    QTimer* v_RecoveryTimer = nullptr;
    // Saved into the working copy only: the record service lacks the changes.
    bool v_SavedLocallyOnly = false;
    // The address signed in while the catalogue is still arriving.
    QString v_WaitingSignIn;
};
