#pragma once

#include "objectstore/RecordClass.h"

// A catalogue text in one language.
class Cls_Translation : public TRecordClass<Cls_Translation, 14>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TIntegerField Fld_ItemID{1, "Fld_ItemID"};
    static constexpr TStringField Fld_LangID{2, "Fld_LangID"};
    static constexpr TStringField Fld_Text{3, "Fld_Text"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_ItemID, Fld_LangID, Fld_Text);

    int GetItemID() const { return Get(Fld_ItemID); }
    void SetItemID(int TheVal) { Set(Fld_ItemID, TheVal); }
    QString GetLangID() const { return Get(Fld_LangID); }
    void SetLangID(const QString& TheVal) { Set(Fld_LangID, TheVal); }
    QString GetText() const { return Get(Fld_Text); }
    void SetText(const QString& TheVal) { Set(Fld_Text, TheVal); }
};
