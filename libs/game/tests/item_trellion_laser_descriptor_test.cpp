// The ship laser's two creation functions on the port fixture: the order of
// the descriptor's stores in their frames, the byte whose top bit they
// clear, and the word the target shot reads and stores back unchanged.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/testing/port_fixture.h"
#include "item_smoke.h"
#include "rt/access.h"

namespace korv::game::item_trellion_laser_descriptor_test {
namespace item_trellion_laser_descriptor_test {
namespace {

// Calls the ship laser's two creation functions with the spawn stubbed to return 0, then examines
// the descriptor left in the stack memory their frames occupied. The fixture plants the calls and
// stubs the callees; a test puts marker values where the coming frame will lie, sets the argument
// registers, runs the call and reduces the returned write log to word offsets. The markers must go
// in before the call, since they show which bytes a function leaves as it found them.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kRoot = 0x80A20000, kShip = 0x80A30000;
constexpr u32 kTarget = 0x80A31000;
constexpr u32 kLb = 0x8000B1CC, kNormalize = 0x8000D2EC, kAtan2 = 0x80022C30, kGround = 0x801C0498;
constexpr u32 kSpawn = 0x80268B18, kEnter = 0x80268E5C, kOffFloor = 0x8026B3A8, kOnce = 0x802750F8;
constexpr u32 kSetLife = 0x80275158, kDirty = 0x803732E8;
constexpr u32 kAlongX = 0x802E72E0, kTowardTarget = 0x802E7654, kEnterType = 0x802E7A4C;

struct TrellionDescriptor : ::testing::Test {
  TrellionDescriptor() {
    f.register_unit("vantor/it/kinds/ittrellionlaser");
    f.set_u32(kGObj + 0x28, kRoot);
    f.set_u32(kGObj + 0x2C, kItem);
    item_smoke::plant(f, kAlongX, {kLb, kSpawn, kSetLife, kGround, kDirty, kEnterType});
    item_smoke::plant(
        f, kTowardTarget,
        {kLb, kSpawn, kSetLife, kGround, kNormalize, kAtan2, kDirty, kAtan2, kDirty, kDirty, kEnterType, kOnce});
    item_smoke::plant(f, kEnterType, {kOffFloor, kEnter});
    for (const u32 s : {kNormalize, kEnter, kOffFloor, kSetLife, kDirty}) f.stub(s);
    // Writes -4, -8 and -12 to the three words at r5, so each coordinate can be told from the
    // others wherever the caller has the position put.
    f.stub(kLb, [](rt::Cpu& c) {
      for (u32 k = 0; k < 12; k += 4) rt::write32(c, c.regs.gpr[5] + k, std::bit_cast<u32>(-4.0f - f32(k)));
    });
    f.stub(kAtan2, [](rt::Cpu& c) { c.regs.fpr[1] = {0.25, 0.25}; });
    f.stub(kGround, [](rt::Cpu& c) { c.regs.fpr[1] = {1.5, 1.5}; });
    // Zero means no item was made, which ends the target shot right after this call.
    f.stub(kSpawn, [](rt::Cpu& c) { c.regs.gpr[3] = 0; });
    f.stub(kOnce, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
  }
  // The word offsets of the stores into the descriptor, a run of stores
  // into one word counted once.
  static std::vector<u32> store_words(const mem::WriteLog& log, u32 desc) {
    std::vector<u32> out;
    for (const mem::WriteLogEntry& e : log)
      if (e.addr >= desc && e.addr < desc + 0x48) {
        // A byte store counts for its word: one at offset 0x47 gives 0x44. Only neighbouring
        // repeats are folded, so a word written again after a different one is listed twice.
        const u32 w = (e.addr - desc) & ~3u;
        if (out.empty() || out.back() != w) out.push_back(w);
      }
    return out;
  }
  testing::PortFixture f;
};

TEST_F(TrellionDescriptor, AlongXStoresInItsOrder) {
  // The frame lies 184 bytes below the stack top and the descriptor 0x30 into it. A change of
  // frame layout has to be followed here, or the markers and reads miss the descriptor.
  const u32 desc = testing::kStackTop - 184 + 0x30;
  f.set_u8(desc + 0x44, 0xF1);
  f.set_u32(desc + 0x04, 0x12345678);
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = 0x80B00000;
  r.gpr[4] = kShip;
  r.gpr[5] = 2;
  r.fpr[1] = {1.0 / 3.0, 0.0};
  r.fpr[2] = {2.0, 0.0};
  const mem::WriteLog log = f.call(kAlongX);
  EXPECT_EQ(r.gpr[3], 0u);
  EXPECT_EQ(store_words(log, desc), (std::vector<u32>{0x14, 0x18, 0x1C, 0x20, 0x24, 0x28, 0x08, 0x38, 0x3C, 0x34, 0x30,
                                                      0x2C, 0x00, 0x44, 0x40}));
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x04), 0x12345678u);
  // 0xF1 without its top bit 0x80 is 0x71: the low seven bits stay as the stack held them.
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0x71u);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x08), 234u);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x38), std::bit_cast<u32>(f32(1.0 / 3.0)));
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x1C), 0u);  // type 2 starts at depth 0
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x28), 0u);
}

TEST_F(TrellionDescriptor, TowardTargetStoresInItsOrderAndLeavesThePositionAlone) {
  const u32 desc = testing::kStackTop - 176 + 0x34;
  f.set_u8(desc + 0x44, 0x80);
  for (u32 k = 0; k < 12; k += 4) f.set_u32(desc + 0x14 + k, 0xA5A5A5A5);
  f.set_u32(desc + 0x04, 0x12345678);
  // 0.75 is 0x3F400000 as a single; being nonzero, it shows that the four words at 0x2C to 0x38
  // come from this address.
  f.set_f32(0x804DD810, 0.75f);
  rt::Regs& r = f.cpu().regs;
  r.gpr[3] = 0x80B00000;
  r.gpr[4] = kShip;
  r.gpr[5] = kTarget;
  r.gpr[6] = 1;
  r.gpr[7] = 3;
  r.fpr[1] = {2.0, 0.0};
  const mem::WriteLog log = f.call(kTowardTarget);
  EXPECT_EQ(r.gpr[3], 0u);
  // 0x24 is listed twice because 0x28 is written between its two stores; the second leaves the
  // stub's -8 in place.
  EXPECT_EQ(store_words(log, desc),
            (std::vector<u32>{0x08, 0x20, 0x24, 0x28, 0x24, 0x38, 0x3C, 0x34, 0x30, 0x2C, 0x00, 0x44, 0x40}));
  for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(rt::read32(f.cpu(), desc + 0x14 + k), 0xA5A5A5A5u);
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x04), 0x12345678u);
  EXPECT_EQ(rt::read8(f.cpu(), desc + 0x44), 0x00u);
  for (const u32 off : {0x2Cu, 0x30u, 0x34u, 0x38u}) EXPECT_EQ(rt::read32(f.cpu(), desc + off), 0x3F400000u) << off;
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x20), std::bit_cast<u32>(-4.0f));
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x24), std::bit_cast<u32>(-8.0f));
  EXPECT_EQ(rt::read32(f.cpu(), desc + 0x28), std::bit_cast<u32>(-12.0f));
  // No item: the saved registers are back and nothing else ran.
  EXPECT_EQ(item_smoke::call_targets(f), (std::vector<u32>{kLb, kSpawn}));
  EXPECT_EQ(r.gpr[1], testing::kStackTop);
}

}  // namespace
}  // namespace item_trellion_laser_descriptor_test
}  // namespace korv::game::item_trellion_laser_descriptor_test
