#pragma once
// The crouch's release test past its threshold, as the unit's port and the
// playback variant share it.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_SquatRv {

// ftCo_SquatRv_CheckInput's work once the threshold is loaded, for the
// fighter's GObj: the stand-up entered and r3 = 1 when the stick's Y lies
// above -threshold (a NaN does not), else r3 = 0.
void stand_up_past(rt::Cpu& cpu, u32 gobj, f64 threshold);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_SquatRv
