#pragma once

#include "simulation/HumanFigure.h"
#include "simulation/JetSource.h"
#include "simulation/ResidualData.h"
#include "simulation/SimRun.h"
#include "simulation/SimZone.h"

#include <memory>

class Cls_Room;
class Cls_SimSetting;

// The simulation of one section plane of a room for one simulation setting: the primary
// zones of the supply jets with their secondary zones, the probes, the residual grid
// (velocity pictures) and the values at the human figure. Everything it makes is its own;
// the room and the setting are borrowed for the run.
class TPlaneSimulation
{
public:
    TPlaneSimulation(Cls_Room& Room, const Cls_SimSetting& Setting);
    TPlaneSimulation(const TPlaneSimulation&) = delete;
    TPlaneSimulation& operator=(const TPlaneSimulation&) = delete;

    // Builds the zones and runs them, then reads the grid at the figure.
    void Run();
    // The two halves of Run: the jets with their probes and the samples they leave in the
    // residual grid; then the grid filled between the samples and read at the figure.
    void RunJets();
    void EvaluateHuman();
    // Stands the figure with its left edge at Left (held to the comfort zone) and reads the
    // values of the last run there: the jets are not followed again. Returns the edge, m.
    double PlaceHuman(double Left);

    const TJetSource& GetSource() const { return *v_Source; }
    const Cls_SimSetting& GetSetting() const { return v_Setting; }
    const TZoneList& GetZones() const { return v_Zones; }
    const TSpeedDataList& GetProbes() const { return v_Run.Probes(); }
    const TResidualData* GetResidual() const { return v_Residual.get(); }
    const THumanFigure& GetHuman() const { return v_Human; }
    // The mean residual speed; 0 for a temperature picture.
    double GetAvgResidualSpeed() const;
    // Centre-line points of the zones and their secondary zones.
    static int CountCenterLineSteps(const TZoneList& Zones);

    // Resets each primary zone and follows its jet, then removes duplicate probes.
    static void RunZones(TZoneList& Zones, TSimRun& Run);

private:
    Cls_Room& v_Room;
    const Cls_SimSetting& v_Setting;
    // Held on the heap: the zones point at it.
    std::unique_ptr<TJetSource> v_Source;
    TZoneList v_Zones;
    std::unique_ptr<TResidualData> v_Residual;
    TSimRun v_Run;
    THumanFigure v_Human;
};

// The sound levels of the room's devices at the figure's head and chest where it stands, held
// to its comfort zone (the room's devices must have their room positions,
// Cls_Room::CalcDevice3DPositions).
void CalcHumanSoundPressure(Cls_Room& Room, const Cls_SimSetting& Setting, THumanFigure& Human);
