// The match messages on the port fixture: registered and running — the
// skipped message's hooks and sounds, a shown message's record, and the
// outcome's choice of kind.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::match_messages_smoke {
namespace {

constexpr u32 kTable = 0x803F9628;
constexpr u32 kShow = 0x802F6EA4, kFromOutcome = 0x802F7034;
constexpr u32 kSound = 0x800237A8, kController = 0x8016AE38, kC = 0x8046B6A0;
constexpr u32 kHookA = 0x80560000, kHookB = 0x80560100;

struct MatchMessages : ::testing::Test {
  testing::PortFixture f;
  MatchMessages() { f.register_unit("vantor/if/if_2F6E"); }
  void call(u32 addr, std::vector<u32> args) {
    for (u32 n = 0; n < args.size(); ++n) f.cpu().regs.gpr[3 + n] = args[n];
    f.call(addr);
  }
};

TEST_F(MatchMessages, SkippedMessageCallsTheHooksWithNoneAndPlaysBothSounds) {
  f.stub(kHookA);
  f.stub(kHookB);
  f.stub(kSound);
  // the guest's two pointer calls (blrl) and its two sound calls
  f.set_u32(kShow, 0x4E800021);
  f.set_u32(kShow + 4, 0x4E800021);
  plant_calls(f, kShow + 8, {kSound, kSound});
  call(kShow, {8, 5, 0xFFFFFFFF, 0, kHookA | 1, kHookB});
  ASSERT_EQ(f.calls().size(), 4u);
  EXPECT_EQ(f.calls()[0].target, kHookA);
  EXPECT_EQ(f.calls()[0].arg(3), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls()[1].target, kHookB);
  EXPECT_EQ(f.calls()[2].arg(3), 5u);
  EXPECT_EQ(f.calls()[3].arg(3), 0xFFFFFFFFu);
  EXPECT_EQ(f.calls()[3].arg(4), 127u);
  EXPECT_EQ(f.calls()[3].arg(5), 64u);
  // Each call of a callee called from several sites returns where its own site does.
  EXPECT_EQ(testing::return_offsets(f, 0x802F6EA4u, 0x800237A8u), (std::vector<u32>{12, 16}));
}

TEST_F(MatchMessages, OutcomeChoosesTheKind) {
  f.stub(kController, [](rt::Cpu& cpu) { cpu.regs.gpr[3] = kC; });
  std::vector<u32> kinds;
  f.stub(kShow, [&kinds](rt::Cpu& cpu) { kinds.push_back(cpu.regs.gpr[3]); });
  plant_calls(f, kFromOutcome, {kController, kShow});
  struct Case {
    u8 override_kind, outcome, rules5;
    u32 kind;
  };
  for (const Case c :
       {Case{3, 1, 0, 2}, Case{0, 1, 0x40, 0}, Case{0, 6, 0x40, 7}, Case{0, 2, 0x40, 6}, Case{0, 6, 0, 5}}) {
    f.set_u8(kC + 11, c.override_kind);
    f.set_u8(kC + 8, c.outcome);
    f.set_u8(kC + 0x24C8 + 5, c.rules5);
    call(kFromOutcome, {kHookA});
  }
  EXPECT_EQ(kinds, (std::vector<u32>{2, 0, 7, 6, 5}));
  f.set_u32(kC + 16, 0);
  f.set_u32(kC + 20, 1);
  f.set_u8(kC + 24, 9);
  f.clear_calls();
  call(kFromOutcome, {kHookA});
  const auto show = f.calls_to(kShow).at(0);
  EXPECT_EQ(show.arg(4), 0xFFFFFFFFu);
  EXPECT_EQ(show.arg(5), 0u);
  EXPECT_EQ(show.arg(6), 9u);
  EXPECT_EQ(show.arg(7), kHookA);
  EXPECT_EQ(show.arg(8), 0u);
}

}  // namespace
}  // namespace korv::game::match_messages_smoke
