// Rumble settings, announcer calls, the periodic sound, costume counts,
// stock-icon frames and the date record on the port fixture.
#include <gtest/gtest.h>

#include "engine_smoke.h"
#include "game/testing/port_fixture.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_rumble_announcer_smoke_test {
namespace gm_rumble_announcer_smoke {
namespace {

// These are the guest functions the tests run. Some also serve as planted callees of others:
// kRumblePort runs the real kRumbleEnabled, so its test depends on both.
constexpr u32 kRumbleEnabled = 0x801677F8;
constexpr u32 kRumbleNamed = 0x80167858;
constexpr u32 kRumblePort = 0x801678F8;
constexpr u32 kInputRatings = 0x801688AC;
constexpr u32 kStockFrame = 0x80168B34;
constexpr u32 kAnnounce = 0x80168C5C;
constexpr u32 kAnnounceFor = 0x80168E54;
constexpr u32 kPeriodic = 0x80168F2C;
constexpr u32 kPeriodicNow = 0x80168F7C;
constexpr u32 kLoadAnnouncer = 0x80168FC4;
constexpr u32 kCostumes = 0x80169238;
constexpr u32 kDate = 0x801692E8;

// The functions under test call these services, and the fixture replaces them with stubs, so calls
// are recorded but no sound or rumble code runs.
constexpr u32 kPortSetting = 0x8015ED3C;
constexpr u32 kNameData = 0x8015CC9C;
constexpr u32 kRumble = 0x80014574;
constexpr u32 kPlayCall = 0x800243F4;
constexpr u32 kPlaySound = 0x800237A8;
constexpr u32 kPeriodicSound = 0x80023870;
constexpr u32 kTime = 0x8000B028;
constexpr u32 kBankMask = 0x8002702C;

struct Services : ::testing::Test {
  testing::PortFixture f;
  Services() {
    f.register_unit("vantor/gm/gm_1601");
    for (u32 a : {kRumble, kPlayCall, kPlaySound, kPeriodicSound, 0x80026F2Cu, kBankMask, 0x80027168u, 0x80027648u})
      f.stub(a);
    // Port 3 alone has rumble on, so a result of 1 for another port can come only from a name's
    // flag.
    f.stub(kPortSetting, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] == 3 ? 1 : 0; });
    // Name records sit 0x200 apart here, which puts name 5 at 0x80600A00.
    f.stub(kNameData, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80600000 + 0x200 * c.regs.gpr[3]; });
  }
  void plant(u32 function, std::initializer_list<u32> callees) { engine_smoke::plant_bl_calls(f, function, callees); }
  // Arguments go into r3 upward. Registers beyond the list keep what they held before, and the
  // announcer load check relies on that for r4.
  u32 run(u32 addr, std::vector<u32> args = {}) {
    for (u32 i = 0; i < args.size(); ++i) f.cpu().regs.gpr[3 + i] = args[i];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(Services, RumbleFollowsTheNameOrThePort) {
  plant(kRumbleEnabled, {kPortSetting, kNameData});
  plant(kRumbleNamed, {kPortSetting, kNameData, kRumble});
  plant(kRumblePort, {kRumbleEnabled, kRumble});
  f.set_u8(0x80600000 + 0x200 * 5 + 0x1A1, 1);
  // Name 120 leaves the decision to the port. Any other name used here overrides it: name 4 has no
  // flag and gives 0 although port 3 is on, while name 5 gives 1 although port 0 is off.
  EXPECT_EQ(run(kRumbleEnabled, {3, 120}), 1u);
  EXPECT_EQ(run(kRumbleEnabled, {2, 120}), 0u);
  EXPECT_EQ(run(kRumbleEnabled, {3, 4}), 0u);
  EXPECT_EQ(run(kRumbleEnabled, {0, 5}), 1u);
  f.clear_calls();
  run(kRumbleNamed, {0x102, 5, 7, 8});
  ASSERT_EQ(f.calls_to(kRumble).size(), 1u);
  const auto call = f.calls_to(kRumble)[0];
  // Port 0x102 arrives as 2, so its low byte counts. The 3 comes from the function itself, and 7
  // and 8 pass through.
  EXPECT_EQ(std::vector<u32>(call.r.begin(), call.r.begin() + 4), (std::vector<u32>{2, 3, 7, 8}));
  f.clear_calls();
  run(kRumblePort, {2, 7, 8});
  EXPECT_TRUE(f.calls_to(kRumble).empty());
  run(kRumblePort, {3, 7, 8});
  EXPECT_EQ(f.calls_to(kRumble).size(), 1u);
}

TEST_F(Services, AnnouncerCallsAndThePeriodicSound) {
  plant(kAnnounce, {kPlayCall});
  plant(kAnnounceFor, {kPlaySound, kAnnounce});
  struct Case {
    u32 kind;
    u32 id;
  } cases[] = {{0, 510000}, {13, 510029}, {19, 510032}, {26, 510025}, {29, 510008}, {27, 0}, {28, 0}, {30, 0}};
  for (const Case& c : cases) {
    f.clear_calls();
    run(kAnnounce, {c.kind});
    if (c.id == 0) {
      EXPECT_TRUE(f.calls().empty()) << c.kind;
    } else {
      ASSERT_EQ(f.calls().size(), 1u) << c.kind;
      EXPECT_EQ(f.calls()[0].arg(3), c.id);
    }
  }
  f.clear_calls();
  // The last argument, 0x100, has a zero low byte, and the announcer call is still expected.
  run(kAnnounceFor, {18, 7, 0, 0x100});
  EXPECT_EQ(f.calls_to(kPlayCall)[0].arg(3), 510032u);  // kind 19's call
  f.clear_calls();
  run(kAnnounceFor, {0, 0, 1, 1});
  ASSERT_EQ(f.calls_to(kPlaySound).size(), 1u);
  EXPECT_EQ(f.calls_to(kPlaySound)[0].arg(3), 50002u);
  EXPECT_EQ(f.calls_to(kPlaySound)[0].arg(4), 127u);

  plant(kPeriodic, {kPeriodicSound});
  // Starting from this call gives the count a known state, and clear_calls drops whatever it
  // recorded. One sound then falls within 769 runs and the second exactly on the 770th.
  run(kPeriodicNow);
  f.clear_calls();
  for (int i = 0; i < 769; ++i) run(kPeriodic);
  EXPECT_EQ(f.calls_to(kPeriodicSound).size(), 1u);
  run(kPeriodic);
  EXPECT_EQ(f.calls_to(kPeriodicSound).size(), 2u);

  plant(kLoadAnnouncer, {0x80026F2C, kBankMask, 0x80027168, 0x80027648});
  // The value is placed in r4 by hand and run gets no arguments, so it must survive until the bank
  // mask call receives it as its second argument.
  f.cpu().regs.gpr[4] = 0x1234;
  run(kLoadAnnouncer);
  const auto mask = f.calls_to(kBankMask)[0];
  EXPECT_EQ(mask.arg(3), 2u);
  EXPECT_EQ(mask.arg(4), 0x1234u);
  EXPECT_EQ(mask.arg(5), 0u);
  EXPECT_EQ(mask.arg(6), 32u);
}

TEST_F(Services, CostumesFramesRatingsAndDates) {
  f.set_bytes(0x803D51A0 + 4 * 5, {6, 7, 8, 9});
  EXPECT_EQ(run(kCostumes, {0x105}), 6u);
  EXPECT_EQ(run(0x80169264, {5}), 7u);
  EXPECT_EQ(run(0x801692BC, {5}), 8u);
  EXPECT_EQ(run(0x80169290, {5}), 9u);
  // The table entry holds 3 but the answer must be 0, which shows that index 26 is refused before
  // the table is read.
  f.set_u8(0x803D51A0 + 4 * 26, 3);
  EXPECT_EQ(run(kCostumes, {26}), 0u);

  struct Case {
    u32 kind, fighter, costume;
    f64 frame;
  } cases[] = {{20, 0, 1, 49.0}, {18, 7, 0, 25.0}, {19, 3, 2, 78.0}, {26, 0, 5, 28.0},
               {28, 0, 5, 26.0}, {31, 0, 1, 59.0}, {32, 0, 1, 44.0}, {4, 0, 0, 4.0}};
  for (const Case& c : cases) {
    run(kStockFrame, {c.kind, c.fighter, c.costume});
    // The frame comes back as a float in f1, not in r3.
    EXPECT_EQ(f.cpu().regs.fpr[1].ps0, c.frame) << c.kind;
  }

  constexpr u32 kResult = 0x80680000;
  for (u32 i = 0; i < 6; ++i) {
    f.set_u8(kResult + 0x58 + 0xA8 * i, i == 2 ? 1 : 0);
    f.set_u16(kResult + 0x58 + 0xA8 * i + 0x0E, u16(100 + i));
  }
  // Entry 2 has its leading byte set and must be left out, so the sum is 513 without its 102.
  EXPECT_EQ(run(kInputRatings, {kResult}), 100u + 101 + 103 + 104 + 105);

  plant(kDate, {kTime});
  f.stub(kTime, [](rt::Cpu& c) {
    const u32 tm = c.regs.gpr[3];
    // The fields run from seconds to year. The record reverses them, counts months from 1 (11
    // becomes 12) and caps the leap second 60 at 59.
    const u32 fields[] = {60, 30, 23, 31, 11, 2001};
    for (u32 i = 0; i < 6; ++i) rt::write32(c, tm + 4 * i, fields[i]);
  });
  constexpr u32 kOut = 0x80690000;
  run(kDate, {12345, kOut});
  EXPECT_EQ(f.calls_to(kTime)[0].arg(4), 12345u);
  EXPECT_EQ(rt::read16(f.cpu(), kOut), 2001u);
  std::vector<u8> rest;
  for (u32 i = 2; i < 7; ++i) rest.push_back(rt::read8(f.cpu(), kOut + i));
  EXPECT_EQ(rest, (std::vector<u8>{12, 31, 23, 30, 59}));
}

}  // namespace
}  // namespace gm_rumble_announcer_smoke
}  // namespace korv::game::gm_rumble_announcer_smoke_test
