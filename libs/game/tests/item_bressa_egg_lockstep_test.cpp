// The bressa egg in lockstep against guest code written from its steps at
// its guest addresses, in both floating-point modes: the spawn over
// creatures, failed spawns, facings (f1 rounded) and flag bytes; the roll's
// speed over facings and NaNs; the bounce's sign flip; the break; the
// collision steps over contact words; and the hit handler of all five
// addresses over broken, thrown and rolling eggs and the break draw.
#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "item_kind_lockstep_stand_ins.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_bressa_egg();

namespace korv::game::item_bressa_egg_lockstep_test {
namespace item_bressa_egg_lockstep_test {
namespace {

namespace lk = item_kind_lockstep;
using both_fp_modes::for_cases_in_both_fp_modes;

constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kParams = 0x80A21000;
constexpr u32 kCreature = 0x80A25000, kPos = 0x80A26000;

// Answer slots.
constexpr u32 kCreateSlot = 1, kTouchSlot = 2, kDrawSlot = 3;

constexpr u32 kSpawn = 0x802EFA44, kRoll = 0x802EFB0C, kColl0 = 0x802EFB80, kColl3 = 0x802EFC7C, kBounce = 0x802EFCC0,
              kBreak = 0x802EFD84, kShieldBounced = 0x802F01F8;
constexpr u32 kHits[] = {0x802EFE28, 0x802EFF1C, 0x802F0010, 0x802F0104, 0x802F022C};

constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();

struct EggLockstep : ::testing::Test {
  EggLockstep() {
    bench.load(guest_code_item_bressa_egg());
    bench.register_unit("vantor/it/kinds/itbressaegg");
    namespace rk = rt::return_kind;
    bench.register_port(0x80268E5C, lk::stand_in<0x80268E5C, 3>, rk::none);
    // Answers from kCreateSlot, so a test makes the creation fail by setting that slot to 0.
    bench.register_port(0x8027B5B0, lk::stand_in<0x8027B5B0, 5, kCreateSlot, 1>, rk::r3);
    bench.register_port(0x800436D8, lk::stand_in<0x800436D8, 2>, rk::none);
    // This port and the next read the same slot, so one set_answer decides the contact word
    // whichever of the two is called.
    bench.register_port(0x8026DAA8, lk::stand_in<0x8026DAA8, 1, kTouchSlot>, rk::r3);
    bench.register_port(0x8026DA08, lk::stand_in<0x8026DA08, 1, kTouchSlot>, rk::r3);
    bench.register_port(0x80380580, lk::stand_in<0x80380580, 1, kDrawSlot>, rk::r3);
    bench.register_port(0x8005FDDC, lk::stand_in<0x8005FDDC, 3>, rk::r3);
    bench.register_port(0x8026AE84, lk::stand_in<0x8026AE84, 4>, rk::none);
    bench.register_port(0x8026F3D4, lk::stand_in<0x8026F3D4, 4>, rk::none);
    bench.register_port(0x80273078, lk::stand_in<0x80273078, 1>, rk::none);
    bench.register_port(0x80279BBC, lk::stand_in<0x80279BBC, 1>, rk::none);
    bench.register_port(0x802756E0, lk::stand_in<0x802756E0, 1>, rk::none);
    bench.register_port(0x8026B390, lk::stand_in<0x8026B390, 1>, rk::none);
    bench.register_port(0x8026BB44, lk::stand_in<0x8026BB44, 1>, rk::none);
    bench.register_port(0x80272C08, lk::stand_in<0x80272C08, 1>, rk::none);
    bench.register_port(0x802756D0, lk::stand_in<0x802756D0, 1>, rk::none);
    bench.register_port(0x8026B3A8, lk::stand_in<0x8026B3A8, 1>, rk::none);
    bench.register_port(0x8026BD24, lk::stand_in<0x8026BD24, 1>, rk::none);
    bench.register_port(0x8027518C, lk::stand_in<0x8027518C, 1>, rk::none);
    rt::Cpu& c = bench.cpu();
    put(kSda2Base + 0x700, 0.0f);
    put(kSda2Base + 0x704, -1.0f);
    rt::write32(c, kGObj + 0x2C, kItem);
    // Item and object point at each other, and the parameters are reached from the item in two
    // loads: +0xC4 gives the kind data, whose +4 gives kParams.
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kParams);
    put(kParams + 4, 1.7f);
    put(kParams + 8, 6.3f);
    // The top bit is set in both words, so a read of only the low half or byte gives a different
    // value.
    rt::write32(c, kParams + 12, 0x8000002A);
    rt::write32(c, kParams + 16, 0x80000005);
    // The PowerPC calling convention has r14 to r31 kept by the callee. Each gets its own value
    // (r14 holds 0xE007), so a register left changed or swapped with another can be told apart.
    for (u32 r = 14; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
    c.regs.fpr[31] = {123.0, -456.0};
  }
  // Stores the bit pattern, so NaNs and subnormals reach guest memory without any arithmetic on
  // them.
  void put(u32 addr, f32 v) { rt::write32(bench.cpu(), addr, std::bit_cast<u32>(v)); }
  void set(u32 offset, u32 v) { rt::write32(bench.cpu(), kItem + offset, v); }
  void set_f(u32 offset, f32 v) { put(kItem + offset, v); }
  // Returns what expect_clean_check gives back, for tests that also expect a fixed result. By
  // default the object is followed by a junk second argument.
  u32 check(const std::string& what, u32 fn, std::initializer_list<u32> args = {kGObj, lk::kJunk}) {
    lk::clear_log(bench.cpu());
    return testing::expect_clean_check(bench, checked, what, fn, args);
  }
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
};

struct Named {
  std::string what;
};

TEST_F(EggLockstep, SpawnOverCreaturesFacingsAndFlags) {
  struct Case : Named {
    u32 creature, made;
    f64 facing;
    u8 flags;
  };
  std::vector<Case> cases;
  // The doubles -1.0000000001 and -0.9999999999 both round to the single -1.0, whose neighbours
  // lie about 1e-7 away, so code that uses f1 before rounding it parts from code that rounds
  // first.
  for (const f64 facing : {-1.0, 1.0, 0.0, -1.0000000001, -0.9999999999, f64(kNaN)})
    for (const u8 flags : {u8(0x00), u8(0x03), u8(0xFE), u8(0xFF)})
      cases.push_back({{fmt::format("facing {} flags {:#x}", facing, flags)}, kCreature, kGObj, facing, flags});
  // The two failures are kept apart: here creation would succeed but there is no creature, while
  // the next case has a creature and a creation that answers 0.
  cases.push_back({{"no creature"}, 0, kGObj, 1.0, 0});
  cases.push_back({{"nothing made"}, kCreature, 0, 1.0, 0});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    lk::set_answer(bench.cpu(), kCreateSlot, k.made);
    // The flag byte and the three words below get known contents before each spawn, so a store
    // that is left out, or made on a failed spawn, leaves a visible difference.
    rt::write8(bench.cpu(), kItem + 0xDD0, k.flags);
    set(0xD40, 0x11111111);
    set(0xDF4, 0x22222222);
    set(0x2C, 0x33333333);
    // The two halves of f1 differ in sign, so taking the facing from the wrong half shows.
    bench.cpu().regs.fpr[1] = {k.facing, -k.facing};
    check("spawn", kSpawn, {k.creature, kPos});
  });
}

TEST_F(EggLockstep, RollBounceAndBreak) {
  struct Case : Named {
    f32 facing, speed, vx;
  };
  std::vector<Case> cases;
  for (const f32 facing : {1.0f, -1.0f, 0.5f, kNaN})
    for (const f32 speed : {1.7f, kNaN, 3e38f, -1e-40f})
      cases.push_back({{fmt::format("facing {} speed {}", facing, speed)}, facing, speed, speed});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    set_f(0x2C, k.facing);
    put(kParams + 4, k.speed);
    check("roll", kRoll);
    // Stored after the roll, so that the bounce starts from the case's own value whatever the roll
    // left at +0x40.
    set_f(0x40, k.vx);
    check("bounce", kBounce);
    set(0xDF4, 0);
    check("break", kBreak);
  });
}

TEST_F(EggLockstep, CollisionStepsOverContacts) {
  for (const u32 touch : {0u, 1u, 8u, 0x10u, 0xFFFFFFF0u, 0x80000004u}) {
    lk::set_answer(bench.cpu(), kTouchSlot, touch);
    set_f(0x40, 2.5f);
    // The rolling step must answer 0 for every contact word, including those with bits set.
    EXPECT_EQ(check(fmt::format("rolling contact {:#x}", touch), kColl0), 0u);
    for (const u32 state : {3u, 0u}) {
      set(0x24, state);
      set(0xDF4, 0);
      // A nonzero draw, set again for each state together with the words above, so that the first
      // state's run cannot influence the second.
      lk::set_answer(bench.cpu(), kDrawSlot, 2);
      check(fmt::format("flying contact {:#x} state {}", touch, state), kColl3);
    }
  }
}

TEST_F(EggLockstep, HitHandlerOfEveryAddress) {
  struct Case : Named {
    u32 broken, state, draw;
  };
  std::vector<Case> cases;
  for (const u32 broken : {0u, 1u, 0x80000000u})
    for (const u32 state : {3u, 0u, 4u, 0x103u})
      for (const u32 draw : {0u, 1u, 0x80000000u})
        cases.push_back(
            {{fmt::format("broken {:#x} state {:#x} draw {:#x}", broken, state, draw)}, broken, state, draw});
  for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    // Each of the 36 cases runs at all five addresses, with the item words and the draw restored
    // every time because a previous handler may have changed them.
    for (const u32 fn : kHits) {
      set(0xDF4, k.broken);
      set(0x24, k.state);
      set_f(0x40, -3.25f);
      set_f(0x44, 1.0f);
      lk::set_answer(bench.cpu(), kDrawSlot, k.draw);
      check(fmt::format("{:#x}", fn), fn);
    }
  });
}

TEST_F(EggLockstep, ShieldBounceOnlyWhenThrown) {
  // 0x80000003 differs from 3 only in the top bit, so the whole word has to be compared. The
  // result is 0 for every state, so any difference between states has to come from the lockstep
  // comparison.
  for (const u32 state : {3u, 0u, 2u, 0x80000003u}) {
    set(0x24, state);
    EXPECT_EQ(check(fmt::format("state {:#x}", state), kShieldBounced), 0u);
  }
}

}  // namespace
}  // namespace item_bressa_egg_lockstep_test
}  // namespace korv::game::item_bressa_egg_lockstep_test
