#include "WindowFixture.h"

#include "foundation/SettingsManager.h"
#include "foundation/Units.h"
#include "screens/settings/QuantityChoice.h"
#include "screens/settings/Units.h"

#include <QRadioButton>

namespace {

class TUnitsScreen : public TWindowFixture
{
protected:
    void SetUp() override
    {
        StartWindow();
        Window().OpenStep(TFrm_Ventorama::Item_Units);
        ASSERT_EQ(Window().CurrentScreen()->objectName(), "FUnits");
    }

    void TearDown() override
    {
        for (TBaseUnit* unit : TBaseUnit::AllUnits())
            unit->SetCurrentIndex(unit->DefaultIndex());
    }

    TFrm_Units& Units() { return *Window().findChild<TFrm_Units*>(); }

    static QStringList Texts(const TFrm_Quantity& Frame)
    {
        QStringList texts;
        for (const QRadioButton* button : Frame.findChildren<QRadioButton*>())
            texts << button->text();
        return texts;
    }
};

TEST_F(TUnitsScreen, EachUnitShowsWhatOneOfTheChosenUnitIs)
{
    TFrm_Quantity& pressure = *Units().Quantity(8);
    ASSERT_EQ(&pressure.Unit(), &TPressure::Unit());
    EXPECT_EQ(Texts(pressure), QStringList({"Pa", "mBar", "mmH2O", "inH2O"}))
        << "the base unit chosen: the units alone";

    pressure.findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(TPressure::Unit().GetCurrentIndex(), 1);
    EXPECT_EQ(Texts(pressure), QStringList({"100.0Pa", "1.000mBar", "10.197mmH2O", "0.401inH2O"}));
    EXPECT_EQ(Window().findChild<QWidget*>(QStringLiteral("FPressure")), &pressure);
}

TEST_F(TUnitsScreen, RestoreDefaultsSetsTheDefaultUnitsAndTheirButtons)
{
    for (TBaseUnit* unit : TBaseUnit::AllUnits())
        unit->SetCurrentIndex(unit->UnitCount() - 1);
    Units().ShowUnits();
    Click("Restore defaults");
    const int defaults[] = {0, 1, 0, 0, 0, 0, 1, 0, 0};
    const std::vector<TBaseUnit*>& units = TBaseUnit::AllUnits();
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(units[i]->GetCurrentIndex(), defaults[i]) << units[i]->AsString().toStdString();
        const QList<QRadioButton*> buttons = Units().Quantity(i)->findChildren<QRadioButton*>();
        EXPECT_TRUE(buttons.at(defaults[i])->isChecked()) << i;
    }
}

TEST_F(TUnitsScreen, LeavingTheScreenKeepsTheChoiceInTheSettings)
{
    Units().Quantity(2)->findChildren<QRadioButton*>().at(1)->click();
    EXPECT_EQ(TSettingsManager::GetIntKey("Units", "Velocity", -1), -1);
    Window().OpenStep(TFrm_Ventorama::Item_Login);
    EXPECT_EQ(TSettingsManager::GetIntKey("Units", "Velocity", -1), 1);
}

} // namespace
