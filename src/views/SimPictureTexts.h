#pragma once

#include "room/SimSetting.h"

#include <QString>

#include <vector>

// The texts that say what a simulation picture shows, in the user's language and units.
namespace SimPictureTexts {

// One coloured contour level of a legend.
struct TLevel
{
    TAlphaColor Color = 0;
    QString Text;
};

// "Front view" for plane 3, "Left view" for plane 1, empty for any other view.
QString PlaneName(int View);
// The profile, the season and the planes, e.g. "Velocity profile · Summer · Front view".
QString Title(bool ForSpeed, bool ForSummer, const std::vector<int>& Views);
// "Velocities:" or "Temperature differences (ΔT):".
QString LevelsCaption(bool ForSpeed);
// A velocity in the user's unit, a speed below the lowest shown as "<" and that speed; a
// temperature difference in its unit.
QString LevelText(bool ForSpeed, double Level);
// The levels above 0, each in the colour of its contour.
std::vector<TLevel> Levels(bool ForSpeed, const TSimVals& Values, const TSimColors& Colors);

} // namespace SimPictureTexts
