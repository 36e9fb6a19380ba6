// The ship laser's two creation functions and its stage-hit test in lockstep
// against guest code written from their steps, in both floating-point modes:
// the descriptor, the start depth of each type (ordered compares, negative
// zero and NaN), the size stored rounded or not, the carrier making its two
// children through itself, the facing chosen against the constant, the three
// rotation setters with their asserts and dirty marking, the registers the
// target shot saves and the byte it clears; the hit test's first probe, its
// four forward and reverse probes and the line flag that keeps a reverse hit
// from counting. The bench compares each call's return address, so a swapped
// site of a callee called from several places shows.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>
#include <string>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "item_kind_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_trellion_laser_creation();

namespace korv::game::item_trellion_laser_creation_lockstep_test {
namespace item_trellion_laser_creation_lockstep_test {
namespace {

namespace si = testing::item_stand_ins;

constexpr u32 kHitTest = 0x802E70BC, kAlongX = 0x802E72E0, kTowardTarget = 0x802E7654;
constexpr u32 kLb = 0x8000B1CC, kProbe = 0x8026EA9C, kSpeed = 0x800567C0, kLineFlags = 0x80054CEC;
constexpr u32 kAssert = 0x80388220, kDirty = 0x803732E8, kCreate = 0x80268B18, kSetLife = 0x80275158;
constexpr u32 kGround = 0x801C0498, kFlagsAll = 0x80371D9C, kNormalize = 0x8000D2EC, kAtan2 = 0x80022C30;
constexpr u32 kOnce = 0x802750F8, kOffFloor = 0x8026B3A8, kEnter = 0x80268E5C;

constexpr u32 kPool = 0x802E8800, kProbes = 0x803F8E48;
constexpr u32 kC810 = 0x804DD810, kC820 = 0x804DD820, kC824 = 0x804DD824, kC828 = 0x804DD828;

constexpr u32 kOwner = 0x80A00000, kShip = 0x80A01000, kTip = 0x80A02000, kTarget = 0x80A03000;
// Three shots: the one made first and the two children a carrier makes.
constexpr u32 kGObjs[] = {0x80A10000, 0x80A20000, 0x80A30000};
constexpr u32 kItemOff = 0x1000, kRootOff = 0x8000, kJointsOff = 0x9000;

// Answer slots and counters the stand-ins read.
constexpr u32 kCreated = 0x00;       // three GObjs in turn
constexpr u32 kProbeAnswers = 0x20;  // nine probe answers in turn
constexpr u32 kLineAnswers = 0x50;   // four line flags in turn
constexpr u32 kGroundAnswer = 0x78;  // a double
constexpr u32 kOnceAnswer = 0x74;    // r3 of the physics and collision run
constexpr u32 kCounters = 0x80;      // created, probes, lines

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
void put(rt::Cpu& c, u32 a, f32 v) { rt::write32(c, a, bits(v)); }
u32 next(rt::Cpu& c, u32 counter) {
  const u32 n = rt::read32(c, si::kAnswers + kCounters + 4 * counter);
  rt::write32(c, si::kAnswers + kCounters + 4 * counter, n + 1);
  return n;
}

// The world position of a joint: its translation (the ship joint's and the
// tip joint's are set per case).
void position_stand_in(rt::Cpu& c) {
  si::logged<kLb, 3, 0>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, rt::read32(c, c.regs.gpr[3] + 0x38 + k));
  si::clobber_floats(c);
}
void create_stand_in(rt::Cpu& c) {
  si::create_stand_in<kCreated>(c);
  c.regs.gpr[3] = rt::read32(c, si::kAnswers + kCreated + 4 * next(c, 0));
}
// A probe that meets a line moves the end point it was given to the contact
// and names the line.
void probe_stand_in(rt::Cpu& c) {
  si::logged<kProbe, 6, 0, 5>(c);
  const u32 n = next(c, 1);
  const u32 answer = rt::read32(c, si::kAnswers + kProbeAnswers + 4 * n);
  if (answer != 0) {
    const u32 end = c.regs.gpr[5];
    put(c, end, si::single_at(c, end) + 0.75f);
    put(c, end + 4, si::single_at(c, end + 4) - 1.5f);
    rt::write32(c, c.regs.gpr[7], 0x80C00000 + n);
  }
  c.regs.gpr[3] = answer;
}
void line_flags_stand_in(rt::Cpu& c) {
  si::logged<kLineFlags, 1, 0>(c);
  c.regs.gpr[3] = rt::read32(c, si::kAnswers + kLineAnswers + 4 * next(c, 2));
}
void ground_stand_in(rt::Cpu& c) {
  si::logged<kGround, 0, 0>(c);
  si::clobber_floats(c);
  const f64 v = std::bit_cast<f64>(rt::read64(c, si::kAnswers + kGroundAnswer));
  c.regs.fpr[1] = {v, v};
}
void normalize_stand_in(rt::Cpu& c) {
  si::logged<kNormalize, 1, 0, 3>(c);
  const u32 v = c.regs.gpr[3];
  const f32 x = si::single_at(c, v), y = si::single_at(c, v + 4), z = si::single_at(c, v + 8);
  const f32 n = std::sqrt(x * x + y * y + z * z);
  if (n > 0.0f) {
    put(c, v, x / n);
    put(c, v + 4, y / n);
    put(c, v + 8, z / n);
  }
  si::clobber_floats(c);
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_trellion_laser_creation());
    bench.register_unit("vantor/it/kinds/ittrellionlaser");
    const auto stand_in = [&](u32 addr, rt::HostFn fn, rt::ReturnKind kind) { bench.register_port(addr, fn, kind); };
    stand_in(kLb, position_stand_in, rt::return_kind::none);
    stand_in(kProbe, probe_stand_in, rt::return_kind::r3);
    stand_in(kSpeed, si::logged<kSpeed, 3, 0>, rt::return_kind::none);
    stand_in(kLineFlags, line_flags_stand_in, rt::return_kind::r3);
    stand_in(kAssert, si::logged<kAssert, 3, 0>, rt::return_kind::none);
    stand_in(kDirty, si::logged<kDirty, 1, 0>, rt::return_kind::none);
    stand_in(kCreate, create_stand_in, rt::return_kind::r3);
    stand_in(kSetLife, si::logged<kSetLife, 1, 1>, rt::return_kind::none);
    stand_in(kGround, ground_stand_in, rt::return_kind::f1);
    stand_in(kFlagsAll, si::logged<kFlagsAll, 2, 0>, rt::return_kind::none);
    stand_in(kNormalize, normalize_stand_in, rt::return_kind::none);
    stand_in(kAtan2, si::atan2f_stand_in, rt::return_kind::f1);
    stand_in(kOnce, si::answering<kOnce, 1, kOnceAnswer>, rt::return_kind::r3);
    stand_in(kOffFloor, si::logged<kOffFloor, 1, 0>, rt::return_kind::none);
    stand_in(kEnter, si::logged<kEnter, 3, 0>, rt::return_kind::none);
    put(c(), kPool, 0.0f);
    put(c(), kPool + 4, 300.0f);
    rt::write64(c(), kPool + 8, std::bit_cast<u64>(1.5707963267948966));
    for (const u32 g : kGObjs) {
      rt::write32(c(), g + 0x28, g + kRootOff);
      rt::write32(c(), g + 0x2C, g + kItemOff);
      rt::write32(c(), g + kItemOff + 0xBBC, g + kJointsOff);
      rt::write32(c(), g + kJointsOff, g + kRootOff);
      rt::write32(c(), g + kJointsOff + 0x10, kTip);
    }
    for (u32 k = 0; k < 3; ++k) rt::write32(c(), si::kAnswers + kCreated + 4 * k, kGObjs[k]);
    rt::write64(c(), si::kAnswers + kGroundAnswer, std::bit_cast<u64>(1.0 / 3.0));
    rt::write32(c(), si::kAnswers + kOnceAnswer, 1);
    const f32 probes[8] = {3.5f, -2.25f, -6.0f, 1.125f, 0.5f, 9.75f, -0.125f, -4.0f};
    for (u32 k = 0; k < 8; ++k) put(c(), kProbes + 4 * k, probes[k]);
    put(c(), kC810, 0.0f);
    put(c(), kC820, 240.5f);
    put(c(), kC824, 1.0f);
    put(c(), kC828, -1.0f);
  }
  rt::Cpu& c() { return bench.cpu(); }
  // Before each check: an empty log, the counters at 0, the records'
  // fields the functions write filled with a pattern.
  void reset(u32 root_flags) {
    rt::write32(c(), si::kLog, 0);
    for (u32 k = 0; k < 3; ++k) rt::write32(c(), si::kAnswers + kCounters + 4 * k, 0);
    for (const u32 g : kGObjs) {
      for (u32 off = 0xDF4; off < 0xE50; off += 4) rt::write32(c(), g + kItemOff + off, 0xA5A5A5A5);
      rt::write32(c(), g + kRootOff + 0x14, root_flags);
      for (u32 off = 0x1C; off < 0x2C; off += 4) rt::write32(c(), g + kRootOff + off, 0x11111111);
      rt::write8(c(), g + kItemOff + 0xDCC, 0xDB);
    }
    for (u32 r = 14; r < 32; ++r) c().regs.gpr[r] = 0x01010101 * r;
    c().regs.fpr[29] = {-29.5, 29.25};
    c().regs.fpr[30] = {-30.5, 30.25};
    c().regs.fpr[31] = {-31.5, 31.25};
    c().regs.fpscr = 0;
  }
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, counts, what, fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct TrellionCreationLockstep : ::testing::Test {
  Bench b;
  rt::Cpu& c = b.c();
  void ship_at(f32 x, f32 y, f32 z) {
    put(c, kShip + 0x38, x);
    put(c, kShip + 0x3C, y);
    put(c, kShip + 0x40, z);
  }
};

TEST_F(TrellionCreationLockstep, AlongXByTypeDepthSizeAndJointFlags) {
  struct Case {
    const char* what;
    u32 type;
    f32 ship_z;
    f64 facing, size;  // f1 and f2 on entry
    f32 item_facing;   // the new item's facing, which turns the model
    f32 child_z;       // the children's position z (their depth offset)
    u32 flags;         // the root joints' flags
    u32 created;       // the first spawn's answer
  };
  const Case cases[] = {
      {"carrier makes its children", 0, -3.5f, -1.0, 1.0 / 3.0, -1.0f, -2.75f, 0, kGObjs[0]},
      {"carrier children from a joint behind the plane", 0, 6.25f, 1.0, 2.0, 1.0f, 4.5f, 0x00800040, kGObjs[0]},
      {"carrier children at negative zero", 0, 1.0f, -1.0, 0.7, -1.0f, -0.0f, 0x40, kGObjs[0]},
      {"carrier children at NaN", 0, 1.0f, -1.0, 0.7, -1.0f, kNaN, 0x02000000, kGObjs[0]},
      {"single shot", 2, 7.5f, -1.0, 1.0 / 3.0, -1.0f, 0.0f, 0, kGObjs[0]},
      {"single shot facing right", 2, 7.5f, 1.0, 2.5, 1.0f, 0.0f, 0x00820000, kGObjs[0]},
      {"type 4 from a joint in front", 4, -3.5f, -1.0, 1.0 / 3.0, -1.0f, -8.0f, 0, kGObjs[0]},
      {"type 4 from negative zero", 4, -0.0f, -1.0, 1.0, 0.5f, -0.0f, 0, kGObjs[0]},
      {"type 5 from negative zero", 5, -0.0f, -1.0, 1.0, 0.5f, -0.0f, 0, kGObjs[0]},
      {"type 5 from a joint behind", 5, 3.5f, -1.0, 1.0, 0.5f, 3.5f, 0, kGObjs[0]},
      {"type 4 from NaN", 4, kNaN, -1.0, 1.0, 0.5f, kNaN, 0, kGObjs[0]},
      {"type 5 from NaN", 5, kNaN, -1.0, 1.0, 0.5f, kNaN, 0, kGObjs[0]},
      {"type 1 keeps the depth and enters no state", 1, -9.0f, -1.0, 1.0, -1.0f, 0.0f, 0, kGObjs[0]},
      {"type 3 keeps the depth", 3, 9.0f, 1.0, 1.0, 1.0f, 0.0f, 0, kGObjs[0]},
      {"type 7", 7, 9.0f, 1.0, 1.0, 1.0f, 0.0f, 0, kGObjs[0]},
      {"quaternion joint asserts and goes on", 2, 0.0f, 1.0, 1.0, 1.0f, 0.0f, 0x00020000, kGObjs[0]},
      {"facing NaN", 2, 0.0f, std::nan(""), 1.0, kNaN, 0.0f, 0, kGObjs[0]},
      {"no item made", 0, 2.0f, -1.0, 1.0, -1.0f, 0.0f, 0, 0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset(k.flags);
    ship_at(12.5f, -40.25f, k.ship_z);
    rt::write32(c, si::kAnswers + kCreated, k.created);
    for (const u32 g : kGObjs) {
      put(c, g + kItemOff + 0x2C, k.item_facing);
      put(c, g + kItemOff + 0x54, k.child_z);
    }
    c.regs.fpr[1] = {k.facing, -5.0};
    c.regs.fpr[2] = {k.size, -6.0};
    const u32 made = b.check(k.what, kAlongX, {kOwner, kShip, k.type});
    EXPECT_EQ(made, k.created);
  });
}

TEST_F(TrellionCreationLockstep, TowardTargetFacingRotationsAndSavedRegisters) {
  struct Case {
    const char* what;
    f32 tx, ty, tz;  // the target; the ship joint is at (2, -3, 40)
    f64 size;
    u32 type, variant, flags, created, once;
  };
  const Case cases[] = {
      {"aimed down and left", -20.0f, -33.0f, 0.0f, 1.0 / 3.0, 1, 3, 0, kGObjs[0], 1},
      {"aimed right", 30.0f, 5.0f, -2.5f, 0.1, 3, 0x80000003, 0x00800040, kGObjs[0], 1},
      {"straight down the depth: direction x equals the constant", 2.0f, -3.0f, 0.0f, 1.0, 1, 3, 0x40, kGObjs[0], 1},
      {"target not a number", kNaN, 1.0f, 0.0f, 1.0, 3, 2, 0, kGObjs[0], 1},
      {"target on the ship joint", 2.0f, -3.0f, 40.0f, 1.0, 3, 2, 0, kGObjs[0], 1},
      {"marked joint", -1.0f, 1.0f, 0.0f, 1.0, 1, 3, 0x02000040, kGObjs[0], 1},
      {"quaternion joint asserts three times", -1.0f, 1.0f, 0.0f, 1.0, 1, 3, 0x00020000, kGObjs[0], 1},
      {"the run's answer is the result", -1.0f, 1.0f, 0.0f, 1.0, 1, 3, 0, kGObjs[0], 0x8765},
      {"no item made", -1.0f, 1.0f, 0.0f, 1.0, 1, 3, 0, 0, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    b.reset(k.flags);
    ship_at(2.0f, -3.0f, 40.0f);
    put(c, kTarget, k.tx);
    put(c, kTarget + 4, k.ty);
    put(c, kTarget + 8, k.tz);
    rt::write32(c, si::kAnswers + kCreated, k.created);
    rt::write32(c, si::kAnswers + kOnceAnswer, k.once);
    c.regs.fpr[1] = {k.size, -5.0};
    c.regs.gpr[7] = k.variant;
    const u32 result = b.check(k.what, kTowardTarget, {kOwner, kShip, kTarget, k.type, k.variant});
    EXPECT_EQ(result, k.created == 0 ? 0u : k.once);
  });
}

TEST_F(TrellionCreationLockstep, HitTestProbes) {
  struct Case {
    const char* what;
    u32 probes[9];  // the first probe, then forward and reverse per entry
    u32 lines[4];   // the line flags of the reverse hits, in turn
  };
  const Case cases[] = {
      {"the first probe meets the stage", {1}, {}},
      {"nothing met", {0, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
      {"one reverse hit counts", {0, 0, 0, 0, 0, 0, 1, 0, 0}, {0x0FF}},
      {"forward hits only", {0, 1, 0, 1, 0, 1, 0, 1, 0}, {}},
      {"both ways on every entry", {0, 1, 1, 1, 1, 1, 1, 1, 1}, {0x100, 0x100, 0x100, 0x1FF}},
      {"reverse hits on lines that do not count", {0, 0, 1, 0, 1, 0, 1, 0, 1}, {0x100, 0x300, 0x100, 0xFFFF}},
      {"a forward hit resets the near end", {0, 2, 0x80, 0, 0, 0, 0, 0, 0}, {0x80}},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const u32 variant : {3u, 0x80000001u}) {
      b.reset(0);
      for (u32 i = 0; i < 9; ++i) rt::write32(c, si::kAnswers + kProbeAnswers + 4 * i, k.probes[i]);
      for (u32 i = 0; i < 4; ++i) rt::write32(c, si::kAnswers + kLineAnswers + 4 * i, k.lines[i]);
      const u32 item = kGObjs[0] + kItemOff;
      put(c, kTip + 0x38, -14.5f);
      put(c, kTip + 0x3C, 22.75f);
      put(c, kTip + 0x40, 5.5f);
      put(c, item + 0xE18, -13.0f);
      put(c, item + 0xE1C, 21.5f);
      put(c, item + 0xE20, 6.0f);
      rt::write32(c, item + 0xE48, variant);
      b.check(k.what, kHitTest, {kGObjs[0]});
    }
  });
}

}  // namespace
}  // namespace item_trellion_laser_creation_lockstep_test
}  // namespace korv::game::item_trellion_laser_creation_lockstep_test
