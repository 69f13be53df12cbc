#include "model/AppMeta.h"

#include "catalogue/IndirectData.h"
#include "catalogue/Photo100.h"
#include "catalogue/Product.h"
#include "catalogue/TranslationRecord.h"
#include "model/Building.h"
#include "model/Client.h"
#include "model/Content.h"
#include "model/ExportClient.h"
#include "model/ExportProject.h"
#include "model/Floor.h"
#include "model/Image.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "model/Version.h"
#include "objectstore/MetaDBException.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/Section.h"
#include "room/SelSetting.h"
#include "room/SimSetting.h"
#include "room/Wall.h"

namespace {

// Adds the table of record class TClass and declares its fields.
template <class TClass>
TMetaTable& AddRecordTable(TMetaData& MetaData, const char* TableName, int DatabaseID)
{
    TMetaTable& table =
        *MetaData.AddTable(QString::fromLatin1(TableName), DatabaseID, TClass::TID, -1, false);
    TClass::Initialize(table);
    return table;
}

} // namespace

TAppMetaData::TAppMetaData(const QString& Signature, int Version)
    : TMetaData(Signature, Version, Max_TableIndex)
{
}

TDatabase& TAppMetaData::GetAppDatabase(int DatabaseID)
{
    const TMetaData* metaData = GetMetaStructure();
    TDatabase* database = metaData ? metaData->GetDatabase(DatabaseID) : nullptr;
    if (!database)
        TMetaDBException::MetaRaise(76);
    return *database;
}

std::unique_ptr<TAppMetaData> TAppMetaData::SetupMetaData(const QString& Signature, int Version)
{
    std::unique_ptr<TAppMetaData> metaData(new TAppMetaData(Signature, Version));
    TMetaData& meta = *metaData;
    SetMetaStructure(metaData.get());
    meta.AddDatabase(QStringLiteral("ActiveUser"));
    meta.AddDatabase(QStringLiteral("ExportImport"));
    meta.AddDatabase(QStringLiteral("SimulationProject"));
    meta.AddDatabase(QStringLiteral("Products"));

    constexpr int required = TMetaLink::Required;
    constexpr int optional = TMetaLink::Optional;
    constexpr int many = TMetaLink::Many;
    constexpr int one = TMetaLink::One;

    AddRecordTable<Cls_Client>(meta, "Client", ActiveUser)
        .AddLink(Cls_Project::TID, Cls_Project::Fld_Client, required, many);
    AddRecordTable<Cls_Content>(meta, "Content", ActiveUser)
        .AddLink(Cls_Project::TID, Cls_Project::Fld_Content, optional, one);
    AddRecordTable<Cls_User>(meta, "User", ActiveUser)
        .AddLink(Cls_Client::TID, Cls_Client::Fld_User, required, many);
    AddRecordTable<Cls_Project>(meta, "Project", ActiveUser);
    TMetaTable& image = AddRecordTable<Cls_Image>(meta, "Image", ActiveUser);
    image.AddLink(Cls_User::TID, Cls_User::Fld_Image, optional, one);
    image.AddLink(Cls_Client::TID, Cls_Client::Fld_Image, optional, one);
    image.AddLink(Cls_Project::TID, Cls_Project::Fld_Image, optional, one);
    AddRecordTable<Cls_ExportClient>(meta, "ExportClient", ExportImport)
        .AddLink(Cls_ExportProject::TID, Cls_ExportProject::Fld_ExportClient, required, many);
    AddRecordTable<Cls_ExportProject>(meta, "ExportProject", ExportImport);
    AddRecordTable<Cls_SimProject>(meta, "SimProject", SimulationProject)
        .AddLink(Cls_Building::TID, Cls_Building::Fld_SimProject, required, many);
    AddRecordTable<Cls_Building>(meta, "Building", SimulationProject)
        .AddLink(Cls_Floor::TID, Cls_Floor::Fld_Building, required, many);
    AddRecordTable<Cls_Floor>(meta, "Floor", SimulationProject)
        .AddLink(Cls_Room::TID, Cls_Room::Fld_Floor, required, many);
    TMetaTable& room = AddRecordTable<Cls_Room>(meta, "Room", SimulationProject);
    room.AddLink(Cls_Wall::TID, Cls_Wall::Fld_Room, required, many);
    room.AddLink(Cls_SimSetting::TID, Cls_SimSetting::Fld_Room, required, many);
    room.AddLink(Cls_SelSetting::TID, Cls_SelSetting::Fld_Room, required, many);
    AddRecordTable<Cls_Translation>(meta, "Translation", Products);
    AddRecordTable<Cls_IndirectData>(meta, "IndirectData", Products)
        .AddLink(Cls_Product::TID, Cls_Product::Fld_IndirectData, required, one);
    AddRecordTable<Cls_Product>(meta, "Product", Products);
    AddRecordTable<Cls_Photo100>(meta, "Photo100", Products)
        .AddLink(Cls_Product::TID, Cls_Product::Fld_Photo100, required, many);
    TMetaTable& wall = AddRecordTable<Cls_Wall>(meta, "Wall", SimulationProject);
    wall.AddLink(Cls_Section::TID, Cls_Section::Fld_Wall, required, many);
    wall.AddLink(Cls_Device::TID, Cls_Device::Fld_Wall, required, many);
    AddRecordTable<Cls_Section>(meta, "Section", SimulationProject);
    AddRecordTable<Cls_Device>(meta, "Device", SimulationProject);
    AddRecordTable<Cls_SimSetting>(meta, "SimSetting", SimulationProject);
    AddRecordTable<Cls_SelSetting>(meta, "SelSetting", SimulationProject);
    AddRecordTable<Cls_Version>(meta, "Version", ActiveUser);

    meta.CheckTableResolution();
    return metaData;
}
