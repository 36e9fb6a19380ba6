// The second boss kind's backward glide that lets its fighter go (state
// 369): at its script's cue the held fighter is thrown; the boss then goes
// back to waiting.
#include "game/port.h"
#include "game/shared/boss_hold_release.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackairplane3 {
namespace {

namespace at {
// ftSr_Init_80159670 is called at the end of the backward glide whenever the next action is not
// 368, which makes state 369 the default way out.
constexpr u32 ftSr_Init_80159670 = 0x80159670;
constexpr u32 ftSr_BackAirplane3_Anim = 0x801596D0;
constexpr u32 ftSr_BackAirplane3_IASA = 0x80159788;
constexpr u32 ftSr_BackAirplane3_Phys = 0x801597CC;
constexpr u32 ftSr_BackAirplane3_Coll = 0x801597EC;
constexpr u32 ftSr_GrabUnk1_8015B850 = 0x8015B850;
constexpr u32 ftSr_GrabUnk1_8015BC88 = 0x8015BC88;
}  // namespace at

constexpr u32 kBackAirplane3State = 369;
constexpr u32 kThrownState = 339;

// The object is taken from r3 before the state entry, since guest calls may overwrite that
// register.
void ftSr_Init_80159670(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  boss_states::enter_and_prime(cpu, gobj, kBackAirplane3State);
  // Written after the state entry, so the release waits for a cue raised while this state is
  // running.
  set_word(cpu, gobj_user_data(cpu, gobj) + fighter::script_var0, 0);
}

void ftSr_BackAirplane3_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Leaves the hold-flag and knockback arguments at their defaults, where state 368 names both. It
  // must stay ahead of the animation check, or a cue on the final frame would come after the boss
  // has left the state.
  boss_release::release_on_flag<at::ftSr_GrabUnk1_8015B850, kThrownState>(cpu, gobj, fp);
  if (state_callbacks::animation_ended<kBody>(cpu, gobj)) call_from<kBody, at::ftSr_GrabUnk1_8015BC88>(cpu, {gobj});
}

// Apart from the entry and the animation callback, these are shared routines and an empty
// collision port.
constexpr game::Port kPorts[] = {
    {at::ftSr_Init_80159670, ftSr_Init_80159670, rt::return_kind::none},
    {at::ftSr_BackAirplane3_Anim, ftSr_BackAirplane3_Anim, rt::return_kind::none},
    {at::ftSr_BackAirplane3_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_BackAirplane3_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftSr_BackAirplane3_Coll, rt::empty_port, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackairplane3
