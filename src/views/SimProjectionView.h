#pragma once

#include "room/SimSetting.h"
#include "simulation/HumanFigure.h"
#include "simulation/SimZone.h"
#include "views/DeviceView.h"
#include "views/HumanFigureDrawing.h"

class TPlaneSimulation;
struct TSimDevices;

// A projection of a room with the result of an air-jet simulation in its plane: the jets as
// velocity (or temperature-difference) contours, the supply ducts end-on, the diffusers and
// exhaust grilles without arrows or slots, the human figure, the probes with their values,
// the jet ends and a legend under the picture. The room and the simulation are borrowed for
// one drawing; the figure is the view's own, a copy of the simulation's.
class TSimProjectionView : public TDeviceView
{
public:
    explicit TSimProjectionView(QPainter* FromCanvas);

    // Returned by IsInHumanFigure for a point off the figure.
    static constexpr double NotOnFigure = 2147483647;
    // The height of an exhaust grille's suction box, m.
    static constexpr double SuctionBoxDepth = 0.3;

    double GetLegendOffset() const override;
    void ToggleContourFill() { v_ContourFill = !v_ContourFill; }
    bool GetContourFill() const { return v_ContourFill; }
    THumanFigure& GetHuman() { return v_Human; }
    const THumanFigure& GetHuman() const { return v_Human; }

    void DrawView(Cls_Room& Room, int View, const Cls_SimSetting& SimSetting,
                  const TProjectionData& ProjectionData, const TProjectionStrings& StringData,
                  const TPlaneSimulation& Simulation, const TSimColors& SimColors, bool AddLegend,
                  bool AddJetEndOnly);

    // Sizes the figure, keeps it inside the comfort zone and gives it the setting's points
    // (or clears them for a temperature picture); returns its left edge, m.
    double SetupHumanFigure(const Cls_SimSetting& SimSetting, const TProjectionData& ProjectionData,
                            THumanFigure& Human) const;
    // The world x of a pixel on the figure standing at HumanX, else NotOnFigure.
    double IsInHumanFigure(double PixelX, double PixelY, double HumanX) const;
    // The figure's new left edge when it is dragged from world x PrevWX to the pixel, or 0
    // when it would leave the comfort zone; WX receives the world x of the pixel.
    double MoveHumanFigure(double PixelX, double PixelY, double PrevWX, double HumanX,
                           double& WX) const;

    void DrawSpeedLegend(const TZoneList& Zones, const TSimColors& SimColors, bool AddJetEndOnly);
    void DrawDeltatTLegend(const Cls_SimSetting& SimSetting, const TSimColors& SimColors);

private:
    void DrawSupplyDucts(const TSimDevices& Supply);
    void DrawContours(const TZoneList& Zones, const TSimColors& SimColors);
    void DrawOutline(const TContour& Contour);
    void DrawDiffusers(int View, const TSimDevices& Supply);
    void DrawExhausts(int View, const TSimDevices& Exhaust);
    void DrawSuctionBox(int Side, double X, double Y, double HalfExtent);
    void DrawPointMarkers(const TSpeedDataList& SpeedData, bool AddJetEndOnly);
    void DrawProbe(const TSpeedData& Probe);
    // Two value texts of a probe about its label anchor: the temperature above the velocity,
    // or below it when the velocity would reach the floor line.
    void DrawProbeTexts(double X, double Y, const QString& Temperature, const QString& Velocity,
                        TTextAlign Align);
    // The start of a legend row: "Legend:"; returns the x after it.
    double DrawLegendTitle(double RowY);
    // A legend entry: Marker drawn at (X, RowY), then Text; returns the x after it.
    double DrawLegendEntry(double X, double RowY, const QString& Text);

    bool v_ContourFill = true;
    bool v_FullLegend = true;
    THumanFigure v_Human;
    THumanFigureDrawing v_HumanDrawing;
};
