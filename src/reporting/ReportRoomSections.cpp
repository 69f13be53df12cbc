// The room data of the report: selection, positioning and simulation sections.
#include "reporting/Reporting.h"

#include "catalogue/Dimensioning.h"
#include "catalogue/Product.h"
#include "foundation/Conversions.h"
#include "model/Building.h"
#include "model/Floor.h"
#include "reporting/OrderedWork.h"
#include "reporting/ReportStyle.h"
#include "reporting/RoomResults.h"
#include "room/Room.h"

namespace {

// A section heading starts a new page, or stays with the first object that follows it.
void StartSection(TMarkupParagraph* Heading, bool NewPage, TMarkupParagraph*& Pending)
{
    // With NewPage the heading itself breaks the page and nothing is pending; otherwise the
    // heading is remembered, so that the first object added after it can be tied to it through
    // KeepPending.
    if (NewPage) {
        Heading->SetNewPage(true);
        Pending = nullptr;
    } else {
        Pending = Heading;
    }
}

void KeepPending(TMarkupParagraph*& Pending, TMarkupParagraph* Object)
{
    // The heading is tied to Object; Pending is cleared even when it was null, so only the first
    // object after a heading is ever tied to it.
    if (Pending)
        Pending->SetNewPage(true, Object);
    Pending = nullptr;
}

// Fills, on this thread, the caches that the rooms' computations would otherwise fill at
// the same time: the decimal separator and the technical data of the rooms' products,
// which rooms share.
void FillSharedCaches(const std::vector<Cls_Room*>& RoomList)
{
    // Filling these before the workers start lets each room's computation read a filled cache
    // instead of several threads filling it at once; a room without a supply or exhaust product is
    // skipped for that kind.
    TConversions::DecimalSeparator();
    for (Cls_Room* Room : RoomList)
        for (int GrillKind : {GrillKindSupply, GrillKindExhaust})
            if (const Cls_Product* Product = Room->FindProduct(GrillKind))
                Product->GetCalcData();
}

} // namespace

std::vector<TRoomResults> TReporting::ComputeRooms(const std::vector<Cls_Room*>& RoomList,
                                                   const TReportSections& Sections)
{
    // The rooms are computed by v_ThreadCount workers, and the results are taken back by index, so
    // Results lines up with RoomList.
    const int RoomCount = static_cast<int>(RoomList.size());
    FillSharedCaches(RoomList);
    TOrderedWork<TRoomResults> Computed(RoomCount, v_ThreadCount, [&](int Index) {
        return TRoomResults::Compute(*RoomList[Index], Sections);
    });
    std::vector<TRoomResults> Results;
    Results.reserve(RoomList.size());
    for (int Index = 0; Index < RoomCount; ++Index) {
        // Progress is reported once per room, in list order, just before that room's result is
        // taken.
        if (v_Progress)
            v_Progress(Index, RoomCount, RoomList[Index]->GetName());
        Results.push_back(Computed.Take(Index));
        // The per-room times are summed over all rooms.
        v_Timings.Simulations += Results.back().SimulationTime;
        v_Timings.Pictures += Results.back().PictureTime;
    }
    return Results;
}

void TReporting::AddRoomData(const std::vector<Cls_Room*>& RoomList,
                             const std::vector<TRoomResults>& Results,
                             const TReportSections& Sections)
{
    // The room data always begins on a new page; the first room follows this heading directly, and
    // each later room's first section starts a new page through NewPage.
    AddText(PHeading1, ReportMsg(516))->SetNewPage(true);
    for (std::size_t Index = 0; Index < RoomList.size(); ++Index) {
        Cls_Room& Room = *RoomList[Index];
        const TRoomResults& Result = Results[Index];
        // NewPage goes to the first section added for the room and is then cleared, so the room's
        // later sections follow on the same page; after positioning it becomes the section's
        // return value, so a positioning section with pictures sends the simulation section to a
        // new page.
        bool NewPage = Index > 0;
        // The compliance section is added only when the selection is reported and the room's
        // results carry compliance data.
        if (Sections.AddSelection && Result.Compliance) {
            AddComplianceSection(Room, NewPage, *Result.Compliance);
            NewPage = false;
        }
        if (Sections.AddSelection) {
            AddSelectionSection(Room, static_cast<int>(Index), NewPage, Result);
            NewPage = false;
        }
        if (Sections.AddPositioning)
            NewPage = AddPositioningSection(Room, NewPage, Result);
        if (Sections.AnySimulation())
            AddSimulationSection(Room, NewPage, Result);
    }
}

void TReporting::AddSelectionSection(Cls_Room& Room, int RoomIndex, bool NewPage,
                                     const TRoomResults& Results)
{
    TMarkupParagraph* Pending = nullptr;
    // Without a floor or a building their names are given to the message as empty strings.
    StartSection(AddText(PHeading2, ReportMsg(610, {Room.GetName()})), NewPage, Pending);
    const std::unique_ptr<Cls_Floor> Floor = Room.GetFloor();
    const std::unique_ptr<Cls_Building> Building = Floor ? Floor->GetBuilding() : nullptr;
    AddText(PText, ReportMsg(608, {Room.GetName(), Floor ? Floor->GetName() : QString(),
                                   Building ? Building->GetName() : QString()}));

    MakeRoomTable(Room);
    // The room table is the first object after the heading, so the heading is kept with it;
    // Pending is null afterwards, and the 3D picture is not tied to the heading.
    KeepPending(Pending, AddObject(RoRoomTable, RoomIndex));
    AddEmptyLines(1);
    AddPicture(v_ProjPicts, RoProjectionPicture, Results.Room3D, Pending);

    // The device heading is tied directly to its table through SetNewPage, not through Pending.
    TMarkupParagraph* DiffuserHeading = AddText(PHeading2, ReportMsg(611, {Room.GetName()}));
    MakeGenDeviceTable(Room);
    DiffuserHeading->SetNewPage(true, AddObject(RoGenDeviceTable, RoomIndex));
    AddEmptyLines(1);
    MakeTechDeviceTable(Room);
    AddObject(RoTechDeviceTable, RoomIndex);
    AddEmptyLines(1);
    MakeSoundTable(Room);
    AddObject(RoSoundTable, RoomIndex);
    AddEmptyLines(1);
}

bool TReporting::AddPositioningSection(Cls_Room& Room, bool NewPage, const TRoomResults& Results)
{
    TMarkupParagraph* Pending = nullptr;
    StartSection(
        AddText(PHeading2, ReportMsg(Room.GetSupplyAndExhaust() ? 612 : 613, {Room.GetName()})),
        NewPage, Pending);
    // When the room is not ready, only a note is written, and false lets AddRoomData keep the
    // simulation section on the same page.
    if (!Results.ReadyForPositioning) {
        AddText(PText, ReportMsg(577));
        return false;
    }
    for (const QImage& Projection : Results.Projections)
        AddPicture(v_ProjPicts, RoProjectionPicture, Projection, Pending);
    return true;
}

void TReporting::AddSimulationSection(Cls_Room& Room, bool NewPage, const TRoomResults& Results)
{
    const Cls_Product* Supply = Room.FindProduct(GrillKindSupply);
    // Without a supply product the size and the range are empty in the heading.
    const QString Size =
        Supply ? TDimensioning::ShownSize(Room.FindSelSetting(GrillKindSupply).GetSize())
               : QString();
    TMarkupParagraph* Pending = nullptr;
    StartSection(
        AddText(PHeading2,
                ReportMsg(614, {Room.GetName(), Supply ? Supply->GetRange() : QString(), Size})),
        NewPage, Pending);
    if (!Results.Simulated) {
        AddText(PText, ReportMsg(579));
        return;
    }
    AddText(PHeading3, ReportMsg(630));
    AddSeasonResults(Room, Results.Summer, Pending);
    // The winter results always start on a new page; Pending is cleared so that no heading from
    // before them is tied to a winter object.
    AddText(PHeading3, ReportMsg(647))->SetNewPage(true);
    Pending = nullptr;
    AddSeasonResults(Room, Results.Winter, Pending);
}

void TReporting::AddSeasonResults(Cls_Room& Room,
                                  const std::vector<TRoomResults::TSimulationStep>& Steps,
                                  TMarkupParagraph*& Pending)
{
    for (const TRoomResults::TSimulationStep& Step : Steps) {
        switch (Step.Kind) {
        case TRoomResults::TSimulationStep::NoThermalCase:
            AddText(PText, ReportMsg(580));
            break;
        case TRoomResults::TSimulationStep::Picture3D:
            AddPicture(v_SimulPicts, RoSimulationPicture, Step.Picture, Pending);
            break;
        case TRoomResults::TSimulationStep::ViewResult:
            AddViewResults(Room, Step, Pending);
            break;
        }
    }
}

void TReporting::AddViewResults(Cls_Room& Room, const TRoomResults::TSimulationStep& Step,
                                TMarkupParagraph*& Pending)
{
    const Cls_SimSetting& Setting = *Step.Setting;
    const Cls_Product* Supply = Room.FindProduct(GrillKindSupply);
    // Without a supply product the quantity is 0 and no angle is marked.
    const int Quantity = Supply ? Room.FindSelSetting(GrillKindSupply).GetQuantity() : 0;
    const bool AngleFlag = Supply && Supply->GetAngleCount() > 0;
    AddPicture(v_SimulPicts, RoSimulationPicture, Step.Result.Picture, Pending);
    MakeSimTable(Setting, Quantity, AngleFlag);
    // Each Make call appends its table, so the one just made is the last and its index is the size
    // less one; the sound table made below also goes into v_SimTables.
    AddObject(RoSimTable, static_cast<int>(v_SimTables.size()) - 1);
    AddEmptyLines(1);
    // Only settings run for speed add the sound and draught tables; any other setting ends after
    // its simulation table.
    if (!Setting.GetForSpeed())
        return;
    MakeSoundTable(Step.Sound);
    AddObject(RoSimTable, static_cast<int>(v_SimTables.size()) - 1);
    AddEmptyLines(1);
    MakeDraughtTable(Setting, Step.Result, AngleFlag);
    AddObject(RoDraughtTable, static_cast<int>(v_DraughtTables.size()) - 1);
    AddEmptyLines(1);
    AddText(PText, ReportMsg(548));
    AddText(PText, ReportMsg(549));
    AddEmptyLines(1);
}
