#include "reporting/ProductSchedule.h"

#include "catalogue/Product.h"
#include "foundation/PreferenceStore.h"
#include "foundation/Translation.h"
#include "foundation/Units.h"
#include "reporting/ReportStyle.h"
#include "room/Room.h"

#include <QIODevice>
#include <QStringConverter>
#include <QTextStream>

#include <xlsxwriter.h>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <variant>

namespace ProductSchedule {

namespace {

QString Caption(const char* English)
{
    return TTranslation::TermFor(QString::fromUtf8(English), 1,
                                 TPreferenceStore::GetLanguageIndex());
}

void AddRoom(Cls_Room& Room, int GrillKind, double RoomAirflow, TProductSchedule& Schedule)
{
    const Cls_Product* product = Room.FindProduct(GrillKind);
    if (!product)
        return;
    const Cls_SelSetting& setting = Room.FindSelSetting(GrillKind);
    if (setting.GetQuantity() <= 0)
        return;
    TScheduleRow row;
    row.Room = Room.GetName();
    row.IsSupply = GrillKind == GrillKindSupply;
    row.Range = product->GetRange();
    row.Size = setting.GetSize();
    row.Quantity = setting.GetQuantity();
    row.TotalAirflow = RoomAirflow;
    row.UnitAirflow = RoomAirflow / row.Quantity;
    row.FaceVelocity = setting.GetUnitV0();
    row.PressureDrop = setting.GetUnitPD();
    row.UnitLwA = setting.GetUnitDBA();
    row.NR = setting.GetRoomNR();
    Schedule.Rooms.push_back(row);
}

// One project line per usage, range and size, supply first.
std::vector<TScheduleRow> ProjectLines(const std::vector<TScheduleRow>& Rooms)
{
    std::map<std::tuple<bool, QString, QString>, TScheduleRow> lines;
    for (const TScheduleRow& row : Rooms) {
        auto [at, isNew] = lines.try_emplace({!row.IsSupply, row.Range, row.Size}, row);
        TScheduleRow& line = at->second;
        if (isNew) {
            line.Room.clear();
            continue;
        }
        line.Quantity += row.Quantity;
        line.TotalAirflow += row.TotalAirflow;
        line.FaceVelocity = std::max(line.FaceVelocity, row.FaceVelocity);
        line.PressureDrop = std::max(line.PressureDrop, row.PressureDrop);
        line.UnitLwA = std::max(line.UnitLwA, row.UnitLwA);
        line.NR = std::max(line.NR, row.NR);
    }
    std::vector<TScheduleRow> project;
    for (auto& [key, line] : lines) {
        line.UnitAirflow = line.TotalAirflow / line.Quantity;
        project.push_back(line);
    }
    return project;
}

QString WithUnit(const QString& Title, const TBaseUnit& Unit)
{
    return Title + QStringLiteral(" [") + Unit.CurrentDimAsString() + QLatin1Char(']');
}

double InUserUnit(const TBaseUnit& Unit, double Value)
{
    return Unit.Convert(0, Unit.GetCurrentIndex(), Value);
}

using TCell = std::variant<QString, double>;

std::vector<TCell> Cells(const TScheduleRow& Row)
{
    return {Row.Room.isEmpty() ? Caption("Project") : Row.Room,
            Caption(Row.IsSupply ? "Supply" : "Exhaust"),
            Row.Range,
            Row.Size,
            static_cast<double>(Row.Quantity),
            InUserUnit(TAirflow::Unit(), Row.UnitAirflow),
            InUserUnit(TAirflow::Unit(), Row.TotalAirflow),
            InUserUnit(TVelocity::Unit(), Row.FaceVelocity),
            InUserUnit(TPressure::Unit(), Row.PressureDrop),
            Row.UnitLwA,
            Row.NR};
}

// Every line of the schedule, room lines first.
void ForEachLine(const TProductSchedule& Schedule,
                 const std::function<void(bool IsProject, const std::vector<TCell>&)>& Take)
{
    for (const TScheduleRow& row : Schedule.Rooms)
        Take(false, Cells(row));
    for (const TScheduleRow& row : Schedule.Project)
        Take(true, Cells(row));
}

QString CsvField(const QString& Text)
{
    if (!Text.contains(QLatin1Char(',')) && !Text.contains(QLatin1Char('"')) &&
        !Text.contains(QLatin1Char('\n')) && !Text.contains(QLatin1Char('\r')))
        return Text;
    QString quoted = Text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvCell(const TCell& Cell)
{
    if (const double* number = std::get_if<double>(&Cell))
        return QString::number(*number, 'g', 12);
    return CsvField(std::get<QString>(Cell));
}

} // namespace

TProductSchedule Make(const std::vector<Cls_Room*>& Rooms)
{
    TProductSchedule schedule;
    for (Cls_Room* room : Rooms) {
        AddRoom(*room, GrillKindSupply, room->GetRoomSupplyAirflow(), schedule);
        if (room->GetSupplyAndExhaust())
            AddRoom(*room, GrillKindExhaust, room->GetRoomExhaustAirflow(), schedule);
    }
    schedule.Project = ProjectLines(schedule.Rooms);
    return schedule;
}

std::vector<QString> Header()
{
    return {Caption("Room"),
            Caption("Usage Type"),
            ReportMsg(594),
            ReportMsg(622),
            Caption("Quantity"),
            WithUnit(ReportMsg(639), TAirflow::Unit()),
            WithUnit(ReportMsg(602), TAirflow::Unit()),
            WithUnit(ReportMsg(644), TVelocity::Unit()),
            WithUnit(ReportMsg(643), TPressure::Unit()),
            ReportMsg(641),
            ReportMsg(638)};
}

void WriteCsv(const TProductSchedule& Schedule, QIODevice& Out)
{
    QTextStream stream(&Out);
    stream.setEncoding(QStringConverter::Utf8);
    const auto line = [&](const std::vector<TCell>& Cells) {
        QStringList fields;
        for (const TCell& cell : Cells)
            fields << CsvCell(cell);
        stream << fields.join(QLatin1Char(',')) << "\r\n";
    };
    std::vector<TCell> header;
    for (const QString& title : Header())
        header.emplace_back(title);
    line(header);
    ForEachLine(Schedule, [&](bool, const std::vector<TCell>& Cells) { line(Cells); });
}

bool WriteXlsx(const TProductSchedule& Schedule, const QString& FileName)
{
    lxw_workbook* book = workbook_new(FileName.toLocal8Bit().constData());
    if (!book)
        return false;
    std::array<lxw_worksheet*, 2> sheets{
        workbook_add_worksheet(book, Caption("Room").toUtf8().constData()),
        workbook_add_worksheet(book, Caption("Project").toUtf8().constData())};
    std::array<lxw_row_t, 2> next{1, 1};
    const auto write = [](lxw_worksheet* Sheet, lxw_row_t Row, const std::vector<TCell>& Cells) {
        for (std::size_t col = 0; col < Cells.size(); ++col) {
            const auto column = static_cast<lxw_col_t>(col);
            if (const double* number = std::get_if<double>(&Cells[col]))
                worksheet_write_number(Sheet, Row, column, *number, nullptr);
            else
                worksheet_write_string(Sheet, Row, column,
                                       std::get<QString>(Cells[col]).toUtf8().constData(), nullptr);
        }
    };
    std::vector<TCell> header;
    for (const QString& title : Header())
        header.emplace_back(title);
    for (lxw_worksheet* sheet : sheets)
        write(sheet, 0, header);
    ForEachLine(Schedule, [&](bool IsProject, const std::vector<TCell>& Cells) {
        const int sheet = IsProject ? 1 : 0;
        write(sheets[sheet], next[sheet]++, Cells);
    });
    return workbook_close(book) == LXW_NO_ERROR;
}

} // namespace ProductSchedule
