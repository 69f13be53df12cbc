#pragma once

#include <QString>

#include <vector>

class Cls_Room;
class QIODevice;

// One line of the product schedule: a product of one usage in one room, or for the whole
// project the same product and size summed over its rooms. Values in internal units:
// airflows l/s, face velocity m/s, pressure drop Pa, sound power dB(A) and NR.
struct TScheduleRow
{
    QString Room; // empty on a project line
    bool IsSupply = true;
    QString Range;
    QString Size;
    int Quantity = 0;
    double UnitAirflow = 0;
    double TotalAirflow = 0;
    double FaceVelocity = 0; // the largest of the rooms on a project line, as below
    double PressureDrop = 0;
    double UnitLwA = 0;
    double NR = 0; // all units of the usage in the room together
};

struct TProductSchedule
{
    std::vector<TScheduleRow> Rooms;
    std::vector<TScheduleRow> Project;
};

namespace ProductSchedule {

// The supply and exhaust products of the rooms that have them chosen and placed.
TProductSchedule Make(const std::vector<Cls_Room*>& Rooms);

// The column titles, units of the user's choice in brackets, in the current language.
std::vector<QString> Header();
// RFC 4180: CRLF line ends, fields with a comma, quote or line break quoted; UTF-8.
// Room lines first, then project lines; the first column tells which.
void WriteCsv(const TProductSchedule& Schedule, QIODevice& Out);
// A workbook with a sheet of room lines and one of project lines; false when it could not
// be written.
bool WriteXlsx(const TProductSchedule& Schedule, const QString& FileName);

} // namespace ProductSchedule
