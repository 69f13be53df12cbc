/*
 * Tests that build a report of the demo project in memory and check the paragraph tree it
 * produces, its placeholder objects, its drawing on screen and the PDF written from it. The
 * fixture derives from TDemoRooms, which supplies s_Root, s_Rooms and Room(). Build creates a
 * fresh TReporting and keeps it in v_Reporting. Paragraphs, Texts, Find and Count all read the
 * markup of the most recent build, so each test calls Build before querying. The two plain tests
 * at the end check text helpers and logo scaling without a report.
 */
#include "DemoRooms.h"
#include "GuiEnvironment.h"
#include "PdfTestSupport.h"
#include "SampleReport.h"

#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "demo/DemoProject.h"
#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"
#include "foundation/ColorStore.h"
#include "foundation/Conversions.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "foundation/StringMatching.h"
#include "foundation/Units.h"
#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "reporting/Reporting.h"
#include "reporting/ReportPictures.h"
#include "room/Room.h"
#include "simulation/RoomCompliance.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <numeric>
#include <thread>

namespace {

// Tests compare report text with the same message the report uses, so the expectations hold
// whatever language the messages are in.
QString Msg(int MsgNr, const QStringList& Params = {})
{
    return TBaseMsg::GetUnicodeString(MsgNr, Params);
}

// Walks the tree depth first, with each parent before its children, so a paragraph's index in
// Paras is its position in the document; the At lambdas below compare these indices to check
// order.
void Collect(const TMarkupParagraph& Para, std::vector<const TMarkupParagraph*>& Paras)
{
    Paras.push_back(&Para);
    for (const auto& Child : Para.GetChildren())
        Collect(*Child, Paras);
}

// The demo project in memory, with the report's own pictures standing in for the screen's.
class ReportBuilder : public TDemoRooms
{
protected:
    // A copy of a demo room in the first storey, to be changed by a test.
    static Cls_Room& CopyOf(const char* Name)
    {
        // Takes the first available storey of the first available building; front() on an empty
        // list is undefined, so the demo project must have both.
        Cls_Floor& Floor =
            *s_Root->GetAvailableBuildings(true).front()->GetAvailableFloors(true).front();
        // The result is dereferenced without a null check; tests change this copy instead of the
        // shared demo room, so the rooms other tests read keep their demo settings.
        return *Floor.CopyRoom(Room(Name));
    }

    // Each call replaces v_Reporting, so a reference returned by an earlier call must not be used
    // after the next one. With no MainObject given, the project root is the report's main object.
    TReporting& Build(const std::vector<Cls_Room*>& Rooms, const TReportSections& Sections,
                      const TRepObject* MainObject = nullptr)
    {
        v_Reporting = std::make_unique<TReporting>(
            TReportProjectData{
                QStringLiteral("Fjord Campus"), QStringLiteral("Offices"), QStringLiteral("1.0"),
                QDate(2025, 1, 15), QDate(2025, 2, 3), QStringLiteral("Nordic Offices"),
                TSampleReport::TestPicture(600, 80, 1), QImage(),
                QStringLiteral("Nordic Offices Ltd"), QStringLiteral("Havnegata 1, Oslo"),
                QStringLiteral("DEMO-1"), QStringLiteral("Fjordveien 10, Bergen")},
            *s_Root);
        // The intro picture is passed by address, so it must outlive the report; v_Intro is
        // declared before v_Reporting and is therefore destroyed after it.
        v_Reporting->BuildReport(553, MainObject ? MainObject : s_Root.get(),
                                 TSampleReport::TestPicture(300, 60, 2), &v_Intro, Rooms, Sections);
        return *v_Reporting;
    }

    std::vector<const TMarkupParagraph*> Paragraphs() const
    {
        std::vector<const TMarkupParagraph*> Paras;
        // Dereferences v_Reporting, so calling this before Build is undefined.
        Collect(*v_Reporting->GetMarkup()->GetTopParagraph(), Paras);
        return Paras;
    }

    std::vector<QString> Texts() const
    {
        std::vector<QString> Result;
        for (const TMarkupParagraph* Para : Paragraphs())
            Result.push_back(Para->GetParaText());
        return Result;
    }

    // Returns the first paragraph whose whole text matches; structure lines carry their
    // indentation, so callers include the leading spaces.
    const TMarkupParagraph* Find(const QString& Text) const
    {
        for (const TMarkupParagraph* Para : Paragraphs())
            if (Para->GetParaText() == Text)
                return Para;
        return nullptr;
    }

    int Count(const QString& Text) const
    {
        const std::vector<QString> All = Texts();
        return static_cast<int>(std::count(All.begin(), All.end(), Text));
    }

    // Width, height and seed of the test picture; a fixture member so its address stays valid for
    // the report's lifetime.
    QImage v_Intro = TSampleReport::TestPicture(400, 200, 3);
    std::unique_ptr<TReporting> v_Reporting;
};

TEST_F(ReportBuilder, OverviewOnlyHasFrontPageProjectDataAndStructureButNoRoomData)
{
    // Dates are written as the report's language writes them, whatever the locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Language and default locale are restored right after the build, before any ASSERT can leave
    // the test early with them still changed.
    const QString Language = TPreferenceStore::GetLanguage();
    TPreferenceStore::SetLanguage(QStringLiteral("ro"));
    TReportSections Sections;
    Sections.AddSelection = Sections.AddPositioning = false;
    Sections.AddSummerVelocity = Sections.AddSummerTemp = false;
    Sections.AddWinterVelocity = Sections.AddWinterTemp = false;
    TReporting& Reporting = Build(s_Rooms, Sections);
    QLocale::setDefault(QLocale::c());
    TPreferenceStore::SetLanguage(Language);

    // The paragraph for message 514 must exist and open a new page.
    ASSERT_NE(Find(Msg(514)), nullptr);
    EXPECT_TRUE(Find(Msg(514))->GetNewPage());
    EXPECT_NE(Find(Msg(515)), nullptr);
    // Message 516 comes before every room's headings in the room-section test, so here, with all
    // room sections switched off, it must not appear at all.
    EXPECT_EQ(Find(Msg(516)), nullptr);
    // Structure lines indent four spaces per level: 8 for a building, 12 for a storey, 16 for a
    // room.
    for (Cls_Room* Room : s_Rooms)
        EXPECT_NE(Find(QStringLiteral("                ") + Room->GetName()), nullptr)
            << Room->GetName().toStdString();

    QTemporaryDir Folder;
    const QString Pdf = Folder.filePath(QStringLiteral("overview.pdf"));
    QString Error;
    ASSERT_TRUE(Reporting.InterpretForPdf(Pdf, nullptr, &Error)) << Error.toStdString();
    // qpdf --check exits with 0 only when the file's structure is a valid PDF.
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), Pdf}).ExitCode, 0);
    const QString Text =
        QString::fromUtf8(RunTool(QStringLiteral("pdftotext"), {Pdf, QStringLiteral("-")}).Output);
    // The front page shows the project name in upper case.
    EXPECT_TRUE(Text.contains(QStringLiteral("FJORD CAMPUS")));
    // The date is written day.month.year, the form used by the report's language, even though the
    // default locale was US English during the build.
    EXPECT_TRUE(Text.contains(QStringLiteral("15.01.2025")));
    EXPECT_TRUE(Text.contains(Msg(592)));
    EXPECT_FALSE(Text.contains(Msg(516)));
}

TEST_F(ReportBuilder, DesignChecksAreSummedUpAfterTheFrontPageAndOpenEachRoom)
{
    Cls_Room& Office = Room("Office");
    Cls_Room& Hall = Room("Hall");
    TReportSections Sections;
    Sections.AddPositioning = false;
    Sections.AddSummerVelocity = Sections.AddSummerTemp = false;
    Sections.AddWinterVelocity = Sections.AddWinterTemp = false;
    TReporting& Reporting = Build({&Office, &Hall}, Sections);

    // The summary comes before the project data and names every room with its verdict.
    const std::vector<QString> All = Texts();
    const auto At = [&All](const QString& Text) {
        return std::find(All.begin(), All.end(), Text) - All.begin();
    };
    ASSERT_NE(Find(Caption(QStringLiteral("Design checks"))), nullptr);
    EXPECT_TRUE(Find(Caption(QStringLiteral("Design checks")))->GetNewPage());
    // The compliance summary must come before the paragraph for message 514.
    EXPECT_LT(At(Caption(QStringLiteral("Design checks"))), At(Msg(514)));
    // std::get throws if the placeholder is not a table, so the test fails on a wrong kind as well
    // as a wrong content.
    const auto* Summary =
        std::get<TTableFormatting*>(Reporting.GetPlaceHolder(RoComplianceSummary, 0));
    // One header row plus one row for each of the two rooms.
    ASSERT_EQ(Summary->GetRowCount(), 3);
    const TRoomCompliance HallChecks = RoomCompliance::Check(Hall);
    // Hall must fail at least one check, so the Failed verdict and the list of failures are
    // exercised.
    ASSERT_FALSE(HallChecks.Passed());
    for (int Row : {1, 2}) {
        Cls_Room& Shown = Row == 1 ? Office : Hall;
        const TRoomCompliance Checks = RoomCompliance::Check(Shown);
        EXPECT_EQ(Summary->GetText(Row, 0), Shown.GetName());
        EXPECT_EQ(Summary->GetText(Row, 1),
                  Caption(Checks.Passed() ? QStringLiteral("Passed") : QStringLiteral("Failed")));
        // Column 2 names exactly the checks that failed: each check's caption appears only when
        // that check did not pass.
        for (const TComplianceCheck& Check : Checks.Checks)
            EXPECT_EQ(Summary->GetText(Row, 2).contains(
                          Caption(RoomCompliance::Meaning(Check.Key).Caption)),
                      !Check.Passed())
                << Check.Key.toStdString();
    }

    // Each room's own table: one row per check, with its value, limit and verdict.
    const auto* HallTable =
        std::get<TTableFormatting*>(Reporting.GetPlaceHolder(RoComplianceTable, 1));
    // Object 1 is read as the second room, Hall; its table has a header row and one row per check,
    // in the order of Checks.
    ASSERT_EQ(HallTable->GetRowCount(), static_cast<int>(HallChecks.Checks.size()) + 1);
    for (int Row = 1; Row < HallTable->GetRowCount(); ++Row) {
        const TComplianceCheck& Check = HallChecks.Checks[static_cast<std::size_t>(Row - 1)];
        EXPECT_EQ(HallTable->GetText(Row, 1), RoomCompliance::ValueText(Check));
        EXPECT_EQ(HallTable->GetText(Row, 2), RoomCompliance::LimitText(Check));
        EXPECT_EQ(HallTable->GetText(Row, 3),
                  Caption(Check.Passed() ? QStringLiteral("Passed") : QStringLiteral("Failed")));
    }
}

// With every section on, each room's headings must appear in the order 516, 610, 611 and then the
// projections heading.
TEST_F(ReportBuilder, RoomSectionsFollowEachOtherWithTheirPageBreaks)
{
    Cls_Room& First = Room("Office");
    Cls_Room& Second = Room("Kitchen");
    Build({&First, &Second}, TReportSections());

    const std::vector<QString> All = Texts();
    const auto At = [&All](const QString& Text) {
        return std::find(All.begin(), All.end(), Text) - All.begin();
    };
    for (Cls_Room* Room : {&First, &Second}) {
        const QString Name = Room->GetName();
        // The projections heading uses message 612 for a room with supply and exhaust, otherwise
        // 613.
        const QString Projections = Msg(Room->GetSupplyAndExhaust() ? 612 : 613, {Name});
        EXPECT_LT(At(Msg(516)), At(Msg(610, {Name})));
        EXPECT_LT(At(Msg(610, {Name})), At(Msg(611, {Name})));
        EXPECT_LT(At(Msg(611, {Name})), At(Projections));
        EXPECT_LT(At(Projections), static_cast<long>(All.size()));
    }
    EXPECT_LT(At(Msg(610, {First.GetName()})), At(Msg(610, {Second.GetName()})));

    // Each room opens with its design checks, the second on a page of its own; the selection
    // headings stay with their tables.
    for (Cls_Room* Room : {&First, &Second}) {
        const QString Checks = Caption(QStringLiteral("Design checks of $1"))
                                   .replace(QStringLiteral("$1"), Room->GetName());
        EXPECT_LT(At(Msg(516)), At(Checks));
        EXPECT_LT(At(Checks), At(Msg(610, {Room->GetName()})));
        // A non-null keep-with binds the heading to what follows, so a page break cannot separate
        // it from its table.
        EXPECT_NE(Find(Msg(610, {Room->GetName()}))->GetKeepWith(), nullptr);
    }
    const auto checks = [this](const Cls_Room& Room) {
        return Find(Caption(QStringLiteral("Design checks of $1"))
                        .replace(QStringLiteral("$1"), Room.GetName()));
    };
    // The first room's checks heading stays with its content; the second starts a new page, where
    // a keep-with would serve no purpose.
    EXPECT_NE(checks(First)->GetKeepWith(), nullptr);
    EXPECT_TRUE(checks(Second)->GetNewPage());
    EXPECT_EQ(checks(Second)->GetKeepWith(), nullptr);
    const TMarkupParagraph* Projections =
        Find(Msg(Second.GetSupplyAndExhaust() ? 612 : 613, {Second.GetName()}));
    EXPECT_NE(Projections->GetKeepWith(), nullptr);
    // Both rooms must be ready for positioning, so 630 and 647 are each expected once per room,
    // twice in all.
    ASSERT_TRUE(Second.ReadyForPositioning());
    EXPECT_EQ(Count(Msg(630)), 2);
    EXPECT_EQ(Count(Msg(647)), 2);
    // Messages 548 and 549 come in pairs, and at least one pair must be present.
    EXPECT_EQ(Count(Msg(548)), Count(Msg(549)));
    EXPECT_GT(Count(Msg(548)), 0);
}

TEST_F(ReportBuilder, EveryPlaceHolderNamesAnObjectAndOthersResolveToNone)
{
    TReporting& Reporting = Build({&Room("Office")}, TReportSections());
    int PlaceHolders = 0;
    for (const TMarkupParagraph* Para : Paragraphs())
        if (const auto* Holder = dynamic_cast<const TMarkupPlaceHolderParagraph*>(Para)) {
            ++PlaceHolders;
            const TPlaceHolderId Id = Holder->GetObject();
            const TPlaceHolderObject Object = Reporting.GetPlaceHolder(Id.ClsId, Id.ObjId);
            EXPECT_FALSE(std::holds_alternative<std::monostate>(Object))
                << "class " << Id.ClsId << " object " << Id.ObjId;
        }
    // Every placeholder paragraph must resolve to an object, and there must be more than 15 of
    // them.
    EXPECT_GT(PlaceHolders, 15);
    // An unknown class, an object index past the end and a negative index all resolve to an empty
    // variant instead of an error.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Reporting.GetPlaceHolder(17, 0)));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(Reporting.GetPlaceHolder(RoSimTable, 999)));
    EXPECT_TRUE(
        std::holds_alternative<std::monostate>(Reporting.GetPlaceHolder(RoProjectionPicture, -1)));
}

TEST_F(ReportBuilder, RoomWithoutProductsShowsWhyItHasNoPicturesOrResults)
{
    Cls_Room& Bare = CopyOf("Office");
    // Both grill kinds are cleared, so neither supply nor exhaust has a product.
    for (int GrillKind : {GrillKindExhaust, GrillKindSupply}) {
        Bare.ClearRoom(GrillKind);
        Bare.RemoveSelSettings(GrillKind);
    }
    ASSERT_FALSE(Bare.ReadyForPositioning());
    Build({&Bare}, TReportSections());
    // Messages 577 and 579 each appear exactly once in place of the missing content; 630, present
    // for every positioned room, is absent here.
    EXPECT_EQ(Count(Msg(577)), 1);
    EXPECT_EQ(Count(Msg(579)), 1);
    EXPECT_EQ(Count(Msg(630)), 0);
}

TEST_F(ReportBuilder, IsothermalTemperatureCaseGivesMessageInsteadOfResults)
{
    Cls_Room& Isothermal = CopyOf("Office");
    const TSimViews Views = Isothermal.GetAvailableSimViews();
    ASSERT_GE(Views.View1, 0);
    Cls_SimSetting* Summer = Isothermal.FindSimSetting(Views.View1, true, false);
    ASSERT_NE(Summer, nullptr);
    // A jet at room temperature makes the summer case isothermal.
    Summer->SetJetTemp(Summer->GetRoomTemp());
    Summer->Update();

    TReportSections Sections;
    Sections.AddSelection = Sections.AddPositioning = false;
    Sections.AddWinterVelocity = Sections.AddWinterTemp = false;
    Sections.AddSummerVelocity = false;
    Build({&Isothermal}, Sections);
    // Once for the 3D picture, once for the view's results; no temperature results at all.
    EXPECT_GE(Count(Msg(580)), 2);
    // A second view could still add its own tables and pictures, so the absence check only holds
    // when there is one view.
    if (Views.View2 >= 0)
        return;
    for (const TMarkupParagraph* Para : Paragraphs())
        if (const auto* Holder = dynamic_cast<const TMarkupPlaceHolderParagraph*>(Para)) {
            EXPECT_NE(Holder->GetObject().ClsId, RoSimTable);
            EXPECT_NE(Holder->GetObject().ClsId, RoSimulationPicture);
        }
}

TEST_F(ReportBuilder, ReportIsDrawnOnScreenAndNeedsABuildForThePdf)
{
    // An unbuilt report cannot write a PDF and draws nothing, giving a height of 0.
    TReporting Empty(TReportProjectData(), *s_Root);
    QTemporaryDir Folder;
    EXPECT_FALSE(Empty.InterpretForPdf(Folder.filePath(QStringLiteral("none.pdf")), nullptr));
    QImage Canvas(600, 900, QImage::Format_ARGB32);
    Canvas.fill(Qt::white);
    {
        // The painter is scoped so it ends before the canvas is read or painted again.
        QPainter Painter(&Canvas);
        EXPECT_EQ(Empty.InterpretOnScreen(Painter, 600, 900, 0), 0);
    }

    TReporting& Reporting = Build({&Room("Office")}, TReportSections());
    double Height = 0;
    {
        QPainter Painter(&Canvas);
        Height = Reporting.InterpretOnScreen(Painter, 600, 900, 0);
    }
    // At 600 pixels wide, a built report is taller than 3000 pixels.
    EXPECT_GT(Height, 3000);
    int Ink = 0;
    // Samples every third pixel and counts those darker than mid grey, so the test sees that ink
    // was actually drawn.
    for (int Y = 0; Y < Canvas.height(); Y += 3)
        for (int X = 0; X < Canvas.width(); X += 3)
            Ink += qGray(Canvas.pixel(X, Y)) < 128;
    EXPECT_GT(Ink, 50);
}

// The projection pictures of a room's positioning section.
TEST_F(ReportBuilder, SupplyAndExhaustOnOneWallGiveOnePositioningPicture)
{
    // Only the positioning section is on, so the only projection pictures are those of the one
    // room.
    TReportSections Sections;
    Sections.AddOverView = Sections.AddSelection = false;
    Sections.AddSummerVelocity = Sections.AddSummerTemp = false;
    Sections.AddWinterVelocity = Sections.AddWinterTemp = false;
    const auto Pictures = [this] {
        int Count = 0;
        for (const TMarkupParagraph* Para : Paragraphs())
            if (const auto* Holder = dynamic_cast<const TMarkupPlaceHolderParagraph*>(Para))
                Count += Holder->GetObject().ClsId == RoProjectionPicture;
        return Count;
    };

    Cls_Room& Room = CopyOf("Office");
    ASSERT_TRUE(Room.ReadyForPositioning());
    Cls_SelSetting& Exhaust = Room.FindSelSetting(GrillKindExhaust);
    const int SupplyMounting = Room.FindSelSetting(GrillKindSupply).GetMounting();
    // With exhaust mounted like supply, both grilles share a wall and one picture shows them.
    Exhaust.SetMounting(SupplyMounting);
    Build({&Room}, Sections);
    EXPECT_EQ(Pictures(), 1);

    // Moving the exhaust to a different wall (front when supply is on the back, back otherwise)
    // needs a second picture.
    Exhaust.SetMounting(SupplyMounting == TMounting::BackWall ? TMounting::FrontWall
                                                              : TMounting::BackWall);
    Build({&Room}, Sections);
    EXPECT_EQ(Pictures(), 2);
}

TEST_F(ReportBuilder, StructureHighlightsTheMainObjectAndWhatLiesUnderIt)
{
    TReportSections Sections;
    Sections.AddSelection = Sections.AddPositioning = false;
    Sections.AddSummerVelocity = Sections.AddSummerTemp = false;
    Sections.AddWinterVelocity = Sections.AddWinterTemp = false;
    const auto& Buildings = s_Root->GetAvailableBuildings(true);
    // Uses the first storey of the last building as the main object, so the first building stands
    // outside the highlighted part.
    ASSERT_GE(Buildings.size(), 2u);
    Cls_Floor& Floor = *Buildings.back()->GetAvailableFloors(true).front();
    std::vector<Cls_Room*> FloorRooms;
    Floor.CollectRooms(FloorRooms);
    Build(FloorRooms, Sections, &Floor);

    constexpr TAlphaColor Highlight = 0xFF006FAD;
    int Highlighted = 0;
    for (const TMarkupParagraph* Para : Paragraphs())
        if (const auto* Line = dynamic_cast<const TMarkupStyledTextParagraph*>(Para))
            Highlighted += Line->GetFontColor() == Highlight;
    // The storey and its rooms, nothing else.
    EXPECT_EQ(Highlighted, 1 + static_cast<int>(FloorRooms.size()));
    const auto* FloorLine = dynamic_cast<const TMarkupStyledTextParagraph*>(
        Find(QStringLiteral("            ") + Floor.GetName()));
    ASSERT_NE(FloorLine, nullptr);
    EXPECT_EQ(FloorLine->GetFontColor(), Highlight);
    const auto* BuildingLine = dynamic_cast<const TMarkupStyledTextParagraph*>(
        Find(QStringLiteral("        ") + Buildings.back()->GetName()));
    ASSERT_NE(BuildingLine, nullptr);
    // The building containing the main object is not highlighted; highlighting only goes downward.
    EXPECT_NE(BuildingLine->GetFontColor(), Highlight);
}

// Rooms are computed on several threads; the report must not depend on how many.
TEST_F(ReportBuilder, PdfBytesDoNotDependOnTheThreadCount)
{
    QTemporaryDir Folder;
    // Builds and writes a PDF with the given thread count, records the room indices passed to the
    // progress callback, and returns the file's bytes without its creation date.
    const auto Pdf = [&](int Threads, std::vector<int>& Told) {
        TReportProjectData Project;
        Project.Name = QStringLiteral("Fjord Campus");
        TReporting Reporting(std::move(Project), *s_Root);
        Reporting.SetThreadCount(Threads);
        const auto Caller = std::this_thread::get_id();
        Reporting.SetProgress([&Told, Caller](int Index, int, const QString&) {
            // Progress must always be reported on the thread that called BuildReport, never on a
            // worker.
            EXPECT_EQ(std::this_thread::get_id(), Caller);
            Told.push_back(Index);
        });
        Reporting.BuildReport(553, s_Root.get(), TSampleReport::TestPicture(300, 60, 2), &v_Intro,
                              s_Rooms, TReportSections());
        const QString File = Folder.filePath(QStringLiteral("report-%1.pdf").arg(Threads));
        QString Error;
        EXPECT_TRUE(Reporting.InterpretForPdf(File, nullptr, &Error)) << Error.toStdString();
        // The creation date is the time of writing.
        return QString::fromLatin1(ReadBytes(File))
            .replace(QRegularExpression(QStringLiteral("Date \\(D:\\d+\\)")), QString());
    };
    std::vector<int> Expected(s_Rooms.size());
    std::iota(Expected.begin(), Expected.end(), 0);
    // More than three rooms, so three threads really share the work.
    ASSERT_GT(Expected.size(), 3u);

    std::vector<int> ToldParallel;
    const QString Parallel = Pdf(3, ToldParallel);
    std::vector<int> ToldSerial;
    const QString Serial = Pdf(1, ToldSerial);
    // With either thread count, progress reports every room once, in order 0, 1, 2 and so on.
    EXPECT_EQ(ToldParallel, Expected);
    EXPECT_EQ(ToldSerial, Expected);
    // More than 8 image objects, so the comparison covers pictures as well as text.
    EXPECT_GT(Serial.count(QStringLiteral("/Subtype /Image")), 8);
    EXPECT_TRUE(Parallel == Serial);
}

TEST(ReportTexts, SoundBandsAndDraughtClasses)
{
    // Fixes the decimal point so the expected texts do not depend on the locale.
    TConversions::SetDecimalSeparator(QLatin1Char('.'));
    // Below 20 the text is "< 20". Otherwise the level is shown as a whole number with one
    // decimal; the pairs fit rounding halves to even: 20.5 gives 20.0, 21.5 gives 22.0, 33.26
    // gives 33.0.
    const std::vector<std::pair<double, const char*>> Bands{
        {19.6, "< 20"}, {20.5, "20.0"}, {21.5, "22.0"}, {33.26, "33.0"}};
    for (const auto& [Level, Text] : Bands)
        EXPECT_EQ(TReportTexts::SoundBandText(Level), QString::fromUtf8(Text)) << Level;
    // Classes go by rate: under 10 is A, under 20 is B, under 30 is C, and 30 or more is "?".
    const std::vector<std::pair<double, const char*>> Classes{
        {0, "A"}, {9.99, "A"}, {10, "B"}, {19.99, "B"}, {29.99, "C"}, {30, "?"}, {75, "?"}};
    for (const auto& [Rate, Class] : Classes)
        EXPECT_EQ(TReportTexts::DraughtClass(Rate), QString::fromUtf8(Class)) << Rate;
}

TEST(ReportPictures, LogosAreScaledByTheWiderOneAndBroughtToTheSameHeight)
{
    QImage Client = TSampleReport::TestPicture(600, 120, 1);
    QImage Maker = TSampleReport::TestPicture(300, 60, 2);
    // The wider logo sets the scale: 600x120 becomes 250x50, a factor of 50/120. The other logo is
    // brought to the same height of 50, so 300x60 becomes 125x50.
    TReportPictures::FitLogos(Client, Maker);
    EXPECT_EQ(Client.size(), QSize(250, 50));
    EXPECT_EQ(Maker.size(), QSize(125, 50));

    QImage NoClient;
    QImage Small = TSampleReport::TestPicture(200, 40, 3);
    // With no client logo, a maker logo of 200x40, already within the limits, keeps its size.
    TReportPictures::FitLogos(NoClient, Small);
    EXPECT_EQ(Small.size(), QSize(200, 40));
}

} // namespace
