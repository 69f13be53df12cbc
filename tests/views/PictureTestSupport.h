#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>

#include <cmath>
#include <memory>
#include <string>

// What a reviewer checks in a picture: colours at places and ink in areas.
namespace PictureTest {

constexpr QRgb White = 0xFFFFFFFF;

inline bool Near(QRgb Actual, QRgb Expected, int Tolerance = 24)
{
    return std::abs(qRed(Actual) - qRed(Expected)) <= Tolerance &&
           std::abs(qGreen(Actual) - qGreen(Expected)) <= Tolerance &&
           std::abs(qBlue(Actual) - qBlue(Expected)) <= Tolerance;
}

inline bool IsDark(QRgb Color)
{
    return qRed(Color) < 110 && qGreen(Color) < 110 && qBlue(Color) < 110;
}

// Pixels within Area (clipped to the image) that satisfy Test.
template <typename TTest> int CountPixels(const QImage& Image, QRect Area, TTest Test)
{
    Area = Area.intersected(Image.rect());
    int Count = 0;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y)
        for (int X = Area.left(); X <= Area.right(); ++X)
            Count += Test(Image.pixel(X, Y)) ? 1 : 0;
    return Count;
}

inline int DarkPixels(const QImage& Image, const QRect& Area)
{
    return CountPixels(Image, Area, IsDark);
}

// Ink at Point or one pixel around it: lines of one pixel fall on either side of a
// fractional position.
inline bool InkAt(const QImage& Image, QPoint Point)
{
    return DarkPixels(Image, QRect(Point - QPoint(1, 1), QSize(3, 3))) > 0;
}

inline int PixelsNear(const QImage& Image, const QRect& Area, QRgb Color, int Tolerance = 24)
{
    return CountPixels(Image, Area, [&](QRgb Pixel) { return Near(Pixel, Color, Tolerance); });
}

inline std::string Hex(QRgb Color)
{
    return QString::number(Color, 16).toStdString();
}

// A white image with a painter on it; Finish ends the painting so the pixels can be read.
struct TCanvas
{
    TCanvas(int Width, int Height) : Image(Width, Height, QImage::Format_ARGB32)
    {
        Image.fill(White);
        Painter = std::make_unique<QPainter>(&Image);
    }
    const QImage& Finish()
    {
        if (Painter->isActive())
            Painter->end();
        return Image;
    }

    QImage Image;
    std::unique_ptr<QPainter> Painter;
};

} // namespace PictureTest
