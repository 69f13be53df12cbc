#pragma once

#include <QByteArray>
#include <QImage>

// The pixel streams of the PDF's picture objects.
class TPdfImageEncoding
{
public:
    // Rows from the top, three bytes per pixel. Pixels that are not opaque are blended with
    // white, so that transparent parts of a picture show the paper.
    static QByteArray RgbData(const QImage& Bitmap);
    // A picture's Flate stream: its RgbData as they are for drawings with large flat areas,
    // else as PNG rows of the Paeth filter (Predicted).
    struct TStream
    {
        QByteArray Data;
        bool Predicted = false;
    };
    static TStream Flate(const QImage& Bitmap);
    // The /DecodeParms entry that undoes the filters of a Predicted stream of a picture Width
    // pixels wide.
    static QByteArray DecodeParms(int Width);
};
