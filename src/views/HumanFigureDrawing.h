#pragma once

#include "views/WorldToCanvas.h"

class THumanFigure;

// Draws a human figure, its measuring points with their values, the averages and the sound
// levels into a section picture, in world coordinates (m, y up).
class THumanFigureDrawing : public TWorldToCanvas
{
public:
    static constexpr int ColorWithSpeed = 25;
    static constexpr int ColorWithoutSpeed = 24;

    explicit THumanFigureDrawing(QPainter* TheCanvas);

    // Pixels per metre (y turned up) and the pixel of the world origin, as the parent view has.
    void SetParentSettings(double Scale, double OriginY, double OriginX);

    // Origin: the figure's left edge on the floor line, m. For a velocity picture the draught
    // rates are computed first (room temperature RoomTemp).
    void DrawFigure(THumanFigure& Human, bool ForSpeed, double RoomTemp, bool ShowTexts,
                    double OriginY, double OriginX);

private:
    void DrawBody(const THumanFigure& Human, double OriginY, double OriginX);

    double v_CharWidth = 0;
    double v_TextHeight = 0;
    double v_WorldPointRadius = 0;
    double v_WorldTextHeight = 0;
};
