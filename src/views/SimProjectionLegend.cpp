// The probes of a simulation picture and the legend under it.
#include "views/SimProjectionView.h"

#include "foundation/BaseMsg.h"
#include "foundation/Units.h"
#include "room/Room.h"

namespace {

constexpr TAlphaColor Black = 0xFF000000;
constexpr TAlphaColor White = 0xFFFFFFFF;
// Speeds below this are shown as "<" and it.
constexpr double LowestShownSpeed = 0.05;
constexpr int MsgLegend = 573;
constexpr int MsgHumanIntersection = 558;
constexpr int MsgComfortEdge = 523;
constexpr int MsgExhaustGrille = 547;
constexpr int MsgVelocities = 625;
constexpr int MsgDeltaTs = 527;
constexpr int MsgNoValue = 683;

QString VelocityText(double Speed)
{
    if (Speed < LowestShownSpeed)
        return QStringLiteral("<") + TVelocity::Unit().DimValueAsUnitString(LowestShownSpeed);
    return TVelocity::Unit().DimValueAsUnitString(Speed);
}

TTextAlign ProbeAlign(int TextPos)
{
    switch (TextPos) {
    case LabelLeading:
        return TTextAlign::Leading;
    case LabelTrailing:
        return TTextAlign::Trailing;
    default:
        return TTextAlign::Center;
    }
}

} // namespace

void TSimProjectionView::DrawPointMarkers(const TSpeedDataList& SpeedData, bool AddJetEndOnly)
{
    for (const TSpeedData& Probe : SpeedData)
        if (!AddJetEndOnly || Probe.SpeedType == SpeedJetEnd)
            DrawProbe(Probe);
    SetPenColor(Black);
    SetPenWidth(1);
    SetPenStyle(TStrokeDash::Solid);
    SetBrushStyle(TBrushKind::None);
}

void TSimProjectionView::DrawProbe(const TSpeedData& Probe)
{
    const double H = v_WorldTextHeight;
    const double Tick = v_WorldAxisTick;
    const QPointF Second(Probe.SpeedAtPoint, Probe.TempAtPoint);
    if (Probe.SpeedType == SpeedJetEnd) {
        SetPenColor(TColorStore::GetColor(TColorStore::JetEndLine));
        SetPenWidth(3);
        DrawLine(Probe.P.X, Turn(Probe.P.Y), Second.x(), Turn(Second.y()));
        SetPenWidth(1);
        SetPenColor(Black);
        return;
    }

    SetPenColor(White);
    double X = Probe.P.X;
    double Y = Probe.P.Y;
    switch (Probe.TextPos) {
    case LabelLeading:
        X += H;
        break;
    case LabelTrailing:
        X -= H;
        break;
    default:
        Y -= H;
        break;
    }
    const TTextAlign Align = ProbeAlign(Probe.TextPos);
    const TAlphaColor ComfortMarker = TColorStore::GetColor(TColorStore::ComfortZoneMarker);
    const TAlphaColor ExhaustMarker = TColorStore::GetColor(TColorStore::ExhaustMarker);
    SetBrushStyle(TBrushKind::Solid);
    SetBrushColor(ComfortMarker);

    if (Probe.SpeedType < SpeedExhaust) {
        SetFontColor(ComfortMarker);
        FillCircle(Probe.P.X, Turn(Probe.P.Y), Tick / 2);
        const QString Temperature = TTemperature::Unit().DimValueAsUnitString(Probe.TempAtPoint);
        const QString Velocity = VelocityText(Probe.SpeedAtPoint);
        if (Y != 0)
            DrawProbeTexts(X, Y, Temperature, Velocity, Align);
        else
            AlignTextOut(X, Turn(H), Velocity + QStringLiteral(", ") + Temperature, Align);
        return;
    }

    if (Probe.SpeedType == SpeedExhaustHeight) {
        SetPenColor(ExhaustMarker);
        SetPenStyle(TStrokeDash::Dot);
        DrawLine(Probe.P.X, Turn(Probe.P.Y), Second.x(), Turn(Second.y()));
        SetPenStyle(TStrokeDash::Solid);
        SetPenColor(Black);
    }
    SetFontColor(ExhaustMarker);
    DrawRectangle(Probe.P.X - Tick / 2, Turn(Probe.P.Y - Tick / 2), Probe.P.X + Tick / 2,
                  Turn(Probe.P.Y + Tick / 2));
    if (Probe.SpeedType == SpeedExhaust)
        DrawProbeTexts(X, Y, TTemperature::Unit().DimValueAsUnitString(Probe.TempAtPoint),
                       VelocityText(Probe.SpeedAtPoint), Align);
    else
        AlignTextOut(X, Turn(Y + H / 2), TBaseMsg::GetUnicodeString(MsgNoValue), Align);
}

void TSimProjectionView::DrawProbeTexts(double X, double Y, const QString& Temperature,
                                        const QString& Velocity, TTextAlign Align)
{
    const double H = v_WorldTextHeight;
    AlignTextOut(X, Turn(Y + H / 2), Temperature, Align);
    const double VelocityY = Y - H / 2 > 0 ? Y - H / 2 : Y + 3 * H / 2;
    AlignTextOut(X, Turn(VelocityY), Velocity, Align);
}

double TSimProjectionView::DrawLegendTitle(double RowY)
{
    SetFontColor(Black);
    const QString Title = TBaseMsg::GetUnicodeString(MsgLegend) + QStringLiteral(":");
    AlignTextOut(0, Turn(RowY), Title, TTextAlign::Leading);
    return GetTextSize(Title) + v_WorldTextHeight;
}

double TSimProjectionView::DrawLegendEntry(double X, double RowY, const QString& Text)
{
    const double H = v_WorldTextHeight;
    const double TextX = X + v_WorldAxisTick + H / 2;
    SetFontColor(Black);
    AlignTextOut(TextX, Turn(RowY), Text, TTextAlign::Leading);
    return TextX + GetTextSize(Text) + H;
}

void TSimProjectionView::DrawSpeedLegend(const TZoneList& Zones, const TSimColors& SimColors,
                                         bool AddJetEndOnly)
{
    const double H = v_WorldTextHeight;
    const double Tick = v_WorldAxisTick;
    const double RowY = -2 * H - 2 * Tick;
    double X = DrawLegendTitle(RowY);
    if (Zones.empty())
        return;
    const double FirstEntry = X;
    const double MarkerY = RowY - H / 2;
    SetPenColor(White);
    SetBrushStyle(TBrushKind::Solid);

    SetBrushColor(TColorStore::GetColor(TColorStore::HumanIntersectionMarker));
    FillCircle(X, Turn(MarkerY), Tick / 2);
    X = DrawLegendEntry(X, RowY, TBaseMsg::GetUnicodeString(MsgHumanIntersection));
    const TAlphaColor ComfortMarker = TColorStore::GetColor(TColorStore::ComfortZoneMarker);
    if (!AddJetEndOnly) {
        SetBrushColor(ComfortMarker);
        FillCircle(X, Turn(MarkerY), Tick / 2);
        X = DrawLegendEntry(X, RowY, TBaseMsg::GetUnicodeString(MsgComfortEdge));
    }
    if (v_Room && v_Room->GetSupplyAndExhaust()) {
        SetBrushColor(ComfortMarker);
        DrawRectangle(X - Tick / 2, Turn(MarkerY - Tick / 2), X + Tick / 2,
                      Turn(MarkerY + Tick / 2));
        DrawLegendEntry(X, RowY, TBaseMsg::GetUnicodeString(MsgExhaustGrille));
    }

    if (v_FullLegend) {
        const double SecondRowY = RowY - H - Tick;
        const QString Title = TBaseMsg::GetUnicodeString(MsgVelocities) + QStringLiteral(":");
        SetFontColor(Black);
        AlignTextOut(FirstEntry, Turn(SecondRowY), Title, TTextAlign::Leading);
        X = FirstEntry + GetTextSize(Title) + H;
        const TContourTable& Contours = Zones.front()->GetContours();
        for (int Index = 0; Index < 4; ++Index) {
            if (!(Contours[Index].Velocity > 0))
                continue;
            SetPenColor(SimColors[Index]);
            SetBrushColor(SimColors[Index]);
            DrawRectangle(X, Turn(SecondRowY), X + H, Turn(SecondRowY - H));
            const QString Text = VelocityText(Contours[Index].Velocity);
            AlignTextOut(X + H + Tick, Turn(SecondRowY), Text, TTextAlign::Leading);
            X += H + Tick + GetTextSize(Text) + 2 * H;
        }
    }
    SetBrushStyle(TBrushKind::None);
    SetPenColor(Black);
}

void TSimProjectionView::DrawDeltatTLegend(const Cls_SimSetting& SimSetting,
                                           const TSimColors& SimColors)
{
    if (IsThumbnail())
        return;
    const double H = v_WorldTextHeight;
    const double Tick = v_WorldAxisTick;
    const double RowY = -2 * H - 2 * Tick;
    // Without the full legend a temperature picture has no entries: no title either.
    if (!v_FullLegend)
        return;
    double X = DrawLegendTitle(RowY);
    const QString Title = TBaseMsg::GetUnicodeString(MsgDeltaTs) + QStringLiteral(":");
    AlignTextOut(X, Turn(RowY), Title, TTextAlign::Leading);
    X += GetTextSize(Title) + H;
    const TSimVals DeltaTs = SimSetting.GetDeltaTs();
    SetBrushStyle(TBrushKind::Solid);
    for (int Index = 0; Index < 4; ++Index) {
        if (!(DeltaTs[Index] > 0))
            continue;
        SetPenColor(SimColors[Index]);
        SetBrushColor(SimColors[Index]);
        DrawRectangle(X, Turn(RowY), X + H, Turn(RowY - H));
        const QString Text = TDeltaTemp::Unit().DimValueAsUnitString(DeltaTs[Index]);
        AlignTextOut(X + H + Tick, Turn(RowY), Text, TTextAlign::Leading);
        X += H + Tick + GetTextSize(Text) + 2 * H;
    }
    SetBrushStyle(TBrushKind::None);
    SetPenColor(Black);
}
