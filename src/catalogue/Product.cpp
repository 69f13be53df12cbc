/*
 * Implements a product's catalogue-side behaviour: following its two references, turning codes and
 * item IDs into text, decoding its picture once, placing it in a market segment, and deriving its
 * sale state from a date. The technical data is looked up through the catalogue and cached until
 * the catalogue's generation changes. CalcData turns a missing link into message 72, and
 * CalcDataTableName supplies the table name for that and other messages.
 */
#include "catalogue/Product.h"

#include "catalogue/IndirectData.h"
#include "catalogue/Photo100.h"
#include "catalogue/VentoramaDB.h"
#include "foundation/BaseMsg.h"
#include "objectstore/MetaData.h"
#include "objectstore/MetaDBException.h"

std::unique_ptr<Cls_Photo100> Cls_Product::GetPhoto100() const
{
    return GetRelated<Cls_Photo100>(Fld_Photo100);
}

void Cls_Product::SetPhoto100(const Cls_Photo100* ThePhoto100)
{
    SetRelatedObject(Fld_Photo100, ThePhoto100);
}

std::unique_ptr<Cls_IndirectData> Cls_Product::GetIndirectData() const
{
    return GetRelated<Cls_IndirectData>(Fld_IndirectData);
}

void Cls_Product::SetIndirectData(const Cls_IndirectData* TheIndirectData)
{
    SetRelatedObject(Fld_IndirectData, TheIndirectData);
}

QString Cls_Product::Category2String(int Category)
{
    // Message numbers of categories 1 to 13; 13 and unknown codes are displacement units.
    static constexpr int categoryMessages[] = {51, 42, 48, 44, 43, 41, 49, 47, 39, 50, 45, 46};
    // known is 12, so codes 1 to 12 index the table at Category - 1 (code 3 gives message 48); 0,
    // 13 and any other code fall to message 40.
    constexpr int known = static_cast<int>(std::size(categoryMessages));
    return TBaseMsg::GetUnicodeString(
        Category >= 1 && Category <= known ? categoryMessages[Category - 1] : 40);
}

QString Cls_Product::GetSubCatDescription() const
{
    return TVentoramaDB::GetDBText(GetSubCatItemID());
}

QString Cls_Product::GetRangeDescription() const
{
    return TVentoramaDB::GetDBText(GetRangeItemID());
}

const QImage* Cls_Product::GetSmallPhoto() const
{
    // Only a successfully decoded picture is kept; a missing or undecodable picture is not
    // remembered, so each later call looks it up and tries again.
    if (v_SmallPict)
        return &*v_SmallPict;
    const Cls_Photo100* photo = TVentoramaDB::GetPhoto100(*this);
    if (!photo)
        return nullptr;
    const std::optional<QByteArray> bytes = photo->GetPicture100x100();
    QImage picture;
    if (!bytes || bytes->isEmpty() || !picture.loadFromData(*bytes))
        return nullptr;
    // v_SmallPict is assigned at most once, so the returned pointer stays valid for the product's
    // lifetime.
    v_SmallPict = std::move(picture);
    return &*v_SmallPict;
}

int Cls_Product::GetSegment() const
{
    // Tertiary is checked before industry, so a product flagged for both counts as segment 1.
    if (GetTertiary() == 1)
        return 1;
    if (GetIndustry() == 1)
        return 2;
    return 3;
}

void Cls_Product::SetProductState(const QString& ToDayDB)
{
    // Ordinal comparisons: an empty valid-until sorts first, so such a product is withdrawn,
    // and "2024-03-07T00:00:00" sorts after "2024-03-07", so it is still on sale that day.
    int suffixMessage = 0;
    if (ToDayDB > GetValidUntil()) {
        v_ProductState = TProductState::Abolished;
        suffixMessage = 460;
    } else if (ToDayDB < GetValidFrom()) {
        v_ProductState = TProductState::InTest;
        suffixMessage = 461;
    } else {
        v_ProductState = TProductState::Active;
        return;
    }
    // The suffix is written into the stored names, so they keep it, and a second call for the same
    // product appends another one.
    const QString suffix = QLatin1Char('_') + TBaseMsg::GetUnicodeString(suffixMessage);
    SetRange(GetRange() + suffix);
    SetSubCategory(GetSubCategory() + suffix);
}

const Cls_IndirectData* Cls_Product::GetCalcData() const
{
    const int generation = TVentoramaDB::GetGeneration();
    // The initial -1 forces the first lookup; a nullptr result is cached as well, until the
    // catalogue's generation changes.
    if (v_IndirectDataGeneration != generation) {
        v_IndirectData = TVentoramaDB::GetIndirectData(*this);
        v_IndirectDataGeneration = generation;
    }
    return v_IndirectData;
}

const Cls_IndirectData& Cls_Product::CalcData() const
{
    const Cls_IndirectData* data = GetCalcData();
    // The message carries this product's table name and the technical data table's name.
    if (!data)
        TMetaDBException::MetaRaise(72, GetMetaTable().GetName(), CalcDataTableName());
    return *data;
}

QString Cls_Product::CalcDataTableName() const
{
    // Yields an empty name when the metadata has no table for Cls_IndirectData's TID.
    const TMetaTable* dataTable = GetMetaTable().GetMetaData().GetTable(Cls_IndirectData::TID);
    return dataTable ? dataTable->GetName() : QString();
}
