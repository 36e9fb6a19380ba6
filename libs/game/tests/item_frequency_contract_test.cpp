// The match's item frequency read by the item code through the match
// controller's accessor, both ported and nothing standing in between: the
// rules byte is signed (-1 turns items off, 0 and above index the spawn
// intervals), so a byte at or above 0x80 must reach the callers negative.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_frequency_contract {
namespace {

constexpr u32 kHasItems = 0x80266F3C, kLoadWithFlag = 0x80266F70, kLoadData = 0x8027870C;
constexpr u32 kSetUp = 0x8026D018, kSwitchedOn = 0x8026D324;
constexpr u32 kFrequency = 0x8016AE80, kNoRandomItems = 0x8016B238, kSwitches = 0x8016AEA4, kScale = 0x8016AE94;
constexpr u32 kWeights = 0x801C2AD8, kStageFactor = 0x801C2AE8, kStageQuery = 0x80225194, kTotal = 0x8026CA4C,
              kSpawnLists = 0x8026CB9C, kDropLists = 0x8026CD50, kBonusTable = 0x8026CF04, kShr = 0x80322D54,
              kCreate = 0x803901F0, kSetupProc = 0x8038FD54, kRandf = 0x80380528;

constexpr u32 kRules = 0x8046DB68;
constexpr u32 kFrequencyByte = kRules + 0x0B;
constexpr u32 kItemSwitchesRule = kRules + 0x20;
constexpr u32 kSpawnTimer = 0x804A0E30;
constexpr u32 kCommon = 0x80560000, kWeightTable = 0x80570000;

// The rules bytes where a signed and an unsigned reading differ, with the
// value the guest's callers see.
struct Byte {
  u8 stored;
  i32 frequency;
};
constexpr Byte kBytes[] = {{0x00, 0}, {0x02, 2}, {0x7F, 127}, {0x80, -128}, {0xFE, -2}, {0xFF, -1}};

struct Scene {
  testing::PortFixture f;
  Scene() {
    f.register_unit("vantor/gm/gmvs");
    f.register_unit("vantor/it/item");
    f.register_unit("vantor/it/itspawn");
  }
  void frequency(u8 b) { f.set_u8(kFrequencyByte, b); }
};

TEST(ItemFrequencyContract, ItemsAreOffOnlyForMinusOne) {
  for (const Byte& b : kBytes) {
    SCOPED_TRACE(int(b.stored));
    Scene s;
    engine_smoke::plant_bl_calls(s.f, kHasItems, {kFrequency});
    engine_smoke::plant_bl_calls(s.f, kLoadWithFlag, {kFrequency, kLoadData});
    s.f.stub(kLoadData);
    s.frequency(b.stored);
    s.f.call(kHasItems);
    const u32 on = b.frequency == -1 ? 0 : 1;
    EXPECT_EQ(s.f.cpu().regs.gpr[3], on);
    s.f.call(kLoadWithFlag);
    const auto loads = s.f.calls_to(kLoadData);
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0].arg(3), on);
  }
}

// The spawner's set-up: stopped by -1 at its first frequency call, otherwise
// the first interval drawn from the pair the signed frequency indexes.
TEST(ItemFrequencyContract, TheSpawnerStopsForMinusOneAndIndexesItsIntervalsSigned) {
  for (const Byte& b : kBytes) {
    SCOPED_TRACE(int(b.stored));
    Scene s;
    engine_smoke::plant_bl_calls(s.f, kSetUp,
                              {kNoRandomItems, kFrequency, kSwitches,  kWeights, kFrequency,  kScale,      kTotal,
                               kSpawnLists,    kWeights,   kScale,     kShr,     kTotal,      kDropLists,  kBonusTable,
                               kCreate,        kSetupProc, kFrequency, kRandf,   kStageQuery, kStageFactor});
    s.f.stub(kWeights, [](rt::Cpu& c) { c.regs.gpr[3] = kWeightTable; });
    s.f.stub(kTotal, [](rt::Cpu& c) { rt::write16(c, c.regs.gpr[3] + 8, 40); });
    s.f.stub(kShr, [](rt::Cpu& c) {
      const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) >> (c.regs.gpr[5] & 63);
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    });
    for (const u32 t : {kSpawnLists, kDropLists, kBonusTable, kSetupProc, kStageQuery}) s.f.stub(t);
    s.f.stub(kCreate, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80710000; });
    s.f.stub(kRandf, [](rt::Cpu& c) { c.regs.fpr[1] = {0.0, 0.0}; });
    s.f.stub(kStageFactor, [](rt::Cpu& c) { c.regs.fpr[1] = {1.0, 1.0}; });
    s.frequency(b.stored);
    rt::write64(s.f.cpu(), kItemSwitchesRule, 0x0000000100000F0Full);
    s.f.set_u32(0x804D6D28, kCommon);
    rt::write64(s.f.cpu(), 0x804DC698, 0x4330000080000000ull);
    // A distinct minimum in every pair a byte can index, signed or not.
    for (i32 i = -128; i < 256; ++i) {
      s.f.set_u32(kCommon + 0xFC + u32(8 * i), u32(1000 + i));
      s.f.set_u32(kCommon + 0x100 + u32(8 * i), u32(1000 + i));
    }
    s.f.set_u32(kSpawnTimer, 77);
    s.f.call(kSetUp);
    if (b.frequency == -1) {
      EXPECT_EQ(sub27_tests::call_targets(s.f), std::vector<u32>{});
      EXPECT_EQ(rt::read32(s.f.cpu(), kSpawnTimer), 77u);
    } else {
      EXPECT_EQ(s.f.calls_to(kCreate).size(), 1u);
      EXPECT_EQ(i32(rt::read32(s.f.cpu(), kSpawnTimer)), 1000 + b.frequency);
    }
  }
}

TEST(ItemFrequencyContract, NoKindIsSwitchedOnWhileItemsAreOff) {
  for (const Byte& b : kBytes) {
    SCOPED_TRACE(int(b.stored));
    Scene s;
    engine_smoke::plant_bl_calls(s.f, kSwitchedOn, {kWeights, kFrequency, kShr});
    s.f.stub(kWeights, [](rt::Cpu& c) { c.regs.gpr[3] = kWeightTable; });
    s.f.stub(kShr, [](rt::Cpu& c) {
      const u64 v = (u64(c.regs.gpr[3]) << 32 | c.regs.gpr[4]) >> (c.regs.gpr[5] & 63);
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    });
    s.frequency(b.stored);
    rt::write64(s.f.cpu(), 0x804A0E48, ~0ull);
    s.f.cpu().regs.gpr[3] = 9;
    s.f.call(kSwitchedOn);
    EXPECT_EQ(s.f.cpu().regs.gpr[3], b.frequency == -1 ? 0u : 1u);
  }
}

}  // namespace
}  // namespace korv::game::item_frequency_contract
