/*
 * Computes, for one room, the pictures and re-run simulations that its report sections show, and
 * times each piece. TRoomComputation holds the room, the chosen sections and the results it fills.
 * Run asks for the 3D room picture, Positioning, Simulations and the compliance check in that
 * order, each only when its section needs it, then moves the results out. Simulations picks the
 * two views into v_View1 and v_View2, which Season and Simulation3D read afterwards. Each picture
 * and simulation goes through Timed, which adds its time to PictureTime or SimulationTime.
 */
#include "reporting/RoomResults.h"

#include "reporting/Reporting.h"
#include "room/Room.h"
#include "simulation/OccupiedZoneSound.h"
#include "views/RoomPicture.h"

namespace {

// Runs Make and adds its time to Spent.
template <typename TMake> auto Timed(std::chrono::nanoseconds& Spent, TMake Make)
{
    // steady_clock cannot jump with wall-clock changes, so the summed durations stay non-negative.
    const auto Start = std::chrono::steady_clock::now();
    auto Result = Make();
    Spent += std::chrono::steady_clock::now() - Start;
    return Result;
}

using TSteps = std::vector<TRoomResults::TSimulationStep>;

class TRoomComputation
{
public:
    TRoomComputation(Cls_Room& Room, const TReportSections& Sections)
        : v_Room(Room), v_Sections(Sections)
    {
    }

    TRoomResults Run()
    {
        if (v_Sections.AddSelection)
            v_Results.Room3D = Timed(v_Results.PictureTime, [&] {
                return TRoomPicture::Room3D(v_Room, TReportPictures::Picture3DSize);
            });
        if (v_Sections.AddPositioning)
            Positioning();
        if (v_Sections.AnySimulation())
            Simulations();
        if (v_Sections.AnyCompliance())
            v_Results.Compliance =
                Timed(v_Results.SimulationTime, [&] { return RoomCompliance::Check(v_Room); });
        // Compute runs this once on a temporary, so the results are moved out instead of copied.
        return std::move(v_Results);
    }

private:
    void Positioning()
    {
        // A room that is not ready gets no projections; the section then only reports that it was
        // not ready.
        v_Results.ReadyForPositioning = v_Room.ReadyForPositioning();
        if (!v_Results.ReadyForPositioning)
            return;
        if (v_Room.RoomIsEmpty())
            v_Room.LoadWalls();
        // A projection is made only when the mounting differs from the last non-zero one.
        // Mountings 2, 2, 0, 3, 2 give three pictures, for 2, 3 and 2. A mounting of 0 is skipped
        // and leaves Previous as it was.
        int Previous = -1;
        for (const auto& Setting : v_Room.GetSelSettings()) {
            const int Mounting = Setting->GetMounting();
            if (Mounting == 0)
                continue;
            if (Mounting != Previous)
                v_Results.Projections.push_back(Timed(v_Results.PictureTime, [&] {
                    return TReportPictures::Projection(v_Room, Cls_Room::MountingToView(Mounting));
                }));
            Previous = Mounting;
        }
    }

    void Simulations()
    {
        // Front only gives View1 = 3 and View2 = -1. Left only gives View1 = 1 and View2 = -1.
        // Both give 3 and 1. The room then adds any of these views it lacks.
        if (v_Sections.AddFrontView || v_Sections.AddLeftView) {
            v_View1 = v_Sections.AddFrontView ? 3 : 1;
            if (v_Sections.AddFrontView && v_Sections.AddLeftView)
                v_View2 = 1;
            v_Room.CheckRequiredSimViews(v_View1, v_View2);
        } else {
            const TSimViews Views = v_Room.GetAvailableSimViews();
            v_View1 = Views.View1;
            v_View2 = Views.View2;
        }
        // With no view at all, Simulated stays false and both seasons stay empty.
        if (v_View1 < 0 && v_View2 < 0)
            return;
        if (v_Room.ReadyForPositioning() && v_Room.MountingIsSet() && v_Room.RoomIsEmpty())
            v_Room.LoadWalls();
        if (!v_Room.ReadyForSimulation())
            return;
        // Summer steps are computed before winter steps, the same order the report shows them in.
        v_Results.Simulated = true;
        Season(true, v_Results.Summer);
        Season(false, v_Results.Winter);
    }

    void Season(bool ForSummer, TSteps& Steps)
    {
        const bool Velocity =
            ForSummer ? v_Sections.AddSummerVelocity : v_Sections.AddWinterVelocity;
        const bool Temperature = ForSummer ? v_Sections.AddSummerTemp : v_Sections.AddWinterTemp;
        // Each season first holds its 3D pictures, velocity then temperature, and then, for each
        // view, the velocity result followed by the temperature result.
        if (Velocity)
            Simulation3D(ForSummer, true, Steps);
        if (Temperature)
            Simulation3D(ForSummer, false, Steps);
        for (const int View : {v_View1, v_View2}) {
            if (View < 0)
                continue;
            if (Velocity)
                if (Cls_SimSetting* Setting = v_Room.FindSimSetting(View, ForSummer, true))
                    ViewResult(*Setting, Steps);
            if (Temperature)
                if (Cls_SimSetting* Setting = ThermalSetting(View, ForSummer, Steps))
                    ViewResult(*Setting, Steps);
        }
    }

    // The temperature setting of View and season when it has a thermal case, aligned with
    // the velocity setting's unit airflow; otherwise a NoThermalCase step and null.
    Cls_SimSetting* ThermalSetting(int View, bool ForSummer, TSteps& Steps)
    {
        Cls_SimSetting* Temperature = v_Room.FindSimSetting(View, ForSummer, false);
        if (!Temperature)
            return nullptr;
        // Equal jet and room temperatures mean there is no thermal case. A default step, whose
        // kind is NoThermalCase, marks this in the results.
        if (Temperature->GetJetTemp() == Temperature->GetRoomTemp()) {
            Steps.emplace_back(); // NoThermalCase
            return nullptr;
        }
        const Cls_SimSetting* Velocity = v_Room.FindSimSetting(View, ForSummer, true);
        // This changes the room's stored temperature setting, and Update runs before the setting
        // is simulated.
        if (Velocity && Velocity->GetUnitAirflow() != Temperature->GetUnitAirflow()) {
            Temperature->SetUnitAirflow(Velocity->GetUnitAirflow());
            Temperature->Update();
        }
        return Temperature;
    }

    void Simulation3D(bool ForSummer, bool ForSpeed, TSteps& Steps)
    {
        // The temperature settings of the first view decide whether there is a thermal case.
        if (!ForSpeed && v_View1 >= 0 && !ThermalSetting(v_View1, ForSummer, Steps))
            return;
        // When View1 is below 1, View2 becomes the main view. With View1 = -1 and View2 = 2, the
        // main view is 2 and the second view is -1, so Second below is null. With 3 and 1, the
        // main view is 3 and the second is 1.
        const int MainView = v_View1 < 1 ? v_View2 : v_View1;
        const int SecondView = v_View1 < 1 ? v_View1 : v_View2;
        const Cls_SimSetting* Main = v_Room.FindSimSetting(MainView, ForSummer, ForSpeed);
        if (!Main)
            return;
        const Cls_SimSetting* Second =
            SecondView > 0 ? v_Room.FindSimSetting(SecondView, ForSummer, ForSpeed) : nullptr;
        TRoomResults::TSimulationStep Step;
        Step.Kind = TRoomResults::TSimulationStep::Picture3D;
        Step.Picture = Timed(v_Results.SimulationTime, [&] {
            // A second setting identical to the main one is passed as null, so that setting is
            // drawn only once.
            return TRoomPicture::Simulation3D(v_Room, *Main, Second != Main ? Second : nullptr,
                                              TReportPictures::Picture3DSize);
        });
        Steps.push_back(std::move(Step));
    }

    void ViewResult(Cls_SimSetting& Setting, TSteps& Steps)
    {
        TRoomResults::TSimulationStep Step;
        Step.Kind = TRoomResults::TSimulationStep::ViewResult;
        Step.Setting = &Setting;
        Step.Result = Timed(v_Results.SimulationTime, [&] {
            return TReportPictures::Simulation(v_Room, Setting, !v_Sections.AddJetIntersections);
        });
        // Only velocity settings get a sound spectrum, and its time is not counted in
        // SimulationTime.
        if (Setting.GetForSpeed())
            Step.Sound = CalcSoundSpectrum(v_Room, Setting);
        Steps.push_back(std::move(Step));
    }

    Cls_Room& v_Room;
    const TReportSections& v_Sections;
    TRoomResults v_Results;
    // -1 means the view is not used.
    int v_View1 = -1;
    int v_View2 = -1;
};

} // namespace

TRoomResults TRoomResults::Compute(Cls_Room& Room, const TReportSections& Sections)
{
    return TRoomComputation(Room, Sections).Run();
}
