// The probes of a simulation picture and the legend under it.
#include "views/SimProjectionView.h"

#include "foundation/BaseMsg.h"
#include "foundation/Units.h"
#include "room/Room.h"
#include "views/SimPictureTexts.h"

#include <algorithm>

namespace {

constexpr TAlphaColor Black = 0xFF000000;
constexpr TAlphaColor White = 0xFFFFFFFF;
// Message numbers looked up through TBaseMsg for the legend and probe texts.
constexpr int MsgLegend = 573;
constexpr int MsgHumanIntersection = 558;
constexpr int MsgComfortEdge = 523;
constexpr int MsgExhaustGrille = 547;
constexpr int MsgNoValue = 683;

QString VelocityText(double Speed)
{
    // The true flag picks the speed form of the level text, as SpeedLegend does; DeltaTLegend
    // passes false for temperatures.
    return SimPictureTexts::LevelText(true, Speed);
}

TTextAlign ProbeAlign(int TextPos)
{
    // Matches the text alignment to the side DrawProbe moves the label to, so leading and trailing
    // labels grow away from the probe.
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
    // With AddJetEndOnly only jet-end probes are drawn. Afterwards pen and brush go back to plain
    // black because DrawProbe leaves the brush solid and the pen coloured.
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
    // For a jet end, the speed and temperature fields hold the far end of the line rather than
    // values, and the exhaust height line reads them the same way.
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
    // The label anchor shifts one world text height from the probe: in X for leading or trailing
    // labels, in Y otherwise.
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
    const double MarkerSize = v_CharWidth / 2;

    // Relies on the order of the speed types: every type below SpeedExhaust is a comfort probe
    // with a filled dot and both values.
    if (Probe.SpeedType < SpeedExhaust) {
        FillCircle(Probe.P.X, Turn(Probe.P.Y), Tick / 2);
        AddProbeMarker(Probe.P, MarkerSize);
        const QString Temperature = TTemperature::Unit().DimValueAsUnitString(Probe.TempAtPoint);
        const QString Velocity = VelocityText(Probe.SpeedAtPoint);
        // When the shifted Y lands exactly on 0 there are no two lines but one combined line
        // placed at H. For example, a centred probe at Y = H gets one line.
        if (Y != 0)
            AddProbeTexts(Probe, X, Y, Temperature, Velocity, Align, ComfortMarker);
        else
            AddProbeLabel(Probe, X, H, {Velocity + QStringLiteral(", ") + Temperature}, Align,
                          ComfortMarker, MarkerSize / 2);
        return;
    }

    // An exhaust height probe adds a dotted line to its second point, then gets the same square as
    // every other exhaust probe.
    if (Probe.SpeedType == SpeedExhaustHeight) {
        SetPenColor(ExhaustMarker);
        SetPenStyle(TStrokeDash::Dot);
        DrawLine(Probe.P.X, Turn(Probe.P.Y), Second.x(), Turn(Second.y()));
        SetPenStyle(TStrokeDash::Solid);
        SetPenColor(Black);
    }
    DrawRectangle(Probe.P.X - Tick / 2, Turn(Probe.P.Y - Tick / 2), Probe.P.X + Tick / 2,
                  Turn(Probe.P.Y + Tick / 2));
    AddProbeMarker(Probe.P, MarkerSize);
    // Only SpeedExhaust shows values; every later type shows the no-value message in its place.
    if (Probe.SpeedType == SpeedExhaust)
        AddProbeTexts(Probe, X, Y, TTemperature::Unit().DimValueAsUnitString(Probe.TempAtPoint),
                      VelocityText(Probe.SpeedAtPoint), Align, ExhaustMarker);
    else
        AddProbeLabel(Probe, X, Y + H / 2, {TBaseMsg::GetUnicodeString(MsgNoValue)}, Align,
                      ExhaustMarker, MarkerSize / 2);
}

void TSimProjectionView::AddProbeMarker(const TZonePoint& P, double Size)
{
    // The marker square is registered in pixels, so the label arrangement keeps text off the
    // probe.
    const QPointF Center = WorldToPixel(P.X, Turn(P.Y));
    v_Labels.AddObstacle(QRectF(Center.x() - Size / 2, Center.y() - Size / 2, Size, Size));
}

void TSimProjectionView::AddProbeTexts(const TSpeedData& Probe, double X, double Y,
                                       const QString& Temperature, const QString& Velocity,
                                       TTextAlign Align, TAlphaColor Color)
{
    const double H = v_WorldTextHeight;
    const double Clearance = v_CharWidth / 4;
    // With room of half a line above 0, the lines start at Y + H/2 with the temperature first.
    // Otherwise the top drops to Y + 3H/2 and the order swaps. Example: H = 0.1 and Y = 0.03 give
    // a negative check, so the top becomes 0.18.
    if (Y - H / 2 > 0)
        AddProbeLabel(Probe, X, Y + H / 2, {Temperature, Velocity}, Align, Color, Clearance);
    else
        AddProbeLabel(Probe, X, Y + 3 * H / 2, {Velocity, Temperature}, Align, Color, Clearance);
}

void TSimProjectionView::AddProbeLabel(const TSpeedData& Probe, double X, double Top,
                                       const QStringList& Lines, TTextAlign Align,
                                       TAlphaColor Color, double Clearance)
{
    const double ViewFontSize = GetFontSize();
    // Widths and line pitch are measured in the label font, the font v_Labels.Draw uses later, and
    // the view font is restored before positions are converted.
    SetFontSize(GetLabelFontSize());
    double Width = 0;
    for (const QString& Line : Lines)
        Width = std::max(Width, GetTextWidth(Line));
    const double LinePitch = GetCharHeight() + 2;
    SetFontSize(ViewFontSize);
    const QPointF At = WorldToPixel(X, Turn(Top));
    // Leading labels start at the anchor, trailing ones end there, and others are centred on it.
    // This is only the preferred box; v_Labels may move it, keeping the probe point as anchor.
    const double Left = Align == TTextAlign::Leading    ? At.x()
                        : Align == TTextAlign::Trailing ? At.x() - Width
                                                        : At.x() - Width / 2;
    TLabel Label;
    Label.Lines = Lines;
    Label.Color = Color;
    Label.Align = Align;
    Label.Anchor = WorldToPixel(Probe.P.X, Turn(Probe.P.Y));
    Label.Clearance = Clearance;
    Label.Preferred = QRectF(Left, At.y(), Width, Lines.size() * LinePitch);
    v_Labels.Add(Label);
}

void TSimProjectionView::AddLegendItem(std::vector<TLegendItem>& Items, TLegendItem Item)
{
    // A bold item is measured in bold, as DrawLegend draws it, so ArrangeLegend's extents match
    // the drawn text.
    SetFontStyles(Item.Bold ? TFontStyles(TFontStyle::Bold) : TFontStyles());
    Item.TextWidth = GetTextWidth(Item.Text);
    SetFontStyles({});
    Items.push_back(std::move(Item));
}

void TSimProjectionView::AddLegendHeading(std::vector<TLegendItem>& Items, bool WithTitle)
{
    // The plane name is added only when it is not empty; both heading items are flagged so
    // ArrangeLegend can indent later rows past them.
    if (const QString Plane = SimPictureTexts::PlaneName(v_View); !Plane.isEmpty())
        AddLegendItem(Items, {.Text = Plane, .Bold = true, .Heading = true});
    if (WithTitle)
        AddLegendItem(Items, {.Text = TBaseMsg::GetUnicodeString(MsgLegend) + QStringLiteral(":"),
                              .Heading = true});
}

std::vector<TSimProjectionView::TLegendItem>
TSimProjectionView::SpeedLegend(const TZoneList& Zones, const TSimColors& SimColors,
                                bool AddJetEndOnly)
{
    using TMarker = TLegendItem::TMarker;
    std::vector<TLegendItem> Items;
    // Headings always come first; without zones they are the whole legend.
    AddLegendHeading(Items, true);
    if (Zones.empty())
        return Items;
    AddLegendItem(Items, {.Marker = TMarker::Dot,
                          .Color = TColorStore::GetColor(TColorStore::HumanIntersectionMarker),
                          .Text = TBaseMsg::GetUnicodeString(MsgHumanIntersection)});
    const TAlphaColor ComfortMarker = TColorStore::GetColor(TColorStore::ComfortZoneMarker);
    // Comfort edge dots are listed only when all probes are drawn, and the exhaust square only
    // when the room has exhausts.
    if (!AddJetEndOnly)
        AddLegendItem(Items, {.Marker = TMarker::Dot,
                              .Color = ComfortMarker,
                              .Text = TBaseMsg::GetUnicodeString(MsgComfortEdge)});
    if (v_Room && v_Room->GetSupplyAndExhaust())
        AddLegendItem(Items, {.Marker = TMarker::Square,
                              .Color = ComfortMarker,
                              .Text = TBaseMsg::GetUnicodeString(MsgExhaustGrille)});
    if (!v_FullLegend)
        return Items;
    AddLegendItem(Items, {.Text = SimPictureTexts::LevelsCaption(true), .NewRow = true});
    // Levels come from the first zone only, and the contour table must have at least as many
    // entries as TSimVals.
    const TContourTable& Contours = Zones.front()->GetContours();
    TSimVals Velocities{};
    for (size_t Index = 0; Index < Velocities.size(); ++Index)
        Velocities[Index] = Contours[Index].Velocity;
    for (const SimPictureTexts::TLevel& Level :
         SimPictureTexts::Levels(true, Velocities, SimColors))
        AddLegendItem(Items, {.Marker = TMarker::Swatch, .Color = Level.Color, .Text = Level.Text});
    return Items;
}

std::vector<TSimProjectionView::TLegendItem>
TSimProjectionView::DeltaTLegend(const Cls_SimSetting& SimSetting, const TSimColors& SimColors)
{
    std::vector<TLegendItem> Items;
    // Without the full legend a temperature picture has no entries: no title either.
    AddLegendHeading(Items, v_FullLegend);
    if (!v_FullLegend)
        return Items;
    AddLegendItem(Items, {.Text = SimPictureTexts::LevelsCaption(false)});
    for (const SimPictureTexts::TLevel& Level :
         SimPictureTexts::Levels(false, SimSetting.GetDeltaTs(), SimColors))
        AddLegendItem(
            Items,
            {.Marker = TLegendItem::TMarker::Swatch, .Color = Level.Color, .Text = Level.Text});
    return Items;
}

double TSimProjectionView::GetLabelFontSize() const
{
    // Pictures narrower than SmallPictureWidth use the small label font.
    return v_Width < SmallPictureWidth ? SmallLabelFontSize : LabelFontSize;
}

double TSimProjectionView::LegendRowPitch() const
{
    // A row holds one text height plus half a character width of spacing.
    return v_CharWidth / 2 + v_TextHeight;
}

double TSimProjectionView::LegendWidth() const
{
    // A pixel is kept free at the right edge.
    return v_Width - LegendLeft() - 1;
}

// Gives each item of v_Legend, in order, a pixel X relative to the legend's left and a row.
// DrawLegend and GetLegendOffset both use it, so drawing and reserved height agree.
std::vector<TSimProjectionView::TLegendPlace>
TSimProjectionView::ArrangeLegend(double Available) const
{
    using TMarker = TLegendItem::TMarker;
    const double H = v_TextHeight;
    const double Tick = v_CharWidth / 2;
    // What an entry covers, and how far the next one starts after it.
    auto Extent = [&](const TLegendItem& Item) {
        switch (Item.Marker) {
        case TMarker::None:
            return Item.TextWidth;
        case TMarker::Swatch:
            return H + Tick + Item.TextWidth;
        default:
            return Tick + H / 2 + Item.TextWidth;
        }
    };
    auto Advance = [&](const TLegendItem& Item) {
        return Extent(Item) + (Item.Marker == TMarker::Swatch ? 2 * H : H);
    };
    // Later rows start under the first entry, unless an entry would not fit there.
    double Indent = 0;
    for (const TLegendItem& Item : v_Legend)
        if (Item.Heading)
            Indent += Advance(Item);
    if (std::any_of(v_Legend.begin(), v_Legend.end(), [&](const TLegendItem& Item) {
            return !Item.Heading && Indent + Extent(Item) > Available;
        }))
        Indent = 0;

    std::vector<TLegendPlace> Places;
    double X = 0;
    double RowStart = 0;
    int Row = 0;
    for (const TLegendItem& Item : v_Legend) {
        // The first item never wraps. An item wraps when it asks for a new row, or when it would
        // overflow and the row already holds an item, so an item wider than Available gets a row
        // of its own.
        if (!Places.empty() && (Item.NewRow || (X > RowStart && X + Extent(Item) > Available))) {
            ++Row;
            X = RowStart = Indent;
        }
        Places.push_back({X, Row});
        X += Advance(Item);
    }
    return Places;
}

double TSimProjectionView::GetLegendOffset() const
{
    const std::vector<TLegendPlace> Places = ArrangeLegend(LegendWidth());
    // Example: items ending on row 2 with a 20 pixel pitch reserve 60 pixels; an empty legend
    // reserves none.
    const int Rows = Places.empty() ? 0 : Places.back().Row + 1;
    return Rows * LegendRowPitch();
}

void TSimProjectionView::DrawLegend()
{
    using TMarker = TLegendItem::TMarker;
    const std::vector<TLegendPlace> Places = ArrangeLegend(LegendWidth());
    const double H = v_TextHeight;
    const double Tick = v_CharWidth / 2;
    const double Left = LegendLeft();
    const double Top = LegendTop();
    // Places are pixel offsets from LegendLeft and LegendTop; the drawing calls take world
    // coordinates, so each point is converted back.
    auto World = [&](double X, double Y) { return PixelToWorld(Left + X, Top + Y); };
    for (size_t Index = 0; Index < v_Legend.size(); ++Index) {
        const TLegendItem& Item = v_Legend[Index];
        const double X = Places[Index].X;
        const double Y = Places[Index].Row * LegendRowPitch();
        double TextX = X;
        // White pen outlines dots and squares; a swatch overrides it with its own colour.
        SetPenColor(White);
        SetBrushStyle(TBrushKind::Solid);
        SetBrushColor(Item.Color);
        if (Item.Marker == TMarker::Dot) {
            const QPointF Center = World(X, Y + H / 2);
            FillCircle(Center.x(), Center.y(), v_WorldAxisTick / 2);
            // These text offsets mirror Extent in ArrangeLegend, so both must change together.
            TextX = X + Tick + H / 2;
        } else if (Item.Marker == TMarker::Square) {
            const QPointF From = World(X - Tick / 2, Y + H / 2 - Tick / 2);
            const QPointF To = World(X + Tick / 2, Y + H / 2 + Tick / 2);
            DrawRectangle(From.x(), From.y(), To.x(), To.y());
            TextX = X + Tick + H / 2;
        } else if (Item.Marker == TMarker::Swatch) {
            SetPenColor(Item.Color);
            const QPointF From = World(X, Y);
            const QPointF To = World(X + H, Y + H);
            DrawRectangle(From.x(), From.y(), To.x(), To.y());
            TextX = X + H + Tick;
        }
        SetFontColor(Black);
        SetFontStyles(Item.Bold ? TFontStyles(TFontStyle::Bold) : TFontStyles());
        const QPointF At = World(TextX, Y);
        AlignTextOut(At.x(), At.y(), Item.Text, TTextAlign::Leading);
    }
    SetFontStyles({});
    SetBrushStyle(TBrushKind::None);
    SetPenColor(Black);
}

void TSimProjectionView::DrawSpeedLegend(const TZoneList& Zones, const TSimColors& SimColors,
                                         bool AddJetEndOnly)
{
    // Rebuilds the legend from scratch; DrawView builds it earlier instead, before the scale is
    // set.
    v_Legend = SpeedLegend(Zones, SimColors, AddJetEndOnly);
    DrawLegend();
}

void TSimProjectionView::DrawDeltatTLegend(const Cls_SimSetting& SimSetting,
                                           const TSimColors& SimColors)
{
    // Thumbnails get no temperature legend.
    if (IsThumbnail())
        return;
    v_Legend = DeltaTLegend(SimSetting, SimColors);
    DrawLegend();
}
