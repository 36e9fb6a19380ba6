// The aerial jump: its input test, the checks the aerial states call, the
// common start (state, take-off velocity, jump count, sounds), the plain
// jump and the four kinds' own variants, the 180-degree body turn, and the
// state's callbacks.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/records/tul_jobj.h"
#include "game/shared/aerial_interrupts.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_common_data_access.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/jobj_matrix_calls.h"
#include "game/shared/state_callbacks.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_JumpAerial {
namespace {

namespace at {
// Guest addresses of the routines this unit provides. Each one serves as the key of its row in
// kPorts and as the Self argument of call_from, which names the calling routine, so a wrong value
// affects both uses.
constexpr u32 ft_800CB6EC = 0x800CB6EC;
constexpr u32 ft_did_jump = 0x800CB804;
constexpr u32 ftCo_800CB870 = 0x800CB870;
constexpr u32 ftCo_800CB8E0 = 0x800CB8E0;
constexpr u32 ftCo_JumpAerial_CheckInput = 0x800CB950;
constexpr u32 ftCo_800CBAC4 = 0x800CBAC4;
constexpr u32 ftCo_JumpAerial_Enter_Basic = 0x800CBBC0;
constexpr u32 ftBk_JumpAerial_Enter = 0x800CBD18;
constexpr u32 ftUv_JumpAerial_Enter = 0x800CBE98;
constexpr u32 ftQs_JumpAerial_Enter = 0x800CC0E8;
constexpr u32 ftSx_JumpAerial_Enter = 0x800CC238;
constexpr u32 ftCo_JumpAerial_Anim = 0x800CC388;
constexpr u32 ftUv_JumpAerial_Anim_Cb = 0x800CC3C4;
constexpr u32 ftCo_JumpAerial_IASA = 0x800CC4F8;
constexpr u32 ftCo_JumpAerial_Phys = 0x800CC634;
constexpr u32 ftBk_JumpAerial_Phys_Cb = 0x800CC654;
constexpr u32 ftCo_JumpAerial_Phys_Cb = 0x800CC6C8;
constexpr u32 ftCo_JumpAerial_Coll = 0x800CC700;

// Call targets only: none of these has a row in kPorts, so they are reached by address through
// call_from.
constexpr u32 ftCommon_CalcSelfAccel_Drift = 0x8007D268;
constexpr u32 ftCommon_CalcSelfAccel_DriftFrom = 0x8007D28C;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ft_800851D0 = 0x800851D0;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_80088328 = 0x80088328;
constexpr u32 ft_80088770 = 0x80088770;
constexpr u32 ftCo_800C5240 = 0x800C5240;
constexpr u32 ftCo_800CEE70 = 0x800CEE70;
constexpr u32 ft_800D2D0C = 0x800D2D0C;
constexpr u32 ft_800D2E7C = 0x800D2E7C;
constexpr u32 ftCo_800D730C = 0x800D730C;
constexpr u32 ftQs_8011BA54 = 0x8011BA54;
constexpr u32 ftQs_8011BAD8 = 0x8011BAD8;
constexpr u32 __assert = 0x80388220;
}  // namespace at

namespace c = ft_callees;
namespace f = fighter;
namespace sc = state_callbacks;

// The unit's assertion texts.
namespace data {
// Guest addresses, not host strings; body_turn_step hands them to __assert as they are.
constexpr u32 kSourceFile = 0x804D3CA8;
constexpr u32 kNullJoint = 0x804D3CB0;
}  // namespace data

constexpr u32 script_flag_0 = 0x2200;
// Countdown of the body turn, with zero meaning that no turn is running. The jump squat and the
// landing keep their own values at this same offset, and the jump squat also uses 0x2344, so a
// state must write these fields on entry before its callbacks read them.
constexpr u32 jump_aerial_turn_frames = 0x2340;     // u32
constexpr u32 jump_aerial_drift_velocity = 0x2344;  // f32
// Raised by start_aerial_jump on each aerial jump, the multi-jump ones included, since they go
// through ftCo_800CBAC4.
constexpr FlagBit kAerialJumpStarted{0x2221, 0x01};
constexpr FlagBit kMultiJump = f::load_flag_h;  // +0x2222 bit 0x40
constexpr u32 jumps_used = f::x1968;            // u8
// Stored as the stick's push count once a jump has used the tap. may_jump wants a count below
// tap_window, so with a window of 4, for example, 254 < 4 fails and the same push does not pass as
// a second tap.
constexpr u8 kTapUsed = 254;
// Two button bits, 0x0400 and 0x0800; the tests ask for a nonzero result, so either one is enough.
constexpr u32 kJumpButtons = 0x0C00;
constexpr u32 kForwardJump = 27, kBackwardJump = 28;
constexpr u32 kStartFlags = 0x8000;
constexpr u32 kCarrySound = 283;
// Pi/180 as the bits of a single, about 0.0174533. Widening these bits gives the exact single
// value, which a double literal would not.
constexpr u32 kDegToRadBits = 0x3C8EFA35;
// The kind data's sound record and its jump sound.
constexpr u32 kind_sounds = 0x4C;
constexpr u32 jump_sound = 0x14;
// Fields of the variants.
constexpr u32 drift_accel = f::self_vel_delta;      // f32, its x
// The third single of anim_motion_a. ftBk_JumpAerial_Phys_Cb multiplies it by the facing direction
// to get horizontal speed.
constexpr u32 forward_step = f::anim_motion_a + 8;  // f32
constexpr u32 knockback_armour = f::x18B4;
// Umvari's attribute block: turn frames (u32), backward threshold, armour.
constexpr u32 uv_turn_frames = 0x0, uv_back_threshold = 0x4, uv_armour = 0x8;
// ftCommonData
constexpr u32 repeat_gap = 0x1C;  // s32
constexpr u32 tap_threshold = 0x70;
// Exclusive limit: the push count must be below it. repeat_gap, in contrast, is inclusive.
constexpr u32 tap_window = 0x74;  // s32
constexpr u32 backward_threshold = 0x78;

// Only the kinds with an entry of their own in ftCo_JumpAerial_CheckInput; other values take its
// default case. start_aerial_jump also uses two of them to leave out the carry sound.
enum Kind : u32 { kBrisko = 8, kQuessa = 9, kUmvari = 14, kSaxil = 16 };

// One frame of the body turn spread over n frames.
template <u32 Self>
void body_turn_step(Cpu& cpu, u32 fp, u32 n) {
  // The caller sets the counter to n once and then passes the same n each frame, so the steps add
  // up to 180 degrees. With n = 6 a step is 30 degrees and the counter runs 6, 5, 4 and so on down
  // to 0.
  const u32 left = rt::read32(cpu, fp + jump_aerial_turn_frames);
  // Leaving here also keeps n = 0 away from the division below, because the entries store either n
  // or 0 in the counter.
  if (left == 0) return;
  rt::write32(cpu, fp + jump_aerial_turn_frames, left - 1);
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts));
  const f64 step = ppc::fdivs(180.0, ppc::frsp(f64(i32(n))));
  if (joint == 0) call_from<Self, at::__assert>(cpu, {data::kSourceFile, 1041, data::kNullJoint});
  // The second component of the rotation vector, one single past its start.
  const u32 yaw = joint + tul_jobj::rotate + 4;
  // fnmsubs gives -(a * c - b), so the angle becomes yaw - radians(step): the body turns towards
  // smaller angles whichever way it faced.
  store_f32(cpu, yaw, ppc::fnmsubs(ppc::single_to_double(kDegToRadBits), step, f32_at(cpu, yaw)));
  // The angle was written straight into the joint, so its matrix has to be marked as out of date,
  // or the joint could go on being drawn at the old angle.
  jobj_mark_mtx_dirty_if_clean<Self>(cpu, joint);
  // The facing flips once, at the halfway point, compared after the decrement. With n = 6 that is
  // when 3 steps remain, at 90 degrees. The division is integral, so n = 5 flips with 2 remaining
  // and n = 1 flips on its single step.
  if (i32(rt::read32(cpu, fp + jump_aerial_turn_frames)) == i32(n) / 2)
    store_f32(cpu, fp + f::facing_dir, ppc::fneg(f32_at(cpu, fp + f::facing_dir)));
}

// Takes the fighter's data in r3, not its object, and n in r4. The multi-jump states call it by
// address after setting the counter at jump_aerial_turn_frames themselves.
void ft_800CB6EC(Cpu& cpu) {
  const u32 fp = cpu.regs.gpr[3], n = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, at::ft_800CB6EC));
  body_turn_step<at::ft_800CB6EC>(cpu, fp, n);
}

// Each test reads the fighter's field before the limit it is compared with.
bool may_jump(Cpu& cpu, u32 fp, u32 guard) {
  // Three conditions in turn: a jump is left, the stick was tapped up or a jump button was
  // pressed, and, when guard is nonzero, enough frames lie between inputs. It only reads, so
  // asking twice in a frame uses nothing up.
  rt::Regs& r = cpu.regs;
  const i32 used = rt::read8(cpu, fp + jumps_used);
  // The count includes jumps already made, so with a limit of 2 a count of 1 passes and a count of
  // 2 fails.
  if (used >= i32(rt::read32(cpu, fp + f::attr_jump_count))) return false;
  const auto tapped = [&] {
    const f64 stick = f32_at(cpu, fp + f::lstick_y);
    if (!fcmp_greater_or_equal(r, stick, ft_common_f32(cpu, tap_threshold))) return false;
    const i32 pushed = rt::read8(cpu, fp + f::lstick_y_push_frames);
    return pushed < i32(ft_common_word(cpu, tap_window));
  };
  // Either input is enough. The tap needs both height and freshness: a stick held up for longer
  // than the window no longer counts, and the button test looks at new presses, not at held
  // buttons.
  if (!tapped() && (rt::read32(cpu, fp + f::buttons_pressed) & kJumpButtons) == 0) return false;
  if (guard == 0) return true;
  const i32 gap = rt::read8(cpu, fp + f::jump_input_interval);
  // The gap may equal the limit: with repeat_gap at 4, a gap of 3 is refused and 4 is accepted.
  return gap >= i32(ft_common_word(cpu, repeat_gap));
}

// Despite the name this starts nothing and records nothing; it answers 1 when a jump may start
// now. It takes the fighter's data in r3, not the object.
void ft_did_jump(Cpu& cpu) { cpu.regs.gpr[3] = may_jump(cpu, cpu.regs.gpr[3], cpu.regs.gpr[4]) ? 1 : 0; }

// The aerial-jump check of the aerial input chains: none with the hammer, the
// multi-jump state for the kinds that have it.
template <u32 Self>
u32 aerial_jump_check(Cpu& cpu, u32 gobj, u32 guard) {
  // ftCo_JumpAerial_CheckInput has no hammer test of its own, so a caller that goes to it directly
  // skips this refusal.
  if (call_from<Self, at::ftCo_800C5240>(cpu, {gobj}) != 0) return 0;
  if (flag(cpu, gobj_user_data(cpu, gobj), kMultiJump)) return call_from<Self, at::ftCo_800D730C>(cpu, {gobj, guard});
  return call_from<Self, at::ftCo_JumpAerial_CheckInput>(cpu, {gobj, guard});
}

// Two table rows use this template and differ in Guard alone: ftCo_800CB870 passes 0, and
// ftCo_800CB8E0 passes 1, which adds the repeat-gap test in may_jump.
template <u32 Self, u32 Guard>
void aerial_jump_check_port(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  cpu.regs.gpr[3] = aerial_jump_check<Self>(cpu, cpu.regs.gpr[3], Guard);
}

// The take-off velocity (x, y, 0) built in a frame's vector, each a single.
void store_vector(Cpu& cpu, u32 v, f64 x, f64 y) {
  // v is a guest address inside the caller's stack frame with room for 12 bytes, and it holds good
  // only while that frame is open.
  store_f32(cpu, v, x);
  store_f32(cpu, v + 4, y);
  store_f32(cpu, v + 8, 0.0);
}
f64 drift_from_stick(Cpu& cpu, u32 fp) {
  return ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::attr_aerial_jump_h_mul));
}
// The full-hop velocity scaled by the aerial factor, so a change to the ground jump attribute
// changes this jump too.
f64 aerial_rise(Cpu& cpu, u32 fp) {
  return ppc::fmuls(f32_at(cpu, fp + f::attr_jump_v_full), f32_at(cpu, fp + f::attr_aerial_jump_v_mul));
}

void ftCo_JumpAerial_CheckInput(Cpu& cpu) {
  constexpr u32 self = at::ftCo_JumpAerial_CheckInput;
  const u32 gobj = cpu.regs.gpr[3], guard = cpu.regs.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, 64);
  // The vector takes bytes 0x1C to 0x27 of the 64-byte frame; moving either number must keep it
  // inside.
  const u32 v = cpu.regs.gpr[1] + 0x1C;
  const u32 fp = gobj_user_data(cpu, gobj);
  cpu.regs.gpr[3] = 0;
  if (!may_jump(cpu, fp, guard)) return;
  // On a nonzero answer the jump goes to ft_800D2E7C with the common velocity, and none of the
  // kind entries below is called from here.
  if (call_from<self, at::ft_800D2D0C>(cpu, {gobj}) != 0) {
    store_vector(cpu, v, drift_from_stick(cpu, fp), aerial_rise(cpu, fp));
    call_from<self, at::ft_800D2E7C>(cpu, {gobj, v});
  } else {
    // Every entry here takes the object alone and builds its own velocity, so v is left unused on
    // this path.
    switch (rt::read32(cpu, fp + f::kind)) {
      case kBrisko: call_from<self, at::ftBk_JumpAerial_Enter>(cpu, {gobj}); break;
      case kQuessa: call_from<self, at::ftQs_JumpAerial_Enter>(cpu, {gobj}); break;
      case kUmvari: call_from<self, at::ftUv_JumpAerial_Enter>(cpu, {gobj}); break;
      case kSaxil: call_from<self, at::ftSx_JumpAerial_Enter>(cpu, {gobj}); break;
      default: call_from<self, at::ftCo_JumpAerial_Enter_Basic>(cpu, {gobj}); break;
    }
  }
  // Written last because the calls above use r3 for their own arguments and results.
  cpu.regs.gpr[3] = 1;
}

// The common start of an aerial jump, in the frame of the function that runs it.
template <u32 Self>
void start_aerial_jump(Cpu& cpu, u32 gobj, u32 state, u32 v, bool tap) {
  // The state change comes first so that it cannot undo the velocity, flag and counts written
  // after it. The entries replace callbacks after this function returns for the same reason.
  sc::change_motion_state<Self>(cpu, gobj, state, kStartFlags);
  const u32 fp = gobj_user_data(cpu, gobj);
  set_flag(cpu, fp, kAerialJumpStarted, true);
  // Copies all three components from the caller's vector, so the fighter keeps no pointer to that
  // stack memory.
  for (u32 i = 0; i < 3; ++i) store_f32(cpu, fp + f::self_vel + 4 * i, f32_at(cpu, v + 4 * i));
  // The multi-jump entry passes false here and leaves the push count alone, since its later jumps
  // accept a stick that is merely held up.
  if (tap) rt::write8(cpu, fp + f::lstick_y_push_frames, kTapUsed);
  // The count is raised without checking the limit; that is left to the input tests which run
  // before an entry. It is a byte, so the sum is cut to 8 bits.
  rt::write8(cpu, fp + jumps_used, u8(rt::read8(cpu, fp + jumps_used) + 1));
  call_from<Self, at::ft_80088770>(cpu, {fp});
  const u32 sounds = rt::read32(cpu, rt::read32(cpu, fp + f::kind_data) + kind_sounds);
  call_from<Self, at::ft_80088328>(cpu, {fp, rt::read32(cpu, sounds + jump_sound), 127, 64});
  const u32 kind = rt::read32(cpu, fp + f::kind);
  // The carry sound plays on top of the jump sound when an item is attached, except for these two
  // kinds.
  if (kind != kSaxil && kind != kBrisko && rt::read32(cpu, fp + f::attached_item_a) != 0)
    call_from<Self, at::ft_PlaySFX>(cpu, {fp, kCarrySound, 127, 64});
}

// Register form of the common start: object, state, address of the velocity, and tap, where any
// nonzero value counts as true. It does not make the fighter airborne, so a caller that may still
// be grounded must do that first.
void ftCo_800CBAC4(Cpu& cpu) {
  constexpr u32 self = at::ftCo_800CBAC4;
  const rt::Regs& r = cpu.regs;
  const u32 gobj = r.gpr[3], state = r.gpr[4], v = r.gpr[5], tap = r.gpr[6];
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  start_aerial_jump<self>(cpu, gobj, state, v, tap != 0);
}

// Airborne, with the script flag set, as every aerial jump begins.
template <u32 Self>
void become_airborne(Cpu& cpu, u32 fp) {
  // The entries call this before start_aerial_jump. The flag value 1 opens the two script-gated
  // checks at the end of ftCo_JumpAerial_IASA; multi-jump entries write 0 to the same word
  // instead.
  call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  rt::write32(cpu, fp + script_flag_0, 1);
}

// The product is positive when the stick points the way the fighter faces. With a threshold of
// 0.3, facing -1 and stick 0.5 give -0.5, which is not above -0.3, so the jump is backward. A
// product of exactly -0.3 is backward too.
u32 jump_direction(Cpu& cpu, u32 fp) {
  const f64 d = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
  return fcmp_greater(cpu.regs, d, ppc::fneg(ft_common_f32(cpu, backward_threshold))) ? kForwardJump : kBackwardJump;
}

// The direction selects only the state: the horizontal speed follows the stick in both cases, and
// the facing stays as it was.
void ftCo_JumpAerial_Enter_Basic(Cpu& cpu) {
  constexpr u32 self = at::ftCo_JumpAerial_Enter_Basic;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 v = cpu.regs.gpr[1] + 0x08;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  become_airborne<self>(cpu, fp);
  const u32 state = jump_direction(cpu, fp);
  store_vector(cpu, v, drift_from_stick(cpu, fp), aerial_rise(cpu, fp));
  start_aerial_jump<self>(cpu, gobj, state, v, true);
}

// Takes off with zero velocity and keeps the stick's drift in a field of its own, which the
// physics callback combines with the animation's forward motion.
void ftBk_JumpAerial_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftBk_JumpAerial_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 v = cpu.regs.gpr[1] + 0x18;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  store_vector(cpu, v, 0.0, 0.0);
  become_airborne<self>(cpu, fp);
  const u32 state = jump_direction(cpu, fp);
  start_aerial_jump<self>(cpu, gobj, state, v, true);
  // Must follow start_aerial_jump, whose state change could otherwise put another callback back in
  // this slot.
  rt::write32(cpu, fp + f::cb_physics, at::ftBk_JumpAerial_Phys_Cb);
  store_f32(cpu, fp + jump_aerial_drift_velocity, drift_from_stick(cpu, fp));
}

// Uses the forward state whatever the stick does; a backward jump is shown by turning the body
// through 180 degrees, which also reverses the facing.
void ftUv_JumpAerial_Enter(Cpu& cpu) {
  constexpr u32 self = at::ftUv_JumpAerial_Enter;
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 v = cpu.regs.gpr[1] + 0x08;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 b = rt::read32(cpu, fp + f::special_attrs);
  become_airborne<self>(cpu, fp);
  store_vector(cpu, v, drift_from_stick(cpu, fp), 0.0);
  start_aerial_jump<self>(cpu, gobj, kForwardJump, v, true);
  rt::write32(cpu, fp + f::cb_physics, at::ftCo_JumpAerial_Phys_Cb);
  rt::write32(cpu, fp + f::cb_anim, at::ftUv_JumpAerial_Anim_Cb);
  store_f32(cpu, fp + knockback_armour, f32_at(cpu, b + uv_armour));
  const f64 d = ppc::fmuls(f32_at(cpu, fp + f::lstick_x), f32_at(cpu, fp + f::facing_dir));
  // Strictly less, so a product of exactly minus the threshold does not turn, while jump_direction
  // counts its own limit as backward. With 0.3, facing 1 and stick -0.5, -0.5 < -0.3 holds and the
  // turn starts.
  const bool backward = fcmp_less(cpu.regs, d, ppc::fneg(f32_at(cpu, b + uv_back_threshold)));
  // Zero is written when there is no turn, because the field may still hold another state's value,
  // which would start one.
  rt::write32(cpu, fp + jump_aerial_turn_frames, backward ? rt::read32(cpu, b + uv_turn_frames) : 0);
  // The first step is taken on entry: with 6 turn frames the counter leaves here at 5, and the
  // animation callback takes the rest.
  body_turn_step<self>(cpu, fp, rt::read32(cpu, b + uv_turn_frames));
}

// Serves two kinds with the same steps; Self differs so that each call carries the right caller
// address. The vertical velocity starts at zero, unlike the plain jump's, and the physics callback
// is replaced.
template <u32 Self>
void ftQs_JumpAerial_Enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  const u32 v = cpu.regs.gpr[1] + 0x08;
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  become_airborne<Self>(cpu, fp);
  const u32 state = jump_direction(cpu, fp);
  store_vector(cpu, v, drift_from_stick(cpu, fp), 0.0);
  start_aerial_jump<Self>(cpu, gobj, state, v, true);
  rt::write32(cpu, fp + f::cb_physics, at::ftCo_JumpAerial_Phys_Cb);
}

// Continues the turn begun on entry. It reads the turn frames from the same attribute each time,
// which keeps the step equal to the first one.
void ftUv_JumpAerial_Anim_Cb(Cpu& cpu) {
  constexpr u32 self = at::ftUv_JumpAerial_Anim_Cb;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 b = rt::read32(cpu, fp + f::special_attrs);
  if (sc::animation_ended<self>(cpu, gobj)) call_from<self, c::ftCo_FallAerial_Enter>(cpu, {gobj});
  body_turn_step<self>(cpu, fp, rt::read32(cpu, b + uv_turn_frames));
}

void ftCo_JumpAerial_IASA(Cpu& cpu) {
  constexpr u32 self = at::ftCo_JumpAerial_IASA;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The checks stop at the first one that takes over, so a later one never acts on a fighter that
  // has already changed state. The aerial jump is tried with guard 0, without the repeat-gap test.
  if (aerial_interrupts<self>(cpu, gobj) || sc::first_of<self, at::ftQs_8011BA54>(cpu, gobj) ||
      aerial_jump_check<self>(cpu, gobj, 0) != 0)
    return;
  // The script flag is read again for each of these two checks, since the call in between could
  // change it.
  if (rt::read32(cpu, fp + script_flag_0) != 0 && call_from<self, at::ftQs_8011BAD8>(cpu, {gobj}) != 0) return;
  if (rt::read32(cpu, fp + script_flag_0) != 0) call_from<self, at::ftCo_800CEE70>(cpu, {gobj});
}

void ftBk_JumpAerial_Phys_Cb(Cpu& cpu) {
  constexpr u32 self = at::ftBk_JumpAerial_Phys_Cb;
  rt::Frame frame = rt::frame_enter(cpu, guest_frame_size(cpu, self));
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = gobj_user_data(cpu, gobj);
  // The drift call takes its starting speed in f1, so it works from the stored drift and not from
  // self_vel, which also contains the animation's motion.
  set_fpr(cpu.regs, 1, f32_at(cpu, fp + jump_aerial_drift_velocity));
  call_from<self, at::ftCommon_CalcSelfAccel_DriftFrom>(cpu, {fp});
  store_f32(cpu, fp + jump_aerial_drift_velocity,
            ppc::fadds(f32_at(cpu, fp + jump_aerial_drift_velocity), f32_at(cpu, fp + drift_accel)));
  // The change has just been added to the stored drift; clearing it keeps it from being applied to
  // the velocity a second time.
  store_f32(cpu, fp + drift_accel, 0.0);
  // The speed is rebuilt each frame, not accumulated: a forward step of 0.5, facing -1 and drift
  // 0.2 give -0.3. Keeping drift apart stops the animation's motion from building up in it.
  store_f32(cpu, fp + f::self_vel,
            ppc::fmadds(f32_at(cpu, fp + forward_step), f32_at(cpu, fp + f::facing_dir),
                        f32_at(cpu, fp + jump_aerial_drift_velocity)));
  call_from<self, at::ft_800851D0>(cpu, {gobj});
}

// Keeps no drift of its own: unlike ftBk_JumpAerial_Phys_Cb, it consumes and clears nothing
// between the drift call and ft_800851D0.
void ftCo_JumpAerial_Phys_Cb(Cpu& cpu) {
  constexpr u32 self = at::ftCo_JumpAerial_Phys_Cb;
  rt::Frame frame = rt::frame_enter(cpu, sc::kSavedGObjFrame);
  const u32 gobj = cpu.regs.gpr[3];
  call_from<self, at::ftCommon_CalcSelfAccel_Drift>(cpu, {gobj_user_data(cpu, gobj)});
  call_from<self, at::ft_800851D0>(cpu, {gobj});
}

// Each row ties a guest address to its host function. The return kind must match what callers
// read: r3 for the tests that answer 0 or 1, none for the rest.
constexpr game::Port kPorts[] = {
    {at::ft_800CB6EC, ft_800CB6EC, rt::return_kind::none},
    {at::ft_did_jump, ft_did_jump, rt::return_kind::r3},
    {at::ftCo_800CB870, aerial_jump_check_port<at::ftCo_800CB870, 0>, rt::return_kind::r3},
    {at::ftCo_800CB8E0, aerial_jump_check_port<at::ftCo_800CB8E0, 1>, rt::return_kind::r3},
    {at::ftCo_JumpAerial_CheckInput, ftCo_JumpAerial_CheckInput, rt::return_kind::r3},
    {at::ftCo_800CBAC4, ftCo_800CBAC4, rt::return_kind::none},
    {at::ftCo_JumpAerial_Enter_Basic, ftCo_JumpAerial_Enter_Basic, rt::return_kind::none},
    {at::ftBk_JumpAerial_Enter, ftBk_JumpAerial_Enter, rt::return_kind::none},
    {at::ftUv_JumpAerial_Enter, ftUv_JumpAerial_Enter, rt::return_kind::none},
    {at::ftQs_JumpAerial_Enter, ftQs_JumpAerial_Enter<at::ftQs_JumpAerial_Enter>, rt::return_kind::none},
    {at::ftSx_JumpAerial_Enter, ftQs_JumpAerial_Enter<at::ftSx_JumpAerial_Enter>, rt::return_kind::none},
    {at::ftCo_JumpAerial_Anim, sc::on_animation_end<at::ftCo_JumpAerial_Anim, c::ftCo_FallAerial_Enter>,
     rt::return_kind::none},
    {at::ftUv_JumpAerial_Anim_Cb, ftUv_JumpAerial_Anim_Cb, rt::return_kind::none},
    {at::ftCo_JumpAerial_IASA, ftCo_JumpAerial_IASA, rt::return_kind::none},
    {at::ftCo_JumpAerial_Phys, sc::forward<at::ftCo_JumpAerial_Phys, c::ft_80084DB0>, rt::return_kind::none},
    {at::ftBk_JumpAerial_Phys_Cb, ftBk_JumpAerial_Phys_Cb, rt::return_kind::none},
    {at::ftCo_JumpAerial_Phys_Cb, ftCo_JumpAerial_Phys_Cb, rt::return_kind::none},
    {at::ftCo_JumpAerial_Coll,
     sc::forward_with<at::ftCo_JumpAerial_Coll, c::ft_800835B0, c::ftCo_80096CC8, c::ft_80082B1C>,
     rt::return_kind::none},
};
// Stops the build when a row is added out of address order.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftCommon_ftCo_JumpAerial
