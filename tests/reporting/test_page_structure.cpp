/*
 * Tests for TPageStructure, the header or footer layout of left, middle and right elements plus
 * two global lines spanning the body. Each test adds elements, calls CalcTotalHeight with a body
 * width and then reads heights, picture ids or page-numbered text. The fixture sets the shared
 * manager's scale to 0.75, and LineHeight measures one line at that scale, so the expected heights
 * follow the manager rather than fixed numbers.
 */
#include "reporting/PageStructure.h"
#include "reporting/TextAttrsManager.h"

#include <gtest/gtest.h>

namespace {

class PageStructureTest : public ::testing::Test
{
protected:
    // The manager scale the PDF layout also uses, so font sizes in points become Size * 0.75.
    PageStructureTest() { v_Manager.SetScale(0.75); }

    double LineHeight(double Size) const
    {
        // One line's height at the scaled size, e.g. 9 becomes 6.75.
        return v_Manager.GetTextDims(u"x", {false, Size * 0.75, {}, 0xFF000000}).height();
    }

    TTextAttrsManager v_Manager{1.0};
    TPageStructure v_Structure{v_Manager};
};

TEST_F(PageStructureTest, RightTextOfOneLineMakesTheWholeHeight)
{
    v_Structure.AddTextElement(RightElement, QStringLiteral("Ventorama 4D Report"), 9, {},
                               0xFF000000);
    v_Structure.CalcTotalHeight(480);
    EXPECT_DOUBLE_EQ(v_Structure.GetTotalHeight(), LineHeight(9));
    EXPECT_DOUBLE_EQ(v_Structure.GetSmallHeight(), LineHeight(9));
}

TEST_F(PageStructureTest, LogoIsShownAtMostNinetySixPixelsHigh)
{
    const QImage Logo(200, 300, QImage::Format_RGB32);
    v_Structure.AddBitmapElement(LeftElement, &Logo);
    v_Structure.CalcTotalHeight(480);
    // A 300-pixel-high logo is capped at 96 pixels, and 96 * 0.75 gives 72 points.
    EXPECT_DOUBLE_EQ(v_Structure.GetPageElements().LeftElement->GetHeight(), 72);

    // In a column narrower than the shown width the height shrinks with it.
    const QImage Wide(1000, 50, QImage::Format_RGB32);
    // A second bitmap in the left slot replaces the logo; otherwise the logo's 72 points would set
    // the total height.
    v_Structure.AddBitmapElement(LeftElement, &Wide);
    v_Structure.CalcTotalHeight(480);
    // 480 / 3 - 6 = 154 points per column; 1000 pixels shown as 750 points shrink to 154, so the
    // height 37.5 becomes 37.5 * 154 / 750 = 7.7.
    const double Column = 480.0 / 3 - 6;
    EXPECT_DOUBLE_EQ(v_Structure.GetTotalHeight(), 50 * 0.75 * Column / (1000 * 0.75));
}

TEST_F(PageStructureTest, GlobalElementsWrapAcrossTheBodyAndAddUp)
{
    const QString Long =
        QStringLiteral("This software is the property of its maker. Its results are "
                       "estimates and do not replace the judgement of an engineer.");
    v_Structure.AddGlobalElement(true, QStringLiteral("Maker | Street 1 | www.example"), 9, {},
                                 0xFF000000);
    v_Structure.AddGlobalElement(false, Long, 9, {}, 0xFF000000);
    v_Structure.AddAutoPageElement(MiddleElement, QStringLiteral("01/02/2024"), 9, {}, 0xFF000000);
    // At width 300 the long text wraps to two lines; the total is one global line, two more and
    // the middle line: 4 lines.
    v_Structure.CalcTotalHeight(300);
    const TPageElements Elements = v_Structure.GetPageElements();
    EXPECT_DOUBLE_EQ(Elements.GlobalElement1->GetHeight(), LineHeight(9));
    EXPECT_DOUBLE_EQ(Elements.GlobalElement2->GetHeight(), 2 * LineHeight(9));
    EXPECT_DOUBLE_EQ(v_Structure.GetTotalHeight(), 4 * LineHeight(9));
}

TEST_F(PageStructureTest, PictureIdsAreGivenLeftToRight)
{
    const QImage Logo(10, 10, QImage::Format_RGB32);
    v_Structure.AddBitmapElement(RightElement, &Logo);
    v_Structure.AddTextElement(MiddleElement, QStringLiteral("text"), 9, {}, 0xFF000000);
    v_Structure.AddBitmapElement(LeftElement, &Logo);
    // Ids start at 1 and go left to right, skipping the text: left 1, right 2; the call returns
    // the next free id, 3.
    EXPECT_EQ(v_Structure.AssignPictIds(1), 3);
    const TPageElements Elements = v_Structure.GetPageElements();
    EXPECT_EQ(static_cast<TPageBitmap*>(Elements.LeftElement)->GetObjId(), 1);
    EXPECT_EQ(static_cast<TPageBitmap*>(Elements.RightElement)->GetObjId(), 2);
}

TEST_F(PageStructureTest, PageNumberedTextEndsWithTheNumber)
{
    v_Structure.AddAutoPageElement(RightElement, QStringLiteral("Page"), 9, {}, 0xFF000000);
    auto* Paging = dynamic_cast<TAutoPaging*>(v_Structure.GetPageElements().RightElement);
    ASSERT_NE(Paging, nullptr);
    Paging->SetPageNr(4);
    EXPECT_EQ(Paging->GetText(), QStringLiteral("Page 4"));
    // The text's attributes come from the manager's scale: 9 * 0.75 = 6.75.
    EXPECT_DOUBLE_EQ(v_Structure.GetTextAttrs(*Paging).FontSize, 6.75);
}

} // namespace
