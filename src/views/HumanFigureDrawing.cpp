#include "views/HumanFigureDrawing.h"

#include "foundation/ColorStore.h"
#include "simulation/HumanFigure.h"

#include <cmath>

namespace {

constexpr TAlphaColor Black = 0xFF000000;
constexpr TAlphaColor White = 0xFFFFFFFF;

} // namespace

THumanFigureDrawing::THumanFigureDrawing(QPainter* TheCanvas) : TWorldToCanvas(TheCanvas) {}

void THumanFigureDrawing::SetParentSettings(double Scale, double OriginY, double OriginX)
{
    SetScaleX(Scale);
    SetScaleY(-Scale);
    SetOriginX(OriginX);
    SetOriginY(OriginY);
    SetFontSize(12);
    v_CharWidth = GetCharWidth();
    v_TextHeight = GetCharHeight();
    const double scale = Scale != 0 ? std::abs(Scale) : 1;
    v_WorldPointRadius = v_CharWidth / 2 / scale;
    v_WorldTextHeight = v_TextHeight / scale;
}

void THumanFigureDrawing::DrawBody(const THumanFigure& Human, double OriginY, double OriginX)
{
    const double s = Human.GetHeightScale();
    const double width = THumanFigure::Width * s;
    const double centre = OriginX + width / 2;
    const double head = THumanFigure::HeadDiameter * s;
    const double top = OriginY + THumanFigure::ReferenceHeight * s;
    const double torsoBottom = OriginY + THumanFigure::TorsoBottom * s;
    const double torsoTop = torsoBottom + THumanFigure::TorsoHeight * s;
    const double legs = THumanFigure::LegsWidth * s;
    const double limb = THumanFigure::LimbLineLength * s;

    SetPenColor(Black);
    SetBrushColor(Black);
    SetBrushStyle(TBrushKind::Solid);
    DrawEllipse(centre - head / 2, top, centre + head / 2, top - head);
    DrawRoundRectangle(OriginX, torsoTop, OriginX + width, torsoBottom,
                       THumanFigure::TorsoRadius * s, THumanFigure::TorsoRadius * s);
    DrawRectangle(centre - legs / 2, torsoBottom, centre + legs / 2, OriginY);

    SetPenColor(White);
    SetBrushColor(White);
    DrawLine(centre, OriginY, centre, OriginY + limb);
    // The arms run down from the shoulders along the inner edges of the torso.
    const double armInset = (width - legs) / 2;
    for (const double x : {OriginX + armInset, OriginX + width - armInset})
        DrawLine(x, torsoTop, x, torsoTop - limb);
    const double foot = legs / 4;
    for (const double x : {centre - legs / 4, centre + legs / 4})
        DrawArc(x, OriginY, foot, foot, 0, 180);
}

void THumanFigureDrawing::DrawFigure(THumanFigure& Human, bool ForSpeed, double RoomTemp,
                                     bool ShowTexts, double OriginY, double OriginX)
{
    DrawBody(Human, OriginY, OriginX);
    if (ForSpeed)
        Human.CalcDraughtRate(RoomTemp);

    const double s = Human.GetHeightScale();
    const double figureCentre = OriginX + THumanFigure::CenterLine * s;
    const double radius = ShowTexts ? v_WorldPointRadius : v_WorldPointRadius / 2;
    bool labelNearMiddle = false;
    const double middle = OriginY + THumanFigure::ReferenceHeight * s / 2;
    SetFontSize(12);
    for (int i = 0; i < THumanFigure::PointCount; ++i) {
        if (!Human.IsPointUsed(i))
            continue;
        const TIntersection& point = Human.GetSimResults()[i];
        const double x = OriginX + point.Humanpoint.X * s;
        const double y = OriginY + point.Humanpoint.Y * s;
        const bool hasSpeed = point.SpeedAtPoint > 0;
        const TAlphaColor color =
            TColorStore::GetColor(hasSpeed ? ColorWithSpeed : ColorWithoutSpeed);
        SetPenColor(color);
        SetBrushColor(color);
        SetBrushStyle(TBrushKind::Solid);
        DrawCircle(x, y, radius);
        if (!ShowTexts)
            continue;
        QString label = QStringLiteral("P%1").arg(i + 1);
        if (hasSpeed)
            label += QStringLiteral(" (") +
                     THumanFigure::GetDraughtData(point.DRAtPoint, point.TempAtPoint,
                                                  point.SpeedAtPoint) +
                     QStringLiteral(")");
        const double labelY = y + 1.5 * v_WorldTextHeight;
        labelNearMiddle = labelNearMiddle || std::abs(labelY - middle) < v_WorldTextHeight;
        SetFontColor(color);
        AlignTextOut(x, labelY, label,
                     x < figureCentre ? TTextAlign::Trailing : TTextAlign::Leading);
    }

    const THumanSoundHeights heights =
        THumanFigure::GetHumanSoundHeights(THumanFigure::ReferenceHeight * s);
    const double chestY = OriginY + heights.Chest;
    const double headY = OriginY + heights.Head;
    SetPenColor(Black);
    SetBrushColor(Black);
    if (!ShowTexts) {
        DrawCircle(figureCentre, chestY, radius);
        return;
    }
    if (!ForSpeed)
        return;
    const THumanAverages average = Human.GetAverageHuman();
    SetFontColor(TColorStore::GetColor(ColorWithoutSpeed));
    const QString averageText =
        THumanFigure::GetDraughtData(average.DraughtRate, average.Temperature, average.Velocity);
    const double top = OriginY + THumanFigure::ReferenceHeight * s;
    if (labelNearMiddle)
        AlignTextOut(figureCentre, top + 2 * v_WorldTextHeight, averageText, TTextAlign::Trailing);
    else
        AlignTextOut(figureCentre, middle, averageText, TTextAlign::Center);
    SetFontColor(Black);
    DrawCircle(figureCentre, chestY, v_WorldPointRadius);
    AlignTextOut(figureCentre, chestY + 1.25 * v_WorldTextHeight,
                 TAcoustic::DBAToString(Human.GetSoundAtChest()), TTextAlign::Center);
    AlignTextOut(figureCentre, headY + 1.25 * v_WorldTextHeight,
                 TAcoustic::DBAToString(Human.GetSoundAtHead()), TTextAlign::Center);
}
