/*
 * Runs one section-plane simulation in two stages. RunJets builds the zones, the exhaust list, the
 * residual field and the run state, then lets every zone trace its speed path. EvaluateHuman
 * spreads the residual field and places the figure in it. The jet source is built once in the
 * constructor and read by every later stage, and PlaceHuman can be called again to move the figure
 * without rerunning the jets. The residual field exists only for velocity pictures, so the
 * figure's draught and sound values are computed only then.
 */
#include "simulation/PlaneSimulation.h"

#include "room/Device.h"
#include "room/Room.h"
#include "room/SimSetting.h"
#include "simulation/ZoneBuilder.h"

TPlaneSimulation::TPlaneSimulation(Cls_Room& Room, const Cls_SimSetting& Setting)
    : v_Room(Room), v_Setting(Setting),
      v_Source(std::make_unique<TJetSource>(ZoneBuilder::MakeSource(Room, Setting)))
{
}

void TPlaneSimulation::RunZones(TZoneList& Zones, TSimRun& Run)
{
    for (std::unique_ptr<TZone>& zone : Zones) {
        // Each zone is reset against the run before its path is traced; duplicate speed data is
        // removed once, after every zone has run.
        zone->ResetZone(Run);
        zone->CalcSpeedPath(Run);
    }
    Run.RemoveMultipleSpeedData();
}

void TPlaneSimulation::Run()
{
    RunJets();
    EvaluateHuman();
}

void TPlaneSimulation::RunJets()
{
    const TJetSource& source = *v_Source;
    const int view = source.SimView;
    const TSimDevices supply = ZoneBuilder::GetSimDevices(v_Room, GrillKindSupply, view);
    const std::vector<TPlacedJet> jets = ZoneBuilder::PlaceJets(v_Room, supply.Devices, view);
    v_Zones = ZoneBuilder::GetPrimaryZones(source, jets, v_Room.HasVerticalJets());

    std::vector<TSimExhaust> exhausts;
    if (v_Room.GetSupplyAndExhaust())
        for (const Cls_Device* device :
             ZoneBuilder::GetSimDevices(v_Room, GrillKindExhaust, view).Devices)
            exhausts.push_back({{device->GetSimX(), device->GetSimY()}, false});
    // The previous field is dropped before every run, so a temperature picture leaves v_Residual
    // null and PlaceHuman skips draught and sound.
    v_Residual.reset();
    if (source.ForSpeed)
        v_Residual = std::make_unique<TResidualData>(source.Projection.Comfort, source.RoomTemp);
    // v_Run gets only the field's raw pointer, null for temperature pictures, while v_Residual
    // keeps ownership.
    v_Run = TSimRun(std::move(exhausts), v_Residual.get());
    if (!source.ForSpeed)
        v_Run.SetupContourTemps(source.RoomTemp, source.JetTemp, source.DeltaTs);
    RunZones(v_Zones, v_Run);
}

void TPlaneSimulation::EvaluateHuman()
{
    if (v_Residual) {
        // Distribute fills the field before the figure reads from it. Device room positions are
        // recalculated before PlaceHuman asks the room for sound levels.
        v_Residual->Distribute();
        v_Room.CalcDevice3DPositions();
    }
    PlaceHuman(v_Setting.GetHumanPos());
}

double TPlaneSimulation::PlaceHuman(double Left)
{
    const TJetSource& source = *v_Source;
    v_Human.ClearIntersections();
    // Scale and points are set before placing, because PlaceInComfortZone counts the scaled width;
    // the returned edge can differ from Left.
    v_Human.SetHeightScale(v_Setting.GetHumanSize());
    v_Human.SetHumanPoints(v_Setting.GetHumanPoints());
    const double placed = v_Human.PlaceInComfortZone(Left, source.Projection);
    if (v_Residual) {
        v_Residual->SetHumanPoints(v_Human);
        // Draught rates use the speeds and temperatures that SetHumanPoints has just written, so
        // this order must be kept.
        v_Human.CalcDraughtRate(source.RoomTemp);
        CalcHumanSoundPressure(v_Room, v_Setting, v_Human);
    }
    return placed;
}

double TPlaneSimulation::GetAvgResidualSpeed() const
{
    return v_Residual ? v_Residual->GetAvgResidualSpeed() : 0;
}

namespace {

int CountSteps(const TZone& Zone)
{
    // Counts the centre-line steps of the zone and, recursively, of both lists of its secondary
    // zones.
    int steps = static_cast<int>(Zone.GetCenterLine().size());
    for (const TZoneList* list : {&Zone.GetSecZone1(), &Zone.GetSecZone2()})
        for (const std::unique_ptr<TZone>& secondary : *list)
            steps += CountSteps(*secondary);
    return steps;
}

} // namespace

int TPlaneSimulation::CountCenterLineSteps(const TZoneList& Zones)
{
    int steps = 0;
    for (const std::unique_ptr<TZone>& zone : Zones)
        steps += CountSteps(*zone);
    return steps;
}

void CalcHumanSoundPressure(Cls_Room& Room, const Cls_SimSetting& Setting, THumanFigure& Human)
{
    const int view = Setting.GetView();
    // The other view is 1 for view 3 and 3 for any other view, with the same season and picture
    // kind. Without such a setting, a null position places the figure in the middle of the room.
    const Cls_SimSetting* other =
        Room.FindSimSetting(view == 3 ? 1 : 3, Setting.GetForSummer(), Setting.GetForSpeed());
    const double otherPos = other ? other->GetHumanPos() : 0;
    const std::array<TRoomPoint, 2> points = THumanFigure::GetHuman3DSoundPoints(
        view, Setting.GetHumanSize(), Human.GetSimOffset(), other ? &otherPos : nullptr,
        Room.GetDepth(), Room.GetWidth());
    const double airflow = Setting.GetUnitAirflow();
    const double head = Room.GetSoundLevel(points[0], airflow);
    const double chest = Room.GetSoundLevel(points[1], airflow);
    // SetSoundLevels takes the chest level first, while the points come head first.
    Human.SetSoundLevels(chest, head);
}
