// The trophy collection mode's Decide: back to the main menu.
#include "game/port.h"
#include "game/shared/menu_return.h"

namespace korv::game::tu::u_vantor_gm_gmtoycollection {
namespace {

constexpr u32 kGm801BED14 = 0x801BED14;  // `gm_801BED14`

constexpr Port kPorts[] = {
    {kGm801BED14, return_to_main_menu, rt::return_kind::none},
};

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtoycollection
