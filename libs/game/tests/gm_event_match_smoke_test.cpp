// The event match's set-up and exit on the port fixture: rules, players and
// preload from an event record; the restart, series and end paths after it.
#include <gtest/gtest.h>

#include "gm_event_fixture.h"

namespace korv::game::gm_event_match_smoke {
namespace {

namespace at = gm_event_fixture::at;
using gm_event_fixture::EventFixture;
using gm_event_fixture::kData;
using gm_event_fixture::kSaveBlock;

// Drives onEnterVs and onExitVs against an event record built in guest memory, then reads back the
// match's start data, the mode's own data at kData and the recorded stub calls. A test first makes
// the record, then selects its id, then sets the kData fields that the path depends on, and runs
// the callback last. Enter turns rules and players into slots and preloads. Exit picks its path
// from the byte at kExit + 0x10 and the event's mode: 8 restarts, 0 goes on with a series or ends
// the event. kData carries state from one run to the next.
constexpr u32 kState = 0x80560000;
constexpr u32 kStart = 0x80590000;  // the match's MatchStartData
constexpr u32 kCache = 0x80570000;
constexpr u32 kExit = 0x805A0000;

// Player slots start at + 0x60 and are 0x24 bytes apart, so slot 1 lies at kStart + 0x84.
u32 s(u32 i) { return kStart + 0x60 + 0x24 * i; }

struct EventMatch : ::testing::Test, EventFixture {
  EventMatch() {
    r3[at::gm_GetGameModeStateEnterData] = kStart;
    r3[at::gm_GetGameModeStateExitData] = kExit;
    r3[at::lbDvd_GetPreloadCacheScene] = kCache;
    // Event 5's entry in the descriptor table; the word at + 4 of its target is what gm_8016A404
    // receives in the slot-one test.
    f.set_u32(at::gm_803DF94C + 4 * 5, gm_event_fixture::kProcDescs);
  }
};

TEST_F(EventMatch, SetUpFromTheEventRecord) {
  // Both players carry kind 0x21, which names no fighter: slot 0 then comes from the choice at
  // kData + 0x02 and slot 1 from a draw.
  make_event(5, 0, 2, {{0x21, 0}, {0x21, 2}});
  f.set_u32(event(5) + 0x04, extra(5));
  // The candidate list ends at 0x21. Player 0 already has 0x0A, so one candidate is left, and a
  // draw of 0 must give 0x0B.
  f.set_bytes(extra(5), {0x0A, 0x0B, 0x21});
  f.set_bytes(rules(5), {0xFF, 0xF8, 0x11, 0x22, 0x33});
  f.set_u16(rules(5) + 0x06, 0x0102);
  f.set_f32(rules(5) + 0x24, 0.5f);
  f.set_u8(player(5, 1) + 0x06, 0);
  set_event_id(5);
  f.set_bytes(kData + 0x02, {0x0A, 1, 7});
  // 0xFF marks a kind not yet drawn. The set-up stores the result here, which is what the second
  // entry below relies on.
  f.set_bytes(kData + 0x08, {0xFF, 0xFF, 0xFF});
  f.set_u8(kData + 0x44, 1);
  f.set_u32(kData + 0x1C, 0x3F800000);
  r3[at::gm_RumbleEnabledForPlayer] = 1;
  r3[at::TUL_Randi] = 0;
  run(at::onEnterVs, {kState});

  EXPECT_EQ(rt::read32(f.cpu(), kStart + 0x44), at::fn_801BBFE8);
  EXPECT_EQ(rt::read8(f.cpu(), kStart + 0x0D), 110);
  EXPECT_EQ(rt::read8(f.cpu(), kStart + 0x08), 0x11);
  EXPECT_EQ(rt::read16(f.cpu(), kStart + 0x0E), 0x0102u);
  EXPECT_EQ(rt::read8(f.cpu(), kStart + 0x00), 0xFF);
  EXPECT_EQ(data8(0x0B) & 0x82, 0x82);  // flag_88 and flag_lower_better
  // 0.5 from the rules at + 0x24 replaces the 1.0 seeded above.
  EXPECT_EQ(data32(0x1C), 0x3F000000u);
  // Player 0 from the select screen, slot 1 drawn from the candidates it leaves.
  EXPECT_EQ(rt::read8(f.cpu(), s(0) + 0x00), 0x0A);
  EXPECT_EQ(rt::read8(f.cpu(), s(0) + 0x03), 1);
  EXPECT_EQ(rt::read8(f.cpu(), s(0) + 0x0A), 7);
  EXPECT_EQ(rt::read8(f.cpu(), s(0) + 0x0C) & 0x80, 0x80);
  EXPECT_EQ(rt::read8(f.cpu(), s(1) + 0x00), 0x0B);
  EXPECT_EQ(data8(0x08), 0x0B);
  EXPECT_EQ(data8(0x00), 0x0A);
  EXPECT_EQ(data8(0x4D), 0x0B);
  // The event fills two of the six slots; the other four must be marked with 3 at + 0x01.
  for (u32 i = 2; i < 6; ++i) EXPECT_EQ(rt::read8(f.cpu(), s(i) + 0x01), 3) << i;
  ASSERT_EQ(calls(at::gm_801B05F4).size(), 1u);
  EXPECT_EQ(calls(at::gm_801B05F4)[0].arg(3), s(0));
  // entry_mode 1: all four slots and the stage are preloaded.
  EXPECT_EQ(calls(at::lbDvd_80018254).size(), 1u);
  EXPECT_EQ(calls(at::lbAudioAx_8002702C).size(), 1u);
  EXPECT_EQ(calls(at::gm_LoadRumbleEnabled).size(), 1u);
  EXPECT_EQ(calls(at::gm_80168F88).size(), 1u);

  // The next entry into the event keeps the drawn kind.
  f.clear_calls();
  run(at::onEnterVs, {kState});
  EXPECT_TRUE(calls(at::TUL_Randi).empty());
  EXPECT_EQ(rt::read8(f.cpu(), s(1) + 0x00), 0x0B);
}

TEST_F(EventMatch, SlotOneRecordReachesTheMatchFlow) {
  make_event(5, 1, 1, {{0x04, 2}});
  f.set_u32(event(5) + 0x0C, extra(5));
  // Kind 4, four bytes handed on as they are, then 1 to say that a costume follows, and costume 2.
  // The event's player has the same kind and costume, so slot 1 has to move to costume 3.
  f.set_bytes(extra(5), {0x04, 0x81, 0x82, 0x83, 0x84, 1, 2});
  f.set_f32(extra(5) + 0x08, 2.5f);
  f.set_f32(extra(5) + 0x10, 0.25f);
  f.set_u8(extra(5) + 0x14, 0x80);
  f.set_u8(extra(5) + 0x15, 9);
  f.set_u8(extra(5) + 0x17, 0x66);
  f.set_u32(gm_event_fixture::kProcDescs + 4, 0x1234);
  set_event_id(5);
  // With entry mode 0xFF the cache is still fetched, but lbDvd_80018254 must not be called.
  f.set_u8(kData + 0x44, 0xFF);
  std::vector<u32> stack;
  // The call has more arguments than registers r3 to r10 hold; the rest lie on the caller's stack
  // from r1 + 8. They have to be copied inside the stub, because the frame is gone once the run
  // returns.
  f.stub(at::gm_8016A22C, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 9; ++i) stack.push_back(rt::read32(c, c.regs.gpr[1] + 8 + 4 * i));
  });
  run(at::onEnterVs, {kState});
  ASSERT_EQ(calls(at::gm_8016A22C).size(), 1u);
  const testing::StubCall call = calls(at::gm_8016A22C)[0];
  EXPECT_EQ(call.arg(3), 4u);
  EXPECT_EQ(call.arg(6), 3u);  // the player's kind and costume: slot 1's bumped
  EXPECT_EQ(call.arg(9), 1u);
  EXPECT_EQ(call.farg(1), 2.5);
  EXPECT_EQ(stack, (std::vector<u32>{0x66, 4, 2, 0x81, 0x82, 0x83, 0x84, 0, 1}));
  EXPECT_EQ(calls(at::gm_8016A414)[0].farg(1), 0.25);
  EXPECT_EQ(calls(at::gm_8016A434).size(), 1u);
  EXPECT_EQ(calls(at::gm_8016A404)[0].arg(3), 0x1234u);
  EXPECT_EQ(calls(at::gm_8016A424)[0].arg(3), 9u);
  EXPECT_EQ(data8(0x0B) & 0x10, 0x10);
  EXPECT_TRUE(calls(at::lbDvd_GetPreloadCacheScene).size() == 1u && calls(at::lbDvd_80018254).empty());
}

TEST_F(EventMatch, ExitRestartsTheEvent) {
  make_event(4, 0, 1, {{3, 0}});
  set_event_id(4);
  f.set_u8(kExit + 0x10, 8);
  f.set_u32(kData + 0x20, 2);
  // A kind above 0x7F shows that the cache word is written with sign extension: 0x85 becomes
  // 0xFFFFFF85.
  f.set_u8(kData + 0x00, 0x85);
  f.set_u8(kData + 0x0B, 0x44);
  run(at::onExitVs, {kState});
  EXPECT_EQ(data32(0x20), 0u);
  // The restart clears bit 0x04 and leaves bit 0x40, so 0x44 becomes 0x40.
  EXPECT_EQ(data8(0x0B), 0x40);
  EXPECT_EQ(data8(0x38), 0x21);
  EXPECT_EQ(rt::read32(f.cpu(), kCache + 0x10), 0xFFFFFF85u);
  ASSERT_EQ(calls(at::lbDvd_80017700).size(), 1u);
  EXPECT_EQ(calls(at::gm_SetNextGameModeStateId)[0].arg(3), 1u);
  EXPECT_EQ(data8(0x4C), 3);  // the entry set up again
}

TEST_F(EventMatch, ExitGoesOnWithASeries) {
  make_event(4, 2, 1, {{3, 0}});
  set_event_id(4);
  f.set_u32(event(4) + 0x10, extra(4));
  // The series entry for index 1, at + 0x10 + 4 * 1. It gives the series a next match to go on to
  // from index 0.
  f.set_u32(extra(4) + 0x14, player(4, 3));
  f.set_u8(kExit + 0x10, 0);
  f.set_u32(kExit + 0x14, 100);
  // The two saved clock values widen differently: the byte 0xFE is signed and becomes 0xFFFFFFFE,
  // while the halfword 0x8001 stays 0x8001.
  f.set_u8(at::vs_exit_data + 0x6C, 0xFE);
  f.set_u16(at::vs_exit_data + 0x70, 0x8001);
  f.set_u8(kData + 0x0B, 0x2C);
  r3[at::gm_80168940] = 5;
  run(at::onExitVs, {kState});
  EXPECT_EQ(data32(0x24), 0xFFFFFFFEu);
  EXPECT_EQ(data32(0x28), 0x8001u);
  EXPECT_EQ(data32(0x20), 1u);
  EXPECT_EQ(data32(0x3C), 5u);
  EXPECT_EQ(data32(0x40), 100u);
  // Bits 0x20 and 0x04 belong to the finished match and are dropped; 0x08 lasts through the
  // series.
  EXPECT_EQ(data8(0x0B), 0x08);
  EXPECT_EQ(calls(at::gm_80168940)[0].arg(3), at::vs_exit_data + 12);
  EXPECT_TRUE(calls(at::gm_8016247C).empty());
}

TEST_F(EventMatch, ExitEndsAWonEventWithItsRecord) {
  make_event(4, 0, 1, {{3, 0}});
  set_event_id(4);
  f.set_u8(kExit + 0x10, 0);
  // 119 is one short of 2 * 60, so a division by 60 that rounds down gives the 1 expected from
  // gm_80162968, where rounding up would give 2.
  f.set_u32(kExit + 0x14, 119);
  f.set_u8(kData + 0x0B, 0x42);  // won, lower is better
  f.set_u32(kData + 0x0C, 0);
  r3[at::gmMainLib_8015CF5C] = 0;
  r3[at::gm_801732D8] = 0x21;
  r3[at::gm_801BEBC0] = 0;
  // 0x10148 is 0x148, or 328, with a bit above the low halfword. Comparing the whole word would
  // miss the match and call gm_80164504.
  r3[at::gm_8017335C] = 0x10148;
  r3[at::gm_80173754] = 0;
  run(at::onExitVs, {kState});
  ASSERT_EQ(calls(at::gmMainLib_8015CF70).size(), 1u);
  EXPECT_EQ(calls(at::gmMainLib_8015CF70)[0].arg(3), 4u);
  EXPECT_EQ(calls(at::gmMainLib_8015CEB4).size(), 1u);
  EXPECT_EQ(calls(at::gm_80162968)[0].arg(3), 1u);
  EXPECT_TRUE(calls(at::gm_80164504).empty());  // 328 in the low halfword
  EXPECT_EQ(calls(at::gm_80173D3C).size(), 1u);
  EXPECT_EQ(calls(at::gm_80172898)[0].arg(3), 16u);
  ASSERT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene).size(), 1u);
  EXPECT_EQ(calls(at::gm_ChangeGameModeAfterCurrentScene)[0].arg(3), 1u);
  EXPECT_TRUE(calls(at::gm_InitChallengerData).empty());
  (void)kSaveBlock;
}

}  // namespace
}  // namespace korv::game::gm_event_match_smoke
