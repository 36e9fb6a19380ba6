// Quessa's side special: a wind-up on the ground or in the air (its strong
// form decided by how fresh the stick input is), a dash through the air,
// and the end states; a wall met, or a hit the dash accepts, ends it with
// an explosion and a rebound.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/ft_quessa.h"
#include "game/shared/attack_state_callbacks.h"
#include "game/shared/body_entries.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/kind_special_move_steps.h"
#include "game/shared/state_callbacks.h"
#include "ppc/fp.h"
#include "ppc/fp_fused.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaspecials {
namespace {

namespace at {
// Guest addresses. Those down to enterAirEndVorsh are the entries this unit registers in kPorts,
// and the methods below also call one another by address through call_from instead of as plain C++
// functions. Two of them, reset and doAirEnd0, are also written into the fighter record as
// callbacks, so a changed value here moves the registration, the calls and the stored callback
// together.
constexpr u32 reset = 0x8011C2F4;
constexpr u32 ftQs_SpecialS_Enter = 0x8011C34C;
constexpr u32 ftQs_SpecialAirS_Enter = 0x8011C3C4;
constexpr u32 doAirEnd0 = 0x8011C430;
constexpr u32 ftQs_SpecialSStart_Anim = 0x8011C4F0;
constexpr u32 ftQs_SpecialAirSStart_Anim = 0x8011C588;
constexpr u32 ftQs_SpecialSStart_IASA = 0x8011C5E8;
constexpr u32 ftQs_SpecialAirSStart_IASA = 0x8011C5EC;
constexpr u32 ftQs_SpecialSStart_Phys = 0x8011C5F0;
constexpr u32 ftQs_SpecialAirSStart_Phys = 0x8011C644;
constexpr u32 ftQs_SpecialSStart_Coll = 0x8011C664;
constexpr u32 ftQs_SpecialAirSStart_Coll = 0x8011C6FC;
constexpr u32 enterAirStart = 0x8011C7B0;
constexpr u32 enterStart = 0x8011C818;
constexpr u32 ftQs_SpecialAirSJump_Anim = 0x8011C878;
constexpr u32 ftQs_SpecialAirSJump_IASA = 0x8011C8C8;
constexpr u32 ftQs_SpecialAirSJump_Phys = 0x8011C8CC;
constexpr u32 ftQs_SpecialAirSJump_Coll = 0x8011C93C;
constexpr u32 enterAirJump = 0x8011C9E0;
constexpr u32 ftQs_SpecialSEnd_Anim = 0x8011CA84;
constexpr u32 ftQs_SpecialAirSEnd_Anim = 0x8011CAC0;
constexpr u32 ftQs_SpecialSEnd_IASA = 0x8011CAFC;
constexpr u32 ftQs_SpecialAirSEnd_IASA = 0x8011CB00;
constexpr u32 ftQs_SpecialSEnd_Phys = 0x8011CB04;
constexpr u32 ftQs_SpecialAirSEnd_Phys = 0x8011CB24;
constexpr u32 ftQs_SpecialSEnd_Coll = 0x8011CB44;
constexpr u32 ftQs_SpecialAirSEnd_Coll = 0x8011CB80;
constexpr u32 enterAirEnd = 0x8011CBBC;
constexpr u32 enterEnd = 0x8011CC18;
constexpr u32 enterEndVorsh = 0x8011CC74;
constexpr u32 enterAirEndVorsh = 0x8011CD30;

// Functions this unit does not define. They are called by address, handed to the collision
// templates in kPorts, or, for ftCommon_8007F76C and ftCommon_8007F7B4, stored in the record's
// x21F8 field.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 ftCommon_CalcGroundAccel_AccelToVel = 0x8007CA80;
constexpr u32 ftCommon_SetSelfMovementFromGroundedMovement = 0x8007CB74;
constexpr u32 ftCommon_CalcSelfAccel_Deaccel = 0x8007CE94;
constexpr u32 ftCommon_Fall = 0x8007D494;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007F76C = 0x8007F76C;
constexpr u32 ftCommon_8007F7B4 = 0x8007F7B4;
constexpr u32 ft_80081D0C = 0x80081D0C;
constexpr u32 ft_80082708 = 0x80082708;
constexpr u32 ft_800827A0 = 0x800827A0;
constexpr u32 it_802BD158 = 0x802BD158;
}  // namespace at

namespace f = fighter;
namespace qs = ft_quessa;
namespace sa = ft_quessa::sa;
namespace sc = state_callbacks;

// The move's uses of the script's words and its own state word.
constexpr u32 stop_signal = 0x2200;  // a wall or the ceiling met during the wind-up
// Read in the dash's physics step. Together with its neighbours it forms four adjacent words,
// 0x2200 to 0x220C, which reset clears.
constexpr u32 late_fall = 0x2204;    // the dash's second fall tuning
// Has to be written before an end state is entered, because enterAirEndVorsh picks its state from
// it and explode_and_rebound decides on the explosion from it.
constexpr u32 hit_signal = 0x2208;   // the dash met a wall or a hit it accepts
constexpr u32 early_end = 0x220C;    // the script ends the dash early
// Chosen once in reset and read much later: by enterAirJump for the dash speed and by
// explode_and_rebound as an argument of the explosion. It therefore has to keep its value across
// the state changes between them.
constexpr u32 strong_form = 0x2340;  // 1 strong, 0 normal
constexpr u32 x6A4 = 0x06A4;
// Set by reset along with the strong form; the normal branch leaves the bit as it stands.
constexpr FlagBit strong_mark{0x2072, 0x08};

// Ground and air versions of the wind-up and of the end. Only the air end has a separate state for
// a hit; on the ground kEnd serves both cases.
constexpr u32 kStart = 354, kEnd = 355, kAirStart = 357, kAirEnd = 358, kAirEndHit = 359, kDash = 360;
constexpr u32 kStartSwitchFlags = 0x0C4C5084;
constexpr u32 kEndSwitchFlags = 0x5000;
// Bit masks over the contact word, with no bit in common: right is bits 6 to 11, left is bits 0 to
// 5, ceiling is bits 13 and 14.
constexpr u32 kRightContacts = 0xFC0, kLeftContacts = 0x3F, kCeilingContacts = 0x6000;
// Index into the parts table, whose entries are 16 bytes apart, so part 4 starts at byte 64.
constexpr u32 kExplosionPart = 4;
// Offsets for a fighter of scale 1.0. The backward one is multiplied by facing as well as scale,
// the upward one by scale alone.
constexpr f64 kTakeOffBack = -4.0;
constexpr f64 kTakeOffUp = 3.5;
// The counter stances a dash ends at: Quessa's own, and two other kinds'.
constexpr u32 kCounterKind = 9, kCounterGround = 365, kCounterAir = 367;
// These two kinds share the same pair of state numbers, so in_counter_stance can test them in one
// branch.
constexpr u32 kOtherCounterKindA = 18, kOtherCounterKindB = 26, kOtherCounterGround = 369, kOtherCounterAir = 371;

// Follows the pointer in the record afresh at each use, so no method here holds on to an attribute
// address across a call.
u32 attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
f64 facing(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + f::facing_dir); }
f64 attr(Cpu& cpu, u32 fp, u32 offset) { return f32_at(cpu, attrs(cpu, fp) + offset); }
// Moves the raw 32-bit word without passing it through a float, so the bits arrive unchanged. It
// suits values that need no facing sign, such as the lifts.
void copy_attr(Cpu& cpu, u32 fp, u32 to, u32 offset) {
  rt::write32(cpu, fp + to, rt::read32(cpu, attrs(cpu, fp) + offset));
}

// A wall ahead: the contacts on the side the fighter faces, for a facing of
// exactly -1.0 or +1.0.
bool wall_ahead(Cpu& cpu, u32 fp) {
  // The facing test is what makes a contact count as ahead. With contacts 0x0C0 and facing -1.0
  // the right mask gives 0x0C0 and the result is true; with facing 1.0 the same contacts miss the
  // left mask (0x0C0 & 0x3F is 0) and the result is false. If both sides touch, either facing
  // gives true, while a facing that is neither value gives false.
  const u32 contacts = rt::read32(cpu, fp + f::coll_contact_flags);
  if ((contacts & kRightContacts) != 0 && fcmp_equal(cpu.regs, facing(cpu, fp), -1.0)) return true;
  return (contacts & kLeftContacts) != 0 && fcmp_equal(cpu.regs, facing(cpu, fp), 1.0);
}

// Run inside the entries' state change: the script's words cleared and the
// strong form taken while the stick input is fresh.
void reset(Cpu& cpu) {
  // The object is taken straight from r3, because this function is registered bare and not through
  // the be::r3 adapter that the other bodies use.
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  // A stop or hit left over from an earlier use would otherwise end the new move as soon as its
  // wind-up finished.
  for (const u32 word : {early_end, hit_signal, late_fall, stop_signal}) rt::write32(cpu, fp + word, 0);
  // Horizontal part only. The vertical part, four bytes further on, was set by the entry just
  // before the state change and has to survive, or the air version would lose its lift.
  store_f32(cpu, fp + f::self_vel, 0.0);
  store_f32(cpu, fp + x6A4, 0.0);
  // The count is an unsigned byte widened to a signed number, and the test is strict. With a limit
  // of 4, a stick pushed 3 frames ago gives the strong form and one pushed 4 frames ago the normal
  // one; a limit of 0 or less never gives the strong form.
  if (i32(rt::read8(cpu, fp + f::lstick_x_push_frames_b)) <
      i32(rt::read32(cpu, attrs(cpu, fp) + sa::side_strong_frames))) {
    set_flag(cpu, fp, strong_mark, true);
    rt::write32(cpu, fp + strong_form, 1);
  } else {
    rt::write32(cpu, fp + strong_form, 0);
  }
}

// Self is the address of the calling entry, passed on so that both calls are made in its name. The
// animation call comes second because it has to act on the state just entered.
template <u32 Self>
void start_state(Cpu& cpu, u32 gobj, u32 state) {
  sc::change_motion_state<Self>(cpu, gobj, state, 0);
  call_from<Self, sc::at::ftAnim_8006EBA4>(cpu, {gobj});
}

void ftQs_SpecialS_Enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Must be stored before start_state, since the state change is what runs reset. Stored later,
  // the script words and the strong form would still hold old values during the wind-up.
  rt::write32(cpu, fp + f::cb_leave_state, at::reset);
  store_f32(cpu, fp + f::self_vel + 4, 0.0);
  // The attribute is a magnitude along the facing: 2.0 with facing -1.0 gives a ground velocity of
  // -2.0.
  store_f32(cpu, fp + f::ground_vel, ppc::fmuls(attr(cpu, fp, sa::side_ground_speed), facing(cpu, fp)));
  start_state<at::ftQs_SpecialS_Enter>(cpu, gobj, kStart);
}

void ftQs_SpecialAirS_Enter(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  rt::write32(cpu, fp + f::cb_leave_state, at::reset);
  // Vertical, so no facing sign is applied. The horizontal velocity needs no line here because
  // reset zeroes it during the state change below.
  copy_attr(cpu, fp, f::self_vel + 4, sa::side_air_lift);
  start_state<at::ftQs_SpecialAirS_Enter>(cpu, gobj, kAirStart);
}

// A counter stance of the struck fighter's kind.
bool in_counter_stance(Cpu& cpu, u32 record) {
  // The kind has to be checked before the state, because state numbers repeat between kinds: 354
  // is the ground wind-up here, but Quiralle's air reappearance. State 365 therefore counts for
  // kind 9 and not for kind 18.
  const u32 kind = rt::read32(cpu, record + f::kind);
  const u32 state = rt::read32(cpu, record + f::motion_state_id);
  if (kind == kCounterKind) return state == kCounterGround || state == kCounterAir;
  if (kind == kOtherCounterKindA || kind == kOtherCounterKindB)
    return state == kOtherCounterGround || state == kOtherCounterAir;
  return false;
}

// What the dash struck: a fighter in a counter stance stops it, as does an
// object that is not a fighter; a fighter struck otherwise lets it run on.
void doAirEnd0(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  // With the marker clear, the struck object is not looked up at all and the dash stops. With it
  // set, the object in detect_hit is followed to its record, and a record of 0 also stops the
  // dash.
  if (flag(cpu, fp, f::hit_marker)) {
    const u32 record = gobj_user_data(cpu, rt::read32(cpu, fp + f::detect_hit));
    if (record != 0 && !in_counter_stance(cpu, record)) return;
  }
  store_f32(cpu, fp + f::self_vel, 0.0);
  // Upward or level motion is cut to 0.0 and a fall is kept: 1.5 becomes 0.0, while -0.8 stays.
  // Both components are stand-bys for the state change, since explode_and_rebound replaces them
  // once hit_signal is set.
  if (fcmp_greater_or_equal(cpu.regs, f32_at(cpu, fp + f::self_vel + 4), 0.0))
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
  // Written before the call, which reads it to choose kAirEndHit and to spawn the explosion.
  rt::write32(cpu, fp + hit_signal, 1);
  call_from<at::doAirEnd0, at::enterAirEndVorsh>(cpu, {gobj});
}

// The wind-up's end: the end state when it was stopped, else the dash (from
// the ground after a step back and up).
void ftQs_SpecialSStart_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialSStart_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // The collision step only records the stop, so the wind-up plays to its last frame before this
  // test acts on it. Neither wind-up step sets hit_signal, so a stop during the wind-up does not
  // itself ask for the explosion.
  if (rt::read32(cpu, fp + stop_signal) != 0) {
    call_from<self, at::enterEndVorsh>(cpu, {gobj});
    return;
  }
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  // For a fighter at x 10.0, y 0.0, with facing 1.0 and scale 1.0, back is -4.0 and the dash
  // starts at x 6.0, y 3.5. With facing -1.0 it starts at x 14.0, and with scale 2.0 both
  // distances double.
  const f64 back = ppc::fmuls(kTakeOffBack, facing(cpu, fp));
  store_f32(cpu, fp + f::cur_pos, ppc::fmadds(back, f32_at(cpu, fp + f::scale), f32_at(cpu, fp + f::cur_pos)));
  store_f32(cpu, fp + f::cur_pos + 4,
            ppc::fmadds(kTakeOffUp, f32_at(cpu, fp + f::scale), f32_at(cpu, fp + f::cur_pos + 4)));
  // Comes after the shift so that the dash state is entered from the new position.
  call_from<self, at::enterAirJump>(cpu, {gobj});
}

void ftQs_SpecialAirSStart_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialAirSStart_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  // The same choice as on the ground, but a dash begun in the air starts where the fighter is,
  // with no shift of position.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + stop_signal) != 0)
    call_from<self, at::enterAirEndVorsh>(cpu, {gobj});
  else
    call_from<self, at::enterAirJump>(cpu, {gobj});
}

void ftQs_SpecialSStart_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialSStart_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Acceleration and target both take the facing sign, so they point the same way. The float
  // arguments travel in f1 to f3, which a callee may overwrite under the PowerPC convention, so
  // they are loaded right before the call.
  set_fpr(cpu.regs, 1, ppc::fmuls(attr(cpu, fp, sa::side_ground_accel), facing(cpu, fp)));
  set_fpr(cpu.regs, 2, ppc::fmuls(attr(cpu, fp, sa::side_ground_target), facing(cpu, fp)));
  set_fpr(cpu.regs, 3, 0.0);
  call_from<self, at::ftCommon_CalcGroundAccel_AccelToVel>(cpu, {fp});
  call_from<self, at::ftCommon_SetSelfMovementFromGroundedMovement>(cpu, {gobj});
}

void ftQs_SpecialSStart_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialSStart_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // A result of 0 switches to the air wind-up, and the method then carries on. A wall met in the
  // same frame is still noted, and the air version's animation step reads the same stop_signal
  // word.
  if (call_from<self, at::ft_800827A0>(cpu, {gobj}) == 0) call_from<self, at::enterAirStart>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!wall_ahead(cpu, fp)) return;
  store_f32(cpu, fp + f::ground_vel, 0.0);
  rt::write32(cpu, fp + stop_signal, 1);
}

void ftQs_SpecialAirSStart_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialAirSStart_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Here a nonzero result means the ground was reached, the reverse of the ground version's test.
  // The ceiling and wall checks still run after the switch.
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) call_from<self, at::enterStart>(cpu, {gobj});
  const u32 fp = gobj_user_data(cpu, gobj);
  // Each contact cancels only the velocity that runs into it: the ceiling the vertical part, a
  // wall ahead the horizontal part. In a corner both apply, and writing stop_signal twice does no
  // harm.
  if ((rt::read32(cpu, fp + f::coll_contact_flags) & kCeilingContacts) != 0) {
    store_f32(cpu, fp + f::self_vel + 4, 0.0);
    rt::write32(cpu, fp + stop_signal, 1);
  }
  if (!wall_ahead(cpu, fp)) return;
  store_f32(cpu, fp + f::self_vel, 0.0);
  rt::write32(cpu, fp + stop_signal, 1);
}

void enterAirStart(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Leaving the ground mid wind-up drops the horizontal velocity before the switch; enterStart,
  // going the other way, leaves velocity to the shared routine.
  store_f32(cpu, fp + f::self_vel, 0.0);
  ft_enter_air_keep_frame(cpu, gobj, fp, kAirStart, kStartSwitchFlags);
}

void enterStart(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  ft_enter_ground_keep_frame(cpu, gobj, gobj_user_data(cpu, gobj), kStart, kStartSwitchFlags);
}

void ftQs_SpecialAirSJump_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialAirSJump_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // Tested first, so an early end does not wait for the animation. Both exits use the same method,
  // and the last template argument, 0 or 1, tells the two call sites apart. With hit_signal still
  // 0, either one leads to kAirEnd without an explosion.
  if (rt::read32(cpu, gobj_user_data(cpu, gobj) + early_end) != 0) {
    call_from<self, at::enterAirEndVorsh, 0>(cpu, {gobj});
    return;
  }
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, at::enterAirEndVorsh, 1>(cpu, {gobj});
}

// The dash's fall, with the second tuning once the script asks for it (the
// word read again after the deceleration).
void ftQs_SpecialAirSJump_Phys(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialAirSJump_Phys;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The deceleration belongs to the late tuning alone; before the script sets the word, the dash
  // keeps its horizontal velocity in this step.
  if (rt::read32(cpu, fp + late_fall) != 0) {
    set_fpr(cpu.regs, 1, attr(cpu, fp, sa::dash_late_decel));
    call_from<self, at::ftCommon_CalcSelfAccel_Deaccel>(cpu, {fp});
  }
  // Only the attribute's offset is chosen here, and attr reads the value on the next line. The
  // fall limit in f2 is the same for both tunings.
  const u32 gravity = rt::read32(cpu, fp + late_fall) != 0 ? sa::dash_late_gravity : sa::dash_gravity;
  set_fpr(cpu.regs, 1, attr(cpu, fp, gravity));
  set_fpr(cpu.regs, 2, attr(cpu, fp, sa::dash_fall_limit));
  call_from<self, at::ftCommon_Fall>(cpu, {fp});
}

// A landing ends the dash on the ground; a wall ahead (tested after the
// landing too) ends it in the air with the explosion.
void ftQs_SpecialAirSJump_Coll(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftQs_SpecialAirSJump_Coll;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  // There is no return after the landing. If a wall is also ahead, the ground end is entered first
  // and the air end right after it, so the fighter finishes in kAirEndHit with the explosion.
  if (call_from<self, at::ft_80081D0C>(cpu, {gobj}) != 0) {
    call_from<self, at::ftCommon_8007D7FC>(cpu, {gobj_user_data(cpu, gobj)});
    call_from<self, at::enterEndVorsh>(cpu, {gobj});
  }
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!wall_ahead(cpu, fp)) return;
  // Set before the call: enterAirEndVorsh would otherwise choose the plain end and skip the
  // rebound.
  rt::write32(cpu, fp + hit_signal, 1);
  call_from<self, at::enterAirEndVorsh>(cpu, {gobj});
}

void enterAirJump(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The strong form changes the horizontal speed only; the lift copied below is the same for both
  // forms.
  const u32 speed = rt::read32(cpu, fp + strong_form) != 0 ? sa::dash_speed_strong : sa::dash_speed;
  store_f32(cpu, fp + f::self_vel, ppc::fmuls(attr(cpu, fp, speed), facing(cpu, fp)));
  copy_attr(cpu, fp, f::self_vel + 4, sa::dash_lift);
  sc::change_motion_state<at::enterAirJump>(cpu, gobj, kDash, 0);
  // Both hooks are written once the dash is the current state. The second is how doAirEnd0 gets
  // called when the dash strikes something, and the first is replaced in explode_and_rebound when
  // the move ends.
  rt::write32(cpu, fp + f::x21F8, at::ftCommon_8007F76C);
  rt::write32(cpu, fp + f::cb_detect, at::doAirEnd0);
}

void enterAirEnd(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // Used when the ground end loses its footing. Unlike enterAirEndVorsh it neither divides the
  // velocity nor runs the explosion step, so moving between the end states cannot spawn a second
  // explosion.
  ft_enter_air_keep_frame(cpu, gobj, gobj_user_data(cpu, gobj), kAirEnd, kEndSwitchFlags);
}

void enterEnd(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  // The counterpart for an air end that lands, likewise without the explosion step.
  ft_enter_ground_keep_frame(cpu, gobj, gobj_user_data(cpu, gobj), kEnd, kEndSwitchFlags);
}

// After a hit, the explosion at the body part (on the stage's plane) and
// the throw back; in any case the hitlag step turns the velocities back.
template <u32 Self>
void explode_and_rebound(Cpu& cpu, u32 gobj, u32 spot) {
  // Shared tail of both end entries, run after their state change. The spot argument is room for
  // three floats in the caller's guest frame, valid only while that caller runs.
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + hit_signal) != 0) {
    // Two reads: the first gives the parts table, the second the joint pointer at the start of
    // entry 4, 64 bytes in.
    const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 16 * kExplosionPart);
    call_from<Self, at::lb_8000B1CC>(cpu, {joint, 0, spot});
    // Has to follow the position call, which fills the spot; zeroing the third coordinate earlier
    // would be undone.
    store_f32(cpu, spot + 8, 0.0);
    set_fpr(cpu.regs, 1, facing(cpu, fp));
    call_from<Self, at::it_802BD158>(cpu, {gobj, spot, rt::read32(cpu, fp + strong_form)});
    // The product follows the facing, so a throw backwards needs a negative attribute: -1.5 with
    // facing 1.0 gives -1.5, and with facing -1.0 gives 1.5. This replaces whatever velocity the
    // caller had prepared.
    store_f32(cpu, fp + f::self_vel, ppc::fmuls(attr(cpu, fp, sa::rebound_speed), facing(cpu, fp)));
    copy_attr(cpu, fp, f::self_vel + 4, sa::rebound_lift);
  }
  // Outside the test on purpose: an end without a hit must also replace the hook that enterAirJump
  // installed.
  rt::write32(cpu, fp + f::x21F8, at::ftCommon_8007F7B4);
}

void enterEndVorsh(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::enterEndVorsh;
  rt::Frame frame = rt::frame_enter(cpu, 96);
  sc::change_motion_state<self>(cpu, gobj, kEnd, 0);
  sc::zero_locals(cpu, 38);
  // The spot covers bytes 0x30 to 0x3B of the 0x60-byte frame entered above, so a smaller frame
  // would have to move it.
  explode_and_rebound<self>(cpu, gobj, cpu.regs.gpr[1] + 0x30);
}

void enterAirEndVorsh(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::enterAirEndVorsh;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  // Slows the fighter before the state change: a speed of 3.0 with a divisor of 2.0 becomes 1.5.
  // The divisors must not be 0. After a hit the result is overwritten by the rebound, so the
  // division shapes only the plain end.
  store_f32(cpu, fp + f::self_vel, ppc::fdivs(f32_at(cpu, fp + f::self_vel), attr(cpu, fp, sa::air_end_divisor_x)));
  store_f32(cpu, fp + f::self_vel + 4,
            ppc::fdivs(f32_at(cpu, fp + f::self_vel + 4), attr(cpu, fp, sa::air_end_divisor_y)));
  // The one place where the hit picks a different state; the signal is left set for
  // explode_and_rebound to read below.
  sc::change_motion_state<self>(cpu, gobj, rt::read32(cpu, fp + hit_signal) != 0 ? kAirEndHit : kAirEnd, 0);
  sc::zero_locals(cpu, 34);
  explode_and_rebound<self>(cpu, gobj, cpu.regs.gpr[1] + 0x2C);
}

namespace be = body_entry;
namespace rk = rt::return_kind;
namespace sm = special_move;

// Each row ties an address to its body. The wind-up leads to the dash or an end, and the dash to
// an end, through the calls above. The end states need no bodies of their own: templates leave
// them when the animation finishes, and their collision rows swap between enterAirEnd and enterEnd
// as the ground is lost or met. Input steps are empty, so the player cannot interrupt the move
// through them.
constexpr Port kPorts[] = {
    {at::reset, reset, rk::none},
    {at::ftQs_SpecialS_Enter, be::r3<ftQs_SpecialS_Enter>, rk::none},
    {at::ftQs_SpecialAirS_Enter, be::r3<ftQs_SpecialAirS_Enter>, rk::none},
    {at::doAirEnd0, be::r3<doAirEnd0>, rk::none},
    {at::ftQs_SpecialSStart_Anim, be::r3<ftQs_SpecialSStart_Anim>, rk::none},
    {at::ftQs_SpecialAirSStart_Anim, be::r3<ftQs_SpecialAirSStart_Anim>, rk::none},
    {at::ftQs_SpecialSStart_IASA, rt::empty_port, rk::none},
    {at::ftQs_SpecialAirSStart_IASA, rt::empty_port, rk::none},
    {at::ftQs_SpecialSStart_Phys, be::r3<ftQs_SpecialSStart_Phys>, rk::none},
    {at::ftQs_SpecialAirSStart_Phys, sc::air_physics, rk::none},
    {at::ftQs_SpecialSStart_Coll, be::r3<ftQs_SpecialSStart_Coll>, rk::none},
    {at::ftQs_SpecialAirSStart_Coll, be::r3<ftQs_SpecialAirSStart_Coll>, rk::none},
    {at::enterAirStart, be::r3<enterAirStart>, rk::none},
    {at::enterStart, be::r3<enterStart>, rk::none},
    {at::ftQs_SpecialAirSJump_Anim, be::r3<ftQs_SpecialAirSJump_Anim>, rk::none},
    {at::ftQs_SpecialAirSJump_IASA, rt::empty_port, rk::none},
    {at::ftQs_SpecialAirSJump_Phys, be::r3<ftQs_SpecialAirSJump_Phys>, rk::none},
    {at::ftQs_SpecialAirSJump_Coll, be::r3<ftQs_SpecialAirSJump_Coll>, rk::none},
    {at::enterAirJump, be::r3<enterAirJump>, rk::none},
    {at::ftQs_SpecialSEnd_Anim, sc::on_animation_end<at::ftQs_SpecialSEnd_Anim, sc::at::ft_8008A2BC>, rk::none},
    {at::ftQs_SpecialAirSEnd_Anim, sc::on_animation_end<at::ftQs_SpecialAirSEnd_Anim, sc::at::ftCo_Fall_Enter>,
     rk::none},
    {at::ftQs_SpecialSEnd_IASA, rt::empty_port, rk::none},
    {at::ftQs_SpecialAirSEnd_IASA, rt::empty_port, rk::none},
    {at::ftQs_SpecialSEnd_Phys, sc::forward<at::ftQs_SpecialSEnd_Phys, sc::at::ft_80084F3C>, rk::none},
    {at::ftQs_SpecialAirSEnd_Phys, sc::air_physics, rk::none},
    {at::ftQs_SpecialSEnd_Coll, sm::when_false<at::ftQs_SpecialSEnd_Coll, at::ft_80082708, at::enterAirEnd>, rk::none},
    {at::ftQs_SpecialAirSEnd_Coll, sc::when_true<at::ftQs_SpecialAirSEnd_Coll, at::ft_80081D0C, at::enterEnd>,
     rk::none},
    {at::enterAirEnd, be::r3<enterAirEnd>, rk::none},
    {at::enterEnd, be::r3<enterEnd>, rk::none},
    {at::enterEndVorsh, be::r3<enterEndVorsh>, rk::none},
    {at::enterAirEndVorsh, be::r3<enterAirEndVorsh>, rk::none},
};
// Stops the build when a row is out of address order, so a new entry has to be placed by its
// address.
static_assert(ascending(kPorts));

}  // namespace

// The unit's one name outside the unnamed namespace; the bodies above become reachable by address
// through this call.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftQuessa_ftquessaspecials
