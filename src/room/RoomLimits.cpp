/*
 * Resolves each design limit from the room's own stored value, then from the preferences' room
 * defaults, and stores the limits back unchanged. A negative value means unset at either level, so
 * the -1 field defaults make a room follow the preferences.
 */
#include "room/Room.h"

namespace {

// Zero counts as a set value; only negatives fall back, e.g. OwnOr(0, 3) gives 0.
double OwnOr(double Own, double Default)
{
    return Own >= 0 ? Own : Default;
}

} // namespace

TDesignLimits Cls_Room::GetDesignLimits() const
{
    const TRoomDefs defs = TPreferenceStore::GetRoomDefs();
    TDesignLimits limits;
    limits.MaxNoiseRate = GetMaxNoiseRate();
    // Sound pressure has a third level: when the preference is negative too, the noise rating
    // limit converted to dB(A) is used.
    limits.MaxSoundPressure =
        OwnOr(Get(Fld_MaxSoundPressure),
              OwnOr(defs.MaxSoundPressure, TAcoustic::NRToDBA(limits.MaxNoiseRate)));
    limits.MaxSupplyFaceVelocity =
        OwnOr(Get(Fld_MaxSupplyFaceVelocity), defs.MaxSupplyFaceVelocity);
    limits.MaxExhaustFaceVelocity =
        OwnOr(Get(Fld_MaxExhaustFaceVelocity), defs.MaxExhaustFaceVelocity);
    limits.MaxPressureDrop = OwnOr(Get(Fld_MaxPressureDrop), defs.MaxPressureDrop);
    limits.MaxDraughtRate = OwnOr(Get(Fld_MaxDraughtRate), defs.MaxDraughtRate);
    limits.MinADPI = OwnOr(Get(Fld_MinADPI), defs.MinADPI);
    return limits;
}

void Cls_Room::SetDesignLimits(const TDesignLimits& Limits)
{
    SetMaxNoiseRate(Limits.MaxNoiseRate);
    Set(Fld_MaxSoundPressure, Limits.MaxSoundPressure);
    Set(Fld_MaxSupplyFaceVelocity, Limits.MaxSupplyFaceVelocity);
    Set(Fld_MaxExhaustFaceVelocity, Limits.MaxExhaustFaceVelocity);
    Set(Fld_MaxPressureDrop, Limits.MaxPressureDrop);
    Set(Fld_MaxDraughtRate, Limits.MaxDraughtRate);
    Set(Fld_MinADPI, Limits.MinADPI);
}
