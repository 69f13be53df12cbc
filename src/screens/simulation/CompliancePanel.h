#pragma once

#include <QGroupBox>

class QGridLayout;
struct TRoomCompliance;

// The room's design checks as far as the plane shown tells them: each with its value and
// limit in the user's units, a failing one marked and in the alarm colour.
class TCompliancePanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit TCompliancePanel(QWidget* Parent = nullptr);

    void ShowChecks(const TRoomCompliance& Compliance);
    void Clear();
    // The number of checks shown and of those that fail.
    int CheckCount() const { return v_Shown; }
    int FailedCount() const { return v_Failed; }

private:
    QGridLayout* v_Grid;
    int v_Shown = 0;
    int v_Failed = 0;
};
