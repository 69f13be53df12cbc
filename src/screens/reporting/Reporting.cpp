/*
 * Runs the Reporting screen: it builds the report for the checked scope and sections on a
 * TBackgroundWork, shows it in a TReportView, and writes it as a PDF or writes the rooms as a
 * product schedule. Any option change calls RequestBuild. If work is running, that only sets
 * v_Cancel and v_RebuildPending, and BuildEnded starts the next build once the running one ends.
 * The build's progress callback throws TBuildCancelled when v_Cancel is set, and otherwise posts
 * its counts to this object through a queued call. SetClientAndProject and hideEvent call StopWork
 * before they change or drop the borrowed records.
 */
#include "screens/reporting/Reporting.h"

#include "foundation/BaseMsg.h"
#include "model/Building.h"
#include "model/Client.h"
#include "model/DelphiDateTime.h"
#include "model/Floor.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "reporting/ProductSchedule.h"
#include "reporting/Reporting.h"
#include "room/Room.h"
#include "screens/reporting/ReportView.h"
#include "widgets/BackgroundWork.h"
#include "widgets/ScreenServices.h"
#include "widgets/ShortMessage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QVBoxLayout>

namespace {

// WriteSchedule reports success with 710 and failure with 711; 712 is the help of the export
// button.
constexpr int ScheduleSavedMsgNr = 710;
constexpr int ScheduleFailedMsgNr = 711;
constexpr int ScheduleHelpMsgNr = 712;

// The text under the project structure.
constexpr int StructureMsgNr = 553;

// Thrown on the building thread when the build is cancelled.
struct TBuildCancelled
{
};

// The label belongs to Parent; Text is read as UTF-8 and Name as Latin-1.
QLabel* GroupLabel(const char* Name, const char* Text, QWidget* Parent)
{
    auto* label = new QLabel(QString::fromUtf8(Text), Parent);
    label->setObjectName(QString::fromLatin1(Name));
    label->setStyleSheet(QStringLiteral("color: #5781B9; font-weight: bold;"));
    return label;
}

// Rethrows to read the message: a std::exception gives its what() text, and anything else gives
// "?".
QString ErrorText(std::exception_ptr Error)
{
    try {
        std::rethrow_exception(Error);
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("?");
    }
}

} // namespace

TFrm_Reporting::TFrm_Reporting(TScreenServices& Services, QWidget* Parent)
    : TScreen(Parent), v_Services(Services), v_FrontLogo(QStringLiteral(":/report/front-logo.png")),
      v_ReportIntro(QStringLiteral(":/report/front-picture.png")),
      v_PrintLogo(QStringLiteral(":/report/print-logo.png"))
{
    setObjectName(QStringLiteral("FReporting"));
    v_Work = new TBackgroundWork(this);
    BuildLayout();
}

// The work borrows this screen's report and flags: it ends before they go.
TFrm_Reporting::~TFrm_Reporting()
{
    // Setting the flag first lets a running build stop at its next progress call or start check
    // rather than run to its end.
    v_Cancel = true;
    delete v_Work;
}

QCheckBox* TFrm_Reporting::NewCheck(const char* Name, const char* Text)
{
    auto* check = new QCheckBox(QString::fromUtf8(Text), this);
    check->setObjectName(QString::fromLatin1(Name));
    // Checked before the connect, so the initial state starts no build.
    check->setChecked(true);
    connect(check, &QCheckBox::toggled, this, &TFrm_Reporting::RequestBuild);
    return check;
}

void TFrm_Reporting::BuildLayout()
{
    Lbl_Title = new QLabel(QStringLiteral("Project Reporting"), this);
    Lbl_Title->setObjectName(QStringLiteral("Lbl_Title"));
    ShowAsTitle(Lbl_Title, 1.4);

    Chk_AddOverview = NewCheck("Chk_AddOverview", "Summary");
    Chk_AddSelection = NewCheck("Chk_AddSelection", "Selection");
    Chk_AddPositioning = NewCheck("Chk_AddPositioning", "Positioning");
    Chk_FrontView = NewCheck("Chk_FrontView", "Front view");
    Chk_LeftView = NewCheck("Chk_LeftView", "Left view");
    Chk_AddSummerVelocity = NewCheck("Chk_AddSummerVelocity", "Velocity");
    Chk_AddSummerTemp = NewCheck("Chk_AddSummerTemp", "Temperature");
    Chk_AddWinterVelocity = NewCheck("Chk_AddWinterVelocity", "Velocity");
    Chk_AddWinterTemp = NewCheck("Chk_AddWinterTemp", "Temperature");
    Chk_JetIntersections = NewCheck("Chk_JetIntersections", "Show intersections with comfort zone");
    Btn_MakePdf = new QPushButton(QStringLiteral("Create pdf report"), this);
    Btn_MakePdf->setObjectName(QStringLiteral("Btn_MakePdf"));
    connect(Btn_MakePdf, &QPushButton::clicked, this, &TFrm_Reporting::MakePdf);
    Btn_ExportSchedule = new QPushButton(QStringLiteral("Export schedule"), this);
    Btn_ExportSchedule->setObjectName(QStringLiteral("Btn_ExportSchedule"));
    connect(Btn_ExportSchedule, &QPushButton::clicked, this, &TFrm_Reporting::ExportSchedule);

    auto* options = new QGridLayout;
    options->addWidget(GroupLabel("Lbl_ReportSections", "Report sections", this), 0, 0);
    options->addWidget(Chk_AddOverview, 0, 1);
    options->addWidget(Chk_AddSelection, 0, 2);
    options->addWidget(Chk_AddPositioning, 0, 3);
    options->addWidget(Chk_FrontView, 0, 4);
    options->addWidget(Chk_LeftView, 0, 5);
    options->addWidget(GroupLabel("Lbl_SummerSimulation", "Summer simulation", this), 1, 0);
    options->addWidget(Chk_AddSummerVelocity, 1, 1);
    options->addWidget(Chk_AddSummerTemp, 1, 2);
    options->addWidget(GroupLabel("Lbl_WinterSimulation", "Winter simulation", this), 1, 3);
    options->addWidget(Chk_AddWinterVelocity, 1, 4);
    options->addWidget(Chk_AddWinterTemp, 1, 5);
    // The stretch in the free column keeps the checks packed to the left.
    options->setColumnStretch(6, 1);

    RB_Project = new QRadioButton(QStringLiteral("Project"), this);
    RB_CurrBuilding = new QRadioButton(QStringLiteral("Building"), this);
    RB_CurrFloor = new QRadioButton(QStringLiteral("Storey"), this);
    RB_CurrRoom = new QRadioButton(QStringLiteral("Room"), this);
    // Checked before toggled is connected, so this starts no build.
    RB_CurrRoom->setChecked(true);
    // A QButtonGroup is exclusive by default, so exactly one scope button stays checked.
    auto* scope = new QButtonGroup(this);
    auto* content = new QHBoxLayout;
    content->addWidget(GroupLabel("Lbl_ReportContent", "Report content", this));
    for (auto [button, name] : {std::pair{RB_Project, "RB_Project"},
                                {RB_CurrBuilding, "RB_CurrBuilding"},
                                {RB_CurrFloor, "RB_CurrFloor"},
                                {RB_CurrRoom, "RB_CurrRoom"}}) {
        button->setObjectName(QString::fromLatin1(name));
        scope->addButton(button);
        content->addWidget(button);
        // toggled fires both for the button turned off and for the one turned on; only the checked
        // one asks, so a scope change starts one build.
        connect(button, &QRadioButton::toggled, this, [this](bool Checked) {
            if (Checked)
                RequestBuild();
        });
    }
    content->addSpacing(16);
    content->addWidget(Chk_JetIntersections);
    content->addStretch();
    PB_Progress = new QProgressBar(this);
    PB_Progress->setObjectName(QStringLiteral("PB_Progress"));
    // Shows the value and the maximum, for example "3 / 12".
    PB_Progress->setFormat(QStringLiteral("%v / %m"));
    PB_Progress->setMaximumWidth(200);
    Btn_Cancel = new QPushButton(QStringLiteral("Cancel"), this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFrm_Reporting::CancelBuild);
    content->addWidget(PB_Progress);
    content->addWidget(Btn_Cancel);

    SB_Report = new TReportView(this);

    Chk_SaveLocally = new QCheckBox(QStringLiteral("Save project locally"), this);
    Chk_SaveLocally->setObjectName(QStringLiteral("Chk_SaveLocally"));
    Btn_SaveProject = new QPushButton(QStringLiteral("Save Project"), this);
    Btn_SaveProject->setObjectName(QStringLiteral("Btn_SaveProject"));
    connect(Btn_SaveProject, &QPushButton::clicked, this, [this] {
        v_Services.ErrorStrip().ShowErrorMessage(0);
        v_Services.SaveProject(Chk_SaveLocally->isChecked());
    });
    auto* layContinue = new QHBoxLayout;
    layContinue->addWidget(Chk_SaveLocally);
    layContinue->addStretch();
    // Beside "Save Project" rather than beside the options, which need the whole width of
    // the smallest window in every language.
    layContinue->addWidget(Btn_ExportSchedule);
    layContinue->addWidget(Btn_MakePdf);
    layContinue->addWidget(Btn_SaveProject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lbl_Title);
    layout->addLayout(options);
    layout->addLayout(content);
    layout->addWidget(SB_Report, 1);
    layout->addLayout(layContinue);
    // Hides the progress bar and the cancel button until the first build starts.
    ShowWorking(false);
}

void TFrm_Reporting::DefineShortHelp()
{
    // Pairs each control with its help message number; the loop below hands each pair to SetHelp.
    const std::pair<QWidget*, int> help[] = {
        {Chk_AddOverview, 125},    {Chk_AddSelection, 127},
        {Chk_AddPositioning, 126}, {Chk_AddSummerVelocity, 128},
        {Chk_AddSummerTemp, 129},  {Chk_AddWinterVelocity, 130},
        {Chk_AddWinterTemp, 131},  {RB_Project, 368},
        {RB_CurrBuilding, 361},    {RB_CurrFloor, 365},
        {RB_CurrRoom, 370},        {Chk_JetIntersections, 281},
        {Btn_MakePdf, 293},        {Btn_ExportSchedule, ScheduleHelpMsgNr},
        {Btn_SaveProject, 358},    {Chk_SaveLocally, 357}};
    for (const auto& [control, msgNr] : help)
        SetHelp(control, msgNr);
    // The title changes only when both a client and a project are set; otherwise it keeps its
    // text.
    if (v_CurrClient && v_CurrProject)
        Lbl_Title->setText(TBaseMsg::GetUnicodeString(
            649, {v_CurrClient->GetName() + QStringLiteral(" > ") + v_CurrProject->GetName()}));
}

void TFrm_Reporting::SetClientAndProject(Cls_User* TheUser, Cls_Client* TheClient,
                                         Cls_Room* TheRoom, Cls_SimProject* TheSimProject,
                                         Cls_Project* TheProject)
{
    // The running build borrows the previous project, so it is stopped and awaited before any
    // record changes.
    StopWork();
    // While this stays null, any RequestBuild fired during the changes below returns early; it is
    // set again just before the one build is requested.
    v_CurrSimProject = nullptr;
    v_CurrUser = TheUser;
    v_CurrClient = TheClient;
    v_CurrProject = TheProject;
    v_CurrRoom = TheRoom;
    v_CurrFloor = nullptr;
    v_CurrBuilding = nullptr;
    // Without a project or a room, the storey and the building stay null and their scope buttons
    // are disabled below.
    if (TheSimProject && TheRoom)
        FindStoreyAndBuilding(*TheSimProject);
    // The front and left view checks appear only when the room's supply setting allows both views;
    // Sections ignores them while hidden.
    const bool bothViews = TheRoom && TheRoom->GetAllowedSimViews(
                                          TheRoom->FindSelSetting(GrillKindSupply)) == SimViewsBoth;
    Chk_FrontView->setVisible(bothViews);
    Chk_LeftView->setVisible(bothViews);
    RB_CurrBuilding->setEnabled(v_CurrBuilding);
    RB_CurrFloor->setEnabled(v_CurrFloor);
    RB_CurrRoom->setEnabled(v_CurrRoom);
    // A checked scope whose object is missing falls back to Project. The blocker keeps that toggle
    // from requesting a build before v_CurrSimProject is set.
    if (!v_CurrRoom || (RB_CurrFloor->isChecked() && !v_CurrFloor) ||
        (RB_CurrBuilding->isChecked() && !v_CurrBuilding)) {
        const QSignalBlocker block(RB_Project);
        RB_Project->setChecked(true);
    }
    DefineShortHelp();
    v_CurrSimProject = TheSimProject;
    RequestBuild();
}

// A depth-first search in which the first matching room wins; if the room is absent, the storey
// and the building stay null.
void TFrm_Reporting::FindStoreyAndBuilding(Cls_SimProject& SimProject)
{
    for (const auto& building : SimProject.GetAvailableBuildings(true))
        for (const auto& floor : building->GetAvailableFloors(true))
            for (const auto& room : floor->GetAvailableRooms(true))
                if (room.get() == v_CurrRoom) {
                    v_CurrFloor = floor.get();
                    v_CurrBuilding = building.get();
                    return;
                }
}

TReportSections TFrm_Reporting::Sections() const
{
    TReportSections sections;
    // Room scope disables this check, so a room report never gets the summary, even while the
    // check is ticked.
    sections.AddOverView = Chk_AddOverview->isChecked() && Chk_AddOverview->isEnabled();
    sections.AddSelection = Chk_AddSelection->isChecked();
    sections.AddPositioning = Chk_AddPositioning->isChecked();
    sections.AddSummerVelocity = Chk_AddSummerVelocity->isChecked();
    sections.AddSummerTemp = Chk_AddSummerTemp->isChecked();
    sections.AddWinterVelocity = Chk_AddWinterVelocity->isChecked();
    sections.AddWinterTemp = Chk_AddWinterTemp->isChecked();
    sections.AddJetIntersections = Chk_JetIntersections->isChecked();
    // isVisibleTo reads the check's own shown state relative to this screen, so it holds even
    // while the screen is hidden.
    sections.AddFrontView = Chk_FrontView->isVisibleTo(this) && Chk_FrontView->isChecked();
    sections.AddLeftView = Chk_LeftView->isVisibleTo(this) && Chk_LeftView->isChecked();
    return sections;
}

bool TFrm_Reporting::IsWorking() const
{
    return v_Work->IsRunning();
}

void TFrm_Reporting::RequestBuild()
{
    // Runs before the project test, so the summary check follows the scope even with no project.
    Chk_AddOverview->setEnabled(!RB_CurrRoom->isChecked());
    if (!v_CurrSimProject)
        return;
    // BuildEnded reads this flag and starts again once the running work has ended.
    v_RebuildPending = true;
    if (v_Work->IsRunning()) {
        // The running build is out of date; a PDF being written is left to end.
        v_Cancel = true;
        return;
    }
    StartBuild();
}

void TFrm_Reporting::StartBuild()
{
    // A cancel flag left over from a previous build would otherwise stop this build at its first
    // check.
    v_RebuildPending = false;
    v_Cancel = false;
    // Every scope falls back to the whole project when its own object is null.
    const TRepObject* mainObject = v_CurrSimProject;
    std::vector<Cls_Room*> rooms;
    if (RB_CurrRoom->isChecked() && v_CurrRoom) {
        mainObject = v_CurrRoom;
        v_CurrRoom->CollectRooms(rooms);
    } else if (RB_CurrFloor->isChecked() && v_CurrFloor) {
        mainObject = v_CurrFloor;
        v_CurrFloor->CollectRooms(rooms);
    } else if (RB_CurrBuilding->isChecked() && v_CurrBuilding) {
        mainObject = v_CurrBuilding;
        v_CurrBuilding->CollectRooms(rooms);
    } else {
        v_CurrSimProject->CollectRooms(rooms);
    }

    TReportProjectData project;
    if (v_CurrProject) {
        project.Name = v_CurrProject->GetName();
        project.Description = v_CurrProject->GetDescription();
        project.Version = v_CurrProject->GetVersion();
        // Only the date part of each converted value is kept.
        project.CreationDate = TDelphiDateTime::ToDateTime(v_CurrProject->GetCreationDate()).date();
        project.LastChange = TDelphiDateTime::ToDateTime(v_CurrProject->GetLastChange()).date();
        project.ProjectPicture = v_CurrProject->GetPicture();
        project.Reference = v_CurrProject->GetReference();
        project.Address = v_CurrProject->GetAddress();
    }
    if (v_CurrUser)
        project.UserName = v_CurrUser->GetAuthorName();
    if (v_CurrClient) {
        project.ClientLogo = v_CurrClient->GetLogo();
        project.ClientName = v_CurrClient->GetName();
        project.ClientAddress = v_CurrClient->GetAddress();
    }

    // The shared holder lets both lambdas, which are copied by value, reach one slot: the end
    // handler moves the report out of it, or resets it after an error.
    auto report = std::make_shared<std::unique_ptr<TReporting>>(
        std::make_unique<TReporting>(std::move(project), *v_CurrSimProject));
    (*report)->SetProgress([this](int RoomIndex, int RoomCount, const QString&) {
        if (v_Cancel)
            throw TBuildCancelled{};
        QMetaObject::invokeMethod(
            this, [this, RoomIndex, RoomCount] { ShowProgress(RoomIndex, RoomCount); },
            Qt::QueuedConnection);
    });
    // Starts the bar at zero of the room count, for example "0 / 12".
    ShowProgress(0, static_cast<int>(rooms.size()));
    ShowWorking(true);
    // Read here and copied into the work, so the building thread never touches a widget.
    const TReportSections sections = Sections();
    v_Work->Start(
        [this, report, mainObject, rooms, sections] {
            // Catches a cancel that arrives between Start and the run.
            if (v_Cancel)
                throw TBuildCancelled{};
            (*report)->BuildReport(StructureMsgNr, mainObject, v_FrontLogo, &v_ReportIntro, rooms,
                                   sections);
        },
        [this, report](std::exception_ptr Error) {
            // A cancel is not a failure: it shows no message, and a pending rebuild still starts.
            bool failed = false;
            if (Error) {
                try {
                    std::rethrow_exception(Error);
                } catch (const TBuildCancelled&) {
                } catch (...) {
                    failed = true;
                    v_Services.ErrorStrip().ShowText(ErrorText(std::current_exception()));
                    v_Services.ErrorStrip().show();
                }
                // After any error or cancel, the partial report is dropped, so BuildEnded gets
                // null and the report already shown stays.
                report->reset();
            }
            BuildEnded(std::move(*report), failed);
        });
}

void TFrm_Reporting::BuildEnded(std::unique_ptr<TReporting> Report, bool Failed)
{
    // Null comes from a cancelled or failed build and from a finished PDF; the shown report is
    // kept.
    if (Report) {
        v_Report = std::move(Report);
        SB_Report->SetReport(v_Report.get());
    }
    ShowWorking(false);
    // A failed build is not tried again until the options change.
    if (v_RebuildPending && !Failed)
        StartBuild();
    // Emitted after a restart too, so IsWorking can already be true again when a receiver checks.
    Q_EMIT WorkEnded();
}

void TFrm_Reporting::CancelBuild()
{
    // Clearing the pending flag keeps BuildEnded from starting another build after the cancel.
    v_RebuildPending = false;
    v_Cancel = true;
}

void TFrm_Reporting::StopWork()
{
    CancelBuild();
    v_Work->Finish();
}

void TFrm_Reporting::ShowProgress(int RoomsDone, int RoomCount)
{
    PB_Progress->setRange(0, RoomCount);
    PB_Progress->setValue(RoomsDone);
}

void TFrm_Reporting::ShowWorking(bool Working)
{
    PB_Progress->setVisible(Working);
    Btn_Cancel->setVisible(Working);
    // The PDF and the schedule wait for the running work to end.
    Btn_MakePdf->setEnabled(!Working);
    Btn_ExportSchedule->setEnabled(!Working);
    // Saving reads the rooms the build changes.
    Btn_SaveProject->setEnabled(!Working);
}

void TFrm_Reporting::MakePdf()
{
    v_Services.ErrorStrip().ShowErrorMessage(0);
    // There is nothing to write before a report exists, and nothing can be written while work is
    // running.
    if (!v_Report || IsWorking())
        return;
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        WritePdf(dialog.selectedFiles().constFirst());
}

void TFrm_Reporting::ExportSchedule()
{
    v_Services.ErrorStrip().ShowErrorMessage(0);
    if (!v_CurrSimProject)
        return;
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ScheduleDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QStringLiteral("CSV (*.csv)"), QStringLiteral("Excel (*.xlsx)")});
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    // Switching the filter changes the suffix added to a name typed without one; WriteSchedule
    // picks the format from that ending.
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& Filter) {
        dialog.setDefaultSuffix(Filter.contains(QStringLiteral("xlsx")) ? QStringLiteral("xlsx")
                                                                        : QStringLiteral("csv"));
    });
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        WriteSchedule(dialog.selectedFiles().constFirst());
}

void TFrm_Reporting::WriteSchedule(const QString& FileName)
{
    v_Services.ErrorStrip().ShowErrorMessage(0);
    if (!v_CurrSimProject)
        return;
    std::vector<Cls_Room*> rooms;
    // The schedule always covers every room of the project, whatever scope is checked.
    v_CurrSimProject->CollectRooms(rooms);
    const TProductSchedule schedule = ProductSchedule::Make(rooms);
    bool written = false;
    // The test ignores case, so "Plan.XLSX" becomes a workbook; any other name, including one with
    // no suffix, is written as CSV.
    if (FileName.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        written = ProductSchedule::WriteXlsx(schedule, FileName);
    } else {
        // QSaveFile replaces the target only when commit succeeds; if open fails, written stays
        // false and the failure message is shown.
        QSaveFile file(FileName);
        if (file.open(QIODevice::WriteOnly)) {
            ProductSchedule::WriteCsv(schedule, file);
            written = file.commit();
        }
    }
    // The file name is shown with the platform's separators.
    v_Services.ErrorStrip().ShowErrorMessage(written ? ScheduleSavedMsgNr : ScheduleFailedMsgNr,
                                             {QDir::toNativeSeparators(FileName)});
}

void TFrm_Reporting::WritePdf(const QString& FileName)
{
    v_Services.ErrorStrip().ShowErrorMessage(0);
    if (!v_Report || IsWorking())
        return;
    // The view shows a picture of itself meanwhile: the writer lays the report out.
    SB_Report->SetFrozen(true);
    // A range of 0 to 0 makes the bar a busy indicator, since the PDF writer reports no counts.
    PB_Progress->setRange(0, 0);
    ShowWorking(true);
    // ShowWorking has just shown the cancel button; a PDF write offers no cancel.
    Btn_Cancel->hide();
    // Shared so that the end handler can read what the worker stored once the work has ended.
    auto written = std::make_shared<bool>(false);
    // A RequestBuild during the write only marks a rebuild, which BuildEnded starts afterwards;
    // only that build replaces v_Report.
    TReporting* report = v_Report.get();
    v_Work->Start([this, report, FileName,
                   written] { *written = report->InterpretForPdf(FileName, &v_PrintLogo); },
                  [this, written](std::exception_ptr Error) {
                      SB_Report->SetFrozen(false);
                      // An exception and a false result both lead to 578.
                      v_Services.ErrorStrip().ShowErrorMessage(*written && !Error ? 618 : 578);
                      // Null keeps the shown report, restores the buttons, starts any pending
                      // build and emits WorkEnded.
                      BuildEnded(nullptr, false);
                  });
}

void TFrm_Reporting::hideEvent(QHideEvent* Event)
{
    TScreen::hideEvent(Event);
    // Spontaneous hides come from the window system; only a hide by the application leaves the
    // screen.
    if (Event->spontaneous())
        return;
    // The work borrows the report and the project, so it ends first; the view lets go of the
    // report before the report is destroyed.
    StopWork();
    SB_Report->SetReport(nullptr);
    v_Report.reset();
    // With these cleared, RequestBuild does nothing until SetClientAndProject supplies records
    // again.
    v_CurrSimProject = nullptr;
    v_CurrRoom = nullptr;
    v_CurrFloor = nullptr;
    v_CurrBuilding = nullptr;
}
