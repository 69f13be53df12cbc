/*
 * A record class with one optional binary field holding a product's 100 by 100 picture bytes, read
 * and written through the record base's Get and Set.
 */
#pragma once

#include "objectstore/RecordClass.h"

// The picture of a product, 100 by 100 pixels.
class Cls_Photo100 : public TRecordClass<Cls_Photo100, 17>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TBinaryField Fld_Picture100x100{1, "Fld_Picture100x100"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Picture100x100);

    std::optional<QByteArray> GetPicture100x100() const { return Get(Fld_Picture100x100); }
    void SetPicture100x100(const std::optional<QByteArray>& TheVal)
    {
        Set(Fld_Picture100x100, TheVal);
    }
};
