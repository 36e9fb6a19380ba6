#pragma once
// The guest addresses of the CPU attack unit: its own functions, the
// functions it calls, its globals, tables and texts, by guest symbol name, in
// ascending address.
#include "base/ints.h"

namespace korv::game::tu::u_vantor_ft_ftcpuattack::at {

}  // namespace korv::game::tu::u_vantor_ft_ftcpuattack::at
