#pragma once

#include "views/WorldToCanvas.h"

#include <QRectF>

class THumanFigure;
class TLabelLayout;

// Draws a human figure, its measuring points with their values, the averages and the sound
// levels into a section picture, in world coordinates (m, y up). The texts are labels beside
// the figure, kept off it and off each other.
class THumanFigureDrawing : public TWorldToCanvas
{
public:
    static constexpr int ColorWithSpeed = 25;
    static constexpr int ColorWithoutSpeed = 24;

    explicit THumanFigureDrawing(QPainter* TheCanvas);

    // Pixels per metre (y turned up) and the pixel of the world origin, as the parent view has.
    void SetParentSettings(double Scale, double OriginY, double OriginX);
    // The font size of the texts, pixels; 12 unless set.
    void SetLabelFontSize(double Size) { v_LabelFontSize = Size; }

    // Origin: the figure's left edge on the floor line, m. For a velocity picture the draught
    // rates are computed first (room temperature RoomTemp). The texts go into Labels, to be
    // arranged and drawn with the picture's other labels; without Labels they are arranged
    // within the canvas and drawn at once.
    void DrawFigure(THumanFigure& Human, bool ForSpeed, double RoomTemp, bool ShowTexts,
                    double OriginY, double OriginX, TLabelLayout* Labels = nullptr);

private:
    void DrawBody(const THumanFigure& Human, double OriginY, double OriginX);
    void AddTexts(THumanFigure& Human, bool ForSpeed, double OriginY, double OriginX,
                  TLabelLayout& Labels);
    // A one-line label for world point (X, Y) standing in its preferred pixel box beside the
    // figure's box Figure: right of it, left of it or centred above it (Align).
    void AddLabel(TLabelLayout& Labels, const QString& Text, TAlphaColor Color, double X, double Y,
                  double Clearance, const QRectF& Figure, TTextAlign Align);

    double v_LabelFontSize = 12;
    double v_CharWidth = 0;
    double v_TextHeight = 0;
    double v_WorldPointRadius = 0;
    double v_WorldTextHeight = 0;
};
