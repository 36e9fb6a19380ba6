// The developer tools' core on the port fixture: the button records with the
// diagonals taken away, the ports a boss fighter leaves alone, the gate of
// the debug level, and the set-up's order of clears and calls.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::debug_tools_core_smoke {
namespace {

// Each of the four ports has a 20-byte record from kButtons on, filled from a 68-byte pad entry
// from kPad on.
constexpr u32 kLevel = 0x804D4A08, kButtons = 0x8049FA00, kPad = 0x804C1FAC;
constexpr u32 kRunEveryFrame = 0x80225754, kSetup = 0x802254B8;
constexpr u32 kVastrum = 0x800860E8, kSkarrum = 0x80086140, kLoadSymbols = 0x80016C64;
constexpr u32 kCameraInfo = 0x80227484;
// The tools of the frame hook in their order; the two updates run once.
const std::vector<u32> kTools = {0x8022873C, kCameraInfo, 0x80228620, 0x80229240, 0x802264C4, 0x80226730,
                                 0x8022666C, 0x80226BD4, 0x802269C0, 0x80226E0C, 0x802291A0, 0x802287D8};
const std::vector<u32> kSetups = {0x8022659C, 0x802267C8, 0x80225A00, 0x80228318, 0x80226E00,
                                  0x80227174, 0x80228CF4, 0x80229220, 0x802287C4};

struct DebugToolsCore : ::testing::Test {
  testing::PortFixture f;
  u32 boss = 0;
  DebugToolsCore() {
    f.register_unit("vantor/db/dbinit");
    for (const u32 a : kTools) f.stub(a);
    for (const u32 a : kSetups) f.stub(a);
    // Both presence stubs read boss when they are called, so a test can change the fighter between
    // frames without stubbing again. The answer goes back in r3, the PowerPC return register.
    f.stub(kVastrum, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = boss == 1; });
    f.stub(kSkarrum, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = boss == 2; });
    f.set_u32(kLevel, 3);
    plant_calls(f, kRunEveryFrame, {kVastrum, kSkarrum});
    std::vector<u32> calls = {kLoadSymbols};
    calls.insert(calls.end(), kSetups.begin(), kSetups.end());
    plant_calls(f, kSetup, calls);
  }
  u32 field(u32 port, u32 offset) { return rt::read32(f.cpu(), kButtons + 20 * port + offset); }
};

// A side is dropped together with the up or down it is held with, while opposite directions alone
// stay. The expected values fit up being paired before down: in 0xD, up and left go first, and
// down (0x4) then has no side left to clash with.
TEST_F(DebugToolsCore, HeldButtonsLoseTheirDiagonals) {
  struct Case {
    u32 pad, held;
  };
  // up+left, up+left+right, up+down+left, left+right, up+down, down+right with A
  const std::vector<Case> cases = {{0x9, 0}, {0xB, 0}, {0xD, 0x4}, {0x3, 0x3}, {0xC, 0xC}, {0x106, 0x100}};
  for (const Case& c : cases) {
    f.set_u32(kPad, c.pad);
    // The extra bit is in the second pad word only, so a record field filled from the wrong word
    // would show.
    f.set_u32(kPad + 0x0C, c.pad | 0x1000);
    f.call(kRunEveryFrame);
    EXPECT_EQ(field(0, 0x00), c.held) << c.pad;
    EXPECT_EQ(field(0, 0x10), c.held | 0x1000) << c.pad;
  }
}

// The old held word 0x0300 against the new 0x0500 differs in 0x0600. Masked with the new word that
// gives 0x0400 pressed, masked with the old one 0x0200 released. The second call sees the same
// pad, so both fields fall to zero.
TEST_F(DebugToolsCore, PressedAndReleasedFollowThePreviousFrame) {
  f.set_u32(kButtons + 0x00, 0x0300);
  f.set_u32(kPad, 0x0500);
  f.call(kRunEveryFrame);
  EXPECT_EQ(field(0, 0x04), 0x0300u);
  EXPECT_EQ(field(0, 0x00), 0x0500u);
  EXPECT_EQ(field(0, 0x08), 0x0400u);
  EXPECT_EQ(field(0, 0x0C), 0x0200u);
  f.call(kRunEveryFrame);
  EXPECT_EQ(field(0, 0x08), 0u);
  EXPECT_EQ(field(0, 0x0C), 0u);
}

TEST_F(DebugToolsCore, ABossLeavesPortsTwoAndThreeButEveryToolVisitsThem) {
  for (const u32 b : {0u, 1u, 2u}) {
    boss = b;
    f.clear_calls();
    for (u32 p = 0; p < 4; ++p) {
      // Planted afresh on each pass, because the frame before has overwritten the records of the
      // ports it visited.
      f.set_u32(kButtons + 20 * p, 0xEE);
      f.set_u32(kPad + 68 * p, 0x0100);
    }
    f.set_u32(kPad + 68 * 3 + 0x28, 0x3F000000);  // 0.5
    f.set_u32(kPad + 68 * 3 + 0x2C, 0xBF800000);  // -1
    f.call(kRunEveryFrame);
    for (u32 p = 0; p < 4; ++p) EXPECT_EQ(field(p, 0), (b != 0 && p >= 2) ? 0xEEu : 0x0100u) << b << p;
    std::vector<u32> order;
    // The presence checks are left out of the order because their number depends on the boss.
    for (const auto& c : f.calls())
      if (c.target != kVastrum && c.target != kSkarrum) order.push_back(c.target);
    std::vector<u32> want;
    for (const u32 t : kTools)
      for (u32 p = 0; p < (t == 0x8022666C || t == 0x802269C0 ? 1u : 4u); ++p) want.push_back(t);
    EXPECT_EQ(order, want) << b;
    const auto camera = f.calls_to(kCameraInfo);
    ASSERT_EQ(camera.size(), 4u);
    EXPECT_EQ(camera[3].arg(3), 3u);
    // With a boss the camera tool still gets port 3, but with the stale 0xEE from its record; the
    // two floats come straight from the pad entry and are current.
    EXPECT_EQ(camera[3].arg(4), b != 0 ? 0xEEu : 0x0100u);
    EXPECT_EQ(camera[3].farg(1), 0.5);
    EXPECT_EQ(camera[3].farg(2), -1.0);
    EXPECT_EQ(f.calls_to(0x8022873C)[2].arg(3), 2u);
  }
}

TEST_F(DebugToolsCore, BelowLevelThreeNothingRuns) {
  f.set_u32(kLevel, 2);
  // Both hooks would change this field, the frame by recomputing it and the set-up by clearing it,
  // so 0x55 surviving shows that neither got past the gate.
  f.set_u32(kButtons + 0x08, 0x55);
  f.set_u32(kPad, 0x0100);
  f.call(kRunEveryFrame);
  f.call(kSetup);
  EXPECT_TRUE(f.calls().empty());
  EXPECT_EQ(field(0, 0x00), 0u);
  EXPECT_EQ(field(0, 0x08), 0x55u);
}

TEST_F(DebugToolsCore, SetupClearsTheRecordsLoadsTheNamesAndSetsUpEachTool) {
  constexpr u32 kTables = 0x80510000;
  // The second argument is an out pointer: the stub stores the table's address there, and the
  // set-up then copies the table's first three words to its globals.
  f.stub(kLoadSymbols, [](rt::Cpu& cpu) { rt::write32(cpu, cpu.regs.gpr[4], kTables); });
  f.set_u32(kTables, 0x11111111);
  f.set_u32(kTables + 4, 0x22222222);
  f.set_u32(kTables + 8, 0x33333333);
  for (u32 k = 0; k < 20; k += 4) f.set_u32(kButtons + 20 * 3 + k, 0x99);
  // CR bit 6 tells a variadic PowerPC callee that float arguments were passed. Setting every bit
  // first means a false float_args() below can't come from a bit that was already clear.
  f.cpu().regs.cr = 0xFFFFFFFF;
  const auto log = f.call(kSetup);
  // The previous-frame word is the one field the set-up leaves alone; the next frame overwrites it
  // from the held word anyway.
  EXPECT_EQ(field(3, 0x04), 0x99u);
  for (const u32 k : {0x00u, 0x08u, 0x0Cu, 0x10u}) EXPECT_EQ(field(3, k), 0u) << k;
  const auto load = f.calls_to(kLoadSymbols);
  ASSERT_EQ(load.size(), 1u);
  EXPECT_EQ(load[0].arg(3), 0x803EA6E8u);
  EXPECT_EQ(load[0].arg(4), load[0].sp + 0x10);
  EXPECT_EQ(load[0].arg(5), 0x803EA6F4u);
  EXPECT_EQ(load[0].arg(6), 0u);
  EXPECT_FALSE(load[0].float_args());
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6B2C), 0x11111111u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6B28), 0x22222222u);
  EXPECT_EQ(rt::read32(f.cpu(), 0x804D6B24), 0x33333333u);
  std::vector<u32> order;
  for (const auto& c : f.calls()) order.push_back(c.target);
  order.erase(order.begin());
  EXPECT_EQ(order, kSetups);
  std::vector<std::string> port0;
  for (const auto& s : testing::store_texts(log))
    if (s.rfind("8049FA", 0) == 0) port0.push_back(s);
  // The prefix matches the stores of all four ports, so only the first four are kept. With fewer
  // stores, resize pads with empty strings and the comparison fails.
  port0.resize(4);
  EXPECT_EQ(port0, (std::vector<std::string>{"8049FA10: 00000000", "8049FA0C: 00000000", "8049FA08: 00000000",
                                             "8049FA00: 00000000"}));
}

TEST_F(DebugToolsCore, ButtonReadersAndLaunchButtons) {
  f.set_u32(kButtons + 40 + 0x00, 0xA);
  f.set_u32(kButtons + 40 + 0x08, 0xB);
  f.set_u32(kButtons + 40 + 0x10, 0xC);
  for (const auto& [reader, want] : {std::pair{0x8022558Cu, 0xAu}, {0x802255A4u, 0xBu}, {0x802255BCu, 0xCu}}) {
    // r3 carries the port in and the button word out, so it has to be set again before each
    // reader.
    f.cpu().regs.gpr[3] = 2;
    f.call(reader);
    EXPECT_EQ(f.cpu().regs.gpr[3], want);
  }
  constexpr u32 kLaunch = 0x80225374, kWait = 0x8034F314, kRead = 0x8034DA00, kProbe = 0x80355F94;
  plant_calls(f, kLaunch, {kWait, kRead, kProbe, kWait});
  f.stub(kWait);
  // The first read is not settled (port 3 not ready); then port 0 has no
  // controller and port 1 answers. The card answers busy once.
  u32 reads = 0, probes = 0;
  f.stub(kRead, [&](rt::Cpu& cpu) {
    const u32 s = cpu.regs.gpr[3];
    for (u32 p = 0; p < 4; ++p) rt::write8(cpu, s + 12 * p + 10, u8(p == 0 ? -1 : 0));
    rt::write16(cpu, s + 12, 0x1234);
    // This must follow the loop, which has just marked port 3 as good. The -2 makes the whole read
    // count as unsettled, although port 1 already answered.
    if (reads++ == 0) rt::write8(cpu, s + 36 + 10, u8(-2));
  });
  f.stub(kProbe, [&](rt::Cpu& cpu) { cpu.regs.gpr[3] = probes++ == 0 ? u32(-1) : 0; });
  f.call(kLaunch);
  EXPECT_EQ(reads, 2u);
  EXPECT_EQ(probes, 2u);
  // One wait comes before each of the two reads and one between the two card probes.
  EXPECT_EQ(f.calls_to(kWait).size(), 3u);
  EXPECT_EQ(rt::read16(f.cpu(), 0x804D6B30), 0x1234u);
  EXPECT_EQ(f.calls_to(kProbe)[0].arg(3), 0u);
}

}  // namespace
}  // namespace korv::game::debug_tools_core_smoke
