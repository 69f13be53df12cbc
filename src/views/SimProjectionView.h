#pragma once

#include "room/SimSetting.h"
#include "simulation/HumanFigure.h"
#include "simulation/SimZone.h"
#include "views/DeviceView.h"
#include "views/HumanFigureDrawing.h"
#include "views/LabelLayout.h"

class TPlaneSimulation;
struct TSimDevices;

// A projection of a room with the result of an air-jet simulation in its plane: the jets as
// velocity (or temperature-difference) contours, the supply ducts end-on, the diffusers and
// exhaust grilles without arrows or slots, the human figure, the probes with their values,
// the jet ends and a legend under the picture, which names the section plane and wraps onto
// as many rows as the picture's width needs. The values at the figure and at the probes are
// labels placed so that none covers another, the figure or a marker, and drawn last. The room
// and the simulation are borrowed for one drawing; the figure is the view's own, a copy of the
// simulation's.
class TSimProjectionView : public TDeviceView
{
public:
    explicit TSimProjectionView(QPainter* FromCanvas);

    // The font sizes of the labels at the figure and the probes, pixels: smaller in a picture
    // narrower than SmallPictureWidth, so that labels still fit beside the figure.
    static constexpr double LabelFontSize = 12;
    static constexpr double SmallLabelFontSize = 10;
    static constexpr double SmallPictureWidth = 600;
    // Returned by IsInHumanFigure for a point off the figure.
    static constexpr double NotOnFigure = 2147483647;
    // The height of an exhaust grille's suction box, m.
    static constexpr double SuctionBoxDepth = 0.3;

    double GetLegendOffset() const override;
    void ToggleContourFill() { v_ContourFill = !v_ContourFill; }
    bool GetContourFill() const { return v_ContourFill; }
    THumanFigure& GetHuman() { return v_Human; }
    const THumanFigure& GetHuman() const { return v_Human; }
    // The labels of the last drawing, where they stand.
    const TLabelLayout& GetLabels() const { return v_Labels; }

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
    // An entry of the legend: a marker of its kind and colour, then its text.
    struct TLegendItem
    {
        enum class TMarker
        {
            None,
            Dot,
            Square,
            Swatch
        };
        TMarker Marker = TMarker::None;
        TAlphaColor Color = 0;
        QString Text;
        double TextWidth = 0; // pixels
        bool Bold = false;
        // Before the first entry: later rows start after these.
        bool Heading = false;
        bool NewRow = false;
    };
    // Where a legend entry stands: pixels from the legend's left edge, and its row.
    struct TLegendPlace
    {
        double X = 0;
        int Row = 0;
    };

    void DrawSupplyDucts(const TSimDevices& Supply);
    void DrawContours(const TZoneList& Zones, const TSimColors& SimColors);
    void DrawOutline(const TContour& Contour);
    void DrawDiffusers(int View, const TSimDevices& Supply);
    void DrawExhausts(int View, const TSimDevices& Exhaust);
    void DrawSuctionBox(int Side, double X, double Y, double HalfExtent);
    void DrawPointMarkers(const TSpeedDataList& SpeedData, bool AddJetEndOnly);
    void DrawProbe(const TSpeedData& Probe);
    // A probe's marker of Size pixels at P, kept free of labels.
    void AddProbeMarker(const TZonePoint& P, double Size);
    // The label of a probe whose first line's top stands at room point (X, Top), aligned by
    // Align; one line pitch apart.
    void AddProbeLabel(const TSpeedData& Probe, double X, double Top, const QStringList& Lines,
                       TTextAlign Align, TAlphaColor Color, double Clearance);
    // The two value texts of a probe about its label anchor: the temperature above the
    // velocity, or below it when the velocity would reach the floor line.
    void AddProbeTexts(const TSpeedData& Probe, double X, double Y, const QString& Temperature,
                       const QString& Velocity, TTextAlign Align, TAlphaColor Color);

    std::vector<TLegendItem> SpeedLegend(const TZoneList& Zones, const TSimColors& SimColors,
                                         bool AddJetEndOnly);
    std::vector<TLegendItem> DeltaTLegend(const Cls_SimSetting& SimSetting,
                                          const TSimColors& SimColors);
    // The plane's name and "Legend:", the heading of both legends.
    void AddLegendHeading(std::vector<TLegendItem>& Items, bool WithTitle);
    void AddLegendItem(std::vector<TLegendItem>& Items, TLegendItem Item);
    double GetLabelFontSize() const;
    // The places of the legend's entries in rows Available pixels wide.
    std::vector<TLegendPlace> ArrangeLegend(double Available) const;
    double LegendWidth() const;
    double LegendRowPitch() const;
    void DrawLegend();

    bool v_ContourFill = true;
    bool v_FullLegend = true;
    // The section plane of the drawing.
    int v_View = -1;
    THumanFigure v_Human;
    THumanFigureDrawing v_HumanDrawing;
    TLabelLayout v_Labels;
    std::vector<TLegendItem> v_Legend;
};
