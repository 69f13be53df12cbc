/*
 * Writes one product schedule for all projects of an export file. Each project file is opened in
 * turn and its rooms are collected from the root. ProductSchedule::Make builds that project's
 * schedule, and its room and project rows are appended to the combined one in file order. The
 * extension of --output selects CSV or an Excel workbook.
 */
#include "cli/CliCommand.h"
#include "cli/CliProjectFiles.h"

#include "model/SimProject.h"
#include "reporting/ProductSchedule.h"
#include "room/Room.h"

#include <QSaveFile>

namespace {

int Schedule(const QStringList& Args, QTextStream& Out)
{
    QStringList rest = Args;
    const QString output = TakeOption(rest, QStringLiteral("output"));
    // The argument count is checked before the output name, so a missing export file is reported
    // first.
    if (rest.size() != 1)
        throw TCliError{rest.isEmpty() ? QStringLiteral("schedule needs an export file")
                                       : QStringLiteral("schedule does not take \"%1\"")
                                             .arg(rest.at(rest.size() > 1 ? 1 : 0))};
    // The extension test ignores case: out.CSV writes CSV, while anything not ending in .csv or
    // .xlsx is rejected.
    const bool csv = output.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    if (!csv && !output.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        throw TCliError{QStringLiteral("schedule needs --output FILE.csv or FILE.xlsx")};
    const QString fileName = rest.first();

    const TProjectSchema schema;
    TProductSchedule schedule;
    for (const TProjectFile& projectFile : ProjectFiles(fileName)) {
        OpenProjectFile(projectFile.Data, fileName);
        const std::unique_ptr<Cls_SimProject> root = Cls_SimProject::GetSimProject(QString());
        std::vector<Cls_Room*> rooms;
        root->CollectRooms(rooms);
        TProductSchedule project = ProductSchedule::Make(rooms);
        schedule.Rooms.insert(schedule.Rooms.end(), project.Rooms.begin(), project.Rooms.end());
        schedule.Project.insert(schedule.Project.end(), project.Project.begin(),
                                project.Project.end());
    }
    bool written = false;
    if (csv) {
        // QSaveFile writes to a temporary file and replaces the target only when commit succeeds,
        // so a failed CSV write leaves any existing file untouched.
        QSaveFile file(output);
        if (file.open(QIODevice::WriteOnly)) {
            ProductSchedule::WriteCsv(schedule, file);
            written = file.commit();
        }
    } else {
        written = ProductSchedule::WriteXlsx(schedule, output);
    }
    if (!written)
        throw TCliError{QStringLiteral("cannot write \"%1\"").arg(output)};
    Out << output << '\n';
    return 0;
}

} // namespace

std::vector<TCliCommand> ScheduleCommands()
{
    return {
        {QStringLiteral("schedule"),
         QStringLiteral("schedule FILE.exp --output FILE.csv|FILE.xlsx"),
         QStringLiteral(
             "Writes the schedule of the products of every room, as CSV or as an Excel workbook.\n"
             "example: ventorama-cli schedule demo.exp --output products.xlsx"),
         Schedule}};
}
