#include "model/Image.h"

#include "model/ImageControl.h"
#include "model/PictureCodec.h"

QImage Cls_Image::GetBitmap() const
{
    const std::optional<QByteArray> data = GetImageData();
    return data ? TPictureCodec::Decode(*data) : QImage();
}

void Cls_Image::LoadImage(TImageControl& TheImage) const
{
    TheImage.Bitmap = GetBitmap();
}

void Cls_Image::SaveImage(const TImageControl& TheImage)
{
    SetImageData(TPictureCodec::EncodePng(TheImage.Bitmap));
}
