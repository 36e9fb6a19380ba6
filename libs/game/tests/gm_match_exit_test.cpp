// The match scene's exit on the port fixture: the result record copied and
// completed only once, the three exit words, and the fighters marked as
// played in the versus-style modes only.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_match_exit {
namespace {

using testing::PortFixture;

// The record is 8828 (0x227C) bytes long; it starts at 0x24C in the controller and is copied to
// 0x0C in the exit block.
constexpr u32 C = 0x8046B6A0, E = 0x80479D98, kRecordSize = 8828;
constexpr u32 kOnExit = 0x8016E9C8, kFill = 0x80166378, kModeHook = 0x8016C46C, kBonusBlocks = 0x8016C4F4,
              kExitValue = 0x8017F294, kStageValue = 0x801C5ABC, kGetMode = 0x801A4310, kSlotType = 0x8003241C,
              kCharacter = 0x80032330, kSelKind = 0x80164024, kMarkPlayed = 0x8015D00C;

// The sum wraps at 256. Since 13 is odd, 256 neighbouring offsets all get different values, so a
// copy shifted by a few bytes cannot pass.
u8 pattern(u32 i) { return u8(i * 13 + 5); }

// The stubs capture this object's address and read mode, type and kind when called, so a test may
// change them after construction, but the object must not be copied or moved.
struct Exit {
  PortFixture f;
  u32 mode = 2;
  // Type 0 is a human player, here slots 0, 2 and 4. The kind 0x105 of slot 4 has a bit above the
  // low byte to show that the port drops it.
  std::array<u32, 6> type{0, 1, 0, 3, 0, 2}, kind{0x20, 2, 0x13, 4, 0x105, 6};
  Exit() {
    f.register_unit("vantor/gm/gmvs");
    plant_calls(f, kOnExit,
                {kFill, kModeHook, kBonusBlocks, kExitValue, kStageValue, kGetMode, kGetMode, kGetMode, kSlotType,
                 kCharacter, kSelKind, kMarkPlayed});
    std::vector<u8> record(kRecordSize);
    for (u32 i = 0; i < kRecordSize; ++i) record[i] = pattern(i);
    f.set_bytes(C + 0x24C, record);
    f.set_bytes(E + 0x0C, std::vector<u8>(kRecordSize, 0xEE));
    f.stub(kFill);
    f.stub(kModeHook);
    f.stub(kBonusBlocks);
    f.stub(kMarkPlayed);
    f.stub(kExitValue, [](rt::Cpu& c) { c.regs.gpr[3] = 0xE417; });
    f.stub(kStageValue, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5A6E; });
    // The high byte 0x77 is noise: the port has to compare the low byte of the mode alone. The
    // 0xAB00 in the kSelKind stub does the same for the selection kind.
    f.stub(kGetMode, [this](rt::Cpu& c) { c.regs.gpr[3] = 0x7700 | mode; });
    f.stub(kSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = type[c.regs.gpr[3]]; });
    f.stub(kCharacter, [this](rt::Cpu& c) { c.regs.gpr[3] = kind[c.regs.gpr[3]]; });
    f.stub(kSelKind, [](rt::Cpu& c) { c.regs.gpr[3] = 0xAB00 | ((c.regs.gpr[3] + 1) & 0xFF); });
  }
  void run() {
    f.clear_calls();
    f.cpu().regs.gpr[3] = E;
    f.call(kOnExit);
  }
  u8 byte(u32 addr) { return rt::read8(f.cpu(), addr); }
  // Collects r3, the first argument, of each recorded call to the target, in call order; an empty
  // result means it was not called.
  std::vector<u32> args(u32 target) {
    std::vector<u32> out;
    for (const auto& k : f.calls_to(target)) out.push_back(k.arg(3));
    return out;
  }
};

TEST(GmMatchExit, CompletesTheCopyOnceWhenTheMatchDidNot) {
  struct Case {
    u8 reason;
    bool bonus_blocks;
  };
  // End reasons 7 and 8 skip the bonus blocks, while the other four go through them.
  for (const Case c : {Case{1, true}, Case{2, true}, Case{6, true}, Case{7, false}, Case{8, false}, Case{9, true}}) {
    SCOPED_TRACE(fmt::format("reason {}", c.reason));
    Exit x;
    x.f.set_u8(C + 0x0E, 0);
    x.f.set_u8(C + 8, c.reason);
    // This byte of the rules replaces byte 6 of the copy, at 0x12. The pattern has 83 (0x53)
    // there, so 0x61 cannot come from the plain copy.
    x.f.set_u8(C + 0x24D0, 0x61);
    x.run();
    // The sampled offsets leave out 4 and 6, which the exit overwrites with the end reason and the
    // team mode.
    for (const u32 i : {0u, 3u, 0x17u, 0x58u, kRecordSize - 1}) EXPECT_EQ(x.byte(E + 0x0C + i), pattern(i)) << i;
    EXPECT_EQ(x.byte(E + 0x12), 0x61) << "team mode";
    EXPECT_EQ(x.byte(E + 0x10), c.reason) << "end reason";
    EXPECT_EQ(x.byte(C + 0x24C + 4), pattern(4)) << "the controller's record stays as it was";
    EXPECT_EQ(x.byte(C + 0x24C + 6), pattern(6));
    // The fill routine and the mode hook get the address of the copy, not of the controller's
    // record; that is why the controller's bytes 4 and 6 can stay as they were.
    EXPECT_EQ(x.args(kFill), std::vector<u32>{E + 0x0C});
    EXPECT_EQ(x.args(kModeHook), std::vector<u32>{E + 0x0C});
    EXPECT_EQ(x.args(kBonusBlocks), c.bonus_blocks ? std::vector<u32>{E + 0x0C} : std::vector<u32>{});
    EXPECT_EQ(x.byte(C + 0x0E), 1) << "result_filled";
    std::vector<u32> order;
    for (const auto& k : x.f.calls()) order.push_back(k.target);
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], kFill);
    EXPECT_EQ(order[1], kModeHook);
  }
}

TEST(GmMatchExit, AFilledRecordIsCopiedUnchanged) {
  Exit x;
  x.f.set_u8(C + 0x0E, 1);
  // Reason 3 would show up at byte 4 of the copy if the exit completed a record that was already
  // filled.
  x.f.set_u8(C + 8, 3);
  x.run();
  for (u32 i = 0; i < 0x40; ++i) EXPECT_EQ(x.byte(E + 0x0C + i), pattern(i)) << i;
  EXPECT_TRUE(x.f.calls_to(kFill).empty());
  EXPECT_TRUE(x.f.calls_to(kModeHook).empty());
  EXPECT_TRUE(x.f.calls_to(kBonusBlocks).empty());
  EXPECT_EQ(x.byte(C + 0x0E), 1);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(x.f, 0x8016E9C8u, 0x801A4310u), (std::vector<u32>{24, 28, 32}));
}

TEST(GmMatchExit, ExitWords) {
  for (const bool bit36 : {false, true}) {
    SCOPED_TRACE(bit36);
    Exit x;
    x.f.set_u8(C + 0x0E, 1);
    // The two values are complements: 0x08 sets just the tested bit and 0xF7 sets every bit but
    // that one, so testing a wrong bit fails both ways. Counted from the top, bit 4 of byte 4 is
    // bit 36.
    x.f.set_u8(C + 0x24CC, bit36 ? 0xF7 ^ 0xFF : 0xF7);
    x.f.set_u32(C + 0x24E0, 0x12345678);
    x.f.set_u32(C + 0x28, 0x9ABCDEF0);
    x.run();
    EXPECT_EQ(rt::read32(x.f.cpu(), E), bit36 ? 0xE417u : 0x12345678u);
    EXPECT_EQ(x.f.calls_to(kExitValue).size(), bit36 ? 1u : 0u);
    EXPECT_EQ(rt::read32(x.f.cpu(), E + 4), 0x9ABCDEF0u);
    EXPECT_EQ(rt::read32(x.f.cpu(), E + 8), 0x5A6Eu);
  }
}

TEST(GmMatchExit, MarksHumanFightersInVersusStyleModes) {
  struct Case {
    u32 mode;
    u8 reason;
    u32 mode_calls;
    bool marks;
  };
  // The mode is fetched again for each group of comparisons: 3, 4 and 5 match after one call, 16
  // to 44 after two, 2 after three, and a mode that matches nothing also takes three. The last two
  // rows show that the mode is tested before the end reason, since reasons 7 and 8 stop the
  // marking but not the fetches.
  const Case cases[] = {
      {3, 1, 1, true},  {4, 2, 1, true},  {5, 1, 1, true},  {16, 1, 2, true}, {19, 1, 2, true}, {29, 1, 2, true},
      {31, 1, 2, true}, {42, 1, 2, true}, {44, 1, 2, true}, {2, 1, 3, true},  {0, 1, 3, false}, {1, 1, 3, false},
      {6, 1, 3, false}, {20, 1, 3, false}, {28, 1, 3, false}, {43, 1, 3, false}, {3, 7, 1, false}, {2, 8, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("mode {} reason {}", c.mode, c.reason));
    Exit x;
    x.mode = c.mode;
    x.f.set_u8(C + 0x0E, 1);
    x.f.set_u8(C + 8, c.reason);
    x.run();
    EXPECT_EQ(x.f.calls_to(kGetMode).size(), c.mode_calls);
    // Each mark is the low byte of the kind plus one, as the kSelKind stub answers: 0x20 gives
    // 0x21, 0x13 gives 0x14 and 0x105 gives 0x06.
    EXPECT_EQ(x.args(kMarkPlayed), c.marks ? (std::vector<u32>{0x21, 0x14, 0x06}) : std::vector<u32>{});
    if (c.marks) {
      EXPECT_EQ(x.args(kSelKind), (std::vector<u32>{0x20, 0x13, 0x05})) << "the kinds' low bytes";
    }
  }
}

}  // namespace
}  // namespace korv::game::gm_match_exit
