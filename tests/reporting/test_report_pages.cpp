// The pages of the demo project's whole report as a client gets them: every page shows
// something, no page ends with a heading, pictures in tables stay inside their cells, the
// footer numbers each page once, the front page names the client and the project reference,
// and a long narrow room is drawn upright with its captions.

#include "DemoRooms.h"
#include "GuiEnvironment.h"
#include "PdfTestSupport.h"
#include "SampleReport.h"

#include "demo/DemoProject.h"
#include "foundation/BaseMsg.h"
#include "reporting/Reporting.h"
#include "reporting/ReportPictures.h"
#include "views/SimpleView.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The body of an A4 page between margins of 2 cm: headers lie above it, footers below.
constexpr double BodyTop = 841.8897637795275591 - 2 * 28.346456692913385827;
constexpr double BodyBottom = 2 * 28.346456692913385827;

// The text of a literal PDF string, or empty for a hexadecimal (Unicode) one.
QString Literal(const QByteArray& String)
{
    if (!String.startsWith('(') || !String.endsWith(')'))
        return {};
    QString Text;
    const QByteArray Inner = String.mid(1, String.size() - 2);
    for (qsizetype Index = 0; Index < Inner.size(); ++Index) {
        if (Inner[Index] == '\\' && Index + 1 < Inner.size())
            ++Index;
        Text += QLatin1Char(Inner[Index]);
    }
    return Text;
}

// Whether a baseline or a lower edge lies in the body; the header's logo stands on its top,
// and a picture sized to the page may reach under its bottom by the rounding of its size.
bool InBody(double Y)
{
    return Y > BodyBottom - 1 && Y < BodyTop - 0.01;
}

class ReportPages : public TDemoRooms
{
protected:
    static void SetUpTestSuite()
    {
        TDemoRooms::SetUpTestSuite();
        s_Folder = std::make_unique<QTemporaryDir>();
        s_Intro = TSampleReport::TestPicture(400, 200, 3);
        s_Logo = TSampleReport::TestPicture(200, 40, 4);
        TReportProjectData Project;
        Project.Name = TDemoProject::ProjectName;
        Project.Version = QStringLiteral("1.0");
        Project.ClientName = TDemoProject::ClientName;
        Project.ClientAddress = TDemoProject::ClientAddress;
        Project.Reference = TDemoProject::ProjectReference;
        s_Reporting = std::make_unique<TReporting>(std::move(Project), *s_Root);
        s_Reporting->BuildReport(553, s_Root.get(), TSampleReport::TestPicture(300, 60, 2),
                                 &s_Intro, s_Rooms, TReportSections());
        s_Pdf = s_Folder->filePath(QStringLiteral("demo.pdf"));
        QString Error;
        ASSERT_TRUE(s_Reporting->InterpretForPdf(s_Pdf, &s_Logo, &Error)) << Error.toStdString();
        const TPdfFile File = TPdfFile::Load(s_Pdf);
        for (const int Page : File.Pages())
            s_Pages.push_back(TPageDrawing::Parse(File.PageContent(Page)));
        for (const TMarkupParagraph* Para : Paragraphs())
            if (Para->GetType() == PHeading1 || Para->GetType() == PHeading2 ||
                Para->GetType() == PHeading3)
                s_Headings.push_back(Para->GetParaText());
    }
    static void TearDownTestSuite()
    {
        s_Headings.clear();
        s_Pages.clear();
        s_Reporting.reset();
        s_Folder.reset();
        TDemoRooms::TearDownTestSuite();
    }

    static std::vector<const TMarkupParagraph*> Paragraphs()
    {
        std::vector<const TMarkupParagraph*> Paras;
        const auto Collect = [&Paras](const auto& Self, const TMarkupParagraph& Para) -> void {
            Paras.push_back(&Para);
            for (const auto& Child : Para.GetChildren())
                Self(Self, *Child);
        };
        Collect(Collect, *s_Reporting->GetMarkup()->GetTopParagraph());
        return Paras;
    }

    // A line of a heading: bold, in a heading's size, part of a heading's text.
    static bool IsHeadingLine(const TPageDrawing::TText& Text)
    {
        const QString Shown = Literal(Text.String).trimmed();
        return Text.Font == "FB" && Text.Size > 11 && !Shown.isEmpty() &&
               std::any_of(s_Headings.begin(), s_Headings.end(),
                           [&Shown](const QString& Heading) { return Heading.contains(Shown); });
    }

    static inline std::unique_ptr<QTemporaryDir> s_Folder;
    static inline QImage s_Intro;
    static inline QImage s_Logo;
    static inline std::unique_ptr<TReporting> s_Reporting;
    static inline QString s_Pdf;
    static inline std::vector<TPageDrawing> s_Pages;
    static inline std::vector<QString> s_Headings;
};

TEST_F(ReportPages, EveryPageShowsSomethingAndNoneEndsWithAHeading)
{
    ASSERT_GT(s_Pages.size(), 20u);
    ASSERT_GT(s_Headings.size(), 20u);
    for (std::size_t Index = 0; Index < s_Pages.size(); ++Index) {
        SCOPED_TRACE("page " + std::to_string(Index + 1));
        const TPageDrawing& Page = s_Pages[Index];
        // The lowest thing in the body, and whether it is a heading.
        double Lowest = BodyTop;
        const TPageDrawing::TText* LowestText = nullptr;
        for (const TPageDrawing::TText& Text : Page.Texts)
            if (InBody(Text.Y) && !Literal(Text.String).trimmed().isEmpty() && Text.Y < Lowest) {
                Lowest = Text.Y;
                LowestText = &Text;
            }
        for (const auto* Boxes : {&Page.Pictures, &Page.Rectangles})
            for (const TPageDrawing::TBox& Box : *Boxes)
                if (InBody(Box.Y) && Box.Y < Lowest) {
                    Lowest = Box.Y;
                    LowestText = nullptr;
                }
        EXPECT_LT(Lowest, BodyTop) << "a blank page";
        if (LowestText) {
            EXPECT_FALSE(IsHeadingLine(*LowestText))
                << "the page ends with the heading " << Literal(LowestText->String).toStdString();
        }
    }
}

TEST_F(ReportPages, PicturesInTablesStayInsideTheirCells)
{
    int InCells = 0;
    for (std::size_t Index = 0; Index < s_Pages.size(); ++Index) {
        SCOPED_TRACE("page " + std::to_string(Index + 1));
        for (const TPageDrawing::TBox& Picture : s_Pages[Index].Pictures) {
            const double CentreX = Picture.X + Picture.Width / 2;
            const double CentreY = Picture.Y + Picture.Height / 2;
            for (const TPageDrawing::TBox& Cell : s_Pages[Index].Rectangles) {
                if (CentreX < Cell.X || CentreX > Cell.X + Cell.Width || CentreY < Cell.Y ||
                    CentreY > Cell.Y + Cell.Height)
                    continue;
                ++InCells;
                EXPECT_GE(Picture.X, Cell.X);
                EXPECT_LE(Picture.X + Picture.Width, Cell.X + Cell.Width);
                EXPECT_GE(Picture.Y, Cell.Y);
                EXPECT_LE(Picture.Y + Picture.Height, Cell.Y + Cell.Height);
            }
        }
    }
    // The gauges and product photos of every room.
    EXPECT_GE(InCells, 4 * static_cast<int>(s_Rooms.size()));
}

TEST_F(ReportPages, FooterNumbersEachPageOnce)
{
    for (std::size_t Index = 0; Index < s_Pages.size(); ++Index) {
        SCOPED_TRACE("page " + std::to_string(Index + 1));
        const QString Number = QStringLiteral(" %1").arg(Index + 1);
        const auto Numbered =
            std::count_if(s_Pages[Index].Texts.begin(), s_Pages[Index].Texts.end(),
                          [&Number](const TPageDrawing::TText& Text) {
                              return !InBody(Text.Y) && Literal(Text.String).endsWith(Number);
                          });
        EXPECT_EQ(Numbered, 1);
    }
}

TEST_F(ReportPages, FrontPageNamesTheClientAndTheProjectReference)
{
    const QString FrontPage =
        QString::fromUtf8(RunTool(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                   QStringLiteral("1"), s_Pdf, QStringLiteral("-")})
                              .Output);
    for (const QString& Fact :
         {TDemoProject::ClientName, TDemoProject::ClientAddress, TDemoProject::ProjectReference})
        EXPECT_TRUE(FrontPage.contains(Fact)) << Fact.toStdString();
    // No author is known: the row is left off rather than shown empty.
    EXPECT_FALSE(FrontPage.contains(TBaseMsg::GetUnicodeString(525)));
    EXPECT_TRUE(FrontPage.contains(TBaseMsg::GetUnicodeString(593)));
}

TEST_F(ReportPages, LongNarrowRoomIsDrawnUprightWithItsCaptions)
{
    // The corridor, 2.4 m x 20 m, seen from above; the office, 6 m x 5 m, for comparison.
    const QImage Corridor = TReportPictures::Projection(Room("Corridor"), 0);
    EXPECT_GE(Corridor.width(), TReportPictures::MinPictureWidth);
    EXPECT_GT(Corridor.width(), TSimpleView::ThumbnailWidth);
    EXPECT_GT(Corridor.height(), TReportPictures::MaxPictureSize.height());
    EXPECT_LE(Corridor.height(), TReportPictures::TallPictureSize.height());
    const QImage Office = TReportPictures::Projection(Room("Office"), 0);
    EXPECT_LE(Office.width(), TReportPictures::MaxPictureSize.width());
    EXPECT_LE(Office.height(), TReportPictures::MaxPictureSize.height());
}

} // namespace
