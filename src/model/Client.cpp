#include "model/Client.h"

#include "model/DelphiDateTime.h"
#include "model/ExportClient.h"
#include "model/Image.h"
#include "model/User.h"
#include "objectstore/RecordNames.h"

namespace {

void DeleteWithItems(Cls_Project& TheProject)
{
    TheProject.DeleteProjectItems();
    TheProject.Delete();
}

} // namespace

std::unique_ptr<Cls_User> Cls_Client::GetUser() const
{
    return GetRelated<Cls_User>(Fld_User);
}

void Cls_Client::SetUser(const Cls_User* TheUser)
{
    SetRelatedObject(Fld_User, TheUser);
}

std::unique_ptr<Cls_Image> Cls_Client::GetImage() const
{
    return GetRelated<Cls_Image>(Fld_Image);
}

void Cls_Client::SetImage(const Cls_Image* TheImage)
{
    SetRelatedObject(Fld_Image, TheImage);
}

std::vector<std::unique_ptr<Cls_Project>> Cls_Client::GetAllProject() const
{
    return GetAllRelated<Cls_Project>(Cls_Project::Fld_Client);
}

Cls_Client* Cls_Client::SaveClient(Cls_User& TheUser, Cls_Client* TheClient,
                                   const TImageControl& TheImage, const QString& TheAddress,
                                   const QString& ThePhone, const QString& TheName)
{
    Cls_Client* client = TChildList<Cls_Client>::ExistingOrNew(
        TheClient, TheUser, &Cls_Client::SetUser, &Cls_User::AddClient);
    client->SetLastChange(TDelphiDateTime::Now());
    client->SetName(TheName);
    client->SetTelephone(ThePhone);
    client->SetAddress(TheAddress);
    client->v_Logo.SaveFrom(TheImage);
    client->SetImage(client->v_Logo.Held());
    client->Update();
    return client;
}

bool Cls_Client::HasOpenProject()
{
    const auto& projects = v_Projects.Items();
    return std::any_of(projects.begin(), projects.end(),
                       [](const auto& project) { return project->GetIsOpen(); });
}

const std::vector<std::unique_ptr<Cls_Project>>&
Cls_Client::GetAvailableProjects(bool OrderIsAlphabetic)
{
    auto& projects = v_Projects.Items();
    if (OrderIsAlphabetic)
        SortRecords(projects, Cls_Project::Fld_Name.Index, true);
    else
        SortRecords(projects, Cls_Project::Fld_LastChange.Index, false);
    return projects;
}

Cls_Project* Cls_Client::AddProject(std::unique_ptr<Cls_Project> TheProject)
{
    return v_Projects.Add(std::move(TheProject));
}

// The copy refers to no picture or content of the source's at any time, so that deleting
// it can never take the source's along.
Cls_Project* Cls_Client::AddCopy(const Cls_Project& Source, const QString& Name)
{
    Cls_Project* added = v_Projects.AddCopy(Source, [&](Cls_Project& Copy) {
        Copy.SetClient(this);
        Copy.SetImage(nullptr);
        Copy.SetContent(nullptr);
        Copy.SetName(Name);
        Copy.SetLastChange(TDelphiDateTime::Now());
    });
    added->CopyProjectItems(Source);
    return added;
}

Cls_Project* Cls_Client::CopyProject(const Cls_Project& TheProject)
{
    return AddCopy(TheProject, v_Projects.FreeCopyName(TheProject.GetName()));
}

void Cls_Client::CopyProjects(Cls_Client& SourceClient)
{
    for (const Cls_Project* project : TRecordNames::SortedByName(SourceClient.v_Projects.Items()))
        AddCopy(*project, project->GetName());
}

// This client's list is read before the project record moves, so that the list takes the
// moved object rather than reading the record itself.
Cls_Project* Cls_Client::MoveProject(Cls_Client& SourceClient, const Cls_Project& TheProject)
{
    v_Projects.Items();
    const int id = TheProject.GetID();
    auto moved = std::make_unique<Cls_Project>(id);
    moved->SetIsOpen(TheProject.GetIsOpen());
    moved->SetClient(this);
    moved->Update();
    Cls_Project* added = AddProject(std::move(moved));
    SourceClient.v_Projects.Take(id);
    return added;
}

void Cls_Client::MoveProjects(Cls_Client& SourceClient)
{
    v_Projects.Items();
    for (Cls_Project* project : TRecordNames::SortedByName(SourceClient.v_Projects.Items())) {
        project->SetClient(this);
        project->Update();
        AddProject(SourceClient.v_Projects.Take(project->GetID()));
    }
    SourceClient.ClearProjects();
}

void Cls_Client::DeleteProject(Cls_Project& TheProject)
{
    v_Projects.Delete(TheProject, DeleteWithItems);
}

void Cls_Client::DeleteProjects()
{
    v_Projects.DeleteAll(DeleteWithItems);
}

void Cls_Client::CopyClientItems(const Cls_Client& FromClient)
{
    const std::unique_ptr<Cls_Image> logo = FromClient.GetImage();
    v_Logo.CopyFrom(logo.get());
    SetImage(v_Logo.Held());
}

std::vector<Cls_Project*> Cls_Client::Match(const QString& Pattern)
{
    return TRecordNames::Match(v_Projects.Items(), Pattern);
}

void Cls_Client::ExportSingleClient(const QString& FileName)
{
    std::vector<Cls_Project*> projects;
    for (const std::unique_ptr<Cls_Project>& project : v_Projects.Items())
        projects.push_back(project.get());
    Cls_ExportClient::WriteExportFile(FileName, *this, projects);
}
