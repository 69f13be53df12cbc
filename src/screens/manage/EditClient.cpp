/*
 * The client panel, built from a designer form. DisplayClientData loads one client of a user into
 * the name, telephone, address and logo fields. Continue checks the name, merges with another
 * client of that name if there is one, and saves. Back clears the error strip and emits Closed.
 * DisplayClientData must run before Continue, because Continue uses v_User and v_Client.
 */
#include "screens/manage/EditClient.h"

#include "foundation/BaseMsg.h"
#include "model/Client.h"
#include "model/ImageControl.h"
#include "model/User.h"
#include "widgets/ScreenServices.h"

#include "ui_EditClient.h"

TFrm_EditClient::TFrm_EditClient(TScreenServices& Services, QWidget* Parent)
    : TScreen(Parent), v_Ui(std::make_unique<Ui::TFrm_EditClient>()), v_Services(Services),
      v_Error(Services.ErrorStrip())
{
    v_Ui->setupUi(this);
    v_Ui->Img_Logo->Setup(Services, 492, 497);
    connect(v_Ui->Btn_Continue, &QPushButton::clicked, this, &TFrm_EditClient::Continue);
    connect(v_Ui->Btn_Back, &QPushButton::clicked, this, [this] {
        v_Error.Clear();
        Q_EMIT Closed();
    });
}

TFrm_EditClient::~TFrm_EditClient() = default;

void TFrm_EditClient::DisplayClientData(Cls_User& TheUser, Cls_Client& TheClient)
{
    v_User = &TheUser;
    v_Client = &TheClient;
    v_Ui->Txt_ClientName->setText(TheClient.GetName());
    v_Ui->Txt_Telephone->setText(TheClient.GetTelephone());
    v_Ui->Txt_Address->setText(TheClient.GetAddress());
    // The logo is loaded into a 91 by 91 control, the same size Continue passes when saving it.
    TImageControl logo{{}, QSize(91, 91)};
    TheClient.LoadLogo(logo);
    v_Ui->Img_Logo->SetPicture(logo.Bitmap);
    v_Ui->Txt_ClientName->setFocus();
}

void TFrm_EditClient::DefineShortHelp()
{
    SetHelp(v_Ui->Txt_ClientName, 165);
    SetHelp(v_Ui->Txt_Telephone, 166);
    SetHelp(v_Ui->Txt_Address, 157);
    SetHelp(v_Ui->Btn_Back, 135);
    SetHelp(v_Ui->Btn_Continue, 174);
    v_Ui->Img_Logo->SetHelp(TBaseMsg::GetUnicodeString(164), TBaseMsg::GetUnicodeString(234));
}

void TFrm_EditClient::Continue()
{
    v_Error.Clear();
    const QString name = v_Ui->Txt_ClientName->text().trimmed();
    // The name is trimmed first, so a name of only spaces counts as empty and shows the error
    // beside the name field.
    if (name.isEmpty()) {
        v_Error.Show(v_Ui->Lbl_ClientName, v_Ui->Txt_ClientName, 486);
        return;
    }
    Cls_Client* client = v_Client;
    const bool merged = v_User->HasOtherClient(name, client) != nullptr;
    // When another client of the user already has this name, the two are merged. The merge result
    // is then saved with the panel's fields, and Saved reports Merged as true. For example,
    // renaming Smith to Jones while Jones exists saves into the merged client.
    if (merged)
        client = &v_User->MergeClients(*v_User->HasOtherClient(name, client), client);
    Cls_Client* saved = Cls_Client::SaveClient(
        *v_User, client, TImageControl{v_Ui->Img_Logo->Picture(), QSize(91, 91)},
        v_Ui->Txt_Address->text().trimmed(), v_Ui->Txt_Telephone->text().trimmed(), name);
    Q_EMIT Saved(saved, merged);
}
