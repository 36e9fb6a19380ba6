// The stage hazard that hides, floats at a cruising height carrying a part
// of its stage, dips and rises when the stage says so, and dives, lands,
// rests and rises back when hit or when its attack hits.
#include "game/port.h"
#include "game/records/coll_data.h"
#include "game/records/item.h"
#include "game/records/tul_jobj.h"
#include "game/shared/container_break_steps.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/creature_callbacks.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/inline_joint_steps.h"
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_kind_attrs.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_kind_steps.h"
#include "game/shared/item_restart_at_animation_end.h"
#include "game/shared/item_shared_callbacks.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_it_kinds_itpobbin {
namespace {

namespace at {
// These guest addresses serve as call targets, and the ones belonging to this kind are also the
// keys of kPorts. The functions below reach one another through them, not by direct C++ calls, so
// a constant and its table row have to change together.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 Item_80268E5C = 0x80268E5C;
constexpr u32 Item_8026A8EC = 0x8026A8EC;
constexpr u32 it_8026D62C = 0x8026D62C;
constexpr u32 it_8026D6F4 = 0x8026D6F4;
constexpr u32 it_8026DAA8 = 0x8026DAA8;
constexpr u32 it_8026E414 = 0x8026E414;
constexpr u32 it_80272C6C = 0x80272C6C;
constexpr u32 it_8027542C = 0x8027542C;
constexpr u32 it_802756D0 = 0x802756D0;
constexpr u32 it_802756E0 = 0x802756E0;
constexpr u32 it_80275D5C = 0x80275D5C;
constexpr u32 it_802762BC = 0x802762BC;
constexpr u32 it_8027B5B0 = 0x8027B5B0;
constexpr u32 it_8027B730 = 0x8027B730;
constexpr u32 it_802EB5C8 = 0x802EB5C8;
constexpr u32 itPobbin_Logic13_DmgReceived = 0x802EB684;
constexpr u32 itPobbin_Logic13_DmgDealt = 0x802EB6A8;
constexpr u32 it_802EB6DC = 0x802EB6DC;
constexpr u32 itPobbin_UnkMotion0_Anim = 0x802EB808;
constexpr u32 itPobbin_UnkMotion0_Phys = 0x802EB810;
constexpr u32 itPobbin_UnkMotion0_Coll = 0x802EB84C;
constexpr u32 it_802EB870 = 0x802EB870;
constexpr u32 itPobbin_UnkMotion1_Anim = 0x802EB994;
constexpr u32 itPobbin_UnkMotion1_Phys = 0x802EB99C;
constexpr u32 itPobbin_UnkMotion1_Coll = 0x802EB9D4;
constexpr u32 it_802EBA00 = 0x802EBA00;
constexpr u32 itPobbin_UnkMotion2_Anim = 0x802EBAF0;
constexpr u32 itPobbin_UnkMotion2_Phys = 0x802EBB38;
constexpr u32 itPobbin_UnkMotion2_Coll = 0x802EBCD0;
constexpr u32 it_802EBD14 = 0x802EBD14;
constexpr u32 itPobbin_UnkMotion3_Anim = 0x802EBDC8;
constexpr u32 itPobbin_UnkMotion3_Phys = 0x802EBDD0;
constexpr u32 itPobbin_UnkMotion3_Coll = 0x802EBE30;
constexpr u32 it_802EBE5C = 0x802EBE5C;
constexpr u32 itPobbin_UnkMotion4_Anim = 0x802EBF00;
constexpr u32 itPobbin_UnkMotion4_Phys = 0x802EBF08;
constexpr u32 itPobbin_UnkMotion4_Coll = 0x802EBF80;
constexpr u32 it_802EBFAC = 0x802EBFAC;
constexpr u32 itPobbin_UnkMotion5_Anim = 0x802EC0FC;
constexpr u32 itPobbin_UnkMotion5_Phys = 0x802EC104;
constexpr u32 itPobbin_UnkMotion5_Coll = 0x802EC168;
constexpr u32 it_802EC18C = 0x802EC18C;
constexpr u32 it_802EC1F4 = 0x802EC1F4;
constexpr u32 itPobbin_UnkMotion7_Anim = 0x802EC25C;
constexpr u32 itPobbin_UnkMotion7_Phys = 0x802EC2E4;
constexpr u32 itPobbin_UnkMotion7_Coll = 0x802EC2E8;
constexpr u32 it_802EC35C = 0x802EC35C;
constexpr u32 itPobbin_UnkMotion8_Anim = 0x802EC390;
constexpr u32 itPobbin_UnkMotion8_Phys = 0x802EC398;
constexpr u32 itPobbin_UnkMotion8_Coll = 0x802EC3C8;
constexpr u32 it_802EC3F4 = 0x802EC3F4;
constexpr u32 itPobbin_UnkMotion9_Anim = 0x802EC460;
constexpr u32 itPobbin_UnkMotion9_Phys = 0x802EC4A0;
constexpr u32 itPobbin_UnkMotion9_Coll = 0x802EC4A4;
constexpr u32 it_802EC4D0 = 0x802EC4D0;
constexpr u32 itPobbin_UnkMotion10_Anim = 0x802EC55C;
constexpr u32 itPobbin_UnkMotion10_Phys = 0x802EC5D4;
constexpr u32 itPobbin_UnkMotion10_Coll = 0x802EC5D8;
constexpr u32 it_802EC604 = 0x802EC604;
constexpr u32 itPobbin_UnkMotion11_Anim = 0x802EC62C;
constexpr u32 itPobbin_UnkMotion11_Phys = 0x802EC66C;
constexpr u32 itPobbin_UnkMotion11_Coll = 0x802EC670;
constexpr u32 it_802EC69C = 0x802EC69C;
constexpr u32 itPobbin_UnkMotion12_Anim = 0x802EC7A0;
constexpr u32 itPobbin_UnkMotion12_Phys = 0x802EC7A8;
constexpr u32 itPobbin_UnkMotion12_Coll = 0x802EC80C;
constexpr u32 it_802EC830 = 0x802EC830;
constexpr u32 it_802EC850 = 0x802EC850;
constexpr u32 it_802EC870 = 0x802EC870;
constexpr u32 it_802EC9E8 = 0x802EC9E8;
constexpr u32 it_802ECA70 = 0x802ECA70;
constexpr u32 it_802ECC8C = 0x802ECC8C;
constexpr u32 it_802ECC98 = 0x802ECC98;
constexpr u32 it_802ECCA4 = 0x802ECCA4;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
}  // namespace at

namespace it = item;

// The pobbin's variables in the Item record.
namespace var {
// Shared by several states: the wait while hidden, the pause between sideways moves, the frames of
// a dip or hold, the delay after a hit (-1 once it has run out) and the rest's cycles. A state
// that uses it has to load it on entry, because the old value stays behind.
constexpr u32 countdown = 0xDF4;         // s32, frames (animation cycles in the rest)
constexpr u32 move_frames = 0xDF8;       // s32, length of the sideways move, 0 = none
constexpr u32 move_done = 0xDFC;         // s32
constexpr u32 bob_frames = 0xE00;        // s32, frames left in a half bob, or a rise's distance
constexpr u32 held_state = 0xE04;        // f32, the state at the last dip or hold
constexpr u32 side_accel = 0xE08;        // f32
constexpr u32 rise_accel = 0xE0C;        // f32
constexpr u32 bob_pause = 0xE10;         // f32, 2.0, 1.0, 0.0
constexpr u32 saved_bob_frames = 0xE14;  // f32
constexpr u32 saved_vel_y = 0xE18;       // f32
constexpr u32 saved_rise_accel = 0xE1C;  // f32
constexpr u32 held_height = 0xE20;       // f32
constexpr u32 carry_height = 0xE24;      // f32, joint 11 above the position
constexpr u32 dip_speed = 0xE28;         // f32, from the stage
constexpr u32 home_x = 0xE2C;            // f32
constexpr u32 cruise_height = 0xE30;     // f32
constexpr u32 creator = 0xE38;           // the stage map object's GObj
constexpr u32 spawn_box = 0xE3C;         // 16 bytes, the collision box at creation
}  // namespace var

// The parameter block (kind data +4).
namespace param {
// The two waits are used only through their absolute difference, so their order does not matter.
// The other spread and base pairs also take an absolute difference, but their order counts,
// because the base is then added or aimed for.
constexpr u32 wait_a = 0x04, wait_b = 0x08;  // s32
constexpr u32 range_left = 0x0C, range_right = 0x10;
constexpr u32 start_height = 0x14, descent_speed = 0x18;
constexpr u32 cruise_spread = 0x1C, cruise_base = 0x20;
constexpr u32 bob_distance = 0x24;
constexpr u32 half_bob_frames = 0x28;  // s32
constexpr u32 move_pause = 0x2C;       // s32
constexpr u32 move_chance = 0x30;      // s32
constexpr u32 side_speed_spread = 0x34, side_speed = 0x38;
constexpr u32 move_length = 0x3C;  // s32
constexpr u32 hold_frames = 0x40;  // s32
// dive_depth is used twice: as the distance state 4 may sink before the dive starts, and as the
// shortest rise it_802EC69C accepts before it lifts the cruising height.
constexpr u32 dive_depth = 0x44, sink_speed = 0x48, back_speed = 0x4C, rise_speed = 0x50;
constexpr u32 rest_base = 0x54, rest_spread = 0x55;  // s8
}  // namespace param

constexpr u32 kCollBox = 0xC1C;  // 16 bytes
// Its collision queries skip the lines of the stage part it carries.
constexpr u32 kSkippedMapJoint = it::coll + coll_data::query_joint_a;
constexpr u32 kMeasuredJoint = 0x2C;  // entry 11 of the joint table
constexpr FlagBit kBlastCheck = it::blast_check, kGrabbable = it::grabbable, kPushEnabled = it::push_enabled;

constexpr u32 kKind = 221;
constexpr u32 kHidden = 0x10;  // joint flag: not drawn
constexpr u32 kDipFrames = 19;
constexpr u32 kHitOptions = 0x12;
constexpr u32 kDealtState = 7, kReceivedState = 6;
constexpr u32 kCarriedMapJoint = 5;
constexpr JointHeaderTexts kJointTexts{0x804D56F8, 0x804D5700, 0};
constexpr u32 kScaleLines[] = {776, 791, 806};

constexpr f64 kHalf = 0.5, kTwo = 2.0, kTen = 10.0, kMinusOne = -1.0, kOne = 1.0;
// The first two are z positions, like kFrontDepth: 2.0 is set on hiding, -10.0 on starting the
// fall and 0.0 on rising back. kCruiseLift is a height.
constexpr f64 kHiddenDepth = 2.0, kFallenDepth = -10.0, kCruiseLift = 20.0;
constexpr f64 kSpawnHeight = 200.0;
constexpr f64 kFrontDepth = 0.0;

u32 params(Cpu& cpu, u32 ip) { return item::kind_attrs(cpu, ip); }
u32 root_joint(Cpu& cpu, u32 gobj) { return gobj_object(cpu, gobj); }
f64 single(Cpu& cpu, u32 addr) { return f32_at(cpu, addr); }
// The signed view of a word, needed where a value can go below zero, as the countdown does after a
// hit, or where it is compared or halved as a signed count.
i32 s32_at(Cpu& cpu, u32 addr) { return i32(word(cpu, addr)); }

// |a - b| in single precision: the difference, negated when below 0.
f64 distance(Cpu& cpu, f64 a, f64 b) {
  const f64 d = ppc::fsubs(a, b);
  return fcmp_less(cpu.regs, d, 0.0) ? ppc::fneg(d) : d;
}

void clear_velocity(Cpu& cpu, u32 ip) { container_break::zero_vector(cpu, ip + it::vel); }

// A function with a single state change leaves `site` at its default; it_802EBFAC has three, so it
// numbers them 0 to 2 to keep the call sites apart.
void enter_state(Cpu& cpu, u32 gobj, u32 state, u32 options, u32 site = rt::kSoleSite) {
  call_at_site(cpu, at::Item_80268E5C, site, {gobj, state, options});
}

// Passes one argument in r3. It is usually the GObj, but it_802762BC is given the item record
// instead, so check the target before changing what is passed.
void call_gobj(Cpu& cpu, u32 target, u32 gobj) { call_at_site(cpu, target, rt::kSoleSite, {gobj}); }

// The vertical motion of the float, kept for the rise back after a dip or hold.
template <u32 Self>
void save_motion(Cpu& cpu, u32 ip) {
  // The state and the frame count are kept as singles, so it_802EBFAC compares the state with 2.0
  // and converts the count back to an integer. Callers have to save before they overwrite the
  // velocity or rise_accel, or the float's values are lost.
  store_f32(cpu, ip + var::held_state, ppc::frsp(int_to_float<Self>(cpu, 0, word(cpu, ip + it::state), true)));
  store_f32(cpu, ip + var::saved_vel_y, single(cpu, ip + it::vel + 4));
  store_f32(cpu, ip + var::saved_rise_accel, single(cpu, ip + var::rise_accel));
  store_f32(cpu, ip + var::saved_bob_frames,
            ppc::frsp(int_to_float<Self>(cpu, 1, word(cpu, ip + var::bob_frames), true)));
}

// The deceleration that stops a rise at speed v after `frames` units:
// -(v * v) / (v + 2 * frames).
template <u32 Self>
f64 rise_deceleration(Cpu& cpu, u32 ip, u32 k) {
  // The caller must already have stored the rise speed in the velocity and the whole distance in
  // bob_frames. With speed 2 and distance 19 the result is -4 / 40 = -0.1. Added once per run by
  // rise_phys, it brings the speed to 0 after 20 runs, and the speeds 1.9, 1.8 down to 0 add up to
  // 19.
  const f64 v = single(cpu, ip + it::vel + 4);
  const u32 frames = word(cpu, ip + var::bob_frames);
  const f64 twice = ppc::frsp(int_to_float<Self>(cpu, k, 2 * frames, true));
  return ppc::fdivs(ppc::fneg(ppc::fmuls(v, v)), ppc::fadds(v, twice));
}

// ---- Creation and placement ----

// Measures the height of the carried joint, then places the pobbin.
void it_802EB5C8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  call_gobj(cpu, at::it_8027B730, gobj);
  set_word(cpu, ip + it::landing_guard, 0);
  set_flag(cpu, ip, kBlastCheck, false);
  set_flag(cpu, ip, kGrabbable, false);
  call_gobj(cpu, at::it_8027542C, gobj);
  const u32 joint_pos = cpu.regs.gpr[1] + 0x10;
  const u32 joint = word(cpu, word(cpu, ip + it::joint_table) + kMeasuredJoint);
  call_from<kBody, at::lb_8000B1CC>(cpu, {joint, 0, joint_pos});
  // Measured before it_802EB6DC moves the item, while the joint and the position still belong
  // together. Being an absolute value, it loses the sign, and it_802ECCA4 adds it as a height
  // above the position.
  store_f32(cpu, ip + var::carry_height, distance(cpu, single(cpu, joint_pos + 4), single(cpu, ip + it::pos + 4)));
  // it_802EB6DC ends in it_802EC9E8, which builds the box from this copy, so the copy has to exist
  // before that call.
  rt::guest_memmove(cpu, ip + var::spawn_box, ip + kCollBox, 16);
  call_gobj(cpu, at::it_802EB6DC, gobj);
}

// A hit dealt while already in state 7 changes nothing, so repeated hits do not restart the
// animation or the countdown. From another state the dive starts at once, without the delay that
// state 6 adds.
void itPobbin_Logic13_DmgDealt(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  if (word(cpu, gobj_user_data(cpu, gobj) + it::state) != kDealtState) call_gobj(cpu, at::it_802EC1F4, gobj);
  cpu.regs.gpr[3] = 0;
}

// Hidden at a random place of the range, with a random wait: state 0.
void it_802EB6DC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), p = params(cpu, ip);
  // The width is turned into an integer for the random draw, so the start lies a whole number of
  // units from the left edge. With a range from -120 to 80 the draw is given 200, and a result of
  // 50 places the item at x = -70.
  const f64 width = distance(cpu, single(cpu, p + param::range_right), single(cpu, p + param::range_left));
  const u32 n = u32(float_to_int<at::it_802EB6DC>(cpu, 0, width));
  const u32 r = call_from<kBody, at::TUL_Randi, 0>(cpu, {n});
  store_f32(cpu, ip + it::pos,
            ppc::fadds(single(cpu, p + param::range_left), ppc::frsp(int_to_float<at::it_802EB6DC>(cpu, 0, r, true))));
  store_f32(cpu, ip + it::pos + 4, single(cpu, p + param::start_height));
  store_f32(cpu, ip + it::pos + 8, kHiddenDepth);
  call_gobj(cpu, at::it_802762BC, ip);
  clear_velocity(cpu, ip);
  // Waits of 300 and 500 give the draw 200 whichever way round they are stored; neither wait is
  // added to the result.
  i32 wait = s32_at(cpu, p + param::wait_b) - s32_at(cpu, p + param::wait_a);
  if (wait < 0) wait = -wait;
  set_word(cpu, ip + var::countdown, call_from<kBody, at::TUL_Randi, 1>(cpu, {u32(wait)}));
  for (const u32 field : {var::move_frames, var::move_done, var::bob_frames}) set_word(cpu, ip + field, 0);
  for (const u32 field : {var::side_accel, var::rise_accel, var::held_height}) store_f32(cpu, ip + field, 0.0);
  call_gobj(cpu, at::it_802756D0, gobj);
  // The flag set here keeps the joint undrawn until it_802EB870 or it_802EBA00 clears it.
  call_from<kBody, at::TUL_JObjSetFlagsAll>(cpu, {root_joint(cpu, gobj), kHidden});
  enter_state(cpu, gobj, 0, 2);
  // Has to follow the state change, because it_802EC9E8 reads the state to choose between the full
  // and the narrowed box.
  call_gobj(cpu, at::it_802EC9E8, gobj);
}

// ---- Hidden and descending ----

void itPobbin_UnkMotion0_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Signed and tested against 1, so a draw of 0 starts the descent on the first run.
  const i32 left = s32_at(cpu, ip + var::countdown);
  if (left < 1)
    call_gobj(cpu, at::it_802EB870, gobj);
  else
    set_word(cpu, ip + var::countdown, u32(left - 1));
}

// Shown above the middle of the range, descending to a random cruising
// height: state 1.
void it_802EB870(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), p = params(cpu, ip);
  const f64 left = single(cpu, p + param::range_left);
  // Home is the left edge plus half the width as an integer: for -120 to 80 the half is 100 and
  // home_x is -20. Later sideways moves are steered towards this x.
  const f64 half = ppc::fdivs(distance(cpu, single(cpu, p + param::range_right), left), kTwo);
  const i32 whole = float_to_int<at::it_802EB870>(cpu, 0, half);
  store_f32(cpu, ip + var::home_x,
            ppc::fadds(single(cpu, p + param::range_left),
                       ppc::frsp(int_to_float<at::it_802EB870>(cpu, 0, u32(whole), true))));
  // The height is cruise_base plus a whole random number drawn from the gap between the two
  // parameters. With base 60 and spread 90 the draw is given 30, and a result of 12 makes the
  // cruising height 72.
  const f64 spread = distance(cpu, single(cpu, p + param::cruise_spread), single(cpu, p + param::cruise_base));
  const u32 n = u32(float_to_int<at::it_802EB870>(cpu, 1, spread));
  const u32 r = call_from<kBody, at::TUL_Randi>(cpu, {n});
  store_f32(cpu, ip + var::cruise_height,
            ppc::fadds(single(cpu, p + param::cruise_base), ppc::frsp(int_to_float<at::it_802EB870>(cpu, 1, r, true))));
  store_f32(cpu, ip + it::vel + 4, ppc::fneg(single(cpu, p + param::descent_speed)));
  store_f32(cpu, ip + it::vel, 0.0);
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {root_joint(cpu, gobj), kHidden});
  enter_state(cpu, gobj, 1, 2);
  call_gobj(cpu, at::it_802EC9E8, gobj);
}

// The descent has a constant speed and ends on the first run at or below the cruising height. The
// position is not snapped to that height, so the float may begin up to about one step lower.
void itPobbin_UnkMotion1_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (fcmp_less_or_equal(cpu.regs, single(cpu, ip + it::pos + 4), single(cpu, ip + var::cruise_height)))
    call_gobj(cpu, at::it_802EBA00, gobj);
}

// ---- Floating ----

// The float: a bob from the bob distance and its half-bob length, no
// sideways move yet: state 2.
void it_802EBA00(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), p = params(cpu, ip);
  const u32 n = word(cpu, p + param::half_bob_frames);
  const f64 d = single(cpu, p + param::bob_distance);
  clear_velocity(cpu, ip);
  set_word(cpu, ip + var::countdown, word(cpu, p + param::move_pause));
  store_f32(cpu, ip + it::vel + 4, 0.0);
  // The two steps together give distance / n squared: with distance 10 and n = 10, 0.2 is halved
  // to 0.1. The half-bob length must not be 0, since it is the divisor.
  const f64 nf = ppc::frsp(int_to_float<at::it_802EBA00>(cpu, 0, n, true));
  store_f32(cpu, ip + var::rise_accel, ppc::fdivs(ppc::fmuls(kTwo, d), ppc::fmuls(nf, nf)));
  store_f32(cpu, ip + var::rise_accel, ppc::fmuls(single(cpu, ip + var::rise_accel), kHalf));
  // One bob lasts twice the half-bob length, and itPobbin_UnkMotion2_Phys tells the halves apart
  // by comparing what is left with that length.
  set_word(cpu, ip + var::bob_frames, 2 * word(cpu, p + param::half_bob_frames));
  store_f32(cpu, ip + var::bob_pause, kTwo);
  set_word(cpu, ip + var::move_frames, 0);
  call_gobj(cpu, at::it_802756E0, gobj);
  // Undone by it_802EC3F4 on landing, so pushing stays off through the rest and comes back when
  // the rise ends here.
  set_flag(cpu, ip, kPushEnabled, true);
  call_from<kBody, at::TUL_JObjClearFlagsAll>(cpu, {root_joint(cpu, gobj), kHidden});
  enter_state(cpu, gobj, 2, 1);
  call_gobj(cpu, at::it_802EC9E8, gobj);
}

// Bobs up and down with pauses between the halves, then wanders sideways.
void itPobbin_UnkMotion2_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), p = params(cpu, ip);
  // The first part of a bob subtracts rise_accel and the second adds it. With a half-bob length of
  // 4, the counts 8 to 4 subtract five times and 3 to 1 add three times, leaving -2 times the
  // acceleration. The next bob runs with the sign reversed and brings that back to 0, so the
  // motion balances over two bobs, not over one.
  if (!fcmp_equal(cpu.regs, single(cpu, ip + var::bob_pause), 0.0)) {
    const u32 left = word(cpu, ip + var::bob_frames);
    if (left != 0) {
      const f64 vy = single(cpu, ip + it::vel + 4), a = single(cpu, ip + var::rise_accel);
      const bool second_half = i32(left) < s32_at(cpu, p + param::half_bob_frames);
      store_f32(cpu, ip + it::vel + 4, second_half ? ppc::fadds(vy, a) : ppc::fsubs(vy, a));
      set_word(cpu, ip + var::bob_frames, word(cpu, ip + var::bob_frames) - 1);
    } else {
      // With no frames left, bob_pause falls from 2.0 to 1.0 to 0.0 over two runs, during which
      // the vertical speed is left as it is.
      store_f32(cpu, ip + var::bob_pause, ppc::fsubs(single(cpu, ip + var::bob_pause), kOne));
    }
  }
  // Tested in the same run that brought the pause to 0.0, so the next bob is set up at once and
  // the check at the top finds 2.0 again on the next run. Reversing rise_accel makes bobs
  // alternate in direction.
  if (fcmp_equal(cpu.regs, single(cpu, ip + var::bob_pause), 0.0)) {
    store_f32(cpu, ip + var::bob_pause, kTwo);
    set_word(cpu, ip + var::bob_frames, 2 * word(cpu, p + param::half_bob_frames));
    store_f32(cpu, ip + var::rise_accel, ppc::fmuls(single(cpu, ip + var::rise_accel), kMinusOne));
  }
  // The bob above has already run by now, so this return holds back only the sideways part.
  const u32 pause = word(cpu, ip + var::countdown);
  if (pause != 0) {
    set_word(cpu, ip + var::countdown, pause - 1);
    return;
  }
  const i32 length = s32_at(cpu, ip + var::move_frames);
  if (length != 0) {
    const i32 done = s32_at(cpu, ip + var::move_done);
    if (done < length) {
      // Halfway through, the acceleration is reversed so that the move slows by as much as it sped
      // up. With a length of 60, the counts 0 to 29 add it 30 times, and 30 to 59 take it off 30
      // times. The flip comes before the addition, so count 30 already slows the item.
      if (done == length / 2)
        store_f32(cpu, ip + var::side_accel, ppc::fmuls(single(cpu, ip + var::side_accel), kMinusOne));
      store_f32(cpu, ip + it::vel, ppc::fadds(single(cpu, ip + it::vel), single(cpu, ip + var::side_accel)));
      set_word(cpu, ip + var::move_done, word(cpu, ip + var::move_done) + 1);
    } else {
      // The move ends at the speed it started with, which need not be 0, so the speed is cleared
      // here. A zero move_frames is what lets a new move be drawn after the pause.
      store_f32(cpu, ip + it::vel, 0.0);
      store_f32(cpu, ip + var::side_accel, 0.0);
      set_word(cpu, ip + var::move_done, 0);
      set_word(cpu, ip + var::move_frames, 0);
      set_word(cpu, ip + var::countdown, word(cpu, p + param::move_pause));
    }
    return;
  }
  // Only a draw of 0 starts a move, so a larger move_chance makes moves rarer. Another result
  // waits out one more full pause before the next draw.
  if (call_from<kBody, at::TUL_Randi>(cpu, {word(cpu, p + param::move_chance)}) != 0) {
    store_f32(cpu, ip + it::vel, 0.0);
    set_word(cpu, ip + var::countdown, word(cpu, p + param::move_pause));
  } else {
    call_from<kBody, at::it_802EC870>(cpu, {gobj, 0});
  }
}

// Any stage contact turns the sideways motion round.
void itPobbin_UnkMotion2_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  // The second argument 1 asks for a turn rather than a new move, so the running move keeps its
  // frame count.
  if (call_from<kBody, at::it_8026DAA8>(cpu, {gobj}) != 0) call_from<kBody, at::it_802EC870>(cpu, {gobj, 1});
  cpu.regs.gpr[3] = 0;
}

// ---- Dip, hold and rise back, at the stage's call ----

// Dips at the stage's speed for 19 frames: state 3.
void it_802EBD14(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Comes first because the lines below overwrite the velocity and rise_accel that the save reads.
  save_motion<at::it_802EBD14>(cpu, ip);
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + it::vel + 4, ppc::fneg(single(cpu, ip + var::dip_speed)));
  // A tenth of the speed over 19 frames makes the dip symmetrical. At speed 5 the acceleration is
  // 0.5: the speed is -4.5 after the first run, 0 after the tenth and 4.5 after the nineteenth.
  // Those speeds add up to 0, which brings the item back to about the height it left. Changing
  // kDipFrames or this divisor alone breaks that balance.
  store_f32(cpu, ip + var::rise_accel, ppc::fdivs(single(cpu, ip + var::dip_speed), kTen));
  set_word(cpu, ip + var::countdown, kDipFrames);
  store_f32(cpu, ip + var::held_height, single(cpu, ip + it::pos + 4));
  enter_state(cpu, gobj, 3, 2);
}

// When the countdown is used up, the height is set to the saved one exactly, which removes what
// rounding or the first step left over. The speed is cleared before the hold begins, because the
// hold saves the motion again.
void itPobbin_UnkMotion3_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 left = word(cpu, ip + var::countdown);
  if (left != 0) {
    store_f32(cpu, ip + it::vel + 4, ppc::fadds(single(cpu, ip + it::vel + 4), single(cpu, ip + var::rise_accel)));
    set_word(cpu, ip + var::countdown, left - 1);
    return;
  }
  store_f32(cpu, ip + it::pos + 4, single(cpu, ip + var::held_height));
  store_f32(cpu, ip + it::vel + 4, 0.0);
  call_gobj(cpu, at::it_802EBE5C, gobj);
}

// Holds still, then sinks: state 4.
void it_802EBE5C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Reached from a dip, this replaces the dip's save: held_state becomes 3, the saved speed 0 and
  // the saved acceleration the dip's. it_802EBFAC then does not resume the interrupted bob.
  // Entered straight from the float, it records state 2 and the bob itself.
  save_motion<at::it_802EBE5C>(cpu, ip);
  clear_velocity(cpu, ip);
  set_word(cpu, ip + var::countdown, word(cpu, params(cpu, ip) + param::hold_frames));
  store_f32(cpu, ip + var::held_height, single(cpu, ip + it::pos + 4));
  enter_state(cpu, gobj, 4, 2);
}

// After the hold the sinking speed is written again on each run, so it stays constant. Once the
// item is more than dive_depth from held_height, it goes into state 6 just as if it had been hit.
void itPobbin_UnkMotion4_Phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), p = params(cpu, ip);
  const u32 left = word(cpu, ip + var::countdown);
  if (left != 0) {
    set_word(cpu, ip + var::countdown, left - 1);
    return;
  }
  store_f32(cpu, ip + it::vel + 4, ppc::fneg(single(cpu, p + param::sink_speed)));
  const f64 sunk = distance(cpu, single(cpu, ip + var::held_height), single(cpu, ip + it::pos + 4));
  if (fcmp_greater(cpu.regs, sunk, single(cpu, p + param::dive_depth))) call_gobj(cpu, at::it_802EC18C, gobj);
}

// Rises back to the cruising height (state 5) when it is far enough below
// it, else takes up the motion the dip or hold broke off.
void it_802EBFAC(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), p = params(cpu, ip);
  // Signed, unlike the other distances here: an item above its cruising height gives a negative
  // value and takes the second branch.
  const f64 d = ppc::fsubs(single(cpu, ip + var::cruise_height), single(cpu, ip + it::pos + 4));
  if (fcmp_greater(cpu.regs, d, single(cpu, p + param::back_speed))) {
    store_f32(cpu, ip + it::vel + 4, single(cpu, p + param::back_speed));
    store_f32(cpu, ip + it::vel + 8, 0.0);
    store_f32(cpu, ip + it::vel, 0.0);
    // In a rise bob_frames holds the distance to cover, not a frame count. It and the speed have
    // to be stored before rise_deceleration reads them.
    set_word(cpu, ip + var::bob_frames, u32(float_to_int<at::it_802EBFAC>(cpu, 0, d)));
    store_f32(cpu, ip + var::rise_accel, rise_deceleration<at::it_802EBFAC>(cpu, ip, 0));
    set_word(cpu, ip + var::countdown, 0);
    enter_state(cpu, gobj, 5, 1, 0);
    return;
  }
  store_f32(cpu, ip + it::vel + 4, single(cpu, ip + var::saved_vel_y));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
  store_f32(cpu, ip + var::rise_accel, single(cpu, ip + var::saved_rise_accel));
  set_word(cpu, ip + var::bob_frames,
           u32(float_to_int<at::it_802EBFAC>(cpu, 1, single(cpu, ip + var::saved_bob_frames))));
  // A motion saved in state 2 goes straight back to the float, with the bob where it stopped and
  // the sideways move dropped. Otherwise state 5 is entered with the saved speed. After a dip and
  // hold that speed is 0, so rise_phys starts a fresh float on its first run.
  if (!fcmp_equal(cpu.regs, single(cpu, ip + var::held_state), kTwo)) {
    enter_state(cpu, gobj, 5, 1, 1);
  } else {
    set_word(cpu, ip + var::countdown, word(cpu, p + param::move_pause));
    set_word(cpu, ip + var::move_frames, 0);
    enter_state(cpu, gobj, 2, 1, 2);
  }
}

// The rise decelerates until it stops; then the float again (states 5 and 12).
void rise_phys(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // The speed is tested before it is lowered, so the last step may take it to 0 or just below, and
  // the float starts on the run after that. it_802EBA00 then sets up a new bob and a new pause, so
  // nothing of the rise carries over.
  const f64 vy = single(cpu, ip + it::vel + 4);
  if (!fcmp_less_or_equal(cpu.regs, vy, 0.0)) {
    store_f32(cpu, ip + it::vel + 4, ppc::fadds(vy, single(cpu, ip + var::rise_accel)));
    return;
  }
  clear_velocity(cpu, ip);
  store_f32(cpu, ip + var::rise_accel, 0.0);
  set_word(cpu, ip + var::bob_frames, 0);
  set_word(cpu, ip + var::countdown, 0);
  call_gobj(cpu, at::it_802EBA00, gobj);
}

// ---- The dive after a hit ----

// Stopped, hitboxes off, into the hit state `state` with its countdown.
template <u32 State, u32 Countdown>
void hit_entry(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  clear_velocity(cpu, ip);
  call_gobj(cpu, at::it_802756D0, gobj);
  // The value is 3 for state 6 and 0 for state 7. It decides on which run itPobbin_UnkMotion7_Anim
  // lets the countdown go negative, and so how soon the item may land.
  set_word(cpu, ip + var::countdown, Countdown);
  enter_state(cpu, gobj, State, kHitOptions);
  call_gobj(cpu, at::it_802EC9E8, gobj);
}

// States 6 and 7: state 6 moves on to 7 on its fourth run; the end of the
// animation starts the fall.
void itPobbin_UnkMotion7_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // From 3, three runs count down to 0 and the fourth stores -1 and changes state 6 to 7. Entered
  // directly with 0, state 7 stores -1 on its first run. Negative values are left alone, so this
  // step happens once per hit.
  const i32 left = s32_at(cpu, ip + var::countdown);
  if (left != 0) {
    if (left > 0) set_word(cpu, ip + var::countdown, u32(left - 1));
  } else {
    set_word(cpu, ip + var::countdown, u32(-1));
    if (word(cpu, ip + it::state) == kReceivedState) enter_state(cpu, gobj, kDealtState, 1);
  }
  // it_80272C6C returning 0 means the animation has ended; the restart of state 10 relies on the
  // same test.
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) call_gobj(cpu, at::it_802EC35C, gobj);
  cpu.regs.gpr[3] = 0;
}

// In collision mode 1, landing is handed over as the callback. In the other modes the item is
// landed directly, but only once the countdown is negative, so a hit on the ground still plays its
// opening frames. The call after that gets the fall as its callback.
void itPobbin_UnkMotion7_Coll(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (word(cpu, ip + it::coll_mode) == 1) {
    call_from<kBody, at::it_8026E414>(cpu, {gobj, at::it_802EC3F4});
  } else {
    if (s32_at(cpu, ip + var::countdown) < 0) call_gobj(cpu, at::it_802EC3F4, gobj);
    call_from<kBody, at::it_8026D6F4>(cpu, {gobj, at::it_802EC35C});
  }
  cpu.regs.gpr[3] = 0;
}

// Falls behind the stage's front: state 8.
void it_802EC35C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 gobj = cpu.regs.gpr[3];
  // The collision box is not rebuilt here: the states that lead to this one, 6, 7 and 9 to 11,
  // already use the narrowed box, and so does state 8.
  store_f32(cpu, gobj_user_data(cpu, gobj) + it::pos + 8, kFallenDepth);
  enter_state(cpu, gobj, 8, 2);
}

// Landed: state 9.
void it_802EC3F4(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  // Gravity has built up speed during the fall, so both the velocity and the added velocity are
  // cleared, or the resting item would go on moving.
  clear_velocity(cpu, ip);
  set_flag(cpu, ip, kPushEnabled, false);
  container_break::zero_vector(cpu, ip + it::vel_add);
  enter_state(cpu, gobj, 9, 2);
  call_gobj(cpu, at::it_802EC9E8, gobj);
}

// Rests for a random number of animation cycles: state 10.
void it_802EC4D0(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), p = params(cpu, ip);
  // Both bytes are signed. With rest_base 3 and rest_spread 7 the draw is given 4, and a result of
  // 2 makes 5 cycles. The total has to be at least 1, because itPobbin_UnkMotion10_Anim decrements
  // first and then tests for zero.
  const i32 a = i8(rt::read8(cpu, p + param::rest_spread)), b = i8(rt::read8(cpu, p + param::rest_base));
  i32 spread = b - a;
  if (spread < 0) spread = -spread;
  set_word(cpu, ip + var::countdown, call_from<kBody, at::TUL_Randi>(cpu, {u32(spread) & 0xFF}));
  set_word(cpu, ip + var::countdown,
           word(cpu, ip + var::countdown) + u32(i32(i8(rt::read8(cpu, p + param::rest_base)))));
  enter_state(cpu, gobj, 10, 2);
}

// Acts only when the animation ends. Entering state 10 again replays it without going through
// it_802EC4D0, which would draw a new count. With a countdown of 3 the animation plays three times
// before state 11 follows.
void itPobbin_UnkMotion10_Anim(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  if (call_from<kBody, at::it_80272C6C>(cpu, {gobj}) == 0) {
    set_word(cpu, ip + var::countdown, word(cpu, ip + var::countdown) - 1);
    if (word(cpu, ip + var::countdown) != 0)
      enter_state(cpu, gobj, 10, 2);
    else
      call_gobj(cpu, at::it_802EC604, gobj);
  }
  cpu.regs.gpr[3] = 0;
}

// Rises back to the cruising height (raised by 20.0 when the rise would be
// too short): state 12.
void it_802EC69C(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj), p = params(cpu, ip);
  store_f32(cpu, ip + it::pos + 8, kFrontDepth);
  f64 b = distance(cpu, single(cpu, ip + var::cruise_height), single(cpu, ip + it::pos + 4));
  // With dive_depth 30, a cruising height of 50 and the item at 35, the distance of 15 is too
  // short, so the height becomes 70 and the distance 35. The lift stays in cruise_height, so later
  // floats and rises use the higher value, and further short rises add to it.
  if (fcmp_less(cpu.regs, b, single(cpu, p + param::dive_depth))) {
    store_f32(cpu, ip + var::cruise_height, ppc::fadds(single(cpu, ip + var::cruise_height), kCruiseLift));
    b = ppc::fadds(b, kCruiseLift);
  }
  store_f32(cpu, ip + it::vel + 4, single(cpu, p + param::rise_speed));
  store_f32(cpu, ip + it::vel + 8, 0.0);
  store_f32(cpu, ip + it::vel, 0.0);
  // Speed and distance are both in place by now, as rise_deceleration requires.
  set_word(cpu, ip + var::bob_frames, u32(float_to_int<at::it_802EC69C>(cpu, 0, b)));
  store_f32(cpu, ip + var::rise_accel, rise_deceleration<at::it_802EC69C>(cpu, ip, 0));
  set_word(cpu, ip + var::countdown, 0);
  call_gobj(cpu, at::it_802762BC, ip);
  call_gobj(cpu, at::it_802756E0, gobj);
  enter_state(cpu, gobj, 12, 1);
  // State 12 lies outside the narrowed states, so calling this after the state change restores the
  // full box for the rise.
  call_gobj(cpu, at::it_802EC9E8, gobj);
}

// ---- Sideways moves, collision box and the stage's interface ----

// r4 nonzero: the move turned round. Zero: a new move, mostly towards home,
// never out of the range.
void it_802EC870(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3], turn = cpu.regs.gpr[4], ip = gobj_user_data(cpu, gobj), p = params(cpu, ip);
  // Speed, acceleration and facing change sign together, while move_done is kept. The move
  // therefore slows down and ends on schedule, only in the other direction.
  if (turn != 0) {
    store_f32(cpu, ip + it::facing, ppc::fneg(single(cpu, ip + it::facing)));
    store_f32(cpu, ip + it::vel, ppc::fmuls(single(cpu, ip + it::vel), kMinusOne));
    store_f32(cpu, ip + var::side_accel, ppc::fmuls(single(cpu, ip + var::side_accel), kMinusOne));
    return;
  }
  const f64 x = single(cpu, ip + it::pos);
  // Faces home first, then turns away when the draw from 3 gives 0. The two range checks come last
  // so that they override that draw: an item past an edge heads back inside.
  store_f32(cpu, ip + it::facing, fcmp_less(cpu.regs, x, single(cpu, ip + var::home_x)) ? kOne : kMinusOne);
  if (call_from<kBody, at::TUL_Randi>(cpu, {3}) == 0)
    store_f32(cpu, ip + it::facing, ppc::fmuls(single(cpu, ip + it::facing), kMinusOne));
  if (fcmp_less(cpu.regs, single(cpu, ip + it::pos), single(cpu, p + param::range_left)))
    store_f32(cpu, ip + it::facing, kOne);
  if (fcmp_greater(cpu.regs, single(cpu, ip + it::pos), single(cpu, p + param::range_right)))
    store_f32(cpu, ip + it::facing, kMinusOne);
  // The start speed is a random share of the gap between the two parameters, and the acceleration
  // reaches side_speed at the halfway point. With side_speed 2, spread 1, a draw of 0.5 and length
  // 60, the start is 0.5 and the acceleration 1.5 / 30 = 0.05. move_length has to be at least 2,
  // or the divisor is 0.
  const f64 spread = distance(cpu, single(cpu, p + param::side_speed), single(cpu, p + param::side_speed_spread));
  call_from<kBody, at::TUL_Randf>(cpu);
  store_f32(cpu, ip + it::vel, ppc::fmuls(spread, cpu.regs.fpr[1].ps0));
  set_word(cpu, ip + var::move_frames, word(cpu, p + param::move_length));
  const i32 half = s32_at(cpu, ip + var::move_frames) / 2;
  store_f32(cpu, ip + var::side_accel,
            ppc::fdivs(ppc::fsubs(single(cpu, p + param::side_speed), single(cpu, ip + it::vel)),
                       ppc::frsp(int_to_float<at::it_802EC870>(cpu, 0, u32(half), true))));
  // The sign is applied only now, because the acceleration above is worked out from speeds without
  // direction.
  const f64 facing = single(cpu, ip + it::facing);
  store_f32(cpu, ip + it::vel, ppc::fmuls(single(cpu, ip + it::vel), facing));
  store_f32(cpu, ip + var::side_accel, ppc::fmuls(single(cpu, ip + var::side_accel), facing));
  set_word(cpu, ip + var::move_done, 0);
}

// The collision box saved at creation, narrowed in the dive's states 6 to 11
// (all but its second value halved).
void it_802EC9E8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3], ip = gobj_user_data(cpu, gobj);
  const u32 box = cpu.regs.gpr[1] + 0x10;
  // Works on a copy in the stack frame, so the saved box stays whole and repeated calls in the
  // dive do not halve it again and again.
  rt::guest_memmove(cpu, box, ip + var::spawn_box, 16);
  // An unsigned range check: states 6 to 11 give 0 to 5, state 12 gives 6, and states 0 to 5 wrap
  // round to huge values and fail.
  if (word(cpu, ip + it::state) - 6 <= 5)
    for (const u32 side : {0u, 8u, 12u}) store_f32(cpu, box + side, ppc::fmuls(single(cpu, box + side), kHalf));
  call_from<kBody, at::it_80275D5C>(cpu, {gobj, box});
}

// A pobbin for the stage map object in r3; r3 = its GObj, or 0.
void it_802ECA70(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 136);
  const u32 creator = cpu.regs.gpr[3];
  const u32 place = cpu.regs.gpr[1] + 0x14;
  store_f32(cpu, place, 0.0);
  store_f32(cpu, place + 4, kSpawnHeight);
  store_f32(cpu, place + 8, 0.0);
  const u32 gobj = call_from<kBody, at::it_8027B5B0>(cpu, {kKind, place, 0, 0, 1});
  // When no item could be made, 0 is returned before the item's data is touched; callers have to
  // test for it.
  if (gobj == 0) {
    cpu.regs.gpr[3] = 0;
    return;
  }
  const u32 ip = gobj_user_data(cpu, gobj);
  // The stage's scale comes back in f1 and is copied to the item and to all three axes of its root
  // joint.
  call_from<kBody, at::Ground_801C0498>(cpu);
  store_f32(cpu, ip + it::scale, cpu.regs.fpr[1].ps0);
  const u32 joint = root_joint(cpu, gobj);
  set_joint_single<kBody, 0, 0>(cpu, kJointTexts, joint, tul_jobj::scale, single(cpu, ip + it::scale), kScaleLines[0]);
  set_joint_single<kBody, 1, 1>(cpu, kJointTexts, joint, tul_jobj::scale + 4, single(cpu, ip + it::scale),
                                kScaleLines[1]);
  set_joint_single<kBody, 2, 2>(cpu, kJointTexts, joint, tul_jobj::scale + 8, single(cpu, ip + it::scale),
                                kScaleLines[2]);
  store_f32(cpu, ip + it::facing, 0.0);
  set_word(cpu, ip + var::creator, creator);
  set_word(cpu, ip + kSkippedMapJoint, kCarriedMapJoint);
  // Replaces the spawn position given above with a random hidden one and starts state 0, so the
  // stage receives an item that is already waiting.
  call_gobj(cpu, at::it_802EB6DC, gobj);
  cpu.regs.gpr[3] = gobj;
}

// Returns the raw countdown, whose meaning depends on the state; it_802ECCA4 supplies the state
// needed to read it.
void it_802ECC8C(Cpu& cpu) { cpu.regs.gpr[3] = word(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + var::countdown); }

// The speed arrives in f1. It has to be stored before it_802EBD14 runs, which derives both the
// dip's speed and its acceleration from it.
void it_802ECC98(Cpu& cpu) {
  store_f32(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]) + var::dip_speed, cpu.regs.fpr[1].ps0);
}

// The position raised to the carried part (r5, three singles) and the state
// (the word at r4), for the stage.
void it_802ECCA4(Cpu& cpu) {
  const u32 ip = gobj_user_data(cpu, cpu.regs.gpr[3]), state_out = cpu.regs.gpr[4], pos_out = cpu.regs.gpr[5];
  rt::guest_memmove(cpu, pos_out, ip + it::pos, 12);
  // Only the caller's copy is raised; the item's own position stays as it was.
  store_f32(cpu, pos_out + 4, ppc::fadds(single(cpu, pos_out + 4), single(cpu, ip + var::carry_height)));
  set_word(cpu, state_out, word(cpu, ip + it::state));
}

namespace rk = rt::return_kind;

// The rows tie the states together: 0 waits, 1 descends, 2 floats, 3 to 5 dip, hold and return, 6
// and 7 react to a hit, 8 falls, 9 to 11 land and rest, and 12 rises back to 2. State 6 shares the
// callbacks of 7, and states 5 and 12 share rise_phys. Functions that leave a result in r3 are
// marked rk::r3.
constexpr Port kPorts[] = {
    {at::it_802EB5C8, it_802EB5C8, rk::none},
    {at::itPobbin_Logic13_DmgReceived, item_kind::step_then<at::it_802EC18C>, rk::r3},
    {at::itPobbin_Logic13_DmgDealt, itPobbin_Logic13_DmgDealt, rk::r3},
    {at::it_802EB6DC, it_802EB6DC, rk::none},
    {at::itPobbin_UnkMotion0_Anim, rt::return_zero_port, rk::r3},
    {at::itPobbin_UnkMotion0_Phys, itPobbin_UnkMotion0_Phys, rk::none},
    {at::itPobbin_UnkMotion0_Coll, item_kind::air_step, rk::r3},
    {at::it_802EB870, it_802EB870, rk::none},
    {at::itPobbin_UnkMotion1_Anim, rt::return_zero_port, rk::r3},
    {at::itPobbin_UnkMotion1_Phys, itPobbin_UnkMotion1_Phys, rk::none},
    {at::itPobbin_UnkMotion1_Coll, item_kind::step_then<at::it_8026E414, at::it_802EBA00>, rk::r3},
    {at::it_802EBA00, it_802EBA00, rk::none},
    {at::itPobbin_UnkMotion2_Anim, item_kind::restart_at_animation_end<2, 2, 32>, rk::r3},
    {at::itPobbin_UnkMotion2_Phys, itPobbin_UnkMotion2_Phys, rk::none},
    {at::itPobbin_UnkMotion2_Coll, itPobbin_UnkMotion2_Coll, rk::r3},
    {at::it_802EBD14, it_802EBD14, rk::none},
    {at::itPobbin_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itPobbin_UnkMotion3_Phys, itPobbin_UnkMotion3_Phys, rk::none},
    {at::itPobbin_UnkMotion3_Coll, item_kind::step_then<at::it_8026E414, at::it_802EC18C>, rk::r3},
    {at::it_802EBE5C, it_802EBE5C, rk::none},
    {at::itPobbin_UnkMotion4_Anim, rt::return_zero_port, rk::r3},
    {at::itPobbin_UnkMotion4_Phys, itPobbin_UnkMotion4_Phys, rk::none},
    {at::itPobbin_UnkMotion4_Coll, item_kind::step_then<at::it_8026E414, at::it_802EC18C>, rk::r3},
    {at::it_802EBFAC, it_802EBFAC, rk::none},
    {at::itPobbin_UnkMotion5_Anim, rt::return_zero_port, rk::r3},
    {at::itPobbin_UnkMotion5_Phys, rise_phys, rk::none},
    {at::itPobbin_UnkMotion5_Coll, item_kind::step_then<at::it_8026DAA8>, rk::r3},
    {at::it_802EC18C, hit_entry<kReceivedState, 3>, rk::none},
    {at::it_802EC1F4, hit_entry<kDealtState, 0>, rk::none},
    {at::itPobbin_UnkMotion7_Anim, itPobbin_UnkMotion7_Anim, rk::r3},
    {at::itPobbin_UnkMotion7_Phys, rt::empty_port, rk::none},
    {at::itPobbin_UnkMotion7_Coll, itPobbin_UnkMotion7_Coll, rk::r3},
    {at::it_802EC35C, it_802EC35C, rk::none},
    {at::itPobbin_UnkMotion8_Anim, rt::return_zero_port, rk::r3},
    {at::itPobbin_UnkMotion8_Phys, item_kind::gravity, rk::none},
    {at::itPobbin_UnkMotion8_Coll, item_kind::step_then<at::it_8026E414, at::it_802EC3F4>, rk::r3},
    {at::it_802EC3F4, it_802EC3F4, rk::none},
    {at::itPobbin_UnkMotion9_Anim, creature::on_animation_end_then<at::it_802EC4D0, 32>, rk::r3},
    {at::itPobbin_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::itPobbin_UnkMotion9_Coll, item_kind::step_then<at::it_8026D62C, at::it_802EC35C>, rk::r3},
    {at::it_802EC4D0, it_802EC4D0, rk::none},
    {at::itPobbin_UnkMotion10_Anim, itPobbin_UnkMotion10_Anim, rk::r3},
    {at::itPobbin_UnkMotion10_Phys, rt::empty_port, rk::none},
    {at::itPobbin_UnkMotion10_Coll, item_kind::step_then<at::it_8026D62C, at::it_802EC35C>, rk::r3},
    {at::it_802EC604, item_kind::enter_state<11, 2>, rk::none},
    {at::itPobbin_UnkMotion11_Anim, creature::on_animation_end_then<at::it_802EC69C, 40>, rk::r3},
    {at::itPobbin_UnkMotion11_Phys, rt::empty_port, rk::none},
    {at::itPobbin_UnkMotion11_Coll, item_kind::step_then<at::it_8026D62C, at::it_802EC35C>, rk::r3},
    {at::it_802EC69C, it_802EC69C, rk::none},
    {at::itPobbin_UnkMotion12_Anim, rt::return_zero_port, rk::r3},
    {at::itPobbin_UnkMotion12_Phys, rise_phys, rk::none},
    {at::itPobbin_UnkMotion12_Coll, item_kind::step_then<at::it_8026DAA8>, rk::r3},
    {at::it_802EC830, item_kind::pass_on<at::Item_8026A8EC>, rk::none},
    {at::it_802EC850, item_shared::evt_unk, rk::none},
    {at::it_802EC870, it_802EC870, rk::none},
    {at::it_802EC9E8, it_802EC9E8, rk::none},
    {at::it_802ECA70, it_802ECA70, rk::r3},
    {at::it_802ECC8C, it_802ECC8C, rk::r3},
    {at::it_802ECC98, it_802ECC98, rk::none},
    {at::it_802ECCA4, it_802ECCA4, rk::none},
};
// Stops the build when a row is out of address order, so a new port goes in by its address, not at
// the end.
static_assert(ascending(kPorts));

}  // namespace

// The one function here visible outside the unnamed namespace; the ports are reachable by address
// only after it has registered them.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itpobbin
