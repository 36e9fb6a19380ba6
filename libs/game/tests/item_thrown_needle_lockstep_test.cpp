// The thrown needle in lockstep against guest code written from its steps,
// in both floating-point modes: the spawn, the launch dispatch for each mode; the
// aimed launch on the ground and in the air for each facing, and the drop
// launch with its draws; the animation callbacks with each kind of joint
// flags; the fall physics at and past its floor; and the collision
// callbacks of flight (no line, a rejected line, sticking and glancing off
// with each sign of the rebound entry), drop fall, stuck (still, moving and
// turning surfaces, no line) and fall; and the hit events: the knock-down's
// draws, the reflection (also in place) and the shield bounce.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "both_fp_modes.h"
#include "projectile_lockstep.h"

// Runs guest functions of the thrown needle on a bench that holds fake guest memory and checks
// each run under a label. The bench maps the guest addresses the needle code calls to small host
// functions, which log their registers and take results from numbered answer queues. A test case
// resets the bench, writes the item and joint fields, fills the queues in the order the calls will
// draw from them, and then runs one or more entry points. Where checks follow each other without a
// reset, the later ones start from memory the earlier ones left.
const korv::testing::GuestCode& guest_code_item_thrown_needle();

namespace korv::game::item_thrown_needle_lockstep_test {
namespace item_thrown_needle_lockstep_test {
namespace {

using projectile_lockstep::Bench;
using projectile_lockstep::kAttrs;
using projectile_lockstep::kGObj;
using projectile_lockstep::kItem;
using projectile_lockstep::kLog;
using projectile_lockstep::kOwner;
using projectile_lockstep::kRoot;
using projectile_lockstep::next_answer;
using projectile_lockstep::stand_in;
using rt::return_kind::f1;
using rt::return_kind::none;
using rt::return_kind::r3;

// Guest entry points, passed to check as the function to run; the addresses given to port in the
// constructor are instead the calls made from inside them.
constexpr u32 kDispatch = 0x802AFEA8, kAimed = 0x802AFF08, kDrop = 0x802B00F4;
constexpr u32 kAnims[] = {0x802B0210, 0x802B024C, 0x802B033C, 0x802B0444, 0x802B0464};
constexpr u32 kSpawn = 0x802AFD8C;
constexpr u32 kFallPhys = 0x802B0548, kStillPhys = 0x802B0580, kFallPhys4 = 0x802B0598;
constexpr u32 kFlightColl = 0x802B05CC, kDropColl = 0x802B0900, kStuckColl = 0x802B0AB8, kFallColl = 0x802B0C64;
constexpr u32 kDestroyed = 0x802AFEF8, kReflected = 0x802B1294, kShieldBounced = 0x802B14DC;
constexpr u32 kEvtUnk = 0x802B1890;
constexpr u32 kKnockDowns[] = {0x802B0D84, 0x802B0F34, 0x802B10E4, 0x802B16E4};
constexpr u32 kNeedle = 0x80A50100;
// An ordered comparison with this value is false both ways, so cases use it to show which way a
// branch falls when neither side is less.
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

// Each name is the index of one answer queue, used both by the host functions that draw and by the
// tests that fill. kMiscSlot is shared by many calls and no test fills it, so a call whose result
// matters to a case needs a slot of its own.
enum Slot : u32 {
  kLineSlot,
  kAcceptSlot,
  kNormalSlot,
  kRandSlot,
  kAirSlot,
  kCountSlot,
  kSpeedSlot,
  kMiscSlot,
  kMirrorSlot,
  kCreateSlot,
};

// lbVector_Mirror: logs the velocity, then leaves the next two answers as
// its x and y.
void mirror(rt::Cpu& c) {
  // Logging comes before the writes because the result replaces the velocity in place at r3;
  // logged afterwards, the input would be lost.
  testing::log_guest_registers(c, kLog, 0x8000DC6C, 2, 0, 4);
  rt::write32(c, c.regs.gpr[3], next_answer(c, kMirrorSlot));
  rt::write32(c, c.regs.gpr[3] + 4, next_answer(c, kMirrorSlot));
}

// Queues hold raw words, so floats go in as bit patterns, for example 1.0f as 0x3F800000. This
// also keeps the sign of -0.0f and passes NaN through.
u32 bits(f32 v) { return std::bit_cast<u32>(v); }

// Computes real results instead of drawing queued ones. Target both goes into the log and selects
// the function, so it must equal the address the instance is ported to; Floats is 2 for the
// arctangent, which reads f1 and f2, and 1 for the others.
template <u32 Target, u32 Floats>
void maths(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, Target, 0, Floats);
  const f64 x = c.regs.fpr[1].ps0;
  // The arctangent narrows its inputs to single before computing, while cosine and sine compute in
  // double and narrow only the result; changing either order can alter the last bit.
  const f32 y = Target == 0x80022C30   ? std::atan2(f32(x), f32(c.regs.fpr[2].ps0))
                : Target == 0x80326240 ? f32(std::cos(x))
                                       : f32(std::sin(x));
  // A single-precision result fills both halves of the register.
  c.regs.fpr[1] = {f64(y), f64(y)};
}

// it_8026EA20: on a crossing (its first answer) the next answers give the
// crossing point's x and y, the normal's x and y, the line and the word at
// r8.
void line_test(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x8026EA20, 6, 0, 4);
  const u32 crossed = next_answer(c, kLineSlot);
  // Any nonzero answer counts as a crossing and draws six more. On zero the output pointers are
  // left untouched and the six stay in the queue.
  if (crossed != 0) {
    rt::write32(c, c.regs.gpr[5], next_answer(c, kLineSlot));
    rt::write32(c, c.regs.gpr[5] + 4, next_answer(c, kLineSlot));
    rt::write32(c, c.regs.gpr[6], next_answer(c, kLineSlot));
    rt::write32(c, c.regs.gpr[6] + 4, next_answer(c, kLineSlot));
    // The normal's z is fixed at zero and takes no answer, so a queue for a crossing holds seven
    // words, not eight.
    rt::write32(c, c.regs.gpr[6] + 8, 0);
    rt::write32(c, c.regs.gpr[7], next_answer(c, kLineSlot));
    rt::write32(c, c.regs.gpr[8], next_answer(c, kLineSlot));
  }
  // Returns the answer itself rather than 1, so a case can see how the caller treats a result such
  // as 2.
  c.regs.gpr[3] = crossed;
}

// mpGetSpeed: the surface speed from its queue, written at r5.
void surface_speed(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x800567C0, 3, 0, 4);
  // Takes three answers, z included, unlike the line test; a queue with only x and y would run
  // short.
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[5] + 4 * k, next_answer(c, kSpeedSlot));
  c.regs.gpr[3] = 1;
}

// mpLineGetNormal: the normal from its queue, written at r4.
void line_normal(rt::Cpu& c) {
  testing::log_guest_registers(c, kLog, 0x80054DFC, 2, 0);
  for (u32 k = 0; k < 3; ++k) rt::write32(c, c.regs.gpr[4] + 4 * k, next_answer(c, kNormalSlot));
  c.regs.gpr[3] = 1;
}

// The bench with the needle's calls and constant data in place. The constructor's writes are not
// repeated by the tests, which call reset before each case, so they rely on reset keeping them.
struct Needle : Bench {
  Needle() : Bench(guest_code_item_thrown_needle(), {"vantor/it/kinds/itvimmelneedlethrown"}) {
    port(0x80022C30, maths<0x80022C30, 2>, f1);
    port(0x80326240, maths<0x80326240, 1>, f1);
    port(0x803263D4, maths<0x803263D4, 1>, f1);
    port(0x8026EA20, line_test, r3);
    port(0x8000DC6C, mirror, none);
    port(0x80268B18, projectile_lockstep::create<kCreateSlot>, r3);
    port(0x8026BB68, projectile_lockstep::box_centre, none);
    port(0x80272560, stand_in<0x80272560, kMiscSlot, 2>, none);
    port(0x8026B894, stand_in<0x8026B894, kMiscSlot, 2>, r3);
    port(0x800567C0, surface_speed, r3);
    port(0x80054DFC, line_normal, r3);
    port(0x80054ED8, stand_in<0x80054ED8, kAcceptSlot, 1>, r3);
    port(0x80043558, stand_in<0x80043558, kMiscSlot, 2>, none);
    port(0x80380580, stand_in<0x80380580, kRandSlot, 1>, r3);
    port(0x800865CC, stand_in<0x800865CC, kAirSlot, 1>, r3);
    port(0x80273130, stand_in<0x80273130, kCountSlot, 1>, r3);
    // These calls return nothing the needle code uses. The loop variable is a run-time value and
    // stand_in needs its address as a template argument, hence the lookup through stand_in_any.
    for (const u32 a : {0x80225DD8u, 0x80268E5Cu, 0x8026AE84u, 0x8026B3A8u, 0x8026BD6Cu, 0x80272940u, 0x80275158u,
                        0x802762BCu, 0x803732E8u})
      port(a, stand_in_any(a), none);
    // Puts the needle joint's address in the root, so code following this word reaches the flags
    // and value that tests write at kNeedle + 0x14 and + 0x1C.
    word(kRoot + 0x10, kNeedle);
    // The two constants, a half and three quarters of pi, are read relative to r2.
    put(cpu().regs.gpr[2] + 0x7080, 1.5707964f);
    put(cpu().regs.gpr[2] + 0x7084, 2.3561945f);
    put(kAttrs + 0x0, 93.5f);
    put(kAttrs + 0x4, 301.25f);
    put(kAttrs + 0x8, 2.7f);
    const u32 tables[] = {0x803F6FE0, 0x803F6FA0, 0x803F6FC0, 0x803F7060, 0x803F7000, 0x803F7020, 0x803F7040};
    // Fills seven tables of eight floats with distinct values, so reading the wrong table or entry
    // changes the result. Entries 1, 4 and 7 are negative: in the first table entry 1 is -(0.13 +
    // 0.7) = -0.83 and entry 2 is 0.13 + 1.4 = 1.53.
    for (u32 t = 0; t < 7; ++t)
      for (u32 i = 0; i < 8; ++i)
        put(tables[t] + 4 * i, (i % 3 == 1 ? -1.0f : 1.0f) * (0.13f * f32(t + 1) + 0.7f * f32(i)));
  }
  // An address added to the loop in the constructor needs a case here too; otherwise it falls to
  // the default and is logged as 0x803732E8.
  static rt::HostFn stand_in_any(u32 a) {
    switch (a) {
      case 0x80225DD8: return stand_in<0x80225DD8, kMiscSlot, 2>;
      case 0x80268E5C: return stand_in<0x80268E5C, kMiscSlot, 3>;
      case 0x8026AE84: return stand_in<0x8026AE84, kMiscSlot, 4>;
      case 0x8026B3A8: return stand_in<0x8026B3A8, kMiscSlot, 1>;
      case 0x8026BD6C: return stand_in<0x8026BD6C, kMiscSlot, 1>;
      case 0x80272940: return stand_in<0x80272940, kMiscSlot, 1>;
      case 0x80275158: return stand_in<0x80275158, kMiscSlot, 1, 1>;
      case 0x802762BC: return stand_in<0x802762BC, kMiscSlot, 1>;
      default: return stand_in<0x803732E8, kMiscSlot, 1>;
    }
  }
  // Common starting state. The vectors at 0x4C and 0xDE4 differ on purpose of the cases, giving a
  // nonzero offset of 2.75 and -1.5 between them.
  void state(f32 facing, u32 flags) {
    put(kItem + 0x2C, facing);
    word(kNeedle + 0x14, flags);
    put_vec(kItem + 0x4C, 40.0f, 12.5f, 0.0f);
    put_vec(kItem + 0xDE4, 37.25f, 14.0f, 0.0f);
    put_vec(kItem + 0x40, -3.5f, 1.25f, 0.5f);
    // All bits start set, so any bit the code clears shows up in the word.
    word(kItem + 0xDC8, 0xFFFFFFFF);
  }
};

TEST(ThrownNeedleLockstep, LaunchesForEachModeAndFacing) {
  Needle b;
  struct Case {
    const char* what;
    u32 mode, airborne, flags;
    f32 facing;
  };
  // The airborne answer 0x80000000 checks that a value negative as a signed word still goes the
  // same way as guest code, and facing 0.3 matches neither 1 nor -1.
  const Case cases[] = {
      {"aimed on the ground facing left", 0, 0, 0, -1.0f},
      {"aimed on the ground facing right", 0, 0, 0x40, 1.0f},
      {"aimed in the air facing left", 0, 1, 0x00800040, -1.0f},
      {"aimed in the air facing right", 0, 0x80000000, 0x02000000, 1.0f},
      {"aimed with another facing", 0, 0, 0, 0.3f},
      {"dropped", 1, 0, 0, 1.0f},
      {"mode 2", 2, 0, 0, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.state(k.facing, k.flags);
    b.answers(kAirSlot, {k.airborne});
    b.answers(kRandSlot, {1, 7, 2, 5});
    b.check("launch", kDispatch, {kGObj, kOwner, k.mode});
    // The launch has used up draws and changed the item, so the direct drop call starts afresh
    // with its own draws.
    b.reset();
    b.state(k.facing, k.flags);
    b.answers(kRandSlot, {0, 0, 7, 3});
    b.check("drop", kDrop, {kGObj, kOwner});
    // Nulls the needle and then the thrower, the first in mode 0 and the second in mode 1, on the
    // memory left by the drop.
    b.check("no needle", kDispatch, {0, kOwner, 0});
    b.check("no thrower", kDispatch, {kGObj, 0, 1});
  });
}

TEST(ThrownNeedleLockstep, AnimationsAndFallPhysics) {
  Needle b;
  struct Case {
    const char* what;
    u32 flags, count;
    f32 spin, vy, accel, floor;
  };
  // Starting speed plus acceleration is set against the floor: -1.5 - 0.25 = -1.75 stays above -4,
  // -3.75 - 0.25 = -4 meets it exactly, and -3.9 - 0.25 = -4.15 passes it.
  const Case cases[] = {
      {"falling", 0, 0, 0.35f, -1.5f, -0.25f, -4.0f},
      {"at the floor", 0x40, 1, -0.35f, -3.75f, -0.25f, -4.0f},
      {"past the floor", 0x00800040, 0, 1.0f, -3.9f, -0.25f, -4.0f},
      {"no marking", 0x02000000, 0, 0.0f, 2.0f, kNaN, -4.0f},
      {"a floor not a number", 0, 0, 0.5f, -1.0f, -0.25f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.state(1.0f, k.flags);
    b.put(kNeedle + 0x1C, 0.75f);
    b.put(kItem + 0xDD4, k.spin);
    b.put(kItem + 0xDF0, -2.25f);
    b.put(kItem + 0xDD8, -1.75f);
    b.put(kItem + 0x44, k.vy);
    b.put(kItem + 0xDE0, k.accel);
    b.put(kItem + 0xDDC, k.floor);
    // Three copies, because the callbacks below run on one queue without a reset and more than one
    // may ask for the count.
    b.answers(kCountSlot, {k.count, k.count, k.count});
    for (const u32 anim : kAnims) b.check("animation", anim, {kGObj});
    b.check("fall physics", kFallPhys, {kGObj});
    b.check("fall physics of state 4", kFallPhys4, {kGObj});
    b.check("still physics", kStillPhys, {kGObj});
  });
}

TEST(ThrownNeedleLockstep, FlightAndDropFallMeetLines) {
  Needle b;
  // n is the first random draw, which selects sticking, glancing or nothing; k_entry is the
  // second, an index into the rebound table.
  struct Case {
    const char* what;
    u32 crossed, accepted, n, k_entry;
    f32 nx, ny;
  };
  // Entries 1 and 4 of the rebound table are negative, 0, 2 and 3 positive.
  const Case cases[] = {
      {"no line", 0, 1, 0, 0, 0.0f, 1.0f},
      {"a rejected line", 1, 0, 0, 0, 0.0f, 1.0f},
      {"sticks on draw 0", 1, 1, 0, 0, 0.6f, 0.8f},
      {"a line accepted with 2", 1, 2, 0, 0, 0.6f, 0.8f},
      {"crossed with 2, accepted with the sign bit", 2, 0x80000000, 2, 0, -0.6f, 0.8f},
      {"sticks on draw 2", 1, 1, 2, 0, -0.6f, 0.8f},
      {"glances on draw 3, a negative entry", 1, 1, 3, 1, 0.0f, -1.0f},
      {"glances on draw 4, a positive entry", 1, 1, 4, 2, 1.0f, 0.0f},
      {"draw 5 does nothing", 1, 1, 5, 0, 0.0f, 1.0f},
      {"a draw with the top bit", 1, 1, 0x80000000, 0, 0.0f, 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : {kFlightColl, kDropColl, kFallColl}) {
      b.reset();
      // The drop fall runs facing right and the other two facing left, so both facings are covered
      // without doubling the cases.
      b.state(fn == kDropColl ? 1.0f : -1.0f, 0);
      b.put(kNeedle + 0x1C, -0.5f);
      b.answers(kLineSlot, {k.crossed, bits(38.0f), bits(13.0f), bits(k.nx), bits(k.ny), 0x80000011, 0xC0FFEE});
      b.answers(kAcceptSlot, {k.accepted});
      b.answers(kSpeedSlot, {bits(0.5f), bits(fn == kDropColl ? -2.5f : 0.25f), 0});
      // After the outcome and the rebound entry come fixed draws for whatever the chosen path
      // still asks for, all within the tables' 0 to 7.
      b.answers(kRandSlot, {k.n, k.k_entry, 6, 1, 3, 0, 5, 2, 7, 4});
      b.check("collision", fn, {kGObj});
    }
  });
}

TEST(ThrownNeedleLockstep, StuckNeedleFollowsItsSurface) {
  Needle b;
  struct Case {
    const char* what;
    u32 line, accepted;
    f32 nx, ny, before;
  };
  // The earlier angle decides whether the surface turned. A normal of (0, 1) gives atan2(1, 0) =
  // 1.5707964, equal to the stored angle; (0.28, 0.96) gives about 1.287, a turn of about -0.284.
  const Case cases[] = {
      {"a still surface", 7, 1, 0.0f, 1.0f, 1.5707964f},
      {"a turning surface", 7, 1, 0.28f, 0.96f, 1.5707964f},
      {"a rejected line", 7, 0, 0.28f, 0.96f, 1.0f},
      {"no line", 0xFFFFFFFF, 1, 0.28f, 0.96f, 1.0f},
      {"accepted with 2", 7, 2, 0.28f, 0.96f, 1.5707964f},
      {"accepted with the sign bit", 7, 0x80000000, 0.28f, 0.96f, 1.0f},
      {"an angle not a number", 7, 1, 0.0f, 1.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.state(1.0f, 0x40);
    b.word(kItem + 0xDF4, k.line);
    b.put(kItem + 0xDF8, k.before);
    b.put(kItem + 0xDFC, -9.0f);
    b.put(kItem + 0xDF0, 0.375f);
    b.answers(kAcceptSlot, {k.accepted});
    // The surface speed is nonzero in every case, so "still" in the labels refers to the angle
    // only.
    b.answers(kSpeedSlot, {bits(0.125f), bits(-0.5f), 0});
    b.answers(kNormalSlot, {bits(k.nx), bits(k.ny), 0});
    b.check("stuck", kStuckColl, {kGObj});
  });
}

TEST(ThrownNeedleLockstep, Spawn) {
  Needle b;
  struct Case {
    const char* what;
    u32 made;
    f32 facing;
  };
  const Case cases[] = {{"made facing left", projectile_lockstep::kMade, -1.0f},
                        {"made facing right", projectile_lockstep::kMade, 1.0f},
                        {"none made", 0, 1.0f}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset();
    b.answers(kCreateSlot, {k.made});
    // The position passed in and the one already in the item differ, so the result shows which one
    // was used.
    b.put_vec(projectile_lockstep::kPos, -12.0f, 33.5f, 4.0f);
    b.put_vec(kItem + 0x4C, 1.5f, 2.5f, 3.5f);
    // The facing is a float argument and travels in f1, so it is set by hand beside the integer
    // arguments given to check.
    b.cpu().regs.fpr[1] = {f64(k.facing), f64(k.facing)};
    b.check("spawn", kSpawn, {kOwner, projectile_lockstep::kPos, 0x8000004F});
  });
}

TEST(ThrownNeedleLockstep, HitEvents) {
  Needle b;
  struct Case {
    const char* what;
    u32 keep, k1, k2, flags;
    f32 facing, mirrored_x, mirrored_y;
  };
  // Entries 1 and 4 of the rebound table are negative.
  const Case cases[] = {
      {"destroyed on draw 1", 1, 0, 0, 0, 1.0f, 2.0f, 1.0f},
      {"destroyed on draw 2", 2, 0, 0, 0, -1.0f, -2.0f, 1.0f},
      {"kept, a negative sign entry", 0, 1, 2, 0x40, 1.0f, -0.0f, -1.5f},
      {"kept, a positive sign entry", 0, 2, 4, 0x00800040, -1.0f, 0.0f, 3.0f},
      {"kept, no marking", 0, 4, 1, 0x02000000, 1.0f, -3.0f, -0.25f},
      {"a velocity not a number", 0, 0, 0, 0, -1.0f, std::numeric_limits<f32>::quiet_NaN(), 1.0f},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 fn : kKnockDowns) {
      b.reset();
      b.state(k.facing, k.flags);
      // The first draw decides whether the needle is kept, 0 in the kept cases; the next two are
      // table indices, and the rest serve further draws.
      b.answers(kRandSlot, {k.keep, k.k1, k.k2, 1, 3, 0, 5, 2, 7});
      b.check("knock-down", fn, {kGObj});
    }
    b.reset();
    b.state(k.facing, k.flags);
    b.word(kRoot + 0x14, k.flags);
    b.put(kItem + 0xD48, 77.5f);
    b.check("reflection", kReflected, {kGObj});
    // Writes the values state gave the vector at 0x4C, so the offset between the two becomes zero
    // and the direction has no length.
    b.put_vec(kItem + 0xDE4, 40.0f, 12.5f, 0.0f);
    b.check("reflection in place", kReflected, {kGObj});
    b.reset();
    b.state(k.facing, k.flags);
    b.put_vec(kItem + 0xC58, 0.6f, 0.8f, 0.0f);
    // These become the velocity's x and y after the mirror call; the cases include 0.0 and -0.0,
    // which compare equal but differ in bits.
    b.answers(kMirrorSlot, {bits(k.mirrored_x), bits(k.mirrored_y)});
    b.check("shield bounce", kShieldBounced, {kGObj});
    b.check("destroyed", kDestroyed, {kGObj});
    b.check("another object goes", kEvtUnk, {kGObj, kOwner});
  });
}

}  // namespace
}  // namespace item_thrown_needle_lockstep_test
}  // namespace korv::game::item_thrown_needle_lockstep_test
