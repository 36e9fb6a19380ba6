// The second boss kind's backward glide with a caught fighter (state 367):
// the held fighter is taken in, the boss glides to a fixed point playing a
// random sound at each cue of its script, then flies on or turns back.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackairplane1 {
namespace {

namespace at {
// Both ways out of this glide are called by address: ftSr_Init_801594D4 enters state 368 and
// ftSr_Init_80159670 enters state 369.
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 ftSr_Init_801592D4 = 0x801592D4;
constexpr u32 ftSr_BackAirplane1_Anim = 0x80159388;
constexpr u32 ftSr_BackAirplane1_IASA = 0x8015940C;
constexpr u32 ftSr_BackAirplane1_Phys = 0x80159450;
constexpr u32 ftSr_BackAirplane1_Coll = 0x801594B0;
constexpr u32 ftSr_Init_801594D4 = 0x801594D4;
constexpr u32 ftSr_Init_80159670 = 0x80159670;
constexpr u32 ftSr_GrabUnk1_8015B670 = 0x8015B670;
constexpr u32 ftBossLib_8015C5F8 = 0x8015C5F8;
}  // namespace at

constexpr u32 kBackAirplane1State = 367;
constexpr u32 kBackAirplane2State = 368;
// 511 is 0x1FF, the nine lowest bits set.
constexpr u32 kHeldCollisionMask = 511;

void ftSr_Init_801592D4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // The object arrives in r3, the first argument register, and is copied at once because later
  // guest calls reuse that register.
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  // Cleared before the state is entered, so a stale cue cannot sound and a value written during
  // entry is kept.
  set_word(cpu, fp + fighter::script_var1, 0);
  boss_states::enter_and_prime(cpu, gobj, kBackAirplane1State);
  set_flag(cpu, fp, fighter::state_flag_o, true);
  call_from<kBody, at::ftCommon_8007E2F4>(cpu, {fp, kHeldCollisionMask});
  call_from<kBody, at::ftCommon_8007E2FC>(cpu, {gobj});
  // Entered without a fighter held, there is nobody to take in.
  if (const u32 held = word(cpu, fp + fighter::grab_holder); held != 0)
    call_from<kBody, at::ftSr_GrabUnk1_8015B670>(cpu, {held});
  // The x and y of the target come from two consecutive floats in the attributes, while z is fixed
  // at 0. They are set on entry, ahead of the state's approach and stop callbacks.
  store_f32(cpu, fp + boss_fighter::target_point, f32_at(cpu, attributes + skarrum_attributes::catch_target));
  store_f32(cpu, fp + boss_fighter::target_point + 4, f32_at(cpu, attributes + skarrum_attributes::catch_target + 4));
  store_f32(cpu, fp + boss_fighter::target_point + 8, 0.0);
}

void ftSr_BackAirplane1_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // Zeroing the word after the call gives one sound per cue. The test comes before the animation
  // check, so a cue on the last frame is still played.
  if (word(cpu, fp + fighter::script_var1) != 0) {
    call_from<kBody, at::ftBossLib_8015C5F8>(cpu, {gobj});
    set_word(cpu, fp + fighter::script_var1, 0);
  }
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  // A value of 368 leads to the fling; other values, 0 included, lead to state 369.
  if (i32(word(cpu, fp + boss_fighter::next_action)) == i32(kBackAirplane2State))
    call_from<kBody, at::ftSr_Init_801594D4>(cpu, {gobj});
  else
    call_from<kBody, at::ftSr_Init_80159670>(cpu, {gobj});
}

// The animation callback alone decides when the state ends; movement and stopping are left to
// shared boss routines.
constexpr game::Port kPorts[] = {
    {at::ftSr_Init_801592D4, ftSr_Init_801592D4, rt::return_kind::none},
    {at::ftSr_BackAirplane1_Anim, ftSr_BackAirplane1_Anim, rt::return_kind::none},
    {at::ftSr_BackAirplane1_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftSr_BackAirplane1_Phys, boss_states::skarrum_approach_physics, rt::return_kind::none},
    {at::ftSr_BackAirplane1_Coll, boss_states::stop_at_target, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftSkarrum_ftskarrumbackairplane1
