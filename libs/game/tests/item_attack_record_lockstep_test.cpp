// The item's attack record taken from a GObj pair in lockstep against guest
// code laid out from its blocks: from a fighter, from an item (its record
// copied even when it is the reset one), and the reset when the first GObj
// is no fighter or none.
#include <gtest/gtest.h>

#include <map>

#include <fmt/format.h>

#include "game/testing/lockstep_bench.h"
#include "guest_call_log.h"
#include "lockstep_expect.h"
#include "rt/access.h"
#include "testing/guest_code.h"

const korv::testing::GuestCode& guest_code_item_attack_record();

namespace korv::game::item_attack_record_lockstep_test {
namespace {

constexpr u32 kTakeRecord = 0x8027B0C4;
constexpr u32 kIsFighter = 0x80086960;
constexpr u32 kResetSource = 0x80089768;
constexpr u32 kLog = 0x80900000;
constexpr u32 kPair = 0x80910000;
constexpr u32 kItemGObj = 0x80920000, kItem = 0x80930000;
constexpr u32 kFighterGObj = 0x80940000, kFighter = 0x80950000;
constexpr u32 kOtherGObj = 0x80960000, kOther = 0x80970000;
constexpr u32 kStranger = 0x80980000;  // a GObj of neither kind

void is_fighter(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kIsFighter, 1);
  c.regs.gpr[3] = c.regs.gpr[3] == kFighterGObj ? 1 : 0;
}
// The source block reset to the values its owner gives it.
void reset_source(rt::Cpu& c) {
  testing::log_guest_call(c, kLog, kResetSource, 1);
  const u32 block = c.regs.gpr[3];
  for (const u32 o : {0u, 4u, 8u}) rt::write32(c, block + o, 0);
  rt::write32(c, block + 0x0C, 6);
  rt::write16(c, block + 0x10, rt::read16(c, block + 0x10) & 7);
  c.regs.gpr[0] = 0x5A5A;  // a callee's scratch register
}

struct AttackRecordBench {
  testing::LockstepBench bench;
  std::map<u32, u64> checked;
  AttackRecordBench() {
    bench.load(guest_code_item_attack_record());
    bench.register_unit("vantor/it/it_279C");
    bench.register_port(kIsFighter, is_fighter, rt::return_kind::r3);
    bench.register_port(kResetSource, reset_source, rt::return_kind::none);
    rt::Cpu& c = bench.cpu();
    rt::write32(c, kLog, 0);
    for (const auto& [g, p] : {std::pair{kItemGObj, kItem}, {kFighterGObj, kFighter}, {kOtherGObj, kOther}})
      rt::write32(c, g + 0x2C, p);
    // Every byte of the three records told apart, the target's included.
    for (u32 o = 0; o < 0x24; o += 4) {
      rt::write32(c, kFighter + 0x2068 + o, 0xF1000000 + o);
      rt::write32(c, kOther + 0xD88 + o, 0x17000000 + o);
      rt::write32(c, kItem + 0xD88 + o, 0xEEEEEEEE);
    }
    for (u32 r = 29; r < 32; ++r) c.regs.gpr[r] = 0x1000 * r + 7;
  }
  void take(u32 a, u32 b) {
    rt::write32(bench.cpu(), kPair, a);
    rt::write32(bench.cpu(), kPair + 4, b);
    testing::expect_clean_check(bench, checked, fmt::format("{:#x}, {:#x}", a, b), kTakeRecord, {kItemGObj, kPair});
  }
};

TEST(AttackRecordLockstep, TakesTheRecordOfAFighterOrAnItemBehindAFighter) {
  struct Case {
    u32 a, b;
    u32 first_word;  // of the item's record afterwards
    u32 calls;
  };
  for (const Case c : {Case{kFighterGObj, kFighterGObj, 0xF1000000, 2}, Case{kFighterGObj, kOtherGObj, 0x17000000, 2},
                       Case{kStranger, kFighterGObj, 1, 2}, Case{0, kOtherGObj, 1, 2}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", c.a, c.b));
    AttackRecordBench t;
    t.take(c.a, c.b);
    rt::Cpu& cpu = t.bench.cpu();
    EXPECT_EQ(rt::read32(cpu, kItem + 0xD88), c.first_word);
    EXPECT_EQ(rt::read32(cpu, kLog), c.calls);
  }
}

TEST(AttackRecordLockstep, TheResetLeavesZeroInstancesAndKindWord) {
  AttackRecordBench t;
  t.take(kStranger, kOtherGObj);
  rt::Cpu& c = t.bench.cpu();
  EXPECT_EQ(rt::read16(c, kItem + 0xD8C), 0u);
  EXPECT_EQ(rt::read32(c, kItem + 0xD90), 0u);
  EXPECT_EQ(rt::read32(c, kItem + 0xDA0), 6u);
  EXPECT_EQ(rt::read16(c, kItem + 0xDA8), 0u);
  EXPECT_EQ(testing::logged_word(c, kLog, 1, 0), kResetSource);
  EXPECT_EQ(testing::logged_word(c, kLog, 1, 4), kItem + 0xD94);
}

TEST(AttackRecordLockstep, CopiesAnItemsRecordEvenWhenItIsTheResetOne) {
  AttackRecordBench t;
  rt::Cpu& c = t.bench.cpu();
  t.take(kStranger, kOtherGObj);  // the item's own record reset first
  for (u32 o = 0; o < 0x24; o += 4) rt::write32(c, kOther + 0xD88 + o, rt::read32(c, kItem + 0xD88 + o));
  t.take(kFighterGObj, kOtherGObj);
  EXPECT_EQ(rt::read32(c, kItem + 0xD88), 1u);
  EXPECT_EQ(rt::read32(c, kItem + 0xDA0), 6u);
}

}  // namespace
}  // namespace korv::game::item_attack_record_lockstep_test
