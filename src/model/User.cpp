#include "model/User.h"

#include "foundation/BaseMsg.h"
#include "foundation/StringMatching.h"
#include "model/DelphiDateTime.h"
#include "model/ExchangeDatabase.h"
#include "model/ExportClient.h"
#include "model/Image.h"
#include "model/InsertUndo.h"
#include "objectstore/RecordNames.h"

std::unique_ptr<Cls_Image> Cls_User::GetImage() const
{
    return GetRelated<Cls_Image>(Fld_Image);
}

void Cls_User::SetImage(const Cls_Image* TheImage)
{
    SetRelatedObject(Fld_Image, TheImage);
}

std::vector<std::unique_ptr<Cls_Client>> Cls_User::GetAllClient() const
{
    return GetAllRelated<Cls_Client>(Cls_Client::Fld_User);
}

QString Cls_User::GetAuthorName() const
{
    const QString name = GetName().trimmed();
    return name.isEmpty() ? GetEmail() : name;
}

QString Cls_User::GetDisplayName() const
{
    QString shown = GetAuthorName();
    if (GetUserType() == 2)
        shown += QStringLiteral(" (") + TBaseMsg::GetUnicodeString(697) + QLatin1Char(')');
    return shown;
}

void Cls_User::SaveUser(Cls_User& TheUser, const QString& TheName, const TImageControl& TheImage,
                        const QString& TheAddress, const QString& ThePhone, const QString& TheEmail)
{
    TheUser.SetName(TheName);
    TheUser.SetEmail(TheEmail);
    TheUser.SetTelephone(ThePhone);
    TheUser.SetAddress(TheAddress);
    TheUser.v_Logo.SaveFrom(TheImage);
    TheUser.SetImage(TheUser.v_Logo.Held());
    TheUser.Update();
}

std::unique_ptr<Cls_User> Cls_User::SaveNewUser(const QString& TheName,
                                                const TImageControl& TheImage,
                                                const QString& TheAddress, const QString& ThePhone,
                                                const QString& TheEmail)
{
    std::unique_ptr<Cls_User> user = CreateNew();
    user->Insert();
    SaveUser(*user, TheName, TheImage, TheAddress, ThePhone, TheEmail);
    return user;
}

void Cls_User::LoadClients()
{
    v_Clients.Reset();
    v_Clients.Items();
}

Cls_Client* Cls_User::AddClient(std::unique_ptr<Cls_Client> TheClient)
{
    return v_Clients.Add(std::move(TheClient));
}

const std::vector<std::unique_ptr<Cls_Client>>&
Cls_User::GetAvailableClients(bool OrderIsAlphabetic)
{
    auto& clients = v_Clients.Items();
    if (OrderIsAlphabetic)
        SortRecords(clients, Cls_Client::Fld_Name.Index, true);
    else
        SortRecords(clients, Cls_Client::Fld_LastChange.Index, false);
    return clients;
}

Cls_Client* Cls_User::HasOtherClient(const QString& TheName, const Cls_Client* TheClient)
{
    return TRecordNames::FindOther(v_Clients.Items(), TheName, TheClient);
}

// The source's logo goes with it, so that no picture record is left behind unreferenced.
Cls_Client& Cls_User::MergeClients(Cls_Client& TargetClient, Cls_Client* SourceClient)
{
    if (!SourceClient || SourceClient->GetID() == TargetClient.GetID())
        return TargetClient;
    TargetClient.MoveProjects(*SourceClient);
    SourceClient->DeleteClientItems();
    const int id = SourceClient->GetID();
    SourceClient->Delete();
    v_Clients.Take(id);
    return TargetClient;
}

Cls_Client* Cls_User::CopyClient(Cls_Client& TheClient)
{
    Cls_Client* added = v_Clients.AddCopy(TheClient, [&](Cls_Client& Copy) {
        Copy.SetUser(this);
        Copy.SetName(v_Clients.FreeCopyName(TheClient.GetName()));
        Copy.SetLastChange(TDelphiDateTime::Now());
        Copy.CopyClientItems(TheClient);
    });
    added->CopyProjects(TheClient);
    return added;
}

void Cls_User::DeleteClient(Cls_Client& TheClient)
{
    v_Clients.Delete(TheClient, [](Cls_Client& Client) {
        Client.DeleteProjects();
        Client.DeleteClientItems();
        Client.Delete();
    });
}

std::vector<Cls_Client*> Cls_User::Match(const QString& Pattern)
{
    return TRecordNames::Match(v_Clients.Items(), Pattern);
}

// The clients join the user's list only once everything is stored; until then a failure
// deletes what was inserted.
void Cls_User::ImportClient(const QString& FileName)
{
    TExchangeDatabase exchange(FileName);
    exchange.Load();
    const auto& clients = v_Clients.Items();
    std::vector<std::unique_ptr<Cls_Client>> imported;
    TInsertUndo undo;
    for (const std::unique_ptr<Cls_ExportClient>& exported : Cls_ExportClient::GetRecords()) {
        const QString name =
            TRecordNames::FreeName(exported->GetName(), true, [&](const QString& n) {
                return TRecordNames::HasName(clients, n) || TRecordNames::HasName(imported, n);
            });
        imported.push_back(exported->ImportClientData(*this, name, undo));
    }
    undo.Commit();
    for (std::unique_ptr<Cls_Client>& client : imported)
        AddClient(std::move(client));
}

namespace {

std::vector<std::unique_ptr<Cls_User>>& UserList()
{
    static std::vector<std::unique_ptr<Cls_User>> users;
    return users;
}

} // namespace

void Cls_User::InstallUsers(std::vector<std::unique_ptr<Cls_User>> Users)
{
    UserList() = std::move(Users);
}

const std::vector<std::unique_ptr<Cls_User>>& Cls_User::GetUsers()
{
    return UserList();
}

Cls_User* Cls_User::GetUser(const QString& EMail)
{
    for (const auto& user : GetUsers())
        if (TStringMatching::SameText(user->GetEmail(), EMail))
            return user.get();
    return nullptr;
}
