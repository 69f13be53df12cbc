/*
 * Tests the product-choice steps (the guided Product screen, the range list and the sizing screen)
 * with a user signed in and the demo project open. RoomWith picks a demo room that has a supply
 * product and switches its supply-and-exhaust mode. OpenProductFor chooses that room in the window
 * and makes sure the Product step is the one shown. The tests press buttons by object name and
 * then check product counts, enabled and checked states, which screen is current and what the room
 * stored. Some tests change catalogue or room data in place, and one of them puts the product
 * state back to today at its end.
 */
#include "WindowFixture.h"

#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/BaseMsg.h"
#include "model/Client.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "room/Room.h"
#include "room/SelSetting.h"
#include "screens/product/DimProduct.h"
#include "screens/product/Product.h"
#include "screens/product/RangeList.h"
#include "screens/product/SelProduct.h"
#include "widgets/Tile.h"
#include "widgets/TileGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Signed in, the demo project open, a room chosen and the Product step open on it.
class TProductScreens : public TWindowFixture
{
protected:
    void SetUp() override
    {
        StartWindow();
        SignIn();
        OpenDemoProject();
        // Every helper reads rooms from this project, so a test without it stops here.
        ASSERT_NE(Window().GetCurrentSimProject(), nullptr);
    }

    // A demo room with its supply product, made supply only or with exhaust.
    Cls_Room* RoomWith(bool Exhaust)
    {
        // The first room with a supply product is taken. When Exhaust is true, the room must
        // already have supply and exhaust and an exhaust product. The returned room is then forced
        // to the requested mode, so a room that had exhaust can come back as supply only. If no
        // room matches, the result is null, and callers assert on it.
        std::vector<Cls_Room*> rooms;
        Window().GetCurrentSimProject()->CollectRooms(rooms);
        for (Cls_Room* room : rooms)
            if (room->FindProduct(GrillKindSupply) &&
                (!Exhaust ||
                 (room->GetSupplyAndExhaust() && room->FindProduct(GrillKindExhaust)))) {
                room->SetSupplyAndExhaust(Exhaust);
                return room;
            }
        return nullptr;
    }

    void OpenProductFor(Cls_Room* Room)
    {
        ASSERT_NE(Room, nullptr);
        Window().RoomChosen(Room);
        // A room not ready for positioning opens the Product step by itself.
        if (Window().CurrentScreen() != Product())
            Window().OpenStep(TFrm_Ventorama::Item_Product);
        ASSERT_EQ(Window().CurrentScreen(), Product());
    }

    // These lookups take the first child of the type without a name, so they rely on one screen of
    // each kind existing.
    TFrm_Product* Product() { return Window().findChild<TFrm_Product*>(); }
    TFrm_RangeList* Ranges() { return Window().findChild<TFrm_RangeList*>(); }
    QPushButton* ProductButton(const char* Name)
    {
        return Product()->findChild<QPushButton*>(QLatin1String(Name));
    }
    void ClickChoice(const char* Name) { QTest::mouseClick(ProductButton(Name), Qt::LeftButton); }
    QStringList TileNames(const TTileGrid& Grid)
    {
        QStringList names;
        for (int i = 0; i < Grid.Count(); ++i)
            names << Grid.Tile(i)->Name();
        return names;
    }
    // The field is cleared before typing, so each lookup stands alone. The list texts are returned
    // in display order, so two lookups compare equal only when they give the same ranges in the
    // same order.
    QStringList Lookup(const QString& Text)
    {
        auto* field = Product()->findChild<QLineEdit*>(QStringLiteral("Txt_Range"));
        field->clear();
        QTest::keyClicks(field, Text);
        QTest::keyClick(field, Qt::Key_Return);
        QStringList found;
        auto* list = Product()->findChild<QListWidget*>(QStringLiteral("LB_Ranges"));
        for (int i = 0; i < list->count(); ++i)
            found << list->item(i)->text();
        return found;
    }
};

TEST_F(TProductScreens, TertiaryWithoutApplicationsOffersNothing)
{
    OpenProductFor(RoomWith(false));
    ClickChoice("Btn_Tertiary");
    ASSERT_GT(Product()->ProductCount(), 0);
    // Only boxes that are checked are clicked. The point 8 px from the left edge at mid-height
    // lands on the box near its start rather than on the far end of its label.
    for (QCheckBox* application : Product()->findChildren<QCheckBox*>())
        if (application->isChecked())
            QTest::mouseClick(application, Qt::LeftButton, {},
                              QPoint(8, application->height() / 2));
    EXPECT_EQ(Product()->ProductCount(), 0);
    auto* count = Product()->findChild<QLabel*>(QStringLiteral("Lbl_ProductCount"));
    // 0xFFFF0000 is opaque red in ARGB, so an empty result shows the count in red.
    EXPECT_EQ(count->palette().color(QPalette::WindowText), QColor(0xFFFF0000));
    for (const char* mounting : {"Btn_Ceiling", "Btn_Wall", "Btn_Floor", "Btn_Duct"})
        EXPECT_FALSE(ProductButton(mounting)->isEnabled()) << mounting;
    EXPECT_EQ(Product()->Categories()->Count(), 0);
}

TEST_F(TProductScreens, IndustryIgnoresTheApplications)
{
    OpenProductFor(RoomWith(false));
    ClickChoice("Btn_Industry");
    const int industry = Product()->ProductCount();
    ASSERT_GT(industry, 0);
    EXPECT_FALSE(Product()->findChild<QCheckBox*>(QStringLiteral("CB_Offices"))->isVisible());
    // The boxes are set directly rather than clicked, because in industry mode they are hidden.
    // Clicking Industry again must give the same count as before.
    for (QCheckBox* application : Product()->findChildren<QCheckBox*>())
        application->setChecked(false);
    ClickChoice("Btn_Industry");
    EXPECT_EQ(Product()->ProductCount(), industry);
}

TEST_F(TProductScreens, AWithdrawnSupplyProductOpensWithTheDefaults)
{
    Cls_Room* room = RoomWith(false);
    ASSERT_NE(room, nullptr);
    // The catalogue's own product, withdrawn as a later day would find it.
    auto* product = const_cast<Cls_Product*>(room->FindProduct(GrillKindSupply));
    product->SetProductState(QStringLiteral("9999-12-31"));
    OpenProductFor(room);
    // With the product withdrawn, no sub-category is current and no tile is chosen (-1). Continue
    // stays disabled while Tertiary and Ceiling are checked as the defaults.
    EXPECT_EQ(Product()->CurrentSubCat(), nullptr);
    EXPECT_FALSE(ProductButton("Btn_Continue")->isEnabled());
    EXPECT_TRUE(ProductButton("Btn_Tertiary")->isChecked());
    EXPECT_TRUE(ProductButton("Btn_Ceiling")->isChecked());
    EXPECT_EQ(Product()->SubCategories()->Chosen(), -1);
    // The state is restored with today's date in the database format, so later tests find the
    // product available again.
    product->SetProductState(TVentoramaDB::ToDayDB(QDate::currentDate()));
}

TEST_F(TProductScreens, ARoomWithExhaustButNoExhaustRangeAsksForOne)
{
    Cls_Room* room = RoomWith(true);
    ASSERT_NE(room, nullptr);
    // This keeps the room's exhaust mode but removes its exhaust range, which makes the screen
    // open on the exhaust kind and show message 110.
    room->RemoveSelSettings(GrillKindExhaust);
    OpenProductFor(room);
    EXPECT_EQ(Product()->GrillKind(), GrillKindExhaust);
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(110));
    EXPECT_TRUE(ProductButton("Btn_Exhaust")->isVisible());

    // A supply-only room chosen next must switch back to supply and hide the exhaust button, so
    // nothing is kept from the room before.
    OpenProductFor(RoomWith(false));
    EXPECT_EQ(Product()->GrillKind(), GrillKindSupply);
    EXPECT_FALSE(ProductButton("Btn_Exhaust")->isVisible());
}

TEST_F(TProductScreens, TheLookupAddsTheWildcardOnce)
{
    OpenProductFor(RoomWith(false));
    const QString range = Product()->CurrentSubCat()->GetRange();
    // The first three characters of the room's own range serve as the search text, so that range
    // must be among the results.
    const QString start = range.left(3);
    const QStringList plain = Lookup(start);
    EXPECT_TRUE(plain.contains(range)) << start.toStdString();
    // An explicit trailing * must give the same list as none, which shows the wildcard is added
    // only once.
    EXPECT_EQ(Lookup(start + QLatin1Char('*')), plain);
    EXPECT_EQ(Lookup(start.toLower()), plain) << "case does not matter";
}

TEST_F(TProductScreens, ACeilingOrWallProductIsListedUnderBoth)
{
    const Cls_Product* both = nullptr;
    // The loop keeps the last supply product with mounting value 5 and tertiary value 1.
    for (const Cls_Product* product : TVentoramaDB::GetAllProducts())
        if (product->GetMounting() == 5 && product->GetGrillKind() == GrillKindSupply &&
            product->GetTertiary() == 1)
            both = product;
    ASSERT_NE(both, nullptr);
    OpenProductFor(RoomWith(false));
    ClickChoice("Btn_Tertiary");
    const QString category = Cls_Product::Category2String(both->GetCategory());
    for (const char* mounting : {"Btn_Ceiling", "Btn_Wall"}) {
        SCOPED_TRACE(mounting);
        ASSERT_TRUE(ProductButton(mounting)->isEnabled());
        ClickChoice(mounting);
        const QStringList categories = TileNames(*Product()->Categories());
        // indexOf returns a qsizetype, which is narrowed to int for Tile.
        const int index = static_cast<int>(categories.indexOf(category));
        ASSERT_GE(index, 0);
        QTest::mouseClick(Product()->Categories()->Tile(index), Qt::LeftButton);
        EXPECT_TRUE(TileNames(*Product()->SubCategories()).contains(both->GetSubCategory()));
    }
}

TEST_F(TProductScreens, ContinueAndBackWalkTheProductSteps)
{
    Cls_Room* room = RoomWith(false);
    OpenProductFor(room);
    const Cls_Product* range = room->FindProduct(GrillKindSupply);
    // The supply device count is taken before the steps, so the test can later check that
    // confirming the same range leaves it unchanged.
    const int devices = room->GetDeviceCount().Supply;
    ASSERT_NE(Product()->CurrentSubCat(), nullptr);
    EXPECT_GE(Product()->SubCategories()->Chosen(), 0) << "the room's sub-category is chosen";

    // Continue opens the range list with the room's range already chosen, and that tile's tooltip
    // must contain its dimensions text.
    ClickChoice("Btn_Continue");
    ASSERT_EQ(Window().CurrentScreen(), Ranges());
    ASSERT_NE(Ranges()->CurrentRange(), nullptr);
    EXPECT_EQ(Ranges()->CurrentRange()->GetRange(), range->GetRange());
    const int chosen = Ranges()->Ranges()->Chosen();
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(Ranges()->Ranges()->Tile(chosen)->Name(), range->GetRange());
    EXPECT_TRUE(Ranges()->Ranges()->Tile(chosen)->toolTip().contains(
        TFrm_RangeList::DimensionsText(*range)));

    QTest::mouseClick(Ranges()->findChild<QPushButton*>(QStringLiteral("Btn_Back")),
                      Qt::LeftButton);
    EXPECT_EQ(Window().CurrentScreen(), Product());
    ClickChoice("Btn_Continue");
    QTest::mouseClick(Ranges()->findChild<QPushButton*>(QStringLiteral("Btn_Continue")),
                      Qt::LeftButton);
    // Continue on the range list is expected to set the show-product level to 3 and to make the
    // listed range the window's current one.
    EXPECT_EQ(Window().GetShowProduct(), 3);
    EXPECT_EQ(Window().GetCurrentRange(), Ranges()->CurrentRange());
    EXPECT_EQ(room->GetDeviceCount().Supply, devices) << "the same range keeps the devices";

    // The sizing: a line chosen and Continue lead to Positioning with the line stored.
    auto* sizing = Window().findChild<TFrm_DimProduct*>();
    ASSERT_EQ(Window().CurrentScreen(), sizing);
    auto* table = sizing->findChild<QTableWidget*>(QStringLiteral("Grid_Candidates"));
    ASSERT_GT(table->rowCount(), 0);
    // The last row is clicked, and it is mapped through LineOfRow before Lines is read, so the
    // line that is compared is the one behind that row.
    const int row = table->rowCount() - 1;
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(row, 0)).center());
    const TSelProductDims line = sizing->Lines().at(sizing->LineOfRow(row)).Line().Dims;
    QTest::mouseClick(sizing->findChild<QPushButton*>(QStringLiteral("Btn_Continue")),
                      Qt::LeftButton);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Positioning);
    const Cls_SelSetting& stored = room->FindSelSetting(GrillKindSupply);
    EXPECT_EQ(stored.GetProductId(), line.ProductId);
    EXPECT_EQ(stored.GetQuantity(), line.Quantity);

    // Back from the sizing returns to the range list, and from there to the guided screen.
    Window().OpenStep(TFrm_Ventorama::Item_Product);
    ASSERT_EQ(Window().CurrentScreen(), sizing);
    QTest::mouseClick(sizing->findChild<QPushButton*>(QStringLiteral("Btn_Back")), Qt::LeftButton);
    EXPECT_EQ(Window().CurrentScreen(), Ranges());
    QTest::mouseClick(Ranges()->findChild<QPushButton*>(QStringLiteral("Btn_Back")),
                      Qt::LeftButton);
    EXPECT_EQ(Window().CurrentScreen(), Product());
}

// The sizing screen borrowed the room of the project that is closed: a change of units
// afterwards must not reach it (it crashed the program before).
TEST_F(TProductScreens, AClosedProjectLeavesTheProductScreensNothingOfIt)
{
    // These steps reach the sizing screen, which then holds the room of the open project.
    OpenProductFor(RoomWith(false));
    ClickChoice("Btn_Continue");
    QTest::mouseClick(Ranges()->findChild<QPushButton*>(QStringLiteral("Btn_Continue")),
                      Qt::LeftButton);
    ASSERT_EQ(Window().CurrentScreen(), Window().findChild<TFrm_DimProduct*>());
    Window().CloseOpenProject(false);
    Window().OpenStep(TFrm_Ventorama::Item_Units);
    // Changing to "mBar" and restoring the defaults changes the units after the project is closed.
    // The window must stay on Units and have no current room.
    Click(QStringLiteral("mBar"));
    Click(QStringLiteral("Restore defaults"));
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Units);
    EXPECT_EQ(Window().GetCurrentRoom(), nullptr);
}

} // namespace
