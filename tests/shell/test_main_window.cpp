#include "foundation/AppSettings.h"
#include "foundation/BaseMsg.h"
#include "foundation/SettingsManager.h"
#include "foundation/Units.h"
#include "shell/MainUI.h"
#include "TestSettings.h"

#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test
{
protected:
    TTestSettings v_Settings;
};

void ClickItem(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

TEST_F(MainWindowTest, ShowsTheElevenCommandsWithOnlyTheFreeOnesEnabled)
{
    TFrm_Ventorama window;
    window.show();
    QListWidget* commands = window.Commands();
    ASSERT_EQ(commands->count(), 11);
    const QStringList captions = {"Connect",       "Manage",    "Project",
                                  "Configuration", "Product",   "Positioning",
                                  "Simulation",    "Reporting", "Units / Dimensions",
                                  "Preferences",   "Colors"};
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(commands->item(i)->text(), captions.at(i));
        const bool free = i == 0 || i >= 8;
        EXPECT_EQ(window.IsStepEnabled(static_cast<TFrm_Ventorama::TStep>(i)), free) << i;
        EXPECT_FALSE(commands->item(i)->toolTip().isEmpty()) << "hover help of item " << i;
    }
    EXPECT_EQ(window.windowTitle(),
              "Diffuser Simulation Ventorama 4D, Version 6.6 - Product Database "
              "Version 1.1 - User Database Version 2.1");
}

TEST_F(MainWindowTest, ClicksOnDisabledStepsDoNothing)
{
    TFrm_Ventorama window;
    window.resize(1024, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ClickItem(window.Commands(), TFrm_Ventorama::Item_Config);
    EXPECT_EQ(window.SelectedStep(), TFrm_Ventorama::StepCount);
    ClickItem(window.Commands(), TFrm_Ventorama::Item_Units);
    EXPECT_EQ(window.SelectedStep(), TFrm_Ventorama::Item_Units);
    EXPECT_EQ(window.Commands()->item(TFrm_Ventorama::Item_Units)->foreground().color(),
              QColor(0xFFFF0000));
    ClickItem(window.Commands(), TFrm_Ventorama::Item_Login);
    EXPECT_EQ(window.SelectedStep(), TFrm_Ventorama::Item_Login);
    EXPECT_EQ(window.Commands()->item(TFrm_Ventorama::Item_Units)->foreground().color(),
              QColor(0xFF006FAD));
}

TEST_F(MainWindowTest, DisablingAfterAStepKeepsTheEarlierOnes)
{
    TFrm_Ventorama window;
    for (int step = TFrm_Ventorama::Item_Manage; step <= TFrm_Ventorama::Item_Reporting; ++step)
        window.EnableStep(static_cast<TFrm_Ventorama::TStep>(step), true);
    window.DisableAfter(TFrm_Ventorama::Item_Project);
    EXPECT_TRUE(window.IsStepEnabled(TFrm_Ventorama::Item_Manage));
    EXPECT_TRUE(window.IsStepEnabled(TFrm_Ventorama::Item_Project));
    for (int step = TFrm_Ventorama::Item_Config; step <= TFrm_Ventorama::Item_Reporting; ++step)
        EXPECT_FALSE(window.IsStepEnabled(static_cast<TFrm_Ventorama::TStep>(step))) << step;
    window.DisableAfter(TFrm_Ventorama::Item_Login);
    EXPECT_FALSE(window.IsStepEnabled(TFrm_Ventorama::Item_Manage));
    window.EnableStep(TFrm_Ventorama::Item_Colors, false);
    EXPECT_TRUE(window.IsStepEnabled(TFrm_Ventorama::Item_Colors))
        << "the free steps stay available";
}

TEST_F(MainWindowTest, LoadsSettingsAtStartAndWritesThemAtExit)
{
    TSettingsManager::SetIntKey("Units", "Pressure", 3);
    {
        TFrm_Ventorama window;
        EXPECT_EQ(TPressure::Unit().GetCurrentIndex(), 3);
        TAirflow::Unit().SetCurrentIndex(4);
    }
    EXPECT_EQ(TSettingsManager::GetIntKey("Units", "Airflow", -1), 4);
    EXPECT_EQ(TSettingsManager::GetKey("RoomDefs", "Height", ""), "2.40000");
    EXPECT_EQ(TBaseMsg::GetUnicodeString(1), "") << "the message table goes with the window";
}

} // namespace
