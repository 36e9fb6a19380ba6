// The barrel cannon's roll-and-spin step and its rest, fall, flight,
// slow-roll and roll callbacks in lockstep against guest code written from
// their steps, in both floating-point modes: the roll over speeds, slopes,
// facings and the airborne word (zeros, unordered values, the edges of the
// speed limits); the rest's slope test and lying flat; the landings and
// bounces at and around their limits; the wall rebounds; the model
// rotation's two joint writes under each flag combination, with each
// marking and each assertion at its own call site. Stand-ins log what they
// are handed in guest memory.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>

#include <fmt/format.h>

#include "base/payloads.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "rt/mismatch.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_barrel_cannon_roll();

namespace korv::game::item_barrel_cannon_roll_lockstep_test {
namespace item_barrel_cannon_roll_lockstep_test {
namespace {

constexpr u32 kRollSpin = 0x802962E0, kColl0 = 0x802964FC, kColl1 = 0x80296754, kPhys6 = 0x80296AC4;
constexpr u32 kColl6 = 0x80296C48, kPhys8 = 0x80296FE8, kColl8 = 0x80297154, kPhys7 = 0x802973BC;
constexpr u32 kStartFall = 0x80296694, kRoll = 0x80296E88, kRollReset = 0x80296EA8;
constexpr u32 kAssert = 0x80388220;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kKindData = 0x80A30000;
constexpr u32 kAttrs = 0x80A31000, kCommonAttrs = 0x80A32000;
// What the stand-ins answer: the floor result, the airborne word after the
// grounded step, the floor normal (and whether it is written), the angle,
// the slope and whether a marking marks the joint.
constexpr u32 kAnswers = 0x80B7E000;
// Offsets from kAnswers. The normal takes three words from 0x10, which puts its flag at 0x1C, and
// the angle and slope are doubles of eight bytes each.
enum : u32 {
  kFloor = 0x0,
  kAirAfter = 0x4,
  kNormal = 0x10,
  kWritesNormal = 0x1C,
  kAngle = 0x20,
  kSlope = 0x28,
  kMarks = 0x30
};
constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 answer(rt::Cpu& c, u32 at) { return rt::read32(c, kAnswers + at); }
f64 answer_f64(rt::Cpu& c, u32 at) { return std::bit_cast<f64>(rt::read64(c, kAnswers + at)); }

// Registered ports are plain functions without state of their own, so the address to log and the
// number of integer arguments are fixed as template arguments.
template <u32 Target, u32 Ints>
void logged(rt::Cpu& c) {
  testing::logged_stand_in<Target, Ints, false>(c);
}
template <u32 Target>
void floor_step(rt::Cpu& c) {
  // Logging comes before the answer, since r3 carries the argument in and the result out.
  testing::logged_stand_in<Target, 1, false>(c);
  c.regs.gpr[3] = answer(c, kFloor);
}
void ground_step(rt::Cpu& c) {
  testing::logged_stand_in<0x8026D62C, 2, false>(c);
  // Callers read the airborne word after this step, so the answer goes straight into the item and
  // replaces what the case put there.
  rt::write32(c, kItem + 0xC0, answer(c, kAirAfter));
}
void floor_normal(rt::Cpu& c) {
  testing::logged_stand_in<0x80276408, 3, false>(c);
  // The third argument points at the caller's vector; with a zero flag it is left as the caller
  // had it.
  if (answer(c, kWritesNormal) != 0)
    for (u32 o = 0; o < 12; o += 4) rt::write32(c, c.regs.gpr[5] + o, answer(c, kNormal + o));
}
void angle_xy(rt::Cpu& c) {
  testing::logged_point_stand_in<0x8000D790, 2, 4>(c);
  const f64 v = answer_f64(c, kAngle);
  // Both halves of the paired register get the value, and it stays a double, so an angle such as
  // 0.5000001 reaches the comparison unrounded.
  c.regs.fpr[1] = {v, v};
}
void slope(rt::Cpu& c) {
  testing::logged_stand_in<0x8027649C, 1, false>(c);
  const f64 v = answer_f64(c, kSlope);
  c.regs.fpr[1] = {v, v};
}
void mark_dirty(rt::Cpu& c) {
  testing::logged_stand_in<0x803732E8, 1, false>(c);
  const u32 flags = c.regs.gpr[3] + 0x14;
  // The bits are added to the joint's flags, never cleared, so what the first joint write causes
  // here is what the second one finds.
  rt::write32(c, flags, rt::read32(c, flags) | answer(c, kMarks));
}
void fall(rt::Cpu& c) {
  testing::logged_stand_in<0x80272860, 1, true>(c);
  // The second floating-point argument is added to the entry by hand, at byte 12, so that a wrong
  // value in f2 shows up in the log as well.
  rt::write64(c, testing::last_logged_entry(c) + 12, std::bit_cast<u64>(c.regs.fpr[2].ps0));
}
// The assertion reports and stops, as the game's does.
void assertion(rt::Cpu& c) {
  testing::logged_stand_in<kAssert, 3, false>(c);
  // This throws, which ends the run at the assertion; the entry logged just before it survives for
  // stopped_line to read.
  vozaz("assertion failed");
}

struct Bench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  // The in-unit callees of the callbacks are stand-ins unless the roll-and-spin step itself is checked.
  explicit Bench(u8 mode, bool in_unit_stand_ins = true) {
    // The mode is set outside the bench object, so each Bench sets it again before anything runs.
    ppc::set_fp_mode(mode);
    bench.load(guest_code_item_barrel_cannon_roll());
    bench.register_unit("vantor/it/kinds/ittarucann");
    const rt::ReturnKind none = rt::return_kind::none;
    bench.register_port(kAssert, assertion, none);
    bench.register_port(0x803732E8, mark_dirty, none);
    bench.register_port(0x80274F28, logged<0x80274F28, 4>, none);
    bench.register_port(0x8026AE84, logged<0x8026AE84, 4>, none);
    bench.register_port(0x802762BC, logged<0x802762BC, 1>, none);
    bench.register_port(0x802762B0, logged<0x802762B0, 1>, none);
    bench.register_port(0x8026B390, logged<0x8026B390, 1>, none);
    bench.register_port(0x8026B3A8, logged<0x8026B3A8, 1>, none);
    bench.register_port(0x80268E5C, logged<0x80268E5C, 3>, none);
    bench.register_port(0x8026D564, floor_step<0x8026D564>, rt::return_kind::r3);
    bench.register_port(0x8026DA08, floor_step<0x8026DA08>, rt::return_kind::r3);
    bench.register_port(0x8026D62C, ground_step, none);
    bench.register_port(0x80276408, floor_normal, none);
    bench.register_port(0x8000D790, angle_xy, rt::return_kind::f1);
    bench.register_port(0x8027649C, slope, rt::return_kind::f1);
    bench.register_port(0x80272860, fall, none);
    if (in_unit_stand_ins) {
      bench.register_port(kStartFall, logged<kStartFall, 1>, none);
      bench.register_port(kRoll, logged<kRoll, 1>, none);
      bench.register_port(kRollReset, logged<kRollReset, 1>, none);
      bench.register_port(kRollSpin, logged<kRollSpin, 1>, none);
    }
    rt::Cpu& c = cpu();
    // The log's first word counts its entries and has to start at zero.
    rt::write32(c, testing::kStandInLog, 0);
    // The constants the code loads through the small data area; 0x3DCCCCCD is the single 0.1. Bit
    // patterns keep them exact.
    const std::pair<u32, u32> constants[] = {{0x740, 0},          {0x744, bits(1.0f)}, {0x748, bits(-1.0f)},
                                             {0x74C, 0x3DCCCCCD}, {0x750, 0x3DD67750}, {0x754, 0x3DFA35DD}};
    for (const auto& [o, w] : constants) rt::write32(c, kSda2Base + o, w);
    rt::write32(c, kGObj + 0x28, kRoot);
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    // The cases are built around these numbers: 0.26 and 2.0 return among the roll speeds, 1.25 in
    // the slow roll and 2.5 in the fall. Changing one here moves those cases off their edges
    // without failing any test.
    const std::pair<u32, f32> attrs[] = {{0x00, 0.5f}, {0x08, 1.25f}, {0x0C, 3.0f}, {0x10, 0.55f}, {0x14, 0.26f},
                                         {0x18, 2.0f}, {0x1C, 0.75f}, {0x20, 2.5f}, {0x50, 0.11f}};
    for (const auto& [o, v] : attrs) put(kAttrs + o, v);
    put(kCommonAttrs + 0x10, 0.19f);
    put(kCommonAttrs + 0x14, 2.6f);
    put(kCommonAttrs + 0x58, 0.63f);
    put(kCommonAttrs + 0x5C, 1.5f);
    put(kItem + 0x2C, 1.0f);
    put(kItem + 0x40, 1.1f);
    put(kItem + 0x44, -2.2f);
    put(kItem + 0x48, 0.33f);
    put(kItem + 0xDE0, 0.3f);
    put(kItem + 0xDE4, 1.3f);
    put(kItem + 0xDE8, 0.2f);
    put(kItem + 0xDEC, 0.9f);
    put(kItem + 0xDF0, 0.1f);
    put(kItem + 0xDFC, 1.5f);
    put(0x803B8634, 0.0f);
    put(0x803B8638, 1.0f);
    put(0x803B863C, 0.25f);
    word(kAnswers + kFloor, 1);
    word(kAnswers + kWritesNormal, 1);
    for (u32 o = 0; o < 12; o += 4) put(kAnswers + kNormal + o, o == 4 ? 0.8f : -0.6f);
    double_at(kAngle, 0.25);
    double_at(kSlope, -0.375);
    word(kAnswers + kMarks, 0x40);
    // r28 to r31 belong to the caller under the PowerPC calling convention. Distinct values, such
    // as 0x1C007 in r28, make a missed or swapped restore visible.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  void put(u32 a, f32 v) { rt::write32(cpu(), a, bits(v)); }
  void word(u32 a, u32 v) { rt::write32(cpu(), a, v); }
  // Takes an offset into the answers, where put and word take a whole guest address.
  void double_at(u32 at, f64 v) { rt::write64(cpu(), kAnswers + at, std::bit_cast<u64>(v)); }
  void check(const std::string& what, u32 fn) { testing::expect_clean_check(bench, checked, what, fn, {kGObj}); }
  // Both runs stop in the assertion; the line it was handed.
  u32 stopped_line(u32 fn) {
    std::string stop;
    // bench.check is called directly here, so the argument has to be placed in r3 by hand.
    cpu().regs.gpr[3] = kGObj;
    try {
      bench.check(fn);
    } catch (...) {
      // The text tells the outcomes apart: it must name the assertion and must not speak of a
      // mismatch between the two runs.
      stop = rt::describe_vozaz(std::current_exception());
    }
    EXPECT_NE(stop.find("assertion failed"), std::string::npos) << stop;
    EXPECT_EQ(stop.find("mismatch"), std::string::npos) << stop;
    const u32 n = rt::read32(cpu(), testing::kStandInLog);
    // Entries are 32 bytes long and start 8 bytes into the log, so with three logged calls the
    // last one lies at 8 + 64. Its first word is the callee, and the word at 8 is the second
    // argument. The count is at least one once the assertion has run, because it logs before it
    // throws.
    const u32 last = testing::kStandInLog + 8 + 32 * (n - 1);
    EXPECT_EQ(rt::read32(cpu(), last), kAssert);
    return rt::read32(cpu(), last + 8);
  }
};

// The parameter is the floating-point mode handed to Bench.
struct BarrelCannonRollLockstep : ::testing::TestWithParam<u8> {};

TEST_P(BarrelCannonRollLockstep, RollAndSpinOverSpeedsSlopesAndFacings) {
  // 1.9999999 is the single just below the limit 2.0, and 1e-40 is a denormal, which the two modes
  // may treat differently. NaN compares false both ways, so it shows which way round each limit
  // test is written.
  const f32 speeds[] = {0.0f, -0.0f, 0.125f, -0.26f, 1.0f, -1.0f,  1.9999999f, 2.0f, -2.0f,
                        2.5f, 4.0f,  -4.0f,  3.0f,   kNaN, 1e-40f, kInf,       -kInf};
  // 0.1 and the next single above it stand on either side of the constant at 0x74C.
  const f32 normals[] = {0.0f, 0.1f, 0.10000001f, -0.5f, 0.7f, kNaN};
  // The value 2 separates a test for nonzero from a test for exactly 1.
  for (const u32 air : {0u, 1u, 2u}) {
    for (const f32 facing : {1.0f, -1.0f, 0.5f}) {
      for (const f32 normal : normals) {
        for (const f32 speed : speeds) {
          Bench b(GetParam(), false);
          b.word(kItem + 0xC0, air);
          b.put(kItem + 0x2C, facing);
          b.put(kItem + 0xDE8, normal);
          b.put(kItem + 0xDE4, speed);
          b.check(fmt::format("air {} facing {} normal {} speed {}", air, facing, normal, speed), kRollSpin);
        }
      }
    }
  }
  // Limits of no size, unordered ones and a large turn.
  for (const f32 limit : {0.0f, kNaN}) {
    for (const f32 speed : {0.0f, 1.0f, -1.0f}) {
      Bench b(GetParam(), false);
      b.word(kItem + 0xC0, 0);
      b.put(kAttrs + 0x14, limit);
      b.put(kAttrs + 0x18, limit);
      b.put(kAttrs + 0x0C, limit);
      b.put(kAttrs + 0x50, 1e30f);
      b.put(kItem + 0xDE4, speed);
      b.check(fmt::format("limits {} speed {}", limit, speed), kRollSpin);
    }
  }
}

TEST_P(BarrelCannonRollLockstep, RestOnTheFloorOrOffIt) {
  struct Case {
    u32 floor, contacts;
    f64 angle;
    f32 normal_x;
  };
  // Floor 0x80000000 is nonzero only in its top bit. Contacts 0x7FFF hold all the bits below
  // 0x8000, while 0x8000 and 0x10000 are tried singly and together. The angles stand at and just
  // past 0.5, the value of the attribute at +0x00, and the normal's x takes both signs, both zeros
  // and NaN.
  const Case cases[] = {
      {0, 0x18000, 0.25, 0.5f}, {0x80000000, 0x0, 0.25, 0.5f}, {1, 0x7FFF, 0.25, 0.5f},      {1, 0x8000, 0.25, 0.5f},
      {1, 0x10000, 0.5, 0.5f},  {1, 0x18000, 0.5000001, 0.5f}, {1, 0x8000, 0.75, -0.5f},     {1, 0x8000, 0.75, 0.0f},
      {1, 0x8000, 0.75, -0.0f}, {1, 0x8000, 0.75, kNaN},       {1, 0x8000, f64(kNaN), 0.5f}, {1, 0x8000, -1.0, 0.5f},
  };
  for (const Case& c : cases) {
    for (const u32 flags : {0x0u, 0x40u, 0x800040u, 0x2000000u}) {
      Bench b(GetParam());
      b.word(kAnswers + kFloor, c.floor);
      b.word(kItem + 0x4AC, c.contacts);
      b.double_at(kAngle, c.angle);
      b.put(kAnswers + kNormal, c.normal_x);
      b.word(kRoot + 0x14, flags);
      b.check(fmt::format("floor {:#x} contacts {:#x} angle {} normal {} flags {:#x}", c.floor, c.contacts, c.angle,
                          c.normal_x, flags),
              kColl0);
    }
  }
  // Lying at a slope the floor step gives off the single grid.
  for (const f64 s : {0.1, -1e-50, 1e40}) {
    Bench b(GetParam());
    b.word(kItem + 0x4AC, 0x8000);
    // None of these fits a single: 0.1 has to round, -1e-50 is too small and 1e40 too large, so
    // the port must narrow the value at the same point as the guest code.
    b.double_at(kSlope, s);
    b.check(fmt::format("slope {}", s), kColl0);
  }
}

TEST_P(BarrelCannonRollLockstep, FallLandsAtRestOrBounces) {
  for (const u32 floor : {0u, 1u, 0xFFFFFFFFu}) {
    // 2.4999998 is the single just below the attribute 2.5. Both signs are given so that a limit
    // on the size of the speed cannot pass for one on its signed value.
    for (const f32 vy : {-1.5f, 2.4999998f, 2.5f, -2.5f, -3.0f, -0.0f, 1e-40f, kNaN, -kInf}) {
      Bench b(GetParam());
      b.word(kAnswers + kFloor, floor);
      b.put(kItem + 0x44, vy);
      b.check(fmt::format("floor {:#x} vy {}", floor, vy), kColl1);
    }
  }
}

TEST_P(BarrelCannonRollLockstep, FlightAndRollTurnTheModelByTheJointFlags) {
  for (const u32 fn : {kPhys6, kPhys8}) {
    // 0xFDFDFFBF sets all bits except 0x2000000, 0x20000 and 0x40. Bit 0x20000 is left out because
    // it would stop the run in an assertion.
    for (const u32 flags : {0x0u, 0x40u, 0x800040u, 0x800000u, 0x2000000u, 0x2800040u, 0xFDFDFFBFu}) {
      // With 0 the second joint write finds the same flags as the first; with 0x40 it finds that
      // bit set by the first write's marking.
      for (const u32 marks : {0x0u, 0x40u}) {
        Bench b(GetParam());
        b.word(kRoot + 0x14, flags);
        b.word(kAnswers + kMarks, marks);
        b.put(kItem + 0xDE0, -7.125f);
        b.check(fmt::format("fn {:#x} flags {:#x} marks {:#x}", fn, flags, marks), fn);
      }
    }
  }
}

TEST_P(BarrelCannonRollLockstep, FlightLandsIntoARollBouncesOrReboundsFromAWall) {
  struct Case {
    u32 floor, contacts;
    f32 vx, vy, facing;
  };
  // Floor and wall contacts are given together in some rows to show which is handled first. 0xFFF
  // fills the low twelve bits, and 0x1000 and 0x6000 lie just outside them.
  const Case cases[] = {
      {1, 0, 3.0f, -1.0f, -1.0f},     {1, 0xFFF, -3.0f, 1.25f, 1.0f}, {1, 0, 3.0f, -1.5f, 1.0f},
      {1, 0x800, 3.0f, -4.0f, 1.0f},  {1, 0, kNaN, 1.0f, 1.0f},       {1, 0, 3.0f, kNaN, 1.0f},
      {0, 0x800, -3.0f, -4.0f, 1.0f}, {0, 0x1, 2.0f, -4.0f, -1.0f},   {0, 0x1000, -3.0f, -4.0f, 1.0f},
      {0, 0x6000, 1.0f, 1.0f, 1.0f},  {0, 0xFFF, kNaN, 0.0f, -1.0f},  {0, 0x80000FFF, -0.0f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    Bench b(GetParam());
    b.word(kAnswers + kFloor, c.floor);
    b.word(kItem + 0x4AC, c.contacts);
    b.put(kItem + 0x40, c.vx);
    b.put(kItem + 0x44, c.vy);
    b.put(kItem + 0x2C, c.facing);
    b.check(fmt::format("floor {} contacts {:#x} vx {} vy {} facing {}", c.floor, c.contacts, c.vx, c.vy, c.facing),
            kColl6);
  }
}

TEST_P(BarrelCannonRollLockstep, SlowRollTurnsIntoARoll) {
  // 1.2500001 is the next single above the attribute 1.25, so equal and barely greater are both
  // covered, and -1.25 and -2.0 do the same for backward rolling.
  for (const f32 speed : {1.0f, -1.25f, 1.25f, 1.2500001f, -2.0f, kNaN, -kInf, -0.0f}) {
    for (const u32 rider : {0u, 0x80A50000u}) {
      Bench b(GetParam());
      b.put(kItem + 0xDE4, speed);
      b.word(kItem + 0xDF4, rider);
      b.check(fmt::format("speed {} rider {:#x}", speed, rider), kPhys7);
    }
  }
}

TEST_P(BarrelCannonRollLockstep, RollFollowsTheFloorAndReboundsFromWalls) {
  for (const u32 air : {0u, 1u, 2u}) {
    // 0x18FFF joins the bits 0x8000 and 0x10000 with the low twelve, so floor and wall are
    // reported at once; 0x6000 has bits of neither group.
    for (const u32 contacts : {0x0u, 0x8000u, 0x10000u, 0x1u, 0x18FFFu, 0x6000u, 0xF000u}) {
      for (const f32 speed : {2.0f, -0.3f, kNaN}) {
        Bench b(GetParam());
        b.word(kAnswers + kAirAfter, air);
        b.word(kItem + 0x4AC, contacts);
        b.put(kItem + 0xDE4, speed);
        // Facing follows the direction of the roll; a NaN speed is not below zero and so faces 1.
        b.put(kItem + 0x2C, speed < 0 ? -1.0f : 1.0f);
        b.check(fmt::format("air {} contacts {:#x} speed {}", air, contacts, speed), kColl8);
      }
    }
  }
}

TEST_P(BarrelCannonRollLockstep, ModelRotationStopsAtEachAssertionsOwnSite) {
  for (const u32 fn : {kPhys6, kColl6, kPhys7, kPhys8, kColl8}) {
    SCOPED_TRACE(fmt::format("fn {:#x}", fn));
    {
      Bench b(GetParam());
      b.word(kAnswers + kFloor, 0);
      b.word(kAnswers + kAirAfter, 1);
      // A GObj without a root joint stops at the first check, 681, before any flags are read.
      b.word(kGObj + 0x28, 0);
      EXPECT_EQ(b.stopped_line(fn), 681u);
    }
    {
      Bench b(GetParam());
      b.word(kAnswers + kFloor, 0);
      b.word(kAnswers + kAirAfter, 1);
      b.word(kRoot + 0x14, 0x20000);
      EXPECT_EQ(b.stopped_line(fn), 682u);
    }
    {
      // The joint becomes a quaternion at the first write's marking.
      Bench b(GetParam());
      b.word(kAnswers + kFloor, 0);
      b.word(kAnswers + kAirAfter, 1);
      // The first write passes its check, its marking then adds 0x20000, and the second write
      // stops. The number is the same as in the block above, but the log leading to it is longer.
      b.word(kAnswers + kMarks, 0x20040);
      EXPECT_EQ(b.stopped_line(fn), 682u);
    }
  }
  // Lying flat: one write, its own two assertions.
  Bench none(GetParam());
  // Contact 0x8000, with the default floor answer 1 and angle 0.25, takes the callback to the
  // write that lays the model flat.
  none.word(kItem + 0x4AC, 0x8000);
  none.word(kGObj + 0x28, 0);
  EXPECT_EQ(none.stopped_line(kColl0), 681u);
  Bench quat(GetParam());
  quat.word(kItem + 0x4AC, 0x8000);
  quat.word(kRoot + 0x14, 0x20000);
  EXPECT_EQ(quat.stopped_line(kColl0), 682u);
}

// Each test runs once per mode, so a difference that only denormals or NaNs bring out is caught in
// the mode where it occurs.
INSTANTIATE_TEST_SUITE_P(Modes, BarrelCannonRollLockstep,
                         ::testing::Values(ppc::kConsoleSemantics, ppc::kHostSemantics));

}  // namespace
}  // namespace item_barrel_cannon_roll_lockstep_test
}  // namespace korv::game::item_barrel_cannon_roll_lockstep_test
