// The design checks of the report: a summary of every room after the front page, and each
// room's checks before its other sections.
#include "reporting/Reporting.h"

#include "foundation/Caption.h"
#include "foundation/ColorStore.h"
#include "reporting/ReportStyle.h"
#include "room/Room.h"
#include "simulation/RoomCompliance.h"

namespace {

constexpr int CheckColumnWidth = 220;
constexpr int ValueColumnWidth = 90;
constexpr int RoomColumnWidth = 130;
constexpr int ResultColumnWidth = 90;
constexpr int FailuresColumnWidth = 260;

QString Verdict(bool Passed)
{
    return Caption(Passed ? QStringLiteral("Passed") : QStringLiteral("Failed"));
}

} // namespace

void TReporting::AddComplianceSummary(const std::vector<Cls_Room*>& RoomList,
                                      const std::vector<TRoomResults>& Results)
{
    AddText(PHeading1, Caption(QStringLiteral("Design checks")))->SetNewPage(true);
    MakeComplianceSummary(RoomList, Results);
    AddObject(RoComplianceSummary, 0);
    AddEmptyLines(1);
}

void TReporting::AddComplianceSection(Cls_Room& Room, bool NewPage,
                                      const TRoomCompliance& Compliance)
{
    TMarkupParagraph* Heading =
        AddText(PHeading2, Caption(QStringLiteral("Design checks of $1"))
                               .replace(QStringLiteral("$1"), Room.GetName()));
    MakeComplianceTable(Compliance);
    TMarkupParagraph* Table =
        AddObject(RoComplianceTable, static_cast<int>(v_ComplianceTables.size()) - 1);
    // A room's first page starts with them; otherwise the heading stays with its table.
    if (NewPage)
        Heading->SetNewPage(true);
    else
        Heading->SetNewPage(true, Table);
    AddEmptyLines(1);
}

void TReporting::MakeComplianceTable(const TRoomCompliance& Compliance)
{
    const int Rows = static_cast<int>(Compliance.Checks.size()) + 1;
    auto Table = ResultTable(Rows, 4);
    SetTitle(*Table, 0, 0, 0, Caption(QStringLiteral("Design checks")));
    SetTitle(*Table, 0, 1, 1, Caption(QStringLiteral("Value")));
    SetTitle(*Table, 0, 2, 2, Caption(QStringLiteral("Limit")));
    SetTitle(*Table, 0, 3, 3, Caption(QStringLiteral("Result")));
    for (int Row = 1; Row < Rows; ++Row) {
        const TComplianceCheck& Check = Compliance.Checks[static_cast<std::size_t>(Row - 1)];
        SetLabel(*Table, Row, 0, Caption(RoomCompliance::Meaning(Check.Key).Caption));
        Table->SetText(Row, 1, RoomCompliance::ValueText(Check));
        Table->SetText(Row, 2, RoomCompliance::LimitText(Check));
        Table->SetText(Row, 3, Verdict(Check.Passed()));
        for (int Col = 1; Col < 4; ++Col)
            Table->SetCellTextAlign(Row, Col, TTextAlign::Trailing);
        if (!Check.Passed())
            for (int Col = 0; Col < 4; ++Col)
                Table->SetCellFontColor(Row, Col, TColorStore::Alarm);
    }
    Table->SetColWidth(0, CheckColumnWidth);
    for (int Col = 1; Col < 4; ++Col)
        Table->SetColWidth(Col, ValueColumnWidth);
    v_ComplianceTables.push_back(std::move(Table));
}

void TReporting::MakeComplianceSummary(const std::vector<Cls_Room*>& RoomList,
                                       const std::vector<TRoomResults>& Results)
{
    const int Rows = static_cast<int>(RoomList.size()) + 1;
    auto& Table = v_ComplianceSummary = ResultTable(Rows, 3);
    SetTitle(*Table, 0, 0, 0, Caption(QStringLiteral("Room")));
    SetTitle(*Table, 0, 1, 1, Caption(QStringLiteral("Result")));
    SetTitle(*Table, 0, 2, 2, Caption(QStringLiteral("Failed checks")));
    for (int Row = 1; Row < Rows; ++Row) {
        const std::size_t Index = static_cast<std::size_t>(Row - 1);
        SetLabel(*Table, Row, 0, RoomList[Index]->GetName());
        if (!Results[Index].Compliance)
            continue;
        const TRoomCompliance& Compliance = *Results[Index].Compliance;
        QStringList Failures;
        for (const TComplianceCheck& Check : Compliance.Checks)
            if (!Check.Passed())
                Failures << Caption(RoomCompliance::Meaning(Check.Key).Caption);
        Table->SetText(Row, 1, Verdict(Compliance.Passed()));
        Table->SetText(Row, 2, Failures.join(QStringLiteral(", ")));
        if (!Compliance.Passed())
            for (int Col = 1; Col < 3; ++Col)
                Table->SetCellFontColor(Row, Col, TColorStore::Alarm);
    }
    Table->SetColWidth(0, RoomColumnWidth);
    Table->SetColWidth(1, ResultColumnWidth);
    Table->SetColWidth(2, FailuresColumnWidth);
}
