#include "model/Project.h"

#include "model/Client.h"
#include "model/Content.h"
#include "model/DelphiDateTime.h"
#include "model/ExportClient.h"
#include "model/HandleProjects.h"
#include "model/Image.h"
#include "model/SimProject.h"

std::unique_ptr<Cls_Client> Cls_Project::GetClient() const
{
    return GetRelated<Cls_Client>(Fld_Client);
}

void Cls_Project::SetClient(const Cls_Client* TheClient)
{
    SetRelatedObject(Fld_Client, TheClient);
}

std::unique_ptr<Cls_Image> Cls_Project::GetImage() const
{
    return GetRelated<Cls_Image>(Fld_Image);
}

void Cls_Project::SetImage(const Cls_Image* TheImage)
{
    SetRelatedObject(Fld_Image, TheImage);
}

std::unique_ptr<Cls_Content> Cls_Project::GetContent() const
{
    return GetRelated<Cls_Content>(Fld_Content);
}

void Cls_Project::SetContent(const Cls_Content* TheContent)
{
    SetRelatedObject(Fld_Content, TheContent);
}

Cls_Project* Cls_Project::SaveProject(Cls_Client& TheClient, Cls_Project* TheProject,
                                      const TImageControl& TheImage, const QString& TheDescription,
                                      const QString& TheAddress, const QString& TheVersion,
                                      const QString& TheReference, const QString& TheName,
                                      const QDate& CreationDate)
{
    Cls_Project* project = TChildList<Cls_Project>::ExistingOrNew(
        TheProject, TheClient, &Cls_Project::SetClient, &Cls_Client::AddProject);
    project->SetLastChange(TDelphiDateTime::Now());
    project->SetCreationDate(TDelphiDateTime::FromDate(CreationDate));
    project->SetName(TheName);
    project->SetReference(TheReference);
    project->SetVersion(TheVersion);
    project->SetAddress(TheAddress);
    project->SetDescription(TheDescription);
    project->v_Pict.SaveFrom(TheImage);
    project->SetImage(project->v_Pict.Held());
    project->Update();
    return project;
}

void Cls_Project::CopyProjectItems(const Cls_Project& FromProject)
{
    const std::unique_ptr<Cls_Image> picture = FromProject.GetImage();
    v_Pict.CopyFrom(picture.get());
    SetImage(v_Pict.Held());
    std::unique_ptr<Cls_Content> content;
    if (const std::unique_ptr<Cls_Content> source = FromProject.GetContent()) {
        content = source->CopyObject(true);
        content->Insert();
    }
    SetContent(content.get());
    Update();
}

void Cls_Project::DeleteProjectItems()
{
    v_Pict.Delete();
    if (const std::unique_ptr<Cls_Content> content = GetContent())
        content->Delete();
}

std::unique_ptr<Cls_SimProject> Cls_Project::LoadProjectContent()
{
    const std::unique_ptr<Cls_Content> content = GetContent();
    THandleProjects::OpenSimProject(content ? content->GetData() : std::nullopt);
    return Cls_SimProject::GetSimProject(GetName());
}

void Cls_Project::SaveProjectContent()
{
    const std::optional<QByteArray> data = THandleProjects::SaveSimProject(true);
    if (std::unique_ptr<Cls_Content> content = GetContent()) {
        content->SetData(data);
        content->Update();
        return;
    }
    auto content = Cls_Content::CreateNew();
    content->SetData(data);
    content->Insert();
    SetContent(content.get());
    Update();
}

void Cls_Project::ExportSingleProject(const QString& FileName, Cls_Client& TheClient)
{
    Cls_ExportClient::WriteExportFile(FileName, TheClient, {this});
}
