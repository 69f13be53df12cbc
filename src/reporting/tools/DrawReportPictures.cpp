// Draws the report's own pictures (front logo, front-page picture, print logo) into a folder:
//   report-pictures data/report

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>

#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

namespace {

// The colours the pictures share: Deep for the fan disc, Sky for hubs and air, Warm for the floor
// tint.
const QColor Deep(0, 84, 140);
const QColor Sky(0, 150, 214);
const QColor Warm(230, 120, 40);

// A fan of Blades curved blades about Center.
void DrawFan(QPainter& Painter, QPointF Center, double Radius, int Blades)
{
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(Deep);
    Painter.drawEllipse(Center, Radius, Radius);
    Painter.setBrush(Qt::white);
    for (int Blade = 0; Blade < Blades; ++Blade) {
        // Blades are spread evenly round the circle; with 5 blades they are 2π/5, about 1.257 rad,
        // apart.
        const double Angle = 2 * std::numbers::pi * Blade / Blades;
        const auto At = [&](double R, double A) {
            return Center + QPointF(R * std::cos(A), R * std::sin(A));
        };
        // Each blade starts at 0.18 of the radius, bows out to a tip at 0.82 and comes back to
        // 0.18 at 0.6 rad further on.
        QPainterPath Path(At(Radius * 0.18, Angle));
        Path.quadTo(At(Radius * 0.7, Angle - 0.5), At(Radius * 0.82, Angle + 0.35));
        Path.quadTo(At(Radius * 0.5, Angle + 0.45), At(Radius * 0.18, Angle + 0.6));
        Path.closeSubpath();
        Painter.drawPath(Path);
    }
    // The Sky hub, 0.16 of the radius, is painted over the centre last.
    Painter.setBrush(Sky);
    Painter.drawEllipse(Center, Radius * 0.16, Radius * 0.16);
}

// Three air streams leaving the fan, as the program's jets do.
void DrawStreams(QPainter& Painter, QRectF Area, int Count)
{
    for (int Stream = 0; Stream < Count; ++Stream) {
        // Streams are spaced evenly inside Area: 3 streams sit at a quarter, a half and three
        // quarters of its height.
        const double Y = Area.top() + Area.height() * (Stream + 1) / (Count + 1);
        QLinearGradient Fade(Area.left(), 0, Area.right(), 0);
        Fade.setColorAt(0, Sky);
        // Each stream fades from opaque Sky on the left to alpha 40 on the right.
        Fade.setColorAt(1, QColor(Sky.red(), Sky.green(), Sky.blue(), 40));
        // The pen width is Area's height over three times Count; in the front logo 72 / 9 = 8.
        Painter.setPen(
            QPen(QBrush(Fade), Area.height() / (Count * 3.0), Qt::SolidLine, Qt::RoundCap));
        QPainterPath Path(QPointF(Area.left(), Y));
        // The control points lie an eighth of the height above, then below, the stream's line, so
        // it bends up and then down before ending level with its start.
        Path.cubicTo(Area.left() + Area.width() / 3, Y - Area.height() / 8,
                     Area.left() + Area.width() * 2 / 3, Y + Area.height() / 8, Area.right(), Y);
        Painter.drawPath(Path);
    }
}

void FrontLogo(QPainter& Painter, QSize Size)
{
    // The fan fills a square as tall as the image at the left and the streams take the rest: 300
    // by 90 gives a fan centred at (45, 45) with radius 40.5 and streams in x 90 to 300, y 9 to
    // 81.
    DrawFan(Painter, QPointF(Size.height() / 2.0, Size.height() / 2.0), Size.height() * 0.45, 5);
    DrawStreams(Painter,
                QRectF(Size.height(), Size.height() * 0.1, Size.width() - Size.height(),
                       Size.height() * 0.8),
                3);
}

// A room in perspective with a ceiling diffuser and its jets, warm air below.
void FrontPicture(QPainter& Painter, QSize Size)
{
    const double W = Size.width();
    const double H = Size.height();
    QLinearGradient Wall(0, 0, 0, H);
    Wall.setColorAt(0, QColor(236, 244, 250));
    Wall.setColorAt(1, QColor(250, 236, 224));
    Painter.fillRect(QRectF(0, 0, W, H), Wall);
    Painter.setPen(QPen(QColor(120, 130, 140), 2));
    // The back wall rectangle and four lines from the image corners to its corners give the
    // perspective.
    const QRectF Back(W * 0.25, H * 0.2, W * 0.5, H * 0.55);
    Painter.setBrush(Qt::NoBrush);
    Painter.drawRect(Back);
    Painter.drawLine(QPointF(0, 0), Back.topLeft());
    Painter.drawLine(QPointF(W, 0), Back.topRight());
    Painter.drawLine(QPointF(0, H), Back.bottomLeft());
    Painter.drawLine(QPointF(W, H), Back.bottomRight());
    Painter.setBrush(QColor(90, 96, 104));
    Painter.setPen(Qt::NoPen);
    const QRectF Diffuser(W * 0.44, H * 0.08, W * 0.12, H * 0.04);
    Painter.drawRect(Diffuser);
    for (int Side : {-1, 1}) {
        for (int Jet = 0; Jet < 4; ++Jet) {
            // Jets mirror left and right of the diffuser; higher Jet values get a thinner pen, 6
            // down to 3, and end lower, from 0.45 to 0.75 of the height.
            QLinearGradient Fade(W / 2, H * 0.12, W / 2 + Side * W * 0.45, H * 0.7);
            Fade.setColorAt(0, Sky);
            Fade.setColorAt(1, QColor(Sky.red(), Sky.green(), Sky.blue(), 0));
            Painter.setPen(QPen(QBrush(Fade), 6 - Jet, Qt::SolidLine, Qt::RoundCap));
            QPainterPath Path(QPointF(W / 2 + Side * W * 0.05, H * 0.12));
            Path.cubicTo(W / 2 + Side * W * (0.2 + 0.04 * Jet), H * (0.12 + 0.02 * Jet),
                         W / 2 + Side * W * (0.36 + 0.02 * Jet), H * (0.2 + 0.08 * Jet),
                         W / 2 + Side * W * (0.42 + 0.01 * Jet), H * (0.45 + 0.1 * Jet));
            Painter.drawPath(Path);
        }
    }
    QLinearGradient Floor(0, H * 0.8, 0, H);
    Floor.setColorAt(0, QColor(Warm.red(), Warm.green(), Warm.blue(), 0));
    Floor.setColorAt(1, QColor(Warm.red(), Warm.green(), Warm.blue(), 90));
    // The bottom fifth is tinted Warm, from transparent at 0.8 of the height to alpha 90 at the
    // bottom.
    Painter.fillRect(QRectF(0, H * 0.8, W, H * 0.2), Floor);
}

void PrintLogo(QPainter& Painter, QSize Size)
{
    // The front logo's layout with two streams and wider margins: 120 by 40 gives radius 18 and
    // streams in y 6 to 34.
    DrawFan(Painter, QPointF(Size.height() / 2.0, Size.height() / 2.0), Size.height() * 0.45, 5);
    DrawStreams(Painter,
                QRectF(Size.height(), Size.height() * 0.15, Size.width() - Size.height(),
                       Size.height() * 0.7),
                2);
}

struct TPicture
{
    QString Name;
    QSize Size;
    std::function<void(QPainter&, QSize)> Draw;
};

} // namespace

int main(int argc, char* argv[])
{
    QTextStream err(stderr);
    // Exit code 2 means wrong usage, 1 a missing folder or a file that cannot be written.
    if (argc != 2) {
        err << "usage: report-pictures FOLDER\n";
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        err << "report-pictures: no folder \"" << folder.path() << "\"\n";
        return 1;
    }
    const std::vector<TPicture> pictures{
        {QStringLiteral("front-logo.png"), {300, 90}, FrontLogo},
        {QStringLiteral("front-picture.png"), {600, 300}, FrontPicture},
        {QStringLiteral("print-logo.png"), {120, 40}, PrintLogo},
    };
    for (const TPicture& picture : pictures) {
        QImage image(picture.Size, QImage::Format_ARGB32);
        // The image is filled white first, since a new QImage's pixels are not initialised.
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.Draw(painter, picture.Size);
        painter.end();
        // Writing stops at the first failure; files already written stay in the folder.
        if (!image.save(folder.filePath(picture.Name), "PNG")) {
            err << "report-pictures: cannot write " << folder.filePath(picture.Name) << '\n';
            return 1;
        }
    }
    return 0;
}
