// The holder's four throws: the stick and c-stick test that picks one, the
// entry that puts both fighters into their throw states at one rate, the
// per-frame step that turns, freezes and lets go as the script asks, the
// throws' callbacks; and the routines that end a grab: the release of a
// thrown fighter with the throw's hit, the breaks on a KO, on another
// capture or on a lost floor, and the common hit a fighter takes on itself.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/hit_capsule.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Throw {
namespace {

namespace at {
constexpr u32 ftCo_800DD100 = 0x800DD100;
constexpr u32 ftCo_800DD168 = 0x800DD168;
constexpr u32 ftCo_800DD1E4 = 0x800DD1E4;
constexpr u32 ftCo_800DD398 = 0x800DD398;
constexpr u32 ftCo_800DD4B0 = 0x800DD4B0;
constexpr u32 fn_800DD568 = 0x800DD568;
constexpr u32 fn_800DD5EC = 0x800DD5EC;
constexpr u32 fn_800DD684 = 0x800DD684;
constexpr u32 fn_800DD6E4 = 0x800DD6E4;
constexpr u32 ftCo_800DD724 = 0x800DD724;
constexpr u32 ftCo_ThrowF_Anim = 0x800DD8C4;
constexpr u32 ftCo_ThrowF_IASA = 0x800DD92C;
constexpr u32 ftCo_ThrowF_Phys = 0x800DD930;
constexpr u32 ftCo_ThrowF_Coll = 0x800DD990;
constexpr u32 ftCo_ThrowB_Anim = 0x800DDA10;
constexpr u32 ftCo_ThrowB_IASA = 0x800DDA5C;
constexpr u32 ftCo_ThrowB_Phys = 0x800DDA60;
constexpr u32 ftCo_ThrowB_Coll = 0x800DDAC0;
constexpr u32 ftCo_ThrowHi_Anim = 0x800DDB40;
constexpr u32 ftCo_ThrowHi_IASA = 0x800DDB8C;
constexpr u32 ftCo_ThrowHi_Phys = 0x800DDB90;
constexpr u32 ftCo_ThrowHi_Coll = 0x800DDBF0;
constexpr u32 ftCo_ThrowHi_Cam = 0x800DDC70;
constexpr u32 ftCo_ThrowLw_Anim = 0x800DDCB4;
constexpr u32 ftCo_ThrowLw_IASA = 0x800DDD00;
constexpr u32 ftCo_ThrowLw_Phys = 0x800DDD04;
constexpr u32 ftCo_ThrowLw_Coll = 0x800DDD64;
constexpr u32 ftCo_800DDDE4 = 0x800DDDE4;
constexpr u32 ftCo_800DE2A8 = 0x800DE2A8;
constexpr u32 ftCo_800DE2CC = 0x800DE2CC;
constexpr u32 ftCo_800DE2F0 = 0x800DE2F0;

constexpr u32 lbColl_80008D30 = 0x80008D30;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lb_8000C390 = 0x8000C390;
constexpr u32 Player_GetAttackRatio = 0x800338F4;
constexpr u32 Player_GetDefenseRatio = 0x800339E0;
constexpr u32 pl_80040614 = 0x80040614;
constexpr u32 mpColl_80043670 = 0x80043670;
constexpr u32 mpColl_800471F8 = 0x800471F8;
constexpr u32 mpLineGetFlags = 0x80054CEC;
constexpr u32 Fighter_UnkTakeDamage_8006CC30 = 0x8006CC30;
constexpr u32 ftAnim_SetAnimRate = 0x8006F190;
constexpr u32 ftCamera_UpdateCameraBox = 0x800761C8;
constexpr u32 ftCamera_800762F4 = 0x800762F4;
constexpr u32 ftColl_80076640 = 0x80076640;
constexpr u32 ftColl_80078710 = 0x80078710;
constexpr u32 ftColl_800788D4 = 0x800788D4;
constexpr u32 ftColl_8007891C = 0x8007891C;
constexpr u32 ftColl_80079AB0 = 0x80079AB0;
constexpr u32 ftColl_8007B62C = 0x8007B62C;
constexpr u32 ftColl_8007B7A4 = 0x8007B7A4;
constexpr u32 ftColl_8007B868 = 0x8007B868;
constexpr u32 ftCommon_UnlockECB = 0x8007D5BC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007D92C = 0x8007D92C;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007EE0C = 0x8007EE0C;
constexpr u32 ft_80083B68 = 0x80083B68;
constexpr u32 ft_80083C00 = 0x80083C00;
constexpr u32 ft_80083CE4 = 0x80083CE4;
constexpr u32 ft_800841B8 = 0x800841B8;
constexpr u32 ft_80085004 = 0x80085004;
constexpr u32 ft_80085134 = 0x80085134;
constexpr u32 ftCo_Damage_CalcKnockback = 0x8008D930;
constexpr u32 ftCo_8008E908 = 0x8008E908;
constexpr u32 ftCo_8009B56C = 0x8009B56C;
constexpr u32 ftCo_800DC920 = 0x800DC920;
constexpr u32 ftCo_800DCFD4 = 0x800DCFD4;
constexpr u32 ftCo_800DE3FC = 0x800DE3FC;
constexpr u32 ftCo_800DE7C0 = 0x800DE7C0;
constexpr u32 ftCo_800DE920 = 0x800DE920;
constexpr u32 ftCo_800DE974 = 0x800DE974;
constexpr u32 ftCo_800DF7F4 = 0x800DF7F4;
constexpr u32 ftCo_800DF844 = 0x800DF844;
constexpr u32 ftCo_800DF878 = 0x800DF878;
constexpr u32 ftQn_Throw_Anim = 0x800E6CDC;
constexpr u32 ftKh_Init_CreateThrowGrappleBeam = 0x801287C4;
constexpr u32 ftSx_SpecialN_Shoot = 0x80148B78;
constexpr u32 gm_8016B248 = 0x8016B248;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace hc = hit_capsule;
namespace sc = state_callbacks;

// The throw states' words.
constexpr u32 throw_frozen = 0x2344;        // u32
constexpr u32 throw_landed = 0x2348;        // u32
constexpr u32 throw_frozen_delta = 0x234C;  // Vec3, the animation's root step at the freeze

// Kind attribute blocks (word 0 of the kind data): the throws that play at
// rate 1.0 whatever the victim (a bit per throw), the victim's weight factor.
constexpr u32 full_rate_throws = 0x180;  // u8
constexpr u32 throw_weight = 0x88;

// ftCommonData
constexpr u32 throw_stick_x = 0x98;
constexpr u32 throw_stick_up = 0xAC;
constexpr u32 throw_stick_down = 0xB0;
constexpr u32 throw_knockback_factor = 0x10C;
constexpr u32 throw_start_argument = 0x348;  // u32
constexpr u32 throw_rate_factor = 0x37C;
constexpr u32 self_hit = 0x380;  // the descriptor of the common hit on oneself

// The collision box's two heights, whose mean is its centre.
constexpr u32 coll_box_low = 0x798;
constexpr u32 coll_box_high = 0x7A0;
constexpr u32 coll_current_position = 0x6F4;  // CollData +0x4
constexpr u32 coll_reference = 0x70C;         // CollData +0x1C

constexpr u32 kThrowF = 219;
constexpr u32 kThrowB = 220;
constexpr u32 kThrowHi = 221;
constexpr u32 kThrowLw = 222;
constexpr u32 kThrownLw = 242;
constexpr u32 kThrownLwAlt = 243;
constexpr u32 kThrownOffset = 20;
constexpr u32 kInTheAir = 1;
constexpr u32 kPuvel = 4;
constexpr u32 kGrappleKind = 13;
constexpr u32 kHoldBone = 52;
constexpr u32 kHeldBone = 2;
constexpr u32 kAllGrabKinds = 511;
constexpr u32 kNoLine = 0xFFFFFFFF;
constexpr u32 kPassableLine = 0x100;

constexpr FlagBit turn_request = f::script_cue;          // +0x2210 0x08
constexpr FlagBit release_request = f::script_request;   // +0x2210 0x10
constexpr FlagBit up_throw_hold = f::state_flag_f;       // +0x2219 0x20
constexpr FlagBit holds_partner = f::life_flag_a;        // +0x221B 0x04
constexpr FlagBit hold_variant = f::life_flag_c;         // +0x221B 0x01
constexpr FlagBit sub_fighter = f::is_sub_fighter;       // +0x221F 0x08
constexpr FlagBit carries_after_throw = f::load_flag_g;  // +0x2222 0x80
constexpr FlagBit part2_bound = f::no_item_knock_loose;  // +0x2226 0x20

// The unit's copy of the engine's joint header.
constexpr JointHeaderTexts kJointTexts{0x804D3D68, 0x804D3D70, 0};
constexpr u32 kNullVectorText = 0x803C70E0;
constexpr u32 kTranslateLine = 916;
constexpr u32 kTranslateVectorLine = 917;

u32 record_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 partner(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::grab_holder); }
u32 kind_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::kind); }
u32 state_of(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::motion_state_id); }
u32 kind_attributes(Cpu& cpu, u32 fp) { return rt::read32(cpu, rt::read32(cpu, fp + f::kind_data)); }

// --- ending a grab from either side

// On a KO the partner is let go and falls or waits.
void ftCo_800DD100(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DD100;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = record_of(cpu, gobj);
  const u32 other = partner(cpu, fp);
  if (other == 0) return;
  if (flag(cpu, fp, holds_partner))
    call_from<self, at::ftCo_800DC920, 0>(cpu, {gobj, other});
  else
    call_from<self, at::ftCo_800DC920, 1>(cpu, {other, gobj});
  call_from<self, at::ftCommon_8007D92C>(cpu, {other});
}

// Caught by something else: a holder gives its held partner the release
// hit before letting go; a held fighter lets go and its holder falls or waits.
void ftCo_800DD168(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DD168;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = record_of(cpu, gobj);
  const u32 other = partner(cpu, fp);
  if (other == 0) return;
  if (flag(cpu, fp, holds_partner)) {
    call_from<self, at::ftCo_800DCFD4>(cpu, {other});
    call_from<self, at::ftCo_800DC920, 0>(cpu, {gobj, other});
    return;
  }
  call_from<self, at::ftCo_800DC920, 1>(cpu, {other, gobj});
  call_from<self, at::ftCommon_8007D92C>(cpu, {other});
}

// --- choosing and entering a throw

// The stick crossing a threshold this frame, else the c-stick (horizontal)
// or the held-input checks (up, down); r3 = 1 when a throw began.
void ftCo_800DD1E4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DD1E4;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = r.gpr[3];
  const u32 fp = record_of(cpu, gobj);
  u32 id = state_of(cpu, fp);
  const f64 u = ft_common_f32(cpu, throw_stick_x);
  const f64 x = f32_at(cpu, fp + f::lstick_x), x_prev = f32_at(cpu, fp + f::lstick_prev_x);
  const auto toward = [&](f64 stick) {
    return fcmp_greater(r, ppc::fmuls(stick, f32_at(cpu, fp + f::facing_dir)), 0.0) ? kThrowF : kThrowB;
  };
  if ((fcmp_greater(r, u, x_prev) && fcmp_less_or_equal(r, u, x)) ||
      (fcmp_greater(r, x_prev, -u) && fcmp_greater_or_equal(r, -u, x))) {
    id = toward(x);
  } else if (call_from<self, at::ftCo_800DF7F4>(cpu, {fp}) != 0) {
    id = toward(f32_at(cpu, fp + f::cstick_x));
  } else {
    const f64 y = f32_at(cpu, fp + f::lstick_y), y_prev = f32_at(cpu, fp + f::lstick_prev_y);
    const f64 v = ft_common_f32(cpu, throw_stick_up);
    if ((fcmp_greater(r, v, y_prev) && fcmp_less_or_equal(r, v, y)) ||
        call_from<self, at::ftCo_800DF844>(cpu, {fp}) != 0) {
      id = kThrowHi;
    } else {
      const f64 w = ft_common_f32(cpu, throw_stick_down);
      if ((fcmp_less(r, w, y_prev) && fcmp_greater_or_equal(r, w, y)) ||
          call_from<self, at::ftCo_800DF878>(cpu, {fp}) != 0)
        id = kThrowLw;
    }
  }
  if (id == state_of(cpu, fp)) {
    r.gpr[3] = 0;
    return;
  }
  call_from<self, at::ftCo_800DD4B0>(cpu, {gobj, id});
  r.gpr[3] = 1;
}

// Both fighters into their throw states at one animation rate, then the
// kind hooks and the throw's start for the hit code.
void ftCo_800DD398(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DD398;
  rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], id = r.gpr[4], victim_state = r.gpr[5];
  const f64 rate = r.fpr[1].ps0;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = record_of(cpu, gobj);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::x2210, 0);
  rt::write32(cpu, fp + throw_frozen, 0);
  rt::write32(cpu, fp + throw_landed, 0);
  sc::change_motion_state<self>(cpu, gobj, id, 0, 0.0, rate, 0.0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, kAllGrabKinds});
  set_fpr(r, 1, rate);
  call_from<self, at::ftCo_800DE3FC>(cpu, {partner(cpu, fp), victim_state});
  const u32 kind = kind_of(cpu, fp);
  if (kind == kGrappleKind) {
    set_fpr(r, 1, rate);
    call_from<self, at::ftKh_Init_CreateThrowGrappleBeam>(cpu, {gobj, id});
  } else if (kind == kPuvel && id == kThrowHi) {
    set_flag(cpu, record_of(cpu, partner(cpu, fp)), up_throw_hold, true);
    set_flag(cpu, fp, up_throw_hold, true);
  }
  call_from<self, at::ftColl_8007B7A4>(cpu, {gobj, ft_common_word(cpu, throw_start_argument)});
}

// The victim's state and the rate: a heavy victim slows the throw unless
// the thrower's kind plays it at full rate.
void ftCo_800DD4B0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DD4B0;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = r.gpr[3], id = r.gpr[4];
  const u32 fp = record_of(cpu, gobj);
  const u32 victim = record_of(cpu, partner(cpu, fp));
  f64 rate = 1.0;
  if ((rt::read8(cpu, kind_attributes(cpu, fp) + full_rate_throws) & ppc::slw(1, id - kThrowF)) == 0) {
    const f64 weight =
        ppc::fmuls(f32_at(cpu, kind_attributes(cpu, victim) + throw_weight), ft_common_f32(cpu, throw_rate_factor));
    rate = ppc::fdivs(1.0, weight);
  }
  u32 victim_state = id + kThrownOffset;
  if (id == kThrowLw) {
    const u32 thrower_kind = kind_of(cpu, fp), victim_kind = kind_of(cpu, victim);
    victim_state =
        (thrower_kind == 31 || thrower_kind == 5) && (victim_kind == 9 || victim_kind == 19) ? kThrownLwAlt : kThrownLw;
  }
  set_fpr(r, 1, rate);
  call_from<self, at::ftCo_800DD398>(cpu, {gobj, id, victim_state});
}

// --- landings of an airborne throw

// The state's own animation callback run once more at the landing.
template <u32 Self>
void run_state_animation(Cpu& cpu, u32 gobj, u32 fp) {
  const u32 cb = rt::read32(cpu, fp + f::cb_anim);
  if (cb == 0) return;
  set_args(cpu, {gobj});
  call_pointer_from<Self>(cpu, cb);
}

template <u32 Self>
void set_animation_rate(Cpu& cpu, u32 gobj, f64 rate) {
  set_fpr(cpu.regs, 1, rate);
  call_from<Self, at::ftAnim_SetAnimRate>(cpu, {gobj});
}

// Resumed and landed: both animations go on, the thrower stands.
template <u32 Self>
void land_resumed(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + throw_frozen, 0);
  rt::write32(cpu, fp + throw_landed, 1);
  if (const u32 other = partner(cpu, fp); other != 0) call_from<Self, at::ftCo_800DE974>(cpu, {other});
  call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
}

// A frozen throw lands.
void fn_800DD568(Cpu& cpu) {
  constexpr u32 self = at::fn_800DD568;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = record_of(cpu, gobj);
  set_animation_rate<self>(cpu, gobj, 1.0);
  call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  run_state_animation<self>(cpu, gobj, fp);
  land_resumed<self>(cpu, fp);
}

// An airborne throw lands before its moment: the animation is played on
// until the script marks the moment (as the guest, with no bound of its own:
// the runtime's call budget stops a script that never marks it).
void fn_800DD5EC(Cpu& cpu) {
  constexpr u32 self = at::fn_800DD5EC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = record_of(cpu, gobj);
  while (rt::read32(cpu, fp + f::script_var0) == 0) call_from<self, c::ftAnim_8006EBA4>(cpu, {gobj});
  run_state_animation<self>(cpu, gobj, fp);
  set_animation_rate<self>(cpu, gobj, 1.0);
  land_resumed<self>(cpu, fp);
}

// The floor lost during a throw: the grab ends, the victim falls, then the thrower.
void fn_800DD684(Cpu& cpu) {
  constexpr u32 self = at::fn_800DD684;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (const u32 other = partner(cpu, record_of(cpu, gobj)); other != 0) {
    call_from<self, at::ftCo_800DC920>(cpu, {gobj, other});
    call_from<self, c::ftCo_Fall_Enter, 0>(cpu, {other});
  }
  call_from<self, c::ftCo_Fall_Enter, 1>(cpu, {gobj});
}

// Floors an airborne throw may land on: not the passable ones.
void fn_800DD6E4(Cpu& cpu) {
  constexpr u32 self = at::fn_800DD6E4;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 line = cpu.regs.gpr[4];
  if (line == kNoLine) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 flags = call_from<self, at::mpLineGetFlags>(cpu, {line});
  cpu.regs.gpr[3] = (flags & kPassableLine) == 0 ? 1 : 0;
}

// --- the throw's per-frame step: turn, let go, freeze, in that order

void ftCo_800DD724(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DD724;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = record_of(cpu, gobj);
  if (flag(cpu, fp, turn_request)) {
    set_flag(cpu, fp, turn_request, false);
    store_f32(cpu, fp + f::facing_dir, -f32_at(cpu, fp + f::facing_dir));
  }
  if (flag(cpu, fp, release_request)) {
    set_flag(cpu, fp, release_request, false);
    const u32 victim = partner(cpu, fp);
    call_from<self, at::ftCommon_8007E2F4>(cpu, {fp, 0});
    if (victim != 0) {
      set_fpr(cpu.regs, 1, f32_at(cpu, record_of(cpu, victim) + f::grab_mash_timer));
      call_from<self, at::pl_80040614>(cpu,
                                       {rt::read8(cpu, fp + f::player_slot), flag(cpu, fp, sub_fighter) ? 1u : 0u});
      call_from<self, at::ftCo_800DE2A8>(cpu, {gobj, victim});
      call_from<self, at::ftCo_800DE7C0>(cpu, {victim, gobj, state_of(cpu, fp) == kThrowLw ? 1u : 0u});
    }
  }
  if (rt::read32(cpu, fp + f::script_var0) == 0 || rt::read32(cpu, fp + throw_frozen) != 0) return;
  rt::write32(cpu, fp + throw_frozen, 1);
  rt::write32(cpu, fp + f::script_var0, 0);
  copy_words(cpu, fp + throw_frozen_delta, fp + f::anim_motion_a, 12);
  set_animation_rate<self>(cpu, gobj, 0.0);
  if (const u32 victim = partner(cpu, fp); victim != 0) {
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::anim_frame));
    call_from<self, at::ftCo_800DE920>(cpu, {victim});
  }
  if (kind_of(cpu, fp) == kPuvel && state_of(cpu, fp) == kThrowHi) {
    set_flag(cpu, fp, up_throw_hold, false);
    if (const u32 victim = partner(cpu, fp); victim != 0) set_flag(cpu, record_of(cpu, victim), up_throw_hold, false);
  }
}

// --- the throw states' callbacks

// The kind hook, the per-frame step, and at the animation's end the carry
// (a carrying kind's forward throw) or the fall or standing wait.
template <u32 Self, u32 KindHook, bool MayCarry, u32 Frame>
void throw_animation(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<Self, KindHook>(cpu, {gobj});
  call_from<Self, at::ftCo_800DD724>(cpu, {gobj});
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  if constexpr (MayCarry) {
    if (flag(cpu, record_of(cpu, gobj), carries_after_throw)) {
      call_from<Self, at::ftCo_8009B56C>(cpu, {gobj});
      return;
    }
  }
  call_from<Self, at::ftCommon_8007D92C>(cpu, {gobj});
}

// Frozen in the air, the thrower moves by the animation's step taken at the
// freeze; otherwise the air or ground physics.
template <u32 Self>
void throw_physics(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = record_of(cpu, gobj);
  if (rt::read32(cpu, fp + f::ground_or_air) != kInTheAir) {
    call_from<Self, at::ft_80085004>(cpu, {gobj});
    return;
  }
  if (rt::read32(cpu, fp + throw_frozen) == 0) {
    call_from<Self, at::ft_80085134>(cpu, {gobj});
    return;
  }
  store_f32(cpu, fp + f::self_vel,
            ppc::fmuls(f32_at(cpu, fp + throw_frozen_delta + 8), f32_at(cpu, fp + f::facing_dir)));
  store_f32(cpu, fp + f::self_vel + 4, f32_at(cpu, fp + throw_frozen_delta + 4));
}

constexpr const char* coll_name(u32 self) {
  switch (self) {
    case at::ftCo_ThrowF_Coll: return "ftCo_ThrowF_Coll";
    case at::ftCo_ThrowB_Coll: return "ftCo_ThrowB_Coll";
    case at::ftCo_ThrowHi_Coll: return "ftCo_ThrowHi_Coll";
    default: return "ftCo_ThrowLw_Coll";
  }
}

// The collision callbacks in the guest's blocks (r4 the record, r0 the word
// compared): frozen in the air, it lands through the resumption; once
// landed, the plain air step; before its moment, the landing that plays the
// throw on to it; on the ground, the break on a lost floor.
template <u32 Self>
void throw_collision(Cpu& cpu) {
  constexpr u32 kAir = Self + 0x1C;
  constexpr u32 kFrozen = Self + 0x28;
  constexpr u32 kAfterFrozen = Self + 0x34;
  constexpr u32 kNotFrozen = Self + 0x38;
  constexpr u32 kEarly = Self + 0x44;
  constexpr u32 kAfterEarly = Self + 0x58;
  constexpr u32 kLanded = Self + 0x5C;
  constexpr u32 kAfterLanded = Self + 0x60;
  constexpr u32 kGround = Self + 0x64;
  constexpr u32 kExit = Self + 0x70;
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  const auto test = [&](u32 offset, u32 value) {
    r.gpr[0] = rt::read32(cpu, r.gpr[4] + offset);
    ppc::cmpw(r, 0, r.gpr[0], value);
    return r.gpr[0] == value;
  };
  u32 pc = Self;
  for (;;) {
    switch (pc) {
      case Self:
        enter_frame(cpu, 8);
        r.gpr[4] = gobj_user_data(cpu, r.gpr[3]);
        pc = test(f::ground_or_air, kInTheAir) ? kAir : kGround;
        break;
      case kAir: pc = test(throw_frozen, 0) ? kNotFrozen : kFrozen; break;
      case kFrozen:
        r.gpr[4] = at::fn_800DD568;
        rt::call_guest(cpu, at::ft_80083C00, kAfterFrozen);
        pc = kAfterFrozen;
        break;
      case kAfterFrozen: pc = kExit; break;
      case kNotFrozen: pc = test(throw_landed, 0) ? kEarly : kLanded; break;
      case kEarly:
        r.gpr[4] = at::fn_800DD6E4;
        r.gpr[5] = at::fn_800DD5EC;
        rt::call_guest(cpu, at::ft_80083CE4, kAfterEarly);
        pc = kAfterEarly;
        break;
      case kAfterEarly: pc = kExit; break;
      case kLanded:
        rt::call_guest(cpu, at::ft_80083B68, kAfterLanded);
        pc = kAfterLanded;
        break;
      case kAfterLanded: pc = kExit; break;
      case kGround:
        r.gpr[4] = at::fn_800DD684;
        rt::call_guest(cpu, at::ft_800841B8, kExit);
        pc = kExit;
        break;
      case kExit:
        leave_frame(cpu, 8);
        leave_block_port(cpu, entry_lr);
        return;
      default: no_block(coll_name(Self), pc);
    }
  }
}

// Kind 4's up throw has a camera of its own.
void ftCo_ThrowHi_Cam(Cpu& cpu) {
  constexpr u32 self = at::ftCo_ThrowHi_Cam;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = record_of(cpu, gobj);
  if (kind_of(cpu, fp) == kPuvel && state_of(cpu, fp) == kThrowHi)
    call_from<self, at::ftCamera_800762F4>(cpu, {gobj});
  else
    call_from<self, at::ftCamera_UpdateCameraBox>(cpu, {gobj});
}

// --- letting go of a thrown fighter

// The world position of a fighter's part joint into `out`.
template <u32 Self, u32 K>
void part_position(Cpu& cpu, u32 fp, u32 part, u32 out) {
  const u32 joint = ft_part_joint<Self, K>(cpu, fp, part);
  call_from<Self, at::lb_8000B1CC>(cpu, {joint, 0, out});
}

// The fighter's hit record as the damage code reads it, from a hit capsule:
// the angle, the direction, the flag, the point of contact, the attribute.
void write_pending_hit(Cpu& cpu, u32 fp, u32 capsule, f64 direction, u32 point) {
  rt::write32(cpu, fp + f::hit_angle, rt::read32(cpu, capsule + hc::hit_param_a));
  store_f32(cpu, fp + f::damage_direction, direction);
  rt::write32(cpu, fp + f::hit_state_column, 1);
  copy_words(cpu, fp + f::damage_pos, point, 12);
  rt::write32(cpu, fp + f::hit_attribute, rt::read32(cpu, capsule + hc::hit_param_b));
}

// r3 the thrower A, r4 the thrown B, r5 whether the release offsets apply.
// The hit always goes from A to B; the holder G and the held H are A and B,
// or B and A when A's hold is of the other kind.
void ftCo_800DDDE4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DDDE4;
  rt::Regs& r = cpu.regs;
  const u32 a_gobj = r.gpr[3], b_gobj = r.gpr[4], with_offsets = r.gpr[5];
  rt::Frame frame = rt::frame_enter(cpu, 144);
  const u32 sp = r.gpr[1];
  const u32 centre = sp + 0x3C, credit = sp + 0x48, point = sp + 0x4C;
  const u32 a = record_of(cpu, a_gobj), b = record_of(cpu, b_gobj);
  const bool reversed = flag(cpu, a, hold_variant);
  const u32 g = reversed ? b : a, h = reversed ? a : b;
  rt::write32(cpu, a + f::hitlag_partner, 0);
  rt::write32(cpu, a + f::grab_holder, 0);
  set_flag(cpu, a, holds_partner, false);
  set_flag(cpu, a, hold_variant, false);
  const u32 capsule = a + f::throw_hit;
  set_fpr(r, 1, f32_at(cpu, capsule + hc::damage));
  call_from<self, at::ftColl_8007891C>(cpu, {a_gobj, b_gobj});
  if (rt::read32(cpu, b + f::x1988) != 0) call_from<self, at::ftColl_8007B62C>(cpu, {b_gobj, 0});
  part_position<self, 0>(cpu, g, kHoldBone, point);
  const bool no_credit = call_from<self, at::ftColl_8007B868>(cpu, {b_gobj}) != 0;
  store_f32(cpu, credit, no_credit ? 0.0 : f32_at(cpu, capsule + hc::damage));
  call_from<self, at::ftColl_80076640>(cpu, {b, credit});
  call_from<self, at::Player_GetDefenseRatio>(cpu, {rt::read8(cpu, b + f::player_slot)});
  const f64 defence = r.fpr[1].ps0;
  call_from<self, at::Player_GetAttackRatio>(cpu, {rt::read8(cpu, a + f::player_slot)});
  const f64 attack = r.fpr[1].ps0;
  call_from<self, at::gm_8016B248>(cpu);
  const f64 match = r.fpr[1].ps0;
  set_fpr(r, 1, match);
  set_fpr(r, 2, attack);
  set_fpr(r, 3, defence);
  set_fpr(r, 4, ft_common_f32(cpu, throw_knockback_factor));
  call_from<self, at::ftColl_80079AB0>(cpu, {b, capsule, rt::read32(cpu, capsule + hc::damage_int)});
  store_f32(cpu, b + f::hit_knockback, r.fpr[1].ps0);
  write_pending_hit(cpu, b, capsule, -f32_at(cpu, a + f::facing_dir), point);
  call_from<self, at::ftColl_80078710>(cpu, {a_gobj, b_gobj, b + f::damage_direction});
  const i32 credited = float_to_int<self>(cpu, 0, f32_at(cpu, capsule + hc::damage));
  call_from<self, at::ftCommon_8007EE0C>(cpu, {a, u32(credited)});
  call_from<self, at::ftCo_Damage_CalcKnockback>(cpu, {b});
  call_from<self, at::ftCommon_8007D5D4>(cpu, {h});
  if (flag(cpu, h, part2_bound)) {
    const u32 joint = ft_part_joint<self, 1>(cpu, h, kHeldBone);
    call_from<self, at::lb_8000C390>(cpu, {joint});
    set_flag(cpu, h, part2_bound, false);
    set_joint_vector3<self, 0, 0>(cpu, kJointTexts, joint, tul_jobj::translate, h + f::bound_joint_translate,
                                  kTranslateLine, kTranslateVectorLine, kNullVectorText);
    if (with_offsets != 0) {
      const f64 scale = f32_at(cpu, h + f::scale);
      const f64 along = ppc::fmuls(f32_at(cpu, h + f::part_offset_1_2 + 8), scale);
      store_f32(cpu, point, ppc::fmadds(f32_at(cpu, h + f::facing_dir), along, f32_at(cpu, point)));
      store_f32(
          cpu, point + 4,
          ppc::fmadds(f32_at(cpu, h + f::part_offset_1_2 + 4), f32_at(cpu, h + f::scale), f32_at(cpu, point + 4)));
      store_f32(cpu, point + 8, 0.0);
    }
    const u32 root = gobj_object(cpu, rt::read32(cpu, h + f::gobj));
    const f64 mid = ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, g + coll_box_low), f32_at(cpu, g + coll_box_high)));
    store_f32(cpu, centre, ppc::fadds(0.0, f32_at(cpu, g + f::cur_pos)));
    store_f32(cpu, centre + 4, ppc::fadds(f32_at(cpu, g + f::cur_pos + 4), mid));
    store_f32(cpu, centre + 8, ppc::fadds(0.0, f32_at(cpu, g + f::cur_pos + 8)));
    copy_words(cpu, h + coll_reference, centre, 12);
    call_from<self, at::mpColl_80043670>(cpu, {h + f::coll_data});
    copy_words(cpu, h + coll_current_position, point, 12);
    set_joint_vector3<self, 1, 2>(cpu, kJointTexts, root, tul_jobj::translate, point, kTranslateLine,
                                  kTranslateVectorLine, kNullVectorText);
    call_from<self, at::ftCommon_UnlockECB>(cpu, {h});
    call_from<self, at::mpColl_800471F8>(cpu, {h + f::coll_data});
    copy_words(cpu, h + f::cur_pos, h + coll_current_position, 12);
    set_joint_vector3<self, 2, 4>(cpu, kJointTexts, root, tul_jobj::translate, h + f::cur_pos, kTranslateLine,
                                  kTranslateVectorLine, kNullVectorText);
  }
  rt::write32(cpu, b + f::hitlag_partner, 0);
  rt::write32(cpu, b + f::grab_holder, 0);
  set_flag(cpu, b, hold_variant, false);
}

// The release with the offsets (1) or at the bare joint (0).
template <u32 Self, u32 WithOffsets>
void release_thrown(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  call_from<Self, at::ftCo_800DDDE4>(cpu, {cpu.regs.gpr[3], cpu.regs.gpr[4], WithOffsets});
}

// The common hit of the tuning data taken at the fighter's own hold bone,
// along its own facing, through the whole damage path.
void ftCo_800DE2F0(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800DE2F0;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 368);
  const u32 sp = r.gpr[1];
  const u32 point = sp + 0x14, capsule = sp + 0x20;
  const u32 gobj = r.gpr[3];
  const u32 fp = record_of(cpu, gobj);
  call_from<self, at::lbColl_80008D30>(cpu, {capsule, ft_common_data_address(cpu) + self_hit});
  call_from<self, at::ftColl_800788D4>(cpu, {gobj});
  part_position<self, rt::kSoleSite>(cpu, fp, kHoldBone, point);
  call_from<self, at::Player_GetDefenseRatio>(cpu, {rt::read8(cpu, fp + f::player_slot)});
  const f64 defence = r.fpr[1].ps0;
  call_from<self, at::gm_8016B248>(cpu);
  const f64 match = r.fpr[1].ps0;
  set_fpr(r, 1, match);
  set_fpr(r, 2, 1.0);
  set_fpr(r, 3, defence);
  set_fpr(r, 4, f32_at(cpu, fp + f::attr_push_mass));
  call_from<self, at::ftColl_80079AB0>(cpu, {fp, capsule, rt::read32(cpu, capsule + hc::damage_int)});
  store_f32(cpu, fp + f::hit_knockback, r.fpr[1].ps0);
  write_pending_hit(cpu, fp, capsule, f32_at(cpu, fp + f::facing_dir), point);
  set_fpr(r, 1, f32_at(cpu, capsule + hc::damage));
  call_from<self, at::Fighter_UnkTakeDamage_8006CC30>(cpu, {fp});
  call_from<self, at::ftCo_Damage_CalcKnockback>(cpu, {fp});
  set_fpr(r, 1, 0.0);
  call_from<self, at::ftCo_8008E908>(cpu, {gobj});
}

constexpr game::Port kPorts[] = {
    {at::ftCo_800DD100, ftCo_800DD100, rt::return_kind::none},
    {at::ftCo_800DD168, ftCo_800DD168, rt::return_kind::none},
    {at::ftCo_800DD1E4, ftCo_800DD1E4, rt::return_kind::r3},
    {at::ftCo_800DD398, ftCo_800DD398, rt::return_kind::none},
    {at::ftCo_800DD4B0, ftCo_800DD4B0, rt::return_kind::none},
    {at::fn_800DD568, fn_800DD568, rt::return_kind::none},
    {at::fn_800DD5EC, fn_800DD5EC, rt::return_kind::none},
    {at::fn_800DD684, fn_800DD684, rt::return_kind::none},
    {at::fn_800DD6E4, fn_800DD6E4, rt::return_kind::r3},
    {at::ftCo_800DD724, ftCo_800DD724, rt::return_kind::none},
    {at::ftCo_ThrowF_Anim, throw_animation<at::ftCo_ThrowF_Anim, at::ftSx_SpecialN_Shoot, true, 32>,
     rt::return_kind::none},
    {at::ftCo_ThrowF_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrowF_Phys, throw_physics<at::ftCo_ThrowF_Phys>, rt::return_kind::none},
    {at::ftCo_ThrowF_Coll, throw_collision<at::ftCo_ThrowF_Coll>, rt::return_kind::none},
    {at::ftCo_ThrowB_Anim, throw_animation<at::ftCo_ThrowB_Anim, at::ftQn_Throw_Anim, false, 24>,
     rt::return_kind::none},
    {at::ftCo_ThrowB_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrowB_Phys, throw_physics<at::ftCo_ThrowB_Phys>, rt::return_kind::none},
    {at::ftCo_ThrowB_Coll, throw_collision<at::ftCo_ThrowB_Coll>, rt::return_kind::none},
    {at::ftCo_ThrowHi_Anim, throw_animation<at::ftCo_ThrowHi_Anim, at::ftQn_Throw_Anim, false, 24>,
     rt::return_kind::none},
    {at::ftCo_ThrowHi_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrowHi_Phys, throw_physics<at::ftCo_ThrowHi_Phys>, rt::return_kind::none},
    {at::ftCo_ThrowHi_Coll, throw_collision<at::ftCo_ThrowHi_Coll>, rt::return_kind::none},
    {at::ftCo_ThrowHi_Cam, ftCo_ThrowHi_Cam, rt::return_kind::none},
    {at::ftCo_ThrowLw_Anim, throw_animation<at::ftCo_ThrowLw_Anim, at::ftQn_Throw_Anim, false, 24>,
     rt::return_kind::none},
    {at::ftCo_ThrowLw_IASA, rt::empty_port, rt::return_kind::none},
    {at::ftCo_ThrowLw_Phys, throw_physics<at::ftCo_ThrowLw_Phys>, rt::return_kind::none},
    {at::ftCo_ThrowLw_Coll, throw_collision<at::ftCo_ThrowLw_Coll>, rt::return_kind::none},
    {at::ftCo_800DDDE4, ftCo_800DDDE4, rt::return_kind::none},
    {at::ftCo_800DE2A8, release_thrown<at::ftCo_800DE2A8, 1>, rt::return_kind::none},
    {at::ftCo_800DE2CC, release_thrown<at::ftCo_800DE2CC, 0>, rt::return_kind::none},
    {at::ftCo_800DE2F0, ftCo_800DE2F0, rt::return_kind::none},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_Throw
