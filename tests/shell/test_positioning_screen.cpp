/*
 * Tests the Positioning step on a room of the demo project: the mountings, rows, duct layouts,
 * rotations and slot orientations it offers and stores, its check of device positions, going back,
 * dragging rows and ducts in the 2D view, the grid, switching between supply and exhaust, and the
 * 3D view's rotations, camera and frames. The fixture keeps a room with a supply product and makes
 * it supply-only; OpenWith then replaces that supply by a catalogue product in its smallest size
 * with an empty setting and opens the screen. The tests then drive its controls by object name and
 * read results back from the room and its supply setting.
 */
#include "WindowFixture.h"

#include "catalogue/Dimensioning.h"
#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/BaseMsg.h"
#include "foundation/Units.h"
#include "model/Client.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "room/Room.h"
#include "room/SelSetting.h"
#include "screens/positioning/Positioning.h"
#include "WheelStep.h"
#include "widgets/PictureArea.h"
#include "widgets/ProjectionBox.h"
#include "widgets/Viewport3D.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include <array>
#include <cmath>
#include <functional>

namespace {

// Mounting codes compared with a product's GetMounting and with a setting's mounting; Ceiling
// matches the mounting 1 the screen stores for ceiling products.
constexpr int Ceiling = 1;
constexpr int Wall = 2;
constexpr int Duct = 4;

using TProductTest = std::function<bool(const Cls_Product&)>;

// Signed in with the demo project open; a supply-only demo room gets the product a test
// needs and the Positioning step is opened on it.
class TPositioningScreen : public TWindowFixture
{
protected:
    // The first demo room holding a supply product is kept and turned to supply only; every test
    // on v_Room starts from that state.
    void SetUp() override
    {
        StartWindow();
        SignIn();
        OpenDemoProject();
        ASSERT_NE(Window().GetCurrentSimProject(), nullptr);
        std::vector<Cls_Room*> rooms;
        Window().GetCurrentSimProject()->CollectRooms(rooms);
        for (Cls_Room* room : rooms)
            if (room->FindProduct(GrillKindSupply)) {
                v_Room = room;
                break;
            }
        ASSERT_NE(v_Room, nullptr);
        v_Room->SetSupplyAndExhaust(false);
    }

    // The first supply product in catalogue order that passes Test, or null, which OpenWith
    // reports as a failure.
    static const Cls_Product* FindSupply(const TProductTest& Test)
    {
        for (const Cls_Product* product : TVentoramaDB::GetAllProducts())
            if (product->GetGrillKind() == GrillKindSupply && Test(*product))
                return product;
        return nullptr;
    }

    // The room's supply becomes Quantity units of Product in its smallest size, not yet
    // mounted; then the Positioning step opens.
    bool OpenWith(const Cls_Product* Product, int Quantity, int Slots = 0)
    {
        if (!Product) {
            ADD_FAILURE() << "the demo catalogue has no such product";
            return false;
        }
        // The smallest length, width and diameter of the product's range, so any product found can
        // be sized without knowing its catalogue entry.
        const TRangeSizes sizes =
            TDimensioning::DescribeRange(*Product, TVentoramaDB::GetProducts(*Product));
        TSelProductDims dims;
        dims.ProductId = Product->GetID();
        dims.Quantity = Quantity;
        dims.Length = sizes.Dims.LengthMin;
        dims.Width = sizes.Dims.WidthMin;
        dims.Diameter = sizes.Dims.DiamMin;
        dims.Slots = Slots;
        // The old supply devices are removed, and mounting, rows and duct layout are zeroed and
        // saved before the new dims are set, so the screen opens on an empty setting and has to
        // choose its own defaults.
        v_Room->ClearRoom(GrillKindSupply);
        Cls_SelSetting& setting = Setting();
        setting.SetMounting(0);
        setting.SetRows(0);
        setting.SetDuctRowsOrCols(0);
        setting.Update();
        v_Room->SetProductDims(GrillKindSupply, Product->GetCategory(), dims);
        EXPECT_EQ(setting.GetProduct(), Product);
        Window().RoomChosen(v_Room);
        // RoomChosen may already show the Positioning screen, so the step is opened only when it
        // does not; the result is true only when the screen is the current one.
        if (!Screen() || Window().CurrentScreen() != Screen())
            Window().OpenStep(TFrm_Ventorama::Item_Positioning);
        return Screen() && Window().CurrentScreen() == Screen();
    }

    // A reference into the room's supply setting, fetched anew on each call.
    Cls_SelSetting& Setting() { return v_Room->FindSelSetting(GrillKindSupply); }
    TFrm_Positioning* Screen() { return Window().findChild<TFrm_Positioning*>(); }
    // Looks a control up by object name inside the Positioning screen; null when there is none.
    template <class TWidget> TWidget* Control(const char* Name)
    {
        return Screen()->findChild<TWidget*>(QLatin1String(Name));
    }
    QComboBox* List(const char* Name) { return Control<QComboBox>(Name); }
    // Item data as integers, in list order: mounting codes, row counts or duct counts.
    static QList<int> Tags(const QComboBox* List)
    {
        QList<int> tags;
        for (int i = 0; i < List->count(); ++i)
            tags << List->itemData(i).toInt();
        return tags;
    }
    static QStringList Texts(const QComboBox* List)
    {
        QStringList texts;
        for (int i = 0; i < List->count(); ++i)
            texts << List->itemText(i);
        return texts;
    }
    void Choose(const char* ListName, int Tag)
    {
        QComboBox* list = List(ListName);
        // Selected by its data tag, not its position; setCurrentIndex emits the combo's
        // index-change signals, so the screen reacts as to a user's choice.
        const int index = list->findData(Tag);
        ASSERT_GE(index, 0) << ListName << " has no " << Tag;
        list->setCurrentIndex(index);
    }

    // Set by SetUp; every helper above assumes it is non-null.
    Cls_Room* v_Room = nullptr;
};

bool IsWallProduct(const Cls_Product& Product)
{
    // Category 13 is left out, so the displacement case, which picks category 13 itself, gets
    // different products.
    return Product.GetMounting() == Wall && Product.GetCategory() != 13;
}

TEST_F(TPositioningScreen, TheMountingsOfferedFollowTheProductAndTheQuantity)
{
    struct TCase
    {
        const char* Name;
        TProductTest Test;
        int Quantity;
        QList<int> Offered;
        // The mounting stored for the first offered one: the room puts an odd quantity on
        // one wall.
        int Stored;
    };
    // Odd and even quantities offer different lists: 3 wall units get four mountings and 4 get
    // six, 5 duct units get three and 6 get four; the displacement case stores 6 though only 10
    // and 11 are offered.
    const TCase cases[] = {
        {"wall, 3 units", IsWallProduct, 3, {6, 7, 8, 9}, 6},
        {"wall, 4 units", IsWallProduct, 4, {6, 7, 8, 9, 10, 11}, 6},
        {"displacement in three directions, 3 units",
         [](const Cls_Product& P) {
             return P.GetMounting() == Wall && P.GetCategory() == 13 &&
                    P.GetAirDisplacementDirections() == 3;
         },
         3,
         {10, 11},
         6},
        {"duct, 5 units",
         [](const Cls_Product& P) { return P.GetMounting() == Duct; },
         5,
         {12, 13, 14},
         12},
        {"duct, 6 units",
         [](const Cls_Product& P) { return P.GetMounting() == Duct; },
         6,
         {12, 13, 14, 15},
         12},
    };
    // OpenWith zeroes the mounting, so every case starts without one; SCOPED_TRACE puts the case
    // name in any failure.
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Name);
        ASSERT_TRUE(OpenWith(FindSupply(test.Test), test.Quantity));
        EXPECT_EQ(Tags(List("Txt_MountingChoice")), test.Offered);
        // Without a mounting the first offered one is taken and stored.
        EXPECT_EQ(Setting().GetMounting(), test.Stored);
    }
}

TEST_F(TPositioningScreen, ChangingTheRowsRebuildsTheDevicesAndStoresTheSetting)
{
    ASSERT_TRUE(
        OpenWith(FindSupply([](const Cls_Product& P) { return P.GetMounting() == Ceiling; }), 6));
    EXPECT_EQ(Setting().GetMounting(), 1);
    // With 6 units the row choices are the divisors of 6, and the columns are 6 divided by the
    // rows: 2 rows give 3 columns.
    EXPECT_EQ(Tags(List("Txt_Rows")), (QList<int>{1, 2, 3, 6}));
    const std::pair<int, int> rowsAndColumns[] = {{1, 6}, {2, 3}, {3, 2}, {6, 1}};
    for (const auto& [rows, columns] : rowsAndColumns) {
        Choose("Txt_Rows", rows);
        EXPECT_EQ(Control<QLabel>("Txt_Columns")->text(), QString::number(columns));
        EXPECT_EQ(Setting().GetRows(), rows);
        // Row layouts keep the duct setting at 0 and the supply count at 6, and the ceiling, wall
        // 0, holds one section per row.
        EXPECT_EQ(Setting().GetDuctRowsOrCols(), 0);
        const TRowsAndCols layout = v_Room->FindRowsAndCols(Setting());
        EXPECT_EQ(layout.Rows, rows);
        EXPECT_EQ(layout.Cols, columns);
        EXPECT_EQ(v_Room->GetDeviceCount().Supply, 6);
        EXPECT_EQ(v_Room->FindWall(0)->GetRows(GrillKindSupply).size(), static_cast<size_t>(rows));
    }

    // The list cannot be typed into; Up chooses the previous item.
    QTest::keyClicks(List("Txt_Rows"), QStringLiteral("2"));
    // Still 6 rows from the last loop pass; Up then moves to the previous tag, 3, whose columns
    // are 2.
    EXPECT_EQ(Setting().GetRows(), 6);
    QTest::keyClick(List("Txt_Rows"), Qt::Key_Up);
    EXPECT_EQ(Setting().GetRows(), 3);
    EXPECT_EQ(Control<QLabel>("Txt_Columns")->text(), QStringLiteral("2"));
}

TEST_F(TPositioningScreen, DuctsInColumnsAreStoredNegativeWithTheUnitsPerDuct)
{
    ASSERT_TRUE(
        OpenWith(FindSupply([](const Cls_Product& P) { return P.GetMounting() == Duct; }), 6));
    // Mounting 12 swaps the rows-and-columns panel for the duct panel, and the duct counts are
    // again the divisors of 6.
    Choose("Txt_MountingChoice", 12);
    EXPECT_TRUE(Control<QWidget>("Lay_Ducts")->isVisible());
    EXPECT_FALSE(Control<QWidget>("Lay_RowsCols")->isVisible());
    EXPECT_EQ(Tags(List("Txt_Ducts")), (QList<int>{1, 2, 3, 6}));
    // Ducts have no rotation.
    EXPECT_FALSE(Control<QCheckBox>("Chk_Rotate")->isEnabled());
    QTest::mouseClick(Control<QRadioButton>("RB_DuctColumns"), Qt::LeftButton);
    Choose("Txt_Ducts", 3);
    // Columns are stored as a negative duct count with rows at 0: 3 ducts in columns give -3, and
    // 6 / 3 = 2 units per duct.
    EXPECT_EQ(Setting().GetDuctRowsOrCols(), -3);
    EXPECT_EQ(Setting().GetRows(), 0);
    EXPECT_EQ(Control<QLabel>("Txt_DiffusersPerDuct")->text(), QStringLiteral("2"));
    EXPECT_EQ(v_Room->GetDeviceCount().Supply, 6);
}

TEST_F(TPositioningScreen, RotationIsOfferedOnlyWhereTheUnitsCanTurn)
{
    // Categories 8 and 13 are left out here; a category 13 product is opened further down to see
    // both check boxes disabled.
    ASSERT_TRUE(OpenWith(FindSupply([](const Cls_Product& P) {
                             return P.GetMounting() == Ceiling && P.GetCategory() != 8 &&
                                    P.GetCategory() != 13;
                         }),
                         4));
    auto* rotate = Control<QCheckBox>("Chk_Rotate");
    ASSERT_TRUE(rotate->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>("Chk_Swap")->isEnabled());
    // Clicked 8 pixels from the left edge at half height, on the box itself rather than its
    // caption.
    QTest::mouseClick(rotate, Qt::LeftButton, {}, QPoint(8, rotate->height() / 2));
    bool rotated = false;
    bool swapped = false;
    v_Room->GetRotationSettings(GrillKindSupply, rotated, swapped);
    EXPECT_TRUE(rotated);
    EXPECT_FALSE(swapped);
    // Another row count builds new units, unturned.
    Choose("Txt_Rows", 2);
    EXPECT_FALSE(rotate->isChecked());
    v_Room->GetRotationSettings(GrillKindSupply, rotated, swapped);
    EXPECT_FALSE(rotated);

    // Reopening replaces the supply product, and the same check box objects are read again, now
    // disabled.
    ASSERT_TRUE(
        OpenWith(FindSupply([](const Cls_Product& P) { return P.GetCategory() == 13; }), 2));
    EXPECT_FALSE(rotate->isEnabled());
    EXPECT_FALSE(Control<QCheckBox>("Chk_Swap")->isEnabled());
}

TEST_F(TPositioningScreen, AThreeSlotDiffuserOffersFourOrientations)
{
    // A product that does not blow perpendicular and is not on a duct, whose range allows at least
    // 3 slots, so 3 slots can be asked of it.
    const Cls_Product* slotted = FindSupply([](const Cls_Product& P) {
        return P.GetMounting() != Duct && !P.BlowsPerpendicular() &&
               TDimensioning::DescribeRange(P, TVentoramaDB::GetProducts(P)).SlotMax >= 3;
    });
    ASSERT_TRUE(OpenWith(slotted, 2, 3));
    QComboBox* orientations = List("Txt_SlotOrientation");
    ASSERT_TRUE(orientations->isVisible());
    EXPECT_EQ(Texts(orientations),
              (QStringList{QStringLiteral("\\\\\\"), QStringLiteral("/  \\\\"),
                           QStringLiteral("//  \\"), QStringLiteral("///  ")}));
    // Index 2 is stored encoded together with the slot count, as EncodeSlotOrientation(3, 2).
    orientations->setCurrentIndex(2);
    EXPECT_EQ(Setting().GetSlotDistribution(), Cls_SelSetting::EncodeSlotOrientation(3, 2));
}

TEST_F(TPositioningScreen, APerpendicularSlottedCeilingDiffuserHasNoAngleNorOrientation)
{
    // The screen knows a slotted unit by the slots of its setting.
    const Cls_Product* perpendicular = FindSupply([](const Cls_Product& P) {
        // Mounting 5 is accepted beside Ceiling; what the test needs is the perpendicular blow.
        return (P.GetMounting() == Ceiling || P.GetMounting() == 5) && P.BlowsPerpendicular();
    });
    ASSERT_TRUE(OpenWith(perpendicular, 2, 2));
    Choose("Txt_MountingChoice", 1);
    // An orientation is stored by hand before the step opens again; the screen then hides angle
    // and orientation and sets the stored distribution back to 0.
    Setting().SetSlotDistribution(Cls_SelSetting::EncodeSlotOrientation(2, 1));
    Setting().Update();
    Window().OpenStep(TFrm_Ventorama::Item_Positioning);
    EXPECT_FALSE(List("Txt_Angle")->isVisible());
    EXPECT_FALSE(List("Txt_SlotOrientation")->isVisible());
    EXPECT_EQ(Setting().GetSlotDistribution(), 0);
}

TEST_F(TPositioningScreen, AMisplacedLayoutKeepsTheUserHereAndASoundOneGoesOn)
{
    ASSERT_TRUE(
        OpenWith(FindSupply([](const Cls_Product& P) { return P.GetMounting() == Ceiling; }), 4));
    Choose("Txt_Rows", 2);
    // Two rows of 4 units start inside the room, so CheckDevicePositions returns 0.
    ASSERT_EQ(v_Room->CheckDevicePositions(), 0);
    // A row dragged past the wall by the room's own operation.
    Cls_Section* row = v_Room->FindWall(0)->GetRows(GrillKindSupply).front().get();
    // -1 puts the first row outside the reference wall; Update saves it so the reopened screen
    // finds the problem.
    row->SetDistanceFromRefWall(-1);
    row->Update();
    Window().OpenStep(TFrm_Ventorama::Item_Positioning);
    const int problem = v_Room->CheckDevicePositions();
    ASSERT_NE(problem, 0);
    // The non-zero result of CheckDevicePositions is also the number of the message shown.
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(problem));
    QTest::mouseClick(Control<QPushButton>("Btn_Continue"), Qt::LeftButton);
    // Continue keeps the user here and leaves Simulation disabled while the problem stands.
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Positioning);
    EXPECT_FALSE(Window().IsStepEnabled(TFrm_Ventorama::Item_Simulation));

    // Building the rows again puts them back inside.
    Choose("Txt_Rows", 1);
    EXPECT_EQ(v_Room->CheckDevicePositions(), 0);
    QTest::mouseClick(Control<QPushButton>("Btn_Continue"), Qt::LeftButton);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Simulation);
    EXPECT_TRUE(Window().IsStepEnabled(TFrm_Ventorama::Item_Simulation));
    EXPECT_TRUE(Window().IsStepEnabled(TFrm_Ventorama::Item_Reporting));
}

TEST_F(TPositioningScreen, BackReturnsToTheSizing)
{
    ASSERT_TRUE(
        OpenWith(FindSupply([](const Cls_Product& P) { return P.GetMounting() == Ceiling; }), 2));
    QTest::mouseClick(Control<QPushButton>("Btn_Back"), Qt::LeftButton);
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Product);
    EXPECT_EQ(Window().GetShowProduct(), 3);
}

} // namespace

namespace {

// The pixel of the 2D view at room point (X, Y) of the chosen view, Y measured from the
// view's top edge as the sections are.
QPoint PixelOf(const TProjectionBox& Box, const TProjectionData& Data, double X, double Y)
{
    // The box's world y runs opposite to the sections' distance, so Y is taken from ProjHeight:
    // with ProjHeight 4 and Y 1 the world point has y 3.
    return Box.WorldToPixel(QPointF(X, Data.ProjHeight - Y)).toPoint();
}

TEST_F(TPositioningScreen, DraggingARowSnapsToTheGridAndAClickSelects)
{
    ASSERT_TRUE(
        OpenWith(FindSupply([](const Cls_Product& P) { return P.GetMounting() == Ceiling; }), 4));
    Choose("Txt_Rows", 2);
    Choose("Txt_Views", 0);
    auto* box = Control<TProjectionBox>("PB_2DViews");
    // The box is exposed and repainted before PixelOf is used, so its world-to-pixel mapping
    // belongs to the shown view.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    box->repaint();
    const TProjectionData data = v_Room->GetProjectionData(0);
    Cls_Wall* ceiling = v_Room->FindWall(0);
    const Cls_Section* row = ceiling->GetRows(GrillKindSupply).front().get();
    const double start = row->GetDistanceFromRefWall();
    // Every point is taken halfway across the view; FindSection confirms that the grab point hits
    // the row.
    const double x = data.ProjWidth / 2;
    // The row lies under its own pixel.
    const QPoint grab = PixelOf(*box, data, x, start);
    ASSERT_EQ(ceiling->FindSection(start, x), row);

    // Less than a grid step: the row stays.
    const QPoint small = PixelOf(*box, data, x, start + 0.02);
    // 0.02 is less than the 0.05 grid step, so the release leaves the distance unchanged.
    QTest::mousePress(box, Qt::LeftButton, {}, grab);
    QTest::mouseMove(box, small);
    QTest::mouseRelease(box, Qt::LeftButton, {}, small);
    EXPECT_DOUBLE_EQ(row->GetDistanceFromRefWall(), start);

    // Farther: the row moves and lands on the 5 cm grid.
    const QPoint far = PixelOf(*box, data, x, start + 0.33);
    QTest::mousePress(box, Qt::LeftButton, {}, grab);
    QTest::mouseMove(box, far);
    QTest::mouseRelease(box, Qt::LeftButton, {}, far);
    const double moved = row->GetDistanceFromRefWall();
    EXPECT_GT(moved, start + 0.2);
    EXPECT_NEAR(std::remainder(moved, 0.05), 0, 1e-9);
    // A drag ends with nothing selected.
    EXPECT_EQ(Screen()->SelectedSection(), nullptr);

    // A click selects the row, a second click lets it go.
    const QPoint onRow = PixelOf(*box, data, x, moved);
    QTest::mouseClick(box, Qt::LeftButton, {}, onRow);
    EXPECT_EQ(Screen()->SelectedSection(), row);
    QTest::mouseClick(box, Qt::LeftButton, {}, onRow);
    EXPECT_EQ(Screen()->SelectedSection(), nullptr);
}

TEST_F(TPositioningScreen, DraggingADuctInASideViewMovesEveryDuct)
{
    ASSERT_TRUE(
        OpenWith(FindSupply([](const Cls_Product& P) { return P.GetMounting() == Duct; }), 6));
    Choose("Txt_MountingChoice", 12);
    // 6 units in 2 ducts, so the ceiling holds two duct sections.
    Choose("Txt_Ducts", 2);
    Cls_Wall* ceiling = v_Room->FindWall(0);
    ASSERT_NE(ceiling, nullptr);
    // A side view without a wall of its own shows the ducts by their height.
    int view = 1;
    // The first of views 1 to 4 with no wall of its own; the ASSERT below fails the test when all
    // four have walls.
    while (view <= 4 && v_Room->FindWall(view))
        ++view;
    ASSERT_LE(view, 4);
    Choose("Txt_Views", view);
    auto* box = Control<TProjectionBox>("PB_2DViews");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    box->repaint();
    const TProjectionData data = v_Room->GetProjectionData(view);
    const TSectionList& ducts = ceiling->GetRows(GrillKindSupply);
    ASSERT_EQ(ducts.size(), 2u);
    const double height = ducts.front()->GetDuctHeight();
    const double x = data.ProjWidth / 2;
    const QPoint grab = PixelOf(*box, data, x, height);
    // The 0.4 drop lands within one 0.05 grid step of its target, and every duct takes the same
    // height.
    const QPoint drop = PixelOf(*box, data, x, height - 0.4);
    QTest::mousePress(box, Qt::LeftButton, {}, grab);
    QTest::mouseMove(box, drop);
    QTest::mouseRelease(box, Qt::LeftButton, {}, drop);
    const double moved = ducts.front()->GetDuctHeight();
    EXPECT_NEAR(moved, height - 0.4, 0.05 + 1e-9);
    for (const auto& duct : ducts)
        EXPECT_DOUBLE_EQ(duct->GetDuctHeight(), moved);
}

TEST_F(TPositioningScreen, TheGridFollowsTheLengthUnit)
{
    TBaseUnit& length = TLength::Unit();
    // The length unit is process-wide; each index is tried and index 0 is restored at the end.
    for (int unit = 0; unit < length.UnitCount(); ++unit) {
        SCOPED_TRACE(unit);
        length.SetCurrentIndex(unit);
        ASSERT_TRUE(OpenWith(
            FindSupply([](const Cls_Product& P) { return P.GetMounting() == Ceiling; }), 2));
        // Index 0 expects 0.02, 0.05 and 0.10, the other indexes a second set; both are stored
        // values, shown through DimValueAsUnitString and returned unchanged by GridStep.
        const std::array<double, 3> steps =
            unit == 0 ? std::array{0.02, 0.05, 0.10} : std::array{0.01524, 0.03048, 0.04572};
        QComboBox* grid = List("Txt_Grid");
        ASSERT_EQ(grid->count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(grid->itemText(i), length.DimValueAsUnitString(steps[i]));
        // Set to 2 and then back to 1, so each call is a real change of selection.
        grid->setCurrentIndex(2);
        EXPECT_DOUBLE_EQ(Screen()->GridStep(), steps[2]);
        grid->setCurrentIndex(1);
        EXPECT_DOUBLE_EQ(Screen()->GridStep(), steps[1]);
    }
    length.SetCurrentIndex(0);
}

TEST_F(TPositioningScreen, TheExhaustPictureShowsTheExhaustLayout)
{
    std::vector<Cls_Room*> rooms;
    Window().GetCurrentSimProject()->CollectRooms(rooms);
    Cls_Room* withExhaust = nullptr;
    // The last room in the list with both sides and an exhaust product is kept.
    for (Cls_Room* room : rooms)
        if (room->GetSupplyAndExhaust() && room->FindProduct(GrillKindExhaust))
            withExhaust = room;
    ASSERT_NE(withExhaust, nullptr);
    Window().RoomChosen(withExhaust);
    Window().OpenStep(TFrm_Ventorama::Item_Positioning);
    ASSERT_EQ(Window().CurrentScreen(), Screen());
    // The screen opens on the supply side; Btn_Exhaust switches it, and the mounting list then
    // shows the exhaust setting's mounting.
    EXPECT_EQ(Screen()->GrillKind(), GrillKindSupply);
    QTest::mouseClick(Control<QPushButton>("Btn_Exhaust"), Qt::LeftButton);
    EXPECT_EQ(Screen()->GrillKind(), GrillKindExhaust);
    const Cls_SelSetting& exhaust = withExhaust->FindSelSetting(GrillKindExhaust);
    EXPECT_EQ(List("Txt_MountingChoice")->currentData().toInt(), exhaust.GetMounting());
    // Exhaust grilles have no blow angle nor slot orientation.
    EXPECT_FALSE(List("Txt_Angle")->isVisible());
    EXPECT_FALSE(List("Txt_SlotOrientation")->isVisible());
    QTest::mouseClick(Control<QPushButton>("Btn_Supply"), Qt::LeftButton);
    EXPECT_EQ(Screen()->GrillKind(), GrillKindSupply);
}

} // namespace

namespace {

using TAngles = std::array<double, 3>;

TAngles StoredRotations(const Cls_Room& Room)
{
    // The room's stored angles in X, Y, Z order, the same order Bars uses.
    return {Room.GetRotatePosX(), Room.GetRotatePosY(), Room.GetRotatePosZ()};
}

bool IsCeilingProduct(const Cls_Product& Product)
{
    return Product.GetMounting() == Ceiling;
}

class TPositioning3D : public TPositioningScreen
{
protected:
    TAngles Bars()
    {
        TAngles shown{};
        // Slider values by axis, in the X, Y, Z order of BarNames.
        for (int axis = 0; axis < 3; ++axis)
            shown[axis] = Control<QSlider>(BarNames[axis])->value();
        return shown;
    }
    TViewport3D* Viewport() { return Control<TViewport3D>("VP_3D"); }
    TPictureArea* Pictures() { return Screen()->findChild<TPictureArea*>(); }
    // The room in the 3D view as it is shown now, once the frame asked for is painted.
    // The 3D picture once every frame asked for is made, on whichever thread it went.
    QImage Shown3D()
    {
        QImage shown;
        // The frame may be made on the global thread pool: events are processed, the pool is
        // waited for and events processed again so a finished frame reaches the viewport, for at
        // most 20 rounds; the last grab is returned even if rendering never stops.
        for (int attempt = 0; attempt < 20; ++attempt) {
            QApplication::processEvents();
            QThreadPool::globalInstance()->waitForDone();
            QApplication::processEvents();
            shown = Viewport()->grab().toImage();
            if (!Viewport()->IsRendering())
                break;
        }
        return shown;
    }

    // Object names of the X, Y and Z sliders, indexed by axis.
    static constexpr const char* BarNames[] = {"TB_RotateX", "TB_RotateY", "TB_RotateZ"};
};

TEST_F(TPositioning3D, TheMouseAndTheControlsTurnTheRoomAndStoreItsRotations)
{
    v_Room->SetRotatePosX(20);
    v_Room->SetRotatePosY(-40);
    v_Room->SetRotatePosZ(10);
    v_Room->Update();
    ASSERT_TRUE(OpenWith(FindSupply(IsCeilingProduct), 4));
    // The sliders show the stored angles with the sign reversed: stored 20, -40, 10 read -20, 40,
    // -10.
    EXPECT_EQ(Bars(), (TAngles{-20, 40, -10}));
    // The wheel works: its hover text is back.
    EXPECT_EQ(Viewport()->statusTip(), TBaseMsg::GetUnicodeString(417));

    // A degree a step: three steps down, then one to the right.
    const QPoint start(40, 40);
    // Three 2-pixel moves down raise X from 20 to 23; the 4-pixel move to the right lowers Y from
    // -40 to -41, and Z stays at 10.
    QTest::mousePress(Viewport(), Qt::LeftButton, {}, start);
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(Viewport(), start + QPoint(0, 2 * step));
    QTest::mouseMove(Viewport(), start + QPoint(4, 6));
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, start + QPoint(4, 6));
    EXPECT_EQ(StoredRotations(*v_Room), (TAngles{23, -41, 10}));
    EXPECT_EQ(Bars(), (TAngles{-23, 41, -10}));

    // The slider's -25 is stored as 25, the same sign reversal.
    Control<QSlider>("TB_RotateZ")->setValue(-25);
    EXPECT_EQ(StoredRotations(*v_Room), (TAngles{23, -41, 25}));
    // Img_RotateX zeroes X only; Y and Z keep their values.
    QTest::mouseClick(Control<QToolButton>("Img_RotateX"), Qt::LeftButton);
    EXPECT_EQ(StoredRotations(*v_Room), (TAngles{0, -41, 25}));

    // Reset stores 0, 30, 0, which the sliders show as 0, -30, 0.
    QTest::mouseClick(Control<QToolButton>("Img_Reset"), Qt::LeftButton);
    EXPECT_EQ(StoredRotations(*v_Room), (TAngles{0, 30, 0}));
    EXPECT_EQ(Bars(), (TAngles{0, -30, 0}));
}

TEST_F(TPositioning3D, AnotherRoomShowsThe2DViewLargeAndTheCameraAtItsStart)
{
    ASSERT_TRUE(OpenWith(FindSupply(IsCeilingProduct), 2));
    TPictureArea* pictures = Pictures();
    ASSERT_FALSE(pictures->Is3DLarge());
    // Btn_Swap puts the 3D view in the large place; one wheel step then moves the camera by 0.5,
    // and the grabbed picture must change.
    QTest::mouseClick(Control<QPushButton>("Btn_Swap"), Qt::LeftButton);
    ASSERT_TRUE(pictures->Is3DLarge());
    const QImage before = Shown3D();
    TurnWheel(Viewport(), QPoint(0, -120));
    EXPECT_DOUBLE_EQ(pictures->CameraShift(), 0.5);
    EXPECT_NE(Shown3D(), before) << "the camera came closer";

    // The same room again keeps the pictures as they were.
    Window().OpenStep(TFrm_Ventorama::Item_Positioning);
    EXPECT_TRUE(pictures->Is3DLarge());
    EXPECT_DOUBLE_EQ(pictures->CameraShift(), 0.5);

    std::vector<Cls_Room*> rooms;
    Window().GetCurrentSimProject()->CollectRooms(rooms);
    // Another room ready for positioning, compared by ID so the current room is never picked.
    const auto other = std::find_if(rooms.begin(), rooms.end(), [this](Cls_Room* Room) {
        return Room->GetID() != v_Room->GetID() && Room->ReadyForPositioning();
    });
    ASSERT_NE(other, rooms.end());
    Window().RoomChosen(*other);
    Window().OpenStep(TFrm_Ventorama::Item_Positioning);
    ASSERT_EQ(Window().CurrentScreen(), Screen());
    // A different room brings the 2D view back large, with the projection box inside Lay_Views,
    // and the camera shift back at 0.
    EXPECT_FALSE(pictures->Is3DLarge());
    EXPECT_EQ(Control<TProjectionBox>("PB_2DViews")->parentWidget(), Control<QWidget>("Lay_Views"));
    EXPECT_DOUBLE_EQ(pictures->CameraShift(), 0);
}

TEST_F(TPositioning3D, WhileARowIsDraggedOnlyThe2DViewFollows)
{
    ASSERT_TRUE(OpenWith(FindSupply(IsCeilingProduct), 4));
    Choose("Txt_Rows", 2);
    Choose("Txt_Views", 0);
    auto* box = Control<TProjectionBox>("PB_2DViews");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    box->repaint();
    Shown3D();
    // The first frame is finished and any pending signal cleared before counting, so the spy
    // counts only frames caused by the drag.
    QSignalSpy frames(Viewport(), &TViewport3D::FrameShown);
    QApplication::processEvents();
    frames.clear();

    const TProjectionData data = v_Room->GetProjectionData(0);
    const Cls_Section* row = v_Room->FindWall(0)->GetRows(GrillKindSupply).front().get();
    const double start = row->GetDistanceFromRefWall();
    const QPoint grab = PixelOf(*box, data, data.ProjWidth / 2, start);
    QTest::mousePress(box, Qt::LeftButton, {}, grab);
    for (double shift : {0.1, 0.2, 0.3}) {
        QTest::mouseMove(box, PixelOf(*box, data, data.ProjWidth / 2, start + shift));
        QApplication::processEvents();
    }
    EXPECT_GT(row->GetDistanceFromRefWall(), start + 0.2);
    // No frame is shown while the button is held, though the row has moved more than 0.2; wait
    // then expects a frame after the release, within QSignalSpy's default timeout.
    EXPECT_EQ(frames.count(), 0);
    QTest::mouseRelease(box, Qt::LeftButton, {}, grab);
    EXPECT_TRUE(frames.wait()) << "the 3D room follows when the row is let go";
}

TEST_F(TPositioningScreen, TheExhaustBeforeTheSupplyIsRefusedWith450)
{
    std::vector<Cls_Room*> rooms;
    Window().GetCurrentSimProject()->CollectRooms(rooms);
    const auto withExhaust = std::find_if(rooms.begin(), rooms.end(), [](Cls_Room* Room) {
        return Room->GetSupplyAndExhaust() && Room->ReadyForPositioning();
    });
    ASSERT_NE(withExhaust, rooms.end());
    Cls_Room* room = *withExhaust;
    Window().RoomChosen(room);
    Window().OpenStep(TFrm_Ventorama::Item_Positioning);
    ASSERT_EQ(Window().CurrentScreen(), Screen());
    QTest::mouseClick(Control<QPushButton>("Btn_Exhaust"), Qt::LeftButton);
    ASSERT_EQ(Screen()->GrillKind(), GrillKindExhaust);

    // The supply taken away: the screen comes back on the exhaust, which it remembers.
    room->ClearRoom(GrillKindSupply);
    // Clearing the supply devices and zeroing the mounting, saved with Update, leaves the room
    // without supply.
    Cls_SelSetting& supply = room->FindSelSetting(GrillKindSupply);
    supply.SetMounting(0);
    supply.Update();
    ASSERT_FALSE(room->RoomHasSupply());
    Window().RoomChosen(room);
    Window().OpenStep(TFrm_Ventorama::Item_Positioning);
    ASSERT_EQ(Screen()->GrillKind(), GrillKindExhaust);

    QTest::mouseClick(Control<QPushButton>("Btn_Exhaust"), Qt::LeftButton);
    // Asking for the exhaust while the room has no supply shows message 450 and switches the
    // screen to the supply side, whose mounting list then matches the supply setting.
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(450));
    EXPECT_EQ(Screen()->GrillKind(), GrillKindSupply);
    EXPECT_EQ(List("Txt_MountingChoice")->currentData().toInt(), supply.GetMounting());
}

} // namespace
