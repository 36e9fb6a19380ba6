// Lockstep of the fighter's motion process against guest code written from
// its steps, in both floating-point modes: the timers, the physics callback,
// the decay of both knockback velocities in the air and on the ground, the
// velocity blend, the position with its deferred delta and flushes, the
// moving floor and the wind, the camera lines, the crowd knockback and the
// NaN report. Every callee is a stand-in that logs its arguments and return
// address.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "game/records/fighter.h"
#include "sub24f_lock.h"
#include "testing/guest_code.h"

// Declared outside the namespaces below because that is the scope of its definition. set_up loads
// the code it returns into the bench, where the process at kProcUpdate is run against it.
const korv::testing::GuestCode& guest_code_sub24f_lock_update();

namespace korv::game::sub24f {
namespace {

constexpr u32 kProcUpdate = 0x8006B82C;
constexpr u32 kPreUpdate = 0x800C0A98, kPadrowX = 0x8007CDA4, kPadrowY = 0x8007CDF8, kPadrowDecel = 0x8007CD6C,
              kAtan2 = 0x80022C30, kCos = 0x80326240, kSin = 0x803263D4, kFrictionMult = 0x80084A40,
              kGroundFriction = 0x8007CCA0, kShieldFriction = 0x8007CE4C, kVecAdd = 0x80342D54,
              kFlushTest = 0x80070FD0, kWind = 0x8007B924, kAfterMotion = 0x80076528, kFloorSpeed = 0x800567C0,
              kAfterFloor = 0x800D3158, kCamBounds = 0x80224BC4, kCamY = 0x80224B98, kPlaySfx = 0x80088148,
              kCrowd = 0x80322258, kLast = 0x8007AF28, kOSReport = 0x803456A8, kAssert = 0x80388220;
// The process reaches these two through pointers kept in the fighter, at 0x21A4 and 0x21D0, so a
// case can turn both callbacks off by storing zero there.
constexpr u32 kPhysics = 0x80123400, kUpdatePost = 0x80123500;
constexpr u32 kFighter = 0x80800000, kGObj = 0x80810000, kCommon = 0x80830000;
// Gates the NaN report and is read as a signed number. The cases set it to 3 and 7, to 2 just
// below the gate, and to 0x80000000, which is negative although it would be huge if read as
// unsigned.
constexpr u32 kDbLevel = 0x804D4A08;
// What the wind and the floor-speed stand-ins write.
constexpr u32 kWindVec = 0x80910000, kFloorVec = 0x80910010;
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

namespace f = fighter;

// Float registers hold doubles, so the argument is narrowed to f32 first. The index is the
// register number: 1 is the first float argument.
f32 arg_f32(rt::Cpu& c, int n) { return f32(c.regs.fpr[n].ps0); }
// Fills both halves of f1, as a single-precision result does on this processor. Setting ps0 alone
// would leave an old value in ps1.
void return_f32(rt::Cpu& c, f32 v) { c.regs.fpr[1].ps0 = c.regs.fpr[1].ps1 = f64(v); }
// Moves three words as raw bits, so a negative zero or a NaN arrives unchanged.
void copy_vec(rt::Cpu& c, u32 to, u32 from) {
  for (u32 i = 0; i < 12; i += 4) rt::write32(c, to + i, rt::read32(c, from + i));
}

void vec_add(rt::Cpu& c) {
  stand_in<kVecAdd, 3>(c);
  f32 sum[3];
  // The three sums are finished before the first store, so the result in r5 may overlap either
  // operand without a component that was just written being read back as input.
  for (u32 i = 0; i < 3; ++i) sum[i] = f32_at(c, c.regs.gpr[3] + 4 * i) + f32_at(c, c.regs.gpr[4] + 4 * i);
  for (u32 i = 0; i < 3; ++i) set_f32(c, c.regs.gpr[5] + 4 * i, sum[i]);
}
void wind(rt::Cpu& c) {
  stand_in<kWind, 2>(c);
  copy_vec(c, c.regs.gpr[4], kWindVec);
}
// Answers in two ways: the vector goes through the pointer in r5, and r3 carries the scripted
// result given with fr.r3, where zero means that the floor is still.
void floor_speed(rt::Cpu& c) {
  stand_in<kFloorSpeed, 3>(c);
  copy_vec(c, c.regs.gpr[5], kFloorVec);
}
// Computes a true angle instead of a scripted one, so that the cosine and sine asked for next give
// back the direction of the velocity being decayed. For the base knockback (3, 4) they come to
// about 0.6 and 0.8, the shares of x and y.
void atan2_stand_in(rt::Cpu& c) {
  stand_in<kAtan2, 0, 2>(c);
  return_f32(c, std::atan2(arg_f32(c, 1), arg_f32(c, 2)));
}
void cos_stand_in(rt::Cpu& c) {
  stand_in<kCos, 0, 1>(c);
  return_f32(c, std::cos(arg_f32(c, 1)));
}
void sin_stand_in(rt::Cpu& c) {
  stand_in<kSin, 0, 1>(c);
  return_f32(c, std::sin(arg_f32(c, 1)));
}
// A plain difference with no stop at zero: a speed smaller than its deceleration comes out
// negative, and what happens then is up to the caller.
void padrow_decel(rt::Cpu& c) {
  stand_in<kPadrowDecel, 0, 2>(c);
  return_f32(c, arg_f32(c, 1) - arg_f32(c, 2));
}
// The friction functions slow the floor speed by their argument.
template <u32 Target, u32 Field>
void friction(rt::Cpu& c) {
  stand_in<Target, 1, 1>(c);
  // Field is the fighter offset of the ground speed that this target slows. A stored 1.5 with an
  // argument of 0.25 becomes 0.5. The halving makes a nonzero speed change even when the argument
  // is zero, so a caller that went on using the speed it read before the call would give a
  // different result.
  const u32 g = c.regs.gpr[3] + Field;
  set_f32(c, g, f32_at(c, g) * 0.5f - arg_f32(c, 1));
}

// Writes into the common block at kCommon, which the process finds through the pointer that set_up
// stores at 0x804D6554.
void common(Poke& fr, u32 off, f32 v) { fr.f32_at(kCommon + off, v); }

// Holds the base state and the runner shared by the three tests below. A case is a name, a
// function that pokes its changes over the base state, and optionally the exact order of calls
// expected. Cases without a list rest on the lockstep comparison alone.
struct UpdateLockstep : FpModes {
  // The base state is an awake fighter in the air with knockback under way, no deferred delta and
  // no crowd knockback. Many cases change just one or two fields of it, so a new value here alters
  // what they exercise.
  static void set_up(testing::LockstepBench& b) {
    b.load(guest_code_sub24f_lock_update());
    b.register_unit("vantor/ft/fighter");
    stub<kPreUpdate, 1>(b);
    stub<kAfterMotion, 1>(b);
    stub<kAfterFloor, 1>(b);
    stub<kLast, 1>(b);
    stub<kPhysics, 1>(b);
    stub<kUpdatePost, 1>(b);
    stub<kPadrowX, 1>(b, rt::return_kind::f1);
    stub<kPadrowY, 1>(b, rt::return_kind::f1);
    stub<kFrictionMult, 1>(b, rt::return_kind::f1);
    stub<kFlushTest, 1>(b, rt::return_kind::r3);
    stub<kCamBounds, 0>(b, rt::return_kind::f1);
    stub<kCamY, 0>(b, rt::return_kind::f1);
    stub<kPlaySfx, 4>(b);
    stub<kCrowd, 0, 1>(b, rt::return_kind::r3);
    stub<kOSReport, 1, 2, true>(b);
    stub<kAssert, 3>(b);
    b.register_port(kVecAdd, vec_add, rt::return_kind::none);
    b.register_port(kWind, wind, rt::return_kind::none);
    b.register_port(kFloorSpeed, floor_speed, rt::return_kind::r3);
    b.register_port(kAtan2, atan2_stand_in, rt::return_kind::f1);
    b.register_port(kCos, cos_stand_in, rt::return_kind::f1);
    b.register_port(kSin, sin_stand_in, rt::return_kind::f1);
    b.register_port(kPadrowDecel, padrow_decel, rt::return_kind::f1);
    b.register_port(kGroundFriction, friction<kGroundFriction, f::ground_kb_vel>, rt::return_kind::none);
    b.register_port(kShieldFriction, friction<kShieldFriction, f::ground_shield_kb_vel>, rt::return_kind::none);
    rt::Cpu& c = b.cpu();
    set_f32(c, 0x804D8254, 0.0f);
    set_f32(c, 0x804D8250, 1.0f);
    // This double is 2^52 + 2^31, the usual bias for turning a signed 32-bit integer into a float
    // on PowerPC: the integer with its sign bit flipped becomes the low word under 0x43300000, and
    // the bias is subtracted. Frame counts need it, including the negative one among the blend
    // cases.
    set_f64(c, 0x804D8260, std::bit_cast<f64>(0x4330000080000000ull));
    set_f64(c, 0x804D8290, 0.5);
    set_f64(c, 0x804D8298, 3.0);
    rt::write32(c, 0x804D6554, kCommon);
    // The process is handed the object, not the fighter, and gets from one to the other through
    // this pointer. The fighter's own gobj field below points back.
    rt::write32(c, kGObj + 0x2C, kFighter);
    set_f32(c, kWindVec, 0.01f);
    // Adding negative zero leaves a number as it was, even another negative zero, while adding
    // plus zero would turn -0.0 into +0.0. The sign of a zero height therefore survives the wind.
    set_f32(c, kWindVec + 4, -0.0f);
    set_f32(c, kWindVec + 8, -0.02f);
    set_f32(c, kFloorVec, 0.3f);
    set_f32(c, kFloorVec + 4, -0.1f);
    set_f32(c, kFloorVec + 8, 0.0f);
    Poke fr{c, kFighter};
    fr.word(f::gobj, kGObj);
    // 1 means in the air and 0 on the ground. One case stores 2 to see what a value that is
    // neither does.
    fr.word(f::ground_or_air, 1);
    fr.vec(0x74, 0.25f, -0.5f, 0.0f);
    fr.vec(f::self_vel, 1.0f, 2.0f, 0.5f);
    // Length 5 in the x-y plane. The shield velocity on the next line is zero in x and y, which is
    // why the plain air case lists a single atan2, cosine and sine. The nonzero z values would
    // show a decay that wrongly touched z.
    fr.vec(f::kb_vel, 3.0f, 4.0f, 9.0f);
    fr.vec(f::shield_kb_vel, 0.0f, 0.0f, 7.0f);
    fr.vec(f::vel_blend_from, -1.0f, -2.0f, 0.0f);
    fr.vec(f::cur_pos, 10.0f, 20.0f, -5.0f);
    // The previous position. Its height of 21 is what the camera cases place their lines around:
    // 21.0 touches it, 20.9 is just below and 21.5 just above.
    fr.vec(0xBC, 10.0f, 21.0f, -5.0f);
    fr.vec(f::pending_pos_delta, 0.5f, 0.25f, 0.125f);
    fr.field(0xE4, 0.75f);
    fr.field(0xE8, -0.125f);
    fr.field(f::ground_vel, 2.0f);
    fr.field(f::ground_kb_vel, 1.5f);
    fr.field(f::ground_shield_kb_vel, -1.5f);
    fr.field(0xF8, 0.125f);
    fr.field(0xFC, -0.0625f);
    fr.field(0x128, 0.6f);
    fr.word(0x83C, 7);
    fr.field(0x844, 0.1f);
    fr.field(0x848, 0.99f);
    fr.word(f::timer_2064, 2);
    fr.word(0x2108, 0);
    fr.word(0x21A4, kPhysics);
    // The two low bits are set on purpose: a PowerPC branch through a register ignores them, so
    // the call must still arrive at kUpdatePost, as the expected orders show.
    fr.word(0x21D0, kUpdatePost | 3);
    common(fr, 0x200, 0.9f);
    // The knockback deceleration, set just above 0.05 so that the velocity (0.03, 0.04), whose
    // length is 0.05, is slower than one step of it.
    common(fr, 0x204, 0.051f);
    common(fr, 0x3E8, 0.08f);
    common(fr, 0x3EC, 0.7f);
    fr.f1(kPadrowX, {0.03});
    fr.f1(kPadrowY, {0.07});
    fr.f1(kFrictionMult, {0.8});
    fr.f1(kCamBounds, {5.0});
    fr.f1(kCamY, {6.0});
    // No flush by default. The process asks this only while a delta is being deferred, so the
    // plain air case does not list the call.
    fr.r3(kFlushTest, {0});
    fr.r3(kFloorSpeed, {1});
    fr.r3(kCrowd, {0});
    rt::write32(c, kTrace, 0);
  }

  static void run(const std::vector<LockCase>& cases) { run_cases(kProcUpdate, kFighter, kGObj, set_up, cases); }
};

// The pokes pair a flag with its complement where they can: 0x10 at 0x221F means asleep, and 0xEF
// sets the other bits to show that they do not. For the deferred delta, bit 0x02 at 0x2222 holds
// it back, and the flush cases then release it by a flag or by the answer of kFlushTest, which
// adds one more vector addition to the order.
TEST_P(UpdateLockstep, MotionAndTimers) {
  run({
      {"asleep", [](Poke& fr) { fr.byte(0x221F, 0x10); }},
      {"in the air", [](Poke&) {},
       {kPreUpdate, kPhysics, kAtan2, kCos, kSin, kVecAdd, kVecAdd, kVecAdd, kWind, kAfterMotion, kUpdatePost,
        kAfterFloor, kCamY, kCamY, kLast}},
      {"in hitlag on a moving floor",
       [](Poke& fr) {
         // The hitlag bit. With it set, the expected order has no pre-update, physics, decay or
         // wind, but the floor still carries the fighter.
         fr.byte(0x2219, 0x04);
         fr.word(f::ground_or_air, 0);
         // Starting from negative zeros, the floor's (0.3, -0.1, 0) brings the height to -0.1. The
         // camera line at 6 then lies between the previous height of 21 and the new one, so the
         // line is asked for twice and the sound is played.
         fr.vec(f::cur_pos, -0.0f, -0.0f, -0.0f);
       },
       {kAfterMotion, kUpdatePost, kFloorSpeed, kVecAdd, kAfterFloor, kCamY, kCamY, kPlaySfx, kLast}},
      {"in hitlag in the air", [](Poke& fr) { fr.byte(0x2219, 0xFF); fr.byte(0x221F, 0xEF); }},
      {"timers at one and zero", [](Poke& fr) { fr.word(f::timer_2064, 1); fr.word(0x2108, 0xFFFFFFFF); }},
      {"timers at zero and one, no callbacks",
       [](Poke& fr) { fr.word(f::timer_2064, 0); fr.word(0x2108, 1); fr.word(0x21A4, 0); fr.word(0x21D0, 0); }},
      {"blend of one frame", [](Poke& fr) { fr.word(f::vel_blend_frames, 1); fr.word(f::vel_blend_left, 1); }},
      {"blend under way", [](Poke& fr) { fr.word(f::vel_blend_frames, 7); fr.word(f::vel_blend_left, 3); }},
      {"blend with odd counts",
       [](Poke& fr) { fr.word(f::vel_blend_frames, u32(-3)); fr.word(f::vel_blend_left, 0); }},
      {"blend of NaN velocities",
       [](Poke& fr) {
         fr.word(f::vel_blend_frames, 5);
         fr.word(f::vel_blend_left, 5);
         // x brings a NaN in, while y has infinity on both ends of the blend, where taking the
         // difference makes a new NaN. The two kinds can differ in sign and payload between
         // processors.
         fr.vec(f::self_vel, kNaN, kInf, 1.0f);
         fr.vec(f::vel_blend_from, 1.0f, kInf, 1.0f);
       }},
      {"deferred delta kept", [](Poke& fr) { fr.byte(0x2222, 0x02); }},
      {"deferred delta bypassed", [](Poke& fr) { fr.byte(0x2222, 0x03); fr.byte(0x2210, 0x20); }},
      {"deferred delta flushed once", [](Poke& fr) { fr.byte(0x2222, 0x02); fr.byte(0x2210, 0xFF); }},
      {"deferred delta flushed by the animation", [](Poke& fr) { fr.byte(0x2222, 0xFE); fr.r3(kFlushTest, {5}); },
       {kPreUpdate, kPhysics, kAtan2, kCos, kSin, kVecAdd, kVecAdd, kFlushTest, kVecAdd, kVecAdd, kWind, kAfterMotion,
        kUpdatePost, kAfterFloor, kCamY, kCamY, kLast}},
      {"deferred delta flushed by its flag", [](Poke& fr) { fr.byte(0x2222, 0x02); fr.byte(0x594, 0x01); }},
      {"on the ground, floor moving", [](Poke& fr) { fr.word(f::ground_or_air, 0); fr.vec(f::kb_vel, 0, 0, 0); }},
      {"on the ground, floor still",
       [](Poke& fr) { fr.word(f::ground_or_air, 0); fr.r3(kFloorSpeed, {0}); }},
      {"ground_or_air neither", [](Poke& fr) { fr.word(f::ground_or_air, 2); }},
  });
}

// The speeds are picked for the edges of the length calculation. In single precision 3e38 squared
// overflows to infinity, while the square of 1e-40 underflows to zero although the velocity itself
// is not zero. Negative zero must count as still. In the pad-row case both velocities are moving,
// and its order shows one handled axis by axis and the other by its angle.
TEST_P(UpdateLockstep, KnockbackDecay) {
  run({
      {"both still", [](Poke& fr) { fr.vec(f::kb_vel, 0, -0.0f, 1); fr.word(f::ground_or_air, 0); }},
      {"y alone", [](Poke& fr) { fr.vec(f::kb_vel, -0.0f, -3.0f, 1); }},
      {"NaN y", [](Poke& fr) { fr.vec(f::kb_vel, 0.0f, kNaN, 1); }},
      {"NaN x in the air", [](Poke& fr) { fr.vec(f::kb_vel, kNaN, 1.0f, 1); }},
      {"slower than the deceleration",
       [](Poke& fr) { fr.vec(f::kb_vel, 0.03f, 0.04f, 1); fr.vec(f::shield_kb_vel, -0.03f, 0.04f, 2); }},
      {"exactly the deceleration", [](Poke& fr) { fr.vec(f::kb_vel, 0.6f, 0.8f, 1); common(fr, 0x204, 1.0f); }},
      {"shield velocity in the air", [](Poke& fr) { fr.vec(f::shield_kb_vel, 2.0f, -1.0f, 3); }},
      {"pad-row deceleration", [](Poke& fr) { fr.byte(0x2228, 0x20); fr.vec(f::shield_kb_vel, 1.0f, 1.0f, 1); },
       {kPreUpdate, kPhysics, kPadrowX, kPadrowDecel, kPadrowY, kPadrowDecel, kAtan2, kCos, kSin, kVecAdd, kVecAdd,
        kVecAdd, kWind, kAfterMotion, kUpdatePost, kAfterFloor, kCamY, kCamY, kLast}},
      {"pad-row flag on the ground", [](Poke& fr) { fr.byte(0x2228, 0x20); fr.word(f::ground_or_air, 0); }},
      {"on the ground from rest",
       [](Poke& fr) {
         fr.word(f::ground_or_air, 0);
         // Plus zero here and negative zero on the next line: both equal zero as numbers, so a
         // test for rest made on the raw bits would treat them differently.
         fr.field(f::ground_kb_vel, 0.0f);
         fr.field(f::ground_shield_kb_vel, -0.0f);
         fr.vec(f::shield_kb_vel, -2.5f, 0.5f, 1);
       }},
      {"on the ground under way",
       [](Poke& fr) {
         fr.word(f::ground_or_air, 0);
         fr.vec(f::shield_kb_vel, 2.5f, 0.5f, 1);
         fr.field(0x844, -0.0f);
         fr.field(0x848, kNaN);
       }},
      {"large and tiny speeds",
       [](Poke& fr) { fr.vec(f::kb_vel, 3e38f, 3e38f, 1); fr.vec(f::shield_kb_vel, 1e-40f, -1e-41f, 1); }},
      {"infinite speed", [](Poke& fr) { fr.vec(f::kb_vel, kInf, 0.0f, 1); }},
      {"square roots of many values",
       [](Poke& fr) {
         // The squares add up to 1.7, a length of about 1.304. In the next line x squared is about
         // 15241, and adding the 0.000001 from y is lost to single-precision rounding.
         fr.vec(f::kb_vel, 1.1f, 0.7f, 0);
         fr.vec(f::shield_kb_vel, 123.456f, 0.001f, 0);
         // With no deceleration the knockback is not shortened, which leaves the results to the
         // square root and the angle.
         common(fr, 0x204, 0.0f);
       }},
  });
}

// A crossing takes two answers from the line stub, one held against the previous height and one
// against the new one. Falling through with {21.0, 1000.0} works because 21 is not below the first
// and the new height is below the second. A NaN previous height fails the comparison, so nothing
// is crossed. Infinite positions are not NaN and must not be reported, while a NaN in x, y or z
// is, after the last ordinary call.
TEST_P(UpdateLockstep, CameraCrowdAndReport) {
  run({
      {"rises through the bounds line", [](Poke& fr) { fr.byte(0x2225, 0x80); fr.f1(kCamBounds, {21.0, 20.0}); }},
      {"bounds line below the previous height", [](Poke& fr) { fr.byte(0x2225, 0xFF); fr.f1(kCamBounds, {20.9}); }},
      {"bounds line not below the new height",
       [](Poke& fr) { fr.byte(0x2225, 0x80); fr.vec(f::kb_vel, 0, 0, 0); fr.f1(kCamBounds, {30.0, 100.0}); }},
      {"falls through the camera line", [](Poke& fr) { fr.f1(kCamY, {21.0, 1000.0}); }},
      {"camera line above the previous height", [](Poke& fr) { fr.f1(kCamY, {21.5}); }},
      {"camera line test off (a)", [](Poke& fr) { fr.byte(0x222A, 0x40); fr.f1(kCamY, {0.0, 1000.0}); }},
      {"camera line test off (b)", [](Poke& fr) { fr.byte(0x2228, 0x04); fr.f1(kCamY, {0.0, 1000.0}); }},
      {"NaN previous height", [](Poke& fr) { fr.vec(0xBC, 0, kNaN, 0); fr.f1(kCamY, {0.0, 1000.0}); }},
      {"crowd knockback cleared", [](Poke& fr) { fr.field(f::crowd_knockback, 2.0f); }},
      {"crowd knockback kept off the edge", [](Poke& fr) { fr.field(f::crowd_knockback, -2.0f); fr.r3(kCrowd, {1}); }},
      {"crowd knockback kept in hitstun", [](Poke& fr) { fr.field(f::crowd_knockback, 2.0f); fr.byte(0x221C, 0x02); }},
      {"NaN crowd knockback", [](Poke& fr) { fr.field(f::crowd_knockback, kNaN); }},
      {"report level, sane position", [](Poke& fr) { rt::write32(fr.c, kDbLevel, 3); }},
      {"report level, infinite position",
       [](Poke& fr) { rt::write32(fr.c, kDbLevel, 3); fr.vec(f::cur_pos, kInf, -kInf, kInf); }},
      {"NaN x reported", [](Poke& fr) { rt::write32(fr.c, kDbLevel, 7); fr.vec(f::cur_pos, kNaN, 1, 1); },
       {kPreUpdate, kPhysics, kAtan2, kCos, kSin, kVecAdd, kVecAdd, kVecAdd, kWind, kAfterMotion, kUpdatePost,
        kAfterFloor, kCamY, kCamY, kLast, kOSReport, kAssert}},
      {"NaN y reported", [](Poke& fr) { rt::write32(fr.c, kDbLevel, 3); fr.vec(f::cur_pos, 1, -kNaN, 1); }},
      {"NaN z reported", [](Poke& fr) { rt::write32(fr.c, kDbLevel, 3); fr.vec(f::kb_vel, 0, 0, 0); fr.vec(f::cur_pos, 1, 1, kNaN); }},
      {"NaN below the report level", [](Poke& fr) { rt::write32(fr.c, kDbLevel, 2); fr.vec(f::cur_pos, kNaN, 1, 1); }},
      {"negative report level", [](Poke& fr) { rt::write32(fr.c, kDbLevel, 0x80000000); fr.vec(f::cur_pos, kNaN, 1, 1); }},
  });
}

// Runs the three tests once for each floating-point mode, so a difference that shows in just one
// of them is still found.
INSTANTIATE_TEST_SUITE_P(FpModes, UpdateLockstep, ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace korv::game::sub24f
