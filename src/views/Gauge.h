#pragma once

#include "views/WorldToCanvas.h"

#include <QPointF>
#include <QString>

// A half-dial gauge in pixels: a semicircular ring of equal zones from green to red, labels at
// the zone borders and a needle with a text for one value. Each zone spans 10 units of the
// value, starting at MinValue on the left end of the dial.
class TGauge : public TWorldToCanvas
{
public:
    explicit TGauge(QPainter* FromCanvas);

    static constexpr int MaxZones = 6;

    // Draws into a surface of Width x Height pixels from the canvas's top left corner. Titles
    // holds NrofZones - 1 border labels separated by ";", then the marker's text. NrofZones is
    // taken within 1..MaxZones.
    void DrawFigure(int NrofZones, double MinValue, double Width, double Height, double MarkerValue,
                    const QString& Titles);

    // The colour of zone Zone (0-based) of a gauge of NrofZones zones.
    static TAlphaColor ZoneColor(int NrofZones, int Zone);
    // The needle's angle in whole degrees, 0 at the left end of the dial, 180 at the right;
    // not clamped.
    static int NeedleAngle(int NrofZones, double MinValue, double MarkerValue);

private:
    // The point at Angle degrees and Radius pixels about (CenterX, the bottom edge).
    QPointF DialPoint(double CenterX, double Radius, double Angle) const;
    void DrawShadow(double CenterX, double Offset, double Outer, double Inner);
    void DrawZone(double CenterX, double Outer, double Inner, int FromAngle, int ToAngle);
    static TTextAlign AlignAround(int Angle, TTextAlign BeforeTop, TTextAlign AfterTop);

    double v_TextHeight;
    double v_Height = 0;
};
