#pragma once
// The ports of the CPU player unit, defined by topic in this folder and
// registered by the unit, in ascending guest address.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01 {

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01
