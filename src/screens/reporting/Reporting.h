#pragma once

#include "widgets/Screen.h"

#include <QImage>

#include <atomic>
#include <memory>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class Cls_Building;
class Cls_Client;
class Cls_Floor;
class Cls_Project;
class Cls_Room;
class Cls_SimProject;
class Cls_User;
class TBackgroundWork;
class TReporting;
class TReportView;
class TScreenServices;
struct TReportSections;

// The Reporting step: the report of the project, building, storey or room with the sections
// chosen, shown as one long page; the PDF and the saving of the project. A report is built
// off the user-interface thread, one at a time; the last one built stays shown until the
// next is ready. Leaving the screen stops a build and drops the report, which borrows the
// project.
class TFrm_Reporting : public TScreen
{
    Q_OBJECT

public:
    TFrm_Reporting(TScreenServices& Services, QWidget* Parent = nullptr);
    ~TFrm_Reporting() override;

    void DefineShortHelp() override;
    // The records of the current selection, borrowed while the screen is shown; builds the
    // report for the checked scope.
    void SetClientAndProject(Cls_User* TheUser, Cls_Client* TheClient, Cls_Room* TheRoom,
                             Cls_SimProject* TheSimProject, Cls_Project* TheProject);
    // Writes the shown report as a PDF off the user-interface thread; tells the end in the
    // error strip (618 or 578).
    void WritePdf(const QString& FileName);

    // Writes the product schedule of the project's rooms, as CSV or, for a name ending in
    // ".xlsx", as a workbook; tells the end in the error strip.
    void WriteSchedule(const QString& FileName);

    // The report shown; nullptr before the first is built.
    const TReporting* ShownReport() const { return v_Report.get(); }
    bool IsWorking() const;
    // Stops a running build; the shown report stays.
    void CancelBuild();

Q_SIGNALS:
    // A build or a PDF has ended (a cancelled build too).
    void WorkEnded();

protected:
    void hideEvent(QHideEvent* Event) override;

private:
    void BuildLayout();
    QCheckBox* NewCheck(const char* Name, const char* Text);
    // Builds the report for the checked scope and options, after the running work.
    void RequestBuild();
    void StartBuild();
    void BuildEnded(std::unique_ptr<TReporting> Report, bool Failed);
    // The storey and building of the current room in the project's tree.
    void FindStoreyAndBuilding(Cls_SimProject& SimProject);
    TReportSections Sections() const;
    void ShowProgress(int RoomsDone, int RoomCount);
    void ShowWorking(bool Working);
    void MakePdf();
    void ExportSchedule();
    // Stops the running work and waits for it.
    void StopWork();

    TScreenServices& v_Services;
    Cls_User* v_CurrUser = nullptr;
    Cls_Client* v_CurrClient = nullptr;
    Cls_Project* v_CurrProject = nullptr;
    Cls_SimProject* v_CurrSimProject = nullptr;
    Cls_Building* v_CurrBuilding = nullptr;
    Cls_Floor* v_CurrFloor = nullptr;
    Cls_Room* v_CurrRoom = nullptr;

    std::unique_ptr<TReporting> v_Report;
    TBackgroundWork* v_Work = nullptr;
    std::atomic<bool> v_Cancel{false};
    bool v_RebuildPending = false;
    const QImage v_FrontLogo;
    const QImage v_ReportIntro;
    const QImage v_PrintLogo;

    QLabel* Lbl_Title = nullptr;
    QCheckBox* Chk_AddOverview = nullptr;
    QCheckBox* Chk_AddSelection = nullptr;
    QCheckBox* Chk_AddPositioning = nullptr;
    QCheckBox* Chk_FrontView = nullptr;
    QCheckBox* Chk_LeftView = nullptr;
    QCheckBox* Chk_AddSummerVelocity = nullptr;
    QCheckBox* Chk_AddSummerTemp = nullptr;
    QCheckBox* Chk_AddWinterVelocity = nullptr;
    QCheckBox* Chk_AddWinterTemp = nullptr;
    QRadioButton* RB_Project = nullptr;
    QRadioButton* RB_CurrBuilding = nullptr;
    QRadioButton* RB_CurrFloor = nullptr;
    QRadioButton* RB_CurrRoom = nullptr;
    QCheckBox* Chk_JetIntersections = nullptr;
    QPushButton* Btn_MakePdf = nullptr;
    QPushButton* Btn_ExportSchedule = nullptr;
    QProgressBar* PB_Progress = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    TReportView* SB_Report = nullptr;
    QCheckBox* Chk_SaveLocally = nullptr;
    QPushButton* Btn_SaveProject = nullptr;
};
