// The second boss kind's part in the first boss's slam (state 377): one
// animation, cut short when the partner goes down, then back to waiting.
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_tag_states.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumsqueezing1 {
namespace {

namespace at {
// Plays the second boss's half of a joint attack. The entry joins the first boss in state 377, and
// the animation callback then watches for the end of the part. Both rest on the shared boss_tag
// helpers, with only the state and the routines to call chosen here.
constexpr u32 ftSr_Init_8015A2B0 = 0x8015A2B0;
constexpr u32 ftSr_Squeezing1_Anim = 0x8015A318;
constexpr u32 ftSr_Squeezing1_IASA = 0x8015A38C;
constexpr u32 ftSr_Squeezing1_Phys = 0x8015A3D0;
constexpr u32 ftSr_Squeezing1_Coll = 0x8015A3F0;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
}  // namespace at

constexpr u32 kSlamPartState = 377;

void ftSr_Init_8015A2B0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  boss_tag::join_first_boss(cpu, cpu.regs.gpr[3], kSlamPartState);
}

// The helper takes its call targets as template arguments, so they are fixed when this is
// compiled. The first, 0x8015BC88, is the hover code's return_home, which is how the boss gets
// back to its waiting place.
void ftSr_Squeezing1_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  boss_tag::finish_with_partner<at::ftSr_GrabUnk1_8015BC88, boss_tag::calls::ftBossLib_8015C2E0,
                                boss_tag::calls::ftBossLib_8015C358>(cpu, gobj);
}

constexpr game::Port kPorts[] = {
    {at::ftSr_Init_8015A2B0, ftSr_Init_8015A2B0, rt::return_kind::none},
    {at::ftSr_Squeezing1_Anim, ftSr_Squeezing1_Anim, rt::return_kind::none},
    {at::ftSr_Squeezing1_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_Squeezing1_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_Squeezing1_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

// Everything else here has internal linkage, so the handlers are reached through the table passed
// on here.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumsqueezing1
