/*
 * Drives the Reporting screen of the demo project in a live window. Scope radio buttons and
 * section check boxes change the report shown, and the tests inspect it as a flat list of
 * paragraph texts. Written PDFs are checked with the external tools qpdf and pdftotext. One test
 * compares the screen's PDF with the one the command line writes. Builds run in the background, so
 * every action that starts one is followed by WaitForWork or WaitForReport.
 */
#include "CliRunner.h"
#include "WindowFixture.h"

#include "demo/DemoProject.h"
#include "foundation/BaseMsg.h"
#include "foundation/Units.h"
#include "model/Client.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "model/User.h"
#include "reporting/MarkupParagraph.h"
#include "reporting/Reporting.h"
#include "room/Room.h"
#include "screens/reporting/Reporting.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Text of a message by number, with no parameters.
QString Msg(int MsgNr)
{
    return TBaseMsg::GetUnicodeString(MsgNr);
}

// Result of an external tool. It stays at {-1, ""} when the tool is missing or did not end
// normally.
struct TToolRun
{
    int ExitCode = -1;
    QString Output;
};

// Finds Program on PATH. If it is missing, the test records a failure and gets the default result.
// Otherwise the call waits up to 120000 ms (two minutes) and returns the exit code and standard
// output only.
TToolRun RunTool(const QString& Program, const QStringList& Arguments)
{
    const QString path = QStandardPaths::findExecutable(Program);
    if (path.isEmpty()) {
        ADD_FAILURE() << Program.toStdString()
                      << " is not on PATH; install the Debian packages qpdf and poppler-utils";
        return {};
    }
    QProcess process;
    process.start(path, Arguments);
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput())};
}

// Walks depth-first, each paragraph's text before its children, so Texts comes out in reading
// order.
void Collect(const TMarkupParagraph& Para, QStringList& Texts)
{
    Texts << Para.GetParaText();
    for (const auto& Child : Para.GetChildren())
        Collect(*Child, Texts);
}

// The demo project open in the window, its reporting screen at hand.
class TReportingScreen : public TWindowFixture
{
protected:
    // Unit choices live in the static TBaseUnit::AllUnits and outlast a window. Their indices are
    // saved before the window starts and put back by position in TearDown.
    void SetUp() override
    {
        for (TBaseUnit* unit : TBaseUnit::AllUnits())
            v_Units.push_back(unit->GetCurrentIndex());
        StartWindow();
        SignIn();
        OpenDemoProject();
        ASSERT_NE(Window().GetCurrentSimProject(), nullptr);
    }

    // Undoes unit changes such as "Restore defaults" in PdfFromTheScreenIsTheCommandLinesReport,
    // so that later tests start from the same units.
    void TearDown() override
    {
        for (std::size_t i = 0; i < v_Units.size(); ++i)
            TBaseUnit::AllUnits()[i]->SetCurrentIndex(v_Units[i]);
    }

    std::vector<Cls_Room*> Rooms() const
    {
        std::vector<Cls_Room*> rooms;
        v_Window->GetCurrentSimProject()->CollectRooms(rooms);
        return rooms;
    }

    Cls_Room* Room(const QString& Name) const
    {
        for (Cls_Room* room : Rooms())
            if (room->GetName() == Name)
                return room;
        return nullptr;
    }

    // Chooses the room, opens Reporting and waits for its report.
    void OpenReporting(const QString& RoomName)
    {
        Cls_Room* room = Room(RoomName);
        ASSERT_NE(room, nullptr) << RoomName.toStdString();
        Window().RoomChosen(room);
        Window().OpenStep(TFrm_Ventorama::Item_Reporting);
        ASSERT_EQ(Window().CurrentScreen()->objectName(), "FReporting");
        WaitForReport();
    }

    // Generous for the sanitizer builds.
    void WaitForWork()
    {
        // 300000 ms is five minutes. The assertion fails if the screen is still working then.
        ASSERT_TRUE(ServeUntil([this] { return !Screen().IsWorking(); }, 300000));
    }
    void WaitForReport()
    {
        WaitForWork();
        ASSERT_NE(Screen().ShownReport(), nullptr);
    }

    // Takes the first TFrm_Reporting under the window and dereferences it, so the Reporting screen
    // must already exist.
    TFrm_Reporting& Screen() const { return *v_Window->findChild<TFrm_Reporting*>(); }
    // Uses EXPECT rather than ASSERT, so a control that is not found records a failure and comes
    // back as nullptr.
    template <class TButton = QCheckBox> TButton* Control(const char* Name) const
    {
        auto* control = Screen().findChild<TButton*>(QString::fromLatin1(Name));
        EXPECT_NE(control, nullptr) << Name;
        return control;
    }
    void Choose(const char* Name)
    {
        QTest::mouseClick(Control<QRadioButton>(Name), Qt::LeftButton);
    }
    // Clicks only when the box is visible and differs from Checked. Boxes that are hidden, such as
    // the view boxes for a room simulated in one view, stay as they are.
    void SetChecked(const char* Name, bool Checked)
    {
        QCheckBox* check = Control(Name);
        if (check->isVisible() && check->isChecked() != Checked)
            QTest::mouseClick(check, Qt::LeftButton);
    }

    QStringList ReportTexts() const
    {
        QStringList texts;
        Collect(*Screen().ShownReport()->GetMarkup()->GetTopParagraph(), texts);
        return texts;
    }

    // Presses "Create pdf report" and names File in the save dialog.
    void CreatePdf(const QString& File)
    {
        // Click blocks while the modal save dialog runs. The zero-delay timer fires from inside
        // that dialog's event loop, fills in File and accepts the dialog.
        QTimer::singleShot(0, this->v_Window.get(), [File] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(File);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        Click(QStringLiteral("Create pdf report"));
        WaitForWork();
    }

    std::vector<int> v_Units;

    // The section boxes that UncheckingEverySectionLeavesTheFrontPageOnly clears.
    static constexpr const char* SectionBoxes[] = {
        "Chk_AddOverview",       "Chk_AddSelection",  "Chk_AddPositioning",
        "Chk_AddSummerVelocity", "Chk_AddSummerTemp", "Chk_AddWinterVelocity",
        "Chk_AddWinterTemp",     "Chk_FrontView",     "Chk_LeftView"};
};

// For a room scope, the overview box is checked but disabled, and the report has message 516 but
// not 514. Switching to the storey enables the box and adds 514. The title is message 649 with
// "client > project".
TEST_F(TReportingScreen, ARoomHasNoSummaryAndAStoreyHasIt)
{
    OpenReporting(QStringLiteral("Office"));
    EXPECT_TRUE(Control<QRadioButton>("RB_CurrRoom")->isChecked());
    EXPECT_TRUE(Control("Chk_AddOverview")->isChecked());
    EXPECT_FALSE(Control("Chk_AddOverview")->isEnabled());
    EXPECT_FALSE(ReportTexts().contains(Msg(514))) << "no global project data for a room";
    EXPECT_TRUE(ReportTexts().contains(Msg(516)));
    EXPECT_EQ(Screen().findChild<QLabel*>(QStringLiteral("Lbl_Title"))->text(),
              TBaseMsg::GetUnicodeString(
                  649, {TDemoProject::ClientName + " > " + TDemoProject::ProjectName}));

    Choose("RB_CurrFloor");
    EXPECT_TRUE(Control("Chk_AddOverview")->isEnabled());
    WaitForReport();
    EXPECT_TRUE(ReportTexts().contains(Msg(514)));
}

// Both view boxes show only for rooms whose allowed views for the supply grill setting are
// SimViewsBoth.
TEST_F(TReportingScreen, FrontAndLeftViewOnlyForRoomsSimulatedInBoth)
{
    // Found before any report is built: the builder works on the rooms.
    std::vector<std::pair<QString, bool>> rooms;
    for (Cls_Room* room : Rooms())
        rooms.emplace_back(room->GetName(), room->GetAllowedSimViews(room->FindSelSetting(
                                                GrillKindSupply)) == SimViewsBoth);
    // Counts rooms with a single view. The two checks below require the demo project to have rooms
    // of both kinds.
    int oneView = 0;
    for (const auto& [name, bothViews] : rooms) {
        SCOPED_TRACE(name.toStdString());
        OpenReporting(name);
        EXPECT_EQ(Control("Chk_FrontView")->isVisible(), bothViews);
        EXPECT_EQ(Control("Chk_LeftView")->isVisible(), bothViews);
        oneView += bothViews ? 0 : 1;
    }
    EXPECT_GT(oneView, 0) << "the demo project has a room simulated in one view";
    EXPECT_LT(oneView, static_cast<int>(rooms.size())) << "and one simulated in both";
}

// With every section unchecked, the storey report loses both 514 and 516. Its PDF has exactly one
// page, which carries the project name in capitals.
TEST_F(TReportingScreen, UncheckingEverySectionLeavesTheFrontPageOnly)
{
    OpenReporting(QStringLiteral("Office"));
    Choose("RB_CurrFloor");
    for (const char* name : SectionBoxes)
        SetChecked(name, false);
    WaitForReport();
    const QStringList texts = ReportTexts();
    EXPECT_FALSE(texts.contains(Msg(514)));
    EXPECT_FALSE(texts.contains(Msg(516)));
    // The temporary folder and its PDF are removed when the test ends.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("front.pdf"));
    Screen().WritePdf(pdf);
    WaitForWork();
    EXPECT_EQ(
        RunTool(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), pdf}).Output.trimmed(),
        "1");
    EXPECT_TRUE(RunTool(QStringLiteral("pdftotext"), {pdf, "-"})
                    .Output.contains(TDemoProject::ProjectName.toUpper()));
}

// Writes the storey report from the screen and from the command line with SI units and matching
// sections. Both are turned into text, and the pages after the front page are compared.
TEST_F(TReportingScreen, PdfFromTheScreenIsTheCommandLinesReport)
{
    // The command line's "--units si": every quantity in its default unit.
    Window().OpenStep(TFrm_Ventorama::Item_Units);
    Click(QStringLiteral("Restore defaults"));
    OpenReporting(QStringLiteral("Office"));
    Choose("RB_CurrFloor");
    // The command line's report has no views of its own and no intersections.
    for (const char* name : {"Chk_FrontView", "Chk_LeftView", "Chk_JetIntersections"})
        SetChecked(name, false);
    WaitForReport();
    QTemporaryDir folder;
    const QString screenPdf = folder.filePath(QStringLiteral("screen.pdf"));
    CreatePdf(screenPdf);
    // Message 618 is the text shown once the PDF has been written. qpdf --check then returns 0 for
    // the file.
    EXPECT_EQ(ErrorText(), Msg(618));
    EXPECT_EQ(RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), screenPdf}).ExitCode, 0);

    const QString exportFile = folder.filePath(QStringLiteral("demo.exp"));
    const QString cliPdf = folder.filePath(QStringLiteral("cli.pdf"));
    // "demo" writes the demo project to an export file, which "report" then reads.
    ASSERT_EQ(RunCli({"demo", exportFile}).ExitCode, 0);
    const TCliResult cli = RunCli({"report", exportFile, "--scope", "storey", "--name",
                                   "Ground floor", "--units", "si", "--output", cliPdf});
    ASSERT_EQ(cli.ExitCode, 0) << cli.Err.toStdString();
    // pdftotext ends each page with a form feed, so splitting on it gives one entry per page.
    const QStringList screenPages =
        RunTool(QStringLiteral("pdftotext"), {screenPdf, "-"}).Output.split(QLatin1Char('\f'));
    const QStringList cliPages =
        RunTool(QStringLiteral("pdftotext"), {cliPdf, "-"}).Output.split(QLatin1Char('\f'));
    // Requires more than two entries, so that a front page and at least one more page exist to
    // compare.
    ASSERT_GT(screenPages.size(), 2);
    // An export file keeps neither the last change nor the creator the front page shows.
    EXPECT_TRUE(screenPages.front().contains(Window().GetCurrentUser()->GetDisplayName()));
    // Nor does the command line name the project's root in the structure.
    QString screenText = screenPages.mid(1).join(QLatin1Char('\f'));
    // The screen lists the project's name as a line after "as follows:", and the command line
    // leaves that line empty. Removing the name makes the rest equal.
    screenText.replace(QStringLiteral("as follows:\n") + TDemoProject::ProjectName + "\n",
                       QStringLiteral("as follows:\n\n"));
    EXPECT_EQ(screenText.toStdString(), cliPages.mid(1).join(QLatin1Char('\f')).toStdString());
}

// Writing into a folder that does not exist shows message 578. The same report object stays shown,
// and the PDF button stays enabled.
TEST_F(TReportingScreen, APdfThatCannotBeWrittenLeavesTheReportAsItWas)
{
    OpenReporting(QStringLiteral("Office"));
    const TReporting* shown = Screen().ShownReport();
    QTemporaryDir folder;
    Screen().WritePdf(folder.filePath(QStringLiteral("no-such-folder/report.pdf")));
    WaitForWork();
    EXPECT_EQ(ErrorText(), Msg(578));
    EXPECT_EQ(Screen().ShownReport(), shown);
    EXPECT_TRUE(Button(QStringLiteral("Create pdf report"))->isEnabled());
}

// "Export schedule": every room's products of the project, as CSV or as a workbook; a file
// that cannot be written says so.
TEST_F(TReportingScreen, TheScheduleIsExportedForTheWholeProject)
{
    // The CSV goes through the dialog, using the same timer trick as CreatePdf. Message 710
    // reports success with the native path, and every room with supply appears by name. The
    // workbook is written directly through WriteSchedule. A path with a missing folder gives
    // message 711.
    OpenReporting(QStringLiteral("Office"));
    QTemporaryDir folder;
    const QString csv = folder.filePath(QStringLiteral("schedule.csv"));
    QTimer::singleShot(0, this->v_Window.get(), [csv] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(csv);
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Click(QStringLiteral("Export schedule"));
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(710, {QDir::toNativeSeparators(csv)}));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    for (Cls_Room* room : Rooms()) {
        if (room->RoomHasSupply()) {
            EXPECT_TRUE(text.contains(room->GetName())) << room->GetName().toStdString();
        }
    }

    const QString xlsx = folder.filePath(QStringLiteral("schedule.xlsx"));
    Screen().WriteSchedule(xlsx);
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(710, {QDir::toNativeSeparators(xlsx)}));
    QFile workbook(xlsx);
    ASSERT_TRUE(workbook.open(QIODevice::ReadOnly));
    // Reads only the first two bytes.
    EXPECT_TRUE(workbook.read(2) == "PK") << "an XLSX workbook is a zip file";

    const QString nowhere = folder.filePath(QStringLiteral("no-such-folder/schedule.csv"));
    Screen().WriteSchedule(nowhere);
    EXPECT_EQ(ErrorText(), TBaseMsg::GetUnicodeString(711, {QDir::toNativeSeparators(nowhere)}));
}

// Choosing the project scope returns at once while a build runs, with one progress step per room.
// Cancel keeps the room report, and the progress stops short of its maximum.
TEST_F(TReportingScreen, AProjectReportBuildsInTheBackgroundAndCancelKeepsTheLastReport)
{
    OpenReporting(QStringLiteral("Office"));
    const TReporting* roomReport = Screen().ShownReport();
    auto* progress = Control<QProgressBar>("PB_Progress");

    Choose("RB_Project");
    ASSERT_TRUE(Screen().IsWorking()) << "the click returned while the report is built";
    EXPECT_EQ(progress->maximum(), static_cast<int>(Rooms().size()));
    EXPECT_EQ(Screen().ShownReport(), roomReport) << "the last report stays until the next";
    Click(QStringLiteral("Cancel"));
    WaitForWork();
    EXPECT_EQ(Screen().ShownReport(), roomReport) << "a cancelled build changes nothing";
    EXPECT_LT(progress->value(), progress->maximum());

    // Built again, with the window answering meanwhile: the progress arrives and another
    // step opens.
    Choose("RB_CurrRoom");
    WaitForReport();
    Choose("RB_Project");
    // Waits until progress has arrived or the build has ended. The next ASSERT requires the build
    // to still be running, so the step change really happens mid-build.
    ASSERT_TRUE(ServeUntil([&] { return progress->value() > 0 || !Screen().IsWorking(); }));
    ASSERT_TRUE(Screen().IsWorking());
    QListWidget* commands = Window().Commands();
    // Clicks the Units item at the centre of its rectangle in the command list, so the change goes
    // through the list as a user's click would.
    QTest::mouseClick(
        commands->viewport(), Qt::LeftButton, {},
        commands->visualItemRect(commands->item(TFrm_Ventorama::Item_Units)).center());
    EXPECT_EQ(Window().SelectedStep(), TFrm_Ventorama::Item_Units);
    EXPECT_EQ(Window().CurrentScreen()->objectName(), "FUnits");
    // Screen still finds the Reporting screen after Units opens, and it is no longer working.
    EXPECT_FALSE(Screen().IsWorking()) << "leaving the screen stops its build";
}

} // namespace
