#pragma once

#include "foundation/ColorStore.h"

#include <QString>
#include <QStringList>

// The fixed colours of the report and its screen view.
inline constexpr TAlphaColor ReportBlack = 0xFF000000;
inline constexpr TAlphaColor ReportWhite = 0xFFFFFFFF;
inline constexpr TAlphaColor ReportGrey = 0xFF808080;
// The main object of the report and what lies under it in the project structure.
inline constexpr TAlphaColor StructureMainColor = 0xFF006FAD;
inline constexpr TAlphaColor PaperColor = ReportWhite;
inline constexpr TAlphaColor PageGapColor = 0xFFC8C8C8;

// Message MsgNr of the message table in the user's language, with its $1.. parameters.
QString ReportMsg(int MsgNr, const QStringList& Params = {});
