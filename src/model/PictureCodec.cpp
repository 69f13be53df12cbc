#include "model/PictureCodec.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

QImage TPictureCodec::Read(QImageReader& Reader)
{
    Reader.setDecideFormatFromContent(true);
    const QByteArray format = Reader.format();
    if (format != "png" && format != "jpeg")
        return {};
    const QSize declared = Reader.size();
    if (!declared.isValid() ||
        static_cast<qint64>(declared.width()) * declared.height() > MaxPixels)
        return {};
    Reader.setAutoTransform(true);
    QImage picture;
    if (!Reader.read(&picture))
        return {};
    return picture;
}

QImage TPictureCodec::Decode(const QByteArray& Data)
{
    if (Data.isEmpty())
        return {};
    QBuffer buffer;
    buffer.setData(Data);
    if (!buffer.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&buffer);
    return Read(reader);
}

QImage TPictureCodec::ReadFile(const QString& FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QImageReader reader(&file);
    return Read(reader);
}

QByteArray TPictureCodec::EncodePng(const QImage& Picture)
{
    QByteArray bytes;
    if (Picture.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!Picture.save(&buffer, "PNG"))
        return {};
    return bytes;
}
