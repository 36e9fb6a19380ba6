// One step of an item hitbox's state and positions in lockstep against
// guest code written from its steps in the guest's compare order: states 1,
// 2 and 3 with their position copies and the first-position flag, every
// other state (0, 4, 5, 7, -1 and a large one) left alone, and only the
// hitbox asked for touched. The position refresh is a stand-in that logs
// its arguments and LR and writes a position made from its joint and a
// call count.
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_hitbox_step();

namespace korv::game::item_hitbox_step_lockstep_test {
namespace {

constexpr u32 kStep = 0x8027129C, kPlace = 0x8000B1CC;
constexpr u32 kLog = 0x80900000;
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJoint = 0x80A20000;
constexpr u32 kHitboxes = 0x5D4, kHitboxSize = 0x13C;

void place(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kPlace, 3);
  const u32 n = rt::read32(c, kLog);
  for (u32 o = 0; o < 12; o += 4) rt::write32(c, c.regs.gpr[5] + o, c.regs.gpr[3] + 0x100 * n + o);
}

TEST(ItemHitboxStepLockstep, StatesOverTheCompareChain) {
  struct Case {
    u32 state, after;
    bool placed, kept;  // a new position; the old one kept as previous
  };
  for (const Case k : {Case{1, 2, true, false}, Case{2, 3, true, true}, Case{3, 3, true, true},
                       Case{0, 0, false, false}, Case{4, 4, false, false}, Case{5, 5, false, false},
                       Case{7, 7, false, false}, Case{0xFFFFFFFF, 0xFFFFFFFF, false, false},
                       Case{0x80000000, 0x80000000, false, false}}) {
    for (u32 index = 0; index < 4; ++index) {
      SCOPED_TRACE(fmt::format("state {:#x} hitbox {}", k.state, index));
      testing::LockstepBench bench;
      std::map<u32, u64> checked;
      bench.load(guest_code_item_hitbox_step());
      bench.register_unit("vantor/it/itcoll");
      bench.register_port(kPlace, place, rt::return_kind::none);
      rt::Cpu& c = bench.cpu();
      rt::write32(c, kLog, 0);
      rt::write32(c, kGObj + 0x2C, kItem);
      rt::write8(c, kItem + 0xDAA, 0x5B);  // every other bit set, bit 0x20 clear
      for (u32 i = 0; i < 4; ++i) {
        const u32 h = kItem + kHitboxes + kHitboxSize * i;
        rt::write32(c, h, i == index ? k.state : 3);
        rt::write32(c, h + 0x48, kJoint + 0x10 * i);
        for (u32 o = 0; o < 12; o += 4) {
          rt::write32(c, h + 0x10 + o, 0x1000 + o);
          rt::write32(c, h + 0x4C + o, 0x4C00 + o + i);
          rt::write32(c, h + 0x58 + o, 0x5800 + o + i);
        }
      }
      for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
      testing::expect_clean_check(bench, checked, "", kStep, {kGObj, index});
      const u32 h = kItem + kHitboxes + kHitboxSize * index;
      EXPECT_EQ(rt::read32(c, h), k.after);
      EXPECT_EQ(rt::read32(c, kLog), k.placed ? 1u : 0u);
      const u32 placed = kJoint + 0x10 * index + 0x100;
      EXPECT_EQ(rt::read32(c, h + 0x4C), k.placed ? placed : 0x4C00 + index);
      EXPECT_EQ(rt::read32(c, h + 0x58), k.kept ? 0x4C00 + index : k.placed ? placed : 0x5800 + index);
      EXPECT_EQ(rt::read8(c, kItem + 0xDAA), k.state == 1 ? 0x7Bu : 0x5Bu);
      if (k.placed) {
        EXPECT_EQ(testing::logged_word(c, kLog, 0, 8), h + 0x10);
        EXPECT_EQ(testing::logged_word(c, kLog, 0, 12), h + 0x4C);
      }
      for (u32 i = 0; i < 4; ++i) {
        if (i == index) continue;
        EXPECT_EQ(rt::read32(c, kItem + kHitboxes + kHitboxSize * i + 0x58), 0x5800 + i);
      }
    }
  }
}

}  // namespace
}  // namespace korv::game::item_hitbox_step_lockstep_test
