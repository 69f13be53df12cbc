// The room data of the report: selection, positioning and simulation sections.
#include "reporting/Reporting.h"

#include "catalogue/Product.h"
#include "model/Building.h"
#include "model/Floor.h"
#include "reporting/ReportPictures.h"
#include "reporting/ReportStyle.h"
#include "room/Room.h"
#include "simulation/OccupiedZoneSound.h"
#include "views/RoomPicture.h"

namespace {

// Runs Make and adds its time to Spent.
template <typename TMake> auto Timed(std::chrono::nanoseconds& Spent, TMake Make)
{
    const auto Start = std::chrono::steady_clock::now();
    auto Result = Make();
    Spent += std::chrono::steady_clock::now() - Start;
    return Result;
}

// A section heading starts a new page, or stays with the first object that follows it.
void StartSection(TMarkupParagraph* Heading, bool NewPage, TMarkupParagraph*& Pending)
{
    if (NewPage) {
        Heading->SetNewPage(true);
        Pending = nullptr;
    } else {
        Pending = Heading;
    }
}

void KeepPending(TMarkupParagraph*& Pending, TMarkupParagraph* Object)
{
    if (Pending)
        Pending->SetNewPage(true, Object);
    Pending = nullptr;
}

} // namespace

void TReporting::AddRoomData(const std::vector<Cls_Room*>& RoomList,
                             const TReportSections& Sections)
{
    AddText(PHeading1, ReportMsg(516))->SetNewPage(true);
    const int RoomCount = static_cast<int>(RoomList.size());
    for (int Index = 0; Index < RoomCount; ++Index) {
        Cls_Room& Room = *RoomList[Index];
        if (v_Progress)
            v_Progress(Index, RoomCount, Room.GetName());
        bool NewPage = Index > 0;
        if (Sections.AddSelection) {
            AddSelectionSection(Room, Index, NewPage);
            NewPage = false;
        }
        if (Sections.AddPositioning)
            NewPage = AddPositioningSection(Room, NewPage);
        if (Sections.AnySimulation())
            AddSimulationSection(Room, NewPage, Sections);
    }
}

void TReporting::AddSelectionSection(Cls_Room& Room, int RoomIndex, bool NewPage)
{
    TMarkupParagraph* Pending = nullptr;
    StartSection(AddText(PHeading2, ReportMsg(610, {Room.GetName()})), NewPage, Pending);
    const std::unique_ptr<Cls_Floor> Floor = Room.GetFloor();
    const std::unique_ptr<Cls_Building> Building = Floor ? Floor->GetBuilding() : nullptr;
    AddText(PText, ReportMsg(608, {Room.GetName(), Floor ? Floor->GetName() : QString(),
                                   Building ? Building->GetName() : QString()}));

    MakeRoomTable(Room);
    KeepPending(Pending, AddObject(RoRoomTable, RoomIndex));
    AddEmptyLines(1);
    AddPicture(v_ProjPicts, RoProjectionPicture,
               Timed(v_Timings.Pictures,
                     [&] { return TRoomPicture::Room3D(Room, TReportPictures::Picture3DSize); }),
               Pending);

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

bool TReporting::AddPositioningSection(Cls_Room& Room, bool NewPage)
{
    TMarkupParagraph* Pending = nullptr;
    StartSection(
        AddText(PHeading2, ReportMsg(Room.GetSupplyAndExhaust() ? 612 : 613, {Room.GetName()})),
        NewPage, Pending);
    if (!Room.ReadyForPositioning()) {
        AddText(PText, ReportMsg(577));
        return false;
    }
    if (Room.RoomIsEmpty())
        Room.LoadWalls();
    int Previous = -1;
    for (const auto& Setting : Room.GetSelSettings()) {
        const int Mounting = Setting->GetMounting();
        if (Mounting == 0)
            continue;
        if (Mounting != Previous)
            AddPicture(v_ProjPicts, RoProjectionPicture,
                       Timed(v_Timings.Pictures,
                             [&] {
                                 return TReportPictures::Projection(
                                     Room, Cls_Room::MountingToView(Mounting));
                             }),
                       Pending);
        Previous = Mounting;
    }
    return true;
}

void TReporting::AddSimulationSection(Cls_Room& Room, bool NewPage, const TReportSections& Sections)
{
    const Cls_Product* Supply = Room.FindProduct(GrillKindSupply);
    const QString Size = Supply ? Room.FindSelSetting(GrillKindSupply).GetSize() : QString();
    TMarkupParagraph* Pending = nullptr;
    StartSection(
        AddText(PHeading2,
                ReportMsg(614, {Room.GetName(), Supply ? Supply->GetRange() : QString(), Size})),
        NewPage, Pending);

    int View1 = -1;
    int View2 = -1;
    if (Sections.AddFrontView || Sections.AddLeftView) {
        View1 = Sections.AddFrontView ? 3 : 1;
        if (Sections.AddFrontView && Sections.AddLeftView)
            View2 = 1;
        Room.CheckRequiredSimViews(View1, View2);
    } else {
        const TSimViews Views = Room.GetAvailableSimViews();
        View1 = Views.View1;
        View2 = Views.View2;
    }
    if (View1 < 0 && View2 < 0) {
        AddText(PText, ReportMsg(579));
        return;
    }
    if (Room.ReadyForPositioning() && Room.MountingIsSet() && Room.RoomIsEmpty())
        Room.LoadWalls();
    if (!Room.ReadyForSimulation()) {
        AddText(PText, ReportMsg(579));
        return;
    }
    AddText(PHeading3, ReportMsg(630));
    AddSeasonResults(Room, true, View1, View2, Sections, Pending);
    AddText(PHeading3, ReportMsg(647))->SetNewPage(true);
    Pending = nullptr;
    AddSeasonResults(Room, false, View1, View2, Sections, Pending);
}

void TReporting::AddSeasonResults(Cls_Room& Room, bool ForSummer, int View1, int View2,
                                  const TReportSections& Sections, TMarkupParagraph*& Pending)
{
    const bool Velocity = ForSummer ? Sections.AddSummerVelocity : Sections.AddWinterVelocity;
    const bool Temperature = ForSummer ? Sections.AddSummerTemp : Sections.AddWinterTemp;
    if (Velocity)
        AddSimulation3D(Room, ForSummer, true, View1, View2, Pending);
    if (Temperature)
        AddSimulation3D(Room, ForSummer, false, View1, View2, Pending);
    for (const int View : {View1, View2}) {
        if (View < 0)
            continue;
        if (Velocity)
            if (Cls_SimSetting* Setting = Room.FindSimSetting(View, ForSummer, true))
                AddViewResults(Room, *Setting, Sections, Pending);
        if (Temperature)
            if (Cls_SimSetting* Setting = ThermalSetting(Room, View, ForSummer))
                AddViewResults(Room, *Setting, Sections, Pending);
    }
}

Cls_SimSetting* TReporting::ThermalSetting(Cls_Room& Room, int View, bool ForSummer)
{
    Cls_SimSetting* Temperature = Room.FindSimSetting(View, ForSummer, false);
    if (!Temperature)
        return nullptr;
    if (Temperature->GetJetTemp() == Temperature->GetRoomTemp()) {
        AddText(PText, ReportMsg(580));
        return nullptr;
    }
    const Cls_SimSetting* Velocity = Room.FindSimSetting(View, ForSummer, true);
    if (Velocity && Velocity->GetUnitAirflow() != Temperature->GetUnitAirflow()) {
        Temperature->SetUnitAirflow(Velocity->GetUnitAirflow());
        Temperature->Update();
    }
    return Temperature;
}

void TReporting::AddSimulation3D(Cls_Room& Room, bool ForSummer, bool ForSpeed, int View1,
                                 int View2, TMarkupParagraph*& Pending)
{
    // The temperature settings of the first view decide whether there is a thermal case.
    if (!ForSpeed && View1 >= 0 && !ThermalSetting(Room, View1, ForSummer))
        return;
    const int MainView = View1 < 1 ? View2 : View1;
    const int SecondView = View1 < 1 ? View1 : View2;
    const Cls_SimSetting* Main = Room.FindSimSetting(MainView, ForSummer, ForSpeed);
    if (!Main)
        return;
    const Cls_SimSetting* Second =
        SecondView > 0 ? Room.FindSimSetting(SecondView, ForSummer, ForSpeed) : nullptr;
    AddPicture(v_SimulPicts, RoSimulationPicture,
               Timed(v_Timings.Simulations,
                     [&] {
                         return TRoomPicture::Simulation3D(Room, *Main,
                                                           Second != Main ? Second : nullptr,
                                                           TReportPictures::Picture3DSize);
                     }),
               Pending);
}

void TReporting::AddViewResults(Cls_Room& Room, Cls_SimSetting& Setting,
                                const TReportSections& Sections, TMarkupParagraph*& Pending)
{
    const Cls_Product* Supply = Room.FindProduct(GrillKindSupply);
    const int Quantity = Supply ? Room.FindSelSetting(GrillKindSupply).GetQuantity() : 0;
    const bool AngleFlag = Supply && Supply->GetAngleCount() > 0;
    const TSimulationPicture Result = Timed(v_Timings.Simulations, [&] {
        return TReportPictures::Simulation(Room, Setting, !Sections.AddJetIntersections);
    });
    AddPicture(v_SimulPicts, RoSimulationPicture, Result.Picture, Pending);
    MakeSimTable(Setting, Quantity, AngleFlag);
    AddObject(RoSimTable, static_cast<int>(v_SimTables.size()) - 1);
    AddEmptyLines(1);
    if (!Setting.GetForSpeed())
        return;
    MakeSoundTable(CalcSoundSpectrum(Room, Setting));
    AddObject(RoSimTable, static_cast<int>(v_SimTables.size()) - 1);
    AddEmptyLines(1);
    MakeDraughtTable(Setting, Result, AngleFlag);
    AddObject(RoDraughtTable, static_cast<int>(v_DraughtTables.size()) - 1);
    AddEmptyLines(1);
    AddText(PText, ReportMsg(548));
    AddText(PText, ReportMsg(549));
    AddEmptyLines(1);
}
