#pragma once

#include "widgets/Screen.h"

// Stands for a step's screen that this version does not have yet: the step's name and a
// note, so that the workflow can be followed through every step.
class TFrm_Placeholder : public TScreen
{
    Q_OBJECT

public:
    TFrm_Placeholder(const QString& StepCaption, QWidget* Parent = nullptr);
};
