#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

// The pixel streams of the PDF's picture objects.
class TPdfImageEncoding
{
public:
    // Rows from the top, three bytes per pixel. Pixels that are not opaque are blended with
    // white, so that transparent parts of a picture show the paper.
    static QByteArray RgbData(const QImage& Bitmap);
    // RgbData as PNG rows, each led by the byte of the filter that suits it best, compressed
    // with Flate; undone by DecodeParms. The report's drawings have large flat areas, which the
    // filters turn into runs of zeros that a moderate zlib level packs well and fast.
    static QByteArray PredictedFlate(const QImage& Bitmap);
    // The /DecodeParms entry that undoes PredictedFlate of a picture Width pixels wide.
    static QByteArray DecodeParms(int Width);
    // The stream data of each bitmap, PredictedFlate when Compressed, else ASCII85 of its
    // RgbData; encoded on all cores, returned in the order of Bitmaps. Throws on failure.
    static std::vector<QByteArray> EncodeAll(const std::vector<const QImage*>& Bitmaps,
                                             bool Compressed);
};
