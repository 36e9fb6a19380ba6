// The hambry stage: scenery, a backdrop ground whose layers turn with the
// camera and that counts touches, a lift to random heights, a visitor that
// comes in one of three kinds, and a drop-in that waits for the visitor.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/records/tul_jobj.h"
#include "game/shared/byte_bit_fields.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/guest_frame_size.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "game/shared/word_copy.h"

namespace korv::game::tu::u_vantor_gr_grhambry {
namespace {

namespace at {
// Guest addresses of the functions and data this unit uses. In call_from and call_args the first
// address is the calling function, the second the callee, and a number after them tells apart
// several calls from one caller to the same callee, so a new call needs its own number.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 atan2f = 0x80022C30;
constexpr u32 Camera_80029020 = 0x80029020;
constexpr u32 Camera_800290D4 = 0x800290D4;
constexpr u32 mpLib_80055E9C = 0x80055E9C;
constexpr u32 mpLib_80057424 = 0x80057424;
constexpr u32 mpJointListAdd = 0x80057638;
constexpr u32 mpLib_80057BC0 = 0x80057BC0;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 Ground_GetMapGObj = 0x801C2BA4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8;
constexpr u32 Ground_801C4E70 = 0x801C4E70;
constexpr u32 Ground_801C53EC = 0x801C53EC;
constexpr u32 grDisplay_801C5DB0 = 0x801C5DB0;
constexpr u32 grAnime_801C7A04 = 0x801C7A04;
constexpr u32 grAnime_801C7B24 = 0x801C7B24;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grAnime_801C83D0 = 0x801C83D0;
constexpr u32 grAnime_801C84A4 = 0x801C84A4;
constexpr u32 grHambry_801F2D0C = 0x801F2D0C;
constexpr u32 grHambry_801F2D10 = 0x801F2D10;
constexpr u32 grHambry_801F2DA0 = 0x801F2DA0;
constexpr u32 grHambry_801F2DA4 = 0x801F2DA4;
constexpr u32 grHambry_801F2DC8 = 0x801F2DC8;
constexpr u32 grHambry_801F2DD0 = 0x801F2DD0;
constexpr u32 stageGObj0_OnInit = 0x801F2EBC;
constexpr u32 grHambry_801F2EE8 = 0x801F2EE8;
constexpr u32 grHambry_801F2EF0 = 0x801F2EF0;
constexpr u32 grHambry_801F2EF4 = 0x801F2EF4;
constexpr u32 stageGObj2_OnInit = 0x801F2EF8;
constexpr u32 grHambry_801F2F24 = 0x801F2F24;
constexpr u32 grHambry_801F2F2C = 0x801F2F2C;
constexpr u32 grHambry_801F2F30 = 0x801F2F30;
constexpr u32 grHambry_801F2F34 = 0x801F2F34;
constexpr u32 grHambry_801F3070 = 0x801F3070;
constexpr u32 grHambry_801F3078 = 0x801F3078;
constexpr u32 grHambry_801F309C = 0x801F309C;
constexpr u32 grHambry_801F30A0 = 0x801F30A0;
constexpr u32 grHambry_801F30F0 = 0x801F30F0;
constexpr u32 grHambry_801F3144 = 0x801F3144;
constexpr u32 grHambry_801F314C = 0x801F314C;
constexpr u32 grHambry_801F3150 = 0x801F3150;
constexpr u32 grHambry_801F3154 = 0x801F3154;
constexpr u32 grHambry_801F326C = 0x801F326C;
constexpr u32 grHambry_801F3274 = 0x801F3274;
constexpr u32 grHambry_801F37F8 = 0x801F37F8;
constexpr u32 grHambry_801F37FC = 0x801F37FC;
constexpr u32 grHambry_801F388C = 0x801F388C;
constexpr u32 grHambry_801F3894 = 0x801F3894;
constexpr u32 grHambry_801F3B6C = 0x801F3B6C;
constexpr u32 grHambry_801F3B70 = 0x801F3B70;
constexpr u32 grHambry_801F3C40 = 0x801F3C40;
constexpr u32 grHambry_801F3CC0 = 0x801F3CC0;
constexpr u32 grHambry_801F3CC8 = 0x801F3CC8;
constexpr u32 grHambry_801F3F0C = 0x801F3F0C;
constexpr u32 grHambry_801F3F10 = 0x801F3F10;
constexpr u32 fn_801F3F74 = 0x801F3F74;
constexpr u32 grHambry_801F41E0 = 0x801F41E0;
constexpr u32 grHambry_801F41E8 = 0x801F41E8;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 OSReport = 0x803456A8;
constexpr u32 TUL_CObjGetEyeVector = 0x8036885C;
constexpr u32 TUL_CObjGetCurrent = 0x8036A288;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 grHy_StageCallbacks = 0x803E3CFC;
constexpr u32 lbl_803E3DC8 = 0x803E3DC8;  // failed map-object creation
constexpr u32 lbl_803E3DEC = 0x803E3DEC;  // the unit's file name
constexpr u32 lbl_803E3DFC = 0x803E3DFC;  // the lift's new target
constexpr u32 lbl_803E3E34 = 0x803E3E34;  // quaternion rotation
constexpr u32 lbl_804D46E8 = 0x804D46E8;  // the joint header's file name
constexpr u32 lbl_804D46F0 = 0x804D46F0;  // null joint
// Holds the address of the stage's parameter block, not the block itself. grHambry_801F2D10 fills
// it and params() reads it.
constexpr u32 yakumono_param = 0x804D69D8;
}  // namespace at

constexpr JointHeaderTexts kJointTexts{at::lbl_804D46E8, at::lbl_804D46F0, at::lbl_803E3E34};
constexpr MapObjectTable kMapObjects{at::grHy_StageCallbacks, at::lbl_803E3DC8, at::lbl_803E3DEC, 215, 4};

constexpr u32 kSetRotationYLine = 660;  // and 661, the quaternion
constexpr u32 kSetTranslationYLine = 947;
constexpr u32 kGetTranslationYLine = 1006;

// Map objects the code names, and the visitor's collision joint.
constexpr u32 kTurnedLayer = 4, kDropIn = 3, kVisitor = 5;
constexpr u32 kVisitorJoint = 4;
constexpr u32 kHidden = tul_jobj::JObjFlagHidden;
constexpr u32 kAllTracks = 7;

namespace backdrop {
// The map objects keep their own fields from 0xC4 on in their ground record, so one offset means
// different things per object: 0xC8 is a joint here but a timer in the lift, visitor and drop-in.
constexpr u32 layer2 = 0xC4, layer3 = 0xC8, other_root = 0xCC;
}
namespace lift {
// State runs 0 (rest), 1 or 2 (animation from frame 0 or 400), 3 (draw a wait), 4 (wait), 5 or 6
// (move down or up), 7 (swing about the target), then 0 again.
constexpr u32 state = 0xC4, flags = 0xC5, timer = 0xC8, base = 0xCC, height = 0xD0, target = 0xD4;
constexpr u32 limit = 0xD8, velocity = 0xDC, acceleration = 0xE0;
constexpr u8 from_400 = 0x80, went_down = 0x40;
// Counted up from 0 by end_stretch: 300 steps raise the timer and the 301st stops the animation.
constexpr i32 kStretch = 300;
}  // namespace lift
namespace visitor {
// State is 0 hidden, 1 arriving, 2 staying, 4 leaving. in_view is 0 until joint 1 comes within the
// camera limit, 1 at that moment and 2 once the arrival sound has been requested, which keeps the
// sound to one per visit.
constexpr u32 state = 0xC4, kind = 0xC5, draws = 0xC6, in_view = 0xC7, timer = 0xC8, touches = 0xCC, box = 0xD0;
constexpr i32 kLeaving = 60;
}  // namespace visitor
namespace drop_in {
// State is 0 waiting out of sight, 1 arriving, 2 arrived, 3 leaving. The timer counts down in
// states 0 and 2 but up in state 3, where grHambry_801F3F10 reads it as the age of the leaving.
constexpr u32 state = 0xC4, in_view = 0xC5, timer = 0xC8;
constexpr i32 kBlockingLeave = 701;
}  // namespace drop_in
namespace param {
// Offsets into the parameter block. Their widths differ: the waits, ranges and draw_frames are
// words, the lift's distances, speed and wobble and view_margin are floats, and the last three
// fields are signed halfwords, so each must be read with the matching helper.
constexpr u32 drop_wait = 0x00, drop_range = 0x04, rest = 0x0C, rest_range = 0x10, wait = 0x14, wait_range = 0x18;
constexpr u32 rise_near = 0x1C, rise_far = 0x20, sink_near = 0x24, sink_far = 0x28, speed = 0x2C, wobble = 0x30;
constexpr u32 draw_frames = 0x34, view_margin = 0x38, stay = 0x3C, stay_range = 0x40;
constexpr u32 touch_draws = 0x44, touch_chance = 0x46, fallback_chance = 0x48;
}  // namespace param

// The camera subject's position and extents.
namespace camera_box {
// Offsets in the record that Camera_80029020 returns and visitor::box holds during an arrival.
constexpr u32 position = 0x10, interest = 0x1C, left = 0x40, right = 0x44, top = 0x48, bottom = 0x4C;
}

u32 ground_of(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }
u32 map_index(Cpu& cpu, u32 gp) { return rt::read32(cpu, gp + ground::map_index); }
u32 params(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
u32 param_word(Cpu& cpu, u32 field) { return rt::read32(cpu, params(cpu) + field); }
// The halfword is sign-extended, so 0xFFFF reads as -1 and not 65535.
i32 param_half(Cpu& cpu, u32 field) { return i16(rt::read16(cpu, params(cpu) + field)); }
f64 param_f32(Cpu& cpu, u32 field) { return f32_at(cpu, params(cpu) + field); }
// Guest functions return a float in f1, so this must be read before another call or set_fpr
// overwrites the register.
f64 float_result(Cpu& cpu) { return cpu.regs.fpr[1].ps0; }
// Fits the lift, visitor and drop-in, which all keep a signed timer at 0xC8. On the backdrop's
// record it would read a joint address.
i32 timer_of(Cpu& cpu, u32 gp) { return i32(rt::read32(cpu, gp + 0xC8)); }
void set_timer(Cpu& cpu, u32 gp, i32 value) { rt::write32(cpu, gp + 0xC8, u32(value)); }

// Caller's frame as its guest prologue opens it.
template <u32 Caller>
rt::Frame own_frame(Cpu& cpu) {
  // Functions that need a vector on the guest stack open a frame of a fixed size instead (40 or 64
  // bytes) and address the vector from r1.
  return rt::frame_enter(cpu, guest_frame_size(cpu, Caller));
}

void grHambry_801F2D10(Cpu& cpu) {
  rt::Frame frame = own_frame<at::grHambry_801F2D10>(cpu);
  constexpr u32 F = at::grHambry_801F2D10;
  // Stored ahead of the object creation below, because the set-ups of the lift, visitor and
  // drop-in read the parameters for their first timers.
  rt::write32(cpu, at::yakumono_param, call_from<F, at::Ground_GetYakumonoParam>(cpu));
  mark_stage_with_own_objects(cpu);
  call_args<F, at::grHambry_801F2DD0, 0>(cpu, 0);
  // Object 4 is made ahead of 2, 1, 3 and 5. The backdrop's set-up looks it up by number and
  // stores 0 for its root when the look-up finds none.
  call_args<F, at::grHambry_801F2DD0, 1>(cpu, 4);
  call_args<F, at::grHambry_801F2DD0, 2>(cpu, 6);
  call_args<F, at::grHambry_801F2DD0, 3>(cpu, 2);
  call_args<F, at::grHambry_801F2DD0, 4>(cpu, 1);
  call_args<F, at::grHambry_801F2DD0, 5>(cpu, 3);
  call_args<F, at::grHambry_801F2DD0, 6>(cpu, 5);
  call_from<F, at::Ground_801C39C0>(cpu);
  call_from<F, at::Ground_801C3BB4>(cpu);
}

// The map object's number arrives in r3 from grHambry_801F2D10, and the port table marks r3 as the
// result.
void grHambry_801F2DD0(Cpu& cpu) { create_map_object<at::grHambry_801F2DD0, 32>(cpu, kMapObjects); }

// The backdrop ground: collision, the stage's six reference points, the
// turning layers and the touch counter on collision joint 0.
void grHambry_801F2F34(Cpu& cpu) {
  rt::Frame frame = own_frame<at::grHambry_801F2F34>(cpu);
  constexpr u32 F = at::grHambry_801F2F34;
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  const u32 root = rt::read32(cpu, g + tul_gobj::object);
  call_args<F, at::Ground_InitMapColl>(cpu, root, map_index(cpu, gp));
  call_args<F, at::grAnime_801C8138>(cpu, g, map_index(cpu, gp), 0);
  mark_reference_joints<F>(cpu, g, {8, 9, 5, 6, 4, 7});
  // This replaces the drawing callback, so fn_801F3F74 has to call the standard drawing itself,
  // which it does at its end.
  rt::write32(cpu, g + tul_gobj::render_cb, at::fn_801F3F74);
  // Joints 2 and 3 are looked up once and kept, so the drawing callback needs no look-up. It skips
  // any of the three stored joints that is 0.
  rt::write32(cpu, gp + backdrop::layer2, call_args<F, at::Ground_801C3FA4, 6>(cpu, g, 2));
  rt::write32(cpu, gp + backdrop::layer3, call_args<F, at::Ground_801C3FA4, 7>(cpu, g, 3));
  const u32 other = call_args<F, at::Ground_GetMapGObj>(cpu, kTurnedLayer);
  rt::write32(cpu, gp + backdrop::other_root, other != 0 ? rt::read32(cpu, other + tul_gobj::object) : 0);
  // The callback gets its data through the visitor's record, not through this object:
  // grHambry_801F30A0 looks the visitor up on each touch.
  call_args<F, at::mpJointSetCb1>(cpu, 0, g, at::grHambry_801F30A0);
  // The mask names the bit field and the value is given unshifted: 1 in mask 0xE0 stores 0x20, and
  // 2 stores 0x40.
  write_byte_bits(cpu, gp + ground::draw_flags, 0x04, 1);
  write_byte_bits(cpu, gp + ground::render_pass, 0xE0, 1);
}

// Counts a touch of kind 1 on collision joint 0 for the visitor (r5 = the
// touching object's collision record).
void grHambry_801F30A0(Cpu& cpu) {
  rt::Frame frame = own_frame<at::grHambry_801F30A0>(cpu);
  const u32 rec = cpu.regs.gpr[5];
  const u32 g5 = call_args<at::grHambry_801F30A0, at::Ground_GetMapGObj>(cpu, kVisitor);
  // A four-bit field in the middle of the byte: 0x08 in the byte reads as 1.
  const u32 kind = read_byte_bits(cpu, rec + 0x34, 0x78);
  const u32 gp5 = ground_of(cpu, g5);
  // The visitor's step sets this count back to 0 at its end, so it holds just the touches since
  // that step.
  if (kind == 1) rt::write32(cpu, gp5 + visitor::touches, rt::read32(cpu, gp5 + visitor::touches) + 1);
}

// Scenery drawn in pass 2.
void grHambry_801F30F0(Cpu& cpu) {
  rt::Frame frame = own_frame<at::grHambry_801F30F0>(cpu);
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  write_byte_bits(cpu, gp + ground::draw_flags, 0x20, 0);
  call_args<at::grHambry_801F30F0, at::grAnime_801C8138>(cpu, g, map_index(cpu, gp), 0);
  write_byte_bits(cpu, gp + ground::render_pass, 0xE0, 2);
}

void grHambry_801F3154(Cpu& cpu) {
  rt::Frame frame = own_frame<at::grHambry_801F3154>(cpu);
  constexpr u32 F = at::grHambry_801F3154;
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  const u32 root = rt::read32(cpu, g + tul_gobj::object);
  const u32 j4 = call_args<F, at::Ground_801C3FA4>(cpu, g, 4);
  call_args<F, at::Ground_InitMapColl>(cpu, root, map_index(cpu, gp));
  // The two floats go in f1 and f2 beside the integer arguments, so they are set right before the
  // call.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 0.0);
  call_args<F, at::grAnime_801C7FF8>(cpu, g, 0, kAllTracks, 0);
  // Clear means that the first stretch of the animation starts at frame 0.
  write_byte_bits(cpu, gp + lift::flags, lift::from_400, 0);
  set_timer(cpu, gp, i32(plus_random_range<F>(cpu, param_word(cpu, param::rest), param_word(cpu, param::rest_range))));
  const f64 y = get_joint_single<F, 0>(cpu, kJointTexts, j4, tul_jobj::translate + 4, kGetTranslationYLine);
  store_f32(cpu, gp + lift::base, y);
  // The base lies 10 below where the model puts the joint: a joint at 30 gives a base, target and
  // height of 20. The joint itself moves there on the first step, when grHambry_801F3274 writes
  // the height to it.
  store_f32(cpu, gp + lift::base, ppc::fsubs(f32_at(cpu, gp + lift::base), 10.0));
  store_f32(cpu, gp + lift::target, f32_at(cpu, gp + lift::base));
  store_f32(cpu, gp + lift::height, f32_at(cpu, gp + lift::base));
  rt::write8(cpu, gp + lift::state, 0);
  write_byte_bits(cpu, gp + ground::draw_flags, 0x04, 1);
  write_byte_bits(cpu, gp + ground::render_pass, 0xE0, 1);
}

// The lift's new target, a random distance above or below its base, with
// the report of it on the guest console.
void choose_lift_target(Cpu& cpu, u32 gp) {
  constexpr u32 F = at::grHambry_801F3274;
  // The target is always measured from the base, not from the present height, so the random
  // distances don't add up over many trips.
  store_f32(cpu, gp + lift::target, f32_at(cpu, gp + lift::base));
  // A lift above its base goes below it next, and one at or below its base goes up, so trips
  // alternate as long as the distance isn't 0. The first trip, from the base itself, goes up.
  const bool down = f32_at(cpu, gp + lift::height) > f32_at(cpu, gp + lift::base);
  const u32 near = down ? param::sink_near : param::rise_near;
  const u32 far = down ? param::sink_far : param::rise_far;
  // With near 20 and far 50, n is 30, the draw gives 0 to 29 and the distance is 20 to 49, so far
  // itself isn't reached. Absolute values make -20 and -50 give the same distances.
  const u32 n = u32(ppc::truncate_to_i32(ppc::fabs(ppc::fsubs(param_f32(cpu, far), param_f32(cpu, near)))));
  u32 r = 0;
  // When near and far are less than 1 apart, n is 0. The draw is then skipped, which uses up no
  // random number, and the distance is exactly near.
  if (n != 0) r = down ? call_args<F, at::TUL_Randi, 1>(cpu, n) : call_args<F, at::TUL_Randi, 2>(cpu, n);
  const f64 distance = ppc::fadds(ppc::frsp(f64(i32(r))), ppc::fabs(param_f32(cpu, near)));
  const f64 target = f32_at(cpu, gp + lift::target);
  store_f32(cpu, gp + lift::target, down ? ppc::fsubs(target, distance) : ppc::fadds(target, distance));
  write_byte_bits(cpu, gp + lift::flags, lift::went_down, down ? 1 : 0);
  set_args(cpu, {at::lbl_803E3DFC});
  set_fpr(cpu.regs, 1, f32_at(cpu, gp + lift::height));
  set_fpr(cpu.regs, 2, f32_at(cpu, gp + lift::target));
  // The PowerPC calling convention has this condition bit set for a variadic call that passes
  // floats in registers. The report's two heights are in f1 and f2.
  cpu.regs.cr |= rt::cr_bit(6);
  if (down)
    call_from<F, at::OSReport, 0>(cpu);
  else
    call_from<F, at::OSReport, 1>(cpu);
  rt::write8(cpu, gp + lift::state, down ? 5 : 6);
}

void arrive(Cpu& cpu, u32 gp) {
  // The swing starts with an upward push of the travel speed whichever way the lift came, for a
  // positive speed. The same speed is stored as the limit, which stays fixed while wobble()
  // doubles the acceleration.
  store_f32(cpu, gp + lift::velocity, param_f32(cpu, param::speed));
  store_f32(cpu, gp + lift::limit, param_f32(cpu, param::speed));
  store_f32(cpu, gp + lift::acceleration, param_f32(cpu, param::wobble));
  rt::write8(cpu, gp + lift::state, 7);
}

// The animation of joint 0's subtree restarted at `frame_number` (site K) and
// run at rate 1 (site K).
template <u32 K>
void play_stretch(Cpu& cpu, u32 g, u32 gp, f64 frame_number, u8 next_state) {
  constexpr u32 F = at::grHambry_801F3274;
  // Both animation calls take their float in f1, so it is set again between them: first the frame
  // to start from, then the rate.
  set_fpr(cpu.regs, 1, frame_number);
  call_args<F, at::grAnime_801C7B24, K>(cpu, g, 0, kAllTracks);
  set_fpr(cpu.regs, 1, 1.0);
  call_args<F, at::grAnime_801C7A04, K>(cpu, g, 0, kAllTracks);
  // State 0 counted this timer down, while end_stretch counts it up, so it must start again from
  // 0.
  set_timer(cpu, gp, 0);
  rt::write8(cpu, gp + lift::state, next_state);
}

// The end of a stretch: the animation stopped (rate site K), the next one
// to start from the other frame.
template <u32 K>
void end_stretch(Cpu& cpu, u32 g, u32 gp, u32 from_400) {
  if (timer_of(cpu, gp) < lift::kStretch) {
    set_timer(cpu, gp, timer_of(cpu, gp) + 1);
    return;
  }
  // Rate 0 in f1 holds the animation where it is until play_stretch sets the rate to 1 again.
  set_fpr(cpu.regs, 1, 0.0);
  call_args<at::grHambry_801F3274, at::grAnime_801C7A04, K>(cpu, g, 0, kAllTracks);
  // State 1 passes 1 and state 2 passes 0, so stretches alternate between starting at frame 0 and
  // at frame 400.
  write_byte_bits(cpu, gp + lift::flags, lift::from_400, from_400);
  rt::write8(cpu, gp + lift::state, 3);
}

void wobble(Cpu& cpu, u32 gp) {
  constexpr u32 F = at::grHambry_801F3274;
  // Tested before the motion, so an acceleration that has just grown past the limit is never
  // applied. With speed 1 and wobble 0.25 it runs 0.25, -0.5, 1, -2: 1 isn't above the limit of 1,
  // but -2 ends the swing.
  if (ppc::fabs(f32_at(cpu, gp + lift::acceleration)) > f32_at(cpu, gp + lift::limit)) {
    // The swing ends wherever its last step left the lift, so the height is put exactly on the
    // target before the rest begins.
    store_f32(cpu, gp + lift::height, f32_at(cpu, gp + lift::target));
    set_timer(cpu, gp,
              i32(plus_random_range<F, 3>(cpu, param_word(cpu, param::rest), param_word(cpu, param::rest_range))));
    rt::write8(cpu, gp + lift::state, 0);
    return;
  }
  // Velocity changes first and the height uses the new value. From target 0 with speed 1 and
  // wobble 0.25, the first step gives velocity 1.25 and height 1.25, which is past the target and
  // turns the acceleration to -0.5.
  store_f32(cpu, gp + lift::velocity,
            ppc::fadds(f32_at(cpu, gp + lift::velocity), f32_at(cpu, gp + lift::acceleration)));
  store_f32(cpu, gp + lift::height, ppc::fadds(f32_at(cpu, gp + lift::height), f32_at(cpu, gp + lift::velocity)));
  // Each crossing in the direction of the pull reverses and doubles it. One step can turn it just
  // once: after this turn it is positive, but the height is below the target, so the next test
  // fails.
  if (f32_at(cpu, gp + lift::acceleration) < 0.0 && f32_at(cpu, gp + lift::height) < f32_at(cpu, gp + lift::target))
    store_f32(cpu, gp + lift::acceleration, ppc::fmuls(f32_at(cpu, gp + lift::acceleration), -2.0));
  if (f32_at(cpu, gp + lift::acceleration) > 0.0 && f32_at(cpu, gp + lift::height) > f32_at(cpu, gp + lift::target))
    store_f32(cpu, gp + lift::acceleration, ppc::fmuls(f32_at(cpu, gp + lift::acceleration), -2.0));
}

void lift_step(Cpu& cpu, u32 g, u32 gp) {
  constexpr u32 F = at::grHambry_801F3274;
  switch (rt::read8(cpu, gp + lift::state)) {
    case 0:
      // A timer of 3 is counted down over three steps and the fourth one acts. The lift's joint is
      // still written on every one of these steps, with an unchanged height.
      if (timer_of(cpu, gp) > 0)
        set_timer(cpu, gp, timer_of(cpu, gp) - 1);
      else if (rt::read8(cpu, gp + lift::flags) & lift::from_400)
        play_stretch<0>(cpu, g, gp, 400.0, 2);
      else
        play_stretch<1>(cpu, g, gp, 0.0, 1);
      break;
    case 1: end_stretch<2>(cpu, g, gp, 1); break;
    case 2: end_stretch<3>(cpu, g, gp, 0); break;
    case 3:
      // This state lasts a single step: it draws the wait that state 4 counts down before the lift
      // picks a target.
      set_timer(cpu, gp,
                i32(plus_random_range<F, 0>(cpu, param_word(cpu, param::wait), param_word(cpu, param::wait_range))));
      rt::write8(cpu, gp + lift::state, 4);
      break;
    case 4:
      if (timer_of(cpu, gp) > 0)
        set_timer(cpu, gp, timer_of(cpu, gp) - 1);
      else
        choose_lift_target(cpu, gp);
      break;
    case 5:
      store_f32(cpu, gp + lift::height, ppc::fsubs(f32_at(cpu, gp + lift::height), param_f32(cpu, param::speed)));
      // Going down, an overshoot is cut off at the target, so the swing starts exactly there.
      if (f32_at(cpu, gp + lift::height) <= f32_at(cpu, gp + lift::target)) {
        store_f32(cpu, gp + lift::height, f32_at(cpu, gp + lift::target));
        arrive(cpu, gp);
      }
      break;
    case 6:
      store_f32(cpu, gp + lift::height, ppc::fadds(f32_at(cpu, gp + lift::height), param_f32(cpu, param::speed)));
      // Going up, the height keeps its overshoot: at speed 3 and target 100, a lift at 98 starts
      // its swing from 101. The end of wobble() puts it on 100.
      if (f32_at(cpu, gp + lift::height) >= f32_at(cpu, gp + lift::target)) arrive(cpu, gp);
      break;
    case 7: wobble(cpu, gp); break;
    default: break;
  }
}

void grHambry_801F3274(Cpu& cpu) {
  rt::Frame frame = own_frame<at::grHambry_801F3274>(cpu);
  constexpr u32 F = at::grHambry_801F3274;
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  const u32 j4 = call_args<F, at::Ground_801C3FA4>(cpu, g, 4);
  // The step changes just the stored height and state. The joint is written afterwards from that
  // height, and the collision is updated last, once the joint has moved.
  lift_step(cpu, g, gp);
  set_joint_single<F, 0, 0>(cpu, kJointTexts, j4, tul_jobj::translate + 4, f32_at(cpu, gp + lift::height),
                            kSetTranslationYLine);
  call_args<F, at::Ground_UpdateMapColl>(cpu, g);
}

void grHambry_801F37FC(Cpu& cpu) {
  rt::Frame frame = own_frame<at::grHambry_801F37FC>(cpu);
  constexpr u32 F = at::grHambry_801F37FC;
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  const u32 root = rt::read32(cpu, g + tul_gobj::object);
  call_args<F, at::Ground_InitMapColl>(cpu, root, map_index(cpu, gp));
  rt::write32(cpu, gp + visitor::timer, param_word(cpu, param::draw_frames));
  rt::write8(cpu, gp + visitor::state, 0);
  // 255 matches none of the kinds 0 to 2, so the first visit may be of any kind. It also fails the
  // test that guards the sound table.
  rt::write8(cpu, gp + visitor::kind, 255);
  rt::write32(cpu, gp + visitor::touches, 0);
  rt::write8(cpu, gp + visitor::draws, 0);
  rt::write32(cpu, gp + visitor::box, 0);
  rt::write8(cpu, gp + visitor::in_view, 0);
  // Hiding the model goes together with the mpLib_80057BC0 call on the visitor's collision joint,
  // here and at the end of each visit. visitor_hidden makes the opposite calls when a visit
  // starts.
  call_args<F, at::TUL_JObjSetFlagsAll>(cpu, root, kHidden);
  call_args<F, at::mpLib_80057BC0>(cpu, kVisitorJoint);
  write_byte_bits(cpu, gp + ground::draw_flags, 0x04, 1);
}

// The arrival sounds of the three kinds.
constexpr u32 kVisitorSounds[] = {460004, 460000, 460003};

// While hidden: a draw every so many frames; a visit of a kind other than
// the last one's starts when the draw and the drop-in let it.
void visitor_hidden(Cpu& cpu, u32 g, u32 gp, u32 root, u8 kind) {
  constexpr u32 F = at::grHambry_801F3894;
  if (timer_of(cpu, gp) > 0) {
    set_timer(cpu, gp, timer_of(cpu, gp) - 1);
    return;
  }
  // The counter covers just the time since the last step, so a touch helps when it comes right
  // before a draw. Touches during the countdown are cleared without effect.
  const i32 t = rt::read32(cpu, gp + visitor::touches) != 0 ? param_half(cpu, param::touch_chance) : 0;
  // If touch_draws were 10, the first ten draws could succeed only with a touch, at touch_chance.
  // From the eleventh on fallback_chance applies, touched or not.
  const i32 den = i32(rt::read8(cpu, gp + visitor::draws)) < param_half(cpu, param::touch_draws)
                      ? t
                      : param_half(cpu, param::fallback_chance);
  // den is the size of the draw, not a percentage: 5 means a one in five chance. 0 means no
  // chance, and is tested first so that no draw of size 0 is made.
  if (den == 0 || call_args<F, at::TUL_Randi, 0>(cpu, u32(den)) != 0) {
    rt::write32(cpu, gp + visitor::timer, param_word(cpu, param::draw_frames));
    rt::write8(cpu, gp + visitor::draws, u8(rt::read8(cpu, gp + visitor::draws) + 1));
    return;
  }
  rt::write8(cpu, gp + visitor::draws, 0);
  u32 n;
  // kind is the last visit's, so the loop repeats until the draw differs from it. With kind 1
  // stored, the result is 0 or 2.
  do n = call_args<F, at::TUL_Randi, 1>(cpu, 3);
  while (n == kind);
  // Kind 2 can share the stage with the drop-in and skips the question. On a refusal the state,
  // stored kind and run-out timer stay as they are, so the next step goes straight to a new draw.
  if (n != 2 && call_from<F, at::grHambry_801F3F10>(cpu) != 0) return;
  rt::write8(cpu, gp + visitor::kind, u8(n));
  // Each kind has a group of four animation numbers, of which arriving, staying and leaving use
  // the first three. Kind 1 uses 4, 5 and 6.
  call_args<F, at::grAnime_801C8138, 0>(cpu, g, map_index(cpu, gp), n * 4);
  call_args<F, at::mpLib_80055E9C>(cpu, kVisitorJoint);
  call_args<F, at::mpLib_80057424>(cpu, kVisitorJoint);
  call_args<F, at::TUL_JObjClearFlagsAll>(cpu, root, kHidden);
  call_args<F, at::mpJointListAdd>(cpu, kVisitorJoint);
  // This camera record is held through the arrival alone. visitor_arriving hands it back to
  // Camera_800290D4 when the arrival animation is over.
  rt::write32(cpu, gp + visitor::box, call_from<F, at::Camera_80029020>(cpu));
  rt::write8(cpu, gp + visitor::in_view, 0);
  rt::write8(cpu, gp + visitor::state, 1);
}

void visitor_arriving(Cpu& cpu, u32 g, u32 gp, u8 kind) {
  constexpr u32 F = at::grHambry_801F3894;
  if (call_args<F, at::grAnime_801C83D0>(cpu, g, 0, kAllTracks) != 0) {
    set_timer(cpu, gp,
              i32(plus_random_range<F, 2>(cpu, param_word(cpu, param::stay), param_word(cpu, param::stay_range))));
    call_args<F, at::grAnime_801C8138, 1>(cpu, g, map_index(cpu, gp), kind * 4u + 1);
    call_args<F, at::Camera_800290D4>(cpu, rt::read32(cpu, gp + visitor::box));
    // Cleared along with handing the record back, so that grHambry_801F3B70, called just below in
    // this same step, returns before writing to it.
    rt::write32(cpu, gp + visitor::box, 0);
    rt::write8(cpu, gp + visitor::state, 2);
  }
  call_args<F, at::grHambry_801F3B70>(cpu, g);
  // in_view goes from 1 to 2 here, and grHambry_801F3B70 raises it only from 0, so the sound isn't
  // asked for again until the next visit resets it.
  if (rt::read8(cpu, gp + visitor::in_view) == 1) {
    if (const u8 k = rt::read8(cpu, gp + visitor::kind); k < 3)
      call_args<F, at::Ground_801C53EC>(cpu, kVisitorSounds[k]);
    rt::write8(cpu, gp + visitor::in_view, u8(rt::read8(cpu, gp + visitor::in_view) + 1));
  }
}

void grHambry_801F3894(Cpu& cpu) {
  rt::Frame frame = own_frame<at::grHambry_801F3894>(cpu);
  constexpr u32 F = at::grHambry_801F3894;
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  // State and kind are read once before the switch, so a change of state takes effect on the next
  // step, and visitor_hidden sees the previous visit's kind.
  const u8 state = rt::read8(cpu, gp + visitor::state);
  const u8 kind = rt::read8(cpu, gp + visitor::kind);
  const u32 root = rt::read32(cpu, g + tul_gobj::object);
  switch (state) {
    case 0: visitor_hidden(cpu, g, gp, root, kind); break;
    case 1: visitor_arriving(cpu, g, gp, kind); break;
    case 2:
      // When the stay has run out the visitor still waits for grAnime_801C84A4 to return nonzero
      // before it starts to leave.
      if (timer_of(cpu, gp) >= 1) {
        set_timer(cpu, gp, timer_of(cpu, gp) - 1);
      } else if (call_args<F, at::grAnime_801C84A4>(cpu, g, 0, kAllTracks) != 0) {
        call_args<F, at::grAnime_801C8138, 2>(cpu, g, map_index(cpu, gp), kind * 4u + 2);
        rt::write8(cpu, gp + visitor::state, 4);
      }
      break;
    case 4:
      // Counts up from where the stay's countdown ended, normally 0, so no reset is made on entry.
      // Sixty steps later the next one hides the visitor again.
      if (timer_of(cpu, gp) < visitor::kLeaving) {
        set_timer(cpu, gp, timer_of(cpu, gp) + 1);
      } else {
        call_args<F, at::TUL_JObjSetFlagsAll>(cpu, root, kHidden);
        call_args<F, at::mpLib_80057BC0>(cpu, kVisitorJoint);
        rt::write32(cpu, gp + visitor::timer, param_word(cpu, param::draw_frames));
        rt::write8(cpu, gp + visitor::state, 0);
      }
      break;
    default: break;
  }
  call_args<F, at::Ground_UpdateMapColl>(cpu, g);
  // Cleared in every state, not just while hidden, so touches made during a visit can't count
  // towards the next one.
  rt::write32(cpu, gp + visitor::touches, 0);
}

// The camera subject follows joint 1 once it is in view.
void grHambry_801F3B70(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  constexpr u32 F = at::grHambry_801F3B70;
  const u32 v = cpu.regs.gpr[1] + 8;
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  // The inner call finds joint 1 first, then its position is written to the vector at v on the
  // guest stack.
  call_args<F, at::lb_8000B1CC>(cpu, call_args<F, at::Ground_801C3FA4>(cpu, g, 1), 0, v);
  const u32 box = rt::read32(cpu, gp + visitor::box);
  if (box == 0) return;
  const f64 margin = param_f32(cpu, param::view_margin);
  call_from<F, at::Stage_GetCamBoundsTopOffset>(cpu);
  const f64 lim = ppc::fadds(margin, float_result(cpu));
  // Returns while the joint is still above the limit, or if the comparison involves a NaN. With a
  // margin of 20 and a camera offset of 100, a joint at 130 is left alone and one at 115 is
  // followed.
  if (!(lim >= f32_at(cpu, v + 4))) return;
  if (rt::read8(cpu, gp + visitor::in_view) == 0) rt::write8(cpu, gp + visitor::in_view, 1);
  // Position and interest both get the joint's position, and the extents below make a box 100 wide
  // and 30 high around it.
  copy_words(cpu, box + camera_box::position, v, 12);
  copy_words(cpu, box + camera_box::interest, v, 12);
  store_f32(cpu, box + camera_box::left, -50.0);
  store_f32(cpu, box + camera_box::right, 50.0);
  store_f32(cpu, box + camera_box::top, 15.0);
  store_f32(cpu, box + camera_box::bottom, -15.0);
}

void grHambry_801F3C40(Cpu& cpu) {
  rt::Frame frame = own_frame<at::grHambry_801F3C40>(cpu);
  constexpr u32 F = at::grHambry_801F3C40;
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  const u32 root = rt::read32(cpu, g + tul_gobj::object);
  write_byte_bits(cpu, gp + ground::render_pass, 0xE0, 1);
  call_args<F, at::TUL_JObjSetFlagsAll>(cpu, root, kHidden);
  rt::write8(cpu, gp + drop_in::state, 0);
  // The first wait is drawn the same way as the later ones at the end of state 3.
  set_timer(cpu, gp,
            i32(plus_random_range<F>(cpu, param_word(cpu, param::drop_wait), param_word(cpu, param::drop_range))));
  rt::write8(cpu, gp + drop_in::in_view, 0);
}

// Whether the visitor lets the drop-in move on: hidden, or on a kind-2 visit
// (the map-object look-up at site K).
template <u32 K>
bool visitor_lets_in(Cpu& cpu) {
  const u32 v = ground_of(cpu, call_args<at::grHambry_801F3CC8, at::Ground_GetMapGObj, K>(cpu, kVisitor));
  // Kinds 0 and 1 hold the drop-in back for their whole visit. The stored kind outlives a visit,
  // but a hidden visitor passes by its state whatever the kind.
  return rt::read8(cpu, v + visitor::kind) == 2 || rt::read8(cpu, v + visitor::state) == 0;
}

void grHambry_801F3CC8(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  constexpr u32 F = at::grHambry_801F3CC8;
  const u32 v = cpu.regs.gpr[1] + 0x1C;
  const u32 g = cpu.regs.gpr[3];
  const u32 gp = ground_of(cpu, g);
  const u32 root = rt::read32(cpu, g + tul_gobj::object);
  const u32 j2 = call_args<F, at::Ground_801C3FA4>(cpu, g, 2);
  switch (rt::read8(cpu, gp + drop_in::state)) {
    case 0:
      // Once the timer has run out it stays so, and the visitor is asked again on each step until
      // it lets the drop-in in.
      if (timer_of(cpu, gp) >= 1) {
        set_timer(cpu, gp, timer_of(cpu, gp) - 1);
      } else if (visitor_lets_in<0>(cpu)) {
        call_args<F, at::TUL_JObjClearFlagsAll>(cpu, root, kHidden);
        call_args<F, at::grAnime_801C8138, 0>(cpu, g, map_index(cpu, gp), 0);
        rt::write8(cpu, gp + drop_in::in_view, 0);
        rt::write8(cpu, gp + drop_in::state, 1);
      }
      break;
    case 1:
      if (rt::read8(cpu, gp + drop_in::in_view) == 0) {
        call_args<F, at::lb_8000B1CC>(cpu, j2, 0, v);
        call_from<F, at::Stage_GetCamBoundsTopOffset>(cpu);
        // The limit works as in the visitor's test, but with a fixed margin of 50 instead of a
        // parameter. Coming into view also ends the block on visitor kinds 0 and 1.
        const f64 lim = ppc::fadds(50.0, float_result(cpu));
        if (lim >= f32_at(cpu, v + 4)) {
          rt::write8(cpu, gp + drop_in::in_view, 1);
          call_args<F, at::Ground_801C53EC, 0>(cpu, 460001);
        }
      }
      if (call_args<F, at::grAnime_801C83D0, 0>(cpu, g, 0, kAllTracks) != 0) rt::write8(cpu, gp + drop_in::state, 2);
      break;
    case 2:
      // No timer is set on entry, so the one that ran out in state 0 still stands and the drop-in
      // starts to leave on the first step the visitor allows.
      if (timer_of(cpu, gp) >= 1) {
        set_timer(cpu, gp, timer_of(cpu, gp) - 1);
      } else if (visitor_lets_in<1>(cpu)) {
        call_args<F, at::grAnime_801C8138, 1>(cpu, g, map_index(cpu, gp), 2);
        rt::write8(cpu, gp + drop_in::state, 3);
        call_args<F, at::Ground_801C53EC, 1>(cpu, 460002);
        // The leaving is timed from 0, because grHambry_801F3F10 compares this timer with
        // kBlockingLeave.
        set_timer(cpu, gp, 0);
      }
      break;
    case 3:
      if (call_args<F, at::grAnime_801C83D0, 1>(cpu, g, 0, kAllTracks) != 0) {
        call_args<F, at::TUL_JObjSetFlagsAll>(cpu, root, kHidden);
        rt::write8(cpu, gp + drop_in::state, 0);
        set_timer(
            cpu, gp,
            i32(plus_random_range<F>(cpu, param_word(cpu, param::drop_wait), param_word(cpu, param::drop_range))));
      }
      // This also runs on the step that ends the leaving, after the new wait is drawn, so a drawn
      // wait of 100 is stored as 101.
      set_timer(cpu, gp, timer_of(cpu, gp) + 1);
      break;
    default: break;
  }
}

// Whether the drop-in keeps kinds 0 and 1 of the visitor away: arriving out
// of view, or early in its leaving.
void grHambry_801F3F10(Cpu& cpu) {
  rt::Frame frame = own_frame<at::grHambry_801F3F10>(cpu);
  const u32 d = ground_of(cpu, call_args<at::grHambry_801F3F10, at::Ground_GetMapGObj>(cpu, kDropIn));
  u32 blocks = 0;
  // States 0 and 2 don't block. An arrival blocks until the drop-in is in view, and a leaving
  // blocks while its timer is 0 to 700, after which a visit may start even though the animation
  // still runs.
  if (rt::read8(cpu, d + drop_in::state) == 1 && rt::read8(cpu, d + drop_in::in_view) == 0)
    blocks = 1;
  else if (rt::read8(cpu, d + drop_in::state) == 3)
    blocks = timer_of(cpu, d) < drop_in::kBlockingLeave ? 1 : 0;
  // The answer goes back in r3, as the port table declares, and visitor_hidden tests it for
  // nonzero.
  cpu.regs.gpr[3] = blocks;
}

// Turns a layer joint about y by `factor` of the camera's heading (turn K).
template <u32 K>
void turn_layer(Cpu& cpu, u32 joint, f64 factor, f64 angle) {
  // Each turn takes two call sites, so K also gives 2 * K: turns 0, 1 and 2 start at sites 0, 2
  // and 4. The 1 selects the y axis.
  set_joint_euler<at::fn_801F3F74, K, 2 * K>(cpu, kJointTexts, joint, 1, ppc::fmuls(factor, angle), kSetRotationYLine);
}

// Before the standard drawing, in pass 1, turns the layers toward the camera.
void fn_801F3F74(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  constexpr u32 F = at::fn_801F3F74;
  // Copied out at once, because the calls below reuse r3 and r4 and the final drawing call needs
  // both values.
  const u32 g = cpu.regs.gpr[3], pass = cpu.regs.gpr[4];
  if (pass == 1) {
    const u32 gp = ground_of(cpu, g);
    const u32 e = cpu.regs.gpr[1] + 0x0C;
    call_args<F, at::TUL_CObjGetEyeVector>(cpu, call_from<F, at::TUL_CObjGetCurrent>(cpu), e);
    // For a unit vector, a y part this close to 1 means a view almost straight up or down, where x
    // and z are too small to give a steady heading. The layers then keep their last rotation.
    if (ppc::fabs(f32_at(cpu, e + 4)) < ppc::frsp(0.99)) {
      // x goes first and z second, so the heading is 0 along +z and about 1.571 along +x. For the
      // latter the three layers turn by about 0.314, 0.628 and 1.1.
      set_fpr(cpu.regs, 1, f32_at(cpu, e));
      set_fpr(cpu.regs, 2, f32_at(cpu, e + 8));
      call_from<F, at::atan2f>(cpu);
      const f64 a = float_result(cpu);
      if (const u32 j = rt::read32(cpu, gp + backdrop::layer2); j != 0) turn_layer<0>(cpu, j, ppc::frsp(0.2), a);
      if (const u32 j = rt::read32(cpu, gp + backdrop::layer3); j != 0) turn_layer<1>(cpu, j, ppc::frsp(0.4), a);
      if (const u32 j = rt::read32(cpu, gp + backdrop::other_root); j != 0) turn_layer<2>(cpu, j, ppc::frsp(0.7), a);
    }
  }
  // Outside the pass test, so the object is drawn in every pass and, in pass 1, after its layers
  // have turned.
  call_args<F, at::grDisplay_801C5DB0>(cpu, g, pass);
}

using rt::empty_port;
using rt::return_zero_port;
namespace rk = rt::return_kind;

// Ties each guest address to the host function that stands for it and to where its result is left.
// Several entries share one general function, and a function reached by address from the code
// above needs its entry here.
constexpr game::Port kPorts[] = {
    {at::grHambry_801F2D0C, empty_port, rk::none},
    {at::grHambry_801F2D10, grHambry_801F2D10, rk::none},
    {at::grHambry_801F2DA0, empty_port, rk::none},
    {at::grHambry_801F2DA4, start_enemy_generator, rk::none},
    {at::grHambry_801F2DC8, return_zero_port, rk::r3},
    {at::grHambry_801F2DD0, grHambry_801F2DD0, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grHambry_801F2EE8, return_zero_port, rk::r3},
    {at::grHambry_801F2EF0, empty_port, rk::none},
    {at::grHambry_801F2EF4, empty_port, rk::none},
    {at::stageGObj2_OnInit, play_first_animation, rk::none},
    {at::grHambry_801F2F24, return_zero_port, rk::r3},
    {at::grHambry_801F2F2C, empty_port, rk::none},
    {at::grHambry_801F2F30, empty_port, rk::none},
    {at::grHambry_801F2F34, grHambry_801F2F34, rk::none},
    {at::grHambry_801F3070, return_zero_port, rk::r3},
    {at::grHambry_801F3078, update_map_collision_and_wind, rk::none},
    {at::grHambry_801F309C, empty_port, rk::none},
    {at::grHambry_801F30A0, grHambry_801F30A0, rk::none},
    {at::grHambry_801F30F0, grHambry_801F30F0, rk::none},
    {at::grHambry_801F3144, return_zero_port, rk::r3},
    {at::grHambry_801F314C, empty_port, rk::none},
    {at::grHambry_801F3150, empty_port, rk::none},
    {at::grHambry_801F3154, grHambry_801F3154, rk::none},
    {at::grHambry_801F326C, return_zero_port, rk::r3},
    {at::grHambry_801F3274, grHambry_801F3274, rk::none},
    {at::grHambry_801F37F8, empty_port, rk::none},
    {at::grHambry_801F37FC, grHambry_801F37FC, rk::none},
    {at::grHambry_801F388C, return_zero_port, rk::r3},
    {at::grHambry_801F3894, grHambry_801F3894, rk::none},
    {at::grHambry_801F3B6C, empty_port, rk::none},
    {at::grHambry_801F3B70, grHambry_801F3B70, rk::none},
    {at::grHambry_801F3C40, grHambry_801F3C40, rk::none},
    {at::grHambry_801F3CC0, return_zero_port, rk::r3},
    {at::grHambry_801F3CC8, grHambry_801F3CC8, rk::none},
    {at::grHambry_801F3F0C, empty_port, rk::none},
    {at::grHambry_801F3F10, grHambry_801F3F10, rk::r3},
    {at::fn_801F3F74, fn_801F3F74, rk::none},
    {at::grHambry_801F41E0, return_zero_port, rk::r3},
    {at::grHambry_801F41E8, point_above_joint<48, 0x0C>, rk::r3},
};
// Rows must stay in ascending address order, and a new one put in the wrong place stops the build
// here.
static_assert(game::ascending(kPorts));

}  // namespace

// The one function of this unit outside the unnamed namespace: the rest is reached through the
// table it registers.
void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grhambry
