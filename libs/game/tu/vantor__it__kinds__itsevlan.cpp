// A creature that shows itself once, with an effect on one of its joints
// after a delay, then climbs straight up when asked to and is gone above
// the stage's upper blast zone.
#include "game/port.h"
#include "game/records/item.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_shared_callbacks.h"
#include "game/shared/jobj_accessors.h"
#include "ppc/fp_arith.h"

namespace korv::game::tu::u_vantor_it_kinds_itsevlan {
namespace {

namespace at {
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 Stage_GetBlastZoneTopOffset = 0x80224B68;
constexpr u32 it_8026E15C = 0x8026E15C;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_80273454 = 0x80273454;
constexpr u32 it_80279CDC = 0x80279CDC;
constexpr u32 it_8027A09C = 0x8027A09C;
constexpr u32 it_8027A160 = 0x8027A160;
constexpr u32 it_8027A344 = 0x8027A344;
constexpr u32 itSevlan_Logic7_Spawned = 0x802CCAB4;
constexpr u32 it_802CCB10 = 0x802CCB10;
constexpr u32 it_802CCB14 = 0x802CCB14;
constexpr u32 itSevlan_UnkMotion1_Anim = 0x802CCB34;
constexpr u32 itSevlan_UnkMotion1_Phys = 0x802CCBAC;
constexpr u32 itSevlan_UnkMotion1_Coll = 0x802CCBCC;
constexpr u32 it_802CCBF8 = 0x802CCBF8;
constexpr u32 it_802CCC68 = 0x802CCC68;
constexpr u32 itSevlan_UnkMotion2_Anim = 0x802CCCC4;
constexpr u32 itSevlan_UnkMotion2_Phys = 0x802CCD9C;
constexpr u32 itSevlan_UnkMotion2_Coll = 0x802CCE20;
constexpr u32 it_802CCE28 = 0x802CCE28;
constexpr u32 itSevlan_UnkMotion0_Anim = 0x802CCE9C;
constexpr u32 itSevlan_UnkMotion0_Phys = 0x802CCEC0;
constexpr u32 itSevlan_UnkMotion0_Coll = 0x802CCF74;
}  // namespace at

namespace it = item;

// The creature's attribute block (kind data +4).
namespace attr {
// Byte offsets from the address that item::kind_attrs returns. The first three hold floats and the
// last a signed frame count, so each must be read with the matching accessor or copied as a raw
// word.
constexpr u32 scale = 0x0;         // f32, the release start scale
constexpr u32 climb_start = 0x4;   // f32
constexpr u32 climb_gain = 0x8;    // f32, per frame of the climb
constexpr u32 effect_delay = 0xC;  // s32 frames
}  // namespace attr

// The creature's own words.
constexpr u32 kEffectCountdown = 0xE34;  // s32
// Nonzero from the moment state 1 is entered until the effect has been spawned. It is what makes
// the effect happen once, since the countdown alone stays at 0 afterwards.
constexpr u32 kEffectPending = 0xE38;    // s32
// Kept apart from the item's own velocity, which itSevlan_UnkMotion2_Phys overwrites from this
// word on each run.
constexpr u32 kClimbSpeed = 0xE3C;       // f32
// A one-shot signal: itSevlan_UnkMotion2_Phys clears it as soon as it has acted on it, and the
// spawn clears it so that no stale request starts a climb.
constexpr u32 kClimbRequest = it::xDAC;  // s32, raised by the animation
// Stays set after the request is consumed, so the speed keeps growing on later frames. enter_climb
// clears it.
constexpr u32 kClimbing = it::xDB0;      // s32

// A byte offset, not an index: with four-byte words, 8 selects entry 2, the third in the table.
constexpr u32 kEffectJoint = 8;  // of the joint table
constexpr u32 kShowEffect = 1120;

// Prepares the words the later states rely on, then enters state 0 through it_802CCE28 and passes
// the start scale on last. gobj is taken from r3 first because, by the PowerPC calling convention,
// that register carries the first argument and the result of each call that follows.
void itSevlan_Logic7_Spawned(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  store_f32(cpu, ip + it::facing, 0.0);
  set_word(cpu, ip + kClimbRequest, 0);
  call_from<kBody, at::it_802CCE28>(cpu, {gobj});
  call_with_floats(cpu, at::it_80279CDC, {gobj}, {f32_at(cpu, attrs + attr::scale)});
}

// The root-motion step on the first child of the root's first child.
void root_motion(Cpu& cpu, u32 gobj, u32 ip) {
  // Both animation handlers that use this helper run it before they test for the animation's end,
  // so the final frame's motion is applied as well.
  const u32 child = jobj_child_or_null(cpu, gobj_object(cpu, gobj));
  call_from<kBody, at::it_8027A160>(cpu, {jobj_child_or_null(cpu, child), ip});
}

// Plays out the state in which the creature shows itself. A zero from it_80272C6C counts as the
// end of the animation and leads into the climb state through it_802CCC68. The handler's own
// result is 0 either way, and it is written last because the calls reuse r3.
void itSevlan_UnkMotion1_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  root_motion(cpu, gobj, gobj_user_data(cpu, gobj));
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) call_from<kBody, at::it_802CCC68>(cpu, {gobj});
  cpu.regs.gpr[3] = 0;
}

// Counts down to the effect. With a delay of 3, the first three calls lower the count to 2, 1 and
// 0, and the fourth spawns the effect. A delay of zero or less spawns it on the first call, since
// the test is signed.
void it_802CCBF8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  // The scale lives on the guest stack, 16 bytes into the 24-byte frame, because efSync_Spawn is
  // handed its address and not its value. The stack pointer must therefore be read after the frame
  // is entered.
  const u32 gobj = cpu.regs.gpr[3], scale = cpu.regs.gpr[1] + 16;
  store_f32(cpu, scale, 1.0);
  const u32 ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kEffectPending) == 0) return;
  const u32 countdown = word(cpu, ip + kEffectCountdown);
  if (i32(countdown) > 0) {
    set_word(cpu, ip + kEffectCountdown, countdown - 1);
    return;
  }
  // Cleared before the spawn, so later calls leave at the pending test above.
  set_word(cpu, ip + kEffectPending, 0);
  const u32 joint = word(cpu, word(cpu, ip + it::joint_table) + kEffectJoint);
  // A variadic PowerPC call signals through a condition bit whether float registers carry
  // arguments. None do here, as the scale goes by address.
  clear_float_args_flag(cpu);
  call_from<kBody, at::efSync_Spawn>(cpu, {kShowEffect, gobj, joint, scale});
}

// The state change to the climb, standing still until it is asked for.
void enter_climb(Cpu& cpu, u32 gobj, u32 ip) {
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 2);
  // Speed and climbing flag are reset on each entry, including the re-entry from
  // itSevlan_UnkMotion2_Anim when the animation ends. A climb in progress then stops until the
  // next request.
  store_f32(cpu, ip + kClimbSpeed, 0.0);
  set_word(cpu, ip + kClimbing, 0);
}

// The addressable form of enter_climb, used by itSevlan_UnkMotion1_Anim. itSevlan_UnkMotion2_Anim
// calls the helper directly.
void it_802CCC68(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  enter_climb(cpu, gobj, gobj_user_data(cpu, gobj));
}

// Replays the state when its animation ends and reports whether the creature has passed the top of
// the blast zone. The report is made on each run, whether or not the state was entered again.
void itSevlan_UnkMotion2_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  root_motion(cpu, gobj, ip);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) enter_climb(cpu, gobj, gobj_user_data(cpu, gobj));
  call_from<kBody, at::Stage_GetBlastZoneTopOffset>(cpu);
  // Stage_GetBlastZoneTopOffset leaves its result in f1, so the comparison has to follow that call
  // directly. It is strict: with the top at 200, a height of 200 gives 0 and 200.5 gives 1.
  cpu.regs.gpr[3] = fcmp_greater(cpu.regs, f32_at(cpu, ip + it::pos + 4), cpu.regs.fpr[1].ps0) ? 1 : 0;
}

// Turns a climb request into a steadily growing upward speed. With climb_start 0.5 and climb_gain
// 0.25, the frame that takes the request already ends at 0.75, because both blocks run in it; the
// next frames give 1.0 and 1.25. Before a request the speed is 0 and the creature gains no height
// from it.
void itSevlan_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<kBody, at::it_8027A344>(cpu, {gobj});
  const u32 ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + kClimbRequest) != 0) {
    // Moves the float as a raw word, so its bits arrive unchanged.
    set_word(cpu, ip + kClimbSpeed, word(cpu, item::kind_attrs(cpu, ip) + attr::climb_start));
    // Without this the start speed would be loaded again on each frame and the climb would never
    // speed up.
    set_word(cpu, ip + kClimbRequest, 0);
    set_word(cpu, ip + kClimbing, 1);
  }
  if (word(cpu, ip + kClimbing) != 0) {
    const u32 attrs = item::kind_attrs(cpu, ip);
    store_f32(cpu, ip + kClimbSpeed, ppc::fadds(f32_at(cpu, ip + kClimbSpeed), f32_at(cpu, attrs + attr::climb_gain)));
  }
  // Written last, so it replaces any vertical velocity it_8027A344 may have set earlier in this
  // run.
  set_word(cpu, ip + it::vel + 4, word(cpu, ip + kClimbSpeed));
}

// Stays in state 0 for as long as it_8027A09C returns 0. After that it arms the delayed effect and
// enters state 1.
void itSevlan_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (call_from<kBody, at::it_8027A09C>(cpu, {gobj}) == 0) return;
  call_from<kBody, at::it_80273454>(cpu, {gobj});
  const u32 ip = gobj_user_data(cpu, gobj), attrs = item::kind_attrs(cpu, ip);
  // Countdown and pending word are filled in before the hook that reads them is installed, so the
  // hook cannot see leftovers.
  set_word(cpu, ip + kEffectCountdown, word(cpu, attrs + attr::effect_delay));
  set_word(cpu, ip + kEffectPending, 1);
  creature::enter_state_pausing_effects_steps(cpu, gobj, ip, 1);
  // Stored after the state change, so entering the state cannot overwrite it.
  set_word(cpu, ip + it::state_hooks, at::it_802CCBF8);
  set_flag(cpu, ip, it::vel_env_refreshed, true);
}

namespace rk = rt::return_kind;

// Both steps that name it_802CCB10, the collision of state 1 and the landing during release,
// thereby name a handler that returns at once, so touching the ground there adds no behaviour of
// its own.
constexpr Port kPorts[] = {
    {at::itSevlan_Logic7_Spawned, itSevlan_Logic7_Spawned, rk::none},
    {at::it_802CCB10, creature::returns_at_once, rk::none},
    {at::it_802CCB14, creature::forget_departing, rk::none},
    {at::itSevlan_UnkMotion1_Anim, itSevlan_UnkMotion1_Anim, rk::r3},
    {at::itSevlan_UnkMotion1_Phys, creature::root_motion_velocity, rk::none},
    {at::itSevlan_UnkMotion1_Coll, item_kind::step_then<at::it_8026E15C, at::it_802CCB10>, rk::r3},
    {at::it_802CCBF8, it_802CCBF8, rk::none},
    {at::it_802CCC68, it_802CCC68, rk::none},
    {at::itSevlan_UnkMotion2_Anim, itSevlan_UnkMotion2_Anim, rk::r3},
    {at::itSevlan_UnkMotion2_Phys, itSevlan_UnkMotion2_Phys, rk::none},
    {at::itSevlan_UnkMotion2_Coll, creature::returns_zero, rk::r3},
    {at::it_802CCE28, creature::airborne_enter_state0_posed, rk::none},
    {at::itSevlan_UnkMotion0_Anim, creature::grow_in, rk::r3},
    {at::itSevlan_UnkMotion0_Phys, itSevlan_UnkMotion0_Phys, rk::none},
    {at::itSevlan_UnkMotion0_Coll, creature::release_landing_step<at::it_802CCB10>, rk::r3},
};
// Checked at compile time: rows go in by address, whatever state they belong to, which is why
// state 0's handlers come last.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itsevlan
