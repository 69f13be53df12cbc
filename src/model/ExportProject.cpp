#include "model/ExportProject.h"

#include "model/Content.h"
#include "model/ExportClient.h"
#include "model/Image.h"
#include "model/Project.h"

std::unique_ptr<Cls_ExportClient> Cls_ExportProject::GetExportClient() const
{
    return GetRelated<Cls_ExportClient>(Fld_ExportClient);
}

void Cls_ExportProject::SetExportClient(const Cls_ExportClient* TheExportClient)
{
    SetRelatedObject(Fld_ExportClient, TheExportClient);
}

std::unique_ptr<Cls_ExportProject>
Cls_ExportProject::ExportProjectData(const Cls_ExportClient& ExportedClient,
                                     Cls_Project& TheProject)
{
    auto exported = CreateNew();
    exported->SetExportClient(&ExportedClient);
    exported->SetName(TheProject.GetName());
    exported->SetCreationDate(TheProject.GetCreationDate());
    exported->SetReference(TheProject.GetReference());
    exported->SetVersion(TheProject.GetVersion());
    exported->SetAddress(TheProject.GetAddress());
    exported->SetDescription(TheProject.GetDescription());
    exported->SetDiffusers(TheProject.GetDiffusers());
    exported->SetBuildings(TheProject.GetBuildings());
    exported->SetFloors(TheProject.GetFloors());
    exported->SetRooms(TheProject.GetRooms());
    if (const Cls_Image* picture = TheProject.GetPictureRecord()) {
        exported->SetPictWidth(picture->GetWidth());
        exported->SetPictHeight(picture->GetHeight());
        exported->SetProjectPict(picture->GetImageData());
    }
    if (const std::unique_ptr<Cls_Content> content = TheProject.GetContent())
        exported->SetProjectData(content->GetData());
    exported->Insert();
    return exported;
}
