#pragma once

#include "reporting/OrderedWork.h"
#include "reporting/PageStructure.h"
#include "reporting/PlaceHolder.h"
#include "reporting/ReportLayout.h"
#include "reporting/RoomResults.h"
#include "reporting/TableFormatting.h"
#include "reporting/TextMarkup.h"

#include <QDate>
#include <QImage>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class Cls_Room;
class Cls_SimProject;
class Cls_SimSetting;
class QPainter;
class TRepObject;

// The project facts of the front page, taken from the project, client and user records (or
// an export file's project). Empty texts of the client, reference, address and user are left
// off the page.
struct TReportProjectData
{
    QString Name;
    QString Description;
    QString Version;
    QDate CreationDate;
    QDate LastChange;
    QString UserName;
    QImage ClientLogo;
    QImage ProjectPicture;
    QString ClientName;
    QString ClientAddress;
    QString Reference;
    QString Address;
};

// The sections a report holds.
struct TReportSections
{
    // With the overview comes a summary of the rooms' design checks after the front page;
    // with the selection data each room's checks before its other sections.
    bool AddOverView = true;
    bool AddSelection = true;
    bool AddPositioning = true;
    bool AddSummerVelocity = true;
    bool AddSummerTemp = true;
    bool AddWinterVelocity = true;
    bool AddWinterTemp = true;
    bool AddJetIntersections = false;
    bool AddFrontView = false;
    bool AddLeftView = false;

    bool AnyRoomData() const { return AddSelection || AddPositioning || AnySimulation(); }
    bool AnyCompliance() const { return AddOverView || AddSelection; }
    bool AnySimulation() const
    {
        return AddSummerVelocity || AddSummerTemp || AddWinterVelocity || AddWinterTemp;
    }
};

// Where the time of the last BuildReport went, summed over the threads that computed rooms.
struct TReportTimings
{
    std::chrono::nanoseconds Simulations{0}; // re-run simulations with their 2D and 3D pictures
    std::chrono::nanoseconds Pictures{0};    // 3D room and projection pictures
};

// Placeholder classes of the report's pictures and tables.
enum TReportObject : int
{
    RoClientLogo = 1,
    RoMakerLogo = 2,
    RoLogosTable = 3,
    RoProjectPicture = 4,
    RoReportIntro = 5,
    RoProjectTitles = 6,
    RoProjectReference = 7,
    RoProjectTotals = 8,
    RoRoomTable = 9,
    RoGenDeviceTable = 10,
    RoSupplyPhoto = 11,
    RoExhaustPhoto = 12,
    RoTechDeviceTable = 13,
    RoSoundGauge = 14,
    RoSoundTable = 15,
    RoSimTable = 16,
    RoDraughtGauge = 18,
    RoDraughtTable = 19,
    RoProjectionPicture = 20,
    RoSimulationPicture = 21,
    RoComplianceSummary = 22,
    RoComplianceTable = 23,
};

// Composes the report of a project, or of the rooms of one building, storey or room: a front
// page, the global project data and, room by room, the selection data, the positioning
// pictures and the results of simulations run again from the stored settings. The report is a
// markup tree whose placeholders name the tables and pictures kept here; it is drawn on a
// painter or written as a PDF file.
class TReporting
{
public:
    // Told before each room's sections: its 0-based index, the room count and its name.
    using TProgress = std::function<void(int RoomIndex, int RoomCount, const QString& RoomName)>;

    // The simulation project is borrowed and must outlive the builder.
    TReporting(TReportProjectData Project, Cls_SimProject& SimProject);
    ~TReporting();
    TReporting(const TReporting&) = delete;
    TReporting& operator=(const TReporting&) = delete;

    // Told on the thread that builds the report.
    void SetProgress(TProgress Progress) { v_Progress = std::move(Progress); }
    // Rooms are computed on this many threads (one per core unless told); the report is the
    // same for any number.
    void SetThreadCount(int Threads) { v_ThreadCount = Threads; }

    // Builds the whole report anew. MsgNr is the text under the project structure; MainObject
    // (the project, a building, storey or room; may be null) is highlighted in it. IntroImage
    // is borrowed and must outlive the report; RoomList is reported in order.
    void BuildReport(int MsgNr, const TRepObject* MainObject, const QImage& IntroLogo,
                     const QImage* IntroImage, const std::vector<Cls_Room*>& RoomList,
                     const TReportSections& Sections);

    // Shows the report's pages on Painter as the PDF lays them out, scaled to Width, from
    // YOffset on; returns the height of all pages, 0 without a report.
    double InterpretOnScreen(QPainter& Painter, double Width, double Height, double YOffset);
    // Writes the PDF; false when there is no report or the writer failed. PrintLogo is
    // borrowed and must outlive the report.
    bool InterpretForPdf(const QString& FileName, const QImage* PrintLogo,
                         QString* ErrorText = nullptr);

    TPlaceHolderObject GetPlaceHolder(int ClsId, int ObjId) const;

    TTextMarkup* GetMarkup() const { return v_Markup.get(); }
    const TReportTimings& GetTimings() const { return v_Timings; }

private:
    using TTables = std::vector<std::unique_ptr<TTableFormatting>>;
    using TPictures = std::vector<QImage>;

    void StartReport();
    void AddFrontPage(const QImage& IntroLogo, const QImage* IntroImage);
    void AddOverView(int MsgNr, const TRepObject* MainObject);
    void AddStructure(const TRepObject* MainObject);
    // What the rooms' sections show that takes time, computed on the report's threads.
    std::vector<TRoomResults> ComputeRooms(const std::vector<Cls_Room*>& RoomList,
                                           const TReportSections& Sections);
    void AddComplianceSummary(const std::vector<Cls_Room*>& RoomList,
                              const std::vector<TRoomResults>& Results);
    void AddRoomData(const std::vector<Cls_Room*>& RoomList,
                     const std::vector<TRoomResults>& Results, const TReportSections& Sections);

    // Sections of one room from its computed results; NewPage makes the section's heading
    // start a page.
    void AddComplianceSection(Cls_Room& Room, bool NewPage, const TRoomCompliance& Compliance);
    void AddSelectionSection(Cls_Room& Room, int RoomIndex, bool NewPage,
                             const TRoomResults& Results);
    // True when the room was ready for positioning.
    bool AddPositioningSection(Cls_Room& Room, bool NewPage, const TRoomResults& Results);
    void AddSimulationSection(Cls_Room& Room, bool NewPage, const TRoomResults& Results);
    void AddSeasonResults(Cls_Room& Room, const std::vector<TRoomResults::TSimulationStep>& Steps,
                          TMarkupParagraph*& Pending);
    void AddViewResults(Cls_Room& Room, const TRoomResults::TSimulationStep& Step,
                        TMarkupParagraph*& Pending);

    // Front page and overview tables.
    void MakeLogosTable(const QImage& IntroLogo);
    void MakeProjectTitles();
    void MakeProjectReference();
    void MakeProjectTotals();

    // Room tables, appended to their lists.
    void MakeRoomTable(Cls_Room& Room);
    void MakeGenDeviceTable(Cls_Room& Room);
    void MakeTechDeviceTable(Cls_Room& Room);
    void MakeSoundTable(Cls_Room& Room);
    void MakeSimTable(const Cls_SimSetting& Setting, int Quantity, bool AngleFlag);
    void MakeSoundTable(const TSoundData& Sound);
    void MakeDraughtTable(const Cls_SimSetting& Setting, const TSimulationPicture& Result,
                          bool AngleFlag);
    void MakeComplianceTable(const TRoomCompliance& Compliance);
    void MakeComplianceSummary(const std::vector<Cls_Room*>& RoomList,
                               const std::vector<TRoomResults>& Results);

    // A table of the result style: 12 points in the text colours, grey borders.
    std::unique_ptr<TTableFormatting> ResultTable(int Rows, int Cols) const;
    void SetTitle(TTableFormatting& Table, int Row, int ColFrom, int ColTo,
                  const QString& Text) const;
    void SetLabel(TTableFormatting& Table, int Row, int Col, const QString& Text) const;

    TMarkupParagraph* AddText(TParagraphType Type, const QString& Text);
    TMarkupParagraph* AddObject(int ClsId, int ObjId, TTextAlign Align = TTextAlign::Leading);
    // Adds Picture to Pictures and its placeholder; keeps a pending heading with it.
    TMarkupParagraph* AddPicture(TPictures& Pictures, int ClsId, QImage Picture,
                                 TMarkupParagraph*& Pending);
    void AddEmptyLines(int Count);

    void MakePageStructures(const QImage* PrintLogo);
    TPdfPageFrames PageFrames() const;

    TReportProjectData v_Project;
    Cls_SimProject& v_SimProject;
    TProgress v_Progress;
    int v_ThreadCount = DefaultWorkThreads();
    TReportTimings v_Timings;

    std::unique_ptr<TTextMarkup> v_Markup;
    std::unique_ptr<TPageStructure> v_IntroHeader;
    std::unique_ptr<TPageStructure> v_IntroFooter;
    std::unique_ptr<TPageStructure> v_Header;
    std::unique_ptr<TPageStructure> v_Footer;

    std::unique_ptr<TTableFormatting> v_LogoPictures;
    std::unique_ptr<TTableFormatting> v_ProjectTitles;
    std::unique_ptr<TTableFormatting> v_ProjectReference;
    std::unique_ptr<TTableFormatting> v_ProjectTotals;
    std::unique_ptr<TTableFormatting> v_ComplianceSummary;
    TTables v_RoomTables;
    TTables v_GenDeviceTables;
    TTables v_TechDeviceTables;
    TTables v_SoundTables;
    TTables v_SimTables;
    TTables v_DraughtTables;
    TTables v_ComplianceTables;

    QImage v_ClientLogo;
    QImage v_MakerLogo;
    const QImage* v_ReportIntro = nullptr;
    TPictures v_SupplyPicts;
    TPictures v_ExhaustPicts;
    TPictures v_ProjPicts;
    TPictures v_SimulPicts;
    TPictures v_SoundPicts;
    TPictures v_DraughtPicts;

    TAlphaColor v_TitleFG = 0;
    TAlphaColor v_TitleBG = 0;
    TAlphaColor v_TextTitleFG = 0;
    TAlphaColor v_TextFG = 0;
    TAlphaColor v_TextBG = 0;
};
