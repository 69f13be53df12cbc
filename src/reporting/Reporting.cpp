/*
 * Builds the report as a markup document and renders it on screen or to a PDF. BuildReport first
 * calls StartReport, which clears every table and picture list and recreates the markup and
 * colours; it then adds the front page, the compliance summary, the overview and the room data as
 * Sections chooses. Tables and pictures live in member vectors, while the document holds only
 * placeholder paragraphs with a class id and an index, which GetPlaceHolder turns back into
 * objects when pages are drawn. Both render methods need a built report and share the page frames
 * made by MakePageStructures.
 */
#include "reporting/Reporting.h"

#include "foundation/ColorStore.h"
#include "model/SimProject.h"
#include "reporting/PdfReporting.h"
#include "reporting/ReportPictures.h"
#include "reporting/ReportStyle.h"
#include "reporting/ScreenReporting.h"

#include <QPainter>

namespace {

// Colour preferences of the paragraph styles and the tables.
constexpr int ColorHeading1 = 28;
constexpr int ColorHeading2 = 29;
constexpr int ColorHeading3 = 30;
constexpr int ColorText = 31;
constexpr int ColorTableTitleFG = 32;
constexpr int ColorTableTitleBG = 33;
constexpr int ColorTableLabel = 34;
constexpr int ColorTableValue = 35;
constexpr int ColorTableBG = 36;
// Screen and PDF output are drawn with these same margins.
constexpr TPdfMargins ReportMargins{2, 2, 2, 2};

} // namespace

// Nothing is built here: v_Markup stays empty until BuildReport, and both render methods check for
// it.
TReporting::TReporting(TReportProjectData Project, Cls_SimProject& SimProject)
    : v_Project(std::move(Project)), v_SimProject(SimProject)
{
}

TReporting::~TReporting() = default;

// Unknown class ids and indexes outside a list give std::monostate, and single objects ignore
// ObjId. Pointers into the picture vectors become invalid when those vectors grow, so they must be
// fetched only after the report is built.
TPlaceHolderObject TReporting::GetPlaceHolder(int ClsId, int ObjId) const
{
    const auto Table = [ObjId](const TTables& Tables) -> TPlaceHolderObject {
        if (ObjId >= 0 && ObjId < static_cast<int>(Tables.size()))
            return Tables[ObjId].get();
        return std::monostate();
    };
    const auto Picture = [ObjId](const TPictures& Pictures) -> TPlaceHolderObject {
        if (ObjId >= 0 && ObjId < static_cast<int>(Pictures.size()))
            return &Pictures[ObjId];
        return std::monostate();
    };
    switch (ClsId) {
    case RoClientLogo:
        return &v_ClientLogo;
    case RoMakerLogo:
        return &v_MakerLogo;
    case RoLogosTable:
        return v_LogoPictures.get();
    case RoProjectPicture:
        return &v_Project.ProjectPicture;
    case RoReportIntro:
        // A null intro image gives monostate rather than a null pointer inside the variant.
        return v_ReportIntro ? TPlaceHolderObject(v_ReportIntro) : std::monostate();
    case RoProjectTitles:
        return v_ProjectTitles.get();
    case RoProjectReference:
        return v_ProjectReference.get();
    case RoProjectTotals:
        return v_ProjectTotals.get();
    case RoRoomTable:
        return Table(v_RoomTables);
    case RoGenDeviceTable:
        return Table(v_GenDeviceTables);
    case RoSupplyPhoto:
        return Picture(v_SupplyPicts);
    case RoExhaustPhoto:
        return Picture(v_ExhaustPicts);
    case RoTechDeviceTable:
        return Table(v_TechDeviceTables);
    case RoSoundGauge:
        return Picture(v_SoundPicts);
    case RoSoundTable:
        return Table(v_SoundTables);
    case RoSimTable:
        return Table(v_SimTables);
    case RoDraughtGauge:
        return Picture(v_DraughtPicts);
    case RoDraughtTable:
        return Table(v_DraughtTables);
    case RoComplianceSummary:
        return v_ComplianceSummary.get();
    case RoComplianceTable:
        return Table(v_ComplianceTables);
    case RoProjectionPicture:
        return Picture(v_ProjPicts);
    case RoSimulationPicture:
        return Picture(v_SimulPicts);
    default:
        return std::monostate();
    }
}

// Room results are computed once, and only when the room data or the summary need them; both then
// use the same results. The summary needs AddOverView and at least one room, so AddOverView with
// an empty room list adds the overview alone and computes nothing unless room data is chosen.
void TReporting::BuildReport(int MsgNr, const TRepObject* MainObject, const QImage& IntroLogo,
                             const QImage* IntroImage, const std::vector<Cls_Room*>& RoomList,
                             const TReportSections& Sections)
{
    StartReport();
    AddFrontPage(IntroLogo, IntroImage);
    const bool roomData = Sections.AnyRoomData();
    const bool summary = Sections.AddOverView && !RoomList.empty();
    const std::vector<TRoomResults> results =
        roomData || summary ? ComputeRooms(RoomList, Sections) : std::vector<TRoomResults>();
    if (summary)
        AddComplianceSummary(RoomList, results);
    if (Sections.AddOverView)
        AddOverView(MsgNr, MainObject);
    if (roomData)
        AddRoomData(RoomList, results, Sections);
}

// Clearing every list makes the indexes of a new build start at 0, and clearing the frames makes
// the screen view build fresh ones. The markup and the colours set below must exist before any
// Make method, since ResultTable uses them.
void TReporting::StartReport()
{
    v_IntroHeader.reset();
    v_IntroFooter.reset();
    v_Header.reset();
    v_Footer.reset();
    v_LogoPictures.reset();
    v_ProjectTitles.reset();
    v_ProjectReference.reset();
    v_ProjectTotals.reset();
    v_ComplianceSummary.reset();
    for (TTables* Tables : {&v_RoomTables, &v_GenDeviceTables, &v_TechDeviceTables, &v_SoundTables,
                            &v_SimTables, &v_DraughtTables, &v_ComplianceTables})
        Tables->clear();
    for (TPictures* Pictures : {&v_SupplyPicts, &v_ExhaustPicts, &v_ProjPicts, &v_SimulPicts,
                                &v_SoundPicts, &v_DraughtPicts})
        Pictures->clear();
    v_ReportIntro = nullptr;
    v_Timings = {};

    v_Markup = std::make_unique<TTextMarkup>(nullptr, 1.0);
    v_Markup->SetHeadingNumbering(HNone);
    v_Markup->SetParagraphTextAttrs(PHeading1, 18, TFontStyle::Bold,
                                    TColorStore::GetColor(ColorHeading1));
    v_Markup->SetParagraphTextAttrs(PHeading2, 16, TFontStyle::Bold,
                                    TColorStore::GetColor(ColorHeading2));
    v_Markup->SetParagraphTextAttrs(PHeading3, 15, TFontStyle::Bold,
                                    TColorStore::GetColor(ColorHeading3));
    v_Markup->SetParagraphTextAttrs(PText, 12, {}, TColorStore::GetColor(ColorText));

    v_TitleFG = TColorStore::GetColor(ColorTableTitleFG);
    v_TitleBG = TColorStore::GetColor(ColorTableTitleBG);
    v_TextTitleFG = TColorStore::GetColor(ColorTableLabel);
    v_TextFG = TColorStore::GetColor(ColorTableValue);
    v_TextBG = TColorStore::GetColor(ColorTableBG);
}

// The paragraph is returned so callers can mark it, e.g. to start a new page.
TMarkupParagraph* TReporting::AddText(TParagraphType Type, const QString& Text)
{
    return v_Markup->AddParagraph(
        std::make_unique<TMarkupParagraph>(Type, TTextAlign::Leading, Text));
}

TMarkupParagraph* TReporting::AddObject(int ClsId, int ObjId, TTextAlign Align)
{
    // The layout places pictures and tables itself.
    return v_Markup->AddParagraph(std::make_unique<TMarkupPlaceHolderParagraph>(
        ClsId, ObjId, CB_TxtCalcDims(), CB_TxtDrawObject(), Align));
}

// The picture gets the next index of its list. A paragraph left in Pending is tied to this picture
// through SetNewPage and then cleared, so it applies to one picture only.
TMarkupParagraph* TReporting::AddPicture(TPictures& Pictures, int ClsId, QImage Picture,
                                         TMarkupParagraph*& Pending)
{
    Pictures.push_back(std::move(Picture));
    TMarkupParagraph* Para = AddObject(ClsId, static_cast<int>(Pictures.size()) - 1);
    if (Pending)
        Pending->SetNewPage(true, Para);
    Pending = nullptr;
    return Para;
}

void TReporting::AddEmptyLines(int Count)
{
    for (int Line = 0; Line < Count; ++Line)
        v_Markup->AddNewLine();
}

// The tables are made before their placeholders are added. Only the pointer to the intro image is
// kept, so the image must outlive drawing; a null pointer leaves that placeholder empty.
void TReporting::AddFrontPage(const QImage& IntroLogo, const QImage* IntroImage)
{
    MakeLogosTable(IntroLogo);
    MakeProjectTitles();
    MakeProjectReference();
    v_ReportIntro = IntroImage;

    AddEmptyLines(1);
    AddObject(RoLogosTable, 0, TTextAlign::Center);
    AddEmptyLines(1);
    AddObject(RoProjectTitles, 0, TTextAlign::Center);
    AddEmptyLines(3);
    AddObject(RoReportIntro, 0, TTextAlign::Center);
    AddEmptyLines(2);
    AddObject(RoProjectReference, 0, TTextAlign::Center);
    AddEmptyLines(1);
}

// The overview opens a new page, and the totals table is made just before its placeholder.
void TReporting::AddOverView(int MsgNr, const TRepObject* MainObject)
{
    AddText(PHeading1, ReportMsg(514))->SetNewPage(true);
    MakeProjectTotals();
    AddObject(RoProjectTotals, 0);
    AddEmptyLines(1);
    AddText(PHeading1, ReportMsg(515));
    AddText(PText, ReportMsg(MsgNr));
    AddStructure(MainObject);
}

// Writes the project, its buildings, floors and rooms at indents of 4, 8, 12 and 16 spaces.
// Highlighting passes down: when a building is the main object, its floors and rooms are
// highlighted too, while the project line keeps the plain text style. Objects match the main
// object by TID and ID, and a null MainObject highlights nothing.
void TReporting::AddStructure(const TRepObject* MainObject)
{
    const TAlphaColor TextColor = TColorStore::GetColor(ColorText);
    const auto IsMain = [MainObject](const TRepObject& Object) {
        return MainObject && Object.GetTID() == MainObject->GetTID() &&
               Object.GetID() == MainObject->GetID();
    };
    const auto AddLine = [this](int Indent, const QString& Name, bool Highlighted,
                                TAlphaColor Color) {
        v_Markup->AddParagraph(std::make_unique<TMarkupStyledTextParagraph>(
            QString(Indent, QLatin1Char(' ')) + Name, TFontStyles(),
            Highlighted ? StructureMainColor : Color, TTextAlign::Leading));
    };

    AddEmptyLines(1);
    const bool ProjectIsMain = IsMain(v_SimProject);
    AddText(PText, QStringLiteral("    ") + v_SimProject.GetName());
    for (const auto& Building : v_SimProject.GetAvailableBuildings(true)) {
        const bool InBuilding = ProjectIsMain || IsMain(*Building);
        AddLine(8, Building->GetName(), InBuilding, TextColor);
        for (const auto& Floor : Building->GetAvailableFloors(true)) {
            const bool InFloor = InBuilding || IsMain(*Floor);
            AddLine(12, Floor->GetName(), InFloor, TextColor);
            for (const auto& Room : Floor->GetAvailableRooms(true))
                AddLine(16, Room->GetName(), InFloor || IsMain(*Room), TextColor);
        }
    }
}

// Returns 0 before any build. Page frames are made without a print logo only when none exist, so
// after a PDF export the screen keeps showing that export's frames. Five units of width are held
// back from the drawing area.
double TReporting::InterpretOnScreen(QPainter& Painter, double Width, double Height, double YOffset)
{
    if (!v_Markup)
        return 0;
    // The pages of the last PDF, or pages without the print logo.
    if (!v_Header)
        MakePageStructures(nullptr);
    const CB_GetPlaceHolder Resolve = [this](int ClsId, int ObjId) {
        return GetPlaceHolder(ClsId, ObjId);
    };
    return TScreenReporting::DrawPages(Painter, Width - 5, Height, YOffset, *v_Markup, Resolve,
                                       PageFrames(), ReportMargins);
}

// The order is intro header, intro footer, header, footer.
TPdfPageFrames TReporting::PageFrames() const
{
    return {v_IntroHeader.get(), v_IntroFooter.get(), v_Header.get(), v_Footer.get()};
}

// Each call replaces all four frames, and the page header shows the print logo only when one is
// given.
void TReporting::MakePageStructures(const QImage* PrintLogo)
{
    TTextAttrsManager& Manager = v_Markup->GetTextAttrsManager();
    const QString Today = TReportTexts::DateText(QDate::currentDate());

    v_IntroHeader = std::make_unique<TPageStructure>(Manager);
    v_IntroHeader->AddTextElement(LeftElement, QStringLiteral(" "), 9, {}, ReportBlack);

    v_Header = std::make_unique<TPageStructure>(Manager);
    if (PrintLogo)
        v_Header->AddBitmapElement(LeftElement, PrintLogo);
    v_Header->AddTextElement(RightElement, ReportMsg(555), 9, {}, ReportBlack);

    v_IntroFooter = std::make_unique<TPageStructure>(Manager);
    v_IntroFooter->AddGlobalElement(true, ReportMsg(508), 9, {}, ReportBlack);
    v_IntroFooter->AddGlobalElement(false, ReportMsg(581), 9, {}, ReportBlack);
    // The date alone: the right column already numbers the page.
    v_IntroFooter->AddTextElement(MiddleElement, Today, 9, {}, ReportBlack);
    v_IntroFooter->AddAutoPageElement(RightElement, ReportMsg(582), 9, {}, ReportBlack);

    v_Footer = std::make_unique<TPageStructure>(Manager);
    v_Footer->AddTextElement(MiddleElement, Today, 9, {}, ReportBlack);
    v_Footer->AddAutoPageElement(RightElement, ReportMsg(582), 9, {}, ReportBlack);
}

bool TReporting::InterpretForPdf(const QString& FileName, const QImage* PrintLogo,
                                 QString* ErrorText)
{
    if (!v_Markup) {
        if (ErrorText)
            *ErrorText = QStringLiteral("no report has been built");
        return false;
    }
    // The frames are always rebuilt here with the print logo, replacing any the screen view made.
    MakePageStructures(PrintLogo);
    const CB_GetPlaceHolder Resolve = [this](int ClsId, int ObjId) {
        return GetPlaceHolder(ClsId, ObjId);
    };
    return TPDFReporting::SavePdf(FileName, true, *v_Markup, Resolve, PageFrames(), ReportMargins,
                                  {}, ErrorText);
}
