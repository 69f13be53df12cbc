/*
 * Tests the Preferences screen by driving it through the main window and checking what the
 * preference store then holds. SetUp resets the store, sets English and opens the Preferences
 * step, so every caption a test types into is the English one. TearDown resets the store again and
 * puts each unit back to its default index, because unit choices live on the unit objects and
 * would otherwise carry into later tests. Type replaces a field's whole text and commits it with
 * Return, and Levels reads the four numbered fields that share one caption prefix.
 */
#include "WindowFixture.h"

#include "foundation/PreferenceStore.h"
#include "foundation/SettingsManager.h"
#include "foundation/Translation.h"
#include "foundation/Units.h"
#include "screens/settings/HumanPoints.h"
#include "screens/settings/Preferences.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

namespace {

class TPreferencesScreen : public TWindowFixture
{
protected:
    void SetUp() override
    {
        // Resetting before choosing the language makes every test start from the stored defaults
        // rather than from what an earlier test left behind.
        TPreferenceStore::Reset();
        TPreferenceStore::SetLanguage(QStringLiteral("en"));
        StartWindow();
        Window().OpenStep(TFrm_Ventorama::Item_Preferences);
        // A fatal assertion in SetUp skips the test body, so no test runs against some other
        // screen.
        ASSERT_EQ(Window().CurrentScreen()->objectName(), "FPreferences");
    }
    void TearDown() override
    {
        TPreferenceStore::Reset();
        // TPreferenceStore::Reset does not touch the unit indexes, so the feet chosen in
        // ValuesAreShownAndReadInTheCurrentUnits is undone here.
        for (TBaseUnit* unit : TBaseUnit::AllUnits())
            unit->SetCurrentIndex(unit->DefaultIndex());
    }

    // This dereferences the result directly, so it needs the Preferences screen to exist as a
    // child of the window.
    TFrm_Preferences& Screen() { return *Window().findChild<TFrm_Preferences*>(); }

    void Type(const QString& Caption, const QString& Text)
    {
        QLineEdit* field = Field(Caption);
        // A failed ASSERT inside a helper returns only from Type, so the calling test goes on with
        // its next step.
        ASSERT_NE(field, nullptr) << Caption.toStdString();
        // Selecting all first makes the typed text replace the old value instead of being appended
        // to it.
        field->selectAll();
        QTest::keyClicks(field, Text);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QStringList Levels(const char* Caption)
    {
        QStringList texts;
        // The captions are the prefix followed by 1 to 4, so "Velocity " gives "Velocity 1"
        // through "Velocity 4".
        for (int level = 1; level <= 4; ++level)
            texts << Field(QString::fromLatin1(Caption) + QString::number(level))->text();
        return texts;
    }
};

TEST_F(TPreferencesScreen, VelocityLevelsStayWithinTheirLimitsAndDescend)
{
    EXPECT_EQ(Levels("Velocity "), QStringList({"0.50", "0.25", "0.12", ""}))
        << "a level of 0 shows empty";
    // With the defaults {0.5, 0.25, 0.12, 0}, a zero in level 2 is expected to drop 0.25, move the
    // later levels up and fill level 3 with 0.05, which keeps the list descending.
    Type(QStringLiteral("Velocity 2"), QStringLiteral("0"));
    EXPECT_EQ(TPreferenceStore::GetSpeedDefs(), (TSimVals{0.5, 0.12, 0.05, 0}));
    // The 12 typed into the last level is expected to be capped at 10 and to move to the top,
    // shifting {0.5, 0.12, 0.05} down by one.
    Type(QStringLiteral("Velocity 4"), QStringLiteral("12"));
    EXPECT_EQ(TPreferenceStore::GetSpeedDefs(), (TSimVals{10, 0.5, 0.12, 0.05}));
    EXPECT_EQ(Levels("Velocity "), QStringList({"10.00", "0.50", "0.12", "0.05"}));

    Type(QStringLiteral("ΔT1"), QStringLiteral("0"));
    Type(QStringLiteral("ΔT2"), QStringLiteral("40"));
    // Neither the typed zero nor the typed 40 appears as entered in the expected set.
    EXPECT_EQ(TPreferenceStore::GetDeltaTDefs(), (TSimVals{15, 5, 2, 0.1}));
}

TEST_F(TPreferencesScreen, ValuesAreShownAndReadInTheCurrentUnits)
{
    // Reopening the steps after the unit change makes the Preferences screen show its fields in
    // the new unit.
    TLength::Unit().SetCurrentIndex(1);
    Window().OpenStep(TFrm_Ventorama::Item_Units);
    Window().OpenStep(TFrm_Ventorama::Item_Preferences);
    const QString width = Field(QStringLiteral("Room width"))->text();
    EXPECT_EQ(width, TLength::Unit().DimValueAsString(6)) << "6 m in feet";
    EXPECT_NE(width, "6.00") << "not in metres";
    // Tolerance 0.01 absorbs the rounding of the two-decimal text when it is read back and
    // converted to metres.
    Type(QStringLiteral("Room width"), TLength::Unit().DimValueAsString(3));
    EXPECT_NEAR(TPreferenceStore::GetRoomDefs().Width, 3, 0.01);

    // Only leaving the screen is checked here as the point where the room width reaches the
    // "RoomDefs" settings key.
    Window().OpenStep(TFrm_Ventorama::Item_Login);
    EXPECT_NEAR(TSettingsManager::GetKey("RoomDefs", "Width", "").toDouble(), 3, 0.01)
        << "leaving the screen keeps the preferences in the settings";
}

TEST_F(TPreferencesScreen, EachLanguageOfTheListGivesThatLanguage)
{
    const std::pair<const char*, const char*> names[] = {{"RO", "Romanian"},
                                                         {"ES", "Spanish"},
                                                         {"PT", "Portuguese"},
                                                         {"FR", "French"},
                                                         {"EN", "English"}};
    auto* list = Screen().findChild<QComboBox*>(QStringLiteral("CB_Language"));
    ASSERT_NE(list, nullptr);
    // English, set in SetUp, is expected as the first entry.
    EXPECT_EQ(list->currentIndex(), 0);
    // Chosen by the name shown, as a person does.
    for (const auto& [code, english] : names) {
        SCOPED_TRACE(code);
        const int language = TTranslation::NameToIndex(QString::fromLatin1(code));
        // The name is looked up in the language that is current at that moment, so after Romanian
        // is picked, the next name is searched in Romanian, just as the list shows it.
        const QString name = TTranslation::TermFor(QString::fromLatin1(english), 1,
                                                   TPreferenceStore::GetLanguageIndex());
        const int entry = list->findText(name);
        ASSERT_GE(entry, 0) << name.toStdString();
        // Setting the index fires the combo box's change signal, which is the same path a person's
        // choice takes.
        list->setCurrentIndex(entry);

        // The store holds the code in lower case, as the "en" set in SetUp shows, so it is
        // uppercased before comparing.
        EXPECT_EQ(TPreferenceStore::GetLanguage().toUpper(), QString::fromLatin1(code));
        EXPECT_EQ(TPreferenceStore::GetLanguageIndex(), language);
        const QString resetPoints =
            TTranslation::TermFor(QStringLiteral("Reset Points"), 1, language);
        EXPECT_NE(Button(resetPoints), nullptr) << "the screen speaks it";
        EXPECT_EQ(Window().Commands()->item(TFrm_Ventorama::Item_Preferences)->text(),
                  TTranslation::TermFor(QStringLiteral("Preferences"), 1, language))
            << "and the window";
        Window().OpenStep(TFrm_Ventorama::Item_Units);
        EXPECT_NE(Button(TTranslation::TermFor(QStringLiteral("Restore defaults"), 1, language)),
                  nullptr)
            << "and every other screen";
        Window().OpenStep(TFrm_Ventorama::Item_Preferences);
        // The combo index is the language index minus one, so English at entry 0 has index 1.
        EXPECT_EQ(list->currentIndex(), language - 1);
    }
}

TEST_F(TPreferencesScreen, ClicksAddAndRemovePointsOnTheFigure)
{
    auto* figure = Screen().findChild<TFrm_HumanPoints*>();
    ASSERT_NE(figure, nullptr);
    // A copy is taken before clicking, because the clicks change the stored points.
    const THumanPoints defaults = TPreferenceStore::DefaultHumanPoints;
    // Clicking the first default point removes it, so the later points move down one slot and the
    // fifth slot becomes UnusedPoint.
    QTest::mouseClick(figure, Qt::LeftButton, {}, figure->PixelOf(defaults[0]).toPoint());
    EXPECT_EQ(TPreferenceStore::GetHumanPoints()[0].X, defaults[1].X) << "the head point is gone";
    EXPECT_EQ(TPreferenceStore::GetHumanPoints()[4].X, THumanFigure::UnusedPoint.X);

    const TZonePoint chest{THumanFigure::CenterLine, 1.2};
    // The free fifth slot takes the new point, and the 0.02 tolerance allows for rounding through
    // the figure's pixels.
    QTest::mouseClick(figure, Qt::LeftButton, {}, figure->PixelOf(chest).toPoint());
    EXPECT_NEAR(TPreferenceStore::GetHumanPoints()[4].Y, 1.2, 0.02) << "a point is added";
    // With all five slots used, a further click leaves slot 4 as it was.
    QTest::mouseClick(figure, Qt::LeftButton, {}, figure->PixelOf({0.3, 0.5}).toPoint());
    EXPECT_NEAR(TPreferenceStore::GetHumanPoints()[4].Y, 1.2, 0.02) << "at most five";

    Click(QStringLiteral("Reset Points"));
    EXPECT_EQ(TPreferenceStore::GetHumanPoints()[0].Y, defaults[0].Y);
}

} // namespace
