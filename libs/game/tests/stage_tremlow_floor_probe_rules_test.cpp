// The race-track stage's floor probe on the port fixture: the joint table
// copied into its frame pair by pair in order, the normal copied word by
// word at each better crossing, and nothing outside its frame written when
// no normal is asked for.
#include <gtest/gtest.h>

#include <bit>
#include <map>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::stage_tremlow_floor_probe_rules {
namespace {

using testing::PortFixture;

// Drives the floor probe with a stub that answers each search from a map of crossing heights, then
// judges the probe by its write log, f1 and the output words. The fixture fills the joint table
// and start height and marks the output with a known pattern. A test sets the floors and calls
// probe(), which also records the stack pointer used to locate the probe's frame.
constexpr u32 kProbe = 0x801EC58C, kCheck = 0x80051EC8;
constexpr u32 kJointTable = 0x803B8134, kNoFloor = 0x804DB310;
constexpr u32 kPoint = 0x80650000, kOut = 0x80650100;

struct TremlowFloorProbeRules : ::testing::Test {
  PortFixture f;
  rt::Cpu& cpu = f.cpu();
  std::map<u32, f32> floors;  // crossing height by collision joint
  u32 sp = 0;
  TremlowFloorProbeRules() {
    f.register_unit("vantor/gr/grtremlow");
    plant_calls(f, kProbe, {kCheck});
    // The 32 joint numbers are all different, from 0x80 to 0xDD, so an entry copied out of order
    // is noticed.
    for (u32 i = 0; i < 32; ++i) f.set_u32(kJointTable + 4 * i, 0x80 + 3 * i);
    f.set_f32(kNoFloor, -7777.5f);
    f.stub(kCheck, [this](rt::Cpu& c) {
      const auto it = floors.find(c.regs.gpr[9]);
      if (it == floors.end()) {
        c.regs.gpr[3] = 0;
        return;
      }
      rt::write32(c, c.regs.gpr[3] + 4, std::bit_cast<u32>(it->second));
      // The normal's words name their joint and offset, so the output shows which crossing it came
      // from.
      for (u32 o = 0; o < 12; o += 4) rt::write32(c, c.regs.gpr[6] + o, 0x3F000000 + c.regs.gpr[9] + o);
      c.regs.gpr[3] = 1;
    });
    f.set_f32(kPoint, 3.0f);
    f.set_f32(kPoint + 4, 10.0f);
    for (u32 o = 0; o < 12; o += 4) f.set_u32(kOut + o, 0xDEADBEEF);
  }
  mem::WriteLog probe(u32 out) {
    cpu.regs.gpr[3] = kPoint;
    cpu.regs.gpr[4] = out;
    cpu.regs.fpr[1] = {4.0, 4.0};
    // Recorded before the call, as the probe's frame lies in the 232 bytes below it.
    sp = cpu.regs.gpr[1];
    return f.call(kProbe);
  }
};

TEST_F(TremlowFloorProbeRules, TableCopiedInOrderIntoTheFrame) {
  const mem::WriteLog log = probe(kOut);
  const u32 frame = sp - 232;
  std::vector<u32> at, values;
  for (const auto& w : log)
    if (w.addr >= frame + 20 && w.addr < frame + 148) {
      at.push_back(w.addr - frame);
      // Read after the probe has returned, so this also shows that the copied table was still
      // intact at the end.
      values.push_back(rt::read32(cpu, w.addr));
    }
  std::vector<u32> want_at, want_values;
  for (u32 i = 0; i < 32; ++i) {
    want_at.push_back(20 + 4 * i);
    want_values.push_back(0x80 + 3 * i);
  }
  EXPECT_EQ(at, want_at);
  EXPECT_EQ(values, want_values);
}

// 8.0 beats the start height and 9.5 beats 8.0, which gives two copies of three words. The second
// 9.5 is only equal and 7.0 is lower, so neither is copied, though the stub wrote a normal for
// both. The output therefore keeps joint 0x86: 0x3F000086 at +0 and 0x3F00008E at +8.
TEST_F(TremlowFloorProbeRules, NormalCopiedAtEachBetterCrossing) {
  // Table order: joint 0x83 (8.0), 0x86 (9.5), 0x89 (9.5 again), 0x8C (7.0).
  floors = {{0x83, 8.0f}, {0x86, 9.5f}, {0x89, 9.5f}, {0x8C, 7.0f}};
  const mem::WriteLog log = probe(kOut);
  std::vector<u32> out_stores;
  for (const auto& w : log)
    if (w.addr >= kOut && w.addr < kOut + 12) out_stores.push_back(w.addr - kOut);
  EXPECT_EQ(out_stores, (std::vector<u32>{0, 4, 8, 0, 4, 8}));
  EXPECT_EQ(cpu.regs.fpr[1].ps0, 9.5);
  EXPECT_EQ(rt::read32(cpu, kOut), 0x3F000086u);
  EXPECT_EQ(rt::read32(cpu, kOut + 8), 0x3F00008Eu);
}

TEST_F(TremlowFloorProbeRules, NoNormalWritesOnlyTheFrame) {
  floors = {{0x83, 8.0f}, {0x86, 9.5f}};
  const mem::WriteLog log = probe(0);
  const u32 frame = sp - 232;
  for (const auto& w : log) {
    const bool in_frame = w.addr >= frame && w.addr < sp;
    // By the PowerPC calling convention a function saves its link register in the caller's frame
    // at sp + 4, so this one word above the frame is allowed.
    const bool lr_slot = w.addr == sp + 4;
    EXPECT_TRUE(in_frame || lr_slot) << std::hex << w.addr;
  }
  EXPECT_EQ(cpu.regs.fpr[1].ps0, 9.5);
  EXPECT_EQ(rt::read32(cpu, kOut), 0xDEADBEEFu);
}

}  // namespace
}  // namespace korv::game::stage_tremlow_floor_probe_rules
