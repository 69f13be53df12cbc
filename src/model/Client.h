#pragma once

#include "model/PictureHolder.h"
#include "model/Project.h"
#include "objectstore/ChildList.h"
#include "objectstore/RecordClass.h"

#include <QImage>

class Cls_Image;
class Cls_User;
struct TImageControl;

// A client of the signed-in user, with its logo and its projects.
//
// Ownership: the client owns its logo record and its project list with the projects in it,
// both from first use on. Project pointers handed out stay the list's.
class Cls_Client : public TRecordClass<Cls_Client, 0>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TDoubleField Fld_LastChange{2, "Fld_LastChange"};
    static constexpr TStringField Fld_Address{3, "Fld_Address"};
    static constexpr TStringField Fld_Telephone{4, "Fld_Telephone"};
    static constexpr TReferenceField Fld_User{5, "User"};
    static constexpr TReferenceField Fld_Image{7, "Image"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Name, Fld_LastChange, Fld_Address,
                                              Fld_Telephone, Fld_User, Fld_Image);

    QString GetName() const { return Get(Fld_Name); }
    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    double GetLastChange() const { return Get(Fld_LastChange); }
    void SetLastChange(double TheVal) { Set(Fld_LastChange, TheVal); }
    QString GetAddress() const { return Get(Fld_Address); }
    void SetAddress(const QString& TheVal) { Set(Fld_Address, TheVal); }
    QString GetTelephone() const { return Get(Fld_Telephone); }
    void SetTelephone(const QString& TheVal) { Set(Fld_Telephone, TheVal); }

    std::unique_ptr<Cls_User> GetUser() const;
    void SetUser(const Cls_User* TheUser);
    TObjectRef GetUserRef() const { return GetRelation(Fld_User); }
    std::unique_ptr<Cls_Image> GetImage() const;
    void SetImage(const Cls_Image* TheImage);
    TObjectRef GetImageRef() const { return GetRelation(Fld_Image); }
    // A new list of the stored projects of this client.
    std::vector<std::unique_ptr<Cls_Project>> GetAllProject() const;

    // Creates a client of TheUser (added to its list) when TheClient is nullptr, then sets
    // the last change to now, the texts and the logo of the image control, and updates the
    // client. Returns it.
    static Cls_Client* SaveClient(Cls_User& TheUser, Cls_Client* TheClient,
                                  const TImageControl& TheImage, const QString& TheAddress,
                                  const QString& ThePhone, const QString& TheName);

    bool HasOpenProject();
    bool HasProjects() { return GetProjectCount() > 0; }
    int GetProjectCount() { return static_cast<int>(v_Projects.Items().size()); }
    // The project list, sorted in place by name, or by last change with the most recent
    // first.
    const std::vector<std::unique_ptr<Cls_Project>>& GetAvailableProjects(bool OrderIsAlphabetic);
    // Appends a project to the list, which takes it over.
    Cls_Project* AddProject(std::unique_ptr<Cls_Project> TheProject);

    // A copy of TheProject (one of this client's) named with the first free "_1", "_2", ...
    // suffix, with its own picture and content.
    Cls_Project* CopyProject(const Cls_Project& TheProject);
    // Copies of all projects of SourceClient, under their own names.
    void CopyProjects(Cls_Client& SourceClient);
    // Moves TheProject from SourceClient to this client and returns it as this client's
    // list holds it. TheProject itself may have been freed then.
    Cls_Project* MoveProject(Cls_Client& SourceClient, const Cls_Project& TheProject);
    // Moves all projects of SourceClient to this client; they keep their objects.
    void MoveProjects(Cls_Client& SourceClient);
    // The project list is read again on next use (the projects still stored keep their
    // objects).
    void ClearProjects() { v_Projects.Reset(); }
    // Deletes the project with its picture and content, and frees it.
    void DeleteProject(Cls_Project& TheProject);
    // Deletes all projects with their pictures and contents.
    void DeleteProjects();

    // Gives this (new) client a copy of FromClient's logo record; the caller then inserts
    // or updates the client.
    void CopyClientItems(const Cls_Client& FromClient);
    // Deletes the logo record.
    void DeleteClientItems() { v_Logo.Delete(); }
    // Shows the logo in the control; whether there is one.
    bool LoadLogo(TImageControl& TheImage) { return v_Logo.LoadInto(TheImage); }
    // The logo, or a 1 x 1 white picture.
    QImage GetLogo() { return v_Logo.GetBitmap(); }
    // The logo record, read on first use; nullptr without one.
    const Cls_Image* GetLogoRecord() { return v_Logo.Get(); }

    // The projects whose name matches the wildcard pattern ignoring case, by name; the
    // list's own objects.
    std::vector<Cls_Project*> Match(const QString& Pattern);

    // Writes this client with all its projects to an export file.
    void ExportSingleClient(const QString& FileName);

private:
    Cls_Project* AddCopy(const Cls_Project& Source, const QString& Name);

    TPictureHolder v_Logo{*this, Fld_Image};
    TChildList<Cls_Project> v_Projects{[this] { return GetAllProject(); }};
};
