/*
 * Checks how a selection setting, which stores the chosen product and its sizes for one grill kind
 * of a room, packs slot orientation, looks up its product in the installed catalogue, survives the
 * room rereading its settings and stores product dimensions. It also checks how a placed device
 * finds its product after a catalogue change. SetUp registers the simulation project database and
 * inserts a project, building, floor and room in turn, each linked to the one before. This gives
 * the settings made by NewSetting a stored room to belong to.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/VentoramaDB.h"
#include "model/Building.h"
#include "model/Floor.h"
#include "model/SimProject.h"
#include "objectstore/DBAccess.h"
#include "room/Device.h"
#include "room/Room.h"
#include "room/SelSetting.h"

namespace {

class SelSetting : public TCatalogueTest
{
protected:
    void SetUp() override
    {
        TCatalogueTest::SetUp();
        TDBAccess::AccessRegister<TDBAccess>(
            *v_MetaData->GetDatabase(TAppMetaData::SimulationProject));
        Cls_SimProject project;
        project.Insert();
        Cls_Building building;
        building.SetSimProject(&project);
        building.Insert();
        Cls_Floor floor;
        floor.SetBuilding(&building);
        floor.Insert();
        v_Room = Cls_Room::CreateNew();
        v_Room->SetFloor(&floor);
        v_Room->Insert();
    }

    // The room is released before the catalogue fixture tears down its own state.
    void TearDown() override
    {
        v_Room.reset();
        TCatalogueTest::TearDown();
    }

    // A stored selection setting of the room for GrillKind.
    std::unique_ptr<Cls_SelSetting> NewSetting(int GrillKind)
    {
        auto setting = Cls_SelSetting::CreateNew();
        setting->SetGrillKind(GrillKind);
        setting->SetRoom(v_Room.get());
        setting->Insert();
        return setting;
    }

    std::unique_ptr<Cls_Room> v_Room;
};

TEST_F(SelSetting, SlotOrientationKeepsLeftSlotsInTheLowFourBits)
{
    struct TCase
    {
        int Slots, LeftSlots, Code, DecodedLeft, DecodedRight;
    };
    // The code is 16 times the count on the right plus the left count. For example, 6 slots with 2
    // on the left give 4 × 16 + 2 = 66, and decoding splits the code into the low four bits and
    // the rest. An invalid left count becomes 0, so 6 and 7 give 6 × 16 = 96. With 20 slots and 16
    // on the left, 4 × 16 + 16 = 80 decodes as 0 on the left and 5 on the right.
    const TCase cases[] = {
        {6, 2, 66, 2, 4},
        // A left count above the slot count or below 0 is ignored.
        {6, 7, 96, 0, 6},
        {4, -1, 64, 0, 4},
        {4, 4, 4, 4, 0},
        {0, 0, 0, 0, 0},
        // Left counts of 16 and more do not survive a round trip.
        {20, 16, 80, 0, 5},
    };
    for (const TCase& c : cases) {
        const int code = Cls_SelSetting::EncodeSlotOrientation(c.Slots, c.LeftSlots);
        EXPECT_EQ(code, c.Code) << c.Slots << " " << c.LeftSlots;
        // Starting both at -1 shows that decoding writes both outputs.
        int left = -1;
        int right = -1;
        Cls_SelSetting::DecodeSlotOrientation(code, left, right);
        EXPECT_EQ(left, c.DecodedLeft) << c.Slots << " " << c.LeftSlots;
        EXPECT_EQ(right, c.DecodedRight) << c.Slots << " " << c.LeftSlots;
    }
}

TEST_F(SelSetting, ProductIsLookedUpAmongTheProductsOfItsUsage)
{
    const int supply = Add([](Cls_Product&, Cls_IndirectData&) {});
    const int exhaust = Add([](Cls_Product& P, Cls_IndirectData&) { P.SetGrillKind(2); });
    Install();
    TVentoramaDB::SetupUserProducts(2);
    const auto setting = NewSetting(1);
    EXPECT_EQ(setting->GetProduct(), nullptr);
    setting->SetProductId(supply);
    EXPECT_EQ(setting->GetProduct(), &Product(supply));
    // A product of grill kind 2 is not found for a kind 1 setting, even though its ID is valid.
    setting->SetProductId(exhaust);
    EXPECT_EQ(setting->GetProduct(), nullptr);
    // A product that is no longer in the catalogue.
    setting->SetProductId(77);
    EXPECT_EQ(setting->GetProduct(), nullptr);
}

TEST_F(SelSetting, ProductIsFoundAgainInANewerCatalogue)
{
    const int id = Add([](Cls_Product&, Cls_IndirectData&) {});
    Install();
    TVentoramaDB::SetupUserProducts(2);
    const auto setting = NewSetting(1);
    setting->SetProductId(id);
    ASSERT_NE(setting->GetProduct(), nullptr);

    // Until the next sign-in the usage lists are empty.
    TVentoramaDB::InstallProducts({}, QStringLiteral("2024-03-07"));
    // GetProduct answers from the lists as they stand now, so it gives null here and the renewed
    // object further on.
    EXPECT_EQ(setting->GetProduct(), nullptr);

    // The same id arrives in a new product table, which frees the product found before.
    Add([id](Cls_Product& P, Cls_IndirectData&) {
        P.SetID(id);
        P.SetRange(QStringLiteral("Renewed"));
    });
    Install();
    TVentoramaDB::SetupUserProducts(2);
    const Cls_Product* renewed = setting->GetProduct();
    ASSERT_NE(renewed, nullptr);
    // The range set on the new entry shows that the new object was returned.
    EXPECT_EQ(renewed->GetRange(), "Renewed");
}

// A placed device borrows its product as the selection setting does, and must not read it
// after a new catalogue has freed it.
TEST_F(SelSetting, DeviceFindsItsProductAgainInANewerCatalogue)
{
    const int id = Add([](Cls_Product&, Cls_IndirectData&) {});
    const int exhaust = Add([](Cls_Product& P, Cls_IndirectData&) { P.SetGrillKind(2); });
    Install();
    TVentoramaDB::SetupUserProducts(2);
    Cls_Device device;
    device.SetProduct(&Product(id));
    // The device gives back the very catalogue object it was handed.
    EXPECT_EQ(device.GetProduct(), &Product(id));

    TVentoramaDB::InstallProducts({}, QStringLiteral("2024-03-07"));
    EXPECT_EQ(device.GetProduct(), nullptr);

    // Both products are renewed under their old IDs, each keeping its grill kind.
    for (const int renewedID : {id, exhaust})
        Add([renewedID, id](Cls_Product& P, Cls_IndirectData&) {
            P.SetID(renewedID);
            P.SetGrillKind(renewedID == id ? 1 : 2);
            P.SetRange(QStringLiteral("Renewed"));
        });
    Install();
    TVentoramaDB::SetupUserProducts(2);
    ASSERT_NE(device.GetProduct(), nullptr);
    EXPECT_EQ(device.GetProduct(), &Product(id));
    EXPECT_EQ(device.GetProduct()->GetRange(), "Renewed");

    // Unlike the setting, the device still finds a grill kind 2 product after the lists are set up
    // again.
    device.SetProduct(&Product(exhaust));
    TVentoramaDB::SetupUserProducts(2);
    EXPECT_EQ(device.GetProduct(), &Product(exhaust));
    device.SetProduct(nullptr);
    EXPECT_EQ(device.GetProduct(), nullptr);
}

// Screens hold the setting the room hands out; the room reading its settings again (after
// copying another room's in) must keep that object and show what is stored.
TEST_F(SelSetting, ASettingHandedOutSurvivesTheRoomReadingItsSettingsAgain)
{
    Cls_SelSetting& held = v_Room->FindSelSetting(1);
    // A second object for the same record changes the quantity in the store behind the held
    // reference.
    Cls_SelSetting stored(held.GetID());
    stored.SetQuantity(4);
    stored.Update();

    auto other = Cls_Room::CreateNew();
    other->SetFloor(v_Room->GetFloor().get());
    other->Insert();
    other->FindSelSetting(2);
    // After copying, the room keeps the held object as its first setting, refreshed to the stored
    // quantity of 4, and adds the other room's kind 2 setting.
    v_Room->CopySettings(*other);

    const auto& settings = v_Room->GetSelSettings();
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_EQ(settings[0].get(), &held);
    EXPECT_EQ(held.GetQuantity(), 4);
    EXPECT_EQ(&v_Room->FindSelSetting(1), &held);
    EXPECT_EQ(v_Room->FindSelSetting(2).GetGrillKind(), 2);
}

TEST_F(SelSetting, StoringASizeWritesEveryFieldAndUpdatesTheRecord)
{
    const auto setting = NewSetting(1);
    TSelProductDims dims;
    dims.ProductId = 12;
    dims.Quantity = 4;
    dims.Length = 1200;
    dims.Width = 108;
    dims.Slots = 3;
    dims.DeviceSize = QStringLiteral("1200 - 3");
    dims.Ak = 0.0536;
    dims.UnitV0 = 2.8;
    dims.UnitDBA = 31.5;
    dims.UnitPD = 18.8;
    dims.RoomNR = 30.5;
    // These dimensions differ from a fresh setting's, so they change its layout. Read back after
    // storing, the same dimensions no longer do.
    EXPECT_TRUE(setting->ChangesLayout(dims));
    setting->SetProductDims(dims, 8);

    const Cls_SelSetting stored(setting->GetID());
    EXPECT_FALSE(stored.ChangesLayout(dims));
    EXPECT_EQ(stored.GetProductId(), 12);
    EXPECT_EQ(stored.GetQuantity(), 4);
    EXPECT_EQ(stored.GetAk(), 0.0536);
    EXPECT_EQ(stored.GetLength(), 1200);
    EXPECT_EQ(stored.GetWidth(), 108);
    EXPECT_EQ(stored.GetSlots(), 3);
    // Three slots all blowing right encode as 3 × 16 = 48.
    EXPECT_EQ(stored.GetSlotDistribution(), 48) << "all slots blow to the right";
    EXPECT_EQ(stored.GetSize(), "1200 - 3");
    EXPECT_EQ(stored.GetUnitV0(), 2.8);
    EXPECT_EQ(stored.GetUnitDBA(), 31.5);
    EXPECT_EQ(stored.GetUnitPD(), 18.8);
    EXPECT_EQ(stored.GetRoomNR(), 30.5);
    // With a second argument of 8, the devices go in one plain row and no duct rows.
    EXPECT_EQ(stored.GetRows(), 1);
    EXPECT_EQ(stored.GetDuctRowsOrCols(), 0);

    // Duct diffusers go in one duct row.
    dims.Quantity = 5;
    EXPECT_TRUE(stored.ChangesLayout(dims));
    // With 6, the same call clears the plain rows and stores one duct row. The call goes to
    // setting, while ChangesLayout was asked of the copy read back earlier.
    setting->SetProductDims(dims, 6);
    const Cls_SelSetting inDuct(setting->GetID());
    EXPECT_EQ(inDuct.GetRows(), 0);
    EXPECT_EQ(inDuct.GetDuctRowsOrCols(), 1);
}

TEST_F(SelSetting, StoredSizeIsReadBackOnlyForTheSameRange)
{
    const int chosen =
        Add([](Cls_Product& P, Cls_IndirectData&) { P.SetRange(QStringLiteral("Runda CD")); });
    const int sameRange =
        Add([](Cls_Product& P, Cls_IndirectData&) { P.SetRange(QStringLiteral("RUNDA cd")); });
    const int otherRange =
        Add([](Cls_Product& P, Cls_IndirectData&) { P.SetRange(QStringLiteral("Virvel SQ")); });
    Install();
    TVentoramaDB::SetupUserProducts(2);
    const auto setting = NewSetting(1);
    TSelProductDims dims;
    dims.ProductId = chosen;
    dims.Quantity = 2;
    dims.Diameter = 250;
    dims.DeviceSize = QStringLiteral("250");
    dims.Ak = 0.021;
    dims.UnitDBA = 34;
    // Only UnitDBA fails to come back and reads 0. Range names match regardless of case, and a
    // product of another range gives default dimensions.
    setting->SetProductDims(dims, 9);

    TSelProductDims expected = dims;
    expected.UnitDBA = 0;
    EXPECT_EQ(setting->GetProductDims(Product(sameRange)), expected);
    EXPECT_EQ(setting->GetProductDims(Product(otherRange)), TSelProductDims());
}

} // namespace
