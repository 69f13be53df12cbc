/*
 * Draws the report's pictures off screen and formats a few of its values. Projection and
 * simulation pictures are sized by asking a throwaway view how large the picture would be within a
 * box, falling back to an upright box when the result is too narrow. The simulation picture comes
 * from a fresh plane simulation, and the run's human figure supplies the figures returned with it.
 * Gauges paint a zone scale into a bitmap of fixed size. The logo fitter pads and scales the two
 * front-page logos together, and the text helpers are threshold and conversion functions.
 */
#include "reporting/ReportPictures.h"

#include "catalogue/Acoustic.h"
#include "foundation/Conversions.h"
#include "room/Room.h"
#include "simulation/PlaneSimulation.h"
#include "views/Gauge.h"
#include "views/RoomPicture.h"
#include "views/SimpleView.h"

#include <QDate>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The width in pixels that the wider logo is scaled down to; both logos share that scale.
constexpr int MaxLogoWidth = 250;

// The pixel size of a picture of View within Box, with or without the legend.
QSize FittedSize(const Cls_Room& Room, int View, bool AddLegend, QSize Box)
{
    // The 20 by 20 image only gives the painter a device to measure with; nothing drawn on it is
    // kept.
    QImage Sizing(20, 20, QImage::Format_ARGB32_Premultiplied);
    QPainter Painter(&Sizing);
    TSimpleView SizingView(&Painter);
    SizingView.SetFontName(TRoomPicture::FontName);
    const TProjectionData Data = Room.GetProjectionData(View);
    int Width = 0;
    int Height = 0;
    SizingView.CalcBitmapSize(Box.width(), Box.height(), AddLegend, Data.ProjWidth, Data.ProjHeight,
                              Width, Height);
    // Kept at least one pixel on each side so that a degenerate projection still yields a usable
    // image size.
    return {std::max(Width, 1), std::max(Height, 1)};
}

// The pixel size of a picture of View: within MaxPictureSize, or, for a surface so long and
// narrow that it would be a thin strip there, within the upright TallPictureSize and wide
// enough for the view to write its captions beside it, as any picture of a narrow surface.
QSize PictureSize(const Cls_Room& Room, int View, bool AddLegend)
{
    const QSize Wide = FittedSize(Room, View, AddLegend, TReportPictures::MaxPictureSize);
    // A wide fit of at least MinPictureWidth is used as it is; otherwise the upright box is tried
    // and only its width is raised, so a tall fit of 250 by 960 becomes 400 by 960.
    if (Wide.width() >= TReportPictures::MinPictureWidth)
        return Wide;
    const QSize Tall = FittedSize(Room, View, AddLegend, TReportPictures::TallPictureSize);
    return {std::max(Tall.width(), TReportPictures::MinPictureWidth), Tall.height()};
}

QImage Gauge(int NrofZones, double MinValue, double MarkerValue, const QString& Titles)
{
    // The bitmap's size comes from GaugeSize, and the gauge is drawn across its whole width and
    // height.
    QImage Bitmap = TRoomPicture::NewBitmap(TReportPictures::GaugeSize);
    QPainter Painter(&Bitmap);
    Painter.setRenderHint(QPainter::Antialiasing);
    TGauge Drawing(&Painter);
    Drawing.SetFontName(TRoomPicture::FontName);
    Drawing.DrawFigure(NrofZones, MinValue, Bitmap.width(), Bitmap.height(), MarkerValue, Titles);
    return Bitmap;
}

// A copy scaled by Scale on a transparent ground.
QImage Scaled(const QImage& Source, double Scale)
{
    // Each side is rounded to the nearest pixel and kept at least 1, so a 1000 by 300 logo at
    // scale 0.25 becomes 250 by 75.
    QImage Result(std::max(1, static_cast<int>(std::nearbyint(Source.width() * Scale))),
                  std::max(1, static_cast<int>(std::nearbyint(Source.height() * Scale))),
                  QImage::Format_ARGB32_Premultiplied);
    // The new image starts with undefined pixels, so it is cleared to transparent before the
    // source, with its own transparency, is drawn over it.
    Result.fill(Qt::transparent);
    QPainter Painter(&Result);
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawImage(Result.rect(), Source);
    return Result;
}

} // namespace

QImage TReportPictures::Projection(Cls_Room& Room, int View)
{
    // Projections carry no legend, so they are sized without one.
    return TRoomPicture::Projection(Room, View, PictureSize(Room, View, false));
}

TSimulationPicture TReportPictures::Simulation(Cls_Room& Room, const Cls_SimSetting& Setting,
                                               bool AddJetEndOnly)
{
    // The simulation is run again here from Setting, and its picture is sized for the setting's
    // view with the legend.
    TPlaneSimulation Plane(Room, Setting);
    Plane.Run();
    TSimulationPicture Result;
    Result.Picture = TRoomPicture::DrawSimulation(
        Room, Setting, Plane, PictureSize(Room, Setting.GetView(), true), AddJetEndOnly);
    // Read from the human figure only after Run has finished.
    Result.Intersections = Plane.GetHuman().GetSimResults();
    Result.Sound = {Plane.GetHuman().GetSoundAtHead(), Plane.GetHuman().GetSoundAtChest()};
    Result.AvgResidualSpeed = Plane.GetAvgResidualSpeed();
    return Result;
}

QImage TReportPictures::SoundGauge(double UnitDBA)
{
    // The marker is placed at ReduceNR's value, while the caption added after the four fixed
    // titles is written from the unreduced rating.
    const double NoiseRate = TAcoustic::DBAToNR(UnitDBA);
    return Gauge(5, 10, TAcoustic::ReduceNR(NoiseRate),
                 QStringLiteral("NR 20;NR 30;NR 40;NR 50;") + TAcoustic::NRToString(NoiseRate));
}

QImage TReportPictures::DraughtGauge(double DraughtRate)
{
    // Each title ends with a separator; the last one is chopped so that the list ends with the
    // rate's own title, written with two digits where the fixed thresholds have none.
    const auto Title = [](int Digits, double Rate) {
        return TConversions::Percent2String(Digits, Rate) + QStringLiteral("DR;");
    };
    return Gauge(3, 0, DraughtRate, Title(0, 10) + Title(0, 20) + Title(2, DraughtRate).chopped(1));
}

void TReportPictures::FitLogos(QImage& ClientLogo, QImage& MakerLogo)
{
    // The scale comes from the wider logo before either is changed, so both shrink by the same
    // factor: widths 500 and 200 give 0.5.
    const int Widest = std::max(ClientLogo.width(), MakerLogo.width());
    const double Scale = Widest > MaxLogoWidth ? double(MaxLogoWidth) / Widest : 1.0;
    // A client logo no more than one pixel wide counts as absent; the maker logo is then only
    // scaled, never padded.
    if (ClientLogo.width() > 1) {
        if (MakerLogo.height() < ClientLogo.height()) {
            const int High = ClientLogo.height();
            const int Low = MakerLogo.height();
            // A shorter maker logo is centred vertically on a white image as tall as the client
            // logo: heights 120 and 80 place it 20 px down.
            QImage Framed(MakerLogo.width(), High, QImage::Format_ARGB32_Premultiplied);
            Framed.fill(Qt::white);
            QPainter Painter(&Framed);
            Painter.drawImage(0, static_cast<int>(std::nearbyint((High - Low) / 2.0)), MakerLogo);
            Painter.end();
            MakerLogo = Framed;
        }
        if (Scale < 1)
            ClientLogo = Scaled(ClientLogo, Scale);
    }
    if (Scale < 1)
        MakerLogo = Scaled(MakerLogo, Scale);
}

QString TReportTexts::SoundBandText(double Level)
{
    // Below 20 the level is shown as a bound, not as a number.
    if (Level < 20)
        return QStringLiteral("< 20");
    return TConversions::Number2String(1, std::nearbyint(Level));
}

QString TReportTexts::DraughtClass(double DraughtRate)
{
    // The limits are exclusive: exactly 10 gives B, exactly 20 gives C, and 30 or more gives a
    // question mark.
    if (DraughtRate < 10)
        return QStringLiteral("A");
    if (DraughtRate < 20)
        return QStringLiteral("B");
    if (DraughtRate < 30)
        return QStringLiteral("C");
    return QStringLiteral("?");
}

QString TReportTexts::DateText(const QDate& Date)
{
    return TConversions::Date2String(Date);
}
