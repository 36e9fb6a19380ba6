// The stamina mode: its select screens (the character select record without
// KO counters, the stage's sound bank from the stage record's header byte),
// the match start record it builds (the rule stores in order, players 0-3
// only), the match callback's reset, the knock-out rule, the contender count
// with and without teams, and the watcher's slow motion and match end.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <bit>
#include <string>
#include <vector>

#include "gm_vs_modes_fixture.h"

namespace korv::game::gm_vs_modes_stamina_test {
namespace {

namespace at = gm_vs_modes_testing::at;
using gm_vs_modes_testing::kBlock;
using gm_vs_modes_testing::kEnter;
using gm_vs_modes_testing::kEntry;
using gm_vs_modes_testing::kExit;
using gm_vs_modes_testing::kGObj;
using gm_vs_modes_testing::ModeFixture;

constexpr u32 kCssPrep = 0x801B91C8, kSssDecide = 0x801B927C, kMatchPrep = 0x801B931C;
// kContenders has two roles: one test runs it directly, while the watcher's test answers it as a
// call. kWatcher must be the procedure the callback installs, and kCallback the word the match
// start record holds at +68.
constexpr u32 kContenders = 0x801B9600, kWatcher = 0x801B96E8, kKnockOut = 0x801B97C4, kCallback = 0x801B9850;
// The selection is 320 bytes: rules from +8 to +103, then six player entries of 36 bytes from
// +104. The team byte that the contender count reads at kBlock + 4320 is therefore R + 16, which
// is rules +8.
constexpr u32 R = kBlock + 4304;   // the mode's selection
// 28 bytes: a u16 match end timer at +0, two bytes at +2 that the reset leaves alone, four u32 out
// words from +4 and four u16 slow-motion counters from +20. An index of 4 in out_at would land on
// the first two counters.
constexpr u32 kWatch = 0x804975F8;  // the watcher's state
constexpr u32 out_at(u32 i) { return kWatch + 4 + 4 * i; }
constexpr u32 counter_at(u32 i) { return kWatch + 20 + 2 * i; }
// The expected speed is the single 0.4f widened to double, which is not equal to the double 0.4.
// The comparison is exact, so it has to be built from the float's bits.
const f64 kSlow = f64(std::bit_cast<f32>(0x3ECCCCCDu));

// Builds a line in the form of the fixture's store log. The number of hex digits gives the width,
// so comparing with it checks the size of a store as well as its address and value.
std::string store(u32 addr, const std::string& bytes) { return fmt::format("{:08X}: {}", addr, bytes); }

// The players' slot types, stocks and teams as the player accessors answer.
struct Stamina : ModeFixture {
  // Indexed by player. Slot type 3 means that nobody plays there, and one stock each is the
  // default so that a test that ignores stocks has nobody out.
  std::array<u32, 4> slot{}, stocks{1, 1, 1, 1}, team{};
  // The stubs capture this and read the arrays when called. Tests may therefore change the arrays
  // after construction, but the object must stay where it was built.
  Stamina() : ModeFixture({"vantor/gm/gmstamina"}) {
    // The player number arrives in r3 and the answer goes back in the same register. at() throws
    // for an index above 3, so asking about a fifth player cannot pass unnoticed.
    f.stub(at::Player_GetPlayerSlotType, [this](rt::Cpu& c) { c.regs.gpr[3] = slot.at(c.regs.gpr[3]); });
    f.stub(at::Player_GetStocks, [this](rt::Cpu& c) { c.regs.gpr[3] = stocks.at(c.regs.gpr[3]); });
    f.stub(at::Player_GetTeam, [this](rt::Cpu& c) { c.regs.gpr[3] = team.at(c.regs.gpr[3]); });
  }
  // Collects r3, the first argument, of each call to the target in call order. An empty result
  // means that the target was not called.
  std::vector<u32> args_of(u32 target) const {
    std::vector<u32> out;
    for (const testing::StubCall& c : f.calls_to(target)) out.push_back(c.arg(3));
    return out;
  }
};

TEST(GmVsModesStamina, CharacterSelectGetsTheStaminaVariantAndNoCounters) {
  Stamina s;
  // The planted calls are numbered from 0 in this order, and site(entry, n) is the return address
  // of number n. Changing the order or leaving one out shifts the sites checked below.
  s.plant(kCssPrep, {at::gm_GetGameModeStateEnterData, at::memcpy, at::lbDvd_SetupVsPreloadCache});
  // Byte k of a filled range is the seed plus 7 * k, cut to a byte. That is why +3 is expected to
  // be 0x90 + 21 further down.
  s.fill(kEnter, 328, 0x90);
  s.fill(R, 320, 0x13);
  bool copied_first = false;
  // Compares at the moment of the preload call. The check after the run would also hold if the
  // selection were copied too late for the preload to see it.
  s.f.stub(at::lbDvd_SetupVsPreloadCache, [&](rt::Cpu&) { copied_first = s.same(kEnter + 8, R, 320); });
  s.run(kCssPrep, {kEntry});
  EXPECT_EQ(s.f.calls_to(at::gm_GetGameModeStateEnterData).at(0).arg(3), kEntry);
  EXPECT_TRUE(copied_first);
  EXPECT_EQ(s.u8_at(kEnter + 2), 2);
  EXPECT_EQ(s.u32_at(kEnter + 4), 0u);
  EXPECT_TRUE(s.same(kEnter + 8, R, 320));
  EXPECT_EQ(s.u8_at(kEnter + 0), 0x90);
  EXPECT_EQ(s.u8_at(kEnter + 3), u8(0x90 + 21));
  const auto rec = s.stores_in(kEnter, 8);
  // Exactly two stores may touch the eight header bytes: one byte at +2 and one word at +4. The
  // bytes at +0, +1 and +3 keep what the fill put there.
  ASSERT_EQ(rec.size(), 2u);
  EXPECT_EQ(rec[0], store(kEnter + 2, "02"));
  EXPECT_EQ(rec[1], store(kEnter + 4, "00000000"));
  const auto preload = s.f.calls_to(at::lbDvd_SetupVsPreloadCache);
  ASSERT_EQ(preload.size(), 1u);
  EXPECT_EQ(preload[0].lr, ModeFixture::site(kCssPrep, 2));
  EXPECT_EQ(preload[0].sp, testing::kStackTop - 24);
  // The selection is only a source here; even writing back an equal value would show up in the
  // store log.
  EXPECT_TRUE(s.stores_in(R, 320).empty());
}

TEST(GmVsModesStamina, StageSelectKeepsAChosenStageAndLoadsItsBankElseGoesBack) {
  for (const bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "chosen" : "backed out");
    Stamina s;
    s.plant(kSssDecide, {at::gm_GetGameModeStateExitData, at::lbAudioAx_80026F2C, at::lbAudioAx_80026EBC,
                         at::lbAudioAx_8002702C, at::lbAudioAx_80027168, at::gm_SetNextGameModeStateId,
                         at::memcpy});
    s.fill(kExit, 328, 0x41);
    s.fill(R, 320, 0x05);
    s.f.set_u8(kExit + 3, 0x2B);  // the header byte the bank lookup takes
    s.f.set_u16(kExit + 30, 0x0021);
    // 0x80 stands for a chosen stage, so a nonzero byte has to count even when its sign bit is the
    // only one set.
    s.f.set_u8(kExit + 4, chosen ? 0x80 : 0x00);
    // In the backed out pass +4 is 0, and a halfword read there would give 0x00FF and look like a
    // choice.
    s.f.set_u8(kExit + 5, 0xFF);  // the choice is a byte
    bool copied_first = false;
    s.f.stub(at::lbAudioAx_80026F2C, [&](rt::Cpu&) { copied_first = s.same(kExit + 8, R, 320); });
    // The bank lookup answers a 64-bit value in r3 and r4. The load takes it as its argument in r5
    // and r6, because the calling convention starts such a pair at an odd register and skips r4.
    s.f.stub(at::lbAudioAx_80026EBC, [](rt::Cpu& c) {
      c.regs.gpr[3] = 0x12345678;
      c.regs.gpr[4] = 0x9ABCDEF0;
    });
    s.run(kSssDecide, {kEntry});
    EXPECT_EQ(s.f.calls_to(at::gm_GetGameModeStateExitData).at(0).arg(3), kEntry);
    if (chosen) {
      std::vector<u32> targets;
      // memcpy is dropped so that the list doesn't fix where or how often it is called. That the
      // copy precedes the sound calls is shown by copied_first instead.
      for (const u32 t : s.targets())
        if (t != at::memcpy) targets.push_back(t);
      EXPECT_EQ(targets, (std::vector<u32>{at::gm_GetGameModeStateExitData, at::lbAudioAx_80026F2C,
                                           at::lbAudioAx_80026EBC, at::lbAudioAx_8002702C, at::lbAudioAx_80027168}));
      EXPECT_TRUE(copied_first);
      EXPECT_TRUE(s.same(kExit + 8, R, 320));
      EXPECT_EQ(s.f.calls_to(at::lbAudioAx_80026F2C)[0].arg(3), 24u);
      EXPECT_EQ(s.f.calls_to(at::lbAudioAx_80026EBC)[0].arg(3), 0x2Bu);
      const auto load = s.f.calls_to(at::lbAudioAx_8002702C)[0];
      EXPECT_EQ(load.arg(3), 8u);
      EXPECT_EQ(load.arg(5), 0x12345678u);
      EXPECT_EQ(load.arg(6), 0x9ABCDEF0u);
      EXPECT_EQ(load.lr, ModeFixture::site(kSssDecide, 3));
    } else {
      // The full list is compared here, memcpy included: backing out goes to state 0 without a
      // copy or any sound call, so the kept selection survives.
      EXPECT_EQ(s.targets(), (std::vector<u32>{at::gm_GetGameModeStateExitData, at::gm_SetNextGameModeStateId}));
      EXPECT_EQ(s.args_of(at::gm_SetNextGameModeStateId), std::vector<u32>{0});
      EXPECT_TRUE(s.stores_in(R, 320).empty());
    }
  }
}

TEST(GmVsModesStamina, MatchStartRecordGetsTheStaminaRulesOnPlayersZeroToThree) {
  Stamina s;
  // The start record is 312 bytes: 96 of rules, then six player entries of 36 bytes each.
  const u32 A = kEnter;
  s.plant(kMatchPrep, {at::gm_GetGameModeStateEnterData, at::gm_80167BC8, at::gm_SetupAllPlayerDefaults,
                       at::gm_SetupSubColors, at::gm_LoadRumbleEnabled, at::gm_LoadAnnouncer});
  s.fill(A, 312, 0x66);
  s.fill(R, 320, 0x31);
  // All bits set, so that each cleared bit can be seen: +2 goes from FF to FB, +0 from FF to FD
  // and then 3D, and +3 from FF to 7F.
  for (const u32 k : {0u, 2u, 3u}) s.f.set_u8(R + 8 + k, 0xFF);
  // Gives the three fields that the mode overrides values other than the expected 01, 01 and 0096,
  // so that a field merely copied from the selection would fail.
  for (u32 i = 0; i < 6; ++i) {
    s.f.set_u8(R + 104 + 36 * i + 12, 0x00);
    s.f.set_u8(R + 104 + 36 * i + 2, 7);
    s.f.set_u16(R + 104 + 36 * i + 20, 0x1234);
  }
  // The saved rules are applied to the selection before it is copied.
  s.f.stub(at::gm_80167BC8, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, 0xC0FFEE00); });
  // Marks all six entries, 6 * 36 = 216 bytes. Entries 0 to 3 must lose the mark to the later
  // copy, while 4 and 5 must still carry it at the end.
  s.f.stub(at::gm_SetupAllPlayerDefaults, [](rt::Cpu& c) {
    for (u32 k = 0; k < 216; ++k) rt::write8(c, c.regs.gpr[3] + k, 0x5A);
  });
  s.run(kMatchPrep, {kEntry});

  std::vector<u32> main;
  for (const u32 t : s.targets())
    if (t != at::memcpy && t != at::gm_GetGameModeStateEnterData) main.push_back(t);
  EXPECT_EQ(main, (std::vector<u32>{at::gm_80167BC8, at::gm_SetupAllPlayerDefaults, at::gm_SetupSubColors,
                                    at::gm_LoadRumbleEnabled, at::gm_LoadAnnouncer}));
  EXPECT_EQ(s.args_of(at::gm_80167BC8), std::vector<u32>{R});
  EXPECT_EQ(s.args_of(at::gm_SetupAllPlayerDefaults), std::vector<u32>{A + 96});
  EXPECT_EQ(s.args_of(at::gm_SetupSubColors), std::vector<u32>{A});
  EXPECT_EQ(s.args_of(at::gm_LoadRumbleEnabled), std::vector<u32>{A});
  EXPECT_EQ(s.f.calls_to(at::gm_LoadAnnouncer).at(0).sp, testing::kStackTop - 40);

  // Rules: the kept block with five fields changed, in this order.
  for (u32 k = 0; k < 96; ++k) {
    // Skips the bytes changed after the copy; +68 to +71 is the callback's address. The rest must
    // equal the selection from R + 8 on.
    if (k == 0 || k == 2 || k == 3 || (k >= 68 && k < 72)) continue;
    EXPECT_EQ(s.u8_at(A + k), s.u8_at(R + 8 + k)) << "rules +" << k;
  }
  // The stub wrote this word at R + 0x28, which is rules +0x20. Finding it in the record proves
  // that the saved rules were applied before the copy.
  EXPECT_EQ(s.u32_at(A + 0x20), 0xC0FFEE00u);
  const auto rules = s.stores_in(A, 96);
  // The copy stores into the same range first, in a number of steps that is not fixed here. Only
  // the last five stores are the mode's own changes.
  ASSERT_GE(rules.size(), 5u);
  // The byte at +0 is stored twice, clearing 0x02 first and the top two bits afterwards. Joining
  // the two steps would leave the same final value but fail this comparison.
  EXPECT_EQ(std::vector<std::string>(rules.end() - 5, rules.end()),
            (std::vector<std::string>{store(A + 2, "FB"), store(A + 0, "FD"), store(A + 0, "3D"),
                                      store(A + 68, "801B9850"), store(A + 3, "7F")}));

  // Players 0-3 from the selection with the stamina rule, one stock and 150.
  for (u32 i = 0; i < 4; ++i) {
    SCOPED_TRACE(fmt::format("player {}", i));
    const u32 P = A + 96 + 36 * i, K = R + 104 + 36 * i;
    for (u32 k = 0; k < 36; ++k) {
      if (k == 2 || k == 12 || k == 20 || k == 21) continue;
      EXPECT_EQ(s.u8_at(P + k), s.u8_at(K + k)) << "+" << k;
    }
    const auto stores = s.stores_in(P, 36);
    ASSERT_GE(stores.size(), 3u);
    // Again the copy comes first and the overrides last; before it they would be overwritten by
    // the selection's values. 0x0096 is the 150 of the rule.
    EXPECT_EQ(std::vector<std::string>(stores.end() - 3, stores.end()),
              (std::vector<std::string>{store(P + 12, "01"), store(P + 2, "01"), store(P + 20, "0096")}));
  }
  // 96 + 144 is where entry 4 starts. Both remaining entries must hold the defaults' mark and
  // nothing of the selection.
  for (u32 k = 96 + 144; k < 312; ++k) EXPECT_EQ(s.u8_at(A + k), 0x5A) << "players 4, 5 +" << k;
  // The selection itself changes only through the saved rules.
  EXPECT_EQ(s.stores_in(R, 320), std::vector<std::string>{store(R + 0x28, "C0FFEE00")});
}

TEST(GmVsModesStamina, MatchCallbackResetsTheWatcherAndStartsIt) {
  Stamina s;
  s.slot = {0, 3, 1, 3};
  s.plant(kCallback, {at::Player_GetPlayerSlotType, at::GObj_Create, at::TUL_GObj_SetupProc});
  // Nonzero everywhere, so that each zero found afterwards was really stored and the gap at +2 can
  // be seen to stay as it was.
  for (u32 k = 0; k < 28; ++k) s.f.set_u8(kWatch + k, 0xEE);
  s.run(kCallback);
  EXPECT_EQ(s.u16_at(kWatch), 0);
  EXPECT_EQ(s.u16_at(kWatch + 2), 0xEEEE);
  // Players 1 and 3 have slot type 3 and begin as out, so the contender count doesn't wait for
  // them. The others begin with 0.
  const u32 out[] = {0, 1, 0, 1};
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(s.u32_at(out_at(i)), out[i]) << i;
    EXPECT_EQ(s.u16_at(counter_at(i)), 0) << i;
  }
  ASSERT_FALSE(s.log.empty());
  EXPECT_EQ(s.stores_in(kWatch, 28).front(), store(kWatch, "0000"));
  EXPECT_EQ(s.args_of(at::Player_GetPlayerSlotType), (std::vector<u32>{0, 1, 2, 3}));
  for (const auto& c : s.f.calls_to(at::Player_GetPlayerSlotType)) EXPECT_EQ(c.lr, ModeFixture::site(kCallback, 0));
  const auto create = s.f.calls_to(at::GObj_Create);
  ASSERT_EQ(create.size(), 1u);
  EXPECT_EQ(create[0].arg(3), 15u);
  EXPECT_EQ(create[0].arg(4), 17u);
  EXPECT_EQ(create[0].arg(5), 0u);
  const auto proc = s.f.calls_to(at::TUL_GObj_SetupProc);
  ASSERT_EQ(proc.size(), 1u);
  // The new object receives the watcher as its procedure; kGObj is also the argument with which
  // the watcher's own test runs it.
  EXPECT_EQ(proc[0].arg(3), kGObj);
  EXPECT_EQ(proc[0].arg(4), kWatcher);
  EXPECT_EQ(proc[0].arg(5), 21u);
  EXPECT_EQ(proc[0].sp, testing::kStackTop - 32);
  EXPECT_EQ(s.targets().back(), at::TUL_GObj_SetupProc);
}

TEST(GmVsModesStamina, KnockOutSlowsTheGameOnceAndMarksThePlayerOut) {
  // a is the player and flag the second argument. handled says whether the call does anything at
  // all, first whether the player was still in, since only then does the slow motion start.
  const struct {
    u32 a, flag, out_before;
    bool handled, first;
  } cases[] = {
      {0, 0, 0, true, true},          {3, 0, 0, true, true},           {2, 0, 1, true, false},
      {1, 0, 0x100, true, false},     {4, 0, 0, false, false},         {0x7FFFFFFF, 0, 0, false, false},
      {1, 1, 0, false, false},        {2, 0x80000000, 0, false, false}, {3, 0x100, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(fmt::format("player {:#x} flag {:#x} out {:#x}", c.a, c.flag, c.out_before));
    Stamina s;
    s.plant(kKnockOut, {at::Player_UpdateMatchFrameCount, at::gm_SetGameSpeed});
    // Only the out word under test differs from zero, and the counters get 40 to 43 below, so a
    // write for the wrong player stands out.
    for (u32 k = 0; k < 28; ++k) s.f.set_u8(kWatch + k, 0x00);
    for (u32 i = 0; i < 4; ++i) s.f.set_u16(counter_at(i), u16(40 + i));
    // Player 4 has no out word: out_at(4) is the address of counter 0. The range check must
    // therefore come before any access.
    if (c.a < 4) s.f.set_u32(out_at(c.a), c.out_before);
    u32 counter_at_speed = 0, out_at_speed = 0;
    // Looks at the state during the speed call. The counter is already 1 by then but the out word
    // is still 0, so the order is counter, speed, out word.
    s.f.stub(at::gm_SetGameSpeed, [&](rt::Cpu&) {
      counter_at_speed = s.u16_at(counter_at(c.a));
      out_at_speed = s.u32_at(out_at(c.a));
    });
    s.run(kKnockOut, {c.a, c.flag});
    if (!c.handled) {
      // Any nonzero flag or a player above 3 must leave no trace. 0x100 and 0x80000000 have zero
      // low bytes, so testing less than the full word would let them through.
      EXPECT_TRUE(s.f.calls().empty());
      EXPECT_TRUE(s.stores_outside(0, 0).empty());
      continue;
    }
    EXPECT_EQ(s.u32_at(out_at(c.a)), 1u);
    if (!c.first) {
      EXPECT_TRUE(s.f.calls().empty());
      EXPECT_EQ(s.u16_at(counter_at(c.a)), u16(40 + c.a));
      // A player already out gets no second slow motion: the word is stored as 1 again, even when
      // it held 0x100, and the running counter stays, for example at 42 for player 2.
      EXPECT_EQ(s.stores_in(kWatch, 28), std::vector<std::string>{store(out_at(c.a), "00000001")});
      continue;
    }
    EXPECT_EQ(s.targets(), (std::vector<u32>{at::Player_UpdateMatchFrameCount, at::gm_SetGameSpeed}));
    const auto update = s.f.calls_to(at::Player_UpdateMatchFrameCount)[0];
    EXPECT_EQ(update.arg(3), c.a);
    EXPECT_EQ(update.arg(4), 0u);
    EXPECT_EQ(update.sp, testing::kStackTop - 32);
    EXPECT_EQ(s.f.calls_to(at::gm_SetGameSpeed)[0].farg(1), kSlow);
    EXPECT_EQ(counter_at_speed, 1u);
    EXPECT_EQ(out_at_speed, 0u);
    EXPECT_EQ(s.u16_at(counter_at(c.a)), 1);
    for (u32 i = 0; i < 4; ++i) {
      if (i != c.a) {
        EXPECT_EQ(s.u16_at(counter_at(i)), u16(40 + i));
      }
    }
  }
}

TEST(GmVsModesStamina, ContendersArePlayersStillInOrTeamsWithAPlayerIn) {
  const struct {
    const char* what;
    u8 teams;  // the mode's team-match byte
    std::array<u32, 4> slot, stocks, team, out;
    u32 count;
    std::array<u32, 4> out_after;
  } cases[] = {
      {"four in", 0, {0, 1, 0, 2}, {1, 2, 3, 4}, {0, 0, 0, 0}, {0, 0, 0, 0}, 4, {0, 0, 0, 0}},
      {"no fighters out from the start", 0, {0, 3, 1, 3}, {2, 0, 1, 0}, {}, {0, 1, 0, 1}, 2, {0, 1, 0, 1}},
      {"no stock left", 0, {0, 0, 1, 1}, {1, 0, 1, 1}, {}, {0, 0, 0, 0}, 3, {0, 1, 0, 0}},
      {"out is a word", 0, {0, 0, 0, 0}, {1, 1, 1, 1}, {}, {0x100, 0, 0, 0}, 3, {0x100, 0, 0, 0}},
      {"all out", 0, {0, 1, 0, 0}, {0, 0, 0, 0}, {}, {0, 0, 1, 0}, 0, {1, 1, 1, 1}},
      {"two teams", 0x80, {0, 0, 1, 1}, {1, 1, 1, 1}, {1, 1, 2, 2}, {0, 0, 0, 0}, 2, {0, 0, 0, 0}},
      {"one team", 1, {0, 0, 0, 0}, {1, 1, 1, 1}, {5, 5, 5, 5}, {0, 0, 0, 0}, 1, {0, 0, 0, 0}},
      {"team mate out", 1, {0, 0, 0, 0}, {0, 1, 1, 1}, {1, 2, 1, 2}, {0, 0, 0, 0}, 2, {1, 0, 0, 0}},
      {"last of a team", 1, {0, 0, 0, 0}, {1, 1, 1, 1}, {3, 3, 3, 3}, {1, 1, 1, 0}, 1, {1, 1, 1, 0}},
      {"teams of absent players", 1, {3, 0, 3, 0}, {0, 1, 0, 1}, {4, 4, 4, 6}, {1, 0, 1, 0}, 2, {1, 0, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stamina s;
    // Player_GetTeam is planted twice because the routine calls it from two places.
    s.plant(kContenders, {at::Player_GetPlayerSlotType, at::Player_GetStocks, at::Player_GetTeam, at::Player_GetTeam});
    s.slot = c.slot;
    s.stocks = c.stocks;
    s.team = c.team;
    for (u32 i = 0; i < 4; ++i) s.f.set_u32(out_at(i), c.out[i]);
    s.f.set_u8(kBlock + 4320, c.teams);
    // This is the same offset, +16, in the versus mode's selection. It gets the opposite meaning,
    // so reading the wrong mode's byte would switch the way of counting.
    s.f.set_u8(kBlock + 1424 + 16, c.teams ? 0 : 1);  // the versus mode's team byte is not the one
    // With "team mate out", player 0 has no stock and is marked out, but player 2 keeps team 1 in
    // and players 1 and 3 share team 2, so the answer is 2 and not 3.
    EXPECT_EQ(s.run(kContenders), c.count);
    // Counting also updates the out words: a present player without stocks gets 1. A word that is
    // already nonzero keeps its value, as 0x100 does.
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(s.u32_at(out_at(i)), c.out_after[i]) << i;
    EXPECT_EQ(s.args_of(at::Player_GetPlayerSlotType), (std::vector<u32>{0, 1, 2, 3}));
    std::vector<u32> present;
    for (u32 i = 0; i < 4; ++i)
      if (c.slot[i] != 3) present.push_back(i);
    // Stocks are asked for each present player, even one already marked out, and not for an empty
    // slot.
    EXPECT_EQ(s.args_of(at::Player_GetStocks), present);
    if (!c.teams) {
      EXPECT_TRUE(s.f.calls_to(at::Player_GetTeam).empty());
    }
    EXPECT_EQ(s.f.calls_to(at::Player_GetPlayerSlotType).at(0).sp, testing::kStackTop - 48);
  }
}

TEST(GmVsModesStamina, WatcherRunsTheCountersAndEndsTheMatchPastOneHundredFrames) {
  const struct {
    const char* what;
    std::array<u32, 4> slot;
    // A counter of 0 is idle, 1 to 99 goes up by one, and 100 returns to 0 and restores the speed.
    // Larger values and those of absent players stay. As a knock-out stores 1, the hundredth run
    // afterwards ends the slow motion.
    std::array<u16, 4> counter;
    u32 contenders;
    // Goes up only while at most one contender is left, compared as signed, and is kept rather
    // than cleared otherwise. From 0 the match ends on the 101st such run: 99 becomes 100 without
    // an end, 100 becomes 101 with one. 0xFFFF wraps to 0 and doesn't end it.
    u16 timer;
    std::array<u16, 4> counter_after;
    u32 restores;  // speed restores by the counters
    u16 timer_after;
    bool ends;
  } cases[] = {
      {"counting", {0, 1, 0, 0}, {0, 1, 99, 100}, 2, 7, {0, 2, 100, 0}, 1, 7, false},
      {"absent and out of range", {0, 0, 0, 3}, {101, 0xFFFF, 50, 100}, 3, 0, {101, 0xFFFF, 51, 100}, 0, 0, false},
      {"two at once", {0, 0, 0, 0}, {100, 100, 0, 0}, 2, 0, {0, 0, 0, 0}, 2, 0, false},
      {"one left", {0, 0, 0, 0}, {}, 1, 0, {}, 0, 1, false},
      {"the hundredth frame", {0, 0, 0, 0}, {}, 0, 99, {}, 0, 100, false},
      {"the hundred and first", {0, 0, 0, 0}, {5, 0, 0, 0}, 1, 100, {6, 0, 0, 0}, 0, 101, true},
      {"and on", {0, 0, 0, 0}, {}, 0xFFFFFFFF, 101, {}, 0, 102, true},
      {"negative count", {0, 0, 0, 0}, {}, 0x80000000, 250, {}, 0, 251, true},
      {"timer wraps", {0, 0, 0, 0}, {}, 1, 0xFFFF, {}, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Stamina s;
    s.plant(kWatcher, {at::Player_GetPlayerSlotType, at::gm_SetGameSpeed, kContenders, at::gm_SetGameSpeed,
                       at::gm_8016B33C, at::gm_8016B328});
    // Replaces the real count, so the out words and stocks play no part here and values such as
    // 0x80000000 can be tried.
    s.answer(kContenders, c.contenders);
    s.slot = c.slot;
    s.f.set_u16(kWatch, c.timer);
    for (u32 i = 0; i < 4; ++i) s.f.set_u16(counter_at(i), c.counter[i]);
    s.run(kWatcher, {kGObj});
    for (u32 i = 0; i < 4; ++i) EXPECT_EQ(s.u16_at(counter_at(i)), c.counter_after[i]) << i;
    EXPECT_EQ(s.u16_at(kWatch), c.timer_after);
    const auto speed = s.f.calls_to(at::gm_SetGameSpeed);
    ASSERT_EQ(speed.size(), c.restores + (c.ends ? 1 : 0));
    for (u32 k = 0; k < speed.size(); ++k) {
      EXPECT_EQ(speed[k].farg(1), 1.0);
      // Both restores set 1.0, so only the return address tells them apart: site 1 is inside the
      // counter loop, site 3 belongs to the match end.
      EXPECT_EQ(speed[k].lr, ModeFixture::site(kWatcher, k < c.restores ? 1 : 3)) << k;
    }
    EXPECT_EQ(s.args_of(at::Player_GetPlayerSlotType), (std::vector<u32>{0, 1, 2, 3}));
    std::vector<u32> tail;
    // The slot type queries alternate with the restores, so they are removed here and checked by
    // their arguments above.
    for (const u32 t : s.targets())
      if (t != at::Player_GetPlayerSlotType) tail.push_back(t);
    // The counters run before the contenders are counted, and the end sequence follows the count.
    // A counter that expires on the ending run therefore restores the speed once more on its own.
    std::vector<u32> want(c.restores, at::gm_SetGameSpeed);
    want.push_back(kContenders);
    if (c.ends) want.insert(want.end(), {at::gm_SetGameSpeed, at::gm_8016B33C, at::gm_8016B328});
    EXPECT_EQ(tail, want);
    if (c.ends) {
      EXPECT_EQ(s.f.calls_to(at::gm_8016B33C)[0].arg(3), 5u);
    }
    EXPECT_EQ(s.f.calls_to(kContenders).at(0).sp, testing::kStackTop - 32);
  }
}

}  // namespace
}  // namespace korv::game::gm_vs_modes_stamina_test
