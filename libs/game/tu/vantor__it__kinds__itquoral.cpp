// The quoral creature: after its release it shows itself once, then climbs
// at a constant acceleration until it passes the top of the blast zone,
// spawning a repeating effect on its root joint all the while.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itquoral {
namespace {

namespace at {
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_8027ADEC = 0x8027ADEC;
constexpr u32 itQuoral_802CCF9C = 0x802CCF9C;
constexpr u32 itQuoral_802CCFFC = 0x802CCFFC;
constexpr u32 itQuoral_802CD000 = 0x802CD000;
constexpr u32 itQuoral_UnkMotion1_Anim = 0x802CD020;
constexpr u32 itQuoral_UnkMotion1_Phys = 0x802CD060;
constexpr u32 itQuoral_UnkMotion1_Coll = 0x802CD064;
constexpr u32 itQuoral_802CD090 = 0x802CD090;
constexpr u32 itQuoral_802CD12C = 0x802CD12C;
constexpr u32 itQuoral_UnkMotion2_Anim = 0x802CD18C;
constexpr u32 itQuoral_UnkMotion2_Phys = 0x802CD230;
constexpr u32 itQuoral_UnkMotion2_Coll = 0x802CD288;
constexpr u32 itQuoral_802CD290 = 0x802CD290;
constexpr u32 itQuoral_802CD2EC = 0x802CD2EC;
constexpr u32 itQuoral_UnkMotion0_Anim = 0x802CD360;
constexpr u32 itQuoral_UnkMotion0_Phys = 0x802CD384;
constexpr u32 itQuoral_UnkMotion0_Coll = 0x802CD424;
}  // namespace at

namespace it = item;

// The kind's attribute block (kind data +4).
namespace attr {
constexpr u32 start_scale = 0x0;    // f32
constexpr u32 climb_start = 0x4;    // f32, vertical velocity when the climb begins
constexpr u32 climb_accel = 0x8;    // f32, added every frame of the climb
constexpr u32 effect_period = 0xC;  // s32, countdown between two repeating effects
}  // namespace attr

// Kind variables.
constexpr u32 kEffectCountdown = 0xE34;  // s32
// +0xDAC asks for the climb; +0xDB0 asks for the second effect in the show
// state and says the climb runs in the climb state.
constexpr u32 kClimbRequest = it::xDAC;
constexpr u32 kSecondFlag = it::xDB0;
constexpr FlagBit kEntered{0xDD1, 0x40};

constexpr u32 kRepeatEffect = 1121, kSecondEffect = 1122;
constexpr f64 kEffectScale = 1.4;
constexpr u32 kSecondEffectJoint = 0x14;  // joint-table byte offset

void itQuoral_802CCF9C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::facing, 0.0);
  set_word(cpu, ip + kClimbRequest, 0);
  set_word(cpu, ip + kSecondFlag, 0);
  call_from<kBody, at::itQuoral_802CD2EC>(cpu, {gobj});
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::start_scale)});
}

// The repeating effect's countdown, inside the caller's frame: one step down
// while it is 1 or more, else reloaded and the effect spawned on the root
// (the effect call being the caller's call `site` of it).
void repeat_effect_step(Cpu& cpu, u32 gobj, u32 ip, u32 site) {
  const i32 left = i32(word(cpu, ip + kEffectCountdown));
  if (left >= 1) {
    set_word(cpu, ip + kEffectCountdown, u32(left - 1));
    return;
  }
  const u32 root = gobj_object(cpu, gobj);
  set_word(cpu, ip + kEffectCountdown, word(cpu, item::kind_attrs(cpu, ip) + attr::effect_period));
  call_with_floats(cpu, at::it_8027ADEC, {kRepeatEffect, gobj, root}, {kEffectScale}, site);
}

void itQuoral_802CD090(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kSecondFlag) != 0) {
    const u32 joint = word(cpu, word(cpu, ip + it::joint_table) + kSecondEffectJoint);
    call_with_floats(cpu, at::it_8027ADEC, {kSecondEffect, gobj, joint}, {kEffectScale}, 0);
    set_word(cpu, ip + kSecondFlag, 0);
  }
  repeat_effect_step(cpu, gobj, ip, 1);
}

// The climb state entered: state 2 with its per-frame callback, the climb not
// yet running.
void enter_climb(Cpu& cpu, u32 gobj, u32 ip) {
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 2);
  set_word(cpu, ip + it::state_hooks, at::itQuoral_802CD290);
  set_word(cpu, ip + kSecondFlag, 0);
}

void itQuoral_802CD12C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  enter_climb(cpu, gobj, gobj_user_data(cpu, gobj));
}

void itQuoral_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  u32 ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    ip = gobj_user_data(cpu, gobj);
    enter_climb(cpu, gobj, ip);
  }
  call_from<kBody, at::Stage_GetBlastZoneTopOffset>(cpu);
  cpu.regs.gpr[3] = fcmp_greater(cpu.regs, f32_at(cpu, ip + it::pos + 4), cpu.regs.fpr[1].ps0) ? 1 : 0;
}

void itQuoral_UnkMotion2_Phys(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]);
  if (word(cpu, ip + kClimbRequest) != 0) {
    set_word(cpu, ip + it::vel + 4, word(cpu, item::kind_attrs(cpu, ip) + attr::climb_start));
    set_word(cpu, ip + kClimbRequest, 0);
    set_word(cpu, ip + kSecondFlag, 1);
  }
  if (word(cpu, ip + kSecondFlag) != 0) {
    const u32 attrs = item::kind_attrs(cpu, ip);
    store_f32(cpu, ip + it::vel + 4, ppc::fadds(f32_at(cpu, ip + it::vel + 4), f32_at(cpu, attrs + attr::climb_accel)));
  }
}

void itQuoral_802CD290(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  repeat_effect_step(cpu, gobj, gobj_user_data(cpu, gobj), rt::kSoleSite);
}

void itQuoral_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) == 0) return;
  const u32 ip = gobj_user_data(cpu, gobj);
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  set_word(cpu, ip + kEffectCountdown, 0xFFFFFFFF);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 1);
  set_word(cpu, ip + it::state_hooks, at::itQuoral_802CD090);
  set_flag(cpu, ip, kEntered, true);
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::itQuoral_802CCF9C, itQuoral_802CCF9C, rk::none},
    {at::itQuoral_802CCFFC, creature::returns_at_once, rk::none},
    {at::itQuoral_802CD000, creature::forget_departing, rk::none},
    {at::itQuoral_UnkMotion1_Anim, creature::on_animation_end_then<at::itQuoral_802CD12C>, rk::r3},
    {at::itQuoral_UnkMotion1_Phys, creature::returns_at_once, rk::none},
    {at::itQuoral_UnkMotion1_Coll, item_kind::step_then<at::it_8026E15C, at::itQuoral_802CCFFC>, rk::r3},
    {at::itQuoral_802CD090, itQuoral_802CD090, rk::none},
    {at::itQuoral_802CD12C, itQuoral_802CD12C, rk::none},
    {at::itQuoral_UnkMotion2_Anim, itQuoral_UnkMotion2_Anim, rk::r3},
    {at::itQuoral_UnkMotion2_Phys, itQuoral_UnkMotion2_Phys, rk::none},
    {at::itQuoral_UnkMotion2_Coll, creature::returns_zero, rk::r3},
    {at::itQuoral_802CD290, itQuoral_802CD290, rk::none},
    {at::itQuoral_802CD2EC, creature::airborne_enter_state0_posed, rk::none},
    {at::itQuoral_UnkMotion0_Anim, creature::grow_in, rk::r3},
    {at::itQuoral_UnkMotion0_Phys, itQuoral_UnkMotion0_Phys, rk::none},
    {at::itQuoral_UnkMotion0_Coll, creature::release_landing_step<at::itQuoral_802CCFFC>, rk::r3},
};
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itquoral
