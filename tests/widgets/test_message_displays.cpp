/*
 * Tests for the short message strip and the message panel. WrapLines is checked against a table of
 * texts whose widths are measured in one font. The strip's visibility and height follow its
 * wrapped lines. The panel shows the buttons a value asks for and calls its answer callback once.
 * The strip tests install a message table, so message numbers resolve to text, and clear the load
 * function afterwards.
 */
#include "foundation/BaseMsg.h"
#include "foundation/MessageTable.h"
#include "widgets/MessagePanel.h"
#include "widgets/ShortMessage.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// Width comes from measuring WidthOf, not from a pixel count, so each case states its cut point as
// text.
struct TWrapCase
{
    const char* Name;
    QString Text;
    // The strip is as wide as this text.
    QString WidthOf;
    QStringList Lines;
};

TEST(ShortMessageWrap, CutsAfterTheLastBlankThatFitsElseInsideTheWord)
{
    // One metrics object measures both WidthOf and the wrapped lines, so the expected cuts match
    // however wide the font really draws.
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 10));
    // For example, "alpha beta gamma delta" in the width of "alpha beta gam": "alpha beta gamma"
    // does not fit, so the cut falls at the blank after "beta". "abcdefghij" has no blank, so it
    // is cut inside the word, four characters a line.
    const TWrapCase cases[] = {
        {"fits", "alpha beta", "alpha beta gamma", {"alpha beta"}},
        {"at the last blank that fits",
         "alpha beta gamma delta",
         "alpha beta gam",
         {"alpha beta", "gamma delta"}},
        {"blank right after the fitting part", "alpha beta", "alpha", {"alpha", "beta"}},
        {"word longer than the strip", "abcdefghij", "abcd", {"abcd", "efgh", "ij"}},
        {"long word after a short one", "ab cdefghijkl", "cdefg", {"ab", "cdefg", "hijkl"}},
        {"line breaks kept", "one\ntwo", "one two three", {"one", "two"}},
        {"empty", "", "abc", {}},
    };
    for (const TWrapCase& test : cases) {
        const int width = metrics.horizontalAdvance(test.WidthOf);
        const QStringList lines = TFrm_ShortMessage::WrapLines(test.Text, metrics, width);
        EXPECT_EQ(lines, test.Lines) << test.Name;
        // Besides matching the table, every produced line must fit the width it was wrapped to.
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), width) << test.Name;
    }
}

// Install makes numbered messages resolvable. The destructor sets TBaseMsg's load function back to
// null so later tests do not use this table.
class ShortMessageStrip : public ::testing::Test
{
protected:
    ShortMessageStrip() { v_Msgs.Install(); }
    ~ShortMessageStrip() override { TBaseMsg::SetLoadFunction(nullptr); }

    TFrm_Msgs v_Msgs;
};

TEST_F(ShortMessageStrip, IsVisibleExactlyWithAMessageAndAsHighAsItsLines)
{
    QWidget top;
    top.resize(300, 200);
    TFrm_ShortMessage strip(&top);
    strip.setGeometry(0, 0, 120, 20);
    top.show();

    // Message 423 is looked up through the installed table. In a 120-pixel strip, its sentence
    // must take two or more lines.
    strip.ShowErrorMessage(423);
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.text(), "Please enter a password to login.");
    const QFontMetrics metrics(strip.font());
    const int lines = static_cast<int>(strip.Lines().size());
    EXPECT_EQ(
        lines,
        TFrm_ShortMessage::WrapLines(strip.text(), metrics, strip.contentsRect().width()).size());
    EXPECT_GE(lines, 2) << "a sentence wider than the strip wraps";
    // Height is lines times line spacing plus 8; with a spacing of 15, two lines give 38.
    EXPECT_EQ(strip.height(), lines * metrics.lineSpacing() + 8);

    // Widening the strip re-wraps the same text onto one line, and the height shrinks with it.
    strip.resize(2000, strip.height());
    EXPECT_EQ(strip.Lines().size(), 1) << "a wider strip takes the text on one line";
    EXPECT_EQ(strip.height(), metrics.lineSpacing() + 8);

    // Number 0 hides the strip and empties its text.
    strip.ShowErrorMessage(0);
    EXPECT_FALSE(strip.isVisible());
    EXPECT_TRUE(strip.text().isEmpty());
}

TEST_F(ShortMessageStrip, KeepsItsMinimumLinesWhenEmpty)
{
    TFrm_ShortMessage strip;
    // With a minimum of two lines, an empty strip still keeps the height of two lines plus 8.
    strip.SetMinimumLines(2);
    strip.ClearMessage();
    EXPECT_EQ(strip.height(), 2 * QFontMetrics(strip.font()).lineSpacing() + 8);
}

struct TButtonsCase
{
    int MsgButtons;
    QStringList Shown;
};

// Lists the visible buttons in the fixed order Yes, OK, No, Cancel. Each name is dereferenced
// unchecked, so the panel must have all four buttons.
QStringList ShownButtons(TFrm_Message& Panel)
{
    QStringList shown;
    for (const char* name : {"Btn_Yes", "Btn_OK", "Btn_No", "Btn_Cancel"})
        if (Panel.findChild<QPushButton*>(QString::fromLatin1(name))->isVisible())
            shown << QString::fromLatin1(name);
    return shown;
}

TEST(MessagePanel, ShowsTheButtonsAskedForAndAnswersOnce)
{
    QWidget top;
    top.resize(600, 400);
    TFrm_Message panel(&top);
    top.show();
    // The value 7, which is none of the named constants, is expected to show the same buttons as
    // OKCancelButtons.
    const TButtonsCase cases[] = {
        {TFrm_Message::NoButtons, {}},
        {TFrm_Message::OKButton, {"Btn_OK"}},
        {TFrm_Message::CancelButton, {"Btn_Cancel"}},
        {TFrm_Message::YesNoButtons, {"Btn_Yes", "Btn_No"}},
        {TFrm_Message::OKCancelButtons, {"Btn_OK", "Btn_Cancel"}},
        {7, {"Btn_OK", "Btn_Cancel"}},
    };
    for (const TButtonsCase& test : cases) {
        panel.ShowMessage(QStringLiteral("Text"), TFrm_Message::Question, {}, test.MsgButtons,
                          Qt::black);
        EXPECT_EQ(ShownButtons(panel), test.Shown) << test.MsgButtons;
    }

    const struct
    {
        const char* Button;
        bool Answer;
    } answers[] = {{"Btn_Yes", true}, {"Btn_No", false}};
    // Yes must answer true and No false. The callback counts its calls to prove it runs once, and
    // checks that the panel is already hidden when it runs.
    for (const auto& test : answers) {
        int calls = 0;
        std::optional<bool> answer;
        panel.ShowMessage(
            QStringLiteral("Save?"), TFrm_Message::Question,
            [&](bool Answer) {
                ++calls;
                answer = Answer;
                EXPECT_FALSE(panel.isVisible()) << "hidden before the answer runs";
            },
            TFrm_Message::YesNoButtons, Qt::black);
        QTest::mouseClick(panel.findChild<QPushButton*>(QString::fromLatin1(test.Button)),
                          Qt::LeftButton);
        EXPECT_EQ(answer, test.Answer) << test.Button;
        EXPECT_EQ(calls, 1);
    }
}

TEST(MessagePanel, AnErrorIsShownInItsColourAndHidingDropsTheAnswer)
{
    QWidget top;
    TFrm_Message panel(&top);
    top.show();
    bool answered = false;
    panel.ShowMessage(
        QStringLiteral("Broken"), TFrm_Message::Error, [&](bool) { answered = true; },
        TFrm_Message::OKButton, QColor(0xFFDC143C));
    EXPECT_EQ(panel.Text(), "Broken");
    EXPECT_EQ(panel.ShownType(), TFrm_Message::Error);
    const QWidget* text = panel.findChild<QWidget*>(QStringLiteral("Lbl_Message"));
    EXPECT_EQ(text->palette().color(QPalette::WindowText), QColor(0xFFDC143C));
    // Hiding without a click must drop the pending answer, so the callback never runs.
    panel.HideMessage();
    EXPECT_FALSE(panel.isVisible());
    EXPECT_FALSE(answered);
}

} // namespace
