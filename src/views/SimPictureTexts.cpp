/*
 * Builds the texts of a simulation picture's title and legend: each caption in the user's
 * language, each number in the user's unit. Title joins the profile, the season and the plane
 * names it knows. Levels turns each positive contour value into a text paired with its colour.
 */
#include "views/SimPictureTexts.h"

#include "foundation/BaseMsg.h"
#include "foundation/PreferenceStore.h"
#include "foundation/Translation.h"
#include "foundation/Units.h"
#include "room/RoomTypes.h"

namespace {

// Message numbers of the two legend captions.
constexpr int MsgVelocities = 625;
constexpr int MsgDeltaTs = 527;
// Speeds below this are shown as "<" and it.
constexpr double LowestShownSpeed = 0.05;

QString Caption(const char* English)
{
    // Looks the English caption up as a term in the language index taken from the preferences.
    return TTranslation::TermFor(QString::fromUtf8(English), 1,
                                 TPreferenceStore::GetLanguageIndex());
}

} // namespace

namespace SimPictureTexts {

QString PlaneName(int View)
{
    if (View == TRoomView::FrontWall)
        return Caption("Front view");
    if (View == TRoomView::LeftWall)
        return Caption("Left view");
    // Other views have no name, so Title leaves them out.
    return {};
}

QString Title(bool ForSpeed, bool ForSummer, const std::vector<int>& Views)
{
    QStringList Planes;
    for (const int View : Views)
        if (const QString Name = PlaneName(View); !Name.isEmpty())
            Planes << Name;
    // e.g. a winter temperature picture with no named plane has only two parts, "Temperature
    // profile · Winter", with no trailing separator.
    QStringList Parts{Caption(ForSpeed ? "Velocity profile" : "Temperature profile"),
                      Caption(ForSummer ? "Summer" : "Winter")};
    if (!Planes.isEmpty())
        Parts << Planes.join(QStringLiteral(" + "));
    return Parts.join(QStringLiteral(" · "));
}

QString LevelsCaption(bool ForSpeed)
{
    return TBaseMsg::GetUnicodeString(ForSpeed ? MsgVelocities : MsgDeltaTs) + QStringLiteral(":");
}

QString LevelText(bool ForSpeed, double Level)
{
    if (!ForSpeed)
        return TDeltaTemp::Unit().DimValueAsUnitString(Level);
    // e.g. 0.02 shows as "<" followed by 0.05 in the user's unit; 0.05 itself shows plainly.
    if (Level < LowestShownSpeed)
        return QStringLiteral("<") + TVelocity::Unit().DimValueAsUnitString(LowestShownSpeed);
    return TVelocity::Unit().DimValueAsUnitString(Level);
}

std::vector<TLevel> Levels(bool ForSpeed, const TSimVals& Values, const TSimColors& Colors)
{
    std::vector<TLevel> Result;
    // Values and Colors are matched by index, so Colors must be at least as long as Values; a
    // value of 0 or below leaves its colour out of the legend.
    for (size_t Index = 0; Index < Values.size(); ++Index)
        if (Values[Index] > 0)
            Result.push_back({Colors[Index], LevelText(ForSpeed, Values[Index])});
    return Result;
}

} // namespace SimPictureTexts
