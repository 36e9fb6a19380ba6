// The second boss kind's drill (state 354): its entry, which starts the frame
// counter at 0.0, and its callbacks; it follows the nearest opponent's x
// inside a window of frames.
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tracking_attacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumdrill {
namespace {

namespace at {
constexpr u32 fn_80157C50 = 0x80157C50;
constexpr u32 ftSr_Drill_Anim = 0x80157CB0;
constexpr u32 ftSr_Drill_IASA = 0x80157CEC;
constexpr u32 ftSr_Drill_Phys = 0x80157D30;
constexpr u32 ftSr_Drill_Coll = 0x80157DF4;
}  // namespace at

namespace sa = skarrum_attributes;

constexpr game::Port kPorts[] = {
    {at::fn_80157C50, boss_tracking::tracking_entry<354, 24, 0x00000000>, rt::return_kind::none},
    {at::ftSr_Drill_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_Drill_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Drill_Phys, boss_tracking::counting_up_physics<sa::drill_window, (sa::drill_window + 4), sa::drill_speed>,
     rt::return_kind::none},
    {at::ftSr_Drill_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumdrill
