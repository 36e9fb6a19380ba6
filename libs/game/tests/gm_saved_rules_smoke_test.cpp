// The saved rules applied to a match set-up, the automatic handicaps moved
// by placings and the stage choice, on the port fixture with stand-in
// save-block accessors.
#include <gtest/gtest.h>

#include <vector>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_saved_rules_smoke_test {
namespace gm_saved_rules_smoke {
namespace {

// Guest addresses of the routines exercised here. No test runs kMoveHandicaps directly and it has
// no stub. It is reached through the call planted in kSaveHandicaps.
constexpr u32 kApplyRules = 0x80167BC8;
constexpr u32 kStageChoice = 0x80167FC4;
constexpr u32 kSaveHandicaps = 0x80168638;
constexpr u32 kLastHuman = 0x80168710;
constexpr u32 kMoveHandicaps = 0x80169000;

// Callees that the fixture replaces with stubs, except the last one, which is the address of a
// byte table the fixture fills.
constexpr u32 kGameRules = 0x8015CC34;
constexpr u32 kGamePrefs = 0x8015CC58;
constexpr u32 kSavedHandicap = 0x8015CE44;
constexpr u32 kSelfDestructRule = 0x8015ED30;
constexpr u32 kShl2i = 0x80322D30;
constexpr u32 kRandi = 0x80380580;
constexpr u32 kMemzero = 0x8000C160;
constexpr u32 kStageOfList = 0x8025BC08;
constexpr u32 kRandomStage = 0x8025BBD4;
constexpr u32 kStagesMask = 0x8015EDA4;
constexpr u32 kStageId = 0x8022519C;
constexpr u32 kItemSwitchKinds = 0x803B7844;

// Scratch guest memory that the stubs hand out as save data. The saved handicap of slot i is the
// single byte at kHandicaps + i.
constexpr u32 kRules = 0x80600000;
constexpr u32 kPrefs = 0x80600100;
constexpr u32 kHandicaps = 0x80600200;  // the saved bytes of slots 0 to 3
constexpr u32 kSetup = 0x80610000;
constexpr u32 kResult = 0x80620000;
constexpr u32 kMask = 0x80600300;

// Result entries are 0xA8 bytes apart, so entry(2) is kResult + 0x1A8. The tests write the slot
// kind at +0 (0 human, 1 not human, 3 absent), a rank at +5 and a placement at +6.
u32 entry(u32 i) { return kResult + 0x58 + 0xA8 * i; }

// Each call list follows the order of the routine's call sites, so a callee reached from two sites
// is listed twice.
struct SavedRules : ::testing::Test {
  testing::PortFixture f;
  u32 random = 0;
  SavedRules() {
    f.register_unit("vantor/gm/gm_1601");
    engine_smoke::plant_bl_calls(f, kApplyRules, {kGameRules, kGamePrefs, kSavedHandicap, kGamePrefs, kShl2i, kShl2i, kSelfDestructRule});
    engine_smoke::plant_bl_calls(f, kSaveHandicaps, {kGameRules, kSavedHandicap, kMoveHandicaps, kSavedHandicap});
    engine_smoke::plant_bl_calls(f, kLastHuman, {kMemzero, kRandi});
    engine_smoke::plant_bl_calls(f, kStageChoice, {kGameRules, kRandomStage, kStageOfList, kStagesMask, kStageId, kShl2i, kRandi});
    f.stub(kGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(kGamePrefs, [](rt::Cpu& c) { c.regs.gpr[3] = kPrefs; });
    // Slots 4 and up get a null pointer, which lets a test cover a slot without a saved byte.
    f.stub(kSavedHandicap, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] < 4 ? kHandicaps + c.regs.gpr[3] : 0; });
    f.stub(kSelfDestructRule, [](rt::Cpu& c) { c.regs.gpr[3] = 2; });
    // Shifts the constant 1 and ignores the value in r3:r4. The high word returns in r3 and the
    // low word in r4, so a count of 35 gives 8 and 0. Counts of 64 or more are answered with 0
    // because the C++ shift would be undefined.
    f.stub(kShl2i, [](rt::Cpu& c) {
      const u32 n = c.regs.gpr[5];
      const u64 v = n < 64 ? u64(1) << n : 0;
      c.regs.gpr[3] = u32(v >> 32);
      c.regs.gpr[4] = u32(v);
    });
    // Reads the member at call time, so a test can set random after the fixture is built.
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = random; });
    f.stub(kMemzero, [](rt::Cpu& c) {
      for (u32 k = 0; k < c.regs.gpr[4]; ++k) rt::write8(c, c.regs.gpr[3] + k, 0);
    });
    // The low byte of the answer is the list index, which keeps it apart from the 0x34 of the
    // random stage.
    f.stub(kStageOfList, [](rt::Cpu& c) { c.regs.gpr[3] = 0x100 + c.regs.gpr[3]; });
    f.stub(kRandomStage, [](rt::Cpu& c) { c.regs.gpr[3] = 0x1234; });
    f.stub(kStagesMask, [](rt::Cpu& c) { c.regs.gpr[3] = kMask; });
    f.stub(kStageId, [](rt::Cpu& c) { c.regs.gpr[3] = 200; });  // in no unlock entry
    // Kind 35 shifts into the high word, so switches a test leaves alone do not disturb the low
    // item word it checks.
    for (u32 i = 0; i < 32; ++i) f.set_u8(kItemSwitchKinds + i, 35);
    for (u32 i = 0; i < 6; ++i) f.set_u8(entry(i), 3);
  }
  // Arguments go to r3 upwards. Registers past the last argument keep whatever an earlier run left
  // in them.
  void run(u32 function, std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
    f.call(function);
  }
};

TEST_F(SavedRules, AppliesModeTimeHandicapsItemsAndBits) {
  f.set_u8(kRules + 0x02, 1);
  f.set_u8(kRules + 0x03, 9);  // the other modes' minutes
  f.set_u8(kRules + 0x08, 5);
  f.set_u8(kRules + 0x04, 4);
  f.set_u8(kRules + 0x05, 1);
  f.set_u8(kRules + 0x06, 15);
  f.set_u8(kRules + 0x0B, 1);
  f.set_u8(kHandicaps + 2, 7);
  f.set_u8(kItemSwitchKinds + 0, 3);
  f.set_u8(kItemSwitchKinds + 1, 4);
  f.set_u32(kPrefs + 0x0C, 0x1);  // switch 0 on, switch 1 off
  f.set_u32(kSetup + 0x08 + 0x24, 0x10);  // kind 4 on before
  f.set_u32(0x803B7928 + 8 * 7, 0x11111111);
  f.set_u32(0x803B792C + 8 * 5, 0x55555555);
  run(kApplyRules, {kSetup});
  const u32 r = kSetup + 0x08;
  // The top three bits hold the mode, 1 << 5 = 0x20, and 0x02 is a separate flag. The other bits
  // are masked out of the check.
  EXPECT_EQ(rt::read8(f.cpu(), r) & 0xE2, 0x20u | 0x02u);
  // Mode 1 takes its minutes from rules +0x08, so 5 * 60 = 300 seconds. The 9 at +0x03 would give
  // 540.
  EXPECT_EQ(rt::read32(f.cpu(), r + 0x10), 300u);
  EXPECT_EQ(rt::read8(f.cpu(), kSetup + 0x68 + 0x02), 4u);
  EXPECT_EQ(rt::read8(f.cpu(), kSetup + 0x68 + 36 * 2 + 0x08), 7u);
  // The handicap indexes a table of word pairs, so 7 selects the first word planted at 8 * 7. Slot
  // 5 below checks the second word of pair 5 in the same way.
  EXPECT_EQ(rt::read32(f.cpu(), kSetup + 0x68 + 36 * 2 + 0x18), 0x11111111u);
  EXPECT_EQ(rt::read8(f.cpu(), kSetup + 0x68 + 36 * 5 + 0x08), 5u);  // no saved byte
  EXPECT_EQ(rt::read32(f.cpu(), kSetup + 0x68 + 36 * 5 + 0x1C), 0x55555555u);
  EXPECT_EQ(rt::read32(f.cpu(), r + 0x30), 0x3FC00000u);  // 1.5
  // Switch 0 sets bit 3 for its kind 3, and switch 1, being off, clears the 0x10 that was set
  // before.
  EXPECT_EQ(rt::read32(f.cpu(), r + 0x24), 0x08u);
  // 254 is -2 in a byte, matching the 2 answered by the self-destruct stub.
  EXPECT_EQ(rt::read8(f.cpu(), r + 0x0C), 254u);
  EXPECT_EQ(rt::read8(f.cpu(), r + 0x02) & 0x08, 0x08u);
  EXPECT_EQ(rt::read8(f.cpu(), r + 0x03) & 0x80, 0u);  // mode is not 0
}

// Place 0 is the winner. Normally the winner drops one and the last rises one, as 5, 5 becomes 4,
// 6. With the last at 9 the winner drops two, and with the winner at 1 the last rises two, unless
// that would pass 9, as with 1, 8.
TEST_F(SavedRules, HandicapsMoveByPlacings) {
  struct Case {
    std::vector<u32> placements;  // per present slot, in slot order
    std::vector<u32> before, after;
  } cases[] = {
      {{0, 1}, {9, 9}, {7, 9}},
      {{0, 1}, {1, 8}, {1, 8}},
      {{0, 1}, {5, 5}, {4, 6}},
      {{0, 1}, {1, 5}, {1, 7}},
      {{1, 0, 2}, {5, 1, 8}, {4, 1, 9}},
      {{0, 1, 2}, {2, 5, 9}, {1, 4, 9}},
      {{0, 7}, {5, 5}, {5, 5}},  // a place off the list changes nothing
  };
  for (const Case& c : cases) {
    // The cases share one fixture, so all four slots are rewritten each time. No case has more
    // than three players, which leaves slot 3 absent with its marker value 6.
    for (u32 i = 0; i < 4; ++i) {
      const bool present = i < c.placements.size();
      f.set_u8(entry(i), present ? 0 : 3);
      f.set_u8(entry(i) + 0x06, u8(present ? c.placements[i] : 0));
      f.set_u8(kHandicaps + i, u8(present ? c.before[i] : 6));
    }
    f.set_u8(kRules + 0x05, 1);
    run(kSaveHandicaps, {kResult});
    for (u32 i = 0; i < c.after.size(); ++i) EXPECT_EQ(rt::read8(f.cpu(), kHandicaps + i), c.after[i]) << i;
    EXPECT_EQ(rt::read8(f.cpu(), kHandicaps + 3), 6u);  // absent: kept
  }
}

TEST_F(SavedRules, RemembersALastPlacedHuman) {
  // Slot 1 has the worst rank, 3, but is not human. Slots 2 and 3 tie at 2 among the humans, and
  // random = 1 picks the second of them, slot 3.
  for (u32 i = 0; i < 4; ++i) f.set_u8(entry(i), i == 1 ? 1 : 0);
  const u8 ranks[] = {0, 3, 2, 2};
  for (u32 i = 0; i < 4; ++i) f.set_u8(entry(i) + 0x05, ranks[i]);
  random = 1;
  run(kLastHuman, {kResult, kSetup});
  EXPECT_EQ(rt::read8(f.cpu(), kSetup + 0x02), 3u);
  // With no human left the remembered slot becomes 255.
  for (u32 i = 0; i < 4; ++i) f.set_u8(entry(i), 1);
  run(kLastHuman, {kResult, kSetup});
  EXPECT_EQ(rt::read8(f.cpu(), kSetup + 0x02), 255u);
}

TEST_F(SavedRules, StageChoiceRules) {
  // The routine takes a pointer 8 bytes before the set-up, so kSetup + 0x00 and css + 0x08 are the
  // same byte.
  const u32 css = kSetup - 0x08;
  for (u32 r = 0; r < 6; ++r) f.set_u8(kSetup + 0x68 + 36 * r + 0x01, 1);  // no human
  f.set_u8(kRules + 0x07, 3);
  f.set_u8(kSetup + 0x00, 255);
  run(kStageChoice, {css});
  EXPECT_EQ(rt::read8(f.cpu(), kSetup + 0x00), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), css + 0x00), 0u);
  EXPECT_EQ(rt::read8(f.cpu(), css + 0x03), 255u);

  f.set_u8(kSetup + 0x68 + 36 * 2 + 0x01, 0);  // a human at slot 2
  run(kStageChoice, {css});
  // The human's slot is stored plus one, 2 + 1 = 3, which leaves 0 to mean that nobody chooses, as
  // in the run above.
  EXPECT_EQ(rt::read8(f.cpu(), css + 0x00), 3u);

  f.set_u8(kRules + 0x07, 2);
  // Starting from 255, the list position steps round to 0. The stage is a big-endian halfword at
  // css + 2, so css + 3 is its low byte.
  f.set_u8(kSetup + 0x01, 255);
  run(kStageChoice, {css});
  EXPECT_EQ(rt::read8(f.cpu(), css + 0x03), 0x00u);  // list entry 0, low byte
  EXPECT_EQ(rt::read8(f.cpu(), kSetup + 0x01), 0u);

  f.set_u8(kRules + 0x07, 1);
  run(kStageChoice, {css});
  EXPECT_EQ(rt::read8(f.cpu(), css + 0x03), 0x34u);
}

}  // namespace
}  // namespace gm_saved_rules_smoke
}  // namespace korv::game::gm_saved_rules_smoke_test
