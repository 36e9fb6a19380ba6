// A fighter being thrown: bound to the thrower's joint and carried by it,
// its animation stopped and resumed with the throw, the throw's hit taken
// and the release into knockback; in the one throw that keeps the grab
// timer it can still mash out into the escape jump or the capture cut.
#include "game/port.h"
#include "game/records/capture_state.h"
#include "game/records/fighter.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/grip_joint.h"
#include "game/shared/release_hit.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Thrown {
namespace {

namespace at {
// These guest addresses serve twice below: as the key of a port in kPorts and as the first
// template argument of call_from, which names the calling function. ftCo_800DE508 and fn_800DE798
// are also written into fighter callback fields.
constexpr u32 ftCo_800DE3FC = 0x800DE3FC;
constexpr u32 ftCo_800DE508 = 0x800DE508;
constexpr u32 ftCo_800DE5A4 = 0x800DE5A4;
constexpr u32 ftCo_ThrownF_Anim = 0x800DE69C;
constexpr u32 ftCo_ThrownF_IASA = 0x800DE6BC;
constexpr u32 ftCo_ThrownF_Phys = 0x800DE6C0;
constexpr u32 ftCo_ThrownF_Coll = 0x800DE6C4;
constexpr u32 ftCo_ThrownB_Anim = 0x800DE6C8;
constexpr u32 ftCo_ThrownB_IASA = 0x800DE6E8;
constexpr u32 ftCo_ThrownB_Phys = 0x800DE6EC;
constexpr u32 ftCo_ThrownB_Coll = 0x800DE6F0;
constexpr u32 ftCo_ThrownHi_Anim = 0x800DE6F4;
constexpr u32 ftCo_ThrownHi_IASA = 0x800DE714;
constexpr u32 ftCo_ThrownHi_Phys = 0x800DE718;
constexpr u32 ftCo_ThrownHi_Coll = 0x800DE71C;
constexpr u32 ftCo_ThrownHi_Cam = 0x800DE720;
constexpr u32 ftCo_ThrownLw_Anim = 0x800DE76C;
constexpr u32 ftCo_ThrownLw_IASA = 0x800DE78C;
constexpr u32 ftCo_ThrownLw_Phys = 0x800DE790;
constexpr u32 ftCo_ThrownLw_Coll = 0x800DE794;
constexpr u32 fn_800DE798 = 0x800DE798;
constexpr u32 ftCo_800DE7C0 = 0x800DE7C0;
constexpr u32 ftCo_800DE854 = 0x800DE854;
constexpr u32 ftCo_800DE920 = 0x800DE920;
constexpr u32 ftCo_800DE974 = 0x800DE974;

// Functions called by address from here; this table registers no port for them.
constexpr u32 pl_80040614 = 0x80040614;
constexpr u32 Fighter_UnkTakeDamage_8006CC30 = 0x8006CC30;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftCamera_UpdateCameraBox = 0x800761C8;
constexpr u32 ftCamera_800762F4 = 0x800762F4;
constexpr u32 ftColl_8007891C = 0x8007891C;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftColl_8007B8CC = 0x8007B8CC;
constexpr u32 ftCommon_GrabMash = 0x8007DC08;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E358 = 0x8007E358;
constexpr u32 ftCommon_8007E3EC = 0x8007E3EC;
constexpr u32 ftCo_8008DCE0 = 0x8008DCE0;
constexpr u32 ftCo_8008E5A4 = 0x8008E5A4;
constexpr u32 ftCo_800DB368 = 0x800DB368;
constexpr u32 fn_800DC044 = 0x800DC044;
constexpr u32 fn_800DC070 = 0x800DC070;
constexpr u32 ftCo_CaptureCut_Enter = 0x800DC750;
}  // namespace at

namespace c = ft_callees;
namespace cs = capture_state;
namespace f = fighter;
namespace sc = state_callbacks;

// State words of the thrown states.
constexpr u32 thrown_pause_armed = 0x2340;  // u32
// Read by ftCo_800DE5A4 only while thrown_pause_armed is nonzero, so entering a throw need not
// clear it. It goes back to 0.0 once the pause has taken effect.
constexpr u32 thrown_pause_frame = 0x2344;  // f32, 0.0 for none
// Written together with cb_leave_state in ftCo_800DE7C0, so fn_800DE798, installed there, finds it
// filled in.
constexpr u32 thrower_to_credit = 0x234C;   // the thrower's GObj, for the exit callback

// 239 and 240 are states of the thrown fighter, while 221 is compared with the thrower's own
// motion_state_id.
constexpr u32 kThrownF = 239;
constexpr u32 kThrownB = 240;
constexpr u32 kThrowHi = 221;
constexpr u32 kThrownMask = 511;
// Compared with the kind of the thrower, not of the fighter being thrown.
constexpr u32 kTimerKeepingKind = 4;  // its forward and backward throws keep the grab timer
constexpr u32 kHurtResetKind = 14;
// Passed to ftCo_8008DCE0 for a down throw; other throws pass -1 in its place.
constexpr u32 kDownThrowAngle = 90;

// ftCommonData
constexpr u32 timer_decay = 0x3A4;
// Passed in fpr 1 to ftCommon_GrabMash, after the fixed decay has been taken off the timer.
constexpr u32 mash_amount = 0x3C8;

// Follows grab_holder to the thrower's fighter data. There is no null check, so call it only while
// a holder is set.
u32 thrower_of(Cpu& cpu, u32 fp) { return gobj_user_data(cpu, rt::read32(cpu, fp + f::grab_holder)); }

// Puts the fighter in gpr 3 into the thrown state in gpr 4 at the rate in fpr 1. It takes over the
// thrower's facing, changes state, settles the grab timer, then installs the callback that keeps
// the fighter at the grip joint.
void ftCo_800DE3FC(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DE3FC;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4];
  // Saved first because fpr 1 is reused for the 0.0 argument of the state change; the rate travels
  // in fpr 2 instead.
  const f64 rate = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 gp = thrower_of(cpu, fp);
  call_from<self, at::ftCo_800DB368>(cpu, {gp, fp});
  rt::write32(cpu, fp + f::facing_dir, rt::read32(cpu, gp + f::facing_dir));
  // Disarms a pause left from an earlier throw; otherwise the first animation step could stop at a
  // stale frame.
  rt::write32(cpu, fp + thrown_pause_armed, 0);
  set_fpr(r, 1, 0.0);
  set_fpr(r, 2, ppc::frsp(rate));
  set_fpr(r, 3, 0.0);
  call_from<self, c::Fighter_ChangeMotionState>(cpu, {gobj, state, 0, rt::read32(cpu, fp + f::grab_holder)});
  if (rt::read32(cpu, gp + f::kind) == kHurtResetKind) call_from<self, at::ftColl_8007B62C>(cpu, {gobj, 2});
  // State 239 under a thrower of kind 4 skips this block and keeps its timer. State 241 under kind
  // 4, or state 239 under kind 5, goes in and ends with timer 0.0, which shuts off mashing in
  // ftCo_800DE5A4.
  if (!((state == kThrownF || state == kThrownB) && rt::read32(cpu, gp + f::kind) == kTimerKeepingKind)) {
    // The remaining time has to be read and handed to pl_80040614, with the thrower's slot and
    // sub-fighter flag, before the store below wipes it.
    set_fpr(r, 1, f32_at(cpu, fp + f::grab_mash_timer));
    call_from<self, at::pl_80040614>(cpu,
                                     {rt::read8(cpu, gp + f::player_slot), flag(cpu, gp, f::is_sub_fighter) ? 1u : 0u});
    store_f32(cpu, fp + f::grab_mash_timer, 0.0);
  }
  // The Phys and Coll ports of the thrown states are empty, so the fighter's place comes from this
  // callback, implemented by place_at_grip_joint.
  rt::write32(cpu, fp + f::cb_accessory, at::ftCo_800DE508);
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kThrownMask});
  call_from<self, at::ftCommon_8007E358>(cpu, {gobj});
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

// Shared animation step of the four thrown states, reached through their Anim ports. It first
// handles a pause requested by ftCo_800DE920, then runs down the grab timer if the throw kept one.
void ftCo_800DE5A4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DE5A4;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + thrown_pause_armed) != 0) {
    const f64 stop = f32_at(cpu, fp + thrown_pause_frame);
    // 0.0 means no frame is pending. The match is exact: with a stop of 10.0, an animation
    // stepping from 9.5 to 10.5 passes it without pausing.
    if (!fcmp_equal(r, stop, 0.0) && fcmp_equal(r, stop, f32_at(cpu, fp + f::anim_frame))) {
      set_fpr(r, 1, 0.0);
      call_from<self, at::ftAnim_SetAnimRate>(cpu, {gobj});
      // Clearing the frame makes the stop happen once. The armed word stays 1, so the call below
      // runs this one time and the unarmed call after it stays off until ftCo_800DE974 resumes the
      // throw.
      store_f32(cpu, fp + thrown_pause_frame, 0.0);
      call_from<self, at::ftCommon_8007E3EC, 0>(cpu, {gobj});
    }
  }
  if (rt::read32(cpu, fp + thrown_pause_armed) == 0) call_from<self, at::ftCommon_8007E3EC, 1>(cpu, {gobj});
  const u32 timer = fp + f::grab_mash_timer;
  // Throws that zeroed the timer on entry leave here, so only a kept timer leads to the escapes
  // below.
  if (fcmp_equal(r, f32_at(cpu, timer), 0.0)) return;
  store_f32(cpu, timer, ppc::fsubs(f32_at(cpu, timer), ft_common_f32(cpu, timer_decay)));
  set_fpr(r, 1, ft_common_f32(cpu, mash_amount));
  call_from<self, at::ftCommon_GrabMash>(cpu, {fp});
  // The timer is read again so that what ftCommon_GrabMash did to it counts in the same step.
  // Less-or-equal also catches overshoot: 0.5 less a decay of 1.0 gives -0.5 and still frees the
  // fighter.
  if (!fcmp_less_or_equal(r, f32_at(cpu, timer), 0.0)) return;
  // A jump already requested goes straight to fn_800DC070; otherwise fn_800DC044 decides between
  // that same jump and the capture cut.
  if (rt::read8(cpu, fp + cs::capture_jump_request) != 0)
    call_from<self, at::fn_800DC070, 0>(cpu, {gobj});
  else if (call_from<self, at::fn_800DC044>(cpu, {gobj}) != 0)
    call_from<self, at::fn_800DC070, 1>(cpu, {gobj});
  else
    call_from<self, at::ftCo_CaptureCut_Enter>(cpu, {gobj});
}

// Picks the camera update from the thrower's current state, not the thrown fighter's. A kind 4
// thrower in state 221 gets ftCamera_800762F4; once it leaves 221, the ordinary box update takes
// over even if this fighter is still in its thrown state.
void ftCo_ThrownHi_Cam(Cpu& cpu) {
  constexpr u32 self = at::ftCo_ThrownHi_Cam;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gp = thrower_of(cpu, gobj_user_data(cpu, gobj));
  if (rt::read32(cpu, gp + f::kind) == kTimerKeepingKind && rt::read32(cpu, gp + f::motion_state_id) == kThrowHi)
    call_from<self, at::ftCamera_800762F4>(cpu, {gobj});
  else
    call_from<self, at::ftCamera_UpdateCameraBox>(cpu, {gobj});
}

// Leave-state callback installed by ftCo_800DE7C0. It hands ftColl_8007B8CC the fighter data and
// the thrower's GObj saved at release, so it does not depend on grab_holder.
void fn_800DE798(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<at::fn_800DE798, at::ftColl_8007B8CC>(cpu, {fp, rt::read32(cpu, fp + thrower_to_credit)});
}

// Releases the fighter into knockback. Gpr 3 is the fighter, gpr 4 the thrower's GObj or 0, and
// gpr 5 is nonzero for a down throw.
void ftCo_800DE7C0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DE7C0;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], thrower = r.gpr[4], down_throw = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // With no thrower, both the callback and the saved word keep what they held before.
  if (thrower != 0) {
    rt::write32(cpu, fp + f::cb_leave_state, at::fn_800DE798);
    rt::write32(cpu, fp + thrower_to_credit, thrower);
  }
  // Angles of 91 to 269 degrees count as backwards, both ends included. An angle of 135 with
  // damage_direction 1.0 passes -1.0, while 45, 90 or 270 pass 0.0.
  const bool backwards =
      i32(rt::read32(cpu, fp + f::hit_angle)) >= 91 && i32(rt::read32(cpu, fp + f::hit_angle)) <= 269;
  set_fpr(r, 1, backwards ? ppc::fneg(f32_at(cpu, fp + f::damage_direction)) : 0.0);
  call_from<self, at::ftCo_8008DCE0>(cpu, {gobj, down_throw != 0 ? kDownThrowAngle : u32(-1)});
  call_from<self, at::ftCo_8008E5A4>(cpu, {fp});
}

// Applies the throw's hit to the fighter in gpr 3, with the thrower taken from grab_holder, which
// must still be set. The hit is taken over first, then the damage goes to the fighter, and last to
// ftColl_8007891C with both GObjs, thrower first.
void ftCo_800DE854(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DE854;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 thrower = rt::read32(cpu, fp + f::grab_holder);
  const u32 gp = gobj_user_data(cpu, thrower);
  // The last argument is scratch space inside this function's 56-byte guest frame.
  take_release_hit<self>(cpu, fp, gp, r.gpr[1] + 20);
  set_fpr(r, 1, release_hit_damage(cpu, gp));
  call_from<self, at::Fighter_UnkTakeDamage_8006CC30>(cpu, {fp});
  // Fpr 1 does not survive a call in the PowerPC convention, so the damage is worked out again.
  set_fpr(r, 1, release_hit_damage(cpu, gp));
  call_from<self, at::ftColl_8007891C>(cpu, {thrower, gobj});
}

// Asks for the animation to stop at the frame in fpr 1. If the animation is exactly there it stops
// now; otherwise the frame is stored and ftCo_800DE5A4 stops it on arrival.
void ftCo_800DE920(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DE920;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3];
  const f64 stop = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Armed in both cases, which also holds back the regular ftCommon_8007E3EC call in
  // ftCo_800DE5A4.
  rt::write32(cpu, fp + thrown_pause_armed, 1);
  if (fcmp_equal(r, stop, f32_at(cpu, fp + f::anim_frame))) {
    set_fpr(r, 1, 0.0);
    call_from<self, at::ftAnim_SetAnimRate>(cpu, {gobj});
    store_f32(cpu, fp + thrown_pause_frame, 0.0);
  } else {
    store_f32(cpu, fp + thrown_pause_frame, stop);
  }
}

// Resumes a paused throw. The rate becomes 1.0, not the rate given to ftCo_800DE3FC, and a stop
// frame still stored is ignored while the armed word is 0.
void ftCo_800DE974(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DE974;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  rt::write32(cpu, gobj_user_data(cpu, gobj) + thrown_pause_armed, 0);
  set_fpr(cpu.regs, 1, 1.0);
  call_from<self, at::ftAnim_SetAnimRate>(cpu, {gobj});
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800DE3FC, ftCo_800DE3FC, rt::return_kind::none},
    {at::ftCo_800DE508, place_at_grip_joint<at::ftCo_800DE508>, rt::return_kind::none},
    {at::ftCo_800DE5A4, ftCo_800DE5A4, rt::return_kind::none},
    {at::ftCo_ThrownF_Anim, sc::forward<at::ftCo_ThrownF_Anim, at::ftCo_800DE5A4>, rt::return_kind::none},
    {at::ftCo_ThrownF_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownF_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownF_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownB_Anim, sc::forward<at::ftCo_ThrownB_Anim, at::ftCo_800DE5A4>, rt::return_kind::none},
    {at::ftCo_ThrownB_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownB_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownB_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownHi_Anim, sc::forward<at::ftCo_ThrownHi_Anim, at::ftCo_800DE5A4>, rt::return_kind::none},
    {at::ftCo_ThrownHi_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownHi_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownHi_Coll, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownHi_Cam, ftCo_ThrownHi_Cam, rt::return_kind::none},
    {at::ftCo_ThrownLw_Anim, sc::forward<at::ftCo_ThrownLw_Anim, at::ftCo_800DE5A4>, rt::return_kind::none},
    {at::ftCo_ThrownLw_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownLw_Phys, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrownLw_Coll, rt::empty_port, rt::return_kind::none},
    {at::fn_800DE798, fn_800DE798, rt::return_kind::none},
    {at::ftCo_800DE7C0, ftCo_800DE7C0, rt::return_kind::none},
    {at::ftCo_800DE854, ftCo_800DE854, rt::return_kind::none},
    {at::ftCo_800DE920, ftCo_800DE920, rt::return_kind::none},
    {at::ftCo_800DE974, ftCo_800DE974, rt::return_kind::none},
};
// A new port must be inserted at its place by address, or the build fails here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Thrown
