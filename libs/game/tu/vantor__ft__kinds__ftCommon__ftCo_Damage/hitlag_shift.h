#pragma once
// The stick shift during hitlag, as the unit's port and the playback variant
// share it: the tests before the stick-Y frame counter is compared with the
// frame limit, and the shift.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage {

// Where the tests of the fighter record `fp` leave the shift: not on this
// frame (the hold flag clear, or the stick short of the radius), due (a
// fresh stick-X input), or hanging on the stick-Y frame counter.
enum class HitlagShift { none, due, y_counter };
HitlagShift hitlag_shift_before_y(rt::Cpu& cpu, u32 fp);

// The shift by the stick times the multiplier, both stick counters marked
// used, and the shift reported to the player slot.
void hitlag_stick_shift(rt::Cpu& cpu, u32 fp);

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Damage
