// The CPU player's moving-level, island hazard and airborne approach tests in
// lockstep against guest code written from their steps: the count converted
// and fused into the level, the item scan and the stage hazards with their
// two call sites each, and the approach test's exits, single sums and floor
// probe with the stage line tests.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <map>

#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Three guest routines are run against ports whose answers come from one global World. The fixture
// loads the guest code, registers the ports, plants the constants the code reads and resets the
// World. A test row then writes guest memory, the World or both, and passes the routine's address
// and arguments to check. The island test also compares the returned value with an expected one,
// while the other two rely on the lockstep comparison alone.
const korv::testing::GuestCode& guest_code_cpu_hazard_and_approach_lockstep();

namespace korv::game::cpu_hazard_and_approach_lockstep {
namespace {

constexpr u32 kLevelTest = 0x800A1F98, kUnsafe = 0x800A2718, kApproach = 0x800A3234;
constexpr u32 kFighter = 0x80720000, kIsland = 0x80740000, kOtherIsland = 0x80740100;
constexpr u32 kItem = 0x80760000, kItem2 = 0x80761000, kItemGObj = 0x80770000, kItemGObj2 = 0x80770100,
              kHeads = 0x80770400;
constexpr u32 kStageId = 0x8049E750;

struct World {
  f32 level = 20.0f, change = 0.125f;
  u32 hazard = 0, joint = 0;
  std::map<u32, u32> live;  // item gobj -> live capsule answer
  f64 angle = 0.0;
  u32 floor = 0, floor_line = 0x71, claimed_by = 0;  // claimed_by: the stage test (0..3) that claims the line
};
// Global because the ports are plain functions and can capture nothing; the fixture's constructor
// resets it so that no test inherits another's answers.
World g;

// The results go out through the pointers in r3 and r4, which is why this port is registered
// without a return value.
void level_height(rt::Cpu& c) {
  rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(g.level));
  rt::write32(c, c.regs.gpr[4], std::bit_cast<u32>(g.change));
}
void hazard_word(rt::Cpu& c) { c.regs.gpr[3] = g.hazard; }
void joint_flags(rt::Cpu& c) { c.regs.gpr[3] = g.joint; }
// The count test comes first so that asking about an unlisted item answers 0 without adding an
// entry to the map.
void live_capsule(rt::Cpu& c) { c.regs.gpr[3] = g.live.count(c.regs.gpr[3]) ? g.live[c.regs.gpr[3]] : 0; }
// Takes the item itself, not its gobj, and reads the kind at +0x10; 6, 14 and 15 are the hazard
// kinds.
void hazard_kind(rt::Cpu& c) {
  const u32 kind = rt::read32(c, c.regs.gpr[3] + 0x10);
  c.regs.gpr[3] = kind == 6 || kind == 14 || kind == 15 ? 1 : 0;
}
void island_of_line(rt::Cpu& c) {
  const u32 line = c.regs.gpr[3];
  c.regs.gpr[3] = line == 0x41 ? kIsland : line == 0x42 ? kOtherIsland : 0;
}
void angle(rt::Cpu& c) { c.regs.fpr[1] = {g.angle, g.angle}; }
// The height and line are written only when a floor is found, so otherwise the caller's own values
// stay in place.
void check_floor(rt::Cpu& c) {
  if (g.floor) {
    rt::write32(c, c.regs.gpr[3], std::bit_cast<u32>(1.5f));
    rt::write32(c, c.regs.gpr[4], g.floor_line);
  }
  c.regs.gpr[3] = g.floor;
}
// claimed_by counts from 1: a value of 4 makes stage_test<3> answer 1, and 0 leaves the line
// unclaimed. The line must match too, and it is read from r3 before the answer replaces it.
template <u32 N>
void stage_test(rt::Cpu& c) {
  c.regs.gpr[3] = g.claimed_by == N + 1 && c.regs.gpr[3] == g.floor_line ? 1 : 0;
}

// These step to the neighbouring single, the smallest move that can cross a bound.
f32 above(f32 v) { return std::nextafter(v, std::numeric_limits<f32>::infinity()); }
f32 below(f32 v) { return std::nextafter(v, -std::numeric_limits<f32>::infinity()); }

struct CpuSitHazardLockstep : ::testing::Test {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  CpuSitHazardLockstep() {
    bench.load(guest_code_cpu_hazard_and_approach_lockstep());
    bench.register_unit("vantor/ft/kinds/ftCommon/ftCo_0A01");
    namespace rk = rt::return_kind;
    bench.register_port(0x801C4368, level_height, rk::none);
    bench.register_port(0x801C5794, hazard_word, rk::r3);
    bench.register_port(0x8005AC8C, joint_flags, rk::r3);
    bench.register_port(0x8026C1B4, live_capsule, rk::r3);
    bench.register_port(0x800A5944, hazard_kind, rk::r3);
    bench.register_port(0x8005AB54, island_of_line, rk::r3);
    bench.register_port(0x8000D008, angle, rk::f1);
    bench.register_port(0x8004F008, check_floor, rk::r3);
    bench.register_port(0x801EF844, stage_test<0>, rk::r3);
    bench.register_port(0x801FCAAC, stage_test<1>, rk::r3);
    bench.register_port(0x801E2D90, stage_test<2>, rk::r3);
    bench.register_port(0x80206D10, stage_test<3>, rk::r3);
    // The routines read their constants at negative offsets from this r2 value. Two are given as
    // bit patterns so that they are exact to the last bit.
    const u32 r2 = 0x804DF9E0;
    put(r2 - 0x100, 0.0f);
    put(r2 - 0xFC, 1.0f);
    put(r2 - 0xF8, 5.0f);
    word(r2 - 0xF4, 0x3DCCCCCD);
    word(r2 - 0xF0, 0xBFA78D36);
    // This double is 2^52 + 2^31, used to convert a signed integer. The count with its sign bit
    // flipped becomes the low word under 0x43300000, and subtracting this leaves the count: for -3
    // the low word is 0x7FFFFFFD, giving 2^52 + 2^31 - 3 before the subtraction.
    rt::write64(bench.cpu(), r2 - 0xE8, 0x4330000080000000ull);
    word(0x804D782C, kHeads);
    word(kHeads + 0x24, 0);
    g = World{};
  }
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, std::bit_cast<u32>(v)); }
  void word(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
  u32 check(const char* what, u32 fn, std::initializer_list<u32> args) {
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
};

TEST_F(CpuSitHazardLockstep, LevelNowOrLater) {
  struct Case {
    u32 stage, n;
    f32 level, change, y;
  };
  // The later level is level + n * change. From 20.3 with 0.1 over 90 it is about 29.3, so two
  // rows sit on that edge. A count of -3 with -1 gives 23, above the 22.5 asked about, which holds
  // only if the count is signed. The extreme counts both end near 3.147, between 3.1 and 3.2.
  // 16777217 does not fit a single, so it shows where rounding happens, and the last row overflows
  // the single range.
  const Case cases[] = {
      {3, 90, 20.0f, 0.1f, -5.0f},         {8, 90, 20.3f, 0.1f, below(20.3f)}, {8, 90, 20.3f, 0.1f, 20.3f},
      {8, 90, 20.3f, 0.1f, 29.3f},         {8, 90, 20.3f, 0.1f, 29.300001f},   {8, 90, 20.0f, -0.5f, 20.0f},
      {8, u32(-3), 20.0f, -1.0f, 22.5f},   {8, 0x7FFFFFFF, 1.0f, 1e-9f, 3.1f},  {8, 0x80000000, 1.0f, -1e-9f, 3.2f},
      {8, 16777217, 0.0f, 1.0f, 16777216.0f}, {8, 0, 1.0f, 5.0f, 1.0f},        {8, 90, 3e38f, 3e38f, 3.4e38f},
  };
  for (const Case& c : cases) {
    word(kStageId, c.stage);
    g.level = c.level;
    g.change = c.change;
    // The height is a float argument, so it goes into f1 by hand; check passes integer arguments
    // only.
    bench.cpu().regs.fpr[1] = {c.y, c.y};
    check("level test", kLevelTest, {c.n});
  }
}

TEST_F(CpuSitHazardLockstep, UnsafeIsland) {
  // Two items: kItem on the island's line, kItem2 on another island's.
  word(kItemGObj + 0x2C, kItem);
  word(kItemGObj2 + 0x2C, kItem2);
  word(kItem + 0x4C4, 0x41);
  word(kItem2 + 0x4C4, 0x42);
  struct Case {
    const char* name;
    u32 stage;
    u32 kind1, live1, kind2, live2;
    f32 left_y, right_y;
    u32 hazard, joint;
    u32 expected;
  };
  // An item counts when it is live, of a hazard kind and on this island: the second row fails
  // because the live kind 14 is on the other one. On stage 8 the level is 20 now and 20 + 90 *
  // 0.125 = 31.25 later, so an end at 31.0 is unsafe and one at 31.25 is not. On stage 20 an end
  // at exactly 5 counts if the hazard word is not zero, and 0x80 does as well as 1.
  const Case cases[] = {
      {"a live hazard item on it", 2, 6, 1, 7, 0, 0, 0, 0, 0, 1},
      {"the hazard item not live", 2, 6, 0, 14, 1, 0, 0, 0, 0, 0},
      {"a live item of another kind", 2, 7, 1, 7, 1, 0, 0, 0, 0, 0},
      {"stage 8, right end under", 8, 7, 0, 7, 0, 100.0f, 19.0f, 0, 0, 1},
      {"stage 8, left end later", 8, 7, 0, 7, 0, 31.0f, 100.0f, 0, 0, 1},
      {"stage 8, above", 8, 7, 0, 7, 0, 31.25f, 100.0f, 0, 0, 0},
      {"stage 20, right end on 5", 20, 7, 0, 7, 0, 100.0f, 5.0f, 1, 0, 1},
      {"stage 20, left end low", 20, 7, 0, 7, 0, -3.0f, above(5.0f), 0x80, 0, 1},
      {"stage 20, both low, calm", 20, 7, 0, 7, 0, 1.0f, 2.0f, 0, 0, 0},
      {"stage 20, both high", 20, 7, 0, 7, 0, 6.0f, 7.0f, 1, 0, 0},
      {"stage 20, NaN ends", 20, 7, 0, 7, 0, std::nanf(""), std::nanf(""), 1, 0, 0},
      {"stage 10", 10, 7, 0, 7, 0, 0, 0, 0, 1, 1},
      {"stage 10, calm", 10, 7, 0, 7, 0, 0, 0, 0, 0, 0},
      {"another stage", 9, 7, 0, 7, 0, 0, 0, 1, 1, 0},
  };
  for (const Case& c : cases) {
    word(kStageId, c.stage);
    // The item list runs from the head through +0x08 to a null link, and each gobj leads to its
    // item through +0x2C.
    word(kHeads + 0x24, kItemGObj);
    word(kItemGObj + 0x08, kItemGObj2);
    word(kItemGObj2 + 0x08, 0);
    word(kItem + 0x10, c.kind1);
    word(kItem2 + 0x10, c.kind2);
    g.live = {{kItemGObj, c.live1}, {kItemGObj2, c.live2}};
    put(kIsland + 0x0C, c.left_y);
    put(kIsland + 0x18, c.right_y);
    g.hazard = c.hazard;
    g.joint = c.joint;
    EXPECT_EQ(check(c.name, kUnsafe, {kIsland}), c.expected) << c.name;
  }
  EXPECT_EQ(check("no island", kUnsafe, {0}), 0u);
}

TEST_F(CpuSitHazardLockstep, AirborneApproach) {
  // The same bits as the constant planted by the fixture, so the two angle rows fall exactly on
  // the bound and one single step below it.
  const f32 steep = std::bit_cast<f32>(0xBFA78D36u);
  // The defaults describe a falling fighter that gets as far as the floor probe. A row names only
  // what it changes, so an early exit can be traced to that one condition.
  struct Case {
    const char* name = "";
    u8 flags = 0;
    u32 airborne = 1, state = 0, kind = 2;
    f32 vy = -1.0f, scale = 1.0f;
    i32 frame = 0;
    f64 angle = 0.25;
    f32 facing = 1.0f;
    u32 contact = 0;
    f32 target_y = 12.0f;
    u32 floor = 0, claimed_by = 0;
  };
  // Limits are tried from both sides where they matter: a vertical speed of 0.1 and the single
  // below it, frames 899 and 900, a target height of 10 and the single above it. claimed_by 1 and
  // 4 reach the first and last of the four stage tests.
  const Case cases[] = {
      {.name = "rise check only", .flags = 0x02, .airborne = 0, .vy = below(0.1f)},
      {.name = "rise check only, on 0.1", .flags = 0xFF, .vy = 0.1f},
      {.name = "grounded", .airborne = 0},
      {.name = "rising", .vy = 1e-30f},
      {.name = "still", .vy = 0.0f},
      {.name = "state 244", .state = 244},
      {.name = "big kind 14 early", .kind = 14, .scale = 1.01f, .frame = 899},
      {.name = "big kind 14 late", .kind = 14, .scale = 1.01f, .frame = 900},
      {.name = "kind 14 at scale 1", .kind = 14},
      {.name = "steeply below", .angle = f64(below(steep))},
      {.name = "on the steep bound", .angle = f64(steep)},
      {.name = "a wall bit of its side", .contact = 0x20},
      {.name = "a wall bit of the other side", .contact = 0x40},
      {.name = "facing zero, a left bit", .facing = 0.0f, .contact = 0x800},
      {.name = "no floor, below the target", .target_y = above(10.0f)},
      {.name = "no floor, on the target height", .target_y = 10.0f},
      {.name = "a floor", .target_y = 100.0f, .floor = 0x80},
      {.name = "a floor on the first stage's line", .target_y = 100.0f, .floor = 1, .claimed_by = 1},
      {.name = "a floor on the last stage's line", .target_y = 100.0f, .floor = 1, .claimed_by = 4},
  };
  // Values such as 2.3, 3.1 and 0.3 have no exact binary form, and 0.99999994 is the largest
  // single under 1, so a sum rounded at a different step can come out different. No row changes
  // them, so they are written once.
  put(kFighter + 0xB0, 2.3f);
  put(kFighter + 0xB4, 3.1f);
  put(kFighter + 0x1ADC, -7.9f);
  put(kFighter + 0x6F4, 1.25f);
  put(kFighter + 0x6F8, 7.5f);
  put(kFighter + 0x70C, 0.5f);
  put(kFighter + 0x710, 9.0f);
  put(kFighter + 0x79C, 0.3f);
  put(kFighter + 0x7A0, 0.99999994f);
  for (const Case& c : cases) {
    rt::write8(bench.cpu(), kFighter + 0x1B82, c.flags);
    word(kFighter + 0xE0, c.airborne);
    word(kFighter + 0x10, c.state);
    word(kFighter + 0x4, c.kind);
    put(kFighter + 0xCC, c.vy);
    put(kFighter + 0x38, c.scale);
    word(kFighter + 0x1B04, u32(c.frame));
    put(kFighter + 0x2C, c.facing);
    word(kFighter + 0x824, c.contact);
    put(kFighter + 0x1AE0, c.target_y);
    g.angle = c.angle;
    g.floor = c.floor;
    g.claimed_by = c.claimed_by;
    check(c.name, kApproach, {kFighter});
  }
}

}  // namespace
}  // namespace korv::game::cpu_hazard_and_approach_lockstep
