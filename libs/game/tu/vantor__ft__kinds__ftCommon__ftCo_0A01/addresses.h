#pragma once
// The guest addresses of the CPU player unit: its own functions, the
// functions it calls, its globals, tables and texts, by guest symbol name, in
// ascending address.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at {

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_0A01::at
