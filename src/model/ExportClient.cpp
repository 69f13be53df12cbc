#include "model/ExportClient.h"

#include "model/Client.h"
#include "model/Content.h"
#include "model/DelphiDateTime.h"
#include "model/ExchangeDatabase.h"
#include "model/Image.h"
#include "model/InsertUndo.h"
#include "model/User.h"

namespace {

// A new image record with the picture and size from an export file; nullptr when the file
// has no picture.
std::unique_ptr<Cls_Image> ImportedPicture(const std::optional<QByteArray>& Data, int Width,
                                           int Height, TInsertUndo& Undo)
{
    if (!Data || Data->isEmpty())
        return nullptr;
    auto image = Cls_Image::CreateNew();
    image->SetImageData(Data);
    image->SetWidth(Width);
    image->SetHeight(Height);
    Undo.Insert(*image);
    return image;
}

} // namespace

std::vector<std::unique_ptr<Cls_ExportProject>> Cls_ExportClient::GetAllExportProject() const
{
    return GetAllRelated<Cls_ExportProject>(Cls_ExportProject::Fld_ExportClient);
}

std::unique_ptr<Cls_ExportClient> Cls_ExportClient::ExportClientData(Cls_Client& TheClient)
{
    auto exported = CreateNew();
    exported->SetName(TheClient.GetName());
    exported->SetAddress(TheClient.GetAddress());
    exported->SetTelephone(TheClient.GetTelephone());
    if (const Cls_Image* logo = TheClient.GetLogoRecord()) {
        exported->SetLogoWidth(logo->GetWidth());
        exported->SetLogoHeight(logo->GetHeight());
        exported->SetClientLogo(logo->GetImageData());
    }
    exported->Insert();
    return exported;
}

void Cls_ExportClient::WriteExportFile(const QString& FileName, Cls_Client& TheClient,
                                       const std::vector<Cls_Project*>& Projects)
{
    TExchangeDatabase exchange(FileName);
    const std::unique_ptr<Cls_ExportClient> exported = ExportClientData(TheClient);
    for (Cls_Project* project : Projects)
        Cls_ExportProject::ExportProjectData(*exported, *project);
    exchange.Save();
}

std::unique_ptr<Cls_Client> Cls_ExportClient::ImportClientData(Cls_User& TheUser,
                                                               const QString& TheName,
                                                               TInsertUndo& Undo) const
{
    auto client = Cls_Client::CreateNew();
    client->SetName(TheName);
    client->SetUser(&TheUser);
    client->SetLastChange(TDelphiDateTime::Now());
    client->SetAddress(GetAddress());
    client->SetTelephone(GetTelephone());
    const std::unique_ptr<Cls_Image> logo =
        ImportedPicture(GetClientLogo(), GetLogoWidth(), GetLogoHeight(), Undo);
    client->SetImage(logo.get());
    Undo.Insert(*client);
    ImportProjects(*client, Undo);
    return client;
}

void Cls_ExportClient::ImportProjects(Cls_Client& TheClient, TInsertUndo& Undo) const
{
    for (const std::unique_ptr<Cls_ExportProject>& exported : GetAllExportProject()) {
        auto project = Cls_Project::CreateNew();
        project->SetClient(&TheClient);
        project->SetLastChange(TDelphiDateTime::Now());
        project->SetName(exported->GetName());
        project->SetCreationDate(exported->GetCreationDate());
        project->SetReference(exported->GetReference());
        project->SetVersion(exported->GetVersion());
        project->SetAddress(exported->GetAddress());
        project->SetDescription(exported->GetDescription());
        project->SetDiffusers(exported->GetDiffusers());
        project->SetBuildings(exported->GetBuildings());
        project->SetFloors(exported->GetFloors());
        project->SetRooms(exported->GetRooms());
        const std::unique_ptr<Cls_Image> picture = ImportedPicture(
            exported->GetProjectPict(), exported->GetPictWidth(), exported->GetPictHeight(), Undo);
        project->SetImage(picture.get());
        const std::optional<QByteArray> data = exported->GetProjectData();
        if (data && !data->isEmpty()) {
            auto content = Cls_Content::CreateNew();
            content->SetData(data);
            Undo.Insert(*content);
            project->SetContent(content.get());
        }
        Undo.Insert(*project);
        TheClient.AddProject(std::move(project));
    }
}
