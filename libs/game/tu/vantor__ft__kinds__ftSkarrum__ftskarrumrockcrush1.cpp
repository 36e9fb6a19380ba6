// The second boss kind's crush down (state 357): its entry, which starts the
// frame counter at 107.0, and its callbacks; it follows the nearest
// opponent's x until the counter passes below 0.0.
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tracking_attacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumrockcrush1 {
namespace {

namespace at {
constexpr u32 fn_80158144 = 0x80158144;
constexpr u32 ftSr_RockCrushDown_Anim = 0x801581A4;
constexpr u32 ftSr_RockCrushDown_IASA = 0x801581E0;
constexpr u32 ftSr_RockCrushDown_Phys = 0x80158224;
constexpr u32 ftSr_RockCrushDown_Coll = 0x801582D4;
}  // namespace at

namespace sa = skarrum_attributes;

constexpr u32 kCounterStart = 0x42D60000;  // 107.0

constexpr game::Port kPorts[] = {
    {at::fn_80158144, boss_tracking::tracking_entry<357, 32, kCounterStart>, rt::return_kind::none},
    {at::ftSr_RockCrushDown_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_RockCrushDown_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_RockCrushDown_Phys, boss_tracking::counting_down_physics<sa::rock_crush_window, sa::rock_crush_speed>,
     rt::return_kind::none},
    {at::ftSr_RockCrushDown_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumrockcrush1
