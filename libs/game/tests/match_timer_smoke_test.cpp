// The match clock on the port fixture: registered and running — the
// countdown number table, the digits SetTime writes with hours off, and the
// queries and frees with no clock built.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::match_timer_smoke {
namespace {

constexpr u32 kData = 0x804A1078;
constexpr u32 kSetTime = 0x802F3AE8, kCountdown = 0x802F4144, kIsHidden = 0x802F4898, kFree = 0x802F483C;
constexpr u32 kSeconds = 0x8016AEEC, kHundredths = 0x8016AF0C, kRules = 0x8016AE50;
constexpr u32 kReqAnim = 0x8036410C, kSetRate = 0x8036530C, kSetFlags = 0x80371D00;
constexpr u32 kRulesAt = 0x80530000, kJoints = 0x80540000;

struct MatchTimer : ::testing::Test {
  testing::PortFixture f;
  u32 seconds = 0, hundredths = 0;
  MatchTimer() {
    f.register_unit("vantor/if/iftime");
    f.stub(kSeconds, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = seconds; });
    // The upper half of the register is filled with junk, so a caller that uses the result without
    // narrowing it to 16 bits gets a wrong number.
    f.stub(kHundredths, [this](rt::Cpu& cpu) { cpu.regs.gpr[3] = 0xABCD0000u | hundredths; });
  }
  // Arguments go into r3 upward and the answer is whatever r3 holds afterwards, so the return
  // value has a meaning just for routines that set one.
  u32 call(u32 addr, std::vector<u32> args = {}) {
    for (u32 n = 0; n < args.size(); ++n) f.cpu().regs.gpr[3 + n] = args[n];
    f.call(addr);
    return f.cpu().regs.gpr[3];
  }
};

TEST_F(MatchTimer, CountdownNumberFollowsTheClock) {
  plant_calls(f, kCountdown, {kHundredths, kSeconds});
  struct Case {
    u32 s, h, n;
  };
  // A started second counts as a whole one: 4.01 still gives 0, 4.00 gives 5 - 4 = 1, and 0.00
  // gives 5. Seconds of -1 run one past that, to 6.
  for (const Case c : {Case{5, 0, 0}, Case{4, 1, 0}, Case{4, 0, 1}, Case{1, 0, 4}, Case{0, 1, 4}, Case{0, 0, 5},
                       Case{0xFFFFFFFF, 0, 6}}) {
    seconds = c.s;
    hundredths = c.h;
    EXPECT_EQ(call(kCountdown), c.n) << c.s << "." << c.h;
  }
}

TEST_F(MatchTimer, SetTimeWritesTheDigitFramesAndHidesTheHoursGroup) {
  f.stub(kRules, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kRulesAt; });
  std::vector<f64> frames;
  f.stub(kReqAnim, [&frames](rt::Cpu& cpu) { frames.push_back(cpu.regs.fpr[1].ps0); });
  f.stub(kSetRate);
  f.stub(kSetFlags);
  std::vector<u32> sites = {kRules};
  // The list follows the sites in the code, not the calls of one run. With hours off, six of the
  // eight pairs and three of the four flag sites are reached.
  for (u32 k = 0; k < 8; ++k) sites.insert(sites.end(), {kReqAnim, kSetRate});
  sites.insert(sites.end(), {kSetFlags, kSetFlags, kSetFlags, kSetFlags});
  plant_calls(f, kSetTime, sites);
  for (u32 k = 0; k < 10; ++k) {
    const u32 j = kJoints + 0x100 * k;
    // Each joint gets its own chain of pointers ending at j + 0x80, so the address passed to a
    // stub tells which joint it came from: kJoints + 0x480 below is joint 4.
    f.set_u32(kData + 8 + 4 * k, j);
    f.set_u32(j + 0x18, j + 0x20);
    f.set_u32(j + 0x20 + 8, j + 0x40);
    f.set_u32(j + 0x40 + 8, j + 0x60);
    f.set_u32(j + 0x60 + 0x64, j + 0x80);
  }
  // The minutes keep their last two digits, 02, and not the 42 that a carry into hours would
  // leave.
  call(kSetTime, {kJoints, 6123, 47});  // 102 minutes, 3 seconds: hours off shows 02:03.47
  EXPECT_EQ(frames, (std::vector<f64>{0, 2, 0, 3, 4, 7}));
  const auto flags = f.calls_to(kSetFlags);
  ASSERT_EQ(flags.size(), 3u);
  EXPECT_EQ(flags[0].arg(3), kJoints + 0x300);
  EXPECT_EQ(flags[2].arg(3), kJoints);
  EXPECT_EQ(flags[2].arg(4), 0x10u);
  EXPECT_EQ(f.calls_to(kSetRate)[0].arg(3), kJoints + 0x480);
  EXPECT_EQ(f.calls_to(kSetRate)[0].farg(1), 0.0) << "the frame stays put";
}

TEST_F(MatchTimer, WithoutAClockTheQueriesAndFreesDoNothing) {
  EXPECT_EQ(call(kIsHidden), 0u);
  call(kFree);
  EXPECT_TRUE(f.calls().empty());
}

}  // namespace
}  // namespace korv::game::match_timer_smoke
