/*
 * The project panel: owner, client and project fields on one form. DisplayProjectData fills them
 * from a user, an optional client and an optional project; a null project gives today's date and
 * NewVersion. Continue checks both names, and TargetClient picks the client that will own the
 * project, moving the project if needed. Continue then saves the user, the client and the project
 * in that order, each save using the record returned before it. ProjectSaved carries the saved
 * client and project, or two nullptrs when Back is pressed.
 */
#include "screens/manage/EditProject.h"

#include "foundation/BaseMsg.h"
#include "model/Client.h"
#include "model/DelphiDateTime.h"
#include "model/ImageControl.h"
#include "model/Project.h"
#include "model/User.h"
#include "widgets/ScreenServices.h"

#include "ui_EditProject.h"

namespace {

TImageControl Control(const TPictureField& Field)
{
    // Pairs the field's current picture with the control side for the save calls.
    return {Field.Picture(), QSize(TPictureField::ControlSide, TPictureField::ControlSide)};
}

template <class TRecord, class TLoad> QImage Loaded(TRecord* Record, TLoad Load)
{
    // With a null Record the image stays empty, so a missing client or project clears its picture
    // field; otherwise the member function Load fills control.
    TImageControl control{{}, QSize(TPictureField::ControlSide, TPictureField::ControlSide)};
    if (Record)
        (Record->*Load)(control);
    return control.Bitmap;
}

QString Trimmed(const QLineEdit* Field)
{
    return Field->text().trimmed();
}

} // namespace

TFrm_EditProject::TFrm_EditProject(TScreenServices& Services, QWidget* Parent)
    : TScreen(Parent), v_Ui(std::make_unique<Ui::TFrm_EditProject>()), v_Services(Services),
      v_Error(Services.ErrorStrip())
{
    v_Ui->setupUi(this);
    v_Ui->Img_Picture->Setup(Services, 495, 498);
    v_Ui->Img_OwnerLogo->Setup(Services, 493, 499);
    v_Ui->Img_ClientLogo->Setup(Services, 492, 497);
    connect(v_Ui->Btn_Continue, &QPushButton::clicked, this, &TFrm_EditProject::Continue);
    connect(v_Ui->Btn_Back, &QPushButton::clicked, this, [this] {
        v_Error.Clear();
        Q_EMIT ProjectSaved(nullptr, nullptr);
    });
}

TFrm_EditProject::~TFrm_EditProject() = default;

void TFrm_EditProject::DisplayProjectData(Cls_User& TheUser, Cls_Client* TheClient,
                                          Cls_Project* TheProject)
{
    v_Error.Clear();
    v_User = &TheUser;
    v_Client = TheClient;
    v_Project = TheProject;
    v_Ui->Txt_OwnerName->setText(TheUser.GetName());
    v_Ui->Txt_OwnerEmail->setText(TheUser.GetEmail());
    v_Ui->Txt_OwnerTelephone->setText(TheUser.GetTelephone());
    v_Ui->Txt_OwnerAddress->setText(TheUser.GetAddress());
    v_Ui->Img_OwnerLogo->SetPicture(Loaded(&TheUser, &Cls_User::LoadLogo));

    // Without a client, the client fields are left empty.
    v_Ui->Txt_ClientName->setText(TheClient ? TheClient->GetName() : QString());
    v_Ui->Txt_ClientTelephone->setText(TheClient ? TheClient->GetTelephone() : QString());
    v_Ui->Txt_ClientAddress->setText(TheClient ? TheClient->GetAddress() : QString());
    v_Ui->Img_ClientLogo->SetPicture(Loaded(TheClient, &Cls_Client::LoadLogo));

    v_Ui->Txt_ProjectName->setText(TheProject ? TheProject->GetName() : QString());
    v_Ui->Date_Creation->setDate(TheProject ? TDelphiDateTime::ToDate(TheProject->GetCreationDate())
                                            : QDate::currentDate());
    v_Ui->Txt_Version->setText(TheProject ? TheProject->GetVersion() : NewVersion);
    v_Ui->Txt_Reference->setText(TheProject ? TheProject->GetReference() : QString());
    v_Ui->Txt_ProjectAddress->setText(TheProject ? TheProject->GetAddress() : QString());
    v_Ui->Txt_Description->setPlainText(TheProject ? TheProject->GetDescription() : QString());
    v_Ui->Img_Picture->SetPicture(Loaded(TheProject, &Cls_Project::LoadPicture));
    v_Ui->Txt_ProjectName->setFocus();
}

void TFrm_EditProject::DefineShortHelp()
{
    const std::pair<QWidget*, int> helps[] = {
        {v_Ui->Txt_ProjectName, 327},     {v_Ui->Txt_Reference, 329},
        {v_Ui->Date_Creation, 321},       {v_Ui->Txt_Version, 330},
        {v_Ui->Txt_ProjectAddress, 317},  {v_Ui->Txt_Description, 324},
        {v_Ui->Txt_OwnerName, 310},       {v_Ui->Txt_OwnerTelephone, 311},
        {v_Ui->Txt_OwnerAddress, 308},    {v_Ui->Txt_ClientName, 165},
        {v_Ui->Txt_ClientTelephone, 166}, {v_Ui->Txt_ClientAddress, 157},
        {v_Ui->Btn_Continue, 179}};
    for (const auto& [control, msgNr] : helps)
        SetHelp(control, msgNr);
    const auto msg = [](int MsgNr) { return TBaseMsg::GetUnicodeString(MsgNr); };
    v_Ui->Img_Picture->SetHelp(msg(328), msg(236));
    v_Ui->Img_OwnerLogo->SetHelp(msg(309), msg(235));
    v_Ui->Img_ClientLogo->SetHelp(msg(164), msg(234));
}

// Returns the client the project will be saved under, and updates Project when the project moves.
// If another client of the user has ClientName, the project moves to that client. If the current
// client is renamed while it holds other projects, a new client is made from the panel's fields
// and the project moves there. Otherwise the current client, possibly nullptr, is returned for
// SaveClient to write under the new name.
Cls_Client* TFrm_EditProject::TargetClient(const QString& ClientName, Cls_Project*& Project)
{
    Cls_Client* client = v_Client;
    if (Cls_Client* other = v_User->HasOtherClient(ClientName, client)) {
        if (client && Project)
            Project = other->MoveProject(*client, *Project);
        return other;
    }
    // A renamed client keeps its other projects: the edited one goes to a new client.
    if (client && ClientName.compare(client->GetName(), Qt::CaseInsensitive) != 0 &&
        client->GetProjectCount() > (Project ? 1 : 0)) {
        Cls_Client* created = Cls_Client::SaveClient(
            *v_User, nullptr, Control(*v_Ui->Img_ClientLogo), Trimmed(v_Ui->Txt_ClientAddress),
            Trimmed(v_Ui->Txt_ClientTelephone), ClientName);
        if (Project)
            Project = created->MoveProject(*client, *Project);
        return created;
    }
    return client;
}

void TFrm_EditProject::Continue()
{
    v_Error.Clear();
    const QString projectName = Trimmed(v_Ui->Txt_ProjectName);
    const QString clientName = Trimmed(v_Ui->Txt_ClientName);
    if (projectName.isEmpty()) {
        v_Error.Show(v_Ui->Lbl_ProjectName, v_Ui->Txt_ProjectName, 487);
        return;
    }
    if (clientName.isEmpty()) {
        v_Error.Show(v_Ui->Lbl_ClientName, v_Ui->Txt_ClientName, 486);
        return;
    }
    Cls_Project* project = v_Project;
    // The target client is settled before any save, so a moved project is already under that
    // client when its fields are written.
    Cls_Client* client = TargetClient(clientName, project);
    Cls_User::SaveUser(*v_User, Trimmed(v_Ui->Txt_OwnerName), Control(*v_Ui->Img_OwnerLogo),
                       Trimmed(v_Ui->Txt_OwnerAddress), Trimmed(v_Ui->Txt_OwnerTelephone),
                       v_Ui->Txt_OwnerEmail->text());
    client = Cls_Client::SaveClient(*v_User, client, Control(*v_Ui->Img_ClientLogo),
                                    Trimmed(v_Ui->Txt_ClientAddress),
                                    Trimmed(v_Ui->Txt_ClientTelephone), clientName);
    // The project is saved under the client that SaveClient returned, not the one the panel was
    // opened with.
    project = Cls_Project::SaveProject(*client, project, Control(*v_Ui->Img_Picture),
                                       v_Ui->Txt_Description->toPlainText().trimmed(),
                                       Trimmed(v_Ui->Txt_ProjectAddress),
                                       Trimmed(v_Ui->Txt_Version), Trimmed(v_Ui->Txt_Reference),
                                       projectName, v_Ui->Date_Creation->date());
    // Keeping the saved records means a second Continue works on them rather than on the records
    // first displayed.
    v_Client = client;
    v_Project = project;
    Q_EMIT ProjectSaved(client, project);
}
