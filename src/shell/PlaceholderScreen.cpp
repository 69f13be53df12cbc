/*
 * Shows only a step's caption, drawn as a title, and a fixed note, both centred horizontally.
 */
#include "shell/PlaceholderScreen.h"

#include <QLabel>
#include <QVBoxLayout>

TFrm_Placeholder::TFrm_Placeholder(const QString& StepCaption, QWidget* Parent) : TScreen(Parent)
{
    auto* caption = new QLabel(StepCaption, this);
    caption->setObjectName(QStringLiteral("Lbl_Step"));
    ShowAsTitle(caption, 1.6);
    auto* note =
        new QLabel(QStringLiteral("This screen is not available in this version yet."), this);
    note->setObjectName(QStringLiteral("Lbl_NotYet"));
    auto* layout = new QVBoxLayout(this);
    // Stretches of 1 above and 2 below put the text about a third of the way down.
    layout->addStretch(1);
    layout->addWidget(caption, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(2);
}
