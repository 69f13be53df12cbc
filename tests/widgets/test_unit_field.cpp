/*
 * Tests TUnitField, which shows a length in the unit chosen at index 1 and reports metres. The
 * fixture switches the shared length unit on construction and restores index 0 in its destructor
 * so other tests see the default. Type selects everything, types, and presses Return, as a person
 * would.
 */
#include "widgets/UnitField.h"

#include "foundation/MessageTable.h"
#include "foundation/Units.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A length field shown in feet.
class UnitField : public ::testing::Test
{
protected:
    UnitField()
    {
        v_Msgs.Install();
        TLength::Unit().SetCurrentIndex(1);
        v_Field.SetValue(6);
        v_Field.show();
    }
    ~UnitField() override { TLength::Unit().SetCurrentIndex(0); }

    void Type(const QString& Text)
    {
        v_Field.selectAll();
        QTest::keyClicks(&v_Field, Text);
        QTest::keyClick(&v_Field, Qt::Key_Return);
    }

    TFrm_Msgs v_Msgs;
    TUnitField v_Field{TLength::Unit()};
};

TEST_F(UnitField, ShowsAndReadsTheCurrentUnit)
{
    EXPECT_EQ(v_Field.text(), TLength::Unit().DimValueAsString(6));
    QSignalSpy edited(&v_Field, &TUnitField::ValueEdited);
    Type(QStringLiteral("10"));
    ASSERT_EQ(edited.count(), 1);
    // 10 ft × 0.3048 m per foot gives 3.048 m, and the field then redisplays that value in feet.
    EXPECT_NEAR(edited.at(0).at(0).toDouble(), 3.048, 1e-9) << "10 ft in metres";
    EXPECT_NEAR(v_Field.Value(), 3.048, 1e-9);
    EXPECT_EQ(v_Field.text(), TLength::Unit().DimValueAsString(3.048)) << "written back";
}

TEST_F(UnitField, PassingThroughChangesNothing)
{
    QSignalSpy edited(&v_Field, &TUnitField::ValueEdited);
    v_Field.setFocus();
    // Confirming without an edit emits nothing, and the stored 6 is kept exactly rather than
    // replaced by its rounded display.
    QTest::keyClick(&v_Field, Qt::Key_Return);
    Q_EMIT v_Field.editingFinished();
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(v_Field.Value(), 6) << "not rounded to what the field shows";
}

TEST_F(UnitField, AZeroCanShowEmpty)
{
    // With the second argument true, a zero shows as an empty field; without it, zero is formatted
    // like any other value.
    v_Field.SetValue(0, true);
    EXPECT_EQ(v_Field.text(), QString());
    v_Field.SetValue(0);
    EXPECT_EQ(v_Field.text(), TLength::Unit().DimValueAsString(0));
}

} // namespace
