// The game-over scene's entry and exit on the port fixture: the order of the
// entry's stores into the scene's record (the caps and floors written after
// the first value) before it calls the builder, and the exit's write-back
// before it stops the sound and releases the archive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_game_over_records_test {
namespace {

constexpr u32 kEnter = 0x801A0A10, kExit = 0x801A0B18, kBuilder = 0x8019F9C4;
constexpr u32 kStopSound = 0x800236DC, kRelease = 0x80016EFC;
constexpr u32 kState = 0x80479A98, kData = 0x80A00000;

// Turns the stores that start in [lo, hi) into text, in the order made. All bytes of a store stay
// in one string, so its width is compared too: "+22=2710" is a halfword.
std::vector<std::string> stores(const mem::WriteLog& log, u32 lo, u32 hi) {
  std::vector<std::string> out;
  for (const auto& w : log) {
    if (w.addr < lo || w.addr >= hi) continue;
    std::string text = fmt::format("+{:X}=", w.addr - lo);
    for (const u8 b : w.data) text += fmt::format("{:02X}", b);
    out.push_back(text);
  }
  return out;
}

struct GameOverRecords : ::testing::Test {
  testing::PortFixture f;
  void SetUp() override { f.register_unit("vantor/gm/gm_19EF"); }
};

TEST_F(GameOverRecords, EntryStoresInOrderThenBuilds) {
  // What the builder sees of the record when it is called.
  std::vector<u8> seen;
  // The record is copied during the call, so a field that the entry stored too late would be
  // missing from the copy.
  f.stub(kBuilder, [&](rt::Cpu& c) {
    seen.clear();
    for (u32 i = 0; i < 0x24; ++i) seen.push_back(rt::read8(c, kState + i));
  });
  plant_calls(f, kEnter, {kBuilder});
  struct Case {
    const char* what;
    u32 score;
    u16 coins, cost;
    std::vector<std::string> expected;
  };
  // Cost 1000 is stored at +1E and then lowered to 999 (03E7), while +1C keeps it whole. Half of
  // score 1 is 0, which makes a step of 0, raised to 1 by a second store. For 0x80000000 the half
  // is signed, 0xC0000000, but the step is an unsigned division: 0xC0000000 / 120 = 0x01999999.
  const Case cases[] = {
      {"coins capped, step floored",
       1,
       10000,
       1000,
       {"+60=00", "+22=2710", "+1E=03E8", "+1E=03E7", "+1C=03E8", "+20=01", "+16=91", "+4=87654321", "+8=00000001",
        "+C=00000000", "+10=00000000", "+10=00000001", "+15=83"}},
      {"nothing capped",
       0x80000000,
       120,
       12,
       {"+60=00", "+22=0078", "+1E=000C", "+1C=000C", "+20=00", "+16=91", "+4=87654321", "+8=80000000",
        "+C=C0000000", "+10=01999999", "+15=83"}},
  };
  for (const Case& k : cases) {
    f.clear_calls();
    f.set_u32(kData + 0x00, k.score);
    f.set_u32(kData + 0x08, 0x87654321);
    f.set_u32(kData + 0x10, 0xFFFFFF83);
    f.set_bytes(kData + 0x14, {0x83, 0x91});
    f.set_u16(kData + 0x16, k.cost);
    f.set_u16(kData + 0x18, k.coins);
    f.set_u32(kState + 0x18, 0xC0C0C0C0);
    f.cpu().regs.gpr[3] = kData;
    const mem::WriteLog log = f.call(kEnter);
    EXPECT_EQ(stores(log, kState, kState + 0x78), k.expected) << k.what;
    ASSERT_EQ(f.calls_to(kBuilder).size(), 1u) << k.what;
    EXPECT_EQ(f.calls_to(kBuilder)[0].arg(3), 0xFFFFFF83u) << k.what;
    // The planted call is the entry's first instruction, so the return address must be 4 bytes in.
    EXPECT_EQ(testing::return_offsets(f, kEnter, kBuilder), std::vector<u32>{4}) << k.what;
    ASSERT_EQ(seen.size(), 0x24u);
    EXPECT_EQ(seen[0x15], 0x83) << "the port, the last field, is stored before the call";
    EXPECT_EQ(rt::read32(f.cpu(), kState + 0x18), 0xC0C0C0C0u) << "continued is not the entry's";
  }
}

TEST_F(GameOverRecords, ExitWritesBackBeforeItStopsAndReleases) {
  std::vector<u32> seen;
  // The three fields are read when the first of the two calls arrives, so all of them must be back
  // in the data block by then.
  f.stub(kStopSound, [&](rt::Cpu& c) {
    seen = {rt::read32(c, kData + 0x04), rt::read32(c, kData + 0x0C), rt::read16(c, kData + 0x18)};
  });
  f.stub(kRelease);
  plant_calls(f, kExit, {kStopSound, kRelease});
  // Values with the top bit set show that score and coins are copied unchanged; the repeated-digit
  // patterns below show that the old contents are replaced.
  f.set_u32(kState + 0x08, 0x80000001);
  f.set_u32(kState + 0x18, 0);
  f.set_u16(kState + 0x22, 0x8001);
  f.set_u32(kData + 0x04, 0x11111111);
  f.set_u32(kData + 0x0C, 0x22222222);
  f.set_u16(kData + 0x18, 0x3333);
  // This global holds the archive pointer, which the exit must pass on to the release call.
  f.set_u32(0x804D6698, 0x80E01230);
  f.cpu().regs.gpr[3] = kData;
  const mem::WriteLog log = f.call(kExit);
  EXPECT_EQ(stores(log, kData, kData + 0x1C),
            (std::vector<std::string>{"+4=80000001", "+C=00000000", "+18=8001"}));
  EXPECT_EQ(seen, (std::vector<u32>{0x80000001, 0, 0x8001}));
  ASSERT_EQ(f.calls().size(), 2u);
  EXPECT_EQ(f.calls()[0].target, kStopSound);
  EXPECT_EQ(f.calls()[1].target, kRelease);
  EXPECT_EQ(f.calls()[1].arg(3), 0x80E01230u);
  // Its guest frame holds nothing but the back chain.
  const u32 sp = f.cpu().regs.gpr[1];
  // +F8 from sp - 0x100 is sp - 8, so the frame is 8 bytes long and its first word holds the
  // caller's r1. The range runs to sp + 8 so that a store into the caller's own frame header would
  // show as well.
  EXPECT_EQ(stores(log, sp - 0x100, sp + 8), std::vector<std::string>{fmt::format("+F8={:08X}", sp)});
}

}  // namespace
}  // namespace korv::game::gm_game_over_records_test
