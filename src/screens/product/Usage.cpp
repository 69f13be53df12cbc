/*
 * Offers supply and exhaust as two checkable buttons in one exclusive group, with supply checked
 * at first. A click emits UsageChosen with the matching grill kind. SetUsage only checks a button
 * and emits nothing. Usage reads the choice back from the exhaust button.
 */
#include "screens/product/Usage.h"

#include "room/RoomTypes.h"
#include "widgets/Screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>

TFrm_Usage::TFrm_Usage(QWidget* Parent) : QFrame(Parent)
{
    setObjectName(QStringLiteral("Frm_Usage"));
    Btn_Supply = new QPushButton(QStringLiteral("Supply"), this);
    Btn_Supply->setObjectName(QStringLiteral("Btn_Supply"));
    Btn_Exhaust = new QPushButton(QStringLiteral("Exhaust"), this);
    Btn_Exhaust->setObjectName(QStringLiteral("Btn_Exhaust"));
    auto* group = new QButtonGroup(this);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* button : {Btn_Supply, Btn_Exhaust}) {
        button->setCheckable(true);
        button->setProperty("choice", true);
        group->addButton(button);
        layout->addWidget(button);
    }
    layout->addStretch();
    Btn_Supply->setChecked(true);
    connect(Btn_Supply, &QPushButton::clicked, this,
            [this] { Q_EMIT UsageChosen(GrillKindSupply); });
    connect(Btn_Exhaust, &QPushButton::clicked, this,
            [this] { Q_EMIT UsageChosen(GrillKindExhaust); });
}

// Any kind other than exhaust checks supply.
void TFrm_Usage::SetUsage(int GrillKind)
{
    (GrillKind == GrillKindExhaust ? Btn_Exhaust : Btn_Supply)->setChecked(true);
}

int TFrm_Usage::Usage() const
{
    // Supply is reported whenever exhaust is unchecked.
    return Btn_Exhaust->isChecked() ? GrillKindExhaust : GrillKindSupply;
}

void TFrm_Usage::ShowExhaust(bool Shown)
{
    Btn_Exhaust->setVisible(Shown);
}

void TFrm_Usage::DefineShortHelp()
{
    TScreen::SetHelp(Btn_Supply, 267);
    TScreen::SetHelp(Btn_Exhaust, 262);
}
