#pragma once

#include "objectstore/RecordClass.h"

// The stored content of a project: the bytes of its project file.
class Cls_Content : public TRecordClass<Cls_Content, 1>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TBinaryField Fld_Data{1, "Fld_Data"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Data);

    std::optional<QByteArray> GetData() const { return Get(Fld_Data); }
    void SetData(const std::optional<QByteArray>& TheVal) { Set(Fld_Data, TheVal); }
};
