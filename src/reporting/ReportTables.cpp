// The tables of the report.
#include "reporting/Reporting.h"

#include "catalogue/Acoustic.h"
#include "catalogue/Dimensioning.h"
#include "catalogue/Product.h"
#include "foundation/Conversions.h"
#include "foundation/Units.h"
#include "model/Building.h"
#include "model/Floor.h"
#include "model/SimProject.h"
#include "reporting/ReportPictures.h"
#include "reporting/ReportStyle.h"
#include "room/Room.h"

namespace {

// Fixed column widths are points in the PDF; these fit the 481-point body of an A4 page
// between margins of 2 cm.
constexpr int LogoColumnWidth = 240;
// Label and value columns add up to 170 + 310 = 480 points, one point inside the body width, so
// the reference table fills the line.
constexpr int ReferenceLabelWidth = 170;
constexpr int ReferenceValueWidth = 310;
// A device table with one half uses 80 + 400 = 480 points; with supply and exhaust halves it uses
// 80 + 160 + 80 + 160 = 480, so both layouts keep the same total width.
constexpr int DeviceLabelWidth = 80;
constexpr int DeviceValueWidth = 400;
constexpr int DeviceHalfValueWidth = 160;

// std::nearbyint rounds in the default mode, to nearest with halves to even, so 44.6 gives "45"
// and 44.5 gives "44"; the whole number is printed without decimals and followed by the degree
// sign.
QString Degrees(double Angle)
{
    return QString::number(std::nearbyint(Angle)) + QChar(0x00B0);
}

// Values of one quantity as "4.10 / 6.93 / 12.02 m"; a value not above 0 as "-".
QString ValuesWithUnit(const TBaseUnit& Unit, const std::vector<double>& Values)
{
    QStringList Texts;
    bool AnyShown = false;
    for (double Value : Values) {
        // AnyShown becomes true once any value is above 0, and only then is the unit added to the
        // joined text; so {4.1, 0, 12.02} gives "4.10 / - / 12.02" with one unit for the whole
        // list, {0, 0} gives "- / -" with no unit, and an empty vector gives an empty string.
        AnyShown = AnyShown || Value > 0;
        Texts.append(Value > 0 ? Unit.DimValueAsString(Value) : QStringLiteral("-"));
    }
    const QString Joined = Texts.join(QStringLiteral(" / "));
    return AnyShown ? Unit.WithUnit(Joined, Unit.GetCurrentIndex()) : Joined;
}

// A place on the floor plan as its distances from the left and the front wall.
QString PlanPointText(const TPlanPoint& Point)
{
    // Both coordinates use the current length unit, and each carries its own unit text.
    const TLength& Length = TLength::Unit();
    return QStringLiteral("(%1; %2)")
        .arg(Length.DimValueAsUnitString(Point.X), Length.DimValueAsUnitString(Point.Z));
}

// The thick line between the two halves of a table of four columns.
void SplitHalves(TTableFormatting& Table, int Row)
{
    // The cells on both sides of the line get border width 2, so the line is thick whichever of
    // the two borders is drawn; the table needs at least three columns.
    Table.SetCellRightBorder(Row, 1, 2);
    Table.SetCellLeftBorder(Row, 2, 2);
}

} // namespace

std::unique_ptr<TTableFormatting> TReporting::ResultTable(int Rows, int Cols) const
{
    // Every result table starts with 12-point text in the value colour and uses the attribute
    // manager of v_Markup, so StartReport must have created v_Markup and set the colours before
    // any Make method calls this.
    auto Table = std::make_unique<TTableFormatting>(Rows, Cols, 12, TFontStyles(), v_TextFG,
                                                    v_Markup->GetTextAttrsManager());
    Table->SetTblBackground(v_TextBG);
    Table->SetTblBorderColor(ReportGrey);
    return Table;
}

// Only ColFrom receives the text; each cell from ColFrom to ColTo gets the title colours before
// the span is merged into that first cell.
void TReporting::SetTitle(TTableFormatting& Table, int Row, int ColFrom, int ColTo,
                          const QString& Text) const
{
    Table.SetText(Row, ColFrom, Text);
    for (int Col = ColFrom; Col <= ColTo; ++Col) {
        Table.SetCellFontColor(Row, Col, v_TitleFG);
        Table.SetCellBackground(Row, Col, v_TitleBG);
    }
    // A span of one column, ColTo equal to ColFrom, is not merged.
    if (ColTo > ColFrom)
        Table.MergeCells(Row, Row, ColFrom, ColTo);
    Table.SetCellTextAlign(Row, ColFrom, TTextAlign::Center);
}

// Labels keep the table's value font and differ only by the label colour v_TextTitleFG.
void TReporting::SetLabel(TTableFormatting& Table, int Row, int Col, const QString& Text) const
{
    Table.SetText(Row, Col, Text);
    Table.SetCellFontColor(Row, Col, v_TextTitleFG);
}

// The logos are copied into members and passed to FitLogos together before the table refers to
// them; GetPlaceHolder answers RoClientLogo and RoMakerLogo with those members and ignores the
// index 0 given here. Two columns of 240 points make 480, the body width.
void TReporting::MakeLogosTable(const QImage& IntroLogo)
{
    v_ClientLogo = v_Project.ClientLogo;
    v_MakerLogo = IntroLogo;
    TReportPictures::FitLogos(v_ClientLogo, v_MakerLogo);
    v_LogoPictures = std::make_unique<TTableFormatting>(1, 2, 14, TFontStyles(), ReportBlack,
                                                        v_Markup->GetTextAttrsManager());
    v_LogoPictures->SetPlaceHolder(0, 0, RoClientLogo, 0, {}, {});
    v_LogoPictures->SetPlaceHolder(0, 1, RoMakerLogo, 0, {}, {});
    for (int Col = 0; Col < 2; ++Col) {
        v_LogoPictures->SetCellTextAlign(0, Col, TTextAlign::Center);
        // White borders on the white paper hide the grid, so the logos stand free.
        v_LogoPictures->SetCellBorderColor(0, Col, ReportWhite);
        v_LogoPictures->SetColWidth(Col, LogoColumnWidth);
    }
}

void TReporting::MakeProjectTitles()
{
    // The new table is stored in v_ProjectTitles first and then used through a reference to that
    // member. Its rows are the upper-cased name in 18-point bold, the description at 15 points,
    // the project picture placeholder, and a fixed message.
    auto& Table = v_ProjectTitles = std::make_unique<TTableFormatting>(
        4, 1, 18, TFontStyles(), ReportBlack, v_Markup->GetTextAttrsManager());
    Table->SetColWidth(0, 400);
    Table->SetText(0, 0, v_Project.Name.toUpper());
    Table->SetCellTextAttrs(0, 0, 18, TFontStyle::Bold, v_TextTitleFG);
    Table->SetText(1, 0, v_Project.Description);
    Table->SetCellTextAttrs(1, 0, 15, {}, v_TextTitleFG);
    Table->SetPlaceHolder(2, 0, RoProjectPicture, 0, {}, {});
    Table->SetText(3, 0, ReportMsg(554));
    Table->SetCellFontColor(3, 0, v_TextTitleFG);
    for (int Row = 0; Row < 4; ++Row) {
        Table->SetCellTextAlign(Row, 0, TTextAlign::Center);
        Table->SetCellBorderColor(Row, 0, ReportWhite);
    }
}

// The rows are collected first so the table is created with exactly as many rows as are shown,
// between 3 and 8.
void TReporting::MakeProjectReference()
{
    // Whom the project is for and who made it are left out when not known, rather than shown
    // as empty rows.
    std::vector<std::pair<int, QString>> Rows;
    for (const auto& [MsgNr, Value] :
         {std::pair{520, v_Project.ClientName}, std::pair{517, v_Project.ClientAddress},
          std::pair{591, v_Project.Reference}, std::pair{586, v_Project.Address}})
        if (!Value.trimmed().isEmpty())
            Rows.emplace_back(MsgNr, Value);
    // These three rows are added without any check.
    Rows.emplace_back(593, v_Project.Version);
    Rows.emplace_back(526, TReportTexts::DateText(v_Project.CreationDate));
    Rows.emplace_back(512, TReportTexts::DateText(v_Project.LastChange));
    if (!v_Project.UserName.trimmed().isEmpty())
        Rows.emplace_back(525, v_Project.UserName);
    auto& Table = v_ProjectReference = ResultTable(static_cast<int>(Rows.size()), 2);
    for (int Row = 0; Row < static_cast<int>(Rows.size()); ++Row) {
        SetLabel(*Table, Row, 0, ReportMsg(Rows[Row].first));
        Table->SetText(Row, 1, Rows[Row].second);
    }
    Table->SetColWidth(0, ReferenceLabelWidth);
    Table->SetColWidth(1, ReferenceValueWidth);
}

// The building count is the size of the available-building list, floors and diffusers come from
// each building's own counts, and rooms are summed over each building's available floors. The
// table is a merged title row, a row of four labels and a row of the four centred counts.
void TReporting::MakeProjectTotals()
{
    int Floors = 0;
    int Rooms = 0;
    int Diffusers = 0;
    const auto& Buildings = v_SimProject.GetAvailableBuildings(true);
    for (const auto& Building : Buildings) {
        Floors += Building->GetFloorCount();
        Diffusers += Building->GetDiffuserCount();
        for (const auto& Floor : Building->GetAvailableFloors(true))
            Rooms += Floor->GetRoomCount();
    }
    auto& Table = v_ProjectTotals = ResultTable(3, 4);
    SetTitle(*Table, 0, 0, 3, ReportMsg(592));
    const std::array<int, 4> Labels{510, 550, 603, 528};
    // Counts must stay in the same order as Labels, since column Col takes one of each.
    const std::array<int, 4> Counts{static_cast<int>(Buildings.size()), Floors, Rooms, Diffusers};
    for (int Col = 0; Col < 4; ++Col) {
        SetLabel(*Table, 1, Col, ReportMsg(Labels[Col]));
        Table->SetText(2, Col, QString::number(Counts[Col]));
        Table->SetCellTextAlign(2, Col, TTextAlign::Center);
    }
}

// Fills a 14-row, four-column table split into two label-and-value halves. Rows 1 to 3 show room
// temperature, jet temperature and their difference, with the summer getters in the left half and
// the winter getters in the right. Rows 4 and 8 hold section titles on the left; on the right,
// rows 9 and 10 show only when the room has exhaust devices.
void TReporting::MakeRoomTable(Cls_Room& Room)
{
    auto Table = ResultTable(14, 4);
    const auto Temp = [](double Value) { return TTemperature::Unit().DimValueAsUnitString(Value); };
    const auto Length = [](double Value) { return TLength::Unit().DimValueAsUnitString(Value); };
    const auto Airflow = [](double Value) { return TAirflow::Unit().DimValueAsUnitString(Value); };
    const auto Delta = [](double Value) { return TDeltaTemp::Unit().DimValueAsUnitString(Value); };

    SetTitle(*Table, 0, 0, 1, ReportMsg(631));
    SetTitle(*Table, 0, 2, 3, ReportMsg(648));
    // The third pair is jet minus room temperature: a jet at 16 in a room at 26 gives -10, shown
    // in the temperature-difference unit.
    const std::array<std::array<QString, 2>, 3> Season{{
        {Temp(Room.GetRoomSummerTemp()), Temp(Room.GetRoomWinterTemp())},
        {Temp(Room.GetJetSummerTemp()), Temp(Room.GetJetWinterTemp())},
        {Delta(Room.GetJetSummerTemp() - Room.GetRoomSummerTemp()),
         Delta(Room.GetJetWinterTemp() - Room.GetRoomWinterTemp())},
    }};
    const std::array<int, 3> SeasonLabels{615, 564, 636};
    for (int Row = 1; Row <= 3; ++Row)
        for (int Half = 0; Half < 2; ++Half) {
            SetLabel(*Table, Row, Half * 2, ReportMsg(SeasonLabels[Row - 1]));
            Table->SetText(Row, Half * 2 + 1, Season[Row - 1][Half]);
        }

    SetTitle(*Table, 4, 0, 1, ReportMsg(605));
    SetTitle(*Table, 4, 2, 3, ReportMsg(619));
    SetTitle(*Table, 8, 0, 1, ReportMsg(524));
    const std::array<std::pair<int, QString>, 8> Left{{
        {616, Length(Room.GetWidth())},
        {604, Length(Room.GetDepth())},
        {606, Length(Room.GetHeight())},
        {0, {}},
        {531, Length(Room.GetComfortDistanceLeft())},
        {532, Length(Room.GetComfortDistanceRight())},
        {530, Length(Room.GetComfortDistanceFront())},
        {529, Length(Room.GetComfortDistanceBack())},
    }};
    // The entry with message 0 falls on row 8, which already holds the title set above; it is
    // skipped so that title is not overwritten.
    for (int Row = 5; Row <= 12; ++Row)
        if (Left[Row - 5].first) {
            SetLabel(*Table, Row, 0, ReportMsg(Left[Row - 5].first));
            Table->SetText(Row, 1, Left[Row - 5].second);
        }
    SetLabel(*Table, 13, 0, ReportMsg(522));
    Table->SetText(13, 1, Length(Room.GetComfortHeight()));

    const TDeviceCount Devices = Room.GetDeviceCount();
    const std::array<std::pair<int, QString>, 4> Right{{
        {607, QStringLiteral("NR ") + TConversions::Number2String(Room.GetMaxNoiseRate())},
        {632, Airflow(Room.GetRoomSupplyAirflow())},
        {513, TConversions::Number2String(Room.GetAirChanges())},
        {633, QString::number(Devices.Supply)},
    }};
    for (int Row = 5; Row <= 8; ++Row) {
        SetLabel(*Table, Row, 2, ReportMsg(Right[Row - 5].first));
        Table->SetText(Row, 3, Right[Row - 5].second);
    }
    // Without exhaust devices, rows 9 and 10 of the right half are hidden rather than left empty;
    // rows 11 to 13 there are hidden in every case, since the right half has at most six entries.
    if (Devices.Exhaust > 0) {
        SetLabel(*Table, 9, 2, ReportMsg(543));
        Table->SetText(9, 3, Airflow(Room.GetRoomExhaustAirflow()));
        SetLabel(*Table, 10, 2, ReportMsg(544));
        Table->SetText(10, 3, QString::number(Devices.Exhaust));
    } else {
        for (int Col = 2; Col < 4; ++Col)
            for (int Row = 9; Row <= 10; ++Row)
                Table->SetCellHidden(Row, Col, true);
    }
    for (int Row = 11; Row <= 13; ++Row)
        for (int Col = 2; Col < 4; ++Col)
            Table->SetCellHidden(Row, Col, true);

    // Values are right-aligned only where a value sits: rows 0, 4 and 8 of column 1 are title
    // rows, and column 3 skips row 4, its title.
    for (int Row : {1, 2, 3, 5, 6, 7, 9, 10, 11, 12, 13})
        Table->SetCellTextAlign(Row, 1, TTextAlign::Trailing);
    for (int Row = 1; Row <= 10; ++Row)
        if (Row != 4)
            Table->SetCellTextAlign(Row, 3, TTextAlign::Trailing);
    // The thick middle line runs through every row, titles included.
    for (int Row = 0; Row < 14; ++Row)
        SplitHalves(*Table, Row);
    // GetPlaceHolder resolves RoRoomTable with ObjId as the index into v_RoomTables, so the order
    // of calls fixes each table's index.
    v_RoomTables.push_back(std::move(Table));
}

// Describes the supply product, and the exhaust product when the room has both, with a photo row
// and three text rows. The lambda writes the title and labels first and returns early when no
// product of that kind is found, leaving the values empty.
void TReporting::MakeGenDeviceTable(Cls_Room& Room)
{
    const bool WithExhaust = Room.GetSupplyAndExhaust();
    auto Table = ResultTable(5, WithExhaust ? 4 : 2);
    const auto Half = [&](int GrillKind, int Col, int TitleMsg, TPictures& Photos, int PhotoCls) {
        SetTitle(*Table, 0, Col, Col + 1, ReportMsg(TitleMsg));
        const std::array<int, 4> Labels{584, 594, 595, 627};
        for (int Row = 1; Row <= 4; ++Row)
            SetLabel(*Table, Row, Col, ReportMsg(Labels[Row - 1]));
        const Cls_Product* Product = Room.FindProduct(GrillKind);
        if (!Product)
            return;
        if (const QImage* Photo = Product->GetSmallPhoto()) {
            // The photo is copied into the given picture list, and the placeholder index is its
            // position there, so the first photo gets 0.
            Photos.push_back(*Photo);
            Table->SetPlaceHolder(1, Col + 1, PhotoCls, static_cast<int>(Photos.size()) - 1, {},
                                  {});
            Table->SetCellTextAlign(1, Col + 1, TTextAlign::Center);
        }
        Table->SetText(2, Col + 1, Product->GetRange());
        Table->SetText(3, Col + 1, Product->GetRangeDescription());
        Table->SetText(4, Col + 1, Product->GetSubCatDescription());
    };
    Half(GrillKindSupply, 0, 635, v_SupplyPicts, RoSupplyPhoto);
    if (WithExhaust) {
        Half(GrillKindExhaust, 2, 546, v_ExhaustPicts, RoExhaustPhoto);
        for (int Col : {0, 2}) {
            Table->SetColWidth(Col, DeviceLabelWidth);
            Table->SetColWidth(Col + 1, DeviceHalfValueWidth);
        }
        for (int Row = 0; Row < 5; ++Row)
            SplitHalves(*Table, Row);
    } else {
        Table->SetColWidth(0, DeviceLabelWidth);
        Table->SetColWidth(1, DeviceValueWidth);
    }
    v_GenDeviceTables.push_back(std::move(Table));
}

// Lists the selection data of the supply product and, with exhaust, of the exhaust product. Rows
// 11 and 12 carry the throw distances and the angle only in the supply half; row 12 exists only
// when the supply product has angles, and the exhaust half leaves these rows empty.
void TReporting::MakeTechDeviceTable(Cls_Room& Room)
{
    const bool WithExhaust = Room.GetSupplyAndExhaust();
    const Cls_Product* Supply = Room.FindProduct(GrillKindSupply);
    const bool HasAngles = Supply && Supply->GetAngleCount() > 0;
    const int Rows = HasAngles ? 13 : 12;
    auto Table = ResultTable(Rows, WithExhaust ? 4 : 2);
    const std::vector<double> ThrowVelocities = TDimensioning::ThrowVelocities();
    // The throw label receives the whole velocity list as its $1 parameter, so each throw distance
    // in row 11 lines up with one velocity.
    const QString ThrowLabel = ReportMsg(626, {ValuesWithUnit(TVelocity::Unit(), ThrowVelocities)});
    // Sizes are stored in mm; in inches each number carries the inch sign.
    const QString SizeLabel = ReportMsg(TDimLength::Unit().GetCurrentIndex() == 0 ? 622 : 714);

    const auto Half = [&](int GrillKind, int Col, int TitleMsg, double RoomAirflow) {
        SetTitle(*Table, 0, Col, Col + 1, ReportMsg(TitleMsg));
        const std::array<int, 8> Labels{594, 576, 639, 640, 644, 641, 642, 638};
        SetLabel(*Table, 1, Col, SizeLabel);
        for (int Row = 2; Row <= 9; ++Row)
            SetLabel(*Table, Row, Col, ReportMsg(Labels[Row - 2]));
        SetLabel(*Table, 10, Col, ReportMsg(643));
        const bool IsSupply = GrillKind == GrillKindSupply;
        if (IsSupply) {
            SetLabel(*Table, 11, Col, ThrowLabel);
            if (HasAngles)
                SetLabel(*Table, 12, Col, ReportMsg(509));
        }
        // Alignment is set before the product lookup, so a half without a product still lines up.
        for (int Row = 1; Row < Rows; ++Row)
            Table->SetCellTextAlign(Row, Col + 1, TTextAlign::Trailing);
        const Cls_Product* Product = Room.FindProduct(GrillKind);
        if (!Product)
            return;
        const Cls_SelSetting& Setting = Room.FindSelSetting(GrillKind);
        const double UnitAirflow =
            Setting.GetQuantity() > 0 ? RoomAirflow / Setting.GetQuantity() : 0;
        const std::array<QString, 10> Values{
            TDimensioning::ShownSize(Setting.GetSize()),
            Product->GetRange(),
            Cls_Room::GetProjectionName(Setting.GetMounting()),
            TAirflow::Unit().DimValueAsUnitString(UnitAirflow),
            TEffectiveSurface::Unit().DimValueAsUnitString(Setting.GetAk()),
            TVelocity::Unit().DimValueAsUnitString(Setting.GetUnitV0()),
            TAcoustic::DBAToString(Setting.GetUnitDBA()),
            TAcoustic::NRToString(TAcoustic::DBAToNR(Setting.GetUnitDBA())),
            TAcoustic::NRToString(Setting.GetRoomNR()),
            TPressure::Unit().DimValueAsUnitString(Setting.GetUnitPD(), true, QLatin1Char('-')),
        };
        for (int Row = 1; Row <= 10; ++Row)
            Table->SetText(Row, Col + 1, Values[Row - 1]);
        if (IsSupply) {
            std::vector<double> Throws;
            // One throw per velocity, in the same order as in the label; a throw not above 0 shows
            // as "-".
            for (double Velocity : ThrowVelocities)
                Throws.push_back(Product->GetX(UnitAirflow, Setting.GetAk(), Velocity));
            Table->SetText(11, Col + 1, ValuesWithUnit(TLength::Unit(), Throws));
            if (HasAngles)
                Table->SetText(12, Col + 1, Degrees(Room.GetAngle()));
        }
    };
    Half(GrillKindSupply, 0, 635, Room.GetRoomSupplyAirflow());
    if (WithExhaust) {
        Half(GrillKindExhaust, 2, 546, Room.GetRoomExhaustAirflow());
        // Only the four-column layout has a column 2 to split at.
        for (int Row = 0; Row < Rows; ++Row)
            SplitHalves(*Table, Row);
    }
    v_TechDeviceTables.push_back(std::move(Table));
}

// Builds a nine-column table of one label column and eight band columns. Row 0 is the merged title
// and row 1 holds the band headings; then the supply, and the exhaust when present, each get a row
// of band levels followed by a merged row for the sound gauge, giving 4 or 6 rows.
void TReporting::MakeSoundTable(Cls_Room& Room)
{
    const bool WithExhaust = Room.GetSupplyAndExhaust();
    auto Table = ResultTable(WithExhaust ? 6 : 4, 9);
    SetTitle(*Table, 0, 0, 8, ReportMsg(623));
    SetLabel(*Table, 1, 0, ReportMsg(552));
    const std::array<int, 8> Bands{571, 566, 568, 570, 565, 567, 569, 572};
    for (int Col = 1; Col <= 8; ++Col) {
        Table->SetText(1, Col, ReportMsg(Bands[Col - 1]));
        Table->SetCellTextAlign(1, Col, TTextAlign::Center);
    }
    const auto Levels = [&](int GrillKind, int Row, int LabelMsg) {
        SetLabel(*Table, Row, 0, ReportMsg(LabelMsg));
        // The gauge row is merged and centred before the product lookup, so it stays one empty
        // merged cell when no product is found.
        Table->MergeCells(Row + 1, Row + 1, 0, 8);
        Table->SetCellTextAlign(Row + 1, 0, TTextAlign::Center);
        const Cls_Product* Product = Room.FindProduct(GrillKind);
        if (!Product)
            return;
        const double UnitDBA = Room.FindSelSetting(GrillKind).GetUnitDBA();
        // The band levels come from the product for the selected unit level, and Sound is read at
        // indexes 0 to 7.
        const TSoundTable Sound = Product->GetSoundData(UnitDBA);
        for (int Col = 1; Col <= 8; ++Col) {
            Table->SetText(Row, Col, TReportTexts::SoundBandText(Sound[Col - 1]));
            Table->SetCellTextAlign(Row, Col, TTextAlign::Center);
        }
        // The gauge index is its position in v_SoundPicts, which RoSoundGauge resolves in
        // GetPlaceHolder.
        v_SoundPicts.push_back(TReportPictures::SoundGauge(UnitDBA));
        Table->SetPlaceHolder(Row + 1, 0, RoSoundGauge, static_cast<int>(v_SoundPicts.size()) - 1,
                              {}, {});
    };
    Levels(GrillKindSupply, 2, 634);
    if (WithExhaust)
        Levels(GrillKindExhaust, 4, 545);
    v_SoundTables.push_back(std::move(Table));
}

// Rows are the title, six fixed entries, the angle when AngleFlag is set, then the human size, so
// the 9 or 8 rows match the table size.
void TReporting::MakeSimTable(const Cls_SimSetting& Setting, int Quantity, bool AngleFlag)
{
    auto Table = ResultTable(AngleFlag ? 9 : 8, 2);
    SetTitle(*Table, 0, 0, 1, ReportMsg(620));
    // The total airflow row is Quantity times the unit airflow, e.g. 4 × 150 = 600.
    std::vector<std::pair<int, QString>> Rows{
        {583, ReportMsg(Setting.GetForSummer() ? 629 : 646)},
        {621, ReportMsg(Setting.GetForSpeed() ? 645 : 637)},
        {639, TAirflow::Unit().DimValueAsUnitString(Setting.GetUnitAirflow())},
        {602, TAirflow::Unit().DimValueAsUnitString(Quantity * Setting.GetUnitAirflow())},
        {615, TTemperature::Unit().DimValueAsUnitString(Setting.GetRoomTemp())},
        {564, TTemperature::Unit().DimValueAsUnitString(Setting.GetJetTemp())},
    };
    if (AngleFlag)
        Rows.emplace_back(509, Degrees(Setting.GetAngle()));
    Rows.emplace_back(557, TLength::Unit().DimValueAsUnitString(Setting.GetHumanSize()));
    for (int Row = 1; Row <= static_cast<int>(Rows.size()); ++Row) {
        SetLabel(*Table, Row, 0, ReportMsg(Rows[Row - 1].first));
        Table->SetText(Row, 1, Rows[Row - 1].second);
    }
    v_SimTables.push_back(std::move(Table));
}

// This overload lists simulation sound results: a standing group and a sitting group, each with
// the minimum and maximum level and the plan point where it occurs, then Sound.RTime in seconds.
// It goes into v_SimTables, not v_SoundTables, so it shares the RoSimTable indexes with
// MakeSimTable.
void TReporting::MakeSoundTable(const TSoundData& Sound)
{
    auto Table = ResultTable(12, 2);
    SetTitle(*Table, 0, 0, 1, ReportMsg(624));
    const QString Indent = QStringLiteral("    ");
    // Group rows carry an empty value, and the four-space indent sets their entries apart; eleven
    // entries plus the title fill the 12 rows.
    const std::vector<std::pair<QString, QString>> Rows{
        {ReportMsg(561), {}},
        {Indent + ReportMsg(575), TAcoustic::DBAToString(Sound.Standing.MinSoundPressure)},
        {Indent + ReportMsg(585), PlanPointText(Sound.Standing.HumanPosMin)},
        {Indent + ReportMsg(574), TAcoustic::DBAToString(Sound.Standing.MaxSoundPressure)},
        {Indent + ReportMsg(585), PlanPointText(Sound.Standing.HumanPosMax)},
        {ReportMsg(560), {}},
        {Indent + ReportMsg(575), TAcoustic::DBAToString(Sound.Sitting.MinSoundPressure)},
        {Indent + ReportMsg(585), PlanPointText(Sound.Sitting.HumanPosMin)},
        {Indent + ReportMsg(574), TAcoustic::DBAToString(Sound.Sitting.MaxSoundPressure)},
        {Indent + ReportMsg(585), PlanPointText(Sound.Sitting.HumanPosMax)},
        {ReportMsg(617), TConversions::Number2String(1, Sound.RTime) + QStringLiteral(" s")},
    };
    for (int Row = 1; Row <= static_cast<int>(Rows.size()); ++Row) {
        SetLabel(*Table, Row, 0, Rows[Row - 1].first);
        Table->SetText(Row, 1, Rows[Row - 1].second);
    }
    v_SimTables.push_back(std::move(Table));
}

// Shows averages over Result.Intersections in column 1 and a draught gauge in column 2. The
// draught rate feeds the percentage, the class text and the gauge alike.
void TReporting::MakeDraughtTable(const Cls_SimSetting& Setting, const TSimulationPicture& Result,
                                  bool AngleFlag)
{
    const int Rows = AngleFlag ? 7 : 6;
    auto Table = ResultTable(Rows, 3);
    SetTitle(*Table, 0, 0, 2, ReportMsg(Setting.GetForSummer() ? 536 : 537));
    const THumanAverages Averages = THumanFigure::CalcAverages(Result.Intersections);
    std::vector<std::pair<int, QString>> Values{
        {540, TConversions::Percent2String(2, Averages.DraughtRate)},
        {535, TReportTexts::DraughtClass(Averages.DraughtRate)},
        {533, TVelocity::Unit().DimValueAsUnitString(Averages.Velocity)},
        {534, TTemperature::Unit().DimValueAsUnitString(Averages.Temperature)},
        {601, TVelocity::Unit().DimValueAsUnitString(Result.AvgResidualSpeed)},
    };
    if (AngleFlag)
        Values.emplace_back(509, Degrees(Setting.GetAngle()));
    // Rows - 1 equals the size of Values, 5 or 6, because the angle entry is added exactly when
    // AngleFlag adds its row.
    for (int Row = 1; Row < Rows; ++Row) {
        SetLabel(*Table, Row, 0, ReportMsg(Values[Row - 1].first));
        Table->SetText(Row, 1, Values[Row - 1].second);
    }
    v_DraughtPicts.push_back(TReportPictures::DraughtGauge(Averages.DraughtRate));
    Table->SetPlaceHolder(1, 2, RoDraughtGauge, static_cast<int>(v_DraughtPicts.size()) - 1, {},
                          {});
    // With AngleFlag set, rows 1 to 6 of column 2 become one cell holding the gauge.
    Table->MergeCells(1, Rows - 1, 2, 2);
    Table->SetCellTextAlign(1, 2, TTextAlign::Center);
    v_DraughtTables.push_back(std::move(Table));
}
