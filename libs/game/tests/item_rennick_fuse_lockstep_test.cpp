// The exploding creature's hooks in lockstep against guest code written from
// their steps: the spark countdown of both spark hooks (a spark only when it
// reaches exactly zero, then the interval again; the effect call variadic
// with condition bit 6 cleared), and the fuse hook's countdown, after which
// every frame sparks, sets the pick-up flag and plays the fuse sound while
// its word is set.
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "both_fp_modes.h"
#include "game/guest_data.h"
#include "game/testing/lockstep_bench.h"
#include "lockstep_expect.h"
#include "lockstep_logged_stand_in.h"
#include "rt/access.h"
#include "rt/fn_table.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_rennick_fuse();

namespace korv::game::item_rennick_fuse_lockstep_test {
namespace item_rennick_fuse_lockstep_test {
namespace {

constexpr u32 kSparkHook = 0x802D0DBC, kSecondSparkHook = 0x802D0F98, kFuseHook = 0x802D1140;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kKindData = 0x80A20000, kAttrs = 0x80A21000;
constexpr u32 kJointTable = 0x80A22000, kSparkJoint = 0x80A23000;

// The effect: its integer arguments, the scale it is handed and condition
// bit 6 as the call left it.
void spawn_effect(rt::Cpu& c) {
  testing::logged_stand_in<1, 4, false>(c);
  const u32 at = testing::last_logged_entry(c);
  rt::write32(c, at + 20, rt::read32(c, c.regs.gpr[6]));
  rt::write32(c, at + 24, c.regs.cr >> 25 & 1);
  c.regs.gpr[3] = 0x80B00000;
}

struct Bench {
  Bench() {
    bench.load(guest_code_item_rennick_fuse());
    bench.register_unit("vantor/it/kinds/itrennick");
    using rt::return_kind::none;
    using rt::return_kind::r3;
    bench.register_port(0x8005FDDC, spawn_effect, r3);
    bench.register_port(0x8026B390, testing::logged_stand_in<2, 1, false>, none);
    bench.register_port(0x8026AE84, testing::logged_stand_in<3, 4, false>, none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kSda2Base + 0x704, std::bit_cast<u32>(1.0f));
    rt::write32(c, kGObj + 0x2C, kItem);
    rt::write32(c, kItem + 0x04, kGObj);
    rt::write32(c, kItem + 0xC4, kKindData);
    rt::write32(c, kKindData + 4, kAttrs);
    rt::write32(c, kItem + 0xBBC, kJointTable);
    rt::write32(c, kJointTable + 0x8, 0x80A29000);  // neighbours that must not be taken
    rt::write32(c, kJointTable + 0xC, kSparkJoint);
    rt::write32(c, kJointTable + 0x10, 0x80A2A000);
  }
  rt::Cpu& cpu() { return bench.cpu(); }
  testing::LockstepBench bench;
  std::map<u32, u64> counts;
};

struct Spark {
  u32 countdown, interval;
};
constexpr Spark kSparks[] = {
    {1, 45}, {2, 45}, {0, 45}, {0x80000000, 45}, {0xFFFFFFFF, 7}, {1, 0}, {1, 0xFFFFFFFD}, {0x7FFFFFFF, 1},
};

TEST(RennickFuseLockstep, SparkHooks) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 hook;
  };
  const Case cases[] = {{"the spark hook", kSparkHook}, {"the second spark hook", kSecondSparkHook}};
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const Spark s : kSparks) {
      SCOPED_TRACE(s.countdown);
      rt::write32(c, kItem + 0xE38, s.countdown);
      rt::write32(c, kAttrs + 0xC, s.interval);
      rt::write32(c, testing::kStandInLog, 0);
      c.regs.cr = 0x2468ACE1;
      testing::expect_clean_check(b.bench, b.counts, k.what, k.hook, {kGObj});
    }
  });
}

TEST(RennickFuseLockstep, FuseHook) {
  Bench b;
  rt::Cpu& c = b.cpu();
  struct Case {
    const char* what;
    u32 fuse, sound;
  };
  const Case cases[] = {
      {"fuse still burning", 2, 1},
      {"fuse reaching zero", 1, 1},
      {"fuse run out, sound pending", 0, 1},
      {"fuse run out, sound played", 0xFFFFFFF0, 0},
      {"fuse run out, the sound word's top bit", 0xFFFFFFF0, 0x80000000},
      {"fuse at the lowest count wraps to the highest", 0x80000000, 1},
      {"fuse at the highest count", 0x7FFFFFFF, 1},
  };
  both_fp_modes::for_cases_in_both_fp_modes(cases, [&](const Case& k) {
    for (const Spark s : kSparks) {
      SCOPED_TRACE(s.countdown);
      rt::write32(c, kItem + 0xE34, k.fuse);
      rt::write32(c, kItem + 0xDAC, k.sound);
      rt::write32(c, kItem + 0xE38, s.countdown);
      rt::write32(c, kAttrs + 0xC, s.interval);
      rt::write32(c, testing::kStandInLog, 0);
      c.regs.cr = 0x2468ACE1;
      testing::expect_clean_check(b.bench, b.counts, k.what, kFuseHook, {kGObj});
    }
  });
}

}  // namespace
}  // namespace item_rennick_fuse_lockstep_test
}  // namespace korv::game::item_rennick_fuse_lockstep_test
