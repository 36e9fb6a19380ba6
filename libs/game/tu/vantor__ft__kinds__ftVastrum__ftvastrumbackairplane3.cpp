// The first boss kind's back airplane 3 and back punch: the punch's entry
// over the nearest opponent, its timed horizontal chase and its end.
#include "game/port.h"
#include "game/records/boss_fighter.h"
#include "game/records/fighter.h"
#include "game/shared/boss_motion.h"
#include "game/shared/boss_state_callbacks.h"
#include "game/shared/boss_state_entry.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp_arith.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackairplane3 {
namespace {

namespace at {
// Drives the back punch, state 370, from its entry to its end; the airplane 3 callbacks are shared
// ones. The entry loads a countdown into state_var0, places the boss at the opponent's x and an
// attribute height, and stops it. Each physics call then takes one off that countdown and either
// chases or holds the boss still, while the animation callback waits for the end of the animation
// and passes control to ftVt_MS_389_80151018. The countdown is the one value the entry and the
// physics callback share, so the state relies on being entered through ftVt_MS_369_80153B90.
constexpr u32 ftVt_MS_389_80151018 = 0x80151018;
constexpr u32 ftVt_BackAirplane3_Anim = 0x80153AEC;
constexpr u32 ftVt_BackAirplane3_IASA = 0x80153B28;
constexpr u32 ftVt_BackAirplane3_Phys = 0x80153B6C;
constexpr u32 ftVt_BackAirplane3_Coll = 0x80153B8C;
constexpr u32 ftVt_MS_369_80153B90 = 0x80153B90;
constexpr u32 ftVt_BackPunch_Anim = 0x80153C48;
constexpr u32 ftVt_BackPunch_IASA = 0x80153C90;
constexpr u32 ftVt_BackPunch_Phys = 0x80153CD4;
constexpr u32 ftBossLib_8015BF74 = 0x8015BF74;
constexpr u32 ftBossLib_8015C208 = 0x8015C208;
}  // namespace at

namespace va = vastrum_attributes;

constexpr u32 kBackPunchState = 370;

void ftVt_MS_369_80153B90(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  boss_states::enter_and_prime(cpu, gobj, kBackPunchState);
  // The attribute is a signed integer, but the physics callback subtracts from a float, so the
  // value is converted and then rounded to single precision: 30 is stored as 30.0. Copying the raw
  // word would leave a tiny float that runs out on the first call.
  store_f32(cpu, fp + boss_fighter::state_var0,
            ppc::frsp(f64(i32(rt::read32(cpu, attributes + va::back_punch_tracking)))));
  const u32 point = frame.locals();
  call_from<kBody, at::ftBossLib_8015C208>(cpu, {gobj, point});
  // Of the point that ftBossLib_8015C208 fills in the frame's local space, just the first word, x,
  // is used. The height comes from the attributes, so the opponent's own height has no effect.
  rt::write32(cpu, fp + fighter::cur_pos, rt::read32(cpu, point));
  rt::write32(cpu, fp + fighter::cur_pos + 4, rt::read32(cpu, attributes + va::back_punch_height));
  boss_motion::stop_z_first(cpu, fp);
}

void ftVt_BackPunch_Anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!state_callbacks::animation_ended<kBody>(cpu, gobj)) return;
  // The sideways speed left by the chase is cleared before the next state is entered, so that it
  // is not carried over from here.
  store_f32(cpu, gobj_user_data(cpu, gobj) + fighter::self_vel, 0.0);
  call_from<kBody, at::ftVt_MS_389_80151018>(cpu, {gobj});
}

// The chase lasts while the countdown stays above zero; after that the boss
// is held still horizontally.
void ftVt_BackPunch_Phys(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, state_callbacks::kLeafFrame);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The subtraction comes before the test, so a countdown of N gives N - 1 chasing calls. With 3.0
  // the calls leave 2.0 and 1.0, which chase, and then 0.0, which stops; a start of 1 or less
  // never chases. The value keeps falling below zero afterwards, which holds the boss still until
  // the state ends.
  store_f32(cpu, fp + boss_fighter::state_var0, ppc::fsubs(f32_at(cpu, fp + boss_fighter::state_var0), 1.0));
  if (!fcmp_greater(cpu.regs, f32_at(cpu, fp + boss_fighter::state_var0), 0.0)) {
    store_f32(cpu, fp + fighter::self_vel, 0.0);
    return;
  }
  const u32 attributes = boss_states::boss_attributes(cpu, fp);
  call_with_floats(cpu, at::ftBossLib_8015BF74, {gobj}, {f32_at(cpu, attributes + va::tracking_limit)});
}

constexpr game::Port kPorts[] = {
    {at::ftVt_BackAirplane3_Anim, boss_states::vastrum_action_end, rt::return_kind::none},
    {at::ftVt_BackAirplane3_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_BackAirplane3_Phys, boss_states::animation_physics, rt::return_kind::none},
    {at::ftVt_BackAirplane3_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftVt_MS_369_80153B90, ftVt_MS_369_80153B90, rt::return_kind::none},
    {at::ftVt_BackPunch_Anim, ftVt_BackPunch_Anim, rt::return_kind::none},
    {at::ftVt_BackPunch_IASA, boss_states::player_input, rt::return_kind::none},
    {at::ftVt_BackPunch_Phys, ftVt_BackPunch_Phys, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVastrum_ftvastrumbackairplane3
