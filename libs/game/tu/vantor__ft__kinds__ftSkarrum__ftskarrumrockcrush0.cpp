// The second boss kind's rock crush: the pursuit of a point beside the
// nearest opponent (355) for a drawn number of animation ends, then the
// strike (356) with its sound.
#include "game/port.h"
#include "game/shared/boss_pursuit_attack.h"
#include "game/shared/boss_state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumrockcrush0 {
namespace {

namespace at {
// Supplies the rock crush by filling in a shared pursuit attack instead of coding its own. The
// entry, the pursuit animation and the physics handlers are all built from kRockCrush, so a change
// there reaches the three of them together. The strike's animation ends through the action end
// that the boss's other moves use.
constexpr u32 ftSr_Init_80157DF8 = 0x80157DF8;
constexpr u32 ftSr_RockCrushUp_Anim = 0x80157EA0;
constexpr u32 ftSr_RockCrushWait_Anim = 0x80157F48;
constexpr u32 ftSr_RockCrushUp_IASA = 0x80157F84;
constexpr u32 ftSr_RockCrushUp_Phys = 0x80157FC8;
constexpr u32 ftSr_RockCrushUp_Coll = 0x80158140;
}  // namespace at

namespace sa = skarrum_attributes;

// Values are matched to fields by position, so the order must follow boss_pursuit::Params: pursuit
// state first, strike state second, the countdown's high bound before its low one. It is constexpr
// because it serves as a template argument.
constexpr boss_pursuit::Params kRockCrush{355,
                                          356,
                                          sa::rock_crush_countdown_high,
                                          sa::rock_crush_countdown_low,
                                          sa::rock_crush_offset,
                                          sa::snap_radius,
                                          sa::approach_factor};

constexpr game::Port kPorts[] = {
    {at::ftSr_Init_80157DF8, boss_pursuit::pursuit_entry<kRockCrush>, rt::return_kind::none},
    {at::ftSr_RockCrushUp_Anim, boss_pursuit::pursuit_animation<kRockCrush>, rt::return_kind::none},
    {at::ftSr_RockCrushWait_Anim, boss_states::skarrum_action_end, rt::return_kind::none},
    {at::ftSr_RockCrushUp_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_RockCrushUp_Phys, boss_pursuit::pursuit_physics<kRockCrush>, rt::return_kind::none},
    {at::ftSr_RockCrushUp_Coll, rt::empty_port, rt::return_kind::none},
};
// Entries go in by address, not by state; one out of place stops the build.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumrockcrush0
