/*
 * Fills a three-column grid with one row per compliance check: caption, value text and limit text,
 * with failing checks first, marked, and coloured in the alarm colour. ShowChecks always begins
 * with Clear, which deletes every label and zeroes both counts, so each call replaces the rows
 * instead of adding to them. v_Shown serves both as the next grid row and as the count CheckCount
 * reports.
 */
#include "screens/simulation/CompliancePanel.h"

#include "foundation/Caption.h"
#include "foundation/ColorStore.h"
#include "simulation/RoomCompliance.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>
#include <vector>

TCompliancePanel::TCompliancePanel(QWidget* Parent)
    : QGroupBox(QStringLiteral("Design checks"), Parent), v_Grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("Grp_Compliance"));
    v_Grid->setVerticalSpacing(2);
    // Only the caption column takes spare width; the value and limit columns stay as wide as their
    // text.
    v_Grid->setColumnStretch(0, 1);
}

void TCompliancePanel::Clear()
{
    // takeAt(0) until it returns null empties the layout; deleting each widget as well stops the
    // old labels from staying on as children of the group box.
    while (QLayoutItem* item = v_Grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    v_Shown = v_Failed = 0;
}

void TCompliancePanel::ShowChecks(const TRoomCompliance& Compliance)
{
    Clear();
    // Failures first: on a small screen they stay in sight.
    std::vector<const TComplianceCheck*> checks;
    for (const TComplianceCheck& check : Compliance.Checks)
        checks.push_back(&check);
    // Being stable, the partition keeps the given order both among the failing checks and among
    // the passing ones.
    std::ranges::stable_partition(checks,
                                  [](const TComplianceCheck* Check) { return !Check->Passed(); });
    for (const TComplianceCheck* shown : checks) {
        const TComplianceCheck& check = *shown;
        const RoomCompliance::TCheckMeaning meaning = RoomCompliance::Meaning(check.Key);
        const bool passed = check.Passed();
        // A failure is told by a mark as well as by its colour.
        const QString mark = passed ? QString() : QStringLiteral("✗ ");
        const QString texts[] = {mark + Caption(meaning.Caption), RoomCompliance::ValueText(check),
                                 RoomCompliance::LimitText(check)};
        for (int column = 0; column < 3; ++column) {
            auto* label = new QLabel(texts[column], this);
            // All three labels of a row share one object name made from the check's key.
            label->setObjectName(QStringLiteral("Lbl_Check_") + check.Key);
            if (!passed) {
                QPalette palette = label->palette();
                palette.setColor(QPalette::WindowText, QColor(TColorStore::Alarm));
                label->setPalette(palette);
            }
            if (column > 0)
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else
                label->setWordWrap(true);
            v_Grid->addWidget(label, v_Shown, column);
        }
        ++v_Shown;
        if (!passed)
            ++v_Failed;
    }
}
