#include "demo/DemoProject.h"

#include "catalogue/DemoCatalogue.h"
#include "catalogue/Dimensioning.h"
#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "filedb/BinFileDB.h"
#include "foundation/MessageTable.h"
#include "model/AppMeta.h"
#include "model/Client.h"
#include "model/Content.h"
#include "model/ExportClient.h"
#include "model/ImageControl.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "objectstore/MetaDBException.h"
#include "room/Room.h"

#include <QBuffer>
#include <QDate>

#include <cmath>
#include <stdexcept>

const QString TDemoProject::ClientName = QStringLiteral("Nordic Offices Ltd");
const QString TDemoProject::ClientAddress = QStringLiteral("Havnegata 1, Oslo");
const QString TDemoProject::ProjectName = QStringLiteral("Fjord Campus");
const QString TDemoProject::ProjectReference = QStringLiteral("DEMO-1");

namespace {

// The products of one grill kind: catalogue id, mounting, quantity, rows (or duct rows
// when positive, duct columns when negative, for duct mountings) and the rotation.
struct TDemoEquipment
{
    int ProductId = 0;
    int Mounting = 0;
    int Quantity = 0;
    int Rows = 1;
    bool Rotated = false;
    bool Swapped = false;
};

struct TDemoRoom
{
    int Building = 0;
    int Floor = 0;
    const char* Name = "";
    double Width = 0;
    double Depth = 0;
    double Height = 0;
    double ComfortDistance = 0;
    double SupplyAirflow = 0;  // l/s
    double ExhaustAirflow = 0; // l/s
    double SummerRoom = 0;
    double SummerJet = 0;
    double WinterRoom = 0;
    double WinterJet = 0;
    double MaxNoiseRate = 35; // NR
    TDemoEquipment Supply;
    TDemoEquipment Exhaust;
};

const char* const BuildingNames[] = {"Head office", "Workshop"};
const char* const FloorNames[][2] = {{"Ground floor", "First floor"},
                                     {"Production floor", "Training level"}};

// Summer supply colder than the room and winter supply warmer, so that every picture shows
// cooling and heating jets; by 6 K at least, the first temperature difference a new
// temperature picture asks for: a closer pair would have its supply temperature moved in the
// temperature settings only, and the settings of a season would disagree. The noise ratings
// are those usual for the kind of room. Conference room, corridor and hall fail their checks
// on purpose (src/demo/README.md says why); the others pass.
// clang-format off
const TDemoRoom DemoRooms[] = {
    // building, storey, name, width, depth, height, comfort distance, supply and exhaust
    // airflow, summer room and supply, winter room and supply temperature, NR, supply, exhaust
    {0, 0, "Office", 6, 5, 2.8, 0.6, 150, 140, 24, 16, 21, 29, 35, {9, 1, 4, 2}, {8, 1, 1, 1}},
    {0, 0, "Meeting room", 8, 5, 3, 1.0, 180, 170, 24, 17, 21, 28, 35, {27, 1, 4, 1}, {29, 1, 4, 2}},
    {0, 0, "Kitchen", 6, 5, 3, 0.8, 250, 300, 26, 18, 20, 27, 40, {11, 1, 4, 1}, {8, 1, 2, 1}},
    {0, 1, "Open space", 12, 10, 3.2, 1.0, 600, 580, 25, 17, 21, 29, 35, {23, 1, 6, 2}, {8, 1, 4, 2}},
    // Grilles on both side walls: the jets meet in the middle and fall into the room.
    {0, 1, "Conference room", 7, 6, 3, 0.8, 200, 190, 24, 16, 21, 28, 30, {1, 10, 4, 1}, {5, 11, 2, 1}},
    // Duct grilles blowing across a corridor narrower than their throw.
    {0, 1, "Corridor", 2.4, 20, 2.7, 0.4, 160, 150, 25, 18, 20, 27, 40, {18, 15, 8, -1}, {7, 1, 2, 2}},
    // Nozzles cooling a hall: the cold air falls out of the jets halfway across.
    {1, 0, "Hall", 20, 15, 8, 1.5, 1800, 1750, 27, 21, 16, 30, 40, {42, 6, 12, 1}, {5, 7, 6, 1}},
    {1, 1, "Classroom", 8, 7, 3, 1.0, 300, 290, 24, 18, 20, 26, 30, {50, 8, 2, 1}, {8, 1, 2, 1}},
};
// clang-format on

[[noreturn]] void DemoFault(const QString& Text)
{
    throw std::logic_error(Text.toStdString());
}

// The first size the product offers for Quantity units sharing Airflow within the sound
// power the room's noise rating allows, with its performance, as the dimensioning screen's
// quantity candidates give it.
TSelProductDims SizeProduct(const Cls_Product& Product, const Cls_Room& Room, double Airflow,
                            int Quantity)
{
    const double soundLimit =
        TDimensioning::SoundLimit(static_cast<int>(std::nearbyint(Room.GetMaxNoiseRate())));
    double requiredAk = 0;
    const TSelTable candidates =
        TDimensioning::ProductCandidates(Product, Airflow, soundLimit, Quantity, requiredAk);
    if (candidates.empty())
        DemoFault(QStringLiteral("no size of demo product %1").arg(Product.GetID()));
    return TDimensioning::Evaluate(Product, candidates.front(), Airflow, std::nullopt).Dims;
}

// Chooses, sizes and places the products of one grill kind, as the product and
// positioning screens do.
void Equip(Cls_Room& Room, int GrillKind, const TDemoEquipment& Equipment, double Airflow)
{
    const Cls_Product* product = TVentoramaDB::GetRange(GrillKind, Equipment.ProductId);
    if (!product)
        DemoFault(QStringLiteral("the catalogue has no product %1").arg(Equipment.ProductId));
    Room.SetProductDims(GrillKind, product->GetCategory(),
                        SizeProduct(*product, Room, Airflow, Equipment.Quantity));
    Cls_SelSetting& setting = Room.FindSelSetting(GrillKind);
    setting.SetMounting(Equipment.Mounting);
    if (TMounting::IsDuct(Equipment.Mounting)) {
        setting.SetDuctRowsOrCols(Equipment.Rows);
        setting.SetRows(0);
    } else {
        setting.SetDuctRowsOrCols(0);
        setting.SetRows(Equipment.Rows);
    }
    setting.Update();
    Room.ApplyLayout(GrillKind);
    if (Equipment.Rotated || Equipment.Swapped)
        Room.RotateSwap(GrillKind, Equipment.Rotated, Equipment.Swapped);
}

// Shares out the airflow, places the devices in the room and makes the simulation settings.
void FinishLayout(Cls_Room& Room)
{
    Room.DistributeAirflowAndProducts();
    Room.CalcDevice3DPositions();
    if (const int msgNr = Room.CheckDevicePositions())
        DemoFault(QStringLiteral("misplaced devices (%1) in %2").arg(msgNr).arg(Room.GetName()));
    // Looking up the settings creates the slots of the room's simulation views.
    Room.GetAvailableSimViews();
}

void BuildRoom(Cls_Floor& Floor, const TDemoRoom& Demo)
{
    TRoomDefs defs;
    defs.Width = Demo.Width;
    defs.Depth = Demo.Depth;
    defs.Height = Demo.Height;
    defs.DistLeft = defs.DistRight = defs.DistFront = defs.DistBack = Demo.ComfortDistance;
    defs.ZoneHeight = Demo.Height > 4 ? 2.0 : 1.8;
    defs.SupplyAirflow = Demo.SupplyAirflow;
    defs.ExhaustAirflow = Demo.ExhaustAirflow;
    defs.RoomSummerTemp = Demo.SummerRoom;
    defs.JetSummerTemp = Demo.SummerJet;
    defs.RoomWinterTemp = Demo.WinterRoom;
    defs.JetWinterTemp = Demo.WinterJet;
    defs.RoomNoiseRate = Demo.MaxNoiseRate;
    Cls_Room* room = Floor.SaveRoom(nullptr, -1, 0, defs, QString::fromUtf8(Demo.Name));
    room->SetSupplyAndExhaust(true);
    room->Update();
    Equip(*room, GrillKindSupply, Demo.Supply, Demo.SupplyAirflow);
    Equip(*room, GrillKindExhaust, Demo.Exhaust, Demo.ExhaustAirflow);
    FinishLayout(*room);
}

} // namespace

void TDemoProject::InstallDemoCatalogue(TAppMetaData& MetaData, int UserType)
{
    TDatabase& products = *MetaData.GetDatabase(TAppMetaData::Products);
    TDBAccess::AccessRegister<TDemoCatalogueAccess>(products);
    products.SetOpenDBName(TDemoCatalogueAccess::DemoFolder);
    products.AccessDB();
    TVentoramaDB::ReadProductTables(TVentoramaDB::ToDayDB(QDate::currentDate()));
    TVentoramaDB::SetupUserProducts(UserType);
}

void TDemoProject::EquipSupply(Cls_Room& Room, int ProductId, int Mounting, int Quantity, int Rows)
{
    Equip(Room, GrillKindSupply, {ProductId, Mounting, Quantity, Rows},
          Room.GetRoomSupplyAirflow());
    FinishLayout(Room);
}

std::unique_ptr<Cls_SimProject> TDemoProject::BuildSimProject()
{
    // A new engine starts with empty tables; loading an empty file readies it for records.
    TDatabase& database = TAppMetaData::GetAppDatabase(TAppMetaData::SimulationProject);
    TBinFileDBAccess& engine = TDBAccess::AccessRegister<TBinFileDBAccess>(database);
    QBuffer empty;
    empty.open(QIODevice::WriteOnly);
    engine.WriteDB(database, empty);
    empty.close();
    empty.open(QIODevice::ReadOnly);
    engine.LoadDB(database, empty);

    std::unique_ptr<Cls_SimProject> root = Cls_SimProject::GetSimProject(ProjectName);
    Cls_Floor* floors[2][2] = {};
    for (int b = 0; b < 2; ++b) {
        Cls_Building* building =
            Cls_Building::SaveBuilding(*root, nullptr, QString::fromUtf8(BuildingNames[b]));
        for (int f = 0; f < 2; ++f)
            floors[b][f] =
                Cls_Floor::SaveFloor(*building, nullptr, QString::fromUtf8(FloorNames[b][f]));
    }
    for (const TDemoRoom& room : DemoRooms)
        BuildRoom(*floors[room.Building][room.Floor], room);
    return root;
}

Cls_Client* TDemoProject::BuildDemoClient(Cls_User& TheUser)
{
    Cls_Client* client = Cls_Client::SaveClient(TheUser, nullptr, TImageControl{}, ClientAddress,
                                                QStringLiteral("+47 22 00 00 00"), ClientName);
    Cls_Project* project = Cls_Project::SaveProject(
        *client, nullptr, TImageControl{}, QStringLiteral("Offices, workshop and training rooms"),
        QStringLiteral("Fjordveien 10, Bergen"), QStringLiteral("1.0"), ProjectReference,
        ProjectName, QDate(2025, 1, 15));
    const std::unique_ptr<Cls_SimProject> root = BuildSimProject();
    root->UpdateCounts(project);

    TDatabase& database = TAppMetaData::GetAppDatabase(TAppMetaData::SimulationProject);
    // The engine BuildSimProject installed holds the tree: a new one would empty the tables.
    auto* engine = dynamic_cast<TBinFileDBAccess*>(database.GetAccessEngine());
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    if (!engine || !engine->WriteDB(database, file))
        TMetaDBException::MetaRaise(65, database.GetLogicalDBName(), ProjectName);
    auto content = Cls_Content::CreateNew();
    content->SetData(file.data());
    content->Insert();
    project->SetContent(content.get());
    project->Update();
    return client;
}

void TDemoProject::WriteDemoExport(const QString& FileName)
{
    static TFrm_Msgs messages;
    messages.Install();
    const std::unique_ptr<TAppMetaData> metaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDBAccess::AccessRegister<TDBAccess>(*metaData->GetDatabase(TAppMetaData::ActiveUser));
    struct TCatalogueRelease
    {
        ~TCatalogueRelease() { TVentoramaDB::ReleaseCatalogue(); }
    } release;
    InstallDemoCatalogue(*metaData);
    const std::unique_ptr<Cls_User> user =
        Cls_User::SaveNewUser(QStringLiteral("Demo"), TImageControl{}, QString(), QString(),
                              QStringLiteral("demo@example.com"));
    Cls_Client* client = BuildDemoClient(*user);
    std::vector<Cls_Project*> projects;
    for (const std::unique_ptr<Cls_Project>& project : client->GetAvailableProjects(true))
        projects.push_back(project.get());
    Cls_ExportClient::WriteExportFile(FileName, *client, projects);
}
