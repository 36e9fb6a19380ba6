// The trophy gallery mode's Decide: back to the main menu.
#include "game/port.h"
#include "game/shared/menu_return.h"

namespace korv::game::tu::u_vantor_gm_gmtoygallery {
namespace {

constexpr u32 kOnExit = 0x801BEC80;  // `onExit`

constexpr Port kPorts[] = {
    {kOnExit, return_to_main_menu, rt::return_kind::none},
};

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gm_gmtoygallery
