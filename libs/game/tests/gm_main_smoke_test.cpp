// The guest entry on the port fixture: the developer level from the marker
// file and the launch buttons, the pad settings, and main's start-up chain
// (the 48 MiB console's arena, the random seed, the quantisation registers,
// the hand-over to the mode loop).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::gm_main_smoke {
namespace {

constexpr u32 kDbLevel = 0x804D4A08;
constexpr u32 kMarkerFlag = 0x804D6B20;
constexpr u32 kLaunchButtons = 0x804D6B30;
constexpr u32 kLevelSelection = 0x8015FDA4;
constexpr u32 kMain = 0x8015FEB4;
constexpr u32 kConvertPath = 0x8033796C;
constexpr u32 kAssert = 0x80388220;

// A bl word holds a relative distance, so each one has to be encoded for the address it is stored
// at. The words start at function + 8, which makes the return address of the call at position n,
// counted from 0, function + 12 + 4 * n; the start-up test relies on this.
void plant(testing::PortFixture& f, u32 function, const std::vector<u32>& callees) {
  u32 at = function + 8;
  for (const u32 callee : callees) {
    f.set_u32(at, bl_word(at, callee));
    at += 4;
  }
}

TEST(GmMainSmoke, DeveloperLevelFromMarkerAndLaunchButtons) {
  testing::PortFixture f;
  f.register_unit("vantor/gm/gmmain");
  plant(f, kLevelSelection, {kConvertPath, kAssert});
  u32 entry = 0;
  f.stub(kConvertPath, [&entry](rt::Cpu& cpu) { cpu.regs.gpr[3] = entry; });
  f.stub(kAssert);
  struct Case {
    u32 entry;
    u16 buttons;
    u32 level_before, level_after, marker_flag;
  };
  // Without the marker (0xFFFFFFFF) the level drops to 0. With it, button 0x0004 steps the level:
  // 1 to 3, 2 to 4, 3 to 1, and other values to 2. Button 0x0008 also gives 3 and 4 but leaves 3
  // alone. With no button the level stays. In the row with both buttons the level is 3 either way,
  // and only the flag of 1 shows that 0x0004 wins.
  const Case cases[] = {
      {0xFFFFFFFF, 0x0004, 1, 0, 0x55}, {7, 0x0004, 1, 3, 1}, {7, 0x0004, 2, 4, 1}, {7, 0x0004, 3, 1, 1},
      {7, 0x0004, 0, 2, 1},            {7, 0x0004, 9, 2, 1}, {7, 0x000C, 1, 3, 1}, {7, 0x0008, 1, 3, 0},
      {7, 0x0008, 2, 4, 0},            {7, 0x0008, 3, 3, 0}, {7, 0x0000, 5, 5, 1},
  };
  for (const Case& c : cases) {
    f.clear_calls();
    entry = c.entry;
    f.set_u16(kLaunchButtons, c.buttons);
    f.set_u32(kDbLevel, c.level_before);
    // 0x55 is neither of the values the function stores, so an untouched flag, as in the row
    // without the marker, can be told from a stored 0 or 1.
    f.set_u32(kMarkerFlag, 0x55);
    f.call(kLevelSelection);
    EXPECT_EQ(rt::read32(f.cpu(), kDbLevel), c.level_after) << c.entry << " " << c.buttons << " " << c.level_before;
    EXPECT_EQ(rt::read32(f.cpu(), kMarkerFlag), c.marker_flag) << c.buttons << " " << c.level_before;
    EXPECT_EQ(f.calls_to(kConvertPath).at(0).arg(3), 0x803D4AC8u);
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
  // Without the marker file only level 1 passes the check.
  entry = 0xFFFFFFFF;
  f.set_u32(kDbLevel, 2);
  f.call(kLevelSelection);
  // The recorded calls were not cleared after the loop, but its last pass checked that there were
  // no asserts, so the single entry comes from this call.
  const std::vector<testing::StubCall> asserts = f.calls_to(kAssert);
  ASSERT_EQ(asserts.size(), 1u);
  EXPECT_EQ(asserts[0].arg(3), 0x803D4AD8u);
  EXPECT_EQ(asserts[0].arg(4), 210u);
  EXPECT_EQ(asserts[0].arg(5), 0x803D4AE4u);
}

TEST(GmMainSmoke, PadSettingsInTheirOrder) {
  testing::PortFixture f;
  f.register_unit("vantor/gm/gmmain");
  plant(f, 0x8015FD24, {0x8034DF60, 0x80377D98});
  f.stub(0x8034DF60);
  f.stub(0x80377D98);
  const mem::WriteLog log = f.call(0x8015FD24);
  std::vector<std::string> stores = testing::store_texts(log);
  stores.erase(stores.begin());  // the frame's back chain
  // The vector comparison checks the order as well as the values: 804C1F9E is written right after
  // 804C1F97, before 804C1F98, and it repeats the 50 of 804C1F96.
  EXPECT_EQ(stores, (std::vector<std::string>{"804C1F94: 00", "804C1F95: 01", "804C1F96: 50", "804C1F97: 00",
                                              "804C1F9E: 50", "804C1F98: 01", "804C1F99: 8C", "804C1F9A: 00",
                                              "804C1F9F: 8C"}));
  const testing::StubCall init = f.calls_to(0x80377D98).at(0);
  EXPECT_EQ(init.arg(3), 5u);
  EXPECT_EQ(init.arg(4), 0x8046B108u);
  EXPECT_EQ(init.arg(5), 12u);
  EXPECT_EQ(init.arg(6), 0x8046B1F8u);
}

TEST(GmMainSmoke, StartUpChainSeedsAndHandsOverToTheModeLoop) {
  // Repeated entries stand for separate call sites. The list does not give the number of calls:
  // 0x803456A8 appears once but is expected twelve times. The mode loop, 0x801A4510, has to stay
  // last because its return address is worked out from the length of the list.
  const std::vector<u32> callees = {
      0x80342FC8, 0x8034EE9C, 0x80337DE8, 0x8034D7EC, 0x803530E4, 0x80343720, 0x80225374, 0x8015FDA4, 0x80347BF0,
      0x80344514, 0x803444C8, 0x803444D0, 0x803756F8, 0x803756F8, 0x803756F8, 0x803756F8, 0x80228C4C, 0x80374F7C,
      0x80375194, 0x8033A780, 0x80374F60, 0x80374E48, 0x8033CBC0, 0x8034C408, 0x8002838C, 0x80019AAC, 0x80375934,
      0x8037598C, 0x803767A0, 0x8001564C, 0x80015F3C, 0x80018F68, 0x80014D2C, 0x8001C5BC, 0x8001D21C, 0x8001E290,
      0x8015FCC0, 0x8001F87C, 0x803A6048, 0x8015FBA4, 0x803931A4, 0x80393A54, 0x80393A04, 0x80392E80, 0x803456A8,
      0x8022886C, 0x8000AD8C, 0x8000ADF4, 0x800154BC, 0x8000AFBC, 0x801692E8, 0x80225D40, 0x80228A64, 0x801A4510};
  struct Case {
    u32 memory_size;
    size_t upper_allocations;
  };
  // The size is compared in whole MiB: 0x30FFFFF still counts as 48 and gets the upper allocation,
  // while 24 MiB (0x1800000) and 49 MiB (0x3100000) do not.
  for (const Case c : {Case{0x3000000, 1}, Case{0x30FFFFF, 1}, Case{0x1800000, 0}, Case{0x3100000, 0}}) {
    testing::PortFixture f;
    f.register_unit("vantor/gm/gmmain");
    plant(f, kMain, callees);
    // Callees whose answer matters are left out here and stubbed below. kLevelSelection gets no
    // stub at all, so the real level choice runs as part of the chain; that is why its own callee
    // is planted and answered too.
    for (const u32 callee : callees)
      if (callee != kLevelSelection && callee != 0x80347BF0 && callee != 0x803444C8 && callee != 0x803444D0 &&
          callee != 0x8034C408 && callee != 0x80375194 && callee != 0x8033A780 && callee != 0x80344514)
        f.stub(callee);
    f.stub(0x80344514);
    f.stub(0x80347BF0, [c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.memory_size; });
    // The upper and lower arena bounds: 0x81700000 - 0x80500000 = 0x01200000, which is 18 MiB.
    // This is the size expected at 0x804D6590 and, as 0x12, in the seventh report.
    f.stub(0x803444C8, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x81700000; });
    f.stub(0x803444D0, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80500000; });
    f.stub(0x8034C408, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x12345678; });
    f.stub(0x80375194, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80600000; });
    f.stub(0x8033A780, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0x80610000; });
    f.stub(kConvertPath, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = 1; });
    plant(f, kLevelSelection, {kConvertPath});
    // The seed is stored through a pointer, so that pointer needs a target. The sound start-up
    // then receives both the seed's value and its address.
    f.set_u32(0x804D5F94, 0x80520000);
    f.call(kMain);
    EXPECT_EQ(f.calls_to(0x80344514).size(), c.upper_allocations) << std::hex << c.memory_size;
    EXPECT_EQ(rt::read32(f.cpu(), 0x804D6590), 0x01200000u);
    EXPECT_EQ(rt::read32(f.cpu(), 0x80520000), 0x12345678u);
    const testing::StubCall sound = f.calls_to(0x8002838C).at(0);
    EXPECT_EQ(sound.arg(3), 0x12345678u);
    EXPECT_EQ(sound.arg(4), 0x80520000u);
    EXPECT_EQ(f.calls_to(0x80374F60).at(0).arg(3), 0x80610000u);
    EXPECT_EQ(f.calls_to(0x803931A4).size(), 0u);  // level 0: no host link
    EXPECT_EQ(f.calls_to(0x803456A8).size(), 12u);
    EXPECT_EQ(f.calls_to(0x803456A8).at(6).arg(4), 0x12u);  // the arena in MiB
    // Each register holds the same type number in its load and store halves: 0x40004, 0x50005,
    // 0x60006 and 0x70007 for registers 2 to 5. These are unsigned byte, unsigned halfword, signed
    // byte and signed halfword, with no scaling.
    for (u32 n = 2; n <= 5; ++n) EXPECT_EQ(f.cpu().regs.gqr[n], (n + 2) * 0x10001u);
    ASSERT_EQ(f.calls_to(0x801A4510).size(), 1u);
    // The expected return address lies just behind the last planted word, which shows that the
    // mode loop is entered from main's final call site.
    EXPECT_EQ(f.calls_to(0x801A4510).at(0).lr, kMain + 8 + 4 * u32(callees.size()));
    EXPECT_EQ(f.calls_to(0x80225D40).size(), 1u);
  }
}

}  // namespace
}  // namespace korv::game::gm_main_smoke
