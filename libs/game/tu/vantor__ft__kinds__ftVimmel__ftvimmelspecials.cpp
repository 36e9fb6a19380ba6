// Vimmel's side special: the chain item thrown out at a set frame of the
// start, steered by the stick while B is held (the arm posed from the eased
// stick, the stick's flicks handed to the chain), drawn back and destroyed
// in the end; the fighter's four hitboxes follow the points the chain
// reports and are on while the chain moves fast. With the two queries the
// held needle asks of its owner.
#include "game/guest_data.h"
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/hit_capsule.h"
#include "game/records/vimmel.h"
#include "game/shared/body_entries.h"
#include "game/shared/call_blocks.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_exits.h"
#include "game/shared/square_root.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/word_copy.h"
#include "ppc/fp.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspecials {
namespace {

namespace at {
// Guest addresses of the routines ported in this unit. Each serves twice: as the key of its entry
// in kPorts, and, where a body calls others, as the caller's identity in the call templates, so a
// wrong value here misdirects both.
constexpr u32 ftVm_SpecialS_80110490 = 0x80110490;
constexpr u32 ftVm_SpecialS_80110610 = 0x80110610;
constexpr u32 ftVm_SpecialS_80110788 = 0x80110788;
constexpr u32 ftVm_SpecialS_8011097C = 0x8011097C;
constexpr u32 ftVm_SpecialS_UpdateHitboxes = 0x80110980;
constexpr u32 ftVm_SpecialS_ZeroHitboxPositions = 0x80110A80;
constexpr u32 ftVm_SpecialS_80110AEC = 0x80110AEC;
constexpr u32 ftVm_SpecialS_80110BCC = 0x80110BCC;
constexpr u32 ftVm_SpecialS_80110E4C = 0x80110E4C;
constexpr u32 ftVm_SpecialS_CheckAndDestroyChain = 0x80110E88;
constexpr u32 ftVm_SpecialS_80110EE8 = 0x80110EE8;
constexpr u32 ftVm_SpecialS_ChainSomething = 0x80110F18;
constexpr u32 ftVm_SpecialS_80110F58 = 0x80110F58;
constexpr u32 ftVm_SpecialS_80110F64 = 0x80110F64;
constexpr u32 ftVm_SpecialS_80110F70 = 0x80110F70;
constexpr u32 ftVm_SpecialS_Enter = 0x80111038;
constexpr u32 ftVm_SpecialAirS_Enter = 0x8011108C;
constexpr u32 ftVm_SpecialS_CheckInitChain = 0x801110E8;
constexpr u32 ftVm_SpecialSStart_Anim = 0x801112CC;
constexpr u32 ftVm_SpecialAirSStart_Anim = 0x80111308;
constexpr u32 ftVm_SpecialSStart_IASA = 0x80111344;
constexpr u32 ftVm_SpecialAirSStart_IASA = 0x80111348;
constexpr u32 ftVm_SpecialSStart_Phys = 0x8011134C;
constexpr u32 ftVm_SpecialAirSStart_Phys = 0x8011136C;
constexpr u32 ftVm_SpecialSStart_Coll = 0x801113C8;
constexpr u32 ftVm_SpecialAirSStart_Coll = 0x80111404;
constexpr u32 ftVm_SpecialS_80111440 = 0x80111440;
constexpr u32 ftVm_SpecialS_801114E4 = 0x801114E4;
constexpr u32 ftVm_SpecialS_Anim = 0x80111588;
constexpr u32 ftVm_SpecialAirS_Anim = 0x80111648;
constexpr u32 ftVm_SpecialS_IASA = 0x80111708;
constexpr u32 ftVm_SpecialAirS_IASA = 0x80111740;
constexpr u32 ftVm_SpecialS_Phys = 0x80111778;
constexpr u32 ftVm_SpecialAirS_Phys = 0x80111798;
constexpr u32 ftVm_SpecialS_Coll = 0x801117B8;
constexpr u32 ftVm_SpecialAirS_Coll = 0x801117F4;
constexpr u32 ftVm_SpecialS_80111830 = 0x80111830;
constexpr u32 ftVm_SpecialS_80111988 = 0x80111988;
constexpr u32 ftVm_SpecialSEnd_Anim = 0x80111A48;
constexpr u32 ftVm_SpecialAirSEnd_Anim = 0x80111B1C;
constexpr u32 ftVm_SpecialSEnd_IASA = 0x80111BF0;
constexpr u32 ftVm_SpecialAirSEnd_IASA = 0x80111BF4;
constexpr u32 ftVm_SpecialSEnd_Phys = 0x80111BF8;
constexpr u32 ftVm_SpecialAirSEnd_Phys = 0x80111C18;
constexpr u32 ftVm_SpecialSEnd_Coll = 0x80111C38;
constexpr u32 ftVm_SpecialAirSEnd_Coll = 0x80111C74;
constexpr u32 ftVm_SpecialS_80111CB0 = 0x80111CB0;
constexpr u32 ftVm_SpecialS_80111D54 = 0x80111D54;
constexpr u32 ftVm_SpecialS_80111DF8 = 0x80111DF8;
constexpr u32 ftVm_SpecialS_80111EB4 = 0x80111EB4;
constexpr u32 ftVm_SpecialS_80111F70 = 0x80111F70;
constexpr u32 ftVm_SpecialS_80111FA0 = 0x80111FA0;

// Guest routines and functions called by address from the bodies below; they have no entry in this
// unit's kPorts.
constexpr u32 lbColl_80008428 = 0x80008428;
constexpr u32 lbColl_80008434 = 0x80008434;
constexpr u32 lbColl_80008440 = 0x80008440;
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftAnim_8006F4C8 = 0x8006F4C8;
constexpr u32 ftAnim_8006FA58 = 0x8006FA58;
constexpr u32 ftAnim_8006FB88 = 0x8006FB88;
constexpr u32 ftAnim_8006FE9C = 0x8006FE9C;
constexpr u32 ftAnim_8006FF74 = 0x8006FF74;
constexpr u32 ftAnim_80070010 = 0x80070010;
constexpr u32 ftAnim_80070108 = 0x80070108;
constexpr u32 ftAnim_80070710 = 0x80070710;
constexpr u32 ftColl_8007B8A8 = 0x8007B8A8;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ftData_80085E50 = 0x80085E50;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftBk_AttackHi4_YoyoCheckEnvColl = 0x80114FF8;
constexpr u32 it_802BAEEC = 0x802BAEEC;
constexpr u32 it_802BAF0C = 0x802BAF0C;
constexpr u32 it_802BB20C = 0x802BB20C;
constexpr u32 itVimmelChain_Spawn = 0x802BB290;
constexpr u32 it_802BCF84 = 0x802BCF84;
constexpr u32 it_802BCFC4 = 0x802BCFC4;
constexpr u32 TUL_JObjAnimAll = 0x80370928;

// The address of a pointer, not of the data: it takes one read to get the block and a second to
// get a field such as stick_easing.
constexpr u32 p_ftCommonData = 0x804D6554;
constexpr u32 chain_push = 0x803B7588;           // Vec3, the vector handed to the new chain
constexpr u32 creation_push_delay = 0x804D9628;  // f32, frames after the creation
// frame_count subtracts this after flipping the count's sign bit, so the two steps belong together
// and neither can change alone.
constexpr u32 conversion_bias = 0x804D9648;      // f64, the integer-to-float idiom's
}  // namespace at

namespace f = fighter;
namespace rk = rt::return_kind;
namespace sc = state_callbacks;
namespace vm = vimmel;

// The chain's attributes (Vimmel's special attribute block).
constexpr u32 whip_min_frames = 0x14;  // f32, the whip may end only past it
// Truncated to an integer when it is loaded into hit_timer.
constexpr u32 hit_frames = 0x18;       // f32, frames the chain hitboxes stay on
constexpr u32 creation_frame = 0x1C;   // f32
constexpr u32 whip_start = 0x20;       // f32, the whip begins past it
constexpr u32 retract_frame = 0x24;    // f32, the chain item's state 4
constexpr u32 destroy_frame = 0x28;    // f32

// The chain item's attribute block (through its item record).
constexpr u32 item_kind_data = 0xC4;
// f32, a sign for the push: the chain's own facing multiplies the x of the vector in
// ftVm_SpecialS_CheckInitChain, not the fighter's.
constexpr u32 item_facing = 0x2C;
// Compared with the size of each stick axis separately, so the zone is a square around the centre,
// not a circle.
constexpr u32 chain_dead_zone = 0x48;    // f32
// A distance per frame; it is squared before use, because the points' displacements are kept
// squared.
constexpr u32 chain_hit_speed = 0x4C;    // f32
constexpr u32 chain_push_length = 0x50;  // f32

// The common data's easing factor of the stick follower.
constexpr u32 stick_easing = 0x44C;

// The state's words.
constexpr u32 chain_frame = 0x2340;      // s32
// Latched: whip_iasa sets it and pressing B again does not take it back. whip_anim clears it when
// it leaves for the end.
constexpr u32 chain_release = 0x2344;    // s32, 1 once B is up
// Frames left in which the sound is held back. It counts down by one per call of
// ftVm_SpecialS_80110788, and the flick is tested again once it reads 0.
constexpr u32 snap_sfx_timer = 0x2348;   // s32
constexpr u32 back_sfx_timer = 0x234C;   // s32
constexpr u32 chain_word_2350 = 0x2350;  // f32
constexpr u32 stick_magnitude = 0x2354;  // f32, eased, 0..1
constexpr u32 stick_angle = 0x2358;      // f32, eased, degrees from the facing
// Frames left before the hitboxes are cleared; 0 also tells the fast branch that it may switch
// them on anew.
constexpr u32 hit_timer = 0x235C;        // s32
// Slow frames that may still pass before the hitboxes go off. It is loaded with kHoldFrames and
// counts down on slow frames, not on fast ones.
constexpr u32 hit_hold = 0x2360;         // s32
// Vimmel's own words beside the chain.
constexpr u32 chain_hit_pos = 0x2238;       // Vec3[4]
// The points as they stood at the last ftVm_SpecialS_80110BCC. Just x and y are refreshed there,
// since z takes no part in the speed.
constexpr u32 chain_hit_prev_pos = 0x2268;  // Vec3[4]
constexpr u32 stick_dx = 0x2298;            // f32
constexpr u32 stick_dy = 0x229C;            // f32
constexpr u32 chain_word_22A0 = 0x22A0;     // f32

constexpr u32 kHitboxes = 0x914;
constexpr u32 kHitboxCount = 4;
constexpr u32 kHitPos = 0x4C, kHitPrevPos = 0x58;  // Vec3 of a HitCapsule
constexpr u32 kArmPose = 0x48;                     // of the kind data: the arm's animation records
// Offsets into the pose table of the pointer to the ground arm's record and to the air arm's.
constexpr u32 kGroundArm = 0x10, kAirArm = 0x14;
constexpr u32 kPoseAnim = 0x8AC;  // the joint the stick pose animates
constexpr u32 kChainPart = 26;

constexpr u32 kStart = 349, kWhip = 350, kEnd = 351, kAirStart = 352, kAirWhip = 353, kAirEnd = 354;
// These pick the arm record in ftVm_SpecialS_80110610 and are also the animation number passed on
// to ftData_80085E50, so they cannot be replaced by a plain ground or air flag.
constexpr u32 kGroundSelector = 305, kAirSelector = 308;
constexpr u32 kPhaseFlags = 8;
constexpr u32 kSwitchFlags = 0x0C4C5088;
constexpr u32 kSnapSound = 270152, kBackSound = 270155, kVolume = 127, kBalance = 64;
constexpr u32 kSpecialButton = 0x200;
// Loaded when hitlag ends: two slow frames go by with the hitboxes kept, and the third clears
// them.
constexpr u32 kHoldFrames = 2;

// The follower's and the flick test's numbers, as the guest's singles.
const f64 kFullTurn = ppc::single_to_double(0x40C90FDB);        // 6.2831855
const f64 kDegrees = ppc::single_to_double(0x42652EE1);         // 57.29578
// Turns the eased angle into a frame of the pose animation, on top of a base of 4: 90 degrees
// gives 90 * 0.0556 + 4, about frame 9.
const f64 kFramePerDegree = ppc::single_to_double(0x3D63BCD3);  // 0.0556
const f64 kFlick = ppc::single_to_double(0x3E99999A);           // 0.3

// Address of the fighter's hitbox i; the stride is the fighter's capsule size, and i must stay
// below kHitboxCount.
u32 hit(u32 fp, u32 i) { return fp + kHitboxes + i * hit_capsule::kFighterSize; }
u32 chain(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + vm::chain_gobj); }
u32 chain_item(Cpu& cpu, u32 chain_gobj) { return gobj_user_data(cpu, chain_gobj); }
// Three hops: the GObj's item record, the kind data at 0xC4 in it, then the pointer at +4 of that.
// It needs a live chain, so the stick and hitbox routines test the GObj for 0 before they come
// here.
u32 chain_attrs(Cpu& cpu, u32 chain_gobj) {
  return rt::read32(cpu, rt::read32(cpu, chain_item(cpu, chain_gobj) + item_kind_data) + 4);
}

// --- The fighter-side routines of the chain ---

// Eases the arm's angle and strength towards the stick's.
void ftVm_SpecialS_80110490(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftVm_SpecialS_80110490;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Multiplying x by the facing measures the angle from the way the fighter looks: facing left
  // (-1) with the stick at -0.8 gives 0.8, so pushing forward is angle 0 on both sides. atan2f
  // takes y in f1 and this x in f2.
  set_fpr(r, 2, ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir)));
  set_fpr(r, 1, f32_at(cpu, fp + f::lstick_y));
  call_from<self, at::atan2f>(cpu, {});
  f64 a = r.fpr[1].ps0;
  // atan2f answers in -pi..pi, and the follower wants a full turn from 0: straight down, -1.5708,
  // becomes 4.7124, which is 270 degrees.
  if (fcmp_less(r, a, 0.0)) a = ppc::fadds(a, kFullTurn);
  f64 d = ppc::fmuls(kDegrees, a);
  // The target is kept within 0..359, so it stays below a full turn even after rounding.
  if (fcmp_less(r, d, 0.0)) d = 0.0;
  if (fcmp_greater(r, d, 359.0)) d = 359.0;
  const f64 angle = f32_at(cpu, fp + stick_angle);
  // The shorter way round is taken. With 350 held and 10 wanted the difference is -340, which
  // becomes +20, so the arm goes on through 360 instead of swinging back through 180.
  f64 diff = ppc::fsubs(d, angle);
  if (fcmp_greater(r, diff, 180.0))
    diff = ppc::fsubs(diff, 360.0);
  else if (fcmp_less(r, diff, -180.0))
    diff = ppc::fadds(diff, 360.0);
  const u32 common = rt::read32(cpu, at::p_ftCommonData);
  // Moves the held angle by a fraction of the difference. With a factor of 0.75, for example, 350
  // plus 0.75 * 20 is 365, which the wrap below brings back to 5.
  f64 n = ppc::fmadds(diff, f32_at(cpu, common + stick_easing), angle);
  if (fcmp_greater(r, n, 360.0))
    n = ppc::fsubs(n, 360.0);
  else if (fcmp_less(r, n, 0.0))
    n = ppc::fadds(n, 360.0);
  store_f32(cpu, fp + stick_angle, n);
  const f64 x = f32_at(cpu, fp + f::lstick_x);
  const f64 y = f32_at(cpu, fp + f::lstick_y);
  // The stick's length, cut to 1 because a diagonal can exceed it: (0.9, 0.9) has length 1.27 and
  // counts as 1. The root is skipped for a centred stick.
  f64 m = ppc::fadds(ppc::fmuls(x, x), ppc::fmuls(y, y));
  if (fcmp_greater(r, m, 0.0)) m = guest_sqrtf(m);
  if (fcmp_greater(r, m, 1.0)) m = 1.0;
  const f64 k = f32_at(cpu, rt::read32(cpu, at::p_ftCommonData) + stick_easing);
  const f64 magnitude = f32_at(cpu, fp + stick_magnitude);
  // Strength follows with the same factor as the angle, so a released stick fades the pose out
  // over several frames when the factor is below 1.
  store_f32(cpu, fp + stick_magnitude, ppc::fmadds(k, ppc::fsubs(m, magnitude), magnitude));
}

// Poses the parts from the eased stick (r4 the state's arm selector, f1 the
// blend weight).
void ftVm_SpecialS_80110610(Cpu& cpu) {
  constexpr u32 self = at::ftVm_SpecialS_80110610;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The arguments are taken out of the registers first, because the calls below load r3, r4 and f1
  // with their own.
  const u32 gobj = r.gpr[3];
  const u32 selector = r.gpr[4];
  const f64 w = r.fpr[1].ps0;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 poses = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kArmPose);
  // Any selector other than the ground one gets the air arm.
  const u32 rec = rt::read32(cpu, poses + (selector == kGroundSelector ? kGroundArm : kAirArm));
  // The follower advances here, inside the posing, so calling this routine twice in one frame
  // would ease the stick twice.
  call_from<self, at::ftVm_SpecialS_80110490>(cpu, {fp});
  // Angle 0 lands on frame 4 and 90 degrees on about frame 9. It is worked out before the branch
  // but used just when the strength is not zero.
  const f64 pose_frame = ppc::fmadds(kFramePerDegree, f32_at(cpu, fp + stick_angle), 4.0);
  const f64 magnitude = f32_at(cpu, fp + stick_magnitude);
  // With no strength at all the stick pose is left out, and the arm's base animation from the
  // record is applied directly at the end of the routine.
  if (!fcmp_equal(r, magnitude, 0.0)) {
    const u32 anim = call_from<self, at::ftData_80085E50>(cpu, {fp, selector});
    call_from<self, at::ftAnim_8006F4C8>(cpu, {fp, 1, anim});
    // The pose frame goes in f1 as the float argument of the next call, so nothing that writes f1
    // may come between the two.
    set_fpr(r, 1, pose_frame);
    call_from<self, at::ftAnim_80070710>(cpu, {rt::read32(cpu, fp + kPoseAnim)});
    call_from<self, at::ftAnim_8006FB88>(cpu, {fp, 1, rt::read32(cpu, rt::read32(cpu, fp + f::model_desc) + 8)});
    call_from<self, at::TUL_JObjAnimAll>(cpu, {rt::read32(cpu, fp + kPoseAnim)});
    const f64 m = f32_at(cpu, fp + stick_magnitude);
    // Below full strength the base animation is mixed in, with two weights that add up to one: a
    // strength of 0.25 passes 0.75 and 0.25. At full strength the step is skipped, as the base
    // would have no share.
    if (fcmp_less(r, m, 1.0)) {
      set_fpr(r, 1, ppc::fsubs(1.0, m));
      set_fpr(r, 2, m);
      call_from<self, at::ftAnim_80070108>(cpu, {fp, 1, rt::read32(cpu, rec + 8)});
    }
    // The caller's weight is handled the same way, passed with its complement. The running whip
    // passes 1 and takes the unblended call; the whip's first pose passes 0, giving weights 0 and
    // 1.
    if (fcmp_less(r, w, 1.0)) {
      set_fpr(r, 1, w);
      set_fpr(r, 2, ppc::fsubs(1.0, w));
      call_from<self, at::ftAnim_8006FE9C>(cpu, {fp, 1});
    } else {
      call_from<self, at::ftAnim_8006FF74>(cpu, {fp, 1});
    }
    // Both branches apply the result themselves, so the base-only path below must not run after
    // this one.
    return;
  }
  // The same choice by the caller's weight, but for the base animation alone.
  if (fcmp_less(r, w, 1.0)) {
    set_fpr(r, 1, w);
    set_fpr(r, 2, ppc::fsubs(1.0, w));
    call_from<self, at::ftAnim_80070010>(cpu, {fp, 1, rt::read32(cpu, rec + 8)});
  } else {
    call_from<self, at::ftAnim_8006FA58>(cpu, {fp, 1, rt::read32(cpu, rec + 8)});
  }
}

// Negative zero is not less than zero and comes back unchanged, which makes no difference to the
// comparison with the dead zone.
f64 absolute(rt::Regs& r, f64 v) { return fcmp_less(r, v, 0.0) ? ppc::fneg(v) : v; }

// The stick's change since the last frame for the chain, its flick sounds,
// and the change halved inside the chain's dead zone.
void ftVm_SpecialS_80110788(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialS_80110788;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Stored on the fighter rather than kept local, because these two words are what the chain is
  // steered with and the dead zone at the end of this routine may still halve them.
  store_f32(cpu, fp + stick_dx, ppc::fsubs(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::lstick_prev_x)));
  store_f32(cpu, fp + stick_dy, ppc::fsubs(f32_at(cpu, fp + f::lstick_y), f32_at(cpu, fp + f::lstick_prev_x + 4)));
  const f64 dx = f32_at(cpu, fp + stick_dx);
  const f64 dy = f32_at(cpu, fp + stick_dy);
  const f64 facing = f32_at(cpu, fp + f::facing_dir);
  // The facing is matched exactly against 1 and -1. With any other value neither sideways flick
  // can sound, though the upward one still can.
  const bool right = fcmp_equal(r, facing, 1.0);
  const bool left = fcmp_equal(r, facing, -1.0);
  // The timer is spent first and the flick tested only when it is already 0. A block of 6 set in
  // frame N therefore runs down through N+6, and the next sound can come in N+7.
  const i32 snap = i32(rt::read32(cpu, fp + snap_sfx_timer));
  if (snap > 0) {
    rt::write32(cpu, fp + snap_sfx_timer, u32(snap - 1));
  } else {
    u32 block = 0;
    // A forward flick wins over an upward one when both hold, and so blocks for 6 frames rather
    // than 12.
    if ((right && fcmp_greater(r, dx, kFlick)) || (left && fcmp_less(r, dx, ppc::fneg(kFlick))))
      block = 6;
    else if (fcmp_greater(r, dy, 0.5))
      block = 12;
    // A block of 0 means no flick was found; the sound and the timer go together.
    if (block != 0) {
      call_from<self, at::ft_PlaySFX, 0>(cpu, {fp, kSnapSound, kVolume, kBalance});
      rt::write32(cpu, fp + snap_sfx_timer, block);
    }
  }
  // The backward sound has its own timer, so a forward snap does not silence it.
  const i32 back = i32(rt::read32(cpu, fp + back_sfx_timer));
  if (back > 0) {
    rt::write32(cpu, fp + back_sfx_timer, u32(back - 1));
  } else {
    const f64 x = f32_at(cpu, fp + f::lstick_x);
    // A quick move back is not enough, the stick must also be past the centre. Facing right, going
    // from 0.5 to 0.1 changes by -0.4 and is silent, while 0.2 to -0.3 sounds.
    if ((right && fcmp_less(r, dx, ppc::fneg(kFlick)) && fcmp_less(r, x, 0.0)) ||
        (left && fcmp_greater(r, dx, kFlick) && fcmp_greater(r, x, 0.0))) {
      call_from<self, at::ft_PlaySFX, 1>(cpu, {fp, kBackSound, kVolume, kBalance});
      rt::write32(cpu, fp + back_sfx_timer, 6);
    }
  }
  // The test comes this late because the sounds and their timers do not depend on a chain; just
  // the dead zone reads the chain's attributes.
  const u32 chain_gobj = chain(cpu, fp);
  if (chain_gobj == 0) return;
  const f64 t = f32_at(cpu, chain_attrs(cpu, chain_gobj) + chain_dead_zone);
  // Both axes must lie inside the zone. The current position decides, not the previous one, so
  // this damps the stick's way back to the centre: from 0.3 to 0.1, inside a zone of 0.2, the
  // change of -0.2 is stored as -0.1.
  if (fcmp_less(r, absolute(r, f32_at(cpu, fp + f::lstick_x)), t) &&
      fcmp_less(r, absolute(r, f32_at(cpu, fp + f::lstick_y)), t)) {
    store_f32(cpu, fp + stick_dx, ppc::fmuls(f32_at(cpu, fp + stick_dx), 0.5));
    store_f32(cpu, fp + stick_dy, ppc::fmuls(f32_at(cpu, fp + stick_dy), 0.5));
  }
}

bool is_zero(rt::Regs& r, f64 v) { return fcmp_equal(r, v, 0.0); }

// A point's 12 bytes, all read before any is written.
void copy_point(Cpu& cpu, u32 to, u32 from) {
  // Moved as raw words, so the bits arrive unchanged and source and target may overlap.
  const u32 x = rt::read32(cpu, from), y = rt::read32(cpu, from + 4), z = rt::read32(cpu, from + 8);
  rt::write32(cpu, to, x);
  rt::write32(cpu, to + 4, y);
  rt::write32(cpu, to + 8, z);
}

// A point the chain reports (r4 its address, r5 its number 0..3): kept, and
// hitbox r5 moved onto it unless it is the origin.
void ftVm_SpecialS_UpdateHitboxes(Cpu& cpu) {
  constexpr u32 self = at::ftVm_SpecialS_UpdateHitboxes;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = r.gpr[3];
  const u32 p = r.gpr[4];
  const u32 i = r.gpr[5];
  // A chain without an owner may report; there is nothing to update then.
  if (gobj == 0) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // Reports are dropped until the move's script sets this variable, which ftVm_SpecialS_80110F70
  // clears at entry.
  if (rt::read32(cpu, fp + f::script_var0) == 0) return;
  // Kept before the origin test, so ftVm_SpecialS_80110BCC measures the displacement from what was
  // really reported, origin included.
  copy_point(cpu, fp + chain_hit_pos + 12 * i, p);
  // Just x and y are looked at. A point at 0, 0 counts as not placed, and its hitbox stays where
  // it was.
  if (is_zero(r, f32_at(cpu, p)) && is_zero(r, f32_at(cpu, p + 4))) return;
  const u32 h = hit(fp, i);
  // This runs while the hitbox still holds its old position; the new one is copied in afterwards.
  call_from<self, at::ftColl_8007B8A8>(cpu, {h, p});
  copy_point(cpu, h + kHitPos, p);
  // An all-zero previous position is the mark zero_hitbox_positions leaves. The first report after
  // it fills both positions with the same point, so the hitbox starts there and does not span from
  // the origin.
  if (is_zero(r, f32_at(cpu, h + kHitPrevPos)) && is_zero(r, f32_at(cpu, h + kHitPrevPos + 4)) &&
      is_zero(r, f32_at(cpu, h + kHitPrevPos + 8)))
    copy_point(cpu, h + kHitPrevPos, p);
}

// Zero is more than a neutral value here: ftVm_SpecialS_UpdateHitboxes reads a zero previous
// position as a fresh hitbox, so this has to follow whenever the hitboxes are switched on or off.
void zero_hitbox_positions(Cpu& cpu, u32 fp) {
  for (u32 i = 0; i < kHitboxCount; ++i) {
    // The loop's name hides the address namespace inside this body, so an address constant cannot
    // be used here.
    for (const u32 at : {kHitPrevPos, kHitPrevPos + 4, kHitPrevPos + 8, kHitPos, kHitPos + 4, kHitPos + 8})
      store_f32(cpu, hit(fp, i) + at, 0.0);
  }
}

void ftVm_SpecialS_ZeroHitboxPositions(Cpu& cpu, u32 gobj) { zero_hitbox_positions(cpu, gobj_user_data(cpu, gobj)); }

// The four hitboxes on (the calls numbered per hitbox hold for a loop and
// for an unrolled sequence alike).
template <u32 Self>
void switch_hitboxes_on(Cpu& cpu, u32 fp) {
  // The last template number names which of the caller's calls to the same target this is, so the
  // four are written out, as a loop variable could not be a template argument.
  call_from<Self, at::lbColl_80008434, 0>(cpu, {hit(fp, 0)});
  call_from<Self, at::lbColl_80008434, 1>(cpu, {hit(fp, 1)});
  call_from<Self, at::lbColl_80008434, 2>(cpu, {hit(fp, 2)});
  call_from<Self, at::lbColl_80008434, 3>(cpu, {hit(fp, 3)});
}

// Used on entering the whip, and on entering the end while the hit timer still runs. It leaves the
// timer alone; the caller's state decides how long the hitboxes last.
void ftVm_SpecialS_80110AEC(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  switch_hitboxes_on<at::ftVm_SpecialS_80110AEC>(cpu, fp);
  zero_hitbox_positions(cpu, fp);
  set_flag(cpu, fp, f::attack_hitboxes_active, true);
}

// The hitboxes off with their already-hit tables cleared: the K-th of the
// routine's two uses of the clearing loop, whose last call (ZeroSite) comes
// before or after the fast path's own.
template <u32 K, u32 ZeroSite>
void clear_hitboxes(Cpu& cpu, u32 gobj, u32 fp) {
  // The caller's identity is fixed, since both uses of this template stand in that one routine.
  constexpr u32 self = at::ftVm_SpecialS_80110BCC;
  for (u32 i = 0; i < kHitboxCount; ++i) {
    call_from<self, at::lbColl_80008440, K>(cpu, {hit(fp, i)});
    call_from<self, at::lbColl_80008428, K>(cpu, {hit(fp, i)});
  }
  // ftVm_SpecialS_80110BCC reaches this target from three places: 0 when the timer runs out, 1 in
  // the fast branch and 2 in the slow one.
  call_from<self, at::ftVm_SpecialS_ZeroHitboxPositions, ZeroSite>(cpu, {gobj});
}

// Each frame: the points' displacements; the hitboxes on while a point
// moves faster than the chain's threshold, off when the timer runs out or
// the chain has been slow for the hold frames.
void ftVm_SpecialS_80110BCC(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialS_80110BCC;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 chain_gobj = chain(cpu, fp);
  // Without a chain the timers stand still as well as the hitboxes.
  if (chain_gobj == 0) return;
  const u32 ca = chain_attrs(cpu, chain_gobj);
  // Four floats in the guest's own stack frame, from r1+0x24 up to r1+0x33, which the frame of 88
  // bytes has room for.
  const u32 d = r.gpr[1] + 0x24;
  for (u32 i = 0; i < kHitboxCount; ++i) {
    const u32 pos = fp + chain_hit_pos + 12 * i;
    const u32 prev = fp + chain_hit_prev_pos + 12 * i;
    const f64 dx = ppc::fsubs(f32_at(cpu, pos), f32_at(cpu, prev));
    const f64 dy = ppc::fsubs(f32_at(cpu, pos + 4), f32_at(cpu, prev + 4));
    // Kept squared to spare the root: a point that moved by 3 and 4 stores 25, and with a
    // threshold of 4 it is compared with 16 and counts as fast.
    store_f32(cpu, d + 4 * i, ppc::fadds(ppc::fmuls(dx, dx), ppc::fmuls(dy, dy)));
    // The present point becomes the previous one at once, so this routine must run no more than
    // once per frame: a second run would measure no movement and take the slow branch.
    rt::write32(cpu, prev, rt::read32(cpu, pos));
    rt::write32(cpu, prev + 4, rt::read32(cpu, pos + 4));
  }
  const i32 timer = i32(rt::read32(cpu, fp + hit_timer));
  if (timer > 0) {
    rt::write32(cpu, fp + hit_timer, u32(timer - 1));
    // Running out clears the hitboxes before the speed is tested. If the chain is still fast, the
    // branch below finds the timer at 0 and switches them on again in the same frame, with the
    // already-hit tables emptied, so one target can be hit again.
    if (timer - 1 == 0) clear_hitboxes<0, 0>(cpu, gobj, fp);
  }
  const f64 speed = f32_at(cpu, ca + chain_hit_speed);
  const f64 s = ppc::fmuls(speed, speed);
  bool fast = false;
  // One fast point is enough to turn on all four hitboxes, so the search stops at the first.
  for (u32 i = 0; i < kHitboxCount && !fast; ++i) fast = fcmp_greater(r, f32_at(cpu, d + 4 * i), s);
  if (fast) {
    // Read again, because the countdown above may just have changed it. While it runs, a fast
    // chain leaves the hitboxes as they are and does not extend the time.
    if (i32(rt::read32(cpu, fp + hit_timer)) > 0) return;
    const f64 frames = f32_at(cpu, ft_special_attrs(cpu, fp) + hit_frames);
    // An attribute of 5 gives 5 frames: the following calls count it down, and the fifth clears
    // the hitboxes.
    rt::write32(cpu, fp + hit_timer, u32(float_to_int<self>(cpu, 0, frames)));
    switch_hitboxes_on<self>(cpu, fp);
    call_from<self, at::ftVm_SpecialS_ZeroHitboxPositions, 1>(cpu, {gobj});
    set_flag(cpu, fp, f::attack_hitboxes_active, true);
    return;
  }
  // The slow branch. The hold left by the end of hitlag keeps the hitboxes on for that many slow
  // frames.
  const i32 hold = i32(rt::read32(cpu, fp + hit_hold));
  // With no hold left a slow frame ends the hitboxes whatever time remained, and the timer is
  // zeroed so that the next fast frame can switch them on at once.
  if (hold <= 0) {
    rt::write32(cpu, fp + hit_timer, 0);
    clear_hitboxes<1, 2>(cpu, gobj, fp);
  } else {
    rt::write32(cpu, fp + hit_hold, u32(hold - 1));
  }
}

// Clears the link together with the two callbacks that were set because of it, the counterpart of
// what install_callbacks does when a chain exists.
void forget_chain(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + vm::chain_gobj, 0);
  rt::write32(cpu, fp + f::x21E4, 0);
  rt::write32(cpu, fp + f::x21DC, 0);
}

// The chain item lets go of its owner.
void ftVm_SpecialS_80110E4C(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // This must come before the link is cleared, since the callee finds the chain through it.
  call_from<at::ftVm_SpecialS_80110E4C, at::ftVm_SpecialS_ChainSomething>(cpu, {gobj});
  forget_chain(cpu, gobj_user_data(cpu, gobj));
}

void ftVm_SpecialS_CheckAndDestroyChain(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialS_CheckAndDestroyChain;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 chain_gobj = chain(cpu, fp);
  if (chain_gobj == 0) return;
  // The item is dealt with while the link still stands, then the hitlag-end routine runs and looks
  // the link up again, and the fighter forgets the chain last.
  call_from<self, at::it_802BB20C>(cpu, {chain_gobj});
  call_from<self, at::ftVm_SpecialS_ChainSomething>(cpu, {gobj});
  forget_chain(cpu, fp);
}

// Hitlag begins: the chain is told.
void ftVm_SpecialS_80110EE8(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 chain_gobj = chain(cpu, gobj_user_data(cpu, gobj));
  // The callback stays installed whether or not a chain exists, hence the test.
  if (chain_gobj != 0) call_from<at::ftVm_SpecialS_80110EE8, at::it_802BAEEC>(cpu, {chain_gobj});
}

// Hitlag ends: the chain is told, and the hitboxes stay for the hold frames.
void ftVm_SpecialS_ChainSomething(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 chain_gobj = chain(cpu, fp);
  if (chain_gobj == 0) return;
  call_from<at::ftVm_SpecialS_ChainSomething, at::it_802BAF0C>(cpu, {chain_gobj});
  // Besides hitlag's end, the two routines above that let the chain go also come through here, so
  // they arm the hold too.
  rt::write32(cpu, fp + hit_hold, kHoldFrames);
}

// Answers a guest caller in f1 through its entry in kPorts. The GObj is not tested, so it must be
// a real fighter.
f64 stick_x(Cpu& cpu, u32 gobj) { return f32_at(cpu, gobj_user_data(cpu, gobj) + f::lstick_x); }
f64 stick_y(Cpu& cpu, u32 gobj) { return f32_at(cpu, gobj_user_data(cpu, gobj) + f::lstick_y); }

// The move's words at their start values, the empty frame callback armed.
void ftVm_SpecialS_80110F70(Cpu& cpu, u32 gobj) {
  // Makes no guest calls and sets up no guest frame.
  const u32 fp = gobj_user_data(cpu, gobj);
  // Two things wait for the script to set this: the chain's reports reaching the hitboxes, and
  // gravity in the air start.
  rt::write32(cpu, fp + f::script_var0, 0);
  for (const u32 word : {chain_frame, chain_release, snap_sfx_timer, back_sfx_timer}) rt::write32(cpu, fp + word, 0);
  store_f32(cpu, fp + chain_word_2350, 0.0);
  // The arm's angle starts a little off the facing, but with strength 0 the stick pose is not
  // shown until the stick is moved.
  store_f32(cpu, fp + stick_angle, 4.0);
  store_f32(cpu, fp + stick_magnitude, 0.0);
  rt::write32(cpu, fp + hit_timer, 0);
  rt::write32(cpu, fp + hit_hold, 0);
  // Only the link is cleared and nothing is destroyed, so a chain still linked at this moment
  // would be lost to the fighter.
  rt::write32(cpu, fp + vm::chain_gobj, 0);
  for (u32 i = 0; i < kHitboxCount; ++i) {
    for (const u32 v : {chain_hit_pos, chain_hit_prev_pos}) {
      for (const u32 c : {8u, 4u, 0u}) store_f32(cpu, fp + v + 12 * i + c, 0.0);
    }
  }
  for (const u32 word : {chain_word_22A0, stick_dy, stick_dx}) store_f32(cpu, fp + word, 0.0);
  set_flag(cpu, fp, f::state_flag_o, true);
  // The callback's port is an empty routine: it is installed in each state but does nothing.
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftVm_SpecialS_8011097C);
}

// --- The move's states ---

// After each state change but the entries: the kind's clean-up while a
// chain exists, then the frame and hitlag callbacks.
template <bool SetsFlag>
void install_callbacks(Cpu& cpu, u32 fp) {
  // The clean-up is tied to the link, so a state entered without a chain does not get it from
  // here.
  if (chain(cpu, fp) != 0) {
    rt::write32(cpu, fp + f::x21E4, vm::ftVm_Init_80110198);
    rt::write32(cpu, fp + f::x21DC, vm::ftVm_Init_80110198);
  }
  // Asked for on entering the whip and the end, and left out when ground and air twins are
  // exchanged.
  if constexpr (SetsFlag) set_flag(cpu, fp, f::state_flag_o, true);
  rt::write32(cpu, fp + f::cb_coll_pos, at::ftVm_SpecialS_8011097C);
  rt::write32(cpu, fp + f::cb_enter_hitlag, at::ftVm_SpecialS_80110EE8);
  rt::write32(cpu, fp + f::cb_hitlag_end, at::ftVm_SpecialS_ChainSomething);
}

template <u32 Self, u32 State, bool Air>
void enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, Air ? 32 : 24);
  // The air version stops the rise or fall at entry; the sideways speed is kept.
  if constexpr (Air) store_f32(cpu, gobj_user_data(cpu, gobj) + f::self_vel + 4, 0.0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // The words are reset after the state change, so whatever that change does to the callbacks, the
  // one set here stands.
  call_from<Self, at::ftVm_SpecialS_80110F70>(cpu, {gobj});
}

// chain_frame as a single through the guest's idiom at r1+64.
f64 frame_count(Cpu& cpu, u32 fp) {
  // Writes its image at r1+64 of the caller's frame, so it may be called just where those 8 bytes
  // are free, as they are in ftVm_SpecialS_CheckInitChain.
  const u32 v = rt::read32(cpu, fp + chain_frame);
  // Flipping the sign bit lets signed counts share one bias: 5 becomes 0x80000005 in the low word,
  // and subtracting the bias, which contains the same 0x80000000, leaves 5.
  const f64 magic = magic_double(cpu, cpu.regs.gpr[1] + 64, v ^ 0x80000000u, WordOrder::high_first);
  return ppc::fsubs(magic, f64_at(cpu, at::conversion_bias));
}

// The start's count: the chain created on its frame, the push handed to it
// a set delay later; r3 = 1 once the whip is to begin. Kept with the guest's
// own frame (r28-r31 saved, r29 the GObj, r30 the attributes, r31 the
// record), block by block after each of its calls.
void ftVm_SpecialS_CheckInitChain(Cpu& cpu) {
  namespace cb = call_blocks;
  constexpr u32 self = at::ftVm_SpecialS_CheckInitChain;
  rt::Regs& r = cpu.regs;
  // Saving r28 to r31 lets the GObj, record and attributes live there across the calls, with
  // scratch space at r1+28, r1+44 and r1+64 that does not overlap.
  const SavedFrame saved = enter_frame_saving_each(cpu, 88, 28);
  const u32 gobj = r.gpr[3];
  r.gpr[29] = gobj;
  const u32 fp = gobj_user_data(cpu, gobj);
  r.gpr[31] = fp;
  const u32 sa = ft_special_attrs(cpu, fp);
  r.gpr[30] = sa;
  // The hand joint's position is written here and the same address is then passed on as the
  // chain's starting point.
  const u32 p = r.gpr[1] + 28;
  // The push a set delay after the creation frame; then the whip's test.
  const auto push = [&]() -> u32 {
    // The comparison is exact, so the sum must be a whole number to be met. A creation frame of 10
    // and a delay of 3 push at count 13.
    const f64 push_frame = ppc::fadds(sda2_f32(cpu, at::creation_push_delay), f32_at(cpu, sa + creation_frame));
    // Returning 0 means no guest call is under way, which ends the loop below.
    if (!fcmp_equal(r, frame_count(cpu, fp), push_frame)) return 0;
    const u32 v = r.gpr[1] + 44;
    // Gives y and z; the x copied with them is replaced by the next two steps.
    copy_words(cpu, v, at::chain_push, 12);
    const u32 chain_gobj = chain(cpu, fp);
    const u32 item = chain_item(cpu, chain_gobj);
    // The length from the chain's attributes becomes x and is then signed by the item's facing: a
    // length of 2 on a chain facing left becomes -2.
    rt::write32(cpu, v, rt::read32(cpu, chain_attrs(cpu, chain_gobj) + chain_push_length));
    store_f32(cpu, v, ppc::fmuls(f32_at(cpu, v), f32_at(cpu, item + item_facing)));
    return cb::call_then<self, at::it_802BCFC4>(cpu, {chain_gobj, v});
  };
  // Counted before the tests, so the first frame of the start is 1, not 0.
  rt::write32(cpu, fp + chain_frame, rt::read32(cpu, fp + chain_frame) + 1);
  u32 pc = 0;
  // Exactly one frame creates the chain. On the others the push's frame is tested directly.
  if (fcmp_equal(r, frame_count(cpu, fp), f32_at(cpu, sa + creation_frame)))
    pc = cb::call_then<self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, kChainPart), 0, p});
  else
    pc = push();
  // Each arm picks up after one guest call and names the next one; 0 ends the loop. A new call
  // needs an arm of its own, or its return ends in no_block.
  while (pc != 0) {
    if (pc == cb::after<self, at::lb_8000B1CC>(cpu)) {
      // The fighter's facing goes in f1 beside the GObj and the position in r3 and r4.
      set_fpr(r, 1, f32_at(cpu, fp + f::facing_dir));
      pc = cb::call_then<self, at::itVimmelChain_Spawn>(cpu, {gobj, p});
    } else if (pc == cb::after<self, at::itVimmelChain_Spawn>(cpu)) {
      // The result is still in r3, so it is stored before anything else can overwrite it. The
      // lines after it read the link back from the record.
      rt::write32(cpu, fp + vm::chain_gobj, r.gpr[3]);
      rt::write32(cpu, fp + f::held_special_item, chain(cpu, fp));
      // A spawn may give 0, and then the clean-up callbacks are not set.
      if (chain(cpu, fp) != 0) {
        rt::write32(cpu, fp + f::x21E4, vm::ftVm_Init_80110198);
        rt::write32(cpu, fp + f::x21DC, vm::ftVm_Init_80110198);
      }
      // Set without a test, because both hitlag routines check for a chain themselves.
      rt::write32(cpu, fp + f::cb_enter_hitlag, at::ftVm_SpecialS_80110EE8);
      rt::write32(cpu, fp + f::cb_hitlag_end, at::ftVm_SpecialS_ChainSomething);
      const u32 image = r.gpr[1] + 64;
      // The conversion truncates and leaves the integer in the low word of the double, which is
      // why the timer is read from image + 4: 5.9 gives 5.
      store_f64(cpu, image, ppc::fctiwz(f32_at(cpu, sa + hit_frames)));
      rt::write32(cpu, fp + hit_timer, rt::read32(cpu, image + 4));
      // With no chain the move cannot go on: an airborne fighter falls, and one on the ground goes
      // to the routine that also follows the ground end.
      if (chain(cpu, fp) != 0)
        pc = push();
      else if (rt::read32(cpu, fp + f::ground_or_air) == 1)
        pc = cb::call_then<self, at::ftCo_Fall_Enter>(cpu, {gobj});
      else
        pc = cb::call_then<self, at::ft_8008A2BC>(cpu, {gobj});
    } else if (pc == cb::after<self, at::ftCo_Fall_Enter>(cpu) || pc == cb::after<self, at::ft_8008A2BC>(cpu)) {
      pc = push();
    } else if (pc == cb::after<self, at::it_802BCFC4>(cpu)) {
      pc = 0;
    } else {
      no_block("ftVm_SpecialS_CheckInitChain", pc);
    }
  }
  // Strictly greater: with a start value of 20 the whip begins at count 21. This is tested on each
  // call, whichever path the loop took.
  const bool whip = fcmp_greater(r, frame_count(cpu, fp), f32_at(cpu, sa + whip_start));
  r.gpr[3] = whip ? 1 : 0;
  leave_saved_frame(cpu, saved);
}

// The start's animation: the count, then the whip when it says so; with the
// guest's own frame (r31 the GObj), block by block after its two calls.
template <u32 Self, u32 Whip>
void start_anim(Cpu& cpu, const char* name) {
  namespace cb = call_blocks;
  rt::Regs& r = cpu.regs;
  const SavedFrame saved = enter_frame_saving_each(cpu, 24, 31);
  // The GObj is parked in r31, since r3 comes back holding the answer and the whip's routine needs
  // the GObj again.
  r.gpr[31] = r.gpr[3];
  u32 pc = cb::call_then<Self, at::ftVm_SpecialS_CheckInitChain>(cpu, {r.gpr[31]});
  while (pc != 0) {
    if (pc == cb::after<Self, at::ftVm_SpecialS_CheckInitChain>(cpu))
      pc = r.gpr[3] != 0 ? cb::call_then<Self, Whip>(cpu, {r.gpr[31]}) : 0;
    else if (pc == cb::after<Self, Whip>(cpu))
      pc = 0;
    else
      no_block(name, pc);
  }
  leave_saved_frame(cpu, saved);
}
// The ground and air versions differ just in the whip they lead to; the count and the chain's
// creation are shared.
void ftVm_SpecialSStart_Anim(Cpu& cpu) {
  start_anim<at::ftVm_SpecialSStart_Anim, at::ftVm_SpecialS_80111830>(cpu, "ftVm_SpecialSStart_Anim");
}
void ftVm_SpecialAirSStart_Anim(Cpu& cpu) {
  start_anim<at::ftVm_SpecialAirSStart_Anim, at::ftVm_SpecialS_80111988>(cpu, "ftVm_SpecialAirSStart_Anim");
}

// The air start hangs until its script sets the first command variable.
void ftVm_SpecialAirSStart_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialAirSStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Until then no gravity is applied, and as the entry set the vertical speed to 0, the fighter
  // hangs in place.
  if (rt::read32(cpu, fp + f::script_var0) != 0) {
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_gravity));
    set_fpr(cpu.regs, 2, f32_at(cpu, fp + f::attr_terminal_fall_speed));
    call_from<self, at::ftCommon_Fall>(cpu, {fp});
  }
  // The sideways slowing works from the first frame, hanging or not.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_air_slowing));
  call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
}

// The twin of the other situation at the frame reached; the count goes on.
template <bool ToAir, u32 State>
void exchange(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, State, kSwitchFlags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, State, kSwitchFlags);
  // The callbacks are set again for the new state. chain_frame is not written, so a creation,
  // retract or destroy frame still ahead is reached at the same count.
  install_callbacks<false>(cpu, fp);
}

// The whip: the hitboxes and the count each frame; B up and past the least
// frames ends it, else the arm follows the stick.
template <u32 Self, u32 End, u32 Selector>
void whip_anim(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  // The hitboxes are settled first, so this frame's movement is judged before the whip can be
  // left.
  call_from<Self, at::ftVm_SpecialS_80110BCC>(cpu, {gobj});
  rt::write32(cpu, fp + chain_frame, rt::read32(cpu, fp + chain_frame) + 1);
  const u32 count = rt::read32(cpu, fp + chain_frame);
  const f64 frames = ppc::to_single(int_to_float<Self>(cpu, 0, count, true));
  // Letting go early is remembered: with a minimum of 30 and B released at count 10, the whip ends
  // at count 31.
  if (fcmp_greater(cpu.regs, frames, f32_at(cpu, sa + whip_min_frames)) && rt::read32(cpu, fp + chain_release) != 0) {
    rt::write32(cpu, fp + chain_release, 0);
    // Leaves without posing the arm, since the fighter is already in the end state.
    call_from<Self, End>(cpu, {gobj});
    return;
  }
  // Full weight, so the pose is applied without blending.
  set_fpr(cpu.regs, 1, 1.0);
  call_from<Self, at::ftVm_SpecialS_80110610>(cpu, {gobj, Selector});
}

// One guest code for both whips: B up sets the release, and the stick's
// change goes to the chain.
void whip_iasa(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The start's input callbacks are empty, so a release during the start is noticed here, on the
  // whip's first input pass, as B simply being up.
  if ((rt::read32(cpu, fp + f::buttons) & kSpecialButton) == 0) rt::write32(cpu, fp + chain_release, 1);
  call_from<kBody, at::ftVm_SpecialS_80110788>(cpu, {gobj});
}

// Into the whip with a fresh count and the hitboxes on.
template <u32 Self, u32 State, u32 Selector, u32 Frame>
void to_whip(Cpu& cpu, u32 gobj, u32 fp) {
  sc::change_motion_state<Self>(cpu, gobj, State, kPhaseFlags);
  // Weight 0 for the first pose, against the full weight of the whip's later frames. The call also
  // moves the stick follower one step.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::ftVm_SpecialS_80110610>(cpu, {gobj, Selector});
  // The whip counts from 0 again, so its minimum length does not include the start.
  rt::write32(cpu, fp + chain_frame, 0);
  call_from<Self, at::ftVm_SpecialS_80110AEC>(cpu, {gobj});
  install_callbacks<true>(cpu, fp);
}

// On the ground the whip ends at once when the line from the middle of the
// body to the hand meets the stage.
void ftVm_SpecialS_80111830(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftVm_SpecialS_80111830;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The whip is entered completely before the stage is tested, so a blocked whip still passes
  // through its state before the end.
  to_whip<self, kWhip, kGroundSelector, 64>(cpu, gobj, fp);
  const u32 a = cpu.regs.gpr[1] + 32;
  store_f32(cpu, a, 0.0);
  // Half the sum of two heights of the fighter's record: 12 and 4 put the point 8 above its
  // position, straight up, as x and z are 0 until the position is added.
  store_f32(cpu, a + 4, ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, fp + 0x798), f32_at(cpu, fp + 0x7A0))));
  store_f32(cpu, a + 8, 0.0);
  for (u32 c = 0; c < 12; c += 4)
    store_f32(cpu, a + c, ppc::fadds(f32_at(cpu, a + c), f32_at(cpu, fp + f::cur_pos + c)));
  const u32 b = cpu.regs.gpr[1] + 20;
  // The same part the chain starts from, so the line tested ends where the chain is held.
  call_from<self, at::lb_8000B1CC>(cpu, {ft_part_entry_joint(cpu, fp, kChainPart), 0, b});
  set_fpr(cpu.regs, 1, 0.5);
  if (call_from<self, at::ftBk_AttackHi4_YoyoCheckEnvColl>(cpu, {gobj, a, b}) != 0)
    call_from<self, at::ftVm_SpecialS_80111DF8>(cpu, {gobj});
}

// The air version enters its whip without the test against the stage.
void ftVm_SpecialS_80111988(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  to_whip<at::ftVm_SpecialS_80111988, kAirWhip, kAirSelector, 24>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The end: the chain put into its state 4 and then destroyed on their
// frames, the hitboxes updated on the others.
template <u32 Self, u32 Frame, u32 Then>
void end_anim(Cpu& cpu, u32 gobj) {
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 sa = ft_special_attrs(cpu, fp);
  rt::write32(cpu, fp + chain_frame, rt::read32(cpu, fp + chain_frame) + 1);
  const u32 count = rt::read32(cpu, fp + chain_frame);
  const f64 frames = ppc::to_single(int_to_float<Self>(cpu, 0, count, true));
  const f64 destroy = f32_at(cpu, sa + destroy_frame);
  // Three cases: before the destroy frame, on it and after it. The retract frame is looked for in
  // the first, so it must be smaller than the destroy frame to take effect.
  if (fcmp_greater(r, destroy, frames)) {
    if (fcmp_equal(r, frames, f32_at(cpu, sa + retract_frame))) call_from<Self, at::it_802BCF84>(cpu, {chain(cpu, fp)});
    call_from<Self, at::ftVm_SpecialS_80110BCC, 0>(cpu, {gobj});
  } else if (fcmp_equal(r, destroy, frames)) {
    // On this one frame the hitbox update is left out.
    call_from<Self, at::it_802BB20C>(cpu, {chain(cpu, fp)});
  } else {
    call_from<Self, at::ftVm_SpecialS_80110BCC, 1>(cpu, {gobj});
  }
  // Tested on each frame apart from the chain's count, so the animation's length and not the
  // destroy frame decides when the fighter leaves the move.
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Then>(cpu, {gobj});
}

// Into the end with a fresh count, the hitboxes on again while their timer
// runs.
template <u32 Self, u32 State>
void to_end(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, kPhaseFlags);
  // The retract and destroy frames count from here, not from the whip's beginning.
  rt::write32(cpu, fp + chain_frame, 0);
  // The remaining time is kept: with 3 frames left the hitboxes start afresh at their next
  // reported points and the countdown goes on from 3.
  if (rt::read32(cpu, fp + hit_timer) != 0) call_from<Self, at::ftVm_SpecialS_80110AEC>(cpu, {gobj});
  install_callbacks<true>(cpu, fp);
}

// The held needle's queries: 1 once there is no held needle; the charge.
u32 ftVm_SpecialS_80111F70(Cpu& cpu, u32 gobj) {
  // A missing owner gives the same answer as an owner without a needle, so the needle sees one
  // case for both.
  if (gobj == 0) return 1;
  return rt::read32(cpu, gobj_user_data(cpu, gobj) + vm::held_needle_gobj) == 0 ? 1 : 0;
}

// The count as stored, or 0 when there is no owner.
u32 ftVm_SpecialS_80111FA0(Cpu& cpu, u32 gobj) {
  if (gobj == 0) return 0;
  return rt::read32(cpu, gobj_user_data(cpu, gobj) + vm::needle_count);
}

namespace be = body_entry;
namespace sm = special_move;

// Losing the ground or landing in the start or the end swaps to the twin state at the same frame.
// In the whip it goes to the end of the whip's own situation, whose collision callback can then
// make the swap. The adapters unpack the registers for plain bodies; bodies taking just the Cpu
// read them on their own.
constexpr Port kPorts[] = {
    {at::ftVm_SpecialS_80110490, be::r3<ftVm_SpecialS_80110490>, rk::none},
    {at::ftVm_SpecialS_80110610, ftVm_SpecialS_80110610, rk::none},
    {at::ftVm_SpecialS_80110788, be::r3<ftVm_SpecialS_80110788>, rk::none},
    {at::ftVm_SpecialS_8011097C, rt::empty_port, rk::none},
    {at::ftVm_SpecialS_UpdateHitboxes, ftVm_SpecialS_UpdateHitboxes, rk::none},
    {at::ftVm_SpecialS_ZeroHitboxPositions, be::r3<ftVm_SpecialS_ZeroHitboxPositions>, rk::none},
    {at::ftVm_SpecialS_80110AEC, be::r3<ftVm_SpecialS_80110AEC>, rk::none},
    {at::ftVm_SpecialS_80110BCC, be::r3<ftVm_SpecialS_80110BCC>, rk::none},
    {at::ftVm_SpecialS_80110E4C, be::r3<ftVm_SpecialS_80110E4C>, rk::none},
    {at::ftVm_SpecialS_CheckAndDestroyChain, be::r3<ftVm_SpecialS_CheckAndDestroyChain>, rk::none},
    {at::ftVm_SpecialS_80110EE8, be::r3<ftVm_SpecialS_80110EE8>, rk::none},
    {at::ftVm_SpecialS_ChainSomething, be::r3<ftVm_SpecialS_ChainSomething>, rk::none},
    {at::ftVm_SpecialS_80110F58, be::r3_to_f1<stick_x>, rk::f1},
    {at::ftVm_SpecialS_80110F64, be::r3_to_f1<stick_y>, rk::f1},
    {at::ftVm_SpecialS_80110F70, be::r3<ftVm_SpecialS_80110F70>, rk::none},
    {at::ftVm_SpecialS_Enter, be::r3<enter<at::ftVm_SpecialS_Enter, kStart, false>>, rk::none},
    {at::ftVm_SpecialAirS_Enter, be::r3<enter<at::ftVm_SpecialAirS_Enter, kAirStart, true>>, rk::none},
    {at::ftVm_SpecialS_CheckInitChain, ftVm_SpecialS_CheckInitChain, rk::r3},
    {at::ftVm_SpecialSStart_Anim, ftVm_SpecialSStart_Anim, rk::none},
    {at::ftVm_SpecialAirSStart_Anim, ftVm_SpecialAirSStart_Anim, rk::none},
    {at::ftVm_SpecialSStart_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirSStart_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialSStart_Phys, sc::forward<at::ftVm_SpecialSStart_Phys, at::ft_80084F3C>, rk::none},
    {at::ftVm_SpecialAirSStart_Phys, be::r3<ftVm_SpecialAirSStart_Phys>, rk::none},
    {at::ftVm_SpecialSStart_Coll,
     sm::when_ground_lost<at::ftVm_SpecialSStart_Coll, at::ft_800827A0, at::ftVm_SpecialS_80111440>, rk::none},
    {at::ftVm_SpecialAirSStart_Coll,
     sc::when_true<at::ftVm_SpecialAirSStart_Coll, at::ft_80081D0C, at::ftVm_SpecialS_801114E4>, rk::none},
    {at::ftVm_SpecialS_80111440, be::r3<exchange<true, kAirStart>>, rk::none},
    {at::ftVm_SpecialS_801114E4, be::r3<exchange<false, kStart>>, rk::none},
    {at::ftVm_SpecialS_Anim, be::r3<whip_anim<at::ftVm_SpecialS_Anim, at::ftVm_SpecialS_80111DF8, kGroundSelector>>,
     rk::none},
    {at::ftVm_SpecialAirS_Anim, be::r3<whip_anim<at::ftVm_SpecialAirS_Anim, at::ftVm_SpecialS_80111EB4, kAirSelector>>,
     rk::none},
    {at::ftVm_SpecialS_IASA, be::r3<whip_iasa>, rk::none},
    {at::ftVm_SpecialAirS_IASA, be::r3<whip_iasa>, rk::none},
    {at::ftVm_SpecialS_Phys, sc::forward<at::ftVm_SpecialS_Phys, at::ft_80084F3C>, rk::none},
    {at::ftVm_SpecialAirS_Phys, sc::air_physics, rk::none},
    {at::ftVm_SpecialS_Coll, sm::when_ground_lost<at::ftVm_SpecialS_Coll, at::ft_800827A0, at::ftVm_SpecialS_80111DF8>,
     rk::none},
    {at::ftVm_SpecialAirS_Coll, sc::when_true<at::ftVm_SpecialAirS_Coll, at::ft_80081D0C, at::ftVm_SpecialS_80111EB4>,
     rk::none},
    {at::ftVm_SpecialS_80111830, be::r3<ftVm_SpecialS_80111830>, rk::none},
    {at::ftVm_SpecialS_80111988, be::r3<ftVm_SpecialS_80111988>, rk::none},
    {at::ftVm_SpecialSEnd_Anim, be::r3<end_anim<at::ftVm_SpecialSEnd_Anim, 72, at::ft_8008A2BC>>, rk::none},
    {at::ftVm_SpecialAirSEnd_Anim, be::r3<end_anim<at::ftVm_SpecialAirSEnd_Anim, 64, at::ftCo_Fall_Enter>>, rk::none},
    {at::ftVm_SpecialSEnd_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialAirSEnd_IASA, rt::empty_port, rk::none},
    {at::ftVm_SpecialSEnd_Phys, sc::forward<at::ftVm_SpecialSEnd_Phys, at::ft_80084F3C>, rk::none},
    {at::ftVm_SpecialAirSEnd_Phys, sc::air_physics, rk::none},
    {at::ftVm_SpecialSEnd_Coll,
     sm::when_ground_lost<at::ftVm_SpecialSEnd_Coll, at::ft_800827A0, at::ftVm_SpecialS_80111CB0>, rk::none},
    {at::ftVm_SpecialAirSEnd_Coll,
     sc::when_true<at::ftVm_SpecialAirSEnd_Coll, at::ft_80081D0C, at::ftVm_SpecialS_80111D54>, rk::none},
    {at::ftVm_SpecialS_80111CB0, be::r3<exchange<true, kAirEnd>>, rk::none},
    {at::ftVm_SpecialS_80111D54, be::r3<exchange<false, kEnd>>, rk::none},
    {at::ftVm_SpecialS_80111DF8, be::r3<to_end<at::ftVm_SpecialS_80111DF8, kEnd>>, rk::none},
    {at::ftVm_SpecialS_80111EB4, be::r3<to_end<at::ftVm_SpecialS_80111EB4, kAirEnd>>, rk::none},
    {at::ftVm_SpecialS_80111F70, be::r3_to_r3<ftVm_SpecialS_80111F70>, rk::r3},
    {at::ftVm_SpecialS_80111FA0, be::r3_to_r3<ftVm_SpecialS_80111FA0>, rk::r3},
};
// The table must stay sorted by guest address; an entry added out of order stops the build here.
static_assert(ascending(kPorts));

}  // namespace

// The unit's one outward function: everything else is in the unnamed namespace and is reached
// through the table.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftVimmel_ftvimmelspecials
