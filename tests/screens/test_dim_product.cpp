/*
 * Tests the dimensioning screen through its widgets, as a user would use it. Once for the suite,
 * the demo catalogue is copied to a temporary folder with three added ranges, and that copy is
 * opened as the product database. Before each test, the demo project is built anew, its Office
 * room is found and a fresh screen is shown for it. Each test opens a range, types values, picks
 * quantities or clicks rows and radio buttons, then checks the table, the message strip and what
 * the room stores. Unit indexes are set to 0 before each test and back to their defaults after it.
 * One test checks every table line against the JSON that the command line's size command prints.
 */
#include "CliRunner.h"
#include "FakeScreenServices.h"

#include "catalogue/Acoustic.h"
#include "catalogue/DemoCatalogue.h"
#include "catalogue/Dimensioning.h"
#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/BaseMsg.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "foundation/Units.h"
#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "objectstore/Database.h"
#include "room/Room.h"
#include "screens/product/DimProduct.h"
#include "widgets/UnitField.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Ranges the demo catalogue lacks, added to a copy of it.
constexpr int VoidRange = 901;  // round, without any area data
constexpr int GridRange = 902;  // 600-1200 x 100-300 mm in 300 and 100 mm steps
constexpr int QuietRange = 903; // 36 dB(A) a unit whatever its airflow
constexpr int KvadratFour = 9;  // square diffuser, supply
constexpr int TakEc = 8;        // exhaust grille of one size
constexpr int LugnQc = 52;      // displacement unit for a corner

// Builds a supply row (GrillKind 1) in the shape of products.json. Id fills both ID and
// IndirectData, and the matching technical row is built by Technical with the same Id.
QJsonObject Product(int Id, const char* Range, int Category, QJsonObject Sizes)
{
    QJsonObject product{{"ID", Id},
                        {"GrillKind", 1},
                        {"Mounting", 1},
                        {"Category", Category},
                        {"SubCategory", "Test diffusers"},
                        {"Range", Range},
                        {"Tertiary", 1},
                        {"Industry", 1},
                        {"Hospital", 1},
                        {"TertiaryApp1", 1},
                        {"ValidFrom", "2000-01-01"},
                        {"ValidUntil", "2099-12-31"},
                        {"Status", 1},
                        {"IndirectData", Id},
                        {"Picture", "wall-grille.png"}};
    // QJsonObject::insert replaces a key that is already there, so Sizes can add fields or
    // overwrite the defaults above.
    for (auto at = Sizes.begin(); at != Sizes.end(); ++at)
        product.insert(at.key(), at.value());
    return product;
}

// Builds a technical row with default coefficients that Values may override. For QuietRange, K1 36
// and K2, K3 0 replace the defaults 23, 50 and 40.
QJsonObject Technical(int Id, QJsonObject Values)
{
    QJsonObject data{{"ID", Id}, {"K", 4},   {"Kp", 2},        {"K1", 23},
                     {"K2", 50}, {"K3", 40}, {"Directions", 1}};
    for (auto at = Values.begin(); at != Values.end(); ++at)
        data.insert(at.key(), at.value());
    return data;
}

// A file that fails to open fails the test, but EXPECT does not return. Reading then gives no
// bytes, and the array of that empty document is empty.
QJsonArray ReadArray(const QString& Name)
{
    QFile file(TDemoCatalogueAccess::DemoFolder + QLatin1Char('/') + Name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << Name.toStdString();
    return QJsonDocument::fromJson(file.readAll()).array();
}

// The ASSERT here leaves only this helper, not the suite setup that calls it.
void WriteArray(const QString& Folder, const QString& Name, const QJsonArray& Rows)
{
    QFile file(Folder + QLatin1Char('/') + Name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(Rows).toJson());
}

// The dimensioning screen on its own, for a room of the demo project, over a copy of the
// demo catalogue with the test's ranges added.
class DimProductScreen : public ::testing::Test
{
protected:
    // Runs once before the first test. The catalogue copy lives in s_Folder until
    // TearDownTestSuite removes it.
    static void SetUpTestSuite()
    {
        s_Messages = std::make_unique<TFrm_Msgs>();
        s_Messages->Install();
        TPreferenceStore::SetLanguage(QStringLiteral("en"));
        s_Folder = std::make_unique<QTemporaryDir>();
        const QString folder = s_Folder->path();
        QJsonArray products = ReadArray(QStringLiteral("products.json"));
        QJsonArray technical = ReadArray(QStringLiteral("technical.json"));
        // VoidRange has one size, 250, but its technical row carries no Ak, so the screen finds no
        // area for it.
        products.append(Product(VoidRange, "Test Void", 9, {{"SizeMin", 250}, {"SizeMax", 250}}));
        technical.append(Technical(VoidRange, {}));
        // Lengths 600 to 1200 in 300 mm steps give 600, 900 and 1200. Widths 100 to 300 in 100 mm
        // steps give 100, 200 and 300.
        products.append(Product(
            GridRange, "Test Grid", 2,
            {{"LengthMin", 600}, {"LengthMax", 1200}, {"WidthMin", 100}, {"WidthMax", 300}}));
        technical.append(Technical(
            GridRange, {{"LengthStep", 300}, {"WidthStep", 100}, {"AkLengthWidth", 1e-6}}));
        // QuietRange has a single size, 200, with Ak 0.02 and only K1 set to a non-zero level.
        products.append(Product(QuietRange, "Test Quiet", 9,
                                {{"SizeMin", 200}, {"SizeMax", 200}, {"Size", "200"}}));
        technical.append(Technical(QuietRange, {{"Ak", 0.02}, {"K1", 36}, {"K2", 0}, {"K3", 0}}));
        // The copy also needs the demo's translations and pictures, so that it is read as a full
        // catalogue.
        WriteArray(folder, QStringLiteral("products.json"), products);
        WriteArray(folder, QStringLiteral("technical.json"), technical);
        QFile::copy(TDemoCatalogueAccess::DemoFolder + QStringLiteral("/translations.tsv"),
                    folder + QStringLiteral("/translations.tsv"));
        QDir().mkpath(folder + QStringLiteral("/pictures"));
        const QDir pictures(TDemoCatalogueAccess::DemoFolder + QStringLiteral("/pictures"));
        for (const QString& name : pictures.entryList(QDir::Files))
            QFile::copy(pictures.filePath(name), folder + QStringLiteral("/pictures/") + name);

        // Points the products database at the copy and reads it. GetProblems must come back empty,
        // and its text is printed otherwise.
        s_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
        TDatabase& database = *s_MetaData->GetDatabase(TAppMetaData::Products);
        TDemoCatalogueAccess& engine = TDBAccess::AccessRegister<TDemoCatalogueAccess>(database);
        database.SetOpenDBName(folder);
        database.AccessDB();
        ASSERT_TRUE(engine.GetProblems().isEmpty())
            << engine.GetProblems().join('\n').toStdString();
        // Reads the products valid on today's date. The added rows' validity window contains it,
        // so they are read as well.
        TVentoramaDB::ReadProductTables(TVentoramaDB::ToDayDB(QDate::currentDate()));
        TVentoramaDB::SetupUserProducts(2);
    }

    // Undoes the setup in reverse order: catalogue, metadata, folder, then messages.
    static void TearDownTestSuite()
    {
        TVentoramaDB::ReleaseCatalogue();
        s_MetaData.reset();
        s_Folder.reset();
        s_Messages.reset();
    }

    // Unit index 0 is set before each test, so typed and shown values are in each unit's first
    // unit. A project built anew keeps changes that one test stores in the room from reaching the
    // next.
    void SetUp() override
    {
        for (TBaseUnit* unit : TBaseUnit::AllUnits())
            unit->SetCurrentIndex(0);
        v_Root = TDemoProject::BuildSimProject();
        v_Root->CollectRooms(v_Rooms);
        // Kvadrat 4 supplies and Tak EC exhausts its air.
        for (Cls_Room* room : v_Rooms)
            if (room->GetName() == QStringLiteral("Office"))
                v_Room = room;
        // An ASSERT in SetUp stops the test before its body runs.
        ASSERT_NE(v_Room, nullptr);
        // The window must be active, because the tests type into fields and check hasFocus.
        v_Screen = std::make_unique<TFrm_DimProduct>(v_Services);
        v_Screen->resize(1024, 700);
        v_Screen->show();
        v_Screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(v_Screen.get()));
        v_Screen->SetRoomFloorBuilding(v_Room, QStringLiteral("Ground floor"),
                                       QStringLiteral("Head office"));
    }

    // The screen is deleted first, before the project whose room it was given. Then units go back
    // to their default indexes.
    void TearDown() override
    {
        v_Screen.reset();
        v_Rooms.clear();
        v_Root.reset();
        for (TBaseUnit* unit : TBaseUnit::AllUnits())
            unit->SetCurrentIndex(unit->DefaultIndex());
    }

    // GrillKind 1 opens a supply range and 2 an exhaust one. A failed ASSERT returns only from
    // this helper.
    void Open(int RangeId, int GrillKind = 1)
    {
        const Cls_Product* range = TVentoramaDB::GetRange(GrillKind, RangeId);
        ASSERT_NE(range, nullptr) << RangeId;
        v_Screen->SetRange(range);
    }

    // Looks the widget up by object name among the screen's children. A missing one is a failure
    // and returns null.
    template <class TWidget> TWidget* Child(const char* Name)
    {
        auto* widget = v_Screen->findChild<TWidget*>(QLatin1String(Name));
        EXPECT_NE(widget, nullptr) << Name;
        return widget;
    }
    QTableWidget* Table() { return Child<QTableWidget>("Grid_Candidates"); }
    // Assumes the item at Row and Column exists.
    QString Cell(int Row, int Column) { return Table()->item(Row, Column)->text(); }

    // Chooses a quantity as a person does, in the list.
    void ChooseQuantity(int Quantity)
    {
        // The list starts at one unit, so Quantity 4 picks index 3.
        Child<QComboBox>("CB_Quantity")->setCurrentIndex(Quantity - 1);
    }
    void Type(QLineEdit* Field, const QString& Text)
    {
        // Selecting all first makes the typed text replace the old one. Return then commits the
        // field.
        Field->setFocus();
        Field->selectAll();
        QTest::keyClicks(Field, Text);
        QTest::keyClick(Field, Qt::Key_Return);
    }
    void ClickRow(int Row, bool Double = false)
    {
        QTableWidget* table = Table();
        // Clicks the middle of the row's first cell, which is where the table's viewport takes
        // mouse events.
        const QRect cell = table->visualItemRect(table->item(Row, 0));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        // A double click is a click, then the second press and release.
        if (Double) {
            QTest::mousePress(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseRelease(table->viewport(), Qt::LeftButton, {}, cell.center());
        }
    }
    // On its indicator: a radio button takes clicks on its indicator and its text only.
    static void ClickRadio(QRadioButton* Button)
    {
        // x = 6 falls on the indicator at the button's left edge, and y is half the height.
        QTest::mouseClick(Button, Qt::LeftButton, {}, QPoint(6, Button->height() / 2));
    }
    QString StripText() { return v_Services.ErrorStrip().text(); }

    // Shared by all tests of the suite and reset in TearDownTestSuite.
    static inline std::unique_ptr<TFrm_Msgs> s_Messages;
    static inline std::unique_ptr<QTemporaryDir> s_Folder;
    static inline std::unique_ptr<TAppMetaData> s_MetaData;
    TFakeScreenServices v_Services;
    std::unique_ptr<Cls_SimProject> v_Root;
    // Points into v_Root's rooms, so it is cleared before v_Root is reset.
    std::vector<Cls_Room*> v_Rooms;
    Cls_Room* v_Room = nullptr;
    std::unique_ptr<TFrm_DimProduct> v_Screen;
};

// Message 482 gets building, storey and room joined by " > ", in reverse of the order
// SetRoomFloorBuilding takes them.
TEST_F(DimProductScreen, TitleNamesBuildingStoreyAndRoom)
{
    EXPECT_EQ(Child<QLabel>("Lbl_DimTitle")->text(),
              TBaseMsg::GetUnicodeString(
                  482, {QStringLiteral("Head office > Ground floor > ") + v_Room->GetName()}));
    EXPECT_EQ(v_Screen->objectName(), QStringLiteral("FDimProduct"));
}

// With no area data the screen stays in quantity mode, lists no row, shows the no-size text and
// keeps Continue disabled.
TEST_F(DimProductScreen, ARangeWithoutAreaDataListsNothingAndSaysSo)
{
    Open(VoidRange);
    EXPECT_TRUE(Child<QRadioButton>("RB_Quantity")->isChecked());
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_TRUE(Child<QLabel>("Lbl_NoSize")->isVisible());
    EXPECT_FALSE(Child<QPushButton>("Btn_Continue")->isEnabled());
    // A range with sizes hides the text again.
    Open(KvadratFour);
    EXPECT_GT(Table()->rowCount(), 0);
    EXPECT_FALSE(Child<QLabel>("Lbl_NoSize")->isVisible());
}

// Five units of this range put message 120 on the strip, while four do not. Clicking the row at
// five still stores quantity 5 in the supply setting (usage 1), but with product 0, and the room
// has no supply product.
TEST_F(DimProductScreen, FiveCornerUnitsWarnAndStoreNoProduct)
{
    Open(LugnQc);
    ChooseQuantity(4);
    EXPECT_TRUE(StripText().isEmpty());
    ASSERT_EQ(Table()->rowCount(), 1);
    ChooseQuantity(5);
    EXPECT_EQ(StripText(), TBaseMsg::GetUnicodeString(120));
    ASSERT_EQ(Table()->rowCount(), 1);
    EXPECT_EQ(Cell(0, TFrm_SelProduct::ColQuantity), QStringLiteral("5"));
    ClickRow(0);
    const Cls_SelSetting& setting = v_Room->FindSelSetting(1);
    EXPECT_EQ(setting.GetProductId(), 0);
    EXPECT_EQ(setting.GetQuantity(), 5);
    EXPECT_EQ(v_Room->FindProduct(1), nullptr);
    // Four units are a product again.
    ChooseQuantity(4);
    ClickRow(0);
    EXPECT_EQ(v_Room->FindSelSetting(1).GetProductId(), LugnQc);
}

// 1000 lies between the grid lengths 900 and 1200, so the field shows 1200. Every line, one per
// quantity that TDimensioning::SizeQuantities allows, is 1200 long.
TEST_F(DimProductScreen, ATypedLengthBecomesTheNextGridLength)
{
    Open(GridRange);
    auto* sizes = Child<QRadioButton>("RB_Sizes");
    ASSERT_TRUE(sizes->isEnabled());
    ClickRadio(sizes);
    ASSERT_TRUE(sizes->isChecked());
    auto* length = Child<TUnitField>("Txt_Length");
    ASSERT_TRUE(length->isEnabled());
    Type(length, QStringLiteral("1000"));
    EXPECT_EQ(length->text(), QStringLiteral("1200"));
    ASSERT_EQ(Table()->rowCount(), TDimensioning::SizeQuantities);
    for (const TFrm_SelProduct& line : v_Screen->Lines())
        EXPECT_EQ(line.Line().Dims.Length, 1200);
    // In inches the field shows the grid length in inches.
    TDimLength::Unit().SetCurrentIndex(1);
    v_Screen->UnitChanged();
    EXPECT_EQ(length->text(), TDimLength::Unit().DimValueAsString(1200));
}

// The typed NR limit is stored in the room at once.
TEST_F(DimProductScreen, NoiseRateLimitAndAlarmColour)
{
    Open(QuietRange);
    auto* rate = Child<QLineEdit>("Txt_MaxNR");
    Type(rate, QStringLiteral("35"));
    EXPECT_EQ(v_Room->GetMaxNoiseRate(), 35);
    ChooseQuantity(4);
    ASSERT_EQ(Table()->rowCount(), 1);
    // 36 dB(A) a unit, four units 40 dB(A): exactly NR 35.
    EXPECT_EQ(v_Screen->Lines().front().Line().Dims.RoomNR, 35);
    EXPECT_EQ(Cell(0, TFrm_SelProduct::ColRoomNR), QStringLiteral("NR 35"));
    // Red marks a line whose room NR reaches the limit. At four units the room NR is 35, equal to
    // the typed 35, and at two units the colour changes.
    const QColor red(0xFFFF0000);
    EXPECT_EQ(Table()->item(0, TFrm_SelProduct::ColRoomNR)->foreground().color(), red);
    ChooseQuantity(2);
    EXPECT_NE(Table()->item(0, TFrm_SelProduct::ColRoomNR)->foreground().color(), red);

    // The lines of a sized range are those of a 40 dB(A) limit.
    Open(KvadratFour);
    ChooseQuantity(3);
    // The screen's lines must be those of QuantityCandidates with the room's supply airflow, limit
    // 40 and three units, in the same order, compared by Ak.
    const TSelTable expected =
        TDimensioning::QuantityCandidates(TVentoramaDB::GetProducts(*v_Screen->CurrentRange()),
                                          v_Room->GetRoomSupplyAirflow(), 40, 3);
    ASSERT_EQ(v_Screen->Lines().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(v_Screen->Lines()[i].Line().Dims.Ak, expected[i].Ak);
}

// Each bad value shows its message and keeps focus in its field. An empty NR shows 101, zero or
// negative shows 105, and a zero airflow shows 662. None of them changes the stored NR.
TEST_F(DimProductScreen, RoomValuesAreCheckedBeforeTheyAreStored)
{
    Open(KvadratFour);
    const double storedNR = v_Room->GetMaxNoiseRate();
    struct TCase
    {
        const char* Field;
        const char* Typed;
        int MsgNr;
    };
    for (const TCase& c : {TCase{"Txt_MaxNR", "", 101}, TCase{"Txt_MaxNR", "0", 105},
                           TCase{"Txt_MaxNR", "-3", 105}, TCase{"Txt_Airflow", "0", 662}}) {
        SCOPED_TRACE(c.Typed);
        auto* field = Child<QLineEdit>(c.Field);
        field->setFocus();
        field->clear();
        if (*c.Typed)
            QTest::keyClicks(field, QLatin1String(c.Typed));
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(StripText(), TBaseMsg::GetUnicodeString(c.MsgNr));
        EXPECT_TRUE(field->hasFocus());
    }
    EXPECT_EQ(v_Room->GetMaxNoiseRate(), storedNR);
    // A new airflow, typed in m³/h, is stored in l/s and sizes the lines.
    TAirflow::Unit().SetCurrentIndex(1);
    v_Screen->UnitChanged();
    Type(Child<QLineEdit>("Txt_Airflow"), QStringLiteral("720"));
    EXPECT_NEAR(v_Room->GetRoomSupplyAirflow(), 200, 1e-9);
    EXPECT_TRUE(StripText().isEmpty());
    ChooseQuantity(2);
    EXPECT_NEAR(v_Screen->Lines().front().Line().UnitAirflow, 100, 1e-9);
    EXPECT_EQ(Cell(0, TFrm_SelProduct::ColAirflow), TAirflow::Unit().DimValueAsString(100));
    // A temperature typed in °F is stored in °C.
    TTemperature::Unit().SetCurrentIndex(1);
    v_Screen->UnitChanged();
    Type(Child<QLineEdit>("Txt_JetTemp"), QStringLiteral("59"));
    EXPECT_NEAR(v_Room->GetJetSummerTemp(), 15, 1e-9);
}

// With Vt chosen, the given value starts at a distance of 2 m in the current length unit. After
// typing 3, each line's jet is the range's GetVt at 3 m for its unit airflow and Ak, and the jet
// column's header starts with Vt.
TEST_F(DimProductScreen, CalculateVtAtTheGivenDistance)
{
    Open(KvadratFour);
    ClickRadio(Child<QRadioButton>("RB_CalcVt"));
    auto* given = Child<QLineEdit>("Txt_Given");
    EXPECT_EQ(given->text(), TLength::Unit().DimValueAsString(2));
    Type(given, QStringLiteral("3"));
    ASSERT_FALSE(v_Screen->Lines().empty());
    for (const TFrm_SelProduct& line : v_Screen->Lines()) {
        const TCandidateLine& values = line.Line();
        EXPECT_DOUBLE_EQ(*values.Jet, values.Product->GetVt(values.UnitAirflow, values.Dims.Ak, 3));
    }
    EXPECT_TRUE(Table()->horizontalHeaderItem(TFrm_SelProduct::ColJet)->text().startsWith("Vt"));
    // Back to the throw: the default terminal velocity again.
    ClickRadio(Child<QRadioButton>("RB_CalcX"));
    // Choosing throw again resets the given value to a velocity of 0.25 m/s.
    EXPECT_EQ(given->text(), TVelocity::Unit().DimValueAsString(0.25));
}

TEST_F(DimProductScreen, SlotRangeBySize)
{
    // Spalt FL: one product per slot count 1 to 3, 600-1500 mm in 300 mm steps.
    Open(26);
    ClickRadio(Child<QRadioButton>("RB_Sizes"));
    auto* slots = Child<QComboBox>("CB_Slots");
    ASSERT_EQ(slots->count(), 3);
    // The slot list holds 1 to 3 and starts at one slot.
    EXPECT_EQ(slots->currentText(), QStringLiteral("1"));
    // 1000 lies between 900 and 1200, so the slot range gets the length 1200. Index 2 picks three
    // slots, which keeps ten lines and shows each size as "1200 - 3".
    Type(Child<TUnitField>("Txt_Length"), QStringLiteral("1000"));
    ASSERT_EQ(v_Screen->Lines().size(), 10u);
    slots->setCurrentIndex(2);
    ASSERT_EQ(v_Screen->Lines().size(), 10u);
    for (const TFrm_SelProduct& line : v_Screen->Lines()) {
        EXPECT_EQ(line.Line().Dims.Length, 1200);
        EXPECT_EQ(line.Line().Dims.Slots, 3);
        EXPECT_EQ(line.Line().Dims.DeviceSize, QStringLiteral("1200 - 3"));
    }
    // No text about a missing standard size in this mode.
    EXPECT_FALSE(Child<QLabel>("Lbl_NoSize")->isVisible());
}

// Opening an exhaust range (kind 2) switches the screen to exhaust and marks the row of the room's
// stored exhaust product.
TEST_F(DimProductScreen, ExhaustHasNoJetAndHidesTheGivenValue)
{
    Open(TakEc, 2);
    EXPECT_EQ(v_Screen->GrillKind(), 2);
    // The room's stored exhaust line is marked, so that the user can go on at once.
    const QList<QTableWidgetItem*> marked = Table()->selectedItems();
    ASSERT_FALSE(marked.isEmpty());
    EXPECT_EQ(v_Screen->Lines()[v_Screen->LineOfRow(marked.front()->row())].Line().Dims.ProductId,
              v_Room->FindSelSetting(2).GetProductId());
    EXPECT_TRUE(Child<QPushButton>("Btn_Continue")->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>("Grp_Jet")->isVisible());
    ASSERT_GT(Table()->rowCount(), 0);
    for (int row = 0; row < Table()->rowCount(); ++row)
        EXPECT_EQ(Cell(row, TFrm_SelProduct::ColJet), TBaseMsg::GetUnicodeString(679));
    // Back to supply: the room's supply product, with its jet.
    QTest::mouseClick(Child<QPushButton>("Btn_Supply"), Qt::LeftButton);
    EXPECT_EQ(v_Screen->GrillKind(), 1);
    EXPECT_TRUE(Child<QGroupBox>("Grp_Jet")->isVisible());
    EXPECT_NE(Cell(0, TFrm_SelProduct::ColJet), TBaseMsg::GetUnicodeString(679));
}

TEST_F(DimProductScreen, UsageWithoutARangeKeepsTheScreen)
{
    // With its exhaust setting removed, the room has no exhaust range. Asking for exhaust shows
    // message 106 and keeps the screen and its Supply button on supply.
    v_Room->RemoveSelSettings(2);
    Open(KvadratFour);
    QTest::mouseClick(Child<QPushButton>("Btn_Exhaust"), Qt::LeftButton);
    EXPECT_EQ(StripText(), TBaseMsg::GetUnicodeString(106));
    EXPECT_EQ(v_Screen->GrillKind(), 1);
    EXPECT_TRUE(Child<QPushButton>("Btn_Supply")->isChecked());
}

TEST_F(DimProductScreen, EveryValueOfALineIsTheCommandLinesSizing)
{
    Open(KvadratFour);
    ChooseQuantity(4);
    const double airflow = v_Room->GetRoomSupplyAirflow();
    // The airflow goes over with 17 significant digits so that the command sizes the same double.
    // The sound limit given is the room's NR limit, rounded, plus 5.
    const TCliResult result =
        RunCli({"size", QString::number(KvadratFour), "--airflow",
                QString::number(airflow, 'g', 17), "--quantity", "4", "--max-sound",
                QString::number(std::nearbyint(v_Room->GetMaxNoiseRate()) + 5)});
    ASSERT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    const QJsonArray candidates =
        QJsonDocument::fromJson(result.Out.toUtf8()).object().value("candidates").toArray();
    // Kvadrat 4 is a range of one product: each line is one of the command's candidates, which
    // go on across the range's larger sizes.
    ASSERT_EQ(Table()->rowCount(), static_cast<int>(v_Screen->Lines().size()));
    ASSERT_GE(candidates.size(), Table()->rowCount());
    for (int i = 0; i < static_cast<int>(v_Screen->Lines().size()); ++i) {
        SCOPED_TRACE(i);
        const TCandidateLine& line = v_Screen->Lines()[static_cast<std::size_t>(i)].Line();
        const auto same = std::find_if(
            candidates.begin(), candidates.end(), [&line](const QJsonValue& Candidate) {
                return Candidate.toObject().value("size").toString() == line.Dims.DeviceSize;
            });
        ASSERT_NE(same, candidates.end()) << line.Dims.DeviceSize.toStdString();
        const QJsonObject cli = same->toObject();
        EXPECT_EQ(line.Dims.Length, cli.value("length").toInt());
        EXPECT_EQ(line.Dims.Width, cli.value("width").toInt());
        EXPECT_EQ(line.Dims.DeviceSize, cli.value("size").toString());
        EXPECT_DOUBLE_EQ(line.Dims.Ak, cli.value("ak").toDouble());
        EXPECT_DOUBLE_EQ(line.Dims.UnitV0, cli.value("outletVelocity").toDouble());
        EXPECT_DOUBLE_EQ(*line.Jet, cli.value("throw").toDouble());
        // The command reports a level below the threshold of hearing as 0.
        EXPECT_DOUBLE_EQ(std::max(line.UnitLwA, 0.0), cli.value("soundPower").toDouble());
        EXPECT_DOUBLE_EQ(std::max(line.Dims.RoomNR, 0.0), cli.value("roomNR").toDouble());
        EXPECT_DOUBLE_EQ(line.Dims.UnitPD, cli.value("pressureDrop").toDouble());
        // The row shows those values in the current units.
        int row = 0;
        while (v_Screen->LineOfRow(row) != i)
            ++row;
        // One text per column in table order. The second NR column shows the unit's LwA less 5 as
        // an NR.
        const QStringList expected = {cli.value("size").toString(),
                                      QStringLiteral("4"),
                                      TEffectiveSurface::Unit().DimValueAsString(line.Dims.Ak),
                                      TAirflow::Unit().DimValueAsString(airflow / 4),
                                      TVelocity::Unit().DimValueAsString(line.Dims.UnitV0),
                                      TLength::Unit().DimValueAsString(*line.Jet),
                                      TAcoustic::DBAToString(line.UnitLwA),
                                      TAcoustic::NRToString(line.UnitLwA - 5),
                                      TAcoustic::NRToString(line.Dims.RoomNR),
                                      TPressure::Unit().DimValueAsString(line.Dims.UnitPD)};
        for (int column = 0; column < TFrm_SelProduct::ColumnCount; ++column)
            EXPECT_EQ(Cell(row, column), expected[column]) << column;
    }
}

// Sorting moves rows away from line order, so every row is mapped back to its line through
// LineOfRow.
TEST_F(DimProductScreen, SortingTheTableKeepsWhatIsStored)
{
    Open(KvadratFour);
    ChooseQuantity(4);
    ASSERT_GT(Table()->rowCount(), 2);
    QTableWidget* table = Table();
    // Loudest first.
    table->sortItems(TFrm_SelProduct::ColLwA, Qt::DescendingOrder);
    for (int row = 1; row < table->rowCount(); ++row)
        EXPECT_GE(v_Screen->Lines()[v_Screen->LineOfRow(row - 1)].Line().UnitLwA,
                  v_Screen->Lines()[v_Screen->LineOfRow(row)].Line().UnitLwA);
    // Copies the line now in row 0, the loudest, before the click stores it.
    const TCandidateLine chosen = v_Screen->Lines()[v_Screen->LineOfRow(0)].Line();
    ClickRow(0);
    const Cls_SelSetting& setting = v_Room->FindSelSetting(1);
    EXPECT_EQ(setting.GetProductId(), KvadratFour);
    EXPECT_EQ(setting.GetQuantity(), 4);
    EXPECT_EQ(setting.GetLength(), chosen.Dims.Length);
    EXPECT_EQ(setting.GetAk(), chosen.Dims.Ak);
    EXPECT_EQ(setting.GetUnitDBA(), chosen.UnitLwA);
    EXPECT_TRUE(Child<QPushButton>("Btn_Continue")->isEnabled());
    // Sorting again moves rows, not the stored line; the chosen line stays marked.
    table->sortItems(TFrm_SelProduct::ColDeltaP, Qt::AscendingOrder);
    EXPECT_EQ(v_Room->FindSelSetting(1).GetLength(), chosen.Dims.Length);
    // Reopening the range rebuilds the table. The marked row must be a line that SameChoice finds
    // equal to the stored one.
    Open(KvadratFour);
    const QList<QTableWidgetItem*> marked = table->selectedItems();
    ASSERT_FALSE(marked.isEmpty());
    EXPECT_TRUE(TDimensioning::SameChoice(
        v_Screen->Lines()[v_Screen->LineOfRow(marked.front()->row())].Line().Dims, chosen.Dims));
}

// The range opens with supply units already placed in the room.
TEST_F(DimProductScreen, ANewQuantityClearsThePlacedUnits)
{
    Open(KvadratFour);
    ASSERT_GT(v_Room->GetDeviceCount().Supply, 0);
    ChooseQuantity(3);
    bool continued = false;
    QObject::connect(v_Screen.get(), &TFrm_DimProduct::ToPositioning, [&] { continued = true; });
    // A double click stores the line and emits ToPositioning. With a new quantity of 3, the placed
    // supply units are cleared.
    ClickRow(0, true);
    EXPECT_TRUE(continued);
    EXPECT_EQ(v_Room->GetDeviceCount().Supply, 0);
    EXPECT_EQ(v_Room->FindSelSetting(1).GetQuantity(), 3);
}

} // namespace
