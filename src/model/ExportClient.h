#pragma once

#include "model/ExportProject.h"
#include "objectstore/RecordClass.h"

class Cls_Client;
class Cls_Project;
class Cls_User;
class TInsertUndo;

// A client as written into an export file, logo included. An export file holds one export
// client and one export project per exported project (table "ExportProject").
class Cls_ExportClient : public TRecordClass<Cls_ExportClient, 6>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TStringField Fld_Address{2, "Fld_Address"};
    static constexpr TStringField Fld_Telephone{3, "Fld_Telephone"};
    static constexpr TBinaryField Fld_ClientLogo{4, "Fld_ClientLogo"};
    static constexpr TIntegerField Fld_LogoWidth{5, "Fld_LogoWidth"};
    static constexpr TIntegerField Fld_LogoHeight{6, "Fld_LogoHeight"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Name, Fld_Address, Fld_Telephone,
                                              Fld_ClientLogo, Fld_LogoWidth, Fld_LogoHeight);

    QString GetName() const { return Get(Fld_Name); }
    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    QString GetAddress() const { return Get(Fld_Address); }
    void SetAddress(const QString& TheVal) { Set(Fld_Address, TheVal); }
    QString GetTelephone() const { return Get(Fld_Telephone); }
    void SetTelephone(const QString& TheVal) { Set(Fld_Telephone, TheVal); }
    std::optional<QByteArray> GetClientLogo() const { return Get(Fld_ClientLogo); }
    void SetClientLogo(const std::optional<QByteArray>& TheVal) { Set(Fld_ClientLogo, TheVal); }
    int GetLogoWidth() const { return Get(Fld_LogoWidth); }
    void SetLogoWidth(int TheVal) { Set(Fld_LogoWidth, TheVal); }
    int GetLogoHeight() const { return Get(Fld_LogoHeight); }
    void SetLogoHeight(int TheVal) { Set(Fld_LogoHeight, TheVal); }

    // A new list of the export projects of this export client.
    std::vector<std::unique_ptr<Cls_ExportProject>> GetAllExportProject() const;

    // A new export client with TheClient's texts and logo, inserted into "ExportImport".
    static std::unique_ptr<Cls_ExportClient> ExportClientData(Cls_Client& TheClient);
    // Writes TheClient with Projects, in that order, to an export file, replacing the file
    // only once it is complete.
    static void WriteExportFile(const QString& FileName, Cls_Client& TheClient,
                                const std::vector<Cls_Project*>& Projects);

    // A new client of TheUser named TheName with this export client's texts and logo, and
    // its projects, all inserted through Undo. The caller adds it to the user's list.
    std::unique_ptr<Cls_Client> ImportClientData(Cls_User& TheUser, const QString& TheName,
                                                 TInsertUndo& Undo) const;
    // Creates the projects of this export client under TheClient, through Undo.
    void ImportProjects(Cls_Client& TheClient, TInsertUndo& Undo) const;
};
