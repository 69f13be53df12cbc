#pragma once

#include "model/PictureHolder.h"
#include "objectstore/RecordClass.h"

#include <QDate>
#include <QImage>

class Cls_Client;
class Cls_Content;
class Cls_Image;
class Cls_SimProject;
struct TImageControl;

// A project of a client: its description and counts, its picture and its stored content,
// the bytes of its project file. The project's building tree is opened from that content
// and saved back into it (LoadProjectContent, SaveProjectContent).
//
// Ownership: the project owns its picture record from first use on.
class Cls_Project : public TRecordClass<Cls_Project, 4>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TDoubleField Fld_LastChange{2, "Fld_LastChange"};
    static constexpr TStringField Fld_Address{3, "Fld_Address"};
    static constexpr TIntegerField Fld_CreationDate{4, "Fld_CreationDate"};
    static constexpr TStringField Fld_Reference{5, "Fld_Reference"};
    static constexpr TStringField Fld_Version{6, "Fld_Version"};
    static constexpr TStringField Fld_Description{7, "Fld_Description"};
    static constexpr TIntegerField Fld_Diffusers{8, "Fld_Diffusers"};
    static constexpr TIntegerField Fld_Buildings{9, "Fld_Buildings"};
    static constexpr TIntegerField Fld_Floors{10, "Fld_Floors"};
    static constexpr TIntegerField Fld_Rooms{11, "Fld_Rooms"};
    static constexpr TReferenceField Fld_Client{12, "Client"};
    static constexpr TReferenceField Fld_Image{14, "Image"};
    static constexpr TReferenceField Fld_Content{16, "Content"};
    static constexpr auto Fields =
        std::tuple(Fld_ID, Fld_Name, Fld_LastChange, Fld_Address, Fld_CreationDate, Fld_Reference,
                   Fld_Version, Fld_Description, Fld_Diffusers, Fld_Buildings, Fld_Floors,
                   Fld_Rooms, Fld_Client, Fld_Image, Fld_Content);

    QString GetName() const { return Get(Fld_Name); }
    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    double GetLastChange() const { return Get(Fld_LastChange); }
    void SetLastChange(double TheVal) { Set(Fld_LastChange, TheVal); }
    QString GetAddress() const { return Get(Fld_Address); }
    void SetAddress(const QString& TheVal) { Set(Fld_Address, TheVal); }
    int GetCreationDate() const { return Get(Fld_CreationDate); }
    void SetCreationDate(int TheVal) { Set(Fld_CreationDate, TheVal); }
    QString GetReference() const { return Get(Fld_Reference); }
    void SetReference(const QString& TheVal) { Set(Fld_Reference, TheVal); }
    QString GetVersion() const { return Get(Fld_Version); }
    void SetVersion(const QString& TheVal) { Set(Fld_Version, TheVal); }
    QString GetDescription() const { return Get(Fld_Description); }
    void SetDescription(const QString& TheVal) { Set(Fld_Description, TheVal); }
    int GetDiffusers() const { return Get(Fld_Diffusers); }
    void SetDiffusers(int TheVal) { Set(Fld_Diffusers, TheVal); }
    int GetBuildings() const { return Get(Fld_Buildings); }
    void SetBuildings(int TheVal) { Set(Fld_Buildings, TheVal); }
    int GetFloors() const { return Get(Fld_Floors); }
    void SetFloors(int TheVal) { Set(Fld_Floors, TheVal); }
    int GetRooms() const { return Get(Fld_Rooms); }
    void SetRooms(int TheVal) { Set(Fld_Rooms, TheVal); }

    std::unique_ptr<Cls_Client> GetClient() const;
    void SetClient(const Cls_Client* TheClient);
    TObjectRef GetClientRef() const { return GetRelation(Fld_Client); }
    std::unique_ptr<Cls_Image> GetImage() const;
    void SetImage(const Cls_Image* TheImage);
    TObjectRef GetImageRef() const { return GetRelation(Fld_Image); }
    std::unique_ptr<Cls_Content> GetContent() const;
    void SetContent(const Cls_Content* TheContent);
    TObjectRef GetContentRef() const { return GetRelation(Fld_Content); }

    // Creates a project of TheClient (added to its list) when TheProject is nullptr, then
    // sets the last change to now, the creation date, the texts and the picture of the
    // image control, and updates the project. Returns it.
    static Cls_Project* SaveProject(Cls_Client& TheClient, Cls_Project* TheProject,
                                    const TImageControl& TheImage, const QString& TheDescription,
                                    const QString& TheAddress, const QString& TheVersion,
                                    const QString& TheReference, const QString& TheName,
                                    const QDate& CreationDate);

    // Whether this is the project open in the main window.
    bool GetIsOpen() const { return v_IsOpen; }
    void SetIsOpen(bool TheVal) { v_IsOpen = TheVal; }

    // Shows the picture in the control; whether there is one.
    bool LoadPicture(TImageControl& TheImage) { return v_Pict.LoadInto(TheImage); }
    // The picture, or a 1 x 1 white picture.
    QImage GetPicture() { return v_Pict.GetBitmap(); }
    // The picture record, read on first use; nullptr without one.
    const Cls_Image* GetPictureRecord() { return v_Pict.Get(); }

    // Gives this (new, inserted) project copies of FromProject's picture and content
    // records, or none where FromProject has none, and updates it: copies share nothing.
    void CopyProjectItems(const Cls_Project& FromProject);
    // Deletes the picture and content records.
    void DeleteProjectItems();

    // Opens the project's tree from its content (an empty project without content) as the
    // "SimulationProject" database, and returns its root, named like this project.
    std::unique_ptr<Cls_SimProject> LoadProjectContent();
    // Saves the open tree into the working copy and from there into the content record.
    void SaveProjectContent();

    // Writes this project with TheClient to an export file.
    void ExportSingleProject(const QString& FileName, Cls_Client& TheClient);

private:
    bool v_IsOpen = false;
    TPictureHolder v_Pict{*this, Fld_Image};
};
