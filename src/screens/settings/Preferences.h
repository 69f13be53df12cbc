#pragma once

#include "widgets/Screen.h"

#include <array>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TFrm_HumanPoints;
class TUnitField;

// The Preferences step: the defaults of new rooms, the name prefixes, the product filter,
// the simulation's velocity and temperature-difference levels, the language and the
// measuring points on the human figure. Every change goes into the preferences at once,
// in the current units; the window writes the settings when the screen is left.
class TFrm_Preferences : public TScreen
{
    Q_OBJECT

public:
    explicit TFrm_Preferences(QWidget* Parent = nullptr);

    void DefineShortHelp() override;
    // Shows the preferences, every value in the current units.
    void ShowPreferences();

    // The language list in the order of the language indexes, so that entry i is index
    // i + 1 and choosing an entry gives that language.
    static const std::array<const char*, 5>& LanguageNames();

    // Velocity levels lie within 0.05 to 10 m/s, temperature differences within 0.1 to 15 K.
    static constexpr double MinSpeed = 0.05;
    static constexpr double MaxSpeed = 10;
    static constexpr double MinDeltaT = 0.1;
    static constexpr double MaxDeltaT = 15;

Q_SIGNALS:
    // The language of the preferences changed: the window and its screens follow.
    void LanguageChanged();

private:
    QWidget* RoomDefaults();
    QWidget* NameDefaults();
    QWidget* FilterDefaults();
    QWidget* SimulationDefaults();
    QWidget* LanguageDefaults();
    QWidget* HumanFigure();
    void SpeedEdited(int Level, double Value);
    void DeltaTEdited(int Level, double Value);
    void NamesEdited();
    void FilterChanged();
    void LanguageChosen(int Entry);

    // By the rows of the room defaults: a summer and a winter field for temperatures.
    std::vector<std::array<TUnitField*, 2>> v_RoomFields;
    std::vector<QLabel*> v_UnitTexts;
    QLineEdit* Txt_NoiseRate = nullptr;
    QLineEdit* Txt_Building = nullptr;
    QLineEdit* Txt_Storey = nullptr;
    QLineEdit* Txt_Room = nullptr;
    QButtonGroup* v_Kind = nullptr;
    QButtonGroup* v_Segment = nullptr;
    QButtonGroup* v_Mounting = nullptr;
    std::vector<QCheckBox*> v_Applications;
    std::array<TUnitField*, 4> v_Speeds{};
    std::array<TUnitField*, 4> v_DeltaTs{};
    std::array<QLabel*, 2> v_LevelUnits{};
    QComboBox* CB_Language = nullptr;
    TFrm_HumanPoints* v_Human = nullptr;
    QPushButton* Btn_ResetPoints = nullptr;
};
