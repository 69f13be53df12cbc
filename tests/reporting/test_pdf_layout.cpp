/*
 * PDF layout tests that save a TSampleReport uncompressed, parse each page's content into texts,
 * rectangles and pictures, and check positions against the body edges. FillPage places the next
 * paragraph a chosen distance above the bottom, so page breaks can be probed by varying that
 * distance. LineHeight sets the report manager's scale to 0.75 before measuring, and this scale
 * then also governs the saved layout. Y grows upward: a text's Y is its baseline and a box's Y is
 * its bottom edge.
 */
#include "PdfTestSupport.h"
#include "SampleReport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// Body edges with the default margins, in points. Text baselines stay at or above Bottom, and a
// new page's first line lies one line below Top.
constexpr double Top = 841.8897637795275591 - 2 * 28.346456692913385827;
constexpr double Bottom = 2 * 28.346456692913385827;
constexpr double Left = 2 * 28.346456692913385827;
constexpr double Right = 595.2755905511811024 - 2 * 28.346456692913385827;

// Lays reports out without compression and reads back what each page draws.
class PdfLayoutTest : public ::testing::Test
{
protected:
    // Any save error text goes into the failure message, and every page is parsed in page order.
    std::vector<TPageDrawing> Layout(TSampleReport& Report, const TPdfMargins& Margins = {})
    {
        const QString File = v_Dir.filePath(QStringLiteral("layout.pdf"));
        QString Error;
        // Saved uncompressed so the content streams can be parsed as text.
        EXPECT_TRUE(Report.Save(File, false, Margins, &Error)) << Error.toStdString();
        const TPdfFile Pdf = TPdfFile::Load(File);
        std::vector<TPageDrawing> Pages;
        for (int Page : Pdf.Pages())
            Pages.push_back(TPageDrawing::Parse(Pdf.PageContent(Page)));
        return Pages;
    }

    // Text paragraphs that fill the first page down to about Left points above its bottom.
    static void FillPage(TSampleReport& Report, double LeftOver)
    {
        const double Line = LineHeight(Report, 14);
        // Rounds down, so the room left is at least LeftOver; e.g. with a 16-point line and
        // LeftOver 100, (728.5 - 100) / 16 gives 39 paragraphs.
        const int Count = static_cast<int>((Top - Bottom - LeftOver) / Line);
        for (int Index = 0; Index < Count; ++Index)
            Report.Add(PText, QStringLiteral("fill %1").arg(Index));
    }

    static double LineHeight(TSampleReport& Report, double Size)
    {
        // Sets the scale on the shared manager, so the saved layout uses 0.75 as well; 14 is the
        // body text size these tests assume, so Size * 0.75 gives 10.5.
        Report.Manager().SetScale(0.75);
        return Report.Manager().GetTextDims(u"x", {false, Size * 0.75, {}, 0xFF000000}).height();
    }

    QTemporaryDir v_Dir;
};

TEST_F(PdfLayoutTest, ParagraphWhoseLineWouldEndBelowTheBottomStartsTheNextPage)
{
    TSampleReport Report;
    // 80 one-line paragraphs overflow one page but not two.
    for (int Index = 0; Index < 80; ++Index)
        Report.Add(PText, QStringLiteral("paragraph %1").arg(Index));
    const double Line = LineHeight(Report, 14);
    const std::vector<TPageDrawing> Pages = Layout(Report);
    ASSERT_EQ(Pages.size(), 2u);
    const TPageDrawing::TText& Last = Pages[0].Texts.back();
    EXPECT_GE(Last.Y, Bottom);
    // The last line on page one sits at or above Bottom, while a further line would fall below it.
    EXPECT_LT(Last.Y - Line, Bottom) << "one more line would have fitted on the first page";
    const TPageDrawing::TText& First = Pages[1].Texts.front();
    EXPECT_NEAR(First.Y, Top - Line, 1e-3);
    // Paragraph numbers start at 0, so the first text on page two is numbered by the count of
    // texts on page one.
    EXPECT_EQ(First.String,
              "(paragraph " + QByteArray::number(static_cast<int>(Pages[0].Texts.size())) + ')');
    for (const TPageDrawing& Page : Pages)
        for (const TPageDrawing::TText& Text : Page.Texts)
            EXPECT_GE(Text.Y, Bottom);
}

TEST_F(PdfLayoutTest, TableTallerThanTheSpaceLeftStartsEightPointsUnderTheTop)
{
    TSampleReport Report;
    // The remaining 100 points cannot hold the ten-row table.
    FillPage(Report, 100);
    TTableFormatting& Table = Report.NewTable(10, 2);
    for (int Row = 0; Row < 10; ++Row) {
        Table.SetText(Row, 0, QStringLiteral("label %1").arg(Row));
        Table.SetText(Row, 1, QStringLiteral("value"));
    }
    Report.AddTable(Table);
    const std::vector<TPageDrawing> Pages = Layout(Report);
    ASSERT_EQ(Pages.size(), 2u);
    // The table moves whole: no cell lands on page one, and all 20 cells (10 rows by 2 columns)
    // appear on page two.
    EXPECT_TRUE(Pages[0].Rectangles.empty());
    ASSERT_EQ(Pages[1].Rectangles.size(), 20u);
    const TPageDrawing::TBox& First = Pages[1].Rectangles.front();
    // A box's top is Y + Height, so the first cell's top lies 8 points below Top.
    EXPECT_NEAR(First.Y + First.Height, Top - 8, 1e-3);
    EXPECT_NEAR(First.X, Left, 1e-3);
    EXPECT_EQ(First.Height, Table.GetTable()[0][0].CellRealHeight);
}

TEST_F(PdfLayoutTest, TableThatFitsFollowsTheText)
{
    TSampleReport Report;
    Report.Add(PText, QStringLiteral("before"));
    TTableFormatting& Table = Report.NewTable(2, 2);
    Table.SetText(0, 0, QStringLiteral("a"));
    Report.AddTable(Table);
    Report.Add(PText, QStringLiteral("after"));
    const std::vector<TPageDrawing> Pages = Layout(Report);
    ASSERT_EQ(Pages.size(), 1u);
    ASSERT_EQ(Pages[0].Rectangles.size(), 4u);
    // The first cell's top, with the full table height below it, brackets the table between
    // "before" above and "after" below.
    const double TableTop = Pages[0].Rectangles.front().Y + Pages[0].Rectangles.front().Height;
    const double TableBottom = TableTop - Table.GetTableHeight();
    EXPECT_LT(TableTop, Pages[0].Find("(before)")->Y);
    EXPECT_LT(Pages[0].Find("(after)")->Y, TableBottom);
}

TEST_F(PdfLayoutTest, PictureThatDoesNotFitMovesToTheNextPage)
{
    TSampleReport Report;
    // 150 points left is less than the picture's 225-point height.
    FillPage(Report, 150);
    Report.AddPicture(TSampleReport::TestPicture(400, 300, 1));
    const std::vector<TPageDrawing> Pages = Layout(Report);
    ASSERT_EQ(Pages.size(), 2u);
    EXPECT_TRUE(Pages[0].Pictures.empty());
    ASSERT_EQ(Pages[1].Pictures.size(), 1u);
    const TPageDrawing::TBox& Picture = Pages[1].Pictures.front();
    // Small enough for the page, so shown at 0.75 point per pixel.
    EXPECT_EQ(Picture.Width, 300);
    EXPECT_EQ(Picture.Height, 225);
    // The picture's bottom lies 225 + 4 below Top: a 4-point gap above it.
    EXPECT_NEAR(Picture.Y, Top - 225 - 4, 1e-3);
    EXPECT_NEAR(Picture.X, Left, 1e-3);
}

TEST_F(PdfLayoutTest, PictureMovedToAPageWhoseHeaderBringsTheLogo)
{
    TSampleReport Report;
    Report.AddFrames();
    // 200 points left is still too little for the 225-point picture, so it moves to page two,
    // where the other pages' header brings the logo.
    FillPage(Report, 200);
    Report.AddPicture(TSampleReport::TestPicture(400, 300, 1));
    const QString File = v_Dir.filePath(QStringLiteral("logo.pdf"));
    ASSERT_TRUE(Report.Save(File, false));
    const TPdfFile Pdf = TPdfFile::Load(File);
    ASSERT_EQ(Pdf.Pages().size(), 2u);
    const QByteArray Content = Pdf.PageContent(Pdf.Pages()[1]);
    // The body picture was listed first, the logo when the new page's header was drawn.
    EXPECT_TRUE(Content.contains("300 0 0 225 "));
    EXPECT_TRUE(Content.contains("/PdfImg0 Do"));
    EXPECT_TRUE(Content.contains("/PdfImg1 Do"));
}

TEST_F(PdfLayoutTest, WidePictureIsScaledToTheBodyAndCentred)
{
    TSampleReport Report;
    Report.AddPicture(TSampleReport::TestPicture(1000, 100, 1), TTextAlign::Center);
    Report.AddPicture(TSampleReport::TestPicture(100, 50, 2), TTextAlign::Trailing);
    const std::vector<TPageDrawing> Pages = Layout(Report);
    ASSERT_EQ(Pages.front().Pictures.size(), 2u);
    const TPageDrawing::TBox& Wide = Pages.front().Pictures[0];
    // 1000 pixels would be 750 points, wider than the body of about 481.9, so the width is scaled
    // down and rounds to 482; Right - 482 lies about 0.1 point left of Left.
    EXPECT_EQ(Wide.Width, std::nearbyint(Right - Left));
    EXPECT_NEAR(Wide.X, Right - Wide.Width, 1e-3);
    const TPageDrawing::TBox& Small = Pages.front().Pictures[1];
    // 100 pixels at 0.75 is 75 points, placed against the right edge for Trailing.
    EXPECT_EQ(Small.Width, 75);
    EXPECT_NEAR(Small.X, Right - 75, 1e-3);
}

TEST_F(PdfLayoutTest, NewPageRequestsStartAPageButNeverABlankOne)
{
    TSampleReport Report;
    // A new-page request on the first paragraph must not leave an empty page before it.
    Report.Add(PHeading1, QStringLiteral("First"))->SetNewPage(true);
    Report.Add(PText, QStringLiteral("short"));
    Report.Add(PHeading1, QStringLiteral("Second"))->SetNewPage(true);
    Report.Add(PText, QStringLiteral("more"));
    const std::vector<TPageDrawing> Pages = Layout(Report);
    ASSERT_EQ(Pages.size(), 2u);
    EXPECT_NE(Pages[0].Find("(First)"), nullptr);
    EXPECT_NE(Pages[1].Find("(Second)"), nullptr);
}

TEST_F(PdfLayoutTest, HeadingKeptWithATableMovesOnlyWhenBothDoNotFit)
{
    // With 400 points left the heading and the six-row table fit on page one; with 80 both move.
    for (const double LeftOver : {400.0, 80.0}) {
        TSampleReport Report;
        FillPage(Report, LeftOver);
        TMarkupParagraph* Heading = Report.Add(PHeading1, QStringLiteral("Diffuser data"));
        TTableFormatting& Table = Report.NewTable(6, 2);
        for (int Row = 0; Row < 6; ++Row)
            Table.SetText(Row, 0, QStringLiteral("row %1").arg(Row));
        // The heading asks for a new page only when it and the table together do not fit; the
        // second argument is the table's paragraph.
        Heading->SetNewPage(true, Report.AddTable(Table));
        const std::vector<TPageDrawing> Pages = Layout(Report);
        // 0 or 1: the page that should hold the heading and all 12 cells (6 rows by 2 columns).
        const size_t Expected = LeftOver > 200 ? 0 : 1;
        ASSERT_EQ(Pages.size(), Expected + 1) << LeftOver;
        EXPECT_NE(Pages[Expected].Find("(Diffuser data)"), nullptr) << LeftOver;
        EXPECT_EQ(Pages[Expected].Rectangles.size(), 12u) << LeftOver;
    }
}

TEST_F(PdfLayoutTest, HeadingNeverEndsAPageWithoutWhatFollowsIt)
{
    // What follows the heading, and how to find it on a page.
    struct TCase
    {
        const char* Name;
        std::function<void(TSampleReport&)> Follow;
        std::function<bool(const TPageDrawing&)> Shows;
    };
    // Followers: plain text, a subheading with a picture, and an empty line before a table.
    const TCase Cases[] = {
        {"text", [](TSampleReport& Report) { Report.Add(PText, QStringLiteral("after")); },
         [](const TPageDrawing& Page) { return Page.Find("(after)") != nullptr; }},
        {"heading and picture",
         [](TSampleReport& Report) {
             Report.Add(PHeading2, QStringLiteral("Sub"));
             Report.AddPicture(TSampleReport::TestPicture(100, 200, 1));
         },
         [](const TPageDrawing& Page) {
             return Page.Find("(Sub)") != nullptr && !Page.Pictures.empty();
         }},
        {"empty line and table",
         [](TSampleReport& Report) {
             Report.Markup().AddNewLine();
             TTableFormatting& Table = Report.NewTable(6, 2);
             for (int Row = 0; Row < 6; ++Row)
                 Table.SetText(Row, 0, QStringLiteral("row %1").arg(Row));
             Report.AddTable(Table);
         },
         [](const TPageDrawing& Page) { return Page.Rectangles.size() == 12; }},
    };
    for (const TCase& Case : Cases)
        for (double LeftOver = 10; LeftOver < 200; LeftOver += 6) {
            SCOPED_TRACE(std::string(Case.Name) + " after " + std::to_string(LeftOver));
            TSampleReport Report;
            FillPage(Report, LeftOver);
            Report.Add(PHeading1, QStringLiteral("Title"));
            Case.Follow(Report);
            const std::vector<TPageDrawing> Pages = Layout(Report);
            const auto Titled = std::find_if(Pages.begin(), Pages.end(), [](const auto& Page) {
                return Page.Find("(Title)") != nullptr;
            });
            ASSERT_NE(Titled, Pages.end());
            // The page showing the heading must also show what follows it.
            EXPECT_TRUE(Case.Shows(*Titled));
        }
}

TEST_F(PdfLayoutTest, EmptyLineAtThePageBottomLeavesNoBlankPage)
{
    for (double LeftOver = 0; LeftOver < 40; LeftOver += 2) {
        SCOPED_TRACE(LeftOver);
        TSampleReport Report;
        FillPage(Report, LeftOver);
        // Two empty lines near the bottom, then a new-page heading: the empty lines must not start
        // a page of their own.
        Report.Markup().AddNewLine();
        Report.Markup().AddNewLine();
        Report.Add(PHeading1, QStringLiteral("Next"))->SetNewPage(true);
        Report.Add(PText, QStringLiteral("more"));
        const std::vector<TPageDrawing> Pages = Layout(Report);
        // Exactly two pages for every LeftOver from 0 to 38.
        ASSERT_EQ(Pages.size(), 2u);
        EXPECT_NE(Pages[1].Find("(Next)"), nullptr);
    }
}

TEST_F(PdfLayoutTest, PictureInATableCellStaysInsideTheCell)
{
    TSampleReport Report;
    // A gauge merged over columns a little wider than it is at the table's scale, and a photo
    // in a column narrower than it.
    TTableFormatting& Merged = Report.NewTable(2, 3);
    for (int Col = 0; Col < 3; ++Col) {
        Merged.SetText(0, Col, QStringLiteral("%1").arg(Col * 100));
        Merged.SetColWidth(Col, 95);
    }
    Merged.MergeCells(1, 1, 0, 2);
    // The picture sits in the first cell of row 1, in the block MergeCells(1, 1, 0, 2) merges.
    Report.SetCellPicture(Merged, 1, 0, TSampleReport::TestPicture(320, 130, 1));
    Report.AddTable(Merged);
    TTableFormatting& Narrow = Report.NewTable(1, 2);
    Narrow.SetText(0, 0, QStringLiteral("Photo"));
    // 300 pixels at 0.75 would be 225 points, wider than the 120-point column set for it.
    Report.SetCellPicture(Narrow, 0, 1, TSampleReport::TestPicture(300, 200, 2));
    Narrow.SetColWidth(1, 120);
    Report.AddTable(Narrow);
    const std::vector<TPageDrawing> Pages = Layout(Report);
    ASSERT_EQ(Pages.size(), 1u);
    const TPageDrawing& Page = Pages.front();
    ASSERT_EQ(Page.Pictures.size(), 2u);
    for (const TPageDrawing::TBox& Picture : Page.Pictures) {
        // The cell is the rectangle holding the picture's centre; the picture must then lie wholly
        // inside it.
        const auto Cell = std::find_if(Page.Rectangles.begin(), Page.Rectangles.end(),
                                       [&Picture](const TPageDrawing::TBox& Box) {
                                           const double X = Picture.X + Picture.Width / 2;
                                           const double Y = Picture.Y + Picture.Height / 2;
                                           return X > Box.X && X < Box.X + Box.Width && Y > Box.Y &&
                                                  Y < Box.Y + Box.Height;
                                       });
        ASSERT_NE(Cell, Page.Rectangles.end());
        EXPECT_GE(Picture.X, Cell->X);
        EXPECT_LE(Picture.X + Picture.Width, Cell->X + Cell->Width);
        EXPECT_GE(Picture.Y, Cell->Y);
        EXPECT_LE(Picture.Y + Picture.Height, Cell->Y + Cell->Height);
    }
}

TEST_F(PdfLayoutTest, CentredTableIsCentredBetweenXAndTheRightMargin)
{
    TSampleReport Report;
    TTableFormatting& Table = Report.NewTable(1, 2);
    Table.SetText(0, 0, QStringLiteral("narrow"));
    Table.SetText(0, 1, QStringLiteral("table"));
    Report.AddTable(Table, TTextAlign::Center);
    const std::vector<TPageDrawing> Pages = Layout(Report);
    ASSERT_FALSE(Pages.front().Rectangles.empty());
    // Centring splits the room left between Left and Right: X = (Right + Left - width) / 2.
    EXPECT_NEAR(Pages.front().Rectangles.front().X, (Right + Left - Table.GetTableWidth()) / 2,
                1e-3);
}

TEST_F(PdfLayoutTest, BordersDrawOnlyTheSidesTheyAskFor)
{
    TSampleReport Report;
    TTableFormatting& Table = Report.NewTable(1, 3);
    Table.SetText(0, 0, QStringLiteral("plain"));
    Table.SetCellRightBorder(0, 1, 2);
    Table.SetCellAllBorders(0, 2, 0);
    Report.AddTable(Table);
    const QString File = v_Dir.filePath(QStringLiteral("borders.pdf"));
    ASSERT_TRUE(Report.Save(File, false));
    const TPdfFile Pdf = TPdfFile::Load(File);
    const QByteArray Content = Pdf.PageContent(Pdf.Pages().front());
    // Content strings: " re B" fills and strokes a rectangle, " re f" only fills it, and "S"
    // strokes one side. The plain cell takes one stroked rectangle, the other two cells are filled
    // only.
    EXPECT_EQ(Content.count(" re\r\nB\r\n"), 1) << "the plain cell is one stroked rectangle";
    EXPECT_EQ(Content.count(" re\r\nf\r\n"), 2);
    // The second cell's right border at 2 makes it draw its sides separately; the third cell's
    // borders are all 0, so none are stroked.
    EXPECT_EQ(Content.count("\r\nS\r\n"), 4) << "the second cell's four sides, none of the third's";
    EXPECT_TRUE(Content.contains("2 w\r\n"));
}

TEST_F(PdfLayoutTest, BlockNarrowerThanOneCharacterWritesOneCharacterPerLine)
{
    TSampleReport Report;
    Report.Add(PText, QStringLiteral("WWW"));
    // A body narrower than one "W", so each character must take its own line rather than loop or
    // overflow.
    const TPdfMargins Narrow{10.4, 10.4, 2, 2}; // a body about 5.7 points wide
    const std::vector<TPageDrawing> Pages = Layout(Report, Narrow);
    ASSERT_EQ(Pages.size(), 1u);
    ASSERT_EQ(Pages[0].Texts.size(), 3u);
    for (const TPageDrawing::TText& Text : Pages[0].Texts)
        EXPECT_EQ(Text.String, "(W)");
    // Each W is on its own line, going down the page.
    EXPECT_GT(Pages[0].Texts[0].Y, Pages[0].Texts[1].Y);
    EXPECT_GT(Pages[0].Texts[1].Y, Pages[0].Texts[2].Y);
}

TEST_F(PdfLayoutTest, LineTallerThanThePageBodyStillMovesOn)
{
    TSampleReport Report;
    // Text at size 1200, so one line is taller than the whole body.
    Report.Markup().SetParagraphTextAttrs(PText, 1200, {}, 0xFF000000);
    Report.Add(PText, QStringLiteral("A B"));
    const std::vector<TPageDrawing> Pages = Layout(Report);
    // Each word still gets a page, so layout moves on instead of repeating the same line.
    ASSERT_EQ(Pages.size(), 2u);
    EXPECT_EQ(Pages[0].Texts.front().String, "(A)");
    EXPECT_EQ(Pages[1].Texts.front().String, "(B)");
}

TEST_F(PdfLayoutTest, IconTextShowsItsIconBeforeTheText)
{
    // One 48 by 32 icon at index 0; index 5 below has no icon.
    const TImageList Icons{TSampleReport::TestPicture(48, 32, 4)};
    TTextMarkup Markup(&Icons, 1.0);
    Markup.AddParagraph(std::make_unique<TMarkupParagraph>(PHeading1, TTextAlign::Leading,
                                                           QStringLiteral("Icons")));
    // Icon texts live under a text paragraph.
    Markup.AddParagraph(
        std::make_unique<TMarkupParagraph>(PText, TTextAlign::Leading, QStringLiteral("Legend:")));
    Markup.AddParagraph(std::make_unique<TMarkupIconTextParagraph>(QStringLiteral("with icon"), 0,
                                                                   TTextAlign::Leading));
    Markup.AddParagraph(std::make_unique<TMarkupIconTextParagraph>(QStringLiteral("no icon"), 5,
                                                                   TTextAlign::Leading));
    const QString File = v_Dir.filePath(QStringLiteral("icons.pdf"));
    // Saved without placeholders or page frames.
    ASSERT_TRUE(TPDFReporting::SavePdf(File, false, Markup, {}, {}));
    const TPdfFile Pdf = TPdfFile::Load(File);
    const TPageDrawing Page = TPageDrawing::Parse(Pdf.PageContent(Pdf.Pages().front()));
    ASSERT_EQ(Page.Pictures.size(), 1u);
    const TPageDrawing::TBox& Icon = Page.Pictures.front();
    // The 48 by 32 pixel icon is drawn 24 by 16.
    EXPECT_EQ(Icon.Width, 24);
    EXPECT_EQ(Icon.Height, 16);
    const TPageDrawing::TText* With = Page.Find("(with icon)");
    const TPageDrawing::TText* Without = Page.Find("(no icon)");
    ASSERT_NE(With, nullptr);
    ASSERT_NE(Without, nullptr);
    // The text starts 26 points right of the icon: its 24-point width plus 2.
    EXPECT_NEAR(With->X, Icon.X + 26, 1e-3);
    EXPECT_NEAR(Without->X, Icon.X, 1e-3) << "a missing icon leaves the text where it was";
    EXPECT_LT(Without->Y, Icon.Y);
}

TEST_F(PdfLayoutTest, ListItemContinuesUnderItsTextAfterThePrefix)
{
    TSampleReport Report;
    // Heading numbering prefixes the heading's text and the numbered item, as the expected strings
    // show.
    Report.Markup().SetHeadingNumbering(HNumbering);
    Report.Add(PHeading1, QStringLiteral("Results"));
    QString Long;
    for (int Word = 0; Word < 40; ++Word)
        Long += QStringLiteral("word ");
    Report.Add(PNumbered1, Long);
    const std::vector<TPageDrawing> Pages = Layout(Report);
    const std::vector<TPageDrawing::TText>& Texts = Pages.front().Texts;
    ASSERT_GE(Texts.size(), 3u);
    EXPECT_EQ(Texts[0].String, "(1 Results)");
    EXPECT_TRUE(Texts[1].String.startsWith("(1. word"));
    const double Prefix =
        Report.Manager().GetTextDims(u"1. ", {false, 14 * 0.75, {}, 0xFF000000}).width();
    // Wrapped lines of a numbered item start under its text, indented by the width of "1. " at 14
    // * 0.75.
    EXPECT_NEAR(Texts[2].X, Texts[1].X + Prefix, 1e-3);
    EXPECT_LT(Texts[2].Y, Texts[1].Y);
}

TEST_F(PdfLayoutTest, HeadersAndFootersCarryThePageNumbers)
{
    TSampleReport Report;
    Report.AddFrames();
    // 120 lines fill more than one page, so page numbers are checked beyond the first.
    for (int Index = 0; Index < 120; ++Index)
        Report.Add(PText, QStringLiteral("line %1").arg(Index));
    const std::vector<TPageDrawing> Pages = Layout(Report);
    ASSERT_GE(Pages.size(), 2u);
    for (size_t Page = 0; Page < Pages.size(); ++Page) {
        const QByteArray Number = QByteArray::number(static_cast<int>(Page) + 1);
        EXPECT_NE(Pages[Page].Find("(Page " + Number + ')'), nullptr) << Page;
        // Page-numbered elements append the page number after a space, in the footer's middle and
        // right.
        EXPECT_NE(Pages[Page].Find("(05/03/2024 " + Number + ')'), nullptr) << Page;
    }
    // Only pages after the first show the logo, at the left edge above the body.
    EXPECT_TRUE(Pages[0].Pictures.empty());
    ASSERT_EQ(Pages[1].Pictures.size(), 1u);
    EXPECT_NEAR(Pages[1].Pictures.front().X, Left, 1e-3);
    EXPECT_GT(Pages[1].Pictures.front().Y, Top) << "the logo sits above the body";
    // The first page's footer has two more lines than the others, so its body ends higher.
    EXPECT_GT(Pages[0].Texts.back().Y, Bottom);
}

} // namespace
