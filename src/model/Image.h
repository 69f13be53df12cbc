#pragma once

#include "objectstore/RecordClass.h"

#include <QImage>

struct TImageControl;

// A picture (a logo or a project picture), kept as PNG, with the size of the control that
// showed it when the record was created (nothing reads that size back for drawing).
class Cls_Image : public TRecordClass<Cls_Image, 5>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TBinaryField Fld_ImageData{1, "Fld_ImageData"};
    static constexpr TIntegerField Fld_Width{2, "Fld_Width"};
    static constexpr TIntegerField Fld_Height{3, "Fld_Height"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_ImageData, Fld_Width, Fld_Height);

    std::optional<QByteArray> GetImageData() const { return Get(Fld_ImageData); }
    void SetImageData(const std::optional<QByteArray>& TheVal) { Set(Fld_ImageData, TheVal); }
    int GetWidth() const { return Get(Fld_Width); }
    void SetWidth(int TheVal) { Set(Fld_Width, TheVal); }
    int GetHeight() const { return Get(Fld_Height); }
    void SetHeight(int TheVal) { Set(Fld_Height, TheVal); }

    // The picture; a null image without data or when the data is no readable picture.
    QImage GetBitmap() const;
    // Shows the picture in the control, or no picture.
    void LoadImage(TImageControl& TheImage) const;
    // Stores the control's picture as PNG.
    void SaveImage(const TImageControl& TheImage);
};
