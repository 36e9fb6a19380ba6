#pragma once
// The ports of the CPU attack unit, defined by topic in this folder and
// registered by the unit, in ascending guest address.
#include "game/port.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack {

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack
