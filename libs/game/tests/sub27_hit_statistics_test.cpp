// The bookkeeping after a landed hit on the port fixture: the stale-move
// update, the repeat-hit tracker and the statistics call with the slots,
// the second-fighter bits and the low byte of the attack word, for a
// fighter's attack and for an item's (whose owner must be a fighter).
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub27_fixture_records.h"

namespace korv::game::sub27_tests {
namespace {

// Both routines run a fixed chain of calls: stale-move update, tracker, then statistics, with an
// owner check before the last step for items. The stubs replace the whole chain, so the tests look
// only at the order, arguments and return addresses of the calls and at the absence of data stores
// by the routine itself. Object addresses go to the first two calls, while the statistics get
// values read from the fighters behind those objects.
constexpr u32 ftColl_8007891C = 0x8007891C;
constexpr u32 ftColl_80078998 = 0x80078998;
constexpr u32 plStale_UpdateStaleMovesFromFighter = 0x8003722C;
constexpr u32 plStale_UpdateStaleMovesFromItem = 0x800373CC;
constexpr u32 ftColl_80076444 = 0x80076444;
constexpr u32 ftColl_8007646C = 0x8007646C;
constexpr u32 ftLib_IsFighter = 0x80086960;
constexpr u32 pl_8003EB30 = 0x8003EB30;

constexpr u32 kAttackerGObj = 0x80600000, kAttacker = 0x80500000;
constexpr u32 kVictimGObj = 0x80610000, kVictim = 0x80510000;
constexpr u32 kItemGObj = 0x80620000, kItem = 0x80520000;
constexpr u32 kOwnerGObj = 0x80630000, kOwner = 0x80530000;

class Scene {
 public:
  Scene() {
    f.register_unit("vantor/ft/ftcoll");
    // The planted order is the expected call order, and the return addresses checked later follow
    // from it as entry + 4, + 8 and + 12.
    engine_smoke::plant_bl_calls(f, ftColl_8007891C, {plStale_UpdateStaleMovesFromFighter, ftColl_80076444, pl_8003EB30});
    engine_smoke::plant_bl_calls(f, ftColl_80078998,
                              {plStale_UpdateStaleMovesFromItem, ftColl_8007646C, ftLib_IsFighter, pl_8003EB30});
    f.stub(plStale_UpdateStaleMovesFromFighter);
    f.stub(plStale_UpdateStaleMovesFromItem);
    f.stub(ftColl_80076444);
    f.stub(ftColl_8007646C);
    // The answer is read when the call is made, so a test can change owner_is_fighter after the
    // Scene is built.
    f.stub(ftLib_IsFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = owner_is_fighter; });
    f.stub(pl_8003EB30);
    f.set_u32(kAttackerGObj + 0x2C, kAttacker);
    f.set_u32(kVictimGObj + 0x2C, kVictim);
    f.set_u32(kItemGObj + 0x2C, kItem);
    f.set_u32(kOwnerGObj + 0x2C, kOwner);
    // Whole attack words whose high bytes must not reach the statistics.
    f.set_u32(kAttacker + 0x2070, 0x12345678);
    // The item's word ends in 0x5A and the attacker's in 0x78, so the attack argument shows which
    // object it was taken from.
    f.set_u32(kItem + 0xD90, 0x9ABCDE5A);
    f.set_u32(kItem + 0x518, kOwnerGObj);
  }
  testing::PortFixture f;
  u32 owner_is_fighter = 1;
};

// Shared by the fighter and the item path, which differ in where the slot, bit and attack come
// from and in the return address.
void expect_statistics(const testing::StubCall& call, u32 slot, u32 bit, u32 victim_slot, u32 victim_bit, u32 attack,
                       f64 f1, u32 lr) {
  EXPECT_EQ(call.arg(3), slot);
  EXPECT_EQ(call.arg(4), bit);
  EXPECT_EQ(call.arg(5), victim_slot);
  EXPECT_EQ(call.arg(6), victim_bit);
  EXPECT_EQ(call.arg(7), attack);
  // The expected value is narrowed to single and widened again, then compared by its bits. An
  // argument passed on at full double precision would differ in the low bits.
  EXPECT_EQ(std::bit_cast<u64>(call.farg(1)), std::bit_cast<u64>(f64(f32(f1))));
  EXPECT_EQ(call.lr, lr);
}

TEST(Sub27HitStatistics, AFighterHitUpdatesStaleMovesTrackerAndStatistics) {
  struct Case {
    const char* what;
    u8 slot, flags, victim_slot, victim_flags;
    u32 bit, victim_bit;
  };
  // Only bit 0x08 of the flags becomes the argument: 0xFF and 0x08 both give 1, while 0xF7 gives
  // 0. The last row makes the two fighters differ, so a swap of their bits is noticed.
  const Case cases[] = {
      {"first fighters", 2, 0x00, 1, 0x00, 0, 0},
      {"second fighters, other bits set", 3, 0xFF, 0, 0x08, 1, 1},
      {"only the victim's bit", 1, 0xF7, 2, 0x08, 0, 1},
  };
  const f64 f1 = 1.0 / 7.0;  // not a single: the statistics get it rounded
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    s.f.set_u8(kAttacker + 0xC, c.slot);
    s.f.set_u8(kAttacker + 0x221F, c.flags);
    s.f.set_u8(kVictim + 0xC, c.victim_slot);
    s.f.set_u8(kVictim + 0x221F, c.victim_flags);
    rt::Cpu& cpu = s.f.cpu();
    cpu.regs.gpr[3] = kAttackerGObj;
    cpu.regs.gpr[4] = kVictimGObj;
    cpu.regs.fpr[1] = {f1, f1};
    const auto stores = data_stores(s.f.call(ftColl_8007891C));
    EXPECT_TRUE(stores.empty());
    // The complete list is asserted first, because the checks below index into the recorded calls.
    ASSERT_EQ(call_targets(s.f), (std::vector<u32>{plStale_UpdateStaleMovesFromFighter, ftColl_80076444, pl_8003EB30}));
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(s.f.calls()[i].arg(3), kAttackerGObj);
      EXPECT_EQ(s.f.calls()[i].arg(4), kVictimGObj);
      EXPECT_EQ(s.f.calls()[i].lr, ftColl_8007891C + 4 * (i + 1));
    }
    expect_statistics(s.f.calls()[2], c.slot, c.bit, c.victim_slot, c.victim_bit, 0x78, f1, ftColl_8007891C + 12);
  }
}

TEST(Sub27HitStatistics, AnItemHitCountsForItsOwnerOnlyWhenTheOwnerIsAFighter) {
  const f64 f1 = 2.0 / 3.0;
  // Any nonzero answer counts as a fighter. The value 2 catches a comparison with 1, and
  // 0x80000000 catches a signed test for greater than zero.
  for (const u32 is_fighter : {1u, 0u, 2u, 0x80000000u}) {
    SCOPED_TRACE(is_fighter);
    Scene s;
    s.owner_is_fighter = is_fighter;
    s.f.set_u8(kOwner + 0xC, 3);
    s.f.set_u8(kOwner + 0x221F, 0x08);
    s.f.set_u8(kVictim + 0xC, 1);
    s.f.set_u8(kVictim + 0x221F, 0xF7);
    rt::Cpu& cpu = s.f.cpu();
    cpu.regs.gpr[3] = kItemGObj;
    cpu.regs.gpr[4] = kVictimGObj;
    cpu.regs.fpr[1] = {f1, f1};
    const auto stores = data_stores(s.f.call(ftColl_80078998));
    EXPECT_TRUE(stores.empty());
    // The stale-move update and the tracker run before the owner is checked, so they are expected
    // even when the statistics call is skipped.
    std::vector<u32> expected{plStale_UpdateStaleMovesFromItem, ftColl_8007646C, ftLib_IsFighter};
    if (is_fighter) expected.push_back(pl_8003EB30);
    ASSERT_EQ(call_targets(s.f), expected);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(s.f.calls()[i].arg(3), kItemGObj);
      EXPECT_EQ(s.f.calls()[i].arg(4), kVictimGObj);
      EXPECT_EQ(s.f.calls()[i].lr, ftColl_80078998 + 4 * (i + 1));
    }
    // The check must be made on the owner's object, which is reached through the item's field
    // +0x518, and not on the item.
    EXPECT_EQ(s.f.calls()[2].arg(3), kOwnerGObj);
    EXPECT_EQ(s.f.calls()[2].lr, ftColl_80078998 + 12);
    // Slot 3 and bit 1 come from the owner, slot 1 and bit 0 from the victim with flags 0xF7, and
    // 0x5A from the item's attack word.
    if (is_fighter) expect_statistics(s.f.calls()[3], 3, 1, 1, 0, 0x5A, f1, ftColl_80078998 + 16);
  }
}

}  // namespace
}  // namespace korv::game::sub27_tests
