// The fire-shooting item in lockstep against guest code written from its
// steps at its guest addresses: the spawn's descriptor, the shot over counts,
// effect flags and facings (f1 rounded, both halves, in both floating-point
// modes), the fire check over states and counts, the animation callbacks'
// state changes and the hooks' bit read before the calls that may change
// it, and every callback of one call with its frame and return address.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <map>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "rt/stand_ins.h"
#include "testing/guest_code.h"

// Declared at global scope, before any namespace opens. Moved inside one, the same line would name
// a different function, and the fixture's load call would no longer refer to this one.
const korv::testing::GuestCode& guest_code_item_blazebud();

namespace korv::game::item_blazebud_lockstep_test {
namespace item_blazebud_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kJointTable = 0x80A22000, kFireJoint = 0x80A23000, kOwner = 0x80A24000, kPoint = 0x80A25000;
constexpr u32 kDeparting = 0x80A26000, kNewGObj = 0x80A27000;
constexpr u32 kDescLog = 0x80B50000, kAttackCounter = 0x80B51000;

// Answer slots.
constexpr u32 kStateSlot = 1, kCreateSlot = 2, kDestroySlot = 3, kAnimSlot = 4, kPlainAirSlot = 5, kReflectSlot = 6,
              kShieldSlot = 7;

constexpr u32 kSpawn = 0x80292D48, kSpawned = 0x80292E04, kStart = 0x80292E64, kStop = 0x80292EAC, kMuzzle = 0x80292EF8,
              kShoot = 0x80292F14, kAnim0 = 0x80293040, kAnim6 = 0x80293164, kAnim5 = 0x802932AC, kAnim7 = 0x8029355C;

void create(rt::Cpu& c) {
  for (u32 i = 0; i < 0x48; i += 4) rt::write32(c, kDescLog + i, rt::read32(c, c.regs.gpr[3] + i));
  lk::stand_in<0x80268B18, 1, kCreateSlot>(c);
}
void new_attack(rt::Cpu& c) {
  lk::stand_in<0x8026AE60, 0>(c);
  const u32 n = rt::read32(c, kAttackCounter);
  rt::write32(c, kAttackCounter, n + 1);
  c.regs.gpr[3] = n;
}

// Loads the guest code, registers the ports and their callees, and builds the records the item
// reaches by pointer. GoogleTest makes a new fixture for each test, but within one test the item
// fields, the answers and the attack counter carry over from one loop pass to the next, so loops
// must set again what a check may change.
struct BlazebudLockstep : ::testing::Test {
  BlazebudLockstep() {
    bench.load(guest_code_item_blazebud());
    bench.register_unit("vantor/it/kinds/itblazebud");
    namespace rk = rt::return_kind;
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3, kStateSlot>, rk::none);
    bench.register_port(0x80268B18, create, rk::r3);
    bench.register_port(0x8026AE60, new_attack, rk::r3);
    bench.register_port(0x8005B880, lk::stand_in<0x8005B880, 1, kDestroySlot>, rk::none);
    bench.register_port(0x8005FDDC, lk::stand_in<0x8005FDDC, 3>, rk::r3);
    bench.register_port(0x802996D0, lk::stand_in<0x802996D0, 3, 0, 1, true>, rk::r3);
    bench.register_port(0x80272C6C, lk::stand_in<0x80272C6C, 1, kAnimSlot>, rk::r3);
    bench.register_port(0x8026D62C, lk::stand_in<0x8026D62C, 2>, rk::none);
    bench.register_port(0x8026E15C, lk::stand_in<0x8026E15C, 2>, rk::none);
    bench.register_port(0x8026DF34, lk::stand_in<0x8026DF34, 1, kPlainAirSlot>, rk::r3);
    bench.register_port(0x8026E8C4, lk::stand_in<0x8026E8C4, 3>, rk::none);
    bench.register_port(0x80274F10, lk::stand_in<0x80274F10, 1>, rk::none);
    bench.register_port(0x8026BE28, lk::stand_in<0x8026BE28, 1>, rk::none);
    bench.register_port(0x80272DB0, lk::stand_in<0x80272DB0, 1>, rk::none);
    bench.register_port(0x80273030, lk::stand_in<0x80273030, 1, kReflectSlot>, rk::r3);
    bench.register_port(0x80273078, lk::stand_in<0x80273078, 1, kShieldSlot>, rk::r3);
    bench.register_port(0x8026B894, lk::stand_in<0x8026B894, 2>, rk::none);
    bench.register_port(0x80292FF0, lk::stand_in<0x80292FF0, 1>, rk::none);
    rt::Cpu& c = bench.cpu();
    // Float constants of the unit are addressed relative to kSda2Base, so they must be in memory
    // before any check runs. The last two are the muzzle's second and third values.
    put(kSda2Base + 0x700, 0.0f);
    put(kSda2Base + 0x704, -1.0f);
    put(kSda2Base + 0x708, 5.5f);
    put(kSda2Base + 0x70C, 2.5f);
    // The links run both ways between the object and its item, then from the item through the kind
    // data to the attributes. The fire joint is at 0x10 in a table of words, which makes it entry
    // 4.
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0x518, kOwner);
    rt::write32(c, kItem + 0xBBC, kJointTable);
    rt::write32(c, kJointTable + 0x10, kFireJoint);
    rt::write32(c, kItem + 0xAC4, 0x8ACE0042);
    rt::write32(c, kAttackCounter, 0x700);
    // r28 to r31 and f31 belong to the caller under the PowerPC calling convention. Each gets its
    // own value, such as 0x1C007 in r28, so that a register saved but restored wrongly shows up.
    // The two halves of f31 differ for the same reason.
    for (u32 r = 28; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31] = {123.0, -456.0};
  }
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, std::bit_cast<u32>(v)); }
  void set(u32 offset, u32 v) { rt::write32(bench.cpu(), kItem + offset, v); }
  u32 get(u32 offset) { return rt::read32(bench.cpu(), kItem + offset); }
  // Runs one function with the object in r3. The log is cleared first so that it holds only this
  // check's calls, and r4 is junk unless the caller gives a value that the function is meant to
  // use.
  u32 check(const std::string& what, u32 fn, u32 r4 = lk::kJunk) {
    lk::clear_log(bench.cpu());
    return testing::expect_clean_check(bench, checked, what, fn, {kGObj, r4});
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

TEST_F(BlazebudLockstep, SpawnFillsTheDescriptorAndLandsWhatItMade) {
  for (const u32 made : {kNewGObj, 0u}) {
    put(kPoint, -12.75f);
    // Too small for a normal single, whose smallest value is about 1.18e-38, so a copy that
    // flushed such values to zero would differ.
    put(kPoint + 4, 3.0e-39f);
    put(kPoint + 8, -0.0f);
    lk::set_answer(bench.cpu(), kCreateSlot, made);
    lk::clear_log(bench.cpu());
    // The spawn takes a point in r3 rather than the object, so the check is made directly here
    // instead of through the fixture's helper.
    bench.cpu().regs.gpr[3] = kPoint;
    const testing::CheckResult r = bench.check(kSpawn);
    EXPECT_TRUE(r.mismatches.empty()) << fmt::format("{}", fmt::join(r.mismatches, "\n"));
    EXPECT_EQ(bench.cpu().regs.gpr[3], made);
    EXPECT_EQ(rt::read32(bench.cpu(), kDescLog + 0x08), 25u);
    // The depth is compared as a raw word. The point's own depth is -0.0, or 0x80000000, so a
    // depth merely copied from the caller would fail here although it equals zero as a float.
    EXPECT_EQ(rt::read32(bench.cpu(), kDescLog + 0x28), 0u);
    EXPECT_EQ(rt::read32(bench.cpu(), kDescLog + 0x1C), 0u);
  }
}

TEST_F(BlazebudLockstep, StartAndStopOverStates) {
  // The large values catch a narrowed compare: 0x102 ends in the byte 2 and 0x80000005 ends in 5,
  // both states that start reacts to when they stand alone.
  for (const u32 state : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 0x102u, 0x80000005u, 0xFFFFFFFFu}) {
    set(0x24, state);
    check(fmt::format("start in {:#x}", state), kStart);
    check(fmt::format("stop in {:#x}", state), kStop);
  }
}

TEST_F(BlazebudLockstep, MuzzleOffset) {
  rt::write32(bench.cpu(), kPoint + 8, 0xFFFFFFFF);
  check("muzzle", kMuzzle, kPoint);
}

TEST_F(BlazebudLockstep, ShotOverCountsFlagsAndFacings) {
  struct Case {
    const char* what;
    i32 shots, fired, effect;
    f64 ps0, ps1;
  };
  const f64 between = 1.0 + 0.75 * std::ldexp(1.0, -23);  // rounds up, truncates down
  // The inputs reach the edges of the rounding and the counters. Twice 3.4e38 is beyond the
  // largest single, 1e-40 is below the smallest normal one, and a fired count of INT_MAX wraps
  // when one is added. The flag 0x100 is nonzero only above its low byte, so a byte test would
  // take it for unlit.
  const Case cases[] = {
      {"first shot", 8, 0, 0, between, 7.0},
      {"effect on", 8, 2, 1, -between, between},
      {"sixth shot", 3, 5, 1, -1.0, 1.0},
      {"last shot", 1, 5, 0, 1.0, -1.0},
      {"no shots", 0, 5, 0, 1.0, 1.0},
      {"shots below zero", INT_MIN, 0, 0, 1.0, 1.0},
      {"most shots", INT_MAX, 0, 1, 1e-40, 0.0},
      {"fired below zero", 4, -7, 1, 3.4e38 * 2, 0.0},
      {"fired at the top", 4, INT_MAX, 1, std::numeric_limits<f64>::quiet_NaN(), 0.0},
      {"effect flag odd", 4, 1, 0x100, -0.0, 0.0},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& c) {
    set(0xD4C, u32(c.shots));
    set(0xDD4, u32(c.fired));
    set(0xDD8, u32(c.effect));
    // The halves differ in most cases, so a result that kept the incoming second half can be told
    // from one that fills both halves from the first.
    bench.cpu().regs.fpr[1] = {c.ps0, c.ps1};
    check(c.what, kShoot, kPoint);
  });
}

TEST_F(BlazebudLockstep, FireCheckOverStatesAndCounts) {
  for (const u32 fn : {kAnim0, kAnim5, kAnim6, kAnim7})
    for (const u32 state : {0u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 0x80000004u, 0xFFFFFFFFu})
      for (const i32 shots : {1, 0, -1, INT_MIN}) {
        set(0x24, state);
        set(0xD4C, u32(shots));
        set(0xDD8, 1);
        // A nonzero answer means the animation is still running, so no state change follows and
        // the check is left with the fire alone.
        lk::set_answer(bench.cpu(), kAnimSlot, 1);
        check(fmt::format("{:#x} state {:#x} shots {}", fn, state, shots), fn);
      }
}

TEST_F(BlazebudLockstep, AnimationEndsChangeStateAndTheRestingHooksReadTheirBitFirst) {
  struct Flip {
    u32 slot;
    bool on;
  };
  // The loops multiply to 4 * 7 * 3 * 4 * 4 = 1344 checks. The runs value 0x100 has a zero low
  // byte, and the flags 0xDF have every bit except 0x20, the one the hooks depend on.
  for (const u32 fn : {kAnim0, kAnim5, kAnim6, kAnim7})
    for (const u32 state : {0u, 2u, 3u, 4u, 5u, 6u, 7u})
      for (const u32 runs : {0u, 1u, 0x100u})
        for (const u8 flags : {u8(0x00), u8(0x20), u8(0xDF), u8(0xFF)})
          // Each callee that may run before the hooks flips the bit in turn.
          for (const u32 flipper : {0u, kDestroySlot, kAnimSlot, kStateSlot}) {
            // All three slots are set on each pass: the one chosen gets the address of the flag
            // byte, and the others get 0, which disarms the flip left from the pass before.
            lk::set_flip(bench.cpu(), kDestroySlot, flipper == kDestroySlot ? kItem + 0xDC8 : 0, 0x20);
            lk::set_flip(bench.cpu(), kAnimSlot, flipper == kAnimSlot ? kItem + 0xDC8 : 0, 0x20);
            lk::set_flip(bench.cpu(), kStateSlot, flipper == kStateSlot ? kItem + 0xDC8 : 0, 0x20);
            set(0x24, state);
            set(0xD4C, 0);
            // Written anew each time, since a flipper in the previous check may have changed the
            // byte.
            rt::write8(bench.cpu(), kItem + 0xDC8, flags);
            lk::set_answer(bench.cpu(), kAnimSlot, runs);
            check(fmt::format("{:#x} state {} runs {} flags {:#x} flipper {}", fn, state, runs, flags, flipper), fn);
          }
}

TEST_F(BlazebudLockstep, SpawnedTakesTheShotsAndANumber) {
  for (const u32 shots : {0u, 12u, 0x80000000u}) {
    // The shot count is the first word of the attributes. The fired count and the effect flag then
    // start nonzero, so that clearing them is a visible change.
    rt::write32(bench.cpu(), kAttrs, shots);
    set(0xDD4, 9);
    set(0xDD8, 1);
    check(fmt::format("shots {:#x}", shots), kSpawned);
  }
}

TEST_F(BlazebudLockstep, AirborneCollisionsOverCounts) {
  for (const u32 fn : {0x80293240u, 0x80293444u})
    for (const i32 shots : {0, 1, -1, INT_MIN}) {
      set(0xD4C, u32(shots));
      // An arbitrary full word, so that with no shots left the plain step's result can be seen to
      // come back whole.
      lk::set_answer(bench.cpu(), kPlainAirSlot, 0x13579BDF);
      check(fmt::format("{:#x} shots {}", fn, shots), fn);
    }
}

TEST_F(BlazebudLockstep, OneCallCallbacks) {
  // Both answers use high bits as well as low ones, so a result cut to a byte or reduced to 0 or 1
  // would differ.
  lk::set_answer(bench.cpu(), kReflectSlot, 0x2468ACE0);
  lk::set_answer(bench.cpu(), kShieldSlot, 0x80000001);
  for (const u32 fn :
       {0x8029310Cu, 0x80293110u, 0x8029313Cu, 0x80293284u, 0x802933C0u, 0x802933C4u, 0x802933ECu, 0x80293488u,
        0x802934ACu, 0x802934D0u, 0x802934F4u, 0x80293514u, 0x80293534u, 0x80293608u, 0x8029360Cu, 0x80293640u})
    check(fmt::format("{:#x}", fn), fn, kDeparting);
}

}  // namespace
}  // namespace item_blazebud_lockstep_test
}  // namespace korv::game::item_blazebud_lockstep_test
