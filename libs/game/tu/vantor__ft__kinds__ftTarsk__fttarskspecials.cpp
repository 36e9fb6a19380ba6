// Tarsk's side special: a slide along the ground or a flight through the air
// in the facing direction, steered by the stick, lifted by presses in the
// script's window, rebounding from walls and passing between its ground and
// air states without restarting; with the partner joined, the paired states,
// which end the pairing when the move ends or the partner drops out.
#include "game/port.h"
#include "game/records/climbing_pair.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/climbing_pair.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/root_part_tilt.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftTarsk_fttarskspecials {
namespace {

namespace at {
constexpr u32 ftTk_SpecialS_8011F68C = 0x8011F68C;
constexpr u32 ftTk_SpecialS_8011F6FC = 0x8011F6FC;
constexpr u32 ftTk_SpecialS_8011F720 = 0x8011F720;
constexpr u32 ftTk_SpecialS_8011F964 = 0x8011F964;
constexpr u32 ftTk_SpecialS_Enter = 0x8011F99C;
constexpr u32 ftTk_SpecialAirS_Enter = 0x8011FB08;
constexpr u32 ftTk_SpecialS1_Anim = 0x8011FC78;
constexpr u32 ftTk_SpecialS2_Anim = 0x8011FCD0;
constexpr u32 ftTk_SpecialAirS1_Anim = 0x8011FD9C;
constexpr u32 ftTk_SpecialAirS2_Anim = 0x8011FE48;
constexpr u32 ftTk_SpecialS1_IASA = 0x8011FF40;
constexpr u32 ftTk_SpecialS2_IASA = 0x8011FF90;
constexpr u32 ftTk_SpecialAirS1_IASA = 0x8011FFE0;
constexpr u32 ftTk_SpecialAirS2_IASA = 0x80120030;
constexpr u32 ftTk_SpecialS1_Phys = 0x80120080;
constexpr u32 ftTk_SpecialS2_Phys = 0x80120230;
constexpr u32 ftTk_SpecialAirS1_Phys = 0x801203E0;
constexpr u32 ftTk_SpecialAirS2_Phys = 0x80120520;
constexpr u32 ftTk_SpecialS1_Coll = 0x80120660;
constexpr u32 ftTk_SpecialS2_Coll = 0x80120854;
constexpr u32 ftTk_SpecialAirS1_Coll = 0x80120A48;
constexpr u32 ftTk_SpecialAirS2_Coll = 0x80120C58;

constexpr u32 ftCommon_CalcGroundAccel_Deaccel = 0x8007C930;
constexpr u32 ftCommon_CalcGroundAccel_AccelToVel = 0x8007CA80;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement_NoFriction = 0x8007CC1C;
constexpr u32 ftCommon_ClampGroundVel = 0x8007CC78;
constexpr u32 ftCommon_CalcSelfAccel_DeaccelAir = 0x8007CEF4;
constexpr u32 ftCommon_CalcSelfAccel_AccelToVel = 0x8007D2E8;
constexpr u32 ftCommon_ClampSelfVelX = 0x8007D440;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_FallBasic = 0x8007D4B8;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ft_800824A0 = 0x800824A0;
constexpr u32 ft_80082888 = 0x80082888;
constexpr u32 ftWv_Init_80123954 = 0x80123954;
constexpr u32 ftWv_Init_80123B10 = 0x80123B10;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 ftWv_Init_803CD820 = 0x803CD820;  // the collision box of the move's floor checks
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace cp = climbing_pair;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

constexpr u32 kGroundAlone = 343, kGroundPaired = 344, kAirAlone = 345, kAirPaired = 346;
constexpr u32 kPairedBit = 0x2;  // 344 and 346 differ from 343 and 345 in it
// Used by take_off and land with the animation frame reached, so a crossing does not restart the
// move.
constexpr u32 kKeepMove = 0x0C4C528A;
constexpr u32 kSpecialButton = 0x200;
// Six contact bits for each side, 0 to 5 and 6 to 11, without overlap. rebound takes one set bit
// in the group as a contact.
constexpr u32 kWallRight = 0x3F, kWallLeft = 0xFC0;
constexpr u32 kHiddenJoint = tul_jobj::JObjFlagHidden;
constexpr u32 kInitialX2344 = 10;
constexpr JointHeaderTexts kJointTexts{0x804D3E10, 0x804D3E18, 0x803CD7F8};

// State variables.
constexpr u32 x2340 = 0x2340, x2344 = 0x2344;  // set at entry, read by nothing
constexpr u32 effect = 0x2348;                 // the attached Effect record, 0 none
constexpr u32 on_ground = 0x234C;              // s32, 1 on a frame spent on the ground
// Only zero or nonzero matters when it is read: three presses made while waiting for the gap still
// give one lift, since add_lift clears the count.
constexpr u32 boost_presses = 0x2350;          // s32
// Grows by one in each physics pass and returns to 0 with a lift. Entry sets it to the gap itself
// so that the first lift need not wait.
constexpr u32 since_boost = 0x2354;            // s32
// Counts physics passes on the ground and in the air alike, and a crossing does not reset it.
constexpr u32 frames = 0x2358;                 // s32
// Written by the IASA ports from the stick and read by the physics ports as the acceleration
// wanted; 0.0 means no steering.
constexpr u32 steering = 0x235C;               // f32

// Command variables the script sets.
constexpr u32 no_steering = 0x2200, boost_window = 0x2208, follow_slope = 0x220C;

// Special attributes.
constexpr u32 air_lift_alone = 0x20, air_lift_paired = 0x24, ground_speed = 0x28, air_speed = 0x2C;
constexpr u32 ground_stick_factor = 0x30, air_stick_factor = 0x34, ground_limit = 0x38, air_limit = 0x3C;
constexpr u32 dead_zone = 0x40, rebound_factor = 0x44, rebound_minimum = 0x48;
constexpr u32 early_fall_alone = 0x4C, early_fall_paired = 0x50, early_max_alone = 0x54, early_max_paired = 0x58;
// early_length is a float compared with the frame count, whereas boost_gap is read as a signed
// integer. The remaining attributes listed here are read as f32 too.
constexpr u32 early_length = 0x5C, boost_lift_alone = 0x60, boost_lift_paired = 0x64, boost_gap = 0x68;
constexpr u32 slope_push = 0x6C, end_landing = 0x70;

u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }
u32 attrs_of(Cpu& cpu, u32 fp) { return ft_special_attrs(cpu, fp); }
f64 attr(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, attrs_of(cpu, fp) + offset); }
void add_one(Cpu& cpu, u32 addr) { rt::write32(cpu, addr, rt::read32(cpu, addr) + 1); }

// Run after the state changes of this move and again at the end of each collision pass, with the
// release function's address fixed here so that all callers install the same one.
void install_pair_hooks(Cpu& cpu, u32 fp) { cp::install_pair_hooks(cpu, fp, cp::at::ftTk_Init_8011F060); }

// --- Shared steps ---

// The body leans with the floor while the script asks and the fighter is on
// the ground.
template <u32 Self>
void tilt_step(Cpu& cpu, u32 fp) {
  // Reads on_ground, so the collision callbacks write that word before coming here; otherwise the
  // lean would be a frame behind a landing or a take-off.
  cp::lean_with_floor<Self>(cpu, fp, rt::read32(cpu, fp + follow_slope) != 0 && rt::read32(cpu, fp + on_ground) != 0);
}

// The crossing to the air, used when a collision pass finds no floor and when a boost fires on the
// ground. It does not write on_ground; the collision callbacks look after that.
template <u32 Self, u32 AirState>
void take_off(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  // Copies the ground acceleration of this frame into the horizontal air acceleration. It moves
  // the raw word, so the float arrives bit for bit.
  rt::write32(cpu, fp + f::self_vel_delta, rt::read32(cpu, fp + f::ground_vel_add_a));
  sc::change_motion_state<Self>(cpu, gobj, AirState, kKeepMove, f32_at(cpu, fp + f::anim_frame));
  install_pair_hooks(cpu, fp);
  // The limit changes with the state, so the horizontal speed brought from the ground is clamped
  // to the air limit straight away, not on a later frame.
  set_fpr(cpu.regs, 1, attr(cpu, fp, air_limit));
  call_from<Self, at::ftCommon_ClampSelfVelX>(cpu, {fp});
}

// The crossing to the ground, the counterpart of take_off; it too goes on at the animation frame
// reached and leaves on_ground to its caller.
template <u32 Self, u32 GroundState>
void land(Cpu& cpu, u32 gobj, u32 fp) {
  call_from<Self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, GroundState, kKeepMove, f32_at(cpu, fp + f::anim_frame));
  install_pair_hooks(cpu, fp);
  // The fall ends here: vertical acceleration and speed, both at offset 4 of their vectors, are
  // zeroed so that neither is carried into the slide.
  store_f32(cpu, fp + f::self_vel_delta + 4, 0.0);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  // The ground has its own limit, so the speed brought from the air is clamped before the next
  // physics pass.
  set_fpr(cpu.regs, 1, attr(cpu, fp, ground_limit));
  call_from<Self, at::ftCommon_ClampGroundVel>(cpu, {fp});
}

// A wall met in the direction of travel turns the speed at `speed` round:
// to at least the minimum, else scaled by the rebound factor.
void rebound(Cpu& cpu, u32 fp, u32 speed) {
  // speed is the offset of a field: ground_vel for the slide, the x part of self_vel for the
  // flight.
  const f64 v = f32_at(cpu, fp + speed);
  // At rest there is no direction of travel, so there is nothing to turn round.
  if (fcmp_equal(cpu.regs, v, 0.0)) return;
  const bool rightward = fcmp_greater(cpu.regs, v, 0.0);
  // Only the wall ahead counts. After the turn the fighter may touch the same wall for another
  // frame, but it now travels away from it, so the speed is not flipped back.
  if ((rt::read32(cpu, fp + f::coll_contact_flags) & (rightward ? kWallRight : kWallLeft)) == 0) return;
  const f64 minimum = attr(cpu, fp, rebound_minimum);
  // The minimum is compared with the incoming speed. With a minimum of 0.5 and a factor of 0.8,
  // 0.3 becomes -0.5 and 2.0 becomes -1.6; leftward speeds mirror this, -0.3 becoming 0.5.
  if (fcmp_less(cpu.regs, ppc::fabs(v), minimum))
    store_f32(cpu, fp + speed, rightward ? ppc::fneg(minimum) : minimum);
  else
    store_f32(cpu, fp + speed, ppc::fmuls(v, ppc::fneg(attr(cpu, fp, rebound_factor))));
}

// Presses in the script's window, then a boost once enough frames have
// passed since the last.
bool boost_due(Cpu& cpu, u32 fp) {
  // A press is counted even if the gap has not passed yet. It is kept and fires as soon as the gap
  // allows, so the player need not time it to the frame.
  if (rt::read32(cpu, fp + boost_window) != 0 && (rt::read32(cpu, fp + f::buttons_pressed) & kSpecialButton) != 0)
    add_one(cpu, fp + boost_presses);
  // The comparison is strict and the callers add one to since_boost beforehand. With a gap of 30,
  // entry starts at 30 and the first pass sees 31, so a press then lifts at once; after a lift the
  // next can come on the 31st pass.
  return rt::read32(cpu, fp + boost_presses) != 0 &&
         i32(rt::read32(cpu, attrs_of(cpu, fp) + boost_gap)) < i32(rt::read32(cpu, fp + since_boost));
}

// lift is the offset of an attribute, solo or paired. It adds to the vertical speed, so a boost
// during a fast fall first has to cancel the fall. Clearing both counters starts the next gap.
void add_lift(Cpu& cpu, u32 fp, u32 lift) {
  store_f32(cpu, fp + f::self_vel + 4, ppc::fadds(f32_at(cpu, fp + f::self_vel + 4), attr(cpu, fp, lift)));
  rt::write32(cpu, fp + boost_presses, 0);
  rt::write32(cpu, fp + since_boost, 0);
}

// The steering wanted: 0.0 when the stick does not pass the dead zone.
template <u32 Factor>
void choose_steering(Cpu& cpu) {
  // No frame is entered, since nothing here calls back into emulated code.
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const f64 stick = f32_at(cpu, fp + f::lstick_x);
  // A stick exactly at the dead zone steers. With a dead zone of 0.25 and a factor of 0.1, a stick
  // at -0.5 gives -0.05 and one at 0.2 gives 0.0.
  if (fcmp_less_or_equal(cpu.regs, attr(cpu, fp, dead_zone), cp::stick_magnitude(cpu, fp)))
    store_f32(cpu, fp + steering, ppc::fmuls(stick, attr(cpu, fp, Factor)));
  else
    store_f32(cpu, fp + steering, 0.0);
}

// Steering toward the signed limit, true when the fighter steers.
bool steering_limit(Cpu& cpu, u32 fp, u32 limit, f64& target) {
  // The script can switch steering off for part of the move; the physics then slow the fighter
  // down as though the stick were at rest.
  if (rt::read32(cpu, fp + no_steering) != 0) return false;
  const f64 steer = f32_at(cpu, fp + steering);
  if (fcmp_equal(cpu.regs, steer, 0.0)) return false;
  const f64 l = attr(cpu, fp, limit);
  // The target takes the sign of the steering, so pulling against the motion aims at the opposite
  // limit. When the function returns false target is left unset, and the callers do not read it.
  target = fcmp_greater(cpu.regs, steer, 0.0) ? l : ppc::fneg(l);
  return true;
}

// --- The move's helpers ---

void ftTk_SpecialS_8011F68C(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialS_8011F68C;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  // Gives end_pairing an address of its own, with the fighter's object taken from r3.
  cp::end_pairing<self>(cpu, gobj, fp_of(cpu, gobj));
}

// Command variable 1 for the partner; 1 without a fighter.
void ftTk_SpecialS_8011F6FC(Cpu& cpu) {
  const u32 gobj = cpu.regs.gpr[3];
  // Both the object and its fighter record are tested before a field is read, so a null object in
  // r3 is a valid argument.
  const u32 fp = gobj == 0 ? 0 : gobj_user_data(cpu, gobj);
  cpu.regs.gpr[3] = fp == 0 ? 1 : rt::read32(cpu, fp + f::script_var1);
}

// The attached effect: its joint shown on the ground, hidden in the air, its
// root turned against the slope; forgotten once its object is gone.
void ftTk_SpecialS_8011F720(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialS_8011F720;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  const u32 record = rt::read32(cpu, fp + effect);
  // No effect attached: nothing to show, turn or forget.
  if (record == 0) return;
  // The record is read only while the active flag is set. With the flag off its contents are not
  // relied on, and the effect is treated as gone.
  const u32 effect_gobj = flag(cpu, fp, f::state_effects_active) ? rt::read32(cpu, record + 4) : 0;
  if (effect_gobj == 0) {
    rt::write32(cpu, fp + effect, 0);
    set_flag(cpu, fp, f::state_effects_active, false);
    // These callbacks serve the attached effect, so they are taken out together with the reference
    // to it.
    rt::write32(cpu, fp + f::cb_enter_hitlag, 0);
    rt::write32(cpu, fp + f::cb_hitlag_end, 0);
    return;
  }
  const u32 root = rt::read32(cpu, effect_gobj + 0x28);
  // The joint wanted is the root's second child: its first child, then that child's next sibling.
  // It stays 0 when the root or its child is absent.
  u32 joint = 0;
  if (root != 0) {
    const u32 child = rt::read32(cpu, root + tul_jobj::child);
    if (child != 0) joint = rt::read32(cpu, child + tul_jobj::next);
  }
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  // The state is read afresh because the collision callback may just have crossed over; a landing
  // shows the joint in the same frame.
  if (state == kGroundAlone || state == kGroundPaired)
    call_from<self, at::TUL_JObjClearFlagsAll>(cpu, {joint, kHiddenJoint});
  else
    call_from<self, at::TUL_JObjSetFlagsAll>(cpu, {joint, kHiddenJoint});
  f64 angle = 0.0;
  // The same two conditions as in tilt_step, so the effect turns exactly when the body leans. A
  // floor slope of 0.2 gives an angle of -0.2.
  if (rt::read32(cpu, fp + follow_slope) != 0 && rt::read32(cpu, fp + on_ground) != 0)
    angle = ppc::fneg(cp::floor_slope<self>(cpu, fp));
  // The rotation is set on each pass, also when the angle is 0.0, which brings the effect back
  // upright after a take-off.
  jobj_set_rotation_z<self, 0, 0>(cpu, kJointTexts, rt::read32(cpu, effect_gobj + 0x28), angle);
  state_hooks::install_effect_pause(cpu, fp);
}

// 0 in the paired states (344, 346), 1 otherwise.
void ftTk_SpecialS_8011F964(Cpu& cpu) {
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  // 344 is 0x158 and 346 is 0x15A, so clearing 0x2 brings both to 0x158. The solo states miss it:
  // 343 (0x157) becomes 0x155 and 345 (0x159) stays 0x159.
  cpu.regs.gpr[3] = (rt::read32(cpu, fp + f::motion_state_id) & ~kPairedBit) == kGroundPaired ? 0 : 1;
}

// --- Entry ---

// The partner is asked to join; its answer picks the solo or the paired
// state. The coupling word names the partner only when it joined; true then.
template <u32 Self, u32 Alone, u32 Paired>
bool start(Cpu& cpu, u32 gobj, u32 fp) {
  const u32 sa = attrs_of(cpu, fp);
  // The script's four command words are cleared so that a leftover steering lock, boost window or
  // slope request cannot act before the script sets its own.
  for (const u32 command : {0x220Cu, 0x2208u, 0x2204u, 0x2200u}) rt::write32(cpu, fp + command, 0);
  store_f32(cpu, fp + x2340, 0.0);
  rt::write32(cpu, fp + x2344, kInitialX2344);
  rt::write32(cpu, fp + on_ground, 0);
  rt::write32(cpu, fp + effect, 0);
  rt::write32(cpu, fp + boost_presses, 0);
  // Starting at the gap, not at 0, makes a boost available from the first physics pass.
  rt::write32(cpu, fp + since_boost, rt::read32(cpu, sa + boost_gap));
  rt::write32(cpu, fp + frames, 0);
  store_f32(cpu, fp + steering, 0.0);
  const u32 partner = cp::pair_member<Self, 0>(cpu, fp, cp::kPartner);
  // The partner is told whether the fighter is on the ground or in the air. An answer of 1 is a
  // refusal; any other value counts as joining.
  const u32 refused = call_from<Self, at::ftWv_Init_80123954>(cpu, {partner, rt::read32(cpu, fp + f::ground_or_air)});
  if (refused == 1) {
    sc::change_motion_state<Self, 0>(cpu, gobj, Alone, 0);
    // Clears a coupling left from earlier, so that no later step takes a partner that refused for
    // a joined one.
    cp::set_coupled(cpu, fp, 0);
    return false;
  }
  sc::change_motion_state<Self, 1>(cpu, gobj, Paired, 0);
  // The partner is looked up a second time, after the state change, and that later answer goes
  // into the coupling word.
  cp::set_coupled(cpu, fp, cp::pair_member<Self, 1>(cpu, fp, cp::kPartner));
  return true;
}

template <u32 Self>
void finish_start(Cpu& cpu, u32 gobj, u32 fp) {
  install_pair_hooks(cpu, fp);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  // The flag goes on while the word is still 0. ftTk_SpecialS_8011F720 returns early in that
  // condition and begins its work once the word holds a record.
  rt::write32(cpu, fp + effect, 0);
  set_flag(cpu, fp, f::state_effects_active, true);
  state_hooks::install_effect_pause(cpu, fp);
  // Installed a second time after the effect's pause callbacks, so the pair's hooks are the last
  // ones written at entry.
  install_pair_hooks(cpu, fp);
}

void ftTk_SpecialS_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialS_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The answer is not needed here: alone or paired, the slide starts at the same speed.
  start<self, kGroundAlone, kGroundPaired>(cpu, gobj, fp);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  // The same signed speed goes to both fields, since the slide's physics work on ground_vel while
  // self_vel is the movement itself. A ground speed of 1.5 with facing -1.0 gives -1.5 in both.
  const f64 v = ppc::fmuls(attr(cpu, fp, ground_speed), f32_at(cpu, fp + f::facing_dir));
  store_f32(cpu, fp + f::self_vel, v);
  store_f32(cpu, fp + f::ground_vel, v);
  finish_start<self>(cpu, gobj, fp);
}

void ftTk_SpecialAirS_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialAirS_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const bool paired = start<self, kAirAlone, kAirPaired>(cpu, gobj, fp);
  // Replaces the vertical speed, so the height gained does not depend on how fast the fighter was
  // falling. A joined partner selects the paired lift.
  store_f32(cpu, fp + f::self_vel + 4, attr(cpu, fp, paired ? air_lift_paired : air_lift_alone));
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(attr(cpu, fp, air_speed), f32_at(cpu, fp + f::facing_dir)));
  finish_start<self>(cpu, gobj, fp);
}

// --- Animation callbacks ---

// A paired state runs on while its animation lasts and the partner is still
// in its own side-special states. A partner gone from the slot has left them
// too: the state query would read through its missing record.
template <u32 Self>
bool paired_state_lasts(Cpu& cpu, u32 gobj, u32 fp) {
  const u32 partner = cp::pair_member<Self>(cpu, fp, cp::kPartner);
  // The end of the animation decides on its own, before the partner is asked anything.
  if (sc::animation_ended<Self>(cpu, gobj)) return false;
  // The null test has to stay in front of the call. An answer of 0 means the partner is still in
  // its own states; anything else ends the pair.
  return partner != 0 && call_from<Self, at::ftWv_Init_80123B10>(cpu, {partner}) == 0;
}

void ftTk_SpecialS1_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialS1_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // The hooks come out before the next state begins; they belong to this move. The solo state has
  // no pairing to end.
  cp::clear_pair_hooks(cpu, fp_of(cpu, gobj));
  call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

void ftTk_SpecialS2_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialS2_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (paired_state_lasts<self>(cpu, gobj, fp)) return;
  // The order is the same in both paired states: end the pairing, take the hooks out, then enter
  // the next state.
  cp::end_pairing<self>(cpu, gobj, fp);
  cp::clear_pair_hooks(cpu, fp);
  call_from<self, c::ft_8008A2BC>(cpu, {gobj});
}

// The air states end in a plain fall, or the special fall when the kind
// gives a landing value.
template <u32 Self>
void fall_at_end(Cpu& cpu, u32 gobj, u32 fp) {
  cp::clear_pair_hooks(cpu, fp);
  // end_landing picks the kind of fall inside cp::fall_at_end, so the same code serves the solo
  // and the paired flight.
  cp::fall_at_end<Self>(cpu, gobj, fp, attr(cpu, fp, end_landing));
}

void ftTk_SpecialAirS1_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialAirS1_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  fall_at_end<self>(cpu, gobj, fp_of(cpu, gobj));
}

void ftTk_SpecialAirS2_Anim(Cpu& cpu) {
  constexpr u32 self = at::ftTk_SpecialAirS2_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  if (paired_state_lasts<self>(cpu, gobj, fp)) return;
  cp::end_pairing<self>(cpu, gobj, fp);
  fall_at_end<self>(cpu, gobj, fp);
}

// --- Physics callbacks ---

template <u32 Self, u32 AirState, u32 Lift>
void ground_physics(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  f64 target = 0.0;
  // The three registers carry the acceleration, the signed limit to approach and the friction.
  // Without steering, friction alone is passed and the slide slows down.
  if (steering_limit(cpu, fp, ground_limit, target)) {
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + steering));
    set_fpr(cpu.regs, 2, target);
    set_fpr(cpu.regs, 3, f32_at(cpu, fp + f::attr_friction));
    call_from<Self, at::ftCommon_CalcGroundAccel_AccelToVel>(cpu, {fp});
    // Adds a push along the slope from the x part of the floor's normal, which is 0 on level
    // ground. With a push of 0.1, a normal x of 0.6 and an acceleration of 0.05 the sum is 0.11.
    // It applies only while the fighter steers.
    store_f32(cpu, fp + f::ground_vel_add_a,
              ppc::fmadds(attr(cpu, fp, slope_push), f32_at(cpu, fp + f::coll_floor_normal),
                          f32_at(cpu, fp + f::ground_vel_add_a)));
  } else {
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + f::attr_friction));
    call_from<Self, at::ftCommon_CalcGroundAccel_Deaccel>(cpu, {fp});
  }
  // Clamped before the ground speed is turned into movement, so the fighter does not move faster
  // than the limit even for one frame.
  set_fpr(cpu.regs, 1, attr(cpu, fp, ground_limit));
  call_from<Self, at::ftCommon_ClampGroundVel>(cpu, {fp});
  call_from<Self, at::ftCommon_SetSelfMovementFromGroundedMovement_NoFriction>(cpu, {gobj});
  // Has to come before boost_due, whose strict comparison counts on the pass now under way.
  add_one(cpu, fp + since_boost);
  if (boost_due(cpu, fp)) {
    // The state changes first and the lift is added after it, so it lands on the vertical speed of
    // the air state. on_ground is corrected by that state's collision pass.
    take_off<Self, AirState>(cpu, gobj, fp);
    add_lift(cpu, fp, Lift);
  }
  add_one(cpu, fp + frames);
}

template <u32 Self, u32 Lift, u32 EarlyFall, u32 EarlyMax>
void air_physics(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  add_one(cpu, fp + since_boost);
  // The lift goes in before the fall step, so this frame's gravity already works on the raised
  // speed.
  if (boost_due(cpu, fp)) add_lift(cpu, fp, Lift);
  add_one(cpu, fp + frames);
  const u32 count = rt::read32(cpu, fp + frames);
  const f64 elapsed = ppc::frsp(int_to_float<Self>(cpu, 0, count, true));
  // The count has already been raised, so with a length of 20 passes 1 to 19 use the move's own
  // fall values and pass 20 onward the ordinary fall. Ground frames count too: a slide of 20
  // frames or more leaves no early part.
  if (fcmp_greater(cpu.regs, attr(cpu, fp, early_length), elapsed)) {
    set_fpr(cpu.regs, 1, attr(cpu, fp, EarlyFall));
    set_fpr(cpu.regs, 2, attr(cpu, fp, EarlyMax));
    call_from<Self, at::ftCommon_Fall>(cpu, {fp});
  } else {
    call_from<Self, at::ftCommon_FallBasic>(cpu, {fp});
  }
  f64 target = 0.0;
  if (steering_limit(cpu, fp, air_limit, target)) {
    set_fpr(cpu.regs, 1, f32_at(cpu, fp + steering));
    set_fpr(cpu.regs, 2, target);
    // The ground version passes friction in this register; in the air it is 0.0.
    set_fpr(cpu.regs, 3, 0.0);
    call_from<Self, at::ftCommon_CalcSelfAccel_AccelToVel>(cpu, {fp});
    return;
  }
  call_from<Self, at::ftCommon_CalcSelfAccel_DeaccelAir>(cpu, {fp});
}

// --- Collision callbacks ---

template <u32 Self, u32 AirState>
void ground_collision(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 stays = call_from<Self, at::ft_80082888>(cpu, {gobj, at::ftWv_Init_803CD820});
  // Follows the floor check, whose call has the collision box, and precedes take_off, so that a
  // fighter leaving the floor against a wall takes the turned speed along.
  rebound(cpu, fp, f::ground_vel);
  if (stays != 0) {
    // Written before the lean and the effect step below, as both read it to decide whether to
    // follow the slope.
    rt::write32(cpu, fp + on_ground, 1);
  } else {
    take_off<Self, AirState>(cpu, gobj, fp);
    rt::write32(cpu, fp + on_ground, 0);
  }
  tilt_step<Self>(cpu, fp);
  // Runs after a possible crossing, so it sees the new state and hides the joint in the same frame
  // the floor is lost.
  call_from<Self, at::ftTk_SpecialS_8011F720>(cpu, {gobj});
  install_pair_hooks(cpu, fp);
}

template <u32 Self, u32 GroundState>
void air_collision(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 landed = call_from<Self, at::ft_800824A0>(cpu, {gobj, at::ftWv_Init_803CD820});
  // Works on the air speed before land runs, so a wall and a floor met in the same frame give a
  // slide that already heads away from the wall.
  rebound(cpu, fp, f::self_vel);
  if (landed != 0) {
    land<Self, GroundState>(cpu, gobj, fp);
    // With the word set at once, the body and the effect follow the slope on the landing frame
    // itself.
    rt::write32(cpu, fp + on_ground, 1);
  } else {
    rt::write32(cpu, fp + on_ground, 0);
  }
  tilt_step<Self>(cpu, fp);
  call_from<Self, at::ftTk_SpecialS_8011F720>(cpu, {gobj});
  install_pair_hooks(cpu, fp);
}

// Solo and paired states share their bodies and differ in the template arguments: the state to
// cross into and the attributes to read. The two entries marked rk::r3 leave an answer in r3; the
// others return nothing.
constexpr Port kPorts[] = {
    {at::ftTk_SpecialS_8011F68C, ftTk_SpecialS_8011F68C, rk::none},
    {at::ftTk_SpecialS_8011F6FC, ftTk_SpecialS_8011F6FC, rk::r3},
    {at::ftTk_SpecialS_8011F720, ftTk_SpecialS_8011F720, rk::none},
    {at::ftTk_SpecialS_8011F964, ftTk_SpecialS_8011F964, rk::r3},
    {at::ftTk_SpecialS_Enter, ftTk_SpecialS_Enter, rk::none},
    {at::ftTk_SpecialAirS_Enter, ftTk_SpecialAirS_Enter, rk::none},
    {at::ftTk_SpecialS1_Anim, ftTk_SpecialS1_Anim, rk::none},
    {at::ftTk_SpecialS2_Anim, ftTk_SpecialS2_Anim, rk::none},
    {at::ftTk_SpecialAirS1_Anim, ftTk_SpecialAirS1_Anim, rk::none},
    {at::ftTk_SpecialAirS2_Anim, ftTk_SpecialAirS2_Anim, rk::none},
    {at::ftTk_SpecialS1_IASA, choose_steering<ground_stick_factor>, rk::none},
    {at::ftTk_SpecialS2_IASA, choose_steering<ground_stick_factor>, rk::none},
    {at::ftTk_SpecialAirS1_IASA, choose_steering<air_stick_factor>, rk::none},
    {at::ftTk_SpecialAirS2_IASA, choose_steering<air_stick_factor>, rk::none},
    {at::ftTk_SpecialS1_Phys, ground_physics<at::ftTk_SpecialS1_Phys, kAirAlone, boost_lift_alone>, rk::none},
    {at::ftTk_SpecialS2_Phys, ground_physics<at::ftTk_SpecialS2_Phys, kAirPaired, boost_lift_paired>, rk::none},
    {at::ftTk_SpecialAirS1_Phys,
     air_physics<at::ftTk_SpecialAirS1_Phys, boost_lift_alone, early_fall_alone, early_max_alone>, rk::none},
    {at::ftTk_SpecialAirS2_Phys,
     air_physics<at::ftTk_SpecialAirS2_Phys, boost_lift_paired, early_fall_paired, early_max_paired>, rk::none},
    {at::ftTk_SpecialS1_Coll, ground_collision<at::ftTk_SpecialS1_Coll, kAirAlone>, rk::none},
    {at::ftTk_SpecialS2_Coll, ground_collision<at::ftTk_SpecialS2_Coll, kAirPaired>, rk::none},
    {at::ftTk_SpecialAirS1_Coll, air_collision<at::ftTk_SpecialAirS1_Coll, kGroundAlone>, rk::none},
    {at::ftTk_SpecialAirS2_Coll, air_collision<at::ftTk_SpecialAirS2_Coll, kGroundPaired>, rk::none},
};
// Entries have to keep rising by address, so a new port goes where its address falls, not at the
// end.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftTarsk_fttarskspecials
