#pragma once

#include "widgets/Screen.h"

#include <vector>

class QPushButton;
class QToolButton;
class TFrm_ColorEditor;

// The Colors step: the 37 drawing and report colours as swatches; a click on one edits it.
class TFrm_Colors : public TScreen
{
    Q_OBJECT

public:
    explicit TFrm_Colors(QWidget* Parent = nullptr);

    void DefineShortHelp() override;
    // Paints every swatch with its stored colour.
    void ShowColors();
    QToolButton* Swatch(int ColorIndex) const { return v_Swatches.at(ColorIndex); }
    TFrm_ColorEditor& Editor() const { return *v_Editor; }

private:
    void EditColor(int ColorIndex);
    void CloseEditor();

    std::vector<QToolButton*> v_Swatches;
    TFrm_ColorEditor* v_Editor = nullptr;
    QPushButton* Btn_ResetColors = nullptr;
};
