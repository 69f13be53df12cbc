#pragma once

#include "objectstore/RecordClass.h"

class Cls_ExportClient;
class Cls_Project;

// A project as written into an export file, its project file and picture included.
class Cls_ExportProject : public TRecordClass<Cls_ExportProject, 7>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TIntegerField Fld_CreationDate{2, "Fld_CreationDate"};
    static constexpr TStringField Fld_Reference{3, "Fld_Reference"};
    static constexpr TStringField Fld_Version{4, "Fld_Version"};
    static constexpr TStringField Fld_Address{5, "Fld_Address"};
    static constexpr TStringField Fld_Description{6, "Fld_Description"};
    static constexpr TBinaryField Fld_ProjectData{7, "Fld_ProjectData"};
    static constexpr TBinaryField Fld_ProjectPict{8, "Fld_ProjectPict"};
    static constexpr TIntegerField Fld_PictWidth{9, "Fld_PictWidth"};
    static constexpr TIntegerField Fld_PictHeight{10, "Fld_PictHeight"};
    static constexpr TIntegerField Fld_Diffusers{11, "Fld_Diffusers"};
    static constexpr TIntegerField Fld_Buildings{12, "Fld_Buildings"};
    static constexpr TIntegerField Fld_Floors{13, "Fld_Floors"};
    static constexpr TIntegerField Fld_Rooms{14, "Fld_Rooms"};
    static constexpr TReferenceField Fld_ExportClient{15, "ExportClient"};
    static constexpr auto Fields =
        std::tuple(Fld_ID, Fld_Name, Fld_CreationDate, Fld_Reference, Fld_Version, Fld_Address,
                   Fld_Description, Fld_ProjectData, Fld_ProjectPict, Fld_PictWidth, Fld_PictHeight,
                   Fld_Diffusers, Fld_Buildings, Fld_Floors, Fld_Rooms, Fld_ExportClient);

    QString GetName() const { return Get(Fld_Name); }
    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    int GetCreationDate() const { return Get(Fld_CreationDate); }
    void SetCreationDate(int TheVal) { Set(Fld_CreationDate, TheVal); }
    QString GetReference() const { return Get(Fld_Reference); }
    void SetReference(const QString& TheVal) { Set(Fld_Reference, TheVal); }
    QString GetVersion() const { return Get(Fld_Version); }
    void SetVersion(const QString& TheVal) { Set(Fld_Version, TheVal); }
    QString GetAddress() const { return Get(Fld_Address); }
    void SetAddress(const QString& TheVal) { Set(Fld_Address, TheVal); }
    QString GetDescription() const { return Get(Fld_Description); }
    void SetDescription(const QString& TheVal) { Set(Fld_Description, TheVal); }
    std::optional<QByteArray> GetProjectData() const { return Get(Fld_ProjectData); }
    void SetProjectData(const std::optional<QByteArray>& TheVal) { Set(Fld_ProjectData, TheVal); }
    std::optional<QByteArray> GetProjectPict() const { return Get(Fld_ProjectPict); }
    void SetProjectPict(const std::optional<QByteArray>& TheVal) { Set(Fld_ProjectPict, TheVal); }
    int GetPictWidth() const { return Get(Fld_PictWidth); }
    void SetPictWidth(int TheVal) { Set(Fld_PictWidth, TheVal); }
    int GetPictHeight() const { return Get(Fld_PictHeight); }
    void SetPictHeight(int TheVal) { Set(Fld_PictHeight, TheVal); }
    int GetDiffusers() const { return Get(Fld_Diffusers); }
    void SetDiffusers(int TheVal) { Set(Fld_Diffusers, TheVal); }
    int GetBuildings() const { return Get(Fld_Buildings); }
    void SetBuildings(int TheVal) { Set(Fld_Buildings, TheVal); }
    int GetFloors() const { return Get(Fld_Floors); }
    void SetFloors(int TheVal) { Set(Fld_Floors, TheVal); }
    int GetRooms() const { return Get(Fld_Rooms); }
    void SetRooms(int TheVal) { Set(Fld_Rooms, TheVal); }

    std::unique_ptr<Cls_ExportClient> GetExportClient() const;
    void SetExportClient(const Cls_ExportClient* TheExportClient);
    TObjectRef GetExportClientRef() const { return GetRelation(Fld_ExportClient); }

    // A new export project of ExportedClient with TheProject's texts, counts, picture and
    // project file, inserted into "ExportImport".
    static std::unique_ptr<Cls_ExportProject>
    ExportProjectData(const Cls_ExportClient& ExportedClient, Cls_Project& TheProject);
};
