#pragma once

#include "room/RoomTypes.h"
#include "views/WorldToCanvas.h"

#include <QRectF>

#include <vector>

// The base picture of a room projection: the surface in the wall colour, its comfort zone,
// the captions of the four borders and the dimension labels with their ticks.
//
// World x runs from 0 to ProjWidth left to right and world y from 0 at the bottom edge to
// ProjHeight at the top; Turn maps a world y to the drawing's y, which runs down the canvas,
// so that up in the room is up on the screen. Both scales are equal and positive. A surface
// of at most ThumbnailWidth pixels is a thumbnail: it fills the box from its top left corner
// and shows no text.
class TSimpleView : public TWorldToCanvas
{
public:
    explicit TSimpleView(QPainter* FromCanvas);
    virtual ~TSimpleView() = default;

    static constexpr int ThumbnailWidth = 180;

    // The pixel size of the surface drawn on; before each drawing.
    void SetDimensions(double TheWidth, double TheHeight);
    // Pixels kept free under the picture for a legend.
    virtual double GetLegendOffset() const { return 0; }

    void DrawView(const TProjectionData& ProjectionData, const TProjectionStrings& StringData);

    // The pixel size of a bitmap that holds a projection of ProjWidth x ProjHeight m at the
    // largest scale that fits MaxWidth x MaxHeight, with room for a legend when AddLegend.
    void CalcBitmapSize(double MaxWidth, double MaxHeight, bool AddLegend, double ProjWidth,
                        double ProjHeight, int& RealWidth, int& RealHeight) const;

protected:
    bool IsThumbnail() const { return v_Width <= ThumbnailWidth; }
    double Turn(double Y) const { return v_ProjectionData.ProjHeight - Y; }
    // A length as a label, in the user's length unit.
    static QString LengthText(double Value);
    // Text height and character width of the current font.
    void MeasureFont();
    // Scale and margins for the projection data held and these captions.
    void SetScale(const TProjectionStrings& StringData);
    // The label of height V at the left edge, centred on it, with its tick. A label that would
    // cover one written before in the drawing is left out; its tick stays.
    void DrawVerticalLabel(double V);
    // The label of position U under the bottom edge, on label row Row (0 or 1), with its tick.
    void DrawHorizontalLabel(double U, int Row = 0);
    void DrawSurfaceOutline();
    // Pixel boxes of the captions and labels written by DrawView.
    const std::vector<QRectF>& GetTextBoxes() const { return v_LabelBoxes; }
    // The pixel column where a legend starts: the surface's left edge, or for a narrow surface
    // centred in its box, where that edge would be otherwise.
    double LegendLeft() const { return v_LegendLeft; }
    // The pixel row of a legend's first row, under the captions and labels of the bottom edge.
    double LegendTop() const;

    double v_TextHeight;
    double v_CharWidth;
    double v_Width = 0;
    double v_Height = 0;
    double v_WorldTextHeight = 0;
    double v_WorldAxisTick = 0;
    TProjectionData v_ProjectionData;

private:
    // Whether the border captions fit along a surface SurfaceWidth pixels wide.
    bool CaptionsFit(const TProjectionStrings& StringData, double SurfaceWidth) const;
    void DrawCaptions(const TProjectionStrings& StringData);
    // The pixel box of a text written at (X, Y).
    QRectF TextBox(double X, double Y, const QString& Text, TTextAlign Alignment) const;
    void CaptionOut(double X, double Y, const QString& Text, TTextAlign Alignment);
    void LabelOut(double X, double Y, const QString& Text, TTextAlign Alignment);

    // The captions of a narrow surface stand beside it.
    bool v_NarrowCaptions = false;
    double v_LegendLeft = 0;
    // Pixel boxes of the captions and labels written in this drawing.
    std::vector<QRectF> v_LabelBoxes;
};
