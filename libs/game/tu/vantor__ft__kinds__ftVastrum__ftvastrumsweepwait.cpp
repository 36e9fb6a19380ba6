// The first boss kind's pause after its sweep (state 348) and the entry of
// its slap (state 349).
#include "game/port.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumsweepwait {
namespace {

namespace at {
// Holds the boss in a pause with shared callbacks until the animation callback ends the action,
// and supplies the separate entry that starts the slap.
constexpr u32 ftVt_SweepWait_Anim = 0x80151B14;
constexpr u32 ftVt_SweepWait_Phys = 0x80151B50;
constexpr u32 ftVt_SweepWait_IASA = 0x80151B70;
constexpr u32 ftVt_SweepWait_Coll = 0x80151BB4;
constexpr u32 ftVt_MS_348_80151BB8 = 0x80151BB8;
}  // namespace at

// Entry of state 349. It writes no position or velocity itself, unlike the entry of state 353 in
// the slap's code.
void ftVt_MS_348_80151BB8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, 349);
}

// Physics comes before input here, the reverse of the sibling tables, because its address
// 0x80151B50 is below 0x80151B70. Copying the usual row order would fail the check below.
constexpr game::Port kPorts[] = {
    {at::ftVt_SweepWait_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_SweepWait_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_SweepWait_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_SweepWait_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_348_80151BB8, ftVt_MS_348_80151BB8, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumsweepwait
