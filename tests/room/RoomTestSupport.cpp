/*
 * Implements the room test fixture and its helpers. The constructor installs messages and default
 * English preferences, creates the application metadata, registers access to the user and project
 * databases, loads the demo catalogue and builds a project with one building and one storey. The
 * destructor drops the project before releasing the catalogue. NewRoom stores rooms on that storey
 * with fixed comfort values; Equip then sets a catalogue product and mounting on a room and builds
 * its walls; the position helpers read section distances from those walls.
 */
#include "RoomTestSupport.h"

#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "model/Building.h"
#include "objectstore/DBAccess.h"

TRoomTest::TRoomTest()
{
    // A single message table serves the whole test program, and each fixture installs it again.
    static TFrm_Msgs messages;
    messages.Install();
    // Resets preferences so that settings left by an earlier test don't reach this one.
    TPreferenceStore::Reset();
    TPreferenceStore::SetLanguage(QStringLiteral("en"));
    v_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDBAccess::AccessRegister<TDBAccess>(*v_MetaData->GetDatabase(TAppMetaData::ActiveUser));
    TDBAccess::AccessRegister<TDBAccess>(*v_MetaData->GetDatabase(TAppMetaData::SimulationProject));
    TDemoProject::InstallDemoCatalogue(*v_MetaData);
    v_Root = Cls_SimProject::GetSimProject(QStringLiteral("Test"));
    Cls_Building* building =
        Cls_Building::SaveBuilding(*v_Root, nullptr, QStringLiteral("Building"));
    v_Floor = Cls_Floor::SaveFloor(*building, nullptr, QStringLiteral("Storey"));
}

TRoomTest::~TRoomTest()
{
    // The project is dropped before the catalogue is released, the reverse of setup order.
    v_Root.reset();
    TVentoramaDB::ReleaseCatalogue();
}

Cls_Room& TRoomTest::NewRoom(double Width, double Depth, double Height)
{
    TRoomDefs defs;
    defs.Width = Width;
    defs.Depth = Depth;
    defs.Height = Height;
    defs.DistLeft = defs.DistRight = defs.DistFront = defs.DistBack = 0.5;
    defs.ZoneHeight = 1.8;
    defs.RoomSummerTemp = 24;
    defs.JetSummerTemp = 16;
    defs.RoomWinterTemp = 20;
    defs.JetWinterTemp = 28;
    Cls_Room* room = v_Floor->SaveRoom(nullptr, -1, 0, defs,
                                       QStringLiteral("Room %1").arg(v_Floor->GetRoomCount()));
    room->SetSupplyAndExhaust(true);
    room->Update();
    return *room;
}

Cls_SelSetting& TRoomTest::Equip(Cls_Room& Room, int GrillKind, int ProductId, int Mounting,
                                 int Quantity, int RowsOrDuct, int Length, int Width, int Diameter,
                                 int Slots)
{
    const Cls_Product* product = TVentoramaDB::GetRange(GrillKind, ProductId);
    // EXPECT rather than ASSERT, so a missing product still goes on with category 0.
    EXPECT_NE(product, nullptr) << "product " << ProductId;
    TSelProductDims dims;
    dims.ProductId = ProductId;
    dims.Quantity = Quantity;
    dims.Length = Length;
    dims.Width = Width;
    dims.Diameter = Diameter;
    dims.Slots = Slots;
    // Every equipped product gets the same Ak of 0.01.
    dims.Ak = 0.01;
    Room.SetProductDims(GrillKind, product ? product->GetCategory() : 0, dims);
    Cls_SelSetting& setting = Room.FindSelSetting(GrillKind);
    setting.SetMounting(Mounting);
    // For duct mountings RowsOrDuct is the duct rows-or-columns value and rows are set to 0; for
    // other mountings it is the row count.
    if (TMounting::IsDuct(Mounting)) {
        setting.SetDuctRowsOrCols(RowsOrDuct);
        setting.SetRows(0);
    } else {
        setting.SetRows(RowsOrDuct);
    }
    setting.Update();
    const TRowsAndCols grid = Room.FindRowsAndCols(setting);
    // Walls are added only when CheckWalls rejects the grid of columns and rows found for the
    // setting.
    if (!Room.CheckWalls(GrillKind, setting, grid.Cols, grid.Rows))
        Room.AddWalls(GrillKind, setting, grid.Cols, grid.Rows);
    return setting;
}

int TRoomTest::StoredCount(int TID) const
{
    // Counts every object that the table holds, not only those of the current room.
    return static_cast<int>(v_MetaData->GetTable(TID)->GetObjects().size());
}

namespace {

// Distances from the reference wall, in the order of the section list.
std::vector<double> Positions(const TSectionList& Sections)
{
    std::vector<double> positions;
    for (const std::unique_ptr<Cls_Section>& section : Sections)
        positions.push_back(section->GetDistanceFromRefWall());
    return positions;
}

} // namespace

std::vector<double> ColPositions(const Cls_Wall& Wall, int GrillKind)
{
    return Positions(Wall.GetCols(GrillKind));
}

std::vector<double> RowPositions(const Cls_Wall& Wall, int GrillKind)
{
    return Positions(Wall.GetRows(GrillKind));
}
