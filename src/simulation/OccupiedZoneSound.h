#pragma once

#include "room/RoomTypes.h"

class Cls_Room;
class Cls_SimSetting;

// The quietest and loudest places of the occupied zone for a setting's unit airflow: a
// standing listener at head height and a sitting one at chest height, at the comfort zone's
// corners, edge midpoints and centre, under every device and midway between pairs of
// devices (or the nearest place of the zone to them); with where each was heard and the
// room's reverberation time. Recalculates the devices' room positions.
TSoundData CalcSoundSpectrum(Cls_Room& Room, const Cls_SimSetting& Setting);
