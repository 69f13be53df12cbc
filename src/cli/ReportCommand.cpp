/*
 * Implements "report", which writes the PDF report of one project of an export file, or of one
 * building, storey or room of it. Report checks the options, sets the units, and sets up the
 * schema and the translated message table. FindProject then takes the chosen project's front-page
 * facts and project file out of the export file, and OpenProjectFile loads that file. FindScope
 * picks the main object and its rooms, and TReporting builds the report and interprets it to PDF.
 * Room progress goes to standard error and the JSON summary to Out.
 */
#include "cli/CliCommand.h"
#include "cli/CliNames.h"
#include "cli/CliProjectFiles.h"

#include "catalogue/VentoramaDB.h"
#include "foundation/FormTranslation.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "foundation/StringMatching.h"
#include "foundation/Translation.h"
#include "foundation/Units.h"
#include "model/DelphiDateTime.h"
#include "model/ExchangeDatabase.h"
#include "model/ExportClient.h"
#include "model/ExportProject.h"
#include "model/SimProject.h"
#include "reporting/Reporting.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace {

// The text under the project structure.
constexpr int StructureMsgNr = 553;

// An export file's project: its front-page facts and its project file.
struct TExportedProject
{
    TReportProjectData Data;
    QByteArray ProjectFile;
};

QImage ImageOf(const std::optional<QByteArray>& Bytes)
{
    // Missing bytes and undecodable bytes both give a null QImage.
    return Bytes ? QImage::fromData(*Bytes) : QImage();
}

// The first project of the export file, or the one named ProjectName (ignoring case).
TExportedProject FindProject(const QString& FileName, const QString& ProjectName)
{
    TExchangeDatabase exchange(FileName);
    LoadExportFile(exchange, FileName);
    QStringList projectNames;
    for (const std::unique_ptr<Cls_ExportClient>& client : Cls_ExportClient::GetRecords())
        for (const std::unique_ptr<Cls_ExportProject>& project : client->GetAllExportProject()) {
            // Every project visited is named for the refusal, including those without a project
            // file.
            projectNames.append(project->GetName());
            // With no name, the first project that has a project file is taken. Names are compared
            // with SameText.
            if (!ProjectName.isEmpty() &&
                !TStringMatching::SameText(project->GetName(), ProjectName))
                continue;
            const std::optional<QByteArray> file = project->GetProjectData();
            if (!file)
                continue;
            // An export keeps no date of the last change and no user: the creation date
            // stands for both dates, the creator is left off.
            const QDate created = TDelphiDateTime::ToDateTime(project->GetCreationDate()).date();
            // Everything the caller needs is taken into the result here, because the exchange
            // database ends with this function.
            return {{project->GetName(), project->GetDescription(), project->GetVersion(), created,
                     created, QString(), ImageOf(client->GetClientLogo()),
                     ImageOf(project->GetProjectPict()), client->GetName(), client->GetAddress(),
                     project->GetReference(), project->GetAddress()},
                    *file};
        }
    // Reached when no project has a project file, or when none with the name asked for has one.
    if (ProjectName.isEmpty())
        throw TCliError{QStringLiteral("%1 holds no project").arg(FileName)};
    throw NoSuchName(FileName, QStringLiteral("project"), ProjectName, projectNames);
}

// The US unit of each quantity (us: fpm, cfm, inches, ...) or the metric default (si).
void SetUnits(const QString& Units)
{
    // Without --units, the units are left as they are.
    if (Units.isEmpty())
        return;
    const bool Imperial = Units == QLatin1String("us");
    if (!Imperial && Units != QLatin1String("si"))
        throw TCliError{QStringLiteral("--units must be us or si")};
    const std::vector<std::pair<TBaseUnit*, int>> ImperialUnits{
        {&TVelocity::Unit(), 2},  {&TTemperature::Unit(), 1},      {&TVolume::Unit(), 1},
        {&TLength::Unit(), 1},    {&TAirflow::Unit(), 5},          {&TDeltaTemp::Unit(), 2},
        {&TDimLength::Unit(), 1}, {&TEffectiveSurface::Unit(), 1}, {&TPressure::Unit(), 3}};
    // us sets the listed index of each quantity, and si puts each one back to its DefaultIndex.
    for (const auto& [unit, index] : ImperialUnits)
        unit->SetCurrentIndex(Imperial ? index : unit->DefaultIndex());
}

// The rooms of the scope and the object they belong to.
struct TScope
{
    const TRepObject* MainObject = nullptr;
    std::vector<Cls_Room*> Rooms;
};

TScope FindScope(Cls_SimProject& Root, const QString& Scope, const QString& Name)
{
    TScope found;
    // No scope, or "project", takes every room of the project with the project as the main object;
    // --name is then not needed.
    if (Scope.isEmpty() || Scope == QLatin1String("project")) {
        found.MainObject = &Root;
        Root.CollectRooms(found.Rooms);
        return found;
    }
    if (Name.isEmpty())
        throw TCliError{QStringLiteral("--scope %1 needs --name").arg(Scope)};
    QStringList names;
    // Matches is called only for objects of the scope's kind, because each test checks Scope
    // first. So names lists only names of that kind.
    const auto Matches = [&Name, &names](const auto& Object) {
        names.append(Object->GetName());
        return TStringMatching::SameText(Object->GetName(), Name);
    };
    // The walk goes building, storey, room, and stops at the first match in that order.
    for (const auto& building : Root.GetAvailableBuildings(true)) {
        if (Scope == QLatin1String("building") && Matches(building)) {
            found.MainObject = building.get();
            building->CollectRooms(found.Rooms);
            return found;
        }
        for (const auto& floor : building->GetAvailableFloors(true)) {
            if (Scope == QLatin1String("storey") && Matches(floor)) {
                found.MainObject = floor.get();
                floor->CollectRooms(found.Rooms);
                return found;
            }
            for (const auto& room : floor->GetAvailableRooms(true))
                if (Scope == QLatin1String("room") && Matches(room)) {
                    found.MainObject = room.get();
                    found.Rooms.push_back(room.get());
                    return found;
                }
        }
    }
    // A scope word that is none of the known kinds walks the whole project without a match and is
    // refused only here; for example, --scope wing --name X.
    if (Scope != QLatin1String("building") && Scope != QLatin1String("storey") &&
        Scope != QLatin1String("room"))
        throw TCliError{QStringLiteral("--scope must be project, building, storey or room")};
    throw NoSuchName(QStringLiteral("the project"), Scope, Name, names);
}

int Report(const QStringList& Args, QTextStream& Out)
{
    QStringList rest = Args;
    const QString projectName = TakeOption(rest, QStringLiteral("project"));
    const QString scope = TakeOption(rest, QStringLiteral("scope"));
    const QString name = TakeOption(rest, QStringLiteral("name"));
    const QString language = TakeOption(rest, QStringLiteral("language"));
    const QString units = TakeOption(rest, QStringLiteral("units"));
    const QString output = TakeOption(rest, QStringLiteral("output"));
    // The export file must be the only word left. With more than one left, the second is named.
    if (rest.size() != 1)
        throw TCliError{rest.isEmpty() ? QStringLiteral("report needs an export file")
                                       : QStringLiteral("report does not take \"%1\"")
                                             .arg(rest.at(rest.size() > 1 ? 1 : 0))};
    if (output.isEmpty())
        throw TCliError{QStringLiteral("report needs --output")};
    if (!language.isEmpty() && !TTranslation::LanguageCodes().contains(language.toUpper()))
        throw TCliError{
            QStringLiteral("unknown language \"%1\" (one of %2)")
                .arg(language, TTranslation::LanguageCodes().join(QLatin1String(", ")))};
    // Units are set before anything is loaded or built.
    SetUnits(units);

    const TProjectSchema schema;
    // The message table is translated before it is installed.
    TFrm_Msgs messages;
    if (!language.isEmpty()) {
        TFormTranslation::FormToTranslate(&messages, TTranslation::NameToIndex(language));
        // The captions in tables and pictures, the catalogue's texts and the numbers follow
        // the messages.
        TPreferenceStore::SetLanguage(language.toLower());
        TVentoramaDB::LoadLanguageTerms();
    }
    messages.Install();

    TExportedProject project = FindProject(rest.first(), projectName);
    OpenProjectFile(project.ProjectFile, rest.first());
    const std::unique_ptr<Cls_SimProject> root = Cls_SimProject::GetSimProject(QString());
    const TScope found = FindScope(*root, scope, name);

    // The front-page logo, the print logo and the front picture come from the program's Qt
    // resources, not from the export file.
    const QImage frontLogo(QStringLiteral(":/report/front-logo.png"));
    const QImage frontPicture(QStringLiteral(":/report/front-picture.png"));
    const QImage printLogo(QStringLiteral(":/report/print-logo.png"));
    // The title is taken before project.Data is moved into TReporting.
    const QString projectTitle = project.Data.Name;
    TReporting reporting(std::move(project.Data), *root);
    QTextStream err(stderr);
    // Index is zero-based, so the first of 12 rooms prints as room 1/12. The lines go to standard
    // error so that Out holds only the JSON.
    reporting.SetProgress([&err](int Index, int Count, const QString& RoomName) {
        err << "report: room " << Index + 1 << '/' << Count << ' ' << RoomName << Qt::endl;
    });
    reporting.BuildReport(StructureMsgNr, found.MainObject, frontLogo, &frontPicture, found.Rooms,
                          TReportSections());
    QString error;
    // A failed PDF write is refused with the reason InterpretForPdf gives.
    if (!reporting.InterpretForPdf(output, &printLogo, &error))
        throw TCliError{QStringLiteral("cannot write \"%1\": %2").arg(output, error)};

    Out << QJsonDocument(QJsonObject{{QStringLiteral("file"), QFileInfo(output).absoluteFilePath()},
                                     {QStringLiteral("project"), projectTitle},
                                     {QStringLiteral("rooms"), int(found.Rooms.size())}})
               .toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace

std::vector<TCliCommand> ReportCommands()
{
    return {
        {QStringLiteral("report"),
         QStringLiteral("report FILE.exp [--project NAME] [--scope project|building|storey|room "
                        "--name NAME] [--language CODE] [--units us|si] --output OUT.pdf"),
         QStringLiteral(
             "Writes the PDF report of an export file's project (the first, or the one named), or "
             "of one "
             "building, storey or room of it, in a language and in US or metric units.\n"
             "example: ventorama-cli report demo.exp --scope room --name Office --language fr "
             "--output office.pdf"),
         Report, true}};
}
