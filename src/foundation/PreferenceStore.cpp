#include "foundation/PreferenceStore.h"

#include "foundation/BaseMsg.h"
#include "foundation/Conversions.h"
#include "foundation/Translation.h"

#include <utility>

namespace {

struct TPreferences
{
    QString Language = TPreferenceStore::DefaultLanguage();
    int LanguageIndex = TTranslation::NameToIndex(Language);
    TRoomDefs RoomDefs;
    TNameDefs NameDefs;
    TFilterDefs FilterDefs;
    TSimVals Speeds = TPreferenceStore::DefaultSpeeds;
    TSimVals DeltaTs = TPreferenceStore::DefaultDeltaTs;
    THumanPoints HumanPoints = TPreferenceStore::DefaultHumanPoints;
};

TPreferences& Store()
{
    static TPreferences store;
    return store;
}

QString OrMessage(const QString& text, int msgNr)
{
    return text.isEmpty() ? TBaseMsg::GetUnicodeString(msgNr) : text;
}

// For each position, every later greater value is swapped into it: descending, and equal
// values keep their order.
void SortDescending(TSimVals& values)
{
    for (size_t i = 0; i + 1 < values.size(); ++i)
        for (size_t j = i + 1; j < values.size(); ++j)
            if (values[j] > values[i])
                std::swap(values[i], values[j]);
}

} // namespace

QString TPreferenceStore::DefaultLanguage()
{
    const QString code = TTranslation::CurrentLanguage();
    return TTranslation::LanguageCodes().contains(code) ? code.toLower() : QStringLiteral("en");
}

void TPreferenceStore::Reset()
{
    Store() = TPreferences();
    TConversions::SetLanguage(Store().Language);
}

void TPreferenceStore::SetLanguage(const QString& Code)
{
    Store().Language = Code;
    Store().LanguageIndex = TTranslation::NameToIndex(Code);
    // Numbers are written as the language writes them, on the screens and in the report.
    TConversions::SetLanguage(Code);
}

QString TPreferenceStore::GetLanguage()
{
    return Store().Language;
}

int TPreferenceStore::GetLanguageIndex()
{
    return Store().LanguageIndex;
}

TRoomDefs TPreferenceStore::GetRoomDefs()
{
    return Store().RoomDefs;
}

void TPreferenceStore::SetRoomDefs(const TRoomDefs& Defs)
{
    Store().RoomDefs = Defs;
}

TNameDefs TPreferenceStore::GetNameDefs()
{
    const TNameDefs& defs = Store().NameDefs;
    return {OrMessage(defs.DefBuilding, 453), OrMessage(defs.DefStorey, 455),
            OrMessage(defs.DefRoom, 454)};
}

void TPreferenceStore::SetNameDefs(const TNameDefs& Defs)
{
    Store().NameDefs = Defs;
}

TFilterDefs TPreferenceStore::GetFilterDefs()
{
    return Store().FilterDefs;
}

void TPreferenceStore::SetFilterDefs(const TFilterDefs& Defs)
{
    Store().FilterDefs = Defs;
}

TSimVals TPreferenceStore::GetSpeedDefs()
{
    return Store().Speeds;
}

void TPreferenceStore::SetSpeedsDefs(const TSimVals& Speeds)
{
    Store().Speeds = Speeds;
}

TSimVals TPreferenceStore::GetDeltaTDefs()
{
    return Store().DeltaTs;
}

void TPreferenceStore::SetDeltaTDefs(const TSimVals& DeltaTs)
{
    Store().DeltaTs = DeltaTs;
}

THumanPoints TPreferenceStore::GetHumanPoints()
{
    return Store().HumanPoints;
}

void TPreferenceStore::SetHumanPoints(const THumanPoints& Points)
{
    Store().HumanPoints = Points;
}

void TPreferenceStore::SortSpeeds(TSimVals& Speeds)
{
    SortDescending(Speeds);
}

void TPreferenceStore::SortDeltaTs(TSimVals& DeltaTs)
{
    SortDescending(DeltaTs);
}
