// The mushroom in lockstep against guest code written from its steps: the
// animation word through the kind table (an index the look-up does not
// check), the spawn's facing, the landing, the walk's two products, the
// walking collision's normal, second contact read and turn at walls, and the
// fall's slow-down with its re-read, in both floating-point modes.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

// Runs mushroom functions on planted guest memory through one fixture, which lays out the item,
// its attribute records and the callees those functions reach. The callees are small ports that
// log their arguments, and some also alter the item as control words tell them, so a test can make
// a value change in the middle of a function. Each test plants its fields and then goes through
// check, which resets the log and the status registers first. Fields that a function or a callee
// overwrites have to be planted again for each case.
const korv::testing::GuestCode& guest_code_item_mushroom();

namespace korv::game::item_mushroom_lockstep_test {
namespace item_mushroom_lockstep_test {
namespace {

constexpr u32 kAnimWord = 0x80293660, kSpawned = 0x8029367C, kLanded = 0x802936E4, kWalkPhys = 0x8029375C,
              kWalkColl = 0x80293798, kFallPhys = 0x802938B4, kFallColl = 0x80293964;
constexpr u32 kEnterState = 0x80268E5C, kSound = 0x8026AE84, kOnFloor = 0x8026B390, kWalkStep = 0x8026D78C,
              kLandStep = 0x8026E7E0, kGravity = 0x80272860, kNormal = 0x80276408;

constexpr u32 kLog = 0x80900000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A30000;
constexpr u32 kCommonAttrs = 0x80A50000, kKindTable = 0x80A60000;
// The normal's source takes three words, 0x80A80010 up to 0x80A8001B, so kMoreContacts starts
// right behind it. These words lie apart from the item, so planting them does not disturb the
// fields under test.
constexpr u32 kLoseFloor = 0x80A80000, kNormalSource = 0x80A80010, kMoreContacts = 0x80A8001C,
              kVelocityAfterGravity = 0x80A80020;

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
constexpr f32 kInf = std::numeric_limits<f32>::infinity();

u32 bits(f32 v) { return std::bit_cast<u32>(v); }
u32 item_of(rt::Cpu& c) { return rt::read32(c, c.regs.gpr[3] + 0x2C); }

// The target is a template parameter so that each instance is a plain function with nothing
// captured, registered the same way as walk_step or gravity.
template <u32 Target, u32 Args>
void logged(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, Target, Args);
}
void walk_step(rt::Cpu& c) {
  logged<kWalkStep, 2>(c);
  // A 1 at 0xC0 makes the walking collision stop after this step. With the control word at zero
  // the field keeps what the test planted.
  if (rt::read32(c, kLoseFloor) != 0) rt::write32(c, item_of(c) + 0xC0, 1);
}
void copy_normal(rt::Cpu& c) {
  logged<kNormal, 3>(c);
  for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, rt::read32(c, kNormalSource + k));
  // The record in r4 is the one at item + 0x378, so this is item + 0x4AC, the contact word the
  // tests plant. The bits are added during the call, so a caller that kept the contacts it read
  // earlier would miss the new wall.
  const u32 contacts = c.regs.gpr[4] + 0x134;
  rt::write32(c, contacts, rt::read32(c, contacts) | rt::read32(c, kMoreContacts));
}
// The gravity step may change the horizontal velocity the slow-down reads.
void gravity(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kGravity, 1, true);
  // Zero means "leave the velocity alone", so a case cannot ask for +0.0 here.
  if (const u32 v = rt::read32(c, kVelocityAfterGravity)) rt::write32(c, item_of(c) + 0x40, v);
  // Overwrites both halves of f2, an argument register that a call need not preserve. A caller
  // that expected its value to survive the gravity step would compute with -99.
  c.regs.fpr[2] = {-99.0, -99.0};
}

struct MushroomLockstep : ::testing::Test {
  MushroomLockstep() {
    bench.load(guest_code_item_mushroom());
    bench.register_unit("vantor/it/kinds/itrurovi");
    bench.register_port(kEnterState, logged<kEnterState, 3>, rt::return_kind::none);
    bench.register_port(kSound, logged<kSound, 4>, rt::return_kind::none);
    bench.register_port(kOnFloor, logged<kOnFloor, 1>, rt::return_kind::none);
    bench.register_port(kWalkStep, walk_step, rt::return_kind::none);
    bench.register_port(kLandStep, logged<kLandStep, 2>, rt::return_kind::none);
    bench.register_port(kGravity, gravity, rt::return_kind::none);
    bench.register_port(kNormal, copy_normal, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xCC, kCommonAttrs);
    set(kCommonAttrs + 0x10, 0.125f);
    set(kCommonAttrs + 0x14, 3.0f);
    // Gives 0.375, -3.625 and -7.625, three different values, so swapped or repeated axes show up.
    for (const u32 axis : {0u, 4u, 8u}) set(kNormalSource + axis, 0.375f - f32(axis));
    // Distinct values in registers a function must preserve, 0x1A007 in r26 up to 0x1F007 in r31.
    for (u32 r = 26; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void set(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, bits(v)); }
  void word(u32 addr, u32 v) { rt::write32(bench.cpu(), addr, v); }
  // Every check starts from the same state: a cleared log word, no sticky floating-point flags
  // left by the case before, and a condition register with a known pattern. r3 is the object
  // unless the function takes something else, as the animation look-up takes an index.
  u32 check(u32 fn, const std::string& what, u32 r3 = kGObj) {
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kLog, 0);
    c.regs.fpscr = 0;
    c.regs.cr = 0x97531864;
    return testing::expect_clean_check(bench, checked, what, fn, {r3});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(MushroomLockstep, AnimationWordThroughTheKindTable) {
  rt::Cpu& c = bench.cpu();
  rt::write32(c, 0x804D6D24, kKindTable);
  rt::write32(c, kKindTable + 0x68, kKindData);
  for (u32 i = 0; i < 8; ++i) word(kAttrs + 4 * i, 0x55000000 + i);
  // The word read is at kAttrs + 8 + 4 * index in 32-bit arithmetic. Index 5 reaches the last
  // planted word, 0xFFFFFFFF wraps to kAttrs + 4, 0xFFFFFFFE to kAttrs itself, and 0x40000001
  // lands on the same word as index 1.
  for (const u32 index : {0u, 1u, 5u, 0xFFFFFFFFu, 0xFFFFFFFEu, 0x40000001u})
    EXPECT_EQ(check(kAnimWord, fmt::format("index {:#x}", index), index), rt::read32(c, kAttrs + 8 + 4 * index))
        << index;
}

TEST_F(MushroomLockstep, SpawnedFacesTheCentreAndLandingTakesTheSpeed) {
  struct Case {
    std::string what;
    u32 value;
  };
  std::vector<Case> cases;
  // Kept as raw words so that the sign of zero and the payload of a NaN reach memory unchanged. 1
  // and 0x80000001 are the subnormals nearest to zero on either side.
  for (const u32 v : {0u, 0x80000000u, 1u, 0x80000001u, bits(-3.0f), bits(5.0f), bits(kNaN), 0xFFC00001u})
    cases.push_back({fmt::format("{:#x}", v), v});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this](const Case& k) {
    word(kItem + 0x4C, k.value);
    // A filler that none of the resets writes, so a field the spawn failed to store would still
    // hold it.
    for (const u32 field : {0xD5Cu, 0xDD4u, 0xDD8u, 0xDDCu, 0xDE0u}) word(kItem + field, 0xA5A5A5A5);
    check(kSpawned, "spawned at x " + k.what);
    // Planted only now because the spawn stores zero in this same field.
    word(kItem + 0xDD4, k.value);
    check(kLanded, "landing at speed " + k.what);
  });
}

TEST_F(MushroomLockstep, WalkScalesTheSpeedByFacingAndNormal) {
  struct Case {
    std::string what;
    f32 speed, facing, normal_y;
  };
  std::vector<Case> cases;
  // 1.1 and 0.7071068 have no exact single form, so their products depend on rounding. 1e-40 and
  // 1e-38 are subnormal, and 3e38 is close to the largest single.
  for (const f32 speed : {1.5f, 1.1f, kNaN, 1e-40f, 3e38f})
    for (const f32 facing : {1.0f, -1.0f, kNaN, -0.0f})
      for (const f32 ny : {0.5f, 0.7071068f, kNaN, 1e-38f})
        cases.push_back({fmt::format("speed {} facing {} normal y {}", speed, facing, ny), speed, facing, ny});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this](const Case& k) {
    // Only 1 stops the walk; 2 walks just like 0, so a test for "not zero" would differ from the
    // guest code.
    for (const u32 airborne : {0u, 1u, 2u}) {
      set(kAttrs + 0x00, k.speed);
      set(kItem + 0x2C, k.facing);
      set(kItem + 0xDDC, k.normal_y);
      word(kItem + 0xC0, airborne);
      check(kWalkPhys, fmt::format("{} airborne {}", k.what, airborne));
    }
  });
}

TEST_F(MushroomLockstep, WalkingCollisionKeepsTheNormalAndTurnsAtWalls) {
  struct Case {
    std::string what;
    u32 lose_floor, contacts, more;
    f32 facing, speed;
  };
  // 0x18000 holds the two floor bits and 0xFFF the two groups of walls. The ledge case sets them
  // all, so only the early stop after the step keeps the function from copying a normal and
  // turning.
  const Case cases[] = {
      {"off a ledge", 1, 0x18FFF, 0, 1.0f, 1.5f},
      {"floor only", 0, 0x08000, 0, 1.0f, 1.5f},
      {"the other floor bit", 0, 0x10000, 0, -1.0f, -1.5f},
      {"no floor", 0, 0x0, 0, 1.0f, 1.5f},
      {"a wall of the first group", 0, 0x18001, 0, 1.0f, 1.5f},
      {"a wall of the second group", 0, 0x00800, 0, -1.0f, -1.1f},
      {"a wall the normal's copy adds", 0, 0x08000, 0x20, kNaN, -0.0f},
      {"the bit above the walls", 0, 0x01000, 0, 1.0f, kNaN},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this](const Case& k) {
    word(kLoseFloor, k.lose_floor);
    // The ledge case leaves a 1 here, which would end the next case early.
    word(kItem + 0xC0, 0);
    word(kItem + 0x4AC, k.contacts);
    word(kMoreContacts, k.more);
    set(kItem + 0x2C, k.facing);
    set(kItem + 0xDD4, k.speed);
    set(kItem + 0xDD8, 0.6f);
    set(kItem + 0xDDC, 0.8f);
    // The answer is 0 on every path, the turn and the ledge included.
    EXPECT_EQ(check(kWalkColl, k.what), 0u);
  });
}

TEST_F(MushroomLockstep, FallSlowsTheHorizontalVelocity) {
  struct Case {
    std::string what;
    u32 velocity, slow, after_gravity;
  };
  std::vector<Case> cases;
  // The pairs cover a speed above, equal to and below the slow-down, in both directions, and a
  // slow-down that is negative, zero or NaN.
  for (const u32 v :
       {bits(1.0f), bits(-1.0f), bits(0.25f), bits(-0.25f), bits(0.1f), 0u, 0x80000000u, bits(kNaN), bits(kInf)})
    for (const u32 d : {bits(0.25f), bits(-0.25f), 0u, bits(kNaN), bits(0.3f)})
      cases.push_back({fmt::format("velocity {:#x} slow {:#x}", v, d), v, d, 0});
  // The item holds 1.0 when the function starts and -2.0 once the gravity step returns, so the
  // slow-down must work from -2.0 and give -1.75.
  cases.push_back({"the velocity read after the gravity step", bits(1.0f), bits(0.25f), bits(-2.0f)});
  both_fp_modes::for_cases_in_both_fp_modes(cases, [this](const Case& k) {
    word(kItem + 0x40, k.velocity);
    word(kAttrs + 0x04, k.slow);
    word(kVelocityAfterGravity, k.after_gravity);
    check(kFallPhys, k.what);
  });
}

TEST_F(MushroomLockstep, FallingCollisionCopiesTheNormalOnTheFloor) {
  for (const u32 airborne : {0u, 1u, 2u})
    for (const u32 contacts : {0u, 0x8000u, 0x10000u, 0xFFFu, 0x6000u}) {
      word(kItem + 0xC0, airborne);
      word(kItem + 0x4AC, contacts);
      EXPECT_EQ(check(kFallColl, fmt::format("airborne {} contacts {:#x}", airborne, contacts)), 0u);
    }
}

}  // namespace
}  // namespace item_mushroom_lockstep_test
}  // namespace korv::game::item_mushroom_lockstep_test
